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
    // The name is given as "GAMES" while both headers are spelled differently, so the section
    // lookup ignores case just as the single-key reads given "Games" do.
    const ProfileFile::Section games = ini.readSection("GAMES");
    for (const char *key : {"GameArrayNum", "GameName1", "GameName2"}) {
        // Both forms must agree for each key, including GameName2, which a correct result reports
        // as absent from both.
        EXPECT_EQ(games.readString(key), ini.readString("Games", key)) << key;
        EXPECT_EQ(games.hasKey(key), ini.hasKey("Games", key)) << key;
    }
    // The value " 1" reads as 1 because the blank before the digits is skipped; a result of 2
    // would mean the later [games] had been read.
    EXPECT_EQ(games.readInt("GameArrayNum", 0), 1);
    EXPECT_EQ(games.readString("GameName1"), "First");
    // GameName2 sits only in the second section named games, so this holds only if nothing after
    // the first match is merged in.
    EXPECT_FALSE(games.hasKey("GameName2"));
}

// Many keys written at once land where the same keys written one at a time land, byte for byte:
// replaced in place, added after the last entry of the first matching section (before its blank
// lines), new sections at the end in order of first use, a key given twice taking its last value.
TEST(ProfileFileSections, AWriteOfManyKeysEqualsTheSameKeysWrittenOneByOne)
{
    // After "Caf" comes one byte that is é in Windows-1252 and is not valid UTF-8, so the file
    // cannot be taken for UTF-8.
    const QByteArray cafe1252 = "Caf\xe9";
    // Builds little-endian UTF-16 with the FF FE mark, putting each QChar's low byte and then its
    // high byte; "a" becomes 61 00.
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
        {"Windows-1252 file", "[S]\r\na=" + cafe1252 + "\r\nCL\xc9=0\r\ncl\xe9=1\r\n; \x80\r\n"},
        {"UTF-8 file with keys outside ASCII", "[S]\r\nCL\xc3\x89=0\r\ncl\xc3\xa9=1\r\n[A]\r\nKey=1\r\n"},
        {"UTF-16 file", utf16("[S]\r\na=1")},
    };
    // Section names differ in case and blanks, keys repeat in other cases (y then Y, so 6 must
    // win), and some keys differ only in non-ASCII case; each starting file must end the same
    // either way.
    const QList<ProfileFile::Entry> entries = {
        {"Games", "GameName1", "Replaced"},    {"GAMES", "GameName3", "Added"},
        {"games", "gamename3", "Again"},       {"Other", "y", " 5"},
        {"New", "k", "v"},                     {"Other", "Y", "6"},
        {"new", "k2", "\"quoted\""},           {"Empty", "e", "1"},
        {" Spaced ", "s", "1"},                {"Spaced", "t", "2"},
        {" Spaced ", "u", "3"},                {"A", "key", "3"},
        {"b", "z", "zz"},                      {"S", "b", QString::fromUtf8("Café")},
        {"S", "a", "x"},                       {"a", "Key", "4"}, // a key of the file written twice
        {"s", QString::fromUtf8("Clé"), "2"},  {"S", QString::fromUtf8("Ünï"), "1"},
        {"S", QString::fromUtf8("üNÏ"), "2"},  {"A", QString::fromUtf8("\u212Aey"), "5"}, // Kelvin sign
    };
    // A key that makes its line read as a section header moves where later keys of that name go.
    const QList<ProfileFile::Entry> headerKey = {{"Other", "[Odd]", "1"}, {"Odd", "q", "1"}, {"Other", "r", "1"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Separate folders, so the two copies of the starting bytes are changed independently.
        TempProgramFolder batch, oneByOne;
        writeBytes(batch.iniPath(), c.before);
        writeBytes(oneByOne.iniPath(), c.before);
        ProfileFile many(batch.iniPath()), single(oneByOne.iniPath());
        // The main list goes in one call, and headerKey in a second call made after it.
        ASSERT_TRUE(many.writeStrings(entries)) << many.lastError().toStdString();
        ASSERT_TRUE(many.writeStrings(headerKey));
        // The same entries in the same order, each in its own call, with headerKey last, as in the
        // batch.
        for (const ProfileFile::Entry &e : entries + headerKey)
            ASSERT_TRUE(single.writeStrings({e})) << single.lastError().toStdString();
        // Identical files prove placement, line ends, encoding and quoting all match, not just the
        // values read back.
        EXPECT_EQ(readBytes(batch.iniPath()), readBytes(oneByOne.iniPath()));
        for (const ProfileFile::Entry &e : entries)
            EXPECT_EQ(many.readString(e.section, e.key), single.readString(e.section, e.key)) << e.key.toStdString();
        // Reached through the lowercase name, GameName1 holds the batch's value in every starting
        // file, including the empty one where it was added.
        EXPECT_EQ(many.readString("games", "GameName1"), "Replaced");
    }
}

// A large file with many list entries reads and rewrites as a small one does.
TEST(ProfileFileSections, LargeListsReadAndWriteWhole)
{
    TempProgramFolder dir;
    // A 5000 in the first header's count line, with 5000 numbered names below it.
    QByteArray ini = "[Options]\r\nA=1\r\n[Games]\r\nGameArrayNum= 5000\r\n";
    for (int n = 1; n <= 5000; ++n)
        ini += "GameName" + QByteArray::number(n) + "=Game " + QByteArray::number(n) + "\r\n";
    ini += "[After]\r\nz=1\r\n";
    writeBytes(dir.iniPath(), ini);
    ProfileFile file(dir.iniPath());
    const ProfileFile::Section games = file.readSection("Games");
    // 5001 keys: GameArrayNum plus GameName1 to GameName5000.
    EXPECT_EQ(games.keys().size(), 5001);
    EXPECT_EQ(games.readString("GameName5000"), "Game 5000");
    QList<ProfileFile::Entry> writes;
    for (int n = 1; n <= 5000; ++n)
        writes.append({"Games", "GameName" + QString::number(n), "G" + QString::number(n)});
    // B belongs to [Options], which comes before [Games], so it must go in after A=1 and not at
    // the end of the file.
    writes.append({"Options", "B", "2"});
    ASSERT_TRUE(file.writeStrings(writes));
    EXPECT_EQ(file.readString("Games", "GameName1"), "G1");
    EXPECT_EQ(file.readString("Games", "GameName5000"), "G5000");
    EXPECT_EQ(file.readString("Options", "B"), "2");
    EXPECT_EQ(file.readString("After", "z"), "1");
    // B=2 lands right after A=1, GameArrayNum keeps its blank, and GameName1 is replaced in place.
    EXPECT_TRUE(readBytes(dir.iniPath()).startsWith("[Options]\r\nA=1\r\nB=2\r\n[Games]\r\nGameArrayNum= 5000\r\nGameName1=G1\r\n"));
}

// Numbered keys are held by stem and number: every way of reading them agrees with reading the key
// alone, whatever the key's case, number or line, and beyond the stems and numbers held that way.
TEST(ProfileFileSections, NumberedKeysReadAsSingleKeys)
{
    TempProgramFolder dir;
    // Traps for numbered keys: NAME1 repeats Name1 in another case, name2 has blanks and quotes,
    // Name3 is empty, Name03 has a leading zero, Name4000000000 exceeds 32 bits, Name99 comes
    // before Name5, and two keys are stemless or end in letters.
    QByteArray ini = "[L]\r\nCount= 9\r\nName1=one\r\nNAME1=shadowed\r\n name2 = \"two\" \r\nName3=\r\n"
                     "Name03=leading zero\r\nName0=zero\r\nName4000000000=too large\r\nName99=above the lines\r\n"
                     "Pos12=twelve\r\nPos1x=no number\r\n12=no stem\r\nCaf\xc3\xa9" "5=five\r\nName5=\xc3\xa9t\xc3\xa9\r\n"
                     "Other=x\r\n";
    // More stems than are held by number.
    for (int s = 0; s < 20; ++s)
        ini += "Stem" + QByteArray(1, char('a' + s)) + "1=v" + QByteArray::number(s) + "\r\n";
    // [M] also has Name1, so a read that leaked out of L would be caught.
    ini += "[M]\r\nName1=not in L\r\n";
    writeBytes(dir.iniPath(), ini);
    const ProfileFile file(dir.iniPath());
    // Asked for in lower case, while the header reads [L].
    const ProfileFile::Section l = file.readSection("l");

    // Name6 is absent, so the "-" and -7 defaults get compared too.
    QStringList keys = {"Count", "Name1", "name1", "Name2", "Name3", "Name03", "Name0", "Name4000000000",
                        "Name99", "Name6", "Pos12", "Pos1x", "12", QString::fromUtf8("CAFÉ5"), "Name5", "Other"};
    for (int s = 0; s < 20; ++s)
        keys << QStringLiteral("STEM%11").arg(QChar(u'a' + s));
    for (const QString &key : keys) {
        SCOPED_TRACE(key.toStdString());
        EXPECT_EQ(l.readString(key, "-"), file.readString("L", key, "-"));
        EXPECT_EQ(l.hasKey(key), file.hasKey("L", key));
        EXPECT_EQ(l.readInt(key, -7), file.readInt("L", key, -7));
    }
    // "one" comes from the first of Name1 and NAME1; the later "shadowed" is ignored.
    EXPECT_EQ(l.readString("Name1"), "one");
    // The key's blanks are trimmed and the quotes around the value are dropped, giving two.
    EXPECT_EQ(l.readString("Name2"), "two");
    EXPECT_EQ(l.readString("Name5"), QString::fromUtf8("été"));
    // t is the twentieth stem, 'a' + 19, so its value is v19.
    EXPECT_EQ(l.readString("STEMt1"), "v19");

    const struct Numbered {
        const char *stem;
        int number;
    } numbered[] = {{"name", 1}, {"NAME", 2}, {"Name", 3}, {"Name", 5}, {"Name", 6}, {"Name", 99},
                    {"Name", 0}, {"Pos1", 2}, {"Pos", 12}, {"Stems", 1}, {"Stemt", 1}, {"Café", 5}};
    for (const Numbered &n : numbered) {
        const QString stem = QString::fromUtf8(n.stem);
        SCOPED_TRACE(n.stem + std::to_string(n.number));
        const QString key = stem + QString::number(n.number);
        // readNumbered must equal a plain read of the stem and number joined, e.g. "Pos1" + 2
        // reads the line Pos12.
        EXPECT_EQ(l.readNumbered(stem, n.number, "-"), file.readString("L", key, "-"));
        EXPECT_EQ(l.readNumberedInt(stem, n.number, -7), file.readInt("L", key, -7));
    }

    // Ascending, though Name99 comes before Name5 in the file; Name3 (empty), Name03, Name0 and
    // Name4000000000 are left out.
    EXPECT_EQ(l.numbersWithValues("NAME"), (QList<int>{1, 2, 5, 99}));
    EXPECT_EQ(l.numbersWithValues("pos"), QList<int>{12});
    // Pos12 splits as Pos1 with 2 as well as Pos with 12; Pos1x ends in a letter and has no
    // number.
    EXPECT_EQ(l.numbersWithValues("Pos1"), QList<int>{2});
    EXPECT_EQ(l.numbersWithValues("stemt"), QList<int>{1});
    EXPECT_EQ(l.numbersWithValues(QString::fromUtf8("café")), QList<int>{5});
    EXPECT_TRUE(l.numbersWithValues("Missing").isEmpty());
    EXPECT_TRUE(file.readSection("Missing").numbersWithValues("Name").isEmpty());
    QStringList allKeys = l.keys();
    allKeys.sort();
    // 14 distinct keys in L (NAME1 counts once with Name1) plus the 20 stem keys.
    EXPECT_EQ(allKeys.size(), 14 + 20);
    // contains matches case exactly, so keys() must return the lowercase forms, as with name1 for
    // the file's Name1.
    EXPECT_TRUE(allKeys.contains("name1") && allKeys.contains("name03") && allKeys.contains("stemt1"));
}
