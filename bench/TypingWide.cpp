// Keys that change the widest line of a large coloured document, the long lines kept whole (the
// default right margin), beside the same keys in a bare QPlainTextEdit without wrapping, in the
// same run. Run under a real X server (scripts/bench.sh).
//  - WidestLineKey/MB/place: in a document of that many MB (opened coloured, its macro file beside
//    it), at the start, the middle or the end: characters typed on one line until it is wider than
//    any other, then Return, which splits it and leaves the widest line narrower. Each key is timed
//    until the program is idle. An iteration is one such line; its time is its worst key, and the
//    bare widget's worst key over the same keys goes beside it (bare_worst_ms, ratio), with the
//    main thread's processor time of the worst keys (worst_cpu_ms, bare_worst_cpu_ms) and the median
//    of all keys (key_ms, bare_key_ms).
#include "support/EditorBench.h"
#include "shared/Options.h"

#include <QKeyEvent>
#include <QScrollBar>

using namespace bench;

namespace {

constexpr qsizetype MB = 1024 * 1024;

// Characters of the longest line.
qsizetype widestLine(const QString &text)
{
    qsizetype widest = 0, start = 0;
    for (qsizetype at = text.indexOf(u'\n'); ; at = text.indexOf(u'\n', start)) {
        const qsizetype end = at < 0 ? text.size() : at;
        widest = std::max(widest, end - start - (end > start && text[end - 1] == u'\r' ? 1 : 0));
        if (at < 0)
            break;
        start = at + 1;
    }
    return widest;
}

// The start of the line at place 0 (the first), 1 (the middle) or 2 (the last).
qsizetype lineStartAt(const QString &text, int place)
{
    if (place == 0)
        return 0;
    const qsizetype from = place == 1 ? text.size() / 2 : text.size() - 1;
    return text.lastIndexOf(u'\n', from) + 1;
}

// The keys of one line: each key's wall time, press and release until the program is idle, and the
// main thread's processor time over the same (on a busy machine the wall clock also counts the other
// programs' turns).
struct LineKeys {
    double worst = 0, worstCpu = 0;
    std::vector<double> keys;
};

LineKeys typeLine(QWidget *target, int characters)
{
    LineKeys out;
    for (int i = 0; i <= characters; ++i) {
        const bool last = i == characters;
        const Qt::Key key = last ? Qt::Key_Return : Qt::Key_W;
        const QString text = last ? QStringLiteral("\r") : QStringLiteral("w");
        Stopwatch t;
        t.start();
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
        QApplication::sendEvent(target, &press);
        QApplication::sendEvent(target, &release);
        settle();
        out.keys.push_back(t.ms());
        out.worst = std::max(out.worst, t.ms());
        out.worstCpu = std::max(out.worstCpu, t.cpuMs());
    }
    return out;
}

void WidestLineKey(benchmark::State &state)
{
    const qsizetype size = state.range(0) * MB;
    const int place = int(state.range(1));
    ShownEditor e(true);
    app().options.CheckIdentifyOK = Options{}.CheckIdentifyOK; // the program's default
    e.write("big.f22", joystickBytes(size));
    e.write("big.m22", macroBytes(size / 4));
    e.openPair("big.f22");
    e.ed->selectTab(1);
    e.ed->waitForSideCopies();
    settle();
    RichTextBox *box = e.ed->JoystickText;
    if (box->lineWrapMode() != QPlainTextEdit::NoWrap || !hasColour(box)) {
        state.SkipWithError("the document is not coloured with its long lines kept whole");
        return;
    }
    BareWindow bare;
    bare.joystick->setLineWrapMode(QPlainTextEdit::NoWrap);
    bare.joystick->setFont(box->font());
    bare.joystick->setPlainText(box->Text());
    settle();

    std::vector<double> ours, plain, oursCpu, plainCpu, oursKeys, plainKeys;
    int typed = 0;
    bool widened = true;
    for (auto _ : state) {
        const QString text = box->Text();
        // Wider than any line and than the view, so that the view's horizontal range follows it.
        const int viewChars = box->viewport()->width() / std::max(1, box->fontMetrics().horizontalAdvance(u'w'));
        const int characters = int(std::max<qsizetype>(widestLine(text) + 2, viewChars + 8));
        const qsizetype at = lineStartAt(text, place);
        box->setFocus();
        box->setSelStart(at);
        box->ensureCursorVisible();
        settle();
        const int rangeBefore = box->horizontalScrollBar()->maximum();
        const LineKeys line = typeLine(box, characters);
        const double worst = line.worst;
        oursCpu.push_back(line.worstCpu);
        oursKeys.insert(oursKeys.end(), line.keys.begin(), line.keys.end());
        // The typed line became the widest: the view's range took it.
        widened = widened && box->horizontalScrollBar()->maximum() > rangeBefore;
        typed += characters + 1;
        ours.push_back(worst);
        state.SetIterationTime(worst / 1000);

        QTextCursor c = bare.joystick->textCursor();
        c.setPosition(int(lineStartAt(bare.joystick->toPlainText(), place)));
        bare.joystick->setTextCursor(c);
        bare.joystick->setFocus();
        bare.joystick->ensureCursorVisible();
        settle();
        const LineKeys bareLine = typeLine(bare.joystick, characters);
        plain.push_back(bareLine.worst);
        plainCpu.push_back(bareLine.worstCpu);
        plainKeys.insert(plainKeys.end(), bareLine.keys.begin(), bareLine.keys.end());
    }
    if (box->textLength() < size + typed || app().JoystickFile.state != FileState::Changed) {
        state.SkipWithError("the keys did not reach the document");
        return;
    }
    if (!widened) {
        state.SkipWithError("the typed line did not widen the view");
        return;
    }
    state.counters["worst_ms"] = *std::max_element(ours.begin(), ours.end());
    state.counters["median_ms"] = median(ours);
    state.counters["bare_worst_ms"] = *std::max_element(plain.begin(), plain.end());
    state.counters["bare_median_ms"] = median(plain);
    state.counters["ratio"] = median(ours) / std::max(median(plain), 1e-3);
    state.counters["worst_cpu_ms"] = *std::max_element(oursCpu.begin(), oursCpu.end());
    state.counters["bare_worst_cpu_ms"] = *std::max_element(plainCpu.begin(), plainCpu.end());
    state.counters["key_ms"] = median(oursKeys);
    state.counters["bare_key_ms"] = median(plainKeys);
}
BENCHMARK(WidestLineKey)
    ->ArgsProduct({{4, 16}, {0, 1, 2}})
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

} // namespace
