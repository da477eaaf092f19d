// The first opening of the tool windows from the Editor's menu commands, from the command until the
// window is shown and painted (its first paint handled, so the picture is on the screen): the
// Composer (F2), the Composer with a 20 MB template in Templates/, the Composer when its option set
// must be written again (after an unload stored the delay plain), and Tarvo (F4). Each opening is
// the first of a process of its own (several per row): nothing the process has loaded or cached for
// an earlier opening helps it. Run it on a real display (QT_QPA_PLATFORM=xcb) to count the window
// system's part as well; headless, the paint still runs but nothing is mapped.
#include "app/AppState.h"
#include "app/ToolWindows.h"
#include "composer/InsertOptions.h"
#include "editor/Editor.h"
#include "frame/Mum.h"
#include "keytools/RAWform.h"
#include "platform/ProfileFile.h"
#include "platform/ProgramFolder.h"
#include "settings/Settings.h"
#include "support/ChildRuns.h"
#include "support/EditorBench.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QWindow>
#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

struct Bench {
    QTemporaryDir dir;
    Editor *ed = nullptr;

    explicit Bench(qsizetype bigTemplate = 0, bool composerUnloaded = false)
    {
        registerToolWindows();
        AppState &a = bench::useProgramFolder(dir.path());
        a.options.CheckIdentifyOK = 0;
        a.extensions = {"f22", "m22"};
        QDir().mkpath(dir.path() + "/Templates");
        write("Templates/Hat.rtf", "{\\rtf1\\ansi{\\fonttbl{\\f0 Courier New;}}\\f0 HAT H1 /U a /D b\\par}");
        write("Templates/Notes.txt", "Rem notes\r\n");
        if (bigTemplate > 0) {
            // Sorted first, so it is the entry the Composer's list selects.
            QByteArray text;
            while (text.size() < bigTemplate)
                text += "BTN S1 /P Fire /R Gun DLY(5) Rem a note in a large template\r\n";
            write("Templates/AAA big.txt", text);
        }
        ed = Editor::instance();
        ed->Form_Load();
        // A program that has run before has its options in Zarn.ini already.
        SaveOptions();
        // The Composer unloaded in an earlier run stored its delay plain: the opening's option set
        // must write it again, spaced.
        if (composerUnloaded)
            Settings::writeText(QStringLiteral("Miscellaneous"), QStringLiteral("DefaultDLYvalue"), QStringLiteral("60"));
        if (Mum *mum = Mum::existingInstance()) {
            mum->show();
            // The main window on the screen and settled first: its own painting is not counted.
            QElapsedTimer limit;
            limit.start();
            while (!(mum->windowHandle() && mum->windowHandle()->isExposed()) && limit.elapsed() < 60000)
                QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        }
        for (int i = 0; i < 10; ++i)
            QApplication::processEvents();
    }
    ~Bench()
    {
        delete Mum::existingInstance();
        delete Editor::existingInstance();
        resetApp();
        ProgramFolder::setOverride({});
    }
    void write(const QString &name, const QByteArray &bytes)
    {
        QFile f(dir.path() + "/" + name);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
    }
};

// Notes the first paint of any widget of the window's class; the window system's flush follows in the
// same pass, before the event loop takes the next event.
class FirstPaint : public QObject {
public:
    explicit FirstPaint(const char *windowClass) : m_class(windowClass) { qApp->installEventFilter(this); }
    bool painted = false;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !painted) {
            auto *w = qobject_cast<QWidget *>(watched);
            painted = w && w->window()->inherits(m_class);
        }
        return false;
    }

private:
    const char *m_class;
};

template <class Window>
int firstOpening(Bench &b, QAction *Editor::*command, const char *windowClass)
{
    FirstPaint paint(windowClass);
    QElapsedTimer t;
    t.start();
    (b.ed->*command)->trigger();
    QElapsedTimer limit;
    limit.start();
    do
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    while (!paint.painted && limit.elapsed() < 60000); // the pass that painted has flushed too
    const double ms = double(t.nsecsElapsed()) / 1e6;
    Window *w = Window::existingInstance();
    if (!paint.painted || !w || !w->isVisible())
        return 1;
    std::printf("%.2f\n", ms);
    return 0;
}

constexpr int Runs = 7;

void ComposerFirstOpening(benchmark::State &state)
{
    ChildRuns::measure(state, "composer", {"open"}, Runs);
}
BENCHMARK(ComposerFirstOpening)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

void ComposerFirstOpening_With20MBTemplate(benchmark::State &state)
{
    ChildRuns::measure(state, "composer-20mb", {"open"}, Runs);
}
BENCHMARK(ComposerFirstOpening_With20MBTemplate)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

void ComposerFirstOpening_AfterAnUnload(benchmark::State &state)
{
    ChildRuns::measure(state, "composer-unloaded", {"open"}, Runs);
}
BENCHMARK(ComposerFirstOpening_AfterAnUnload)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

void TarvoFirstOpening(benchmark::State &state)
{
    ChildRuns::measure(state, "tarvo", {"open"}, Runs);
}
BENCHMARK(TarvoFirstOpening)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int benchChild(const QByteArray &what)
{
    if (what == "composer") {
        Bench b;
        return firstOpening<InsertOptions>(b, &Editor::mnuShowInsertWindow, "InsertOptions");
    }
    if (what == "composer-20mb") {
        Bench b(20 << 20);
        return firstOpening<InsertOptions>(b, &Editor::mnuShowInsertWindow, "InsertOptions");
    }
    if (what == "composer-unloaded") {
        Bench b(0, true);
        if (const int failed = firstOpening<InsertOptions>(b, &Editor::mnuShowInsertWindow, "InsertOptions"))
            return failed;
        // The option set is stored all the same, once the window is up.
        ProfileFile::finishLaterWrites();
        QFile ini(app().paths.IniFilePath);
        return ini.open(QIODevice::ReadOnly) && ini.readAll().contains("\nDefaultDLYvalue= 60\r") ? 0 : 1;
    }
    if (what == "tarvo") {
        Bench b;
        return firstOpening<RAWform>(b, &Editor::mnuInsertRAW, "RAWform");
    }
    return 2;
}
