// The Preferences pages' rules as tables: number boxes, hardware, colour sample, custom applications
// and favourites.
#include "preferences/rules/PreferencesRules.h"
#include "documents/DocumentPaths.h"

#include <gtest/gtest.h>

using namespace PrefsRules;

// Each case pairs a text with the number its start reads as and whether that number overflowed.
// Leading spaces and a sign are skipped, and reading stops at the first character that cannot
// continue the number: "12 34" gives 12 and "25.7abc" gives 25.7. An exponent with no digits is
// left off, so "1e" gives 1. "1e999" gives 0 with the flag set.
TEST(PrefsRules, LeadingNumberReadsWhatTheTextBeginsWith)
{
    struct Case {
        const char *text;
        double value;
        bool tooLarge;
    } cases[] = {
        {"", 0, false},          {"abc", 0, false},       {"  42", 42, false},   {"2.9", 2.9, false},
        {"-3x", -3, false},      {"+7", 7, false},        {"1e3", 1000, false},  {"1e", 1, false},
        {".5", 0.5, false},      {"-", 0, false},         {"12 34", 12, false},  {"1e999", 0, true},
        {"25.7abc", 25.7, false},
    };
    for (const Case &c : cases) {
        // Starts false for each case; every case but the overflowing one expects it still false
        // afterwards.
        bool tooLarge = false;
        EXPECT_DOUBLE_EQ(leadingNumber(QString::fromLatin1(c.text), &tooLarge), c.value) << c.text;
        EXPECT_EQ(tooLarge, c.tooLarge) << c.text;
    }
}

// Each case gives the minutes the rule keeps, the text it writes back into the box (or none),
// whether Enabled is unticked and whether a message is shown. Empty text keeps 10 and unticks
// without touching the box. Text that reads below 1 or not at all gives 1 and rewrites the box.
// "2.9" is cut down to 2. Anything past 32767 either way, or overflowing, gives 10, rewrites the
// box and shows the message.
TEST(PrefsRules, MinutesRuleKeepsOneTo32767)
{
    struct Case {
        const char *text;
        int minutes;
        const char *box; // nullptr: left as typed
        bool untick, message;
    } cases[] = {
        {"", 10, nullptr, true, false},      {"5", 5, nullptr, false, false},   {"2.9", 2, nullptr, false, false},
        {"0", 1, "1", false, false},         {"-", 1, "1", false, false},       {"x", 1, "1", false, false},
        {"-4", 1, "1", false, false},        {"32767", 32767, nullptr, false, false},
        {"40000", 10, "10", false, true},    {"-40000", 10, "10", false, true}, {"1e999", 10, "10", false, true},
    };
    for (const Case &c : cases) {
        const MinutesResult r = minutesRule(QString::fromLatin1(c.text));
        EXPECT_EQ(r.autoSaveTime, c.minutes) << c.text;
        // The presence of a written-back text must match the table exactly; the guard below only
        // keeps a missing value from being dereferenced.
        EXPECT_EQ(r.boxText.has_value(), c.box != nullptr) << c.text;
        if (c.box && r.boxText) {
            EXPECT_EQ(*r.boxText, QString::fromLatin1(c.box)) << c.text;
        }
        EXPECT_EQ(r.untickEnabled, c.untick) << c.text;
        EXPECT_EQ(r.showMessage, c.message) << c.text;
    }
    // Leaving an empty box writes "10" into it; leaving a box that holds a number writes nothing.
    EXPECT_EQ(minutesOnLostFocus(QString()), QStringLiteral("10"));
    EXPECT_EQ(minutesOnLostFocus(QStringLiteral("3")), std::nullopt);
}

// undoRule cuts the number down and holds it to 10..30000, so 0, negatives and unreadable text all
// give 10. undoAtClosing rounds halves to the even neighbour first: "10.5" gives 10, "11.5" gives
// 12 and "25.7" gives 26. delayRule cuts down and gives 60 for anything outside 1..32767, so
// "32767" stays while "40000" gives 60.
TEST(PrefsRules, UndoAndDelayRules)
{
    struct Case {
        const char *text;
        int undo, undoClosing, delay;
    } cases[] = {
        {"5", 10, 10, 5},         {"99999", 30000, 30000, 60}, {"", 10, 10, 60},     {"abc", 10, 10, 60},
        {"25.7", 25, 26, 25},     {"10.5", 10, 10, 10},        {"11.5", 11, 12, 11}, {"0", 10, 10, 60},
        {"-3", 10, 10, 60},       {"40000", 30000, 30000, 60}, {"32767", 30000, 30000, 32767},
    };
    for (const Case &c : cases) {
        const QString t = QString::fromLatin1(c.text);
        EXPECT_EQ(undoRule(t), c.undo) << c.text;
        EXPECT_EQ(undoAtClosing(t), c.undoClosing) << c.text;
        EXPECT_EQ(delayRule(t), c.delay) << c.text;
    }
}

// Indexes 0 to 4 each give a pair, and 2, 3 and 4 share "adv"/"mdf". Indexes outside that range
// give no pair, so whatever pair is stored stays.
TEST(PrefsRules, JoystickGivesTheExtensionPair)
{
    struct Case {
        int joy;
        const char *joystick, *macro; // nullptr: the pair stays
    } cases[] = {{0, "f22", "m22"}, {1, "b50", "m50"}, {2, "adv", "mdf"}, {3, "adv", "mdf"},
                 {4, "adv", "mdf"}, {-1, nullptr, nullptr}, {7, nullptr, nullptr}};
    for (const Case &c : cases) {
        const auto pair = Documents::extensionsForJoyName(c.joy);
        // ASSERT ends the whole test at a mismatch, so the dereference below never meets an empty
        // optional.
        ASSERT_EQ(pair.has_value(), c.joystick != nullptr) << c.joy;
        if (pair) {
            EXPECT_EQ(pair->JoystickExtension, QString::fromLatin1(c.joystick));
            EXPECT_EQ(pair->MacroExtension, QString::fromLatin1(c.macro));
        }
    }
    // Five names, one for each index that gives a pair.
    EXPECT_EQ(joystickNames().size(), 5);
}

namespace {
// The sample coloured by every element applied in the page's order, one letter per character:
// B buttons, / slash, R raw, M miscellaneous, C rem, . uncoloured; line ends dropped.
QStringList sampleLetters()
{
    const QString text = sampleText();
    // Every character starts as '.', so one that no element claims reads as uncoloured.
    QString letters(text.size(), u'.');
    const struct {
        const char *item;
        QChar letter;
    } items[] = {{"Buttons", u'B'}, {"Slash modifiers", u'/'}, {"Raw statements", u'R'},
                 {"Miscellaneous", u'M'}, {"Rem statements", u'C'}, {"Background", u'?'}, {"Macro Background", u'?'}};
    // Elements are applied in the table's order, and a later element's letter overwrites an
    // earlier one where spans overlap. The two background items get '?', which no expected line
    // contains, because they give no spans.
    for (const auto &i : items)
        for (const ColourSpan &s : colourSpans(text, QString::fromLatin1(i.item), 1))
            for (qsizetype k = s.start; k < s.start + s.length; ++k)
                letters[k] = i.letter;
    QStringList lines;
    qsizetype from = 0;
    // Only the text before each CR LF becomes a line, so anything after the last one is dropped.
    // Nothing is lost because the sample ends with CR LF, as the test below checks.
    for (qsizetype at = text.indexOf(QStringLiteral("\r\n")); at >= 0; at = text.indexOf(QStringLiteral("\r\n"), from)) {
        lines << letters.mid(from, at - from);
        // Skips the two characters of the line end.
        from = at + 2;
    }
    return lines;
}
}

// The sample's eleven lines, lettered as in sampleLetters. Rows of 45 'C' are rem rule lines, and
// the commented rows show how BTN, "/x" pairs, "RAW (" with its ")" and a trailing rem are
// claimed.
TEST(PrefsRules, SampleIsColouredAsTheFileWouldBe)
{
    const QStringList lines = sampleLetters();
    ASSERT_EQ(lines.size(), 11);
    const QString rule = QString(45, u'C');
    const QStringList expected{
        rule,
        QString(28, u'C'),
        rule,
        QStringLiteral("MMM...."),
        QStringLiteral("MMMM........."),
        QStringLiteral("MMM.............................."),
        rule,
        // "BTN T2 /I Chaff /O Flare"
        QStringLiteral("BBBBBB.//.......//......"),
        // "BTN T4 /P RAW (#5B) /R RAW (#F0 #5B)    rem tail right"
        QStringLiteral("BBBBBB.//.RRRRR...R.//.RRRRR.......R....CCCCCCCCCCCCCC"),
        // "BTN H1U  /T /N FrontNoCockpit  /T /N Front"
        QStringLiteral("BBBBBBB..//.//.................//.//......"),
        QStringLiteral("MMMM..."),
    };
    for (int i = 0; i < 11; ++i)
        EXPECT_EQ(lines[i], expected[i]) << "line " << i + 1;
    // Backs sampleLetters' dropping of text after the last line end.
    EXPECT_TRUE(sampleText().endsWith(QStringLiteral("Rate 20\r\n")));
    // The seven items in alphabetical order.
    EXPECT_EQ(sortedColourItems(),
              (QStringList{"Background", "Buttons", "Macro Background", "Miscellaneous", "Raw statements",
                           "Rem statements", "Slash modifiers"}));
}

// A span is {start, length, colour}, where colour is whatever was passed in.
TEST(PrefsRules, ColourSpansAtTheTextsEdges)
{
    // A BTN at the very end, a RAW without its ")", a "~" comment and a slash as the last character.
    EXPECT_EQ(colourSpans(QStringLiteral("x BTN"), QStringLiteral("Buttons"), 5), (QList<ColourSpan>{{2, 3, 5}}));
    // The first "RAW (" is unclosed and still coloured over five characters. The second "RAW (" at
    // 8 is not matched at all, and only the ")" at 15 is coloured.
    EXPECT_EQ(colourSpans(QStringLiteral("RAW (#1 RAW (#2)"), QStringLiteral("Raw statements"), 5),
              (QList<ColourSpan>{{0, 5, 5}, {15, 1, 5}}));
    // A "~" comment runs from the "~" to just before CR LF: six characters from position 2.
    EXPECT_EQ(colourSpans(QStringLiteral("a ~ note\r\nb"), QStringLiteral("Rem statements"), 5),
              (QList<ColourSpan>{{2, 6, 5}}));
    EXPECT_EQ(colourSpans(QStringLiteral("a /"), QStringLiteral("Slash modifiers"), 5), (QList<ColourSpan>{{2, 1, 5}}));
    // Background names no element of the text, so it colours nothing.
    EXPECT_TRUE(colourSpans(QStringLiteral("BTN"), QStringLiteral("Background"), 5).isEmpty());
}

// Halves go to the even neighbour (10.5 to 10, 11.5 to 12); other values go to the nearest whole
// number.
TEST(PrefsRules, FontSizesRoundToTheEvenNumber)
{
    EXPECT_EQ(roundedFontSize(10.5), 10);
    EXPECT_EQ(roundedFontSize(11.5), 12);
    EXPECT_EQ(roundedFontSize(9.4), 9);
}

TEST(PrefsRules, PrefixQuestionsNeedAWindowsFolder)
{
    // On Linux there is none: nothing is ever asked.
    EXPECT_FALSE(appletQuestion(QStringLiteral("/x/joy.cpl"), QString()));
    EXPECT_FALSE(helpFileQuestion(QStringLiteral("/x/f22.hlp"), QString()));

    // Given in upper case, the folder comes back lower-cased in the prefix, followed by
    // "control.exe " with a trailing space.
    const QString w = QStringLiteral("C:\\WINDOWS");
    const auto q = appletQuestion(QStringLiteral("c:\\windows\\system\\joy.cpl"), w);
    ASSERT_TRUE(q);
    EXPECT_EQ(q->prefix, QStringLiteral("c:\\windows\\control.exe "));
    EXPECT_EQ(q->title, QStringLiteral("Information for using control panel applets"));
    EXPECT_TRUE(q->text.endsWith(QStringLiteral(
        "to your path so that it looks like this: c:\\windows\\control.exe c:\\windows\\system\\joy.cpl. Would you "
        "like me to do this for you now?")));
    // A command already carrying its prefix asks nothing, and neither does any other file. The
    // table also shows that an upper-case ".CPL" raises no applet question.
    struct Case {
        const char *command;
        bool applet, help;
    } cases[] = {{"a.CPL", false, false},
                 {"c:\\windows\\control.exe a.cpl", false, false},
                 {"f22.hlp", false, true},
                 {"c:\\windows\\winhlp32.exe f22.hlp", false, false},
                 {"game.exe", false, false}};
    for (const Case &c : cases) {
        EXPECT_EQ(appletQuestion(QString::fromLatin1(c.command), w).has_value(), c.applet) << c.command;
        EXPECT_EQ(helpFileQuestion(QString::fromLatin1(c.command), w).has_value(), c.help) << c.command;
    }
}

// withTrailingSlash adds "/" only when it is missing. folderPart keeps everything up to and
// including the last "/" and is empty without one. withoutLineBreaks drops CR and LF alike.
TEST(PrefsRules, PathsAndFilters)
{
    EXPECT_EQ(withTrailingSlash(QStringLiteral("/home/Pilot/Progs")), QStringLiteral("/home/Pilot/Progs/"));
    EXPECT_EQ(withTrailingSlash(QStringLiteral("/")), QStringLiteral("/"));
    EXPECT_EQ(folderPart(QStringLiteral("/games/F22/run.sh")), QStringLiteral("/games/F22/"));
    EXPECT_EQ(folderPart(QStringLiteral("run.sh")), QString());
    EXPECT_EQ(withoutLineBreaks(QStringLiteral("a\r\nb\nc")), QStringLiteral("abc"));
    // qtFilter turns "description|patterns" pairs into Qt's ";;" list. "All files (*.*)" becomes
    // "All files (*)" and comes first, a description without patterns gets them appended with ";"
    // turned into spaces, and a lone pair is kept as it is.
    EXPECT_EQ(qtFilter(QStringLiteral("Executables (*.exe)|*.exe|All files (*.*)|*.*")),
              QStringLiteral("All files (*);;Executables (*.exe)"));
    EXPECT_EQ(qtFilter(QStringLiteral("Picture files|*.bmp;*.jpg|All files (*.*)|*.*")),
              QStringLiteral("All files (*);;Picture files (*.bmp *.jpg)"));
    EXPECT_EQ(qtFilter(QStringLiteral("Joystick file (*.f22)|*.f22")), QStringLiteral("Joystick file (*.f22)"));
}

// Renaming an entry carries the start-up name along only in the first case; the other three leave
// it as it was.
TEST(PrefsRules, RenamingTheStartUpFavouriteRenamesWhatStartsUp)
{
    struct Case {
        QStringList names;
        QString toLoad;
        int index;
        QString newName;
        QString toLoadAfter;
    } cases[] = {
        {{"Falcon", "Longbow"}, "Falcon", 0, "Viper", "Viper"},      // the start-up one: it follows
        {{"Falcon", "Longbow"}, "Falcon", 1, "Hornet", "Falcon"},    // another one: nothing follows
        {{"Falcon", "Falcon"}, "Falcon", 1, "Viper", "Falcon"},      // two of that name: the other still starts
        {{"Falcon", "Longbow"}, "", 0, "Viper", ""},                 // none chosen: none chosen
    };
    for (const Case &c : cases) {
        FavouriteList list;
        // request is called once per name, from the highest number down, with placeholder names.
        // setEntry then gives each index its case name, so only those names reach renameFavourite.
        for (qsizetype i = c.names.size() - 1; i >= 0; --i)
            list.request({QString::number(i), QStringLiteral("/a.f22"), QStringLiteral("/a.m22")});
        for (int i = 0; i < c.names.size(); ++i)
            list.setEntry(i, {c.names[i], QStringLiteral("/a.f22"), QStringLiteral("/a.m22")});
        // Set after the entries are in place and before the rename reads it.
        list.nameToLoad = c.toLoad;
        renameFavourite(list, c.index, c.newName);
        EXPECT_EQ(list.entries().at(c.index).name, c.newName);
        EXPECT_EQ(list.nameToLoad, c.toLoadAfter) << c.index;
    }
}
