#include "platform/SingleInstance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QStandardPaths>

namespace {
std::unique_ptr<QLockFile> lockAt(const QString &path)
{
    auto lock = std::make_unique<QLockFile>(path);
    // Held for the whole run: never stale by age, only when its process is gone.
    lock->setStaleLockTime(0);
    return lock;
}
}

SingleInstance::SingleInstance(const QString &programName, const QString &programFolder)
    : m_programName(programName)
{
    m_folder = QFileInfo(programFolder).canonicalFilePath();
    if (m_folder.isEmpty())
        m_folder = QDir::cleanPath(QDir(programFolder).absolutePath());
    m_path = m_folder + u'/' + programName + QStringLiteral(".lock");
    m_lock = lockAt(m_path);
}

SingleInstance::~SingleInstance() = default;

bool SingleInstance::tryLock()
{
    if (m_lock->isLocked())
        return true;
    if (m_lock->tryLock(0))
        return true;
    if (m_lock->error() == QLockFile::LockFailedError)
        return false; // another copy holds it
    // The program folder cannot be written: a lock in the runtime folder still keeps this user's
    // copies apart.
    QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (runtime.isEmpty())
        runtime = QDir::tempPath();
    QDir().mkpath(runtime);
    const QByteArray hash = QCryptographicHash::hash(m_folder.toUtf8(), QCryptographicHash::Sha1).toHex().left(16);
    m_path = runtime + u'/' + m_programName + u'-' + QString::fromLatin1(hash) + QStringLiteral(".lock");
    m_lock = lockAt(m_path);
    return m_lock->tryLock(0);
}
