#include "platform/StyledText.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <vector>

namespace {
// Chunks stay between these sizes where edits allow; a key press copies at most one or two.
constexpr qsizetype MaxChunk = 4096;
constexpr qsizetype MinChunk = 1024;

using Run = StyledPiece;

// A piece of the text with runs that cover it exactly; shared between values, changed only
// while its owner holds the sole reference.
struct Chunk {
    QString text;
    QList<Run> runs;

    qsizetype size() const { return text.size(); }

    void appendRun(qsizetype length, const CharFormat &format)
    {
        if (length <= 0)
            return;
        if (!runs.isEmpty() && runs.last().format == format)
            runs.last().length += length;
        else
            runs.append(Run{length, format});
    }

    void appendPart(const Chunk &from, qsizetype start, qsizetype end)
    {
        if (end <= start)
            return;
        text.append(QStringView(from.text).mid(start, end - start));
        qsizetype pos = 0;
        for (const Run &r : from.runs) {
            const qsizetype rs = pos, re = pos + r.length;
            pos = re;
            if (re <= start)
                continue;
            if (rs >= end)
                break;
            appendRun(std::min(re, end) - std::max(rs, start), r.format);
        }
    }
};
// Held as const: every read goes through a const string and list, which never detach, so a chunk
// another thread is reading (the side-copy writer's) is never changed by a read here. Changes go
// through changeable(), once the chunk is known to be held by one list only.
using ChunkPtr = std::shared_ptr<const Chunk>;

// Values are copied to other threads (the side-copy writer), so a chunk seen as no longer shared
// must also see that thread's last reads of it finished before it is changed here.
bool soleOwner(const ChunkPtr &chunk)
{
    if (chunk.use_count() != 1)
        return false;
    std::atomic_thread_fence(std::memory_order_acquire);
    return true;
}

Chunk &changeable(const ChunkPtr &chunk)
{
    return const_cast<Chunk &>(*chunk);
}

ChunkPtr partOf(const Chunk &c, qsizetype start, qsizetype end)
{
    auto p = std::make_shared<Chunk>();
    p->appendPart(c, start, end);
    return p;
}

bool isBreakChar(char16_t c)
{
    return c == u'\r' || c == u'\n' || c == 0x2028 || c == 0x2029;
}

bool needsNormalising(QStringView text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!mayNeedNormalising(text[i]))
            continue;
        const char16_t c = text[i].unicode();
        if (c == u'\r') {
            if (i + 1 < text.size() && text[i + 1] == u'\n') {
                ++i;
                continue;
            }
            return true;
        }
        // A pair of surrogates stays; anything else of the set changes.
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && QChar::isLowSurrogate(text[i + 1].unicode())) {
            ++i;
            continue;
        }
        return true;
    }
    return false;
}
} // namespace

QString normaliseStyledText(const QString &text)
{
    if (!needsNormalising(text))
        return text;
    QString out;
    out.reserve(text.size() + text.size() / 8 + 2);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (isBreakChar(c)) {
            if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
            out.append(u"\r\n");
        } else if (c == 0xFDD0 || c == 0xFDD1) {
            out.append(QChar(0xFFFD));
        } else if (QChar::isHighSurrogate(c) && i + 1 < text.size() && QChar::isLowSurrogate(text[i + 1].unicode())) {
            out.append(text[i]);
            out.append(text[++i]);
        } else if (QChar::isSurrogate(c)) {
            out.append(QChar(0xFFFD));
        } else {
            out.append(QChar(c));
        }
    }
    return out;
}

void CharFormat::setPointSize(double points)
{
    halfPoints = std::max(1, int(points * 2 + 0.5));
}

class StyledText::Data : public QSharedData {
public:
    QList<ChunkPtr> chunks;
    QList<qsizetype> starts; // start position of each chunk
    qsizetype length = 0;

    void reindex()
    {
        starts.resize(chunks.size());
        qsizetype pos = 0;
        for (qsizetype i = 0; i < chunks.size(); ++i) {
            starts[i] = pos;
            pos += chunks[i]->size();
        }
        length = pos;
    }

    // Index of the chunk holding pos; chunks.size() at the end of the text.
    qsizetype chunkAt(qsizetype pos) const
    {
        if (pos >= length)
            return chunks.size();
        auto it = std::upper_bound(starts.cbegin(), starts.cend(), pos);
        return qsizetype(it - starts.cbegin()) - 1;
    }

    QChar charAt(qsizetype pos) const
    {
        const qsizetype i = chunkAt(pos);
        return i < chunks.size() ? chunks[i]->text.at(pos - starts[i]) : QChar();
    }

    // pos clamped to the text and moved off the LF of a CR LF pair. hint is the chunk looked in
    // first and then the one that held pos: a caller going through the text in order passes it on.
    qsizetype snap(qsizetype pos, qsizetype &hint) const
    {
        pos = std::clamp<qsizetype>(pos, 0, length);
        if (pos == 0 || pos >= length)
            return pos;
        if (hint < 0 || hint >= chunks.size() || pos < starts[hint] || pos >= starts[hint] + chunks[hint]->size())
            hint = chunkAt(pos);
        const qsizetype off = pos - starts[hint];
        const QString &t = chunks[hint]->text;
        const QChar before = off > 0 ? t[off - 1] : charAt(pos - 1);
        return t[off] == u'\n' && before == u'\r' ? pos - 1 : pos;
    }

    // A chunk that may be changed in place (copied first when shared).
    Chunk &writable(qsizetype i)
    {
        if (!soleOwner(chunks[i]))
            chunks[i] = std::make_shared<Chunk>(*chunks[i]);
        return changeable(chunks[i]);
    }
};

namespace {
// Appends chunks, joining small neighbours so that edits do not leave a trail of tiny chunks.
class ChunkListBuilder {
public:
    explicit ChunkListBuilder(QList<ChunkPtr> &out) : m_out(out) {}

    void add(const ChunkPtr &piece)
    {
        if (!piece || piece->size() == 0)
            return;
        if (!m_out.isEmpty()) {
            ChunkPtr &last = m_out.last();
            const qsizetype joined = last->size() + piece->size();
            if (joined <= MaxChunk && (last->size() < MinChunk || piece->size() < MinChunk)) {
                if (!soleOwner(last) || !m_fresh)
                    last = std::make_shared<Chunk>(*last);
                changeable(last).appendPart(*piece, 0, piece->size());
                m_fresh = true;
                return;
            }
        }
        m_out.append(piece);
        m_fresh = false;
    }

    // A chunk built here and owned only by the list; further pieces may be appended to it.
    void addFresh(const ChunkPtr &piece)
    {
        add(piece);
        if (!m_out.isEmpty() && m_out.last() == piece)
            m_fresh = true;
    }

private:
    QList<ChunkPtr> &m_out;
    bool m_fresh = false;
};
} // namespace

StyledText::StyledText() : d(new Data) {}
StyledText::~StyledText() = default;
StyledText::StyledText(const StyledText &) = default;
StyledText &StyledText::operator=(const StyledText &) = default;
StyledText::StyledText(StyledText &&) noexcept = default;
StyledText &StyledText::operator=(StyledText &&) noexcept = default;

StyledText StyledText::plain(const QString &text, const CharFormat &format)
{
    StyledText s;
    s.append(text, format);
    return s;
}

qsizetype StyledText::length() const
{
    return d->length;
}

QString StyledText::text() const
{
    if (d->chunks.size() == 1)
        return d->chunks.first()->text;
    QString out;
    out.reserve(d->length);
    for (const ChunkPtr &c : d->chunks)
        out.append(c->text);
    return out;
}

qsizetype StyledText::snap(qsizetype pos) const
{
    qsizetype hint = -1;
    return d->snap(pos, hint);
}

QString StyledText::mid(qsizetype start, qsizetype length) const
{
    const qsizetype a = snap(start);
    const qsizetype b = std::max(a, snap(length < 0 ? d->length : start + length));
    QString out;
    out.reserve(b - a);
    for (qsizetype i = d->chunkAt(a); i < d->chunks.size() && d->starts[i] < b; ++i) {
        const qsizetype cs = d->starts[i];
        const qsizetype from = std::max(a, cs) - cs, to = std::min(b, cs + d->chunks[i]->size()) - cs;
        out.append(QStringView(d->chunks[i]->text).mid(from, to - from));
    }
    return out;
}

QChar StyledText::at(qsizetype pos) const
{
    return pos < 0 ? QChar() : d->charAt(pos);
}

QList<StyledRun> StyledText::runs() const
{
    QList<StyledRun> out;
    qsizetype count = 0;
    for (const ChunkPtr &c : d->chunks)
        count += c->runs.size();
    out.reserve(count);
    forEachRun([&](qsizetype start, qsizetype length, const CharFormat &format) {
        out.append(StyledRun{start, length, format});
    });
    return out;
}

void StyledText::forEachRun(const std::function<void(qsizetype, qsizetype, const CharFormat &)> &f) const
{
    forEachRunIn(0, d->length, f);
}

void StyledText::forEachRunIn(qsizetype start, qsizetype length,
                              const std::function<void(qsizetype, qsizetype, const CharFormat &)> &f) const
{
    const qsizetype a = std::clamp<qsizetype>(start, 0, d->length);
    const qsizetype b = std::clamp<qsizetype>(start + std::max<qsizetype>(length, 0), a, d->length);
    // A run is handed on once the next one differs, so equal neighbours in different chunks merge.
    const CharFormat *pending = nullptr;
    qsizetype pendingStart = 0, pendingLength = 0;
    for (qsizetype i = d->chunkAt(a); i < d->chunks.size() && d->starts[i] < b; ++i) {
        qsizetype pos = d->starts[i];
        for (const Run &r : d->chunks[i]->runs) {
            const qsizetype rs = std::max(pos, a), re = std::min(pos + r.length, b);
            pos += r.length;
            if (re <= rs)
                continue;
            if (pending && *pending == r.format) {
                pendingLength += re - rs;
            } else {
                if (pending)
                    f(pendingStart, pendingLength, *pending);
                pending = &r.format;
                pendingStart = rs;
                pendingLength = re - rs;
            }
        }
    }
    if (pending)
        f(pendingStart, pendingLength, *pending);
}

void StyledText::forEachChunkImpl(void *context, void (*call)(void *, QStringView, const StyledPiece *, qsizetype)) const
{
    for (const ChunkPtr &c : d->chunks)
        call(context, c->text, c->runs.constData(), c->runs.size());
}

CharFormat StyledText::formatAt(qsizetype pos) const
{
    if (pos < 0 || pos >= d->length)
        return CharFormat();
    const qsizetype i = d->chunkAt(pos);
    qsizetype off = pos - d->starts[i];
    for (const Run &r : d->chunks[i]->runs) {
        if (off < r.length)
            return r.format;
        off -= r.length;
    }
    return CharFormat();
}

StyledText StyledText::slice(qsizetype start, qsizetype length) const
{
    const qsizetype a = snap(start);
    const qsizetype b = std::max(a, snap(length < 0 ? d->length : start + length));
    StyledText out;
    if (a == 0 && b == d->length)
        return *this;
    for (qsizetype i = d->chunkAt(a); i < d->chunks.size() && d->starts[i] < b; ++i) {
        const ChunkPtr &c = d->chunks[i];
        const qsizetype cs = d->starts[i];
        const qsizetype from = std::max(a, cs) - cs, to = std::min(b, cs + c->size()) - cs;
        out.d->chunks.append(from == 0 && to == c->size() ? c : partOf(*c, from, to));
    }
    out.d->reindex();
    return out;
}

namespace {
QString owned(const QString &text)
{
    return text; // shared, not copied: a text of one chunk keeps the caller's string
}
QString owned(QStringView text)
{
    return text.toString();
}

template <typename Text>
void appendTo(StyledText::Data &data, const Text &text, const CharFormat &format)
{
    // Only the last chunk and the new ones change, so the index grows instead of being rebuilt:
    // building a text run by run stays linear.
    qsizetype done = 0;
    if (!data.chunks.isEmpty() && data.chunks.last()->size() < MaxChunk) {
        Chunk &last = data.writable(data.chunks.size() - 1);
        const qsizetype take = std::min(MaxChunk - last.size(), text.size());
        last.text.append(QStringView(text).left(take));
        last.appendRun(take, format);
        done = take;
    }
    data.length += done;
    while (done < text.size()) {
        auto c = std::make_shared<Chunk>();
        const qsizetype take = std::min(MaxChunk, text.size() - done);
        if (take < MaxChunk && !data.chunks.isEmpty()) {
            // A text built run by run past its first chunk: the new chunk is filled as the last one
            // was, so it takes its room at once instead of growing step by step.
            c->text.reserve(MaxChunk);
            c->text.append(text.mid(done, take));
            c->runs.reserve(data.chunks.last()->runs.size());
        } else {
            c->text = owned(text.mid(done, take));
        }
        c->appendRun(take, format);
        data.chunks.append(c);
        data.starts.append(data.length);
        data.length += take;
        done += take;
    }
}
} // namespace

void StyledText::append(const QString &rawText, const CharFormat &format)
{
    if (!rawText.isEmpty())
        appendTo(*d, normaliseStyledText(rawText), format);
}

void StyledText::appendNormalised(QStringView text, const CharFormat &format)
{
    if (!text.isEmpty())
        appendTo(*d, text, format);
}

void StyledText::append(const StyledText &other)
{
    replace(d->length, 0, other);
}

void StyledText::replace(qsizetype start, qsizetype length, const StyledText &otherIn)
{
    const StyledText other = otherIn; // may be *this
    const qsizetype a = snap(start);
    const qsizetype b = std::max(a, snap(length < 0 ? d->length : start + length));
    if (a == b && other.isEmpty())
        return;

    const QList<ChunkPtr> old = d->chunks;
    const QList<qsizetype> starts = d->starts;
    const qsizetype n = old.size();
    const qsizetype ia = d->chunkAt(a), ib = d->chunkAt(b);

    QList<ChunkPtr> out;
    out.reserve(n + other.d->chunks.size() + 2);
    // Unchanged chunks before the seam stay shared; the one just before it may join a small piece.
    for (qsizetype i = 0; i + 1 < ia; ++i)
        out.append(old[i]);
    ChunkListBuilder seam(out);
    if (ia > 0)
        seam.add(old[ia - 1]);
    if (ia < n && a > starts[ia])
        seam.addFresh(partOf(*old[ia], 0, a - starts[ia]));
    for (const ChunkPtr &c : other.d->chunks)
        seam.add(c);
    if (ib < n) {
        const qsizetype off = b - starts[ib];
        seam.add(off == 0 ? old[ib] : partOf(*old[ib], off, old[ib]->size()));
        if (ib + 1 < n)
            seam.add(old[ib + 1]);
        for (qsizetype i = ib + 2; i < n; ++i)
            out.append(old[i]);
    }
    d->chunks = std::move(out);
    d->reindex();
}

namespace {
template <typename F>
void mapFormats(QList<ChunkPtr> &chunks, F &&f)
{
    for (ChunkPtr &c : chunks) {
        auto copy = std::make_shared<Chunk>();
        copy->text = c->text;
        for (const Run &r : c->runs) {
            CharFormat fmt = r.format;
            f(fmt);
            copy->appendRun(r.length, fmt);
        }
        c = copy;
    }
}
} // namespace

void StyledText::setColour(qsizetype start, qsizetype length, const QColor &colour)
{
    const qsizetype a = snap(start), b = std::max(a, snap(start + length));
    if (a == b)
        return;
    StyledText piece = slice(a, b - a);
    const QRgb rgb = colour.rgb() | 0xFF000000u;
    mapFormats(piece.d->chunks, [rgb](CharFormat &f) { f.colour = rgb; });
    replace(a, b - a, piece);
}

void StyledText::setFont(qsizetype start, qsizetype length, const QString &fontName, double pointSize, bool bold)
{
    const qsizetype a = snap(start), b = std::max(a, snap(start + length));
    if (a == b)
        return;
    CharFormat probe;
    probe.setPointSize(pointSize);
    const int half = probe.halfPoints;
    // Text in that font already (a coloured copy being loaded) is left as it is, shared.
    bool same = true;
    forEachRunIn(a, b - a, [&](qsizetype, qsizetype, const CharFormat &f) {
        same = same && f.halfPoints == half && f.bold == bold && f.fontName == fontName;
    });
    if (same)
        return;
    if (a == 0 && b == d->length) {
        // The whole text (a file being loaded): the runs change where they are, chunks this value
        // alone holds without being copied, and neighbours that now agree are joined.
        Data &data = *d;
        for (qsizetype i = 0; i < data.chunks.size(); ++i) {
            QList<Run> &runs = data.writable(i).runs;
            qsizetype kept = 0;
            for (qsizetype r = 0; r < runs.size(); ++r) {
                Run &run = runs[r];
                run.format.fontName = fontName;
                run.format.halfPoints = half;
                run.format.bold = bold;
                if (kept > 0 && runs[kept - 1].format.colour == run.format.colour) {
                    runs[kept - 1].length += run.length;
                    continue;
                }
                if (kept != r)
                    runs[kept] = std::move(run);
                ++kept;
            }
            runs.resize(kept);
        }
        return;
    }
    StyledText piece = slice(a, b - a);
    mapFormats(piece.d->chunks, [&](CharFormat &f) {
        f.fontName = fontName;
        f.halfPoints = half;
        f.bold = bold;
    });
    replace(a, b - a, piece);
}

void StyledText::changeFormats(qsizetype start, qsizetype length, const std::function<void(CharFormat &)> &change)
{
    const qsizetype a = snap(start), b = std::max(a, snap(start + length));
    if (a == b)
        return;
    StyledText piece = slice(a, b - a);
    mapFormats(piece.d->chunks, change);
    replace(a, b - a, piece);
}

void StyledText::fillEmptyFontName(const QString &name)
{
    bool any = false;
    for (const ChunkPtr &c : d->chunks)
        for (const Run &r : c->runs)
            any = any || r.format.fontName.isEmpty();
    if (!any)
        return;
    mapFormats(d->chunks, [&name](CharFormat &f) {
        if (f.fontName.isEmpty())
            f.fontName = name;
    });
}

void StyledText::applyColourRuns(const QList<ColourRun> &list)
{
    struct Span {
        qsizetype a, b;
        QRgb rgb;
    };
    // Positions are snapped as they come; a colouring result comes in text order, so the chunk
    // that holds the last position is looked at first.
    const Data &data = *d;
    qsizetype hint = 0;
    const auto snapped = [&](qsizetype pos) { return data.snap(pos, hint); };
    std::vector<Span> spans;
    spans.reserve(size_t(list.size()));
    qsizetype lo = data.length, hi = 0;
    bool ordered = true; // in text order without overlaps: the spans are the result as they are
    for (const ColourRun &r : list) {
        if (r.length <= 0)
            continue;
        const qsizetype a = snapped(r.start), b = snapped(r.start + r.length);
        if (b <= a)
            continue;
        ordered = ordered && (spans.empty() || a >= spans.back().b);
        spans.push_back(Span{a, b, r.colour.rgb() | 0xFF000000u});
        lo = std::min(lo, a);
        hi = std::max(hi, b);
    }
    if (spans.empty())
        return;
    if (!ordered) {
        // Overlaps: paint the runs in order over the affected stretch (0 = untouched) and read the
        // result back as spans in text order.
        std::vector<QRgb> paint(size_t(hi - lo), 0);
        for (const Span &s : spans)
            std::fill(paint.begin() + (s.a - lo), paint.begin() + (s.b - lo), s.rgb);
        spans.clear();
        for (size_t i = 0; i < paint.size();) {
            size_t j = i + 1;
            while (j < paint.size() && paint[j] == paint[i])
                ++j;
            if (paint[i])
                spans.push_back(Span{lo + qsizetype(i), lo + qsizetype(j), paint[i]});
            i = j;
        }
    }

    // Each run of the stretch is cut where the spans start and end; the parts a span covers take its
    // colour, the rest keep theirs.
    StyledText piece = slice(lo, hi - lo);
    qsizetype pos = lo;
    size_t next = 0; // the first span that does not end before pos
    for (ChunkPtr &c : piece.d->chunks) {
        const qsizetype chunkEnd = pos + c->size();
        size_t last = next;
        while (last < spans.size() && spans[last].a < chunkEnd)
            ++last;
        auto copy = std::make_shared<Chunk>();
        copy->text = c->text;
        copy->runs.reserve(c->runs.size() + 2 * qsizetype(last - next) + 1);
        for (const Run &r : c->runs) {
            const qsizetype runEnd = pos + r.length;
            while (pos < runEnd) {
                while (next < spans.size() && spans[next].b <= pos)
                    ++next;
                qsizetype to = runEnd;
                if (next < spans.size() && spans[next].a <= pos) {
                    to = std::min(to, spans[next].b);
                    if (r.format.colour == spans[next].rgb) {
                        copy->appendRun(to - pos, r.format);
                    } else {
                        CharFormat fmt = r.format;
                        fmt.colour = spans[next].rgb;
                        copy->appendRun(to - pos, fmt);
                    }
                } else {
                    if (next < spans.size())
                        to = std::min(to, spans[next].a);
                    copy->appendRun(to - pos, r.format);
                }
                pos = to;
            }
        }
        c = copy;
    }
    replace(lo, hi - lo, piece);
}

bool StyledText::operator==(const StyledText &other) const
{
    if (d == other.d)
        return true;
    if (d->length != other.d->length)
        return false;
    if (d->chunks == other.d->chunks)
        return true;
    return text() == other.text() && runs() == other.runs();
}

bool StyledText::sharesChunkAt(const StyledText &other, qsizetype pos) const
{
    const qsizetype i = d->chunkAt(pos), j = other.d->chunkAt(pos);
    return i < d->chunks.size() && j < other.d->chunks.size() && d->chunks[i] == other.d->chunks[j];
}
