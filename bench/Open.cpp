// Opening, typing and memory as a user meets them, each beside its yardstick in the same run: two
// plain QPlainTextEdits shown in a window of the main window's size, given the same files.
// Run under a real X server (scripts/bench.sh): offscreen hides what painting costs.
//
// Every row's time is the Editor's; the counters carry the yardstick's time (bare_ms) and the ratio
// of the two over the row (ratio), so a row's figures are comparable only within one run.
//  - FirstOpen/size: a joystick file of the size and its macro file (a quarter of it), colouring on
//    open, no coloured copy yet, through an open request (as File > Open and the recent lists do),
//    until the program is idle; against reading, decoding and setPlainText of both files.
//  - Reopen/size: the same pair again, now from its coloured copies.
//  - CommandLine/size: the program's main window made and shown and its load with the pair on its
//    command line, until the text is shown and the program idle; against making the bare window and
//    opening the files in it, timed from the same point.
//  - LongOpen: the 16 MB pair's first open, counting the paints of the progress bar made during it,
//    the longest time without one, and how long a key pressed as the open starts waits.
//  - Keys/place: 200 keys typed at the start, the middle or the end of a 4 MB coloured document, each
//    until the program is idle; median and worst, against the same keys in the bare widget.
//  - Memory: resident size holding a 4 MB coloured pair, and the peak, each in a process of its own,
//    against the bare widgets holding the same text.
#include "support/EditorBench.h"

#include <QFileInfo>
#include <QKeyEvent>
#include <QProcess>
#include <QProgressBar>
#include <QTabWidget>

#include <cstdio>
#include <string>
#include <tuple>

using namespace bench;

namespace {

constexpr qsizetype KB = 1024;
constexpr qsizetype MB = 1024 * KB;

struct PairFiles {
    QString joystick, macro;
};

// big.f22 of about `size` bytes and its macro file big.m22, a quarter of that, in the folder.
PairFiles writePair(const QString &folder, qsizetype size)
{
    const PairFiles pair{QDir(folder).filePath("big.f22"), QDir(folder).filePath("big.m22")};
    QFile j(pair.joystick), m(pair.macro);
    j.open(QIODevice::WriteOnly);
    j.write(joystickBytes(size));
    m.open(QIODevice::WriteOnly);
    m.write(macroBytes(size / 4));
    return pair;
}

struct Times {
    std::vector<double> wall, cpu;
    void add(const Stopwatch &w)
    {
        wall.push_back(w.ms());
        cpu.push_back(w.cpuMs());
    }
};

void report(benchmark::State &state, const std::vector<double> &ours, const std::vector<double> &bare);

void report(benchmark::State &state, const Times &ours, const Times &bare)
{
    report(state, ours.wall, bare.wall);
    double a = 0, b = 0;
    for (double v : ours.cpu)
        a += v;
    for (double v : bare.cpu)
        b += v;
    if (a > 0 && b > 0) {
        state.counters["cpu_ms"] = a / double(ours.cpu.size());
        state.counters["bare_cpu_ms"] = b / double(bare.cpu.size());
        state.counters["cpu_ratio"] = (a / double(ours.cpu.size())) / (b / double(bare.cpu.size()));
    }
}

void report(benchmark::State &state, const std::vector<double> &ours, const std::vector<double> &bare)
{
    double sumOurs = 0, sumBare = 0;
    for (double v : ours)
        sumOurs += v;
    for (double v : bare)
        sumBare += v;
    if (ours.empty() || bare.empty() || sumOurs <= 0 || sumBare <= 0) {
        state.SkipWithError("nothing was measured");
        return;
    }
    state.counters["ms"] = sumOurs / double(ours.size());
    state.counters["bare_ms"] = sumBare / double(bare.size());
    state.counters["ratio"] = (sumOurs / double(ours.size())) / (sumBare / double(bare.size()));
    state.counters["min_ms"] = minimum(ours);
    state.counters["median_ms"] = median(ours);
    state.counters["bare_min_ms"] = minimum(bare);
    state.counters["bare_median_ms"] = median(bare);
    state.counters["min_ratio"] = minimum(ours) / minimum(bare);
    state.counters["median_ratio"] = median(ours) / median(bare);
}

// Checks what a pair open left: both files, the joystick file coloured.
bool pairOpened(benchmark::State &state, const ShownEditor &e, qsizetype size)
{
    if (app().MacroFile.title != "big.m22" || app().JoystickFile.title != "big.f22") {
        state.SkipWithError("the pair was not opened");
        return false;
    }
    if (e.ed->JoystickText->textLength() < size || !hasColour(e.ed->JoystickText) || !hasColour(e.ed->MacroText)) {
        state.SkipWithError("the pair was not shown coloured");
        return false;
    }
    return true;
}

// One iteration of an open row: the pair through the Editor's open request, then the same files
// into the yardstick's boxes, each timed from a settled start until it has settled again.
void openBoth(benchmark::State &state, ShownEditor &e, BareWindow &bare, Times &ours, Times &plain)
{
    Stopwatch t;
    t.start();
    e.openPair("big.f22");
    settle();
    ours.add(t);
    state.SetIterationTime(ours.wall.back() / 1000);

    bare.joystick->clear();
    bare.macro->clear();
    settle();
    t.start();
    bare.open(e.path("big.f22"), e.path("big.m22"));
    settle();
    plain.add(t);
}

void FirstOpen(benchmark::State &state)
{
    const qsizetype size = state.range(0);
    ShownEditor e(true);
    writePair(e.docs, size);
    BareWindow bare;
    Times ours, plain;
    for (auto _ : state) {
        e.ed->mnuFileNewJoystick_Click(); // an empty box to open into, as after the start
        e.ed->mnuFileNewMacro_Click();
        e.removeColouredCopies();
        settle();
        openBoth(state, e, bare, ours, plain);
    }
    if (pairOpened(state, e, size))
        report(state, ours, plain);
}
BENCHMARK(FirstOpen)->Arg(64 * KB)->Arg(1 * MB)->Arg(4 * MB)->Arg(16 * MB)->UseManualTime()->Iterations(2)
    ->Repetitions(3)->ComputeStatistics("min", minimum)->Unit(benchmark::kMillisecond);

// Counts the progress bar's paints and the longest time between two (the open's start and end
// count as paints), and when a key posted at the start reached the box.
struct OpenWatch : QObject {
    QWidget *bar, *box;
    QElapsedTimer clock;
    double lastPaint = 0, longestGap = 0, keyAt = -1;
    int paints = 0;
    OpenWatch(QWidget *b, QWidget *target) : bar(b), box(target)
    {
        bar->installEventFilter(this);
        box->installEventFilter(this);
    }
    void start()
    {
        paints = 0;
        lastPaint = longestGap = 0;
        keyAt = -1;
        clock.start();
        QCoreApplication::postEvent(box, new QKeyEvent(QEvent::KeyPress, Qt::Key_Shift, Qt::NoModifier));
    }
    void stop() { gapTo(milliseconds(clock)); }
    void gapTo(double at)
    {
        longestGap = std::max(longestGap, at - lastPaint);
        lastPaint = at;
    }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!clock.isValid())
            return false;
        if (watched == bar && event->type() == QEvent::Paint) {
            ++paints;
            gapTo(milliseconds(clock));
        } else if (watched == box && event->type() == QEvent::KeyPress && keyAt < 0) {
            keyAt = milliseconds(clock);
        }
        return false;
    }
};

void LongOpen(benchmark::State &state)
{
    const qsizetype size = 16 * MB;
    ShownEditor e(true);
    writePair(e.docs, size);
    OpenWatch watch(Mum::instance()->ProgressBar1, e.ed->JoystickText);
    std::vector<double> times, paints, gaps, keyWaits;
    for (auto _ : state) {
        e.ed->mnuFileNewJoystick_Click();
        e.ed->mnuFileNewMacro_Click();
        e.removeColouredCopies();
        settle();
        watch.start();
        e.openPair("big.f22");
        const double opened = milliseconds(watch.clock);
        watch.stop();
        settle();
        times.push_back(opened);
        state.SetIterationTime(opened / 1000);
        paints.push_back(watch.paints);
        gaps.push_back(watch.longestGap);
        keyWaits.push_back(watch.keyAt);
        watch.clock.invalidate();
    }
    if (!pairOpened(state, e, size))
        return;
    state.counters["min_ms"] = minimum(times);
    state.counters["median_ms"] = median(times);
    state.counters["paints_min"] = minimum(paints);
    state.counters["longest_gap_ms_worst"] = *std::max_element(gaps.begin(), gaps.end());
    state.counters["longest_gap_ms_median"] = median(gaps);
    state.counters["key_wait_ms_median"] = median(keyWaits);
}
BENCHMARK(LongOpen)->UseManualTime()->Iterations(3)->Repetitions(1)->Unit(benchmark::kMillisecond);

void Reopen(benchmark::State &state)
{
    const qsizetype size = state.range(0);
    ShownEditor e(true);
    writePair(e.docs, size);
    e.openPair("big.f22"); // leaves the coloured copies
    e.ed->waitForSideCopies();
    BareWindow bare;
    Times ours, plain;
    for (auto _ : state) {
        e.ed->mnuFileNewJoystick_Click();
        e.ed->mnuFileNewMacro_Click();
        e.ed->waitForSideCopies();
        settle();
        if (!QFileInfo::exists(app().paths.RtfPath + "big.f22")) {
            state.SkipWithError("no coloured copy to reopen from");
            return;
        }
        openBoth(state, e, bare, ours, plain);
    }
    if (pairOpened(state, e, size))
        report(state, ours, plain);
}
BENCHMARK(Reopen)->Arg(1 * MB)->Arg(4 * MB)->UseManualTime()->Iterations(2)->Repetitions(3)->ComputeStatistics("min", minimum)->Unit(benchmark::kMillisecond);

void CommandLine(benchmark::State &state)
{
    const qsizetype size = state.range(0);
    Times ours, plain;
    std::string failure;
    for (auto _ : state) {
        {
            QTemporaryDir files;
            const PairFiles pair = writePair(files.path(), size);
            // Both from before their windows are made until the text is shown and idle.
            Stopwatch t;
            t.start();
            ShownEditor e(true, pair.joystick, false);
            e.load();
            settleShown(Mum::existingInstance(), 0);
            ours.add(t);
            state.SetIterationTime(ours.wall.back() / 1000);
            if (app().MacroFile.title != "big.m22")
                failure = "the macro file was not opened: " + app().MacroFile.title.toStdString();
            else if (e.ed->JoystickText->textLength() < size)
                failure = "the joystick file was not opened";
            else if (!hasColour(e.ed->JoystickText))
                failure = "the joystick file was not coloured";

            t.start();
            BareWindow bare(0);
            bare.open(pair.joystick, pair.macro);
            settle();
            plain.add(t);
        }
        settle();
    }
    if (!failure.empty())
        state.SkipWithError(failure.c_str());
    else
        report(state, ours, plain);
}
BENCHMARK(CommandLine)->Arg(64 * KB)->Arg(4 * MB)->UseManualTime()->Iterations(1)->Repetitions(3)->ComputeStatistics("min", minimum)
    ->Unit(benchmark::kMillisecond);

// The keys typed: a line of the language, then Return.
struct Key {
    int key;
    QString text;
};
std::vector<Key> keysToType(int count)
{
    const QString line = QStringLiteral("BTN S1 /P a");
    std::vector<Key> keys;
    for (int i = 0; int(keys.size()) < count; ++i) {
        for (QChar c : line)
            keys.push_back({c == u' ' ? int(Qt::Key_Space) : int(c.toUpper().unicode()), QString(c)});
        keys.push_back({Qt::Key_Return, QStringLiteral("\r")});
    }
    keys.resize(size_t(count));
    return keys;
}

// Times each key, press and release, until the program is idle.
std::vector<double> typeKeys(QWidget *target, const std::vector<Key> &keys)
{
    std::vector<double> times;
    for (const Key &k : keys) {
        QElapsedTimer t;
        t.start();
        QKeyEvent press(QEvent::KeyPress, k.key, Qt::NoModifier, k.text);
        QKeyEvent release(QEvent::KeyRelease, k.key, Qt::NoModifier, k.text);
        QApplication::sendEvent(target, &press);
        QApplication::sendEvent(target, &release);
        settle();
        times.push_back(milliseconds(t));
    }
    return times;
}

// Argument: where the keys go (0 start, 1 middle, 2 end).
void Keys(benchmark::State &state)
{
    const qsizetype size = 4 * MB;
    ShownEditor e(true);
    writePair(e.docs, size);
    e.openPair("big.f22");
    e.ed->selectTab(1);
    settle();
    RichTextBox *box = e.ed->JoystickText;
    BareWindow bare;
    bare.joystick->setPlainText(box->Text());
    settle();
    const std::vector<Key> keys = keysToType(200);
    std::vector<double> ours, plain;
    for (auto _ : state) {
        const qsizetype length = box->textLength();
        const qsizetype at = state.range(0) == 0 ? 0 : state.range(0) == 1 ? box->Text().indexOf(u'\n', length / 2) + 1 : length;
        box->setFocus();
        box->setSelStart(at);
        box->ensureCursorVisible();
        settle();
        const std::vector<double> t = typeKeys(box, keys);
        ours.insert(ours.end(), t.begin(), t.end());
        state.SetIterationTime(median(t) / 1000);

        QTextCursor c = bare.joystick->textCursor();
        const qsizetype bareLength = bare.joystick->document()->characterCount() - 1;
        c.setPosition(int(state.range(0) == 0 ? 0 : state.range(0) == 1 ? bare.joystick->toPlainText().indexOf(u'\n', bareLength / 2) + 1 : bareLength));
        bare.joystick->setTextCursor(c);
        bare.joystick->setFocus();
        bare.joystick->ensureCursorVisible();
        settle();
        const std::vector<double> b = typeKeys(bare.joystick, keys);
        plain.insert(plain.end(), b.begin(), b.end());
    }
    if (app().JoystickFile.state != FileState::Changed || box->textLength() < size + 200) {
        state.SkipWithError("the keys did not reach the document");
        return;
    }
    if (ours.empty() || plain.empty()) {
        state.SkipWithError("nothing was measured");
        return;
    }
    state.counters["median_ms"] = median(ours);
    state.counters["worst_ms"] = *std::max_element(ours.begin(), ours.end());
    state.counters["bare_median_ms"] = median(plain);
    state.counters["bare_worst_ms"] = *std::max_element(plain.begin(), plain.end());
}
BENCHMARK(Keys)->DenseRange(0, 2)->UseManualTime()->Iterations(1)->Repetitions(3)->ComputeStatistics("min", minimum)->Unit(benchmark::kMillisecond);

// --- Memory, each measurement in a process of its own ---------------------------------------------

// Resident and peak resident size of this process, in MB.
std::pair<double, double> residentSizes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    status.open(QIODevice::ReadOnly);
    double rss = 0, peak = 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        const auto value = [&] { return line.mid(line.indexOf(':') + 1).trimmed().split(' ').first().toDouble() / 1024; };
        if (line.startsWith("VmRSS:"))
            rss = value();
        else if (line.startsWith("VmHWM:"))
            peak = value();
    }
    return {rss, peak};
}

// Returns "rss peak" of a child that held the pair: "zarn" opened it coloured, "bare" put it into
// the bare widgets.
int memoryChild(const QByteArray &what)
{
    const qsizetype size = 4 * MB;
    double rss = 0, peak = 0;
    if (what == "memory-zarn") {
        ShownEditor e(true);
        writePair(e.docs, size);
        e.openPair("big.f22");
        e.ed->waitForSideCopies();
        settle();
        if (!hasColour(e.ed->JoystickText) || !hasColour(e.ed->MacroText))
            return 1;
        std::tie(rss, peak) = residentSizes();
    } else if (what == "memory-bare") {
        QTemporaryDir dir;
        const PairFiles pair = writePair(dir.path(), size);
        BareWindow bare;
        bare.open(pair.joystick, pair.macro);
        settle();
        std::tie(rss, peak) = residentSizes();
    } else {
        return 2;
    }
    std::printf("%.1f %.1f\n", rss, peak);
    return 0;
}

std::pair<double, double> measureInChild(const QByteArray &what)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("ZARN_BENCH_CHILD"), QString::fromLatin1(what));
    p.setProcessEnvironment(env);
    p.start(QCoreApplication::applicationFilePath(), {});
    if (!p.waitForFinished(600000) || p.exitCode() != 0)
        return {0, 0};
    const QList<QByteArray> parts = p.readAllStandardOutput().trimmed().split(' ');
    return parts.size() == 2 ? std::pair{parts[0].toDouble(), parts[1].toDouble()} : std::pair{0.0, 0.0};
}

void Memory(benchmark::State &state)
{
    double rss = 0, peak = 0, bareRss = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        std::tie(rss, peak) = measureInChild("memory-zarn");
        state.SetIterationTime(double(t.nsecsElapsed()) / 1e9);
        bareRss = measureInChild("memory-bare").first;
    }
    if (rss <= 0 || bareRss <= 0) {
        state.SkipWithError("nothing was measured");
        return;
    }
    state.counters["rss_MB"] = rss;
    state.counters["peak_MB"] = peak;
    state.counters["bare_rss_MB"] = bareRss;
    state.counters["ratio"] = rss / bareRss;
    state.counters["peak_over_rss"] = peak / rss;
}
BENCHMARK(Memory)->UseManualTime()->Iterations(1)->Repetitions(3)->ComputeStatistics("min", minimum)->Unit(benchmark::kMillisecond);

} // namespace

int benchChild(const QByteArray &what)
{
    return memoryChild(what);
}
