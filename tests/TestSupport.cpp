/*
 * Scope guards and file helpers for tests. TempProgramFolder points the program folder at a fresh
 * temporary directory while it lives. FileSizeLimit lowers this process's file-size limit. Each
 * destructor undoes what its constructor changed. The free functions read, write and back-date
 * whole files, and build paths from build-time macros.
 */
#include "TestSupport.h"

#include "platform/ProfileFile.h"
#include "platform/ProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <csignal>
#include <sys/resource.h>

TempProgramFolder::TempProgramFolder()
{
    ProgramFolder::setOverride(m_dir.path());
}

TempProgramFolder::~TempProgramFolder()
{
    ProfileFile::finishLaterWrites(); // none may land in the folder as it goes
    ProgramFolder::setOverride({});
}

QString TempProgramFolder::path() const
{
    // QTemporaryDir::path() has no trailing separator, so one is added here and file() can append
    // a bare name.
    return m_dir.path() + QLatin1Char('/');
}

QString TempProgramFolder::file(const QString &name) const
{
    return path() + name;
}

QByteArray readBytes(const QString &path)
{
    QFile f(path);
    // A missing or unreadable file gives an empty array, just as an empty file does.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

QDateTime datedInThePast(const QString &path)
{
    const QDateTime past(QDate(2001, 2, 3), QTime(4, 5, 6), Qt::UTC);
    QFile f(path);
    if (!f.open(QIODevice::ReadWrite) || !f.setFileTime(past, QFileDevice::FileModificationTime))
        return {};
    return past;
}

void writeBytes(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
}

QString fixture(const QString &name)
{
    return QStringLiteral(ZARN_FIXTURES "/") + name;
}

QString testHelper()
{
    return QStringLiteral(ZARN_TEST_HELPER);
}

FileSizeLimit::FileSizeLimit(unsigned long long bytes)
{
    // Ignoring SIGXFSZ makes a write past the limit fail with an error instead of ending the
    // process. Only the soft limit is lowered below; the hard limit stays as it was.
    m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    m_oldCur = old.rlim_cur;
    m_oldMax = old.rlim_max;
    rlimit small = old;
    small.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &small);
}

FileSizeLimit::~FileSizeLimit()
{
    rlimit old{};
    old.rlim_cur = m_oldCur;
    old.rlim_max = m_oldMax;
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, m_oldHandler);
}
