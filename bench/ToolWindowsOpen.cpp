// The first opening of the tool windows from the Editor's commands, until the window is shown and
// its events are handled: the Composer (F2), the Composer with a 20 MB template in Templates/, and
// Tarvo. Each opening is the first of a process of its own (three per row): nothing the process has
// loaded or cached for an earlier opening helps it.
#include "app/AppState.h"
#include "app/ToolWindows.h"
#include "composer/InsertOptions.h"
#include "editor/Editor.h"
#include "frame/Mum.h"
#include "keytools/RAWform.h"
#include "platform/ProgramFolder.h"
#include "settings/Settings.h"
#include "support/ChildRuns.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

struct Bench {
    QTemporaryDir dir;
    Editor *ed = nullptr;

    explicit Bench(qsizetype bigTemplate = 0)
    {
        registerToolWindows();
        ProgramFolder::setOverride(dir.path());
        resetApp();
        AppState &a = app();
        a.paths.IniFilePath = dir.path() + "/Zarn.ini";
        a.paths.RtfPath = dir.path() + "/Rtf/";
        a.paths.BackupPath = dir.path() + "/Backup/";
        a.options.FirstTimeUsed = 0;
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
        if (Mum *mum = Mum::existingInstance())
            mum->show();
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

template <class Window>
int firstOpening(Bench &b, void (Editor::*command)())
{
    QElapsedTimer t;
    t.start();
    (b.ed->*command)();
    QApplication::processEvents();
    const double ms = double(t.nsecsElapsed()) / 1e6;
    Window *w = Window::existingInstance();
    if (!w || !w->isVisible())
        return 1;
    std::printf("%.2f\n", ms);
    return 0;
}

constexpr int Runs = 3;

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
        return firstOpening<InsertOptions>(b, &Editor::mnuShowInsertWindow_Click);
    }
    if (what == "composer-20mb") {
        Bench b(20 << 20);
        return firstOpening<InsertOptions>(b, &Editor::mnuShowInsertWindow_Click);
    }
    if (what == "tarvo") {
        Bench b;
        return firstOpening<RAWform>(b, &Editor::mnuInsertRAW_Click);
    }
    return 2;
}
