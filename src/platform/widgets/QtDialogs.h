// The real dialogs on Qt's widgets, and the choice a program makes at start-up.
#pragma once
#include "platform/Dialogs.h"

// Where a modal dialog stands among the program's windows: it belongs to the window the user acted
// in (the active window, else the caller's window), and while any window of the program that stays
// on top is shown, it stays on top too, so that it never opens underneath one.
struct ModalPlace {
    QWidget *owner = nullptr;
    bool onTop = false;
};
ModalPlace modalPlace(QWidget *parent, const QWidget *dialog = nullptr);

// The real dialogs on Qt. Texts from outside are shown as plain text.
class QtDialogs : public Dialogs {
public:
    MsgResult message(QWidget *parent, const QString &text, MsgButtons buttons, MsgIcon icon,
                      const QString &title, int defaultButton) override;
    std::optional<QString> input(QWidget *parent, const QString &prompt, const QString &title,
                                 const QString &defaultText) override;
    std::optional<QString> openFile(QWidget *parent, const QString &title, const QString &dir,
                                    const QString &filter) override;
    // Qt's own dialog when there are such files, with them in a list below its own.
    std::optional<QString> openFileListing(QWidget *parent, const QString &title, const QString &dir,
                                           const QString &filter, const QStringList &unlisted) override;
    std::optional<QString> saveFile(QWidget *parent, const QString &title, const QString &suggested,
                                    const QString &filter) override;
    std::optional<QString> folder(QWidget *parent, const QString &title, const QString &dir) override;
    std::optional<QColor> colour(QWidget *parent, const QColor &initial) override;
    std::optional<QFont> font(QWidget *parent, const QFont &initial, const FontOptions &options) override;
    // Qt's print dialog, which also offers printing to a PDF file; it sets up the printer itself.
    std::optional<PrinterChoice> printSetup(QWidget *parent, QPrinter *printer) override;
    int execModal(QDialog *dialog) override;
};


// Makes the real dialogs (or, with ZARN_DIALOGS=stderr, the recording ones) the program's dialogs.
void installProgramDialogs();
