/*
 * Checks the joystick-text queries that decide which macros are used: whole-word matching in any
 * case, one tick per list entry, whether there is text to analyse, and locating a button's
 * statement. Each whole-word row is also run through TextSearch::find, so both must agree on word
 * edges, including hyphens and non-ASCII letters. The last test shows that the progress callback
 * does not change the ticks.
 */
#include "documents/MacroQueries.h"
#include "platform/TextSearch.h"

#include <gtest/gtest.h>

using namespace MacroQueries;

TEST(MacroQueries, UsedMacrosAreWholeWordsInAnyCase)
{
    struct Case {
        const char *joystick;
        const char *name;
        bool used;
    };
    // A letter, digit or underscore next to the name stops a match, while brackets, blanks and
    // line ends don't. A hyphen inside the name is matched as written, and an empty name is never
    // used.
    const Case cases[] = {
        {"BTN S1 fire", "FIRE", true},
        {"BTN S1 FIRE2", "FIRE", false},
        {"BTN S1 XFIRE", "FIRE", false},
        {"BTN S1 MY_FIRE", "FIRE", false},
        {"Rem uses FIRE only here", "FIRE", true},
        {"BTN S1 /P FIRE\r\n/R x", "FIRE", true},
        {"(FIRE)", "FIRE", true},
        {"BTN S1 F-16 x", "F-16", true},
        {"BTN S1 XF-16 x", "F-16", false},
        {"BTN S1 F-16X", "F-16", false},
        {"BTN S1 F-16 F-16X", "F-16", true},
        {"anything", "", false},
        {"BTN S1 caf\xC3\xA9", "CAF\xC3\x89", true},
        {"BTN S1 caf\xC3\xA9", "CAF", false},
    };
    for (const auto &c : cases) {
        const QString text = QString::fromUtf8(c.joystick), name = QString::fromUtf8(c.name);
        EXPECT_EQ(JoystickWords(text).uses(name), c.used) << c.joystick << " / " << c.name;
        EXPECT_EQ(TextSearch::find(text, name, 0, -1, TextSearch::WholeWord) >= 0, c.used) << c.joystick << " / " << c.name;
    }
}

TEST(MacroQueries, TicksPerListEntry)
{
    const QList<QStringList> lists = {{"FIRE", "fire", "LAND", "GEAR"}, {"FIRE"}, {}};
    // Ticks mirror the shape of lists, one bool per entry. FIRE and fire are both ticked by
    // "Fire", and GEAR is ticked by "gear" even though GEAR2 also appears.
    const auto ticks = usedMacroTicks(lists, "BTN S1 Fire\r\nBTN S2 GEAR2 gear");
    EXPECT_EQ(ticks, (QList<QList<bool>>{{true, true, false, true}, {true}, {}}));
}

TEST(MacroQueries, WhatCanBeAnalysed)
{
    // An empty or blank-only joystick text, or an empty macro text, leaves nothing to analyse.
    EXPECT_TRUE(hasTextToAnalyse("BTN S1 FIRE", "FIRE = x"));  // all capitals is normal
    EXPECT_FALSE(hasTextToAnalyse("", "FIRE = x"));
    EXPECT_FALSE(hasTextToAnalyse(" \r\n\t", "FIRE = x"));
    EXPECT_FALSE(hasTextToAnalyse("BTN S1 FIRE", ""));
}

TEST(MacroQueries, ButtonStatement)
{
    const QString text = "Rem x\r\nBTN S1 /P FIRE\r\n   /R LAND  \r\nBTN S2 GEAR\r\nrng 1 2 x";
    // The statement starts at the button name, matched in any case but only as a whole word, and
    // ends before the next BTN, with trailing blanks and the line end cut.
    const auto s1 = buttonStatement(text, "s1");
    ASSERT_TRUE(s1);
    EXPECT_EQ(text.mid(s1->start, s1->length), "S1 /P FIRE\r\n   /R LAND");
    // RNG is exact case, so the lower-case rng does not end S2's statement.
    const auto s2 = buttonStatement(text, "S2");
    ASSERT_TRUE(s2);
    EXPECT_EQ(text.mid(s2->start, s2->length), "S2 GEAR\r\nrng 1 2 x");
    EXPECT_FALSE(buttonStatement(text, "S3"));
    EXPECT_FALSE(buttonStatement(text, "S"));
}

TEST(MacroQueries, LongTextLetsTheCallerInWithoutChangingTheTicks)
{
    QString text;
    // Over 300 KiB of text is enough for the callback to be called. The ticks must then equal
    // those from a run with no callback, as the check below shows.
    while (text.size() < 300 * 1024)
        text += QStringLiteral("BTN S1 /P Fire x\r\n");
    text += QStringLiteral("BTN S2 /P LAST caf\u00C9");
    const QList<QStringList> lists = {{"fire", "last", "CAF\u00E9", "F-16", "never"}, {"LAST"}};
    int calls = 0;
    const auto ticks = usedMacroTicks(lists, text, [&] { ++calls; });
    EXPECT_EQ(ticks, (QList<QList<bool>>{{true, true, true, false, false}, {true}}));
    EXPECT_EQ(ticks, usedMacroTicks(lists, text));
    // Let in while the words are gathered, not only between the names.
    calls = 0;
    EXPECT_EQ(usedMacroTicks({{"fire"}}, text, [&] { ++calls; }), (QList<QList<bool>>{{true}}));
    EXPECT_GE(calls, 4);
}
