// What tests of the real dialogs share: the program's real dialogs in place of the scripted ones
// for a while, the modal dialog that an action shows, and the text of a printed PDF file.
#pragma once
#include "platform/Dialogs.h"
#include "platform/widgets/QtDialogs.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QProcess>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>

#include <functional>

// While it lives, Dialogs::instance() is the program's real dialogs.
class RealDialogs {
public:
    RealDialogs() : m_previous(&Dialogs::instance()) { Dialogs::setInstance(&m_real); }
    ~RealDialogs() { Dialogs::setInstance(m_previous); }
    RealDialogs(const RealDialogs &) = delete;
    RealDialogs &operator=(const RealDialogs &) = delete;
    QtDialogs &dialogs() { return m_real; }

private:
    QtDialogs m_real;
    Dialogs *m_previous;
};

// What a modal dialog looked like while it was up.
struct ShownModal {
    bool shown = false;
    bool onTop = false;              // kept above the windows that stay on top
    QWindow *owner = nullptr;        // the window it belongs to on the desktop
    QString className;
};

// Runs action, which opens a modal dialog; while the dialog is up, inspect sees it, then the
// dialog is closed: accepted as its OK button does when inspect says so, else rejected.
inline ShownModal whileModalShown(const std::function<void()> &action,
                                  const std::function<void(QDialog *, int *closeWith)> &inspect = {})
{
    ShownModal seen;
    QWidget *const before = QApplication::activeModalWidget();
    QPointer<QTimer> timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [&] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialog || dialog == before || !dialog->isVisible())
            return;
        timer->stop();
        seen.shown = true;
        seen.onTop = dialog->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
        seen.owner = dialog->windowHandle() ? dialog->windowHandle()->transientParent() : nullptr;
        seen.className = QString::fromLatin1(dialog->metaObject()->className());
        int closeWith = QDialog::Rejected;
        if (inspect)
            inspect(dialog, &closeWith);
        if (closeWith == QDialog::Accepted)
            dialog->accept();
        else
            dialog->reject();
    });
    timer->start(10);
    action();
    delete timer;
    return seen;
}

// The text of a PDF file as pdftotext reads it (poppler-utils); empty when it cannot be read.
inline QString pdfText(const QString &path)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
    if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        ADD_FAILURE() << "pdftotext could not read " << qPrintable(path) << ": "
                      << p.readAllStandardError().constData();
        return {};
    }
    return QString::fromUtf8(p.readAllStandardOutput());
}
