#include "platform/ProfileFile.h"

#include "platform/TextCodec.h"

#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSaveFile>

namespace {
struct Line {
    QByteArray raw;    // the line's bytes without its end
    QByteArray ending; // the bytes of "\r\n", "\n", "\r", or empty for the last line
    QString text;      // decoded
};

// The one encoding of a file, decided when it is read and kept when it is written.
enum class Encoding { Utf8, Cp1252, Utf16LE, Utf16BE };

struct Parsed {
    QByteArray prefix; // a byte-order mark, kept as it is
    QList<Line> lines;
    QByteArray newline; // the file's first line end, in its encoding
    Encoding encoding = Encoding::Utf8;
};

bool isUtf16(Encoding e)
{
    return e == Encoding::Utf16LE || e == Encoding::Utf16BE;
}

QByteArray encodeUtf16(const QString &text, Encoding e)
{
    QByteArray out;
    out.reserve(text.size() * 2);
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        const char hi = char(u >> 8), lo = char(u & 0xFF);
        if (e == Encoding::Utf16LE)
            out.append(lo).append(hi);
        else
            out.append(hi).append(lo);
    }
    return out;
}

QByteArray encodeText(Encoding e, const QString &text)
{
    switch (e) {
    case Encoding::Utf8: return text.toUtf8();
    case Encoding::Cp1252: return TextCodec::encode1252(text);
    case Encoding::Utf16LE:
    case Encoding::Utf16BE: return encodeUtf16(text, e);
    }
    return text.toUtf8();
}

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF, no sequence cut short.
bool isValidUtf8(QByteArrayView bytes)
{
    const auto *s = reinterpret_cast<const unsigned char *>(bytes.data());
    const qsizetype n = bytes.size();
    for (qsizetype i = 0; i < n;) {
        const unsigned char c = s[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        int extra = 0;
        char32_t cp = 0;
        if (c >= 0xC2 && c <= 0xDF) {
            extra = 1;
            cp = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            extra = 2;
            cp = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            extra = 3;
            cp = c & 0x07;
        } else {
            return false;
        }
        if (i + extra >= n)
            return false;
        for (int k = 1; k <= extra; ++k) {
            if ((s[i + k] & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (s[i + k] & 0x3F);
        }
        if ((extra == 2 && cp < 0x800) || (extra == 3 && cp < 0x10000) || cp > 0x10FFFF
            || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += extra + 1;
    }
    return true;
}

bool isAscii(QByteArrayView bytes)
{
    for (const char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

// Lines of an 8-bit file: the bytes between CR LF, LF or CR.
void splitBytes(const QByteArray &bytes, qsizetype start, Parsed &p)
{
    const qsizetype n = bytes.size();
    while (start < n) {
        qsizetype i = start;
        while (i < n && bytes[i] != '\r' && bytes[i] != '\n')
            ++i;
        Line line;
        line.raw = bytes.mid(start, i - start);
        if (i < n) {
            if (bytes[i] == '\r' && i + 1 < n && bytes[i + 1] == '\n')
                line.ending = "\r\n";
            else
                line.ending = QByteArray(1, bytes[i]);
        }
        start = i + line.ending.size();
        p.lines.append(std::move(line));
    }
}

// Lines of a UTF-16 file, split on its CR and LF code units. An odd last byte stays with the last
// line's bytes.
void splitUtf16(const QByteArray &bytes, qsizetype start, Parsed &p)
{
    const bool le = p.encoding == Encoding::Utf16LE;
    const qsizetype n = bytes.size();
    const auto unitAt = [&](qsizetype i) -> char16_t {
        const auto a = static_cast<unsigned char>(bytes[i]), b = static_cast<unsigned char>(bytes[i + 1]);
        return le ? char16_t(a | (b << 8)) : char16_t((a << 8) | b);
    };
    while (start < n) {
        qsizetype i = start;
        QString text;
        while (i + 1 < n && unitAt(i) != u'\r' && unitAt(i) != u'\n') {
            text.append(QChar(unitAt(i)));
            i += 2;
        }
        if (i + 1 >= n)
            i = n; // the end, with an odd byte left or not
        Line line;
        line.raw = bytes.mid(start, i - start);
        line.text = text;
        if (i < n) {
            if (unitAt(i) == u'\r' && i + 3 < n && unitAt(i + 2) == u'\n')
                line.ending = bytes.mid(i, 4);
            else
                line.ending = bytes.mid(i, 2);
        }
        start = i + line.ending.size();
        p.lines.append(std::move(line));
    }
}

Parsed parse(const QByteArray &bytes)
{
    Parsed p;
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        p.encoding = bytes.startsWith("\xFF\xFE") ? Encoding::Utf16LE : Encoding::Utf16BE;
        p.prefix = bytes.left(2);
        splitUtf16(bytes, 2, p);
    } else {
        const bool bom = bytes.startsWith("\xEF\xBB\xBF");
        if (bom)
            p.prefix = bytes.left(3);
        splitBytes(bytes, p.prefix.size(), p);
        // Without a mark, the lines that are not plain ASCII decide: a file is UTF-8 unless more of
        // them are not valid UTF-8 than are, so one value typed by hand in another encoding does
        // not turn every other value into garbage.
        qsizetype valid = 0, invalid = 0;
        for (Line &line : p.lines) {
            if (isAscii(line.raw)) {
                line.text = QString::fromLatin1(line.raw);
                continue;
            }
            if (isValidUtf8(line.raw)) {
                ++valid;
                line.text = QString::fromUtf8(line.raw);
            } else {
                ++invalid;
                line.text = QString(); // decoded below
            }
        }
        p.encoding = (bom || valid >= invalid) ? Encoding::Utf8 : Encoding::Cp1252;
        for (Line &line : p.lines) {
            if (isAscii(line.raw))
                continue;
            // A line not valid in a UTF-8 file is read as Windows-1252 and kept as its bytes.
            if (p.encoding == Encoding::Cp1252 || !isValidUtf8(line.raw))
                line.text = TextCodec::decode1252(line.raw);
        }
    }
    for (const Line &line : p.lines) {
        if (!line.ending.isEmpty()) {
            p.newline = line.ending;
            break;
        }
    }
    if (p.newline.isEmpty())
        p.newline = encodeText(p.encoding, QStringLiteral("\r\n"));
    return p;
}

// A Windows-1252 file that must hold a character it has no byte for becomes a UTF-8 file: every
// line is written again in UTF-8 (each Windows-1252 character has one), the line ends kept.
void toUtf8(Parsed &p)
{
    for (Line &line : p.lines)
        line.raw = line.text.toUtf8();
    p.encoding = Encoding::Utf8;
}

// "[name]" gives name; anything else gives a null string.
QString sectionName(const QString &text)
{
    const QString t = text.trimmed();
    if (!t.startsWith(u'['))
        return {};
    const qsizetype close = t.indexOf(u']');
    if (close < 0)
        return {};
    return t.mid(1, close - 1).trimmed();
}

bool keyOf(const QString &text, QString *key, QString *value)
{
    const qsizetype eq = text.indexOf(u'=');
    if (eq < 0)
        return false;
    *key = text.left(eq).trimmed();
    if (value)
        *value = text.mid(eq + 1).trimmed();
    return true;
}

struct Found {
    qsizetype sectionLine = -1; // the header of the first matching section
    qsizetype keyLine = -1;     // the first matching key in it
    qsizetype lastEntryLine = -1; // the last non-blank line of that section
};

Found find(const Parsed &p, const QString &section, const QString &key)
{
    Found f;
    bool inSection = false;
    for (qsizetype i = 0; i < p.lines.size(); ++i) {
        const QString &text = p.lines[i].text;
        const QString name = sectionName(text);
        if (!name.isNull()) {
            if (inSection)
                break; // only the first matching section counts
            if (name.compare(section, Qt::CaseInsensitive) == 0) {
                inSection = true;
                f.sectionLine = i;
                f.lastEntryLine = i;
            }
            continue;
        }
        if (!inSection)
            continue;
        if (!text.trimmed().isEmpty())
            f.lastEntryLine = i;
        QString k;
        if (f.keyLine < 0 && !key.isNull() && keyOf(text, &k, nullptr)
            && k.compare(key, Qt::CaseInsensitive) == 0)
            f.keyLine = i;
    }
    return f;
}

// The file's bytes for a read: a missing, special or unreadable file reads as an empty one.
QByteArray readAll(const QString &path)
{
    QByteArray bytes;
    if (TextCodec::readRegularFile(path, &bytes, nullptr) != TextCodec::FileRead::Ok)
        return {};
    return bytes;
}

// The file's bytes for a write. A file that exists but cannot be read whole (or is no regular
// file) is refused: writing it anew would keep only the keys of this write.
bool readForWrite(const QString &path, QByteArray *bytes, QString *error)
{
    QString why;
    switch (TextCodec::readRegularFile(path, bytes, &why)) {
    case TextCodec::FileRead::Ok: return true;
    case TextCodec::FileRead::Missing: bytes->clear(); return true;
    case TextCodec::FileRead::NotRegular:
    case TextCodec::FileRead::Failed: break;
    }
    *error = QStringLiteral("Couldn't read %1: %2").arg(path, why);
    return false;
}

// Reading trims blanks and drops one pair of enclosing quotes, as Windows does; a value that would
// lose something that way goes inside one more pair of quotes. The spaced number form (one blank,
// then a number) is stored as it is: its blank is meant to go.
QString storedValue(const QString &value)
{
    if (value.isEmpty())
        return value;
    if (value.size() >= 2 && value[0] == u' ' && value[1].isDigit()) {
        bool number = true;
        for (qsizetype i = 1; i < value.size() && number; ++i) {
            const QChar c = value[i];
            number = (c.unicode() < 128 && c.isDigit()) || c == u'.' || c == u'e' || c == u'E' || c == u'+'
                     || c == u'-';
        }
        if (number)
            return value;
    }
    const bool blanks = value.front().isSpace() || value.back().isSpace();
    const bool quoted = value.size() >= 2
                        && ((value.front() == u'"' && value.back() == u'"')
                            || (value.front() == u'\'' && value.back() == u'\''));
    return blanks || quoted ? u'"' + value + u'"' : value;
}

QString unquote(QString v)
{
    if (v.size() >= 2 && ((v.startsWith(u'"') && v.endsWith(u'"')) || (v.startsWith(u'\'') && v.endsWith(u'\''))))
        return v.mid(1, v.size() - 2);
    return v;
}

bool hasBreak(const QString &s)
{
    return s.contains(u'\r') || s.contains(u'\n') || s.contains(QChar(0));
}
}

namespace {
QByteArray build(const Parsed &p)
{
    qsizetype size = p.prefix.size();
    for (const Line &l : p.lines)
        size += l.raw.size() + l.ending.size();
    QByteArray out;
    out.reserve(size);
    out += p.prefix;
    for (const Line &l : p.lines) {
        out += l.raw;
        // A UTF-16 file cut off in the middle of a character: lines that follow its odd byte
        // must start on a character, so the byte is made whole.
        if (isUtf16(p.encoding) && (l.raw.size() % 2) != 0 && !l.ending.isEmpty())
            out += '\0';
        out += l.ending;
    }
    return out;
}

// The file with the entries written into it, in the file's encoding.
QByteArray applyEntries(Parsed p, const QList<ProfileFile::Entry> &entries)
{
    const auto makeLine = [&](const QString &text) {
        Line line;
        line.text = text;
        line.raw = encodeText(p.encoding, text);
        line.ending = p.newline;
        return line;
    };
    for (const ProfileFile::Entry &e : entries) {
        Line line = makeLine(e.key + u'=' + storedValue(e.value));
        const Found f = find(p, e.section, e.key);
        if (f.keyLine >= 0) {
            line.ending = p.lines[f.keyLine].ending;
            p.lines[f.keyLine] = line;
        } else if (f.sectionLine >= 0) {
            Line &prev = p.lines[f.lastEntryLine];
            if (prev.ending.isEmpty())
                prev.ending = p.newline;
            p.lines.insert(f.lastEntryLine + 1, line);
        } else {
            if (!p.lines.isEmpty() && p.lines.last().ending.isEmpty())
                p.lines.last().ending = p.newline;
            p.lines.append(makeLine(u'[' + e.section + u']'));
            p.lines.append(line);
        }
    }
    return build(p);
}

QByteArray withEntries(const QByteArray &original, const QList<ProfileFile::Entry> &entries)
{
    Parsed p = parse(original);
    bool fits = true;
    if (p.encoding == Encoding::Cp1252)
        for (const ProfileFile::Entry &e : entries)
            fits = fits && TextCodec::canEncode1252(e.section) && TextCodec::canEncode1252(e.key)
                   && TextCodec::canEncode1252(e.value);
    if (!fits)
        toUtf8(p);
    const Encoding encoding = p.encoding;
    QByteArray out = applyEntries(p, entries);
    if (encoding == Encoding::Utf8 && p.prefix.isEmpty() && parse(out).encoding != encoding) {
        // The lines written tipped the file's encoding (valid UTF-8 lines replaced, in a file that
        // also holds lines typed in another encoding): a mark keeps it UTF-8, every line as it was.
        out.prepend("\xEF\xBB\xBF");
    } else if (encoding == Encoding::Cp1252 && parse(out).encoding != encoding) {
        // Windows-1252 bytes of a new value that happen to be valid UTF-8 would tip the file the
        // other way: the whole file becomes UTF-8, every character kept.
        toUtf8(p);
        out = applyEntries(p, entries);
    }
    return out;
}
}

ProfileFile::ProfileFile(QString path) : m_path(std::move(path)) {}

QString ProfileFile::decode(const QByteArray &bytes)
{
    const Parsed p = parse(bytes);
    QString out;
    for (const Line &line : p.lines) {
        out += line.text;
        const bool cr = line.ending.contains('\r'), lf = line.ending.contains('\n');
        out += cr && lf ? QStringLiteral("\r\n") : cr ? QStringLiteral("\r") : lf ? QStringLiteral("\n") : QString();
    }
    return out;
}

QString ProfileFile::readString(const QString &section, const QString &key, const QString &def) const
{
    const Parsed p = parse(readAll(m_path));
    const Found f = find(p, section, key);
    if (f.keyLine < 0)
        return def;
    QString k, v;
    keyOf(p.lines[f.keyLine].text, &k, &v);
    return unquote(v);
}

namespace {
qint64 toInt(const QString &text)
{
    const QString v = text.trimmed();
    qsizetype i = 0;
    bool negative = false;
    if (i < v.size() && (v[i] == u'-' || v[i] == u'+')) {
        negative = v[i] == u'-';
        ++i;
    }
    qint64 value = 0;
    for (; i < v.size() && v[i].isDigit() && v[i].unicode() < 128; ++i) {
        if (value > (std::numeric_limits<qint64>::max() - 9) / 10)
            break;
        value = value * 10 + (v[i].unicode() - '0');
    }
    return negative ? -value : value;
}
}

qint64 ProfileFile::readInt(const QString &section, const QString &key, qint64 def) const
{
    if (!hasKey(section, key))
        return def;
    return toInt(readString(section, key));
}

bool ProfileFile::hasKey(const QString &section, const QString &key) const
{
    return find(parse(readAll(m_path)), section, key).keyLine >= 0;
}

bool ProfileFile::hasSection(const QString &section) const
{
    return find(parse(readAll(m_path)), section, QString()).sectionLine >= 0;
}

ProfileFile::Section ProfileFile::readSection(const QString &section) const
{
    Section result;
    const Parsed p = parse(readAll(m_path));
    const Found f = find(p, section, QString());
    if (f.sectionLine < 0)
        return result;
    for (qsizetype i = f.sectionLine + 1; i < p.lines.size(); ++i) {
        const QString &text = p.lines[i].text;
        if (!sectionName(text).isNull())
            break;
        QString k, v;
        if (keyOf(text, &k, &v) && !result.m_values.contains(k.toCaseFolded()))
            result.m_values.insert(k.toCaseFolded(), unquote(v));
    }
    return result;
}

bool ProfileFile::Section::hasKey(const QString &key) const
{
    return m_values.contains(key.toCaseFolded());
}

QString ProfileFile::Section::readString(const QString &key, const QString &def) const
{
    return m_values.value(key.toCaseFolded(), def);
}

qint64 ProfileFile::Section::readInt(const QString &key, qint64 def) const
{
    const auto it = m_values.constFind(key.toCaseFolded());
    return it == m_values.cend() ? def : toInt(*it);
}

bool ProfileFile::writeString(const QString &section, const QString &key, const QString &value)
{
    return writeStrings({Entry{section, key, value}});
}

bool ProfileFile::writeStrings(const QList<Entry> &entries)
{
    m_error.clear();
    for (const Entry &e : entries) {
        if (hasBreak(e.section) || hasBreak(e.key) || hasBreak(e.value)) {
            m_error = QStringLiteral("A setting may not hold a line break or NUL character.");
            return false;
        }
        if (e.key.contains(u'=') || e.key.trimmed().isEmpty() || e.section.contains(u']')) {
            m_error = QStringLiteral("Invalid setting name \"%1\".").arg(e.key);
            return false;
        }
    }

    // Values already stored need no write, nor the lock (whose file is synced to disk): the file is
    // only ever replaced whole, so this read sees one complete version of it.
    QByteArray current;
    if (!readForWrite(m_path, &current, &m_error))
        return false;
    if (!current.isEmpty() && withEntries(current, entries) == current)
        return true;

    QLockFile lock(m_path + QStringLiteral(".lock"));
    lock.setStaleLockTime(10000);
    if (!lock.tryLock(10000)) {
        m_error = QStringLiteral("Couldn't lock %1 for writing.").arg(m_path);
        return false;
    }

    // Read under the lock, so that keys another program wrote a moment ago are kept.
    QByteArray original;
    if (!readForWrite(m_path, &original, &m_error))
        return false;
    const QByteArray out = withEntries(original, entries);
    if (out == original)
        return true;
    QString error;
    if (!TextCodec::writeBytesAtomically(m_path, out, &error)) {
        m_error = QStringLiteral("Couldn't write %1: %2").arg(m_path, error);
        return false;
    }
    return true;
}
