#include "platform/Rtf.h"

#include "platform/TextCodec.h"

#include <QHash>

#include <functional>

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

Tables collectTables(const StyledText &styled)
{
    Tables tables;
    // Neighbouring runs mostly share one font name string and alternate among a few colours.
    const QChar *fontData = nullptr;
    qsizetype fontSize = -1;
    QRgb lastRgb = 0;
    bool anyColour = false;
    styled.forEachChunk([&](QStringView, const StyledPiece *runs, qsizetype count) {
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
                if (f.colour == Black)
                    tables.usesBlack = true;
                else if (!tables.colourIndex.contains(f.colour)) {
                    tables.colourIndex.insert(f.colour, 0);
                    tables.colours.append(f.colour);
                }
            }
        }
    });
    const int firstOther = tables.usesBlack ? 2 : 1;
    for (int i = 0; i < tables.colours.size(); ++i)
        tables.colourIndex[tables.colours[i]] = i + firstOther;
    return tables;
}

// The body of the RTF (everything after the tables). With a sink, the bytes made so far are handed
// to it whenever they reach sliceSize (at the end of a chunk of the text) and the buffer is used
// again; false from the sink stops the walk.
void writeBody(const StyledText &styled, Out &out, const Tables &tables, qsizetype sliceSize = 0,
               const std::function<bool(QByteArrayView)> *sink = nullptr)
{
    int font = -1, half = -1, colour = -1;
    bool bold = false;
    bool needDelimiter = true; // after \pard
    bool stopped = false;
    // Neighbouring runs mostly share one font name string: a run is compared by the name's data
    // first, and the table's hash asked only when it differs.
    const QChar *fontData = nullptr;
    qsizetype fontSize = -1;
    QRgb lastRgb = 0;
    struct ColourSlot {
        QRgb rgb = 0;
        int index = -1;
    };
    // Keyword colours alternate run by run: a small cache in front of the table's hash.
    std::array<ColourSlot, 64> colourCache{};
    bool skipLF = false;
    const auto putPiece = [&](QStringView piece, const CharFormat &f) {
        if (f.fontName.constData() != fontData || f.fontName.size() != fontSize) {
            const int index = tables.fontIndex.value(f.fontName);
            fontData = f.fontName.constData();
            fontSize = f.fontName.size();
            if (index != font) {
                out.control("\\f", index);
                font = index;
                needDelimiter = true;
            }
        }
        if (f.halfPoints != half) {
            out.control("\\fs", f.halfPoints);
            half = f.halfPoints;
            needDelimiter = true;
        }
        if (f.bold != bold) {
            out.reserve(4);
            if (f.bold)
                out.put("\\b");
            else
                out.put("\\b0");
            bold = f.bold;
            needDelimiter = true;
        }
        if (f.colour != lastRgb || colour < 0) {
            lastRgb = f.colour;
            int ci = 1;
            if (f.colour != Black) {
                ColourSlot &slot = colourCache[(f.colour ^ (f.colour >> 7) ^ (f.colour >> 17)) & 63];
                if (slot.index < 0 || slot.rgb != f.colour)
                    slot = {f.colour, tables.colourIndex.value(f.colour)};
                ci = slot.index;
            }
            if (ci != colour) {
                out.control("\\cf", ci);
                colour = ci;
                needDelimiter = true;
            }
        }
        if (needDelimiter)
            skipLF = false; // a control word came between: the LF is a line break of its own
        putText(out, piece, needDelimiter, skipLF);
    };
    styled.forEachChunk([&](QStringView text, const StyledPiece *runs, qsizetype count) {
        if (stopped)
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
    const Tables tables = collectTables(styled);
    Out head(std::move(buffers.head));
    writeHead(head, tables);
    bool ok = sink(head.view());
    buffers.head = head.finish();
    if (!ok)
        return false;
    Out body(std::move(buffers.body));
    body.reserve(std::min(styled.length() + styled.length() / 2, sliceSize * 2) + 256);
    bool more = true;
    const std::function<bool(QByteArrayView)> slice = [&](QByteArrayView bytes) { return more = more && sink(bytes); };
    writeBody(styled, body, tables, sliceSize, &slice);
    ok = more && (body.size() == 0 || sink(body.view()));
    buffers.body = body.finish();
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
