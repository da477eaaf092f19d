/*
 * Checks that PrintRTF lays a rich text box onto printer pages between margins given in twips, by
 * printing to a temporary PDF and reading the raw file back. The helpers pull out page counts,
 * uncompressed page streams and clip rectangles. The tests cover wrapping of long lines whatever
 * the box's own wrap mode, the number of pages with the clip one inch in from the paper, and
 * failures that must close the job and record the error location.
 */
#include "frame/PrintRTF.h"
#include "platform/widgets/RichTextBox.h"
#include "app/AppState.h"

#include "PdfWordsSupport.h"
#include "TestSupport.h"

#include <QFontMetricsF>
#include <QPrinter>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {
// The pages of a PDF that Qt wrote, each as its uncompressed content stream.
QList<QByteArray> pdfPages(const QByteArray &pdf)
{
    QList<QByteArray> pages;
    // The lazy match makes each capture end at the first endstream after its stream keyword, and
    // DotMatchesEverything lets it run across line breaks inside binary data.
    static const QRegularExpression stream(QStringLiteral("stream\\r?\\n(.*?)endstream"),
                                           QRegularExpression::DotMatchesEverythingOption);
    const QString latin = QString::fromLatin1(pdf);
    for (auto it = stream.globalMatch(latin); it.hasNext();) {
        const QByteArray data = it.next().captured(1).toLatin1();
        if (!data.startsWith('\x78'))
            continue; // not deflated
        // qUncompress wants a four-byte big-endian length in front of zlib data, so a length
        // header is put before the stream bytes.
        QByteArray sized("\x00\x10\x00\x00", 4);
        const QByteArray content = qUncompress(sized + data);
        // Only streams that draw text with Tj count as pages, so streams without text are left
        // out.
        if (content.contains(" Tj"))
            pages.append(content);
    }
    return pages;
}

int pageCount(const QByteArray &pdf)
{
    // Counts page objects, and the lookahead keeps the page tree node, typed Pages, out of the
    // count.
    static const QRegularExpression page(QStringLiteral("/Type /Page\\b(?!s)"));
    return int(QString::fromLatin1(pdf).count(page));
}

// Clip rectangles (left, top, right, bottom) that a content stream sets.
QList<QRectF> clipRects(const QByteArray &content)
{
    // A move-to and three line-tos, as written for a rectangle; the first and third points are
    // taken as opposite corners.
    static const QRegularExpression rect(QStringLiteral(
        "([\\d.]+) ([\\d.]+) m\\n([\\d.]+) ([\\d.]+) l\\n([\\d.]+) ([\\d.]+) l\\n([\\d.]+) ([\\d.]+) l\\n"));
    QList<QRectF> out;
    for (auto it = rect.globalMatch(QString::fromLatin1(content)); it.hasNext();) {
        const auto m = it.next();
        out.append(QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                          QPointF(m.captured(5).toDouble(), m.captured(6).toDouble())));
    }
    return out;
}

struct PdfPrinter {
    TempProgramFolder folder;
    QPrinter printer{QPrinter::HighResolution};
    PdfPrinter()
    {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(folder.file("out.pdf"));
    }
    QByteArray pdf() const { return readBytes(folder.file("out.pdf")); }
    // Lines of the box's font that fit between margins of one inch, roughly.
    int linesPerPage(const RichTextBox &box) const
    {
        // resolution() is pixels per inch, so taking twice it off removes the two one-inch
        // margins; the spacing is measured against the printer so both are in the same pixels.
        const double height = printer.paperRect(QPrinter::DevicePixel).height() - 2 * printer.resolution();
        return int(height / QFontMetricsF(box.document()->defaultFont(), &printer).lineSpacing());
    }
};

// The lines are short enough to fit across the page, so the line count alone decides how many
// pages the text fills.
QString lines(int count)
{
    QStringList l;
    for (int i = 0; i < count; ++i)
        l.append(QStringLiteral("BTN S%1 /P line").arg(i));
    return l.join(QStringLiteral("\r\n"));
}
// Lines far wider than the page: numbered words, then one word longer than any line.
QString wideLines(int count)
{
    QStringList l;
    for (int i = 0; i < count; ++i) {
        QStringList words;
        for (int w = 0; w < 24; ++w)
            words.append(QStringLiteral("w%1x%2").arg(i).arg(w));
        l.append(words.join(QLatin1Char(' ')));
    }
    // 300 digits with no space, which can only be broken inside the word.
    l.append(QStringLiteral("0123456789").repeated(30));
    return l.join(QStringLiteral("\r\n"));
}
} // namespace

// Paper wraps every line at words between the margins, a word wider than the line anywhere, on as
// many pages as it takes, whether or not the box wraps its lines on screen; the box keeps its own.
TEST(PrintRTF, LongLinesWrapBetweenTheMarginsWhateverTheBoxDoes)
{
    struct Case {
        QPlainTextEdit::LineWrapMode onScreen;
        int lines;
        bool severalPages;
    };
    // Without wrapping on screen, one line must still fit one page and 90 lines must spill over;
    // with wrapping on, one line must also stay on one page.
    for (const Case c : {Case{QPlainTextEdit::NoWrap, 1, false}, Case{QPlainTextEdit::NoWrap, 90, true},
                         Case{QPlainTextEdit::WidgetWidth, 1, false}}) {
        SCOPED_TRACE(testing::Message() << "wrap " << c.onScreen << ", " << c.lines << " lines");
        resetApp();
        PdfPrinter out;
        RichTextBox box;
        box.setLineWrapMode(c.onScreen);
        const QString text = wideLines(c.lines);
        box.setText(text);
        PrintJob job(out.printer);
        EXPECT_TRUE(PrintRTF(job, box, 1440, 1440, 1440, 1440));
        // Printing must hand the box back with the wrap mode it had.
        EXPECT_EQ(box.lineWrapMode(), c.onScreen);

        const QList<PdfWordsPage> pages = pdfWords(out.folder.file("out.pdf"));
        EXPECT_EQ(pages.size() > 1, c.severalPages) << pages.size();
        const PdfBody body = pdfBody(pages, 72);
        const QString lost = textDifference(body.joined, withoutBlanks(text));
        EXPECT_TRUE(lost.isEmpty()) << qPrintable(lost);
        EXPECT_TRUE(body.outside.isEmpty()) << qPrintable(body.outside);
    }
}

TEST(PrintRTF, OnePagePerScreenfulWithinTheMargins)
{
    struct Case {
        double offsetInches; // the printer's unprintable border
        double lineFactor;   // text length in pages' worth of lines
        int pages;
    };
    // A tenth of a page fits on one page, two and a half pages need three, and with a quarter-inch
    // border one and a half pages need two.
    for (const Case c : {Case{0, 0.1, 1}, Case{0, 2.5, 3}, Case{0.25, 1.5, 2}}) {
        resetApp();
        PdfPrinter out;
        out.printer.setPageMargins(QMarginsF(c.offsetInches, c.offsetInches, c.offsetInches, c.offsetInches),
                                   QPageLayout::Inch);
        RichTextBox box;
        box.setTextFont(QStringLiteral("DejaVu Sans Mono"), 10, false);
        box.setText(lines(int(out.linesPerPage(box) * c.lineFactor)));
        {
            PrintJob job(out.printer);
            // A bold header goes out through the same job first, and PrintRTF has to carry on
            // after it.
            job.setFontBold(true);
            ASSERT_TRUE(job.printLine(QStringLiteral("header")));
            EXPECT_TRUE(PrintRTF(job, box, 1440, 1440, 1440, 1440)) << c.lineFactor;
            // PrintRTF ends the job, so it is closed once it returns.
            EXPECT_FALSE(job.isOpen());
        }
        const QByteArray pdf = out.pdf();
        EXPECT_EQ(pageCount(pdf), c.pages) << c.lineFactor;

        // Every page clips the text to one inch from each paper edge, less the unprintable border:
        // margins of 1440 twips with a 360-twip border start 1080 twips from the printable corner.
        const double dpi = out.printer.resolution();
        const QRectF paper = out.printer.paperRect(QPrinter::DevicePixel);
        const double border = c.offsetInches * dpi;
        // Coordinates start at the printable corner, the border in from the paper corner: with a
        // quarter-inch border, left and top lie at 0.75 times the resolution, and right and bottom
        // one inch plus the border short of the paper's width and height.
        const QRectF expected(QPointF(dpi - border, dpi - border),
                              QPointF(paper.width() - dpi - border, paper.height() - dpi - border));
        const QList<QByteArray> pages = pdfPages(pdf);
        ASSERT_EQ(pages.size(), c.pages);
        for (const QByteArray &page : pages) {
            bool found = false;
            for (const QRectF &r : clipRects(page))
                found = found || (std::abs(r.left() - expected.left()) < 1 && std::abs(r.top() - expected.top()) < 1
                                  && std::abs(r.right() - expected.right()) < 1
                                  && std::abs(r.bottom() - expected.bottom()) < 1);
            EXPECT_TRUE(found) << c.offsetInches << " " << page.left(400).constData();
        }
        EXPECT_TRUE(app().error.ErrLocation.isEmpty());
    }
}

TEST(PrintRTF, APageThatTakesNothingEndsWithAFailure)
{
    struct Case {
        const char *why;
        double margins;
        double points;
    };
    // 20000 twips is nearly fourteen inches on each side, more than the paper, and a 1000-point
    // font makes one line taller than the page, so neither leaves room for text.
    for (const Case c : {Case{"margins wider than the paper", 20000, 10}, Case{"a line taller than the page", 1440, 1000}}) {
        resetApp();
        PdfPrinter out;
        RichTextBox box;
        box.setTextFont(QStringLiteral("DejaVu Sans"), c.points, false);
        box.setText(lines(3));
        PrintJob job(out.printer);
        EXPECT_FALSE(PrintRTF(job, box, qint32(c.margins), c.margins, c.margins, c.margins)) << c.why;
        EXPECT_FALSE(job.isOpen()) << c.why;
        EXPECT_EQ(app().error.ErrLocation, QStringLiteral("MODULE PrintRTF")) << c.why;
        // The failed job still leaves a file of one page.
        EXPECT_EQ(pageCount(out.pdf()), 1) << c.why;
    }
}

TEST(PrintRTF, APrinterThatCannotPrintFails)
{
    resetApp();
    TempProgramFolder folder;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    // The folder does not exist, so the PDF cannot be written and the first printed line already
    // fails.
    printer.setOutputFileName(folder.file("missing/folder/out.pdf"));
    RichTextBox box;
    box.setText(QStringLiteral("text"));
    PrintJob job(printer);
    EXPECT_FALSE(job.printLine(QStringLiteral("header")));
    // PrintRTF on a job whose printer already failed returns false and records its own error
    // location.
    EXPECT_FALSE(PrintRTF(job, box, 1440, 1440, 1440, 1440));
    EXPECT_EQ(app().error.ErrLocation, QStringLiteral("MODULE PrintRTF"));
}
