// libFuzzer target for the settings file: any file, any writes. Reading must not crash or hang;
// a write must either be refused (line breaks, bad names) or land so that it reads back as
// written, with every line the write did not touch kept byte for byte.
//   CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DZARN_TESTS=OFF -DZARN_FUZZ=ON
//   cmake --build build-fuzz --target fuzz_ProfileFileFuzz
//   build-fuzz/bin/fuzz_ProfileFileFuzz -max_len=4096 -timeout=10
//
// Input: the file's bytes, then after the first 0xFF 0x00 pair, writes as "section\x01key\x01value"
// separated by 0x02 and given in UTF-8 (so writes hold any character, the file any bytes).
#include "platform/ProfileFile.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

namespace {
const QString &folder()
{
    static QTemporaryDir dir;
    static const QString path = dir.path();
    return path;
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        abort();
}

QByteArray readFile(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        abort();
    return f.readAll();
}

// The contents of the file's lines (without their ends) as bytes. A UTF-16 file is cut at its CR
// and LF code units, any other at CR and LF bytes.
QList<QByteArray> lineContents(const QByteArray &bytes)
{
    QList<QByteArray> out;
    const bool le = bytes.startsWith("\xFF\xFE"), be = bytes.startsWith("\xFE\xFF");
    if (le || be) {
        qsizetype start = 2;
        for (qsizetype i = 2; i + 1 < bytes.size(); i += 2) {
            const char lo = le ? bytes[i] : bytes[i + 1], hi = le ? bytes[i + 1] : bytes[i];
            if (hi == 0 && (lo == '\r' || lo == '\n')) {
                out.append(bytes.mid(start, i - start));
                start = i + 2;
            }
        }
        out.append(bytes.mid(start));
        return out;
    }
    qsizetype start = bytes.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    for (qsizetype i = start; i < bytes.size(); ++i) {
        if (bytes[i] == '\r' || bytes[i] == '\n') {
            out.append(bytes.mid(start, i - start));
            start = i + 1;
        }
    }
    out.append(bytes.mid(start));
    return out;
}

// Whether a line (as the file reads it) is one a write may have replaced: a key line of a key
// that was written.
bool mayBeReplaced(const QString &line, const QList<ProfileFile::Entry> &entries)
{
    const qsizetype eq = line.indexOf(u'=');
    if (eq < 0)
        return false;
    const QString key = line.left(eq).trimmed();
    for (const ProfileFile::Entry &e : entries)
        if (key.compare(e.key, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// Every line of before that no write replaced is in after, in order: as bytes, or (for a file
// rewritten in UTF-8 because it had to take a character Windows-1252 cannot hold) as text.
bool linesKept(const QByteArray &before, const QByteArray &after, const QList<ProfileFile::Entry> &entries)
{
    // Cut by hand: a regular expression refuses text holding a lone surrogate.
    QStringList oldText{QString()};
    for (const QChar c : ProfileFile::decode(before)) {
        if (c == u'\r' || c == u'\n')
            oldText.append(QString());
        else
            oldText.last().append(c);
    }
    const QList<QByteArray> oldBytes = lineContents(before);
    if (oldText.size() != oldBytes.size())
        abort(); // the reader and this cut see the same lines
    qsizetype from = 0;
    bool bytesKept = true;
    for (qsizetype i = 0; i < oldBytes.size() && bytesKept; ++i) {
        if (mayBeReplaced(oldText[i], entries))
            continue;
        const qsizetype at = after.indexOf(oldBytes[i], from);
        bytesKept = at >= 0;
        from = at + oldBytes[i].size();
    }
    if (bytesKept)
        return true;
    const QString newText = QString::fromUtf8(after);
    if (newText.toUtf8() != after)
        return false;
    qsizetype at = 0;
    for (qsizetype i = 0; i < oldText.size(); ++i) {
        if (mayBeReplaced(oldText[i], entries))
            continue;
        at = newText.indexOf(oldText[i], at);
        if (at < 0)
            return false;
        at += oldText[i].size();
    }
    return true;
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input(reinterpret_cast<const char *>(data), qsizetype(size));
    const qsizetype split = input.indexOf(QByteArray("\xFF\x00", 2));
    const QByteArray file = split < 0 ? input : input.left(split);
    const QByteArray writes = split < 0 ? QByteArray() : input.mid(split + 2);

    const QString path = folder() + QStringLiteral("/Zarn.ini");
    writeFile(path, file);
    ProfileFile ini(path);

    // Reads of whatever the file holds.
    const QString text = ProfileFile::decode(file);
    (void)ini.readString(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("d"));
    (void)ini.readInt(QStringLiteral("Miscellaneous"), QStringLiteral("UndoMax"), 5);
    (void)ini.readSection(QStringLiteral("FileLocations"));

    QList<ProfileFile::Entry> entries;
    for (const QByteArray &w : writes.split('\x02')) {
        const QList<QByteArray> parts = w.split('\x01');
        if (parts.size() != 3)
            continue;
        entries.append({QString::fromUtf8(parts[0]), QString::fromUtf8(parts[1]), QString::fromUtf8(parts[2])});
    }
    if (entries.isEmpty())
        return 0;

    const QByteArray before = readFile(path);
    if (!ini.writeStrings(entries)) {
        if (readFile(path) != before)
            abort(); // a refused write changes nothing
        return 0;
    }
    const QByteArray after = readFile(path);

    // Every write reads back as written (the last write of a key wins, the first section and key
    // of a name are the ones read). Names are compared as the file reads them.
    for (qsizetype i = entries.size() - 1; i >= 0; --i) {
        const ProfileFile::Entry &e = entries[i];
        bool later = false;
        for (qsizetype j = i + 1; j < entries.size() && !later; ++j)
            later = entries[j].section.trimmed().compare(e.section.trimmed(), Qt::CaseInsensitive) == 0
                    && entries[j].key.trimmed().compare(e.key.trimmed(), Qt::CaseInsensitive) == 0;
        if (later || e.section != e.section.trimmed() || e.key != e.key.trimmed() || e.key.startsWith(u'['))
            continue; // names with blanks or a bracket read back under another name
        // The spaced number form (one blank, then a number) is stored as it is and read trimmed.
        static const QRegularExpression spacedNumber(QStringLiteral("^ [0-9][0-9.eE+-]*$"));
        const QString expected = spacedNumber.match(e.value).hasMatch() ? e.value.trimmed() : e.value;
        if (ini.readString(e.section, e.key, QStringLiteral("\x01missing")) != expected)
            abort();
    }

    if (!linesKept(before, after, entries))
        abort();
    return 0;
}
