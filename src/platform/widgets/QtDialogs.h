// The real dialogs on Qt's widgets, and the choice a program makes at start-up.
#pragma once
#include "platform/Dialogs.h"

// The real dialogs on Qt. Texts from outside are shown as plain text.
class QtDialogs : public Dialogs {
public:
    MsgResult message(QWidget *parent, const QString &text, MsgButtons buttons, MsgIcon icon,
                      const QString &title, int defaultButton) override;
    std::optional<QString> input(QWidget *parent, const QString &prompt, const QString &title,
                                 const QString &defaultText) override;
    std::optional<QString> openFile(QWidget *parent, const QString &title, const QString &dir,
                                    const QString &filter) override;
    std::optional<QString> saveFile(QWidget *parent, const QString &title, const QString &suggested,
                                    const QString &filter) override;
    std::optional<QString> folder(QWidget *parent, const QString &title, const QString &dir) override;
    std::optional<QColor> colour(QWidget *parent, const QColor &initial) override;
    std::optional<QFont> font(QWidget *parent, const QFont &initial) override;
    bool printSetup(QWidget *parent, QPrinter *printer) override;
    int execModal(QDialog *dialog) override;
};


// Makes the real dialogs (or, with ZARN_DIALOGS=stderr, the recording ones) the program's dialogs.
void installProgramDialogs();
