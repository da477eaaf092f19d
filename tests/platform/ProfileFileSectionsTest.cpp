// Whole-section reads agree with single-key reads on a file that names a section twice.
#include "platform/ProfileFile.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

TEST(ProfileFileSections, TheFirstOfTwoEqualSectionsWins)
{
    TempProgramFolder dir;
    writeBytes(dir.iniPath(), "[Games]\r\nGameArrayNum= 1\r\nGameName1=First\r\n"
                              "[Other]\r\nx=1\r\n"
                              "[games]\r\nGameArrayNum= 2\r\nGameName1=Second\r\nGameName2=Only here\r\n");
    const ProfileFile ini(dir.iniPath());
    const ProfileFile::Section games = ini.readSection("GAMES");
    for (const char *key : {"GameArrayNum", "GameName1", "GameName2"}) {
        EXPECT_EQ(games.readString(key), ini.readString("Games", key)) << key;
        EXPECT_EQ(games.hasKey(key), ini.hasKey("Games", key)) << key;
    }
    EXPECT_EQ(games.readInt("GameArrayNum", 0), 1);
    EXPECT_EQ(games.readString("GameName1"), "First");
    EXPECT_FALSE(games.hasKey("GameName2"));
}
