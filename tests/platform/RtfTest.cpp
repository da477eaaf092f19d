/*
 * Checks the RTF writer and reader that carry StyledText, a text with a colour, font, size and
 * bold for every character, to and from bytes. The writer is held to exact bytes, to its colour
 * table numbering, and to the same bytes whether it writes whole, into reused Parts buffers or
 * slice by slice to a sink. The reader is fed round trips, every Windows-1252 byte, samples from
 * other writers, broken input, escapes that hold line ends, a fixed font and late font tables. The
 * helpers fmt and styled build the formats and texts that most tests share.
 */
#include "platform/Rtf.h"
#include "platform/TextCodec.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>

// Readable failures (StyledTextTest.cpp).
void PrintTo(const StyledText &s, std::ostream *os);

// Lets gtest print a failing QString as quoted UTF-8 text instead of raw bytes.
inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace {
// The alpha byte is forced to opaque, so colours can be given as 0xRRGGBB; the defaults are Arial
// at 20 half points, matching the \fs20 the writer puts out, and not bold.
CharFormat fmt(QRgb rgb, const QString &font = QStringLiteral("Arial"), int half = 20, bool bold = false)
{
    CharFormat f;
    f.colour = rgb | 0xFF000000u;
    f.fontName = font;
    f.halfPoints = half;
    f.bold = bold;
    return f;
}

StyledText styled(std::initializer_list<std::pair<QString, CharFormat>> parts)
{
    StyledText s;
    for (const auto &p : parts)
        s.append(p.first, p.second);
    return s;
}
} // namespace

TEST(Rtf, WriterBytesAreFixed)
{
    const StyledText s = styled({{QStringLiteral("BTN S1"), fmt(0x0000FF)}, {QStringLiteral(" /P"), fmt(0)}});
    // Black is used second yet takes colour entry 1 and blue entry 2; entry 0 of the table stays
    // empty.
    EXPECT_EQ(Rtf::write(s), QByteArray("{\\rtf1\\ansi\\ansicpg1252\\deff0\\deftab720{\\fonttbl{\\f0\\fnil\\fcharset0 Arial;}}\r\n"
                                        "{\\colortbl ;\\red0\\green0\\blue0;\\red0\\green0\\blue255;}\r\n"
                                        "\\viewkind4\\uc1\\pard\\f0\\fs20\\cf2 BTN S1\\cf1  /P\\par\r\n}"));

    const StyledText escapes = StyledText::plain(QString::fromUtf16(u"a\\b{c}d\te\u00e9\u20ac\u263a\U0001F600"), fmt(0));
    const QByteArray bytes = Rtf::write(escapes);
    EXPECT_TRUE(bytes.contains("a\\\\b\\{c\\}d\\tab e\\'e9\\'80\\u9786?\\u-10179?\\u-8704?\\par")) << bytes.constData();

    CharFormat odd = fmt(0x00FF00, QStringLiteral("Font {with} \\ odd; name"), 17, true);
    // Braces and the backslash are escaped and the semicolon dropped, since a semicolon ends a
    // font table entry.
    EXPECT_TRUE(Rtf::write(StyledText::plain(QStringLiteral("x"), odd)).contains("\\fcharset0 Font \\{with\\} \\\\ odd name;}"));
    EXPECT_EQ(Rtf::write(StyledText::plain(QStringLiteral("x"), odd)), Rtf::write(StyledText::plain(QStringLiteral("x"), odd)));
}

TEST(Rtf, ColourTableNumbersBlackFirstOnlyWhenUsed)
{
    const QByteArray head = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deftab720{\\fonttbl{\\f0\\fnil\\fcharset0 Arial;}";
    // No black anywhere: the other colours are numbered from 1.
    const StyledText noBlack = styled({{QStringLiteral("ab"), fmt(0xFF0000)}, {QStringLiteral("c"), fmt(0x0000FF, QStringLiteral("Courier New"))}});
    // With no black used, red and blue take entries 1 and 2, and Courier New becomes font 1.
    EXPECT_EQ(Rtf::write(noBlack), head + "{\\f1\\fnil\\fcharset0 Courier New;}}\r\n"
                                          "{\\colortbl ;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}\r\n"
                                          "\\viewkind4\\uc1\\pard\\f0\\fs20\\cf1 ab\\f1\\cf2 c\\par\r\n}");
    // Black first used after another colour: still entry 1, the colour before it 2.
    const StyledText lateBlack = styled({{QStringLiteral("x"), fmt(0xFF0000)}, {QStringLiteral("y"), fmt(0)}});
    EXPECT_EQ(Rtf::write(lateBlack), head + "}\r\n{\\colortbl ;\\red0\\green0\\blue0;\\red255\\green0\\blue0;}\r\n"
                                            "\\viewkind4\\uc1\\pard\\f0\\fs20\\cf2 x\\cf1 y\\par\r\n}");

    // Parts kept from one text to the next give the same bytes as a fresh write, larger or smaller.
    const StyledText large = StyledText::plain(QString(100000, u'z'), fmt(0x00FF00));
    // One Parts is reused from a large text to smaller ones and back, so head plus body must equal
    // a fresh write each time, with nothing left over from the text written before.
    Rtf::Parts parts;
    for (const StyledText *s : {&large, &noBlack, &lateBlack, &large, &noBlack}) {
        Rtf::write(*s, parts);
        EXPECT_EQ(parts.head + parts.body, Rtf::write(*s));
        EXPECT_TRUE(parts.body.endsWith("\\par\r\n}"));
    }
}

TEST(Rtf, WrittenInSlicesGivesTheSameBytes)
{
    // Large texts are made in two parts at once, cut between chunks: texts of many chunks and runs
    // (black first, late or missing, fonts, sizes and bold changing, empty runs, breaks split over
    // runs and escapes at run ends) give the bytes of a whole write, for any slice size.
    const CharFormat red = fmt(0xFF0000), black = fmt(0), big = fmt(0x00FF00, QStringLiteral("Courier New"), 28, true);
    // The last format has an empty font name and a size of 7 half points.
    const CharFormat formats[] = {red, black, big, fmt(0x0000FF, QStringLiteral("Arial"), 20, true), fmt(0x123456, QString(), 7)};
    // Lone CR, lone LF, CRLF, reserved characters, non-ASCII and the empty string, so that runs
    // can end or be empty anywhere.
    const QString pieces[] = {QStringLiteral("BTN S1 "), QStringLiteral("\r"), QStringLiteral("\n"), QStringLiteral("\r\n"),
                              QStringLiteral("{x}\\"), QString::fromUtf16(u"\u00e9\u263a\t"), QStringLiteral(" "), QString()};
    // Seeded, so every run of the test builds the same texts.
    const auto randomText = [&](quint32 seed, bool withBlack, int runs) {
        QRandomGenerator random(seed);
        StyledText s;
        for (int i = 0; i < runs; ++i) {
            QString text;
            // bounded(4) gives 0 to 3 and the loop runs n + 1 times, so each run joins 1 to 4
            // pieces, all of which may be empty.
            for (int n = random.bounded(4); n >= 0; --n)
                text += pieces[random.bounded(int(std::size(pieces)))];
            const CharFormat &f = formats[random.bounded(int(std::size(formats)))];
            // Without black, black runs turn red, so the colour table has no black entry.
            s.append(text, !withBlack && f == black ? red : f);
        }
        return s;
    };
    StyledText built;
    for (int i = 0; i < 60000; ++i) {
        built.append(QStringLiteral("BTN S%1 ").arg(i), i % 3 ? red : big);
        // When i % 7 is 0 the run ends in a lone CR and the LF comes in the next run, whose format
        // differs from it when i % 5 is 0 as well.
        built.append(i % 7 ? QStringLiteral("/P x\\\r\n") : QString::fromUtf16(u"{\u00e9}\r"), black);
        built.append(QStringLiteral("\n"), i % 5 ? black : red);
    }
    const StyledText keywords = built;
    const StyledText noBlack = styled({{QStringLiteral("ab\r\n"), red}, {QStringLiteral("c"), big}});
    const StyledText lateBlack = styled({{QString(5000, u'x'), red}, {QStringLiteral("y\r\n"), black}});
    // Chunks that end between the CR and the LF of a line break: no place to cut there.
    const StyledText splitBreaks = StyledText::plain(QStringLiteral("x") + QStringLiteral("\r\n").repeated(600000), red);
    const StyledText texts[] = {keywords, noBlack, lateBlack, randomText(1, true, 200000), randomText(2, false, 200000),
                                randomText(3, true, 300), splitBreaks, keywords, StyledText()};
    // The same buffers serve every text and slice size, from 1 byte to 1 MiB.
    Rtf::Parts buffers;
    for (const StyledText &s : texts) {
        const QByteArray whole = Rtf::write(s);
        for (qsizetype sliceSize : {qsizetype(1), qsizetype(4096), qsizetype(1) << 20}) {
            QByteArray joined;
            int slices = 0;
            // The sink gets the slices in order; returning true asks for more.
            EXPECT_TRUE(Rtf::write(s, buffers, sliceSize, [&](QByteArrayView slice) {
                joined.append(slice);
                ++slices;
                return true;
            }));
            ASSERT_EQ(joined.size(), whole.size()) << sliceSize;
            EXPECT_TRUE(joined == whole) << sliceSize;
            // With more than 12288 bytes and 4096-byte slices, more than two calls show the slices
            // were handed over during the write and not gathered at its end.
            if (whole.size() > 3 * 4096 && sliceSize == 4096) {
                EXPECT_GT(slices, 2); // handed over as it was made
            }
        }
    }

    // A sink that fails stops the writing.
    int calls = 0;
    // The sink returns true on calls 1 and 2 and false on call 3; the write then reports failure
    // and calls it no more, so the count stays 3.
    EXPECT_FALSE(Rtf::write(keywords, buffers, 4096, [&](QByteArrayView) { return ++calls < 3; }));
    EXPECT_EQ(calls, 3);
}

TEST(Rtf, StyledTextRoundTrips)
{
    const CharFormat a = fmt(0), b = fmt(0xFF0000, QStringLiteral("Courier New"), 24, true), c = fmt(0x00FF80, QString(), 7);
    const StyledText cases[] = {
        StyledText(),
        StyledText::plain(QStringLiteral("plain"), a),
        StyledText::plain(QStringLiteral("\r\n"), a),
        StyledText::plain(QStringLiteral("\r\n\r\nends in breaks\r\n\r\n"), a),
        StyledText::plain(QStringLiteral("  leading blanks\r\n  after a break \\par {\\b}"), a),
        styled({{QStringLiteral("123"), b}, {QStringLiteral("456\r\n"), a}, {QStringLiteral(" 789"), c}, {QStringLiteral("\r\n"), b}}),
        styled({{QStringLiteral("red break"), a}, {QStringLiteral("\r\n"), b}, {QStringLiteral("next"), a}}),
        StyledText::plain(QString::fromUtf16(u"\u263a \U0001F600 \u00a0\u00ad"), a),
        // Blanks that open a line keep their own formats, also when the format changes among them.
        styled({{QStringLiteral("x\r\n  "), a}, {QStringLiteral("  y"), b}, {QStringLiteral("\r\n "), c}, {QStringLiteral(" "), a}}),
    };
    for (const StyledText &s : cases) {
        const QByteArray rtf = Rtf::write(s);
        EXPECT_EQ(Rtf::read(rtf), s) << rtf.constData();
        // Writing what was read gives the first bytes again, so a write, read and write cycle
        // settles.
        EXPECT_EQ(Rtf::write(Rtf::read(rtf)), rtf);
    }
}

TEST(Rtf, LongLinesAndLineBreaksAtEveryOffsetRoundTrip)
{
    // The writer works through long text a piece at a time: a break must come out as one \par
    // wherever it falls, also when its CR and LF fall in different pieces.
    const CharFormat a = fmt(0), b = fmt(0xFF0000);
    // Lines of these lengths put the CR or the LF of the first breaks on each side of offsets 4096
    // and 8192.
    for (qsizetype at : {4094, 4095, 4096, 4097, 8191}) {
        const QString line = QString(at, u'x');
        StyledText s;
        s.append(line + QStringLiteral("\r\n") + line + QStringLiteral("{}\\\r\n\r\n"), a);
        s.append(QString(9000, u'y') + QStringLiteral("\r\nend"), b);
        const QByteArray rtf = Rtf::write(s);
        EXPECT_EQ(rtf.count("\\par\r\n"), 5) << at; // four breaks and the closing mark
        EXPECT_EQ(Rtf::read(rtf), s) << at;
    }
}

TEST(Rtf, EveryWindows1252ByteSurvives)
{
    // Every byte value; CR and LF only as the pair that makes a line break.
    QByteArray bytes;
    // 254 byte values, CR and LF left out; the pair put in at offset 100 is the only line break.
    for (int i = 0; i < 256; ++i)
        if (i != '\r' && i != '\n')
            bytes.append(char(i));
    bytes.insert(100, "\r\n");
    const QString text = TextCodec::decode1252(bytes);
    const StyledText s = StyledText::plain(text, fmt(0));
    const QByteArray rtf = Rtf::write(s);
    // The RTF holds only printable ASCII and line ends; every other byte goes out as an escape.
    for (char ch : rtf)
        EXPECT_TRUE(ch == '\r' || ch == '\n' || (ch >= 0x20 && ch < 0x7F)) << int(ch);
    const StyledText back = Rtf::read(rtf);
    EXPECT_EQ(back, s);
    EXPECT_EQ(TextCodec::encode1252(back.text()), bytes);
}

TEST(Rtf, ReadsWhatAWindowsRichEditControlWrites)
{
    const QByteArray sample = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang2057{\\fonttbl{\\f0\\fnil\\fcharset0 Courier New;}"
                              "{\\f1\\fswiss\\fprq2\\fcharset0 Arial;}}\r\n"
                              "{\\colortbl ;\\red0\\green0\\blue255;\\red255\\green0\\blue0;\\red0\\green128\\blue0;}\r\n"
                              "\\viewkind4\\uc1\\pard\\cf1\\lang2057\\f0\\fs20 BTN S1\\cf0  /P\\par\r\n"
                              "\\cf2 Rem \\'bb\\'c9\\'cd\\'cd \\b box\\b0\\par\r\n"
                              "\\cf3\\f1\\fs24 DLY(60)\\cf0\\par\r\n"
                              "\\pard\\par\r\n}\r\n";
    // The NUL after the closing brace adds no text, and the last \pard\par adds no empty line.
    const StyledText s = Rtf::read(sample + QByteArray(1, '\0'));
    EXPECT_EQ(s.text(), QString::fromUtf16(u"BTN S1 /P\r\nRem \u00bb\u00c9\u00cd\u00cd box\r\nDLY(60)\r\n"));
    const CharFormat blue = fmt(0x0000FF, QStringLiteral("Courier New"));
    EXPECT_EQ(s.formatAt(0), blue);
    // Offset 6 is the blank of " /P"; \cf0, the empty entry, reads as black.
    EXPECT_EQ(s.formatAt(6), fmt(0, QStringLiteral("Courier New")));
    EXPECT_EQ(s.formatAt(11), fmt(0xFF0000, QStringLiteral("Courier New")));
    // "BTN S1 /P\r\n" fills offsets 0 to 10, so "Rem " starts at 11 and "box" at 20, inside \b.
    EXPECT_EQ(s.formatAt(20), fmt(0xFF0000, QStringLiteral("Courier New"), 20, true));
    EXPECT_EQ(s.formatAt(26), fmt(0x008000, QStringLiteral("Arial"), 24));
}

TEST(Rtf, ReadsWhatWordProcessorsWrite)
{
    const QByteArray sample =
        "{\\rtf1\\ansi\\ansicpg1252\\uc1\\deff1{\\fonttbl{\\f0\\froman\\fcharset0\\fprq2{\\*\\panose 02020603050405020304}"
        "Times New Roman;}{\\f1\\fswiss Ar\\'efal;}}{\\colortbl;\\red255\\green0\\blue0;}"
        "{\\stylesheet{\\ql Normal;}{\\s1 heading 1;}}{\\info{\\title Secret}{\\author Someone}}"
        "{\\*\\generator Writer;}{\\header header text\\par}"
        "\\pard\\plain\\s1\\fs28\\i\\ul Title\\i0\\ulnone\\par"
        "\\pard\\plain Euro \\u8364\\'80 and\\~more\\emdash\\tab x\\line y"
        "{\\field{\\*\\fldinst HYPERLINK \"http://example\"}{\\fldrslt link}}"
        "{\\pict\\wmetafile8\\picw100 0123456789abcdef}{\\object\\objemb{\\*\\objdata 01050000}{\\result shown}}"
        "\\uc2\\u8364 AB\\uc0\\u8364 C{\\footnote note}\\cf1\\cf99 end\\par}";
    // The panose, style sheet, info, generator, header, field instruction, picture, object, its
    // \result and footnote groups add no text; the field result "link" does.
    const StyledText s = Rtf::read(sample);
    EXPECT_EQ(s.text().toStdString(), QString::fromUtf16(u"Title\r\nEuro \u20ac and\u00a0more\u2014\tx\r\nylink\u20ac\u20acCend").toStdString());
    EXPECT_EQ(s.formatAt(0).halfPoints, 28);
    EXPECT_EQ(s.formatAt(0).fontName, QString::fromUtf16(u"Ar\u00efal"));
    // "Title\r\n" is 7 characters, so offset 7 starts the paragraph after \plain, which sets the
    // size back to 24 half points.
    EXPECT_EQ(s.formatAt(7).halfPoints, 24);
    // \cf1 came first, yet an index past the table gives opaque black and not the red before it.
    EXPECT_EQ(s.formatAt(s.length() - 1).colour, 0xFF000000u); // \cf99 is outside the table
}

TEST(Rtf, TheLastParagraphMarkMakesNoEmptyLine)
{
    const struct {
        const char *rtf;
        const char *text;
    } cases[] = {
        {"{\\rtf1 A\\par B\\par}", "A\r\nB"},
        {"{\\rtf1 A\\par B\\par\r\n}\r\n", "A\r\nB"},
        {"{\\rtf1 A\\par\\par}", "A\r\n"},
        {"{\\rtf1 A\\par  }", "A"},
        {"{\\rtf1 A\\par  x}", "A\r\n x"},
        {"{\\rtf1 A\\par{\\b}}", "A"},
        {"{\\rtf1 A\\line}", "A\r\n"},
        {"{\\rtf1 A\\\r\nB}", "A\r\nB"},
    };
    // A backslash before CRLF counts as \par; a \line at the end still makes a break, while a last
    // paragraph of only blanks or empty groups is dropped.
    for (const auto &c : cases)
        EXPECT_EQ(Rtf::read(c.rtf).text(), QString::fromLatin1(c.text)) << c.rtf;
}

TEST(Rtf, MalformedInputNeverCrashesOrHangs)
{
    QByteArray deep = "{\\rtf1 ";
    // 100000 nested groups, deeper than any recursion could take.
    deep += QByteArray(100000, '{') + "deep" + QByteArray(100000, '}') + " after}";
    QByteArray junk(200000, 0);
    QRandomGenerator rng(42);
    for (char &ch : junk)
        ch = char(rng.bounded(256));
    QByteArray noisyRtf = "{\\rtf1 ";
    for (int i = 0; i < 20000; ++i)
        noisyRtf += "\\'" + QByteArray(1, char(rng.bounded(256))) + "{\\u" + QByteArray::number(rng.bounded(70000)) + "\\bin";

    const struct {
        const char *name;
        QByteArray rtf;
        QString text; // empty: anything goes
    } cases[] = {
        {"missing closing braces", "{\\rtf1 {\\b bold {\\cf1 text", QStringLiteral("bold text")},
        {"extra closing braces", "{\\rtf1 a}}}} b", QStringLiteral("a")},
        {"closing before opening", "}}{\\rtf1 a}", QStringLiteral("a")},
        {"deep nesting", deep, QStringLiteral("deep after")},
        {"truncated hex", "{\\rtf1 a\\'4", QStringLiteral("a")},
        {"truncated hex", "{\\rtf1 a\\'4g b}", QStringLiteral("ag b")},
        {"truncated unicode", "{\\rtf1 a\\u", QStringLiteral("a")},
        {"lone backslash", "{\\rtf1 a\\", QStringLiteral("a")},
        {"huge bin", "{\\rtf1 a\\bin99999999999999999999 bbb}", QStringLiteral("a")},
        {"negative bin", "{\\rtf1 a\\bin-5 b}", QStringLiteral("ab")},
        {"bin with braces inside a skipped group", "{\\rtf1 {\\pict\\bin3 }}}}x}", QStringLiteral("x")},
        {"huge numbers", "{\\rtf1\\fs999999999999999999\\cf99999999999\\uc99999999\\u99999999 a}", QString()},
        {"lone surrogates", "{\\rtf1 \\u-10179?x\\u-8704?}", QString()},
        {"binary junk", junk, QString()},
        {"noisy rtf", noisyRtf, QString()},
        {"empty", QByteArray(), QString()},
    };
    for (const auto &c : cases) {
        const StyledText s = Rtf::read(c.rtf); // a hang shows as the test's time-out
        if (!c.text.isNull()) {
            EXPECT_EQ(s.text(), c.text) << c.name;
        }
        // The text read never exceeds twice the input plus two, and sizes stay within 1 to 3276
        // half points.
        EXPECT_LE(s.length(), 2 * c.rtf.size() + 2) << c.name;
        // StyledText::plain leaves the text unchanged, so reading kept nothing that plain would
        // change.
        EXPECT_EQ(StyledText::plain(s.text()).text(), s.text()) << c.name; // nothing a box cannot hold
        for (const StyledRun &r : s.runs())
            EXPECT_TRUE(r.format.halfPoints >= 1 && r.format.halfPoints <= 3276) << c.name;
    }
}

TEST(Rtf, LineEndsAndReservedCharactersFromEscapesAreNormalised)
{
    // Ordinary text never holds them; escapes can, also at the end of a run or beside a \par.
    const struct {
        const char *rtf;
        const char16_t *text;
    } cases[] = {
        {"{\\rtf1 a\\'0d\\'0ab}", u"a\r\nb"},
        {"{\\rtf1 a\\'0db\\'0ac}", u"a\r\nb\r\nc"},
        {"{\\rtf1 a\\'0d\\par b}", u"a\r\n\r\nb"},
        {"{\\rtf1 {\\b a\\'0d}b}", u"a\r\nb"},
        {"{\\rtf1 a\\u8232?b\\u8233?c}", u"a\r\nb\r\nc"},
        {"{\\rtf1 a\\u-560?b\\u-559?c}", u"a\ufffdb\ufffdc"},
        {"{\\rtf1 a\\u-10179?\\u-8704?b}", u"a\U0001F600b"},
        {"{\\rtf1 a\\u-10179?{\\b b}}", u"a\ufffdb"},
    };
    for (const auto &c : cases) {
        const StyledText s = Rtf::read(c.rtf);
        EXPECT_EQ(s.text(), QString::fromUtf16(c.text)) << c.rtf;
        // The length equals the text's size, so the runs cover the text as it stands after the
        // changes.
        EXPECT_EQ(s.length(), s.text().size()) << c.rtf;
    }
}

TEST(Rtf, ReadingInOneFontGivesWhatSetFontGivesAfterwards)
{
    const QByteArray inputs[] = {
        QByteArray(),
        "{\\rtf1 plain}",
        "{\\rtf1{\\fonttbl{\\f0 Arial;}{\\f1 Courier New;}}{\\colortbl ;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}"
        "\\f0\\fs20\\cf1 BTN\\cf0  S1 \\f1\\fs28\\b\\cf2 /P\\b0\\par  \\cf1  x\\plain y\\line\\cf2\\par}",
        Rtf::write(styled({{QStringLiteral("red"), fmt(0xFF0000)}, {QStringLiteral(" black\r\n"), fmt(0, QStringLiteral("Courier"), 24, true)},
                           {QString(5000, u'b'), fmt(0x0000FF, QString(), 7)}, {QStringLiteral("\r\n"), fmt(0)}})),
    };
    CharFormat font = fmt(0x123456, QStringLiteral("DejaVu Sans Mono"), 22, true);
    for (const QByteArray &rtf : inputs) {
        StyledText expected = Rtf::read(rtf);
        // Reading with a font must equal reading and then setting that font, size and bold over
        // the whole text, with colours kept from the RTF.
        expected.setFont(0, expected.length(), font.fontName, font.pointSize(), font.bold);
        EXPECT_EQ(Rtf::read(rtf, font), expected) << rtf.constData();
        // Also runs with no font name of their own, such as the one written with an empty name,
        // get the given font.
        for (const StyledRun &r : Rtf::read(rtf, font).runs())
            EXPECT_EQ(r.format.fontName, font.fontName) << rtf.constData();
    }
}

TEST(Rtf, AFontTableReadAfterTheTextHasBegunNamesTheTextAfterIt)
{
    // Fonts named without a closing semicolon are kept when their group closes; text before
    // them has no font of its own.
    const struct {
        const char *rtf;
        const char *before, *after;
    } cases[] = {
        {"{\\rtf1 a\\par{\\fonttbl{\\f0 Arial}}b}", "", "Arial"},
        {"{\\rtf1 a{\\fonttbl{\\f0 Arial;}}b}", "", "Arial"},
        {"{\\rtf1 a{\\fonttbl{\\f0 Arial}{\\f1 Times}}\\f1 b}", "", "Times"},
    };
    for (const auto &c : cases) {
        const StyledText s = Rtf::read(c.rtf);
        // The text before the table has an empty font name; in the third case \f1 after the table
        // picks Times.
        EXPECT_EQ(s.formatAt(0).fontName, QString::fromLatin1(c.before)) << c.rtf;
        EXPECT_EQ(s.formatAt(s.length() - 1).fontName, QString::fromLatin1(c.after)) << c.rtf;
    }
}
