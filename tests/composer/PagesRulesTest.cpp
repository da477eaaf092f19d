// The Composer pages' plain rules: statement texts and their insertion steps, the mouse table,
// the logic toolbox and collection, the macro-name arithmetic and the heading choice.
#include "composer/rules/AxisStatements.h"
#include "composer/rules/LogicStatements.h"
#include "composer/rules/MacroListCopyRules.h"
#include "composer/rules/RangeStatements.h"
#include "composer/rules/ThrottleStatements.h"
#include "composer/rules/UseMiscStatements.h"

#include <gtest/gtest.h>

using namespace ComposerStatements;
using P = Documents::InsertPiece;

namespace {
// Only passed in as the miscellaneous colour and looked for again in the expected pieces; any
// value different from 0 would serve.
constexpr int Misc = 0x00FFFF;
}

// A statement's text is the keyword, the form number and then every field after one blank, even an
// empty one: "RNG 1" with three empty fields gives "RNG 1" plus three blanks.
TEST(PagesRules, FormStatementsKeepEveryBlankAndTheFieldOrder)
{
    struct Case {
        const char *what;
        Statement statement;
        QString text;
    };
    const QString e;
    const Case cases[] = {
        {"RNG 1 empty", range1(e, e, e), "RNG 1   "},
        {"RNG 2 empty", range2(e, e, e, e), "RNG 2    "},
        {"ANT 1 empty", antenna1(e, e, e, e), "ANT 1    "},
        {"ANT 2 empty", antenna2(e, e, e, e, e, e), "ANT 2      "},
        {"THR 1 empty", throttle1(e, e, e, e, e, e, e, e), "THR 1        "},
        {"THR 2 empty", throttle2(e, e, e, e), "THR 2    "},
        {"axis 1 empty", axis1("RDDR", e, e, e, e), "RDDR 1    "},
        {"axis 2 empty", axis2("JSX", e, e, e, e, e, e), "JSX 2      "},
        {"axis 3 empty", axis3("JSY", e, e, e), "JSY 3   "},
        {"RNG 1 full", range1("8", "a", "b"), "RNG 1 8 a b"},
        {"RNG 1 partial", range1("8", e, "b"), "RNG 1 8  b"},
        {"two words in a key box", range1("8", "/P a", "b"), "RNG 1 8 /P a b"},
        {"a word for steps", antenna1("many", "u", "d", "c"), "ANT 1 many u d c"},
        {"ANT 2 full", antenna2("5", "a", "b", "c", "d", "e"), "ANT 2 5 a b c d e"},
        {"THR 1 order", throttle1("10", "3", "u", "d", "in", "out", "abu", "abd"), "THR 1 10 3 u d in out abu abd"},
        {"THR 2 order", throttle2("10", "3", "thr", "ab"), "THR 2 10 3 thr ab"},
        {"axis 2 full", axis2("JSY", "4", "a", "b", "c", "d", "e"), "JSY 2 4 a b c d e"},
        {"axis 3 full", axis3("RDDR", "l", "c", "r"), "RDDR 3 l c r"},
        {"blanks typed stay", range1(" 8 ", "a", "b"), "RNG 1  8  a b"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.statement.text(), c.text) << c.what;
    // The keyword includes its trailing blank.
    EXPECT_EQ(range1("8", "a", "b").keyword, "RNG ");
    EXPECT_EQ(axis1("RDDR", "", "", "", "").keyword, "RDDR ");
}

TEST(PagesRules, FormPiecesColourOnlyTheKeywordWithoutTheBlankRule)
{
    const Statement s = range1("8", "a", "b");
    struct Case {
        const char *what;
        int colour, addCr;
        Documents::InsertPieces pieces;
    };
    // Only a colour value of 1 colours: the keyword gets the miscellaneous colour and the rest
    // colour 0, both as coloured pieces, not spaced ones; any other value gives one black piece,
    // and only 1 adds the line break.
    const Case cases[] = {
        {"coloured, line break", 1, 1,
         {P::atLineBeginning(), P::coloured("RNG ", Misc), P::coloured("1 8 a b", 0), P::lineBreak()}},
        {"coloured, no line break", 1, 0, {P::atLineBeginning(), P::coloured("RNG ", Misc), P::coloured("1 8 a b", 0)}},
        {"black", 0, 1, {P::atLineBeginning(), P::black("RNG 1 8 a b"), P::lineBreak()}},
        {"another colour value inserts black", 7, 0, {P::atLineBeginning(), P::black("RNG 1 8 a b")}},
        {"a line-break value other than 1 adds none", 1, 2,
         {P::atLineBeginning(), P::coloured("RNG ", Misc), P::coloured("1 8 a b", 0)}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(formPieces(s, c.colour, Misc, c.addCr), c.pieces) << c.what;
}

TEST(PagesRules, AxisKeywordFollowsTheFirstLabelThatIsOn)
{
    // The labels are checked in the order JSX, JSY, RDDR, and the first one that is on wins; with
    // none on, RDDR is the keyword.
    EXPECT_EQ(axisKeyword({false, false, true}), "RDDR");
    EXPECT_EQ(axisKeyword({true, false, false}), "JSX");
    EXPECT_EQ(axisKeyword({false, true, false}), "JSY");
    EXPECT_EQ(axisKeyword({false, false, false}), "RDDR");
    EXPECT_EQ(axisKeyword({true, true, true}), "JSX");
}

TEST(PagesRules, UseAndMiscellaneousStatements)
{
    struct Case {
        const char *what;
        std::optional<Statement> statement;
        int colour, addCr;
        Documents::InsertPieces pieces;
    };
    // With colour 1, the keyword is a spaced piece in the miscellaneous colour and the remainder
    // is black; statements with nothing after their keyword, such as @digitalthrottle, BTN MT or
    // an empty RATE, give only the spaced piece.
    const Case cases[] = {
        {"TQS coloured", useButton(0), 1, 1,
         {P::atLineBeginning(), P::spaced("USE ", Misc), P::black("TQS"), P::lineBreak()}},
        {"Frame clock black", useButton(4), 0, 1, {P::atLineBeginning(), P::black("USE FCLK"), P::lineBreak()}},
        {"No Rudders", useButton(8), 1, 0, {P::atLineBeginning(), P::spaced("USE ", Misc), P::black("NORDDR")}},
        {"@digitalthrottle is one piece", useButton(5), 1, 0,
         {P::atLineBeginning(), P::spaced("@digitalthrottle ", Misc)}},
        {"BTN MT in the miscellaneous colour", useButton(6), 1, 0, {P::atLineBeginning(), P::spaced("BTN MT ", Misc)}},
        {"empty rate coloured", valueStatement(0, ""), 1, 0, {P::atLineBeginning(), P::spaced("RATE ", Misc)}},
        {"empty rate black", valueStatement(0, ""), 0, 0, {P::atLineBeginning(), P::black("RATE ")}},
        {"MDEF as typed", valueStatement(1, " my file "), 1, 0,
         {P::atLineBeginning(), P::spaced("MDEF ", Misc), P::black(" my file ")}},
        {"NULLCHR", valueStatement(2, "x"), 0, 1, {P::atLineBeginning(), P::black("NULLCHR x"), P::lineBreak()}},
        {"mouse type", mouseType("C6"), 1, 0, {P::atLineBeginning(), P::spaced("USE MTYPE ", Misc), P::black("C6")}},
        {"another colour value inserts black", useButton(7), -1, 0, {P::atLineBeginning(), P::black("USE RCS")}},
    };
    for (const Case &c : cases) {
        ASSERT_TRUE(c.statement) << c.what;
        EXPECT_EQ(useMiscPieces(*c.statement, c.colour, Misc, c.addCr), c.pieces) << c.what;
    }
    const char *const whole[] = {"USE TQS", "USE WCS", "USE NOMOUSE", "USE NOTHR", "USE FCLK", "@digitalthrottle ",
                                 "BTN MT ", "USE RCS", "USE NORDDR"};
    // Buttons 0 to 8 map to these texts; indexes outside 0..8 give no statement.
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(useButton(i)->text(), QString::fromLatin1(whole[i])) << i;
    EXPECT_FALSE(useButton(-1));
    EXPECT_FALSE(useButton(9));
    // Value statements exist only for 0 (RATE), 1 (MDEF) and 2 (NULLCHR).
    EXPECT_FALSE(valueStatement(3, "x"));
}

TEST(PagesRules, MdefNameDropsTheExtension)
{
    EXPECT_EQ(mdefName("game.m22"), std::optional<QString>("game"));
    EXPECT_EQ(mdefName("untitled.m22"), std::optional<QString>("untitled"));
    // The ".m22" ending is removed even when nothing is left; in these cases a name without it
    // gives no value.
    EXPECT_EQ(mdefName(".m22"), std::optional<QString>(""));
    EXPECT_EQ(mdefName("abc"), std::nullopt);
    EXPECT_EQ(mdefName(""), std::nullopt);
}

TEST(PagesRules, MouseTypeTable)
{
    using Row = std::array<QString, 3>;
    // Families 0, 1 and 2 have 5, 10 and 10 entries; family 3 has none.
    EXPECT_EQ(MouseTypes::entries(0), QStringList({"A1", "A2", "A3", "A4", "A5"}));
    EXPECT_EQ(MouseTypes::entries(1).size(), 10);
    EXPECT_EQ(MouseTypes::entries(2).first(), "C1");
    EXPECT_EQ(MouseTypes::entries(2).last(), "C10");
    EXPECT_TRUE(MouseTypes::entries(3).isEmpty());
    struct Case {
        int family, row;
        Row buttons;
    };
    // Each row gives three button labels, with "n/a" where a button has none.
    const Case cases[] = {
        {0, 0, {"T1", "n/a", "T6"}}, {0, 1, {"T6", "n/a", "T1"}}, {0, 4, {"n/a", "n/a", "n/a"}},
        {1, 0, {"T1", "T6", "n/a"}}, {1, 5, {"T1", "T6", "T3"}},  {1, 9, {"n/a", "n/a", "T3"}},
        {2, 5, {"T1", "T6", "T3"}},  {2, 7, {"T1", "n/a", "T3"}}, {2, 8, {"T6", "n/a", "T3"}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(MouseTypes::buttons(c.family, c.row), std::optional<Row>(c.buttons)) << c.family << "/" << c.row;
    // The Logitech rows are the 3-button rows.
    for (int r = 0; r < 10; ++r)
        EXPECT_EQ(MouseTypes::buttons(2, r), MouseTypes::buttons(1, r));
    // Family 0 has only rows 0 to 4, so row 5, a negative row and family 3 all give no value.
    EXPECT_FALSE(MouseTypes::buttons(0, 5));
    EXPECT_FALSE(MouseTypes::buttons(1, -1));
    EXPECT_FALSE(MouseTypes::buttons(3, 0));
}

TEST(PagesRules, LogicTokensAndTheirBlank)
{
    Logic::Toolbox t{"X1", "H1", "U", "S1", "CMPGT", "ANT", {"500", "500", "1000", "50", "60", "2"}};
    // Token 1 joins hat and position with no blank; PULSE takes boxes 0 and 1, DELAY box 2, CMPGT
    // the compare and source names with box 3, DLY box 4 and RPT box 5.
    EXPECT_EQ(*Logic::insertToken(0, t), "X1");
    EXPECT_EQ(*Logic::insertToken(1, t), "H1U");
    EXPECT_EQ(*Logic::insertToken(2, t), "S1");
    EXPECT_EQ(*Logic::insertToken(3, t), "PULSE(500 500)");
    EXPECT_EQ(*Logic::insertToken(4, t), "DELAY(1000)");
    EXPECT_EQ(*Logic::insertToken(5, t), "CMPGT(ANT 50)");
    EXPECT_EQ(*Logic::insertToken(6, t), "DLY(60)");
    EXPECT_EQ(*Logic::insertToken(7, t), "RPT(2)");
    t.boxes[4] = "";
    t.hat = "H2";
    t.hatPosition = "UL";
    // An empty box still gives the brackets, "DLY()".
    EXPECT_EQ(*Logic::insertToken(6, t), "DLY()");
    EXPECT_EQ(*Logic::insertToken(1, t), "H2UL");
    EXPECT_FALSE(Logic::insertToken(8, t));

    struct Case {
        const char *what;
        QString token;
        qsizetype caret;
        QChar before;
        QString result;
    };
    // A word gets one blank in front unless it is at caret 0 or follows a blank; brackets and the
    // star never get one.
    const Case cases[] = {
        {"at 0", "BTN", 0, QChar(), "BTN"},
        {"after a word", "X3", 3, u'N', " X3"},
        {"after a blank", "AND", 4, u' ', "AND"},
        {"bracket after NOT", "(", 3, u'T', "("},
        {"closing bracket", ")", 5, u'1', ")"},
        {"star", "*", 2, u'1', "*"},
        {"a word after a bracket", "AND", 6, u')', " AND"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Logic::atCaret(c.token, c.caret, c.before), c.result) << c.what;

    // Compare buttons 0 to 8 map to these tokens; 9 gives none.
    const char *const compare[] = {"AND", "OR", "NOT", "(", ")", "BTN", "DEF", "F22RST", "*"};
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(*Logic::compareToken(i), QString::fromLatin1(compare[i]));
    EXPECT_FALSE(Logic::compareToken(9));
    // Slash tokens are looked up by button index; 12 is past the last one.
    EXPECT_EQ(*Logic::slashToken(8), "/Q");
    EXPECT_EQ(*Logic::slashToken(10), "/P");
    EXPECT_FALSE(Logic::slashToken(12));
}

TEST(PagesRules, LogicListsAsShown)
{
    // List 0 holds X1 to X48, matching the 48 logic lines.
    EXPECT_EQ(Logic::listEntries(0).size(), 48);
    EXPECT_EQ(Logic::listEntries(0).last(), "X48");
    EXPECT_EQ(Logic::listEntries(2).size(), 20);
    EXPECT_EQ(Logic::listEntries(2).mid(17), QStringList({"T14", "TG1", "TG2"}));
    EXPECT_EQ(Logic::listEntries(3), QStringList({"CMPGT", "CMPLT"}));
    EXPECT_EQ(Logic::listEntries(4), QStringList({"ANT", "JSX", "JSY", "RDDR", "RNG", "THR"}));
    EXPECT_EQ(Logic::listEntries(5).first(), "U");
    EXPECT_TRUE(Logic::listEntries(6).isEmpty());
}

TEST(PagesRules, LogicCollectionTakesUpperCaseStatementsFromTheFirstColumn)
{
    struct Case {
        const char *what;
        QString text;
        QStringList found;
    };
    // A statement is a line whose first five characters are exactly "BTN X" or "DEF X"; the whole
    // line is kept, remark included, and CR LF, LF or CR all end a line.
    const Case cases[] = {
        {"CR LF", "BTN X1 a\r\nDEF X2 T1\r\nBTN S1 b\r\n", {"BTN X1 a", "DEF X2 T1"}},
        {"LF", "DEF X1 T1\nBTN X1 a", {"DEF X1 T1", "BTN X1 a"}},
        {"CR", "DEF X1 T1\rBTN X1 a\r", {"DEF X1 T1", "BTN X1 a"}},
        {"indented and lower case skipped", " BTN X1 a\r\nbtn X1 a\r\nDef X2\r\n\tDEF X3\r\n", {}},
        {"the first five characters exactly", "BTN X\r\nBTN  X1\r\nBTNX1\r\nDEF X", {"BTN X", "DEF X"}},
        {"empty lines between", "\r\n\r\nDEF X1 T1\r\n\r\n", {"DEF X1 T1"}},
        {"empty", "", {}},
        {"remarks stay out", "Rem DEF X1\r\nDEF X1 T1 ; note\r\n", {"DEF X1 T1 ; note"}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Logic::collectStatements(c.text), c.found) << c.what;

    QString fifty;
    for (int i = 1; i <= 50; ++i)
        fifty += QStringLiteral("DEF X%1 T1\r\n").arg(i);
    const QStringList found = Logic::collectStatements(fifty);
    // Collection stops after 48 statements, one per logic line.
    ASSERT_EQ(found.size(), 48);
    EXPECT_EQ(found.first(), "DEF X1 T1");
    EXPECT_EQ(found.last(), "DEF X48 T1");
}

TEST(PagesRules, LogicLinePieces)
{
    // An empty line gives no pieces at all, not even the line start, so inserting it changes
    // nothing.
    EXPECT_TRUE(Logic::currentLinePieces("").isEmpty());
    EXPECT_EQ(Logic::currentLinePieces("BTN X1 a"), (Documents::InsertPieces{P::atLineBeginning(), P::black("BTN X1 a"), P::lineBreak()}));
    QStringList lines(48);
    lines[0] = "DEF X1 T1";
    lines[4] = "BTN X1 a";
    // Empty lines are skipped; each line that is kept is followed by its own line break.
    EXPECT_EQ(Logic::allLinesPieces(lines), (Documents::InsertPieces{P::atLineBeginning(), P::black("DEF X1 T1"),
                                                                     P::lineBreak(), P::black("BTN X1 a"), P::lineBreak()}));
    // With every line empty, only the line start is left.
    EXPECT_EQ(Logic::allLinesPieces(QStringList(48)), (Documents::InsertPieces{P::atLineBeginning()}));
}

TEST(PagesRules, MacroNameInsertionArithmetic)
{
    struct Case {
        const char *what;
        QString text;
        qint64 ip;
        qint64 at;
        QString inserted;
        qint64 caret;
    };
    // Caret = at + 5 for FIRE in every case; a blank goes in front unless at is 0 or the character
    // before is a blank, so after the LF of a later line one is still added; 40 is clamped to 1,
    // -3 to 0, and 2 (between CR and LF) is moved back to 1.
    const Case cases[] = {
        {"at the start", "BTN S1", 0, 0, "FIRE ", 5},
        {"after a blank", "BTN S1 ", 7, 7, "FIRE ", 12},
        {"after a letter", "X", 1, 1, " FIRE ", 6},
        {"at the start of a later line", "BTN S1\r\n", 8, 8, " FIRE ", 13},
        {"past the end", "X", 40, 1, " FIRE ", 6},
        {"negative", "X", -3, 0, "FIRE ", 5},
        {"between CR and LF", "A\r\nB", 2, 1, " FIRE ", 6},
    };
    for (const Case &c : cases) {
        const MacroListCopy::NameInsertion r = MacroListCopy::nameInsertion(c.text, c.ip, "FIRE");
        EXPECT_EQ(r.at, c.at) << c.what;
        EXPECT_EQ(r.text, c.inserted) << c.what;
        EXPECT_EQ(r.caret, c.caret) << c.what;
    }
    // "X", then A and B: X, blank, A, blank, B, blank, blank, with the caret right after B.
    QString text = "X";
    qint64 ip = 1;
    for (const QString name : {"A", "B"}) {
        const auto r = MacroListCopy::nameInsertion(text, ip, name);
        text.insert(r.at, r.text);
        // Each caret becomes the next insertion point, as successive double clicks use it.
        ip = r.caret;
    }
    EXPECT_EQ(text, "X A B  ");
    EXPECT_EQ(ip, 5);
}

TEST(PagesRules, HeadingChoiceIgnoresCaseAndStaleBoxes)
{
    // Heading i chooses box i - 1, so the empty heading in position 0 is never matched by a real
    // entry.
    const QStringList headings{"", "All", "Weapons", "Views", "weapons"};
    struct Case {
        const char *what;
        QString entry;
        int listCount;
        QList<int> shown;
        int current;
    };
    // Matching ignores case; every matching box is shown and the last match becomes current; boxes
    // at or past listCount are dropped, and with no match, current is 0.
    const Case cases[] = {
        {"All", "All", 4, {0}, 0},
        {"any case", "VIEWS", 4, {2}, 2},
        {"several: the last one stays", "Weapons", 4, {1, 3}, 3},
        {"none", "Nothing", 4, {}, 0},
        {"a copy with fewer boxes", "weapons", 2, {1}, 1},
        {"no boxes", "All", 0, {}, 0},
    };
    for (const Case &c : cases) {
        const auto r = MacroListCopy::chooseHeading(headings, c.entry, c.listCount);
        EXPECT_EQ(r.shown, c.shown) << c.what;
        EXPECT_EQ(r.current, c.current) << c.what;
    }
}
