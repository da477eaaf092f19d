// Reading and parsing a macro file of 100,000 macros, and ticking the ones a joystick file uses.
#include "documents/MacroList.h"
#include "documents/MacroQueries.h"
#include "platform/TextCodec.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {
// Builds 100,000 lines of the form "MacroN = /H 'x' /R 'y', Rem note N". Before macros 0, 1000,
// 2000 and so on it adds a three-line Rem group heading, so the text carries 100 headings in all.
QByteArray bigMacroFile()
{
    QByteArray bytes;
    for (int i = 0; i < 100000; ++i) {
        if (i % 1000 == 0)
            bytes += "Rem ----------\r\nRem   Group " + QByteArray::number(i / 1000) + "\r\nRem ----------\r\n";
        bytes += "Macro" + QByteArray::number(i) + " = /H 'x' /R 'y', Rem note " + QByteArray::number(i) + "\r\n";
    }
    return bytes;
}

// Line i names Macro(i*5), so 20,000 lines use macros 0, 5, …, 99995 (every fifth one), while the
// Other names match no macro.
QString bigJoystickFile()
{
    QString text;
    for (int i = 0; i < 20000; ++i)
        text += QStringLiteral("BTN S%1 /P Macro%2 /R Other%1\r\n").arg(i).arg(i * 5);
    return text;
}
}

static void BM_SplitItems(benchmark::State &state)
{
    const QString text = TextCodec::decode1252(bigMacroFile());
    QStringList items;
    for (auto _ : state) {
        items = MacroFile::splitItems(text);
        benchmark::DoNotOptimize(items);
    }
    // The check runs once, after the loop: 100,000 macro lines are in the text, so fewer items
    // means the split fell short.
    if (items.size() < 100000)
        state.SkipWithError("the items were not split");
}
BENCHMARK(BM_SplitItems)->Unit(benchmark::kMillisecond);

static void BM_ReadAndParse(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("big.m22");
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bigMacroFile());
    f.close();
    qsizetype macros = 0;
    for (auto _ : state) {
        MacroList list;
        list.readAndParse(path);
        benchmark::DoNotOptimize(list.lists);
        macros = list.lists[0].size();
    }
    // The first list must hold exactly one entry per macro, with the Rem heading lines adding
    // none.
    if (macros != 100000)
        state.SkipWithError("not every macro was listed");
}
BENCHMARK(BM_ReadAndParse)->Unit(benchmark::kMillisecond);

static void BM_IdentifyUsed(benchmark::State &state)
{
    MacroList list;
    // The list is built once, outside the loop, so only usedMacroTicks is timed.
    list.items = MacroFile::splitItems(TextCodec::decode1252(bigMacroFile()));
    list.parse();
    const QString joystick = bigJoystickFile();
    QList<QList<bool>> ticks;
    for (auto _ : state) {
        ticks = MacroQueries::usedMacroTicks(list.lists, joystick);
        benchmark::DoNotOptimize(ticks);
    }
    if (ticks.isEmpty() || !ticks[0].contains(true))
        state.SkipWithError("no used macro was ticked");
}
BENCHMARK(BM_IdentifyUsed)->Unit(benchmark::kMillisecond);

