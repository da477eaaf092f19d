// The main of every benchmark: the widgets need a QApplication, headless unless told otherwise.
// A bench program may start itself again to measure something in a process of its own (memory):
// with ZARN_BENCH_CHILD set, the program's benchChild() runs instead of the benchmarks.
#include <QApplication>
#include <benchmark/benchmark.h>

int benchChild(const QByteArray &what) __attribute__((weak));

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (const QByteArray child = qgetenv("ZARN_BENCH_CHILD"); !child.isEmpty() && benchChild)
        return benchChild(child);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
