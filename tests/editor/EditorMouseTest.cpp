// The document boxes' mouse, click and focus events on the real Editor: the right-button menu and
// its enabled states, panels 1 and 3, the tab that follows a click, the focus that follows the
// mouse, the selection a box gets back with the focus, and text dropped into the boxes.
#include "EditorEditTest.h"

#include "platform/Clipboard.h"

#include <QComboBox>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QTabBar>
#include <QTextBlock>

namespace {

// A point on the character at position pos of the box (a position in the box's CR LF count).
QPoint pointAt(RichTextBox *box, qsizetype pos)
{
    QTextCursor c(box->document());
    c.setPosition(int(box->toWidgetPosition(pos)));
    return box->cursorRect(c).center() + QPoint(1, 0);
}

struct ItemState {
    bool enabled;
    bool checked;
    QString text;
};

QMap<QString, ItemState> menuStates(QMenu *menu)
{
    QMap<QString, ItemState> out;
    for (QAction *a : menu->actions())
        if (!a->isSeparator())
            out.insert(a->objectName(), {a->isEnabled(), a->isChecked(), a->text()});
    return out;
}

// Drops mime data at a point of a box as a drag from another program ends there.
bool dropInto(RichTextBox *box, QMimeData *mime, const QPoint &at)
{
    QWidget *target = box->viewport();
    QDragEnterEvent enter(at, Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    if (!enter.isAccepted())
        return false;
    QDragMoveEvent move(at, Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &move);
    QDropEvent drop(at, Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    return drop.isAccepted();
}

} // namespace

TEST(EditorMouse, RightButtonMenuOverEachBoxWithItsEnabledStates)
{
    struct Case {
        const char *why;
        bool macro;
        bool selection;
        const char *clipboard; // nullptr: empty
        bool protect;
        const char *macroText;
        // Expected: Cut/Copy/From selection/Delete, Paste, Protect enabled and ticked, Update
        // Macros, Go to line and Identify.
        bool cut, paste, protectEnabled, protectTicked, update, gotoLine;
    } cases[] = {
        {"joystick box, nothing selected, empty clipboard", false, false, nullptr, false, "fire=a",
         false, false, false, false, false, true},
        {"joystick box with a selection and text on the clipboard", false, true, "x", true, "fire=a",
         true, true, false, false, false, true},
        {"protected macro box", true, true, "x", true, "fire=a", true, true, true, true, true, false},
        {"empty macro box", true, false, nullptr, false, "", false, false, true, false, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        ShownEditor e;
        Editor *ed = e.ed;
        ShownEditor::load(ed->JoystickText, QStringLiteral("BTN S1 /P fire"));
        ShownEditor::load(ed->MacroText, QString::fromLatin1(c.macroText));
        if (c.protect)
            ed->mnuPreferencesProtectMacroFile_Click();
        ed->selectTab(c.macro ? 2 : 1);
        RichTextBox *box = c.macro ? ed->MacroText : ed->JoystickText;
        ShownEditor::focus(box);
        if (c.selection)
            box->setSelection(0, 4);
        if (c.clipboard)
            QGuiApplication::clipboard()->setText(QString::fromLatin1(c.clipboard));
        else
            QGuiApplication::clipboard()->clear();
        ed->mnuEditUndo->setText(QStringLiteral("&Undo (2)"));
        ed->mnuEditUndo->setEnabled(true);
        ed->mnuEditRedo->setText(QStringLiteral("&Redo"));
        ed->mnuEditRedo->setEnabled(false);

        QMap<QString, ItemState> s;
        QMenu *menu = whilePopupShown([&] { QTest::mouseClick(box->viewport(), Qt::RightButton, {}, QPoint(30, 8)); },
                                      [&](QMenu *m) { s = menuStates(m); });
        ASSERT_EQ(menu, ed->mnuRHMouse);
        for (const char *item : {"mnuRHMCut", "mnuRHMCopy", "mnuRHMColoursSelection", "mnuRHMDelete"})
            EXPECT_EQ(s[item].enabled, c.cut) << item;
        EXPECT_EQ(s["mnuRHMPaste"].enabled, c.paste);
        EXPECT_EQ(s["mnuRHMProtect"].enabled, c.protectEnabled);
        EXPECT_EQ(s["mnuRHMProtect"].checked, c.protectTicked);
        EXPECT_EQ(s["mnuRHMUpdateMacros"].enabled, c.update);
        EXPECT_EQ(s["mnuRHMGoto"].enabled, c.gotoLine);
        EXPECT_EQ(s["mnuRHMIdentify"].enabled, c.gotoLine);
        EXPECT_EQ(s["mnuRHMUndo"].text, QStringLiteral("&Undo (2)"));
        EXPECT_TRUE(s["mnuRHMUndo"].enabled);
        EXPECT_FALSE(s["mnuRHMRedo"].enabled);
        for (const char *item : {"mnuRHMSelectAll", "mnuRHMfind", "mnuRHMfindIP", "mnuPopUpRefresh", "mnuRHMColour",
                                 "mnuRHMColoursRemove", "mnuRHMSave", "mnuRHMPrint"})
            EXPECT_TRUE(s[item].enabled) << item;
        EXPECT_EQ(e.panel(1), QStringLiteral("Editing ") + ed->tabCaption(c.macro ? 2 : 1));
        // The right button neither moved the caret nor dropped the selection.
        EXPECT_EQ(box->SelLength(), c.selection ? 4 : 0);
    }
}

TEST(EditorMouse, LeftAndMiddleButtonsWritePanelsAndOpenNoMenu)
{
    ShownEditor e;
    RichTextBox *box = e.ed->JoystickText;
    ShownEditor::load(box, QStringLiteral("BTN S1 /P a\r\nBTN S2 /P b\r\nBTN S3 /P c"));
    e.mum->StatusBar->setPanelText(1, QString());
    QTest::mouseClick(box->viewport(), Qt::MiddleButton, {}, pointAt(box, 14));
    EXPECT_EQ(e.panel(1), QStringLiteral("Editing ") + e.ed->tabCaption(1));
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);

    QTest::mouseClick(box->viewport(), Qt::LeftButton, {}, pointAt(box, 28));
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_EQ(box->SelStart(), 28);
    EXPECT_EQ(app().JoystickFile.insertionPoint, 28);
    EXPECT_EQ(e.panel(3), QStringLiteral("Line no: 3"));
}

TEST(EditorMouse, AClickInTheOtherTiledBoxSelectsItsTab)
{
    ShownEditor e;
    Editor *ed = e.ed;
    ShownEditor::load(ed->MacroText, QStringLiteral("fire=a\r\njump=b"));
    ed->mnuViewTileVertically_Click();
    ed->selectTab(1);
    ASSERT_TRUE(ed->MacroText->isVisible());
    QTest::mouseClick(ed->MacroText->viewport(), Qt::LeftButton, {}, pointAt(ed->MacroText, 9));
    EXPECT_EQ(ed->selectedTab(), 2);
    EXPECT_EQ(ed->tabPicture(1), 0);
    EXPECT_EQ(ed->tabPicture(2), ed->MacroTabImage);
    EXPECT_FALSE(e.panelEnabled(3));
    EXPECT_EQ(app().MacroFile.insertionPoint, 9);
    EXPECT_TRUE(ed->JoystickText->isVisible());

    QTest::mouseClick(ed->JoystickText->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(ed->selectedTab(), 1);
    EXPECT_EQ(ed->tabPicture(1), 1);
    EXPECT_EQ(ed->tabPicture(2), 0);
    EXPECT_TRUE(e.panelEnabled(3));
}

TEST(EditorMouse, FocusFollowsTheMouseOnlyWhenAsked)
{
    for (int aggressive : {0, 1}) {
        SCOPED_TRACE(aggressive);
        ShownEditor e;
        app().options.AllowAggressiveFocus = aggressive;
        e.ed->mnuViewTileVertically_Click();
        e.ed->selectTab(1);
        // From the joystick box over to the macro box (a move that goes nowhere is no move).
        QTest::mouseMove(e.ed->JoystickText->viewport(), QPoint(20, 20));
        QTest::mouseMove(e.ed->MacroText->viewport(), QPoint(20, 20));
        EXPECT_EQ(e.ed->selectedTab(), aggressive ? 2 : 1);
        EXPECT_EQ(e.ed->MacroText->hasFocus(), aggressive == 1);
    }
}

TEST(EditorMouse, TheBoxGetsItsSelectionBackWithTheFocus)
{
    ShownEditor e;
    RichTextBox *box = e.ed->JoystickText;
    ShownEditor::load(box, QStringLiteral("BTN S1 /P fire"));
    box->setSelStart(4);
    for (int i = 0; i < 5; ++i)
        QTest::keyClick(box, Qt::Key_Right, Qt::ShiftModifier);
    e.ed->Combo1->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !box->hasFocus(); }, 5000));
    EXPECT_EQ(app().JoystickFile.selLength, 5);
    // Meanwhile a search in another window moves the caret and remembers its match.
    box->setSelStart(10);
    app().JoystickFile.selLength = 4;
    ShownEditor::focus(box);
    EXPECT_EQ(box->SelText(), QStringLiteral("fire"));
    EXPECT_EQ(e.panel(1), QStringLiteral("Editing ") + e.ed->tabCaption(1));

    // Typing forgets it: after a change nothing is selected when the focus comes back.
    box->setSelStart(0);
    QTest::keyClick(box, Qt::Key_X);
    e.ed->Combo1->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !box->hasFocus(); }, 5000));
    ShownEditor::focus(box);
    EXPECT_EQ(box->SelLength(), 0);
    EXPECT_EQ(box->SelStart(), 1);
}

TEST(EditorMouse, TextDroppedIntoTheBoxes)
{
    ShownEditor e;
    RichTextBox *joystick = e.ed->JoystickText, *macro = e.ed->MacroText;
    ShownEditor::load(joystick, QStringLiteral("BTN S1 /P a"));

    // A macro name dragged from the macro list, or plain text from another program.
    auto *plain = new QMimeData;
    plain->setText(QStringLiteral(" fire "));
    EXPECT_TRUE(dropInto(joystick, plain, pointAt(joystick, 6)));
    EXPECT_EQ(joystick->Text(), QStringLiteral("BTN S1 fire  /P a"));
    EXPECT_EQ(app().JoystickFile.state, FileState::Changed);

    // Coloured text keeps its colours.
    StyledText coloured = StyledText::plain(QStringLiteral("jump"));
    coloured.setColour(0, 4, Qt::blue);
    QMimeData *rich = Clipboard::mimeFor(coloured);
    EXPECT_TRUE(dropInto(joystick, rich, pointAt(joystick, 0)));
    EXPECT_TRUE(joystick->Text().startsWith(QStringLiteral("jumpBTN")));
    EXPECT_EQ(joystick->styledText().formatAt(1).qcolor(), QColor(Qt::blue));

    // The protected macro file takes nothing.
    ShownEditor::load(macro, QStringLiteral("fire=a"));
    e.ed->selectTab(2);
    e.ed->mnuPreferencesProtectMacroFile_Click();
    auto *refused = new QMimeData;
    refused->setText(QStringLiteral("x"));
    EXPECT_FALSE(dropInto(macro, refused, pointAt(macro, 2)));
    EXPECT_EQ(macro->Text(), QStringLiteral("fire=a"));
    delete plain;
    delete rich;
    delete refused;
}
