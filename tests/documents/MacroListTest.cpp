/*
 * Exercises MacroList from raw text to per-heading macro lists: splitItems cuts the text into
 * items, parse fills lists[0] with every macro name and one list per heading, and the query
 * methods answer from those lists. headings always begins with an empty entry and "All", so the
 * heading at index i in headings owns lists[i - 1]. The read tests load a fixture and temporary
 * files, and check what survives a failed read.
 */
#include "documents/MacroList.h"
#include "TestSupport.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {
struct SplitCase {
    const char *name;
    const char *text;
    QStringList items;
};

// Runs splitting and parsing back to back so the tests can start from a string instead of a file.
MacroList parsed(const QString &text)
{
    MacroList list;
    list.items = MacroFile::splitItems(text);
    list.parse();
    return list;
}
}

TEST(MacroFileItems, SplitsAtCommasAndLineEnds)
{
    // Commas and CR, LF or CR LF end an item. A quote at an item's start shields commas up to the
    // closing quote or the line end, and text after the closing quote up to the next comma is
    // dropped. Items lose surrounding blanks and tabs, and empty items, empty quotes and a lone
    // tilde are dropped.
    const SplitCase cases[] = {
        {"comma splits a line", "Rem Weapons, guns and bombs", {"Rem Weapons", "guns and bombs"}},
        {"every line end", "a\r\nb\rc\nd", {"a", "b", "c", "d"}},
        {"blank items dropped", "a,,b,\r\n\r\n\n,c,", {"a", "b", "c"}},
        {"blanks and tabs around items", "  \tA = 1 \t,   B = 2  ", {"A = 1", "B = 2"}},
        {"quoted commas", "\"X = a, b\" ignored, c", {"X = a, b", "c"}},
        {"quotes end at the line end", "\"X = a, b\r\nc", {"X = a, b", "c"}},
        {"empty quotes dropped", "\"\", \"~\", d", {"d"}},
        {"a quote inside an item is kept", "say \"hi\", x", {"say \"hi\"", "x"}},
        {"tilde alone dropped", "~\r\n~   \r\n~x", {"~x"}},
        {"several =", "A = B = C", {"A = B = C"}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(MacroFile::splitItems(QString::fromUtf8(c.text)), c.items) << c.name;
}

TEST(MacroListParse, MacrosHeadingsAndComments)
{
    struct Case {
        const char *name;
        const char *text;
        QStringList headings;    // after "", "All"
        QStringList all;         // lists[0]
        QList<QStringList> under; // lists[1..]
    };
    // An item holding "=" is a macro unless it starts with "Rem " in any case or with "~". Its
    // name is the text before the first "=" with trailing blanks cut, but not tabs. A heading is a
    // Rem line, a name line and a closing Rem line with at least one item after them. The name
    // line loses its first three characters, whatever they are, is trimmed, and is then
    // capitalised with the rest in lower case: "Rem    F-16 WEAPONS  " gives "F-16 weapons".
    const Case cases[] = {
        {"remarks only", "Rem one\r\n~ two\r\nthree", {}, {}, {}},
        {"macro then remark on one line", "FIRE = /P a, Rem fires the gun", {}, {"FIRE"}, {}},
        {"remark then macro on one line", "Rem Weapons, guns = x", {}, {"guns"}, {}},
        {"empty name", "= x", {}, {""}, {}},
        {"Rem without blank is a macro", "Rem=x", {}, {"Rem"}, {}},
        {"comments holding = are no macros", "rem a = b\r\n~c = d\r\nREM e=f", {}, {}, {}},
        {"several = name before the first", "A  = B = C", {}, {"A"}, {}},
        {"only blanks are cut from names", "\tTAB\t = x", {}, {"TAB\t"}, {}},
        {"lone dash line is a remark", "Rem ----\r\nX = 1", {}, {"X"}, {}},
        {"heading block", "A = 1\r\nRem -----\r\nRem    F-16 WEAPONS  \r\nRem -----\r\nB = 2\r\nc = 3",
         {"F-16 weapons"}, {"A", "B", "c"}, {{"B", "c"}}},
        {"middle line loses three characters whatever they are",
         "Rem -----\r\nWeapons\r\nRem -----\r\nX = 1", {"Pons"}, {"X"}, {{"X"}}},
        {"short name item stays whole", "Rem --\r\nab\r\nREM --\r\nX = 1", {"Ab"}, {"X"}, {{"X"}}},
        {"name of three characters gives an empty heading", "rem --\r\nRem\r\nrem --\r\nX = 1",
         {""}, {"X"}, {{"X"}}},
        {"closing line last in file is no heading", "X = 1\r\nRem --\r\nRem Late\r\nRem --", {}, {"X"}, {}},
        {"two headings and a repeated macro",
         "Rem --\r\nRem Air\r\nRem --\r\nb = 1\r\nA = 2\r\nRem --\r\nRem Ground\r\nRem --\r\nb = 3",
         {"Air", "Ground"}, {"A", "b", "b"}, {{"A", "b"}, {"b"}}},
        {"box title", "~\xC3\x89\xC3\x8D\xC3\x8D\xC3\x8D\xC3\x8D\xC3\x8D\r\n~\xC2\xBA  Radio  \xC2\xBA\r\n"
                      "~\xC3\x88\xC3\x8D\xC3\x8D\xC3\x8D\xC3\x8D\r\nCALL = c",
         {"Radio"}, {"CALL"}, {{"CALL"}}},
        {"box title in lower-case letters", "~\xC3\xA9\xC3\xAD\xC3\xAD\xC3\xAD\xC3\xAD\r\n~\xC2\xBA" "comms\r\n"
                                            "~\xC3\xA8\xC3\xAD\xC3\xAD\xC3\xAD\xC3\xAD\r\nX = 1",
         {"Comms"}, {"X"}, {{"X"}}},
        {"box frame broken is a comment", "~\xC3\x89\xC3\x8D\xC3\x8D\r\n~\xC2\xBARadio\r\n"
                                          "~\xC3\x88\xC3\x8D\xC3\x8D\xC3\x8D\xC3\x8D\r\nX = 1",
         {}, {"X"}, {}},
    };
    for (const auto &c : cases) {
        const MacroList list = parsed(QString::fromUtf8(c.text));
        EXPECT_EQ(list.headings, QStringList({"", "All"}) + c.headings) << c.name;
        // ASSERT ends the test before lists is indexed past its end.
        ASSERT_EQ(list.lists.size(), 1 + c.headings.size()) << c.name;
        EXPECT_EQ(list.lists[0], c.all) << c.name;
        for (qsizetype k = 0; k < c.under.size(); ++k)
            EXPECT_EQ(list.lists[k + 1], c.under[k]) << c.name << " heading " << k;
    }
}

TEST(MacroListParse, HeadingNameItemIsRewrittenToTheBareName)
{
    // The dash lines stay as written; only the name line is rewritten, losing its "Rem" and
    // surrounding blanks.
    const MacroList list = parsed("Rem --\r\nRem    Guns   \r\nRem --\r\nX = 1");
    EXPECT_EQ(list.items, QStringList({"Rem --", "Guns", "Rem --", "X = 1"}));
}

TEST(MacroListParse, SortedCaseInsensitiveAndHeadingBox)
{
    // Sorting ignores case, with Alpha, written first, before alpha. The heading "zoo" is kept
    // even though no macro follows it before the next heading.
    const MacroList list = parsed("zeta = 1, Alpha = 2, beta = 3, alpha = 4\r\n"
                                  "Rem --\r\nRem zoo\r\nRem --\r\nRem --\r\nRem all\r\nRem --\r\nQ = 1\r\n"
                                  "Rem --\r\nRem Bravo\r\nRem --\r\nR = 2");
    EXPECT_EQ(list.lists[0], QStringList({"Alpha", "alpha", "beta", "Q", "R", "zeta"}));
    EXPECT_EQ(list.headingBoxEntries(), QStringList({"All", "All", "Bravo", "Zoo"}));
    // The heading named "all" sorts after the built-in entry and wins it.
    EXPECT_EQ(list.allHeadingIndex(), 1);
    // Names match in any case, and the built-in All maps to lists[0] beside the file's heading
    // named all at list 2.
    EXPECT_EQ(list.listsForHeading("All"), QList<int>({0, 2}));
    EXPECT_EQ(list.listsForHeading("bravo"), QList<int>({3}));
    // The counts cover every macro in lists[0] and only the file's headings, not the two built-in
    // entries.
    EXPECT_EQ(list.summary(), "Contains 6 macros and 3 macro headings");

    MacroList empty = parsed("Rem nothing here");
    EXPECT_EQ(empty.headingBoxEntries(), QStringList({"All"}));
    EXPECT_EQ(empty.allHeadingIndex(), 0);
    EXPECT_EQ(empty.summary(), "Contains 0 macros and 0 macro headings");
    // clear leaves a single empty heading, so the box is empty and there is no All index, while
    // items remain.
    empty.clear();
    EXPECT_EQ(empty.headings, QStringList({""}));
    EXPECT_EQ(empty.headingBoxEntries(), QStringList());
    EXPECT_EQ(empty.allHeadingIndex(), -1);
    EXPECT_FALSE(empty.items.isEmpty()); // items outlive a clear
    EXPECT_EQ(empty.IsMacroListChanged, 1);
}

TEST(MacroListParse, DefinitionShownForAPickedName)
{
    // definitionOf takes the first item whose name before "=" equals the name exactly in case.
    // With no such macro, it falls back to the first item containing the name anywhere, even a
    // remark.
    const MacroList list = parsed("Rem FIRE = old\r\nFIREALL = a b c\r\nFIRE = x\r\nFIRE = again\r\nLAUNCH = FIRE x");
    const auto shown = [&](const QString &name) {
        const qsizetype i = list.definitionOf(name);
        return i < 0 ? QString() : list.items[i];
    };
    EXPECT_EQ(shown("FIRE"), "FIRE = x");          // the exact name, not FIREALL before it
    EXPECT_EQ(shown("FIREALL"), "FIREALL = a b c");
    EXPECT_EQ(shown("FIR"), "Rem FIRE = old");     // no such name: the first item holding it
    EXPECT_EQ(shown("fire"), QString());           // case-sensitive
    EXPECT_EQ(shown("NOPE"), QString());
    // An empty name gets no containment fallback, yet it still finds a macro whose name is empty,
    // as the next line shows.
    EXPECT_EQ(shown(""), QString());
    EXPECT_EQ(parsed("A = 1, = empty").definitionOf(""), 1);
}

TEST(MacroListRead, MacroFileWrittenOnWindows)
{
    MacroList list;
    const auto r = list.readAndParse(fixture("macro_windows.m22"));
    ASSERT_TRUE(r.found && r.ok);
    EXPECT_EQ(list.headings, QStringList({"", "All", "Radio", "F-16 weapons"}));
    // Headings keep their file order, while each list is sorted ignoring case, so zoom follows
    // LBL.
    EXPECT_EQ(list.lists[0], QStringList({"COMM1", "COMM2", "FIRE", "FIREALL", "LBL", "zoom"}));
    EXPECT_EQ(list.lists[1], QStringList({"COMM1", "COMM2"}));
    EXPECT_EQ(list.lists[2], QStringList({"FIRE", "FIREALL", "LBL", "zoom"}));
    // The quoted item keeps its comma and its accented letter, byte 0xE9 read as Windows-1252.
    EXPECT_TRUE(list.items.contains(QString::fromUtf8("LBL = 'caf\xC3\xA9, please'")));
    EXPECT_FALSE(list.items.contains(""));
}

TEST(MacroListRead, MissingFileKeepsThePreviousItems)
{
    TempProgramFolder dir;
    const QString path = dir.file("a.m22");
    writeBytes(path, "A = 1\r\nB = 2\r\n");
    MacroList list;
    list.readAndParse(path);
    QFile::remove(path);
    list.clear();
    // The failed read reports found false, yet the lists come back: the items from the earlier
    // read are parsed again. A folder path is not found either.
    const auto r = list.readAndParse(path);
    EXPECT_FALSE(r.found);
    EXPECT_EQ(list.lists[0], QStringList({"A", "B"}));

    const auto folder = list.readAndParse(dir.path());
    EXPECT_FALSE(folder.found);
}

TEST(MacroListRead, HundredThousandMacros)
{
    TempProgramFolder dir;
    const QString path = dir.file("big.m22");
    QByteArray bytes;
    // Every thousandth macro opens a three-line heading, giving 100 headings of 1000 macros and
    // 300 extra items.
    for (int i = 0; i < 100000; ++i) {
        if (i % 1000 == 0)
            bytes += "Rem ----------\r\nRem   Group " + QByteArray::number(i / 1000) + "\r\nRem ----------\r\n";
        bytes += "M" + QByteArray::number(i) + " = /H 'x' " + QByteArray::number(i) + "\r\n";
    }
    writeBytes(path, bytes);
    MacroList list;
    ASSERT_TRUE(list.readAndParse(path).ok);
    EXPECT_EQ(list.macroCount(), 100000);
    EXPECT_EQ(list.headingCount(), 100);
    EXPECT_EQ(list.lists[100].size(), 1000);
    // As strings, M99999 sorts last among M99000 to M99999.
    EXPECT_EQ(list.lists[100].last(), "M99999");
    EXPECT_EQ(list.items.size(), 100000 + 300);
    EXPECT_EQ(list.items[list.definitionOf("M99999")], "M99999 = /H 'x' 99999");
}
