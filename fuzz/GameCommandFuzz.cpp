// libFuzzer target for the command lines of the games and the custom applications in Zarn.ini: the
// command each would start, built as the Editor builds it (GameLaunch::game, AppsMenu::customApp)
// and planned as every start plans it (Process::plan), without starting anything. Whatever the
// file holds, what would start is the stored program with its own arguments, as a model of the
// target's own sees them:
//   - the command line splits as QProcess::splitCommand's documented rule has it (blanks separate,
//     double quotes group, three of them stand for one);
//   - a program run directly is the file the stored program names (a bare name from PATH only),
//     with exactly the stored arguments, in the stored (or the program's own) folder;
//   - a Windows program runs through wine with the same arguments; a batch file through wine's
//     cmd, whose command line, read by a model of cmd (its /c quote rule, %NAME% expanded once from
//     the environment handed over, & | < > ^ and line breaks outside quotes, blanks , ; = between
//     arguments), gives the batch file exactly the stored program and arguments, and nothing to
//     act on.
// So is the download before a game: Thrustmaster's loader (B50LoadPath, a path, not a command
// line) given the game's joystick file as stored and "Q" in quiet mode.
// The files a command names are made in a folder of the target's own ("<S>" in the input stands
// for it): batch files, .exe and .com files, a program and a text file, folders whose names hold
// "%", "&" and a quote; PATH holds only a stand-in for wine (never run) and no winepath, so no
// process is started. (The current folder stays: libFuzzer names its files relative to it.)
//   scripts/fuzz.sh GameCommandFuzz 300
//
// Input: Zarn.ini's bytes.
#include "app/AppState.h"
#include "editor/rules/AppsMenu.h"
#include "editor/rules/GameStartPlan.h"
#include "platform/Process.h"
#include "settings/PreviousFiles.h"
#include "settings/Settings.h"
#include "shared/GameLaunch.h"

#include "OwnIniReader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {
[[noreturn]] void finding(const char *what)
{
    fprintf(stderr, "finding: %s\n", what);
    abort();
}

struct Sandbox {
    QTemporaryDir dir{(QFileInfo(QStringLiteral("/dev/shm")).isDir() ? QStringLiteral("/dev/shm") : QDir::tempPath())
                      + QStringLiteral("/zarn-command-XXXXXX")};
    QString root, bin, wine, ini;

    Sandbox()
    {
        root = dir.path();
        bin = root + QStringLiteral("/bin");
        wine = bin + QStringLiteral("/wine");
        ini = root + QStringLiteral("/Zarn.ini");
        // Programs: the x bit makes a file one that runs by itself; the others need wine.
        const struct {
            const char *path;
            bool executable;
        } files[] = {{"bin/wine", true},           {"Games/run game.bat", false}, {"Games/SETUP.CMD", false},
                     {"Games/g.exe", false},       {"Games/t.com", false},        {"Games/play", true},
                     {"Games/doc.txt", false},     {"Games/50%/x.bat", false},    {"Games/a&b/y.bat", false},
                     {"Games/q\"x/z.bat", false},  {"Games/exec.bat", true},      {"Games/sub dir/go.exe", false},
                     {"Games/caret^/w.cmd", false}, {"Games/f 1.b50", false},     {"Games/50%/j.b50", false},
                     {"Games/a&b/k&.b50", false},  {"Games/q\"x/j.b50", false}};
        for (const auto &f : files) {
            const QString path = root + u'/' + QString::fromUtf8(f.path);
            QDir().mkpath(QFileInfo(path).path());
            QFile file(path);
            if (!file.open(QIODevice::WriteOnly) || file.write("#!/bin/false\n") < 0)
                finding("cannot make the target's files");
            file.close();
            if (f.executable)
                file.setPermissions(file.permissions() | QFileDevice::ExeOwner | QFileDevice::ExeUser);
        }
        qputenv("PATH", bin.toUtf8());
    }
};

Sandbox &sandbox()
{
    static Sandbox s;
    return s;
}

// QProcess::splitCommand's documented rule, written anew: blanks outside double quotes separate
// tokens, a double quote starts or ends a quoted run, three in a row stand for one quote, and
// empty tokens are dropped.
QStringList splitModel(const QString &line)
{
    QStringList tokens;
    QString token;
    bool quoted = false;
    for (qsizetype i = 0; i < line.size();) {
        if (line[i] == u'"') {
            qsizetype run = 0;
            while (i < line.size() && line[i] == u'"') {
                ++run;
                ++i;
            }
            token += QString(run / 3, u'"');
            if (run % 3 == 1)
                quoted = !quoted;
            continue;
        }
        if (!quoted && line[i].isSpace()) {
            if (!token.isEmpty())
                tokens << token;
            token.clear();
        } else {
            token += line[i];
        }
        ++i;
    }
    if (!token.isEmpty())
        tokens << token;
    return tokens;
}

bool endsWithAny(const QString &s, std::initializer_list<const char *> exts)
{
    const QString lower = s.toLower();
    for (const char *e : exts)
        if (lower.endsWith(QLatin1String(e)))
            return true;
    return false;
}

// The command line wine hands a Windows program for an argument list: the usual Windows quoting
// (an argument with blanks or quotes, or an empty one, in quotes; a quote and the backslashes
// before it escaped).
QString windowsCommandLine(const QStringList &args)
{
    QStringList parts;
    for (const QString &a : args) {
        if (!a.isEmpty() && !a.contains(u' ') && !a.contains(u'\t') && !a.contains(u'"')) {
            parts << a;
            continue;
        }
        QString q = QStringLiteral("\"");
        qsizetype backslashes = 0;
        for (const QChar c : a) {
            if (c == u'\\') {
                ++backslashes;
            } else if (c == u'"') {
                q += QString(backslashes + 1, u'\\');
                backslashes = 0;
            } else {
                backslashes = 0;
            }
            q += c;
        }
        q += QString(backslashes, u'\\') + u'"';
        parts << q;
    }
    return parts.join(u' ');
}

// What a batch file gets as its arguments (%0, %1, ... with their enclosing quotes taken off, as
// %~n gives them) when cmd /c runs this command line, the environment handed over added to
// cmd's. Fails with a finding where cmd would do anything but run the one batch file.
QStringList batchArgumentsModel(QString line, const QList<std::pair<QString, QString>> &environment)
{
    // cmd /c: a line that starts with a quote may lose its first and last quote.
    const qsizetype firstChar = [&] {
        qsizetype i = 0;
        while (i < line.size() && (line[i] == u' ' || line[i] == u'\t'))
            ++i;
        return i;
    }();
    if (firstChar < line.size() && line[firstChar] == u'"')
        finding("the line cmd /c reads starts with a quote, which cmd may strip");
    // %NAME% is expanded once, the values not read again. A % that names no variable handed over
    // would be filled from the user's environment.
    QString expanded;
    for (qsizetype i = 0; i < line.size(); ++i) {
        if (line[i] != u'%') {
            expanded += line[i];
            continue;
        }
        const qsizetype close = line.indexOf(u'%', i + 1);
        if (close < 0)
            finding("a lone % reaches cmd");
        const QString name = line.mid(i + 1, close - i - 1);
        bool known = false;
        for (const auto &[n, v] : environment)
            if (n.compare(name, Qt::CaseInsensitive) == 0) {
                expanded += v;
                known = true;
                break;
            }
        if (!known)
            finding("cmd would expand a variable not handed over");
        i = close;
    }
    QStringList args;
    QString token;
    bool inToken = false, quoted = false;
    for (const QChar c : expanded) {
        if (c == u'\r' || c == u'\n' || c == QChar(0))
            finding("a line break or NUL reaches cmd");
        if (c == u'"') {
            quoted = !quoted;
            token += c;
            inToken = true;
            continue;
        }
        if (!quoted) {
            if (c == u'&' || c == u'|' || c == u'<' || c == u'>' || c == u'^')
                finding("a character cmd acts on reaches it outside quotes");
            if (c == u' ' || c == u'\t' || c == u',' || c == u';' || c == u'=') {
                if (inToken)
                    args << token;
                token.clear();
                inToken = false;
                continue;
            }
        }
        token += c;
        inToken = true;
    }
    if (quoted)
        finding("a quote left open on cmd's line");
    if (inToken)
        args << token;
    for (QString &a : args)
        if (a.size() >= 2 && a.startsWith(u'"') && a.endsWith(u'"'))
            a = a.mid(1, a.size() - 2);
    return args;
}

void mismatch(const char *what, const QString &expected, const QString &got)
{
    fprintf(stderr, "%s\n  expected: %s\n  planned:  %s\n", what, qPrintable(expected), qPrintable(got));
    finding(what);
}

// The planned start of a stored program with its arguments, run in folder.
void checkPlan(const ProcessCommand &command, const QString &folder)
{
    const Sandbox &s = sandbox();
    const ProcessPlan plan = Process::plan(command);
    if (!plan.ok()) {
        if (plan.errorDescription.isEmpty())
            finding("a start refused without a reason");
        return; // nothing starts
    }
    const ProcessCommand &run = plan.command;
    const QString &program = command.program;
    if (run.workingFolder != folder)
        mismatch("the program would run in another folder", folder, run.workingFolder);

    // The file the stored program names: a path as it stands or from the folder, a bare name from PATH.
    QString named;
    if (QFileInfo(program).isAbsolute())
        named = program;
    else if (program.contains(u'/'))
        named = QDir(folder.isEmpty() ? QDir::currentPath() : folder).absoluteFilePath(program);
    else
        named = s.bin + u'/' + program;
    const QFileInfo namedFile(named);
    const bool isWine = namedFile.isFile() && namedFile.canonicalFilePath() == QFileInfo(s.wine).canonicalFilePath();

    if (run.program != s.wine || isWine) {
        // Run directly.
        if (!namedFile.isFile() || !namedFile.isExecutable())
            mismatch("a program would run that the stored one does not name", named, run.program);
        if (QFileInfo(run.program).canonicalFilePath() != namedFile.canonicalFilePath())
            mismatch("another program would run", named, run.program);
        if (run.arguments != command.arguments)
            mismatch("the arguments would not be the stored ones", command.arguments.join(u'|'),
                     run.arguments.join(u'|'));
        if (!run.environment.isEmpty())
            finding("a program run directly gets variables of ours");
        return;
    }

    // Through wine: only a Windows program, the one named (or a Windows-form path wine looks up).
    if (!endsWithAny(program, {".exe", ".bat", ".cmd", ".com"}))
        mismatch("wine would run something that is no Windows program", program, run.arguments.join(u'|'));
    const QString expectedProgram = namedFile.isFile() ? named : program;
    const QStringList expected = QStringList{expectedProgram} + command.arguments;
    if (!endsWithAny(program, {".bat", ".cmd"})) {
        if (run.arguments != expected)
            mismatch("wine would get other arguments", expected.join(u'|'), run.arguments.join(u'|'));
        return;
    }
    if (run.arguments.size() < 2 || run.arguments[0].compare(QLatin1String("cmd"), Qt::CaseInsensitive) != 0
        || run.arguments[1].compare(QLatin1String("/c"), Qt::CaseInsensitive) != 0)
        mismatch("a batch file would not run in cmd /c", QStringLiteral("cmd|/c|..."), run.arguments.join(u'|'));
    const QStringList got = batchArgumentsModel(windowsCommandLine(run.arguments.mid(2)), run.environment);
    if (got.size() != expected.size())
        mismatch("the batch file would get other arguments", expected.join(u'|'), got.join(u'|'));
    for (qsizetype i = 0; i < got.size(); ++i) {
        // The program's own path may be handed over in either form of its folder separators.
        if (got[i] != expected[i] && !(i == 0 && QString(got[i]).replace(u'\\', u'/') == expected[i]))
            mismatch("the batch file would get other arguments", expected.join(u'|'), got.join(u'|'));
    }
}

// The split of a stored command line as a start takes it.
void checkSplit(const ProcessCommand &command, const QString &stored)
{
    const QStringList tokens = splitModel(stored);
    const QString program = tokens.isEmpty() ? QString() : tokens.first();
    const QStringList arguments = tokens.mid(1);
    if (command.program != program || command.arguments != arguments)
        mismatch("the command line splits otherwise", tokens.join(u'|'),
                 (QStringList{command.program} + command.arguments).join(u'|'));
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const Sandbox &s = sandbox();
    QByteArray file(reinterpret_cast<const char *>(data), qsizetype(size));
    file.replace("<S>", s.root.toUtf8());
    {
        QFile f(s.ini);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(file) != file.size())
            finding("cannot write Zarn.ini");
    }
    AppState &a = app();
    a.paths.IniFilePath = s.ini;
    GetOptions();
    GetGames();
    GetCustomApps();

    // The stored values, as the target's own reader finds them, are those the lists hold (where
    // they are plain ASCII: which encoding a file is read in is left to the settings code).
    const OwnIni::Reader own(file);
    const auto plainly = [](const OwnIni::Reader::Value &v) { return v.sure && !OwnIni::nonAscii(v.text); };
    const OwnIni::Reader::List games = own.list(
        QStringLiteral("Games"), QStringLiteral("GameArrayNum"),
        {QStringLiteral("GamePath"), QStringLiteral("GameName"), QStringLiteral("GameDIRPath"),
         QStringLiteral("GameJF"), QStringLiteral("GameUseJF")});
    if (games.sure && games.numbers.size() == a.games.count()) {
        for (qsizetype i = 0; i < games.firsts.size(); ++i)
            if (plainly(games.firsts[i]) && games.firsts[i].text != a.games.entries()[i].program)
                mismatch("a game's command line is read otherwise", games.firsts[i].text,
                         a.games.entries()[i].program);
    }
    for (int n = 1; n <= 4; ++n) {
        const auto v = own.value(QStringLiteral("Apps"), QStringLiteral("CustomAppPath") + QString::number(n));
        if (v && plainly(*v) && v->text != a.customApps.entries[n - 1].command)
            mismatch("an application's command line is read otherwise", v->text, a.customApps.entries[n - 1].command);
    }

    for (const GameEntry &g : a.games.entries()) {
        const GameLaunch::Step step = GameLaunch::game(g);
        if (step.failed() != !QFileInfo(g.workingFolder).isDir())
            finding("a game's folder is checked otherwise");
        if (step.failed())
            continue; // nothing starts
        checkSplit(step.command, g.program);
        if (step.command.workingFolder != g.workingFolder)
            mismatch("a game would run in another folder", g.workingFolder, step.command.workingFolder);
        checkPlan(step.command, g.workingFolder);
    }
    // The download before a game, in both modes.
    for (const GameEntry &g : a.games.entries()) {
        for (const bool quiet : {false, true}) {
            const GameLaunch::Step download =
                EditorGameStart::download(a.options.B50LoadPath, a.options.CandCCPath, g, quiet);
            if (download.failed())
                continue; // nothing starts
            QStringList arguments{g.joystickFile};
            if (quiet)
                arguments << QStringLiteral("Q");
            if (download.command.program != a.options.B50LoadPath || download.command.arguments != arguments)
                mismatch("the loader would get another program or other arguments",
                         (QStringList{a.options.B50LoadPath} + arguments).join(u'|'),
                         (QStringList{download.command.program} + download.command.arguments).join(u'|'));
            checkPlan(download.command, download.command.workingFolder);
        }
    }
    for (const CustomAppEntry &e : a.customApps.entries) {
        const ProcessCommand command = AppsMenu::customApp(e.command);
        checkSplit(command, e.command);
        // An application runs in its program's own folder when that is there.
        QString folder;
        if (command.program.contains(u'/') && QFileInfo(QFileInfo(command.program).absolutePath()).isDir())
            folder = QFileInfo(command.program).absolutePath() + u'/';
        if (command.workingFolder != folder)
            mismatch("an application would run in another folder", folder, command.workingFolder);
        checkPlan(command, folder);
    }
    return 0;
}
