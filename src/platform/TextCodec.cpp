/*
 * Converts between text and Windows-1252 bytes, and reads and writes files with that encoding.
 * Decoding turns each byte into one character, using the table only for 0x80..0x9F. Both encoders
 * share one loop, which can insist on CR LF line ends; when it meets any other line end, the text
 * goes through toCrLf and is encoded again. Reads use POSIX calls, refuse anything but a regular
 * file, and can return known bytes unchanged when the file still holds them. writeTextFile encodes
 * first and writes through QSaveFile only when encoding succeeded.
 */
#include "platform/TextCodec.h"

#include <QFile>
#include <QSaveFile>

#include <cerrno>
#include <cstring>
#include <array>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {
// 0x80..0x9F of Windows-1252; the unassigned bytes keep their C1 code points.
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Returns -1 when the character has no byte. Below 0x80 and 0xA0..0xFF a character is its own byte
// (U+00E9 gives 0xE9). The rest are found by a linear search of the 32 table entries, so their
// byte is 0x80 plus the entry's place.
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

int TextCodec::byteOf1252(char16_t c)
{
    return byteFor(c);
}

QString TextCodec::decode1252(const QByteArray &bytes)
{
    QString out;
    // Each byte yields exactly one UTF-16 unit, so the string is sized once and filled in place.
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
    // Checks the text as given, without converting line ends. A surrogate pair fails at its high
    // half, and that half's index is reported.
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
bool encode(const QString &text, QByteArray &out, qsizetype *badIndex, bool crLfOnly, bool *lineEnd)
{
    // One byte per character, so the final size is known up front; every failure clears out
    // instead.
    out.resize(text.size()); // an unshared buffer keeps its memory: saving again costs no new pages
    char *d = out.data();
    const auto *s = reinterpret_cast<const char16_t *>(text.utf16());
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n) {
#ifdef __SSE2__
        // Eight characters at a time while they are printable ASCII (most of every document).
        const __m128i high = _mm_set1_epi16(short(0xFF80)), blank = _mm_set1_epi16(0x20);
        // A block goes fast only if all eight units are 0x20..0x7F. movemask yields two bits per
        // lane, so 0xFFFF means every lane passed. Those values pack into bytes unchanged, and
        // only the low eight bytes are stored.
        while (i + 8 <= n) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(s + i));
            const __m128i ascii = _mm_cmpeq_epi16(_mm_and_si128(v, high), _mm_setzero_si128());
            // Below a blank (line ends, tabs) goes the long way; so does all of 0x8000 and up.
            const __m128i printable = _mm_andnot_si128(_mm_cmplt_epi16(v, blank), ascii);
            if (_mm_movemask_epi8(printable) != 0xFFFF)
                break;
            _mm_storel_epi64(reinterpret_cast<__m128i *>(d + i), _mm_packus_epi16(v, v));
            i += 8;
        }
        // A block that failed leaves i at its first unit. That unit takes the scalar path below,
        // and the outer loop then tries blocks again.
        if (i >= n)
            break;
#endif
        const char16_t c = s[i];
        if (c < 0x80) {
            if (crLfOnly && (c == u'\r' || c == u'\n')) {
                // A lone LF, a CR at the very end, or a CR without an LF after it is a line end
                // other than CR LF. For "a\nb" this stops at i = 1.
                if (c == u'\n' || i + 1 == n || s[i + 1] != u'\n') {
                    *lineEnd = true;
                    out.clear();
                    return false;
                }
                // Writes both halves and skips past the LF, so the next step never sees it as a
                // lone LF.
                d[i++] = '\r';
                d[i++] = '\n';
                continue;
            }
            d[i++] = char(c);
            continue;
        }
        const int b = byteFor(c);
        // The index reported is in the text this pass was given.
        if (b < 0) {
            if (badIndex)
                *badIndex = i;
            out.clear();
            return false;
        }
        d[i++] = char(b);
    }
    return true;
}

// encode1252CrLf into out.
void encodeCrLf(const QString &text, QByteArray &out, qsizetype *badIndex)
{
    bool lineEnd = false;
    // The retry runs only when a line end stopped the first pass, not a bad character. badIndex
    // then counts positions in toCrLf(text), which is why encodeFile takes the character from that
    // text.
    if (!encode(text, out, badIndex, true, &lineEnd) && lineEnd)
        encode(TextCodec::toCrLf(text), out, badIndex, false, nullptr);
}
}

QByteArray TextCodec::encode1252(const QString &text, qsizetype *badIndex)
{
    QByteArray out;
    encode(text, out, badIndex, false, nullptr);
    return out;
}

QByteArray TextCodec::encode1252CrLf(const QString &text, qsizetype *badIndex)
{
    QByteArray out;
    encodeCrLf(text, out, badIndex);
    return out;
}

QString TextCodec::toCrLf(const QString &text)
{
    // Text whose line ends are all CR LF already (a Windows file) is returned as it is.
    const auto *s = reinterpret_cast<const char16_t *>(text.utf16());
    const qsizetype n = text.size();
    qsizetype first = 0;
    // Finds the first line end that is not CR LF. A correct CR LF skips its LF, so the check never
    // reaches that LF.
    for (; first < n; ++first) {
        if (s[first] == u'\n' || (s[first] == u'\r' && (first + 1 == n || s[first + 1] != u'\n')))
            break;
        if (s[first] == u'\r')
            ++first; // its LF
    }
    // Nothing to change, so the argument itself is returned.
    if (first >= n)
        return text;
    QString out;
    // Adds a sixteenth as room for the extra CR characters that LF line ends need.
    out.reserve(n + n / 16);
    // The text before first has only CR LF line ends, so it is copied in one piece. For "a\nb",
    // first is 1, and the result becomes "a", "\r\n", "b".
    out.append(QStringView(text).left(first));
    for (qsizetype i = first; i < n; ++i) {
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
        // CR LF and a lone CR both become one LF; an existing LF is copied unchanged.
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

namespace {
QString errnoText(int number)
{
    return QString::fromLocal8Bit(std::strerror(number));
}

QString notRegularText(mode_t mode)
{
    return S_ISDIR(mode) ? QStringLiteral("It is a folder, not a file.")
                         : QStringLiteral("It is not an ordinary file.");
}
}

TextCodec::FileRead TextCodec::readRegularFile(const QString &path, QByteArray *bytes, QString *error, int *systemError,
                                               const QByteArray *known)
{
    return readRegularFile(QFile::encodeName(path), bytes, error, systemError, known);
}

TextCodec::FileRead TextCodec::readRegularFile(const QByteArray &native, QByteArray *bytes, QString *error,
                                               int *systemError, const QByteArray *known)
{
    // Emptied, not freed: a caller that reads a large file again and again reuses the memory.
    bytes->resize(0);
    if (systemError)
        *systemError = 0;
    // bytes was already emptied above, so this only records the error and its errno (0 when there
    // is none).
    const auto fail = [&](FileRead result, const QString &why, int number = 0) {
        if (error)
            *error = why;
        if (systemError)
            *systemError = number;
        return result;
    };
    // An empty path is reported like a missing file.
    if (native.isEmpty())
        return fail(FileRead::Missing, errnoText(ENOENT), ENOENT);
    struct stat st {};
    if (::stat(native.constData(), &st) != 0) {
        const int e = errno;
        return fail(e == ENOENT || e == ENOTDIR ? FileRead::Missing : FileRead::Failed, errnoText(e), e);
    }
    // Checked before open, so a folder, FIFO or device is never opened.
    if (!S_ISREG(st.st_mode))
        return fail(FileRead::NotRegular, notRegularText(st.st_mode));
    // Non-blocking, so that a FIFO put in the file's place meanwhile cannot hold the open up.
    const int fd = ::open(native.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        const int e = errno;
        return fail(e == ENOENT ? FileRead::Missing : FileRead::Failed, errnoText(e), e);
    }
    const auto closeAndFail = [&](FileRead result, const QString &why, int number = 0) {
        ::close(fd);
        bytes->clear();
        return fail(result, why, number);
    };
    // Checks again on the open descriptor, because the path may have been replaced since stat. The
    // type and size then belong to the file actually read.
    if (::fstat(fd, &st) != 0) {
        const int e = errno;
        return closeAndFail(FileRead::Failed, errnoText(e), e);
    }
    if (!S_ISREG(st.st_mode))
        return closeAndFail(FileRead::NotRegular, notRegularText(st.st_mode));
    const qint64 expected = st.st_size;
    // The bytes read so far that are those of *known, not yet copied.
    qsizetype matched = 0;
    // Only a file of known's size can equal it. While it matches, nothing is copied, so an
    // unchanged file ends up sharing known's data through Qt's implicit sharing.
    bool matching = known && expected == known->size();
    const auto reserve = [&] {
        // Reserves only a size that fits below 2^31; otherwise bytes grows as the data arrives.
        if (expected > 0 && expected < (qint64(1) << 31))
            bytes->reserve(qsizetype(expected));
    };
    if (!matching)
        reserve();
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0) {
            const int e = errno;
            if (e == EINTR)
                continue;
            return closeAndFail(FileRead::Failed, errnoText(e), e);
        }
        if (got == 0)
            break;
        if (matching) {
            // On the first chunk that differs, the prefix matched so far is copied from known, and
            // reading goes on by appending.
            if (matched + got <= known->size() && std::memcmp(known->constData() + matched, buffer, size_t(got)) == 0) {
                matched += got;
                continue;
            }
            matching = false;
            reserve();
            bytes->append(known->constData(), matched);
        }
        bytes->append(buffer, qsizetype(got));
    }
    ::close(fd);
    if (matching)
        *bytes = matched == known->size() ? *known : known->first(matched);
    // Fewer bytes than fstat reported counts as a failure. A file that grew while it was read is
    // kept with all its bytes.
    if (bytes->size() < expected) {
        bytes->clear();
        return fail(FileRead::Failed, QStringLiteral("The file was cut short while it was read."));
    }
    return FileRead::Ok;
}

bool TextCodec::readFileBytes(const QString &path, QByteArray *bytes, QString *error)
{
    QString why;
    // The kind of failure and the errno are dropped here; only the message reaches the caller.
    if (readRegularFile(path, bytes, &why) == FileRead::Ok)
        return true;
    if (error)
        *error = why;
    return false;
}

TextCodec::ReadResult TextCodec::readTextFile(const QString &path)
{
    ReadResult r;
    QByteArray bytes;
    if (!readFileBytes(path, &bytes, &r.error))
        return r;
    // Decodes, then makes every line end CR LF, as the document model expects.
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
            // When Qt gives no usable message, the text of errno from the failed write or flush is
            // used instead.
            if (f.error() == QFileDevice::NoError || *error == QLatin1String("Unknown error"))
                *error = QString::fromLocal8Bit(strerror(errno));
        }
        // Discards the temporary copy, so the target file stays as it was.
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
    // bad stays -1 unless some character could not be encoded.
    qsizetype bad = -1;
    encodeCrLf(text, *bytes, &bad);
    if (bad < 0)
        return true;
    if (error) {
        // The first pass stops at the first bad character or the first non-CR LF line end,
        // whichever comes first. Before that point toCrLf changes nothing, so bad indexes this
        // text either way.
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
    // Nothing is written when encoding fails; error then holds the encoding message.
    return encodeFile(text, &bytes, error) && writeBytesAtomically(path, bytes, error);
}
