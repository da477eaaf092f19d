#include "platform/Dialogs.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPrinter>

namespace {
Dialogs *&current()
{
    static Dialogs *d = nullptr;
    return d;
}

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

Dialogs &Dialogs::instance()
{
    static QtDialogs real;
    return current() ? *current() : real;
}

void Dialogs::setInstance(Dialogs *dialogs)
{
    current() = dialogs;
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

ScriptedDialogs::ScriptedDialogs()
{
    m_previous = current();
    setInstance(this);
}

ScriptedDialogs::~ScriptedDialogs()
{
    setInstance(m_previous);
}

QStringList ScriptedDialogs::messages() const
{
    QStringList out;
    for (const Asked &a : m_asked)
        if (a.kind == QLatin1String("message"))
            out << a.text;
    return out;
}

std::optional<ScriptedDialogs::Answer> ScriptedDialogs::next()
{
    if (m_answers.empty())
        return std::nullopt;
    Answer a = m_answers.front();
    m_answers.pop_front();
    return a;
}

MsgResult ScriptedDialogs::message(QWidget *, const QString &text, MsgButtons buttons, MsgIcon icon,
                                   const QString &title, int defaultButton)
{
    m_asked.append({QStringLiteral("message"), text, title, buttons, icon, defaultButton, {}});
    if (auto a = next(); a && std::holds_alternative<MsgResult>(*a))
        return std::get<MsgResult>(*a);
    static const QList<QList<MsgResult>> sets = {
        {MsgResult::OK}, {MsgResult::OK, MsgResult::Cancel},
        {MsgResult::Abort, MsgResult::Retry, MsgResult::Ignore},
        {MsgResult::Yes, MsgResult::No, MsgResult::Cancel}, {MsgResult::Yes, MsgResult::No},
        {MsgResult::Retry, MsgResult::Cancel}};
    const auto &set = sets[int(buttons)];
    return set[std::clamp(defaultButton, 1, int(set.size())) - 1];
}

std::optional<QString> ScriptedDialogs::nextString(const Asked &asked)
{
    m_asked.append(asked);
    if (auto a = next(); a && std::holds_alternative<QString>(*a))
        return std::get<QString>(*a);
    return std::nullopt;
}

std::optional<QString> ScriptedDialogs::input(QWidget *, const QString &prompt, const QString &title,
                                              const QString &defaultText)
{
    return nextString({QStringLiteral("input"), prompt, title, MsgButtons::OK, MsgIcon::None, 1, defaultText});
}

std::optional<QString> ScriptedDialogs::openFile(QWidget *, const QString &title, const QString &dir,
                                                 const QString &filter)
{
    return nextString({QStringLiteral("openFile"), filter, title, MsgButtons::OK, MsgIcon::None, 1, dir});
}

std::optional<QString> ScriptedDialogs::saveFile(QWidget *, const QString &title, const QString &suggested,
                                                 const QString &filter)
{
    return nextString({QStringLiteral("saveFile"), filter, title, MsgButtons::OK, MsgIcon::None, 1, suggested});
}

std::optional<QString> ScriptedDialogs::folder(QWidget *, const QString &title, const QString &dir)
{
    return nextString({QStringLiteral("folder"), {}, title, MsgButtons::OK, MsgIcon::None, 1, dir});
}

std::optional<QColor> ScriptedDialogs::colour(QWidget *, const QColor &initial)
{
    m_asked.append({QStringLiteral("colour"), initial.name(), {}, MsgButtons::OK, MsgIcon::None, 1, {}});
    if (auto a = next(); a && std::holds_alternative<QColor>(*a))
        return std::get<QColor>(*a);
    return std::nullopt;
}

std::optional<QFont> ScriptedDialogs::font(QWidget *, const QFont &initial)
{
    m_asked.append({QStringLiteral("font"), initial.family(), {}, MsgButtons::OK, MsgIcon::None, 1, {}});
    if (auto a = next(); a && std::holds_alternative<QFont>(*a))
        return std::get<QFont>(*a);
    return std::nullopt;
}

bool ScriptedDialogs::printSetup(QWidget *, QPrinter *)
{
    m_asked.append({QStringLiteral("printSetup"), {}, {}, MsgButtons::OK, MsgIcon::None, 1, {}});
    if (auto a = next(); a && std::holds_alternative<bool>(*a))
        return std::get<bool>(*a);
    return false;
}
