/*
 * Tests how CustomAppList reads and writes the [Apps] section: two file paths and four numbered
 * slots of name, path and use flag. It also covers the anyInUse rule and the key order of a
 * freshly written section. entries is indexed from 0 while the keys are numbered from 1, so
 * entries[1] maps to the keys ending in 2.
 */
#include "lists/CustomAppList.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

TEST(CustomAppList, ReadsAndWritesTheFourPlaces)
{
    TempProgramFolder dir;
    // Slot 1 is absent, slot 4 has only a spaced use flag and slot 3 a use of 2, covering missing,
    // spaced and non-one values.
    writeBytes(dir.iniPath(), "[Apps]\r\nImageFilePath=/p/zarn.jpg\r\nCustomAppName2=Notes\r\n"
                              "CustomAppPath2=gedit /tmp/a b\r\nCustomAppUse2=1\r\nCustomAppUse4= 1\r\n"
                              "CustomAppUse3=2\r\n");
    ProfileFile ini(dir.iniPath());
    CustomAppList apps;
    QString image = "old", text = "old";
    // Both outputs start as "old" to show load overwrites them even when their key is missing.
    apps.load(ini, &image, &text);
    EXPECT_EQ(image, "/p/zarn.jpg");
    EXPECT_EQ(text, ""); // a missing key reads as empty
    EXPECT_EQ(apps.entries[0], (CustomAppEntry{"", "", 0}));
    EXPECT_EQ(apps.entries[1], (CustomAppEntry{"Notes", "gedit /tmp/a b", 1}));
    EXPECT_EQ(apps.entries[2].use, 2);
    EXPECT_EQ(apps.entries[3], (CustomAppEntry{"", "", 1}));
    EXPECT_TRUE(apps.anyInUse());

    apps.entries[0] = {"Calc", "galculator", 1};
    ASSERT_TRUE(apps.save(ini, "/p/zarn.jpg", "/p/readme.txt"));
    const ProfileFile::Section s = ini.readSection("Apps");
    EXPECT_EQ(s.readString("TextFilePath"), "/p/readme.txt");
    EXPECT_EQ(s.readString("CustomAppName1"), "Calc");
    // Use flags are written with a space after the equals sign; names and paths are written
    // without it.
    EXPECT_TRUE(readBytes(dir.iniPath()).contains("CustomAppUse1= 1\r\n"));
    EXPECT_TRUE(readBytes(dir.iniPath()).contains("CustomAppUse3= 2\r\n"));
    EXPECT_TRUE(readBytes(dir.iniPath()).contains("CustomAppUse2= 1\r\n")); // rewritten in the spaced form
    CustomAppList reread;
    // Null pointers for the two paths are accepted, and the slots read back equal to what was
    // saved.
    reread.load(ini, nullptr, nullptr);
    EXPECT_EQ(reread.entries, apps.entries);
}

TEST(CustomAppList, SeparatorFollowsOnlyAFlagOfExactlyOne)
{
    CustomAppList apps;
    EXPECT_FALSE(apps.anyInUse());
    apps.entries[2].use = 2; // shows its item, but not the separator
    EXPECT_FALSE(apps.anyInUse());
    apps.entries[3].use = 1;
    EXPECT_TRUE(apps.anyInUse());
}

TEST(CustomAppList, FreshFileGetsTheSectionInOrder)
{
    TempProgramFolder dir;
    ProfileFile ini(dir.iniPath());
    CustomAppList apps;
    ASSERT_TRUE(apps.save(ini, "", ""));
    // Even an all-empty list writes every key: the two paths, then name, path and use for each
    // slot, slot by slot.
    QByteArray expected = "[Apps]\r\nImageFilePath=\r\nTextFilePath=\r\n";
    for (int n = 1; n <= 4; ++n) {
        const QByteArray d = QByteArray::number(n);
        expected += "CustomAppName" + d + "=\r\nCustomAppPath" + d + "=\r\nCustomAppUse" + d + "= 0\r\n";
    }
    EXPECT_EQ(readBytes(dir.iniPath()), expected);
}
