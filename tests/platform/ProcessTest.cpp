#include "platform/Process.h"
#include "shared/ErrorTrace.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

namespace {
void writeScript(const QString &path, const QByteArray &body)
{
    writeBytes(path, "#!/bin/sh\n" + body);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// Puts a folder in front of PATH for the lifetime of the object.
class PathPrefix {
public:
    explicit PathPrefix(const QString &folder, bool only = false) : m_old(qgetenv("PATH"))
    {
        qputenv("PATH", only ? folder.toLocal8Bit() : folder.toLocal8Bit() + ':' + m_old);
    }
    ~PathPrefix() { qputenv("PATH", m_old); }

private:
    QByteArray m_old;
};

class PaintCounter : public QWidget {
public:
    int paints = 0;

protected:
    void paintEvent(QPaintEvent *) override
    {
        ++paints;
        QPainter(this).fillRect(rect(), Qt::white);
    }
};
}

TEST(ShellAndWait, ResultCodes)
{
    TempProgramFolder dir;
    writeBytes(dir.file("plain.txt"), "not a program");
    struct Case {
        const char *name;
        ProcessCommand command;
        int expected;
    } cases[] = {
        {"ends at once", {"true", {}, {}}, ShellResult::Ended},
        {"exit code not examined", {"sh", {"-c", "exit 3"}, {}}, ShellResult::Ended},
        {"missing program", {dir.file("nothing-here"), {}, {}}, ShellResult::StartFailed + 53},
        {"missing bare name", {"zarn-no-such-program", {}, {}}, ShellResult::StartFailed + 53},
        {"empty command", {"", {}, {}}, ShellResult::StartFailed + 53},
        {"not a program", {dir.file("plain.txt"), {}, {}}, ShellResult::StartFailed + ErrNo::InvalidCall},
        {"missing working folder", {"true", {}, dir.file("no-folder")}, ShellResult::StartFailed + 76},
    };
    for (const Case &c : cases)
        for (int style : {6, 0, 9})
            EXPECT_EQ(ShellAndWait(c.command, style, -1), c.expected) << c.name << " style " << style;
    EXPECT_EQ(ShellResult::StartFailed + 53, -2147221451);
    EXPECT_EQ(ShellAndWait(QStringLiteral("sh -c \"exit 0\""), 6, -1), ShellResult::Ended);
}

TEST(ShellAndWait, TimeOutLeavesTheProgramRunning)
{
    TempProgramFolder dir;
    const QString flag = dir.file("go");
    const QString alive = dir.file("alive");
    // Runs until the test lets it end; then proves it was still running by writing a file.
    const QString script = QStringLiteral("while [ ! -e '%1' ]; do sleep 0.02; done; echo yes > '%2'").arg(flag, alive);
    EXPECT_EQ(ShellAndWait({"sh", {"-c", script}, {}}, 6, 300), ShellResult::TimedOut);
    writeBytes(flag, "");
    EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(alive); }, 20000));
}

TEST(ShellAndWait, RunsInTheGivenWorkingFolderAndKeepsOurs)
{
    TempProgramFolder dir;
    QDir().mkpath(dir.file("work"));
    const QString before = QDir::currentPath();
    writeScript(dir.file("work/tool"), "pwd > where.txt\n");
    // A bare name is looked up in the working folder first.
    EXPECT_EQ(ShellAndWait({"tool", {}, dir.file("work")}, 6, -1), ShellResult::Ended);
    EXPECT_EQ(readBytes(dir.file("work/where.txt")).trimmed(), QDir(dir.file("work")).canonicalPath().toLocal8Bit());
    EXPECT_EQ(QDir::currentPath(), before);

    // A user's command line is split, never given to a shell.
    writeScript(dir.file("work/args"), "printf '%s\\n' \"$@\" > args.txt\n");
    EXPECT_EQ(ShellAndWait(Process::fromCommandLine(QStringLiteral("./args \"a b\" ; echo $HOME >x"), dir.file("work"))),
              ShellResult::Ended);
    EXPECT_EQ(readBytes(dir.file("work/args.txt")), QByteArray("a b\n;\necho\n$HOME\n>x\n"));
}

TEST(ShellAndWait, PaintsButRunsNoTimersWhileWaiting)
{
    PaintCounter w;
    w.resize(100, 100);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    QTest::qWait(0);
    w.paints = 0;
    bool fired = false;
    QTimer timer;
    timer.setSingleShot(true);
    timer.setInterval(1);
    QObject::connect(&timer, &QTimer::timeout, [&] { fired = true; });
    timer.start();
    w.update();
    EXPECT_EQ(ShellAndWait({"sh", {"-c", "sleep 0.1"}, {}}, 6, -1), ShellResult::Ended);
    EXPECT_GT(w.paints, 0);
    EXPECT_FALSE(fired);
    EXPECT_TRUE(QTest::qWaitFor([&] { return fired; }, 5000));
}

TEST(Process, WindowsProgramsRunThroughWineWithWindowsPaths)
{
    QTemporaryDir bin;
    TempProgramFolder dir;
    const QString log = dir.file("wine.log");
    writeScript(bin.filePath("wine"), QStringLiteral("printf '%s\\n' \"$@\" > '%1'\n").arg(log).toLocal8Bit());
    writeScript(bin.filePath("winepath"), "echo \"Z:$2\" | tr / '\\\\'\n");
    writeBytes(dir.file("Loader.EXE"), "MZ");
    writeBytes(dir.file("start.bat"), "@echo off\r\n");
    writeBytes(dir.file("my file.f22"), "");
    PathPrefix path(bin.path());

    ProcessPlan p = Process::plan({dir.file("Loader.EXE"), {dir.file("my file.f22"), "Q"}, dir.path()});
    ASSERT_TRUE(p.ok()) << p.errorDescription.toStdString();
    EXPECT_EQ(p.command.program, bin.filePath("wine"));
    QString winFile = "Z:" + dir.file("my file.f22");
    winFile.replace('/', '\\');
    EXPECT_EQ(p.command.arguments, QStringList({dir.file("Loader.EXE"), winFile, "Q"}));
    EXPECT_EQ(p.command.workingFolder, dir.path());

    EXPECT_EQ(ShellAndWait({dir.file("start.bat"), {}, {}}), ShellResult::Ended);
    QString winBat = "Z:" + dir.file("start.bat");
    winBat.replace('/', '\\');
    EXPECT_EQ(readBytes(log), ("cmd\n/c\n" + winBat + "\n").toLocal8Bit());

    // A Windows path only wine can read goes to wine as it is.
    p = Process::plan({"C:\\TM\\f22load.exe", {}, {}});
    ASSERT_TRUE(p.ok());
    EXPECT_EQ(p.command.arguments, QStringList({"C:\\TM\\f22load.exe"}));
}

TEST(Process, WindowsProgramWithoutWineCannotStart)
{
    QTemporaryDir emptyBin;
    TempProgramFolder dir;
    writeBytes(dir.file("tool.exe"), "MZ");
    PathPrefix path(emptyBin.path(), true);
    const ProcessPlan p = Process::plan({dir.file("tool.exe"), {}, {}});
    EXPECT_EQ(p.errorNumber, ErrNo::InvalidCall);
    EXPECT_FALSE(p.errorDescription.contains("found"));
    EXPECT_EQ(Process::plan({"C:\\TM\\f22load.exe", {}, {}}).errorNumber, ErrNo::FileNotFound);
}

TEST(Process, StartDetachedReportsMissingFilesAsNotFound)
{
    TempProgramFolder dir;
    int number = 0;
    QString description;
    EXPECT_FALSE(Process::startDetached({dir.file("game"), {}, {}}, &number, &description));
    EXPECT_EQ(number, ErrNo::FileNotFound);
    EXPECT_TRUE(description.contains("found"));
    EXPECT_FALSE(Process::startDetached({"true", {}, dir.file("gone")}, &number, &description));
    EXPECT_EQ(number, ErrNo::PathNotFound);
    EXPECT_TRUE(description.contains("found"));

    writeScript(dir.file("game"), "echo started > ran.txt\n");
    EXPECT_TRUE(Process::startDetached({dir.file("game"), {}, dir.path()}, &number, &description));
    EXPECT_EQ(number, 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(dir.file("ran.txt")); }, 20000));
}

TEST(Process, CommandLinesAreSplitLikeQProcess)
{
    const ProcessCommand c = Process::fromCommandLine(QStringLiteral("\"/opt/my games/run\" -w \"a b\" c"), "/tmp");
    EXPECT_EQ(c.program, "/opt/my games/run");
    EXPECT_EQ(c.arguments, QStringList({"-w", "a b", "c"}));
    EXPECT_EQ(c.workingFolder, "/tmp");
}
