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

// Many keys written at once land where the same keys written one at a time land, byte for byte:
// replaced in place, added after the last entry of the first matching section (before its blank
// lines), new sections at the end in order of first use, a key given twice taking its last value.
TEST(ProfileFileSections, AWriteOfManyKeysEqualsTheSameKeysWrittenOneByOne)
{
    const QByteArray cafe1252 = "Caf\xe9";
    const auto utf16 = [](const QString &text) {
        QByteArray out = "\xFF\xFE";
        for (const QChar c : text)
            out += QByteArray(1, char(c.unicode() & 0xFF)) + QByteArray(1, char(c.unicode() >> 8));
        return out;
    };
    const struct Case {
        const char *name;
        QByteArray before;
    } cases[] = {
        {"sections named twice, blank lines, no final line end",
         "; top\r\n[Games]\r\nGameArrayNum= 1\r\nGameName1=First\r\n\r\n[Other]\r\nx=1\r\n"
         "[games]\r\nGameName2=Only here\r\n  \r\n[Empty]"},
        {"LF file with keys in other cases and spaced keys", "[A]\n  KEY = 1\nkey=2\n[b]\nz=\n"},
        {"empty file", ""},
        {"Windows-1252 file", "[S]\r\na=" + cafe1252 + "\r\n; \x80\r\n"},
        {"UTF-16 file", utf16("[S]\r\na=1")},
    };
    const QList<ProfileFile::Entry> entries = {
        {"Games", "GameName1", "Replaced"},    {"GAMES", "GameName3", "Added"},
        {"games", "gamename3", "Again"},       {"Other", "y", " 5"},
        {"New", "k", "v"},                     {"Other", "Y", "6"},
        {"new", "k2", "\"quoted\""},           {"Empty", "e", "1"},
        {" Spaced ", "s", "1"},                {"Spaced", "t", "2"},
        {" Spaced ", "u", "3"},                {"A", "key", "3"},
        {"b", "z", "zz"},                      {"S", "b", QString::fromUtf8("Café")},
        {"S", "a", "x"},
    };
    // A key that makes its line read as a section header moves where later keys of that name go.
    const QList<ProfileFile::Entry> headerKey = {{"Other", "[Odd]", "1"}, {"Odd", "q", "1"}, {"Other", "r", "1"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TempProgramFolder batch, oneByOne;
        writeBytes(batch.iniPath(), c.before);
        writeBytes(oneByOne.iniPath(), c.before);
        ProfileFile many(batch.iniPath()), single(oneByOne.iniPath());
        ASSERT_TRUE(many.writeStrings(entries)) << many.lastError().toStdString();
        ASSERT_TRUE(many.writeStrings(headerKey));
        for (const ProfileFile::Entry &e : entries + headerKey)
            ASSERT_TRUE(single.writeStrings({e})) << single.lastError().toStdString();
        EXPECT_EQ(readBytes(batch.iniPath()), readBytes(oneByOne.iniPath()));
        for (const ProfileFile::Entry &e : entries)
            EXPECT_EQ(many.readString(e.section, e.key), single.readString(e.section, e.key)) << e.key.toStdString();
        EXPECT_EQ(many.readString("games", "GameName1"), "Replaced");
    }
}

// A large file with many list entries reads and rewrites as a small one does.
TEST(ProfileFileSections, LargeListsReadAndWriteWhole)
{
    TempProgramFolder dir;
    QByteArray ini = "[Options]\r\nA=1\r\n[Games]\r\nGameArrayNum= 5000\r\n";
    for (int n = 1; n <= 5000; ++n)
        ini += "GameName" + QByteArray::number(n) + "=Game " + QByteArray::number(n) + "\r\n";
    ini += "[After]\r\nz=1\r\n";
    writeBytes(dir.iniPath(), ini);
    ProfileFile file(dir.iniPath());
    const ProfileFile::Section games = file.readSection("Games");
    EXPECT_EQ(games.keys().size(), 5001);
    EXPECT_EQ(games.readString("GameName5000"), "Game 5000");
    QList<ProfileFile::Entry> writes;
    for (int n = 1; n <= 5000; ++n)
        writes.append({"Games", "GameName" + QString::number(n), "G" + QString::number(n)});
    writes.append({"Options", "B", "2"});
    ASSERT_TRUE(file.writeStrings(writes));
    EXPECT_EQ(file.readString("Games", "GameName1"), "G1");
    EXPECT_EQ(file.readString("Games", "GameName5000"), "G5000");
    EXPECT_EQ(file.readString("Options", "B"), "2");
    EXPECT_EQ(file.readString("After", "z"), "1");
    EXPECT_TRUE(readBytes(dir.iniPath()).startsWith("[Options]\r\nA=1\r\nB=2\r\n[Games]\r\nGameArrayNum= 5000\r\nGameName1=G1\r\n"));
}
