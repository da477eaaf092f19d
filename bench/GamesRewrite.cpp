// A pick from a games list of 10,000 and 100,000 games (a hand-edited Zarn.ini: the editor itself
// keeps 30) rewrites the whole list in Zarn.ini: the pick (UpdateGamesMenu of the list's last game,
// so that every game moves one place down) beside the yardstick, a bare program writing the same
// final bytes to a new file in the same folder, syncing it and renaming it over another, in the
// same run. Each figure is the minimum and median of the picks; the ratio is of the medians.
#include "app/AppState.h"
#include "platform/ProgramFolder.h"
#include "settings/PreviousFiles.h"
#include "support/EditorBench.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

namespace {

QByteArray settingsWithGames(int games)
{
    QByteArray ini = "[FileLocations]\r\nProgramFilesPath=/home/user/Thrustmaster/\r\n"
                     "[Miscellaneous]\r\nAutoSave=1\r\nUndoMax= 20\r\n; kept as it is\r\n"
                     "[Games]\r\nGameArrayNum= " + QByteArray::number(games) + "\r\n";
    ini.reserve(qsizetype(games) * 180 + 256);
    for (int n = 1; n <= games; ++n) {
        const QByteArray k = QByteArray::number(n);
        ini += "GameName" + k + "=Game number " + k + "\r\nGamePath" + k + "=/games/g" + k + "/run -x\r\nGameDIRPath" + k
            + "=/games/g" + k + "\r\nGameJF" + k + "=/games/g" + k + "/stick.b50\r\nGameUseJF" + k + "= " + k.right(1)
            + "\r\n";
    }
    ini += "[Colours]\r\nApplyColoursOnFileOpen=1\r\n";
    return ini;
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

void GamesRewrite(benchmark::State &state)
{
    const int games = int(state.range(0));
    QTemporaryDir dir;
    QFile f(dir.path() + "/Zarn.ini");
    if (!f.open(QIODevice::WriteOnly) || f.write(settingsWithGames(games)) < 0 || !f.flush()) {
        state.SkipWithError("no settings file");
        return;
    }
    f.close();
    bench::useProgramFolder(dir.path());
    GetGames();
    if (app().games.count() != games) {
        state.SkipWithError("the list was not read");
        return;
    }

    std::vector<double> pick, bare;
    for (auto _ : state) {
        const GameEntry last = app().games.entries().last();
        QElapsedTimer t;
        t.start();
        UpdateGamesMenu(last);
        pick.push_back(bench::milliseconds(t));

        QFile written(dir.path() + "/Zarn.ini");
        written.open(QIODevice::ReadOnly);
        const QByteArray bytes = written.readAll();
        written.close();
        if (!bytes.contains("\r\nGameName1=" + last.name.toUtf8() + "\r\n")) {
            state.SkipWithError("the pick was not written");
            break;
        }
        t.start();
        if (!bareWrite(dir.path(), bytes)) {
            state.SkipWithError("the yardstick could not write");
            break;
        }
        bare.push_back(bench::milliseconds(t));
        state.SetIterationTime(pick.back() / 1000.0);
    }
    resetApp();
    ProgramFolder::setOverride({});
    state.counters["pick_min_ms"] = bench::minimum(pick);
    state.counters["pick_median_ms"] = bench::median(pick);
    state.counters["bare_min_ms"] = bench::minimum(bare);
    state.counters["bare_median_ms"] = bench::median(bare);
    const double bareMedian = bench::median(bare);
    state.counters["ratio"] = bareMedian > 0 ? bench::median(pick) / bareMedian : 0;
}
BENCHMARK(GamesRewrite)->Arg(10000)->Arg(100000)->UseManualTime()->Iterations(9)->Unit(benchmark::kMillisecond);

} // namespace
