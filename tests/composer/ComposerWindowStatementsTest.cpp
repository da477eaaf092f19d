// Picture clicks through the real Composer and Editor: find or insert, exact text and colours.
#include "ComposerWindowSupport.h"

#include "frame/ToggleLabel.h"

#include <QTabWidget>

using namespace composer_test;

namespace {
// Clicks on picture labels through the real Composer and Editor. Button labels either find an
// existing statement and move the caret behind it, or insert a new one. Hat, trigger and port
// clicks go through pop-up menus answered by LoadedComposer's nextChoice. Rotary labels find their
// word or open a Composer tab, and SWAPTG and the WCS rockers have their own placement. PORT mode
// is state on the window: a port item turns it on, the next button, hat or trigger item is
// appended bare to that statement and turns it off, and a rocker leaves it alone. Global options
// such as AlwaysInsert, colouring and hardware are set per case.
void setColouring(int value)
{
    app().colours.InsertWithColour = value;
}
}

TEST(ComposerWindowStatements, ButtonLabelsFindOrInsert)
{
    LoadedComposer e;
    struct Case {
        // Here caret -1 means the end of before, and a caret of 7 in the expectation marks a found
        // statement.
        const char *what;
        QString before;
        qsizetype caret;
        int alwaysInsert;
        int colouring;
        int button;
        Expect expected;
    };
    // A hit needs "BTN S1 " with its trailing blank, ignores case and counts inside a remark. It
    // leaves the text alone and puts the caret behind the match: "btn s1 " is 7 characters, and
    // "Rem BTN S2 " is 11. A miss adds "\r\n" only when the caret's line has text; the break stays
    // uncoloured and the seven characters "BTN S1 " are coloured. Only AlwaysInsert 1 forces the
    // insertion; 5 still searches. A remembered caret of 1000 ends up at the end. Button 7 reads
    // MB and 32 reads T1.
    const Case cases[] = {
        {"on a line of its own", "USE A", -1, 0, 1, 0, {"USE A\r\nBTN S1 ", ".......BBBBBBB"}},
        {"found in lower case", "btn s1 x", 0, 0, 1, 0, {"btn s1 x", "........", 7}},
        {"found inside a remark", "Rem BTN S2 here", 0, 0, 1, 1, {"Rem BTN S2 here", "...............", 11}},
        {"the trailing blank must match", "BTN S1", -1, 0, 1, 0, {"BTN S1\r\nBTN S1 ", "........BBBBBBB"}},
        {"always insert", "BTN S1 x\r\n", -1, 1, 1, 0, {"BTN S1 x\r\nBTN S1 ", "..........BBBBBBB"}},
        {"always insert stored as 5 still searches", "BTN S1 x", 0, 5, 1, 0, {"BTN S1 x", "........", 7}},
        {"black", "USE A", -1, 0, 0, 2, {"USE A\r\nBTN S3 ", ".............."}},
        {"any colour setting but 0 colours", "USE A", -1, 0, 2, 3, {"USE A\r\nBTN S4 ", ".......BBBBBBB"}},
        {"remembered caret past the end", "USE A", 1000, 0, 1, 0, {"USE A\r\nBTN S1 ", ".......BBBBBBB"}},
        {"FCS-family label", "", -1, 0, 1, 7, {"BTN MB ", "BBBBBBB"}},
        {"TQS label", "BTN T1 x", 0, 0, 1, 32, {"BTN T1 x", "........", 7}},
    };
    for (const Case &c : cases) {
        // Set on every pass, because both options are global and the cases differ.
        app().options.AlwaysInsert = c.alwaysInsert;
        setColouring(c.colouring);
        checkJoystickInsertion(e, c.before, c.caret, [&] { e.c->BTN_Click(c.button); }, c.expected, c.what);
    }
}

TEST(ComposerWindowStatements, AnEmptyJoystickFileIsNotSearchedAndTheMacroFileTakesTheStatement)
{
    LoadedComposer e;
    // An empty joystick file sends the statement to the macro tab, at its caret 4, after a line
    // break; "M1=a\r\n" is six plain characters.
    e.setJoystick("");
    e.setMacro("M1=a");
    e.ed->selectTab(2);
    e.ed->MacroText->setSelStart(4);
    e.c->BTN_Click(0);
    EXPECT_EQ(e.ed->selectedTab(), 2);
    EXPECT_EQ(e.ed->MacroText->Text(), "M1=a\r\nBTN S1 ");
    EXPECT_EQ(colours(e.ed->MacroText), "......BBBBBBB");
    EXPECT_EQ(e.ed->JoystickText->Text(), "");

    // With text in the joystick file the search selects its tab first.
    e.setJoystick("USE A");
    e.ed->selectTab(2);
    // With joystick text present, the search switches the Editor to tab 1 and inserts at the
    // remembered point.
    app().JoystickFile.insertionPoint = 5;
    e.c->BTN_Click(1);
    EXPECT_EQ(e.ed->selectedTab(), 1);
    EXPECT_EQ(e.ed->JoystickText->Text(), "USE A\r\nBTN S2 ");
}

TEST(ComposerWindowStatements, HatAndTriggerMenus)
{
    LoadedComposer e;
    struct Case {
        const char *what;
        std::function<void()> click;
        QString item;
        Expect expected;
    };
    // Corner items are indexed 1 for DL and 2 for UR, so names do not follow the menu order. Hat 4
    // has no number ("HM"), and trigger item 1 is TG2.
    const Case cases[] = {
        {"hat position", [&] { e.c->HAT_Click(0); }, "MnuHatPostion_0", {"A\r\nBTN H1U ", "...BBBBBBBB"}},
        {"hat corner item 1 reads DL", [&] { e.c->HAT_Click(1); }, "MnuHatCornerPostion_1",
         {"A\r\nBTN H2DL ", "...BBBBBBBBB"}},
        {"corner item 2 reads UR", [&] { e.c->HAT_Click(3); }, "MnuHatCornerPostion_2",
         {"A\r\nBTN H4UR ", "...BBBBBBBBB"}},
        {"single hat", [&] { e.c->HAT_Click(4); }, "MnuHatPostion_4", {"A\r\nBTN HM ", "...BBBBBBB"}},
        {"trigger TG2", [&] { e.c->TRIG_Click(); }, "mnuTrig_1", {"A\r\nBTN TG2 ", "...BBBBBBBB"}},
    };
    for (const Case &c : cases) {
        // The runner takes one name per menu shown; an empty list makes the next menu act as
        // dismissed.
        e.nextChoice = {c.item};
        checkJoystickInsertion(e, "A", -1, c.click, c.expected, c.what);
    }
    EXPECT_EQ(e.popups, QStringList({"mnuHatPos", "mnuHatPos", "mnuHatPos", "mnuHatPos", "mnuTrigger"}));

    // A dismissed menu inserts nothing; a hat outside 0 to 4 shows no menu.
    e.popups.clear();
    // With nextChoice used up, the menu is dismissed and nothing changes.
    checkJoystickInsertion(e, "A", -1, [&] { e.c->HAT_Click(2); }, {"A", "."}, "dismissed");
    // Hat 5 shows no menu, so only the dismissed menu is recorded.
    checkJoystickInsertion(e, "A", -1, [&] { e.c->HAT_Click(5); }, {"A", "."}, "hat 5");
    EXPECT_EQ(e.popups, QStringList({"mnuHatPos"}));
}

TEST(ComposerWindowStatements, TheSingleHatKeepsTheCornerCaptionsButOffersNoCorners)
{
    LoadedComposer e;
    QStringList shown;
    e.c->popupRunner = [&](QMenu *menu) { shown = LoadedComposer::visibleItems(menu); };
    e.c->HAT_Click(1);
    // The four-way hat lists five positions, a separator and four corners.
    EXPECT_EQ(shown, QStringList({"H2U", "H2D", "H2L", "H2R", "H2M", "-", "H2UL", "H2DL", "H2UR", "H2DR"}));
    e.c->HAT_Click(4);
    // The single hat hides the separator and the corners.
    EXPECT_EQ(shown, QStringList({"HU", "HD", "HL", "HR", "HM"}));
    // The corner items keep hat 2's captions and are offered again for the four-way hats.
    EXPECT_EQ(e.c->MnuHatCornerPostion[1]->text(), "H2DL");
    // Still visible after the single hat's menu has run, so the hiding lasts only while that menu
    // is shown.
    EXPECT_TRUE(e.c->MnuHatCornerPostion[1]->isVisible());
    e.c->HAT_Click(0);
    EXPECT_EQ(shown.last(), "H1DR");
}

TEST(ComposerWindowStatements, RotaryLabelsFindTheirWordOrOpenTheirTab)
{
    LoadedComposer e;
    auto *axes = e.c->tabPages[4];
    struct Case {
        const char *what;
        QString before;
        int rotary;
        qsizetype caret; // caret after a hit, -1 none
        int tab;         // Composer tab afterwards
        int axis;        // toggle label on afterwards, -1 not checked
    };
    // A rotary word must stand alone: "XRNG" is no hit. A hit puts the caret behind the word ("BTN
    // A\r\n" is 7 characters, plus "RNG" gives 10) and keeps Composer tab 0. A miss opens the
    // word's tab: 1 for RNG, 2 for ANT, 3 for THR and 4 for the axes, and on tab 4 it turns on one
    // toggle (0 X, 1 Y, 2 rudder). Rotaries 8 and 9 are the WCS picture's rudder and THR; 8 finds
    // RDDR.
    const Case cases[] = {
        {"RNG inside a word is no hit", "XRNG 1", 0, -1, 1, -1},
        {"RNG found", "BTN A\r\nRNG 1 20 a b", 0, 10, 0, -1},
        {"ANT found in any case", "ant 2 x", 1, 3, 0, -1},
        {"ANT missing", "BTN A", 1, -1, 2, -1},
        {"THR", "BTN A", 5, -1, 3, -1},
        {"THR of the WCS picture", "BTN A", 9, -1, 3, -1},
        {"JSX chooses the X axis", "BTN A", 3, -1, 4, 0},
        {"JSY chooses the Y axis", "BTN A", 6, -1, 4, 1},
        {"Rudder chooses the rudder", "BTN A", 2, -1, 4, 2},
        {"Rudder of the WCS picture", "BTN A", 8, -1, 4, 2},
        {"RDDR found", "RDDR 1", 8, 4, 0, -1},
    };
    for (const Case &c : cases) {
        // Each case starts from tab 0, with the remembered caret at the end of the text.
        e.c->selectTab(0);
        e.setJoystick(c.before);
        app().JoystickFile.insertionPoint = c.before.size();
        e.c->ROTARY_Click(c.rotary);
        // Rotary clicks never change the text; they only move the caret or switch tabs.
        EXPECT_EQ(e.ed->JoystickText->Text(), c.before) << c.what;
        EXPECT_EQ(e.ed->JoystickText->SelStart(), c.caret < 0 ? c.before.size() : c.caret) << c.what;
        EXPECT_EQ(e.c->selectedTab(), c.tab) << c.what;
        if (c.axis >= 0) {
            for (int i = 0; i < 3; ++i) {
                auto *toggle = axes->findChild<ToggleLabel *>(QStringLiteral("ToggleButton1_%1").arg(i));
                ASSERT_NE(toggle, nullptr);
                // Exactly the chosen toggle is on; the other two are off.
                EXPECT_EQ(toggle->isOn(), i == c.axis) << c.what << " axis " << i;
            }
        }
    }

    // Always insert: the tab opens even when the statement exists; indices outside do nothing.
    app().options.AlwaysInsert = 1;
    e.c->selectTab(0);
    e.setJoystick("RNG 1 20 a b");
    e.c->ROTARY_Click(0);
    EXPECT_EQ(e.c->selectedTab(), 1);
    e.c->selectTab(0);
    // Indices 10 and -1 leave the tab alone and open no menu.
    e.c->ROTARY_Click(10);
    e.c->ROTARY_Click(-1);
    EXPECT_EQ(e.c->selectedTab(), 0);
    EXPECT_TRUE(e.popups.isEmpty());
}

TEST(ComposerWindowStatements, SwaptgAndRockers)
{
    LoadedComposer e;
    // SWAPTG goes on its own line after the caret's line ends, not at caret 5. Its seven
    // characters are coloured and the line breaks around it are plain.
    checkJoystickInsertion(e, "BTN A b", 5, [&] { e.c->ROTARY_Click(4); },
                           {"BTN A b\r\nSWAPTG \r\n", ".........MMMMMMM.."}, "SWAPTG mid-line");
    app().options.CompTabsAddCr = 0; // the line break comes whatever the options say
    setColouring(0);
    checkJoystickInsertion(e, "", -1, [&] { e.c->ROTARY_Click(4); }, {"SWAPTG \r\n", "........."}, "black");
    setColouring(1);
    // A found SWAPTG puts the caret behind "swaptg " (7).
    checkJoystickInsertion(e, "swaptg x", 0, [&] { e.c->ROTARY_Click(4); }, {"swaptg x", "........", 7}, "found");

    // The FCS family's WCS rockers go in where the caret stands, PORT mode untouched.
    app().hardware.JoyName = Joystick::FCS;
    app().hardware.ThrottleName = Throttle::WCS;
    e.c->ShowApproriateTabs();
    ASSERT_EQ(e.c->BTN[16]->text(), "RKR UP");
    // The rocker checks below show PORT mode surviving rocker clicks.
    e.c->setPortMode(true);
    // A rocker joins the caret's line with a coloured leading blank and no BTN word.
    checkJoystickInsertion(e, "BTN A", -1, [&] { e.c->BTN_Click(16); }, {"BTN A RKR UP ", ".....BBBBBBBB"}, "rocker");
    // The found "RKR DN " ends at 13 ("BTN X " is 6 characters, plus 7).
    checkJoystickInsertion(e, "BTN X RKR DN y", 0, [&] { e.c->BTN_Click(17); }, {"BTN X RKR DN y", "..............", 13},
                           "rocker found");
    EXPECT_TRUE(e.c->portMode());
    // The F-22 form's T7 is an ordinary button.
    e.c->setPortMode(false);
    app().hardware.JoyName = Joystick::F22Pro;
    e.c->ShowApproriateTabs();
    ASSERT_EQ(e.c->BTN[16]->text(), "T7");
    // With the F-22 Pro, slot 16 inserts like any button, on a line of its own.
    checkJoystickInsertion(e, "A", -1, [&] { e.c->BTN_Click(16); }, {"A\r\nBTN T7 ", "...BBBBBBB"}, "T7");
}

TEST(ComposerWindowStatements, PortModeBuildsAPortStatement)
{
    LoadedComposer e;
    e.setJoystick("BTN A");
    app().JoystickFile.insertionPoint = 5;
    RichTextBox *box = e.ed->JoystickText;
    const qsizetype entries = e.ed->JoystickUndo.count();

    EXPECT_FALSE(e.c->portMode());
    e.nextChoice = {"mnuPort_1"};
    e.c->ROTARY_Click(7);
    EXPECT_EQ(e.popups, QStringList({"mnuPortAll"}));
    EXPECT_EQ(box->Text(), "BTN A\r\nPortB2 IS ");
    // "PortB2 IS " is ten coloured characters after a plain line break.
    EXPECT_EQ(colours(box), ".......MMMMMMMMMM");
    EXPECT_TRUE(e.c->portMode());
    // Border style 1 marks the PORT label while the mode is on.
    EXPECT_EQ(e.c->ROTARY[7]->borderStyle(), 1);

    // The statement already ends in a blank, so "S3 " follows directly with its own colour.
    e.c->BTN_Click(2); // S3 appended, no blank added behind the blank
    EXPECT_EQ(box->Text(), "BTN A\r\nPortB2 IS S3 ");
    EXPECT_EQ(colours(box), ".......MMMMMMMMMMBBB");
    EXPECT_FALSE(e.c->portMode());
    // Two undo steps are added, one for each click.
    EXPECT_EQ(e.ed->JoystickUndo.count(), entries + 2);

    // PORT twice: off again, nothing inserted; a dismissed port menu leaves it on.
    e.c->ROTARY_Click(7);
    EXPECT_TRUE(e.c->portMode());
    e.c->ROTARY_Click(7);
    EXPECT_FALSE(e.c->portMode());
    EXPECT_EQ(box->Text(), "BTN A\r\nPortB2 IS S3 ");

    // A trigger or hat item in PORT mode is appended bare as well.
    e.c->setPortMode(true);
    // Corner item 3 reads DR, so hat 1 appends "H1DR ".
    e.nextChoice = {"MnuHatCornerPostion_3"};
    e.c->HAT_Click(0);
    EXPECT_EQ(box->Text(), "BTN A\r\nPortB2 IS S3 H1DR ");
    EXPECT_FALSE(e.c->portMode());
}

TEST(ComposerWindowStatements, AFoundPortPutsTheCaretBehindItsIS)
{
    LoadedComposer e;
    struct Case {
        const char *what;
        QString before;
        int item;
        qsizetype caret;
    };
    // A found port puts the caret behind "IS " (10, or 7 + 10 = 17) in any case. If the text ends
    // right after the port name, as in "Rem PortB4", the caret goes to its end.
    const Case cases[] = {
        {"behind IS", "PortB1 IS TG1\r\n", 0, 10},
        {"any case", "BTN A\r\nportb3 is S1", 2, 17},
        {"at the very end", "Rem PortB4", 3, 10},
    };
    for (const Case &c : cases) {
        // Set before each case because a found port also turns the mode off.
        e.c->setPortMode(true);
        checkJoystickInsertion(e, c.before, 0, [&] { e.c->mnuPort_Click(c.item); },
                               {c.before, QString(c.before.size(), u'.'), c.caret}, c.what);
        EXPECT_FALSE(e.c->portMode()) << c.what;
    }
    // Item 4 and trigger 2 lie outside their menus, so nothing happens.
    checkJoystickInsertion(e, "A", -1, [&] { e.c->mnuPort_Click(4); }, {"A", "."}, "item 4");
    checkJoystickInsertion(e, "A", -1, [&] { e.c->mnuTrig_Click(2); }, {"A", "."}, "trigger 2");
}

TEST(ComposerWindowStatements, TheWizardsPortSequenceMakesOneLine)
{
    LoadedComposer e;
    e.setJoystick("BTN A");
    app().JoystickFile.insertionPoint = 5;
    e.c->setPortMode(true);
    // Port item 0 inserts "PortB1 IS " and keeps the mode on for the next piece.
    e.c->mnuPort_Click(0);
    EXPECT_TRUE(e.c->portMode());
    e.c->mnuTrig_Click(0);
    // The carriage return ends the statement and the mode; the break stays uncoloured after "TG1
    // ".
    e.c->Command7_Click(0);
    EXPECT_EQ(e.ed->JoystickText->Text(), "BTN A\r\nPortB1 IS TG1 \r\n");
    EXPECT_EQ(colours(e.ed->JoystickText), ".......MMMMMMMMMMBBBB..");
    EXPECT_FALSE(e.c->portMode());
}
