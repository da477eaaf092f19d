/*
 * Exercises the pure rule functions behind the Composer's buttons. These are the insertion pieces
 * each statement and quick insert becomes, the line-start and rocker tests, the hat and rotary
 * menus, port-mode changes, the search-before-insert rules, reading numbers from boxes, the
 * key-forwarding table, and the settings write plan with its position checks. Each test calls the
 * functions with fixed inputs and compares against a table, so no window is created. Pieces are
 * compared as whole lists, so their count and order matter as well as their text and colour.
 */
#include "composer/rules/ButtonStatements.h"
#include "composer/rules/ComposerWindowSettings.h"
#include "composer/rules/FindButtonRules.h"
#include "composer/rules/QuickInserts.h"
#include "composer/rules/Shortcuts.h"

#include <gtest/gtest.h>

using Piece = Documents::InsertPiece;
using Pieces = Documents::InsertPieces;

namespace {
// Distinct colour numbers passed into the rules. The tests only check that the given number comes
// back in the pieces.
constexpr int BtnColour = 255, MiscColour = 65535, RawColour = 16711680, SlashColour = 65280, RemColour = 8421504;
}

TEST(ComposerButtonStatements, StatementsAsInsertionSteps)
{
    struct Case {
        const char *what;
        Pieces actual;
        Pieces expected;
    };
    using namespace ButtonStatements;
    // A colour setting of 0 gives one black piece. Text beginning with BTN, or a port or SWAPTG
    // statement, first asks for a line beginning. SWAPTG also ends with a line break, while a
    // PORT-mode bare name and a rocker go in where the caret is.
    const Case cases[] = {
        {"button on a line of its own", buttonStatement(buttonText("S1", false), BtnColour, 1),
         {Piece::atLineBeginning(), Piece::spaced("BTN S1 ", BtnColour)}},
        {"bare name in PORT mode", buttonStatement(buttonText("S3", true), BtnColour, 1), {Piece::spaced("S3 ", BtnColour)}},
        {"black", buttonStatement(buttonText("H2DL", false), BtnColour, 0),
         {Piece::atLineBeginning(), Piece::black("BTN H2DL ")}},
        // Any colour setting other than 0 colours the keyword.
        {"colour setting 2", buttonStatement(buttonText("TG1", false), BtnColour, 2),
         {Piece::atLineBeginning(), Piece::spaced("BTN TG1 ", BtnColour)}},
        {"colour setting -1", buttonStatement(buttonText("TG2", false), BtnColour, -1),
         {Piece::atLineBeginning(), Piece::spaced("BTN TG2 ", BtnColour)}},
        {"port statement", portStatement(portText("PortB2 IS"), MiscColour, 1),
         {Piece::atLineBeginning(), Piece::spaced("PortB2 IS ", MiscColour)}},
        {"port statement black", portStatement(portText("PortB1 IS"), MiscColour, 0),
         {Piece::atLineBeginning(), Piece::black("PortB1 IS ")}},
        {"SWAPTG", swaptgStatement(MiscColour, 1),
         {Piece::atLineBeginning(), Piece::spaced("SWAPTG ", MiscColour), Piece::lineBreak()}},
        {"SWAPTG black", swaptgStatement(MiscColour, 0),
         {Piece::atLineBeginning(), Piece::black("SWAPTG "), Piece::lineBreak()}},
        {"rocker where the caret is", statement(rockerText("RKR UP"), BtnColour, 1, false, false),
         {Piece::spaced("RKR UP ", BtnColour)}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.actual, c.expected) << c.what;
}

TEST(ComposerButtonStatements, LineStartOnlyForTextsBeginningWithBTN)
{
    using ButtonStatements::startsLine;
    // The test is a case-sensitive prefix check with no word boundary, so "BTNX " counts while
    // "btn S1 " and the empty string do not.
    EXPECT_TRUE(startsLine("BTN S1 "));
    EXPECT_TRUE(startsLine("BTNX "));
    EXPECT_FALSE(startsLine("btn S1 "));
    EXPECT_FALSE(startsLine("S1 "));
    EXPECT_FALSE(startsLine(""));
}

TEST(ComposerButtonStatements, RockersAreTheThreeWcsLabelsWithoutT)
{
    struct Case {
        int index;
        QString caption;
        bool rocker;
    };
    const Case cases[] = {
        {16, "RKR UP", true}, {17, "RKR DN", true}, {4, "RKR MD", true}, {4, "", true},
        {16, "T7", false},    {17, "T8", false},    {18, "6", false},    {0, "S1", false},
    };
    // A rocker is index 16, 17 or 4 with a caption that does not begin with T. Index 4 with an
    // empty caption still counts, and index 18 never does.
    for (const Case &c : cases)
        EXPECT_EQ(ButtonStatements::isRocker(c.index, c.caption), c.rocker) << c.index << qPrintable(c.caption);
}

TEST(ComposerButtonStatements, HatMenuCaptions)
{
    using namespace ButtonStatements;
    // Hats 0 to 3 give numbered captions H1 to H4, hat 4 gives the unnumbered set, and any other
    // index gives an empty list.
    EXPECT_EQ(hatPositionCaptions(0), QStringList({"H1U", "H1D", "H1L", "H1R", "H1M"}));
    EXPECT_EQ(hatPositionCaptions(3), QStringList({"H4U", "H4D", "H4L", "H4R", "H4M"}));
    EXPECT_EQ(hatPositionCaptions(4), QStringList({"HU", "HD", "HL", "HR", "HM"}));
    EXPECT_TRUE(hatPositionCaptions(5).isEmpty());
    EXPECT_TRUE(hatPositionCaptions(-1).isEmpty());
    // Item order UL, DL, UR, DR: item 1 reads DL.
    EXPECT_EQ(hatCornerCaptions(1), QStringList({"H2UL", "H2DL", "H2UR", "H2DR"}));
    // Corners exist only for the numbered hats. Index 4 and -1 give no value rather than an empty
    // list.
    EXPECT_FALSE(hatCornerCaptions(4).has_value());
    EXPECT_FALSE(hatCornerCaptions(-1).has_value());
}

TEST(ComposerButtonStatements, RotaryLabels)
{
    using K = ButtonStatements::RotaryAction::Kind;
    struct Case {
        int index;
        K kind;
        QString search;
        int tab, axis;
    };
    const Case cases[] = {
        {0, K::SelectTab, "RNG", 1, -1},  {1, K::SelectTab, "ANT", 2, -1},        {2, K::SelectTab, "RDDR", 4, 2},
        {3, K::SelectTab, "JSX", 4, 0},   {4, K::InsertSwaptg, "SWAPTG ", -1, -1}, {5, K::SelectTab, "THR", 3, -1},
        {6, K::SelectTab, "JSY", 4, 1},   {7, K::TogglePort, "", -1, -1},          {8, K::SelectTab, "RDDR", 4, 2},
        {9, K::SelectTab, "THR", 3, -1},  {10, K::Nothing, "", -1, -1},            {-1, K::Nothing, "", -1, -1},
    };
    // Each rotary item either selects a tab by name, optionally with an axis, or inserts SWAPTG,
    // toggles port mode, or does nothing. Indices 10 and -1 fall outside the list and do nothing.
    for (const Case &c : cases) {
        const auto a = ButtonStatements::rotary(c.index);
        EXPECT_EQ(a.kind, c.kind) << c.index;
        EXPECT_EQ(a.search, c.search) << c.index;
        EXPECT_EQ(a.tab, c.tab) << c.index;
        EXPECT_EQ(a.axis, c.axis) << c.index;
    }
}

TEST(ComposerButtonStatements, PortTextsAndCaret)
{
    using namespace ButtonStatements;
    EXPECT_EQ(portText("PortB4 IS"), "PortB4 IS ");
    // The search text drops the " IS " ending. The caret lands at 10 when the text allows it and
    // is capped at the text length otherwise: 8 and 6 come back as given.
    EXPECT_EQ(portSearchText("PortB4 IS "), "PortB4");
    EXPECT_EQ(caretAfterFoundPort(6, 100), 10);
    EXPECT_EQ(caretAfterFoundPort(6, 8), 8); // the found name at the very end
    EXPECT_EQ(caretAfterFoundPort(6, 6), 6);
}

TEST(ComposerButtonStatements, PortModeTransitions)
{
    using E = ButtonStatements::PortEvent;
    struct Case {
        bool from;
        E event;
        bool to;
    };
    const Case cases[] = {
        {false, E::PortLabelClicked, true}, {true, E::PortLabelClicked, false}, {true, E::PortItemInserted, true},
        {false, E::PortItemInserted, false}, {true, E::PortItemFound, false},   {false, E::PortItemFound, false},
        {true, E::ButtonChosen, false},     {false, E::ButtonChosen, false},    {true, E::Unrelated, true},
        {false, E::Unrelated, false},       {true, E::Loaded, false},
    };
    // Only a click on the port label toggles the mode, and inserting a port item keeps it. A found
    // port item, a chosen button or a load always clear it, and unrelated events keep it.
    for (const Case &c : cases)
        EXPECT_EQ(ButtonStatements::portModeAfter(c.from, c.event), c.to) << c.from << " " << int(c.event);
}

TEST(ComposerFindButton, WhenAndHowTheJoystickFileIsSearched)
{
    using namespace FindButtonRules;
    // The file is searched only when the first value is not 0 and the setting is not exactly 1.
    // Any other setting, 0, 2 or 5, searches.
    EXPECT_FALSE(searches(0, 0));
    EXPECT_FALSE(searches(10, 1));
    EXPECT_TRUE(searches(10, 0));
    EXPECT_TRUE(searches(10, 5)); // only 1 means always insert
    EXPECT_TRUE(searches(10, 2));

    struct Case {
        QString text;
        bool whole;
    };
    const Case cases[] = {
        {"RNG", true},      {"ANT", true},     {"RDDR", true},    {"JSX", true},      {"JSY", true},
        {"THR", true},      {"BTN S1 ", false}, {"SWAPTG ", false}, {"PortB1", false}, {"rng", false},
        {"BTN THR ", true}, {"RKR UP ", false},
    };
    // Whole-word matching applies to the six axis keywords, including inside "BTN THR ". It does
    // not apply to button, SWAPTG, port or rocker texts, nor to lower-case "rng".
    for (const Case &c : cases)
        EXPECT_EQ(wholeWord(c.text), c.whole) << qPrintable(c.text);

    // The caret goes to the hit position plus its length, 3 + 7 = 10, capped at the text length 8.
    // clampToText keeps a position within 0 to the text length.
    EXPECT_EQ(caretAfterHit(3, 7, 100), 10);
    EXPECT_EQ(caretAfterHit(3, 7, 8), 8);
    EXPECT_EQ(clampToText(50, 20), 20);
    EXPECT_EQ(clampToText(-4, 20), 0);
    EXPECT_EQ(clampToText(7, 20), 7);
}

TEST(ComposerQuickInserts, PiecesOfEveryQuickInsert)
{
    using namespace QuickInserts;
    struct Case {
        const char *what;
        Pieces actual;
        Pieces expected;
    };
    // With a colour setting other than 0, a delay or repeat splits into three pieces with the
    // typed value in colour 0. With 0 it is one black piece. The value is copied as typed, so "-3"
    // and "abc" pass unchanged, and an empty remark still gives "Rem " plus a closing blank.
    const Case cases[] = {
        {"slash", slashModifier("/P", SlashColour, 1), {Piece::spaced("/P ", SlashColour)}},
        {"slash black", slashModifier("/Q", SlashColour, 0), {Piece::black("/Q ")}},
        {"delay in three pieces", delayOrRepeat("DLY(", "60", RawColour, 1),
         {Piece::spaced("DLY(", RawColour), Piece::coloured("60", 0), Piece::coloured(") ", RawColour)}},
        {"repeat as typed", delayOrRepeat("RPT(", "-3", RawColour, 7),
         {Piece::spaced("RPT(", RawColour), Piece::coloured("-3", 0), Piece::coloured(") ", RawColour)}},
        {"delay black in one piece", delayOrRepeat("DLY(", "abc", RawColour, 0), {Piece::black("DLY(abc) ")}},
        {"empty delay", delayOrRepeat("DLY(", "", RawColour, 0), {Piece::black("DLY() ")}},
        {"remark", remark("gear up", RemColour, 1), {Piece::spaced("Rem gear up ", RemColour)}},
        {"empty remark", remark("", RemColour, 0), {Piece::black("Rem  ")}},
        {"blanks", blanks(3), {Piece::coloured("   ", 0)}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.actual, c.expected) << c.what;
}

TEST(ComposerQuickInserts, BoxesReadAsNumbers)
{
    struct Case {
        QString text;
        std::optional<int> number;
        int stored; // with the fallback 60
    };
    // readNumber skips leading blanks and a plus sign, and reads up to the first character that is
    // not part of a number. "2.9" gives 2, "-0.5" gives -1, ".5" gives 0 and "1e3" gives 1. Only
    // -32768 to 32767 is accepted; anything outside gives no value. positiveOr keeps a number only
    // when it is above 0, otherwise it falls back, here to 60.
    const Case cases[] = {
        {"60", 60, 60},        {" 75", 75, 75},        {"120abc", 120, 120}, {"2.9", 2, 2},
        {"-0.5", -1, 60},      {"0", 0, 60},           {"-3", -3, 60},       {"", 0, 60},
        {"abc", 0, 60},        {"32767", 32767, 32767}, {"32768", std::nullopt, 60},
        {"-32768", -32768, 60}, {"-32769", std::nullopt, 60}, {"99999999999999999999", std::nullopt, 60},
        {"+12", 12, 12},       {".5", 0, 60},          {"1e3", 1, 1},        {"-", 0, 60},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(QuickInserts::readNumber(c.text), c.number) << qPrintable(c.text);
        EXPECT_EQ(QuickInserts::positiveOr(c.text, 60), c.stored) << qPrintable(c.text);
    }
}

TEST(ComposerShortcuts, TheForwardingTable)
{
    using C = Shortcuts::Command;
    struct Case {
        const char *what;
        int qtKey;
        bool shift, ctrl, alt;
        C command;
        bool whileEnabled, handled;
    };
    // Ctrl shortcuts with a row are forwarded only while the target is enabled and are marked
    // handled. Ctrl+Q, Ctrl+F2 and Ctrl+Return are handled without a command. Function-key
    // commands are returned unhandled. A Ctrl combination with Shift added, Alt alone or a bare
    // letter is left alone.
    const Case cases[] = {
        {"Ctrl+Z", Qt::Key_Z, false, true, false, C::EditUndo, true, true},
        {"Ctrl+L", Qt::Key_L, false, true, false, C::ViewHighlightLine, true, true},
        {"Ctrl+B", Qt::Key_B, false, true, false, C::ViewApplyColourBothFiles, true, true},
        {"Ctrl+Q: no row, handled", Qt::Key_Q, false, true, false, C::None, false, true},
        {"Ctrl+F2: handled, not forwarded", Qt::Key_F2, false, true, false, C::None, false, true},
        {"Ctrl+Shift+Z: left alone", Qt::Key_Z, true, true, false, C::None, false, false},
        {"Alt+Z", Qt::Key_Z, false, false, true, C::None, false, false},
        {"Z", Qt::Key_Z, false, false, false, C::None, false, false},
        {"F2", Qt::Key_F2, false, false, false, C::ShowInsertWindow, false, false},
        {"Shift+F2", Qt::Key_F2, true, false, false, C::ShowInsertWindow, false, false},
        {"Ctrl+Shift+F3", Qt::Key_F3, true, true, false, C::ComposerPlugin, false, false},
        {"Alt+F4", Qt::Key_F4, false, false, true, C::InsertRAW, false, false},
        {"Ctrl+Alt+F9", Qt::Key_F9, false, true, true, C::PreferencesEdit, false, false},
        {"F12", Qt::Key_F12, false, false, false, C::SendToJoystick, false, false},
        {"F1", Qt::Key_F1, false, false, false, C::None, false, false},
        {"F10", Qt::Key_F10, false, false, false, C::None, false, false},
        {"Ctrl+Return", Qt::Key_Return, false, true, false, C::None, false, true},
    };
    for (const Case &c : cases) {
        const Shortcuts::Decision d = Shortcuts::classify(Shortcuts::keyCode(c.qtKey), c.shift, c.ctrl, c.alt);
        EXPECT_EQ(d.command, c.command) << c.what;
        EXPECT_EQ(d.onlyWhileEnabled, c.whileEnabled) << c.what;
        EXPECT_EQ(d.handled, c.handled) << c.what;
    }
}

TEST(ComposerShortcuts, EveryRowNamesItsMenuItem)
{
    // Each of the 28 codes reaches one command with its own menu item.
    QStringList items;
    // Tries every code from 0 to 255, with and without Ctrl and with Shift and Alt off, and
    // collects the menu item of each command found.
    for (int code = 0; code < 256; ++code) {
        for (bool ctrl : {true, false}) {
            const auto d = Shortcuts::classify(code, false, ctrl, false);
            if (d.command != Shortcuts::Command::None)
                items << Shortcuts::menuItemName(d.command);
        }
    }
    items.removeDuplicates();
    EXPECT_TRUE(items.contains("mnuEditUndo"));
    EXPECT_TRUE(items.contains("mnuSendToJoystick"));
    EXPECT_TRUE(items.contains("mnuViewHighlightLine"));
    EXPECT_FALSE(items.contains(QString()));
    // keyCode maps Qt keys to the numeric codes the table uses: A is 65 and F12 is 123. A key
    // outside the mapping, such as Escape, gives 0.
    EXPECT_EQ(Shortcuts::keyCode(Qt::Key_A), 65);
    EXPECT_EQ(Shortcuts::keyCode(Qt::Key_F12), 123);
    EXPECT_EQ(Shortcuts::keyCode(Qt::Key_Escape), 0);
}

TEST(ComposerWindowSettings, WritePlanFormsAndOrder)
{
    using namespace ComposerWindowSettings;
    Values v;
    v.NumberOfBlanks = 12;
    v.DefaultRPTvalue = 3;
    v.DefaultDLYvalue = 75;
    v.AlwaysInsert = 5;
    v.COMPaddCR = 1;
    v.CompTabsAddCr = 0;
    v.COMPreturnFocus = 0;
    v.COMPMacrosTickedCopy = -1;
    // Turns the plan into "key=value" lines and checks that every entry goes to the Miscellaneous
    // section.
    const auto render = [](const QList<ProfileFile::Entry> &plan) {
        QStringList out;
        for (const auto &e : plan) {
            EXPECT_EQ(e.section, "Miscellaneous");
            out << e.key + "=" + e.value;
        }
        return out;
    };
    // Ten entries in a fixed order. CompTabsAddCr is written with a blank after the equals sign
    // and the others without one, and the position comes last as top then left.
    EXPECT_EQ(render(writePlan(v, Position{150, 3000})),
              QStringList({"NumberOfBlanks=12", "DefaultRPTvalue=3", "DefaultDLYvalue=75", "AlwaysInsert=5",
                           "COMPaddCR=1", "CompTabsAddCr= 0", "COMPreturnFocus=0", "COMPMacrosTickedCopy=-1",
                           "ComposerTop=150", "ComposerLeft=3000"}));
    v.CompTabsAddCr = 1;
    // Without a position, as when minimised, only the eight value entries are written.
    const QStringList minimised = render(writePlan(v, std::nullopt));
    EXPECT_EQ(minimised.size(), 8);
    EXPECT_TRUE(minimised.contains("CompTabsAddCr= 1"));
    // twipsText keeps a fraction when there is one and writes whole values without a decimal
    // point, including negatives.
    EXPECT_EQ(twipsText(127.5), "127.5");
    EXPECT_EQ(twipsText(-15), "-15");
}

TEST(ComposerWindowSettings, PositionFallbackAndStoredValues)
{
    using namespace ComposerWindowSettings;
    struct Case {
        Position in;
        Position out;
    };
    // A screen of 600 by 800 multiplied by 15, the same factor the placement tests apply to stored
    // Composer positions.
    const double height = 600 * 15, width = 800 * 15;
    const Case cases[] = {
        {{-300, 500}, {10, 500}},     {{9001, 500}, {10, 500}},  {{9000, 12000}, {9000, 12000}},
        {{0, 0}, {0, 0}},             {{200, -1}, {200, 10}},    {{200, 12001}, {200, 10}},
    };
    for (const Case &c : cases) {
        // A top outside 0 to the height, or a left outside 0 to the width, is replaced by 10 on
        // its own. The limits themselves and 0 are kept.
        const Position p = onScreen(c.in, height, width);
        EXPECT_EQ(p.top, c.out.top) << c.in.top << "," << c.in.left;
        EXPECT_EQ(p.left, c.out.left) << c.in.top << "," << c.in.left;
    }
    // low16 keeps the low 16 bits as a signed value: 65537 gives 1, 65535 gives -1, and -2 passes
    // through.
    EXPECT_EQ(low16(5), 5);
    EXPECT_EQ(low16(65537), 1);
    EXPECT_EQ(low16(65535), -1);
    EXPECT_EQ(low16(-2), -2);
    // Only 0, 1 and 2 map to a check state; any other value gives none.
    EXPECT_EQ(checkStateFor(0), Qt::Unchecked);
    EXPECT_EQ(checkStateFor(1), Qt::Checked);
    EXPECT_EQ(checkStateFor(2), Qt::PartiallyChecked);
    EXPECT_FALSE(checkStateFor(5).has_value());
    EXPECT_FALSE(checkStateFor(-1).has_value());
}
