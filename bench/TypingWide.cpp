// Keys that change the widest line of a large coloured document, the long lines kept whole (the
// default right margin), beside the same keys in a bare QPlainTextEdit without wrapping, in the
// same run. Run under a real X server (scripts/bench.sh).
//  - WidestLineKey/MB/place: in a document of that many MB (opened coloured, its macro file beside
//    it), at the start, the middle or the end: characters typed on one line until it is wider than
//    any other, then Return, which splits it and leaves the widest line narrower. Each key is timed
//    until the program is idle. An iteration is one such line; its time is its worst key, and the
//    bare widget's worst key over the same keys goes beside it (bare_worst_ms, ratio).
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

// Times each key, press and release, until the program is idle; returns the worst.
double worstKey(QWidget *target, int characters)
{
    double worst = 0;
    for (int i = 0; i <= characters; ++i) {
        const bool last = i == characters;
        const Qt::Key key = last ? Qt::Key_Return : Qt::Key_W;
        const QString text = last ? QStringLiteral("\r") : QStringLiteral("w");
        QElapsedTimer t;
        t.start();
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
        QApplication::sendEvent(target, &press);
        QApplication::sendEvent(target, &release);
        settle();
        worst = std::max(worst, milliseconds(t));
    }
    return worst;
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

    std::vector<double> ours, plain;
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
        const double worst = worstKey(box, characters);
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
        plain.push_back(worstKey(bare.joystick, characters));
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
}
BENCHMARK(WidestLineKey)
    ->ArgsProduct({{4, 16}, {0, 1, 2}})
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

} // namespace
