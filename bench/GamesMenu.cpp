// The Editor's Games menu with 1,000, 5,000, 10,000 and 100,000 games in Zarn.ini (a hand-edited
// file: the editor itself keeps 30; 5,000 is the longest list shown as items), from the pop-up
// until the menu is shown and its events are handled: the first opening of a process of its own
// (three per row), then a later opening in the same process.
#include "app/AppState.h"
#include "app/ToolWindows.h"
#include "editor/Editor.h"
#include "frame/Mum.h"
#include "platform/ProgramFolder.h"
#include "platform/widgets/LongMenu.h"
#include "platform/widgets/MenuArray.h"
#include "support/ChildRuns.h"
#include "support/EditorBench.h"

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
    AppState &a = bench::useProgramFolder(dir.path());
    a.options.CheckIdentifyOK = 0;
    Editor *ed = Editor::instance();
    ed->Form_Load();
    if (Mum *mum = Mum::existingInstance())
        mum->show();
    QApplication::processEvents();
    if (ed->mnuGameArray->upperBound() != games)
        return 1;

    auto opening = [&] {
        QElapsedTimer t;
        t.start();
        ed->mnuGames->popup(QPoint(10, 10));
        QApplication::processEvents();
        return double(t.nsecsElapsed()) / 1e6;
    };
    const double first = opening();
    // Every game as an item, or as a row of the box that stands for a long list.
    const MenuRows *rows = ed->mnuGameArray->rows();
    bool shown = ed->mnuGames->isVisible()
        && (rows && rows->isShown() ? rows->count() == games && ed->mnuGames->actions().size() == 5
                                    : ed->mnuGames->actions().size() == games + 4);
    ed->mnuGames->hide();
    QApplication::processEvents();
    const double later = opening();
    shown = shown && ed->mnuGames->isVisible();
    ed->mnuGames->hide();
    delete Mum::existingInstance();
    delete Editor::existingInstance();
    resetApp();
    ProgramFolder::setOverride({});
    if (!shown)
        return 1;
    std::printf("%.2f %.2f\n", first, later);
    return 0;
}

void GamesMenuFirstOpening(benchmark::State &state)
{
    ChildRuns::measure(state, "games " + QByteArray::number(state.range(0)), {"first_opening", "later_opening"}, 3);
}
BENCHMARK(GamesMenuFirstOpening)->Arg(1000)->Arg(5000)->Arg(10000)->Arg(100000)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int benchChild(const QByteArray &what)
{
    if (what.startsWith("games "))
        return firstOpening(what.mid(6).toInt());
    return 2;
}
