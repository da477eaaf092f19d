// Starting other programs: always a program with an argument list, never through a shell. The
// working folder is handed to the new process; ours never changes. A Windows program (.exe, .bat,
// .cmd, .com) that cannot run here by itself is started through wine when wine is installed, with its
// file arguments given in the Windows form that `winepath -w` prints. A bare program name is looked
// up in PATH only, as a shell does: never in the working folder or the folder we started from.
//
// A batch file (.bat, .cmd) runs in `cmd /c`, which parses its command line again: "&", "|", "<",
// ">" and "^" in an argument would run commands. Each argument therefore reaches cmd through an
// environment variable that cmd expands to the argument in double quotes (where those characters
// are plain text), so the batch file gets every argument whole, quoted as Windows passes file names.
// An argument holding a double quote or "%" (which wine's cmd expands even inside quotes) cannot be
// passed so and is refused with a message.
#pragma once
#include <QString>
#include <QList>
#include <QStringList>

class QProcess;

#include <utility>

// Everything a start needs, carried together to every runner: a batch file's arguments live in
// the environment, so a start without it would run something else.
struct ProcessCommand {
    QString program;       // path, or a bare name looked up in PATH
    QStringList arguments;
    QString workingFolder; // empty: this process's current folder
    QList<std::pair<QString, QString>> environment = {}; // variables added to ours for the program
};

// What is really started for a command, or why it cannot be: errorNumber 0 means it can start.
struct ProcessPlan {
    // Not brace-built, so a command written as {program, arguments, folder} is never taken for a plan.
    ProcessPlan() = default;
    ProcessCommand command; // wine, converted arguments and their variables already applied
    int errorNumber = 0;    // ErrNo::FileNotFound, ErrNo::PathNotFound, ErrNo::InvalidCall
    QString errorDescription;
    bool ok() const { return errorNumber == 0; }
};

namespace Process {
// Splits a command line the user configured (games, custom applications) into program and
// arguments the way QProcess::splitCommand does: blanks separate, double quotes group.
ProcessCommand fromCommandLine(const QString &commandLine, const QString &workingFolder = {});

// True for a name ending in .exe, .bat, .cmd or .com (any case).
bool isWindowsProgramName(const QString &program);

// Resolves the program, checks the working folder and puts wine in front where needed.
ProcessPlan plan(const ProcessCommand &command);

// Starts without waiting (games, custom applications, the editor from the Launcher). On failure
// returns false and fills number and description (the description of a missing file or folder
// contains "found").
bool startDetached(const ProcessCommand &command, int *errorNumber = nullptr, QString *errorDescription = nullptr);
bool startDetached(const ProcessPlan &plan, int *errorNumber = nullptr, QString *errorDescription = nullptr);

// Gives a QProcess the planned program, arguments, working folder and environment; the one way a
// plan reaches a QProcess that the caller starts and watches itself.
void prepare(QProcess &process, const ProcessCommand &planned);

// The description that goes with an error number of ErrNo.
QString errorDescription(int number);
}

// Results of ShellAndWait.
namespace ShellResult {
constexpr int Ended = 0;
constexpr int TimedOut = 258;               // the time-out passed; the program goes on running
constexpr int WaitFailed = -1;
constexpr int StartFailed = -2147221504;    // plus the error number: StartFailed + 53, file not found
}

// Starts the command in a normal window and waits until it ends or timeoutMs passes (negative:
// no limit). The window style is accepted and not used. While it waits, the program's windows
// still paint, but neither user input nor timers are handled. A command that cannot start
// returns ShellResult::StartFailed + the error number at once.
int ShellAndWait(const ProcessCommand &command, int windowStyle = 6, int timeoutMs = -1);
// The same for a command already planned (a failed plan returns StartFailed + its number).
int ShellAndWait(const ProcessPlan &plan, int windowStyle = 6, int timeoutMs = -1);
// The same for a command line as one string, split by Process::fromCommandLine.
int ShellAndWait(const QString &commandLine, int windowStyle = 6, int timeoutMs = -1);
