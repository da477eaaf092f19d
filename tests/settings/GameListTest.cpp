/*
 * Tests GameList, a move-to-front list of games stored in [Games] with five keys per game: name,
 * program with its arguments, working folder, joystick file and a transfer number. The helper
 * store writes a list of any length straight into the file, so each case loads a file as a hand
 * edit could leave it. request, removeAt and save are then checked against entries() and against
 * the raw keys after a reload. Damaged sections show which slots load keeps and which it skips.
 */
#include "lists/GameList.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

namespace {
GameEntry game(const QString &name, const QString &program = {}, int transfer = 0)
{
    // An empty program falls back to a path built from the name, so game("A") and newA share a
    // name but differ in program and transfer.
    return {name, program.isEmpty() ? "/games/" + name : program, "/games/", "/joy/" + name + ".b50", transfer};
}

QList<GameEntry> games(int from, int to)
{
    QList<GameEntry> out;
    for (int i = from; i <= to; ++i)
        out << game("Game " + QString::number(i));
    return out;
}

QStringList names(const QList<GameEntry> &list)
{
    QStringList out;
    for (const GameEntry &g : list)
        out << g.name;
    return out;
}

// Writes the section as a hand-edited file could hold it, of any length.
void store(const QString &iniPath, const QList<GameEntry> &list)
{
    // The count is written without the space that save puts after the equals sign, so load is
    // shown to accept this form too.
    QList<ProfileFile::Entry> writes{{"Games", "GameArrayNum", QString::number(list.size())}};
    for (qsizetype i = 0; i < list.size(); ++i) {
        const QString n = QString::number(i + 1);
        writes.append({"Games", "GameName" + n, list[i].name});
        writes.append({"Games", "GamePath" + n, list[i].program});
        writes.append({"Games", "GameDIRPath" + n, list[i].workingFolder});
        writes.append({"Games", "GameJF" + n, list[i].joystickFile});
        writes.append({"Games", "GameUseJF" + n, QString::number(list[i].transfer)});
    }
    // ASSERT is allowed here because store returns void.
    ASSERT_TRUE(ProfileFile(iniPath).writeStrings(writes));
}
}

// Lets gtest print a whole entry, transfer included, in failure messages.
void PrintTo(const GameEntry &g, std::ostream *os)
{
    *os << '{' << g.name.toStdString() << ", " << g.program.toStdString() << ", "
        << g.workingFolder.toStdString() << ", " << g.joystickFile.toStdString() << ", " << g.transfer << '}';
}

TEST(GameList, RequestTable)
{
    struct Case {
        const char *what;
        QList<GameEntry> before;
        GameEntry request;
        QList<GameEntry> after;
    };
    const QList<GameEntry> three{game("A"), game("B"), game("C")};
    const GameEntry newA = game("A", "/new/a.exe -w", 1);
    const GameEntry newB = game("B", "/new/b.exe", 1);
    const GameEntry newC = game("C", "/new/c.exe", 1);
    QList<GameEntry> full = games(1, 30);
    // 30 games plus New: New first, then Game 1 to Game 29, and Game 30 falls off.
    QList<GameEntry> fullAfter = QList<GameEntry>{game("New")} + full.mid(0, 29);
    QList<GameEntry> longList = games(1, 35);
    // 35 hand-written games plus New still give 35 entries: only Game 30 is dropped, and Game 31
    // to Game 35 follow Game 29.
    QList<GameEntry> longAfter = QList<GameEntry>{game("New")} + longList.mid(0, 29) + longList.mid(30);
    const Case cases[] = {
        {"first game", {}, game("A", {}, 1), {game("A", {}, 1)}},
        {"new game goes first", three, game("D"), {game("D"), game("A"), game("B"), game("C")}},
        {"first takes the request's values", three, newA, {newA, game("B"), game("C")}},
        {"middle moves up with its new values", three, newB, {newB, game("A"), game("C")}},
        {"last moves up with its new values", three, newC, {newC, game("A"), game("B")}},
        {"a name in another case is another game", three, game("b"), {game("b"), game("A"), game("B"), game("C")}},
        {"thirty lose the last", full, game("New"), fullAfter},
        {"hand-made 35 keep 31 on", longList, game("New"), longAfter},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TempProgramFolder dir;
        store(dir.iniPath(), c.before);
        ProfileFile ini(dir.iniPath());
        GameList list;
        list.load(ini);
        // Stops the test if load did not give back exactly the stored list, so request is judged
        // from a known start.
        ASSERT_EQ(list.entries(), c.before);
        list.request(c.request);
        EXPECT_EQ(list.entries(), c.after);
        ASSERT_TRUE(list.save(ini));
        GameList reread;
        reread.load(ini);
        EXPECT_EQ(reread.entries(), c.after);
    }
}

TEST(GameList, WritesTheKeysTheLauncherReads)
{
    TempProgramFolder dir;
    ProfileFile ini(dir.iniPath());
    GameList list;
    list.request({"Falcon & Co", "/g/falcon.exe -nosound", "/g/", "/j/f.b50", 1});
    ASSERT_TRUE(list.save(ini));
    // The bytes fix the order save uses: the count, then name, program, working folder, joystick
    // file and transfer for each slot, with numbers in the spaced form and the '&' and spaces of
    // the name and program written as they are.
    EXPECT_EQ(readBytes(dir.iniPath()),
              QByteArray("[Games]\r\nGameArrayNum= 1\r\nGameName1=Falcon & Co\r\n"
                         "GamePath1=/g/falcon.exe -nosound\r\nGameDIRPath1=/g/\r\nGameJF1=/j/f.b50\r\n"
                         "GameUseJF1= 1\r\n"));
}

// The preferences' Remove: later games move up, the old last slot is written empty, count lowered.
TEST(GameList, RemovalEmptiesTheSlotThatFallsAway)
{
    struct Case {
        const char *what;
        int remove;
        QStringList after;
    };
    // Index 7 on three games is out of range: nothing is removed and the count stays 3, so the
    // empty-slot check below is skipped for that case.
    const Case cases[] = {
        {"first", 0, {"A2", "A3"}},
        {"middle", 1, {"A1", "A3"}},
        {"last", 2, {"A1", "A2"}},
        {"out of range changes nothing", 7, {"A1", "A2", "A3"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TempProgramFolder dir;
        // A1 carries transfer 1, so the reload comparison also shows the remaining games keep
        // their own transfer values after moving up.
        store(dir.iniPath(), {game("A1", {}, 1), game("A2"), game("A3")});
        ProfileFile ini(dir.iniPath());
        GameList list;
        list.load(ini);
        list.removeAt(c.remove);
        ASSERT_TRUE(list.save(ini));
        EXPECT_EQ(names(list.entries()), c.after);
        const ProfileFile::Section s = ini.readSection("Games");
        EXPECT_EQ(s.readString("GameArrayNum"), QString::number(c.after.size()));
        if (c.after.size() == 2) {
            for (const char *key : {"GameName3", "GamePath3", "GameDIRPath3", "GameJF3", "GameUseJF3"}) {
                // hasKey together with the "missing" default shows the old third slot is still
                // there with empty values rather than deleted.
                EXPECT_TRUE(s.hasKey(key)) << key;
                EXPECT_EQ(s.readString(key, "missing"), "") << key;
            }
        }
        GameList reread;
        reread.load(ini);
        EXPECT_EQ(reread.entries(), list.entries());
    }

    TempProgramFolder dir;
    store(dir.iniPath(), {game("Only")});
    ProfileFile ini(dir.iniPath());
    GameList list;
    list.load(ini);
    list.removeAt(0);
    ASSERT_TRUE(list.save(ini));
    // Removing the only game still writes slot 1 with empty values, including the transfer key,
    // which is left empty rather than written as " 0".
    EXPECT_EQ(readBytes(dir.iniPath()), QByteArray("[Games]\r\nGameArrayNum= 0\r\nGameName1=\r\nGamePath1=\r\n"
                                                   "GameDIRPath1=\r\nGameJF1=\r\nGameUseJF1=\r\n"));
}

TEST(GameList, DamagedSectionsGiveOnlyTheStoredGames)
{
    struct Case {
        const char *what;
        QByteArray section;
        QStringList names;
    };
    // In these cases a slot with only empty keys is skipped while a slot holding just a program
    // comes back with an empty name; a count of 40000 reads slot 39999, past the 16-bit range.
    const Case cases[] = {
        {"count larger than the keys", "[Games]\nGameArrayNum=9\nGameName1=A\nGamePath1=/a\n", {"A"}},
        {"a gap", "[Games]\nGameArrayNum=3\nGameName1=A\nGameName3=C\n", {"A", "C"}},
        {"a slot written empty", "[Games]\nGameArrayNum=2\nGameName1=A\nGameName2=\nGamePath2=\nGameUseJF2=\n", {"A"}},
        {"a game without a name keeps its program", "[Games]\nGameArrayNum=1\nGamePath1=/x.exe\n", {""}},
        {"negative count", "[Games]\nGameArrayNum=-1\nGameName1=A\n", {}},
        {"no 16-bit limit", "[Games]\nGameArrayNum=40000\nGameName1=A\nGameName39999=Z\n", {"A", "Z"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TempProgramFolder dir;
        writeBytes(dir.iniPath(), c.section);
        GameList list;
        list.load(ProfileFile(dir.iniPath()));
        EXPECT_EQ(names(list.entries()), c.names);
    }

    TempProgramFolder dir;
    // The spaced " 7" is read as the number 7.
    writeBytes(dir.iniPath(), "[Games]\nGameArrayNum=1\nGameName1=A\nGameUseJF1= 7\n");
    GameList list;
    list.load(ProfileFile(dir.iniPath()));
    ASSERT_EQ(list.count(), 1);
    EXPECT_EQ(list.entries()[0].transfer, 7); // kept as read: any number but 0 ticks the item
}
