#include "platform/TextSearch.h"

#include <gtest/gtest.h>

using namespace TextSearch;

TEST(TextSearch, FindWithOptionsAndBounds)
{
    const QString text = QStringLiteral("FIRE2 FIRE_A fire\r\nCMPLT(1) cmplt( FIRE");
    //                                   0     6      13   17  19       28     35
    const struct {
        const char *what;
        qsizetype start, end;
        int options;
        qsizetype expected;
    } cases[] = {
        {"FIRE", 0, -1, AnyCase, 0},
        {"FIRE", 0, -1, WholeWord, 13},            // not in FIRE2 nor FIRE_A
        {"FIRE", 0, -1, WholeWord | MatchCase, 35}, // "fire" differs in case
        {"fire", 1, -1, MatchCase, 13},
        {"CMPLT", 0, -1, WholeWord | MatchCase, 19}, // "(" is no word character
        {"cmplt", 20, -1, WholeWord | MatchCase, 28},
        {"FIRE", 14, 38, AnyCase, -1},   // the last one would end past the end bound
        {"FIRE", 14, 39, AnyCase, 35},
        {"FIRE", 13, 17, WholeWord, 13}, // exactly the range
        {"\r\n", 0, -1, AnyCase, 17},
        {"FIRE", 40, -1, AnyCase, -1},
        {"FIRE", -5, 4, AnyCase, 0},
        {"FIRE", 3, 2, AnyCase, -1},
        {"", 0, -1, AnyCase, -1},
        {"FIRE_A", 0, -1, WholeWord, 6},
        {"A fire", 0, -1, WholeWord, -1}, // "_" before the "A" is a word character
    };
    for (const auto &c : cases)
        EXPECT_EQ(find(text, QString::fromLatin1(c.what), c.start, c.end, c.options), c.expected)
            << c.what << " " << c.start << " " << c.end << " " << c.options;
}

TEST(TextSearch, SpanAndLines)
{
    const QString text = QStringLiteral("BTN S1\r\n/P x\rlone\nLF");
    EXPECT_EQ(spanTo(text, 0, QStringLiteral(" ")), 3);
    EXPECT_EQ(spanTo(text, 4, QStringLiteral(" ")), 10); // over the line end
    EXPECT_EQ(spanTo(text, 4, QStringLiteral("\r\n")), 6);
    EXPECT_EQ(spanTo(text, 11, QStringLiteral("#")), text.size());
    EXPECT_EQ(spanTo(text, 99, QStringLiteral(" ")), text.size());

    const LineIndex index(text);
    EXPECT_EQ(index.lineCount(), 4);
    for (const auto &[pos, line] : {std::pair{0, 0}, {6, 0}, {7, 0}, {8, 1}, {12, 1}, {13, 2}, {17, 2}, {18, 3}, {20, 3}}) {
        EXPECT_EQ(lineOf(text, pos), line) << pos;
        EXPECT_EQ(index.lineOf(pos), line) << pos;
    }
    EXPECT_EQ(index.lineStart(1), 8);
    EXPECT_EQ(index.lineLength(1), 4);
    EXPECT_EQ(index.lineStart(4), -1);
}

TEST(TextSearch, RepeatedSearchesStayLinear)
{
    // Whole-word search over a megabyte of near misses must not rescan: a quadratic search
    // would run into the test's time-out here.
    const QString text = QString(QStringLiteral("FIRE_")).repeated(200000) + QStringLiteral(" FIRE");
    EXPECT_EQ(find(text, QStringLiteral("FIRE"), 0, -1, WholeWord), text.size() - 4);
    const QString noMatch = QString(1 << 20, u'a');
    EXPECT_EQ(find(noMatch, QString(500, u'a') + u'b', 0), -1);
}
