/*
 * Tests FavouriteList, a move-to-front list stored in [Favourites]. The helper stored writes any
 * list straight through ProfileFile and loads it back, so each case starts from a file as a user
 * could have edited it, longer than thirty included. request puts the given favourite first,
 * replacing an entry of the same name, compared with case. When the list already holds thirty or
 * more, request drops the entry that was thirtieth. Every result must round-trip through save and
 * load, and removal, the start-up choice and damaged sections are checked against the raw keys.
 */
#include "lists/FavouriteList.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

namespace {
// Both file paths are built from the folder and the name, so two entries with one name but
// different folders differ only in their paths.
FavouriteEntry fav(const QString &name, const QString &dir = "/Files/")
{
    return {name, dir + name + ".b50", dir + name + ".m50"};
}

QList<FavouriteEntry> favs(int from, int to)
{
    QList<FavouriteEntry> out;
    for (int i = from; i <= to; ++i)
        out << fav("F" + QString::number(i));
    return out;
}

QStringList names(const QList<FavouriteEntry> &list)
{
    QStringList out;
    for (const FavouriteEntry &f : list)
        out << f.name;
    return out;
}

// Writes the section as a hand-edited file could hold it, of any length, and reads it back.
FavouriteList stored(const QString &iniPath, const QList<FavouriteEntry> &list)
{
    // The count comes first, then three keys per entry, numbered from 1.
    QList<ProfileFile::Entry> writes{{"Favourites", "FavArrayNum", QString::number(list.size())}};
    for (qsizetype i = 0; i < list.size(); ++i) {
        const QString n = QString::number(i + 1);
        writes.append({"Favourites", "FavName" + n, list[i].name});
        writes.append({"Favourites", "FavJFPath" + n, list[i].joystickFile});
        writes.append({"Favourites", "FavMFPath" + n, list[i].macroFile});
    }
    ProfileFile ini(iniPath);
    // EXPECT rather than ASSERT, since gtest's fatal assertions can only be used in functions
    // returning void.
    EXPECT_TRUE(ini.writeStrings(writes));
    FavouriteList reread;
    reread.load(ini);
    return reread;
}
}

// Lets gtest print entries readably in failure messages.
void PrintTo(const FavouriteEntry &f, std::ostream *os)
{
    *os << '{' << f.name.toStdString() << ", " << f.joystickFile.toStdString() << ", "
        << f.macroFile.toStdString() << '}';
}

TEST(FavouriteList, RequestTable)
{
    struct Case {
        const char *what;
        QList<FavouriteEntry> before;
        FavouriteEntry request;
        QList<FavouriteEntry> after;
    };
    const QList<FavouriteEntry> three = favs(1, 3);
    // Same names as the entries of three but another folder, so a match by name that kept the old
    // paths would fail.
    const FavouriteEntry f1 = fav("F1", "/Other/"), f2 = fav("F2", "/Other/"), f3 = fav("F3", "/Other/");
    const QList<FavouriteEntry> full = favs(1, 30), longList = favs(1, 35);
    // Worked example for the last case: 35 stored plus N gives N, F1 to F29, then F31 to F35; F30,
    // the entry at position 30, is dropped and the entries after it stay.
    const Case cases[] = {
        {"first favourite", {}, fav("A"), {fav("A")}},
        {"new favourite goes first", three, fav("N"), QList<FavouriteEntry>{fav("N")} + three},
        {"first takes the request's files", three, f1, {f1, three[1], three[2]}},
        {"middle moves up with its new files", three, f2, {f2, three[0], three[2]}},
        {"last moves up with its new files", three, f3, {f3, three[0], three[1]}},
        {"a name in another case is another favourite", three, fav("f2"), QList<FavouriteEntry>{fav("f2")} + three},
        {"thirty lose the last", full, fav("N"), QList<FavouriteEntry>{fav("N")} + full.mid(0, 29)},
        {"hand-made 35 keep 31 on", longList, fav("N"),
         QList<FavouriteEntry>{fav("N")} + longList.mid(0, 29) + longList.mid(30)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TempProgramFolder dir;
        FavouriteList list = stored(dir.iniPath(), c.before);
        // ASSERT ends the test if stored() did not give back the exact list, so request is only
        // judged from a known start.
        ASSERT_EQ(list.entries(), c.before);
        list.request(c.request);
        EXPECT_EQ(list.entries(), c.after); // paths keep their letter case
        ProfileFile ini(dir.iniPath());
        ASSERT_TRUE(list.save(ini));
        FavouriteList reread;
        reread.load(ini);
        EXPECT_EQ(reread.entries(), c.after);
    }
}

TEST(FavouriteList, WritesCountStartUpChoiceThenEntries)
{
    TempProgramFolder dir;
    ProfileFile ini(dir.iniPath());
    FavouriteList list;
    EXPECT_TRUE(list.save(ini));
    // An empty list still writes the count and both start-up keys, the numbers in the spaced form.
    EXPECT_EQ(readBytes(dir.iniPath()), QByteArray("[Favourites]\r\nFavArrayNum= 0\r\nFavLoadOnStart= 0\r\nFavNameToLoad=\r\n"));

    list.request({"Hornet", "/Joy/Hornet.F22", "/Joy/Hornet.M22"});
    list.loadOnStart = 1;
    list.nameToLoad = "Hornet";
    EXPECT_TRUE(list.save(ini));
    EXPECT_EQ(readBytes(dir.iniPath()),
              QByteArray("[Favourites]\r\nFavArrayNum= 1\r\nFavLoadOnStart= 1\r\nFavNameToLoad=Hornet\r\n"
                         "FavName1=Hornet\r\nFavJFPath1=/Joy/Hornet.F22\r\nFavMFPath1=/Joy/Hornet.M22\r\n"));
    FavouriteList reread;
    reread.load(ini);
    EXPECT_EQ(reread.loadOnStart, 1);
    EXPECT_EQ(reread.nameToLoad, "Hornet");
}

TEST(FavouriteList, RemovalEmptiesTheSlotThatFallsAwayAndForgetsARemovedStartUpFavourite)
{
    struct Case {
        const char *what;
        int remove;
        QStringList after;
        bool startUpKept;
    };
    const Case cases[] = {
        {"first", 0, {"F2", "F3"}, true},
        {"the start-up favourite", 1, {"F1", "F3"}, false},
        {"last", 2, {"F1", "F2"}, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TempProgramFolder dir;
        // F2 is made the start-up favourite, so removing it can be told apart from removing one of
        // its neighbours.
        FavouriteList list = stored(dir.iniPath(), favs(1, 3));
        list.loadOnStart = 1;
        list.nameToLoad = "F2";
        list.removeAt(c.remove);
        ProfileFile ini(dir.iniPath());
        ASSERT_TRUE(list.save(ini));
        const ProfileFile::Section s = ini.readSection("Favourites");
        EXPECT_EQ(s.readString("FavArrayNum"), "2");
        // The default "missing" makes an absent key fail: slot 3 must be written with empty
        // values, not left holding the old third entry.
        for (const char *key : {"FavName3", "FavJFPath3", "FavMFPath3"})
            EXPECT_EQ(s.readString(key, "missing"), "") << key;
        EXPECT_EQ(s.readString("FavNameToLoad"), c.startUpKept ? "F2" : "");
        EXPECT_EQ(s.readInt("FavLoadOnStart", 9), c.startUpKept ? 1 : 0);
        FavouriteList reread;
        reread.load(ini);
        EXPECT_EQ(names(reread.entries()), c.after);
    }
}

TEST(FavouriteList, DamagedSectionsGiveOnlyTheStoredFavourites)
{
    struct Case {
        const char *what;
        QByteArray section;
        QStringList names;
    };
    // In these cases load keeps only slots whose keys exist, reads a count larger than the keys
    // without inventing entries, and reads a negative or non-numeric count as no entries.
    const Case cases[] = {
        {"no section", "", {}},
        {"count larger than the keys", "[Favourites]\nFavArrayNum=12\nFavName1=A\nFavJFPath1=/a.b50\n", {"A"}},
        {"a gap", "[Favourites]\nFavArrayNum=3\nFavName1=A\nFavName3=C\nFavMFPath3=/c.m50\n", {"A", "C"}},
        {"negative count", "[Favourites]\nFavArrayNum=-2\nFavName1=A\n", {}},
        {"not a number", "[Favourites]\nFavArrayNum=x\nFavName1=A\n", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TempProgramFolder dir;
        writeBytes(dir.iniPath(), c.section);
        FavouriteList list;
        list.load(ProfileFile(dir.iniPath()));
        EXPECT_EQ(names(list.entries()), c.names);
        EXPECT_EQ(list.loadOnStart, 0);
    }
}
