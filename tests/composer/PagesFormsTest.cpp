// The range, antenna, throttle and axis tabs and the "Use / Misc." tab inserting into a real
// Editor: exact text, colours and caret, the line start, the line-break option, default buttons.
#include "PagesSupport.h"

#include "composer/PageForm.h"
#include "frame/ToggleLabel.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace pages_test;

namespace {
// In the colour strings that checkJoystickInsertion compares, '.' marks a character in the default
// colour.
QString dots(qsizetype n) { return QString(n, u'.'); }
// 'M' marks a character in the miscellaneous colour.
QString misc(qsizetype n) { return QString(n, u'M'); }
}

TEST(PagesForms, EachFormTabInsertsItsStatementOnALineOfItsOwn)
{
    PagesEditor e;
    struct Case {
        const char *what;
        int tab;
        int innerPage;
        QList<std::pair<const char *, const char *>> fields;
        const char *button;
        int colour, addCr;
        QString statement;  // what goes in after "BTN S1 a" and its new line break
        int keywordLength;  // coloured characters at its start
    };
    // The keyword length includes the blank after the keyword: "RNG " is 4 and "RDDR " is 5.
    // Colour 0 gives no coloured characters, and so does colour 2, as the last case shows.
    const Case cases[] = {
        {"RNG 1 empty", 1, 0, {}, "Command3", 1, 1, "RNG 1   ", 4},
        {"RNG 1 full", 1, 0, {{"Text1_0", "8"}, {"RichTextBox1_0", "a"}, {"RichTextBox1_1", "b"}}, "Command3", 1, 1,
         "RNG 1 8 a b", 4},
        {"RNG 1 black", 1, 0, {{"Text1_0", "8"}, {"RichTextBox1_0", "a"}, {"RichTextBox1_1", "b"}}, "Command3", 0, 0,
         "RNG 1 8 a b", 0},
        {"RNG 2 partial", 1, 1, {{"Text2_0", "4"}, {"RichTextBox2_2", "z"}}, "Command4", 1, 0, "RNG 2 4   z", 4},
        {"ANT 1 empty", 2, 0, {}, "Command8_0", 1, 1, "ANT 1    ", 4},
        {"ANT 2 full", 2, 1,
         {{"Text2_1", "5"}, {"RichTextBox2_3", "a"}, {"RichTextBox2_5", "b"}, {"RichTextBox2_7", "c"},
          {"RichTextBox2_4", "d"}, {"RichTextBox2_8", "e"}},
         "InsertANT", 1, 1, "ANT 2 5 a b c d e", 4},
        {"ANT 2 empty black", 2, 1, {}, "InsertANT", 0, 1, "ANT 2      ", 0},
        {"THR 1 full", 3, 0,
         {{"Text2_3", "10"}, {"Text2_4", "3"}, {"RichTextBox1_6", "u"}, {"RichTextBox1_7", "d"}, {"RichTextBox1_8", "i"},
          {"RichTextBox1_9", "o"}, {"RichTextBox1_10", "p"}, {"RichTextBox1_11", "q"}},
         "Command12_0", 1, 1, "THR 1 10 3 u d i o p q", 4},
        {"THR 1 full black", 3, 0,
         {{"Text2_3", "10"}, {"Text2_4", "3"}, {"RichTextBox1_6", "u"}, {"RichTextBox1_7", "d"}, {"RichTextBox1_8", "i"},
          {"RichTextBox1_9", "o"}, {"RichTextBox1_10", "p"}, {"RichTextBox1_11", "q"}},
         "Command12_0", 0, 1, "THR 1 10 3 u d i o p q", 0},
        {"THR 1 empty", 3, 0, {}, "Command12_0", 1, 0, "THR 1        ", 4},
        {"THR 2 field order", 3, 1,
         {{"Text2_11", "10"}, {"RichTextBox1_12", "t"}, {"Text2_12", "3"}, {"RichTextBox1_13", "b"}}, "Command12_1", 1, 1,
         "THR 2 10 3 t b", 4},
        {"rudder at load", 4, 0, {{"Text1_2", "6"}}, "Command8_1", 1, 1, "RDDR 1 6   ", 5},
        {"axis 2 takes its own steps", 4, 1, {{"Text1_2", "9"}, {"Text2_2", "4"}}, "Command8_2", 1, 1, "RDDR 2 4     ", 5},
        {"axis 2 own steps black", 4, 1, {{"Text1_2", "9"}, {"Text2_2", "4"}}, "Command8_2", 0, 1, "RDDR 2 4     ", 0},
        {"axis 3", 4, 2, {{"RichTextBox2_15", "l"}, {"RichTextBox2_16", "c"}, {"RichTextBox2_17", "r"}}, "Command8_3", 1, 0,
         "RDDR 3 l c r", 5},
        {"a colour value of 2 inserts black", 1, 0, {}, "Command3", 2, 0, "RNG 1   ", 0},
    };
    for (const Case &c : cases) {
        // Each case gets a fresh page host, so fields typed in one case never leak into the next.
        PageHost host(c.tab);
        // Every inner tab widget on the page is set to the case's inner page before typing.
        for (QTabWidget *inner : host.dialog.findChildren<QTabWidget *>())
            inner->setCurrentIndex(c.innerPage);
        for (const auto &[name, value] : c.fields)
            host.type(QString::fromLatin1(name), QString::fromLatin1(value));
        app().colours.InsertWithColour = c.colour;
        app().options.CompTabsAddCr = c.addCr;
        const QString before = "BTN S1 a";
        // The statement goes on its own line after "BTN S1 a". A line break follows it only when
        // addCr is set.
        const QString text = before + "\r\n" + c.statement + (c.addCr ? "\r\n" : "");
        // For "RNG 1 8 a b" with addCr set, this gives 10 dots for "BTN S1 a\r\n", then 4 M, then
        // 11 - 4 + 2 = 9 dots.
        const QString colours = dots(before.size() + 2) + misc(c.keywordLength)
                              + dots(c.statement.size() - c.keywordLength + (c.addCr ? 2 : 0));
        // The caret is at offset 8, the end of the line, with no selection.
        checkJoystickInsertion(e, before, before.size(), 0, [&] { host.click(QString::fromLatin1(c.button)); },
                               {text, colours}, c.what);
    }
}

TEST(PagesForms, WithASelectionTheStatementGoesInAtItsStartAndTheSelectionStays)
{
    PagesEditor e;
    PageHost host(1);
    app().options.CompTabsAddCr = 0;
    app().colours.InsertWithColour = 1;
    // With caret 3 and a selection of 3 in "ABCDEF", the coloured statement goes in at offset 3
    // with no blank: 3 dots, 4 M, then 7 dots for "1   DEF".
    checkJoystickInsertion(e, "ABCDEF", 3, 3, [&] { host.click("Command3"); },
                           {"ABCRNG 1   DEF", "..." + misc(4) + dots(7)}, "coloured: no blank");
    app().colours.InsertWithColour = 0;
    // In black, a blank is added after 'C', which makes the text 15 characters, all plain.
    checkJoystickInsertion(e, "ABCDEF", 3, 3, [&] { host.click("Command3"); }, {"ABC RNG 1   DEF", dots(15)},
                           "black: the blank rule");
    app().options.CompTabsAddCr = 1;
    // In an empty document the statement and its line break make 10 plain characters.
    checkJoystickInsertion(e, "", 0, 0, [&] { host.click("Command3"); }, {"RNG 1   \r\n", dots(10)},
                           "empty document");
    // The caret inside a line: the statement goes after that line.
    checkJoystickInsertion(e, "BTN S1 a\r\nBTN S2 b", 3, 0, [&] { host.click("Command3"); },
                           {"BTN S1 a\r\nRNG 1   \r\n\r\nBTN S2 b", dots(30)}, "caret inside a line");
}

TEST(PagesForms, DefaultButtonsAndFocusFollowThePages)
{
    PagesEditor e;
    struct Case {
        int tab;
        QList<std::pair<int, QString>> pages; // inner page -> default button
        QList<QString> focus;                 // the box that has the focus after it, empty: unchanged
    };
    const Case cases[] = {
        {1, {{0, "Command3"}, {1, "Command4"}}, {"Text1_0", "Text2_0"}},
        {2, {{0, "Command8_0"}, {1, "InsertANT"}}, {"Text1_1", "Text2_1"}},
        {3, {{0, "Command12_0"}, {1, "Command12_1"}, {2, "Command1_5"}}, {"Text2_3", "Text2_11", ""}},
        {4, {{0, "Command8_1"}, {1, "Command8_2"}, {2, "Command8_3"}}, {"Text1_2", "Text2_2", "RichTextBox2_15"}},
    };
    for (const Case &c : cases) {
        PageHost host(c.tab);
        host.dialog.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&host.dialog));
        auto *inner = host.page->findChild<QTabWidget *>();
        // The pages are walked from the last to the first. Every setCurrentIndex is then an actual
        // change, including the final one back to page 0.
        for (int i = int(c.pages.size()) - 1; i >= 0; --i) {
            QWidget *before = QApplication::focusWidget();
            inner->setCurrentIndex(c.pages[i].first);
            ASSERT_NE(host.defaultButton(), nullptr) << c.tab;
            EXPECT_EQ(host.defaultButton()->objectName(), c.pages[i].second) << c.tab;
            // An empty name means the page change must leave the focus where it was, as on the
            // throttle's third page.
            QWidget *expected = c.focus[i].isEmpty() ? before : host.child(c.focus[i]);
            EXPECT_EQ(QApplication::focusWidget(), expected) << c.tab << " page " << i;
        }
        // Selecting the tab again: back to "Type 1".
        inner->setCurrentIndex(1);
        ComposerPages::activated(c.tab, host.page);
        EXPECT_EQ(inner->currentIndex(), 0);
        EXPECT_EQ(host.defaultButton()->objectName(), c.pages[0].second);
        EXPECT_EQ(QApplication::focusWidget(), host.child(c.focus[0]));
    }
}

TEST(PagesForms, EnterInsertsThePageShownNotTypeOne)
{
    PagesEditor e;
    PageHost host(1);
    app().colours.InsertWithColour = 0;
    app().options.CompTabsAddCr = 0;
    // Activation selects page 0 first, and only then is page 1 chosen, so Enter below must follow
    // the page shown.
    ComposerPages::activated(1, host.page);
    host.page->findChild<QTabWidget *>()->setCurrentIndex(1);
    host.type("Text2_0", "7");
    // Enter in the type 2 box inserts "RNG 2 7   ", 10 plain characters, and not the type 1
    // statement.
    checkJoystickInsertion(e, "", 0, 0, [&] { QTest::keyClick(host.box("Text2_0"), Qt::Key_Return); },
                           {"RNG 2 7   ", dots(10)}, "Enter on Type 2");
    // The range type 1 boxes make its button the default again when they get the focus.
    host.dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&host.dialog));
    host.page->findChild<QTabWidget *>()->setCurrentIndex(0);
    // Command4 is forced to be the default. Focusing a type 1 box then makes Command3 the default
    // again.
    host.button("Command4")->setDefault(true);
    host.box("RichTextBox1_1")->setFocus();
    EXPECT_EQ(host.defaultButton()->objectName(), "Command3");
}

TEST(PagesForms, AxisChoiceIsOneOfThree)
{
    PagesEditor e;
    PageHost host(4);
    // Builds one character per label, '1' when the label shows OnColour, so "001" means the third
    // label is chosen.
    const auto on = [&] {
        QString s;
        for (int i = 0; i < 3; ++i)
            s += host.child<ToggleLabel>(QStringLiteral("ToggleButton1_%1").arg(i))->backColour() == ToggleLabel::OnColour ? "1" : "0";
        return s;
    };
    EXPECT_EQ(on(), "001");
    QTest::mouseClick(host.child<ToggleLabel>("ToggleButton1_1"), Qt::LeftButton);
    EXPECT_EQ(on(), "010");
    QTest::mouseClick(host.child<ToggleLabel>("ToggleButton1_1"), Qt::LeftButton);
    EXPECT_EQ(on(), "010") << "a click on the chosen label keeps it";
    app().colours.InsertWithColour = 1;
    app().options.CompTabsAddCr = 0;
    // The third label inserts JSY and the first inserts JSX. In both, the keyword and its blank
    // are the 4 coloured characters.
    checkJoystickInsertion(e, "", 0, 0, [&] { host.click("Command8_3"); }, {"JSY 3   ", "MMMM...."}, "JSY");
    // chooseAxis sets the choice from code and updates the labels the same way a click does.
    ComposerPages::chooseAxis(host.page, 0);
    EXPECT_EQ(on(), "100");
    checkJoystickInsertion(e, "", 0, 0, [&] { host.click("Command8_3"); }, {"JSX 3   ", "MMMM...."}, "JSX");
}

TEST(PagesForms, AddCarriageReturnBoxesShowOneSetting)
{
    PagesEditor e;
    app().options.CompTabsAddCr = 1;
    QDialog window;
    auto *layout = new QVBoxLayout(&window);
    // All five pages are created in one window with no host, so the five boxes can be checked
    // together.
    for (int tab = 1; tab <= 5; ++tab)
        layout->addWidget(ComposerPages::create(tab, nullptr, &window));
    QList<QCheckBox *> boxes;
    for (int i = 0; i < 5; ++i) {
        boxes << window.findChild<QCheckBox *>(QStringLiteral("CheckMultiAddCR_%1").arg(i));
        ASSERT_NE(boxes.last(), nullptr);
        EXPECT_TRUE(boxes.last()->isChecked());
        EXPECT_EQ(boxes.last()->text(), "Add carriage return when inserting");
    }
    // Clicking any single box sets the option and updates all five. Here box 3 clears them all,
    // and box 0 ticks them all again.
    boxes[3]->click();
    EXPECT_EQ(app().options.CompTabsAddCr, 0);
    for (QCheckBox *b : boxes)
        EXPECT_FALSE(b->isChecked());
    boxes[0]->click();
    EXPECT_EQ(app().options.CompTabsAddCr, 1);
    for (QCheckBox *b : boxes)
        EXPECT_TRUE(b->isChecked());
    app().options.CompTabsAddCr = 0;
    // showAddCr brings every box in the window in line with an option that was changed outside
    // them.
    ComposerPages::showAddCr(&window);
    for (QCheckBox *b : boxes)
        EXPECT_FALSE(b->isChecked());
}

TEST(PagesForms, UseAndMiscellaneousStatements)
{
    PagesEditor e;
    PageHost host(5);
    struct Case {
        const char *what;
        const char *button;
        int colour, addCr;
        QString text;
        int coloured; // characters in the miscellaneous colour, after the blank rule's blank
    };
    const Case cases[] = {
        {"TQS", "Command1_0", 1, 1, "USE TQS", 4},
        {"WCS black", "Command1_1", 0, 1, "USE WCS", 0},
        {"No Mouse", "Command1_2", 1, 0, "USE NOMOUSE", 4},
        {"No Throttle", "Command1_3", 1, 0, "USE NOTHR", 4},
        {"Frame clock", "Command1_4", 1, 1, "USE FCLK", 4},
        {"RCS", "Command1_7", 1, 0, "USE RCS", 4},
        {"No Rudders", "Command1_8", 1, 0, "USE NORDDR", 4},
        {"empty rate coloured", "Command2_0", 1, 0, "RATE ", 5},
        {"empty rate black", "Command2_0", 0, 0, "RATE ", 0},
        {"NULLCHR empty", "Command2_2", 1, 1, "NULLCHR ", 8},
    };
    // The rate box is emptied first, so the empty-rate cases insert "RATE " with nothing after it.
    host.type("Text1_3", "");
    for (const Case &c : cases) {
        app().colours.InsertWithColour = c.colour;
        app().options.CompTabsAddCr = c.addCr;
        const QString before = "BTN S1 a";
        const QString text = before + "\r\n" + c.text + (c.addCr ? "\r\n" : "");
        // For "NULLCHR " with addCr set, this gives 10 dots for the first line, 8 M, then 0 + 2
        // dots for the line break.
        const QString colours = dots(before.size() + 2) + misc(c.coloured) + dots(c.text.size() - c.coloured + (c.addCr ? 2 : 0));
        checkJoystickInsertion(e, before, before.size(), 0, [&] { host.click(QString::fromLatin1(c.button)); },
                               {text, colours}, c.what);
    }
    // The rate box as typed; the rest after the keyword is black.
    app().colours.InsertWithColour = 1;
    app().options.CompTabsAddCr = 0;
    host.type("Text1_3", " 80x");
    // " 80x" goes in exactly as typed after "RATE ", which makes two blanks. Only the 5 characters
    // of the keyword are coloured.
    checkJoystickInsertion(e, "", 0, 0, [&] { host.click("Command2_0"); }, {"RATE  80x", "MMMMM...."}, "rate as typed");
    // With a selection after a letter the coloured keyword gets the blank rule's blank, in its colour.
    checkJoystickInsertion(e, "ABCDEF", 3, 3, [&] { host.click("Command1_4"); }, {"ABC USE FCLKDEF", "...MMMMM......."},
                           "selection");
}

TEST(PagesForms, MdefBoxShowsTheMacroFileAndTakesTheUsersText)
{
    PagesEditor e;
    app().MacroFile.title = "mygame.m22";
    PageHost host(5);
    // The title "mygame.m22" is shown without its last four characters.
    EXPECT_EQ(host.box("Text1_4")->text(), "mygame");
    // The rate box starts at 20, and the NULLCHR box starts empty.
    EXPECT_EQ(host.box("Text1_3")->text(), "20");
    EXPECT_EQ(host.box("Text1_5")->text(), "");
    app().colours.InsertWithColour = 0;
    app().options.CompTabsAddCr = 0;
    host.type("Text1_4", "other name");
    // MDEF uses the text typed in the box, not the macro file's title.
    checkJoystickInsertion(e, "", 0, 0, [&] { host.click("Command2_1"); }, {"MDEF other name", dots(15)}, "MDEF");
    app().MacroFile.title = "next.m22";
    ComposerPages::activated(5, host.page);
    EXPECT_EQ(host.box("Text1_4")->text(), "next");
    app().MacroFile.title = "abc";
    ComposerPages::activated(5, host.page);
    EXPECT_EQ(host.box("Text1_4")->text(), "next") << "a title shorter than four characters leaves the box";

    // Each box of the three makes its own Insert button the default.
    host.dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&host.dialog));
    // Each of the three boxes makes its own Insert button the default when it gets the focus.
    for (const auto &[boxName, buttonName] : {std::pair{"Text1_3", "Command2_0"}, {"Text1_4", "Command2_1"}, {"Text1_5", "Command2_2"}}) {
        host.box(boxName)->setFocus();
        EXPECT_EQ(host.defaultButton()->objectName(), buttonName);
    }
    ComposerPages::activated(5, host.page);
    // Activating the tab puts the focus in the rate box.
    EXPECT_EQ(QApplication::focusWidget(), host.box("Text1_3"));
}

TEST(PagesForms, MouseTypeChooser)
{
    PagesEditor e;
    PageHost host(5);
    const auto captions = [&] {
        QStringList s;
        for (int i = 0; i < 3; ++i)
            s << host.child<QLabel>(QStringLiteral("Label5_%1").arg(i))->text();
        return s;
    };
    const auto current = [&](int list) {
        const QListWidgetItem *item = host.child<QListWidget>(QStringLiteral("MouseList_%1").arg(list))->currentItem();
        return item ? item->text() : QString();
    };
    // At the start, list 0 is current on "A1" and the middle caption reads "n/a".
    EXPECT_EQ(current(0), "A1");
    EXPECT_EQ(captions(), QStringList({"T1", "n/a", "T6"}));
    // The third option shows list 2 on "C1", hides list 0 and moves "n/a" to the third caption.
    host.child<QRadioButton>("Option1_2")->click();
    EXPECT_EQ(current(2), "C1");
    EXPECT_TRUE(host.child<QListWidget>("MouseList_2")->isVisible());
    EXPECT_FALSE(host.child<QListWidget>("MouseList_0")->isVisible());
    EXPECT_EQ(captions(), QStringList({"T1", "T6", "n/a"}));
    // Row 5 of list 2 changes the third caption to "T3", and the insertion below becomes "USE
    // MTYPE C6".
    host.child<QListWidget>("MouseList_2")->setCurrentRow(5);
    EXPECT_EQ(captions(), QStringList({"T1", "T6", "T3"}));
    app().colours.InsertWithColour = 1;
    app().options.CompTabsAddCr = 1;
    // The 10 characters of "USE MTYPE " are coloured, and "C6" with its line break adds 4 plain
    // characters.
    checkJoystickInsertion(e, "", 0, 0, [&] { host.click("Command9"); }, {"USE MTYPE C6\r\n", misc(10) + dots(4)}, "C6");
    // Going back to the first option restores list 0's "A1" and the first set of captions.
    host.child<QRadioButton>("Option1_0")->click();
    EXPECT_EQ(current(0), "A1");
    EXPECT_EQ(captions(), QStringList({"T1", "n/a", "T6"}));
}

TEST(PagesForms, ThrottleMiscellaneousButtons)
{
    PagesEditor e;
    PageHost host(3);
    app().colours.InsertWithColour = 1;
    app().options.CompTabsAddCr = 0;
    // With the caret at the end of "BTN S1 a", the statement goes on a new line and all 17 of its
    // characters are coloured. No line break follows, since addCr is 0.
    checkJoystickInsertion(e, "BTN S1 a", 8, 0, [&] { host.click("Command1_5"); },
                           {"BTN S1 a\r\n@digitalthrottle ", dots(10) + misc(17)}, "@digitalthrottle");
    // In an empty document, "BTN MT " goes in as 7 coloured characters.
    checkJoystickInsertion(e, "", 0, 0, [&] { host.click("Command1_6"); }, {"BTN MT ", misc(7)}, "BTN MT");
}
