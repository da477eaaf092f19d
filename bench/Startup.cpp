// Start-up of the main window until it is idle, with a Zarn.ini holding many games and favourites
// (10,000 of each: about 2 MB; 100,000: about 22 MB), beside the same start-up with no lists in the
// same run: the cost should grow with the file, not faster.
#include "app/AppState.h"
#include "app/ToolWindows.h"
#include "editor/Editor.h"
#include "platform/widgets/MenuArray.h"
#include "frame/Caption.h"
#include "frame/Mum.h"
#include "platform/Dialogs.h"
#include "platform/ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>

namespace {

QByteArray iniWithLists(const QString &filesFolder, int count)
{
    QByteArray out = "[FileLocations]\r\nFirstTimeUsed= 0\r\nShowTips=0\r\nProgramFilesPath=" + filesFolder.toUtf8()
                     + "\r\n";
    out += "[Games]\r\nGameArrayNum= " + QByteArray::number(count) + "\r\n";
    for (int n = 1; n <= count; ++n) {
        const QByteArray i = QByteArray::number(n);
        out += "GameName" + i + "=Game " + i + "\r\nGamePath" + i + "=/opt/games/g" + i + "/run\r\nGameDIRPath" + i
               + "=/opt/games/g" + i + "\r\nGameJF" + i + "=/home/u/g" + i + ".f22\r\nGameUseJF" + i + "= 1\r\n";
    }
    out += "[Favourites]\r\nFavArrayNum= " + QByteArray::number(count) + "\r\nFavLoadOnStart= 0\r\nFavNameToLoad=\r\n";
    for (int n = 1; n <= count; ++n) {
        const QByteArray i = QByteArray::number(n);
        out += "FavName" + i + "=Favourite " + i + "\r\nFavJFPath" + i + "=/home/u/f" + i + ".f22\r\nFavMFPath" + i
               + "=/home/u/f" + i + ".m22\r\n";
    }
    return out;
}

void untilIdle()
{
    for (int i = 0; i < 3; ++i) {
        QEventLoop loop;
        QTimer::singleShot(0, &loop, &QEventLoop::quit);
        loop.exec();
    }
}

void tearDown()
{
    delete Mum::existingInstance();
    delete Editor::existingInstance();
    GradientCaption::DetachGradient();
    resetApp();
}

// Argument: the number of games and of favourites in Zarn.ini (0: the yardstick, no lists).
void StartupWithLists(benchmark::State &state)
{
    const int count = int(state.range(0));
    registerToolWindows();
    ScriptedDialogs dialogs; // a question at start-up would fail the row, not wait for an answer
    QTemporaryDir dir;
    ProgramFolder::setOverride(dir.path());
    QDir().mkpath(dir.path() + "/files");
    const QString iniPath = dir.path() + "/Zarn.ini";
    const auto writeIni = [&](const QByteArray &bytes) {
        QFile f(iniPath);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
    };
    // A program that has run before has every option key in Zarn.ini already: one start, not timed,
    // completes the file, so a timed start need not rewrite it.
    writeIni(iniWithLists(dir.path() + "/files/", count));
    if (!Mum::instance()->MDIForm_Load()) {
        state.SkipWithError("the program did not start");
        return;
    }
    untilIdle();
    tearDown();
    QByteArray ini;
    {
        QFile f(iniPath);
        f.open(QIODevice::ReadOnly);
        ini = f.readAll();
    }
    bool checked = false;
    for (auto _ : state) {
        state.PauseTiming();
        tearDown();
        writeIni(ini);
        state.ResumeTiming();

        if (!Mum::instance()->MDIForm_Load()) {
            state.SkipWithError("the program did not start");
            break;
        }
        untilIdle();

        state.PauseTiming();
        const Editor *ed = Editor::existingInstance();
        checked = ed && app().games.count() == count && app().favourites.count() == count
                  && ed->mnuGameArray->upperBound() == count && ed->mnuFavArray->upperBound() == count
                  && (count == 0 || app().favourites.entries().last().name == QStringLiteral("Favourite %1").arg(count));
        QFile after(iniPath);
        const bool rewritten = !after.open(QIODevice::ReadOnly) || after.readAll() != ini;
        state.ResumeTiming();
        if (rewritten) {
            state.SkipWithError("the start rewrote Zarn.ini");
            break;
        }
        if (!checked) {
            state.SkipWithError("the lists did not load whole");
            break;
        }
    }
    tearDown();
    ProgramFolder::setOverride({});
    state.SetLabel(QStringLiteral("%1 MB").arg(ini.size() / 1e6, 0, 'f', 1).toStdString());
}
BENCHMARK(StartupWithLists)->Arg(0)->Arg(10000)->Arg(100000)->Iterations(3)->Repetitions(1)->Unit(benchmark::kMillisecond);

}
