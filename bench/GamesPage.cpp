// A long games list (a hand-edited Zarn.ini of 10,000 or 100,000 games; the editor itself keeps 30),
// as the user meets it on a shown window (run under a real X server, scripts/bench.sh):
//  - GamesPageKey/games/box: a key typed in the games page of Preferences, in the name box (0) or the
//    command box (1) of the second game, from the key until the program is idle (its paints done);
//    beside it the same key in a bare QLineEdit in a window of the same size (bare_key_*). Each run
//    types KeysARun keys; min and median over all keys of all runs.
//  - GamesPick/games: the second game picked from the Editor's Games menu with the keys, from the
//    Return until the menu is gone and the window painted again (repainted_ms), and until the pick
//    is over (done_ms: the list written, the game's failure told), in a process of its own each run.
#include "support/ChildRuns.h"
#include "support/EditorBench.h"

#include "app/ToolWindows.h"
#include "platform/Dialogs.h"
#include "platform/widgets/MenuArray.h"
#include "preferences/Preferences.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QMenu>

using namespace bench;

namespace {

constexpr int KeysARun = 20;
constexpr int Runs = 3;

QByteArray gamesIni(int games)
{
    QByteArray ini = "[Colours]\r\nApplyColoursOnFileOpen=0\r\n[Games]\r\nGameArrayNum= " + QByteArray::number(games) + "\r\n";
    ini.reserve(qsizetype(games) * 170);
    for (int n = 1; n <= games; ++n) {
        const QByteArray k = QByteArray::number(n);
        ini += "GameName" + k + "=Game number " + k + "\r\nGamePath" + k + "=/games/g" + k + "/run -x\r\nGameDIRPath" + k
            + "=/games/g" + k + "\r\nGameJF" + k + "=/games/g" + k + "/stick.b50\r\nGameUseJF" + k + "= " + k.right(1)
            + "\r\n";
    }
    return ini;
}

// An Editor loaded over a Zarn.ini of that many games, shown in its main window.
struct GamesEditor {
    QTemporaryDir dir;
    Editor *ed = nullptr;
    explicit GamesEditor(int games)
    {
        registerToolWindows();
        AppState &a = useProgramFolder(dir.path());
        a.options.CheckIdentifyOK = 0;
        QFile ini(a.paths.IniFilePath);
        ini.open(QIODevice::WriteOnly);
        ini.write(gamesIni(games));
        ini.close();
        Mum *mum = Mum::instance();
        mum->setGeometry(40, 40, WindowWidth, WindowHeight);
        mum->show();
        ed = Editor::instance();
        ed->Form_Load();
        settleShown(mum);
    }
    ~GamesEditor()
    {
        delete Mum::existingInstance();
        delete Editor::existingInstance();
        resetApp();
        ProgramFolder::setOverride({});
    }
};

// One key into the box, timed until the program is idle.
double typeKey(QWidget *box)
{
    Stopwatch w;
    w.start();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
    QApplication::sendEvent(box, &press);
    QApplication::sendEvent(box, &release);
    settle();
    return w.ms();
}

// The keys go to the box; it takes the focus only when told, since the games page writes the list
// as the focus leaves its name box.
void typeKeys(QLineEdit *box, std::vector<double> &into, bool focus = true)
{
    box->activateWindow();
    if (focus)
        box->setFocus();
    box->end(false);
    settle();
    for (int i = 0; i < KeysARun; ++i)
        into.push_back(typeKey(box));
}

void GamesPageKey(benchmark::State &state)
{
    const int games = int(state.range(0));
    const bool command = state.range(1) == 1;
    std::vector<double> keys, bare;
    for (auto _ : state) {
        for (int run = 0; run < Runs; ++run) {
            {
                GamesEditor e(games);
                ScriptedDialogs dialogs;
                bool typed = false;
                dialogs.answer(ScriptedDialogs::DialogScript([&](QDialog *d) {
                    auto *p = qobject_cast<Preferences *>(d);
                    if (!p)
                        return 0;
                    p->show();
                    settleShown(p);
                    p->List3->setCurrentRow(1);
                    settle();
                    typeKeys(command ? p->Text11 : p->Text12, keys, false);
                    const GameEntry &g = app().games.entries().at(1);
                    typed = (command ? g.program : g.name).endsWith(QStringLiteral("xx"));
                    p->Command3->click(); // OK
                    settle();
                    return p->result();
                }));
                app().dialogs.PreferencesTab = 5;
                ToolWindows::open(ToolId::Preferences);
                if (!typed) {
                    state.SkipWithError("the keys did not reach the games page");
                    return;
                }
            }
            // The yardstick: the same keys in a bare line edit, in a window of the same size.
            QWidget window;
            auto *box = new QLineEdit(QStringLiteral("Game number 2"), &window);
            box->setGeometry(20, 20, 300, box->sizeHint().height());
            window.setGeometry(40, 40, WindowWidth, WindowHeight);
            window.show();
            settleShown(&window);
            typeKeys(box, bare);
        }
        state.SetIterationTime(median(keys) / 1000.0);
    }
    state.counters["key_min_ms"] = minimum(keys);
    state.counters["key_median_ms"] = median(keys);
    state.counters["bare_key_min_ms"] = minimum(bare);
    state.counters["bare_key_median_ms"] = median(bare);
}
BENCHMARK(GamesPageKey)
    ->ArgsProduct({{10000, 100000}, {0, 1}})
    ->ArgNames({"games", "box"})
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// The pick in a process of its own: prints the ms until the window was painted with the menu gone,
// and until the pick was over.
int pickOnce(int games)
{
    GamesEditor e(games);
    ScriptedDialogs dialogs; // the game cannot start ("/games/g2/run"): its failure is told here
    QMenu *menu = e.ed->mnuGames;
    QWidget *window = Mum::existingInstance();
    menu->popup(QPoint(60, 60));
    settleShown(menu, 0);
    // Where the keys of an open menu go: the menu, or the box of rows while it has the keys.
    auto keyTarget = [menu]() -> QWidget * {
        QWidget *popup = QApplication::activePopupWidget();
        if (!popup)
            return menu;
        return popup->focusWidget() ? popup->focusWidget() : popup;
    };
    auto key = [](QWidget *to, Qt::Key k) {
        QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier);
        QKeyEvent release(QEvent::KeyRelease, k, Qt::NoModifier);
        QApplication::sendEvent(to, &press);
        QApplication::sendEvent(to, &release);
        settle();
    };
    // "&Add", then the first game and the second (in the box of rows: its current row).
    for (int i = 0; i < 3; ++i)
        key(keyTarget(), Qt::Key_Down);

    struct PaintWatch : QObject {
        QWidget *window;
        QMenu *menu;
        Stopwatch *clock;
        double at = -1;
        bool eventFilter(QObject *o, QEvent *e) override
        {
            auto *w = qobject_cast<QWidget *>(o);
            if (at < 0 && e->type() == QEvent::Paint && w && w->window() == window && !menu->isVisible())
                at = clock->ms();
            return false;
        }
    };
    Stopwatch clock;
    PaintWatch paints;
    paints.window = window;
    paints.menu = menu;
    paints.clock = &clock;
    qApp->installEventFilter(&paints);
    clock.start();
    key(keyTarget(), Qt::Key_Return);
    const double done = clock.ms();
    qApp->removeEventFilter(&paints);
    const bool picked = app().games.entries().value(0).name == QStringLiteral("Game number 2") && dialogs.asked().size() == 1;
    if (!picked || paints.at < 0) {
        std::fprintf(stderr, "pick: first game \"%s\", %d asked, painted at %.1f\n",
                     qPrintable(app().games.entries().value(0).name), int(dialogs.asked().size()), paints.at);
        return 1;
    }
    std::printf("%.2f %.2f\n", paints.at, done);
    return 0;
}

void GamesPick(benchmark::State &state)
{
    ChildRuns::measure(state, "pick " + QByteArray::number(state.range(0)), {"repainted", "done"}, Runs);
}
BENCHMARK(GamesPick)->Arg(10000)->Arg(100000)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int benchChild(const QByteArray &what)
{
    if (what.startsWith("pick "))
        return pickOnce(what.mid(5).toInt());
    return 2;
}
