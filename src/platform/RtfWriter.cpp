#include "platform/Rtf.h"

#include "platform/TextCodec.h"

#include <QHash>

namespace {
// The Windows-1252 byte of a character, or -1 when the table has none.
int byteOf1252(char16_t c)
{
    static const QHash<char16_t, int> table = [] {
        QByteArray all(256, 0);
        for (int i = 0; i < 256; ++i)
            all[i] = char(i);
        const QString chars = TextCodec::decode1252(all);
        QHash<char16_t, int> t;
        for (int i = 0; i < chars.size(); ++i)
            t.insert(chars[i].unicode(), i);
        return t;
    }();
    return table.value(c, -1);
}

void appendEscapedChar(QByteArray &out, char16_t c)
{
    switch (c) {
    case u'\\': out.append("\\\\"); return;
    case u'{': out.append("\\{"); return;
    case u'}': out.append("\\}"); return;
    case u'\t': out.append("\\tab "); return;
    default: break;
    }
    if (c >= 0x20 && c < 0x7F) {
        out.append(char(c));
        return;
    }
    static const char hex[] = "0123456789abcdef";
    const int v = byteOf1252(c);
    if (v >= 0) {
        out.append("\\'");
        out.append(hex[v >> 4]);
        out.append(hex[v & 15]);
        return;
    }
    out.append("\\u");
    out.append(QByteArray::number(int(qint16(c))));
    out.append('?');
}

// Text with its escapes; a CR LF pair becomes \par with a line end in the file.
void appendText(QByteArray &out, QStringView text, bool &needDelimiter)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c == u'\r' || c == u'\n') {
            if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
            out.append("\\par\r\n");
            needDelimiter = false;
            continue;
        }
        if (needDelimiter) {
            out.append(' ');
            needDelimiter = false;
        }
        appendEscapedChar(out, c);
    }
}

QByteArray escapedName(const QString &name)
{
    QByteArray out;
    for (QChar ch : name) {
        const char16_t c = ch.unicode();
        if (c == u';' || c < 0x20)
            continue;
        appendEscapedChar(out, c);
    }
    return out;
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
    const QList<StyledRun> runs = styled.runs();
    const QString text = styled.text();

    QStringList fonts;
    QHash<QString, int> fontIndex;
    QList<QRgb> colours;
    QHash<QRgb, int> colourIndex;
    const QRgb black = 0xFF000000u;
    for (const StyledRun &r : runs) {
        if (!fontIndex.contains(r.format.fontName)) {
            fontIndex.insert(r.format.fontName, int(fonts.size()));
            fonts.append(r.format.fontName);
        }
    }
    bool usesBlack = false;
    for (const StyledRun &r : runs)
        usesBlack = usesBlack || r.format.colour == black;
    if (usesBlack) {
        colourIndex.insert(black, 1);
        colours.append(black);
    }
    for (const StyledRun &r : runs) {
        if (!colourIndex.contains(r.format.colour)) {
            colours.append(r.format.colour);
            colourIndex.insert(r.format.colour, int(colours.size()));
        }
    }

    QByteArray out;
    out.reserve(text.size() + text.size() / 4 + 256);
    out.append("{\\rtf1\\ansi\\ansicpg1252\\deff0\\deftab720{\\fonttbl");
    for (int i = 0; i < fonts.size(); ++i) {
        out.append("{\\f");
        out.append(QByteArray::number(i));
        out.append("\\fnil\\fcharset0 ");
        out.append(escapedName(fonts[i]));
        out.append(";}");
    }
    out.append("}\r\n{\\colortbl ;");
    for (QRgb c : colours) {
        out.append("\\red" + QByteArray::number(qRed(c)) + "\\green" + QByteArray::number(qGreen(c)) + "\\blue"
                   + QByteArray::number(qBlue(c)) + ";");
    }
    out.append("}\r\n\\viewkind4\\uc1\\pard");

    int font = -1, half = -1, colour = -1;
    bool bold = false;
    bool needDelimiter = true; // after \pard
    for (const StyledRun &r : runs) {
        const CharFormat &f = r.format;
        const int fi = fontIndex.value(f.fontName), ci = colourIndex.value(f.colour);
        if (fi != font) {
            out.append("\\f" + QByteArray::number(fi));
            font = fi;
            needDelimiter = true;
        }
        if (f.halfPoints != half) {
            out.append("\\fs" + QByteArray::number(f.halfPoints));
            half = f.halfPoints;
            needDelimiter = true;
        }
        if (f.bold != bold) {
            out.append(f.bold ? "\\b" : "\\b0");
            bold = f.bold;
            needDelimiter = true;
        }
        if (ci != colour) {
            out.append("\\cf" + QByteArray::number(ci));
            colour = ci;
            needDelimiter = true;
        }
        appendText(out, QStringView(text).mid(r.start, r.length), needDelimiter);
    }
    out.append("\\par\r\n}");
    return out;
}
}
