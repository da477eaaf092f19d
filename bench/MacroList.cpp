// Reading and parsing a macro file of 100,000 macros, and ticking the ones a joystick file uses.
#include "documents/MacroList.h"
#include "documents/MacroQueries.h"
#include "platform/TextCodec.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {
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
    for (auto _ : state)
        benchmark::DoNotOptimize(MacroFile::splitItems(text));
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
    for (auto _ : state) {
        MacroList list;
        list.readAndParse(path);
        benchmark::DoNotOptimize(list.lists);
    }
}
BENCHMARK(BM_ReadAndParse)->Unit(benchmark::kMillisecond);

static void BM_IdentifyUsed(benchmark::State &state)
{
    MacroList list;
    list.items = MacroFile::splitItems(TextCodec::decode1252(bigMacroFile()));
    list.parse();
    const QString joystick = bigJoystickFile();
    for (auto _ : state)
        benchmark::DoNotOptimize(MacroQueries::usedMacroTicks(list.lists, joystick));
}
BENCHMARK(BM_IdentifyUsed)->Unit(benchmark::kMillisecond);

