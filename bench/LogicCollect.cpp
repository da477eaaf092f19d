// Collecting the logical statements of a 4 MB joystick text, beside a plain line split of the same
// text as the yardstick: the collection should cost at most about twice the split.
#include "composer/rules/LogicStatements.h"

#include <QRandomGenerator>
#include <QString>
#include <QStringList>
#include <benchmark/benchmark.h>

namespace {

// A joystick file with few logic statements and many other lines, so that the collection walks
// the whole text before its 48 lines are found (the worst case).
QString joystickText(qsizetype bytes)
{
    static const char *lines[] = {
        "Rem ---- Weapons ----", "BTN S1 /P SPC /R ENT", "BTN S2 /I /P DLY(60) a /O /P b", "USE MTYPE A1",
        "  DEF X1 T1 AND NOT T2", "btn x2 /p a", "RATE 40", "JSX 1 4 a b c", "THR 1 10 3 u d i o p q", "",
    };
    QRandomGenerator random(11);
    QString text;
    text.reserve(bytes + 64);
    while (text.size() < bytes) {
        text += QLatin1String(lines[random.bounded(int(std::size(lines)))]);
        text += QLatin1String("\r\n");
    }
    text += QStringLiteral("DEF X1 T1\r\nBTN X1 /P a\r\n");
    return text;
}

const QString &text4MB()
{
    static const QString text = joystickText(4 * 1024 * 1024);
    return text;
}

void LogicCollect(benchmark::State &state)
{
    const QString &text = text4MB();
    QStringList found;
    for (auto _ : state) {
        found = Logic::collectStatements(text);
        benchmark::DoNotOptimize(found);
    }
    // Only the two statements at the end start a line as the collection wants them.
    if (found != QStringList{QStringLiteral("DEF X1 T1"), QStringLiteral("BTN X1 /P a")})
        state.SkipWithError("the statements found are not the ones in the text");
    state.SetBytesProcessed(state.iterations() * text.size() * qint64(sizeof(QChar)));
}
BENCHMARK(LogicCollect)->Unit(benchmark::kMillisecond);

void PlainLineSplit(benchmark::State &state)
{
    const QString &text = text4MB();
    qsizetype count = 0;
    for (auto _ : state) {
        QStringList lines = text.split(QStringLiteral("\r\n"));
        count = lines.size();
        benchmark::DoNotOptimize(lines);
    }
    if (count != text.count(QStringLiteral("\r\n")) + 1)
        state.SkipWithError("the text was not split into its lines");
    state.SetBytesProcessed(state.iterations() * text.size() * qint64(sizeof(QChar)));
}
BENCHMARK(PlainLineSplit)->Unit(benchmark::kMillisecond);

}
