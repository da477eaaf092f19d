/*
 * Tests the Editor's geometry and view switches on an Editor that is shown but not loaded. The
 * tests cover where the tab strip, the text boxes and the macro pane go in the single and tiled
 * layouts, how the pane's controls follow the window height, and the splitter drag on the pane's
 * right edge. They also cover tab switching with its status text and pictures, macro file
 * protection, and word wrap. ViewEditor points the settings path at a temporary folder, names both
 * tabs and lays the window out at a given size. Its destructor deletes the main window and resets
 * the shared app state, so each test starts clean.
 */
#include "editor/Editor.h"

#include "TestSupport.h"
#include "frame/Mum.h"
#include "platform/ProfileFile.h"
#include "platform/widgets/RichTextBox.h"
#include "app/AppState.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <gtest/gtest.h>

namespace {
// An Editor on its own (not loaded), laid out at a given inner size.
struct ViewEditor {
    TempProgramFolder folder;
    Editor ed;

    // At 785 wide the tab strip is 600 wide, right of the 185-wide macro pane. Form_Resize is
    // called by hand after show so the layout exists before the first check.
    explicit ViewEditor(int width = 785, int height = 400)
    {
        app().paths.IniFilePath = folder.iniPath();
        ed.setTabCaption(1, QStringLiteral("game.f22"));
        ed.setTabCaption(2, QStringLiteral("game.m22"));
        ed.resize(width, height);
        ed.show();
        ed.Form_Resize();
    }
    ~ViewEditor()
    {
        delete Mum::existingInstance();
        resetApp();
    }
    MumStatusBar *status() { return Mum::instance()->StatusBar; }
};

// Sends a mouse event at x and a fixed y of 100, giving the button that changed and the buttons
// held after it.
void mouse(QWidget *w, QEvent::Type type, int x, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    QMouseEvent e(type, QPointF(x, 100), w->mapToGlobal(QPointF(x, 100)), button, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
}
}

TEST(EditorView, SingleAndTiledLayoutsPlaceTheBoxesFromTheTabStrip)
{
    // Each box sits 3 pixels inside the strip: x is 185+3=188, the width is 600-6=594, and the top
    // is below the tab row.
    ViewEditor v; // tab strip at left 185, top 0, width 600, height 400
    EXPECT_EQ(v.ed.FrameMacros->geometry(), QRect(0, 0, 185, 400));
    EXPECT_EQ(v.ed.JoystickText->geometry(), QRect(188, 23, 594, 378));
    EXPECT_EQ(v.ed.MacroText->geometry(), QRect(188, 23, 594, 378));
    EXPECT_EQ(v.ed.TabStrip1->x(), 185);

    v.ed.mnuViewTileVertically_Click();
    EXPECT_TRUE(v.ed.mnuViewTileVertically->isChecked());
    // Tiled, the 594 width splits into two halves of 296 with 2 between them, so the macro box
    // starts at 188+296+3=487.
    EXPECT_EQ(v.ed.JoystickText->geometry(), QRect(188, 23, 296, 378));
    EXPECT_EQ(v.ed.MacroText->geometry(), QRect(487, 23, 296, 378));
    EXPECT_TRUE(v.ed.JoystickText->isVisible());
    EXPECT_TRUE(v.ed.MacroText->isVisible());

    // A resize keeps the tiled view.
    v.ed.resize(885, 400);
    // At 885 wide the strip is 700, the box span is 694, each half is 346, and the macro box
    // starts at 188+346+3=537.
    EXPECT_EQ(v.ed.MacroText->geometry(), QRect(537, 23, 346, 378));
}

TEST(EditorView, MacroPaneHidesOnDoubleClickAndTheStripTakesTheWholeWidth)
{
    ViewEditor v;
    QTest::mouseDClick(v.ed.FrameMacros, Qt::LeftButton, Qt::NoModifier, QPoint(60, 250));
    EXPECT_FALSE(v.ed.FrameMacros->isVisible());
    EXPECT_FALSE(v.ed.mnuViewMacros->isChecked());
    // With the pane hidden the strip starts at 0, so the box sits at 3 and is 785-6=779 wide.
    EXPECT_EQ(v.ed.JoystickText->geometry(), QRect(3, 23, 779, 378));
    v.ed.mnuViewMacros_Click();
    EXPECT_TRUE(v.ed.FrameMacros->isVisible());
    EXPECT_EQ(v.ed.JoystickText->x(), 188);
}

TEST(EditorView, PaneControlsFollowTheWindowHeight)
{
    ViewEditor v(785, 600);
    const QWidget *list = v.ed.List1.first();
    EXPECT_EQ(list->geometry().topLeft(), QPoint(8, 48));
    // (185*15-240)/15 = 2535/15 = 169.
    EXPECT_EQ(list->width(), (185 * 15 - 240) / 15);
    // Row one of the buttons just under the list, row two under row one; /Q on row one.
    const int row1 = (list->y() * 15 + list->height() * 15 + 30) / 15;
    EXPECT_EQ(v.ed.Command1[0]->geometry(), QRect(4, row1, 25, 21));
    EXPECT_EQ(v.ed.Command1[12]->geometry().topLeft(), QPoint(160, row1));
    // DLY sits on row two, at (row1*15+345)/15 = row1+23, and must end above the window's bottom.
    EXPECT_EQ(v.ed.Command1[11]->geometry(), QRect(144, (row1 * 15 + 345) / 15, 37, 21));
    EXPECT_LT(v.ed.Command1[11]->geometry().bottom(), 600);
    // A taller window gives the lists the height; the buttons move down with them.
    const int before = list->height();
    v.ed.resize(785, 700);
    EXPECT_EQ(list->height(), before + 100);
    EXPECT_EQ(v.ed.Command1[0]->y(), row1 + 100);
}

TEST(EditorView, SplitterDragStopsAt185AndIsWrittenOnceWhenTheDragEnds)
{
    ViewEditor v;
    QWidget *pane = v.ed.FrameMacros;
    // Only the band along the right edge offers the sizing pointer.
    mouse(pane, QEvent::MouseMove, 100, Qt::NoButton, Qt::NoButton);
    // The pane is 185 wide: at x 100 the pointer stays plain, while x 180 lies inside the sizing
    // band.
    EXPECT_EQ(pane->cursor().shape(), Qt::ArrowCursor);
    mouse(pane, QEvent::MouseMove, 180, Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(pane->cursor().shape(), Qt::SizeHorCursor);

    mouse(pane, QEvent::MouseButtonPress, 180, Qt::LeftButton, Qt::LeftButton);
    // The width follows the pointer during the drag (x 260 gives 261), and the box moves to
    // 261+3=264.
    mouse(pane, QEvent::MouseMove, 260, Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(app().options.MacroFrameWidth, 261);
    EXPECT_EQ(v.ed.LastMacroFrameWidth, 261);
    EXPECT_EQ(v.ed.JoystickText->x(), 264);
    EXPECT_TRUE(readBytes(v.folder.iniPath()).isEmpty()); // nothing written during the drag
    // A drag left of the minimum clamps the width at 185.
    mouse(pane, QEvent::MouseMove, 20, Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(app().options.MacroFrameWidth, 185);
    // The release writes the width once, as the key with a space before its value.
    mouse(pane, QEvent::MouseButtonRelease, 20, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(ProfileFile(v.folder.iniPath()).readString(QStringLiteral("Miscellaneous"), QStringLiteral("MacroFrameWidth")),
              QStringLiteral("185"));
    EXPECT_TRUE(readBytes(v.folder.iniPath()).contains("MacroFrameWidth= 185"));

    // A click without a drag writes nothing.
    QFile::remove(v.folder.iniPath());
    mouse(pane, QEvent::MouseButtonPress, 180, Qt::LeftButton, Qt::LeftButton);
    mouse(pane, QEvent::MouseButtonRelease, 180, Qt::LeftButton, Qt::NoButton);
    EXPECT_FALSE(QFile::exists(v.folder.iniPath()));
}

TEST(EditorView, TabSwitchSetsStatusPicturesAndBoxesByView)
{
    ViewEditor v;
    // The stored insertion point 3 must come back as the joystick box's selection start when tab 1
    // is chosen again.
    app().JoystickFile.insertionPoint = 3;
    v.ed.JoystickText->setText(QStringLiteral("abcdef"));
    v.ed.selectTab(2);
    EXPECT_EQ(v.status()->panelText(1), QStringLiteral("Editing game.m22"));
    // Panel 3 holds the line number and is disabled while the macro file is edited.
    EXPECT_FALSE(v.status()->panel(3)->isEnabled());
    EXPECT_EQ(v.ed.tabPicture(1), 0);
    EXPECT_EQ(v.ed.tabPicture(2), 9);
    EXPECT_TRUE(v.ed.MacroText->isVisible());
    EXPECT_FALSE(v.ed.JoystickText->isVisible());

    v.ed.selectTab(1);
    EXPECT_EQ(v.status()->panelText(1), QStringLiteral("Editing game.f22"));
    EXPECT_TRUE(v.status()->panel(3)->isEnabled());
    EXPECT_EQ(v.ed.tabPicture(1), 1);
    EXPECT_EQ(v.ed.tabPicture(2), 0);
    EXPECT_EQ(v.ed.JoystickText->SelStart(), 3);
    EXPECT_FALSE(v.ed.MacroText->isVisible());

    // Tiled: a switch changes no box's visibility; leaving the tiled view keeps the tab.
    v.ed.mnuViewTileVertically_Click();
    v.ed.selectTab(2);
    EXPECT_TRUE(v.ed.JoystickText->isVisible());
    EXPECT_TRUE(v.ed.MacroText->isVisible());
    v.ed.mnuViewTileVertically_Click();
    EXPECT_EQ(v.ed.selectedTab(), 2);
    EXPECT_FALSE(v.ed.JoystickText->isVisible());

    // A click on a tab is a switch like one made by program.
    QTest::mouseClick(v.ed.TabStrip1, Qt::LeftButton, Qt::NoModifier, v.ed.TabStrip1->tabRect(0).center());
    EXPECT_EQ(v.ed.selectedTab(), 1);
    EXPECT_EQ(v.status()->panelText(1), QStringLiteral("Editing game.f22"));
}

TEST(EditorView, ProtectLocksTheMacroFileAndShowsTheKeyAtTheNextSwitch)
{
    ViewEditor v;
    v.ed.selectTab(1);
    // Protecting sets MacroTabImage at once, but the tab picture only follows it when tab 2 is
    // next selected.
    v.ed.mnuPreferencesProtectMacroFile_Click();
    EXPECT_TRUE(v.ed.mnuPreferencesProtectMacroFile->isChecked());
    EXPECT_EQ(v.ed.MacroTabImage, 6);
    EXPECT_EQ(v.ed.tabPicture(2), 0); // nothing changes until tab 2 is chosen
    v.ed.selectTab(2);
    EXPECT_EQ(v.ed.tabPicture(2), 6);
    EXPECT_EQ(v.status()->panelText(1), QStringLiteral("game.m22 is protected and can't be edited."));
    // Typed keys are refused while the file is protected.
    QTest::keyClicks(v.ed.MacroText, QStringLiteral("abc"));
    EXPECT_EQ(v.ed.MacroText->Text(), QString());
    // Code still changes it.
    v.ed.MacroText->setText(QStringLiteral("X=1"));
    EXPECT_EQ(v.ed.MacroText->Text(), QStringLiteral("X=1"));

    v.ed.mnuPreferencesProtectMacroFile_Click(); // tab 2 selected: the picture changes at once
    EXPECT_EQ(v.ed.tabPicture(2), 9);
    QTest::keyClicks(v.ed.MacroText, QStringLiteral("a"));
    EXPECT_NE(v.ed.MacroText->Text(), QStringLiteral("X=1"));
}

TEST(EditorView, WordWrapSwitchesBothBoxes)
{
    ViewEditor v;
    v.ed.mnuViewWordWrap_Click();
    EXPECT_TRUE(v.ed.mnuViewWordWrap->isChecked());
    EXPECT_EQ(v.ed.JoystickText->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    EXPECT_EQ(v.ed.MacroText->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    v.ed.mnuViewWordWrap_Click();
    EXPECT_FALSE(v.ed.mnuViewWordWrap->isChecked());
    EXPECT_EQ(v.ed.JoystickText->lineWrapMode(), QPlainTextEdit::NoWrap);
}
