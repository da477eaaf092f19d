// The real Launcher as a separate process: its messages go through the program's dialogs layer,
// so the scripted-run hook (ZARN_DIALOGS=stderr) sees them like the editor's.
#include "launcher/LauncherStart.h"
#include "TestSupport.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <gtest/gtest.h>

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
