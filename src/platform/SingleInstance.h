// One running copy of a program per program folder (the settings file it protects). The lock file
// lies in the program folder beside Zarn.ini, so a second copy is refused whoever starts it and
// whatever its runtime folder; only when the program folder cannot be written does the lock go to
// the user's runtime folder, keyed by the program folder. The lock is released when the process
// ends, even when it crashes.
#pragma once
#include <QString>

#include <memory>

class QLockFile;

class SingleInstance {
public:
    // programName tells the programs apart ("zarn", "launcher"): each refuses only a copy of itself.
    explicit SingleInstance(const QString &programName, const QString &programFolder);
    ~SingleInstance();

    // True when this is the only running copy; the lock is then held until destruction.
    bool tryLock();
    // The lock file in use: in the program folder, or in the runtime folder after a fallback.
    QString lockPath() const { return m_path; }

private:
    QString m_programName;
    QString m_folder;
    QString m_path;
    std::unique_ptr<QLockFile> m_lock;
};
