// Keyword colouring of a generated joystick file: the passes alone, and the plain load of the same text
// into a QPlainTextEdit as the yardstick. 1 MB and 4 MB show how the cost grows.
#include "colouring/KeywordColouring.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QRandomGenerator>
#include <benchmark/benchmark.h>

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
    for (auto _ : state)
        benchmark::DoNotOptimize(colouring::colourKeywords(text, colouring::joystickPasses(), colours));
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

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
