#include "platform/ProfileFile.h"

#include "platform/TextCodec.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QMetaObject>
#include <QSaveFile>

#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <limits>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace {
// The one encoding of a file, decided when it is read and kept when it is written.
enum class Encoding { Utf8, Cp1252, Utf16LE, Utf16BE };

// What a line's bytes are, for the vote that decides an 8-bit file's encoding.
enum class Kind : quint8 { Ascii, Utf8, Other };

struct Line {
    QByteArray raw;      // the line's bytes without its end; a file's own lines point into its bytes
    char ending[4] = {}; // "\r\n", "\n", "\r" (in the file's encoding), or nothing for the last line
    quint8 endingSize = 0;
    Kind kind = Kind::Ascii;

    QByteArrayView end() const { return {ending, endingSize}; }
    void setEnding(QByteArrayView e)
    {
        endingSize = quint8(e.size());
        std::memcpy(ending, e.data(), size_t(e.size()));
    }
};

struct Parsed {
    QByteArray bytes;  // the file as read; the lines' bytes point into it
    QByteArray prefix; // a byte-order mark, kept as it is
    std::vector<Line> lines;
    QByteArray newline; // the file's first line end, in its encoding
    Encoding encoding = Encoding::Utf8;
};

// Where the sections start: a large file is searched by section, not line by line per read.
struct Index {
    std::vector<qsizetype> headers;    // every section header line, in order
    QHash<QString, qsizetype> first;   // case-folded name -> the line of its first header

    // The line after the last line of the section whose header is at line h.
    qsizetype sectionEnd(qsizetype h, qsizetype lineCount) const
    {
        const auto it = std::upper_bound(headers.cbegin(), headers.cend(), h);
        return it == headers.cend() ? lineCount : *it;
    }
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

Kind kindOf(QByteArrayView bytes)
{
    return isAscii(bytes) ? Kind::Ascii : isValidUtf8(bytes) ? Kind::Utf8 : Kind::Other;
}

// A character as keys compare it when it is ASCII: A to Z lowered, everything else as it is.
constexpr char16_t asciiLower(char16_t c)
{
    return c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c;
}

// QChar::isSpace for the ASCII range.
bool isAsciiSpace(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// A line's text as the reads see it.
QString textOf(const Parsed &p, const Line &line)
{
    if (isUtf16(p.encoding)) {
        const bool le = p.encoding == Encoding::Utf16LE;
        const qsizetype units = line.raw.size() / 2; // an odd last byte is no character
        QString text(units, Qt::Uninitialized);
        const auto *b = reinterpret_cast<const unsigned char *>(line.raw.constData());
        for (qsizetype i = 0; i < units; ++i)
            text[i] = QChar(le ? char16_t(b[2 * i] | (b[2 * i + 1] << 8)) : char16_t((b[2 * i] << 8) | b[2 * i + 1]));
        return text;
    }
    switch (line.kind) {
    case Kind::Ascii: return QString::fromLatin1(line.raw);
    case Kind::Utf8:
        // A line not valid in a UTF-8 file, and every line of a Windows-1252 file, is Windows-1252.
        if (p.encoding == Encoding::Utf8)
            return QString::fromUtf8(line.raw);
        break;
    case Kind::Other: break;
    }
    return TextCodec::decode1252(line.raw);
}

// Lines of an 8-bit file: the bytes between CR LF, LF or CR.
void splitBytes(const QByteArray &bytes, qsizetype start, Parsed &p)
{
    const qsizetype n = bytes.size();
    const char *s = bytes.constData();
    while (start < n) {
        qsizetype i = start;
        while (i < n && s[i] != '\r' && s[i] != '\n')
            ++i;
        Line line;
        line.raw = QByteArray::fromRawData(s + start, i - start);
        if (i < n) {
            if (s[i] == '\r' && i + 1 < n && s[i + 1] == '\n')
                line.setEnding("\r\n");
            else
                line.setEnding(QByteArrayView(s + i, 1));
        }
        start = i + line.endingSize;
        p.lines.push_back(std::move(line));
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
        while (i + 1 < n && unitAt(i) != u'\r' && unitAt(i) != u'\n')
            i += 2;
        if (i + 1 >= n)
            i = n; // the end, with an odd byte left or not
        Line line;
        line.raw = QByteArray::fromRawData(bytes.constData() + start, i - start);
        if (i < n) {
            if (unitAt(i) == u'\r' && i + 3 < n && unitAt(i + 2) == u'\n')
                line.setEnding(QByteArrayView(bytes.constData() + i, 4));
            else
                line.setEnding(QByteArrayView(bytes.constData() + i, 2));
        }
        start = i + line.endingSize;
        p.lines.push_back(std::move(line));
    }
}

Parsed parse(const QByteArray &bytes)
{
    Parsed p;
    p.bytes = bytes;
    // Room for the lines at once, counted by their LF (lines ended by a CR alone grow it): counting
    // the CRs too would take twice the room a CR LF file needs, in fresh memory, which is slow.
    p.lines.reserve(size_t(std::count(bytes.cbegin(), bytes.cend(), '\n') + 1));
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        p.encoding = bytes.startsWith("\xFF\xFE") ? Encoding::Utf16LE : Encoding::Utf16BE;
        p.prefix = bytes.left(2);
        splitUtf16(p.bytes, 2, p);
    } else {
        const bool bom = bytes.startsWith("\xEF\xBB\xBF");
        if (bom)
            p.prefix = bytes.left(3);
        splitBytes(p.bytes, p.prefix.size(), p);
        // Without a mark, the lines that are not plain ASCII decide: a file is UTF-8 unless more of
        // them are not valid UTF-8 than are, so one value typed by hand in another encoding does
        // not turn every other value into garbage.
        qsizetype valid = 0, invalid = 0;
        for (Line &line : p.lines) {
            line.kind = kindOf(line.raw);
            valid += line.kind == Kind::Utf8;
            invalid += line.kind == Kind::Other;
        }
        p.encoding = (bom || valid >= invalid) ? Encoding::Utf8 : Encoding::Cp1252;
    }
    for (const Line &line : p.lines) {
        if (line.endingSize) {
            p.newline = line.end().toByteArray();
            break;
        }
    }
    if (p.newline.isEmpty())
        p.newline = encodeText(p.encoding, QStringLiteral("\r\n"));
    return p;
}

// A Windows-1252 file that must hold a character it has no byte for becomes a UTF-8 file: every
// line is written again in UTF-8 (each Windows-1252 character has one), the line ends kept.
Parsed toUtf8(const Parsed &from)
{
    Parsed p = from;
    for (Line &line : p.lines) {
        line.raw = textOf(from, line).toUtf8();
        line.kind = kindOf(line.raw);
    }
    p.encoding = Encoding::Utf8;
    return p;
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

// The section name of a header line, or a null string; most lines are told apart by their first
// byte without decoding them.
QString sectionNameOf(const Parsed &p, const Line &line)
{
    if (!isUtf16(p.encoding) && line.kind == Kind::Ascii) {
        const char *s = line.raw.constData();
        qsizetype i = 0;
        while (i < line.raw.size() && isAsciiSpace(s[i]))
            ++i;
        if (i == line.raw.size() || s[i] != '[')
            return {};
    }
    return sectionName(textOf(p, line));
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

bool isBlank(const Parsed &p, const Line &line)
{
    if (!isUtf16(p.encoding) && line.kind == Kind::Ascii)
        return std::all_of(line.raw.cbegin(), line.raw.cend(), isAsciiSpace);
    return textOf(p, line).trimmed().isEmpty();
}

// Whether the line is a key line whose key matches key (without regard to case). Plain ASCII lines
// are compared as bytes when the key is plain ASCII too.
bool isKeyLine(const Parsed &p, const Line &line, const QString &key, bool asciiKey)
{
    if (asciiKey && !isUtf16(p.encoding) && line.kind == Kind::Ascii) {
        const QByteArrayView raw(line.raw);
        const qsizetype eq = raw.indexOf('=');
        if (eq < 0)
            return false;
        qsizetype a = 0, b = eq;
        while (a < b && isAsciiSpace(raw[a]))
            ++a;
        while (b > a && isAsciiSpace(raw[b - 1]))
            --b;
        if (b - a != key.size())
            return false;
        for (qsizetype i = 0; i < b - a; ++i) {
            const char c = raw[a + i];
            if (asciiLower(static_cast<unsigned char>(c)) != asciiLower(key[i].unicode()))
                return false;
        }
        return true;
    }
    QString k;
    return keyOf(textOf(p, line), &k, nullptr) && k.compare(key, Qt::CaseInsensitive) == 0;
}

bool isAsciiString(QStringView s)
{
    for (const QChar c : s)
        if (c.unicode() >= 0x80)
            return false;
    return true;
}

Index indexOf(const Parsed &p)
{
    Index ix;
    for (qsizetype i = 0; i < qsizetype(p.lines.size()); ++i) {
        const QString name = sectionNameOf(p, p.lines[size_t(i)]);
        if (name.isNull())
            continue;
        ix.headers.push_back(i);
        const QString folded = name.toCaseFolded();
        if (!ix.first.contains(folded))
            ix.first.insert(folded, i);
    }
    return ix;
}

// The last file read, parsed: the reads of one start-up or one dialog see the same bytes again and
// again, and a large file should be split into lines once, not once per key. A write lets go of
// it: the file it was read from is no more.
struct ParsedFile {
    std::shared_ptr<const Parsed> parsed;
    std::shared_ptr<const Index> index;
};

std::mutex &lastParsedMutex()
{
    static std::mutex mutex;
    return mutex;
}

ParsedFile &lastParsed()
{
    static ParsedFile last;
    return last;
}

ParsedFile parsedFile(const QByteArray &bytes)
{
    std::lock_guard lock(lastParsedMutex());
    ParsedFile &last = lastParsed();
    if (last.parsed && (last.parsed->bytes.isSharedWith(bytes) || last.parsed->bytes == bytes))
        return last;
    // Let go of the last one first: its memory then serves the new one.
    last = {};
    auto parsed = std::make_shared<const Parsed>(parse(bytes));
    auto index = std::make_shared<const Index>(indexOf(*parsed));
    last = {std::move(parsed), std::move(index)};
    return last;
}

void forgetParsed()
{
    ParsedFile gone;
    {
        std::lock_guard lock(lastParsedMutex());
        std::swap(gone, lastParsed());
    }
}

struct Found {
    qsizetype sectionLine = -1; // the header of the first matching section
    qsizetype keyLine = -1;     // the first matching key in it
    qsizetype lastEntryLine = -1; // the last non-blank line of that section
};

// The first section named section and in it the first key named key (a null key: none). Without
// needLast the search ends at that key.
Found find(const Parsed &p, const Index &ix, const QString &section, const QString &key, bool needLast)
{
    Found f;
    const qsizetype header = ix.first.value(section.toCaseFolded(), -1);
    if (header < 0)
        return f;
    f.sectionLine = header;
    f.lastEntryLine = header;
    const qsizetype end = ix.sectionEnd(header, qsizetype(p.lines.size()));
    const bool asciiKey = isAsciiString(key);
    for (qsizetype i = header + 1; i < end; ++i) {
        const Line &line = p.lines[size_t(i)];
        if (needLast && !isBlank(p, line))
            f.lastEntryLine = i;
        if (f.keyLine < 0 && !key.isNull() && isKeyLine(p, line, key, asciiKey)) {
            f.keyLine = i;
            if (!needLast)
                break;
        }
    }
    return f;
}

// The file read and parsed for a read: a missing, special or unreadable file reads as an empty
// one. Every read takes the file anew.
ParsedFile readParsed(const QString &path, TextCodec::FileRead *result = nullptr, QString *why = nullptr,
                      int *systemError = nullptr)
{
    ProfileFile::finishLaterWrites();
    // A file as it was when last parsed is found so as it is read, without room for its bytes.
    QByteArray kept;
    {
        std::lock_guard lock(lastParsedMutex());
        if (lastParsed().parsed)
            kept = lastParsed().parsed->bytes;
    }
    QByteArray bytes;
    const TextCodec::FileRead r = TextCodec::readRegularFile(path, &bytes, why, systemError, kept.isEmpty() ? nullptr : &kept);
    kept = {};
    if (r != TextCodec::FileRead::Ok)
        bytes.clear();
    if (result)
        *result = r;
    return parsedFile(bytes);
}

// The file's bytes for a write. A file that exists but cannot be read whole (or is no regular
// file) is refused: writing it anew would keep only the keys of this write.
bool readForWrite(const QString &path, QByteArray *bytes, QString *error, int *systemError)
{
    QString why;
    switch (TextCodec::readRegularFile(path, bytes, &why, systemError)) {
    case TextCodec::FileRead::Ok: return true;
    case TextCodec::FileRead::Missing: bytes->clear(); *systemError = 0; return true;
    case TextCodec::FileRead::NotRegular:
    case TextCodec::FileRead::Failed: break;
    }
    *error = QStringLiteral("Couldn't read %1: %2").arg(path, why);
    return false;
}

// Reading trims blanks and drops one pair of enclosing quotes, as Windows does; a value that would
// lose something that way goes inside one more pair of quotes. The spaced number form (one blank,
// then a number) is stored as it is: its blank is meant to go.
bool needsQuotes(const QString &value)
{
    if (value.isEmpty())
        return false;
    if (value.size() >= 2 && value[0] == u' ' && value[1].isDigit()) {
        bool number = true;
        for (qsizetype i = 1; i < value.size() && number; ++i) {
            const QChar c = value[i];
            number = (c.unicode() < 128 && c.isDigit()) || c == u'.' || c == u'e' || c == u'E' || c == u'+'
                     || c == u'-';
        }
        if (number)
            return false;
    }
    const bool blanks = value.front().isSpace() || value.back().isSpace();
    const bool quoted = value.size() >= 2
                        && ((value.front() == u'"' && value.back() == u'"')
                            || (value.front() == u'\'' && value.back() == u'\''));
    return blanks || quoted;
}

QString storedValue(const QString &value)
{
    return needsQuotes(value) ? u'"' + value + u'"' : value;
}

QString unquote(QString v)
{
    if (v.size() >= 2 && ((v.startsWith(u'"') && v.endsWith(u'"')) || (v.startsWith(u'\'') && v.endsWith(u'\''))))
        return v.mid(1, v.size() - 2);
    return v;
}

// What a read gives of a stored value: it ends at a NUL byte, as a C string would, since no write
// can store one; then trimmed, one pair of enclosing quotes removed.
QString readValue(QString v)
{
    if (const qsizetype nul = v.indexOf(QChar(0)); nul >= 0)
        v = v.left(nul).trimmed();
    return unquote(std::move(v));
}

bool hasBreak(const QString &s)
{
    return std::any_of(s.cbegin(), s.cend(), [](QChar c) { return c == u'\r' || c == u'\n' || c.isNull(); });
}
}

namespace {
// The output of a write and the vote of its lines on an 8-bit file's encoding. The lines are
// copied into room made once for all of them (at most room bytes), not appended one by one.
struct Written {
    QByteArray bytes;
    qsizetype valid = 0, invalid = 0;
    bool unchanged = false; // every line the write makes is already there: bytes is left empty
    char *at = nullptr;

    // What a read of the bytes would take the encoding to be (files without a mark).
    Encoding vote() const { return valid >= invalid ? Encoding::Utf8 : Encoding::Cp1252; }

    void start(qsizetype room)
    {
        bytes = QByteArray(room, Qt::Uninitialized);
        at = bytes.data();
    }
    void put(QByteArrayView b)
    {
        if (!b.isEmpty())
            std::memcpy(at, b.data(), size_t(b.size()));
        at += b.size();
    }
    void finish() { bytes.truncate(at - bytes.constData()); }
};

// The most bytes a file takes when written again: a UTF-16 line may gain a byte, the last line a
// line end. (The lines of a file made UTF-8 are no longer its bytes.)
qsizetype roomFor(const Parsed &p)
{
    qsizetype room = p.prefix.size() + p.newline.size();
    for (const Line &line : p.lines)
        room += line.raw.size() + line.endingSize + 1;
    return room;
}

void putBytes(Written &w, const Parsed &p, QByteArrayView raw, Kind kind, QByteArrayView ending)
{
    w.put(raw);
    // A UTF-16 file cut off in the middle of a character: lines that follow its odd byte
    // must start on a character, so the byte is made whole.
    if (isUtf16(p.encoding) && (raw.size() % 2) != 0 && !ending.isEmpty())
        w.put(QByteArrayView("\0", 1));
    w.put(ending);
    w.valid += kind == Kind::Utf8;
    w.invalid += kind == Kind::Other;
}

void putLine(Written &w, const Parsed &p, const Line &line, QByteArrayView ending)
{
    putBytes(w, p, line.raw, line.kind, ending);
}

Line makeLine(const Parsed &p, const QString &text)
{
    Line line;
    line.raw = encodeText(p.encoding, text);
    line.kind = isUtf16(p.encoding) ? Kind::Ascii : kindOf(line.raw);
    line.setEnding(p.newline);
    return line;
}

// The bytes as ASCII folds them, into *out (its buffer reused).
void foldAscii(QByteArrayView bytes, QString *out)
{
    out->resize(bytes.size());
    QChar *d = out->data();
    for (const char c : bytes)
        *d++ = QChar(asciiLower(static_cast<unsigned char>(c)));
}

// An entry's key as the reads compare it: case-folded. An ASCII key folds as ASCII does, without
// a string of its own.
void foldKey(const QString &key, QString *out)
{
    if (!isAsciiString(key)) {
        *out = key.toCaseFolded();
        return;
    }
    out->resize(key.size());
    QChar *d = out->data();
    for (const QChar c : key)
        *d++ = QChar(asciiLower(c.unicode()));
}

// The case-folded key of a key line into *out; false for a line that holds no "=". Most lines are
// ASCII: their key is cut from the bytes and folded without decoding the line.
bool foldedKeyOf(const Parsed &p, const Line &line, QString *out)
{
    if (!isUtf16(p.encoding) && line.kind == Kind::Ascii) {
        const QByteArrayView raw(line.raw);
        const qsizetype eq = raw.indexOf('=');
        if (eq < 0)
            return false;
        foldAscii(raw.first(eq).trimmed(), out);
        return true;
    }
    QString key;
    if (!keyOf(textOf(p, line), &key, nullptr))
        return false;
    *out = key.toCaseFolded();
    return true;
}

// Whether the key of a key line, case-folded, is folded.
bool hasFoldedKey(const Parsed &p, const Line &line, QStringView folded)
{
    if (!isUtf16(p.encoding) && line.kind == Kind::Ascii) {
        const QByteArrayView raw(line.raw);
        const QByteArrayView key = raw.first(std::max<qsizetype>(raw.indexOf('='), 0)).trimmed();
        if (key.size() != folded.size())
            return false;
        for (qsizetype i = 0; i < key.size(); ++i)
            if (asciiLower(static_cast<unsigned char>(key[i])) != folded[i].unicode())
                return false;
        return true;
    }
    QString key;
    return foldedKeyOf(p, line, &key) && key == folded;
}

// The first line of each key of one section, found by a hash of the case-folded key. The table
// holds line numbers only and keys are compared on the lines themselves, so a section of many
// thousands of keys is indexed without a copy of its keys or an allocation per key.
class SectionKeys {
public:
    SectionKeys() = default;
    // The key lines among lines from..end-1 of p; *lastEntry becomes the last of them that is not
    // blank, or stays as it is when all are.
    SectionKeys(const Parsed &p, qsizetype from, qsizetype end, qsizetype *lastEntry) : m_parsed(&p), m_from(from)
    {
        while (m_bits < 62 && (qsizetype(1) << m_bits) < 2 * (end - from))
            ++m_bits;
        m_slots.assign(size_t(1) << m_bits, 0);
        m_first.assign(size_t(end - from), false);
        // The keys go in by batches, in order: a batch's slots are asked of memory while its keys
        // are hashed, as a large table's slots are seldom in the processor's cache.
        constexpr int Batch = 16;
        QString keys[Batch];
        quint64 hashes[Batch];
        qsizetype lines[Batch];
        int waiting = 0;
        const auto addWaiting = [&] {
            for (int k = 0; k < waiting; ++k) {
                quint64 &slot = m_slots[slotOf(keys[k], hashes[k])];
                if (!slot) {
                    slot = (hashes[k] & ~LineMask) | quint64(lines[k] - from + 1);
                    m_first[size_t(lines[k] - from)] = true;
                }
            }
            waiting = 0;
        };
        for (qsizetype i = from; i < end; ++i) {
            const Line &line = p.lines[size_t(i)];
            if (isBlank(p, line))
                continue;
            *lastEntry = i;
            if (!foldedKeyOf(p, line, &keys[waiting]))
                continue;
            hashes[waiting] = hashOf(keys[waiting]);
            __builtin_prefetch(&m_slots[firstSlot(hashes[waiting])]);
            lines[waiting] = i;
            if (++waiting == Batch)
                addWaiting();
        }
        addWaiting();
    }

    // The first line of the key, or -1.
    qsizetype find(QStringView folded) const
    {
        const quint64 slot = m_slots.empty() ? 0 : m_slots[slotOf(folded, hashOf(folded))];
        return slot ? m_from + qsizetype(slot & LineMask) - 1 : -1;
    }

    // Whether the line is a key line and the first of its key.
    bool isFirstOfKey(qsizetype line) const
    {
        return line >= m_from && line - m_from < qsizetype(m_first.size()) && m_first[size_t(line - m_from)];
    }

private:
    // A slot holds the high half of its key's hash and its line (from m_from, plus one); 0 is an
    // empty slot.
    static constexpr quint64 LineMask = 0xFFFFFFFF;

    static quint64 hashOf(QStringView folded)
    {
        quint64 h = 14695981039346656037ULL; // FNV-1a, then spread over every bit
        for (const QChar c : folded)
            h = (h ^ c.unicode()) * 1099511628211ULL;
        return h * 0x9E3779B97F4A7C15ULL;
    }

    size_t firstSlot(quint64 hash) const { return size_t(hash >> (64 - m_bits)); }

    // The slot that holds folded, or the empty slot where it goes.
    size_t slotOf(QStringView folded, quint64 hash) const
    {
        const size_t mask = m_slots.size() - 1;
        for (size_t i = firstSlot(hash);; i = (i + 1) & mask) {
            const quint64 slot = m_slots[i];
            if (!slot)
                return i;
            if (((slot ^ hash) & ~LineMask) == 0
                && hasFoldedKey(*m_parsed, m_parsed->lines[size_t(m_from + qsizetype(slot & LineMask) - 1)], folded))
                return i;
        }
    }

    const Parsed *m_parsed = nullptr;
    qsizetype m_from = 0;
    int m_bits = 4;
    std::vector<quint64> m_slots;
    std::vector<bool> m_first;
};

// Appends text in the file's encoding; ASCII text of an 8-bit file byte for byte.
void appendEncoded(QByteArray &out, Encoding e, QStringView text)
{
    if (isUtf16(e) || !isAsciiString(text)) {
        out += encodeText(e, text.toString());
        return;
    }
    const qsizetype at = out.size();
    out.resize(at + text.size());
    char *d = out.data() + at;
    for (const QChar c : text)
        *d++ = char(c.unicode());
}

// Appends the line "key=value" (the value as stored) when the file is 8-bit and both are plain
// ASCII, whose bytes are their characters; false, with nothing appended, otherwise.
bool appendAsciiLine(QByteArray &out, Encoding e, const QString &key, const QString &value)
{
    if (isUtf16(e) || !isAsciiString(key) || !isAsciiString(value))
        return false;
    const bool quoted = needsQuotes(value);
    const qsizetype at = out.size();
    out.resize(at + key.size() + 1 + value.size() + (quoted ? 2 : 0));
    char *d = out.data() + at;
    for (const QChar c : key)
        *d++ = char(c.unicode());
    *d++ = '=';
    if (quoted)
        *d++ = '"';
    for (const QChar c : value)
        *d++ = char(c.unicode());
    if (quoted)
        *d++ = '"';
    return true;
}

// Appends the line a write makes of key and value (the value as stored) in the file's encoding;
// true when it took the plain ASCII way, whose bytes are a line of Kind::Ascii.
bool appendEntryLine(QByteArray &out, Encoding e, const QString &key, const QString &value)
{
    if (appendAsciiLine(out, e, key, value))
        return true;
    appendEncoded(out, e, key);
    appendEncoded(out, e, u"=");
    appendEncoded(out, e, storedValue(value));
    return false;
}

// A line a write makes: its bytes in the write's buffer, without a line end.
struct Made {
    qsizetype at = 0, size = 0;
    Kind kind = Kind::Ascii;
};

// The buffers of one write.
struct WriteRoom {
    QByteArray made; // the bytes of every line made, one after the other
    std::vector<Made> madeLines;
    // The file's line -> its new content in madeLines (-1: kept); made at the first replacement.
    // A list of many thousands rewrites as many lines: a hash of them would cost more than the file.
    std::vector<qsizetype> replacedAt;
};

// Whether raw is the line appendAsciiLine makes of key and value, without making it: the bytes
// of an ASCII line are its characters.
bool isAsciiLineOf(QByteArrayView raw, const QString &key, const QString &value)
{
    const bool quoted = needsQuotes(value);
    if (raw.size() != key.size() + 1 + value.size() + (quoted ? 2 : 0))
        return false;
    const char *s = raw.data();
    const auto same = [&s](const QString &text) {
        for (const QChar c : text)
            if (char16_t(static_cast<unsigned char>(*s++)) != c.unicode())
                return false;
        return true;
    };
    if (!same(key) || *s++ != '=' || (quoted && *s++ != '"') || !same(value))
        return false;
    return !quoted || *s == '"';
}

// Whether the entries, whose keys are distinct and of one section, stand on the lines that follow
// the first header of that section, one a line, in their order and as the write would make them.
// Each of those lines is then the first of its key in the section, so the write changes nothing:
// a list written again as it is, known without a table of the section's keys.
bool holdsEntriesInOrder(const Parsed &p, const Index &ix, const ProfileFile::Entries &entries)
{
    if (!entries.distinctKeys || entries.count == 0)
        return false;
    ProfileFile::Entry e;
    entries.at(0, e);
    const QString section = e.section;
    const qsizetype header = ix.first.value(section.toCaseFolded(), -1);
    if (header < 0 || ix.sectionEnd(header, qsizetype(p.lines.size())) - header - 1 < entries.count)
        return false;
    QByteArray made;
    QString folded, lineKey;
    for (qsizetype i = 0; i < entries.count; ++i) {
        if (i > 0)
            entries.at(i, e);
        // A key that reads as a header changes where later entries go.
        if (e.section != section || e.key.isEmpty() || QStringView(e.key).trimmed().startsWith(u'['))
            return false;
        const Line &line = p.lines[size_t(header + 1 + i)];
        if (!isUtf16(p.encoding) && line.kind == Kind::Ascii) {
            // Most lines of a list: compared with the entry as they are. A key with blanks at its
            // ends would make the same bytes, but the key table holds the line under another key.
            if (!isAsciiLineOf(line.raw, e.key, e.value) || isAsciiSpace(line.raw.front())
                || isAsciiSpace(line.raw[e.key.size() - 1]))
                return false;
            continue;
        }
        made.resize(0); // its room kept for the next line
        appendEntryLine(made, p.encoding, e.key, e.value);
        if (QByteArrayView(made) != QByteArrayView(line.raw))
            return false;
        // The line holds the entry's key as the key table would match it.
        foldKey(e.key, &folded);
        if (!foldedKeyOf(p, line, &lineKey) || lineKey != folded)
            return false;
    }
    return true;
}

// The file with the entries written into it one after the other, in the file's encoding. Each
// entry replaces the first matching key of the first matching section in place, or goes after the
// last non-blank line of that section, or into a new section at the end of the file. The changes
// are gathered first and the file is put together once, so a write of many keys into a large
// file costs one pass over it. Null when a line written would itself read as a section header
// (only a key starting with "[" does that): applyEntriesOneByOne takes that case.
std::optional<Written> applyEntries(const Parsed &p, const Index &ix, const ProfileFile::Entries &entries)
{
    if (holdsEntriesInOrder(p, ix, entries)) {
        Written w;
        w.unchanged = true;
        return w;
    }
    struct Section {
        qsizetype header = -1;      // its header line in the file; -1: a new section
        qsizetype lastEntry = -1;   // the file's line that added lines follow
        SectionKeys fileKeys;       // case-folded key -> its first line in the file
        qsizetype lastReplaced = -1; // the file's line the last entry replaced
        QHash<QString, qsizetype> addedKeys; // case-folded key -> its first added line
        std::vector<qsizetype> added; // added lines (in addedLines), in order
        Line headerLine;            // for a new section
    };
    const qsizetype lineCount = qsizetype(p.lines.size());
    std::vector<Section> sections;
    QHash<QString, qsizetype> sectionByName; // case-folded name -> sections
    WriteRoom room;
    QByteArray &made = room.made;
    std::vector<Made> &madeLines = room.madeLines;
    std::vector<qsizetype> &replacedAt = room.replacedAt;
    std::vector<qsizetype> addedLines; // -> madeLines
    std::vector<qsizetype> newSections;

    const auto sectionFor = [&](const QString &folded) -> qsizetype {
        if (const auto it = sectionByName.constFind(folded); it != sectionByName.cend())
            return *it;
        const qsizetype header = ix.first.value(folded, -1);
        if (header < 0)
            return -1;
        Section s;
        s.header = s.lastEntry = header;
        s.fileKeys = SectionKeys(p, header + 1, ix.sectionEnd(header, lineCount), &s.lastEntry);
        sections.push_back(std::move(s));
        sectionByName.insert(folded, qsizetype(sections.size()) - 1);
        return qsizetype(sections.size()) - 1;
    };

    ProfileFile::Entry e;
    qsizetype size = 0;
    for (qsizetype i = 0; i < entries.count; ++i) {
        entries.at(i, e);
        size += e.key.size() + e.value.size() + 3;
    }
    made.reserve(isUtf16(p.encoding) ? 2 * size : size);
    madeLines.reserve(size_t(entries.count));

    QString section, foldedSection, key;
    qsizetype sectionFound = -1;
    for (qsizetype i = 0; i < entries.count; ++i) {
        entries.at(i, e);
        if (QStringView(e.key).trimmed().startsWith(u'[') && (e.key.contains(u']') || e.value.contains(u']')))
            return std::nullopt;
        Made line{made.size(), 0, Kind::Ascii};
        if (!appendEntryLine(made, p.encoding, e.key, e.value) && !isUtf16(p.encoding))
            line.kind = kindOf(QByteArrayView(made).sliced(line.at, made.size() - line.at));
        line.size = made.size() - line.at;
        madeLines.push_back(line);
        const qsizetype m = qsizetype(madeLines.size()) - 1;

        if (e.section != section) {
            section = e.section;
            foldedSection = e.section.toCaseFolded();
            sectionFound = -1;
        }
        // The section a run of entries goes to is looked up once.
        if (sectionFound < 0)
            sectionFound = sectionFor(foldedSection);
        qsizetype si = sectionFound;
        if (si < 0) {
            Section s;
            const QString headerText = u'[' + e.section + u']';
            s.headerLine = makeLine(p, headerText);
            sections.push_back(std::move(s));
            si = qsizetype(sections.size()) - 1;
            newSections.push_back(si);
            // Later entries find it by the name a read would see in its header.
            const QString name = sectionName(headerText).toCaseFolded();
            if (!ix.first.contains(name) && !sectionByName.contains(name))
                sectionByName.insert(name, si);
        }
        Section &s = sections[size_t(si)];
        // A list writes its keys in the order the file holds them: the line after the one the last
        // entry replaced is looked at first, and taken when it is the first line of this key.
        const qsizetype next = s.lastReplaced + 1;
        qsizetype fileLine = -1;
        if (s.fileKeys.isFirstOfKey(next) && isAsciiString(e.key) && !isUtf16(p.encoding) && p.lines[size_t(next)].kind == Kind::Ascii
            && isKeyLine(p, p.lines[size_t(next)], e.key, true)) {
            fileLine = next;
        } else {
            foldKey(e.key, &key);
            fileLine = s.fileKeys.find(key);
        }
        if (fileLine >= 0) {
            s.lastReplaced = fileLine;
            // A line that stays as it is keeps the file's own: a write of many thousands of keys
            // that changes few of them makes room for those few only.
            const bool same = QByteArrayView(made).sliced(line.at, line.size) == QByteArrayView(p.lines[size_t(fileLine)].raw);
            if (same) {
                made.truncate(line.at);
                madeLines.pop_back();
                if (!replacedAt.empty())
                    replacedAt[size_t(fileLine)] = -1;
                continue;
            }
            if (replacedAt.empty())
                replacedAt.assign(size_t(lineCount), -1);
            replacedAt[size_t(fileLine)] = m;
        } else {
            foldKey(e.key, &key);
            if (const auto a = s.addedKeys.constFind(key); a != s.addedKeys.cend()) {
                addedLines[size_t(*a)] = m;
            } else {
                addedLines.push_back(m);
                s.added.push_back(qsizetype(addedLines.size()) - 1);
                const QString k = e.key.trimmed().toCaseFolded();
                if (!s.addedKeys.contains(k))
                    s.addedKeys.insert(k, qsizetype(addedLines.size()) - 1);
            }
        }
    }

    const auto bytesOf = [&](qsizetype m) {
        const Made &line = madeLines[size_t(m)];
        return QByteArrayView(made).sliced(line.at, line.size);
    };
    Written w;
    if (addedLines.empty() && newSections.empty()) {
        w.unchanged = true;
        for (qsizetype i = 0; i < qsizetype(replacedAt.size()) && w.unchanged; ++i)
            w.unchanged = replacedAt[size_t(i)] < 0 || bytesOf(replacedAt[size_t(i)]) == p.lines[size_t(i)].raw;
        if (w.unchanged)
            return w;
    }

    QHash<qsizetype, qsizetype> addedAfter; // the file's line -> the section whose added lines follow it
    for (qsizetype i = 0; i < qsizetype(sections.size()); ++i)
        if (sections[size_t(i)].header >= 0 && !sections[size_t(i)].added.empty())
            addedAfter.insert(sections[size_t(i)].lastEntry, i);

    const auto putAdded = [&](const Section &s) {
        for (qsizetype a : s.added) {
            const qsizetype m = addedLines[size_t(a)];
            putBytes(w, p, bytesOf(m), madeLines[size_t(m)].kind, p.newline);
        }
    };
    qsizetype headers = 0;
    for (qsizetype si : newSections)
        headers += sections[size_t(si)].headerLine.raw.size() + p.newline.size();
    w.start(roomFor(p) + made.size() + qsizetype(madeLines.size()) * (p.newline.size() + 1) + headers);
    w.put(p.prefix);
    for (qsizetype i = 0; i < lineCount; ++i) {
        const Line &line = p.lines[size_t(i)];
        const qsizetype r = replacedAt.empty() ? -1 : replacedAt[size_t(i)];
        const auto after = addedAfter.isEmpty() ? addedAfter.cend() : addedAfter.constFind(i);
        QByteArrayView ending = line.end();
        // Lines that now follow the file's last line need it ended.
        if (ending.isEmpty() && (after != addedAfter.cend() || (i == lineCount - 1 && !newSections.empty())))
            ending = p.newline;
        if (r < 0)
            putLine(w, p, line, ending);
        else
            putBytes(w, p, bytesOf(r), madeLines[size_t(r)].kind, ending);
        if (after != addedAfter.cend())
            putAdded(sections[size_t(*after)]);
    }
    for (qsizetype si : newSections) {
        const Section &s = sections[size_t(si)];
        putLine(w, p, s.headerLine, s.headerLine.end());
        putAdded(s);
    }
    w.finish();
    return w;
}

// Every line of the file as it stands.
Written wholeFile(const Parsed &p)
{
    Written w;
    w.start(roomFor(p));
    w.put(p.prefix);
    for (const Line &line : p.lines)
        putLine(w, p, line, line.end());
    w.finish();
    return w;
}

// The same, one entry after the other on the lines themselves: for writes that add a line that
// reads as a section header, which changes where later entries go.
Written applyEntriesOneByOne(Parsed p, const ProfileFile::Entries &entries)
{
    ProfileFile::Entry e;
    for (qsizetype i = 0; i < entries.count; ++i) {
        entries.at(i, e);
        Line line = makeLine(p, e.key + u'=' + storedValue(e.value));
        const Index ix = indexOf(p);
        const Found f = find(p, ix, e.section, e.key, true);
        if (f.keyLine >= 0) {
            line.setEnding(p.lines[size_t(f.keyLine)].end());
            p.lines[size_t(f.keyLine)] = line;
        } else if (f.sectionLine >= 0) {
            Line &prev = p.lines[size_t(f.lastEntryLine)];
            if (!prev.endingSize)
                prev.setEnding(p.newline);
            p.lines.insert(p.lines.begin() + f.lastEntryLine + 1, line);
        } else {
            if (!p.lines.empty() && !p.lines.back().endingSize)
                p.lines.back().setEnding(p.newline);
            p.lines.push_back(makeLine(p, u'[' + e.section + u']'));
            p.lines.push_back(line);
        }
    }
    return wholeFile(p);
}

Written written(const Parsed &p, const Index &ix, const ProfileFile::Entries &entries)
{
    if (std::optional<Written> w = applyEntries(p, ix, entries))
        return std::move(*w);
    return applyEntriesOneByOne(p, entries);
}

// The file with the entries written into it, or nothing when it already holds every line they
// make.
std::optional<QByteArray> withEntries(const QByteArray &original, const ProfileFile::Entries &entries)
{
    const ParsedFile file = parsedFile(original);
    const Parsed &p = *file.parsed;
    bool fits = true;
    if (p.encoding == Encoding::Cp1252) {
        ProfileFile::Entry e;
        for (qsizetype i = 0; i < entries.count && fits; ++i) {
            entries.at(i, e);
            fits = TextCodec::canEncode1252(e.section) && TextCodec::canEncode1252(e.key)
                   && TextCodec::canEncode1252(e.value);
        }
    }
    // The lines' text (and so the sections and keys) is the same in UTF-8: the index still holds.
    const Parsed utf8 = fits ? Parsed() : toUtf8(p);
    const Parsed &q = fits ? p : utf8;
    Written out = written(q, *file.index, entries);
    if (out.unchanged) {
        if (fits)
            return std::nullopt;
        out = wholeFile(q);
    }
    if (q.encoding == Encoding::Utf8 && q.prefix.isEmpty() && out.vote() != Encoding::Utf8) {
        // The lines written tipped the file's encoding (valid UTF-8 lines replaced, in a file that
        // also holds lines typed in another encoding): a mark keeps it UTF-8, every line as it was.
        out.bytes.prepend("\xEF\xBB\xBF");
    } else if (q.encoding == Encoding::Cp1252 && out.vote() != Encoding::Cp1252) {
        // Windows-1252 bytes of a new value that happen to be valid UTF-8 would tip the file the
        // other way: the whole file becomes UTF-8, every character kept.
        const Parsed converted = toUtf8(q);
        out = written(converted, *file.index, entries);
        if (out.unchanged)
            out = wholeFile(converted);
    }
    return out.bytes;
}
}

ProfileFile::ProfileFile(QString path) : m_path(std::move(path)) {}

namespace {
// The room of a large file's write goes back to the system once the program's events run again:
// the allocator would keep it for a next write that seldom comes (a pick is followed by the game's
// start and the program's end), and giving it back at once would hold up what follows the write.
void giveBackMemory()
{
    static std::atomic<bool> queued{false};
    QCoreApplication *app = QCoreApplication::instance();
    if (!app) {
        malloc_trim(0);
        return;
    }
    if (queued.exchange(true))
        return;
    QMetaObject::invokeMethod(
        app,
        [] {
            queued = false;
            malloc_trim(0);
        },
        Qt::QueuedConnection);
}
}

qsizetype ProfileFile::heldBytes()
{
    std::lock_guard lock(lastParsedMutex());
    const ParsedFile &last = lastParsed();
    qsizetype held = 0;
    if (last.parsed) {
        const Parsed &p = *last.parsed;
        held += p.bytes.capacity() + p.prefix.capacity() + p.newline.capacity();
        held += qsizetype(p.lines.capacity() * sizeof(Line));
    }
    if (last.index) {
        held += qsizetype(last.index->headers.capacity() * sizeof(qsizetype));
        for (auto it = last.index->first.cbegin(); it != last.index->first.cend(); ++it)
            held += qsizetype(sizeof(QString) + sizeof(qsizetype)) + it.key().capacity() * 2;
    }
    return held;
}

QString ProfileFile::decode(const QByteArray &bytes)
{
    const Parsed p = parse(bytes);
    QString out;
    for (const Line &line : p.lines) {
        out += textOf(p, line);
        const QByteArrayView ending = line.end();
        const bool cr = ending.contains('\r'), lf = ending.contains('\n');
        out += cr && lf ? QStringLiteral("\r\n") : cr ? QStringLiteral("\r") : lf ? QStringLiteral("\n") : QString();
    }
    return out;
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

// The value of the first matching key, or nothing when it is missing.
std::optional<QString> valueOf(const QString &path, const QString &section, const QString &key)
{
    const ParsedFile file = readParsed(path);
    const Found f = find(*file.parsed, *file.index, section, key, false);
    if (f.keyLine < 0)
        return std::nullopt;
    QString k, v;
    keyOf(textOf(*file.parsed, file.parsed->lines[size_t(f.keyLine)]), &k, &v);
    return readValue(v);
}
}

QString ProfileFile::readString(const QString &section, const QString &key, const QString &def) const
{
    return valueOf(m_path, section, key).value_or(def);
}

qint64 ProfileFile::readInt(const QString &section, const QString &key, qint64 def) const
{
    const std::optional<QString> value = valueOf(m_path, section, key);
    return value ? toInt(*value) : def;
}

bool ProfileFile::hasKey(const QString &section, const QString &key) const
{
    return valueOf(m_path, section, key).has_value();
}

bool ProfileFile::hasSection(const QString &section) const
{
    const ParsedFile file = readParsed(m_path);
    return file.index->first.contains(section.toCaseFolded());
}

namespace {
// The value of an ASCII key line of an 8-bit file, cut from its bytes: trimmed, one pair of
// enclosing quotes removed.
QByteArrayView asciiValue(const Line &line)
{
    const QByteArrayView raw(line.raw);
    QByteArrayView value = raw.sliced(raw.indexOf('=') + 1);
    if (const qsizetype nul = value.indexOf('\0'); nul >= 0)
        value = value.first(nul);
    value = value.trimmed();
    if (value.size() >= 2 && value.front() == value.back() && (value.front() == '"' || value.front() == '\''))
        value = value.sliced(1, value.size() - 2);
    return value;
}

bool isAsciiLine(const Parsed &p, const Line &line)
{
    return !isUtf16(p.encoding) && line.kind == Kind::Ascii;
}

// The value of a key line as the reads see it.
QString lineValue(const Parsed &p, const Line &line)
{
    if (isAsciiLine(p, line))
        return QString::fromLatin1(asciiValue(line));
    QString k, v;
    keyOf(textOf(p, line), &k, &v);
    return readValue(v);
}

bool hasEmptyValue(const Parsed &p, const Line &line)
{
    return isAsciiLine(p, line) ? asciiValue(line).isEmpty() : lineValue(p, line).isEmpty();
}

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// A key in the numbered form of the lists: a stem, then one to ten digits without a leading zero
// that make a number from 1 to the largest int ("gamename12": "gamename", 12).
bool splitNumbered(QStringView key, QStringView *stem, int *number)
{
    qsizetype d = key.size();
    while (d > 0 && isDigit(key[d - 1]))
        --d;
    const qsizetype digits = key.size() - d;
    if (d == 0 || digits == 0 || digits > 10 || key[d] == u'0')
        return false;
    qint64 n = 0;
    for (qsizetype i = d; i < key.size(); ++i)
        n = n * 10 + (key[i].unicode() - u'0');
    if (n > std::numeric_limits<int>::max())
        return false;
    *stem = key.first(d);
    *number = int(n);
    return true;
}

bool equalsAsciiFolded(QStringView text, QStringView folded)
{
    if (text.size() != folded.size())
        return false;
    for (qsizetype i = 0; i < text.size(); ++i)
        if (asciiLower(text[i].unicode()) != folded[i].unicode())
            return false;
    return true;
}
}

struct ProfileFile::Section::Data {
    // Stems held by number: a section of more stems keeps the others with the other keys.
    static constexpr size_t MaxStems = 16;
    struct Numbered {
        QString stem;                 // case-folded
        std::vector<qsizetype> lines; // number -> its first line, -1 for none
    };

    std::shared_ptr<const Parsed> parsed;
    QHash<QString, qsizetype> lines; // the other keys, case-folded -> the first line
    std::vector<Numbered> numbered;
    qsizetype limit = 0; // numbers above it (more than the section's lines) are held as other keys
    size_t lastStem = 0;

    qsizetype stemIndex(QStringView folded) const
    {
        for (size_t k = 0; k < numbered.size(); ++k)
            if (numbered[k].stem == folded)
                return qsizetype(k);
        return -1;
    }

    // The first line of each key wins.
    void add(const QString &folded, qsizetype line)
    {
        QStringView stem;
        int n = 0;
        if (splitNumbered(folded, &stem, &n) && n <= limit) {
            // The lists' stems come in turn, so the search starts after the last one found.
            qsizetype s = -1;
            for (size_t k = 0; k < numbered.size() && s < 0; ++k) {
                const size_t at = (lastStem + 1 + k) % numbered.size();
                if (numbered[at].stem == stem)
                    s = qsizetype(at);
            }
            if (s < 0 && numbered.size() < MaxStems) {
                numbered.push_back({stem.toString(), {}});
                s = qsizetype(numbered.size()) - 1;
            }
            if (s >= 0) {
                lastStem = size_t(s);
                std::vector<qsizetype> &v = numbered[size_t(s)].lines;
                if (qsizetype(v.size()) <= n)
                    v.resize(size_t(n) + 1, -1);
                if (v[size_t(n)] < 0)
                    v[size_t(n)] = line;
                return;
            }
        }
        if (!lines.contains(folded))
            lines.insert(folded, line);
    }
};

ProfileFile::Section ProfileFile::readSection(const QString &section) const
{
    Section result;
    const ParsedFile file = readParsed(m_path);
    const Parsed &p = *file.parsed;
    auto data = std::make_shared<Section::Data>();
    data->parsed = file.parsed;
    const qsizetype header = file.index->first.value(section.toCaseFolded(), -1);
    if (header >= 0) {
        const qsizetype end = file.index->sectionEnd(header, qsizetype(p.lines.size()));
        data->limit = end - header;
        QString folded;
        for (qsizetype i = header + 1; i < end; ++i) {
            const Line &line = p.lines[size_t(i)];
            if (isAsciiLine(p, line)) {
                // Most lines of a large list: the key is cut from the bytes and folded as ASCII
                // folds, without decoding the line.
                const QByteArrayView raw(line.raw);
                const qsizetype eq = raw.indexOf('=');
                if (eq < 0)
                    continue;
                const QByteArrayView key = raw.first(eq).trimmed();
                folded.resize(key.size());
                QChar *out = folded.data();
                for (qsizetype c = 0; c < key.size(); ++c)
                    out[c] = QChar(char16_t(key[c] >= 'A' && key[c] <= 'Z' ? key[c] + 32 : key[c]));
            } else {
                QString k;
                if (!keyOf(textOf(p, line), &k, nullptr))
                    continue;
                folded = k.toCaseFolded();
            }
            data->add(folded, i);
        }
    }
    result.m_data = std::move(data);
    return result;
}

qsizetype ProfileFile::Section::lineOf(const QString &key) const
{
    if (!m_data)
        return -1;
    const QString folded = key.toCaseFolded();
    QStringView stem;
    int n = 0;
    if (splitNumbered(folded, &stem, &n) && n <= m_data->limit) {
        if (const qsizetype s = m_data->stemIndex(stem); s >= 0) {
            const std::vector<qsizetype> &v = m_data->numbered[size_t(s)].lines;
            return n < qsizetype(v.size()) ? v[size_t(n)] : -1;
        }
    }
    return m_data->lines.value(folded, -1);
}

QString ProfileFile::Section::valueAt(qsizetype line, const QString &def) const
{
    return line < 0 ? def : lineValue(*m_data->parsed, m_data->parsed->lines[size_t(line)]);
}

bool ProfileFile::Section::hasKey(const QString &key) const
{
    return lineOf(key) >= 0;
}

QString ProfileFile::Section::readString(const QString &key, const QString &def) const
{
    return valueAt(lineOf(key), def);
}

qint64 ProfileFile::Section::readInt(const QString &key, qint64 def) const
{
    const qsizetype line = lineOf(key);
    return line < 0 ? def : toInt(valueAt(line, {}));
}

qsizetype ProfileFile::Section::numberedLine(const QString &stem, int number) const
{
    // An ASCII stem that does not end in a digit is the stem its keys are held under.
    if (m_data && number >= 1 && number <= m_data->limit && !stem.isEmpty() && isAsciiString(stem)
        && !isDigit(stem.back())) {
        for (const Data::Numbered &s : m_data->numbered)
            if (equalsAsciiFolded(stem, s.stem))
                return number < qsizetype(s.lines.size()) ? s.lines[size_t(number)] : -1;
    }
    return lineOf(stem + QString::number(number));
}

QString ProfileFile::Section::readNumbered(const QString &stem, int number, const QString &def) const
{
    return valueAt(numberedLine(stem, number), def);
}

qint64 ProfileFile::Section::readNumberedInt(const QString &stem, int number, qint64 def) const
{
    const qsizetype line = numberedLine(stem, number);
    return line < 0 ? def : toInt(valueAt(line, {}));
}

QList<int> ProfileFile::Section::numbersWithValues(const QString &stem) const
{
    QList<int> numbers;
    if (!m_data)
        return numbers;
    const Parsed &p = *m_data->parsed;
    const QString folded = stem.toCaseFolded();
    if (folded.isEmpty() || isDigit(folded.back())) {
        // Its keys may be held under a shorter stem: every key is looked at.
        for (const QString &key : keys()) {
            if (!key.startsWith(folded))
                continue;
            const QStringView digits = QStringView(key).sliced(folded.size());
            if (digits.isEmpty() || digits.size() > 10 || digits.front() == u'0'
                || !std::all_of(digits.begin(), digits.end(), isDigit))
                continue;
            bool ok = false;
            const int n = digits.toInt(&ok);
            if (ok && n >= 1 && !readString(key).isEmpty())
                numbers.append(n);
        }
    } else {
        if (const qsizetype s = m_data->stemIndex(folded); s >= 0) {
            const std::vector<qsizetype> &v = m_data->numbered[size_t(s)].lines;
            for (size_t n = 1; n < v.size(); ++n)
                if (v[n] >= 0 && !hasEmptyValue(p, p.lines[size_t(v[n])]))
                    numbers.append(int(n));
        }
        // Numbers above the section's size, and stems beyond those held by number.
        for (auto it = m_data->lines.cbegin(); it != m_data->lines.cend(); ++it) {
            QStringView keyStem;
            int n = 0;
            if (splitNumbered(it.key(), &keyStem, &n) && keyStem == folded && !hasEmptyValue(p, p.lines[size_t(*it)]))
                numbers.append(n);
        }
    }
    std::sort(numbers.begin(), numbers.end());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    return numbers;
}

QList<QString> ProfileFile::Section::keys() const
{
    QList<QString> keys;
    if (!m_data)
        return keys;
    keys = m_data->lines.keys();
    for (const Data::Numbered &s : m_data->numbered)
        for (size_t n = 1; n < s.lines.size(); ++n)
            if (s.lines[n] >= 0)
                keys.append(s.stem + QString::number(n));
    return keys;
}

bool ProfileFile::writeString(const QString &section, const QString &key, const QString &value)
{
    return writeStrings({Entry{section, key, value}});
}

bool ProfileFile::writeStrings(const QList<Entry> &entries)
{
    return writeStrings(Entries{entries.size(), [&entries](qsizetype i, Entry &e) { e = entries[i]; }});
}

bool ProfileFile::writeStrings(const Entries &entries)
{
    // Destroyed last, when every buffer of the write is gone.
    struct GiveBack {
        qsizetype fileSize = 0;
        ~GiveBack()
        {
            if (fileSize > 1024 * 1024)
                giveBackMemory();
        }
    } giveBack;
    m_error.clear();
    m_systemError = 0;
    QString checkedSection; // the section of the entries before, checked once for a run of them
    bool checked = false;
    Entry e;
    for (qsizetype i = 0; i < entries.count; ++i) {
        entries.at(i, e);
        const bool sectionChecked = checked && e.section.size() == checkedSection.size() && e.section.isSharedWith(checkedSection);
        if (!sectionChecked) {
            checkedSection = e.section;
            checked = true;
        }
        if ((!sectionChecked && hasBreak(e.section)) || hasBreak(e.key) || hasBreak(e.value)) {
            m_error = QStringLiteral("A setting may not hold a line break or NUL character.");
            return false;
        }
        if (e.key.contains(u'=') || QStringView(e.key).trimmed().isEmpty() || (!sectionChecked && e.section.contains(u']'))) {
            m_error = QStringLiteral("Invalid setting name \"%1\".").arg(e.key);
            return false;
        }
    }

    // Values already stored need no write, nor the lock (whose file is synced to disk): the file is
    // only ever replaced whole, so this read sees one complete version of it.
    TextCodec::FileRead read = TextCodec::FileRead::Ok;
    QString why;
    int readError = 0;
    ParsedFile current = readParsed(m_path, &read, &why, &readError);
    if (read == TextCodec::FileRead::NotRegular || read == TextCodec::FileRead::Failed) {
        m_error = QStringLiteral("Couldn't read %1: %2").arg(m_path, why);
        m_systemError = readError;
        return false;
    }
    const QByteArray bytes = current.parsed->bytes;
    giveBack.fileSize = bytes.size();
    std::optional<QByteArray> planned = withEntries(bytes, entries);
    current = {};
    if (!bytes.isEmpty() && !planned)
        return true;

    QLockFile lock(m_path + QStringLiteral(".lock"));
    lock.setStaleLockTime(10000);
    errno = 0;
    if (!lock.tryLock(10000)) {
        // Another program holding the lock past the wait is no failed call.
        m_systemError = lock.error() == QLockFile::LockFailedError ? 0 : errno;
        m_error = QStringLiteral("Couldn't lock %1 for writing.").arg(m_path);
        return false;
    }

    // Read under the lock, so that keys another program wrote a moment ago are kept.
    QByteArray original;
    if (!readForWrite(m_path, &original, &m_error, &m_systemError))
        return false;
    // What was planned holds unless another program wrote the file in between.
    std::optional<QByteArray> out = original == bytes ? std::move(planned) : withEntries(original, entries);
    planned.reset();
    if (!out || *out == original)
        return true;
    // The file read last is no more: its lines are not kept past the write.
    forgetParsed();
    QString error;
    errno = 0;
    const bool written = TextCodec::writeBytesAtomically(m_path, *out, &error);
    if (!written) {
        m_systemError = errno; // before anything else can change it
        m_error = QStringLiteral("Couldn't write %1: %2").arg(m_path, error);
        return false;
    }
    return true;
}
