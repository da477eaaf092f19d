// Joystick and macro files on disk: Windows-1252, byte for byte, CR LF line ends.
// Every byte maps to one character and back (the five unassigned bytes to U+0081, U+008D,
// U+008F, U+0090, U+009D), so a file survives a round trip unchanged.
#pragma once
#include <QByteArray>
#include <QString>

namespace TextCodec {
QString decode1252(const QByteArray &bytes);
// Characters that Windows-1252 cannot hold are reported through *badIndex (first one) and
// the result is empty; nothing is silently replaced.
QByteArray encode1252(const QString &text, qsizetype *badIndex = nullptr);
bool canEncode1252(const QString &text, qsizetype *badIndex = nullptr);
// The Windows-1252 byte of one character, or -1 when the code page has none.
int byteOf1252(char16_t c);
// encode1252(toCrLf(text)), in one pass when the line ends are CR LF already; *badIndex counts in
// toCrLf(text).
QByteArray encode1252CrLf(const QString &text, qsizetype *badIndex = nullptr);
// The bytes of a text file: CR LF line ends, Windows-1252. False with *error naming the first
// character Windows-1252 cannot store. *bytes is reused when nothing else shares it.
bool encodeFile(const QString &text, QByteArray *bytes, QString *error = nullptr);

// Any of CR LF, LF or CR becomes CR LF.
QString toCrLf(const QString &text);
// Any of CR LF, LF or CR becomes LF.
QString toLf(const QString &text);

struct ReadResult {
    bool ok = false;
    QString text;   // CR LF line ends
    QString error;  // why reading failed
};
ReadResult readTextFile(const QString &path);
// The file's bytes as they are; false with *error set when it cannot be opened or read, or is not
// a regular file (after following links).
bool readFileBytes(const QString &path, QByteArray *bytes, QString *error);

// Only regular files are read: a FIFO would block and a device might never end. Special files are
// refused before they are opened, and again on the opened descriptor, so a swap in between is
// caught too. A read that fails part-way or ends before the file's size is Failed, never a
// shorter file. The memory bytes already holds is reused when it is not shared. *systemError, when
// given, gets the error of the call that failed, or 0 when none did (a special file, a file cut
// short). A file whose bytes are those of *known is compared with them as it is read and gives
// *bytes a share of them, without room of its own: a large file read again to see that it is as it
// was costs no fresh memory.
enum class FileRead { Ok, Missing, NotRegular, Failed };
FileRead readRegularFile(const QString &path, QByteArray *bytes, QString *error, int *systemError = nullptr,
                         const QByteArray *known = nullptr);
// The same for a path in the system's own bytes, which need not be valid UTF-8.
FileRead readRegularFile(const QByteArray &nativePath, QByteArray *bytes, QString *error, int *systemError = nullptr,
                         const QByteArray *known = nullptr);

// Writes through a temporary file that replaces the old one; on failure the old file is intact.
// The text is written with CR LF line ends. Returns false with *error set on any failure,
// including a character Windows-1252 cannot hold.
bool writeTextFile(const QString &path, const QString &text, QString *error = nullptr);
bool writeBytesAtomically(const QString &path, const QByteArray &bytes, QString *error = nullptr);
}
