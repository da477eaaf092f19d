/*
 * Names a lock file for one program folder and takes it without waiting, holding it for the
 * LauncherInstance's life.
 */
#include "launcher/LauncherInstance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QStandardPaths>

QString LauncherInstance::lockPath(const QString &programFolder)
{
    QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty())
        dir = QDir::tempPath();
    // Cleaning first makes "/opt/zarn/" and "/opt/zarn" hash alike, so both share one lock.
    const QByteArray id = QCryptographicHash::hash(QDir::cleanPath(programFolder).toUtf8(), QCryptographicHash::Sha1)
                              .toHex()
                              .left(16);
    return dir + QStringLiteral("/zarn-launcher-") + QString::fromLatin1(id) + QStringLiteral(".lock");
}

bool LauncherInstance::acquire(const QString &programFolder)
{
    auto lock = std::make_unique<QLockFile>(lockPath(programFolder));
    lock->setStaleLockTime(0); // a lock left by a Launcher that died is taken over
    // A zero timeout makes a lock held elsewhere fail at once, and m_lock then keeps whatever it
    // held before.
    if (!lock->tryLock(0))
        return false;
    m_lock = std::move(lock);
    return true;
}
