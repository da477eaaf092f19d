// Opening a 1 MB coloured RTF template in the template editor, beside reading the same text and
// putting it into a QPlainTextEdit.
#include "app/AppState.h"
#include "app/ToolWindows.h"
#include "frame/Mum.h"
#include "platform/Dialogs.h"
#include "platform/ProgramFolder.h"
#include "platform/TextCodec.h"
#include "platform/widgets/RichTextBox.h"
#include "templates/TemplateForm.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {
// A coloured template of about a megabyte: every other word in a keyword colour.
QByteArray colouredTemplate(const QString &path)
{
    RichTextBox box;
    QString text;
    while (text.size() < (1 << 20))
        text += QStringLiteral("BTN S1 /P Fire /R Gun DLY(5) Rem a note\r\n");
    box.setText(text);
    QList<ColourRun> runs;
    for (qsizetype at = 0; at + 3 < text.size(); at += 8)
        runs.append({at, 3, QColor(Qt::red)});
    box.applyColourRuns(runs);
    const QByteArray rtf = box.TextRTF();
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(rtf);
    return rtf;
}

// Lets the windows shown be laid out and painted.
void settle()
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

struct Folder {
    QTemporaryDir dir;
    QString path;
    Folder()
    {
        registerToolWindows();
        ProgramFolder::setOverride(dir.path());
        resetApp();
        app().paths.IniFilePath = dir.path() + "/Zarn.ini";
        path = dir.path() + "/big.rtf";
        colouredTemplate(path);
    }
    ~Folder()
    {
        delete Mum::existingInstance();
        resetApp();
        ProgramFolder::setOverride({});
    }
};
}

void OpenColouredTemplate(benchmark::State &state)
{
    Folder f;
    ScriptedDialogs dialogs;
    Mum::instance()->show(); // the template editor is shown, as a user has it
    ToolWindows::open(ToolId::TemplateEditor);
    auto *editor = dynamic_cast<TemplateForm *>(ToolWindows::existing(ToolId::TemplateEditor));
    settle();
    if (!editor || !editor->TemplateText->isVisible()) {
        state.SkipWithError("the template editor is not shown");
        return;
    }
    for (auto _ : state) {
        dialogs.answer(f.path);
        editor->Command1_Click(0);
    }
    if (editor->TemplateText->textLength() < (1 << 20) || editor->Text1->text() != "big.rtf")
        state.SkipWithError("the template was not opened");
    editor->unload();
}
BENCHMARK(OpenColouredTemplate)->Unit(benchmark::kMillisecond);

void OpenColouredTemplate_PlainReadAndSetPlainText(benchmark::State &state)
{
    Folder f;
    QPlainTextEdit edit;
    edit.resize(800, 600);
    edit.show();
    settle();
    RichTextBox reader;
    QFile file(f.path);
    file.open(QIODevice::ReadOnly);
    reader.setTextRTF(file.readAll());
    const QString plain = reader.Text();
    for (auto _ : state) {
        QFile in(f.path);
        in.open(QIODevice::ReadOnly);
        benchmark::DoNotOptimize(in.readAll());
        edit.setPlainText(plain);
    }
    if (edit.toPlainText().size() < plain.size() * 9 / 10) // a CR LF pair is one paragraph end there
        state.SkipWithError("the text was not loaded");
}
BENCHMARK(OpenColouredTemplate_PlainReadAndSetPlainText)->Unit(benchmark::kMillisecond);
