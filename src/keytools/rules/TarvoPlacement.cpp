/*
 * Computes default and checked window coordinates in twips.
 */
#include "keytools/rules/TarvoPlacement.h"

#include <cmath>

namespace TarvoPlacement {

int centred(int screenTwips, int windowTwips)
{
    // nearbyint rounds ties to even in the default mode, so a difference of 1001 twips gives 500.
    return int(std::nearbyint((double(screenTwips) - double(windowTwips)) / 2.0));
}

int onScreen(int valueTwips, int screenTwips)
{
    return valueTwips < 0 || valueTwips > screenTwips ? Fallback : valueTwips;
}

} // namespace TarvoPlacement
