// A pick of the game already first writes the games list as it stands. When the file holds that
// list line for line the file is left untouched; when the file changed after the list was read
// (another program, an edit by hand), the write still puts the list's values where the reads find
// them.
#include "app/AppState.h"
#include "platform/Dialogs.h"
#include "platform/TextCodec.h"
#include "settings/PreviousFiles.h"
#include "TestSupport.h"

#include <QFile>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {
struct UnchangedPickFolder {
    TempProgramFolder dir;
    UnchangedPickFolder()
    {
        resetApp();
        app().paths.IniFilePath = dir.iniPath();
    }
    ~UnchangedPickFolder() { resetApp(); }
};

// The file's inode and the time of its last change, to the nanosecond.
struct FileIdentity {
    ino_t inode = 0;
    timespec changed{};
    bool operator==(const FileIdentity &o) const
    {
        return inode == o.inode && changed.tv_sec == o.changed.tv_sec && changed.tv_nsec == o.changed.tv_nsec;
    }
};

FileIdentity identityOf(const QString &path)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return {};
    return {st.st_ino, st.st_mtim};
}

QByteArray utf16le(const QByteArray &ascii)
{
    QByteArray out = "\xFF\xFE";
    for (const char c : ascii)
        out += QByteArray(1, c) + QByteArray(1, '\0');
    return out;
}

const QByteArray ThreeGames = "[Games]\r\nGameArrayNum= 3\r\n"
                              "GameName1=Falcon\r\nGamePath1=/g/f4 -w\r\nGameDIRPath1=/g\r\nGameJF1=/j/f.b50\r\nGameUseJF1= 1\r\n"
                              "GameName2=Longbow\r\nGamePath2=/g/lb\r\nGameDIRPath2=/g\r\nGameJF2=\r\nGameUseJF2= 0\r\n"
                              "GameName3=\" Mig \"\r\nGamePath3=/g/mig\r\nGameDIRPath3=/g\r\nGameJF3=\r\nGameUseJF3= 0\r\n";
}

TEST(UnchangedGamesPick, TheFileIsLeftUntouchedOnlyWhenItHoldsTheListLineForLine)
{
    struct Case {
        const char *name;
        QByteArray read;       // the file when the list is read
        QByteArray atPick;     // the file when the first game is picked
        QByteArray afterPick;  // what the pick leaves; empty: the file untouched
    };
    const QByteArray withLf = QByteArray(ThreeGames).replace("\r\n", "\n");
    const QByteArray laterSection = "[Misc]\r\nA=1\r\n" + ThreeGames + "[GAMES]\r\nGameName1=Other\r\nGameUseJF3= 7\r\n";
    const QByteArray keyTwice = QByteArray(ThreeGames).replace("GameUseJF3= 0\r\n", "GameUseJF3= 0\r\ngamename2=Again\r\n");
    const Case cases[] = {
        {"as it was read", ThreeGames, ThreeGames, {}},
        {"line ends of LF alone", withLf, withLf, {}},
        {"UTF-16", utf16le(ThreeGames), utf16le(ThreeGames), {}},
        {"a later section of the same name", laterSection, laterSection, {}},
        {"a key again after the list", keyTwice, keyTwice, {}},
        {"the last value changed since", ThreeGames, QByteArray(ThreeGames).replace("GameUseJF3= 0", "GameUseJF3= 1"),
         ThreeGames},
        {"the first value changed since", ThreeGames, QByteArray(ThreeGames).replace("GameArrayNum= 3", "GameArrayNum= 2"),
         ThreeGames},
        // The reads take the first of a key's lines, so that is the one the write must change.
        {"a line of a key put before the list's own", ThreeGames,
         QByteArray(ThreeGames).replace("GameArrayNum= 3\r\n", "GameArrayNum= 3\r\nGameName1=Stale\r\n"),
         QByteArray(ThreeGames).replace("GameArrayNum= 3\r\n", "GameArrayNum= 3\r\nGameName1=Falcon\r\n")},
        {"a key's line swapped for another's", ThreeGames,
         QByteArray(ThreeGames).replace("GamePath2=/g/lb\r\n", "GamePath9=/g/lb\r\n"),
         QByteArray(ThreeGames).replace("GamePath2=/g/lb\r\n", "GamePath9=/g/lb\r\n").replace("GameUseJF3= 0\r\n",
                                                                                              "GameUseJF3= 0\r\nGamePath2=/g/lb\r\n")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        UnchangedPickFolder f;
        ScriptedDialogs dialogs;
        writeBytes(f.dir.iniPath(), c.read);
        GetGames();
        ASSERT_EQ(app().games.count(), 3);
        writeBytes(f.dir.iniPath(), c.atPick);
        ASSERT_TRUE(datedInThePast(f.dir.iniPath()).isValid());
        const FileIdentity before = identityOf(f.dir.iniPath());

        UpdateGamesMenu(app().games.entries().first());

        EXPECT_EQ(app().games.entries().first().name, "Falcon");
        EXPECT_TRUE(dialogs.messages().isEmpty());
        if (c.afterPick.isEmpty()) {
            EXPECT_EQ(readBytes(f.dir.iniPath()), c.atPick);
            EXPECT_TRUE(identityOf(f.dir.iniPath()) == before);
        } else {
            EXPECT_EQ(readBytes(f.dir.iniPath()), c.afterPick);
            EXPECT_FALSE(identityOf(f.dir.iniPath()) == before);
        }
    }
}
