// The two right-button menus on the real Editor: the box menu's items act on the selected tab's
// document whichever box the menu was opened over; the macro lists' menu inserts, finds and edits
// the macro picked in the list it was opened on.
#include "EditorEditTest.h"

#include <QListWidget>

namespace {

// Opens the box menu over a box with the right button and chooses an item as the user does.
void choose(Editor *ed, RichTextBox *over, QAction *item)
{
    whilePopupShown([&] { QTest::mouseClick(over->viewport(), Qt::RightButton, {}, QPoint(20, 8)); },
                    [&](QMenu *menu) {
                        ASSERT_TRUE(item->isEnabled());
                        menu->setActiveAction(item);
                        QTest::keyClick(menu, Qt::Key_Return);
                    });
    // The test platform leaves the closed menu the active window; a desktop gives it back.
    QWidget *main = ed->window();
    main->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(main));
}

const QString MacroFileText = QStringLiteral("rem -------------------\r\n"
                                             "rem - Movement\r\n"
                                             "rem -------------------\r\n"
                                             "jump=SPC\r\n"
                                             "duck=c\r\n");

// The macro file read for the macro list and shown in the macro box.
struct ListedMacros : ShownEditor {
    ListedMacros()
    {
        const QString path = folder.file(QStringLiteral("moves.m22"));
        writeBytes(path, MacroFileText.toLatin1());
        app().macroList.readAndParse(path);
        ed->fillMacroListBoxes();
        load(ed->MacroText, MacroFileText);
        load(ed->JoystickText, QStringLiteral("BTN S1 /P jump\r\nBTN S2 /P jumper"));
    }
    // The list box that holds name, from the last (a heading's list) to the first ("All").
    int listHolding(const QString &name, bool headingList)
    {
        for (int i = int(ed->List1.size()) - 1; i >= 0; --i)
            if ((i > 0) == headingList && !ed->List1[i]->findItems(name, Qt::MatchExactly).isEmpty()) {
                ed->List1[i]->setCurrentItem(ed->List1[i]->findItems(name, Qt::MatchExactly).first());
                return i;
            }
        return -1;
    }
};

} // namespace

TEST(EditorContext, BoxMenuActsOnTheSelectedTabsDocument)
{
    ShownEditor e;
    Editor *ed = e.ed;
    ShownEditor::load(ed->JoystickText, QStringLiteral("BTN S1 /P fire"));
    ShownEditor::load(ed->MacroText, QStringLiteral("fire=a\r\njump=b"));
    ed->mnuViewTileVertically_Click();
    ed->selectTab(2);
    ed->MacroText->setSelection(0, 4);

    // Copy over the joystick box, with the macro tab selected: the macro file's selection.
    ShownEditor::focus(ed->JoystickText);
    ed->JoystickText->setSelection(7, 2);
    ed->selectTab(2);
    choose(ed, ed->JoystickText, ed->mnuRHMCopy);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("fire"));

    ed->selectTab(2);
    choose(ed, ed->JoystickText, ed->mnuRHMSelectAll);
    EXPECT_EQ(ed->MacroText->SelLength(), ed->MacroText->textLength());
    EXPECT_EQ(ed->JoystickText->Text(), QStringLiteral("BTN S1 /P fire"));

    // Chosen over the box that has the focus, the selection survives the menu's closing.
    ed->selectTab(1);
    ShownEditor::focus(ed->JoystickText);
    choose(ed, ed->JoystickText, ed->mnuRHMSelectAll);
    EXPECT_EQ(ed->JoystickText->SelText(), QStringLiteral("BTN S1 /P fire"));

    // "Protect" over the macro box locks the macro file.
    choose(ed, ed->MacroText, ed->mnuRHMProtect);
    EXPECT_TRUE(ed->mnuPreferencesProtectMacroFile->isChecked());
    EXPECT_TRUE(ed->MacroText->isReadOnly());
}

TEST(EditorContext, RemoveColoursOverTheOtherBoxTakesThemFromTheSelectedTabsFile)
{
    ShownEditor e;
    Editor *ed = e.ed;
    for (RichTextBox *box : {ed->JoystickText, ed->MacroText}) {
        ShownEditor::load(box, QStringLiteral("fire"));
        app().IsEditingByProgram = true;
        box->setSelection(0, 4);
        box->setSelColor(Qt::red);
        app().IsEditingByProgram = false;
    }
    ed->mnuViewTileVertically_Click();
    ed->selectTab(2);
    choose(ed, ed->JoystickText, ed->mnuRHMColoursRemove);
    EXPECT_EQ(ed->MacroText->styledText().formatAt(1).qcolor(), QColor(Qt::black));
    EXPECT_EQ(ed->JoystickText->styledText().formatAt(1).qcolor(), QColor(Qt::red));
}

TEST(EditorContext, UndoAndRedoFromTheMenuFollowTheEditMenu)
{
    ShownEditor e;
    Editor *ed = e.ed;
    RichTextBox *box = ed->JoystickText;
    QTest::keyClicks(box, QStringLiteral("BTN"));
    ASSERT_TRUE(ed->mnuEditUndo->isEnabled());
    choose(ed, box, ed->mnuRHMUndo);
    EXPECT_EQ(box->Text(), QString());
    ASSERT_TRUE(ed->mnuEditRedo->isEnabled());
    choose(ed, box, ed->mnuRHMRedo);
    EXPECT_EQ(box->Text(), QStringLiteral("BTN"));
}

TEST(EditorContext, FindInJoystickFileFromAnyMacroList)
{
    ListedMacros e;
    Editor *ed = e.ed;
    ed->selectTab(2);
    for (bool headingList : {false, true}) {
        SCOPED_TRACE(headingList ? "a heading's list" : "the list of all macros");
        ed->PopupListIndex = e.listHolding(QStringLiteral("jump"), headingList);
        ASSERT_GE(ed->PopupListIndex, 0);
        EXPECT_EQ(ed->PopupListIndex > 0, headingList);
        ed->JoystickText->setSelStart(0);
        ed->mnuFindInJF->trigger();
        EXPECT_EQ(ed->selectedTab(), 1);
        EXPECT_EQ(ed->JoystickText->SelStart(), 10); // the whole word, not "jumper"
        EXPECT_EQ(ed->JoystickText->SelText(), QStringLiteral("jump"));
        EXPECT_EQ(app().JoystickFile.insertionPoint, 10);
        EXPECT_EQ(app().JoystickFile.selLength, 4);
        ed->selectTab(2);
    }
    // A macro the joystick file does not use: its selection stays, nothing is said.
    ed->PopupListIndex = e.listHolding(QStringLiteral("duck"), false);
    ed->selectTab(1);
    ed->JoystickText->setSelection(2, 3);
    ed->mnuFindInJF->trigger();
    EXPECT_EQ(ed->JoystickText->SelStart(), 2);
    EXPECT_EQ(ed->JoystickText->SelLength(), 3);
    EXPECT_TRUE(e.dialogs.asked().isEmpty());
}

TEST(EditorContext, EditShowsTheDefinitionInTheMacroFile)
{
    ListedMacros e;
    Editor *ed = e.ed;
    ed->selectTab(1); // the joystick file shown alone
    ASSERT_FALSE(ed->MacroText->isVisible());
    ed->PopupListIndex = e.listHolding(QStringLiteral("duck"), true);
    ed->mnuRHListEdit->trigger();
    EXPECT_EQ(ed->selectedTab(), 2);
    EXPECT_TRUE(ed->MacroText->isVisible());
    EXPECT_TRUE(ed->MacroText->hasFocus());
    EXPECT_EQ(ed->MacroText->SelText(), QStringLiteral("duck=c"));
    EXPECT_EQ(e.panel(1), QStringLiteral("duck=c"));
}

TEST(EditorContext, InsertPutsThePickedMacroIntoTheJoystickFile)
{
    ListedMacros e;
    Editor *ed = e.ed;
    ShownEditor::load(ed->JoystickText, QStringLiteral("BTN S1 /P"));
    app().JoystickFile.insertionPoint = 9;
    ed->PopupListIndex = e.listHolding(QStringLiteral("duck"), false);
    ed->mnuRHListInsert->trigger();
    EXPECT_EQ(ed->JoystickText->Text(), QStringLiteral("BTN S1 /P duck "));
}
