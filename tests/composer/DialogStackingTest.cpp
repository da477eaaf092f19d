// With the Composer kept on top, the dialogs the user opens come above it and belong to the window
// the user acted in: File > Save as from the main window, F6 pressed in the Composer.
#include "ComposerWindowSupport.h"
#include "RealDialogsSupport.h"

#include <QLineEdit>

using namespace composer_test;

TEST(DialogStacking, DialogsComeAboveTheComposerAndBelongToTheWindowActedIn)
{
    LoadedComposer e;
    InsertOptions *c = e.c;
    ASSERT_TRUE(c->isVisible());
    ASSERT_TRUE(c->windowFlags().testFlag(Qt::WindowStaysOnTopHint)); // kept on top by default
    Mum *mum = Mum::instance();
    RealDialogs real;

    // File > Save as, chosen in the main window: the file dialog, cancelled.
    mum->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(mum));
    ShownModal seen = whileModalShown([&] { e.ed->mnuFileSaveAs->trigger(); });
    ASSERT_TRUE(seen.shown);
    EXPECT_EQ(seen.className, QStringLiteral("QFileDialog"));
    EXPECT_TRUE(seen.onTop);
    EXPECT_EQ(seen.owner, mum->windowHandle());

    // F6 in the Composer: the remark dialog (a window of our own) belongs to the Composer.
    c->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(c));
    c->DLYtext->setFocus();
    seen = whileModalShown([&] { QTest::keyClick(c->DLYtext, Qt::Key_F6); });
    ASSERT_TRUE(seen.shown);
    EXPECT_EQ(seen.className, QStringLiteral("SingleTextForm"));
    EXPECT_TRUE(seen.onTop);
    EXPECT_EQ(seen.owner, c->windowHandle());
    EXPECT_EQ(e.ed->JoystickText->Text(), QString()); // cancelled: nothing inserted
}
