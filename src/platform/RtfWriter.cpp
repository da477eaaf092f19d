#include "platform/Rtf.h"

#include "platform/TextCodec.h"

#include <QHash>

#include <functional>
#include <thread>
#include <vector>

#include <array>
#include <charconv>
#include <cstring>

namespace {
// An output buffer written through a raw pointer: a megabyte of text is a few million bytes, and
// QByteArray::append's checks per byte would cost more than the writing.
class Out {
public:
    Out() = default;
    // Writes into buf's memory (its bytes are dropped): a buffer kept from the last call is not
    // allocated and mapped afresh.
    explicit Out(QByteArray &&buf) : m_buf(std::move(buf)) { m_buf.resize(0); }
    // Back to the start, the memory kept.
    void rewind()
    {
        if (m_p)
            m_p = m_buf.data();
    }
    // Room for n more bytes.
    void reserve(qsizetype n)
    {
        if (m_end - m_p >= n)
            return;
        const qsizetype used = m_p ? m_p - m_buf.data() : 0;
        m_buf.resize(std::max(used + n, m_buf.size() * 2));
        m_p = m_buf.data() + used;
        m_end = m_buf.data() + m_buf.size();
    }
    void put(char c) { *m_p++ = c; }
    void put(const char *s, size_t n)
    {
        std::memcpy(m_p, s, n);
        m_p += n;
    }
    template <size_t N>
    void put(const char (&s)[N])
    {
        put(s, N - 1);
    }
    void put(const QByteArray &b)
    {
        reserve(b.size());
        put(b.constData(), size_t(b.size()));
    }
    void number(int v)
    {
        // Colour and font numbers and sizes are mostly below 100.
        if (v >= 0 && v < 100) {
            if (v >= 10)
                *m_p++ = char('0' + v / 10);
            *m_p++ = char('0' + v % 10);
            return;
        }
        m_p = std::to_chars(m_p, m_p + 12, v).ptr;
    }
    // A control word and its number, e.g. \cf3.
    void control(const char *word, int v)
    {
        reserve(32);
        put(word, std::strlen(word));
        number(v);
    }
    qsizetype size() const { return m_p ? m_p - m_buf.constData() : 0; }
    QByteArrayView view() const { return QByteArrayView(m_buf.constData(), size()); }
    QByteArray finish()
    {
        m_buf.resize(m_p ? m_p - m_buf.data() : 0);
        return std::move(m_buf);
    }

private:
    QByteArray m_buf;
    char *m_p = nullptr;
    char *m_end = nullptr;
};

// The longest escape of one character: \u-32768? (nine bytes).
constexpr qsizetype MaxEscape = 9;

void putEscapedChar(Out &out, char16_t c)
{
    switch (c) {
    case u'\\': out.put("\\\\"); return;
    case u'{': out.put("\\{"); return;
    case u'}': out.put("\\}"); return;
    case u'\t': out.put("\\tab "); return;
    default: break;
    }
    if (c >= 0x20 && c < 0x7F) {
        out.put(char(c));
        return;
    }
    static const char hex[] = "0123456789abcdef";
    const int v = TextCodec::byteOf1252(c);
    if (v >= 0) {
        const char escape[4] = {'\\', '\'', hex[v >> 4], hex[v & 15]};
        out.put(escape, 4);
        return;
    }
    out.put("\\u");
    out.number(int(qint16(c)));
    out.put('?');
}

// The characters written as they are.
constexpr struct PlainTable {
    bool table[128] = {};
    constexpr PlainTable()
    {
        for (int c = 0x20; c < 0x7F; ++c)
            table[c] = c != '\\' && c != '{' && c != '}';
    }
} PlainAscii;

// Text with its escapes; a CR LF pair (or a lone CR or LF) becomes \par with a line end in the
// file. A control word before the text needs a blank after it unless a \par comes first. A CR
// that ends the text sets skipLF, so an LF that begins the next piece of the same run is part of
// its line break.
void putText(Out &out, QStringView text, bool &needDelimiter, bool &skipLF)
{
    constexpr qsizetype Piece = 4096;
    qsizetype start = 0;
    if (skipLF && !text.isEmpty() && text[0] == u'\n')
        start = 1;
    if (!text.isEmpty())
        skipLF = false;
    // Only a control word before the text needs the blank: none of the escapes made here does.
    if (needDelimiter && start < text.size() && text[start] != u'\r' && text[start] != u'\n') {
        out.reserve(1);
        out.put(' ');
        needDelimiter = false;
    }
    for (qsizetype from = start; from < text.size();) {
        const qsizetype to = std::min(text.size(), from + Piece);
        out.reserve((to - from) * MaxEscape + 8);
        qsizetype i = from;
        for (; i < to; ++i) {
            const char16_t c = text[i].unicode();
            if (c < 0x80 && PlainAscii.table[c]) {
                out.put(char(c));
                continue;
            }
            if (c == u'\r' || c == u'\n') {
                if (c == u'\r') {
                    if (i + 1 < text.size() && text[i + 1] == u'\n')
                        ++i; // may be the first of the next piece; it is taken here
                    else if (i + 1 == text.size())
                        skipLF = true;
                }
                out.put("\\par\r\n");
                needDelimiter = false;
                continue;
            }
            if (needDelimiter) {
                out.put(' ');
                needDelimiter = false;
            }
            putEscapedChar(out, c);
        }
        from = i;
    }
}

void putEscapedName(Out &out, const QString &name)
{
    out.reserve(name.size() * MaxEscape + 8);
    for (QChar ch : name) {
        const char16_t c = ch.unicode();
        if (c == u';' || c < 0x20)
            continue;
        putEscapedChar(out, c);
    }
}
} // namespace

namespace {
// The font and colour tables: fonts and colours numbered in order of first use, black as entry 1
// when the text uses it anywhere (the other colours then from 2). Found from the runs alone, before
// the body is written, so that the head can go out first.
struct Tables {
    QStringList fonts;
    QList<QRgb> colours; // the colours other than black, in order of first use
    bool usesBlack = false;
    QHash<QString, int> fontIndex;
    QHash<QRgb, int> colourIndex;
};

constexpr QRgb Black = 0xFF000000u;

// Where the body's walk stands between two runs: the properties last written and what the next
// text needs before it.
struct WalkState {
    int font = -1, half = -1, colour = -1;
    bool bold = false;
    bool needDelimiter = true; // after \pard
    bool skipLF = false;
    // Neighbouring runs mostly share one font name string: a run is compared by the name's data
    // first, and the table's hash asked only when it differs.
    const QChar *fontData = nullptr;
    qsizetype fontSize = -1;
    QRgb lastRgb = 0;
};

// A place where the body can be cut in two and its second part made apart: after a chunk whose
// last run has text that does not end in a CR. The walk then stands in that run's format with no
// delimiter and no line break pending.
struct Cut {
    qsizetype chunk = -1; // the first chunk of the second part; -1: no cut
    const CharFormat *format = nullptr;
};

// Bodies smaller than this are made in one walk.
constexpr qsizetype CutAbove = 1 << 20;

Tables collectTables(const StyledText &styled, Cut *cut = nullptr)
{
    Tables tables;
    const QChar *fontData = nullptr;
    qsizetype fontSize = -1;
    QRgb lastRgb = 0;
    bool anyColour = false;
    // The work of each chunk, to cut the body near its middle: its characters and a few per run.
    std::vector<std::pair<qsizetype, const CharFormat *>> chunks; // work so far; a cut's format or null
    qsizetype work = 0;
    styled.forEachChunk([&](QStringView text, StyledPieces runs, qsizetype count) {
        for (qsizetype r = 0; r < count; ++r) {
            const CharFormat &f = runs[r].format;
            if (f.fontName.constData() != fontData || f.fontName.size() != fontSize) {
                if (!tables.fontIndex.contains(f.fontName)) {
                    tables.fontIndex.insert(f.fontName, int(tables.fonts.size()));
                    tables.fonts.append(f.fontName);
                }
                fontData = f.fontName.constData();
                fontSize = f.fontName.size();
            }
            if (f.colour != lastRgb || !anyColour) {
                anyColour = true;
                lastRgb = f.colour;
                if (f.colour == Black) {
                    tables.usesBlack = true;
                } else if (tables.colours.size() <= 32 ? !tables.colours.contains(f.colour)
                                                        : !tables.colourIndex.contains(f.colour)) {
                    tables.colourIndex.insert(f.colour, 0);
                    tables.colours.append(f.colour);
                }
            }
        }
        if (!cut)
            return;
        work += text.size() + 8 * count;
        const bool cuttable = count > 0 && runs[count - 1].length > 0 && !text.isEmpty() && text.back() != u'\r';
        chunks.push_back({work, cuttable ? &runs[count - 1].format : nullptr});
    });
    const int firstOther = tables.usesBlack ? 2 : 1;
    for (int i = 0; i < tables.colours.size(); ++i)
        tables.colourIndex[tables.colours[i]] = i + firstOther;
    if (cut && work > CutAbove) {
        for (qsizetype i = 0; i + 1 < qsizetype(chunks.size()); ++i) {
            if (chunks[size_t(i)].first >= work / 2 && chunks[size_t(i)].second) {
                *cut = {i + 1, chunks[size_t(i)].second};
                break;
            }
        }
    }
    return tables;
}

// The walk's state just after a run of format f with text.
WalkState stateAfter(const CharFormat &f, const Tables &tables)
{
    WalkState w;
    w.font = tables.fontIndex.value(f.fontName);
    w.fontData = f.fontName.constData();
    w.fontSize = f.fontName.size();
    w.half = f.halfPoints;
    w.bold = f.bold;
    w.lastRgb = f.colour;
    w.colour = f.colour == Black ? 1 : tables.colourIndex.value(f.colour);
    w.needDelimiter = false;
    w.skipLF = false;
    return w;
}

// The body of the RTF (everything after the tables), or the part of it made by the chunks from
// first up to end (the closing only with the last). With a sink, the bytes made so far are handed
// to it whenever they reach sliceSize (at the end of a chunk of the text) and the buffer is used
// again; false from the sink stops the walk.
void writeBody(const StyledText &styled, Out &out, const Tables &tables, WalkState w = {}, qsizetype first = 0,
               qsizetype end = -1, qsizetype sliceSize = 0, const std::function<bool(QByteArrayView)> *sink = nullptr)
{
    bool stopped = false;
    struct ColourSlot {
        QRgb rgb = 0;
        int index = -1;
    };
    // Keyword colours alternate run by run: a small cache in front of the table's hash.
    std::array<ColourSlot, 64> colourCache{};
    const auto putPiece = [&](QStringView piece, const CharFormat &f) {
        if (f.fontName.constData() != w.fontData || f.fontName.size() != w.fontSize) {
            const int index = tables.fontIndex.value(f.fontName);
            w.fontData = f.fontName.constData();
            w.fontSize = f.fontName.size();
            if (index != w.font) {
                out.control("\\f", index);
                w.font = index;
                w.needDelimiter = true;
            }
        }
        if (f.halfPoints != w.half) {
            out.control("\\fs", f.halfPoints);
            w.half = f.halfPoints;
            w.needDelimiter = true;
        }
        if (f.bold != w.bold) {
            out.reserve(4);
            if (f.bold)
                out.put("\\b");
            else
                out.put("\\b0");
            w.bold = f.bold;
            w.needDelimiter = true;
        }
        if (f.colour != w.lastRgb || w.colour < 0) {
            w.lastRgb = f.colour;
            int ci = 1;
            if (f.colour != Black) {
                ColourSlot &slot = colourCache[(f.colour ^ (f.colour >> 7) ^ (f.colour >> 17)) & 63];
                if (slot.index < 0 || slot.rgb != f.colour)
                    slot = {f.colour, tables.colourIndex.value(f.colour)};
                ci = slot.index;
            }
            if (ci != w.colour) {
                out.control("\\cf", ci);
                w.colour = ci;
                w.needDelimiter = true;
            }
        }
        if (w.needDelimiter)
            w.skipLF = false; // a control word came between: the LF is a line break of its own
        putText(out, piece, w.needDelimiter, w.skipLF);
    };
    qsizetype chunk = -1;
    styled.forEachChunk([&](QStringView text, StyledPieces runs, qsizetype count) {
        ++chunk;
        if (stopped || chunk < first || (end >= 0 && chunk >= end))
            return;
        qsizetype pos = 0;
        for (qsizetype r = 0; r < count; ++r) {
            putPiece(text.mid(pos, runs[r].length), runs[r].format);
            pos += runs[r].length;
        }
        if (sink && out.size() >= sliceSize) {
            stopped = !(*sink)(out.view());
            out.rewind();
        }
    });
    if (end >= 0)
        return;
    out.reserve(16);
    out.put("\\par\r\n}");
}

void writeHead(Out &out, const Tables &tables)
{
    out.reserve(64);
    out.put("{\\rtf1\\ansi\\ansicpg1252\\deff0\\deftab720{\\fonttbl");
    for (int i = 0; i < tables.fonts.size(); ++i) {
        out.control("{\\f", i);
        out.put("\\fnil\\fcharset0 ");
        putEscapedName(out, tables.fonts[i]);
        out.reserve(4);
        out.put(";}");
    }
    out.reserve(32);
    out.put("}\r\n{\\colortbl ;");
    const auto putColour = [&](QRgb c) {
        out.control("\\red", qRed(c));
        out.control("\\green", qGreen(c));
        out.control("\\blue", qBlue(c));
        out.put(';');
    };
    if (tables.usesBlack)
        putColour(0xFF000000u);
    for (QRgb c : tables.colours)
        putColour(c);
    out.reserve(32);
    out.put("}\r\n\\viewkind4\\uc1\\pard");
}
} // namespace

namespace Rtf {

bool looksLikeRtf(const QByteArray &bytes)
{
    qsizetype i = 0;
    while (i < bytes.size() && (bytes[i] == ' ' || bytes[i] == '\r' || bytes[i] == '\n' || bytes[i] == '\t'))
        ++i;
    return bytes.mid(i, 5) == "{\\rtf";
}

void write(const StyledText &styled, Parts &parts)
{
    Out body(std::move(parts.body));
    // Text, a line end's \par and a colour change or two per run: one buffer for nearly every file.
    const qsizetype chars = styled.length();
    body.reserve(chars + chars / 2 + 256);
    const Tables tables = collectTables(styled);
    writeBody(styled, body, tables);
    parts.body = body.finish();
    Out head(std::move(parts.head));
    writeHead(head, tables);
    parts.head = head.finish();
}

bool write(const StyledText &styled, Parts &buffers, qsizetype sliceSize, const std::function<bool(QByteArrayView)> &sink)
{
    // A large body is made in two parts at once: the second on a thread of its own into a buffer
    // that follows the first, which goes to the sink as it is made.
    Cut cut;
    const Tables tables = collectTables(styled, &cut);
    Out second(std::move(buffers.second));
    std::thread apart;
    if (cut.chunk > 0) {
        apart = std::thread([&] {
            second.reserve(styled.length() + 256);
            writeBody(styled, second, tables, stateAfter(*cut.format, tables), cut.chunk);
        });
    }
    Out head(std::move(buffers.head));
    writeHead(head, tables);
    bool ok = sink(head.view());
    buffers.head = head.finish();
    Out body(std::move(buffers.body));
    if (ok) {
        body.reserve(std::min(styled.length() + styled.length() / 2, sliceSize * 2) + 256);
        const std::function<bool(QByteArrayView)> slice = [&](QByteArrayView bytes) { return ok = ok && sink(bytes); };
        writeBody(styled, body, tables, {}, 0, cut.chunk, sliceSize, &slice);
        ok = ok && (body.size() == 0 || sink(body.view()));
    }
    buffers.body = body.finish();
    if (apart.joinable())
        apart.join();
    const QByteArrayView rest = second.view();
    for (qsizetype at = 0; ok && at < rest.size(); at += sliceSize)
        ok = sink(rest.sliced(at, std::min(sliceSize, rest.size() - at)));
    buffers.second = second.finish();
    return ok;
}

QByteArray write(const StyledText &styled)
{
    Parts parts;
    write(styled, parts);
    QByteArray out;
    out.reserve(parts.head.size() + parts.body.size());
    out.append(parts.head);
    out.append(parts.body);
    return out;
}
}
