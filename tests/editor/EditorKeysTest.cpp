// The document boxes' keys on the real Editor: the Ctrl shortcut tables of both boxes, keys that are
// no shortcut, Esc and the Insert menu, the remembered caret and selection, panel 3 and the swatch.
#include "EditorEditTest.h"

#include "frame/Toolbar.h"
#include "platform/WinUnits.h"

#include <QLabel>

namespace {

struct Row {
    Qt::Key key;
    const char *item;
    bool inMacroBox;
};
const Row Table[] = {
    {Qt::Key_Z, "mnuEditUndo", true},
    {Qt::Key_X, "mnuEditCut", true},
    {Qt::Key_C, "mnuEditCopy", true},
    {Qt::Key_V, "mnuEditPaste", true},
    {Qt::Key_A, "mnuEditSelectAll", true},
    {Qt::Key_F, "mnuEditFind", true},
    {Qt::Key_G, "mnuEditGoto", false},
    {Qt::Key_R, "mnuEditReplace", true},
    {Qt::Key_N, "mnuFileNewJoystick", true},
    {Qt::Key_O, "mnuFileJoystickLoad", true},
    {Qt::Key_S, "mnuFileSave", true},
    {Qt::Key_P, "mnuFilePrintJoystick", true},
    {Qt::Key_Y, "mnuEditRedo", true},
    {Qt::Key_U, "mnuEditUpdateMacros", true},
    {Qt::Key_H, "mnuViewReformat", true},
    {Qt::Key_B, "mnuViewApplyColourBothFiles", true},
    {Qt::Key_K, "mnuSendToKeyTest", true},
    {Qt::Key_L, "mnuViewHighlightLine", true},
};

// The Editor with the handlers of every menu item of the table replaced by a record of which item
// was chosen, so that the keys' routing shows without the commands' own effects.
struct RoutedEditor : ShownEditor {
    QStringList chosen;
    QList<QAction *> items;

    RoutedEditor()
    {
        for (const Row &row : Table) {
            auto *item = ed->findChild<QAction *>(QString::fromLatin1(row.item));
            EXPECT_NE(item, nullptr) << row.item;
            QObject::disconnect(item, &QAction::triggered, ed, nullptr);
            QObject::connect(item, &QAction::triggered, ed, [this, item] { chosen.append(item->objectName()); });
            items.append(item);
        }
        load(ed->JoystickText, QStringLiteral("BTN S1 /P a\r\nBTN S2 /P b"));
        load(ed->MacroText, QStringLiteral("fire=a\r\njump=b"));
        QGuiApplication::clipboard()->setText(QStringLiteral("clip"));
    }
    void enableAll()
    {
        for (QAction *item : std::as_const(items))
            item->setEnabled(true);
    }
};

} // namespace

TEST(EditorKeys, CtrlShortcutsOfBothTablesRunTheirItemAndAreSwallowed)
{
    RoutedEditor e;
    for (RichTextBox *box : {e.ed->JoystickText, e.ed->MacroText}) {
        const bool macro = box == e.ed->MacroText;
        e.ed->selectTab(macro ? 2 : 1);
        ShownEditor::focus(box);
        for (const Row &row : Table) {
            SCOPED_TRACE(std::string(row.item) + (macro ? " in the macro box" : " in the joystick box"));
            box->setSelection(4, 2); // a selection that Ctrl+X, Ctrl+A or Ctrl+K of the box would change
            const QString before = box->Text();
            e.enableAll();
            e.chosen.clear();
            QTest::keyClick(box, row.key, Qt::ControlModifier);
            if (macro && !row.inMacroBox) {
                EXPECT_TRUE(e.chosen.isEmpty()); // Ctrl+G: neither passed on nor taken by the menu
            } else {
                EXPECT_EQ(e.chosen, QStringList{QString::fromLatin1(row.item)}); // once, not also by the menu
            }
            EXPECT_EQ(box->Text(), before);
            EXPECT_EQ(box->SelStart(), 4);
            EXPECT_EQ(box->SelLength(), 2);
        }
    }
}

TEST(EditorKeys, DisabledItemsAndOtherModifiersLeaveTheKeyToTheBox)
{
    RoutedEditor e;
    RichTextBox *box = e.ed->JoystickText;
    struct Case {
        const char *why;
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        const char *disabled;
        QString text; // the box's text afterwards, its own reaction to the key; empty: not looked at
    } cases[] = {
        {"Paste disabled: the box pastes", Qt::Key_V, Qt::ControlModifier, "mnuEditPaste",
         QStringLiteral("BTN clip /P a\r\nBTN S2 /P b")},
        {"Cut disabled: the box cuts", Qt::Key_X, Qt::ControlModifier, "mnuEditCut",
         QStringLiteral("BTN  /P a\r\nBTN S2 /P b")},
        {"Undo disabled: nothing to undo in the box", Qt::Key_Z, Qt::ControlModifier, "mnuEditUndo",
         QStringLiteral("BTN S1 /P a\r\nBTN S2 /P b")},
        {"Ctrl+Shift+V is no shortcut here", Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier, nullptr,
         QStringLiteral("BTN S1 /P a\r\nBTN S2 /P b")},
        {"Ctrl+Alt+P is no shortcut here", Qt::Key_P, Qt::ControlModifier | Qt::AltModifier, nullptr, QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        ShownEditor::load(box, QStringLiteral("BTN S1 /P a\r\nBTN S2 /P b"));
        box->setSelection(4, 2);
        e.enableAll();
        if (c.disabled)
            e.ed->findChild<QAction *>(QString::fromLatin1(c.disabled))->setEnabled(false);
        e.chosen.clear();
        QTest::keyClick(box, c.key, c.mods);
        EXPECT_TRUE(e.chosen.isEmpty());
        if (!c.text.isEmpty()) {
            EXPECT_EQ(box->Text(), c.text);
        }
    }
}

// Alt with a letter is for the menus: one that opens no menu types nothing into either box, while
// an access key still opens its menu and Ctrl+Alt (AltGr on some desktops) still types its character.
TEST(EditorKeys, AltWithALetterTypesNothingAndAccessKeysStillOpenTheirMenu)
{
    ShownEditor e;
    const QString joystick = QStringLiteral("BTN S1 /P a\r\nBTN S2 /P b");
    const QString macros = QStringLiteral("fire=a\r\njump=b");
    struct Case {
        const char *what;
        Qt::Key key;
        QString text;
        Qt::KeyboardModifiers mods;
        QString typed; // what lands at the caret; empty: the document stays as it was
    } cases[] = {
        {"Alt+U", Qt::Key_U, QStringLiteral("u"), Qt::AltModifier, QString()},
        {"Alt+Shift+U", Qt::Key_U, QStringLiteral("U"), Qt::AltModifier | Qt::ShiftModifier, QString()},
        {"Alt+1", Qt::Key_1, QStringLiteral("1"), Qt::AltModifier, QString()},
        {"AltGr as Ctrl+Alt", Qt::Key_Q, QStringLiteral("@"), Qt::ControlModifier | Qt::AltModifier, QStringLiteral("@")},
    };
    for (RichTextBox *box : {e.ed->JoystickText, e.ed->MacroText}) {
        const bool macro = box == e.ed->MacroText;
        e.ed->selectTab(macro ? 2 : 1);
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(c.what) + (macro ? " in the macro box" : " in the joystick box"));
            const QString before = macro ? macros : joystick;
            ShownEditor::load(box, before);
            (macro ? app().MacroFile : app().JoystickFile).state = FileState::Saved;
            ShownEditor::focus(box);
            box->setSelStart(4);
            QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), c.key, c.text, c.mods);
            EXPECT_EQ(box->Text(), QString(before).insert(4, c.typed));
            EXPECT_EQ((macro ? app().MacroFile : app().JoystickFile).state,
                      c.typed.isEmpty() ? FileState::Saved : FileState::Changed);
        }
    }
    // The File menu's access key still opens it, and types nothing either.
    ShownEditor::load(e.ed->MacroText, macros);
    ShownEditor::focus(e.ed->MacroText);
    QMenu *opened = whilePopupShown([] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_F, Qt::AltModifier); },
                                    [](QMenu *) {});
    EXPECT_EQ(opened, e.ed->mnuFile);
    EXPECT_EQ(e.ed->MacroText->Text(), macros);
}

TEST(EditorKeys, KeysKeepCaretSelectionLineNumberAndSwatch)
{
    ShownEditor e;
    RichTextBox *box = e.ed->JoystickText;
    ShownEditor::load(box, QStringLiteral("BTN S1 /P a\r\nBTN S2 /P b\r\nrem end"));
    box->setSelection(13, 11);
    box->setSelColor(Qt::red); // the second line is red
    box->setSelStart(3);
    EditedFile &doc = app().JoystickFile;

    // A typed character: key down remembers the caret before it, key up the caret after it.
    QTest::keyPress(box, Qt::Key_X, Qt::NoModifier);
    EXPECT_EQ(doc.insertionPoint, 3);
    QTest::keyRelease(box, Qt::Key_X, Qt::NoModifier);
    EXPECT_EQ(doc.insertionPoint, 4);
    EXPECT_EQ(doc.state, FileState::Changed);
    EXPECT_EQ(e.panel(3), QStringLiteral("Line no: 1"));

    // Moving to the red line without a selection: line 2, the swatch shows red.
    QTest::keyClick(box, Qt::Key_Down);
    EXPECT_EQ(e.panel(3), QStringLiteral("Line no: 2"));
    EXPECT_EQ(e.mum->Picture1->backColor(), WinUnits::fromQColor(Qt::red));

    // Extending a selection remembers its length and leaves the swatch alone.
    e.mum->Picture1->setBackColor(0x123456);
    QTest::keyClick(box, Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(box, Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(doc.selLength, 2);
    EXPECT_EQ(e.mum->Picture1->backColor(), 0x123456);

    // Ctrl+Z with nothing to undo is no command, yet the line number follows.
    box->setSelStart(box->textLength());
    e.ed->mnuEditUndo->setEnabled(false);
    QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(e.panel(3), QStringLiteral("Line no: 3"));

    // Keys in the macro box grey the line-number panel and never write it.
    e.ed->selectTab(2);
    ShownEditor::focus(e.ed->MacroText);
    ShownEditor::load(e.ed->MacroText, QStringLiteral("a\r\nb\r\nc\r\nd"));
    e.mum->StatusBar->setPanelEnabled(3, true);
    QTest::keyClick(e.ed->MacroText, Qt::Key_Down);
    QTest::keyClick(e.ed->MacroText, Qt::Key_Down);
    EXPECT_FALSE(e.panelEnabled(3));
    EXPECT_EQ(e.panel(3), QStringLiteral("Line no: 3"));
    EXPECT_EQ(app().MacroFile.insertionPoint, 6);
}

TEST(EditorKeys, EscPopsUpTheInsertMenuWithoutTheQuickTip)
{
    for (bool macro : {false, true}) {
        ShownEditor e;
        RichTextBox *box = macro ? e.ed->MacroText : e.ed->JoystickText;
        e.ed->selectTab(macro ? 2 : 1);
        ShownEditor::focus(box);
        bool tipShown = true, dividerShown = true;
        QMenu *menu = whilePopupShown([box] { QTest::keyClick(box, Qt::Key_Escape, Qt::ShiftModifier); },
                                      [&](QMenu *) {
                                          tipShown = e.ed->mnuInsertQuickTip->isVisible();
                                          dividerShown = e.ed->mnuInsertDivider8->isVisible();
                                      });
        EXPECT_EQ(menu, e.ed->mnuInsert);
        EXPECT_FALSE(tipShown);
        EXPECT_FALSE(dividerShown);
        // The menu bar's Insert menu has both again.
        EXPECT_TRUE(e.ed->mnuInsertQuickTip->isVisible());
        EXPECT_TRUE(e.ed->mnuInsertDivider8->isVisible());
    }
}

TEST(EditorKeys, ChangesByProgramOnlyForgetTheSelection)
{
    ShownEditor e;
    EditedFile &doc = app().JoystickFile;
    doc.selLength = 5;
    doc.newUndoPending = false;
    ShownEditor::load(e.ed->JoystickText, QStringLiteral("BTN S1"));
    EXPECT_EQ(doc.selLength, 0);
    EXPECT_EQ(doc.state, FileState::New);
    EXPECT_FALSE(doc.newUndoPending);
}
