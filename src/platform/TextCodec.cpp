#include "platform/TextCodec.h"

#include <QFile>
#include <QSaveFile>

#include <cerrno>
#include <cstring>
#include <array>

namespace {
// 0x80..0x9F of Windows-1252; the unassigned bytes keep their C1 code points.
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

int byteFor(char16_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return c;
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] == c)
            return 0x80 + i;
    return -1;
}
}

QString TextCodec::decode1252(const QByteArray &bytes)
{
    QString out;
    out.resize(bytes.size());
    QChar *d = out.data();
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        d[i] = (b >= 0x80 && b < 0xA0) ? QChar(kHigh[b - 0x80]) : QChar(b);
    }
    return out;
}

bool TextCodec::canEncode1252(const QString &text, qsizetype *badIndex)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (byteFor(text[i].unicode()) < 0) {
            if (badIndex)
                *badIndex = i;
            return false;
        }
    }
    return true;
}

namespace {
// The one loop of both encoders: each character to its byte, ASCII first (most of every document).
// With crLfOnly, a line end other than CR LF stops it: *lineEnd is set and the result is empty.
QByteArray encode(const QString &text, qsizetype *badIndex, bool crLfOnly, bool *lineEnd)
{
    QByteArray out;
    out.resize(text.size());
    char *d = out.data();
    const auto *s = reinterpret_cast<const char16_t *>(text.utf16());
    for (qsizetype i = 0, n = text.size(); i < n; ++i) {
        const char16_t c = s[i];
        if (c < 0x80) {
            if (crLfOnly && (c == u'\r' || c == u'\n')) {
                if (c == u'\n' || i + 1 == n || s[i + 1] != u'\n') {
                    *lineEnd = true;
                    return {};
                }
                d[i++] = '\r'; // and its LF below
                d[i] = '\n';
                continue;
            }
            d[i] = char(c);
            continue;
        }
        const int b = byteFor(c);
        if (b < 0) {
            if (badIndex)
                *badIndex = i;
            return {};
        }
        d[i] = char(b);
    }
    return out;
}
}

QByteArray TextCodec::encode1252(const QString &text, qsizetype *badIndex)
{
    return encode(text, badIndex, false, nullptr);
}

QByteArray TextCodec::encode1252CrLf(const QString &text, qsizetype *badIndex)
{
    bool lineEnd = false;
    QByteArray out = encode(text, badIndex, true, &lineEnd);
    return lineEnd ? encode1252(toCrLf(text), badIndex) : out;
}

QString TextCodec::toCrLf(const QString &text)
{
    QString out;
    out.reserve(text.size() + text.size() / 16);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\r') {
            out += u"\r\n";
            if (i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
        } else if (c == u'\n') {
            out += u"\r\n";
        } else {
            out += c;
        }
    }
    return out;
}

QString TextCodec::toLf(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\r') {
            out += u'\n';
            if (i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
        } else {
            out += c;
        }
    }
    return out;
}

bool TextCodec::readFileBytes(const QString &path, QByteArray *bytes, QString *error)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        *error = f.errorString();
        return false;
    }
    *bytes = f.readAll();
    if (f.error() != QFile::NoError) {
        *error = f.errorString();
        return false;
    }
    return true;
}

TextCodec::ReadResult TextCodec::readTextFile(const QString &path)
{
    ReadResult r;
    QByteArray bytes;
    if (!readFileBytes(path, &bytes, &r.error))
        return r;
    r.text = toCrLf(decode1252(bytes));
    r.ok = true;
    return r;
}

bool TextCodec::writeBytesAtomically(const QString &path, const QByteArray &bytes, QString *error)
{
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly)) {
        if (error)
            *error = f.errorString();
        return false;
    }
    // QSaveFile::commit() reports success even when its buffer could not be written in full (a
    // full disk, a file size limit), which would replace the file with a cut copy: flush first.
    if (f.write(bytes) != bytes.size() || !f.flush()) {
        if (error) {
            *error = f.errorString();
            if (f.error() == QFileDevice::NoError || *error == QLatin1String("Unknown error"))
                *error = QString::fromLocal8Bit(strerror(errno));
        }
        f.cancelWriting();
        return false;
    }
    if (!f.commit()) {
        if (error)
            *error = f.errorString();
        return false;
    }
    return true;
}

bool TextCodec::encodeFile(const QString &text, QByteArray *bytes, QString *error)
{
    qsizetype bad = -1;
    *bytes = encode1252CrLf(text, &bad);
    if (bad < 0)
        return true;
    if (error) {
        const QString crlf = toCrLf(text);
        *error = QStringLiteral("The character \"%1\" cannot be saved in a Windows-1252 file.")
                     .arg(crlf.mid(bad, crlf[bad].isHighSurrogate() ? 2 : 1));
    }
    bytes->clear();
    return false;
}

bool TextCodec::writeTextFile(const QString &path, const QString &text, QString *error)
{
    QByteArray bytes;
    return encodeFile(text, &bytes, error) && writeBytesAtomically(path, bytes, error);
}
