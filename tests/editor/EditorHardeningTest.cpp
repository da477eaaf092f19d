// The Editor with hostile or unlucky files: side copies that cannot be written, partners that are
// no regular files.
#include "editor/Editor.h"

#include "EditorTestSupport.h"
#include "frame/Mum.h"
#include "settings/Settings.h"
#include "platform/Dialogs.h"
#include "platform/widgets/RichTextBox.h"
#include "app/AppState.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {
// An Editor loaded inside a main window, with its files folder "docs/" in a fresh program folder
// and backups on.
struct HardeningEditor : EditorWithDocs {
    HardeningEditor() : EditorWithDocs("CreateBackup=1\r\n") {}
};
}

TEST(EditorHardening, ASaveWhoseSideCopiesFailSaysSoOnce)
{
    HardeningEditor f;
    writeBytes(f.folder.file("Rtf"), "a plain file where the folder should be");
    writeBytes(f.folder.file("Backup"), "and another");
    writeBytes(f.file("a.f22"), "BTN S1 /P X\r\n");
    f.dialogs.answer(f.file("a.f22"));
    f.ed->mnuFileJoystickLoad_Click();
    f.dialogs.clear();
    for (int save = 0; save < 3; ++save) {
        f.ed->JoystickText->setFocus();
        QTest::keyClicks(f.ed->JoystickText, "x");
        f.ed->mnuFileSave_Click();
        f.ed->waitForSideCopies();
        QCoreApplication::processEvents();
        // The document itself is saved: that stays as it was.
        EXPECT_EQ(f.panel(1), f.file("a.f22") + " saved successfully.");
    }
    EXPECT_TRUE(readBytes(f.file("a.f22")).startsWith("xxx"));
    // Once for the coloured copy and once for the backup, not at every save; each with its path.
    const QStringList told = f.dialogs.messages();
    ASSERT_EQ(told.size(), 2) << told.join("\n---\n").toStdString();
    const QString all = told.join("\n");
    EXPECT_TRUE(all.contains("coloured copy") && all.contains("backup copy")) << all.toStdString();
    EXPECT_TRUE(all.contains(f.folder.file("Rtf/a.f22")) && all.contains(f.folder.file("Backup/a.f22")))
        << all.toStdString();
}

// A full disk under Rtf/ and Backup/ is told as such. The disk is a small file system of the test's
// own: the test runs again in a process with a user and mount namespace of its own, where Rtf/ and
// Backup/ lie on a tmpfs of 64 KiB.
TEST(EditorHardening, SideCopiesOnAFullDiskSayTheDiskIsFull)
{
    const QString smallDisk = qEnvironmentVariable("ZARN_TEST_SMALL_DISK");
    if (smallDisk.isEmpty()) {
        QTemporaryDir disk;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("ZARN_TEST_SMALL_DISK"), disk.path());
        QProcess again;
        again.setProcessEnvironment(env);
        again.setProcessChannelMode(QProcess::MergedChannels);
        again.start(QStringLiteral("unshare"),
                    {QStringLiteral("--user"), QStringLiteral("--map-root-user"), QStringLiteral("--mount"),
                     QStringLiteral("sh"), QStringLiteral("-c"),
                     QStringLiteral("mount -t tmpfs -o size=64k zarn-small \"$0\" || exit 77; exec \"$1\" \"$2\""),
                     disk.path(), QCoreApplication::applicationFilePath(),
                     QStringLiteral("--gtest_filter=EditorHardening.SideCopiesOnAFullDiskSayTheDiskIsFull")});
        if (!again.waitForStarted(-1))
            GTEST_SKIP() << "unshare cannot be started here";
        again.waitForFinished(-1);
        const QByteArray out = again.readAll();
        if (again.exitCode() == 77 || out.startsWith("unshare:"))
            GTEST_SKIP() << "no small file system can be made here: " << out.constData();
        EXPECT_EQ(again.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(again.exitCode(), 0) << out.constData();
        EXPECT_TRUE(out.contains("[  PASSED  ] 1 test")) << out.constData();
        return;
    }

    HardeningEditor f;
    app().paths.RtfPath = smallDisk + QStringLiteral("/Rtf/");
    app().paths.BackupPath = smallDisk + QStringLiteral("/Backup/");
    writeBytes(f.file("a.f22"), QByteArray("BTN S1 /P X\r\n").repeated(20000)); // far more than the disk holds
    f.dialogs.answer(f.file("a.f22"));
    f.ed->mnuFileJoystickLoad_Click();
    f.dialogs.clear();
    f.ed->JoystickText->setFocus();
    QTest::keyClicks(f.ed->JoystickText, "x");
    f.ed->mnuFileSave_Click();
    f.ed->waitForSideCopies();
    QCoreApplication::processEvents();
    EXPECT_EQ(f.panel(1), f.file("a.f22") + " saved successfully.");
    const QStringList told = f.dialogs.messages();
    ASSERT_EQ(told.size(), 2) << told.join("\n---\n").toStdString();
    for (const QString &message : told) {
        EXPECT_TRUE(message.endsWith("\n\nThe disk is full.")) << message.toStdString();
        EXPECT_FALSE(message.contains("Unknown error")) << message.toStdString();
    }
    // Nothing half-written is left on the disk.
    for (const QString &folder : {app().paths.RtfPath, app().paths.BackupPath})
        EXPECT_TRUE(QDir(folder).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)) << folder.toStdString();
}

TEST(EditorHardening, APartnerThatIsAFifoIsNotWaitedFor)
{
    HardeningEditor f;
    writeBytes(f.file("a.f22"), "MDEF beta\r\nBTN S1 /P X\r\n");
    ASSERT_EQ(mkfifo(QFile::encodeName(f.file("beta.m22")).constData(), 0600), 0);
    f.dialogs.answer(f.file("a.f22"));
    f.ed->mnuFileOpen_Click(); // would block for ever reading the FIFO
    EXPECT_EQ(app().JoystickFile.path, f.file("a.f22"));
    EXPECT_NE(app().MacroFile.path, f.file("beta.m22"));
    const QString told = f.panel(1) + f.dialogs.messages().join("\n");
    EXPECT_TRUE(told.contains(f.file("beta.m22")) && told.contains("It is not an ordinary file."))
        << told.toStdString();
}
