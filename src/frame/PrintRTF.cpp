#include "frame/PrintRTF.h"

#include <QDate>
#include <QLocale>

#include "app/ErrorTraceLog.h"
#include "platform/Dialogs.h"
#include "platform/widgets/RichTextBox.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <vector>

namespace {
const QString Label = QStringLiteral("MODULE PrintRTF");

struct Line {
    const QTextLayout *layout;
    int index;
    double top, bottom;
};

// A PDF file that could not be opened to print into: the user is told why, as the system says it.
// A PDF printer with no file is no choice the user made, and says nothing.
void tellWhyNoPdf(QWidget *window, const QPrinter &printer)
{
    const QString file = printer.outputFileName();
    if (printer.outputFormat() != QPrinter::PdfFormat || file.isEmpty())
        return;
    Dialogs::instance().message(window, PrinterChoice::unwritablePdfFileMessage(file, PrinterChoice::pdfFileOpenError(file)),
                                MsgButtons::OK, MsgIcon::Exclamation);
}

bool fail(PrintJob &job, const QString &why)
{
    RecordError(Label, 0, why);
    job.endDoc();
    return false;
}
} // namespace

QPrinter &currentPrinter()
{
    // Kept for the whole run and never destroyed: a printer must not outlive the application
    // object in its destructor at exit.
    static QPrinter *printer = new QPrinter(QPrinter::HighResolution);
    return *printer;
}

void usePrinterChoice(QPrinter &printer, const PrinterChoice &choice)
{
    if (choice.toPdf()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(choice.pdfFile);
    } else {
        printer.setOutputFileName(QString());
        printer.setOutputFormat(QPrinter::NativeFormat);
        printer.setPrinterName(choice.printerName);
    }
}

PrintJob::PrintJob(QPrinter &printer) : m_printer(printer)
{
    m_font = QFont();
    m_font.setPointSize(10);
}

PrintJob::~PrintJob()
{
    endDoc();
}

bool PrintJob::isOpen() const
{
    return m_painter && m_painter->isActive();
}

QPainter *PrintJob::painter()
{
    return isOpen() ? m_painter.get() : nullptr;
}

bool PrintJob::open()
{
    if (isOpen())
        return true;
    if (m_failed)
        return false;
    // A PDF printer with no file (what a machine without printers has until printer set-up) has
    // nowhere to print. Starting a document there fails half-way and leaves the printer marked as
    // printing for good, refusing every later choice of printer or file.
    if (m_printer.outputFormat() == QPrinter::PdfFormat && m_printer.outputFileName().isEmpty()) {
        m_failed = true;
        return false;
    }
    // Opening a FIFO would block until something reads it; a device, socket or folder takes no
    // document. Such a file may have taken the chosen name since printer set-up.
    if (!printsIntoUsableFile(m_printer)) {
        m_failed = true;
        return false;
    }
    m_painter = std::make_unique<QPainter>();
    if (!m_painter->begin(&m_printer)) {
        m_painter.reset();
        m_failed = true;
        return false;
    }
    m_y = 0;
    return true;
}

bool PrintJob::printLine(const QString &text)
{
    if (!open())
        return false;
    QPainter &p = *m_painter;
    p.setFont(m_font);
    p.setPen(Qt::black);
    const QFontMetricsF metrics(m_font, &m_printer);
    if (!text.isEmpty())
        p.drawText(QPointF(0, m_y + metrics.ascent()), text);
    m_y += metrics.lineSpacing();
    return true;
}

bool PrintJob::newPage()
{
    if (!open())
        return false;
    if (!m_printer.newPage())
        return false;
    m_y = 0;
    return true;
}

bool PrintJob::endDoc()
{
    if (!m_painter)
        return !m_failed;
    const bool ok = m_painter->end();
    m_painter.reset();
    m_failed = false;
    return ok;
}

bool PrintRTF(PrintJob &job, const RichTextBox &box, qint32 leftMargin, double topMargin, double rightMargin,
              double bottomMargin)
{
    // A blank line opens the document, so that the printer's measures are valid.
    if (!job.printLine())
        return fail(job, QStringLiteral("The printer could not start a document"));
    QPrinter &printer = job.printer();
    const double dpi = printer.resolution();
    const auto px = [dpi](double twips) { return twips * dpi / 1440.0; };

    // Drawing rectangle measured from the printable area's corner, where the painter's origin is.
    const QRectF paper = printer.paperRect(QPrinter::DevicePixel);
    const QRectF printable = printer.pageRect(QPrinter::DevicePixel);
    const double offsetX = printable.left() - paper.left(), offsetY = printable.top() - paper.top();
    const QRectF area(px(leftMargin) - offsetX, px(topMargin) - offsetY,
                      paper.width() - px(rightMargin) - px(leftMargin), paper.height() - px(bottomMargin) - px(topMargin));

    std::unique_ptr<QTextDocument> doc = box.formattedDocument();
    doc->documentLayout()->setPaintDevice(&printer);
    doc->setDocumentMargin(0);
    // The box may keep long lines whole on screen; paper wraps them at words, and a word longer
    // than the line anywhere. Only this copy changes, not the box.
    QTextOption wrapping = doc->defaultTextOption();
    wrapping.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    doc->setDefaultTextOption(wrapping);
    const qsizetype length = doc->characterCount() - 1;

    if (length > 0 && (area.width() < 1 || area.height() < 1))
        return fail(job, QStringLiteral("The margins leave no room on the page"));
    if (length > 0) {
        doc->setTextWidth(area.width());
        doc->documentLayout()->documentSize(); // lays out every block now
    }

    std::vector<Line> lines;
    for (QTextBlock b = doc->begin(); b.isValid() && length > 0; b = b.next()) {
        const QTextLayout *layout = b.layout();
        const double y0 = layout->position().y();
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            lines.push_back(Line{layout, i, y0 + line.y(), y0 + line.y() + line.height()});
        }
    }

    // Page by page: each page takes the lines that fit whole; a page that takes none ends the loop.
    size_t first = 0;
    while (first < lines.size()) {
        const double pageTop = lines[first].top;
        size_t next = first;
        while (next < lines.size() && lines[next].bottom - pageTop <= area.height())
            ++next;
        if (next == first)
            return fail(job, QStringLiteral("A line does not fit between the margins"));
        QPainter *p = job.painter();
        if (!p)
            return fail(job, QStringLiteral("The printer stopped"));
        p->save();
        p->setClipRect(area);
        p->translate(area.left(), area.top() - pageTop);
        p->setPen(Qt::black);
        // Line by line: a paragraph wrapped over two pages must not show its next line cut at the
        // bottom of this one, nor its last line of the page before at the top.
        for (size_t i = first; i < next; ++i)
            lines[i].layout->lineAt(lines[i].index).draw(p, lines[i].layout->position());
        p->restore();
        first = next;
        if (first < lines.size() && !(job.newPage() && job.printLine()))
            return fail(job, QStringLiteral("The printer could not start a new page"));
    }
    if (!job.endDoc()) {
        RecordError(Label, 0, QStringLiteral("The printer could not finish the document"));
        return false;
    }
    return true;
}

bool printsIntoUsableFile(const QPrinter &printer)
{
    return printer.outputFormat() != QPrinter::PdfFormat || PrinterChoice::isUsablePdfFile(printer.outputFileName());
}

bool PrintWithHeader(const RichTextBox &box, const QString &caption)
{
    if (!printsIntoUsableFile(currentPrinter())) {
        Dialogs::instance().message(box.window(), PrinterChoice::unusablePdfFileMessage(currentPrinter().outputFileName()),
                                    MsgButtons::OK, MsgIcon::Exclamation);
        return false;
    }
    PrintJob job(currentPrinter());
    bool printed = job.printLine();
    if (!printed)
        tellWhyNoPdf(box.window(), currentPrinter());
    job.setFontBold(true);
    printed = printed && job.printLine(caption);
    printed = printed && job.printLine(QStringLiteral("Date printed: ") +
                                       QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat));
    job.setFontBold(false);
    printed = printed && job.printLine();
    // A printer that failed on the header or while the pages went out has printed nothing usable.
    printed = printed && PrintRTF(job, box, 1440, 1440, 1440, 1440);
    job.endDoc();
    return printed;
}
