// The rich-text box that holds every document, template and scratch text: a QPlainTextEdit with
// the operations of a Windows rich-edit control as the system uses them.
//
// Positions: every position of this API counts a line break as two characters (CR LF), so lengths
// and "+2" steps work as on Windows. The widget has one position per line break; the box maps
// between the two in one place (toWidgetPosition / fromWidgetPosition). A position between the CR
// and the LF stands for the end of that line: the caret never lands between them. A line is a text
// line, never a wrapped screen line.
//
// The box keeps its content as a StyledText value, updated with every edit, so that reading the
// whole styled text (an undo snapshot after every key press) costs almost nothing. The widget's
// document holds the plain text only; each line is painted in the formats the value holds for it
// (as a syntax highlighter paints), so that a megabyte of text coloured keyword by keyword loads
// and colours about as fast as plain text. Qt's own undo is off: undo is the system's snapshot
// history.
#pragma once
#include "platform/StyledText.h"

#include <QByteArray>
#include <QColor>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextLayout>
#include <QString>

#include <functional>
#include <memory>

class QMimeData;
class QTextDocument;

class RichTextBox : public QPlainTextEdit {
    Q_OBJECT
public:
    // Options of Find; they combine as on Windows (0, 2, 4, 6).
    enum FindOption { FindAnyCase = 0, FindWholeWord = 2, FindMatchCase = 4 };
    enum class FileType { RTF = 0, Text = 1 };

    explicit RichTextBox(QWidget *parent = nullptr);
    ~RichTextBox() override;

    // --- Whole content -------------------------------------------------------------------------
    // The text with CR LF line breaks.
    QString Text() const;
    // Replaces everything with text in the box's default format; the caret goes to 0.
    void setText(const QString &text);
    qsizetype textLength() const;
    // The content as RTF, and setting it from RTF (bytes that are not RTF are taken as plain text).
    QByteArray TextRTF() const;
    void setTextRTF(const QByteArray &rtf);
    // The content as a value (cheap: shares data with the box's kept copy).
    StyledText styledText() const;
    // Replaces everything in one edit; empty font names take the box's font. The caret goes to 0.
    void setStyledText(const StyledText &text);
    // A whole colouring result in one edit block; later runs win where they overlap.
    void applyColourRuns(const QList<ColourRun> &runs);
    // Whether the whole text is in this one format.
    bool holdsPlain(const CharFormat &format) const;
    // A colouring result made aside from the value the box holds: the same text (a value of another
    // length is refused, and the box stays as it was), its colours changed.
    bool setColouredValue(const StyledText &coloured);
    // Told between the pieces a long text goes in by (characters in, of all), so that a long open can
    // paint its progress meanwhile; empty: the text goes in at once.
    void setLoadProgress(std::function<void(qsizetype, qsizetype)> progress) { m_loadProgress = std::move(progress); }

    // --- Selection -----------------------------------------------------------------------------
    qsizetype SelStart() const;
    void setSelStart(qsizetype pos); // also empties the selection
    qsizetype SelLength() const;
    void setSelLength(qsizetype length); // from SelStart, clamped to the text
    void setSelection(qsizetype start, qsizetype length);
    QString SelText() const;
    // Replaces the selection (inserts at the caret when nothing is selected) in the current format;
    // the caret then stands after the new text with nothing selected.
    void setSelText(const QString &text);

    // Properties of the selection; with nothing selected they are those of text typed next at the
    // caret, and setting them sets the format of that text. With a selection, the getters give the
    // format of its first character.
    QColor SelColor() const;
    void setSelColor(const QColor &colour);
    QString SelFontName() const;
    void setSelFontName(const QString &name);
    double SelFontSize() const;
    void setSelFontSize(double points);
    bool SelBold() const;
    void setSelBold(bool bold);
    // Name, size and bold in one step (the editor font); colours stay.
    void setSelFont(const QString &name, double points, bool bold);

    // The selection as a value; setting replaces the selection with the content.
    StyledText selStyledText() const;
    void setSelStyledText(const StyledText &text);

    // --- Search --------------------------------------------------------------------------------
    // Finds what between start and end (end < 0: the end of the text) with the options; a match
    // becomes the selection and its position is returned, else -1 and the selection stays.
    qsizetype Find(const QString &what, qsizetype start = 0, qsizetype end = -1, int options = FindAnyCase);
    // Extends the selection forward, keeping its start, over the characters not in stopChars; it
    // stops before the first character in the set, or at the end of the text.
    void Span(const QString &stopChars);
    // The line (from 0) that holds a position.
    qsizetype GetLineFromChar(qsizetype pos) const;

    // --- Files ---------------------------------------------------------------------------------
    // Loads a file: RTF when it begins with "{\rtf", else Windows-1252 text. On failure the box is
    // unchanged, false is returned and *error says why.
    bool LoadFile(const QString &path, QString *error = nullptr);
    // Saves as RTF or as Windows-1252 text with CR LF line ends, through a temporary file; a text
    // that Windows-1252 cannot hold is refused, never silently changed.
    bool SaveFile(const QString &path, FileType type = FileType::RTF, QString *error = nullptr) const;

    // --- The box itself ------------------------------------------------------------------------
    QColor BackColor() const;
    void setBackColor(const QColor &colour);
    // The box's font: the whole text and text typed into an empty box take it; colours stay.
    void setTextFont(const QString &name, double points, bool bold);
    CharFormat defaultFormat() const { return m_default; }
    // A small gap between the box's left edge and its text, in twips. The editor sets 20 wherever
    // it applies the editor font.
    void setTextIndent(int twips);
    void Refresh();

    // --- Positions: the one place where the API's count meets the widget's ---------------------
    qsizetype toWidgetPosition(qsizetype pos) const;
    qsizetype fromWidgetPosition(qsizetype widgetPos) const;

    // Reads the content from the widget afresh: its text, and the formats its lines are painted in
    // (line breaks, which show no format, take the kept value's). For checks and tests.
    StyledText readDocument() const;
    // A document of its own with the text in its formats, laid out like the box (for printing).
    std::unique_ptr<QTextDocument> formattedDocument() const;

signals:
    // After every change of text or format, also changes made by code; emitted synchronously.
    void Change();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    QMimeData *createMimeDataFromSelection() const override;
    bool canInsertFromMimeData(const QMimeData *source) const override;
    void insertFromMimeData(const QMimeData *source) override;

private:
    class Painter;
    void onContentsChange(int position, int removed, int added);
    // The text of a widget range, line breaks as CR LF.
    QString widgetText(qsizetype from, qsizetype to) const;
    // The format text typed at pos takes when nothing is selected.
    CharFormat typingFormatAt(qsizetype pos) const;
    CharFormat currentTypingFormat() const;
    // Replaces the selection with text in one edit; the caret ends after it.
    void replaceSelection(const StyledText &text);
    // Sets a property of the selection, or of the text typed next at the caret.
    void changeSelectionFormat(const std::function<void(CharFormat &)> &change);
    // Gives the lines of [from, to] (API positions) their formats from the kept value; tellLayout
    // lays them out again (not needed inside a change of the text, which the layout hears of next).
    void repaintLines(qsizetype from, qsizetype to, bool tellLayout);
    void repaintAllLines();
    // Sets the vertical bar's policy and, in a hidden box too, places the bar and the view at once.
    void setScrollBarPolicyNow(Qt::ScrollBarPolicy policy);
    // Painting lines: [block, last] from the kept value; the stale ones of [block, end); those in view.
    bool lineIsPainted(const QTextBlock &block) const;
    void paintLine(QTextBlock block, QList<QTextLayout::FormatRange> &ranges) const;
    void paintLines(QTextBlock block, const QTextBlock &last) const;
    void paintStaleLines(QTextBlock block, const QTextBlock &end) const;
    void paintShownLines();
    // Tells the layout the lines of a widget range got new formats, the text staying as it is.
    void formatsChanged(int from, int to) const;
    const StyledText &kept() const { return m_kept; }
    // How text without a format of its own shows: the box's font in the palette's text colour.
    CharFormat plainLook() const;
    const QString &plain() const;
    void releasePlainLater() const;

    CharFormat m_default;
    int m_indentTwips = 0;
    mutable bool m_bulk = false;
    StyledText m_kept;
    qsizetype m_widgetLength = 0;
    mutable qsizetype m_paintFrom = -1, m_paintTo = -1; // lines to paint when a change made here arrives
    bool m_painted = false;
    int m_generation = 1; // of the lines' formats: see lineIsPainted
    mutable QString m_plain;
    mutable bool m_plainValid = true;
    mutable bool m_plainReleaseQueued = false;
    // A format set at the caret with nothing selected: what is typed there next takes it.
    CharFormat m_pending;
    qsizetype m_pendingAt = -1; // widget position of the caret it was set at; -1: none
    std::unique_ptr<Painter> m_painter;
    std::function<void(qsizetype, qsizetype)> m_loadProgress;
    // The document's text replaced by plainText, in pieces when someone follows the load.
    void replaceDocumentText(const QString &plainText);
    // setStyledText with the value's plain text already at hand (a long one is not joined again).
    void takeStyledText(const StyledText &text, const QString &plainText);
    QSize m_takenSize; // the last size the box was laid out for
};
