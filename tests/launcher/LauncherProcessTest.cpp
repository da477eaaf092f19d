// The real Launcher as a separate process: its messages go through the program's dialogs layer,
// so the scripted-run hook (ZARN_DIALOGS=stderr) sees them like the editor's.
#include "launcher/LauncherStart.h"
#include "ErrorLogCapture.h"
#include "LauncherTestSupport.h"
#include "TestSupport.h"
#include "platform/Dialogs.h"
#include "platform/ProgramFolder.h"

#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <optional>

TEST(LauncherProcess, NoNotificationAreaIsToldThroughTheDialogsLayer)
{
    TempProgramFolder folder;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen"); // no notification area there
    env.insert("ZARN_HOME", folder.path());
    env.insert("ZARN_DIALOGS", "stderr");
    QProcess launcher;
    launcher.setProcessEnvironment(env);
    launcher.start(QStringLiteral(ZARN_PROGRAM_DIR "/launcher"), {});
    ASSERT_TRUE(launcher.waitForFinished(30000)) << "the launcher waited for somebody";
    EXPECT_EQ(launcher.exitStatus(), QProcess::NormalExit);
    EXPECT_NE(launcher.exitCode(), 0);
    const QString err = QString::fromLocal8Bit(launcher.readAllStandardError());
    const QString line = "message|Zarn Launcher|" + noNotificationAreaText();
    EXPECT_EQ(err.count(noNotificationAreaText()), 1) << err.toStdString();
    EXPECT_TRUE(err.contains(line)) << err.toStdString();
}

// A program folder that does not exist yet, at the Launcher's first start: made first, so that its
// lock lies there and its shipped files arrive at once; a copy that cannot be written is recorded.
TEST(LauncherProcess, ANewProgramFolderGetsTheLockAndTheShippedFilesFirst)
{
    TempProgramFolder temp;
    const QString nested = temp.file(QStringLiteral("new/nested/"));
    // The real program, which ends at once here for want of a notification area.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("ZARN_HOME", nested);
    env.insert("ZARN_DIALOGS", "stderr");
    QProcess launcher;
    launcher.setProcessEnvironment(env);
    launcher.start(QStringLiteral(ZARN_PROGRAM_DIR "/launcher"), {});
    ASSERT_TRUE(launcher.waitForFinished(30000));
    for (const char *name : {"help/5510.html", "shipped-files.lst"})
        EXPECT_TRUE(QFileInfo(nested + QString::fromLatin1(name)).isFile()) << name;
    EXPECT_EQ(readBytes(nested + QStringLiteral("help/5510.html")), readBytes(QStringLiteral(ZARN_PROGRAM_DIR "/help/5510.html")));

    // Started here, with a tray: the lock beside Zarn.ini while it runs, and the failed copy told.
    const QString other = temp.file(QStringLiteral("other/nested/"));
    ProgramFolder::setOverride(other);
    QTemporaryDir ship;
    writeBytes(ship.filePath(QStringLiteral("help/5510.html")), "<p>help</p>");
    writeBytes(ship.filePath(QStringLiteral("help/big.html")), QByteArray(256 * 1024, 'x'));
    writeBytes(ship.filePath(QStringLiteral("shipped-files.txt")), "help/5510.html\nhelp/big.html\n");
    ProgramFolder::setShippedOverride(ship.path());
    ScriptedDialogs dialogs;
    ErrorLogCapture log;
    FakeTray tray;
    std::optional<LauncherStart> start;
    {
        FileSizeLimit limit(64 * 1024); // the big page cannot be written, whoever runs the test
        start.emplace(startLauncher(tray));
    }
    ProgramFolder::setShippedOverride({});
    ASSERT_NE(start->form, nullptr);
    EXPECT_EQ(start->instance->lockPath(), other + QStringLiteral("launcher.lock"));
    EXPECT_TRUE(QFileInfo(other + QStringLiteral("launcher.lock")).isFile());
    EXPECT_EQ(readBytes(other + QStringLiteral("help/5510.html")), "<p>help</p>");
    EXPECT_FALSE(QFileInfo::exists(other + QStringLiteral("help/big.html")));
    EXPECT_EQ(log.linesOf(QStringLiteral("LAUNCHER Form_Load")),
              QStringList(QStringLiteral("LAUNCHER Form_Load error 75 The file help/big.html could not be copied into the "
                                         "program folder. (system error %1 )")
                              .arg(EFBIG)));
}
