// Printer set-up chooses where print jobs go; with no printer installed, a PDF file chosen there
// takes what the Editor (Ctrl+P, the File menu) and the template editor print.
#include "EditorEditTest.h"
#include "RealDialogsSupport.h"

#include "app/ToolWindows.h"
#include "frame/PrintRTF.h"
#include "templates/TemplateForm.h"

#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPrinter>

namespace {
// The printer starts on a PDF file of its own and is left on none, so that no test prints on
// a printer of the machine.
struct PrinterSetUp : ShownEditor {
    QString earlier = folder.file(QStringLiteral("earlier.pdf"));
    QString chosen = folder.file(QStringLiteral("chosen.pdf"));
    PrinterSetUp()
    {
        currentPrinter().setOutputFormat(QPrinter::PdfFormat);
        currentPrinter().setOutputFileName(earlier);
        dialogs.answer(PrinterChoice{QString(), chosen});
        ed->mnuFilePrinterSetup->trigger();
        EXPECT_EQ(dialogs.asked().size(), 1);
        EXPECT_EQ(dialogs.asked().value(0).kind, QStringLiteral("printSetup"));
    }
    ~PrinterSetUp()
    {
        currentPrinter().setOutputFileName(QString());
        currentPrinter().setOutputFormat(QPrinter::PdfFormat);
    }
    // The printed text with every run of blanks and line ends as one blank.
    QString printed() const { return pdfText(chosen).simplified(); }
};
}

TEST(PrintToPdf, TheEditorPrintsIntoThePdfFileChosenInPrinterSetUp)
{
    PrinterSetUp e;
    ShownEditor::load(e.ed->JoystickText, QStringLiteral("BTN S1 /P Chaff\r\nBTN S2 /P Flare"));
    ShownEditor::load(e.ed->MacroText, QStringLiteral("Chaff=a\r\nFlare=b"));
    const QString title = e.ed->tabCaption(1);

    // Ctrl+P in the joystick file's box.
    ShownEditor::focus(e.ed->JoystickText);
    QTest::keyClick(e.ed->JoystickText, Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(e.panel(1), QStringLiteral("Finished printing ") + title);
    QString text = e.printed();
    EXPECT_TRUE(text.contains(title)) << qPrintable(text);
    EXPECT_TRUE(text.contains(QStringLiteral("BTN S1 /P Chaff BTN S2 /P Flare"))) << qPrintable(text);
    EXPECT_FALSE(QFile::exists(e.earlier));

    // File > Print macro file goes to the same choice.
    ASSERT_TRUE(QFile::remove(e.chosen));
    e.ed->mnuFilePrintMacro->trigger();
    text = e.printed();
    EXPECT_TRUE(text.contains(QStringLiteral("Chaff=a Flare=b"))) << qPrintable(text);
    EXPECT_FALSE(text.contains(QStringLiteral("BTN S1")));
}

TEST(PrintToPdf, TheTemplateEditorPrintsIntoThePdfFileChosenInPrinterSetUp)
{
    PrinterSetUp e;
    ToolWindows::open(ToolId::TemplateEditor);
    auto *t = dynamic_cast<TemplateForm *>(ToolWindows::existing(ToolId::TemplateEditor));
    ASSERT_NE(t, nullptr);
    t->TemplateText->setText(QStringLiteral("RNG 1 5 10\r\nRem my template"));
    const QString name = t->Text1->text();

    // Ctrl+P in its box, then its File > Print.
    ShownEditor::focus(t->TemplateText);
    QTest::keyClick(t->TemplateText, Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(e.panel(1), QStringLiteral("Finished printing ") + name);
    QString text = e.printed();
    EXPECT_TRUE(text.contains(name)) << qPrintable(text);
    EXPECT_TRUE(text.contains(QStringLiteral("RNG 1 5 10 Rem my template"))) << qPrintable(text);

    ASSERT_TRUE(QFile::remove(e.chosen));
    t->mnuFilePrint->trigger();
    text = e.printed();
    EXPECT_TRUE(text.contains(QStringLiteral("RNG 1 5 10 Rem my template"))) << qPrintable(text);
    EXPECT_FALSE(QFile::exists(e.earlier));

    t->IsTemplateChanged = 0;
    ToolWindows::unload(ToolId::TemplateEditor);
}

// With no printer set up a print fails; once printer set-up has chosen a PDF file, every print
// goes there, whichever window failed first and whichever prints next.
TEST(PrintToPdf, AFailedPrintLeavesPrintingWorkingOnceAPdfFileIsChosen)
{
    struct Case {
        const char *why;
        bool templateEditorFailsFirst;
    } cases[] = {{"the Editor failed first", false}, {"the template editor failed first", true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        ShownEditor e;
        // No printer: a PDF printer with no file.
        currentPrinter().setOutputFormat(QPrinter::PdfFormat);
        currentPrinter().setOutputFileName(QString());
        ShownEditor::load(e.ed->JoystickText, QStringLiteral("BTN S1 /P Chaff"));
        const QString title = e.ed->tabCaption(1);
        ToolWindows::open(ToolId::TemplateEditor);
        auto *t = dynamic_cast<TemplateForm *>(ToolWindows::existing(ToolId::TemplateEditor));
        ASSERT_NE(t, nullptr);
        t->TemplateText->setText(QStringLiteral("RNG 1 5 10"));
        const QString name = t->Text1->text();
        // Each window is brought forward as a click on it does, then Ctrl+P in its box.
        const auto printFromEditor = [&] {
            e.mum->mdiArea->setActiveSubWindow(qobject_cast<QMdiSubWindow *>(e.ed->parentWidget()));
            ShownEditor::focus(e.ed->JoystickText);
            QTest::keyClick(e.ed->JoystickText, Qt::Key_P, Qt::ControlModifier);
        };
        const auto printFromTemplateEditor = [&] {
            e.mum->mdiArea->setActiveSubWindow(qobject_cast<QMdiSubWindow *>(t->parentWidget()));
            ShownEditor::focus(t->TemplateText);
            QTest::keyClick(t->TemplateText, Qt::Key_P, Qt::ControlModifier);
        };

        if (c.templateEditorFailsFirst) {
            printFromTemplateEditor();
            EXPECT_EQ(e.panel(1), name + QStringLiteral(" not printed"));
        } else {
            printFromEditor();
            EXPECT_EQ(e.panel(1), title + QStringLiteral(" not printed"));
        }

        const QString chosen = e.folder.file(QStringLiteral("chosen.pdf"));
        e.dialogs.answer(PrinterChoice{QString(), chosen});
        e.ed->mnuFilePrinterSetup->trigger();

        printFromEditor();
        EXPECT_EQ(e.panel(1), QStringLiteral("Finished printing ") + title);
        EXPECT_TRUE(pdfText(chosen).simplified().contains(QStringLiteral("BTN S1 /P Chaff")));
        ASSERT_TRUE(QFile::remove(chosen));
        printFromTemplateEditor();
        EXPECT_EQ(e.panel(1), QStringLiteral("Finished printing ") + name);
        EXPECT_TRUE(pdfText(chosen).simplified().contains(QStringLiteral("RNG 1 5 10")));

        t->IsTemplateChanged = 0;
        ToolWindows::unload(ToolId::TemplateEditor);
        currentPrinter().setOutputFileName(QString());
    }
}
