#include "platform/ProgramFolder.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QSaveFile>

namespace {
QString &overrideFolder()
{
    static QString folder;
    return folder;
}

QString &shippedOverrideFolder()
{
    static QString folder;
    return folder;
}

QString withSlash(QString p)
{
    p = QDir::cleanPath(QDir(p).absolutePath());
    if (!p.endsWith('/'))
        p += '/';
    return p;
}

const QString ManifestName = QStringLiteral("shipped-files.txt");
const QString RecordName = QStringLiteral("shipped-files.lst");

// A name of the manifest that stays inside the folder: relative, no "." or ".." parts.
bool isPlainRelative(const QString &name)
{
    if (name.isEmpty() || name.startsWith(u'/') || name.contains(u'\\'))
        return false;
    for (const QString &part : name.split(u'/'))
        if (part.isEmpty() || part == u'.' || part == QStringLiteral(".."))
            return false;
    return true;
}

// SHA-1 of a regular file's bytes; empty when it is no readable regular file.
QByteArray digestOf(const QString &path)
{
    if (!QFileInfo(path).isFile())
        return {};
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash hash(QCryptographicHash::Sha1);
    if (!hash.addData(&f))
        return {};
    return hash.result().toHex();
}

QMap<QString, QByteArray> readRecord(const QString &path)
{
    QMap<QString, QByteArray> record;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return record;
    for (const QByteArray &raw : f.readAll().split('\n')) {
        const QByteArray line = raw.trimmed();
        const qsizetype blank = line.indexOf(' ');
        if (blank > 0)
            record.insert(QString::fromUtf8(line.mid(blank + 1)), line.left(blank));
    }
    return record;
}

bool writeRecord(const QString &path, const QMap<QString, QByteArray> &record)
{
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    for (auto it = record.cbegin(); it != record.cend(); ++it)
        f.write(it.value() + ' ' + it.key().toUtf8() + '\n');
    return f.commit();
}

// Copies through a temporary file, so a reader never sees half a file.
bool copyFile(const QString &from, const QString &to)
{
    QFile in(from);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    if (!QDir().mkpath(QFileInfo(to).absolutePath()))
        return false;
    QSaveFile out(to);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    out.write(in.readAll());
    return out.commit();
}
}

QString ProgramFolder::path()
{
    if (!overrideFolder().isEmpty())
        return withSlash(overrideFolder());
    const QString env = qEnvironmentVariable("ZARN_HOME");
    if (!env.isEmpty())
        return withSlash(env);
    if (QCoreApplication::instance())
        return withSlash(QCoreApplication::applicationDirPath());
    return withSlash(QDir::currentPath());
}

QString ProgramFolder::file(const QString &name)
{
    return path() + name;
}

void ProgramFolder::setOverride(const QString &folder)
{
    overrideFolder() = folder;
}

QString ProgramFolder::shippedFolder()
{
    if (!shippedOverrideFolder().isEmpty())
        return withSlash(shippedOverrideFolder());
    if (QCoreApplication::instance())
        return withSlash(QCoreApplication::applicationDirPath());
    return withSlash(QDir::currentPath());
}

void ProgramFolder::setShippedOverride(const QString &folder)
{
    shippedOverrideFolder() = folder;
}

QStringList ProgramFolder::provideShippedFiles()
{
    const QString from = shippedFolder();
    const QString to = path();
    if (QFileInfo(from).canonicalFilePath() == QFileInfo(to).canonicalFilePath())
        return {};
    QFile manifest(from + ManifestName);
    if (!manifest.open(QIODevice::ReadOnly))
        return {};
    const QString recordPath = to + RecordName;
    QMap<QString, QByteArray> record = readRecord(recordPath);
    bool recordChanged = false;
    QStringList failed;
    for (const QByteArray &raw : manifest.readAll().split('\n')) {
        const QString name = QString::fromUtf8(raw).trimmed();
        if (!isPlainRelative(name))
            continue;
        const QByteArray shipped = digestOf(from + name);
        if (shipped.isEmpty())
            continue;
        const QString target = to + name;
        const bool exists = QFileInfo::exists(target);
        const auto copied = record.constFind(name);
        if (copied == record.cend()) {
            // Never copied: a file of that name is the user's own.
            if (exists)
                continue;
        } else {
            // Copied before: removed, changed or still as shipped.
            if (!exists || *copied == shipped || digestOf(target) != *copied)
                continue;
        }
        if (!copyFile(from + name, target)) {
            failed << name;
            continue;
        }
        record.insert(name, shipped);
        recordChanged = true;
    }
    if (recordChanged && !writeRecord(recordPath, record))
        failed << RecordName;
    return failed;
}
