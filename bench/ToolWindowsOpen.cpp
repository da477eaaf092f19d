// The first opening of the tool windows from the Editor's commands, until the window is shown and
// its events are handled: the Composer (F2), the Composer with a 20 MB template in Templates/, and
// Tarvo. Every iteration opens the window anew (the one before it was unloaded).
#include "app/AppState.h"
#include "app/ToolWindows.h"
#include "composer/InsertOptions.h"
#include "editor/Editor.h"
#include "frame/Mum.h"
#include "keytools/RAWform.h"
#include "platform/ProgramFolder.h"
#include "settings/Settings.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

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
void firstOpening(benchmark::State &state, Bench &b, void (Editor::*command)())
{
    bool shown = true;
    for (auto _ : state) {
        (b.ed->*command)();
        QApplication::processEvents();
        Window *w = Window::existingInstance();
        shown = shown && w && w->isVisible();
        state.PauseTiming();
        if (w)
            w->unload();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    if (!shown)
        state.SkipWithError("the window did not open");
}

void ComposerFirstOpening(benchmark::State &state)
{
    Bench b;
    firstOpening<InsertOptions>(state, b, &Editor::mnuShowInsertWindow_Click);
}
BENCHMARK(ComposerFirstOpening)->Iterations(1)->Unit(benchmark::kMillisecond);

void ComposerFirstOpening_With20MBTemplate(benchmark::State &state)
{
    Bench b(20 << 20);
    firstOpening<InsertOptions>(state, b, &Editor::mnuShowInsertWindow_Click);
}
BENCHMARK(ComposerFirstOpening_With20MBTemplate)->Iterations(1)->Unit(benchmark::kMillisecond);

void TarvoFirstOpening(benchmark::State &state)
{
    Bench b;
    firstOpening<RAWform>(state, b, &Editor::mnuInsertRAW_Click);
}
BENCHMARK(TarvoFirstOpening)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
