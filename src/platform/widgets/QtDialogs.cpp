// The real dialogs on Qt's widgets.
#include "platform/widgets/QtDialogs.h"

#include <QColorDialog>
#include <QDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPrinter>

#include <algorithm>
#include <memory>

namespace {
QList<QMessageBox::StandardButton> buttonsOf(MsgButtons b)
{
    switch (b) {
    case MsgButtons::OK: return {QMessageBox::Ok};
    case MsgButtons::OKCancel: return {QMessageBox::Ok, QMessageBox::Cancel};
    case MsgButtons::AbortRetryIgnore: return {QMessageBox::Abort, QMessageBox::Retry, QMessageBox::Ignore};
    case MsgButtons::YesNoCancel: return {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel};
    case MsgButtons::YesNo: return {QMessageBox::Yes, QMessageBox::No};
    case MsgButtons::RetryCancel: return {QMessageBox::Retry, QMessageBox::Cancel};
    }
    return {QMessageBox::Ok};
}

MsgResult resultOf(QMessageBox::StandardButton b)
{
    switch (b) {
    case QMessageBox::Ok: return MsgResult::OK;
    case QMessageBox::Abort: return MsgResult::Abort;
    case QMessageBox::Retry: return MsgResult::Retry;
    case QMessageBox::Ignore: return MsgResult::Ignore;
    case QMessageBox::Yes: return MsgResult::Yes;
    case QMessageBox::No: return MsgResult::No;
    default: return MsgResult::Cancel;
    }
}
}

static std::optional<QtDialogs> &realDialogs()
{
    static std::optional<QtDialogs> d;
    return d;
}
static std::optional<StderrDialogs> &stderrDialogs()
{
    static std::optional<StderrDialogs> d;
    return d;
}

void installProgramDialogs()
{
    if (qEnvironmentVariable("ZARN_DIALOGS") == QLatin1String("stderr")) {
        stderrDialogs().emplace(ScriptedDialogs::Unattended{});
        Dialogs::setFallback(&*stderrDialogs());
    } else {
        realDialogs().emplace();
        Dialogs::setFallback(&*realDialogs());
    }
}

MsgResult QtDialogs::message(QWidget *parent, const QString &text, MsgButtons buttons, MsgIcon icon,
                             const QString &title, int defaultButton)
{
    QMessageBox box(parent);
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
    box.setWindowTitle(title.isEmpty() ? QStringLiteral("Zarn") : title);
    switch (icon) {
    case MsgIcon::Critical: box.setIcon(QMessageBox::Critical); break;
    case MsgIcon::Question: box.setIcon(QMessageBox::Question); break;
    case MsgIcon::Exclamation: box.setIcon(QMessageBox::Warning); break;
    case MsgIcon::Information: box.setIcon(QMessageBox::Information); break;
    case MsgIcon::None: break;
    }
    const auto list = buttonsOf(buttons);
    for (auto b : list)
        box.addButton(b);
    const int index = std::clamp(defaultButton, 1, int(list.size())) - 1;
    box.setDefaultButton(list[index]);
    box.exec();
    auto *clicked = box.clickedButton();
    if (!clicked)
        return list.contains(QMessageBox::Cancel) ? MsgResult::Cancel : resultOf(list.last());
    return resultOf(box.standardButton(clicked));
}

std::optional<QString> QtDialogs::input(QWidget *parent, const QString &prompt, const QString &title,
                                        const QString &defaultText)
{
    bool ok = false;
    const QString s = QInputDialog::getText(parent, title, prompt, QLineEdit::Normal, defaultText, &ok);
    if (!ok)
        return std::nullopt;
    return s;
}

std::optional<QString> QtDialogs::openFile(QWidget *parent, const QString &title, const QString &dir,
                                           const QString &filter)
{
    const QString s = QFileDialog::getOpenFileName(parent, title, dir, filter);
    if (s.isEmpty())
        return std::nullopt;
    return s;
}

std::optional<QString> QtDialogs::saveFile(QWidget *parent, const QString &title, const QString &suggested,
                                           const QString &filter)
{
    const QString s = QFileDialog::getSaveFileName(parent, title, suggested, filter);
    if (s.isEmpty())
        return std::nullopt;
    return s;
}

std::optional<QString> QtDialogs::folder(QWidget *parent, const QString &title, const QString &dir)
{
    const QString s = QFileDialog::getExistingDirectory(parent, title, dir);
    if (s.isEmpty())
        return std::nullopt;
    return s;
}

std::optional<QColor> QtDialogs::colour(QWidget *parent, const QColor &initial)
{
    const QColor c = QColorDialog::getColor(initial, parent);
    if (!c.isValid())
        return std::nullopt;
    return c;
}

std::optional<QFont> QtDialogs::font(QWidget *parent, const QFont &initial)
{
    bool ok = false;
    const QFont f = QFontDialog::getFont(&ok, initial, parent);
    if (!ok)
        return std::nullopt;
    return f;
}

bool QtDialogs::printSetup(QWidget *parent, QPrinter *printer)
{
    QPageSetupDialog dlg(printer, parent);
    return dlg.exec() == QDialog::Accepted;
}


int QtDialogs::execModal(QDialog *dialog)
{
    return dialog->exec();
}
