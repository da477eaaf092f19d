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

void StyledLoadAndReadBack(benchmark::State &state)
{
    const Document d = document(state.range(0));
    RichTextBox box;
    for (auto _ : state) {
        box.setStyledText(d.styled);
        benchmark::DoNotOptimize(box.styledText().length());
        benchmark::DoNotOptimize(box.Text().size());
    }
    state.SetBytesProcessed(state.iterations() * d.styled.length());
}
BENCHMARK(StyledLoadAndReadBack)->Arg(1 << 20)->Unit(benchmark::kMillisecond);

void ReadBackFromTheWidget(benchmark::State &state)
{
    const Document d = document(state.range(0));
    RichTextBox box;
    box.setStyledText(d.styled);
    for (auto _ : state)
        benchmark::DoNotOptimize(box.readDocument().length());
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
    qsizetype at = box.textLength() / 2;
    for (auto _ : state) {
        box.setSelStart(at++);
        box.setSelText(QStringLiteral("k"));
        history.push_back(box.styledText());
        if (history.size() > 50)
            history.erase(history.begin());
    }
}
BENCHMARK(KeyPressWithSnapshot)->Arg(1 << 20)->Unit(benchmark::kMicrosecond);

void ApplyColouringResult(benchmark::State &state)
{
    const Document d = document(state.range(0));
    RichTextBox box;
    box.setStyledText(d.styled);
    for (auto _ : state)
        box.applyColourRuns(d.colours);
    state.counters["runs"] = double(d.colours.size());
}
BENCHMARK(ApplyColouringResult)->Arg(1 << 20)->Unit(benchmark::kMillisecond);

void ColouringResultOnTheValue(benchmark::State &state)
{
    const Document d = document(state.range(0));
    for (auto _ : state) {
        StyledText s = d.styled;
        s.applyColourRuns(d.colours);
        benchmark::DoNotOptimize(s.runs().size());
    }
}
BENCHMARK(ColouringResultOnTheValue)->Arg(1 << 20)->Unit(benchmark::kMillisecond);

void RtfWriteAndRead(benchmark::State &state)
{
    const Document d = document(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(Rtf::read(Rtf::write(d.styled)).length());
    state.SetBytesProcessed(state.iterations() * d.styled.length());
}
BENCHMARK(RtfWriteAndRead)->Arg(1 << 20)->Unit(benchmark::kMillisecond);

} // namespace
