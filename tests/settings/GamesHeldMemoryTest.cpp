// What a long games list leaves behind, and what a failed settings write records. Memory is
// measured as the room the objects themselves hold, not as the process's size.
#include "app/AppState.h"
#include "platform/Dialogs.h"
#include "platform/ProfileFile.h"
#include "settings/PreviousFiles.h"
#include "settings/Settings.h"
#include "TestSupport.h"

#include <QDir>
#include <QTest>
#include <gtest/gtest.h>

#include <cerrno>
#include <sys/stat.h>

namespace {
QByteArray manyGamesIni(int games)
{
    QByteArray ini = "[Miscellaneous]\r\nUndoMax= 20\r\n[Games]\r\nGameArrayNum= " + QByteArray::number(games) + "\r\n";
    for (int n = 1; n <= games; ++n) {
        const QByteArray k = QByteArray::number(n);
        ini += "GameName" + k + "=Game " + k + "\r\nGamePath" + k + "=/g/" + k + "/run\r\nGameDIRPath" + k + "=/g/" + k
            + "\r\nGameJF" + k + "=/g/" + k + ".b50\r\nGameUseJF" + k + "= 0\r\n";
    }
    return ini + "[Colours]\r\nApplyColoursOnFileOpen=1\r\n";
}

struct HeldMemoryFolder {
    TempProgramFolder dir;
    HeldMemoryFolder()
    {
        resetApp();
        app().paths.IniFilePath = dir.iniPath();
    }
    ~HeldMemoryFolder() { resetApp(); }
};
}

// A pick from a long list, then the list cut down to ten by the preferences' Remove (which takes
// games out and saves the list): after each write nothing of the long list is held any more.
TEST(GamesHeldMemory, AWriteKeepsNothingAndAShorterListGivesItsRoomBack)
{
    HeldMemoryFolder f;
    ScriptedDialogs dialogs;
    const QByteArray ini = manyGamesIni(10000);
    writeBytes(f.dir.iniPath(), ini);
    GetGames();
    ASSERT_EQ(app().games.count(), 10000);
    // The start's reads may keep the file as they parsed it, in proportion to it.
    EXPECT_LE(ProfileFile::heldBytes(), 4 * ini.size());

    const GameEntry last = app().games.entries().last();
    UpdateGamesMenu(last);
    ASSERT_EQ(app().games.entries().first().name, "Game 10000");
    EXPECT_EQ(ProfileFile::heldBytes(), 0);

    // The Remove button's statements, its save made once for the lot.
    while (app().games.count() > 10)
        app().games.removeAt(app().games.count() - 1);
    SaveGames();
    EXPECT_TRUE(dialogs.messages().isEmpty());
    EXPECT_EQ(ProfileFile::heldBytes(), 0);
    EXPECT_LE(app().games.entries().capacity(), 2 * 10 + 64);
    const QByteArray written = readBytes(f.dir.iniPath());
    EXPECT_TRUE(written.contains("\r\nGameArrayNum= 10\r\nGameName1=Game 10000\r\n"));
    EXPECT_TRUE(written.contains("\r\nGameName10=Game 9\r\n"));
    EXPECT_TRUE(written.contains("\r\nGameName11=\r\n"));
    EXPECT_TRUE(written.endsWith("[Colours]\r\nApplyColoursOnFileOpen=1\r\n"));

    // A read of the short file holds room in proportion to it, not to the list that was.
    GetGames();
    EXPECT_EQ(app().games.count(), 10);
    EXPECT_LE(ProfileFile::heldBytes(), 4 * written.size());
}

// A failed write records the system error of the call that failed, or 0 where none failed (a
// special file in the settings file's place), never an errno left over from something else. Both
// the pick's write and the write made behind an open are checked.
TEST(SettingsWriteErrors, TheRecordHoldsTheErrorOfTheCallThatFailed)
{
    struct Case {
        const char *what;
        int expected;
    };
    const Case cases[] = {
        {"fifo", 0},
        {"folder", 0},
        {"long name", ENAMETOOLONG},
    };
    for (const bool behindAnOpen : {false, true}) {
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(c.what) + (behindAnOpen ? ", behind an open" : ", pick"));
            HeldMemoryFolder f;
            ScriptedDialogs dialogs;
            const QString what = QString::fromLatin1(c.what);
            QString ini = f.dir.iniPath();
            if (what == "fifo")
                ASSERT_EQ(mkfifo(QFile::encodeName(ini).constData(), 0600), 0);
            else if (what == "folder")
                ASSERT_TRUE(QDir().mkpath(ini));
            else
                ini = f.dir.file(QString(300, u'x') + ".ini");
            app().paths.IniFilePath = ini;
            app().error = {};
            if (behindAnOpen) {
                {
                    const RecentListsWrittenTogether together;
                    UpdateRecentJFMenuList("/j/a.b50");
                }
                errno = EEXIST;
                ASSERT_TRUE(QTest::qWaitFor([] { return !app().error.ErrLocation.isEmpty(); }, 5000));
                EXPECT_EQ(app().error.ErrLocation, "MODULE UpdateRecentJFMenuList");
            } else {
                app().games.request(GameEntry{"Falcon", "/g/f4", {}, {}, 0});
                errno = EEXIST;
                const GameEntry first = app().games.entries().first();
                UpdateGamesMenu(first);
                EXPECT_EQ(app().error.ErrLocation, "MODULE UpdateGamesMenu");
            }
            EXPECT_EQ(app().error.ErrLastDllError, QString::number(c.expected)) << app().error.ErrDescription.toStdString();
            EXPECT_EQ(Settings::lastSystemError(), c.expected);
            EXPECT_EQ(dialogs.messages().size(), 1);
        }
    }
}
