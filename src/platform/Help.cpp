#include "platform/Help.h"

#include "platform/ProgramFolder.h"

#include <QDesktopServices>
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

bool openPage(const QString &path, const QString &anchor = {})
{
    if (!QFileInfo(path).isFile())
        return false;
    QUrl url = QUrl::fromLocalFile(path);
    if (!anchor.isEmpty())
        url.setFragment(anchor);
    return QDesktopServices::openUrl(url);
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

QString contentsPage()
{
    return folder() + QStringLiteral("index.html");
}

QString contextPage(int context)
{
    return folder() + QString::number(context) + QStringLiteral(".html");
}

std::optional<QUrl> keywordTopic(const QString &keyword)
{
    const QString wanted = normalisedKeyword(keyword);
    if (wanted.isEmpty() || wanted.size() > MaxKeywordLength || wanted.contains(QLatin1Char('=')))
        return std::nullopt;
    QFile index(folder() + QStringLiteral("keywords.txt"));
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
        const QString page = folder() + m.captured(1);
        if (!QFileInfo(page).isFile())
            return std::nullopt;
        QUrl url = QUrl::fromLocalFile(page);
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
        return QDesktopServices::openUrl(*topic);
    return showContents();
}

}
