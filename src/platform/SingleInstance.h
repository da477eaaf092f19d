// One running copy of a program per program folder (the settings file it protects). The lock file
// lies in the user's runtime folder and disappears with the process, even when it crashes.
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
    QString lockPath() const { return m_path; }

private:
    QString m_path;
    std::unique_ptr<QLockFile> m_lock;
};
