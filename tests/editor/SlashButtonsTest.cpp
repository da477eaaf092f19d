/*
 * Checks the Editor's commands that insert text into the joystick box: the slash buttons, their
 * menu items, the delay entry, the heading block and the Rem statement. Each case goes through
 * checkInsertion. That helper loads the text and puts the caret at its end, then runs the command.
 * It compares the text, the colour letters, the caret, the file state, the focus and the undo
 * count, and then undoes. ToolWindows overrides stand in for the heading and Rem dialogs and fill
 * in their results, so no window opens. Colouring is switched before each case through
 * app().colours.InsertWithColour.
 */
#include "editor/Editor.h"

#include "app/ToolWindows.h"
#include "EditorInsertSupport.h"

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <functional>
#include <gtest/gtest.h>

using namespace insert_test;

namespace {
// Runs one insertion on the joystick file "before" with the caret at its end and checks the text,
// its colours (EditorInsertSupport's letters), the caret after it, and that it is one undo step.
struct Expect {
    // colours holds one letter for each character of text, so both strings are always the same
    // length.
    QString text;
    QString colours;
};

void checkInsertion(LoadedEditor &e, const QString &before, const std::function<void()> &insert,
                    const Expect &expected, const char *what)
{
    e.setJoystick(before);
    RichTextBox *box = e.ed->JoystickText;
    box->setSelStart(before.size());
    // Counted just before the insertion, so the check below needs exactly one new entry, whatever
    // setJoystick left on the stack.
    const qsizetype entries = e.ed->JoystickUndo.count();
    insert();
    EXPECT_EQ(box->Text(), expected.text) << what;
    EXPECT_EQ(colours(box), expected.colours) << what;
    EXPECT_EQ(box->SelStart(), expected.text.size()) << what;
    EXPECT_EQ(app().JoystickFile.state, FileState::Changed) << what;
    EXPECT_EQ(QApplication::focusWidget(), box) << what;
    EXPECT_EQ(e.ed->JoystickUndo.count(), entries + 1) << what;
    // A single undo must bring back before, which shows the whole insertion was one step, leading
    // blank and colours included.
    e.ed->mnuEditUndo_Click();
    EXPECT_EQ(box->Text(), before) << what;
}

void setColouring(bool on)
{
    // The setting is an int and is stored as 1 or 0.
    app().colours.InsertWithColour = on ? 1 : 0;
}
}

TEST(SlashButtons, ButtonsInsertTheirCaptionAndABlankWithTheBlankRule)
{
    LoadedEditor e;
    struct Case {
        const char *what;
        int index;
        bool colour;
        QString before;
        Expect expected;
    };
    // The index picks the button. After a letter or a tab a blank goes in front, and it takes the
    // caption's colour ("BTN A /U " gives ".....////"). After a blank, at a line start or in an
    // empty box, no blank is added. In DLY(60) the number stays black while "DLY(" and ") " are
    // coloured.
    const Case cases[] = {
        {"after a letter", 0, true, "BTN A", {"BTN A /U ", ".....////"}},
        {"after a blank", 7, true, "BTN A ", {"BTN A /R ", "......///"}},
        {"empty document", 1, true, "", {"/M ", "///"}},
        {"start of a line", 8, true, "BTN A\r\n", {"BTN A\r\n/H ", ".......///"}},
        {"after a tab", 10, true, "BTN A\t", {"BTN A\t /T ", "......////"}},
        {"black", 2, false, "BTN A", {"BTN A /D ", "........."}},
        {"delay", 11, true, "BTN A", {"BTN A DLY(60) ", ".....RRRRR..RR"}},
        {"delay black", 11, false, "BTN A", {"BTN A DLY(60) ", ".............."}},
        {"hidden /Q button", 12, true, "BTN A", {"BTN A /Q ", ".....////"}},
    };
    for (const Case &c : cases) {
        setColouring(c.colour);
        checkInsertion(e, c.before, [&] { e.ed->Command1_Click(c.index); }, c.expected, c.what);
    }
}

TEST(SlashButtons, MenuItemsInsertWhatTheButtonsSay)
{
    LoadedEditor e;
    setColouring(true);
    // The delay menu entry writes this value, so it inserts DLY(-5).
    app().options.DefaultDLYvalue = -5;
    app().hardware.JoyName = Joystick::F16FLCS;
    e.ed->F22MenusUpdate();
    // Button 12 is hidden for this joystick, yet its menu item below still inserts /Q.
    ASSERT_FALSE(e.ed->Command1[12]->isVisibleTo(e.ed));
    // mnuSlashModifier[5] inserts /A for the F16 FLCS and /F after F22MenusUpdate has run for the
    // F22 Pro, so the menu follows the joystick.
    checkInsertion(e, "BTN A", [&] { e.ed->mnuSlashModifier[5]->trigger(); }, {"BTN A /A ", ".....////"}, "/A");
    checkInsertion(e, "BTN A", [&] { e.ed->mnuSlashModifierQ->trigger(); }, {"BTN A /Q ", ".....////"}, "/Q");
    checkInsertion(e, "BTN A", [&] { e.ed->mnuSlashModifierDLY->trigger(); },
                   {"BTN A DLY(-5) ", ".....RRRRR..RR"}, "DLY -5");
    app().hardware.JoyName = Joystick::F22Pro;
    e.ed->F22MenusUpdate();
    checkInsertion(e, "BTN A", [&] { e.ed->mnuSlashModifier[5]->trigger(); }, {"BTN A /F ", ".....////"}, "/F");
}

TEST(SlashButtons, HeadingBlockOnLinesOfItsOwn)
{
    LoadedEditor e;
    const QString rule = "Rem " + QString(28, u'-');
    const QString line2 = "Rem" + QString(11, u' ') + "Avionics";
    const QString block = rule + "\r\n" + line2 + "\r\n" + rule + "\r\n";
    // Each line in the Rem colour, its line break black.
    const QString blockColours = QString(rule.size(), u'C') + ".." + QString(line2.size(), u'C') + ".."
                               + QString(rule.size(), u'C') + "..";
    // The override stands in for the heading dialog and leaves "Avionics" in DialogText, which the
    // command reads after it returns. It stays in force until the test ends.
    ToolWindows::Override heading(ToolId::HeadingDialog, [](const ToolRequest &) { app().dialogs.DialogText = "Avionics"; });
    setColouring(true);
    // After text, a line break goes in first so that the block starts on a line of its own. On an
    // empty line none is added.
    checkInsertion(e, "BTN A", [&] { e.ed->mnuInsertHeading_Click(); }, {"BTN A\r\n" + block, "......." + blockColours},
                   "after text");
    checkInsertion(e, "BTN A\r\n", [&] { e.ed->mnuInsertHeading_Click(); },
                   {"BTN A\r\n" + block, "......." + blockColours}, "on an empty line");
    setColouring(false);
    checkInsertion(e, "", [&] { e.ed->mnuInsertHeading_Click(); },
                   {block, QString(block.size(), u'.')}, "black");
}

TEST(SlashButtons, RemStatementWithinTheLineAndItsLineBreak)
{
    LoadedEditor e;
    struct Case {
        const char *what;
        QString dialogText;
        int addCR;
        bool colour;
        Expect expected;
    };
    // The command inserts " Rem " and then the dialog text, followed by "\r\n" when AddCRtoREM is
    // 1. The leading blank takes the Rem colour, so "gear up " gives 13 C letters.
    const Case cases[] = {
        {"coloured, line break", "gear up ", 1, true, {"BTN A Rem gear up \r\n", ".....CCCCCCCCCCCCC.."}},
        {"black, no line break", "gear up ", 0, false, {"BTN A Rem gear up ", ".................."}},
        {"empty box", " ", 0, true, {"BTN A Rem  ", ".....CCCCCC"}},
    };
    for (const Case &c : cases) {
        // Made inside the loop so each case gets its own override, removed at the end of the
        // iteration. The override sets AddCRtoREM because the command reads it only after the
        // dialog returns.
        ToolWindows::Override rem(ToolId::RemDialog, [&](const ToolRequest &) {
            app().dialogs.DialogText = c.dialogText;
            app().options.AddCRtoREM = c.addCR;
        });
        setColouring(c.colour);
        checkInsertion(e, "BTN A", [&] { e.ed->mnuInsertRemStatement->trigger(); }, c.expected, c.what);
    }
}

TEST(SlashButtons, ACancelledHeadingOrRemChangesNothing)
{
    LoadedEditor e;
    e.setJoystick("BTN A");
    const qsizetype entries = e.ed->JoystickUndo.count();
    // Kept in optionals so that both overrides can be removed before the checks.
    std::optional<ToolWindows::Override> heading, rem;
    heading.emplace(ToolId::HeadingDialog, [](const ToolRequest &) {});
    rem.emplace(ToolId::RemDialog, [](const ToolRequest &) { app().options.AddCRtoREM = 0; }); // the box counts anyway
    // Neither override sets DialogText, so this earlier text is still there. The commands must
    // insert nothing all the same.
    app().dialogs.DialogText = "left over";
    e.ed->mnuInsertHeading_Click();
    e.ed->mnuInsertRemStatement_Click();
    heading.reset();
    rem.reset();
    EXPECT_EQ(e.ed->JoystickText->Text(), "BTN A");
    EXPECT_EQ(app().JoystickFile.state, FileState::Saved);
    EXPECT_EQ(e.ed->JoystickUndo.count(), entries);
    // AddCRtoREM keeps the value the cancelled Rem dialog gave it.
    EXPECT_EQ(app().options.AddCRtoREM, 0);
}
