/*
 * Tests for RecentFileList, the ordered list of recent paths kept in one settings section. Each
 * case writes a section into a fresh temporary settings file, loads it through ProfileFile,
 * changes the list with add or clear, saves it, and then checks both the list and the bytes or
 * keys read back. The cases cover moving a path to the front, dropping the 30th entry when a full
 * list grows, case-sensitive matching, damaged hand-edited sections, and paths the file cannot
 * hold.
 */
#include "lists/RecentFileList.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

namespace {
// Returns stem+from through stem+to inclusive. For example, numbered("/f/", 1, 3) gives /f/1,
// /f/2, /f/3, and from > to gives an empty list.
QStringList numbered(const QString &stem, int from, int to)
{
    QStringList out;
    for (int i = from; i <= to; ++i)
        out << stem + QString::number(i);
    return out;
}

// Builds a PreviousJoystickFiles section with CRLF line ends. The count is written in the spaced
// form ("JFArrayNum= 3"), and the paths follow as JFPath keys numbered from 1. The count is passed
// separately from the paths.
QByteArray sectionText(const QStringList &paths, int count)
{
    QByteArray s = "[PreviousJoystickFiles]\r\nJFArrayNum= " + QByteArray::number(count) + "\r\n";
    for (int i = 0; i < paths.size(); ++i)
        s += "JFPath" + QByteArray::number(i + 1) + "=" + paths[i].toUtf8() + "\r\n";
    return s;
}
}

// Every way a path can enter the list, checked on the list and on what Zarn.ini holds afterwards.
TEST(RecentFileList, MoveToFrontTable)
{
    // One add: the list as stored, the path added, and the list expected afterwards.
    struct Case {
        const char *what;
        QStringList before;
        QString path;
        QStringList after;
    };
    // Each list below is built from its source with QStringList::move, so the expected order is
    // stated once.
    const QStringList eight = numbered("/f/", 1, 8);
    QStringList fiveFirst = eight;
    // move(4, 0) puts /f/5 ahead of /f/1 and keeps the rest in order: /f/5, /f/1, /f/2, /f/3,
    // /f/4, /f/6, /f/7, /f/8.
    fiveFirst.move(4, 0);
    QStringList lastFirst = eight;
    lastFirst.move(7, 0);
    const QStringList thirty = numbered("/f/", 1, 30);
    const QStringList thirtyFive = numbered("/f/", 1, 35);
    // A full list of 30 gains /new at the front and loses /f/30, so it still holds 30 entries.
    QStringList fullAfter = QStringList{"/new"} + thirty.mid(0, 29);
    // A hand-made list of 35 becomes /new, /f/1../f/29, then /f/31../f/35; mid(30) starts at index
    // 30, which is /f/31. Only /f/30 goes, the entry pushed to place 31, so the list stays at 35.
    QStringList longAfter = QStringList{"/new"} + thirtyFive.mid(0, 29) + thirtyFive.mid(30);
    // In the duplicates case only the later /d moves to the front; the earlier /d keeps its place
    // between /x and /y.
    const Case cases[] = {
        {"first path", {}, "/a.b50", {"/a.b50"}},
        {"new path", {"/a", "/b"}, "/c", {"/c", "/a", "/b"}},
        {"already first", eight, "/f/1", eight},
        {"middle of eight", eight, "/f/5", fiveFirst},
        {"last of eight", eight, "/f/8", lastFirst},
        {"29 grow to 30", numbered("/f/", 1, 29), "/new", QStringList{"/new"} + numbered("/f/", 1, 29)},
        {"30 lose the last", thirty, "/new", fullAfter},
        {"hand-made 35 keep 31 on", thirtyFive, "/new", longAfter},
        {"letter case is another file", {"/Joy/A.b50"}, "/joy/a.b50", {"/joy/a.b50", "/Joy/A.b50"}},
        {"same case is the same file", {"/x", "/Joy/A.b50"}, "/Joy/A.b50", {"/Joy/A.b50", "/x"}},
        {"duplicates: the last one moves", {"/x", "/d", "/y", "/d"}, "/d", {"/d", "/x", "/d", "/y"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TempProgramFolder dir;
        // The count matches the number of paths, so the section is consistent before the add.
        writeBytes(dir.iniPath(), sectionText(c.before, int(c.before.size())));
        ProfileFile ini(dir.iniPath());
        RecentFileList list = RecentFileList::joystickFiles();
        list.load(ini);
        // Asserted, so that a wrong load stops the case instead of being reported as a wrong add.
        ASSERT_EQ(list.paths(), c.before);
        list.add(c.path);
        EXPECT_EQ(list.paths(), c.after);
        // The count is checked through the reader and as raw bytes, which pins the spaced
        // "JFArrayNum= N" form with CRLF.
        ASSERT_TRUE(list.save(ini));
        EXPECT_EQ(ini.readString("PreviousJoystickFiles", "JFArrayNum"), QString::number(c.after.size()));
        EXPECT_TRUE(readBytes(dir.iniPath()).contains("JFArrayNum= " + QByteArray::number(c.after.size()) + "\r\n"));
        // A second list loaded from the saved file must equal the expected list, so the save
        // round-trips.
        RecentFileList reread = RecentFileList::joystickFiles();
        reread.load(ini);
        EXPECT_EQ(reread.paths(), c.after);
    }
}

TEST(RecentFileList, ClearEmptiesEveryKeyAndTheNextPathStartsAgainAtOne)
{
    TempProgramFolder dir;
    ProfileFile ini(dir.iniPath());
    RecentFileList list = RecentFileList::macroFiles();
    for (const char *p : {"/m/1.m50", "/m/2.m50", "/m/3.m50"})
        list.add(p);
    ASSERT_TRUE(list.save(ini));

    // After clear, the count is written as 0 and the three earlier keys stay as empty values, so
    // no old path remains in the file.
    list.clear();
    ASSERT_TRUE(list.save(ini));
    EXPECT_EQ(readBytes(dir.iniPath()),
              QByteArray("[PreviousMacroFiles]\r\nMFArrayNum= 0\r\nMFPath1=\r\nMFPath2=\r\nMFPath3=\r\n"));

    // The next add starts again at MFPath1. MFPath2 and MFPath3 keep the empty values the clear
    // left.
    list.add("/m/New.m50");
    ASSERT_TRUE(list.save(ini));
    EXPECT_EQ(readBytes(dir.iniPath()),
              QByteArray("[PreviousMacroFiles]\r\nMFArrayNum= 1\r\nMFPath1=/m/New.m50\r\nMFPath2=\r\nMFPath3=\r\n"));
}

// A hand-edited section: counts that disagree with the keys present never crash and never make up
// entries; paths of any length come back whole.
TEST(RecentFileList, DamagedSectionsGiveOnlyTheStoredPaths)
{
    // 155 characters (1 + 150 + 4), longer than a fixed short buffer would hold.
    const QString longPath = "/" + QString(150, u'x') + ".b50";
    struct Case {
        const char *what;
        QByteArray section;
        QStringList expected;
    };
    // Only keys numbered 1 to the count, in plain digits, are read, and empty values are skipped.
    // Section and key names match in any case, and of two matching keys the first wins. A count
    // that is negative or not a number gives an empty list.
    const Case cases[] = {
        {"no section", "", {}},
        {"count larger than the keys", "[PreviousJoystickFiles]\nJFArrayNum=10\nJFPath1=/a\nJFPath2=/b\n", {"/a", "/b"}},
        {"gap and empty key", "[PreviousJoystickFiles]\nJFArrayNum=4\nJFPath1=/a\nJFPath2=\nJFPath4=/d\n", {"/a", "/d"}},
        {"keys above the count are not read", "[PreviousJoystickFiles]\nJFArrayNum= 1\nJFPath1=/a\nJFPath2=/b\n", {"/a"}},
        {"negative count", "[PreviousJoystickFiles]\nJFArrayNum=-3\nJFPath1=/a\n", {}},
        {"no 16-bit limit", "[PreviousJoystickFiles]\nJFArrayNum=65537\nJFPath1=/a\nJFPath65537=/b\n", {"/a", "/b"}},
        {"huge count, few keys", "[PreviousJoystickFiles]\nJFArrayNum=99999999999\nJFPath2=/b\n", {"/b"}},
        {"only plain numbers name entries", "[PreviousJoystickFiles]\nJFArrayNum=3\nJFPath01=/a\nJFPath+2=/b\nJFPath3 =/c\n", {"/c"}},
        {"not a number", "[PreviousJoystickFiles]\nJFArrayNum=many\nJFPath1=/a\n", {}},
        {"names in another case, first key wins", "[previousjoystickfiles]\njfarraynum=2\njfpath1=/a\nJFPATH1=/z\nJfPath2=/b\n", {"/a", "/b"}},
        {"long path", "[PreviousJoystickFiles]\nJFArrayNum=1\nJFPath1=" + longPath.toUtf8() + "\n", {longPath}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TempProgramFolder dir;
        writeBytes(dir.iniPath(), c.section);
        ProfileFile ini(dir.iniPath());
        // A fresh list per case, so nothing from an earlier case is carried over.
        RecentFileList list = RecentFileList::joystickFiles();
        list.load(ini);
        EXPECT_EQ(list.paths(), c.expected);
    }
}

TEST(RecentFileList, PathThatTheSettingsFileCannotHoldIsNotListed)
{
    TempProgramFolder dir;
    ProfileFile ini(dir.iniPath());
    RecentFileList list = RecentFileList::joystickFiles();
    list.add("/a.b50");
    // The newline would split the stored line in two, so this path is not added at all.
    list.add("/odd\nname.b50");
    EXPECT_EQ(list.paths(), QStringList{"/a.b50"});
    // The save still succeeds with the remaining path.
    EXPECT_TRUE(list.save(ini)); // one odd file name never stops the list from being stored
}
