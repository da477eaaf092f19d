#include "platform/ProgramFolder.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRandomGenerator>
#include <QSet>

#include <optional>
#include <utility>

#include <cerrno>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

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

// What the program folder in use could not hold, found at the start: nothing at all when it could
// not be made or opened, else the shipped files whose copy failed.
struct Holding {
    QString folder; // the program folder this is about
    std::optional<ProgramFolder::MakeFailure> notMade;
    bool unusable = false;
    QSet<QString> failed;
};

Holding &holding()
{
    static Holding h;
    return h;
}

// The record of a program folder, started afresh when another one is in use.
Holding &holdingFor(const QString &folder)
{
    Holding &h = holding();
    if (h.folder != folder)
        h = Holding{folder, std::nullopt, false, {}};
    return h;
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

// The program folder may be shared with other users, who can put links in it. Everything below it
// is reached from its descriptor one name at a time and never through a link, so that nothing is
// read or written elsewhere: a link, at the file's own name or as a folder on the way, is the
// user's and is left alone.
class Fd {
public:
    explicit Fd(int fd = -1) : m_fd(fd) {}
    ~Fd()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Fd(Fd &&other) noexcept : m_fd(std::exchange(other.m_fd, -1)) {}
    Fd &operator=(Fd &&other) noexcept
    {
        std::swap(m_fd, other.m_fd);
        return *this;
    }
    int get() const { return m_fd; }
    bool valid() const { return m_fd >= 0; }

private:
    int m_fd;
};

// What is at a name inside a folder, links not followed.
enum class Entry { Missing, File, Other };

Entry entryAt(int dir, const QByteArray &name)
{
    struct stat st {};
    if (::fstatat(dir, name.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0)
        return errno == ENOENT ? Entry::Missing : Entry::Other;
    return S_ISREG(st.st_mode) ? Entry::File : Entry::Other;
}

// The folder of a manifest name (its parts before the last), opened from root without following
// a link. With create, missing folders are made. Invalid when a part is a link or no folder, or
// is missing (*missing set) and create is off.
Fd openFolderOf(int root, const QStringList &parts, bool create, bool *missing = nullptr)
{
    if (missing)
        *missing = false;
    Fd dir(::fcntl(root, F_DUPFD_CLOEXEC, 0));
    for (qsizetype i = 0; dir.valid() && i + 1 < parts.size(); ++i) {
        const QByteArray part = QFile::encodeName(parts[i]);
        if (create && ::mkdirat(dir.get(), part.constData(), 0777) != 0 && errno != EEXIST)
            return Fd();
        Fd next(::openat(dir.get(), part.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (!next.valid() && errno == ENOENT && missing)
            *missing = true;
        dir = std::move(next);
    }
    return dir;
}

// The bytes of a regular file at a name inside a folder, never through a link; nullopt when there
// is none or it cannot be read.
std::optional<QByteArray> readAt(int dir, const QByteArray &name)
{
    Fd fd(::openat(dir, name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    struct stat st {};
    if (!fd.valid() || ::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode))
        return std::nullopt;
    QByteArray bytes;
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(fd.get(), buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return std::nullopt;
        if (got == 0)
            return bytes;
        bytes.append(buffer, got);
    }
}

QByteArray digestAt(int dir, const QByteArray &name)
{
    const std::optional<QByteArray> bytes = readAt(dir, name);
    return bytes ? QCryptographicHash::hash(*bytes, QCryptographicHash::Sha1).toHex() : QByteArray();
}

// Writes bytes to a name inside a folder through a temporary file that then takes the name, so a
// reader never sees half a file and a link put at the name meanwhile is replaced, not followed.
// With onlyNew, a name taken meanwhile is left as it is. False with errno saying why.
bool writeAt(int dir, const QByteArray &name, const QByteArray &bytes, bool onlyNew)
{
    QByteArray temp;
    Fd fd;
    for (int attempt = 0; attempt < 100 && !fd.valid(); ++attempt) {
        temp = '.' + name + '.' + QByteArray::number(QRandomGenerator::global()->generate(), 36);
        fd = Fd(::openat(dir, temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644));
        if (!fd.valid() && errno != EEXIST)
            return false;
    }
    if (!fd.valid())
        return false;
    bool ok = true;
    for (qsizetype done = 0; ok && done < bytes.size();) {
        const ssize_t n = ::write(fd.get(), bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        ok = n > 0;
        if (n == 0)
            errno = ENOSPC;
        done += ok ? n : 0;
    }
    ok = ok && ::fsync(fd.get()) == 0;
    int why = ok ? 0 : errno;
    fd = Fd();
    if (ok) {
        if (onlyNew) {
            ok = ::renameat2(dir, temp.constData(), dir, name.constData(), RENAME_NOREPLACE) == 0;
            if (!ok && (errno == EINVAL || errno == ENOSYS)) { // a file system without it
                ok = entryAt(dir, name) == Entry::Missing;
                errno = EEXIST; // unless the rename below says otherwise
                ok = ok && ::renameat(dir, temp.constData(), dir, name.constData()) == 0;
            }
        } else {
            ok = ::renameat(dir, temp.constData(), dir, name.constData()) == 0;
        }
        why = ok ? 0 : errno;
    }
    if (!ok) {
        ::unlinkat(dir, temp.constData(), 0);
        errno = why; // the caller records the cause, not the clean-up
    }
    return ok;
}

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

QByteArray recordBytes(const QMap<QString, QByteArray> &record)
{
    QByteArray bytes;
    for (auto it = record.cbegin(); it != record.cend(); ++it)
        bytes += it.value() + ' ' + it.key().toUtf8() + '\n';
    return bytes;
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

bool ProgramFolder::make()
{
    const QString folder = path();
    Holding &h = holdingFor(folder);
    h.notMade.reset();
    // Every folder on the way from the top, so that the mkdir that fails tells why (an entry that
    // is there already is passed by, whatever it is: the next mkdir tells whether it was a folder).
    const QByteArray native = QFile::encodeName(folder);
    struct stat st {};
    for (qsizetype end = native.indexOf('/', 1); end != -1; end = native.indexOf('/', end + 1)) {
        const QByteArray part = native.left(end);
        if (::stat(part.constData(), &st) == 0 && S_ISDIR(st.st_mode))
            continue;
        if (::mkdir(part.constData(), 0777) != 0 && errno != EEXIST) {
            h.notMade = MakeFailure{QFile::decodeName(part) + u'/', errno};
            return false;
        }
    }
    if (::stat(native.constData(), &st) != 0) {
        h.notMade = MakeFailure{folder, errno}; // a link there that leads nowhere
        return false;
    }
    if (!S_ISDIR(st.st_mode)) {
        h.notMade = MakeFailure{folder, ENOTDIR};
        return false;
    }
    return true;
}

std::optional<ProgramFolder::MakeFailure> ProgramFolder::makeFailure()
{
    const Holding &h = holding();
    return h.folder == path() ? h.notMade : std::nullopt;
}

QString ProgramFolder::notMadeText(const MakeFailure &failure)
{
    const QString why = qt_error_string(failure.systemError);
    if (failure.folder == path())
        return QStringLiteral("The program folder %1 could not be made: %2.").arg(failure.folder, why);
    return QStringLiteral("The program folder %1 could not be made: the folder %2 above it could not be made: %3.")
        .arg(path(), failure.folder, why);
}

QString ProgramFolder::shippedFile(const QString &name)
{
    const QString own = file(name);
    const Holding &h = holding();
    bool held = h.folder != path() || (!h.notMade && !h.unusable && !h.failed.contains(name));
    if (held && name.endsWith(u'/'))
        for (const QString &failed : h.failed)
            held = held && !failed.startsWith(name);
    if (held || QFileInfo::exists(own))
        return own;
    const QString shipped = shippedFolder() + name;
    return QFileInfo::exists(shipped) ? shipped : own;
}

QString ProgramFolder::notProvidedText(const QString &name)
{
    return QStringLiteral("The file %1 could not be copied into the program folder.").arg(name);
}

QStringList ProgramFolder::provideShippedFiles(QList<int> *systemErrors)
{
    QStringList failed;
    const QString to = path();
    Holding &h = holdingFor(to);
    h.unusable = false;
    h.failed.clear();
    // Each failure with the system error of the call that failed, taken before anything else runs.
    const auto fail = [&](const QString &name, int why) {
        failed << name;
        h.failed.insert(name);
        if (systemErrors)
            systemErrors->append(why);
    };
    if (systemErrors)
        systemErrors->clear();
    const QString from = shippedFolder();
    if (h.notMade || QFileInfo(from).canonicalFilePath() == QFileInfo(to).canonicalFilePath())
        return {}; // a folder that could not be made was told so already
    QFile manifest(from + ManifestName);
    if (!manifest.open(QIODevice::ReadOnly))
        return {};
    // The program folder itself may be a link the user made; below it nothing is followed.
    const Fd root(::open(QFile::encodeName(to).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!root.valid()) {
        h.unusable = true;
        fail(ManifestName, errno);
        return failed;
    }
    const QByteArray recordName = QFile::encodeName(RecordName);
    // A record that is no file of the program folder's own is neither read nor written: without
    // it every file there counts as the user's.
    const bool recordUsable = entryAt(root.get(), recordName) != Entry::Other;
    QMap<QString, QByteArray> record;
    if (recordUsable)
        if (const auto bytes = readAt(root.get(), recordName))
            record = parseRecord(*bytes);
    bool recordChanged = false;
    for (const QByteArray &raw : manifest.readAll().split('\n')) {
        const QString name = QString::fromUtf8(raw).trimmed();
        if (!isPlainRelative(name))
            continue;
        const QByteArray shipped = digestOf(from + name);
        if (shipped.isEmpty())
            continue;
        const QStringList parts = name.split(u'/');
        const QByteArray leaf = QFile::encodeName(parts.constLast());
        bool folderMissing = false;
        const Fd folder = openFolderOf(root.get(), parts, false, &folderMissing);
        if (!folder.valid() && !folderMissing)
            continue; // a link or no folder on the way: the user's
        const Entry target = folder.valid() ? entryAt(folder.get(), leaf) : Entry::Missing;
        if (target == Entry::Other)
            continue; // a link, folder or device at the name: the user's
        const auto copied = record.constFind(name);
        if (copied == record.cend()) {
            // Never copied: a file of that name is the user's own.
            if (target != Entry::Missing)
                continue;
        } else {
            // Copied before: removed, changed or still as shipped.
            if (target == Entry::Missing || *copied == shipped || digestAt(folder.get(), leaf) != *copied)
                continue;
        }
        QFile in(from + name);
        if (!in.open(QIODevice::ReadOnly)) {
            fail(name, errno);
            continue;
        }
        const QByteArray bytes = in.readAll();
        const Fd into = folder.valid() ? Fd(::fcntl(folder.get(), F_DUPFD_CLOEXEC, 0)) : openFolderOf(root.get(), parts, true);
        if (!into.valid() || !writeAt(into.get(), leaf, bytes, target == Entry::Missing)) {
            fail(name, errno);
            continue;
        }
        record.insert(name, shipped);
        recordChanged = true;
    }
    if (recordChanged) {
        if (!recordUsable)
            fail(RecordName, 0); // not tried: something of the user's stands at its name
        else if (!writeAt(root.get(), recordName, recordBytes(record), false))
            fail(RecordName, errno);
    }
    return failed;
}
