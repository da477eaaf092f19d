// Rows that measure a first time in a process of its own: the bench program starts itself again
// with ZARN_BENCH_CHILD set (see BenchMain.cpp) once per run; the child prints its figures in
// milliseconds on one line, and the row reports each figure's minimum and median over the runs.
#pragma once
#include <QCoreApplication>
#include <QList>
#include <QProcess>
#include <QStringList>
#include <benchmark/benchmark.h>

#include <algorithm>

namespace ChildRuns {

// The figures of one child run, or none when it failed.
inline QList<double> runOnce(const QByteArray &what, const QProcessEnvironment &extra = {})
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("ZARN_BENCH_CHILD"), QString::fromLatin1(what));
    for (const QString &key : extra.keys())
        env.insert(key, extra.value(key));
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(QCoreApplication::applicationFilePath(), {});
    if (!p.waitForFinished(900000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return {};
    QList<double> figures;
    for (const QByteArray &part : p.readAllStandardOutput().trimmed().split(' ')) {
        bool ok = false;
        const double v = part.toDouble(&ok);
        if (!ok)
            return {};
        figures << v;
    }
    return figures;
}

// Runs the child runs times per iteration and reports figure i as names[i]_min and names[i]_median;
// the row's own time is the first figure's median.
inline void measure(benchmark::State &state, const QByteArray &what, const QStringList &names, int runs,
                    const QProcessEnvironment &extra = {})
{
    QList<QList<double>> figures(names.size());
    for (auto _ : state) {
        for (int r = 0; r < runs; ++r) {
            const QList<double> got = runOnce(what, extra);
            if (got.size() != names.size()) {
                state.SkipWithError("a run measured nothing");
                return;
            }
            for (qsizetype i = 0; i < names.size(); ++i)
                figures[i] << got[i];
        }
        QList<double> first = figures[0];
        std::sort(first.begin(), first.end());
        state.SetIterationTime(first[first.size() / 2] / 1000.0);
    }
    for (qsizetype i = 0; i < names.size(); ++i) {
        QList<double> v = figures[i];
        std::sort(v.begin(), v.end());
        const double median = v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
        state.counters[(names[i] + QStringLiteral("_min_ms")).toStdString()] = v.first();
        state.counters[(names[i] + QStringLiteral("_median_ms")).toStdString()] = median;
    }
}

} // namespace ChildRuns
