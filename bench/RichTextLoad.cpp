// Loading a 1 MB styled text into the rich-text box and reading it back, against
// QPlainTextEdit::setPlainText of the same text; plus what every key press costs (an edit and a
// snapshot of the whole styled text), a whole colouring result applied in one edit block, and
// RTF writing and reading of the same document.
#include "platform/widgets/RichTextBox.h"
#include "platform/Rtf.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QRandomGenerator>
#include <benchmark/benchmark.h>
#include <vector>

namespace {

struct Document {
    StyledText styled;
    QList<ColourRun> colours; // what a colouring pass would give, about six runs a line
};

// Joystick-file lines of about 30 characters with their keywords coloured.
Document document(qsizetype bytes)
{
    static const char *words[] = {"BTN", "S1", "/P", "SPC", "/R", "ENT", "DLY(60)", "RAW", "(12", "34)", "Rem", "x"};
    const QColor palette[] = {Qt::black, Qt::blue, Qt::red, Qt::darkGreen, Qt::darkYellow};
    CharFormat f;
    f.fontName = QStringLiteral("Courier New");
    QRandomGenerator random(7);
    Document d;
    qsizetype pos = 0;
    while (pos < bytes) {
        for (int w = 0; w < 6; ++w) {
            const QString word = QLatin1String(words[random.bounded(int(std::size(words)))]) + (w < 5 ? " " : "");
            const QColor c = palette[random.bounded(int(std::size(palette)))];
            f.setColour(c);
            d.styled.append(word, f);
            d.colours.append(ColourRun{pos, word.size(), palette[random.bounded(int(std::size(palette)))]});
            pos += word.size();
        }
        d.styled.append(QStringLiteral("\r\n"), f);
        pos += 2;
    }
    return d;
}

// Whether got holds d's text with the colour d gives each of a few hundred positions spread over it.
bool sameColours(const StyledText &got, const StyledText &want)
{
    if (got.length() != want.length() || got.text() != want.text() || want.isEmpty())
        return false;
    for (qsizetype at = 0; at < want.length(); at += want.length() / 397 + 1)
        if (got.formatAt(at).colour != want.formatAt(at).colour)
            return false;
    return true;
}

// Whether each colour run's first character has the run's colour (the runs of a colouring result
// do not overlap, so none hides another).
bool hasColourRuns(const StyledText &got, const QList<ColourRun> &runs)
{
    if (runs.isEmpty())
        return false;
    for (qsizetype i = 0; i < runs.size(); i += runs.size() / 397 + 1) {
        const ColourRun &r = runs[i];
        if (r.length > 0 && got.at(r.start) != u'\r' && got.formatAt(r.start).colour != (r.colour.rgb() | 0xFF000000u))
            return false;
    }
    return true;
}

void StyledLoadAndReadBack(benchmark::State &state)
{
    const Document d = document(state.range(0));
    RichTextBox box;
    for (auto _ : state) {
        box.setStyledText(d.styled);
        benchmark::DoNotOptimize(box.styledText().length());
        benchmark::DoNotOptimize(box.Text().size());
    }
    if (!sameColours(box.styledText(), d.styled) || box.Text() != d.styled.text())
        state.SkipWithError("the box does not hold the styled text");
    state.SetBytesProcessed(state.iterations() * d.styled.length());
}
BENCHMARK(StyledLoadAndReadBack)->Arg(1 << 20)->Unit(benchmark::kMillisecond);

void ReadBackFromTheWidget(benchmark::State &state)
{
    const Document d = document(state.range(0));
    RichTextBox box;
    box.setStyledText(d.styled);
    StyledText read;
    for (auto _ : state) {
        read = box.readDocument();
        benchmark::DoNotOptimize(read.length());
    }
    if (!sameColours(read, d.styled))
        state.SkipWithError("the text read back is not the one loaded");
    state.SetBytesProcessed(state.iterations() * d.styled.length());
}
BENCHMARK(ReadBackFromTheWidget)->Arg(1 << 20)->Unit(benchmark::kMillisecond);

void PlainTextEditSetPlainText(benchmark::State &state)
{
    const QString text = document(state.range(0)).styled.text();
    QPlainTextEdit edit;
    for (auto _ : state) {
        edit.setPlainText(text);
        benchmark::DoNotOptimize(edit.document()->characterCount());
    }
    if (edit.document()->blockCount() != text.count(QStringLiteral("\r\n")) + 1)
        state.SkipWithError("the text was not loaded");
    state.SetBytesProcessed(state.iterations() * text.size());
}
BENCHMARK(PlainTextEditSetPlainText)->Arg(1 << 20)->Unit(benchmark::kMillisecond);

// A typed character and the undo snapshot that follows it, in the middle of the document; the
// snapshots are kept, as the undo history keeps them.
void KeyPressWithSnapshot(benchmark::State &state)
{
    RichTextBox box;
    box.setStyledText(document(state.range(0)).styled);
    std::vector<StyledText> history;
    const qsizetype before = box.textLength();
    qsizetype at = before / 2;
    for (auto _ : state) {
        box.setSelStart(at++);
        box.setSelText(QStringLiteral("k"));
        history.push_back(box.styledText());
        if (history.size() > 50)
            history.erase(history.begin());
    }
    const qsizetype typed = at - before / 2;
    if (typed == 0 || box.textLength() != before + typed || history.back().length() != box.textLength()
        || history.back().mid(before / 2, typed) != QString(typed, u'k'))
        state.SkipWithError("the keys or their snapshots are missing");
}
BENCHMARK(KeyPressWithSnapshot)->Arg(1 << 20)->Unit(benchmark::kMicrosecond);

void ApplyColouringResult(benchmark::State &state)
{
    const Document d = document(state.range(0));
    RichTextBox box;
    box.setStyledText(d.styled);
    for (auto _ : state)
        box.applyColourRuns(d.colours);
    if (!hasColourRuns(box.styledText(), d.colours))
        state.SkipWithError("the colours were not applied");
    state.counters["runs"] = double(d.colours.size());
}
BENCHMARK(ApplyColouringResult)->Arg(1 << 20)->Unit(benchmark::kMillisecond);

void ColouringResultOnTheValue(benchmark::State &state)
{
    const Document d = document(state.range(0));
    StyledText s;
    for (auto _ : state) {
        s = d.styled;
        s.applyColourRuns(d.colours);
        benchmark::DoNotOptimize(s.runs().size());
    }
    if (!hasColourRuns(s, d.colours))
        state.SkipWithError("the colours were not applied");
}
BENCHMARK(ColouringResultOnTheValue)->Arg(1 << 20)->Unit(benchmark::kMillisecond);

void RtfWriteAndRead(benchmark::State &state)
{
    const Document d = document(state.range(0));
    StyledText read;
    for (auto _ : state) {
        read = Rtf::read(Rtf::write(d.styled));
        benchmark::DoNotOptimize(read.length());
    }
    if (!sameColours(read, d.styled))
        state.SkipWithError("the text read back is not the one written");
    state.SetBytesProcessed(state.iterations() * d.styled.length());
}
BENCHMARK(RtfWriteAndRead)->Arg(1 << 20)->Unit(benchmark::kMillisecond);

} // namespace
