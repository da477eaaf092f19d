// Find and replace on a 4 MB coloured joystick file, each beside its plain counterpart in the same run:
//  - Replace All of 100,000 matches through the window (the run, its one edit and its undo step)
//    against QString::replace of the same text plus loading the result with setPlainText;
//  - "Find next" through the window over the whole file with no match against QString::indexOf.
// Replace All is timed after a warm-up: the first run of a process spends most of its time on page
// faults for memory the allocator has not handed out before, which says nothing about the command.
#include "editor/Editor.h"
#include "frame/Mum.h"
#include "platform/Dialogs.h"
#include "platform/ProgramFolder.h"
#include "platform/widgets/RichTextBox.h"
#include "search/FindAndReplace.h"
#include "app/AppState.h"
#include "app/ProgramEdit.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int Matches = 100000;

// A line of 40 characters with one "fire" in it, coloured as keyword colouring leaves it.
StyledText colouredDocument()
{
    CharFormat blue, red, green, grey, black;
    blue.setColour(QColor(0, 0, 255));
    red.setColour(QColor(255, 0, 0));
    green.setColour(QColor(0, 128, 0));
    grey.setColour(QColor(128, 128, 128));
    StyledText text;
    for (int i = 0; i < Matches; ++i) {
        text.append(QStringLiteral("BTN"), blue);
        text.append(QStringLiteral(" S%1 ").arg(i % 100, 2, 10, QChar(u'0')), black);
        text.append(QStringLiteral("/P"), red);
        text.append(QStringLiteral(" fire "), black);
        text.append(QStringLiteral("/R"), red);
        text.append(QStringLiteral(" ENT "), green);
        text.append(QStringLiteral("Rem a note here\r\n"), grey);
    }
    return text;
}

// Lets the windows shown be laid out and painted.
void settle()
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

struct Bench {
    QTemporaryDir dir;
    ScriptedDialogs dialogs;
    Editor *ed = nullptr;
    FindAndReplace *window = nullptr;
    StyledText document = colouredDocument();

    Bench()
    {
        ProgramFolder::setOverride(dir.path());
        resetApp();
        AppState &a = app();
        a.paths.IniFilePath = dir.path() + "/Zarn.ini";
        a.options.FirstTimeUsed = 0;
        a.options.CheckIdentifyOK = 0;
        ed = Editor::instance();
        ed->Form_Load();
        Mum::instance()->show(); // the document is shown, as a user has it
        window = new FindAndReplace;
        reload();
        settle();
    }
    ~Bench()
    {
        delete window;
        delete Mum::existingInstance();
        delete Editor::existingInstance();
        resetApp();
        ProgramFolder::setOverride({});
    }
    void reload()
    {
        {
            ProgramEdit edit;
            ed->JoystickText->setStyledText(document);
        }
        ed->JoystickUndo.reset(document, 0);
        dialogs.clear();
    }
};

void ReplaceAll(benchmark::State &state)
{
    Bench b;
    FindAndReplace *w = b.window;
    w->open({.page = 1, .target = 1, .text = QStringLiteral("fire")});
    w->ComboTextReplaceWith->setEditText(QStringLiteral("shoot"));
    if (!b.ed->JoystickText->isVisible())
        state.SkipWithError("the document is not shown");
    for (auto _ : state) {
        w->Command6_Click();
        state.PauseTiming();
        if (b.dialogs.messages() != QStringList{QStringLiteral("100000 replacements were made in ") + b.ed->tabCaption(1)})
            state.SkipWithError("not every match was replaced");
        b.reload();
        state.ResumeTiming();
    }
    state.SetLabel(QStringLiteral("%1 MB").arg(b.document.length() / 1e6, 0, 'f', 1).toStdString());
}
BENCHMARK(ReplaceAll)->MinWarmUpTime(2)->MinTime(4)->Unit(benchmark::kMillisecond);

void ReplaceAll_QStringReplaceAndSetPlainText(benchmark::State &state)
{
    const QString text = colouredDocument().text();
    QPlainTextEdit box;
    box.resize(800, 600);
    box.show();
    settle();
    for (auto _ : state) {
        QString copy = text;
        copy.replace(QStringLiteral("fire"), QStringLiteral("shoot"), Qt::CaseInsensitive);
        box.setPlainText(copy);
    }
    if (!box.toPlainText().contains(QStringLiteral("shoot")) || box.toPlainText().contains(QStringLiteral("fire")))
        state.SkipWithError("the text was not replaced");
}
BENCHMARK(ReplaceAll_QStringReplaceAndSetPlainText)->MinWarmUpTime(2)->MinTime(4)->Unit(benchmark::kMillisecond);

void FindNextNoMatch(benchmark::State &state)
{
    Bench b;
    FindAndReplace *w = b.window;
    w->open({.page = 0, .target = 1, .text = QStringLiteral("zebra")});
    for (auto _ : state) {
        w->Command1_Click();
        state.PauseTiming();
        if (w->FoundPosition != -1)
            state.SkipWithError("found");
        b.dialogs.clear();
        state.ResumeTiming();
    }
}
BENCHMARK(FindNextNoMatch)->Unit(benchmark::kMillisecond);

void FindNextNoMatch_QStringIndexOf(benchmark::State &state)
{
    const QString text = colouredDocument().text();
    qsizetype found = 0;
    for (auto _ : state) {
        found = text.indexOf(QStringLiteral("zebra"), 0, Qt::CaseInsensitive);
        benchmark::DoNotOptimize(found);
    }
    if (found != -1)
        state.SkipWithError("found");
}
BENCHMARK(FindNextNoMatch_QStringIndexOf)->Unit(benchmark::kMillisecond);

}
