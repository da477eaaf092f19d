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
