/*
 * Tests the rules behind the macro and joystick wizards. These are the fixed heading catalogue and
 * the Rem block the wizard inserts for a heading, which MacroList must read back as headings. They
 * also cover macro definition lines and the page state that Back, Next, Finish and Cancel lead to.
 * Each rule is a pure function checked against literal tables.
 */
#include "wizards/rules/HeadingCatalogue.h"

#include "documents/MacroList.h"
#include "wizards/rules/MacroEntry.h"
#include "wizards/rules/WizardNavigation.h"

#include <gtest/gtest.h>

using Piece = Documents::InsertPiece;

TEST(HeadingCatalogue, FortyFourFixedHeadingsInTheListsOrder)
{
    const QStringList &list = HeadingCatalogue::entries();
    // The catalogue is exactly 44 entries. A stable case-insensitive sort that leaves the list
    // unchanged proves it is already in list order.
    ASSERT_EQ(list.size(), 44);
    EXPECT_EQ(list.first(), "Aircraft Control");
    EXPECT_EQ(list.last(), "Wingmen");
    // The lists sort without regard to case; the catalogue is already in that order.
    QStringList sorted = list;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    EXPECT_EQ(sorted, list);
    // Spellings are checked exactly, case included, e.g. "Combat controls" with a lowercase c.
    for (const char *exact : {"ASE Controls", "Combat controls", "Flight controls", "Defence", "Lantirn", "MFDs",
                              "Head Up Display", "IHADS", "Smart Views", "Virtual cockpit"})
        EXPECT_TRUE(list.contains(QString::fromLatin1(exact))) << exact;
    for (const QString &h : list) {
        EXPECT_GE(h.size(), 3) << h.toStdString();
        EXPECT_LE(h.size(), 16) << h.toStdString();
    }
}

TEST(HeadingCatalogue, WizardBlockIsALineBreakAndTheEditorsThreeLines)
{
    ColourScheme colours;
    colours.RemStatements = 0x808080;
    struct Case {
        QString heading;
        int dashes;
    };
    // The dash count is 20 plus the heading's length, blanks included: "FCR" gives 23 and " my
    // views " (11 characters) gives 31. Each rule line is therefore 10 characters longer than the
    // middle line.
    const Case cases[] = {{"Weapons", 27}, {"FCR", 23}, {"Aircraft Control", 36}, {"Panning controls", 36},
                          {" my  views ", 31}};
    for (const Case &c : cases) {
        const QString rule = "Rem " + QString(c.dashes, u'-');
        const QString middle = "Rem " + QString(10, u' ') + c.heading;
        const Documents::InsertPieces expected{
            Piece::lineBreak(), Piece::coloured(rule, 0x808080), Piece::lineBreak(), Piece::coloured(middle, 0x808080),
            Piece::lineBreak(), Piece::coloured(rule, 0x808080), Piece::lineBreak()};
        EXPECT_EQ(HeadingCatalogue::wizardBlock(c.heading, true, colours), expected) << c.heading.toStdString();
        // With colouring off, every piece carries colour 0.
        const auto black = HeadingCatalogue::wizardBlock(c.heading, false, colours);
        for (const Piece &p : black)
            EXPECT_EQ(p.colour, 0);
    }
    // "Rem " (4), 10 blanks and "FCR" (3) make 17 characters.
    EXPECT_EQ(HeadingCatalogue::wizardBlock("FCR", true, colours)[3].text.size(), 17);
}

TEST(HeadingCatalogue, TheMacroListReadsTheBlocksBackAsHeadings)
{
    // Builds text as the wizard would insert it, with CRLF for each line break and a definition
    // line after each block. Parsing must find two headings and two macros; ColourScheme{} is
    // enough because colour plays no part in parsing.
    QString text;
    for (const QString &h : {QStringLiteral("Weapons"), QStringLiteral("Head Up Display")}) {
        for (const Piece &p : HeadingCatalogue::wizardBlock(h, true, ColourScheme{}))
            text += p.kind == Piece::LineBreak ? QStringLiteral("\r\n") : p.text;
        text += MacroEntry::definitionLine(h == "Weapons" ? "Gun" : "HudMode", "g") + "\r\n";
    }
    MacroList list;
    list.items = MacroFile::splitItems(text);
    list.parse();
    EXPECT_TRUE(list.headings.contains(macroHeading("Weapons")));
    EXPECT_TRUE(list.headings.contains(macroHeading("Head Up Display")));
    EXPECT_EQ(list.headingCount(), 2);
    EXPECT_EQ(list.macroCount(), 2);
}

// definitionLine joins name and keys with " = " unchanged, even when either is empty. nameHasBlank
// is true for any space in the name, a lone space included. canInsert needs a non-empty,
// blank-free name and non-empty keys, and the keys may contain blanks.
TEST(MacroEntryRules, DefinitionLineAndWhenItCanBeInserted)
{
    struct Case {
        QString name, keys;
        QString line;
        bool blank, insert;
    };
    const Case cases[] = {
        {"Undercarriage", "g", "Undercarriage = g", false, true},
        {"RadarRangeDown", "SHF 9", "RadarRangeDown = SHF 9", false, true}, // keys may hold blanks
        {"", "", " = ", false, false},
        {"Gear", "", "Gear = ", false, false},
        {"", "g", " = g", false, false},
        {"Gear up", "g", "Gear up = g", true, false},
        {" ", "g", "  = g", true, false},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(MacroEntry::definitionLine(c.name, c.keys), c.line);
        EXPECT_EQ(MacroEntry::nameHasBlank(c.name), c.blank) << c.line.toStdString();
        EXPECT_EQ(MacroEntry::canInsert(c.name, c.keys), c.insert) << c.line.toStdString();
    }
}

// The macro wizard's pages run from 0 to 13. The cases show the second flag false only on page 13,
// the third false only on page 0 and the fourth true on pages 12 and 13. The fifth flag is set
// only by Cancel or by Finish on 13. Finish on 12 moves to 13, Finish earlier changes nothing, and
// Next or Back at either end stays put.
TEST(WizardNavigationRules, MacroWizardPages)
{
    using namespace WizardNavigation;
    struct Case {
        const char *what;
        State from;
        Button pressed;
        State to;
    };
    const Case cases[] = {
        {"next from 0", {0, true, false, false}, Button::Next, {1, true, true, false}},
        {"back to 0", {1, true, true, false}, Button::Back, {0, true, false, false}},
        {"next to 12", {11, true, true, false}, Button::Next, {12, true, true, true}},
        {"next to 13", {12, true, true, true}, Button::Next, {13, false, true, true}},
        {"back to 12", {13, false, true, true}, Button::Back, {12, true, true, true}},
        {"back to 11", {12, true, true, true}, Button::Back, {11, true, true, false}},
        {"finish on 12", {12, true, true, true}, Button::Finish, {13, false, true, true}},
        {"finish on 13", {13, false, true, true}, Button::Finish, {13, false, true, true, true}},
        {"finish before 12", {5, true, true, false}, Button::Finish, {5, true, true, false}},
        {"cancel", {4, true, true, false}, Button::Cancel, {4, true, true, false, true}},
        {"next past the end", {13, false, true, true}, Button::Next, {13, false, true, true}},
        {"back before the start", {0, true, false, false}, Button::Back, {0, true, false, false}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(macroWizard(c.from, c.pressed), c.to) << c.what;
}

// The joystick wizard's last page is 10, the only page where the second flag is false and the
// fourth is true. Finish there sets the fifth flag and does nothing elsewhere; Cancel sets it on
// any page.
TEST(WizardNavigationRules, JoystickWizardPages)
{
    using namespace WizardNavigation;
    struct Case {
        const char *what;
        State from;
        Button pressed;
        State to;
    };
    const Case cases[] = {
        {"next from 0", {0, true, false, false}, Button::Next, {1, true, true, false}},
        {"next to 10", {9, true, true, false}, Button::Next, {10, false, true, true}},
        {"back from 10", {10, false, true, true}, Button::Back, {9, true, true, false}},
        {"back to 0", {1, true, true, false}, Button::Back, {0, true, false, false}},
        {"finished on 10", {10, false, true, true}, Button::Finish, {10, false, true, true, true}},
        {"finished elsewhere", {3, true, true, false}, Button::Finish, {3, true, true, false}},
        {"cancel", {0, true, false, false}, Button::Cancel, {0, true, false, false, true}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(joystickWizard(c.from, c.pressed), c.to) << c.what;
}
