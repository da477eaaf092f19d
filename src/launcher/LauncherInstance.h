// One Launcher per program folder (the settings file it shares with the editor): a lock file in
// the user's runtime folder, held while the Launcher runs.
#pragma once
#include <QLockFile>
#include <QString>
#include <memory>

class LauncherInstance {
public:
    // The lock of the Launcher of programFolder.
    static QString lockPath(const QString &programFolder);
    // True when this process is now the only Launcher of programFolder.
    bool acquire(const QString &programFolder);

private:
    std::unique_ptr<QLockFile> m_lock;
};
