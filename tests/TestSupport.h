// Helpers shared by the tests: a temporary program folder and file utilities.
#pragma once
#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QTemporaryDir>

// A fresh, empty program folder that ProgramFolder::path() points at while it lives.
class TempProgramFolder {
public:
    TempProgramFolder();
    ~TempProgramFolder();
    QString path() const;                 // ends in "/"
    QString file(const QString &name) const; // path() + name
    QString iniPath() const { return file(QStringLiteral("Zarn.ini")); }

private:
    QTemporaryDir m_dir;
};

QByteArray readBytes(const QString &path);
void writeBytes(const QString &path, const QByteArray &bytes);
// Dates the file's last change in the past, so that any rewrite shows whatever the clock says; the
// date set, or an invalid one when the file could not be dated.
QDateTime datedInThePast(const QString &path);
QString fixture(const QString &name); // path of tests/fixtures/<name>
QString testHelper(); // path of the helper program in tests/helpers (a second process for tests)

// While it lives, files this process writes cannot grow beyond `bytes` (a write past it fails as
// on a full disk), whoever runs the test.
class FileSizeLimit {
public:
    explicit FileSizeLimit(unsigned long long bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

private:
    unsigned long long m_oldCur = 0, m_oldMax = 0;
    void (*m_oldHandler)(int) = nullptr;
};
