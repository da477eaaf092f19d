#include "platform/Help.h"

#include "platform/Dialogs.h"
#include "platform/ProgramFolder.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

// A page of the index names a file of the help folder itself, with an optional anchor; anything
// else in the index file is ignored, so even an edited index cannot send the browser elsewhere.
const QRegularExpression &topicPattern()
{
    static const QRegularExpression re(QStringLiteral("^([A-Za-z0-9_-]+\\.html)(?:#([A-Za-z0-9_-]+))?$"));
    return re;
}

// Longest keyword the index holds is a few characters; a longer selection is no keyword.
constexpr qsizetype MaxKeywordLength = 64;

// What the user is told when a page cannot be shown: the page is missing, or the desktop has no
// browser to show it.
void tellCannotShow(const QString &path, bool missing)
{
    const QString text = missing
        ? QStringLiteral("The help page %1 isn't there. The help pages belong in the help folder of the "
                         "program folder (%2).")
              .arg(QDir::toNativeSeparators(path), ProgramFolder::path())
        : QStringLiteral("The help page %1 couldn't be opened: this desktop has no web browser set up to "
                         "show it. You can open the page in a browser yourself.")
              .arg(QDir::toNativeSeparators(path));
    Dialogs::instance().message(nullptr, text, MsgButtons::OK, MsgIcon::Exclamation, QStringLiteral("Zarn Help"));
}

bool openUrl(const QUrl &url)
{
    if (QDesktopServices::openUrl(url))
        return true;
    tellCannotShow(url.toLocalFile(), false);
    return false;
}

bool openPage(const QString &path, const QString &anchor = {})
{
    if (!QFileInfo(path).isFile()) {
        tellCannotShow(path, true);
        return false;
    }
    QUrl url = QUrl::fromLocalFile(path);
    if (!anchor.isEmpty())
        url.setFragment(anchor);
    return openUrl(url);
}

QString normalisedKeyword(const QString &keyword)
{
    return keyword.simplified().toCaseFolded();
}

}

namespace Help {

QString folder()
{
    return ProgramFolder::file(QStringLiteral("help/"));
}

QString page(const QString &name)
{
    return ProgramFolder::shippedFile(QStringLiteral("help/") + name);
}

QString contentsPage()
{
    return page(QStringLiteral("index.html"));
}

QString contextPage(int context)
{
    return page(QString::number(context) + QStringLiteral(".html"));
}

std::optional<QUrl> keywordTopic(const QString &keyword)
{
    const QString wanted = normalisedKeyword(keyword);
    if (wanted.isEmpty() || wanted.size() > MaxKeywordLength || wanted.contains(QLatin1Char('=')))
        return std::nullopt;
    QFile index(page(QStringLiteral("keywords.txt")));
    if (!index.open(QIODevice::ReadOnly | QIODevice::Text))
        return std::nullopt;
    while (!index.atEnd()) {
        const QString line = QString::fromUtf8(index.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')))
            continue;
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq <= 0 || normalisedKeyword(line.left(eq)) != wanted)
            continue;
        const QRegularExpressionMatch m = topicPattern().match(line.mid(eq + 1).trimmed());
        if (!m.hasMatch())
            return std::nullopt;
        const QString topic = page(m.captured(1));
        if (!QFileInfo(topic).isFile())
            return std::nullopt;
        QUrl url = QUrl::fromLocalFile(topic);
        if (!m.captured(2).isEmpty())
            url.setFragment(m.captured(2));
        return url;
    }
    return std::nullopt;
}

bool showContents()
{
    return openPage(contentsPage());
}

bool showContext(int context)
{
    return context > 0 && openPage(contextPage(context));
}

bool showKeyword(const QString &keyword)
{
    if (const std::optional<QUrl> topic = keywordTopic(keyword))
        return openUrl(*topic);
    return showContents();
}

}
