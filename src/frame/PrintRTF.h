// Printing a rich-text box: the printer as the print commands use it (header lines in the
// printer's own font, pages, the end of the document) and PrintRTF, which lays the box's whole
// content out page by page between margins given in twips.
#pragma once
#include <QFont>
#include <QString>
#include <QtGlobal>
#include <memory>

class QPainter;
class QPrinter;
class RichTextBox;
struct PrinterChoice;

// The process-wide printer that print jobs use; Printer set-up changes its settings.
QPrinter &currentPrinter();
// Print jobs on printer go where printer set-up chose: the named printer, or the PDF file.
void usePrinterChoice(QPrinter &printer, const PrinterChoice &choice);

// False when printer prints into a PDF file that exists and is no regular file (a FIFO, device,
// socket or folder), which is refused without being opened.
bool printsIntoUsableFile(const QPrinter &printer);

// One print document on a printer. Nothing is opened until the first line is printed; the
// document is ended by endDoc() or, at the latest, when the job goes away.
class PrintJob {
public:
    explicit PrintJob(QPrinter &printer);
    ~PrintJob();
    PrintJob(const PrintJob &) = delete;
    PrintJob &operator=(const PrintJob &) = delete;

    QPrinter &printer() { return m_printer; }
    bool isOpen() const;
    QPainter *painter();

    // The printer's font for header lines (10 pt of the application's family unless set).
    QFont font() const { return m_font; }
    void setFont(const QFont &font) { m_font = font; }
    void setFontBold(bool bold) { m_font.setBold(bold); }
    bool fontBold() const { return m_font.bold(); }

    // Prints a line at the print position (opening the document when none is open) and moves the
    // print position to the next line. False when the printer cannot print.
    bool printLine(const QString &text = QString());
    // The print position from the top of the printable area, in device pixels.
    double currentY() const { return m_y; }

    bool newPage();
    // Ends the document; false when it could not be finished (nothing open counts as success).
    bool endDoc();

private:
    bool open();

    QPrinter &m_printer;
    std::unique_ptr<QPainter> m_painter;
    QFont m_font;
    double m_y = 0;
    bool m_failed = false;
};

// Prints the whole content of box, with its colours and fonts, word-wrapped between the margins
// (distances from the paper's edges, in twips) whatever the box's wrap on screen, a word wider than
// the line broken anywhere, page after page, and ends the document. Lines the
// caller printed first stay on the first page. Returns true when every page went to the printer;
// a failing printer, or a page on which nothing fits (margins wider than the paper), ends the
// document and returns false, recorded under "MODULE PrintRTF".
bool PrintRTF(PrintJob &job, const RichTextBox &box, qint32 leftMargin, double topMargin, double rightMargin,
              double bottomMargin);

// A print command's document; a PDF file that is no regular file is refused first with a message
// and nothing printed. The document: an empty line, the caption and "Date printed: " with today's short date
// in bold, an empty line, then the box's content through PrintRTF with margins of 1440 twips. True
// when everything went to the printer.
bool PrintWithHeader(const RichTextBox &box, const QString &caption);
