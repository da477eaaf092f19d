// Keyword colouring of a generated joystick file: the passes alone, and the plain load of the same text
// into a QPlainTextEdit as the yardstick. 1 MB and 4 MB show how the cost grows.
#include "colouring/KeywordColouring.h"
#include "editor/Editor.h"
#include "frame/Mum.h"
#include "settings/Settings.h"
#include "platform/ProgramFolder.h"
#include "platform/widgets/RichTextBox.h"
#include "platform/WinUnits.h"
#include "app/AppState.h"
#include "app/ProgramEdit.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QPlainTextEdit>
#include <QRandomGenerator>
#include <benchmark/benchmark.h>

#include <algorithm>

namespace {

// A joystick file with the usual mix: headings and comments, button lines with modifiers and delays,
// axis and rocker commands, RAW codes, definitions and port lines, about 30 characters a line.
QString joystickFile(qsizetype bytes)
{
    static const char *lines[] = {
        "Rem ---- Weapons ----",
        "BTN S1 /P SPC /R ENT",
        "BTN S2 /I /P DLY(60) a /O /P b",
        "BTN S3 /H KP5 RPT(3) x",
        "BTN T1 /U /P RAW (12 34) /D /P RAW(1f)",
        "USE MTYPE Z1",
        "RATE 40",
        "ANT 1 RNG 2",
        "JSX 1 JSY 2 THR 3 RDDR 4",
        "MDEF Macro1",
        "DEF SHIFT S4",
        "SWAPTG T2",
        "RKR UP F1 RKR DN F2",
        "THR 1 /P CMPLT(2,3) DELAY(4) PULSE(5)",
        "PortB1 IS S3 GAME1 x",
        "MT 1 AND 2 OR NOT 3 F22RST",
        "~ tuned for the long range radar",
        "@digitalthrottle 1",
        "BTN H1U /P Up /R Up BTN H1D /P Down",
        "rem an older note in lower case",
    };
    QRandomGenerator random(7);
    QString text;
    text.reserve(bytes + 64);
    while (text.size() < bytes) {
        text += QLatin1String(lines[random.bounded(int(std::size(lines)))]);
        text += QLatin1String("\r\n");
    }
    return text;
}

const colouring::PassColours colours = colouring::PassColours::of(0xFF0000, 0x008000, 0x0000FF, 0x808000, 0x808080);

void Passes(benchmark::State &state)
{
    const QString text = joystickFile(state.range(0));
    QList<colouring::ColourRun> runs;
    for (auto _ : state) {
        runs = colouring::colourKeywords(text, colouring::joystickPasses(), colours);
        benchmark::DoNotOptimize(runs);
    }
    if (std::none_of(runs.begin(), runs.end(), [](const auto &r) { return r.colour != 0; }))
        state.SkipWithError("no keyword was coloured");
    state.SetBytesProcessed(state.iterations() * text.size());
}
BENCHMARK(Passes)->Arg(1 << 20)->Arg(4 << 20)->Unit(benchmark::kMillisecond);

void PlainLoad(benchmark::State &state)
{
    const QString text = joystickFile(state.range(0));
    QPlainTextEdit edit;
    for (auto _ : state) {
        edit.setPlainText(text);
        benchmark::DoNotOptimize(edit.document()->characterCount());
    }
    state.SetBytesProcessed(state.iterations() * text.size());
}
BENCHMARK(PlainLoad)->Arg(1 << 20)->Arg(4 << 20)->Unit(benchmark::kMillisecond);

// Whether the box shows any character in a colour other than black.
bool hasColour(const RichTextBox &box)
{
    bool coloured = false;
    box.styledText().forEachRun([&](qsizetype, qsizetype, const CharFormat &f) {
        coloured = coloured || (f.colour & 0xFFFFFF) != 0;
    });
    return coloured;
}

// Colour runs as the box takes them.
QList<ColourRun> boxRuns(const QList<colouring::ColourRun> &runs)
{
    QList<ColourRun> out;
    out.reserve(runs.size());
    for (const auto &r : runs)
        out.append({r.start, r.length, WinUnits::toQColor(r.colour)});
    return out;
}

// Applying the runs of a first colouring to a box that holds the plain text: one edit block.
void BoxApply(benchmark::State &state)
{
    const QString text = joystickFile(state.range(0));
    RichTextBox box;
    const auto runs = boxRuns(colouring::colourKeywords(text, colouring::joystickPasses(), colours));
    for (auto _ : state) {
        state.PauseTiming();
        box.setText(text);
        state.ResumeTiming();
        box.applyColourRuns(runs);
    }
    if (!hasColour(box))
        state.SkipWithError("the runs were not applied");
    state.counters["runs"] = double(runs.size());
}
BENCHMARK(BoxApply)->Arg(1 << 20)->Arg(4 << 20)->Unit(benchmark::kMillisecond);

// The Editor loaded in its main window on a fresh program folder, with a colour scheme of its own.
struct LoadedEditor {
    QTemporaryDir dir;
    Editor *ed = nullptr;
    LoadedEditor()
    {
        ProgramFolder::setOverride(dir.path());
        resetApp();
        const QString ini = dir.path() + "/Zarn.ini";
        QFile f(ini);
        f.open(QIODevice::WriteOnly);
        f.write("[FileLocations]\r\nFirstTimeUsed=0\r\n[Colours]\r\nBTNColour=255\r\nSlashColour=65280\r\n"
                "RAWColour=16711680\r\nMiscellaneousColour=65535\r\nRemStatements=8421504\r\n");
        f.close();
        app().paths.IniFilePath = ini;
        app().paths.RtfPath = dir.path() + "/Rtf/";
        QDir().mkpath(app().paths.RtfPath);
        GetOptions();
        ed = Editor::instance();
        ed->Form_Load();
        Mum::instance()->show();
    }
    ~LoadedEditor()
    {
        delete Mum::existingInstance();
        delete Editor::existingInstance();
        resetApp();
        ProgramFolder::setOverride({});
    }
    // A saved joystick file as opening leaves it: plain text, caret at 0.
    void open(const QString &text)
    {
        {
            ProgramEdit edit;
            ed->JoystickText->setText(text);
        }
        app().JoystickFile.title = QStringLiteral("bench.f22");
        app().JoystickFile.state = FileState::Saved;
    }
};

// ApplyColourHighlighting end to end on a file just opened: colour removal, fonts, the passes, the runs
// applied to the box, the undo entry and the coloured copy written (the file is saved).
void EditorColouring(benchmark::State &state)
{
    const QString text = joystickFile(state.range(0));
    LoadedEditor e;
    for (auto _ : state) {
        state.PauseTiming();
        e.open(text);
        state.ResumeTiming();
        e.ed->ApplyColourHighlighting();
    }
    if (!hasColour(*e.ed->JoystickText))
        state.SkipWithError("the document was not coloured");
    state.SetBytesProcessed(state.iterations() * text.size());
}
BENCHMARK(EditorColouring)->Arg(1 << 20)->Arg(4 << 20)->Unit(benchmark::kMillisecond);

// The same on a file that is coloured already (View menu, or both files): the old colours go first.
void EditorRecolouring(benchmark::State &state)
{
    const QString text = joystickFile(state.range(0));
    LoadedEditor e;
    e.open(text);
    e.ed->ApplyColourHighlighting();
    for (auto _ : state)
        e.ed->ApplyColourHighlighting();
    if (!hasColour(*e.ed->JoystickText))
        state.SkipWithError("the document was not coloured");
    state.SetBytesProcessed(state.iterations() * text.size());
}
BENCHMARK(EditorRecolouring)->Arg(1 << 20)->Unit(benchmark::kMillisecond);

} // namespace
