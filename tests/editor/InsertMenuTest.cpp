/*
 * Checks the piece lists that the InsertMenu builders return for slash modifiers, delay
 * statements, headings and Rem statements, with colour on and off, against a fixed colour scheme.
 * It also checks the three text lines that headingBlock builds. A PrintTo overload lets gtest
 * print a Piece when a comparison fails.
 */
#include "editor/rules/InsertMenu.h"

#include <gtest/gtest.h>

using Piece = InsertMenu::Piece;

namespace {
// Each scheme field gets its own colour, so an expected piece shows which field it takes:
// SlashColour for a slash, RAWColour for the DLY parts, and RemStatements for headings and Rem.
ColourScheme scheme()
{
    ColourScheme c;
    c.SlashColour = 0x0000FF;
    c.RAWColour = 0x00FF00;
    c.RemStatements = 0xFF0000;
    return c;
}
}

namespace InsertMenu {
// gtest finds PrintTo by argument-dependent lookup in Piece's namespace, so a failed EXPECT_EQ
// prints the kind, text and colour of each piece.
void PrintTo(const Piece &p, std::ostream *os)
{
    *os << "{" << int(p.kind) << ", \"" << p.text.toStdString() << "\", " << p.colour << "}";
}
}

TEST(InsertMenu, PiecesOfEachInsertionWithAndWithoutColour)
{
    const ColourScheme c = scheme();
    // The rule has 20 dashes plus one per character of the heading, as headingBlock below shows:
    // "Avionics" has 8 characters, so 20 + 8 = 28.
    const QString rule = "Rem " + QString(28, u'-');
    const QString avionics = "Rem" + QString(11, u' ') + "Avionics"; // "Rem ", ten blanks, the heading
    struct Case {
        const char *what;
        QList<Piece> pieces;
        QList<Piece> expected;
    };
    // In the coloured delay case only the brackets take RAWColour and the number carries 0; black
    // slash, delay and Rem collapse to a single Black piece, while a black heading keeps its
    // pieces with colour 0.
    const Case cases[] = {
        {"slash", InsertMenu::slashModifier("/U", true, c), {{Piece::SpacedColoured, "/U ", 0x0000FF}}},
        {"slash black", InsertMenu::slashModifier("/F", false, c), {{Piece::Black, "/F "}}},
        {"delay",
         InsertMenu::delayStatement(60, true, c),
         {{Piece::SpacedColoured, "DLY(", 0x00FF00}, {Piece::Coloured, "60", 0}, {Piece::Coloured, ") ", 0x00FF00}}},
        {"delay black, negative", InsertMenu::delayStatement(-5, false, c), {{Piece::Black, "DLY(-5) "}}},
        {"heading",
         InsertMenu::heading("Avionics", true, c),
         {{Piece::AtLineBeginning, {}},
          {Piece::Coloured, rule, 0xFF0000},
          {Piece::LineBreak, {}},
          {Piece::Coloured, avionics, 0xFF0000},
          {Piece::LineBreak, {}},
          {Piece::Coloured, rule, 0xFF0000},
          {Piece::LineBreak, {}}}},
        {"heading black: still three lines, no blank rule",
         InsertMenu::heading("Avionics", false, c),
         {{Piece::AtLineBeginning, {}},
          {Piece::Coloured, rule, 0},
          {Piece::LineBreak, {}},
          {Piece::Coloured, avionics, 0},
          {Piece::LineBreak, {}},
          {Piece::Coloured, rule, 0},
          {Piece::LineBreak, {}}}},
        {"rem with line break",
         InsertMenu::remStatement("gear up ", true, true, c),
         {{Piece::SpacedColoured, "Rem gear up ", 0xFF0000}, {Piece::LineBreak, {}}}},
        {"rem black, empty box", InsertMenu::remStatement(" ", false, false, c), {{Piece::Black, "Rem  "}}},
    };
    // Every case is checked even after one fails, and the what label names the failing case.
    for (const Case &k : cases)
        EXPECT_EQ(k.pieces, k.expected) << k.what;
}

TEST(InsertMenu, HeadingBlockKeepsTheHeadingAsTyped)
{
    // An empty heading still gives three lines, with 20 dashes; the second test shows that leading
    // and trailing blanks are kept and that the rule grows to 20 + 14 = 34.
    EXPECT_EQ(InsertMenu::headingBlock(""), QStringList({"Rem " + QString(20, u'-'), "Rem" + QString(11, u' '),
                                                          "Rem " + QString(20, u'-')}));
    const QStringList block = InsertMenu::headingBlock("  Flaps, gear ");
    EXPECT_EQ(block[0], "Rem " + QString(34, u'-'));
    EXPECT_EQ(block[1], "Rem" + QString(11, u' ') + "  Flaps, gear ");
    EXPECT_EQ(block[2], block[0]);
}
