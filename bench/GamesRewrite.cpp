// A pick from a games list of 10,000 and 100,000 games (a hand-edited Zarn.ini: the editor itself
// keeps 30), as it really runs: the first pick of a process of its own (the game then starts and
// the editor ends), with the Editor loaded and its Games menu following the list.
//  - GamesFirstPick: UpdateGamesMenu of the list's last game, so that every game moves one place
//    down, until its events are handled; then the exit that follows. Each child run alternates with
//    the yardstick, a bare write of the same final bytes to a new file in the same folder, synced
//    and renamed over another. The whole file is checked after each pick: every game in its new
//    place, the count, the other sections as they were. ratio: pick median / yardstick median.
//  - GamesUnchangedPick: the pick of the game already first, which must write nothing (the file
//    keeps its inode, time and bytes), beside reading the file twice in the same process.
//  - GamesMemory: the resident size of the process once idle after the start, and once idle after
//    five picks.
#include "app/AppState.h"
#include "app/ToolWindows.h"
#include "editor/Editor.h"
#include "frame/Mum.h"
#include "platform/ProgramFolder.h"
#include "settings/PreviousFiles.h"
#include "support/ChildRuns.h"
#include "support/EditorBench.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// The games' lines, in the order of the original numbers given (numbered 1, 2, ... in that order).
QByteArray gameLines(const std::vector<int> &order)
{
    QByteArray out;
    out.reserve(qsizetype(order.size()) * 180);
    for (size_t i = 0; i < order.size(); ++i) {
        const QByteArray k = QByteArray::number(qsizetype(i) + 1);
        const QByteArray g = QByteArray::number(order[i]);
        out += "GameName" + k + "=Game number " + g + "\r\nGamePath" + k + "=/games/g" + g + "/run -x\r\nGameDIRPath" + k
            + "=/games/g" + g + "\r\nGameJF" + k + "=/games/g" + g + "/stick.b50\r\nGameUseJF" + k + "= " + g.right(1)
            + "\r\n";
    }
    return out;
}

std::vector<int> inOrder(int games)
{
    std::vector<int> order(size_t(games), 0);
    for (int n = 1; n <= games; ++n)
        order[size_t(n - 1)] = n;
    return order;
}

// The last game first, every other one place down.
std::vector<int> lastFirst(int games)
{
    std::vector<int> order = inOrder(games);
    std::rotate(order.begin(), order.end() - 1, order.end());
    return order;
}

QByteArray settingsWith(int games, const std::vector<int> &order)
{
    return "[FileLocations]\r\nFirstTimeUsed= 0\r\nShowTips=0\r\nProgramFilesPath=/home/user/Thrustmaster/\r\n"
           "[Miscellaneous]\r\nAutoSave=1\r\nUndoMax= 20\r\n; kept as it is\r\n"
           "[Games]\r\nGameArrayNum= "
        + QByteArray::number(games) + "\r\n" + gameLines(order) + "[Colours]\r\nApplyColoursOnFileOpen=1\r\n";
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size() && f.flush();
}

QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The yardstick: the bytes written to a new file, synced, and renamed over the last copy.
bool bareWrite(const QString &dir, const QByteArray &bytes)
{
    const QByteArray temporary = QFile::encodeName(dir + "/bare.tmp");
    const QByteArray target = QFile::encodeName(dir + "/bare.ini");
    const int fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n <= 0)
            break;
        done += n;
    }
    const bool ok = done == bytes.size() && ::fsync(fd) == 0;
    return ::close(fd) == 0 && ok && ::rename(temporary.constData(), target.constData()) == 0;
}

double residentMB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024;
    return 0;
}

// Events handled for a while, so that nothing of the last step is still under way.
void idle()
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 500) {
        bench::settle();
        QThread::msleep(20);
    }
}

// The Editor loaded on the program folder, as at the program's start.
bool startEditor(const QString &dir, int games)
{
    registerToolWindows();
    AppState &a = bench::useProgramFolder(dir);
    a.options.CheckIdentifyOK = 0;
    Editor *ed = Editor::instance();
    ed->Form_Load();
    if (Mum *mum = Mum::existingInstance()) {
        mum->show();
        bench::settleShown(mum, 0);
    }
    bench::settle();
    return app().games.count() == games;
}

// The game's pick, until the menus have followed.
double pick(const GameEntry &game)
{
    QElapsedTimer t;
    t.start();
    UpdateGamesMenu(game);
    bench::settle();
    return bench::milliseconds(t);
}

// The exit after the game started: the main window closes, the windows and the program state go.
double exitNow()
{
    QElapsedTimer t;
    t.start();
    if (Mum *mum = Mum::existingInstance())
        mum->close();
    bench::settle();
    delete Mum::existingInstance();
    delete Editor::existingInstance();
    resetApp();
    return bench::milliseconds(t);
}

// Child: the first pick of the process, the file as it then stands copied to picked.ini, then the
// exit. Prints the pick's and the exit's time.
int firstPickChild(const QString &dir, int games)
{
    if (!startEditor(dir, games))
        return 1;
    QFile::remove(dir + "/started.ini");
    if (!QFile::copy(dir + "/Zarn.ini", dir + "/started.ini"))
        return 1;
    const GameEntry last = app().games.entries().last();
    const double picked = pick(last);
    if (app().games.entries().first().name != last.name || !QFile::copy(dir + "/Zarn.ini", dir + "/picked.ini"))
        return 1;
    const double exited = exitNow();
    std::printf("%.3f %.3f\n", picked, exited);
    return 0;
}

struct FileState {
    ino_t inode = 0;
    timespec changed{};
    QByteArray bytes;
    bool operator==(const FileState &o) const
    {
        return inode == o.inode && changed.tv_sec == o.changed.tv_sec && changed.tv_nsec == o.changed.tv_nsec
            && bytes == o.bytes;
    }
};

FileState stateOf(const QString &path)
{
    FileState s;
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) == 0) {
        s.inode = st.st_ino;
        s.changed = st.st_mtim;
    }
    s.bytes = readFile(path);
    return s;
}

// Child: the pick of the game already first, then the file read twice. Prints both times.
int unchangedPickChild(const QString &dir, int games)
{
    if (!startEditor(dir, games))
        return 1;
    const QString ini = dir + "/Zarn.ini";
    const FileState before = stateOf(ini);
    const double picked = pick(app().games.entries().first());
    if (!(stateOf(ini) == before))
        return 1; // something was written
    QElapsedTimer t;
    t.start();
    const QByteArray once = readFile(ini);
    const QByteArray twice = readFile(ini);
    const double read = bench::milliseconds(t);
    if (once != before.bytes || twice != before.bytes)
        return 1;
    std::printf("%.3f %.3f\n", picked, read);
    return 0;
}

// Child: the resident size idle after the start, and idle after five picks (each of the last game).
int memoryChild(const QString &dir, int games)
{
    if (!startEditor(dir, games))
        return 1;
    idle();
    const double started = residentMB();
    for (int i = 0; i < 5; ++i)
        pick(app().games.entries().last());
    idle();
    const double after = residentMB();
    exitNow();
    std::printf("%.1f %.1f\n", started, after);
    return 0;
}

QProcessEnvironment childEnvironment(const QString &dir)
{
    QProcessEnvironment env;
    env.insert(QStringLiteral("ZARN_BENCH_GAMES_DIR"), dir);
    return env;
}

double median(std::vector<double> v)
{
    return bench::median(v);
}

void GamesFirstPick(benchmark::State &state)
{
    const int games = int(state.range(0));
    QTemporaryDir dir;
    const QString ini = dir.path() + "/Zarn.ini";
    const QByteArray original = settingsWith(games, inOrder(games));
    const QByteArray oldGames = gameLines(inOrder(games));
    const QByteArray newGames = gameLines(lastFirst(games));
    std::vector<double> pickMs, exitMs, floorMs;
    for (auto _ : state) {
        for (int run = 0; run < 5; ++run) {
            QFile::remove(dir.path() + "/picked.ini");
            if (!writeFile(ini, original)) {
                state.SkipWithError("no settings file");
                return;
            }
            const QList<double> got = ChildRuns::runOnce("first-pick " + QByteArray::number(games), childEnvironment(dir.path()));
            if (got.size() != 2) {
                state.SkipWithError("the pick failed");
                return;
            }
            // The file as the editor's start left it, with the games in their new places.
            const QByteArray picked = readFile(dir.path() + "/picked.ini");
            QByteArray started = readFile(dir.path() + "/started.ini");
            if (started.count(oldGames) != 1 || picked != started.replace(oldGames, newGames)
                || !picked.contains("\r\nGameArrayNum= " + QByteArray::number(games) + "\r\n")) {
                state.SkipWithError("the pick did not write the list as expected");
                return;
            }
            pickMs.push_back(got[0]);
            exitMs.push_back(got[1]);
            QElapsedTimer t;
            t.start();
            if (!bareWrite(dir.path(), picked)) {
                state.SkipWithError("the yardstick could not write");
                return;
            }
            floorMs.push_back(bench::milliseconds(t));
        }
        state.SetIterationTime(median(pickMs) / 1000.0);
    }
    state.counters["pick_min_ms"] = bench::minimum(pickMs);
    state.counters["pick_median_ms"] = median(pickMs);
    state.counters["floor_min_ms"] = bench::minimum(floorMs);
    state.counters["floor_median_ms"] = median(floorMs);
    state.counters["ratio"] = median(pickMs) / std::max(median(floorMs), 1e-3);
    state.counters["exit_min_ms"] = bench::minimum(exitMs);
    state.counters["exit_median_ms"] = median(exitMs);
}
BENCHMARK(GamesFirstPick)->Arg(10000)->Arg(100000)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

void GamesUnchangedPick(benchmark::State &state)
{
    const int games = int(state.range(0));
    QTemporaryDir dir;
    if (!writeFile(dir.path() + "/Zarn.ini", settingsWith(games, inOrder(games)))) {
        state.SkipWithError("no settings file");
        return;
    }
    std::vector<double> pickMs, readMs;
    for (auto _ : state) {
        for (int run = 0; run < 5; ++run) {
            const QList<double> got = ChildRuns::runOnce("unchanged-pick " + QByteArray::number(games), childEnvironment(dir.path()));
            if (got.size() != 2) {
                state.SkipWithError("the pick failed or wrote the file");
                return;
            }
            pickMs.push_back(got[0]);
            readMs.push_back(got[1]);
        }
        state.SetIterationTime(median(pickMs) / 1000.0);
    }
    state.counters["pick_min_ms"] = bench::minimum(pickMs);
    state.counters["pick_median_ms"] = median(pickMs);
    state.counters["read_twice_min_ms"] = bench::minimum(readMs);
    state.counters["read_twice_median_ms"] = median(readMs);
    state.counters["ratio"] = median(pickMs) / std::max(median(readMs), 1e-3);
}
BENCHMARK(GamesUnchangedPick)->Arg(100000)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

void GamesMemory(benchmark::State &state)
{
    const int games = int(state.range(0));
    QTemporaryDir dir;
    std::vector<double> started, after;
    for (auto _ : state) {
        for (int run = 0; run < 2; ++run) {
            if (!writeFile(dir.path() + "/Zarn.ini", settingsWith(games, inOrder(games)))) {
                state.SkipWithError("no settings file");
                return;
            }
            const QList<double> got = ChildRuns::runOnce("memory " + QByteArray::number(games), childEnvironment(dir.path()));
            if (got.size() != 2) {
                state.SkipWithError("a run measured nothing");
                return;
            }
            started.push_back(got[0]);
            after.push_back(got[1]);
        }
        state.SetIterationTime(1e-3);
    }
    state.counters["rss_start_MB"] = median(started);
    state.counters["rss_after_5_picks_MB"] = median(after);
    state.counters["ratio"] = median(after) / std::max(median(started), 1e-3);
}
BENCHMARK(GamesMemory)->Arg(30)->Arg(100000)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int benchChild(const QByteArray &what)
{
    const QString dir = qEnvironmentVariable("ZARN_BENCH_GAMES_DIR");
    const QList<QByteArray> words = what.split(' ');
    const int games = words.size() == 2 ? words[1].toInt() : 0;
    int result = 2;
    if (words[0] == "first-pick")
        result = firstPickChild(dir, games);
    else if (words[0] == "unchanged-pick")
        result = unchangedPickChild(dir, games);
    else if (words[0] == "memory")
        result = memoryChild(dir, games);
    ProgramFolder::setOverride({});
    return result;
}
