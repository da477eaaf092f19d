// What the Editor's benchmarks share: documents of a given size, a loaded Editor shown in its main
// window on a temporary program folder, the bare widgets they are measured against, and waiting
// until the program has nothing left to do.
#pragma once
#include "app/AppState.h"
#include "editor/Editor.h"
#include "frame/Mum.h"
#include "platform/ProgramFolder.h"
#include "platform/TextCodec.h"
#include "platform/widgets/RichTextBox.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QThread>
#include <QWindow>
#include <QWidget>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <iterator>
#include <memory>
#include <optional>
#include <vector>

namespace bench {

inline QByteArray joystickBytes(qsizetype size)
{
    static const char *lines[] = {
        "Rem ---- Weapons ----", "BTN S1 /P SPC /R ENT", "BTN S2 /I /P DLY(60) a /O /P b", "BTN S3 /H KP5 RPT(3) x",
        "USE MTYPE Z1", "RATE 40", "BTN T1 /U /P Fire /D /P Gun", "rem a note \x80 in lower case",
    };
    QByteArray out = "MDEF Big\r\n";
    for (int i = 0; out.size() < size; ++i)
        out += QByteArray(lines[i % std::size(lines)]) + "\r\n";
    return out;
}

// A macro file of about the given size.
inline QByteArray macroBytes(qsizetype size)
{
    QByteArray out;
    for (int i = 0; out.size() < size; ++i)
        out += "Macro" + QByteArray::number(i) + "=a b c DLY(5) x\r\n";
    return out;
}

// Until the event loop has nothing left to do: posted events, layouts and paints, and the X server
// has taken what was drawn.
inline void settle()
{
    QAbstractEventDispatcher *d = QAbstractEventDispatcher::instance();
    for (int quiet = 0, rounds = 0; quiet < 2 && rounds < 100000; ++rounds) {
        QCoreApplication::sendPostedEvents();
        quiet = d->processEvents(QEventLoop::AllEvents) ? 0 : quiet + 1;
    }
}

// After a window is shown: until it is exposed and the window manager's answers (mapping, placing,
// focus moving to it) have all come in, no event for `quietMs`, so that no row's first iteration
// pays for them: the program's own opens come long after its window appeared. Rows that time the
// window's making wait only until it is exposed and idle (quietMs 0).
inline void settleShown(QWidget *w, int quietMs = 200)
{
    QElapsedTimer waited, quiet;
    waited.start();
    quiet.start();
    QAbstractEventDispatcher *d = QAbstractEventDispatcher::instance();
    while (waited.elapsed() < 5000 && (!w->windowHandle() || !w->windowHandle()->isExposed() || quiet.elapsed() < quietMs)) {
        QCoreApplication::sendPostedEvents();
        if (d->processEvents(QEventLoop::AllEvents))
            quiet.restart();
        else
            QThread::msleep(2);
    }
    settle();
}

inline double milliseconds(const QElapsedTimer &t)
{
    return double(t.nsecsElapsed()) / 1e6;
}

// The main thread's processor time in ms: on a busy machine the wall clock also counts the other
// programs' turns. The side-copy thread and the X server are not in it.
inline double threadMilliseconds()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}

// Wall and processor time of one measurement.
struct Stopwatch {
    QElapsedTimer wall;
    double cpuStart = 0;
    void start()
    {
        cpuStart = threadMilliseconds();
        wall.start();
    }
    double ms() const { return milliseconds(wall); }
    double cpuMs() const { return threadMilliseconds() - cpuStart; }
};

// The main window's size in every row, and the bare widgets' window's.
constexpr int WindowWidth = 1280;
constexpr int WindowHeight = 900;

// The program state reset onto the program folder dir, as after a first start there: its settings
// file, its side-copy folders, no first-start welcome.
inline AppState &useProgramFolder(const QString &dir)
{
    ProgramFolder::setOverride(dir);
    resetApp();
    AppState &a = app();
    a.paths.IniFilePath = dir + "/Zarn.ini";
    a.paths.RtfPath = dir + "/Rtf/";
    a.paths.BackupPath = dir + "/Backup/";
    a.options.FirstTimeUsed = 0;
    return a;
}

// A loaded Editor, shown in its main window, on a temporary program folder with the documents in
// docs/. Colouring on open as asked.
struct ShownEditor {
    QTemporaryDir dir;
    QString docs;
    Editor *ed = nullptr;

    explicit ShownEditor(bool colourOnOpen, const QString &commandLine = {}, bool load = true)
    {
        AppState &a = useProgramFolder(dir.path());
        docs = dir.path() + "/docs/";
        QDir().mkpath(docs);
        a.options.ProgramFilesPath = docs;
        a.extensions = {"f22", "m22"};
        a.paths.CommandLine = commandLine;
        // The Editor's load reads the colour scheme from the file: the setting goes there.
        QFile ini(a.paths.IniFilePath);
        ini.open(QIODevice::WriteOnly);
        ini.write(colourOnOpen ? "[Colours]\r\nApplyColoursOnFileOpen=1\r\n" : "[Colours]\r\nApplyColoursOnFileOpen=0\r\n");
        // A file on the command line opens with its partner.
        ini.write("[Miscellaneous]\r\nOpenSingleFileOnly=0\r\n");
        ini.close();
        Mum *mum = Mum::instance();
        mum->setGeometry(40, 40, WindowWidth, WindowHeight);
        mum->show();
        ed = Editor::instance();
        if (load) {
            this->load();
            settleShown(Mum::existingInstance());
        }
    }
    void load()
    {
        ed->Form_Load();
        settle();
    }
    ~ShownEditor()
    {
        if (ed)
            ed->waitForSideCopies();
        delete Mum::existingInstance();
        delete Editor::existingInstance();
        resetApp();
        ProgramFolder::setOverride({});
    }
    QString path(const QString &name) const { return docs + name; }
    void write(const QString &name, const QByteArray &bytes) const
    {
        QFile f(docs + name);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
    }
    // Opens through an open request, as the recent-file menus do (no dialog).
    void open(const QString &name, void (Editor::*command)())
    {
        ed->IsOpenRequested = 1;
        ed->PathToOpen = docs + name;
        ed->TitleToOpen = name;
        (ed->*command)();
        ed->IsOpenRequested = 0;
    }
    void openPair(const QString &name) { open(name, &Editor::mnuFileOpen_Click); }
    void removeColouredCopies()
    {
        ed->waitForSideCopies();
        QDir(app().paths.RtfPath).removeRecursively();
    }
};

// The yardstick: two plain text widgets side by side in a shown window of the same size.
struct BareWindow {
    QWidget window;
    QPlainTextEdit *joystick = new QPlainTextEdit;
    QPlainTextEdit *macro = new QPlainTextEdit;
    // Rows that time the window's making pass 0 (see settleShown).
    explicit BareWindow(int quietMs = 200)
    {
        auto *row = new QHBoxLayout(&window);
        row->addWidget(joystick);
        row->addWidget(macro);
        window.setGeometry(40, 40, WindowWidth, WindowHeight);
        window.show();
        settleShown(&window, quietMs);
    }
    // Reads, decodes and shows both files.
    void open(const QString &joystickPath, const QString &macroPath)
    {
        for (auto [path, box] : {std::pair{joystickPath, joystick}, std::pair{macroPath, macro}}) {
            QFile f(path);
            f.open(QIODevice::ReadOnly);
            box->setPlainText(TextCodec::decode1252(f.readAll()));
        }
    }
};

// Whether the box shows any character in a colour other than black.
inline bool hasColour(const RichTextBox *box)
{
    bool coloured = false;
    box->styledText().forEachRun([&](qsizetype, qsizetype, const CharFormat &f) {
        coloured = coloured || (f.colour & 0xFFFFFF) != 0;
    });
    return coloured;
}

// The smallest of the repetitions, beside google benchmark's mean and median.
inline double minimum(const std::vector<double> &v)
{
    return v.empty() ? 0 : *std::min_element(v.begin(), v.end());
}

inline double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// The processor time (user and system) a process has used so far, in clock ticks; none once it is
// gone.
inline std::optional<qint64> processorTicks(qint64 pid)
{
    QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray stat = f.readAll();
    // The fields after the name, which is in parentheses and may hold anything.
    const QList<QByteArray> fields = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 13)
        return std::nullopt;
    return fields[11].toLongLong() + fields[12].toLongLong(); // utime, stime
}

} // namespace bench
