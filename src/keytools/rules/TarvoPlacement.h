// Where Tarvo stands on the screen: the stored position's defaults and the fallback for a
// position off the screen, all in twips.
#pragma once

namespace TarvoPlacement {

inline constexpr int Fallback = 200;

// The default that centres the window: (screen - window) / 2, to the nearest whole twip
// (a half to the even one).
int centred(int screenTwips, int windowTwips);
// The value kept when 0 <= value <= screen, else the fallback. Only the top-left corner counts.
int onScreen(int valueTwips, int screenTwips);

} // namespace TarvoPlacement
