/*
 * Tests colourKeywords, which runs a table of passes over a text and returns colour runs, against
 * the joystick, macro and template tables. Colours are mapped to letters, so each expected result
 * is a string with one letter per character. Besides fixed cases, the tests check that runs tile
 * the text, and that observer status texts and progress values follow the passes. BoxModel, a
 * direct per-character simulation, must agree with the engine on thousands of random texts. Very
 * long repetitive lines must colour completely, and each table's keywords, order, find options and
 * colours must match lists written out here.
 */
#include "colouring/KeywordColouring.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>

using namespace colouring;

// PrintTo placed in Qt's namespace is found by argument-dependent lookup, so gtest prints QString
// values in failure messages as quoted text.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }
QT_END_NAMESPACE

namespace {

// Small distinct values stand for the scheme's colours, so a colouring reads as one letter per character:
// "." black, "B" BTNColour, "/" SlashColour, "R" RAWColour, "M" MiscellaneousColour, "C" RemStatements.
const PassColours letters = PassColours::of(1, 2, 3, 4, 5);
// Indexed by the colour value, so 0 gives "." and 1 to 5 give the scheme letters; the colours used
// with it must stay within 0 to 5.
const char maskLetter[] = ".B/RMC";

QString mask(const QList<ColourRun> &runs)
{
    QString out;
    // Each run expands to run.length copies of its letter. The mask matches the text's length only
    // when the runs cover it exactly, which RunsCoverTheTextAndNeighboursDiffer checks.
    for (const ColourRun &r : runs)
        out += QString(r.length, QChar::fromLatin1(maskLetter[r.colour]));
    return out;
}

QString coloured(const QString &text, std::span<const PassRow> table)
{
    return mask(colourKeywords(text, table, letters));
}

struct Case {
    const char *text;
    const char *joystick;
    const char *macro;     // nullptr: as the joystick file
    const char *templ;     // nullptr: as the joystick file
};

// Texts use \r\n line breaks; each mask has one letter per character, the line break's two included.
const Case cases[] = {
    // brackets: only the keyword and the ")" take the colour
    {"DLY(60)", "RRRR..R", nullptr, nullptr},
    {"RAW (12 34)", "RRRRR.....R", nullptr, nullptr},
    {"raw(1) RPT(2)", "RRRR.R.RRRR.R", nullptr, nullptr},
    // the search goes on after the ")", so a keyword before it is passed over
    {"DLY(DLY(3))", "RRRR.....R.", nullptr, nullptr},
    // no ")" left: the keyword keeps its colour and the pass ends
    {"DLY(5 DLY(6", "RRRR.......", nullptr, nullptr},
    // BTN: keyword, next character, then up to the next blank, over a line end
    {"BTN S1 /P", "BBBBBB.//", nullptr, nullptr},
    {"BTN S1\r\n/P x", "BBBBBBBBBB..", nullptr, nullptr},
    {"btn 1 /P a", "BBBBB.//..", nullptr, nullptr},
    {"x BTN", "..BBB", nullptr, nullptr},
    {"BTN\tBTN\tBTN x", "BBBBBBBBBBBBB", nullptr, nullptr},
    {"XBTN S1 BTN_2", ".............", nullptr, nullptr},
    // slash modifiers
    {"a/b x\t/c", "........", nullptr, nullptr},
    {"/ x", "//.", nullptr, nullptr},
    {"/\r\nx", "//..", nullptr, nullptr},
    {"x / /a", "....//", nullptr, nullptr},
    {"x /\r\ny", "......", nullptr, nullptr},
    {"x /", "../", nullptr, nullptr},
    // commands want a blank after them
    {"USE\r\nUSE TQS", ".....MMM....", nullptr, nullptr},
    {"x USE", ".....", nullptr, nullptr},
    {"x F22RST", "..MMMMMM", nullptr, nullptr},
    {"f22rst x", "........", nullptr, nullptr},
    {"and AND x", "....MMM..", nullptr, nullptr},
    {"OR NOT x", "MM.MMM..", nullptr, nullptr},
    {"ant x ANT y", "MMM...MMM..", "......MMM..", nullptr},
    {"rng x", "MMM..", ".....", nullptr},
    {"RKR UP x", "MMMMMM..", "........", nullptr},
    {"@digitalthrottle x GAME2 y", "MMMMMMMMMMMMMMMM...MMMMM..", nullptr, nullptr},
    {"cmplt( CMPLT( CMPLT (", ".......MMMMM.........", nullptr, nullptr},
    {"xCMPGT(1)", ".MMMMM...", ".........", nullptr},
    {"DELAY(1) PULSE (", "RRRRR...........", nullptr, nullptr},
    // DEF: the template colours the keyword apart from its word, and only when a blank follows it
    {"DEF A B", "BBBBB..", nullptr, "MMMMB.."},
    {"x DEF", "..BBB", nullptr, "....."},
    {"DEF\tA B", "BBBBB..", nullptr, "....B.."},
    // PortB: up to and with the next capital S, then the rest of that line
    {"PortB1 IS S3", "MMMMMMMMMBBB", "............", nullptr},
    {"portb1 is S3", "MMMMMMMMMMMB", "............", nullptr},
    {"PortB1 x\r\nIS y", "MMMMMMMMMMMMBB", "..............", nullptr},
    {"PortB1 x\r\ny", "MMMMMMMMMMM", "...........", nullptr},
    {"PortB IS\r\nx", "MMMMMMMMB..", "...........", nullptr},
    // comments run last and win; any case; "~" anywhere
    {"Rem BTN S1 /P", "CCCCCCCCCCCCC", nullptr, nullptr},
    {"rem x\r\nREM y", "CCCCC..CCCCC", nullptr, nullptr},
    {"x ~ BTN S1\r\nBTN", "..CCCCCCCCBBBBB", nullptr, nullptr},
    {"~\r\nRemark Rem", "C.........CCC", nullptr, nullptr},
    {"Rem Rem Rem\r\nx", "CCCCCCCCCCC...", nullptr, nullptr},
    {"", "", nullptr, nullptr},
};

} // namespace

// Each text is coloured by all three tables. A null macro or template mask means that table must
// give the joystick mask.
TEST(KeywordColouring, EveryTableColoursTheTextsAsExpected)
{
    for (const Case &c : cases) {
        const QString text = QString::fromLatin1(c.text);
        SCOPED_TRACE(c.text);
        EXPECT_EQ(coloured(text, joystickPasses()), QString::fromLatin1(c.joystick));
        EXPECT_EQ(coloured(text, macroPasses()), QString::fromLatin1(c.macro ? c.macro : c.joystick));
        EXPECT_EQ(coloured(text, templatePasses()), QString::fromLatin1(c.templ ? c.templ : c.joystick));
    }
}

TEST(KeywordColouring, CharactersBeyondAsciiMatchTheLettersTheyFoldTo)
{
    // The long s folds to "s" and the Kelvin sign to "k", first letter or not; other letters never match.
    const struct {
        const char16_t *text;
        const char *joystick;
    } beyond[] = {
        {u"\u017FWAPTG x", "MMMMMM.."},
        {u"\u017Fwaptg x", "MMMMMM.."},
        {u"R\u212AR UP x", "MMMMMM.."},
        {u"\u00DFWAPTG x", "........"},
        {u"\u20AC BTN S1", "..BBBBBB"},
    };
    for (const auto &c : beyond) {
        const QString text = QString::fromUtf16(c.text);
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(coloured(text, joystickPasses()), QString::fromLatin1(c.joystick));
    }
}

TEST(KeywordColouring, RunsCoverTheTextAndNeighboursDiffer)
{
    const QString text = QStringLiteral("BTN S1 /P\r\nRem x\r\nDLY(60) USE y");
    // Large distinct colour values check the runs themselves rather than the letter masks.
    const auto runs = colourKeywords(text, joystickPasses(), PassColours::of(0xFF, 0xFF00, 0xFF0000, 0x10, 0x20));
    ASSERT_FALSE(runs.isEmpty());
    // at is where the next run must begin. Each run must start where the previous one ended, be
    // non-empty, and differ in colour from its neighbour, so stretches of one colour are merged.
    qsizetype at = 0;
    for (qsizetype i = 0; i < runs.size(); ++i) {
        EXPECT_EQ(runs[i].start, at);
        EXPECT_GT(runs[i].length, 0);
        if (i > 0) {
            EXPECT_NE(runs[i].colour, runs[i - 1].colour);
        }
        at += runs[i].length;
    }
    // The lengths sum to the text's size, so the runs leave no gap and no overlap.
    EXPECT_EQ(at, text.size());
    // Two settings with one colour make one run.
    EXPECT_EQ(colourKeywords(u"BTN /P", joystickPasses(), PassColours::of(7, 7, 0, 0, 0)),
              (QList<ColourRun>{{0, 6, 7}}));
}

namespace {

// Each observer call becomes one log line, so the exact order of status, range and value calls can
// be compared.
struct Recorder : ColouringObserver {
    QStringList log;
    void status(const QString &text) override { log << "status " + text; }
    void progressRange(qsizetype min, qsizetype max) override { log << QStringLiteral("range %1-%2").arg(min).arg(max); }
    void progressValue(qsizetype value) override { log << QString::number(value); }
};

// The values shown while the progress bar counts passes, from the step scale to the text scale.
QString steps(std::span<const PassRow> table)
{
    // Colours the single character "x" and keeps the log entries strictly between the step-scale
    // range and the text-scale range, dropping status lines. For a one-character text the text
    // scale is 0-2, one more than the length, just as the 12-character text in the test below
    // gives 0-13.
    Recorder r;
    colourKeywords(u"x", table, letters, &r);
    const auto from = r.log.indexOf("range 0-15");
    const auto to = r.log.indexOf("range 0-2");
    QStringList values = r.log.mid(from + 1, to - from - 1);
    values.removeIf([](const QString &e) { return e.startsWith("status"); });
    return values.join(' ');
}

} // namespace

TEST(KeywordColouring, StatusTextsAndProgressFollowThePasses)
{
    Recorder r;
    colourKeywords(u"BTN x\r\n~ Rem", joystickPasses(), letters, &r);
    // Each pass announces its statements in a status line before its progress values. The command
    // passes share one status and count on a 0-15 step scale. The comment passes then switch to
    // the text scale.
    const QStringList expected = {
        "status Applying colour to BTN statements ...", "1", "0",
        "status Applying colour to / modifiers ...", "0",
        "status Applying colour to RAW statements ...", "0",
        "status Applying colour to RAW statements ...", "0",
        "status Applying colour to DLY statements ...", "0",
        "status Applying colour to RPT statements ...", "0",
        "status Applying colour to USE,ANT,MDEF etc. commands ...", "0", "range 0-15",
        "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13", "14", "15",
        "status Applying colour to Rem comments ...", "range 0-13", "0", "10", "0",
        "status Applying colour to Rem comments ...", "8",
    };
    EXPECT_EQ(r.log, expected);

    EXPECT_EQ(steps(joystickPasses()), "1 2 3 4 5 6 7 8 9 10 11 12 13 14 15");
    EXPECT_EQ(steps(templatePasses()), "1 2 3 4 5 6 7 8 9 10 11 12 13 14 15");
    EXPECT_EQ(steps(macroPasses()), "1 2 3 4 5 6 8 9 10 11 12 13 14 15"); // the value 7 is never shown

    // With the macro table, the last pass, for "~", announces "~ comments". The joystick table
    // instead repeats the Rem status for it, as the list above shows.
    Recorder m;
    colourKeywords(u"~", macroPasses(), letters, &m);
    EXPECT_EQ(m.log.last(2), (QStringList{"status Applying colour to ~ comments ...", "1"}));
}

namespace {

// A plain model of the passes as the text box runs them: find, test, select, span and set the colour, each
// pass overwriting the colours of the last, with no shortcut. The engine must agree with it everywhere.
class BoxModel {
public:
    // Every character starts black, and each pass overwrites colours in place, so a later pass
    // wins where passes overlap.
    BoxModel(const QString &text) : t(text), colour(text.size(), ColourSetting::Black) {}

    void run(std::span<const PassRow> table)
    {
        for (const PassRow &row : table)
            pass(row);
    }
    QString mask() const
    {
        QString out;
        for (ColourSetting c : colour)
            out += QChar::fromLatin1(maskLetter[int(c)]);
        return out;
    }

private:
    qsizetype L() const { return t.size(); }
    // Letters, digits and underscore are word characters. Positions outside the text are not, so a
    // keyword at either end of the text passes the whole-word test.
    bool word(qsizetype i) const { return i >= 0 && i < L() && (t[i].isLetterOrNumber() || t[i] == u'_'); }
    qsizetype find(const PassRow &row, qsizetype from) const
    {
        const auto cs = (row.findOptions & MatchCase) ? Qt::CaseSensitive : Qt::CaseInsensitive;
        // Searching again from p + 1 lets a later, overlapping match be tried after a candidate
        // fails the whole-word test.
        for (qsizetype p = t.indexOf(row.keyword, from, cs); p >= 0; p = t.indexOf(row.keyword, p + 1, cs)) {
            if (!(row.findOptions & WholeWord) || (!word(p - 1) && !word(p + row.keyword.size())))
                return p;
        }
        return -1;
    }
    // Outside the text this returns a null QChar, which equals no blank, bracket or CR in the
    // acceptance tests.
    QChar at(qsizetype i) const { return i >= 0 && i < L() ? t[i] : QChar(); }
    void setColour(qsizetype start, qsizetype length, ColourSetting c)
    {
        // The end is clamped, so a span reaching past the text colours only the characters that
        // exist.
        for (qsizetype i = start; i < std::min(start + length, L()); ++i)
            colour[i] = c;
    }
    // Advances to the first character that is in set, or to L() if there is none; spanOver(caret,
    // u" ") therefore finds the next blank.
    qsizetype spanOver(qsizetype from, QStringView set) const
    {
        while (from < L() && !set.contains(t[from]))
            ++from;
        return from;
    }

    void pass(const PassRow &row)
    {
        const qsizetype m = row.keyword.size();
        const ColourSetting second = row.secondColour == ColourSetting::SameAsHead ? row.colour : row.secondColour;
        qsizetype start = 0;
        for (qsizetype p; (p = find(row, start)) >= 0;) {
            bool ok = true;
            // ok only decides whether KeywordOnly, KeywordAndNextCharacter and KeywordAndNextWord
            // colour the match; the other three kinds colour regardless, and every kind moves
            // start on.
            if (row.accept == Acceptance::NextIsBlank)
                ok = at(p + m) == u' ';
            else if (row.accept == Acceptance::NextIsOpenBracket)
                ok = at(p + m) == u'(';
            else if (row.accept == Acceptance::BlankBeforeNoBlankOrCrAfter)
                ok = p == 0 || (at(p - 1) == u' ' && at(p + m) != u' ' && at(p + m) != u'\r');
            qsizetype selLength = m;
            switch (row.kind) {
            case PassKind::KeywordOnly:
                if (ok)
                    setColour(p, m, row.colour);
                // start moves past the keyword whether or not it was coloured.
                start = p + m;
                break;
            case PassKind::KeywordAndNextCharacter:
                if (ok) {
                    // The next character is clamped at the text end, so "x BTN" colours only the
                    // three keyword letters.
                    selLength = std::min(m + 1, L() - p);
                    setColour(p, selLength, row.colour);
                }
                start = p + selLength;
                break;
            case PassKind::KeywordAndNextWord: {
                // The head covers the keyword and the character after it. The tail runs from there
                // to the next blank in the second colour. With secondAlways the tail is coloured
                // even when the head is refused: the template's "DEF\tA B" leaves DEF black but
                // colours "A" ("....B..").
                const qsizetype caret = std::min(p + m + 1, L());
                if (ok)
                    setColour(p, caret - p, row.colour);
                if (ok || row.secondAlways)
                    setColour(caret, spanOver(caret, u" ") - caret, second);
                start = p + m + 1;
                break;
            }
            case PassKind::KeywordAndBracket: {
                // The keyword is coloured, then the search jumps past the next ")". So in
                // "DLY(DLY(3))" the inner DLY is passed over. With no ")" left, the whole pass
                // ends and later keywords stay black.
                setColour(p, m, row.colour);
                const qsizetype b = t.indexOf(u')', p + m);
                if (b < 0)
                    return;
                setColour(b, 1, row.colour);
                start = b + 1;
                break;
            }
            case PassKind::PortStatement: {
                // s is the first capital S after the keyword, or L() if there is none; the head
                // runs up to and including it. The tail starts at s + 1, but its end is searched
                // from s + 2. So in "PortB IS\r\nx" the CR right after the S still takes the
                // second colour ("MMMMMMMMB..").
                const qsizetype s = spanOver(p + m, u"S");
                setColour(p, s + 1 - p, row.colour);
                if (s + 1 < L())
                    setColour(s + 1, spanOver(s + 2, u"\r\n") - (s + 1), second);
                start = s + 1;
                break;
            }
            case PassKind::KeywordToLineEnd:
                // start moves only past the keyword. A later "Rem" on the same line is found again
                // and repaints the same stretch to the line end.
                setColour(p, spanOver(p + m, u"\r\n") - p, row.colour);
                start = p + m;
                break;
            }
        }
    }

    QString t;
    std::vector<ColourSetting> colour;
};

} // namespace

TEST(KeywordColouring, AgreesWithThePlainModelOnMixedStatements)
{
    // Pieces mix keywords in both cases with the characters around them that the passes test:
    // blanks (listed three times so they come up often), tab, CR LF, brackets, word characters and
    // one Latin-1 character above ASCII.
    const char *pieces[] = {"BTN", "btn", "/", "/P", " ", " ", " ", "\r\n", "\t", "RAW (", "raw(", "DLY(", "RPT(",
                            ")", "(", "ANT", "ant", "USE", "MT", "DEF", "AND", "and", "PortB", "S", "IS", "Rem",
                            "rem", "~", "F22RST", "CMPLT(", "xCMPGT(", "DELAY(", "PULSE(", "GAME1", "RKR UP",
                            "@digitalthrottle", "1", "a", "_", "\xe9"};
    // A fixed seed makes every run generate the same 3000 texts, so a failure repeats.
    QRandomGenerator random(20240611);
    for (int n = 0; n < 3000; ++n) {
        QString text;
        // From 0 to 29 pieces, so the empty text is among the inputs.
        const int count = random.bounded(30);
        for (int i = 0; i < count; ++i)
            text += QString::fromLatin1(pieces[random.bounded(int(std::size(pieces)))]);
        for (auto table : {joystickPasses(), macroPasses(), templatePasses()}) {
            BoxModel model(text);
            model.run(table);
            // ASSERT stops at the first disagreement and prints the text that caused it.
            ASSERT_EQ(coloured(text, table), model.mask()) << qPrintable(text);
        }
    }
}

TEST(KeywordColouring, LongRepetitiveLinesColourCompletely)
{
    // Texts that make every match reach to the same far end: one long comment line, one long word.
    const QString comments = QStringLiteral("Rem ").repeated(20000) + "\r\nx";
    const QString mask = coloured(comments, joystickPasses());
    EXPECT_EQ(mask, QString(comments.size() - 3, u'C') + "...");
    // Each BTN takes the tab after it as its next character, so the whole text is B.
    const QString buttons = QStringLiteral("BTN\t").repeated(20000);
    EXPECT_EQ(coloured(buttons, joystickPasses()), QString(buttons.size(), u'B'));
    const QString brackets = QStringLiteral("DLY(").repeated(20000);
    // Only the first DLY( is coloured: no ")" follows, so the bracket pass ends there and the next
    // DLY( stays black.
    EXPECT_EQ(coloured(brackets, joystickPasses()).left(8), "RRRR....");
}

namespace {

// The keyword lists of the three colourings, row by row in pass order: how each keyword is found, what
// must follow it, and the colour it takes. Written out here so that a wrong keyword or option in a table
// shows, whatever the table's own rows say.
enum class Find { Word, WordCase, Any, Case };
enum class Next { Anything, Blank, Bracket, Slash };
// find says whether case and whole word matter, next what must follow for the keyword to be
// coloured, and colour is the expected mask letter.
struct Listed {
    const char *keyword;
    Find find;
    Next next;
    char colour;
};

constexpr Listed joystickList[] = {
    {"BTN", Find::Word, Next::Anything, 'B'},        {"/", Find::Any, Next::Slash, '/'},
    {"RAW (", Find::Any, Next::Anything, 'R'},       {"RAW(", Find::Any, Next::Anything, 'R'},
    {"DLY(", Find::Any, Next::Anything, 'R'},        {"RPT(", Find::Any, Next::Anything, 'R'},
    {"ANT", Find::Word, Next::Blank, 'M'},           {"RNG", Find::Word, Next::Blank, 'M'},
    {"USE", Find::Word, Next::Blank, 'M'},           {"MT", Find::Word, Next::Blank, 'M'},
    {"MDEF", Find::Word, Next::Blank, 'M'},          {"RATE", Find::Word, Next::Blank, 'M'},
    {"PortB", Find::Any, Next::Anything, 'M'},       {"JSX", Find::Word, Next::Blank, 'M'},
    {"JSY", Find::Word, Next::Blank, 'M'},           {"RDDR", Find::Word, Next::Blank, 'M'},
    {"THR", Find::Word, Next::Blank, 'M'},           {"SWAPTG", Find::Word, Next::Blank, 'M'},
    {"RKR UP", Find::Word, Next::Blank, 'M'},        {"RKR DN", Find::Word, Next::Blank, 'M'},
    {"AND", Find::WordCase, Next::Blank, 'M'},       {"NOT", Find::WordCase, Next::Blank, 'M'},
    {"OR", Find::WordCase, Next::Blank, 'M'},        {"DEF", Find::WordCase, Next::Anything, 'B'},
    {"F22RST", Find::WordCase, Next::Anything, 'M'}, {"CMPLT", Find::Case, Next::Bracket, 'M'},
    {"CMPGT", Find::Case, Next::Bracket, 'M'},       {"DELAY", Find::Case, Next::Bracket, 'R'},
    {"PULSE", Find::Case, Next::Bracket, 'R'},       {"GAME1", Find::Word, Next::Blank, 'M'},
    {"GAME2", Find::Word, Next::Blank, 'M'},         {"@digitalthrottle", Find::Word, Next::Blank, 'M'},
    {"Rem", Find::Word, Next::Anything, 'C'},        {"~", Find::Any, Next::Anything, 'C'},
};

// No PortB and no rockers; ANT, RNG, CMPLT and CMPGT found otherwise.
constexpr Listed macroList[] = {
    {"BTN", Find::Word, Next::Anything, 'B'},        {"/", Find::Any, Next::Slash, '/'},
    {"RAW (", Find::Any, Next::Anything, 'R'},       {"RAW(", Find::Any, Next::Anything, 'R'},
    {"DLY(", Find::Any, Next::Anything, 'R'},        {"RPT(", Find::Any, Next::Anything, 'R'},
    {"ANT", Find::WordCase, Next::Blank, 'M'},       {"RNG", Find::WordCase, Next::Blank, 'M'},
    {"USE", Find::Word, Next::Blank, 'M'},           {"MT", Find::Word, Next::Blank, 'M'},
    {"MDEF", Find::Word, Next::Blank, 'M'},          {"RATE", Find::Word, Next::Blank, 'M'},
    {"JSX", Find::Word, Next::Blank, 'M'},           {"JSY", Find::Word, Next::Blank, 'M'},
    {"RDDR", Find::Word, Next::Blank, 'M'},          {"THR", Find::Word, Next::Blank, 'M'},
    {"SWAPTG", Find::Word, Next::Blank, 'M'},        {"AND", Find::WordCase, Next::Blank, 'M'},
    {"NOT", Find::WordCase, Next::Blank, 'M'},       {"OR", Find::WordCase, Next::Blank, 'M'},
    {"DEF", Find::WordCase, Next::Anything, 'B'},    {"F22RST", Find::WordCase, Next::Anything, 'M'},
    {"CMPLT", Find::WordCase, Next::Bracket, 'M'},   {"CMPGT", Find::WordCase, Next::Bracket, 'M'},
    {"DELAY", Find::Case, Next::Bracket, 'R'},       {"PULSE", Find::Case, Next::Bracket, 'R'},
    {"GAME1", Find::Word, Next::Blank, 'M'},         {"GAME2", Find::Word, Next::Blank, 'M'},
    {"@digitalthrottle", Find::Word, Next::Blank, 'M'}, {"Rem", Find::Word, Next::Anything, 'C'},
    {"~", Find::Any, Next::Anything, 'C'},
};

// The joystick file's list, but DEF wants a blank after it and takes another colour.
constexpr Listed templateList[] = {
    {"BTN", Find::Word, Next::Anything, 'B'},        {"/", Find::Any, Next::Slash, '/'},
    {"RAW (", Find::Any, Next::Anything, 'R'},       {"RAW(", Find::Any, Next::Anything, 'R'},
    {"DLY(", Find::Any, Next::Anything, 'R'},        {"RPT(", Find::Any, Next::Anything, 'R'},
    {"ANT", Find::Word, Next::Blank, 'M'},           {"RNG", Find::Word, Next::Blank, 'M'},
    {"USE", Find::Word, Next::Blank, 'M'},           {"MT", Find::Word, Next::Blank, 'M'},
    {"MDEF", Find::Word, Next::Blank, 'M'},          {"RATE", Find::Word, Next::Blank, 'M'},
    {"PortB", Find::Any, Next::Anything, 'M'},       {"JSX", Find::Word, Next::Blank, 'M'},
    {"JSY", Find::Word, Next::Blank, 'M'},           {"RDDR", Find::Word, Next::Blank, 'M'},
    {"THR", Find::Word, Next::Blank, 'M'},           {"SWAPTG", Find::Word, Next::Blank, 'M'},
    {"RKR UP", Find::Word, Next::Blank, 'M'},        {"RKR DN", Find::Word, Next::Blank, 'M'},
    {"AND", Find::WordCase, Next::Blank, 'M'},       {"NOT", Find::WordCase, Next::Blank, 'M'},
    {"OR", Find::WordCase, Next::Blank, 'M'},        {"DEF", Find::WordCase, Next::Blank, 'M'},
    {"F22RST", Find::WordCase, Next::Anything, 'M'}, {"CMPLT", Find::Case, Next::Bracket, 'M'},
    {"CMPGT", Find::Case, Next::Bracket, 'M'},       {"DELAY", Find::Case, Next::Bracket, 'R'},
    {"PULSE", Find::Case, Next::Bracket, 'R'},       {"GAME1", Find::Word, Next::Blank, 'M'},
    {"GAME2", Find::Word, Next::Blank, 'M'},         {"@digitalthrottle", Find::Word, Next::Blank, 'M'},
    {"Rem", Find::Word, Next::Anything, 'C'},        {"~", Find::Any, Next::Anything, 'C'},
};

// The letters the keyword's own characters take in "x " + keyword + after, or "x" + keyword + after when
// glued to the word before it.
QString keywordMask(const QString &keyword, const QString &after, std::span<const PassRow> table, bool glued = false)
{
    // The leading "x " keeps the keyword off the text start, where the slash pass accepts
    // anything. glued puts it right after a word character to test whole-word finding. For "BTN"
    // and " y" the text is "x BTN y", and the letters at positions 2 to 4 are returned.
    const QString before = glued ? QStringLiteral("x") : QStringLiteral("x ");
    return coloured(before + keyword + after, table).mid(before.size(), keyword.size());
}

QString swappedCase(const QString &keyword)
{
    // Keywords with no letters, such as "~" and "/", come back unchanged, so the case test on them
    // expects the colour again.
    const QString upper = keyword.toUpper();
    return upper != keyword ? upper : keyword.toLower();
}

} // namespace

TEST(KeywordColouring, EveryListedKeywordIsFoundAndColouredAsListed)
{
    const struct {
        const char *name;
        std::span<const PassRow> table;
        std::span<const Listed> list;
        QStringList absent; // keywords of the other lists that this one must leave black
    } colourings[] = {
        {"joystick", joystickPasses(), joystickList, {}},
        {"macro", macroPasses(), macroList, {"PortB", "RKR UP", "RKR DN"}},
        {"template", templatePasses(), templateList, {}},
    };
    for (const auto &c : colourings) {
        SCOPED_TRACE(c.name);
        QStringList tableKeywords, listed;
        for (const PassRow &row : c.table)
            tableKeywords << row.keyword.toString();
        for (const Listed &l : c.list)
            listed << QString::fromLatin1(l.keyword);
        // The table's rows must name exactly the listed keywords in the same order, since later
        // passes overwrite earlier ones.
        EXPECT_EQ(tableKeywords, listed); // every pass, in its order

        for (const Listed &l : c.list) {
            const QString keyword = QString::fromLatin1(l.keyword);
            SCOPED_TRACE(l.keyword);
            const QString black(keyword.size(), u'.'), colour(keyword.size(), QChar::fromLatin1(l.colour));
            // What follows: accepted, then refused.
            const QString accepted = l.next == Next::Bracket ? QStringLiteral("(1)")
                                     : l.next == Next::Slash ? QStringLiteral("P")
                                                             : QStringLiteral(" y");
            EXPECT_EQ(keywordMask(keyword, accepted, c.table), colour);
            // Blank kinds are refused by a line break, bracket kinds by a blank before the
            // bracket, and the slash by a blank after it. Anything has no refusal; the null string
            // skips the check.
            const QString refused = l.next == Next::Blank     ? QStringLiteral("\r\ny")
                                    : l.next == Next::Bracket ? QStringLiteral(" (1)")
                                    : l.next == Next::Slash   ? QStringLiteral(" y")
                                                              : QString();
            if (!refused.isNull()) {
                EXPECT_EQ(keywordMask(keyword, refused, c.table), black);
            }
            // Case and whole word.
            const bool anyCase = l.find == Find::Word || l.find == Find::Any;
            const bool wholeWord = l.find == Find::Word || l.find == Find::WordCase;
            EXPECT_EQ(keywordMask(swappedCase(keyword), accepted, c.table), anyCase ? colour : black);
            // A glued slash has a letter before it, which the slash's own acceptance test refuses
            // whatever its find option, so that check is skipped.
            if (l.next != Next::Slash) {
                EXPECT_EQ(keywordMask(keyword, accepted, c.table, true), wholeWord ? black : colour);
            }
        }
        // Each keyword missing from this table must stay black in it.
        for (const QString &keyword : c.absent)
            EXPECT_EQ(keywordMask(keyword, QStringLiteral(" y"), c.table), QString(keyword.size(), u'.')) << qPrintable(keyword);
    }
}
