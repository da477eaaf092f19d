// Doubles and stand-in programs for the Launcher's tests.
#pragma once
#include "launcher/TrayHost.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLockFile>
#include <QStandardPaths>
#include <QMenu>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

// A notification area that records what the Launcher does with its icon.
class FakeTray : public TrayHost {
public:
    bool available = true;
    bool shown = false;
    QString tip;
    QMenu *menu = nullptr;
    int popUps = 0;

    bool isAvailable() const override { return available; }
    void add(const QIcon &, const QString &t, QMenu *m) override
    {
        shown = true;
        tip = t;
        menu = m;
    }
    void remove() override { shown = false; }
    void popUp(QMenu *m) override
    {
        ++popUps;
        m->popup(QPoint(0, 0)); // opens for real (offscreen), so everything hooked to the opening runs
        m->hide();
    }
};

// A shell script that stands in for a program: it appends its name to logPath as it starts, and,
// when releasePath is given, runs until that file exists; then it records its working folder and
// arguments, one per line, into recordPath (complete once it exists).
inline void writeStandIn(const QString &path, const QString &recordPath, const QString &logPath,
                         const QString &releasePath = {})
{
    QString script = QStringLiteral("#!/bin/sh\necho '%1' >> '%2'\n").arg(path.section(u'/', -1), logPath);
    if (!releasePath.isEmpty())
        script += QStringLiteral("while [ ! -e '%1' ]; do sleep 0.02; done\n").arg(releasePath);
    script += QStringLiteral("{ pwd; for a in \"$@\"; do echo \"$a\"; done; } > '%1.tmp' && mv '%1.tmp' '%1'\n")
                  .arg(recordPath);
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(script.toUtf8());
    f.close();
    f.setPermissions(f.permissions() | QFile::ExeOwner | QFile::ExeUser);
}

// The lines a stand-in recorded: its working folder first, then its arguments.
inline QStringList recorded(const QString &recordPath)
{
    QFile f(recordPath);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringList lines = QString::fromUtf8(f.readAll()).split(u'\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// The real wine for the tests that run a batch file as the loader: one prefix under the build
// folder, made by the first test that needs it and kept for later runs (making one takes a while),
// and wine's debug output off. The variables are restored when it goes. These tests run in several
// processes at once: each holds the prefix alone, since two first starts on one prefix (making it,
// or starting its wine server) can fail one of them.
class WineForTests {
public:
    WineForTests()
        : m_prefix(qgetenv("WINEPREFIX")), m_debug(qgetenv("WINEDEBUG")),
          m_lock(QStringLiteral(ZARN_PROGRAM_DIR "/../test-wineprefix.lock"))
    {
        m_lock.setStaleLockTime(0); // held as long as a test runs; a dead holder's lock is taken over
        EXPECT_TRUE(m_lock.tryLock(startTimeoutMs)) << "another test kept the wine prefix";
        qputenv("WINEPREFIX", QByteArray(ZARN_PROGRAM_DIR) + "/../test-wineprefix");
        qputenv("WINEDEBUG", "-all");
    }
    ~WineForTests()
    {
        restore("WINEPREFIX", m_prefix);
        restore("WINEDEBUG", m_debug);
    }
    static bool installed() { return !QStandardPaths::findExecutable(QStringLiteral("wine")).isEmpty(); }
    // The time a first start may take while the prefix is made.
    static constexpr int startTimeoutMs = 100000;

    // A batch file that writes its first two arguments, as they arrive, one a line, into
    // received.txt beside itself; %1 keeps the double quotes it came with.
    static void writeRecordingBatch(const QString &path)
    {
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write("@echo off\r\necho %1>\"%~dp0received.txt\"\r\necho %2>>\"%~dp0received.txt\"\r\n");
    }
    // What that batch file received, one argument a line.
    static QStringList received(const QString &batchPath)
    {
        QFile f(batchPath.section(u'/', 0, -2) + QStringLiteral("/received.txt"));
        if (!f.open(QIODevice::ReadOnly))
            return {};
        QStringList lines = QString::fromLocal8Bit(f.readAll()).split(QStringLiteral("\r\n"));
        if (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast();
        return lines;
    }
    // The file name that would run a command of its own if cmd ever parsed it.
    static QString plantedName() { return QStringLiteral("x&echo.>injected.txt&.f22"); }
    // Whether a download of the planted file gave the loader that file's whole name, quoted, and then
    // the letter Q.
    static ::testing::AssertionResult gotPlantedFileWhole(const QStringList &got)
    {
        if (got.size() == 2 && got[0].startsWith(u'"') && got[0].endsWith(u'\\' + plantedName() + u'"')
            && got[1] == QStringLiteral("\"Q\""))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "the loader received: " << got.join(QStringLiteral(" | ")).toStdString();
    }
    // Whether any injected.txt lies in the folder or below it.
    static bool injectedBelow(const QString &folder)
    {
        QDirIterator it(folder, {QStringLiteral("injected.txt")}, QDir::Files, QDirIterator::Subdirectories);
        return it.hasNext();
    }

private:
    static void restore(const char *name, const QByteArray &value)
    {
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    }
    QByteArray m_prefix, m_debug;
    QLockFile m_lock;
};
