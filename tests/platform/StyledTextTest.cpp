#include "platform/StyledText.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

// Readable failures: the text and its runs (the other tests of styled text use it too).
void PrintTo(const StyledText &s, std::ostream *os)
{
    *os << '"' << s.text().toStdString() << '"';
    for (const StyledRun &r : s.runs())
        *os << " [" << r.start << "+" << r.length << " #" << std::hex << r.format.colour << std::dec << " "
            << r.format.fontName.toStdString() << " " << r.format.halfPoints << (r.format.bold ? " b" : "") << "]";
}

namespace {
CharFormat coloured(QRgb rgb)
{
    CharFormat f;
    f.colour = rgb | 0xFF000000u;
    return f;
}

// A reference model: one format per character.
struct Model {
    QString text;
    QList<CharFormat> formats;
    static Model of(const StyledText &s)
    {
        Model m{s.text(), {}};
        for (const StyledRun &r : s.runs())
            for (qsizetype i = 0; i < r.length; ++i)
                m.formats.append(r.format);
        return m;
    }
};
} // namespace

TEST(StyledText, LineEndsBecomeCrLfAndReservedCharactersAreReplaced)
{
    const struct {
        QString in, out;
    } cases[] = {
        {QStringLiteral("a\r\nb"), QStringLiteral("a\r\nb")},
        {QStringLiteral("a\nb\rc"), QStringLiteral("a\r\nb\r\nc")},
        {QString::fromUtf16(u"a\u2028b\u2029"), QStringLiteral("a\r\nb\r\n")},
        {QString::fromUtf16(u"x\uFDD0y"), QString::fromUtf16(u"x\uFFFDy")},
        {QString(QChar(0xD800)) + u'z', QString::fromUtf16(u"\uFFFDz")},
        {QString::fromUtf16(u"\U0001F600"), QString::fromUtf16(u"\U0001F600")},
    };
    for (const auto &c : cases)
        EXPECT_EQ(StyledText::plain(c.in).text(), c.out) << c.in.toStdString();
    // The quick test that lets a text through unchanged names exactly the characters that change.
    for (char32_t c = 0; c <= 0xFFFF; ++c) {
        const QString text = QStringLiteral("a") + QChar(char16_t(c)) + QStringLiteral("b");
        ASSERT_EQ(mayNeedNormalising(QChar(char16_t(c))), normaliseStyledText(text) != text) << std::hex << unsigned(c);
    }
}

TEST(StyledText, EditsMatchACharacterModelAcrossChunkBorders)
{
    // Long enough for many chunks; edits at, across and between chunk borders.
    StyledText s;
    for (int i = 0; i < 600; ++i)
        s.append(QStringLiteral("line %1 BTN S1\r\n").arg(i), coloured(QRgb(i % 7)));
    Model m = Model::of(s);

    const struct {
        qsizetype start, length;
        QString with;
    } edits[] = {{0, 0, "A"}, {4095, 2, "xyz"}, {4096, 0, "\r\n"}, {100, 9000, "Q"}, {s.length() - 40, 999, "end"},
                 {2, 3, ""}, {5000, 0, QString(5000, u'k')}};
    for (const auto &e : edits) {
        const qsizetype a = s.snap(e.start), b = s.snap(e.start + e.length);
        const StyledText piece = StyledText::plain(e.with, coloured(0x123456));
        s.replace(e.start, e.length, piece);
        const Model p = Model::of(piece);
        m.text.replace(a, b - a, p.text);
        m.formats.remove(a, b - a);
        for (qsizetype i = 0; i < p.formats.size(); ++i)
            m.formats.insert(a + i, p.formats[i]);
        const Model got = Model::of(s);
        ASSERT_EQ(got.text, m.text);
        ASSERT_EQ(got.formats, m.formats);
        ASSERT_EQ(s.length(), m.text.size());
    }
    EXPECT_EQ(s.slice(10, 5000).text(), m.text.mid(10, 5000));
    EXPECT_EQ(s.mid(4000, 300), m.text.mid(4000, 300));
    EXPECT_EQ(s.formatAt(4000), m.formats[4000]);
}

TEST(StyledText, PositionsNeverSplitALineBreak)
{
    StyledText s = StyledText::plain(QStringLiteral("ab\r\ncd"));
    EXPECT_EQ(s.snap(3), 2);
    EXPECT_EQ(s.snap(4), 4);
    EXPECT_EQ(s.snap(-1), 0);
    EXPECT_EQ(s.snap(99), 6);
    // Colour up to the LF stops before the CR; from the LF starts at the CR.
    s.setColour(0, 3, Qt::red);
    EXPECT_EQ(s.runs().first().length, 2);
    s.setColour(3, 2, Qt::blue);
    EXPECT_EQ(s.formatAt(2).qcolor(), QColor(Qt::blue));
    EXPECT_EQ(s.formatAt(3).qcolor(), QColor(Qt::blue));
    s.replace(3, 0, StyledText::plain(QStringLiteral("X")));
    EXPECT_EQ(s.text(), QStringLiteral("abX\r\ncd"));
}

TEST(StyledText, CopiesShareAndEditsCopyOnlyWhatTheyTouch)
{
    StyledText big;
    big.append(QString(1 << 20, u'a'), coloured(0));
    const StyledText snapshot = big;
    big.replace(500000, 1, StyledText::plain(QStringLiteral("b")));
    EXPECT_EQ(snapshot.text(), QString(1 << 20, u'a'));
    EXPECT_EQ(big.mid(500000, 1), QStringLiteral("b"));
    EXPECT_TRUE(big.sharesChunkAt(snapshot, 0));
    EXPECT_TRUE(big.sharesChunkAt(snapshot, (1 << 20) - 1));
    EXPECT_FALSE(big.sharesChunkAt(snapshot, 500000));
    EXPECT_NE(big, snapshot);
}

// A value handed to another thread is read there while this thread reads its own copy: no read may
// move the text a chunk holds, even when its string is shared with the caller's.
TEST(StyledText, ReadsLeaveEveryChunksTextWhereItIs)
{
    const QString small = QStringLiteral("ant BTN S1\r\nrem x");
    QString large;
    for (int i = 0; i < 3000; ++i)
        large += QStringLiteral("BTN S%1\r\n").arg(i % 4);
    for (const QString &held : {small, large}) {
        const StyledText value = StyledText::plain(held, coloured(0x102030));
        const StyledText copy = value; // the other thread's
        const auto where = [&] {
            std::vector<const QChar *> out;
            copy.forEachChunk([&](QStringView text, StyledPieces, qsizetype) { out.push_back(text.data()); });
            return out;
        };
        const auto before = where();
        for (qsizetype pos = 0; pos <= value.length(); ++pos) {
            (void)value.at(pos);
            (void)value.formatAt(pos);
            (void)value.snap(pos);
        }
        (void)value.text();
        (void)value.mid(1, 5);
        (void)value.slice(1, 5);
        (void)value.runs();
        EXPECT_EQ(where(), before) << held.size();
        EXPECT_EQ(copy.text(), held);
    }
}

// A colouring result (runs in text order, edge to edge) and a list with overlaps, over a text of
// several chunks whose runs differ in font and whose line breaks fall on run edges: the same as
// colouring run by run.
TEST(StyledText, ColourRunsMatchColouringOneRunAtATime)
{
    CharFormat arial = coloured(0x102030);
    arial.fontName = QStringLiteral("Arial");
    StyledText base;
    for (int i = 0; base.length() < 12000; ++i)
        base.append(QStringLiteral("BTN S%1 /P a\r\nRem x").arg(i), i % 3 ? CharFormat() : arial);
    const qsizetype n = base.length();

    QList<ColourRun> edgeToEdge;
    for (qsizetype pos = 0, i = 0; pos < n; ++i) {
        const qsizetype len = 1 + (i * 7919) % 23;
        edgeToEdge.append({pos, std::min(len, n - pos), QColor::fromRgb(QRgb(0x10 * (i % 5)))});
        pos += len;
    }
    QList<ColourRun> partial = {{3, 40, Qt::red}, {50, 5000, Qt::blue}, {5050, 3000, Qt::green}, {n - 9, 100, Qt::red}};
    QList<ColourRun> overlapping = edgeToEdge.mid(0, 400);
    overlapping += {{10, 9000, Qt::blue}, {4090, 20, Qt::red}, {8, 0, Qt::green}, {4095, 2, Qt::black}};

    for (const QList<ColourRun> &list : {edgeToEdge, partial, overlapping}) {
        StyledText expected = base;
        for (const ColourRun &r : list)
            expected.setColour(r.start, r.length, r.colour);
        StyledText got = base;
        got.applyColourRuns(list);
        EXPECT_EQ(got.runs(), expected.runs());
        EXPECT_EQ(got.text(), base.text());
    }
}

TEST(StyledText, ColourRunsLaterWinsFormatsStay)
{
    CharFormat bold = coloured(0);
    bold.bold = true;
    bold.fontName = QStringLiteral("Arial");
    StyledText s = StyledText::plain(QStringLiteral("BTN S1 /P\r\nRem x"), bold);
    s.applyColourRuns({{0, 6, Qt::blue}, {7, 2, Qt::red}, {11, 100, Qt::green}, {0, 1, Qt::red}, {5, 0, Qt::black}});
    const QList<StyledRun> runs = s.runs();
    ASSERT_EQ(runs.size(), 6);
    EXPECT_EQ(runs[0].format.qcolor(), QColor(Qt::red));
    EXPECT_EQ(runs[1].start, 1);
    EXPECT_EQ(runs[1].format.qcolor(), QColor(Qt::blue));
    EXPECT_EQ(runs[2].start, 6);
    EXPECT_EQ(runs[2].format.colour, 0xFF000000u);
    EXPECT_EQ(runs[3].start, 7);
    EXPECT_EQ(runs[4].start, 9); // the line break keeps its colour
    EXPECT_EQ(runs[4].format.colour, 0xFF000000u);
    EXPECT_EQ(runs[5].start, 11);
    EXPECT_EQ(runs[5].length, 5);
    for (const StyledRun &r : runs)
        EXPECT_TRUE(r.format.bold && r.format.fontName == QStringLiteral("Arial"));

    s.setFont(0, s.length(), QStringLiteral("Courier New"), 9.5, false);
    EXPECT_EQ(s.runs().size(), 6);
    EXPECT_EQ(s.formatAt(0).halfPoints, 19);
    EXPECT_EQ(s.formatAt(0).qcolor(), QColor(Qt::red));
}

// A text with a new format at almost every character (far more formats than a chunk looks through
// before keeping one more), changed in every way a format changes: each character keeps what a
// model of one format per character says, read run by run, chunk by chunk and piece by piece.
TEST(StyledText, ManyFormatsMatchACharacterModel)
{
    StyledText s;
    for (int i = 0; i < 9000; ++i) {
        CharFormat f = coloured(QRgb(i * 2654435761u % 0xFFFFFF));
        f.bold = i % 3 == 0;
        f.halfPoints = 18 + i % 4;
        f.fontName = i % 5 ? QStringLiteral("Arial") : QString();
        s.append(i % 40 == 39 ? QStringLiteral("\r\n") : QString(QChar(u'a' + i % 26)), f);
    }
    Model m = Model::of(s);
    ASSERT_EQ(m.text.size(), s.length());
    const auto each = [&m](qsizetype a, qsizetype b, const std::function<void(CharFormat &)> &f) {
        for (qsizetype i = a; i < b; ++i)
            f(m.formats[i]);
    };
    const struct {
        const char *what;
        std::function<void(StyledText &)> change;
        std::function<void()> model;
    } changes[] = {
        {"colour runs", [](StyledText &t) { t.applyColourRuns({{10, 5000, Qt::blue}, {3000, 7, Qt::red}}); },
         [&] {
             each(10, 5010, [](CharFormat &f) { f.setColour(Qt::blue); });
             each(3000, 3007, [](CharFormat &f) { f.setColour(Qt::red); });
         }},
        {"format of a range", [](StyledText &t) { t.changeFormats(4000, 3000, [](CharFormat &f) { f.bold = !f.bold; }); },
         [&] { each(4000, 7000, [](CharFormat &f) { f.bold = !f.bold; }); }},
        {"empty font names filled", [](StyledText &t) { t.fillEmptyFontName(QStringLiteral("Courier New")); },
         [&] {
             each(0, m.formats.size(), [](CharFormat &f) {
                 if (f.fontName.isEmpty())
                     f.fontName = QStringLiteral("Courier New");
             });
         }},
        {"one font for all", [](StyledText &t) { t.setFont(0, t.length(), QStringLiteral("Lucida"), 9, true); },
         [&] {
             each(0, m.formats.size(), [](CharFormat &f) {
                 f.fontName = QStringLiteral("Lucida");
                 f.halfPoints = 18;
                 f.bold = true;
             });
         }},
    };
    for (const auto &c : changes) {
        c.change(s);
        c.model();
        const Model got = Model::of(s);
        ASSERT_EQ(got.text, m.text) << c.what;
        ASSERT_EQ(got.formats, m.formats) << c.what;
        // The writers' ways of reading give the same formats.
        QList<CharFormat> chunked, pieces;
        s.forEachChunk([&](QStringView, StyledPieces runs, qsizetype count) {
            for (qsizetype r = 0; r < count; ++r)
                for (qsizetype i = 0; i < runs[r].length; ++i)
                    chunked.append(runs[r].format);
        });
        s.forEachPiece([&](QStringView text, const CharFormat &f) {
            for (qsizetype i = 0; i < text.size(); ++i)
                pieces.append(f);
        });
        ASSERT_EQ(chunked, m.formats) << c.what;
        ASSERT_EQ(pieces, m.formats) << c.what;
    }
}
