// The Editor's document commands on large files, each beside its plain counterpart in the same run:
//  - opening a 1 MB joystick file with its macro file (F8's command) against reading both files and
//    putting their text into two QPlainTextEdits;
//  - saving a 4 MB one with its side copies against writing the same bytes once, the same way (a
//    temporary file that replaces the old one): the command itself, and until its side copies are
//    in place;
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
#include <vector>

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
