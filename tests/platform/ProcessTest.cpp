/*
 * Checks how programs are started. ShellAndWait returns Ended, TimedOut or a StartFailed-based
 * code. Process::plan turns a ProcessCommand into a ProcessPlan, sending Windows programs through
 * wine and batch files through cmd with quoted arguments passed in the environment.
 * Process::startDetached starts a program without waiting and reports errors through
 * out-parameters. The tests build throwaway shell scripts with writeScript and control which
 * programs can be found by narrowing PATH with PathPrefix, whose destructor restores the old
 * value.
 */
#include "platform/Process.h"
#include "shared/ErrorTrace.h"
#include "TestSupport.h"
#include "launcher/LauncherTestSupport.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include <unistd.h>

namespace {
void writeScript(const QString &path, const QByteArray &body)
{
    writeBytes(path, "#!/bin/sh\n" + body);
    // Owner-only read, write and execute, so the shebang line lets the script run directly by
    // path.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// Puts a folder in front of PATH for the lifetime of the object.
class PathPrefix {
public:
    explicit PathPrefix(const QString &folder, bool only = false) : m_old(qgetenv("PATH"))
    {
        // With only set, PATH becomes just this folder, so no system program can be found by bare
        // name. Otherwise the folder is searched first and the old PATH after it.
        qputenv("PATH", only ? folder.toLocal8Bit() : folder.toLocal8Bit() + ':' + m_old);
    }
    // Restores the value saved at construction. A PATH that was unset comes back as an empty one.
    ~PathPrefix() { qputenv("PATH", m_old); }

private:
    QByteArray m_old;
};

// Counts paint events so a test can see whether the event loop delivered paints during a wait.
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
    // Pins the combined code for a missing program to a fixed signed value, so any change to
    // StartFailed or to that error number shows up here.
    EXPECT_EQ(ShellResult::StartFailed + 53, -2147221451);
    // A single string is also accepted and split as a whole command line.
    EXPECT_EQ(ShellAndWait(QStringLiteral("sh -c \"exit 0\""), 6, -1), ShellResult::Ended);
}

TEST(ShellAndWait, TimeOutLeavesTheProgramRunning)
{
    TempProgramFolder dir;
    const QString flag = dir.file("go");
    const QString alive = dir.file("alive");
    // Runs until the test lets it end; then proves it was still running by writing a file.
    const QString script = QStringLiteral("while [ ! -e '%1' ]; do sleep 0.02; done; echo yes > '%2'").arg(flag, alive);
    // With a 300 ms limit the script is still looping, so TimedOut is returned. Writing the flag
    // afterwards and then seeing the alive file proves the child kept running after the timeout.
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
    // ./tool resolves against the given working folder rather than ours. The check below compares
    // canonical paths so that a symlinked temporary folder still matches.
    EXPECT_EQ(ShellAndWait({"./tool", {}, dir.file("work")}, 6, -1), ShellResult::Ended);
    EXPECT_EQ(readBytes(dir.file("work/where.txt")).trimmed(), QDir(dir.file("work")).canonicalPath().toLocal8Bit());
    EXPECT_EQ(QDir::currentPath(), before);

    // A user's command line is split, never given to a shell.
    writeScript(dir.file("work/args"), "printf '%s\\n' \"$@\" > args.txt\n");
    EXPECT_EQ(ShellAndWait(Process::fromCommandLine(QStringLiteral("./args \"a b\" ; echo $HOME >x"), dir.file("work"))),
              ShellResult::Ended);
    // Each token arrives as its own argument: the quoted "a b" stays whole, and ;, echo, $HOME and
    // >x reach the script literally instead of being run, expanded or redirected.
    EXPECT_EQ(readBytes(dir.file("work/args.txt")), QByteArray("a b\n;\necho\n$HOME\n>x\n"));
}

TEST(ShellAndWait, PaintsButRunsNoTimersWhileWaiting)
{
    PaintCounter w;
    w.resize(100, 100);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    // Flushes pending paints so the count afterwards reflects only painting done during the wait.
    QTest::qWait(0);
    w.paints = 0;
    bool fired = false;
    QTimer timer;
    timer.setSingleShot(true);
    timer.setInterval(1);
    QObject::connect(&timer, &QTimer::timeout, [&] { fired = true; });
    timer.start();
    w.update();
    // The 1 ms timer is due long before the 100 ms child ends, yet it must stay unfired until the
    // test's own wait afterwards, while the update requested above is painted during the call.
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
    writeScript(bin.filePath("wine"),
                QStringLiteral("printf '%s\\n' \"$@\" \"$ZARN_BATCH_ARG0\" > '%1'\n").arg(log).toLocal8Bit());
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
    // The program path goes to wine unconverted, the existing file argument is converted through
    // winepath, and "Q" passes unchanged.
    EXPECT_EQ(p.command.arguments, QStringList({dir.file("Loader.EXE"), winFile, "Q"}));
    EXPECT_EQ(p.command.workingFolder, dir.path());

    EXPECT_EQ(ShellAndWait({dir.file("start.bat"), {}, {}}), ShellResult::Ended);
    QString winBat = "Z:" + dir.file("start.bat");
    winBat.replace('/', '\\');
    // A batch file runs as cmd /c with a reference to ZARN_BATCH_ARG0. That variable holds the
    // batch path in quotes and in Windows form, and the log shows both the literal reference and
    // its value.
    EXPECT_EQ(readBytes(log), ("cmd\n/c\n%ZARN_BATCH_ARG0%\n\"" + winBat + "\"\n").toLocal8Bit());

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
    // With PATH holding only an empty folder there is no wine. An existing .exe then fails with
    // InvalidCall and a message that does not call it missing, while a drive-letter path is
    // reported as FileNotFound.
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
    // A missing program and a missing working folder are told apart by their error numbers, and
    // both descriptions mention "found".
    EXPECT_FALSE(Process::startDetached({"true", {}, dir.file("gone")}, &number, &description));
    EXPECT_EQ(number, ErrNo::PathNotFound);
    EXPECT_TRUE(description.contains("found"));

    writeScript(dir.file("game"), "echo started > ran.txt\n");
    // On success the error number is reset to 0.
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

TEST(Process, BareNamesAreLookedUpInPathOnly)
{
    // A file of the program's name in the working folder, or in the folder we run in, is never
    // what runs: only PATH is searched, as a shell does.
    QTemporaryDir bin;
    TempProgramFolder dir;
    writeScript(dir.file("tool"), "echo planted > planted.txt\n");
    writeBytes(dir.file("game.exe"), "MZ");
    const QString before = QDir::currentPath();
    QDir::setCurrent(dir.path());
    PathPrefix path(bin.path(), true);
    // Tried with the working folder set and with none. The current folder is dir as well, so
    // neither place may supply tool or game.exe.
    for (const QString &folder : {dir.path(), QString()}) {
        EXPECT_EQ(Process::plan({"tool", {}, folder}).errorNumber, ErrNo::FileNotFound);
        EXPECT_EQ(Process::plan({"game.exe", {}, folder}).errorNumber, ErrNo::FileNotFound);
        EXPECT_EQ(ShellAndWait({"tool", {}, folder}), ShellResult::StartFailed + ErrNo::FileNotFound);
    }
    // The planted script never ran, so no attempt fell back to the working or current folder.
    EXPECT_FALSE(QFile::exists(dir.file("planted.txt")));
    writeScript(bin.filePath("tool"), "echo from-path > from-path.txt\n");
    const ProcessPlan p = Process::plan({"tool", {}, dir.path()});
    ASSERT_TRUE(p.ok());
    EXPECT_EQ(p.command.program, bin.filePath("tool"));
    QDir::setCurrent(before);
}

TEST(Process, BatchFileArgumentsReachCmdQuotedThroughTheEnvironment)
{
    QTemporaryDir bin;
    TempProgramFolder dir;
    writeScript(bin.filePath("wine"), "true\n");
    writeBytes(dir.file("load.bat"), "@echo off\r\n");
    writeBytes(dir.file("load.CMD"), "@echo off\r\n");
    PathPrefix path(bin.path(), true); // no winepath: arguments go as they are
    const QString name = "x&echo.>injected.txt&.f22";
    // Both extensions count as batch files, whatever their letter case.
    for (const QString &batch : {dir.file("load.bat"), dir.file("load.CMD")}) {
        // Each argument becomes a %ZARN_BATCH_ARGn% reference on cmd's line, with its value quoted
        // in the environment. This keeps &, |, ^, < and parentheses inside quotes, and an empty
        // argument becomes a pair of quotes.
        const ProcessPlan p = Process::plan({batch, {name, "My (2) a|b^c<d.f22", ""}, dir.path()});
        ASSERT_TRUE(p.ok()) << p.errorDescription.toStdString();
        EXPECT_EQ(p.command.arguments,
                  QStringList({"cmd", "/c", "%ZARN_BATCH_ARG0%", "%ZARN_BATCH_ARG1%", "%ZARN_BATCH_ARG2%",
                               "%ZARN_BATCH_ARG3%"}));
        const QList<std::pair<QString, QString>> expected{{"ZARN_BATCH_ARG0", '"' + batch + '"'},
                                                          {"ZARN_BATCH_ARG1", '"' + name + '"'},
                                                          {"ZARN_BATCH_ARG2", "\"My (2) a|b^c<d.f22\""},
                                                          {"ZARN_BATCH_ARG3", "\"\""}};
        EXPECT_EQ(p.command.environment, expected);
    }
    // What cmd would still act on inside quotes is refused with a message naming the file.
    for (const QString &bad : {QString("100%.f22"), QString("%PATH%.f22"), QString("a\"&b.f22"), QString("a\nb")}) {
        // Each of these names holds a percent sign, a double quote or a line break, and the error
        // text must repeat the name.
        const ProcessPlan p = Process::plan({dir.file("load.bat"), {bad}, dir.path()});
        EXPECT_EQ(p.errorNumber, ErrNo::InvalidCall) << bad.toStdString();
        EXPECT_TRUE(p.errorDescription.contains(bad)) << p.errorDescription.toStdString();
    }
    // A Windows program other than a batch file gets its arguments as they are.
    writeBytes(dir.file("load.exe"), "MZ");
    const ProcessPlan exe = Process::plan({dir.file("load.exe"), {name}, dir.path()});
    ASSERT_TRUE(exe.ok());
    // The same hostile name is passed as it is, and no environment is added.
    EXPECT_EQ(exe.command.arguments, QStringList({dir.file("load.exe"), name}));
    EXPECT_TRUE(exe.command.environment.isEmpty());
}

TEST(Process, ABatchLoaderThroughWineGetsTheFileNameWholeAndRunsNothingElse)
{
    if (!WineForTests::installed())
        GTEST_SKIP() << "wine is not installed: the batch file cannot be run";
    WineForTests wine;
    TempProgramFolder dir;
    WineForTests::writeRecordingBatch(dir.file("loader.bat"));
    const QString planted = WineForTests::plantedName();
    const QString spaced = "My (2) a&b^c.f22";
    const int result = ShellAndWait({dir.file("loader.bat"), {planted, spaced}, dir.path()}, 6, WineForTests::startTimeoutMs);
    ASSERT_EQ(result, ShellResult::Ended);
    // The batch sees each name as one quoted argument, and the planted name never spawns the file
    // it tries to create.
    EXPECT_EQ(WineForTests::received(dir.file("loader.bat")), QStringList({'"' + planted + '"', '"' + spaced + '"'}));
    EXPECT_FALSE(QFile::exists(dir.file("injected.txt")));
    // Exactly two files means nothing besides the batch file and its recording appeared.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::NoDotAndDotDot).size(), 2); // the batch and its output
}

// A plan's environment goes with it to every runner: planned once and run as planned, or planned
// again from what the plan holds.
TEST(Process, APlanKeepsItsEnvironmentWhereverItRuns)
{
    TempProgramFolder dir;
    // Writing to a .tmp file and renaming it makes the output appear complete, so a wait that sees
    // the file never reads a partial write.
    writeScript(dir.file("env.sh"), "echo \"$ZARN_TEST_VALUE\" > \"$1.tmp\" && mv \"$1.tmp\" \"$1\"\n");
    ProcessCommand command{dir.file("env.sh"), {}, dir.path(), {{"ZARN_TEST_VALUE", "a&b \"c\""}}};
    const auto out = [&](const char *name) { return dir.file(QString::fromLatin1(name)); };
    command.arguments = {out("plan.txt")};
    const ProcessPlan p = Process::plan(command);
    ASSERT_TRUE(p.ok());
    EXPECT_EQ(ShellAndWait(p), ShellResult::Ended);
    command.arguments = {out("replanned.txt")};
    // Planning the command a plan already holds must keep the environment, since the test expects
    // it to survive two rounds.
    EXPECT_EQ(ShellAndWait(Process::plan(Process::plan(command).command).command), ShellResult::Ended);
    command.arguments = {out("detached.txt")};
    // The detached run gets the same variable, with its quote and ampersand intact.
    ASSERT_TRUE(Process::startDetached(Process::plan(command)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(out("detached.txt")); }, 20000));
    for (const char *name : {"plan.txt", "replanned.txt", "detached.txt"})
        EXPECT_EQ(readBytes(out(name)), "a&b \"c\"\n") << name;
}
