// The find, replace-all and go-to-line rules on plain texts.
#include "search/rules/SearchRules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

using namespace search;

namespace {
constexpr int Any = 0, Whole = 2, Case = 4, Both = 6;
}

TEST(SearchRules, FindNextHonoursOptionsBoundsAndLineBreaks)
{
    struct Case_ {
        const char *text, *what;
        qsizetype start, end;
        int options;
        qsizetype expected;
    };
    const Case_ cases[] = {
        {"BTN btn Btn", "btn", 0, -1, Any, 0},
        {"BTN btn Btn", "btn", 0, -1, Case, 4},
        {"BTN btn Btn", "Btn", 5, -1, Case, 8},     // the match at the very end
        {"BTN btn Btn", "btn", 1, -1, Any, 4},      // at or after the start
        {"abtn btn", "btn", 0, -1, Whole, 5},
        {"_btn btn_ btn1 btn", "btn", 0, -1, Whole, 15}, // "_" and digits are word characters
        {"btn-x", "btn", 0, -1, Whole, 0},
        {"x\r\nbtn\r\n", "btn", 0, -1, Whole, 3},   // line breaks bound words
        {"Btn BTN", "btn", 0, -1, Both, -1},
        {"xx btn", "btn", 0, 5, Any, -1},           // the match must end within the range
        {"xx btn", "btn", 0, 6, Any, 3},
        {"btn", "btn", 3, -1, Any, -1},             // start at the end
        {"btn", "btn", 10, -1, Any, -1},            // start beyond the end
        {"btn", "btn", -4, -1, Any, 0},
        {"aaa", "aa", 0, -1, Any, 0},
        {"aaa", "aa", 2, -1, Any, -1},              // no overlap with the previous match
        {"", "a", 0, -1, Any, -1},
        {"abc", "", 0, -1, Any, -1},
        {"ab", "abc", 0, -1, Any, -1},
        {"a\r\nb", "\n", 0, -1, Any, -1},           // half a line break is never a match
        {"a\r\nb", "\r", 0, -1, Any, -1},
        {"a\r\nb", "a\r\nb", 0, -1, Any, 0},
        {"a\r\nb", "\r\n", 0, -1, Any, 1},
    };
    for (const Case_ &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 / %2 from %3").arg(QString::fromLatin1(c.text), QString::fromLatin1(c.what)).arg(c.start).toStdString());
        EXPECT_EQ(findNext(QString::fromLatin1(c.text), QString::fromLatin1(c.what), c.start, c.end, c.options), c.expected);
    }
}

TEST(SearchRules, OptionsAndTheSelectionThatStillIsTheMatch)
{
    EXPECT_EQ(findOptions(false, false), 0);
    EXPECT_EQ(findOptions(false, true), 2);
    EXPECT_EQ(findOptions(true, false), 4);
    EXPECT_EQ(findOptions(true, true), 6);

    EXPECT_TRUE(selectionIsMatch("BTN", "btn", Any));
    EXPECT_FALSE(selectionIsMatch("BTN", "btn", Case));
    EXPECT_TRUE(selectionIsMatch("btn", "btn", Case));
    EXPECT_FALSE(selectionIsMatch("btn ", "btn", Any));
    EXPECT_FALSE(selectionIsMatch("", "btn", Any)); // the caret alone is no match
    EXPECT_FALSE(selectionIsMatch("", "", Any));
}

TEST(SearchRules, ReplaceAllAsOneReplacementAfterTheOther)
{
    struct Case_ {
        const char *text, *what, *with;
        int options;
        const char *expected;
        qsizetype count;
    };
    const Case_ cases[] = {
        {"btn BTN Btn", "btn", "BTN", Any, "BTN BTN BTN", 3},
        {"ab ab ab", "ab", "x", Any, "x x x", 3},           // shortening
        {"a btn b", "btn", "BTN", Any, "a BTN b", 1},
        {"abc", "z", "y", Any, "abc", 0},
        {"btn x btn", "btn", "B", Any, "B x B", 2},         // at the start and at the end
        {"aaa", "aa", "b", Any, "ba", 1},                   // overlapping: the second would overlap
        {"aaaa", "aa", "b", Any, "bb", 2},                  // adjacent
        {"a a a", "a", "aaa", Any, "aaa aaa aaa", 3},       // lengthening: inserted text is not searched
        {"xa", "a", "aa", Any, "xaa", 1},
        {"abcabc", "abc", "", Any, "", 2},                  // an empty replacement deletes
        {"Btn btn", "btn", "X", Case, "Btn X", 1},
        {"btn btn1 _btn btn", "btn", "B", Whole, "B btn1 _btn B", 2},
        {"BTN btn", "btn", "x", Both, "BTN x", 1},
        // A whole-word match right behind an inserted text is judged by what was inserted ...
        {"-- -", "-", "a", Whole, "a- a", 2},
        // ... or, after a deletion, by what stood before the deleted match.
        {"-a-a", "-a", "", Whole, "", 2},
        {"-a-a", "-a", "x", Whole, "x-a", 1},
        {"a\r\nb\r\n", "\r\n", " ", Any, "a b ", 2},
        {"a\r\nb", "\n", "x", Any, "a\r\nb", 0},            // half a line break is never replaced
        {"a b", "b", "c\nd", Any, "a c\r\nd", 1},           // inserted line breaks are CR LF
        {"", "a", "b", Any, "", 0},
        {"abc", "", "x", Any, "abc", 0},
    };
    for (const Case_ &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1: %2 -> %3").arg(QString::fromLatin1(c.text), QString::fromLatin1(c.what), QString::fromLatin1(c.with)).toStdString());
        const QString text = QString::fromLatin1(c.text);
        const ReplaceAllPlan plan = planReplaceAll(text, QString::fromLatin1(c.what), QString::fromLatin1(c.with), c.options);
        const QString expected = QString::fromLatin1(c.expected);
        EXPECT_EQ(plan.count(), c.count);
        EXPECT_EQ(applyReplaceAll(text, plan), expected);
        EXPECT_EQ(plan.newLength(text.size()), expected.size());
        // The styled form gives the same text.
        EXPECT_EQ(applyReplaceAll(StyledText::plain(text), plan).text(), expected);
    }
}

TEST(SearchRules, ReplaceAllCaretAndProgress)
{
    // The caret goes to the end of the last inserted text, or 0 when nothing was replaced.
    struct Case_ {
        const char *text, *what, *with;
        qsizetype caret;
    };
    const Case_ cases[] = {
        {"ab ab ab", "ab", "x", 5},        // "x x x|"
        {"ab ab ab z", "ab", "xyz", 11},   // "xyz xyz xyz| z"
        {"ab cd", "ab", "", 0},            // "| cd"
        {"cd ab", "ab", "", 3},            // "cd |"
        {"abc", "z", "y", 0},
    };
    for (const Case_ &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(planReplaceAll(QString::fromLatin1(c.text), QString::fromLatin1(c.what), QString::fromLatin1(c.with), Any).caretAfter(),
                  c.caret);
    }

    QList<qsizetype> heard;
    planReplaceAll("ab ab ab", "ab", "x", Any, [&](qsizetype v) { heard.append(v); });
    EXPECT_EQ(heard, (QList<qsizetype>{1, 4, 7})); // the match position + 1, in the old text
}

TEST(SearchRules, StyledReplaceAllKeepsFormatsOfUntouchedText)
{
    CharFormat red, blue, black;
    red.setColour(Qt::red);
    blue.setColour(Qt::blue);
    StyledText text;
    text.append("BTN", red);
    text.append(" a ", black);
    text.append("BTN\r\n", red);
    text.append("Rem a", blue);

    const auto colours = [](const StyledText &t) {
        QString out;
        for (const StyledRun &r : t.runs())
            out += QString(r.length, r.format.colour == QColor(Qt::red).rgb() ? u'R' : r.format.colour == QColor(Qt::blue).rgb() ? u'B' : u'.');
        return out;
    };
    ASSERT_EQ(colours(text), "RRR...RRRRRBBBBB");

    // Each inserted text takes the format of the first character it replaces.
    const StyledText a = applyReplaceAll(text, planReplaceAll(text.text(), "a", "xyz", Any));
    EXPECT_EQ(a.text(), "BTN xyz BTN\r\nRem xyz");
    EXPECT_EQ(colours(a), "RRR.....RRRRRBBBBBBB");

    const StyledText btn = applyReplaceAll(text, planReplaceAll(text.text(), "btn", "Q", Any));
    EXPECT_EQ(btn.text(), "Q a Q\r\nRem a");
    EXPECT_EQ(colours(btn), "R...RRRBBBBB");

    // A match over two formats takes the first one's; deleting leaves the neighbours as they were.
    const StyledText over = applyReplaceAll(text, planReplaceAll(text.text(), "N a", "-", Any));
    EXPECT_EQ(colours(over), "RRR.RRRRRBBBBB");
    const StyledText gone = applyReplaceAll(text, planReplaceAll(text.text(), " a ", "", Any));
    EXPECT_EQ(gone.text(), "BTNBTN\r\nRem a");
    EXPECT_EQ(colours(gone), "RRRRRRRRBBBBB");

    // Nothing to replace: the very same value.
    const StyledText same = applyReplaceAll(text, planReplaceAll(text.text(), "zz", "y", Any));
    EXPECT_EQ(same, text);
}

TEST(SearchRules, LeadingNumberReadsAsTheLineBoxDoes)
{
    struct Case_ {
        const char *text;
        double value;
    };
    const Case_ cases[] = {
        {"", 0}, {"12", 12}, {"  7", 7}, {"\t3x", 3}, {"2.9", 2.9}, {"abc", 0}, {"-4", -4}, {"+5", 5},
        {"1e2", 100}, {"1e", 1}, {"1e+", 1}, {".5", 0.5}, {"3 4", 3}, {"1,000", 1}, {"0012", 12}, {".", 0},
        {"-", 0}, {"x12", 0},
    };
    for (const Case_ &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_DOUBLE_EQ(leadingNumber(QString::fromLatin1(c.text)), c.value);
    }
    EXPECT_TRUE(std::isinf(leadingNumber("1e999")));
}

TEST(SearchRules, LineToSelectTakesTheWholeLineWithItsBreak)
{
    struct Case_ {
        const char *text, *request;
        std::optional<LineSelection> expected;
    };
    const Case_ cases[] = {
        {"a\r\nbb\r\nccc", "1", LineSelection{1, 0, 3}}, // 10 characters, 3 lines
        {"a\r\nbb\r\nccc", "2", LineSelection{2, 3, 4}},
        {"a\r\nbb\r\nccc", "3", LineSelection{3, 7, 4}},   // the last line to the end of the text, + 1
        {"a\r\nbb\r\nccc", "2.9", LineSelection{2, 3, 4}}, // rounded down
        {"a\r\nbb\r\nccc", " 3 lines", LineSelection{3, 7, 4}},
        {"a\r\nbb\r\nccc", "4", std::nullopt},             // one past the line count
        {"a\r\nbb\r\nccc", "0", std::nullopt},
        {"a\r\nbb\r\nccc", "0.9", std::nullopt},
        {"a\r\nbb\r\nccc", "-1", std::nullopt},
        {"a\r\nbb\r\nccc", "", std::nullopt},
        {"a\r\nbb\r\nccc", "abc", std::nullopt},
        {"a\r\nbb\r\nccc", "99999999999999999999", std::nullopt},
        {"a\r\n", "2", LineSelection{2, 3, 1}},            // the empty line after a final break counts
        {"a\r\n", "3", std::nullopt},
        {"", "1", LineSelection{1, 0, 1}},
        {"", "2", std::nullopt},
    };
    for (const Case_ &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 / %2").arg(QString::fromLatin1(c.text), QString::fromLatin1(c.request)).toStdString());
        const std::optional<LineSelection> got = lineToSelect(QString::fromLatin1(c.text), QString::fromLatin1(c.request));
        ASSERT_EQ(got.has_value(), c.expected.has_value());
        if (got) {
            EXPECT_EQ(got->line, c.expected->line);
            EXPECT_EQ(got->start, c.expected->start);
            EXPECT_EQ(got->length, c.expected->length);
        }
    }
}

TEST(SearchRules, MessagesAsTheUsersKnowThem)
{
    using namespace texts;
    const std::pair<QString, const char *> cases[] = {
        {noSearchText(), "You haven't specified the text to search for"},
        {noSearchTextTitle(), "Please enter text to search"},
        {noText("game.f22"), "game.f22 has no text to highlight."},
        {noTextTitle(1), "No text in joystick file"},
        {noTextTitle(2), "No text in macro file"},
        {notFound("btn", "game.f22"), "\"btn\" not found in game.f22"},
        {notFoundTitle(), "Text not found"},
        {noFurther("btn", "game.m22"), "No further instances of \"btn\" found in game.m22"},
        {noFurtherTitle(), "You found 'em all!"},
        {replaced(0, "game.f22"), "0 replacements were made in game.f22"},
        {replaced(1, "game.f22"), "1 replacements were made in game.f22"},
        {replaced(100000, "big.f22"), "100000 replacements were made in big.f22"},
        {replacedTitle(), "Replaced 'em all for you. Now buy me a drink"},
        {invalidLine(), "The line number is invalid"},
        {invalidLineTitle(), "Check the value you entered!"},
        {lineNotFound(), "Line not found"},
        {lineNotFoundTitle(), "Oops!"},
        {lineNumber(12), "Line no: 12"},
    };
    for (const auto &[got, expected] : cases)
        EXPECT_EQ(got, QString::fromUtf8(expected));
}
