// Resident memory of the real program holding a large coloured pair once it is idle, beside a bare
// program holding the same two texts in two QPlainTextEdits, each a process of its own, measured
// the same way from outside (/proc), one after the other in each repetition.
//  - RealProgramMemory: `zarn` started with a 4 MB joystick file (its 1 MB macro file opens with it,
//    both coloured as they open, with the program's default options) until its coloured copies are
//    written and it uses no more processor time; rss_MB against bare_rss_MB, and their ratio.
#include "support/EditorBench.h"

#include <QProcess>

#include <cstdio>
#include <optional>

using namespace bench;

namespace {

constexpr qsizetype MB = 1024 * 1024;

struct Pair {
    QString joystick, macro;
};

Pair writePair(const QString &folder)
{
    const Pair pair{QDir(folder).filePath("big.b50"), QDir(folder).filePath("big.m50")};
    QFile j(pair.joystick), m(pair.macro);
    j.open(QIODevice::WriteOnly);
    j.write(joystickBytes(4 * MB));
    m.open(QIODevice::WriteOnly);
    m.write(macroBytes(MB));
    return pair;
}

double residentMB(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024;
    return 0;
}

// Waits until ready() holds and the process has used almost no processor time for a second, then
// reads its resident size; 0 when it ended or took longer than two minutes.
double residentWhenIdle(QProcess &p, const std::function<bool()> &ready)
{
    QElapsedTimer waited;
    waited.start();
    long long last = -1;
    int quietSeconds = 0;
    p.waitForStarted(30000);
    while (waited.elapsed() < 120000 && p.state() == QProcess::Running) {
        p.waitForFinished(1000);
        const std::optional<long long> ticks = processorTicks(p.processId());
        if (!ticks)
            return 0;
        quietSeconds = ready() && last >= 0 && *ticks - last <= 2 ? quietSeconds + 1 : 0;
        last = *ticks;
        if (quietSeconds >= 2)
            return residentMB(p.processId());
    }
    return 0;
}

void stop(QProcess &p)
{
    p.terminate();
    if (!p.waitForFinished(10000)) {
        p.kill();
        p.waitForFinished(10000);
    }
}

double zarnResident(const QString &zarn)
{
    QTemporaryDir home;
    const QString docs = home.path() + "/docs/";
    QDir().mkpath(docs);
    const Pair pair = writePair(docs);
    {
        // What keeps the first-start questions away and opens a file with its partner; every other
        // option is the program's default.
        QFile ini(home.path() + "/Zarn.ini");
        ini.open(QIODevice::WriteOnly);
        ini.write("[FileLocations]\r\nFirstTimeUsed= 0\r\nShowTips=0\r\nProgramFilesPath=" + docs.toUtf8()
                  + "\r\n[Miscellaneous]\r\nOpenSingleFileOnly=0\r\n");
    }
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("ZARN_HOME"), home.path());
    p.setProcessEnvironment(env);
    p.start(zarn, {pair.joystick});
    // The coloured copies are written once the pair is open and coloured.
    const QString rtf = home.path() + "/Rtf/";
    const double rss = residentWhenIdle(p, [&] {
        return QFileInfo(rtf + "big.b50").size() > 4 * MB && QFileInfo(rtf + "big.m50").size() > MB;
    });
    stop(p);
    return rss;
}

double bareResident()
{
    QTemporaryDir dir;
    writePair(dir.path());
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("ZARN_BENCH_CHILD"), QStringLiteral("bare-pair"));
    env.insert(QStringLiteral("ZARN_BENCH_PAIR"), dir.path());
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(QCoreApplication::applicationFilePath(), {});
    QByteArray said;
    const double rss = residentWhenIdle(p, [&] {
        said += p.readAllStandardOutput();
        return said.contains("open");
    });
    stop(p);
    return rss;
}

void RealProgramMemory(benchmark::State &state)
{
    const QString zarn = QCoreApplication::applicationDirPath() + "/../bin/zarn";
    if (!QFileInfo(zarn).isExecutable()) {
        state.SkipWithError("bin/zarn is not built");
        return;
    }
    double rss = 0, bareRss = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        rss = zarnResident(zarn);
        state.SetIterationTime(double(t.nsecsElapsed()) / 1e9);
        bareRss = bareResident();
    }
    if (rss <= 0 || bareRss <= 0) {
        state.SkipWithError(rss <= 0 ? "zarn was not measured" : "the bare program was not measured");
        return;
    }
    state.counters["rss_MB"] = rss;
    state.counters["bare_rss_MB"] = bareRss;
    state.counters["ratio"] = rss / bareRss;
}
BENCHMARK(RealProgramMemory)->UseManualTime()->Iterations(1)->Repetitions(3)->ComputeStatistics("min", minimum)->Unit(benchmark::kMillisecond);

} // namespace

// The bare program: both texts in QPlainTextEdits in a shown window, then idle until stopped.
int benchChild(const QByteArray &what)
{
    if (what != "bare-pair")
        return 2;
    const QString folder = qEnvironmentVariable("ZARN_BENCH_PAIR");
    BareWindow bare;
    bare.open(folder + "/big.b50", folder + "/big.m50");
    settle();
    std::printf("open\n");
    std::fflush(stdout);
    return QApplication::exec();
}
