#include "platform/widgets/RichTextBox.h"

#include "platform/Clipboard.h"
#include "platform/Rtf.h"
#include "platform/TextCodec.h"
#include "platform/TextSearch.h"

#include <QCoreApplication>
#include <QFile>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMimeData>
#include <QPlainTextDocumentLayout>
#include <QResizeEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QtMath>
#include <algorithm>
#include <climits>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace {
QTextCharFormat toQt(const CharFormat &f)
{
    QTextCharFormat q;
    q.setForeground(QColor::fromRgb(f.colour));
    q.setFontFamilies(QStringList{f.fontName});
    q.setFontPointSize(f.pointSize());
    q.setFontWeight(f.bold ? QFont::Bold : QFont::Normal);
    return q;
}

CharFormat fromQt(const QTextCharFormat &q, const CharFormat &fallback)
{
    CharFormat f = fallback;
    if (q.hasProperty(QTextFormat::ForegroundBrush))
        f.colour = q.foreground().color().rgb() | 0xFF000000u;
    else
        f.colour = fallback.colour;
    const QStringList families = q.fontFamilies().toStringList();
    if (!families.isEmpty() && !families.first().isEmpty())
        f.fontName = families.first();
    if (q.hasProperty(QTextFormat::FontPointSize) && q.fontPointSize() > 0)
        f.setPointSize(q.fontPointSize());
    if (q.hasProperty(QTextFormat::FontWeight))
        f.bold = q.fontWeight() >= QFont::DemiBold;
    return f;
}

// A document uses a handful of formats: each Qt format is made once, and Qt then finds it at once.
class QtFormats {
public:
    const QTextCharFormat &operator()(const CharFormat &f)
    {
        for (const auto &known : m_formats)
            if (known.first == f)
                return known.second;
        if (m_formats.size() > 64)
            m_formats.clear();
        m_formats.append({f, toQt(f)});
        return m_formats.last().second;
    }

private:
    QList<std::pair<CharFormat, QTextCharFormat>> m_formats;
};

// Inserts styled text at the cursor, run by run. Qt takes CR LF as one paragraph break, so the text
// goes in as it is.
void insertStyled(QTextCursor &c, const StyledText &text, const QString &all)
{
    QtFormats qtFormat;
    const QList<StyledRun> runs = text.runs();
    qsizetype carried = 0; // an LF whose CR ended the run before
    for (const StyledRun &r : runs) {
        qsizetype start = r.start + carried, end = r.start + r.length;
        carried = 0;
        if (end > start && all[end - 1] == u'\r' && end < all.size() && all[end] == u'\n') {
            ++end;
            carried = 1;
        }
        if (end > start)
            c.insertText(all.mid(start, end - start), qtFormat(r.format));
    }
}

// The position rule in one place. Block n starts at widget position w(n) and at API position
// w(n) + 2n... more exactly w(n) + n, since each earlier block adds one character (LF) beside its
// separator (CR). An API position past a block's text (the LF of its break) is the end of that line.
template <typename StartOf, typename TextLengthOf>
qsizetype apiToWidget(qsizetype pos, qsizetype blockCount, StartOf startOf, TextLengthOf textLengthOf)
{
    if (pos <= 0 || blockCount <= 0)
        return 0;
    qsizetype lo = 0, hi = blockCount - 1;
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

// A line's user state: the painting generation its formats were given in, times two, plus
// HasFormats when its layout holds formats (see RichTextBox::lineIsPainted). -1: a new line, neither.
constexpr int HasFormats = 1;
constexpr int StateBits = 1;
int lineState(const QTextBlock &b)
{
    return std::max(b.userState(), 0);
}

// The plain-text layout takes a change of n characters that replaced m as reaching m + n characters
// into the new text. Giving one line its formats reports the line as replaced by itself, so every
// key (and every line given formats) would lay out the lines after it again and repaint the whole
// view. In the new text a change reaches only as far as what it added.
//
// With long lines kept whole, the lines are laid out here and the widest one is kept here: Qt's own
// layout, when its widest line gets narrower, asks every line of the document for its width and so
// makes a text layout for each, hundreds of thousands in a large file, at one key. Here only the
// lines laid out so far count, as Qt's answer counts only those, and their widths are kept sorted
// as they are laid out, so that the next widest is found without walking the document.
//
// The widths of the lines laid out, widest last. Each line holds its entry in its block's user data,
// which the document deletes with the line, taking the entry out.
class LineWidths {
public:
    class Entry;
    using Map = std::multimap<qreal, Entry *>;

    // The width a line was laid out at, held by its block.
    class Entry : public QTextBlockUserData {
    public:
        Entry(std::shared_ptr<LineWidths> widths, const QTextBlock &block) : m_widths(std::move(widths)), m_block(block) {}
        ~Entry() override { m_widths->forget(this); }
        QTextBlock block() const { return m_block; }

    private:
        friend class LineWidths;
        std::shared_ptr<LineWidths> m_widths;
        QTextBlock m_block;
        Map::iterator m_at;
        quint64 m_generation = 0; // the entry is in the map while this is the map's
    };

    // Keeps the width a line was just laid out at.
    static void set(const std::shared_ptr<LineWidths> &widths, QTextBlock block, qreal width)
    {
        auto *entry = static_cast<Entry *>(block.userData());
        if (!entry) {
            entry = new Entry(widths, block);
            block.setUserData(entry);
        }
        widths->forget(entry);
        entry->m_at = widths->m_map.emplace(width, entry);
        entry->m_generation = widths->m_generation;
    }
    // The line's layout was thrown away: it counts again once laid out.
    void forget(const QTextBlock &block)
    {
        if (auto *entry = static_cast<Entry *>(block.userData()))
            forget(entry);
    }
    // Every layout was thrown away.
    void clear()
    {
        m_map.clear();
        ++m_generation;
    }
    // The widest line laid out, or nullptr when none is.
    const Map::value_type *widest() const { return m_map.empty() ? nullptr : &*m_map.rbegin(); }

private:
    void forget(Entry *entry)
    {
        if (entry->m_generation == m_generation) {
            m_map.erase(entry->m_at);
            entry->m_generation = 0;
        }
    }
    Map m_map;
    quint64 m_generation = 1;
};

class LineLayout : public QPlainTextDocumentLayout {
public:
    LineLayout(QTextDocument *doc, QPlainTextEdit *view) : QPlainTextDocumentLayout(doc), m_view(view) {}

    QRectF blockBoundingRect(const QTextBlock &block) const override
    {
        if (block.isValid() && owned() && !block.layout()->lineCount())
            const_cast<LineLayout *>(this)->layOut(block, true);
        return QPlainTextDocumentLayout::blockBoundingRect(block);
    }

    QSizeF documentSize() const override
    {
        QSizeF size = QPlainTextDocumentLayout::documentSize();
        if (owned())
            size.setWidth(m_widest);
        return size;
    }

    // The view took a new width and every line is laid out again as it is shown, as Qt's layout
    // then starts from nothing wider than the view.
    void relaidOut()
    {
        m_widest = 0;
        m_widestLine = -1;
        m_widths->clear();
    }

protected:
    void documentChanged(int from, int /*removed*/, int added) override
    {
        added = std::max(added, 1);
        QTextDocument *doc = document();
        const bool own = owned();
        const QTextBlock first = doc->findBlock(from);
        const QTextBlock last = doc->findBlock(std::max(0, from + added - 1));
        if (own && first.isValid() && first == last && doc->blockCount() == m_lineCount) {
            // One line changed: laid out here, as Qt would, but with the width kept here.
            const qreal height = blockBoundingRect(first).height();
            layOut(first, true);
            if (blockBoundingRect(first).height() == height)
                emit updateBlock(first);
            else
                emit update(QRectF(0., -doc->documentMargin(), 1000000000., 1000000000.));
            return;
        }
        if (own && m_widestLine >= 0 && doc->blockCount() != m_lineCount && last.isValid()) {
            // Lines came or went: the widest one keeps its place as Qt's does.
            const int diff = doc->blockCount() - m_lineCount;
            if (m_widestLine > last.blockNumber() - diff)
                m_widestLine += diff;
        }
        // Qt's layout throws away the layouts of the lines changed.
        if (own)
            for (QTextBlock b = first; b.isValid(); b = b.next()) {
                m_widths->forget(b);
                if (b == last)
                    break;
            }
        m_lineCount = doc->blockCount();
        if (own && m_lineCount == 1) {
            m_widestLine = -1;
            m_widest = 0;
        }
        QPlainTextDocumentLayout::documentChanged(from, 0, added);
    }

private:
    // Whether the lines are laid out here: only when they are kept whole (a wrapping view has no
    // width to keep). A change of mode lays out every line again, and the width is found anew.
    bool owned() const
    {
        const bool own = document()->defaultTextOption().wrapMode() == QTextOption::NoWrap;
        if (own != m_owned) {
            m_owned = own;
            const_cast<LineLayout *>(this)->relaidOut();
        }
        return own;
    }

    // Qt's layout of one line, with its width kept here.
    void layOut(const QTextBlock &block, bool tellSize)
    {
        QTextDocument *doc = document();
        const qreal margin = doc->documentMargin();
        QTextLayout *layout = block.layout();
        const QTextOption option = doc->defaultTextOption();
        layout->setTextOption(option);
        qreal extraMargin = 0;
        if (option.flags() & QTextOption::AddSpaceForLineAndParagraphSeparators)
            extraMargin = QFontMetrics(block.charFormat().font()).horizontalAdvance(QChar(0x21B5));
        const qreal available = (m_view->viewport()->width() > 0 ? qreal(m_view->viewport()->width()) : qreal(INT_MAX))
                                - 2 * margin - extraMargin;
        qreal height = 0, width = 0;
        layout->beginLayout();
        for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
            line.setLeadingIncluded(true);
            line.setLineWidth(available);
            line.setPosition(QPointF(margin, height));
            height += line.height();
            if (line.leading() < 0)
                height += qCeil(line.leading());
            width = std::max(width, line.naturalTextWidth() + 2 * margin);
        }
        layout->endLayout();
        QTextBlock b = block;
        LineWidths::set(m_widths, b, width);
        const int lines = doc->lineCount();
        b.setLineCount(b.isVisible() ? layout->lineCount() : 0);
        bool sizeChanged = lines != doc->lineCount();
        if (width > m_widest) {
            m_widest = width;
            m_widestLine = b.blockNumber();
            sizeChanged = true;
        } else if (b.blockNumber() == m_widestLine && width < m_widest) {
            findWidest();
            sizeChanged = true;
        }
        if (sizeChanged && tellSize)
            emit documentSizeChanged(documentSize());
    }

    // The widest of the lines laid out so far; a line never laid out has no layout made for it.
    void findWidest()
    {
        m_widest = 0;
        m_widestLine = -1;
        if (const auto *widest = m_widths->widest()) {
            m_widest = widest->first;
            m_widestLine = widest->second->block().blockNumber();
        }
    }

    QPlainTextEdit *m_view;
    std::shared_ptr<LineWidths> m_widths = std::make_shared<LineWidths>();
    qreal m_widest = 0;
    int m_widestLine = -1;
    int m_lineCount = -1; // as Qt's layout last counted them
    mutable bool m_owned = false;
};

} // namespace

// The Qt formats the lines are painted in.
class RichTextBox::Painter : public QtFormats {};

RichTextBox::RichTextBox(QWidget *parent) : QPlainTextEdit(parent)
{
    auto *doc = new QTextDocument(this);
    doc->setDocumentLayout(new LineLayout(doc, this));
    setDocument(doc);
    setUndoRedoEnabled(false);
    document()->setUndoRedoEnabled(false);
    const QFont f = font();
    m_default.fontName = f.family();
    m_default.setPointSize(f.pointSizeF() > 0 ? f.pointSizeF() : 10);
    m_default.bold = f.bold();
    connect(document(), &QTextDocument::contentsChange, this, &RichTextBox::onContentsChange);
    m_painter = std::make_unique<Painter>();
    connect(this, &QPlainTextEdit::cursorPositionChanged, this, [this] {
        if (m_pendingAt >= 0 && textCursor().position() != m_pendingAt)
            m_pendingAt = -1;
    });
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
    widgetPos = std::clamp<qsizetype>(widgetPos, 0, document()->characterCount() - 1);
    return widgetPos + document()->findBlock(int(widgetPos)).blockNumber();
}

// --- The kept value -------------------------------------------------------------------------------

QString RichTextBox::widgetText(qsizetype from, qsizetype to) const
{
    if (to <= from)
        return {};
    QTextCursor c(const_cast<QTextDocument *>(document()));
    c.setPosition(int(from));
    c.setPosition(int(to), QTextCursor::KeepAnchor);
    return normaliseStyledText(c.selectedText()); // paragraph separators become CR LF
}

CharFormat RichTextBox::plainLook() const
{
    CharFormat f = m_default;
    f.colour = palette().color(QPalette::Text).rgb() | 0xFF000000u;
    return f;
}

StyledText RichTextBox::readDocument() const
{
    paintStaleLines(document()->begin(), QTextBlock());
    const CharFormat plain = plainLook();
    StyledText out;
    const QTextDocument *doc = document();
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
        const QString text = b.text();
        qsizetype done = 0;
        for (const QTextLayout::FormatRange &r : b.layout()->formats()) {
            if (r.start > done)
                out.append(text.mid(done, r.start - done), plain);
            out.append(text.mid(r.start, r.length), fromQt(r.format, plain));
            done = std::max<qsizetype>(done, r.start + r.length);
        }
        if (done < text.size())
            out.append(text.mid(done), plain);
        if (b.next().isValid())
            out.append(QStringLiteral("\r\n"), m_kept.formatAt(qsizetype(b.position()) + b.blockNumber() + text.size()));
    }
    return out;
}

std::unique_ptr<QTextDocument> RichTextBox::formattedDocument() const
{
    std::unique_ptr<QTextDocument> doc(document()->clone());
    doc->setDefaultFont(document()->defaultFont());
    QTextCursor c(doc.get());
    c.select(QTextCursor::Document);
    c.removeSelectedText();
    insertStyled(c, m_kept, m_kept.text());
    return doc;
}

void RichTextBox::releasePlainLater() const
{
    // The joined text serves the calls of one command; at rest the kept value and the widget's
    // document hold the text, and a third copy would only take memory.
    if (m_plainReleaseQueued)
        return;
    m_plainReleaseQueued = true;
    QMetaObject::invokeMethod(
        const_cast<RichTextBox *>(this),
        [this] {
            m_plainReleaseQueued = false;
            m_plain = QString();
            m_plainValid = false;
        },
        Qt::QueuedConnection);
}

const QString &RichTextBox::plain() const
{
    if (!m_plainValid) {
        m_plain = m_kept.text();
        m_plainValid = true;
        releasePlainLater();
    }
    return m_plain;
}

CharFormat RichTextBox::typingFormatAt(qsizetype pos) const
{
    if (m_pendingAt >= 0 && fromWidgetPosition(m_pendingAt) == pos)
        return m_pending;
    if (m_kept.isEmpty())
        return m_default;
    // As the widget does: the character before, but at the start of a line that has text, its first.
    const bool lineStart = pos <= 0 || m_kept.at(pos - 1) == u'\n';
    if (lineStart && pos < m_kept.length() && m_kept.at(pos) != u'\r')
        return m_kept.formatAt(pos);
    return m_kept.formatAt(std::max<qsizetype>(pos - 1, 0));
}

void RichTextBox::onContentsChange(int position, int removed, int added)
{
    if (m_bulk) {
        // A change made here: the value is up to date; its lines get their formats before the
        // widget lays them out.
        if (m_paintFrom >= 0)
            repaintLines(m_paintFrom, m_paintTo, false);
        m_painted = true;
        return;
    }
    const QTextDocument *doc = document();
    const qsizetype newLength = doc->characterCount() - 1;
    const qsizetype oldLength = m_widgetLength;
    m_widgetLength = newLength;
    // Qt may report ranges that run over the document's final separator; clamp them.
    qsizetype p = std::clamp<qsizetype>(position, 0, std::min(oldLength, newLength));
    qsizetype rem = std::clamp<qsizetype>(removed, 0, oldLength - p);
    qsizetype add = std::clamp<qsizetype>(added, 0, newLength - p);
    if (oldLength - rem != newLength - add) { // not a plain replacement: take everything from p on
        rem = oldLength - p;
        add = newLength - p;
    }
    const auto blockAt = [doc](qsizetype w) { return qsizetype(doc->findBlock(int(w)).blockNumber()); };
    const qsizetype apiStart = std::min(p + blockAt(p), m_kept.length());
    const QString added_ = widgetText(p, p + add);
    const qsizetype newApi = newLength + doc->blockCount() - 1;
    const qsizetype apiRemoved = std::clamp<qsizetype>(m_kept.length() - newApi + added_.size(), 0, m_kept.length() - apiStart);
    // A change of format only (the painter's own, or Qt's) leaves the text as it was.
    if (apiRemoved == added_.size() && m_kept.mid(apiStart, apiRemoved) == added_)
        return;
    m_plainValid = false;
    const CharFormat format = apiRemoved > 0 ? m_kept.formatAt(apiStart) : typingFormatAt(apiStart);
    m_kept.replace(apiStart, apiRemoved, StyledText::plain(added_, format));
    repaintLines(apiStart, apiStart + added_.size(), false);
    emit Change();
}

// A line whose painting generation is not the box's current one shows stale formats and is given
// its own before it is next laid out to be shown; a new line has none.
namespace {
bool lineHasFormats(const QTextBlock &b)
{
    return lineState(b) & HasFormats;
}
// Changes of up to this many lines are painted at once: they are the lines being typed on.
constexpr int LinesPaintedAtOnce = 64;
} // namespace

bool RichTextBox::lineIsPainted(const QTextBlock &block) const
{
    return (lineState(block) >> StateBits) == m_generation;
}

void RichTextBox::paintLine(QTextBlock block, QList<QTextLayout::FormatRange> &ranges) const
{
    const int state = (m_generation << StateBits) | (ranges.isEmpty() ? 0 : HasFormats);
    if (!ranges.isEmpty() || lineHasFormats(block))
        block.layout()->setFormats(ranges);
    block.setUserState(state);
    ranges.clear();
}

void RichTextBox::repaintLines(qsizetype from, qsizetype to, bool tellLayout)
{
    QTextDocument *doc = document();
    if (from <= 0 && to >= m_kept.length()) {
        // Every line: a new generation makes them all stale at once; each is painted when shown.
        if (++m_generation >= (INT_MAX >> StateBits)) {
            m_generation = 1;
            for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
                b.setUserState(lineState(b) & HasFormats);
        }
        if (tellLayout)
            viewport()->update();
        return;
    }
    QTextBlock block = doc->findBlock(int(toWidgetPosition(from)));
    const QTextBlock last = doc->findBlock(int(toWidgetPosition(std::max(from, to))));
    if (!block.isValid())
        return;
    if (last.blockNumber() - block.blockNumber() >= LinesPaintedAtOnce) {
        // Many lines: they go stale and are painted as they come into view.
        for (;; block = block.next()) {
            if (block.userState() > 0)
                block.setUserState(block.userState() & HasFormats);
            if (block == last || !block.isValid())
                break;
        }
        if (tellLayout)
            viewport()->update();
        return;
    }
    paintLines(block, last);
    if (!tellLayout)
        return; // inside a change of the text, which the layout hears of next
    const int firstWidget = block.position();
    const int endWidget = last.position() + last.length() - 1;
    formatsChanged(firstWidget, endWidget);
}

void RichTextBox::paintLines(QTextBlock block, const QTextBlock &last) const
{
    // Runs and lines are walked side by side once: each line gets the runs over its text (line
    // breaks show no format). Text in the widget's own font and text colour needs no format: a line
    // that has none is not given a layout of its own before it is shown.
    qsizetype lineStart = qsizetype(block.position()) + block.blockNumber();
    qsizetype textEnd = lineStart + block.length() - 1;
    const qsizetype runsFrom = lineStart;
    QList<QTextLayout::FormatRange> ranges;
    bool done = false;
    const CharFormat plain = plainLook();
    const auto nextLine = [&] {
        paintLine(block, ranges);
        if (block == last) {
            done = true;
            return;
        }
        block = block.next();
        lineStart = textEnd + 2;
        textEnd = lineStart + block.length() - 1;
    };
    const qsizetype runsTo = qsizetype(last.position()) + last.blockNumber() + last.length() - 1;
    m_kept.forEachRunIn(runsFrom, runsTo - runsFrom, [&](qsizetype s, qsizetype length, const CharFormat &f) {
        const qsizetype e = s + length;
        while (!done && s < e) {
            if (s >= textEnd + 2) {
                nextLine();
                continue;
            }
            if (s >= textEnd) { // the line break
                s = std::min(e, textEnd + 2);
                continue;
            }
            const qsizetype pieceEnd = std::min(e, textEnd);
            if (f == plain) {
                s = pieceEnd;
                continue;
            }
            QTextLayout::FormatRange r;
            r.start = int(s - lineStart);
            r.length = int(pieceEnd - s);
            r.format = (*m_painter)(f);
            ranges.append(r);
            s = pieceEnd;
        }
    });
    while (!done)
        nextLine(); // the last lines the runs did not reach (empty ones)
}

void RichTextBox::paintStaleLines(QTextBlock block, const QTextBlock &end) const
{
    // Stale lines in [block, end) get their formats; the layout then lays them out again.
    int from = -1, to = -1;
    while (block.isValid() && block != end) {
        if (!lineIsPainted(block)) {
            QTextBlock last = block;
            while (last.next().isValid() && last.next() != end && !lineIsPainted(last.next()))
                last = last.next();
            paintLines(block, last);
            if (from < 0)
                from = block.position();
            to = last.position() + last.length() - 1;
            block = last;
        }
        block = block.next();
    }
    if (from < 0)
        return;
    formatsChanged(from, to);
}

void RichTextBox::formatsChanged(int from, int to) const
{
    // Also while a text goes in (a long one paints its progress meanwhile): the change of the text
    // that arrives after this is still one made here.
    const bool bulk = std::exchange(m_bulk, true);
    const qsizetype paintFrom = std::exchange(m_paintFrom, -1);
    const_cast<QTextDocument *>(document())->markContentsDirty(from, std::max(0, to - from));
    m_paintFrom = paintFrom;
    m_bulk = bulk;
}

void RichTextBox::paintShownLines()
{
    // The lines in view, and those that giving formats brings into view (a smaller font).
    for (int round = 0; round < 4; ++round) {
        const QPointF offset = contentOffset();
        const qreal bottom = viewport()->height();
        QTextBlock block = firstVisibleBlock();
        const QTextBlock first = block;
        bool stale = false;
        for (; block.isValid(); block = block.next()) {
            stale = stale || !lineIsPainted(block);
            if (blockBoundingGeometry(block).translated(offset).top() > bottom)
                break;
        }
        if (!stale)
            return;
        paintStaleLines(first, block.isValid() ? block.next() : block);
    }
}

void RichTextBox::paintEvent(QPaintEvent *event)
{
    paintShownLines();
    QPlainTextEdit::paintEvent(event);
    // Giving lines their formats asks for the view to be painted again once this paint is over. A
    // paint of the whole view has just painted them with their formats: that would paint it twice.
    if ((QRegion(viewport()->rect()) - event->region()).isEmpty())
        QCoreApplication::removePostedEvents(viewport(), QEvent::UpdateLater);
}

void RichTextBox::repaintAllLines()
{
    repaintLines(0, m_kept.length(), true);
}

// --- Whole content --------------------------------------------------------------------------------

QString RichTextBox::Text() const
{
    return plain();
}

void RichTextBox::setText(const QString &text)
{
    const QString normal = normaliseStyledText(text);
    StyledText value;
    value.appendNormalised(normal, m_default);
    takeStyledText(value, normal);
}

void RichTextBox::replaceDocumentText(const QString &plainText)
{
    // Pieces small enough that the progress shown between them moves at least twice a second on a
    // busy machine.
    constexpr qsizetype piece = 64 * 1024;
    if (!m_loadProgress || plainText.size() <= 512 * 1024) {
        document()->setPlainText(plainText);
        return;
    }
    m_loadProgress(0, plainText.size());
    // Pieces end after a line feed, so no CR LF is split in two breaks. The first replaces the old
    // text at once (its lines are given their formats with the rest); the others go in as one edit
    // block, so the widget lays them out once, as after setPlainText.
    qsizetype at = plainText.indexOf(u'\n', piece);
    at = at < 0 ? plainText.size() : at + 1;
    const qsizetype paintFrom = std::exchange(m_paintFrom, -1);
    document()->setPlainText(plainText.first(at));
    m_paintFrom = paintFrom;
    m_loadProgress(at, plainText.size());
    QTextCursor c(document());
    c.movePosition(QTextCursor::End);
    c.beginEditBlock();
    while (at < plainText.size()) {
        qsizetype next = plainText.indexOf(u'\n', at + piece);
        next = next < 0 ? plainText.size() : next + 1;
        c.insertText(plainText.sliced(at, next - at));
        at = next;
        m_loadProgress(at, plainText.size());
    }
    c.endEditBlock();
}

qsizetype RichTextBox::textLength() const
{
    return m_kept.length();
}

QByteArray RichTextBox::TextRTF() const
{
    return Rtf::write(m_kept);
}

void RichTextBox::setTextRTF(const QByteArray &rtf)
{
    if (Rtf::looksLikeRtf(rtf))
        setStyledText(Rtf::read(rtf));
    else
        setText(TextCodec::decode1252(rtf));
}

StyledText RichTextBox::styledText() const
{
    return m_kept;
}

void RichTextBox::setStyledText(const StyledText &textIn)
{
    takeStyledText(textIn, textIn.text());
}

void RichTextBox::takeStyledText(const StyledText &textIn, const QString &plainText)
{
    StyledText text = textIn;
    text.fillEmptyFontName(m_default.fontName);
    // The value first: the painter paints the new lines from it as they go in.
    m_kept = text;
    m_plain = plainText;
    m_plainValid = true;
    releasePlainLater();
    m_pendingAt = -1;
    m_bulk = true;
    m_paintFrom = 0;
    m_paintTo = m_kept.length();
    // The document's own replacement drops the old text at once (a cursor would remove it line by
    // line); Qt takes CR LF as one paragraph break.
    m_painted = false;
    // A size given while the box was hidden reaches it only when it is shown, and taking a new width
    // lays out every line then: take it now, before the new text goes in, and lines stay laid out
    // as they come into view.
    if (testAttribute(Qt::WA_PendingResizeEvent)) {
        setAttribute(Qt::WA_PendingResizeEvent, false);
        QResizeEvent resize(size(), QSize());
        QCoreApplication::sendEvent(this, &resize);
    }
    // A text taller than the box needs the scroll bar: showing it before the text goes in, and
    // giving the view its narrower width at once (a hidden box would take it only when shown),
    // spares laying out every line again for the narrower view. Lines are taken as at least half
    // the box's line height: a bar shown and then found not needed costs what it saved.
    const qsizetype lines = plainText.count(u'\n') + 1;
    const int minLineHeight = std::max(1, fontMetrics().lineSpacing() / 2);
    const bool barFirst = verticalScrollBarPolicy() == Qt::ScrollBarAsNeeded && !verticalScrollBar()->isVisibleTo(this)
        && lines > viewport()->height() / minLineHeight;
    if (barFirst)
        setScrollBarPolicyNow(Qt::ScrollBarAlwaysOn);
    replaceDocumentText(plainText);
    if (barFirst)
        setScrollBarPolicyNow(Qt::ScrollBarAsNeeded);
    if (!m_painted) // no change reached the widget: paint all the same
        repaintAllLines();
    m_paintFrom = -1;
    m_bulk = false;
    m_widgetLength = document()->characterCount() - 1;
    QTextCursor c(document());
    c.setPosition(0);
    setTextCursor(c);
    emit Change();
}

void RichTextBox::setScrollBarPolicyNow(Qt::ScrollBarPolicy policy)
{
    setVerticalScrollBarPolicy(policy);
    if (isVisible())
        return;
    // A hidden box places its bar and view only when shown: place them now, and let the view take
    // its width while the text is not in yet.
    QResizeEvent place(size(), size());
    QCoreApplication::sendEvent(this, &place);
    if (QWidget *view = viewport(); view->testAttribute(Qt::WA_PendingResizeEvent)) {
        view->setAttribute(Qt::WA_PendingResizeEvent, false);
        QResizeEvent resize(view->size(), QSize());
        QCoreApplication::sendEvent(view, &resize);
    }
}

void RichTextBox::applyColourRuns(const QList<ColourRun> &runs)
{
    if (runs.isEmpty())
        return;
    m_kept.applyColourRuns(runs);
    qsizetype from = m_kept.length(), to = 0;
    for (const ColourRun &r : runs) {
        from = std::min(from, r.start);
        to = std::max(to, r.start + r.length);
    }
    if (from == 0 && to >= m_kept.length())
        repaintAllLines();
    else if (from < to)
        repaintLines(from, to, true);
    emit Change();
}

bool RichTextBox::holdsPlain(const CharFormat &format) const
{
    bool plain = true;
    m_kept.forEachRunIn(0, m_kept.length(), [&](qsizetype, qsizetype, const CharFormat &f) { plain = plain && f == format; });
    return plain;
}

bool RichTextBox::setColouredValue(const StyledText &coloured)
{
    if (coloured.length() != m_kept.length())
        return false;
    m_kept = coloured;
    repaintAllLines();
    emit Change();
    return true;
}

// --- Selection ------------------------------------------------------------------------------------

qsizetype RichTextBox::SelStart() const
{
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
    return m_kept.mid(a, fromWidgetPosition(c.selectionEnd()) - a);
}

void RichTextBox::replaceSelection(const StyledText &text)
{
    QTextCursor c = textCursor();
    const qsizetype a = fromWidgetPosition(c.selectionStart()), b = fromWidgetPosition(c.selectionEnd());
    m_kept.replace(a, b - a, text);
    m_plainValid = false;
    m_pendingAt = -1;
    m_bulk = true;
    m_paintFrom = a;
    m_paintTo = a + text.length();
    c.beginEditBlock();
    c.removeSelectedText();
    c.insertText(text.text());
    c.endEditBlock();
    m_paintFrom = -1;
    m_bulk = false;
    m_widgetLength = document()->characterCount() - 1;
    setTextCursor(c);
    emit Change();
}

void RichTextBox::setSelText(const QString &text)
{
    // New text takes the format of the first character it replaces, or that of text typed at the
    // caret.
    replaceSelection(StyledText::plain(text, currentTypingFormat()));
}

CharFormat RichTextBox::currentTypingFormat() const
{
    const QTextCursor c = textCursor();
    if (c.hasSelection())
        return m_kept.formatAt(fromWidgetPosition(c.selectionStart()));
    return typingFormatAt(fromWidgetPosition(c.position()));
}

void RichTextBox::changeSelectionFormat(const std::function<void(CharFormat &)> &change)
{
    const QTextCursor c = textCursor();
    if (!c.hasSelection()) {
        CharFormat f = currentTypingFormat();
        change(f);
        m_pending = f;
        m_pendingAt = c.position();
        return;
    }
    const qsizetype a = fromWidgetPosition(c.selectionStart()), b = fromWidgetPosition(c.selectionEnd());
    m_kept.changeFormats(a, b - a, change);
    repaintLines(a, b, true);
    emit Change();
}

QColor RichTextBox::SelColor() const
{
    return currentTypingFormat().qcolor();
}

void RichTextBox::setSelColor(const QColor &colour)
{
    const QRgb rgb = colour.rgb() | 0xFF000000u;
    changeSelectionFormat([rgb](CharFormat &f) { f.colour = rgb; });
}

QString RichTextBox::SelFontName() const
{
    return currentTypingFormat().fontName;
}

void RichTextBox::setSelFontName(const QString &name)
{
    changeSelectionFormat([&name](CharFormat &f) { f.fontName = name; });
}

double RichTextBox::SelFontSize() const
{
    return currentTypingFormat().pointSize();
}

void RichTextBox::setSelFontSize(double points)
{
    changeSelectionFormat([points](CharFormat &f) { f.setPointSize(points); });
}

bool RichTextBox::SelBold() const
{
    return currentTypingFormat().bold;
}

void RichTextBox::setSelBold(bool bold)
{
    changeSelectionFormat([bold](CharFormat &f) { f.bold = bold; });
}

void RichTextBox::setSelFont(const QString &name, double points, bool bold)
{
    changeSelectionFormat([&](CharFormat &f) {
        f.fontName = name;
        f.setPointSize(points);
        f.bold = bold;
    });
}

StyledText RichTextBox::selStyledText() const
{
    const QTextCursor c = textCursor();
    const qsizetype a = fromWidgetPosition(c.selectionStart());
    return m_kept.slice(a, fromWidgetPosition(c.selectionEnd()) - a);
}

void RichTextBox::setSelStyledText(const StyledText &textIn)
{
    StyledText text = textIn;
    text.fillEmptyFontName(m_default.fontName);
    replaceSelection(text);
}

// --- Search ---------------------------------------------------------------------------------------

qsizetype RichTextBox::Find(const QString &what, qsizetype start, qsizetype end, int options)
{
    const qsizetype at = TextSearch::find(plain(), what, start, end, options);
    if (at >= 0)
        setSelection(at, what.size());
    return at;
}

void RichTextBox::Span(const QString &stopChars)
{
    const qsizetype start = SelStart();
    const qsizetype end = TextSearch::spanTo(plain(), start + SelLength(), stopChars);
    setSelection(start, end - start);
}

qsizetype RichTextBox::GetLineFromChar(qsizetype pos) const
{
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
    if (f.error() != QFileDevice::NoError) {
        if (error)
            *error = f.errorString();
        return false;
    }
    setTextRTF(bytes);
    return true;
}

bool RichTextBox::SaveFile(const QString &path, FileType type, QString *error) const
{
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
    QFont qf(name);
    qf.setPointSizeF(f.pointSize());
    qf.setBold(bold);
    QPlainTextEdit::setFont(qf);
    document()->setDefaultFont(qf);
    m_kept.setFont(0, m_kept.length(), name, f.pointSize(), bold);
    repaintAllLines();
    emit Change();
}

void RichTextBox::resizeEvent(QResizeEvent *event)
{
    // A hidden box given its size again gets it when shown, with no old size: the same width
    // needs no new layout of every line.
    // A new width lays out every line again (see LineLayout::relaidOut).
    const auto taking = [this](const QResizeEvent *e) {
        if (e->oldSize().width() != e->size().width())
            if (auto *layout = dynamic_cast<LineLayout *>(document()->documentLayout()))
                layout->relaidOut();
    };
    if (!event->oldSize().isValid() && m_takenSize.isValid()) {
        QResizeEvent known(event->size(), m_takenSize);
        m_takenSize = event->size();
        taking(&known);
        QPlainTextEdit::resizeEvent(&known);
        return;
    }
    m_takenSize = event->size();
    taking(event);
    QPlainTextEdit::resizeEvent(event);
}

void RichTextBox::changeEvent(QEvent *event)
{
    QPlainTextEdit::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        // Text without a font of its own shows in the box's font.
        const QFont f = font();
        m_default.fontName = f.family();
        if (f.pointSizeF() > 0)
            m_default.setPointSize(f.pointSizeF());
        m_default.bold = f.bold();
    }
    // Lines without formats show in the box's font and text colour: the others follow them.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::PaletteChange)
        repaintAllLines();
}

void RichTextBox::setTextIndent(int twips)
{
    m_indentTwips = std::max(0, twips);
    setViewportMargins(m_indentTwips / 15, 0, 0, 0);
}

void RichTextBox::Refresh()
{
    // Painted with the rest of the window when the command returns: painting in the middle of a
    // command (colouring calls this between its steps) would only show a state about to change.
    viewport()->update();
    update();
}

// --- Keyboard and clipboard of the widget itself --------------------------------------------------

void RichTextBox::keyPressEvent(QKeyEvent *event)
{
    // Shift+Enter would put a line separator into the text; every line break is a paragraph.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && (event->modifiers() & Qt::ShiftModifier)) {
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
    return Clipboard::mimeFor(selStyledText());
}

bool RichTextBox::canInsertFromMimeData(const QMimeData *source) const
{
    return Clipboard::hasText(source);
}

void RichTextBox::insertFromMimeData(const QMimeData *source)
{
    setSelStyledText(Clipboard::pasteContent(source, currentTypingFormat()));
}

#include "moc_RichTextBox.cpp"
