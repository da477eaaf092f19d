/*
 * Keeps the process-wide Dialogs pointers and the code every implementation shares:
 * PrinterChoice's checks of a PDF target, the lookup in instance(), and the scripted test double
 * with its stderr variant. instance() prefers what setInstance put in place, then the fallback,
 * then a static ScriptedDialogs made on first need. A default-built ScriptedDialogs installs
 * itself and puts back the previous instance when destroyed, so doubles whose lifetimes overlap
 * must end in reverse order. Every question put to the double is appended to m_asked before the
 * next queued answer is taken.
 */
#include "platform/Dialogs.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

namespace {
// Both pointers are function-local statics, so each is null until set and needs no initialisation
// order across files.
Dialogs *&current()
{
    static Dialogs *d = nullptr;
    return d;
}
Dialogs *&fallback()
{
    static Dialogs *d = nullptr;
    return d;
}
}

int PrinterChoice::pdfFileOpenError(const QString &path)
{
    // An empty path is reported as ENOENT without touching the file system.
    if (path.isEmpty())
        return ENOENT;
    const QByteArray name = QFile::encodeName(path);
    // No O_TRUNC: an existing file keeps its bytes until something is printed into it.
    constexpr int flags = O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    int fd = ::open(name.constData(), flags);
    bool made = false;
    // The existing file is opened first. A new file is created only when that open found none, and
    // O_EXCL makes the create fail rather than open a file that appeared between the two calls.
    if (fd < 0 && errno == ENOENT) {
        fd = ::open(name.constData(), flags | O_CREAT | O_EXCL, 0666);
        // Taken meanwhile, or a link that names no file yet: the print finds out.
        if (fd < 0 && errno == EEXIST)
            return 0;
        made = fd >= 0;
    }
    // errno here comes from the last open that failed.
    if (fd < 0)
        return errno;
    ::close(fd);
    // Only a file this call created is removed. An existing one is neither truncated nor deleted.
    if (made)
        ::unlink(name.constData());
    return 0;
}

QString PrinterChoice::unwritablePdfFileMessage(const QString &path, int systemError)
{
    // A systemError of 0 leaves out both the colon and the reason. Any other value appends
    // strerror's text, read in the local encoding.
    const QString reason = systemError ? QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(systemError))
                                       : QString();
    return QStringLiteral("Cannot print into %1%2.\nPlease choose another PDF file in Printer setup.").arg(path, reason);
}

Dialogs &Dialogs::instance()
{
    if (current())
        return *current();
    if (fallback())
        return *fallback();
    // A program without a window system answers every question with its default.
    static ScriptedDialogs unattended;
    return unattended;
}

void Dialogs::setInstance(Dialogs *dialogs)
{
    current() = dialogs;
}

Dialogs *Dialogs::installed()
{
    return current();
}

void Dialogs::setFallback(Dialogs *dialogs)
{
    fallback() = dialogs;
}

// The base class shows nothing and returns 0, the same value the scripted double gives when it has
// no DialogScript.
int Dialogs::execModal(QDialog *)
{
    return 0;
}

ScriptedDialogs::ScriptedDialogs()
{
    m_previous = current();
    setInstance(this);
}

// Records the current instance but does not install itself. The destructor still calls
// setInstance(m_previous), which puts back whatever was current at construction.
ScriptedDialogs::ScriptedDialogs(Unattended)
{
    m_previous = current();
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

// Pops the front answer whatever its type. Callers that find another alternative fall back to
// their default, so a mismatched answer is used up either way.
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
    m_asked.append({QStringLiteral("message"), text, title, buttons, icon, defaultButton, {}, {}, {}});
    if (auto a = next(); a && std::holds_alternative<MsgResult>(*a))
        return std::get<MsgResult>(*a);
    // The sets are indexed by MsgButtons' value, and defaultButton is clamped into the set. For
    // example, YesNoCancel answers Cancel for defaultButton 5 and Yes for defaultButton 0.
    static const QList<QList<MsgResult>> sets = {
        {MsgResult::OK}, {MsgResult::OK, MsgResult::Cancel},
        {MsgResult::Abort, MsgResult::Retry, MsgResult::Ignore},
        {MsgResult::Yes, MsgResult::No, MsgResult::Cancel}, {MsgResult::Yes, MsgResult::No},
        {MsgResult::Retry, MsgResult::Cancel}};
    const auto &set = sets[int(buttons)];
    return set[std::clamp(defaultButton, 1, int(set.size())) - 1];
}

// Shared by the dialogs that return a string: it records the question, then takes a queued
// QString. A Cancel or any other kind of answer gives nullopt.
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
    return nextString({QStringLiteral("input"), prompt, title, MsgButtons::OK, MsgIcon::None, 1, defaultText, {}, {}});
}

std::optional<QString> ScriptedDialogs::openFile(QWidget *, const QString &title, const QString &dir,
                                                 const QString &filter)
{
    return nextString({QStringLiteral("openFile"), filter, title, MsgButtons::OK, MsgIcon::None, 1, dir, {}, {}});
}

std::optional<QString> ScriptedDialogs::openFileListing(QWidget *, const QString &title, const QString &dir,
                                                        const QString &filter, const QStringList &unlisted)
{
    // Recorded as an openFile question, with the extra names kept in listed so that a test can
    // check them.
    Asked asked{QStringLiteral("openFile"), filter, title, MsgButtons::OK, MsgIcon::None, 1, dir, {}, {}};
    asked.listed = unlisted;
    return nextString(asked);
}

std::optional<QString> ScriptedDialogs::saveFile(QWidget *, const QString &title, const QString &suggested,
                                                 const QString &filter)
{
    return nextString({QStringLiteral("saveFile"), filter, title, MsgButtons::OK, MsgIcon::None, 1, suggested, {}, {}});
}

std::optional<QString> ScriptedDialogs::folder(QWidget *, const QString &title, const QString &dir)
{
    return nextString({QStringLiteral("folder"), {}, title, MsgButtons::OK, MsgIcon::None, 1, dir, {}, {}});
}

std::optional<QColor> ScriptedDialogs::colour(QWidget *, const QColor &initial)
{
    // The starting colour is recorded by its QColor name in text.
    m_asked.append({QStringLiteral("colour"), initial.name(), {}, MsgButtons::OK, MsgIcon::None, 1, {}, {}, {}});
    if (auto a = next(); a && std::holds_alternative<QColor>(*a))
        return std::get<QColor>(*a);
    return std::nullopt;
}

std::optional<QFont> ScriptedDialogs::font(QWidget *, const QFont &initial, const FontOptions &options)
{
    m_asked.append({QStringLiteral("font"), initial.family(), {}, MsgButtons::OK, MsgIcon::None, 1, {}, initial, options});
    if (auto a = next(); a && std::holds_alternative<QFont>(*a))
        return std::get<QFont>(*a);
    return std::nullopt;
}

std::optional<PrinterChoice> ScriptedDialogs::printSetup(QWidget *, QPrinter *)
{
    m_asked.append({QStringLiteral("printSetup"), {}, {}, MsgButtons::OK, MsgIcon::None, 1, {}, {}, {}});
    if (auto a = next(); a && std::holds_alternative<PrinterChoice>(*a))
        return std::get<PrinterChoice>(*a);
    return std::nullopt;
}

int ScriptedDialogs::execModal(QDialog *dialog)
{
    m_asked.append({QStringLiteral("dialog"), {}, {}, MsgButtons::OK, MsgIcon::None, 1, {}, {}, {}});
    // A queued DialogScript runs in place of exec() and its return value is the result. Without
    // one, the dialog is never run.
    if (auto a = next(); a && std::holds_alternative<DialogScript>(*a))
        return std::get<DialogScript>(*a)(dialog);
    return 0;
}

MsgResult StderrDialogs::message(QWidget *parent, const QString &text, MsgButtons buttons, MsgIcon icon,
                                 const QString &title, int defaultButton)
{
    // Each message is one line, flushed at once so that a reader of stderr sees it before the
    // program goes on. The answer then comes from the scripted queue, or else from the default
    // button.
    std::fprintf(stderr, "message|%s|%s\n", qUtf8Printable(title), qUtf8Printable(text));
    std::fflush(stderr);
    return ScriptedDialogs::message(parent, text, buttons, icon, title, defaultButton);
}
