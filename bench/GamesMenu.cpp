// The first opening of the Editor's Games menu with 100,000 games in Zarn.ini (a hand-edited file:
// the editor itself keeps 30), from the pop-up until the menu is shown and its events are handled.
// Each opening is the first of a process of its own (three per row).
#include "app/AppState.h"
#include "app/ToolWindows.h"
#include "editor/Editor.h"
#include "frame/Mum.h"
#include "platform/ProgramFolder.h"
#include "platform/widgets/MenuArray.h"
#include "support/ChildRuns.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

int firstOpening(int games)
{
    QTemporaryDir dir;
    QByteArray ini = "[Games]\r\nGameArrayNum= " + QByteArray::number(games) + "\r\n";
    for (int n = 1; n <= games; ++n) {
        const QByteArray k = QByteArray::number(n);
        ini += "GameName" + k + "=Game number " + k + "\r\nGamePath" + k + "=/games/g" + k + "/run -x\r\nGameDIRPath" + k
            + "=/games/g" + k + "\r\nGameJF" + k + "=/games/g" + k + "/stick.b50\r\nGameUseJF" + k + "= " + k.right(1)
            + "\r\n";
    }
    QFile f(dir.path() + "/Zarn.ini");
    f.open(QIODevice::WriteOnly);
    f.write(ini);
    f.close();

    registerToolWindows();
    ProgramFolder::setOverride(dir.path());
    resetApp();
    AppState &a = app();
    a.paths.IniFilePath = dir.path() + "/Zarn.ini";
    a.paths.RtfPath = dir.path() + "/Rtf/";
    a.paths.BackupPath = dir.path() + "/Backup/";
    a.options.FirstTimeUsed = 0;
    a.options.CheckIdentifyOK = 0;
    Editor *ed = Editor::instance();
    ed->Form_Load();
    if (Mum *mum = Mum::existingInstance())
        mum->show();
    QApplication::processEvents();
    if (ed->mnuGameArray->upperBound() != games)
        return 1;

    QElapsedTimer t;
    t.start();
    ed->mnuGames->popup(QPoint(10, 10));
    QApplication::processEvents();
    const double ms = double(t.nsecsElapsed()) / 1e6;
    const bool shown = ed->mnuGames->isVisible() && ed->mnuGames->actions().size() == games + 4;
    ed->mnuGames->hide();
    delete Mum::existingInstance();
    delete Editor::existingInstance();
    resetApp();
    ProgramFolder::setOverride({});
    if (!shown)
        return 1;
    std::printf("%.2f\n", ms);
    return 0;
}

void GamesMenuFirstOpening(benchmark::State &state)
{
    ChildRuns::measure(state, "games " + QByteArray::number(state.range(0)), {"open"}, 3);
}
BENCHMARK(GamesMenuFirstOpening)->Arg(100000)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int benchChild(const QByteArray &what)
{
    if (what.startsWith("games "))
        return firstOpening(what.mid(6).toInt());
    return 2;
}
