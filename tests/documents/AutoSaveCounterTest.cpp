/*
 * Checks the once-a-minute counter that decides when an auto-save runs. Each tick takes the
 * configured interval and whether a save is allowed at that moment, and returns true when one is
 * due.
 */
#include "documents/AutoSaveCounter.h"

#include <gtest/gtest.h>
#include <vector>

namespace {
// Minutes (1-based) at which a save runs over `ticks` ticks.
std::vector<int> savesOver(int ticks, int autoSaveTime)
{
    AutoSaveCounter c;
    std::vector<int> saves;
    for (int m = 1; m <= ticks; ++m)
        if (c.tick(autoSaveTime, true))
            saves.push_back(m);
    return saves;
}
}

TEST(AutoSaveCounter, SavesAtTheMinuteCount)
{
    EXPECT_EQ(savesOver(25, 10), (std::vector<int>{10, 20}));
    // An interval of 1, 0 or below saves on every tick.
    for (int time : {1, 0, -5})
        EXPECT_EQ(savesOver(3, time), (std::vector<int>{1, 2, 3})) << time;

    AutoSaveCounter lowered;
    for (int m = 0; m < 7; ++m)
        EXPECT_FALSE(lowered.tick(10, true));
    // Seven minutes are already counted, so lowering the interval to 5 makes the next tick due at
    // once.
    EXPECT_TRUE(lowered.tick(5, true)); // below the minutes already counted: the next tick saves

    AutoSaveCounter restarted;
    for (int m = 0; m < 7; ++m)
        restarted.tick(10, true);
    // After reset the count starts again: ticks 8 to 16 make nine, and tick 17 is the tenth.
    restarted.reset(); // New at minute 7
    for (int m = 8; m < 17; ++m)
        EXPECT_FALSE(restarted.tick(10, true)) << m;
    EXPECT_TRUE(restarted.tick(10, true)); // minute 17
}

TEST(AutoSaveCounter, ADueSaveWaitsForTheDialogToClose)
{
    AutoSaveCounter c;
    for (int m = 0; m < 9; ++m)
        c.tick(10, true);
    // A save that is due but not allowed waits, and the count is kept until a tick allows it.
    EXPECT_FALSE(c.tick(10, false));
    EXPECT_FALSE(c.tick(10, false));
    EXPECT_TRUE(c.tick(10, true));
    // A save that runs sets the count back to zero.
    EXPECT_EQ(c.minutes(), 0);
}
