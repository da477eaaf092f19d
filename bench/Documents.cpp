// The Editor's document commands on large files, each beside its plain counterpart in the same run:
//  - opening a 1 MB joystick file with its macro file (F8's command) against reading both files and
//    putting their text into two QPlainTextEdits;
//  - saving a 4 MB one with its side copies against writing the same bytes once, the same way (a
//    temporary file that replaces the old one): the command itself, and until its side copies are
//    in place;
//  - saving a 4 MB one until the document, its backup and its coloured copy are on disk, against a
//    bare program writing and flushing the same three files' bytes in parallel (each through a
//    temporary file that replaces the old one), alternating in one row;
//  - typing one character into a 1 MB document, undo snapshot included, against the same key press
//    in a 10 KB document.
#include "support/EditorBench.h"
#include "editor/Editor.h"
#include "frame/Mum.h"
#include "platform/ProgramFolder.h"
#include "platform/widgets/RichTextBox.h"
#include "platform/TextCodec.h"
#include "app/AppState.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QSaveFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace {

using bench::joystickBytes;

// A macro file of the given number of macros.
QByteArray macroBytes(int macros)
{
    QByteArray out;
    for (int i = 0; i < macros; ++i)
        out += "Macro" + QByteArray::number(i) + "=a b c DLY(5) x\r\n";
    return out;
}

// A loaded Editor shown in its main window, with the documents read as they are (no colouring on open).
struct Bench : bench::ShownEditor {
    Bench() : ShownEditor(false) {}
};

// Whether the box shows any character in a colour other than black.
bool hasColour(const RichTextBox *box)
{
    bool coloured = false;
    box->styledText().forEachRun([&](qsizetype, qsizetype, const CharFormat &f) {
        coloured = coloured || (f.colour & 0xFFFFFF) != 0;
    });
    return coloured;
}

// Argument: ApplyColoursOnFileOpen (0: the file as it is; 1: coloured by keyword as it loads). Every
// iteration opens the files themselves: the coloured copies the last one left are removed first.
void OpenPair(benchmark::State &state)
{
    Bench b;
    app().colours.ApplyColoursOnFileOpen = int(state.range(0));
    b.write("big.f22", joystickBytes(1 << 20));
    b.write("big.m22", macroBytes(2000));
    for (auto _ : state) {
        state.PauseTiming();
        b.ed->waitForSideCopies();
        QDir(app().paths.RtfPath).removeRecursively();
        state.ResumeTiming();
        b.openPair("big.f22");
    }
    if (app().MacroFile.title != "big.m22")
        state.SkipWithError("the macro file was not opened");
    else if (hasColour(b.ed->JoystickText) != (state.range(0) == 1))
        state.SkipWithError("the colouring is not what the row measures");
}
BENCHMARK(OpenPair)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void OpenPair_PlainReadAndSetPlainText(benchmark::State &state)
{
    Bench b;
    b.write("big.f22", joystickBytes(1 << 20));
    b.write("big.m22", macroBytes(2000));
    QPlainTextEdit joystick, macro;
    for (auto _ : state) {
        for (auto [name, box] : {std::pair{"big.f22", &joystick}, std::pair{"big.m22", &macro}}) {
            QFile f(b.docs + name);
            f.open(QIODevice::ReadOnly);
            box->setPlainText(TextCodec::decode1252(f.readAll()));
        }
    }
}
BENCHMARK(OpenPair_PlainReadAndSetPlainText)->Unit(benchmark::kMillisecond);

// Saving a 4 MB joystick file after a change, with its side copies (the coloured copy in Rtf/ and
// the backup in Backup/). Argument 0: the time the Save command takes (the side copies are written
// on their own threads while the user goes on; they are let finish outside the timing).
// Argument 1: until the side copies are in place too. Each save follows a typed character, so each
// one has something to write, and starts with the last one's files on disk, as the yardstick's
// writes do.
void SaveWithSideCopies(benchmark::State &state)
{
    Bench b;
    b.write("big.f22", joystickBytes(4 << 20));
    b.write("big.m22", macroBytes(2000));
    app().options.CreateBackup = 1;
    app().colours.ApplyColoursOnFileOpen = 1;
    b.openPair("big.f22"); // coloured as it opens: the coloured copy holds every keyword's colour
    b.ed->selectTab(1);
    b.ed->waitForSideCopies();
    RichTextBox *box = b.ed->JoystickText;
    const bool untilOnDisk = state.range(0) == 1;
    int typed = 0;
    bool savedEach = true;
    for (auto _ : state) {
        state.PauseTiming();
        ::sync(); // the last save's copies on disk, as the yardstick's write before each of its own
        box->setSelStart(0);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Z, Qt::NoModifier, QStringLiteral("z"));
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Z, Qt::NoModifier, QStringLiteral("z"));
        QApplication::sendEvent(box, &press);
        QApplication::sendEvent(box, &release);
        ++typed;
        savedEach = savedEach && app().JoystickFile.state == FileState::Changed;
        state.ResumeTiming();
        b.ed->mnuFileSave_Click();
        if (untilOnDisk) {
            b.ed->waitForSideCopies();
        } else {
            state.PauseTiming();
            b.ed->waitForSideCopies();
            state.ResumeTiming();
        }
        state.PauseTiming();
        savedEach = savedEach && app().JoystickFile.state == FileState::Saved;
        state.ResumeTiming();
    }
    // The document, its backup and its coloured copy all hold every character typed.
    QFile doc(b.docs + "big.f22"), backup(app().paths.BackupPath + "big.f22"), rtf(app().paths.RtfPath + "big.f22");
    const QByteArray prefix = QByteArray(typed, 'z') + "MDEF";
    const bool docOk = doc.open(QIODevice::ReadOnly) && doc.readAll().startsWith(prefix);
    const bool backupOk = backup.open(QIODevice::ReadOnly) && backup.readAll().startsWith(prefix);
    const bool rtfOk = rtf.open(QIODevice::ReadOnly) && rtf.readAll().contains(prefix);
    if (!savedEach || typed == 0)
        state.SkipWithError("a save had nothing to write, or did not save");
    else if (!docOk || !backupOk || !rtfOk)
        state.SkipWithError("the document or a side copy does not hold the change");
}
BENCHMARK(SaveWithSideCopies)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void SaveWithSideCopies_PlainWrite(benchmark::State &state)
{
    Bench b;
    const QByteArray bytes = joystickBytes(4 << 20);
    for (auto _ : state) {
        QSaveFile f(b.docs + "plain.f22");
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        if (!f.commit())
            state.SkipWithError("not written");
        state.PauseTiming(); // paced as the saves are
        ::sync();
        state.ResumeTiming();
    }
    if (QFileInfo(b.docs + "plain.f22").size() != bytes.size())
        state.SkipWithError("not written whole");
}
BENCHMARK(SaveWithSideCopies_PlainWrite)->Unit(benchmark::kMillisecond);

// The yardstick of a save: each file's bytes written to a temporary file beside it, flushed to the
// disk and put in its place, the three at once.
bool writeThreeFlushed(const std::vector<std::pair<QString, QByteArray>> &files)
{
    std::vector<std::thread> writers;
    std::vector<char> ok(files.size(), 0);
    for (size_t i = 0; i < files.size(); ++i)
        writers.emplace_back([&, i] {
            const QByteArray path = QFile::encodeName(files[i].first), temp = path + ".tmp";
            const int fd = ::open(temp.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
            if (fd < 0)
                return;
            const QByteArray &bytes = files[i].second;
            bool good = ::write(fd, bytes.constData(), size_t(bytes.size())) == bytes.size() && ::fdatasync(fd) == 0;
            good = ::close(fd) == 0 && good;
            ok[i] = good && ::rename(temp.constData(), path.constData()) == 0;
        });
    for (std::thread &t : writers)
        t.join();
    return std::all_of(ok.begin(), ok.end(), [](char c) { return c != 0; });
}

// Saves alternating with the yardstick, each after a typed character and with the last one's files
// on disk; min and median of each.
void SaveAgainstThreeFiles(benchmark::State &state)
{
    Bench b;
    b.write("big.f22", joystickBytes(4 << 20));
    b.write("big.m22", macroBytes(2000));
    app().options.CreateBackup = 1;
    app().colours.ApplyColoursOnFileOpen = 1;
    b.openPair("big.f22");
    b.ed->selectTab(1);
    b.ed->waitForSideCopies();
    RichTextBox *box = b.ed->JoystickText;
    QDir().mkpath(b.docs + "bare");
    std::vector<double> ours, bare;
    bool savedEach = true;
    for (auto _ : state) {
        ::sync();
        box->setSelStart(0);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Z, Qt::NoModifier, QStringLiteral("z"));
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Z, Qt::NoModifier, QStringLiteral("z"));
        QApplication::sendEvent(box, &press);
        QApplication::sendEvent(box, &release);
        savedEach = savedEach && app().JoystickFile.state == FileState::Changed;
        // The yardstick's bytes: what this save writes, made before its clock starts.
        const QByteArray text = TextCodec::encode1252(box->Text());
        const std::vector<std::pair<QString, QByteArray>> files = {
            {b.docs + "bare/big.f22", text}, {b.docs + "bare/backup.f22", text}, {b.docs + "bare/big.rtf", box->TextRTF()}};
        QElapsedTimer t;
        t.start();
        b.ed->mnuFileSave_Click();
        b.ed->waitForSideCopies();
        ours.push_back(bench::milliseconds(t));
        state.SetIterationTime(ours.back() / 1000);
        savedEach = savedEach && app().JoystickFile.state == FileState::Saved;

        ::sync();
        t.start();
        savedEach = writeThreeFlushed(files) && savedEach;
        bare.push_back(bench::milliseconds(t));
    }
    if (!savedEach || ours.empty()) {
        state.SkipWithError("a save had nothing to write, or did not save");
        return;
    }
    state.counters["min_ms"] = bench::minimum(ours);
    state.counters["median_ms"] = bench::median(ours);
    state.counters["bare_min_ms"] = bench::minimum(bare);
    state.counters["bare_median_ms"] = bench::median(bare);
    state.counters["min_ratio"] = bench::minimum(ours) / bench::minimum(bare);
    state.counters["median_ratio"] = bench::median(ours) / bench::median(bare);
}
BENCHMARK(SaveAgainstThreeFiles)->UseManualTime()->Iterations(8)->Repetitions(1)->Unit(benchmark::kMillisecond);

// One typed character: key press and release through the box's event handling, the change
// recorded with its undo snapshot.
void TypeOneCharacter(benchmark::State &state)
{
    Bench b;
    b.write("doc.f22", joystickBytes(state.range(0)));
    b.open("doc.f22", &Editor::mnuFileJoystickLoad_Click);
    RichTextBox *box = b.ed->JoystickText;
    // Each key goes to the start of another line, from the last line up, so that no line grows
    // long (the cost of laying out one long line would hide the cost of the document's size).
    std::vector<qsizetype> lineStarts;
    qsizetype next = 0;
    for (auto _ : state) {
        if (next == 0) {
            state.PauseTiming();
            const QString text = box->Text();
            lineStarts = {0};
            for (qsizetype at = text.indexOf(u'\n'); at >= 0 && at + 1 < text.size(); at = text.indexOf(u'\n', at + 1))
                lineStarts.push_back(at + 1);
            next = qsizetype(lineStarts.size());
            state.ResumeTiming();
        }
        box->setSelStart(lineStarts[size_t(--next)]);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
        QApplication::sendEvent(box, &press);
        QApplication::sendEvent(box, &release);
    }
    if (app().JoystickFile.state != FileState::Changed)
        state.SkipWithError("the key press was not recorded");
}
BENCHMARK(TypeOneCharacter)->Arg(10 << 10)->Arg(1 << 20)->Unit(benchmark::kMicrosecond);

}
