/*
 * Turns a command into a plan and runs the plan. plan finds the program, checks the working folder
 * and, where needed, puts wine in front; for batch files it also moves the arguments into
 * environment variables. Errors travel in the plan as a number and a description instead of being
 * raised. startDetached and ShellAndWait accept either a command or an existing plan, and both
 * give it to a QProcess through prepare, so the variables added for a batch file always reach the
 * process.
 */
#include "platform/Process.h"

#include "shared/ErrorTrace.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>

namespace {
// The original command is kept so callers can see what was asked for; a detail string takes the
// place of the standard description.
ProcessPlan failure(const ProcessCommand &command, int number, const QString &detail = {})
{
    ProcessPlan p;
    p.command = command;
    p.errorNumber = number;
    p.errorDescription = detail.isEmpty() ? Process::errorDescription(number) : detail;
    return p;
}

// A Windows-form path such as C:\Games\x.exe or a name holding backslashes: only wine reads it.
bool isWindowsFormPath(const QString &s)
{
    // Matches a drive letter with a colon, such as "C:x", or any backslash, such as
    // "Games\\x.exe"; "x.exe" gives false.
    return (s.size() >= 2 && s[0].isLetter() && s[1] == u':') || s.contains(u'\\');
}

// The path of the program as it would run from the working folder, or empty when not found.
QString locateProgram(const QString &program, const QString &workingFolder)
{
    // Relative names resolve against the new process's working folder, not ours, because that is
    // where it will run.
    const QString base = workingFolder.isEmpty() ? QDir::currentPath() : workingFolder;
    if (QFileInfo(program).isAbsolute())
        return QFileInfo(program).isFile() ? program : QString();
    // A name with a slash is a relative path: "bin/run" with folder /g becomes /g/bin/run.
    if (program.contains(u'/')) {
        const QString p = QDir(base).absoluteFilePath(program);
        return QFileInfo(p).isFile() ? p : QString();
    }
    // A bare name: PATH only. A file of that name in the working folder (a download, a document
    // folder) must not run in its place.
    return QStandardPaths::findExecutable(program);
}

// `winepath -w` of an existing file or folder; anything else is passed unchanged.
QString windowsForm(const QString &arg, const QString &winepath)
{
    // Relative or missing paths are returned unchanged, and so is every argument when winepath
    // isn't installed.
    if (winepath.isEmpty() || !QFileInfo(arg).isAbsolute() || !QFileInfo::exists(arg))
        return arg;
    QProcess p;
    p.start(winepath, {QStringLiteral("-w"), arg});
    // Gives winepath 30 seconds. If it fails or runs too long, it is killed and reaped, and the
    // argument is passed on as it was.
    if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        p.kill();
        p.waitForFinished(1000);
        return arg;
    }
    const QString out = QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
    return out.isEmpty() ? arg : out;
}

bool isBatchFile(const QString &program)
{
    return program.endsWith(QStringLiteral(".bat"), Qt::CaseInsensitive)
           || program.endsWith(QStringLiteral(".cmd"), Qt::CaseInsensitive);
}

// A character cmd would still act on inside double quotes (or that would end them), if any.
QChar unsafeInBatchArgument(const QString &arg)
{
    for (const QChar c : arg)
        if (c == u'"' || c == u'%' || c == u'\r' || c == u'\n' || c == QChar(0))
            return c;
    return {};
}

ProcessPlan wineFor(const ProcessCommand &command, const QString &program)
{
    const QString wine = QStandardPaths::findExecutable(QStringLiteral("wine"));
    if (wine.isEmpty())
        return failure(command, ErrNo::InvalidCall,
                       QStringLiteral("%1 is a Windows program and wine is not installed").arg(command.program));
    const QString winepath = QStandardPaths::findExecutable(QStringLiteral("winepath"));
    ProcessPlan p;
    p.command.program = wine;
    p.command.workingFolder = command.workingFolder;
    p.command.environment = command.environment;
    QStringList args;
    if (isBatchFile(program)) {
        // cmd expands %NAME% before it looks for "&" and the like, and never looks into the
        // quotes of the value it put in: the text of each argument is never parsed as a command.
        args << QStringLiteral("cmd") << QStringLiteral("/c");
        // The batch file itself is entry 0, so for "a.bat x" wine gets cmd /c %ZARN_BATCH_ARG0%
        // %ZARN_BATCH_ARG1%, and the two variables hold the quoted paths.
        QStringList batchArgs{windowsForm(program, winepath)};
        for (const QString &a : command.arguments)
            batchArgs << windowsForm(a, winepath);
        for (qsizetype i = 0; i < batchArgs.size(); ++i) {
            const QChar bad = unsafeInBatchArgument(batchArgs[i]);
            if (!bad.isNull()) {
                const QString shown = bad.unicode() < 0x20 ? QStringLiteral("a line break or NUL")
                                                            : QStringLiteral("\"%1\"").arg(bad);
                return failure(command, ErrNo::InvalidCall,
                               QStringLiteral("%1 cannot be passed to the batch file %2: it holds %3, which "
                                              "the Windows command processor would act on. Rename it and "
                                              "try again.")
                                   .arg(i == 0 ? command.program : command.arguments[i - 1], command.program, shown));
            }
            const QString name = QStringLiteral("ZARN_BATCH_ARG%1").arg(i);
            // Added to the copy of the caller's environment; prepare places these on top of the
            // system environment.
            p.command.environment.append({name, u'"' + batchArgs[i] + u'"'});
            args << u'%' + name + u'%';
        }
    } else {
        args << program;
        for (const QString &a : command.arguments)
            args << windowsForm(a, winepath);
    }
    p.command.arguments = args;
    return p;
}

}

ProcessCommand Process::fromCommandLine(const QString &commandLine, const QString &workingFolder)
{
    ProcessCommand c;
    // An empty command line leaves the program empty, which plan then reports as FileNotFound.
    QStringList parts = QProcess::splitCommand(commandLine);
    if (!parts.isEmpty())
        c.program = parts.takeFirst();
    c.arguments = parts;
    c.workingFolder = workingFolder;
    return c;
}

bool Process::isWindowsProgramName(const QString &program)
{
    for (const char *ext : {".exe", ".bat", ".cmd", ".com"})
        if (program.endsWith(QLatin1String(ext), Qt::CaseInsensitive))
            return true;
    return false;
}

ProcessPlan Process::plan(const ProcessCommand &command)
{
    if (command.program.trimmed().isEmpty())
        return failure(command, ErrNo::FileNotFound);
    // A working folder that is given must be an existing folder; an empty one means ours.
    if (!command.workingFolder.isEmpty() && !QFileInfo(command.workingFolder).isDir())
        return failure(command, ErrNo::PathNotFound);

    const QString program = locateProgram(command.program, command.workingFolder);
    if (program.isEmpty()) {
        // Only wine can read a Windows-form path; it reports a missing program itself.
        if (isWindowsProgramName(command.program) && isWindowsFormPath(command.program)
            && !QStandardPaths::findExecutable(QStringLiteral("wine")).isEmpty())
            return wineFor(command, command.program);
        return failure(command, ErrNo::FileNotFound);
    }
    // A file with the execute bit runs directly under its resolved path, keeping the arguments,
    // folder and environment.
    if (QFileInfo(program).isExecutable()) {
        ProcessPlan p;
        p.command = command;
        p.command.program = program;
        return p;
    }
    // For example, a found game.exe without the execute bit runs through wine.
    if (isWindowsProgramName(program))
        return wineFor(command, program);
    return failure(command, ErrNo::InvalidCall,
                   QStringLiteral("%1 is not a program that can run").arg(command.program));
}

void Process::prepare(QProcess &proc, const ProcessCommand &planned)
{
    proc.setProgram(planned.program);
    proc.setArguments(planned.arguments);
    if (!planned.workingFolder.isEmpty())
        proc.setWorkingDirectory(planned.workingFolder);
    // With no added variables, QProcess keeps its default environment; added entries with the same
    // name overwrite what the system gives.
    if (!planned.environment.isEmpty()) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const auto &[name, value] : planned.environment)
            env.insert(name, value);
        proc.setProcessEnvironment(env);
    }
}

bool Process::startDetached(const ProcessCommand &command, int *errorNumber, QString *errorDescription)
{
    return startDetached(plan(command), errorNumber, errorDescription);
}

bool Process::startDetached(const ProcessPlan &planned, int *errorNumber, QString *errorDescription)
{
    // A copy, so a failed start can replace it with an InvalidCall failure that keeps the planned
    // command.
    ProcessPlan p = planned;
    if (p.ok()) {
        QProcess proc;
        prepare(proc, p.command);
        if (!proc.startDetached())
            p = failure(p.command, ErrNo::InvalidCall);
    }
    // On success the outputs receive 0 and the plan's empty description.
    if (errorNumber)
        *errorNumber = p.errorNumber;
    if (errorDescription)
        *errorDescription = p.errorDescription;
    return p.ok();
}

QString Process::errorDescription(int number)
{
    switch (number) {
    case 0: return {};
    case ErrNo::InvalidCall: return QStringLiteral("Invalid procedure call or argument");
    case ErrNo::Overflow: return QStringLiteral("Overflow");
    case ErrNo::OutOfRange: return QStringLiteral("Subscript out of range");
    case ErrNo::TypeMismatch: return QStringLiteral("Type mismatch");
    case ErrNo::FileNotFound: return QStringLiteral("File not found");
    case ErrNo::PermissionDenied: return QStringLiteral("Permission denied");
    case ErrNo::FileAccess: return QStringLiteral("Path/File access error");
    case ErrNo::PathNotFound: return QStringLiteral("Path not found");
    default: return QStringLiteral("Error %1").arg(number);
    }
}

int ShellAndWait(const ProcessCommand &command, int windowStyle, int timeoutMs)
{
    return ShellAndWait(Process::plan(command), windowStyle, timeoutMs);
}

int ShellAndWait(const ProcessPlan &p, int windowStyle, int timeoutMs)
{
    Q_UNUSED(windowStyle); // every program starts in a normal window with the focus
    // For example, FileNotFound (53) returns -2147221451.
    if (!p.ok())
        return ShellResult::StartFailed + p.errorNumber;

    // Owned by nobody while it runs past a time-out: it deletes itself when the program ends, so
    // the program is never killed by us.
    auto *proc = new QProcess;
    Process::prepare(*proc, p.command);
    // The program's output and input share this process's terminal.
    proc->setProcessChannelMode(QProcess::ForwardedChannels);
    proc->setInputChannelMode(QProcess::ForwardedInputChannel);
    proc->start();
    if (!proc->waitForStarted(30000)) {
        delete proc;
        return ShellResult::StartFailed + ErrNo::InvalidCall;
    }

    // A negative time-out waits with no limit.
    const QDeadlineTimer deadline = timeoutMs < 0 ? QDeadlineTimer(QDeadlineTimer::Forever)
                                                  : QDeadlineTimer(timeoutMs);
    // Paint while waiting, but take no input and run no timers: nothing of ours runs meanwhile.
    const auto flags = QEventLoop::ExcludeUserInputEvents | QEventLoop::X11ExcludeTimers;
    for (;;) {
        // Without an application object, the loop just waits in slices.
        if (QCoreApplication::instance())
            QCoreApplication::processEvents(flags);
        // This comes before the deadline check, so a program that has ended is reported Ended even
        // once the time is up.
        if (proc->state() == QProcess::NotRunning) {
            delete proc;
            return ShellResult::Ended;
        }
        if (deadline.hasExpired())
            break;
        const qint64 left = deadline.remainingTime();
        // Slices of at most 40 ms keep the windows painting; a shorter remaining time shortens the
        // last slice, and a negative one (no limit) uses 40.
        const int slice = left < 0 ? 40 : int(std::min<qint64>(40, left));
        if (proc->waitForFinished(slice)) {
            delete proc;
            return ShellResult::Ended;
        }
        // waitForFinished also returns false when the program ended before the wait began, so the
        // state is checked again.
        if (proc->state() == QProcess::NotRunning) {
            delete proc;
            return ShellResult::Ended;
        }
    }
    // deleteLater only deletes the process object once an event loop runs after the program ends.
    QObject::connect(proc, &QProcess::finished, proc, &QObject::deleteLater);
    return ShellResult::TimedOut;
}

int ShellAndWait(const QString &commandLine, int windowStyle, int timeoutMs)
{
    return ShellAndWait(Process::fromCommandLine(commandLine), windowStyle, timeoutMs);
}
