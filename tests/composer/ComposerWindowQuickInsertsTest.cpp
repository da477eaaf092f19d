// Slash modifiers, delay, repeat, remark, carriage return and blanks through the real Composer.
#include "ComposerWindowSupport.h"

#include <QLineEdit>
#include <QPushButton>

using namespace composer_test;

// Drives the Composer's quick-insert controls (slash buttons, delay and repeat, remark, carriage
// return and blanks) against the loaded editor. Most cases go through checkJoystickInsertion,
// which sets the joystick text and caret, runs the click, compares the text, per-character colour
// letters and caret, and undoes the single undo step. Each case first sets
// app().colours.InsertWithColour, because that global decides whether a piece is coloured. Other
// tests check how typing into the boxes updates the stored defaults, which document receives
// blanks, focus handling, and the remark box's default button.
TEST(ComposerWindowQuickInserts, ButtonsInsertTheirPiecesAtTheCaret)
{
    LoadedComposer e;
    struct Case {
        const char *what;
        int colouring;
        QString before;
        std::function<void()> action;
        Expect expected;
    };
    // Colour strings have one letter per character: "BTN A /P " against ".....////" leaves "BTN A"
    // plain and colours the four characters " /P ". After an existing blank, only "/U " is added
    // and coloured.
    const Case cases[] = {
        {"slash /P", 1, "BTN A", [&] { e.c->SlashButton[6]->click(); }, {"BTN A /P ", ".....////"}},
        {"slash after a blank", 1, "BTN A ", [&] { e.c->SlashButton[0]->click(); }, {"BTN A /U ", "......///"}},
        {"hardware slash /F", 1, "BTN A", [&] { e.c->SlashButton[10]->click(); }, {"BTN A /F ", ".....////"}},
        {"slash black", 0, "BTN A", [&] { e.c->SlashButton[9]->click(); }, {"BTN A /N ", "........."}},
        {"delay as typed", 1, "BTN A",
         [&] {
             // The delay argument goes in as typed, even when it is not a number. Only " DLY(" and
             // ") " are coloured (five and two letters), and "abc" stays plain.
             e.c->DLYtext->setText("abc");
             e.c->DlyRptButtons[0]->click();
         },
         {"BTN A DLY(abc) ", ".....RRRRR...RR"}},
        {"delay after a blank", 1, "BTN A ",
         [&] {
             e.c->DLYtext->setText("60");
             e.c->DlyRptButtons[0]->click();
         },
         {"BTN A DLY(60) ", "......RRRR..RR"}},
        {"repeat black in one piece", 0, "BTN A",
         [&] {
             // A negative repeat is still inserted exactly as typed.
             e.c->TextRPT->setText("-3");
             e.c->DlyRptButtons[1]->click();
         },
         {"BTN A RPT(-3) ", ".............."}},
        {"repeat coloured with setting 2", 2, "BTN A",
         [&] {
             e.c->TextRPT->setText("0");
             e.c->DlyRptButtons[1]->click();
         },
         {"BTN A RPT(0) ", ".....RRRRR.RR"}},
        {"remark", 1, "BTN A",
         [&] {
             // Markup in the remark goes in as plain characters. All 20 characters of " Rem gear
             // <b>up</b> " are coloured.
             e.c->RemTextBox->setText("gear <b>up</b>");
             e.c->CommandREM->click();
         },
         {"BTN A Rem gear <b>up</b> ", QString(5, u'.') + QString(20, u'C')}},
        {"cleared remark", 1, "BTN A",
         [&] {
             // Command10 empties the remark box, so only " Rem  " goes in; the box is still empty
             // after the loop.
             e.c->Command10->click();
             e.c->CommandREM->click();
         },
         {"BTN A Rem  ", ".....CCCCCC"}},
        {"spaces", 1, "BTN A",
         [&] {
             e.c->Text1_8->setText("3");
             e.c->Command7[1]->click();
         },
         {"BTN A   ", "........"}},
        {"spaces with 0 in the box", 1, "BTN A",
         [&] {
             // A count of 0 is not used: five blanks go in, and the option reads 5 after the loop.
             e.c->Text1_8->setText("0");
             e.c->Command7[1]->click();
         },
         {"BTN A     ", ".........."}},
        {"spaces with an empty box", 1, "A",
         [&] {
             // An empty box also gives five blanks.
             e.c->Text1_8->setText("");
             e.c->Command7[1]->click();
         },
         {"A     ", "......"}},
    };
    for (const Case &c : cases) {
        // Set on each pass, because the cases differ in colouring and the setting is global.
        app().colours.InsertWithColour = c.colouring;
        checkJoystickInsertion(e, c.before, -1, c.action, c.expected, c.what);
    }
    EXPECT_EQ(e.c->RemTextBox->text(), "");
    EXPECT_EQ(app().options.NumberOfBlanks, 5);
}

TEST(ComposerWindowQuickInserts, BoxesKeepTheDefaultsWhileTheUserTypes)
{
    LoadedComposer e;
    struct Case {
        QLineEdit *box;
        QString text;
        int *value;
        int expected;
    };
    // "abc" and "40000" both give 60, not the previous 75, so a rejected entry resets the default
    // instead of keeping the last good one. "2.9" is cut to 2.
    const Case cases[] = {
        {e.c->DLYtext, "75", &app().options.DefaultDLYvalue, 75},
        {e.c->DLYtext, "abc", &app().options.DefaultDLYvalue, 60},
        {e.c->DLYtext, "40000", &app().options.DefaultDLYvalue, 60},
        {e.c->DLYtext, "2.9", &app().options.DefaultDLYvalue, 2},
        {e.c->TextRPT, "0", &app().options.DefaultRPTvalue, 2},
        {e.c->TextRPT, "-3", &app().options.DefaultRPTvalue, 2},
        {e.c->TextRPT, "4", &app().options.DefaultRPTvalue, 4},
        {e.c->Text1_8, "12", &app().options.NumberOfBlanks, 12},
        {e.c->Text1_8, "-1", &app().options.NumberOfBlanks, 5},
    };
    for (const Case &c : cases) {
        c.box->setText(c.text);
        EXPECT_EQ(*c.value, c.expected) << qPrintable(c.box->objectName()) << " " << qPrintable(c.text);
        EXPECT_EQ(c.box->text(), c.text); // never corrected
    }
    // Another box of the Text1 array leaves the blanks alone.
    e.c->Text1_8->setText("12");
    // Text1_3 is another box of the Text1 array, found by object name.
    auto *rate = e.c->findChild<QLineEdit *>("Text1_3");
    ASSERT_NE(rate, nullptr);
    rate->setText("7");
    EXPECT_EQ(app().options.NumberOfBlanks, 12);
    // A delay of 40000 goes in exactly as typed.
    e.c->DLYtext->setText("40000");
    checkJoystickInsertion(e, "A", -1, [&] { e.c->DlyRptButtons[0]->click(); }, {"A DLY(40000) ", ".RRRRR.....RR"},
                           "big delay");
}

TEST(ComposerWindowQuickInserts, SpacesGoIntoTheSelectedDocumentAtItsCaret)
{
    LoadedComposer e;
    e.setJoystick("BTN A");
    e.setMacro("M1=a");
    e.ed->selectTab(2);
    // The caret (2) decides where the blanks go, not the stored insertion point (0): the result is
    // "M1" + four blanks + "=a", and the point moves to 2 + 4 = 6.
    e.ed->MacroText->setSelStart(2);
    app().MacroFile.insertionPoint = 0;
    e.c->Text1_8->setText("4");
    e.c->Command7[1]->click();
    EXPECT_EQ(e.ed->MacroText->Text(), "M1    =a");
    EXPECT_EQ(app().MacroFile.insertionPoint, 6);
    EXPECT_EQ(e.ed->JoystickText->Text(), "BTN A");

    // A selection stays in the text; the blanks go in at its start.
    e.ed->selectTab(1);
    e.ed->JoystickText->setSelection(0, 3);
    // The count is still 4 from the box above.
    e.c->Command7[1]->click();
    EXPECT_EQ(e.ed->JoystickText->Text(), "    BTN A");
    EXPECT_EQ(app().JoystickFile.insertionPoint, 4);
}

TEST(ComposerWindowQuickInserts, CarriageReturnCountsLikeTypingAndLeavesTheFocus)
{
    LoadedComposer e;
    // The window must be active for the focus checks below to mean anything.
    e.c->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(e.c));
    e.setJoystick("BTN A b");
    e.ed->JoystickText->setSelStart(5);
    e.c->DLYtext->setFocus();
    e.c->Command7[0]->click();
    // The line break goes in at the caret (5), so the point moves to 5 + 2 = 7, with no colour and
    // no added blank.
    EXPECT_EQ(e.ed->JoystickText->Text(), "BTN A\r\n b");
    EXPECT_EQ(colours(e.ed->JoystickText), QString(9, u'.'));
    EXPECT_EQ(app().JoystickFile.insertionPoint, 7);
    EXPECT_EQ(app().JoystickFile.state, FileState::Changed);
    // The click leaves focus in the box that held it.
    EXPECT_EQ(QApplication::focusWidget(), e.c->DLYtext);
    e.ed->mnuEditUndo_Click();
    EXPECT_EQ(e.ed->JoystickText->Text(), "BTN A b");
    // Indices outside 0 and 1 do nothing.
    e.c->Command7_Click(2);
    e.c->DlyRptButtons_Click(-1);
    e.c->SlashButton_Click(12);
    for (int index : {-1, 9, 10, 33})
        e.c->BTN_Click(index); // no label there
    e.c->MnuHatPostion_Click(5);
    e.c->MnuHatCornerPostion_Click(4);
    EXPECT_EQ(e.ed->JoystickText->Text(), "BTN A b");
}

TEST(ComposerWindowQuickInserts, TheRemarkBoxMakesItsOKTheDefaultButton)
{
    LoadedComposer e;
    e.c->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(e.c));
    e.c->RemTextBox->setFocus();
    // Focus in the remark box alone makes its OK button the default, so Return in the box inserts
    // the remark.
    EXPECT_TRUE(e.c->CommandREM->isDefault());
    e.setJoystick("BTN A");
    e.ed->JoystickText->setSelStart(5);
    e.c->RemTextBox->setFocus();
    e.c->RemTextBox->setText("x");
    QTest::keyClick(e.c->RemTextBox, Qt::Key_Return);
    EXPECT_EQ(e.ed->JoystickText->Text(), "BTN A Rem x ");
}
