#include "platform/Rtf.h"

#include "platform/TextCodec.h"

#include <QHash>

#include <array>
#include <charconv>
#include <cstring>

namespace {
// An output buffer written through a raw pointer: a megabyte of text is a few million bytes, and
// QByteArray::append's checks per byte would cost more than the writing.
class Out {
public:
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
    void number(int v) { m_p = std::to_chars(m_p, m_p + 12, v).ptr; }
    // A control word and its number, e.g. \cf3.
    void control(const char *word, int v)
    {
        reserve(32);
        put(word, std::strlen(word));
        number(v);
    }
    QByteArray finish()
    {
        m_buf.resize(m_p - m_buf.data());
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
    for (qsizetype from = start; from < text.size();) {
        const qsizetype to = std::min(text.size(), from + Piece);
        out.reserve((to - from) * MaxEscape + 8);
        qsizetype i = from;
        for (; i < to; ++i) {
            const char16_t c = text[i].unicode();
            if (c >= 0x20 && c < 0x7F && c != u'\\' && c != u'{' && c != u'}' && !needDelimiter) {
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

namespace Rtf {

bool looksLikeRtf(const QByteArray &bytes)
{
    qsizetype i = 0;
    while (i < bytes.size() && (bytes[i] == ' ' || bytes[i] == '\r' || bytes[i] == '\n' || bytes[i] == '\t'))
        ++i;
    return bytes.mid(i, 5) == "{\\rtf";
}

QByteArray write(const StyledText &styled)
{
    QStringList fonts;
    QHash<QString, int> fontIndex;
    QList<QRgb> colours;
    QHash<QRgb, int> colourIndex;
    const QRgb black = 0xFF000000u;
    bool usesBlack = false;
    QList<QRgb> otherColours;
    QHash<QRgb, bool> seen;
    // Neighbouring runs mostly repeat the font, and keyword colours repeat: the tables' hashes are
    // asked only when a run differs from the one before.
    const QString *lastFont = nullptr;
    QRgb lastColour = 0;
    bool anyColour = false;
    qsizetype pieces = 0, chars = 0;
    styled.forEachPiece([&](QStringView piece, const CharFormat &f) {
        ++pieces;
        chars += piece.size();
        if (!lastFont || *lastFont != f.fontName) {
            if (!fontIndex.contains(f.fontName)) {
                fontIndex.insert(f.fontName, int(fonts.size()));
                fonts.append(f.fontName);
            }
            lastFont = &f.fontName;
        }
        if (anyColour && f.colour == lastColour)
            return;
        anyColour = true;
        lastColour = f.colour;
        if (f.colour == black)
            usesBlack = true;
        else if (!seen.contains(f.colour)) {
            seen.insert(f.colour, true);
            otherColours.append(f.colour);
        }
    });
    if (usesBlack) {
        colourIndex.insert(black, 1);
        colours.append(black);
    }
    for (QRgb c : std::as_const(otherColours)) {
        colours.append(c);
        colourIndex.insert(c, int(colours.size()));
    }

    Out out;
    // Text, a line end's \par and a colour change or two per run: one buffer for nearly every file.
    out.reserve(chars + chars / 4 + pieces * 8 + 256);
    out.put("{\\rtf1\\ansi\\ansicpg1252\\deff0\\deftab720{\\fonttbl");
    for (int i = 0; i < fonts.size(); ++i) {
        out.control("{\\f", i);
        out.put("\\fnil\\fcharset0 ");
        putEscapedName(out, fonts[i]);
        out.reserve(4);
        out.put(";}");
    }
    out.reserve(32);
    out.put("}\r\n{\\colortbl ;");
    for (QRgb c : std::as_const(colours)) {
        out.control("\\red", qRed(c));
        out.control("\\green", qGreen(c));
        out.control("\\blue", qBlue(c));
        out.put(';');
    }
    out.reserve(32);
    out.put("}\r\n\\viewkind4\\uc1\\pard");

    int font = -1, half = -1, colour = -1;
    bool bold = false;
    bool needDelimiter = true; // after \pard
    const QString *fontName = nullptr;
    struct ColourSlot {
        QRgb rgb = 0;
        int index = -1;
    };
    std::array<ColourSlot, 64> colourCache{};
    bool skipLF = false;
    styled.forEachPiece([&](QStringView piece, const CharFormat &f) {
        int fi = font;
        if (!fontName || *fontName != f.fontName)
            fi = fontIndex.value(f.fontName);
        fontName = &f.fontName;
        if (fi != font) {
            out.control("\\f", fi);
            font = fi;
            needDelimiter = true;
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
        // Keyword colours alternate run by run: a small cache in front of the table's hash.
        ColourSlot &slot = colourCache[(f.colour ^ (f.colour >> 7) ^ (f.colour >> 17)) & 63];
        if (slot.index < 0 || slot.rgb != f.colour)
            slot = {f.colour, colourIndex.value(f.colour)};
        const int ci = slot.index;
        if (ci != colour) {
            out.control("\\cf", ci);
            colour = ci;
            needDelimiter = true;
        }
        if (needDelimiter)
            skipLF = false; // a control word came between: the LF is a line break of its own
        putText(out, piece, needDelimiter, skipLF);
    });
    out.reserve(16);
    out.put("\\par\r\n}");
    return out.finish();
}
}
