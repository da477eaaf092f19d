/*
 * A rich-text box on QPlainTextEdit whose positions, text and formats follow the form where every
 * line break is CR LF, while the Qt document holds one separator per block. A StyledText copy of
 * the whole content (the kept value) and its plain text are read from the document when first
 * asked for, then patched on each contentsChange by re-reading only the changed widget range. Bulk
 * edits set m_bulk so that patch is skipped, and store the value they already built. Positions
 * convert by adding or subtracting the number of the block they fall in. RTF, the clipboard,
 * search and file saving all work from the kept value.
 */
#include "platform/RichTextBox.h"

#include "platform/Clipboard.h"
#include "platform/Rtf.h"
#include "platform/TextCodec.h"
#include "platform/TextSearch.h"

#include <QFile>
#include <QKeyEvent>
#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <algorithm>
#include <vector>

namespace {
// Only foreground, a single font family, point size and weight are set; any other part of a
// CharFormat is not carried into the Qt format.
QTextCharFormat toQt(const CharFormat &f)
{
    QTextCharFormat q;
    q.setForeground(QColor::fromRgb(f.colour));
    q.setFontFamilies(QStringList{f.fontName});
    q.setFontPointSize(f.pointSize());
    q.setFontWeight(f.bold ? QFont::Bold : QFont::Normal);
    return q;
}

// Font name, size (to the half point, as RTF keeps it) and bold, with no colour.
QTextCharFormat fontFormat(const QString &name, double points, bool bold)
{
    // The size passes through a CharFormat so it gets the same rounding the kept value stores, and
    // the document and the kept value agree on it.
    CharFormat probe;
    probe.setPointSize(points);
    QTextCharFormat q;
    q.setFontFamilies(QStringList{name});
    q.setFontPointSize(probe.pointSize());
    q.setFontWeight(bold ? QFont::Bold : QFont::Normal);
    return q;
}

CharFormat fromQt(const QTextCharFormat &q, const CharFormat &fallback)
{
    // Starting from fallback means any property the Qt format does not set keeps the fallback's
    // value.
    CharFormat f = fallback;
    // The alpha bits are forced on, so a colour read from the document is always opaque.
    if (q.hasProperty(QTextFormat::ForegroundBrush))
        f.colour = q.foreground().color().rgb() | 0xFF000000u;
    else
        f.colour = fallback.colour;
    const QStringList families = q.fontFamilies().toStringList();
    if (!families.isEmpty() && !families.first().isEmpty())
        f.fontName = families.first();
    // An absent size, or one of 0 or less, keeps the fallback's size.
    if (q.hasProperty(QTextFormat::FontPointSize) && q.fontPointSize() > 0)
        f.setPointSize(q.fontPointSize());
    // DemiBold or heavier counts as bold, so Medium reads as not bold.
    if (q.hasProperty(QTextFormat::FontWeight))
        f.bold = q.fontWeight() >= QFont::DemiBold;
    return f;
}

// Inserts styled text at the cursor, run by run. Qt takes CR LF as one paragraph break, so the text
// goes in as it is; a format that recurs reuses its Qt format, which Qt then finds at once.
void insertStyled(QTextCursor &c, const StyledText &text, const QString &all)
{
    // A short linear cache of converted formats; it is emptied once it grows past 64 so each
    // search stays short. The returned reference is used at once by insertText, before the next
    // lookup can clear the list.
    QList<std::pair<CharFormat, QTextCharFormat>> formats;
    const auto qtFormat = [&formats](const CharFormat &f) -> const QTextCharFormat & {
        for (const auto &known : formats)
            if (known.first == f)
                return known.second;
        if (formats.size() > 64)
            formats.clear();
        formats.append({f, toQt(f)});
        return formats.last().second;
    };
    const QList<StyledRun> runs = text.runs();
    qsizetype carried = 0; // an LF whose CR ended the run before
    for (const StyledRun &r : runs) {
        // A run that starts just after a carried LF begins one character later.
        qsizetype start = r.start + carried, end = r.start + r.length;
        carried = 0;
        // With runs "ab\r" and "\ncd", the first goes in as "ab\r\n" and the second as "cd", so a
        // CR LF pair is never split over two insertText calls. The LF takes the format of the CR's
        // run.
        if (end > start && all[end - 1] == u'\r' && end < all.size() && all[end] == u'\n') {
            ++end;
            carried = 1;
        }
        if (end > start)
            c.insertText(all.mid(start, end - start), qtFormat(r.format));
    }
}

// The stretches where two versions of the same text differ in colour, with the colour of the second.
QList<ColourRun> colourChanges(const StyledText &before, const StyledText &after)
{
    // Both run lists are taken to cover the same text; each step goes to the nearer of the two
    // current run ends, and the list whose run ends there moves on.
    const QList<StyledRun> a = before.runs(), b = after.runs();
    QList<ColourRun> out;
    qsizetype i = 0, j = 0, pos = 0;
    while (i < a.size() && j < b.size()) {
        // With a = [0,5 red][5,5 blue] and b = [0,10 red], the first stretch ends at 5 with equal
        // colours; the second ends at 10 and differs, giving {5, 5, red}.
        const qsizetype end = std::min(a[i].start + a[i].length, b[j].start + b[j].length);
        if (a[i].format.colour != b[j].format.colour) {
            const QColor colour = b[j].format.qcolor();
            // A differing stretch that touches the previous one and has the same new colour
            // extends it instead of adding a run.
            if (!out.isEmpty() && out.last().start + out.last().length == pos && out.last().colour == colour)
                out.last().length += end - pos;
            else
                out.append(ColourRun{pos, end - pos, colour});
        }
        pos = end;
        if (a[i].start + a[i].length == end)
            ++i;
        if (b[j].start + b[j].length == end)
            ++j;
    }
    return out;
}

// The position rule in one place. Block n starts at widget position w(n) and at API position
// w(n) + 2n... more exactly w(n) + n, since each earlier block adds one character (LF) beside its
// separator (CR). An API position past a block's text (the LF of its break) is the end of that line.
template <typename StartOf, typename TextLengthOf>
qsizetype apiToWidget(qsizetype pos, qsizetype blockCount, StartOf startOf, TextLengthOf textLengthOf)
{
    // Any position at or before 0, or an empty document, maps to 0.
    if (pos <= 0 || blockCount <= 0)
        return 0;
    qsizetype lo = 0, hi = blockCount - 1;
    // With blocks "abc" and "defg", block 1 starts at widget 4 and API 5. API 4 is the LF of the
    // first break: startOf(1) + 1 = 5 > 4 picks block 0, offset 4 is clipped to its length 3,
    // giving widget 3. API 5 picks block 1 at offset 0, giving widget 4.
    while (lo < hi) { // the last block whose API start is <= pos
        const qsizetype mid = (lo + hi + 1) / 2;
        if (startOf(mid) + mid <= pos)
            lo = mid;
        else
            hi = mid - 1;
    }
    const qsizetype offset = pos - (startOf(lo) + lo);
    return startOf(lo) + std::min(offset, textLengthOf(lo));
}

// Block starts of a document, for mapping many positions at once.
struct BlockTable {
    // The lengths exclude each block's separator. The table stays right only while no text is
    // added or removed, which holds for format-only edits.
    std::vector<qsizetype> starts, lengths;
    explicit BlockTable(const QTextDocument *doc)
    {
        starts.reserve(size_t(doc->blockCount()));
        lengths.reserve(size_t(doc->blockCount()));
        for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
            starts.push_back(b.position());
            lengths.push_back(b.length() - 1);
        }
    }
    qsizetype toWidget(qsizetype pos) const
    {
        // Each lookup reads the vectors instead of searching the document for a block by number.
        return apiToWidget(
            pos, qsizetype(starts.size()), [this](qsizetype n) { return starts[size_t(n)]; },
            [this](qsizetype n) { return lengths[size_t(n)]; });
    }
};
} // namespace

RichTextBox::RichTextBox(QWidget *parent) : QPlainTextEdit(parent)
{
    // Undo is turned off for both the widget and its document.
    setUndoRedoEnabled(false);
    document()->setUndoRedoEnabled(false);
    const QFont f = font();
    m_default.fontName = f.family();
    // pointSizeF is -1 when the font's size is set in pixels; 10 points are used then.
    m_default.setPointSize(f.pointSizeF() > 0 ? f.pointSizeF() : 10);
    m_default.bold = f.bold();
    // Each document change reaches onContentsChange, which keeps the kept value in step with edits
    // made by typing.
    connect(document(), &QTextDocument::contentsChange, this, &RichTextBox::onContentsChange);
}

RichTextBox::~RichTextBox() = default;

// --- Positions ------------------------------------------------------------------------------------

qsizetype RichTextBox::toWidgetPosition(qsizetype pos) const
{
    const QTextDocument *doc = document();
    return apiToWidget(
        pos, doc->blockCount(), [doc](qsizetype n) { return qsizetype(doc->findBlockByNumber(int(n)).position()); },
        [doc](qsizetype n) { return qsizetype(doc->findBlockByNumber(int(n)).length() - 1); });
}

qsizetype RichTextBox::fromWidgetPosition(qsizetype widgetPos) const
{
    // characterCount includes the document's final separator, hence the limit of one less. Widget
    // 4 at the start of block 1 maps to 5, since block 0's break adds an LF.
    widgetPos = std::clamp<qsizetype>(widgetPos, 0, document()->characterCount() - 1);
    return widgetPos + document()->findBlock(int(widgetPos)).blockNumber();
}

// --- The kept value -------------------------------------------------------------------------------

CharFormat RichTextBox::formatFromIndex(int index) const
{
    // Conversions are cached by Qt format index; the cache bakes in m_default as the fallback, so
    // it is cleared whenever that default changes.
    auto it = m_formats.constFind(index);
    if (it != m_formats.constEnd())
        return *it;
    const CharFormat f = fromQt(document()->allFormats().value(index).toCharFormat(), m_default);
    m_formats.insert(index, f);
    return f;
}

StyledText RichTextBox::readRange(qsizetype from, qsizetype to) const
{
    StyledText out;
    const QTextDocument *doc = document();
    QString buf;
    CharFormat bufFormat;
    // Adjacent pieces with an equal format are joined in buf, so the result holds one run per
    // stretch of equal format.
    auto put = [&](QStringView s, const CharFormat &f) {
        if (s.isEmpty())
            return;
        if (!buf.isEmpty() && f != bufFormat) {
            out.append(buf, bufFormat);
            buf.clear();
        }
        if (buf.isEmpty())
            bufFormat = f;
        buf.append(s);
    };
    // from and to are widget positions and the result is in API form, each block break read as
    // "\r\n".
    for (QTextBlock b = doc->findBlock(int(from)); b.isValid() && b.position() < to; b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment fr = it.fragment();
            const qsizetype fs = fr.position(), fe = fs + fr.length();
            // Fragments are clipped to [from, to); those wholly outside it are skipped.
            const qsizetype a = std::max(fs, from), e = std::min(fe, to);
            if (a >= e)
                continue;
            const QString t = fr.text();
            put(QStringView(t).mid(a - fs, e - a), formatFromIndex(fr.charFormatIndex()));
        }
        // The block's separator sits just past its text and counts only when it lies in the range.
        const qsizetype sep = b.position() + b.length() - 1;
        const QTextBlock next = b.next();
        // The break takes the format of the following block; the last block has no next, so the
        // document's final separator is never read.
        if (next.isValid() && sep >= from && sep < to)
            put(u"\r\n", formatFromIndex(next.charFormatIndex()));
    }
    if (!buf.isEmpty())
        out.append(buf, bufFormat);
    return out;
}

StyledText RichTextBox::readDocument() const
{
    // One less than characterCount leaves out the final separator, which is no part of the text.
    return readRange(0, document()->characterCount() - 1);
}

const StyledText &RichTextBox::kept() const
{
    // Read whole only when invalidated; afterwards onContentsChange or a bulk edit keeps it
    // current.
    if (!m_keptValid) {
        m_kept = readDocument();
        m_keptValid = true;
    }
    return m_kept;
}

const QString &RichTextBox::plain() const
{
    if (!m_plainValid) {
        m_plain = kept().text();
        m_plainValid = true;
    }
    return m_plain;
}

void RichTextBox::onContentsChange(int position, int removed, int added)
{
    // The plain text is dropped even in a bulk edit; the bulk callers that change text set it
    // again themselves.
    m_plainValid = false;
    if (m_bulk)
        return;
    const QTextDocument *doc = document();
    const qsizetype newLength = doc->characterCount() - 1;
    const qsizetype oldLength = m_widgetLength;
    // The widget length is kept here for the next change. Bulk edits skip this, and setStyledText
    // sets it itself.
    m_widgetLength = newLength;
    if (m_keptValid) {
        // Qt may report ranges that run over the document's final separator; clamp them.
        const qsizetype p = std::clamp<qsizetype>(position, 0, std::min(oldLength, newLength));
        const qsizetype rem = std::clamp<qsizetype>(removed, 0, oldLength - p);
        const qsizetype add = std::clamp<qsizetype>(added, 0, newLength - p);
        // Qt's report must agree with the real change in length; when it does not, the kept value
        // is read afresh instead of patched.
        bool ok = oldLength - rem == newLength - add;
        if (ok) {
            const auto blockAt = [doc](qsizetype w) { return qsizetype(doc->findBlock(int(w)).blockNumber()); };
            const qsizetype apiStart = p + blockAt(p);
            // Added text raises the API length by the breaks it creates, one per block it adds.
            const qsizetype apiAdded = add + blockAt(p + add) - blockAt(p);
            const qsizetype newApi = newLength + doc->blockCount() - 1;
            // The API length removed is found from the lengths, since the removed text and its
            // breaks are gone from the document. With "ab\r\ncd" (6) and the break deleted, newApi
            // = 4 + 1 - 1 = 4, apiAdded = 0, so apiRemoved = 6 - 4 + 0 = 2, the CR LF.
            const qsizetype apiRemoved = m_kept.length() - newApi + apiAdded;
            ok = apiRemoved >= 0 && apiStart + apiRemoved <= m_kept.length();
            if (ok) {
                m_kept.replace(apiStart, apiRemoved, readRange(p, p + add));
                // A patched value of the wrong length is treated as a failure too.
                ok = m_kept.length() == newApi;
            }
        }
        if (!ok)
            m_keptValid = false; // read afresh when next asked
    }
    // Change is sent whether the kept value was patched or dropped.
    emit Change();
}

// --- Whole content --------------------------------------------------------------------------------

QString RichTextBox::Text() const
{
    return plain();
}

void RichTextBox::setText(const QString &text)
{
    // Plain text goes in whole in the default format.
    setStyledText(StyledText::plain(text, m_default));
}

qsizetype RichTextBox::textLength() const
{
    return kept().length();
}

QByteArray RichTextBox::TextRTF() const
{
    return Rtf::write(kept());
}

void RichTextBox::setTextRTF(const QByteArray &rtf)
{
    // Bytes that do not look like RTF are read as Windows-1252 plain text.
    if (Rtf::looksLikeRtf(rtf))
        setStyledText(Rtf::read(rtf));
    else
        setText(TextCodec::decode1252(rtf));
}

StyledText RichTextBox::styledText() const
{
    return kept();
}

void RichTextBox::setStyledText(const StyledText &textIn)
{
    // A copy, so that runs without a font name can take the box's default.
    StyledText text = textIn;
    text.fillEmptyFontName(m_default.fontName);
    const QString all = text.text();
    // With m_bulk set, onContentsChange neither patches nor reads the kept value during the
    // replace; the values already built are stored afterwards.
    m_bulk = true;
    {
        QTextCursor c(document());
        c.beginEditBlock();
        c.select(QTextCursor::Document);
        c.removeSelectedText();
        insertStyled(c, text, all);
        c.endEditBlock();
    }
    m_bulk = false;
    m_kept = text;
    m_keptValid = true;
    m_plain = all;
    m_plainValid = true;
    m_widgetLength = document()->characterCount() - 1;
    // The caret is left at the start of the new text.
    QTextCursor c(document());
    c.setPosition(0);
    setTextCursor(c);
    emit Change();
}

void RichTextBox::applyColourRuns(const QList<ColourRun> &runs)
{
    if (runs.isEmpty())
        return;
    // Only the stretches that colourChanges finds different are merged, and the table is built
    // before any edit; colour merges leave block positions unchanged, so it stays right.
    const StyledText before = kept();
    StyledText next = before;
    next.applyColourRuns(runs);
    const BlockTable table(document());
    m_bulk = true;
    {
        // Only the stretches whose colour really changes are touched, each once.
        QTextCursor c(document());
        c.beginEditBlock();
        for (const ColourRun &r : colourChanges(before, next)) {
            c.setPosition(int(table.toWidget(r.start)));
            c.setPosition(int(table.toWidget(r.start + r.length)), QTextCursor::KeepAnchor);
            QTextCharFormat f;
            f.setForeground(r.colour);
            c.mergeCharFormat(f);
        }
        c.endEditBlock();
    }
    m_bulk = false;
    m_kept = next;
    m_keptValid = true;
    emit Change();
}

// --- Selection ------------------------------------------------------------------------------------

qsizetype RichTextBox::SelStart() const
{
    // Selection values are in API form, where each line break counts as two characters.
    return fromWidgetPosition(textCursor().selectionStart());
}

qsizetype RichTextBox::SelLength() const
{
    const QTextCursor c = textCursor();
    return fromWidgetPosition(c.selectionEnd()) - fromWidgetPosition(c.selectionStart());
}

void RichTextBox::setSelStart(qsizetype pos)
{
    QTextCursor c = textCursor();
    c.setPosition(int(toWidgetPosition(pos)));
    setTextCursor(c);
}

void RichTextBox::setSelLength(qsizetype length)
{
    setSelection(SelStart(), length);
}

void RichTextBox::setSelection(qsizetype start, qsizetype length)
{
    const qsizetype total = textLength();
    start = std::clamp<qsizetype>(start, 0, total);
    // Start is held to [0, total] and the length to what remains: with total 10, start 12 and
    // length 5 become 10 and 0.
    length = std::clamp<qsizetype>(length, 0, total - start);
    QTextCursor c = textCursor();
    c.setPosition(int(toWidgetPosition(start)));
    c.setPosition(int(toWidgetPosition(start + length)), QTextCursor::KeepAnchor);
    setTextCursor(c);
}

QString RichTextBox::SelText() const
{
    const QTextCursor c = textCursor();
    if (!c.hasSelection())
        return {};
    const qsizetype a = fromWidgetPosition(c.selectionStart());
    return kept().mid(a, fromWidgetPosition(c.selectionEnd()) - a);
}

void RichTextBox::setSelText(const QString &text)
{
    // New text takes the format of the first character it replaces, or that of text typed at the
    // caret. Qt takes CR LF as one paragraph break.
    QTextCursor c = textCursor();
    // With a selection, the new text takes the kept value's format at the first selected
    // character; without one, insertText uses the cursor's current char format.
    if (c.hasSelection())
        c.insertText(normaliseStyledText(text), toQt(kept().formatAt(fromWidgetPosition(c.selectionStart()))));
    else
        c.insertText(normaliseStyledText(text));
    setTextCursor(c);
}

CharFormat RichTextBox::currentTypingFormat() const
{
    const QTextCursor c = textCursor();
    if (c.hasSelection())
        return kept().formatAt(fromWidgetPosition(c.selectionStart()));
    // Without a selection, the format is the cursor's, completed from the box's default.
    return fromQt(c.charFormat(), m_default);
}

void RichTextBox::mergeSelectionFormat(const QTextCharFormat &format)
{
    QTextCursor c = textCursor();
    c.mergeCharFormat(format);
    setTextCursor(c);
}

QColor RichTextBox::SelColor() const
{
    return currentTypingFormat().qcolor();
}

void RichTextBox::setSelColor(const QColor &colour)
{
    QTextCharFormat f;
    f.setForeground(colour);
    mergeSelectionFormat(f);
}

QString RichTextBox::SelFontName() const
{
    return currentTypingFormat().fontName;
}

void RichTextBox::setSelFontName(const QString &name)
{
    QTextCharFormat f;
    f.setFontFamilies(QStringList{name});
    mergeSelectionFormat(f);
}

double RichTextBox::SelFontSize() const
{
    return currentTypingFormat().pointSize();
}

void RichTextBox::setSelFontSize(double points)
{
    // The size gets the same rounding the kept value stores, as in fontFormat.
    CharFormat probe;
    probe.setPointSize(points);
    QTextCharFormat f;
    f.setFontPointSize(probe.pointSize());
    mergeSelectionFormat(f);
}

bool RichTextBox::SelBold() const
{
    return currentTypingFormat().bold;
}

void RichTextBox::setSelBold(bool bold)
{
    QTextCharFormat f;
    f.setFontWeight(bold ? QFont::Bold : QFont::Normal);
    mergeSelectionFormat(f);
}

void RichTextBox::setSelFont(const QString &name, double points, bool bold)
{
    mergeSelectionFormat(fontFormat(name, points, bold));
}

StyledText RichTextBox::selStyledText() const
{
    const QTextCursor c = textCursor();
    const qsizetype a = fromWidgetPosition(c.selectionStart());
    return kept().slice(a, fromWidgetPosition(c.selectionEnd()) - a);
}

void RichTextBox::setSelStyledText(const StyledText &textIn)
{
    StyledText text = textIn;
    // No m_bulk here: onContentsChange patches the kept value from what the document now holds.
    text.fillEmptyFontName(m_default.fontName);
    QTextCursor c = textCursor();
    c.beginEditBlock();
    c.removeSelectedText();
    insertStyled(c, text, text.text());
    c.endEditBlock();
    setTextCursor(c);
}

QByteArray RichTextBox::SelRTF() const
{
    return Rtf::write(selStyledText());
}

void RichTextBox::setSelRTF(const QByteArray &rtf)
{
    if (Rtf::looksLikeRtf(rtf))
        setSelStyledText(Rtf::read(rtf));
    else
        setSelText(TextCodec::decode1252(rtf));
}

// --- Search ---------------------------------------------------------------------------------------

qsizetype RichTextBox::Find(const QString &what, qsizetype start, qsizetype end, int options)
{
    // The search runs on the plain text, so start, end and the result are API positions; a match
    // is selected over what.size() characters.
    const qsizetype at = TextSearch::find(plain(), what, start, end, options);
    if (at >= 0)
        setSelection(at, what.size());
    return at;
}

void RichTextBox::Span(const QString &stopChars)
{
    const qsizetype start = SelStart();
    // The span starts at the end of the selection and extends it up to the position spanTo
    // returns.
    const qsizetype end = TextSearch::spanTo(plain(), start + SelLength(), stopChars);
    setSelection(start, end - start);
}

qsizetype RichTextBox::GetLineFromChar(qsizetype pos) const
{
    // The line number is the number of the block that holds the position.
    return document()->findBlock(int(toWidgetPosition(pos))).blockNumber();
}

// --- Files ----------------------------------------------------------------------------------------

bool RichTextBox::LoadFile(const QString &path, QString *error)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        if (error)
            *error = f.errorString();
        return false;
    }
    const QByteArray bytes = f.readAll();
    // A read that fails after a good open is reported too, instead of loading partial bytes.
    if (f.error() != QFileDevice::NoError) {
        if (error)
            *error = f.errorString();
        return false;
    }
    // The bytes are taken as RTF or as Windows-1252 text, as setTextRTF decides.
    setTextRTF(bytes);
    return true;
}

bool RichTextBox::SaveFile(const QString &path, FileType type, QString *error) const
{
    // RTF goes through an atomic byte write; other types save only the plain text.
    if (type == FileType::RTF)
        return TextCodec::writeBytesAtomically(path, TextRTF(), error);
    return TextCodec::writeTextFile(path, Text(), error);
}

// --- The box itself -------------------------------------------------------------------------------

QColor RichTextBox::BackColor() const
{
    return palette().color(QPalette::Base);
}

void RichTextBox::setBackColor(const QColor &colour)
{
    QPalette p = palette();
    p.setColor(QPalette::Base, colour);
    setPalette(p);
}

void RichTextBox::setTextFont(const QString &name, double points, bool bold)
{
    CharFormat f = m_default;
    f.fontName = name;
    f.setPointSize(points);
    f.bold = bold;
    m_default = f;
    // The cached conversions were made with the old default, so they are dropped.
    m_formats.clear();
    QFont qf(name);
    qf.setPointSizeF(f.pointSize());
    qf.setBold(bold);
    QPlainTextEdit::setFont(qf);
    document()->setDefaultFont(qf);

    StyledText next = kept();
    // The kept value and the document get the same font across the whole text under m_bulk;
    // mergeCharFormat sets only font properties, so colours stay.
    next.setFont(0, next.length(), name, f.pointSize(), bold);
    m_bulk = true;
    {
        QTextCursor c(document());
        c.beginEditBlock();
        c.select(QTextCursor::Document);
        c.mergeCharFormat(fontFormat(name, points, bold));
        c.endEditBlock();
    }
    m_bulk = false;
    m_kept = next;
    m_keptValid = true;
    emit Change();
}

void RichTextBox::changeEvent(QEvent *event)
{
    QPlainTextEdit::changeEvent(event);
    // The new font becomes the fallback for text without a font of its own; cached conversions
    // made with the old one are dropped.
    if (event->type() == QEvent::FontChange) {
        // Text without a font of its own shows in the box's font.
        const QFont f = font();
        m_default.fontName = f.family();
        if (f.pointSizeF() > 0)
            m_default.setPointSize(f.pointSizeF());
        m_default.bold = f.bold();
        m_formats.clear();
    }
}

void RichTextBox::setTextIndent(int twips)
{
    m_indentTwips = std::max(0, twips);
    // Twips become pixels at 15 twips a pixel (1440 per inch at 96 per inch): 300 twips give a
    // 20-pixel margin.
    setViewportMargins(m_indentTwips / 15, 0, 0, 0);
}

void RichTextBox::Refresh()
{
    viewport()->repaint();
    repaint();
}

// --- Keyboard and clipboard of the widget itself --------------------------------------------------

void RichTextBox::keyPressEvent(QKeyEvent *event)
{
    // Shift+Enter would put a line separator into the text; every line break is a paragraph.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && (event->modifiers() & Qt::ShiftModifier)) {
        // The same key event without Shift, so Qt inserts a paragraph break; its acceptance is
        // passed back to the original event.
        QKeyEvent plainEnter(event->type(), event->key(), event->modifiers() & ~Qt::ShiftModifier, event->text(),
                             event->isAutoRepeat(), ushort(event->count()));
        QPlainTextEdit::keyPressEvent(&plainEnter);
        event->setAccepted(plainEnter.isAccepted());
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

QMimeData *RichTextBox::createMimeDataFromSelection() const
{
    // Copy and drag take the selected slice of the kept value, so line breaks and formats are
    // those the box reports.
    return Clipboard::mimeFor(selStyledText());
}

bool RichTextBox::canInsertFromMimeData(const QMimeData *source) const
{
    return Clipboard::hasText(source);
}

void RichTextBox::insertFromMimeData(const QMimeData *source)
{
    // Pasted content goes in through setSelStyledText; the current typing format is handed to
    // pasteContent with it.
    setSelStyledText(Clipboard::pasteContent(source, currentTypingFormat()));
}

#include "moc_RichTextBox.cpp"
