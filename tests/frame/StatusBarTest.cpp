/*
 * Checks the main window's status bar: eight panels addressed from 1 to 8 with their first texts
 * and tooltips, lock panels that follow the shared keyboard state, and panel texts too long to fit
 * that must not make the main window wider. The keyboard test puts KeyboardState back at its end,
 * since it is a single instance that later tests share.
 */
#include "frame/StatusBar.h"

#include "frame/Mum.h"

#include "platform/KeyboardState.h"

#include <QKeyEvent>
#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

TEST(MumStatusBar, EightPanelsWithTheirFirstTextsAndTooltips)
{
    MumStatusBar bar;
    const struct {
        int panel;
        const char *text;
        const char *tip;
    } panels[] = {{1, "Welcome!", ""},
                  {2, "", "Currently active file saved state"},
                  {3, "Line no:", "Current insertion point in the joystick file"},
                  {4, "CAPS", "State of the Caps Lock key"},
                  {5, "INS", "State of the Insert key"},
                  {6, "NUM", "State of the Num Lock key"},
                  {8, "No macrofile analysed", "The macros in the macros list are from this file"}};
    for (const auto &p : panels) {
        SCOPED_TRACE(p.panel);
        ASSERT_NE(bar.panel(p.panel), nullptr);
        EXPECT_EQ(bar.panelText(p.panel), QString::fromLatin1(p.text));
        EXPECT_EQ(bar.panel(p.panel)->toolTip(), QString::fromLatin1(p.tip));
    }
    // Panel 7 shows the current time, so only its tooltip is fixed and its text just must not be
    // empty.
    EXPECT_EQ(bar.panel(7)->toolTip(), QStringLiteral("The current time"));
    EXPECT_FALSE(bar.panelText(7).isEmpty());
    // Indexes outside 1 to 8 are ignored.
    EXPECT_EQ(bar.panel(0), nullptr);
    EXPECT_EQ(bar.panel(9), nullptr);
    // These indexes are out of range, and the calls must simply do nothing.
    bar.setPanelText(9, QStringLiteral("x"));
    bar.setPanelEnabled(0, false);

    // An ampersand in the text must come back exactly as set.
    bar.setPanelText(1, QStringLiteral("Editing a & b"));
    EXPECT_EQ(bar.panelText(1), QStringLiteral("Editing a & b"));
    bar.setPanelEnabled(3, false);
    EXPECT_FALSE(bar.panel(3)->isEnabled());
    // Setting the saved picture fills panel 2, the saved-state panel, with a pixmap.
    bar.setSavedPicture(3);
    EXPECT_FALSE(bar.panel(2)->pixmap().isNull());
}

TEST(MumStatusBar, LockPanelsFollowTheKeyboardState)
{
    KeyboardState &keys = KeyboardState::instance();
    // Turned off so the test can set the state itself through setTracked and trackKeyPress.
    keys.setUseServer(false);
    MumStatusBar bar;
    keys.setTracked(false, false, false);
    EXPECT_FALSE(bar.panel(4)->isEnabled());
    EXPECT_FALSE(bar.panel(5)->isEnabled());
    EXPECT_FALSE(bar.panel(6)->isEnabled());

    // Key presses seen by the program toggle the tracked state; other keys leave it.
    keys.trackKeyPress(QKeyEvent(QEvent::KeyPress, Qt::Key_CapsLock, Qt::NoModifier));
    // A plain letter key shows that other keys leave all three states alone.
    keys.trackKeyPress(QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier));
    keys.trackKeyPress(QKeyEvent(QEvent::KeyPress, Qt::Key_Insert, Qt::NoModifier));
    EXPECT_TRUE(bar.panel(4)->isEnabled());
    EXPECT_TRUE(bar.panel(5)->isEnabled());
    EXPECT_FALSE(bar.panel(6)->isEnabled());
    // An auto-repeated press is no new toggle.
    keys.trackKeyPress(QKeyEvent(QEvent::KeyPress, Qt::Key_NumLock, Qt::NoModifier, QString(), true));
    EXPECT_FALSE(keys.numLock());
    keys.trackKeyPress(QKeyEvent(QEvent::KeyPress, Qt::Key_NumLock, Qt::NoModifier));
    EXPECT_TRUE(bar.panel(6)->isEnabled());
    keys.setTracked(false, false, false);
    // Restores the shared instance for later tests.
    keys.setUseServer(true);
}

TEST(MumStatusBar, ALongPanelTextNeverWidensTheMainWindow)
{
    // Forty characters repeated twelve times, a 480-character path.
    const QString path = QStringLiteral("/home/someone/a rather long folder name/").repeated(12);
    const struct {
        int panel;
        QString text;
    } cases[] = {{1, path + QStringLiteral("f22.f22 saved successfully.")},
                 {3, QStringLiteral("Line no: ") + QString(80, u'9')},
                 {8, QString(300, u'm') + QStringLiteral(".m22")}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.panel);
        Mum mum;
        mum.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&mum));
        // Lets pending layout run so the size taken below is the settled one.
        QCoreApplication::processEvents();
        const QSize before = mum.size();
        Mum::setPanel(c.panel, c.text);
        QCoreApplication::processEvents();
        EXPECT_EQ(mum.size(), before);
        EXPECT_LE(mum.minimumSizeHint().width(), before.width());
        EXPECT_EQ(mum.StatusBar->panelText(c.panel), c.text); // held whole, shown cut
    }
}
