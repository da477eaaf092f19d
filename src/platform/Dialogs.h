// Every modal question and common dialog goes through this interface, so that tests can script
// the answers. Windows never call QMessageBox or QFileDialog directly.
#pragma once
#include <QColor>
#include <QFileInfo>
#include <QFont>
#include <QList>
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <optional>
#include <variant>

class QDialog;
class QWidget;
class QPrinter;

// Button sets and answers keep the Windows message-box numbering that the system's code uses.
enum class MsgButtons { OK = 0, OKCancel = 1, AbortRetryIgnore = 2, YesNoCancel = 3, YesNo = 4, RetryCancel = 5 };
enum class MsgIcon { None = 0, Critical = 16, Question = 32, Exclamation = 48, Information = 64 };
enum class MsgResult { OK = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };

// What the font dialog offers besides the font it starts on.
struct FontOptions {
    bool fixedPitchOnly = false; // only fixed-pitch (monospaced) families are listed
    bool noEffects = false;      // no underline, strikeout or colour to choose
    bool operator==(const FontOptions &) const = default;
};

// Where print jobs go after printer set-up: a printer by its name, or a PDF file.
struct PrinterChoice {
    QString printerName; // empty when printing to a PDF file
    QString pdfFile;
    bool toPdf() const { return printerName.isEmpty(); }
    bool operator==(const PrinterChoice &) const = default;

    // A PDF file that exists must be a regular file (a link counts as what it names): a FIFO would
    // hold the program until something reads it, and a device, socket or folder takes no document.
    // Only looked at, never opened. A file that does not exist yet is made by the print.
    static bool isUsablePdfFile(const QString &path)
    {
        const QFileInfo info(path);
        return !info.exists() || info.isFile();
    }
    // What the user is told when such a file is refused.
    static QString unusablePdfFileMessage(const QString &path)
    {
        return QStringLiteral("Cannot print into %1: it is not a regular file (a folder, device, pipe or socket).\n"
                              "Please choose another PDF file in Printer setup.")
            .arg(path);
    }
    // The system error that opening path to print into would meet, 0 when none does (a missing or
    // unusable folder, a link loop, a file that may not be written). The name is taken as the print
    // takes it: a relative one in the working folder. Tried without waiting on a FIFO, and leaving
    // nothing behind: a file made for the try is removed again.
    static int pdfFileOpenError(const QString &path);
    // What the user is told when the file cannot be made or written, with the reason when known.
    static QString unwritablePdfFileMessage(const QString &path, int systemError);
};

class Dialogs {
public:
    virtual ~Dialogs() = default;

    // defaultButton counts from 1 (the first button of the set).
    virtual MsgResult message(QWidget *parent, const QString &text, MsgButtons buttons = MsgButtons::OK,
                              MsgIcon icon = MsgIcon::None, const QString &title = {},
                              int defaultButton = 1) = 0;
    // nullopt when cancelled.
    virtual std::optional<QString> input(QWidget *parent, const QString &prompt, const QString &title,
                                         const QString &defaultText = {}) = 0;
    // filter in Qt's form, e.g. "Joystick files (*.f22);;All files (*)".
    virtual std::optional<QString> openFile(QWidget *parent, const QString &title, const QString &dir,
                                            const QString &filter) = 0;
    // The open dialog, offering besides its own list the files of dir named in unlisted, which the
    // system's listing leaves out (names that are not valid UTF-8, shown as read by the caller).
    // Picking one of them gives dir joined with its name as given.
    virtual std::optional<QString> openFileListing(QWidget *parent, const QString &title, const QString &dir,
                                                   const QString &filter, const QStringList &unlisted)
    {
        (void)unlisted;
        return openFile(parent, title, dir, filter);
    }
    virtual std::optional<QString> saveFile(QWidget *parent, const QString &title, const QString &suggested,
                                            const QString &filter) = 0;
    virtual std::optional<QString> folder(QWidget *parent, const QString &title, const QString &dir) = 0;
    virtual std::optional<QColor> colour(QWidget *parent, const QColor &initial) = 0;
    // Starts on initial (family, size and bold); nullopt when cancelled.
    virtual std::optional<QFont> font(QWidget *parent, const QFont &initial, const FontOptions &options = {}) = 0;
    // Printer set-up for the given printer: the printer (or PDF file) chosen, nullopt when cancelled.
    // The caller makes print jobs go there (the real dialog has set up the printer already).
    virtual std::optional<PrinterChoice> printSetup(QWidget *parent, QPrinter *printer) = 0;
    // A modal window of the program's own (Preferences, the key tester, the small dialogs): runs it
    // and returns its result (QDialog::Accepted or Rejected, or done()'s value).
    virtual int execModal(QDialog *dialog);

    // The process-wide instance: a test's double when one is installed, else the program's
    // dialogs (setFallback), else one that answers every question with its default.
    static Dialogs &instance();
    static void setInstance(Dialogs *dialogs); // nullptr restores the program's dialogs
    static Dialogs *installed();               // what setInstance put in place, nullptr for none
    static void setFallback(Dialogs *dialogs);
};

// Test double: answers come from a queue in the order the questions are asked; every question is
// recorded. With the queue empty, a message box answers its default button and every other
// dialog is cancelled.
class ScriptedDialogs : public Dialogs {
public:
    struct Cancel {};
    // Runs a modal window in place of exec(): sets its controls, clicks its buttons, returns its result.
    using DialogScript = std::function<int(QDialog *)>;
    using Answer = std::variant<MsgResult, QString, QColor, QFont, Cancel, PrinterChoice, DialogScript>;

    struct Asked {
        QString kind; // "message", "input", "openFile", "saveFile", "folder", "colour", "font", "printSetup"
        QString text; // message text or prompt
        QString title;
        MsgButtons buttons = MsgButtons::OK;
        MsgIcon icon = MsgIcon::None;
        int defaultButton = 1;
        QString extra; // dir, suggested name or filter
        QFont font;    // the font a font dialog starts on
        FontOptions fontOptions;
        QStringList listed; // what an open dialog offers besides the system's listing
    };

    // Installs itself as Dialogs::instance() for its lifetime.
    ScriptedDialogs();
    // Not installed: for a program's fallback.
    struct Unattended {};
    explicit ScriptedDialogs(Unattended);
    ~ScriptedDialogs() override;

    void answer(Answer a) { m_answers.push_back(std::move(a)); }
    const QList<Asked> &asked() const { return m_asked; }
    QStringList messages() const; // the texts of the message boxes asked, in order
    void clear() { m_asked.clear(); m_answers.clear(); }
    bool allAnswered() const { return m_answers.empty(); }

    MsgResult message(QWidget *parent, const QString &text, MsgButtons buttons, MsgIcon icon,
                      const QString &title, int defaultButton) override;
    std::optional<QString> input(QWidget *parent, const QString &prompt, const QString &title,
                                 const QString &defaultText) override;
    std::optional<QString> openFile(QWidget *parent, const QString &title, const QString &dir,
                                    const QString &filter) override;
    // Asked as an "openFile" that lists unlisted besides.
    std::optional<QString> openFileListing(QWidget *parent, const QString &title, const QString &dir,
                                           const QString &filter, const QStringList &unlisted) override;
    std::optional<QString> saveFile(QWidget *parent, const QString &title, const QString &suggested,
                                    const QString &filter) override;
    std::optional<QString> folder(QWidget *parent, const QString &title, const QString &dir) override;
    std::optional<QColor> colour(QWidget *parent, const QColor &initial) override;
    std::optional<QFont> font(QWidget *parent, const QFont &initial, const FontOptions &options) override;
    std::optional<PrinterChoice> printSetup(QWidget *parent, QPrinter *printer) override;
    // With no DialogScript queued the window is not shown and the result is 0 (Rejected).
    int execModal(QDialog *dialog) override;

private:
    std::optional<Answer> next();
    std::optional<QString> nextString(const Asked &a);
    std::deque<Answer> m_answers;
    QList<Asked> m_asked;
    Dialogs *m_previous = nullptr;
};

// Test hook of the real programs (ZARN_DIALOGS=stderr): every message box is printed to stderr as
// one line ("message|<title>|<text>") and answered with its default button; every other dialog is
// cancelled. Lets scripted runs of the programs check what they ask without a person.
class StderrDialogs : public ScriptedDialogs {
public:
    using ScriptedDialogs::ScriptedDialogs;
    MsgResult message(QWidget *parent, const QString &text, MsgButtons buttons, MsgIcon icon,
                      const QString &title, int defaultButton) override;
};
