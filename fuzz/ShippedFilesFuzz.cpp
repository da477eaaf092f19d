// libFuzzer target for shipped-files.lst, the program folder's record of the shipped files copied
// into it: whatever the record holds and whatever state the copies are in, the start brings in a
// missing file never copied, updates one copied earlier and left as it was, leaves the user's own
// and changed files alone, keeps the record's other lines, writes nothing outside the folder, and
// a second start changes nothing.
//   CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DZARN_TESTS=OFF -DZARN_FUZZ=ON
//   cmake --build build-fuzz --target fuzz_ShippedFilesFuzz
//   build-fuzz/bin/fuzz_ShippedFilesFuzz -max_len=4096 -timeout=10
//
// Input: one byte for each shipped file giving the state of its copy (0 none, 1 as shipped, 2 an
// older shipped version, 3 the user's own), then the record's bytes, in which "@0".."@2" stand for
// the SHA-1 of shipped file 0..2 and "#0".."#2" for that of its older version, so that the record
// can name the digests the start compares.
#include "platform/ProgramFolder.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <optional>

namespace {
const std::array<QString, 3> names = {QStringLiteral("Tips.txt"), QStringLiteral("Templates/a.txt"),
                                      QStringLiteral("Help/x y.htm")};
QByteArray shippedBytes(int i) { return "shipped " + QByteArray::number(i); }
QByteArray olderBytes(int i) { return "older " + QByteArray::number(i); }
QByteArray userBytes(int i) { return "user " + QByteArray::number(i); }
QByteArray sha1(const QByteArray &b) { return QCryptographicHash::hash(b, QCryptographicHash::Sha1).toHex(); }

const QString &root()
{
    static QTemporaryDir dir;
    static const QString path = dir.path() + u'/';
    return path;
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(path.left(path.lastIndexOf(u'/')));
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        abort();
}

std::optional<QByteArray> readFile(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    return f.readAll();
}

// Every file under a folder with its bytes.
QMap<QString, QByteArray> snapshot(const QString &folder)
{
    QMap<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        files.insert(path, readFile(path).value_or("<unreadable>"));
    }
    return files;
}

// The record as its format reads: one "<sha1> <name>" a line, blanks around a line not counted,
// a later line for a name replacing an earlier one.
QMap<QString, QByteArray> parseRecord(const QByteArray &bytes)
{
    QMap<QString, QByteArray> record;
    for (const QByteArray &raw : bytes.split('\n')) {
        const QByteArray line = raw.trimmed();
        const qsizetype blank = line.indexOf(' ');
        if (blank > 0)
            record.insert(QString::fromUtf8(line.mid(blank + 1)), line.left(blank));
    }
    return record;
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < names.size())
        return 0;
    static const bool shipped = [] {
        QString manifest;
        for (size_t i = 0; i < names.size(); ++i) {
            writeFile(root() + QStringLiteral("shipped/") + names[i], shippedBytes(int(i)));
            manifest += names[i] + u'\n';
        }
        // Names that would leave the folder are never taken.
        manifest += QStringLiteral("../outside.txt\n/etc/passwd\nHelp/../../outside.txt\n");
        writeFile(root() + QStringLiteral("shipped/shipped-files.txt"), manifest.toUtf8());
        writeFile(root() + QStringLiteral("outside.txt"), "outside");
        ProgramFolder::setShippedOverride(root() + QStringLiteral("shipped"));
        ProgramFolder::setOverride(root() + QStringLiteral("home"));
        return true;
    }();
    (void)shipped;

    const QString home = root() + QStringLiteral("home/");
    QDir(home).removeRecursively();
    QDir().mkpath(home);
    std::array<int, 3> state{};
    for (size_t i = 0; i < names.size(); ++i) {
        state[i] = data[i] % 4;
        const QByteArray bytes[] = {{}, shippedBytes(int(i)), olderBytes(int(i)), userBytes(int(i))};
        if (state[i] != 0)
            writeFile(home + names[i], bytes[state[i]]);
    }
    QByteArray recordBytes(reinterpret_cast<const char *>(data) + names.size(), qsizetype(size - names.size()));
    for (int i = 0; i < 3; ++i) {
        recordBytes.replace("@" + QByteArray::number(i), sha1(shippedBytes(i)));
        recordBytes.replace("#" + QByteArray::number(i), sha1(olderBytes(i)));
    }
    writeFile(home + QStringLiteral("shipped-files.lst"), recordBytes);
    const QMap<QString, QByteArray> before = parseRecord(recordBytes);
    const QMap<QString, QByteArray> outsideBefore = snapshot(root() + QStringLiteral("shipped"));

    if (!ProgramFolder::provideShippedFiles().isEmpty())
        abort(); // the folder takes every write

    QMap<QString, QByteArray> expectedRecord = before;
    for (size_t i = 0; i < names.size(); ++i) {
        const QByteArray now[] = {{}, shippedBytes(int(i)), olderBytes(int(i)), userBytes(int(i))};
        const QByteArray had = now[state[i]];
        const auto recorded = before.constFind(names[i]);
        bool copy;
        if (recorded == before.cend())
            copy = state[i] == 0; // never copied: only a missing file is brought in
        else
            copy = state[i] != 0 && sha1(had) == *recorded && *recorded != sha1(shippedBytes(int(i)));
        const std::optional<QByteArray> after = readFile(home + names[i]);
        if (copy) {
            if (after != shippedBytes(int(i)))
                abort();
            expectedRecord.insert(names[i], sha1(shippedBytes(int(i))));
        } else if (state[i] == 0 ? after.has_value() : after != had) {
            abort(); // removed stays removed, the user's own and changed files stay as they are
        }
    }
    const std::optional<QByteArray> recordAfter = readFile(home + QStringLiteral("shipped-files.lst"));
    if (!recordAfter || parseRecord(*recordAfter) != expectedRecord)
        abort();
    if (readFile(root() + QStringLiteral("outside.txt")) != QByteArray("outside")
        || snapshot(root() + QStringLiteral("shipped")) != outsideBefore)
        abort();
    for (const QString &path : snapshot(home).keys()) {
        const QString name = path.mid(home.size());
        if (name != QStringLiteral("shipped-files.lst") && !std::count(names.begin(), names.end(), name))
            abort(); // nothing else lands in the folder
    }

    // A second start finds everything in place.
    const QMap<QString, QByteArray> settled = snapshot(home);
    if (!ProgramFolder::provideShippedFiles().isEmpty() || snapshot(home) != settled)
        abort();
    return 0;
}
