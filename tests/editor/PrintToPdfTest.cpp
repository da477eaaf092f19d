// Printer set-up chooses where print jobs go; with no printer installed, a PDF file chosen there
// takes what the Editor (Ctrl+P, the File menu) and the template editor print.
#include "EditorEditTest.h"
#include "PdfWordsSupport.h"
#include "RealDialogsSupport.h"

#include "app/ToolWindows.h"
#include "frame/PrintRTF.h"
#include "frame/ToggleLabel.h"
#include "templates/TemplateForm.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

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

// Lines much wider than the paper, on several pages: numbered words and one word longer than a line.
QString pagesOfWideLines()
{
    QStringList l;
    for (int i = 0; i < 60; ++i) {
        QStringList words;
        for (int w = 0; w < 22; ++w)
            words.append(QStringLiteral("BTN%1x%2").arg(i).arg(w));
        l.append(words.join(QLatin1Char(' ')));
        if (i == 30)
            l.append(QStringLiteral("0123456789").repeated(40));
    }
    return l.join(QStringLiteral("\r\n"));
}

// A FIFO that this test reads itself, without blocking, and empties on a thread of its own: a
// program that opens it to write neither waits for a reader nor fills it, so the test cannot hang.
class ReadFifo {
public:
    explicit ReadFifo(const QString &path)
    {
        const QByteArray name = QFile::encodeName(path);
        if (::mkfifo(name.constData(), 0600) == 0)
            m_fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK);
        if (m_fd >= 0)
            m_reader = std::thread([this] { drain(); });
    }
    ~ReadFifo()
    {
        m_stop = true;
        if (m_reader.joinable())
            m_reader.join();
        if (m_fd >= 0)
            ::close(m_fd);
    }
    ReadFifo(const ReadFifo &) = delete;
    ReadFifo &operator=(const ReadFifo &) = delete;
    bool made() const { return m_fd >= 0; }
    long long bytesWritten() const { return m_read; }

private:
    void drain()
    {
        char buffer[65536];
        while (!m_stop) {
            pollfd p{m_fd, POLLIN, 0};
            if (::poll(&p, 1, 20) <= 0)
                continue;
            const ssize_t n = ::read(m_fd, buffer, sizeof buffer);
            if (n > 0)
                m_read += n;
            else
                ::usleep(5000); // no writer left
        }
    }
    int m_fd = -1;
    std::atomic<bool> m_stop{false};
    std::atomic<long long> m_read{0};
    std::thread m_reader;
};

// While it lives, the home folder is home and the process works in working.
class HomeAndWorkingFolder {
public:
    HomeAndWorkingFolder(const QString &home, const QString &working)
        : m_home(qgetenv("HOME")), m_working(QDir::currentPath())
    {
        qputenv("HOME", QFile::encodeName(home));
        EXPECT_TRUE(QDir().mkpath(working) && QDir::setCurrent(working));
    }
    ~HomeAndWorkingFolder()
    {
        QDir::setCurrent(m_working);
        qputenv("HOME", m_home);
    }
    HomeAndWorkingFolder(const HomeAndWorkingFolder &) = delete;
    HomeAndWorkingFolder &operator=(const HomeAndWorkingFolder &) = delete;

private:
    QByteArray m_home;
    QString m_working;
};

// What OK in the real printer set-up dialog led to.
struct SetUpOutcome {
    QStringList told; // the messages and questions shown, in order
    bool stayedUp = false;
};

// File > Printer setup in the real dialog: the PDF file named, then OK; every message or question
// that comes up is read and answered with answer (No or Yes), or closed.
SetUpOutcome okInPrinterSetUp(Editor *ed, const QString &name, QMessageBox::StandardButton answer = QMessageBox::No)
{
    SetUpOutcome out;
    whileModalShown([&] { ed->mnuFilePrinterSetup->trigger(); }, [&](QDialog *dialog, int *) {
        auto *file = dialog->findChild<QLineEdit *>(QStringLiteral("filename"));
        auto *buttons = dialog->findChild<QDialogButtonBox *>();
        ASSERT_TRUE(file && buttons && file->isEnabled());
        file->setText(name);
        QTimer closer;
        QObject::connect(&closer, &QTimer::timeout, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box || !box->isVisible())
                return;
            out.told.append(box->text());
            if (QAbstractButton *b = box->button(answer))
                b->click();
            else
                box->reject();
        });
        closer.start(10);
        QTest::mouseClick(buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
        out.stayedUp = dialog->isVisible();
    });
    return out;
}

QString systemErrorText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// A socket bound at path; the file stays after the socket is closed.
bool bindSocketAt(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (size_t(name.size()) >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
    const int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
    const bool bound = s >= 0 && ::bind(s, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0;
    if (s >= 0)
        ::close(s);
    return bound;
}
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

// A long line is printed whole, wrapped at words between the margins, from the Editor's boxes and
// the template editor's box while they keep long lines whole on screen; the boxes stay so.
TEST(PrintToPdf, LongLinesArePrintedWholeWhileTheBoxKeepsThemUnwrapped)
{
    PrinterSetUp e;
    ToolWindows::open(ToolId::TemplateEditor);
    auto *t = dynamic_cast<TemplateForm *>(ToolWindows::existing(ToolId::TemplateEditor));
    ASSERT_NE(t, nullptr);
    EXPECT_FALSE(t->ToggleButton1->isOn()); // Wrap is off
    const QString text = pagesOfWideLines();
    ShownEditor::load(e.ed->JoystickText, text);
    ShownEditor::load(e.ed->MacroText, text);
    t->TemplateText->setText(text);

    struct Case {
        const char *how;
        RichTextBox *box;
        std::function<void()> print;
    } cases[] = {
        {"Ctrl+P in the joystick file", e.ed->JoystickText,
         [&] {
             e.mum->mdiArea->setActiveSubWindow(qobject_cast<QMdiSubWindow *>(e.ed->parentWidget()));
             ShownEditor::focus(e.ed->JoystickText);
             QTest::keyClick(e.ed->JoystickText, Qt::Key_P, Qt::ControlModifier);
         }},
        {"File > Print macro file", e.ed->MacroText, [&] { e.ed->mnuFilePrintMacro->trigger(); }},
        {"Ctrl+P in the template editor", t->TemplateText,
         [&] {
             e.mum->mdiArea->setActiveSubWindow(qobject_cast<QMdiSubWindow *>(t->parentWidget()));
             ShownEditor::focus(t->TemplateText);
             QTest::keyClick(t->TemplateText, Qt::Key_P, Qt::ControlModifier);
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.how);
        QFile::remove(e.chosen);
        EXPECT_EQ(c.box->lineWrapMode(), QPlainTextEdit::NoWrap);
        c.print();
        EXPECT_TRUE(e.panel(1).startsWith(QStringLiteral("Finished printing "))) << qPrintable(e.panel(1));
        EXPECT_EQ(c.box->lineWrapMode(), QPlainTextEdit::NoWrap);
        const QList<PdfWordsPage> pages = pdfWords(e.chosen);
        EXPECT_GT(pages.size(), 1);
        const PdfBody body = pdfBody(pages, 72);
        const QString lost = textDifference(body.joined, withoutBlanks(text));
        EXPECT_TRUE(lost.isEmpty()) << qPrintable(lost);
        EXPECT_TRUE(body.outside.isEmpty()) << qPrintable(body.outside);
    }
    t->IsTemplateChanged = 0;
    ToolWindows::unload(ToolId::TemplateEditor);
}

// Printer set-up refuses a PDF file that exists and is no regular file, with a message, and keeps
// the file chosen before; a link to a regular file and a file still to be made are taken.
TEST(PrintToPdf, PrinterSetUpRefusesAPdfFileThatIsNoRegularFile)
{
    ShownEditor e;
    const QString earlier = e.folder.file(QStringLiteral("earlier.pdf"));
    const QString fifo = e.folder.file(QStringLiteral("fifo.pdf"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString folder = e.folder.file(QStringLiteral("folder.pdf"));
    ASSERT_TRUE(QDir().mkdir(folder));
    const QString socket = e.folder.file(QStringLiteral("socket.pdf"));
    ASSERT_TRUE(bindSocketAt(socket));
    const QString linkToFifo = e.folder.file(QStringLiteral("link-to-fifo.pdf"));
    ASSERT_TRUE(QFile::link(fifo, linkToFifo));
    const QString regular = e.folder.file(QStringLiteral("regular.pdf"));
    writeBytes(regular, "old");
    const QString linkToRegular = e.folder.file(QStringLiteral("link-to-regular.pdf"));
    ASSERT_TRUE(QFile::link(regular, linkToRegular));

    struct Case {
        QString path;
        bool refused;
    } cases[] = {{fifo, true},          {folder, true},         {QStringLiteral("/dev/null"), true},
                 {socket, true},        {linkToFifo, true},     {linkToRegular, false},
                 {e.folder.file(QStringLiteral("new.pdf")), false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(qPrintable(c.path));
        currentPrinter().setOutputFormat(QPrinter::PdfFormat);
        currentPrinter().setOutputFileName(earlier);
        e.dialogs.clear();
        e.dialogs.answer(PrinterChoice{QString(), c.path});
        e.ed->mnuFilePrinterSetup->trigger();
        const QStringList messages = e.dialogs.messages();
        if (c.refused) {
            ASSERT_EQ(messages.size(), 1);
            EXPECT_TRUE(messages[0].contains(c.path) && messages[0].contains(QStringLiteral("not a regular file")))
                << qPrintable(messages[0]);
            EXPECT_EQ(currentPrinter().outputFileName().toStdString(), earlier.toStdString());
        } else {
            EXPECT_TRUE(messages.isEmpty()) << qPrintable(messages.join('\n'));
            EXPECT_EQ(currentPrinter().outputFileName().toStdString(), c.path.toStdString());
        }
    }
    EXPECT_EQ(readBytes(regular), QByteArray("old"));
    currentPrinter().setOutputFileName(QString());
}

// The real printer set-up dialog says why it keeps a FIFO or a device from being chosen, without
// opening it, and stays up; OK on a file still to be made closes it with that file chosen.
TEST(PrintToPdf, ThePrinterSetUpDialogRefusesAFifoWithoutOpeningIt)
{
    ShownEditor e;
    RealDialogs real;
    const QString earlier = e.folder.file(QStringLiteral("earlier.pdf"));
    const QString fifoPath = e.folder.file(QStringLiteral("fifo.pdf"));
    ReadFifo fifo(fifoPath); // read here, so that an open to write would not block
    ASSERT_TRUE(fifo.made());
    // The dialog makes a name without a folder one of the home folder, the file printed into; a
    // FIFO of that name in the working folder is none of its business.
    HomeAndWorkingFolder places(e.folder.path(), e.folder.file(QStringLiteral("work")));
    ReadFifo elsewhere(e.folder.file(QStringLiteral("work/elsewhere.pdf")));
    ASSERT_TRUE(elsewhere.made());
    struct Case {
        QString path;
        bool refused;
        QString file; // the file meant
    } cases[] = {{fifoPath, true, fifoPath},
                 {QStringLiteral("/dev/zero"), true, QStringLiteral("/dev/zero")},
                 {QStringLiteral("fifo.pdf"), true, fifoPath},
                 {QStringLiteral("elsewhere.pdf"), false, e.folder.file(QStringLiteral("elsewhere.pdf"))},
                 {QStringLiteral("work/elsewhere.pdf"), true, e.folder.file(QStringLiteral("work/elsewhere.pdf"))},
                 {QStringLiteral("work/new.pdf"), false, e.folder.file(QStringLiteral("work/new.pdf"))},
                 {e.folder.file(QStringLiteral("new.pdf")), false, e.folder.file(QStringLiteral("new.pdf"))}};
    for (const Case &c : cases) {
        SCOPED_TRACE(qPrintable(c.path));
        currentPrinter().setOutputFormat(QPrinter::PdfFormat);
        currentPrinter().setOutputFileName(earlier);
        QStringList told;
        bool stayedUp = false;
        const ShownModal seen = whileModalShown([&] { e.ed->mnuFilePrinterSetup->trigger(); }, [&](QDialog *dialog, int *) {
            auto *file = dialog->findChild<QLineEdit *>(QStringLiteral("filename"));
            auto *buttons = dialog->findChild<QDialogButtonBox *>();
            ASSERT_TRUE(file && buttons && file->isEnabled());
            file->setText(c.path);
            // Whatever message the OK button brings up is read and closed.
            QTimer closer;
            QObject::connect(&closer, &QTimer::timeout, [&] {
                auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
                if (box && box->isVisible()) {
                    told.append(box->text());
                    box->reject();
                }
            });
            closer.start(10);
            QTest::mouseClick(buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
            stayedUp = dialog->isVisible();
        });
        EXPECT_EQ(seen.className, QStringLiteral("QPrintDialog"));
        if (c.refused) {
            EXPECT_TRUE(stayedUp);
            ASSERT_EQ(told.size(), 1) << qPrintable(told.join('\n'));
            EXPECT_TRUE(told[0].contains(c.file) && told[0].contains(QStringLiteral("not a regular file")))
                << qPrintable(told[0]);
            EXPECT_EQ(currentPrinter().outputFileName().toStdString(), earlier.toStdString());
        } else {
            EXPECT_FALSE(stayedUp);
            EXPECT_TRUE(told.isEmpty()) << qPrintable(told.join('\n'));
            EXPECT_EQ(currentPrinter().outputFileName().toStdString(), c.file.toStdString());
            EXPECT_FALSE(QFile::exists(c.file));
        }
    }
    EXPECT_EQ(fifo.bytesWritten(), 0);
    EXPECT_EQ(elsewhere.bytesWritten(), 0);
    currentPrinter().setOutputFileName(QString());
}

// With a printer chosen, OK in printer set-up hands over to the print dialog's own check of the
// printer's options (a slot of Qt's that is not public): without it those options would go
// unchecked, so a Qt that no longer has it must be noticed here.
TEST(PrintToPdf, ThePrintDialogStillChecksAPrintersOptionsOnOk)
{
    EXPECT_GE(QPrintDialog::staticMetaObject.indexOfSlot("_q_checkFields()"), 0);
}

// A FIFO, a folder or a link to a device that takes the chosen name after printer set-up is refused
// when a print starts, from the Editor and from the template editor: a message, "... not printed",
// and nothing written into it.
TEST(PrintToPdf, APrintRefusesAPdfFileThatBecameNoRegularFile)
{
    PrinterSetUp e;
    ShownEditor::load(e.ed->JoystickText, QStringLiteral("BTN S1 /P Chaff"));
    const QString title = e.ed->tabCaption(1);
    ToolWindows::open(ToolId::TemplateEditor);
    auto *t = dynamic_cast<TemplateForm *>(ToolWindows::existing(ToolId::TemplateEditor));
    ASSERT_NE(t, nullptr);
    t->TemplateText->setText(QStringLiteral("RNG 1 5 10"));
    const QString name = t->Text1->text();
    ASSERT_EQ(currentPrinter().outputFileName(), e.chosen);

    enum Kind { Fifo, Folder, LinkToDevice };
    for (const Kind kind : {Fifo, Folder, LinkToDevice}) {
        for (const bool fromTemplateEditor : {false, true}) {
            SCOPED_TRACE(testing::Message() << "kind " << kind << (fromTemplateEditor ? ", template editor" : ", Editor"));
            std::unique_ptr<ReadFifo> fifo;
            if (kind == Fifo) {
                fifo = std::make_unique<ReadFifo>(e.chosen);
                ASSERT_TRUE(fifo->made());
            } else if (kind == Folder) {
                ASSERT_TRUE(QDir().mkdir(e.chosen));
            } else {
                ASSERT_TRUE(QFile::link(QStringLiteral("/dev/null"), e.chosen));
            }
            e.dialogs.clear();
            RichTextBox *box = fromTemplateEditor ? t->TemplateText : e.ed->JoystickText;
            e.mum->mdiArea->setActiveSubWindow(
                qobject_cast<QMdiSubWindow *>((fromTemplateEditor ? static_cast<QWidget *>(t) : e.ed)->parentWidget()));
            ShownEditor::focus(box);
            QTest::keyClick(box, Qt::Key_P, Qt::ControlModifier);

            EXPECT_EQ(e.panel(1).toStdString(), ((fromTemplateEditor ? name : title) + QStringLiteral(" not printed")).toStdString());
            const QStringList messages = e.dialogs.messages();
            ASSERT_EQ(messages.size(), 1);
            EXPECT_TRUE(messages[0].contains(e.chosen) && messages[0].contains(QStringLiteral("not a regular file")))
                << qPrintable(messages[0]);
            if (fifo) {
                EXPECT_EQ(fifo->bytesWritten(), 0);
            }
            fifo.reset();
            if (kind == Folder)
                ASSERT_TRUE(QDir().rmdir(e.chosen));
            else
                ASSERT_TRUE(QFile::remove(e.chosen));
        }
    }

    // The name free again: printing works.
    e.ed->mnuFilePrintJoystick->trigger();
    EXPECT_EQ(e.panel(1), QStringLiteral("Finished printing ") + title);
    t->IsTemplateChanged = 0;
    ToolWindows::unload(ToolId::TemplateEditor);
}

// OK on a PDF file that exists asks before it is overwritten: No keeps the dialog up and the file
// chosen before, Yes takes the file, which is not touched until something is printed into it. A
// name without a folder is the home folder's file, as the dialog takes it.
TEST(PrintToPdf, ThePrinterSetUpDialogAsksBeforeAnExistingFileIsOverwritten)
{
    ShownEditor e;
    RealDialogs real;
    HomeAndWorkingFolder places(e.folder.path(), e.folder.file(QStringLiteral("work")));
    const QString earlier = e.folder.file(QStringLiteral("earlier.pdf"));
    const QString existing = e.folder.file(QStringLiteral("existing.pdf"));
    writeBytes(e.folder.file(QStringLiteral("work/existing.pdf")), "not this one");
    struct Case {
        QString name;
        QMessageBox::StandardButton answer;
    } cases[] = {{existing, QMessageBox::No}, {existing, QMessageBox::Yes}, {QStringLiteral("existing.pdf"), QMessageBox::Yes}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << qPrintable(c.name) << (c.answer == QMessageBox::Yes ? ", Yes" : ", No"));
        writeBytes(existing, "old");
        currentPrinter().setOutputFormat(QPrinter::PdfFormat);
        currentPrinter().setOutputFileName(earlier);
        const SetUpOutcome out = okInPrinterSetUp(e.ed, c.name, c.answer);
        ASSERT_EQ(out.told.size(), 1) << qPrintable(out.told.join('\n'));
        EXPECT_TRUE(out.told[0].contains(existing) && out.told[0].contains(QStringLiteral("already exists")))
            << qPrintable(out.told[0]);
        EXPECT_EQ(out.stayedUp, c.answer == QMessageBox::No);
        EXPECT_EQ(currentPrinter().outputFileName().toStdString(),
                  (c.answer == QMessageBox::No ? earlier : existing).toStdString());
        EXPECT_EQ(readBytes(existing), QByteArray("old"));
    }

    // The file taken is the one printed into.
    ShownEditor::load(e.ed->JoystickText, QStringLiteral("BTN S1 /P Chaff"));
    e.mum->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(e.mum));
    ShownEditor::focus(e.ed->JoystickText);
    QTest::keyClick(e.ed->JoystickText, Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(e.panel(1), QStringLiteral("Finished printing ") + e.ed->tabCaption(1));
    EXPECT_TRUE(pdfText(existing).simplified().contains(QStringLiteral("BTN S1 /P Chaff")));
    EXPECT_EQ(readBytes(e.folder.file(QStringLiteral("work/existing.pdf"))), QByteArray("not this one"));
    currentPrinter().setOutputFileName(QString());
}

namespace {
// PDF file names that no print can make, whoever runs the test, each with the system error met.
struct UnmakeablePdf {
    const char *what;
    QString path;
    int error;
};
QList<UnmakeablePdf> unmakeablePdfFiles(const TempProgramFolder &folder)
{
    writeBytes(folder.file(QStringLiteral("plain.txt")), "text");
    QFile::link(folder.file(QStringLiteral("loop")), folder.file(QStringLiteral("loop")));
    QList<UnmakeablePdf> files = {{"a missing folder", folder.file(QStringLiteral("missing/out.pdf")), ENOENT},
                                  {"a folder that is a file", folder.file(QStringLiteral("plain.txt/out.pdf")), ENOTDIR},
                                  {"a folder that is a link loop", folder.file(QStringLiteral("loop/out.pdf")), ELOOP}};
    // Root may write into any folder.
    const QString readOnly = folder.file(QStringLiteral("read-only"));
    if (::geteuid() != 0 && QDir().mkdir(readOnly) && ::chmod(QFile::encodeName(readOnly).constData(), 0555) == 0)
        files.append({"a read-only folder", readOnly + QStringLiteral("/out.pdf"), EACCES});
    return files;
}
}

// OK on a PDF file that cannot be made says why and keeps the dialog up.
TEST(PrintToPdf, ThePrinterSetUpDialogSaysWhyAPdfFileCannotBeMade)
{
    ShownEditor e;
    RealDialogs real;
    const QString earlier = e.folder.file(QStringLiteral("earlier.pdf"));
    for (const UnmakeablePdf &c : unmakeablePdfFiles(e.folder)) {
        SCOPED_TRACE(c.what);
        currentPrinter().setOutputFormat(QPrinter::PdfFormat);
        currentPrinter().setOutputFileName(earlier);
        const SetUpOutcome out = okInPrinterSetUp(e.ed, c.path);
        EXPECT_TRUE(out.stayedUp);
        ASSERT_EQ(out.told.size(), 1) << qPrintable(out.told.join('\n'));
        EXPECT_TRUE(out.told[0].contains(c.path) && out.told[0].contains(systemErrorText(c.error)))
            << qPrintable(out.told[0]);
        EXPECT_EQ(currentPrinter().outputFileName().toStdString(), earlier.toStdString());
    }
    currentPrinter().setOutputFileName(QString());
}

// A print into a PDF file that cannot be made, from the Editor (Ctrl+P, File > Print macro file)
// and from the template editor (Ctrl+P, File > Print), says why, and the status bar reads
// "... not printed".
TEST(PrintToPdf, APrintIntoAPdfFileThatCannotBeMadeSaysWhy)
{
    ShownEditor e;
    ShownEditor::load(e.ed->JoystickText, QStringLiteral("BTN S1 /P Chaff"));
    ShownEditor::load(e.ed->MacroText, QStringLiteral("Chaff=a"));
    ToolWindows::open(ToolId::TemplateEditor);
    auto *t = dynamic_cast<TemplateForm *>(ToolWindows::existing(ToolId::TemplateEditor));
    ASSERT_NE(t, nullptr);
    t->TemplateText->setText(QStringLiteral("RNG 1 5 10"));
    const auto ctrlP = [&](QWidget *window, RichTextBox *box) {
        e.mum->mdiArea->setActiveSubWindow(qobject_cast<QMdiSubWindow *>(window->parentWidget()));
        ShownEditor::focus(box);
        QTest::keyClick(box, Qt::Key_P, Qt::ControlModifier);
    };
    struct Way {
        const char *how;
        QString name;
        std::function<void()> print;
    } ways[] = {{"Ctrl+P in the Editor", e.ed->tabCaption(1), [&] { ctrlP(e.ed, e.ed->JoystickText); }},
                {"File > Print macro file", e.ed->tabCaption(2), [&] { e.ed->mnuFilePrintMacro->trigger(); }},
                {"Ctrl+P in the template editor", t->Text1->text(), [&] { ctrlP(t, t->TemplateText); }},
                {"the template editor's File > Print", t->Text1->text(), [&] { t->mnuFilePrint->trigger(); }}};

    for (const UnmakeablePdf &c : unmakeablePdfFiles(e.folder)) {
        e.dialogs.clear();
        e.dialogs.answer(PrinterChoice{QString(), c.path});
        e.ed->mnuFilePrinterSetup->trigger();
        ASSERT_EQ(currentPrinter().outputFileName(), c.path);
        for (const Way &w : ways) {
            SCOPED_TRACE(testing::Message() << c.what << ", " << w.how);
            e.dialogs.clear();
            w.print();
            EXPECT_EQ(e.panel(1).toStdString(), (w.name + QStringLiteral(" not printed")).toStdString());
            const QStringList messages = e.dialogs.messages();
            ASSERT_EQ(messages.size(), 1) << qPrintable(messages.join('\n'));
            EXPECT_TRUE(messages[0].contains(c.path) && messages[0].contains(systemErrorText(c.error)))
                << qPrintable(messages[0]);
        }
    }
    t->IsTemplateChanged = 0;
    ToolWindows::unload(ToolId::TemplateEditor);
    currentPrinter().setOutputFileName(QString());
}
