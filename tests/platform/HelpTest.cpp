// The help engine: pages by context number and keyword, the index as the only way from a keyword to
// a page, and the pages the program ships.
#include "TestSupport.h"

#include "platform/Dialogs.h"
#include "platform/Help.h"
#include "platform/ProgramFolder.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QUrl>
#include <gtest/gtest.h>

// Catches what the desktop would open.
class HelpUrlCatcher : public QObject {
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    void open(const QUrl &url) { urls.append(url); }
};

namespace {

class CatchUrls {
public:
    CatchUrls()
    {
        for (const char *scheme : {"file", "http", "https"})
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &catcher, "open");
    }
    ~CatchUrls()
    {
        for (const char *scheme : {"file", "http", "https"})
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    }
    HelpUrlCatcher catcher;
};

QUrl page(const QString &file, const QString &anchor = {})
{
    QUrl url = QUrl::fromLocalFile(Help::folder() + file);
    if (!anchor.isEmpty())
        url.setFragment(anchor);
    return url;
}

void writeHelpFolder(const TempProgramFolder &folder, const QByteArray &index)
{
    for (const char *name : {"index.html", "language.html", "5510.html"})
        writeBytes(folder.file(QStringLiteral("help/") + QString::fromLatin1(name)), "<html></html>");
    writeBytes(folder.file(QStringLiteral("secret.html")), "outside the help folder");
    writeBytes(folder.file(QStringLiteral("help/keywords.txt")), index);
}

} // namespace

TEST(Help, KeywordsAreOnlyLookedUpInTheIndex)
{
    TempProgramFolder folder;
    writeHelpFolder(folder, "; comment\n"
                            "BTN=language.html#btn\n"
                            "RKR UP=language.html#rkr\n"
                            "Missing=nothere.html\n"
                            "Escape=../secret.html\n"
                            "Web=https://example.org/page.html\n"
                            "Spaced=language.html#a b\n");
    struct Case {
        const char *keyword;
        std::optional<QUrl> topic;
    } cases[] = {
        {"BTN", page("language.html", "btn")},
        {"  btn\t", page("language.html", "btn")},      // case and blanks around it do not matter
        {"rkr   up", page("language.html", "rkr")},     // inner blanks count as one
        {"REM", std::nullopt},                          // not in the index
        {"", std::nullopt},
        {"Missing", std::nullopt},                      // the index names a page that is not there
        {"Escape", std::nullopt},                       // an index line that leaves the help folder
        {"Web", std::nullopt},                          // or names an address
        {"Spaced", std::nullopt},
        {"../secret.html", std::nullopt},               // selected text is never a path
        {"5510.html", std::nullopt},
        {"https://example.org/", std::nullopt},
        {"BTN=language.html", std::nullopt},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Help::keywordTopic(QString::fromLatin1(c.keyword)), c.topic) << c.keyword;
}

TEST(Help, OpensPagesThroughTheDesktopAndTellsAPageItCannotShow)
{
    TempProgramFolder folder;
    writeHelpFolder(folder, "BTN=language.html#btn\n");
    ScriptedDialogs dialogs;
    CatchUrls urls;

    EXPECT_TRUE(Help::showContext(5510));
    EXPECT_FALSE(Help::showContext(5355)); // no page for it
    EXPECT_FALSE(Help::showContext(0));
    EXPECT_TRUE(Help::showKeyword(QStringLiteral("btn")));
    EXPECT_TRUE(Help::showKeyword(QStringLiteral("no such keyword"))); // the contents with the index
    EXPECT_TRUE(Help::showContents());
    EXPECT_EQ(urls.catcher.urls,
              (QList<QUrl>{page("5510.html"), page("language.html", "btn"), page("index.html"), page("index.html")}));

    // Only the page of 5355 was missing.
    ASSERT_EQ(dialogs.asked().size(), 1);
    EXPECT_EQ(dialogs.asked()[0].title, "Zarn Help");
    EXPECT_EQ(dialogs.asked()[0].icon, MsgIcon::Exclamation);
    EXPECT_TRUE(dialogs.asked()[0].text.contains(Help::contextPage(5355) + " isn't there"))
        << dialogs.asked()[0].text.toStdString();

    dialogs.clear();
    urls.catcher.urls.clear();
    QFile::remove(folder.file(QStringLiteral("help/index.html")));
    EXPECT_FALSE(Help::showContents());
    EXPECT_FALSE(Help::showKeyword(QStringLiteral("unknown")));
    EXPECT_TRUE(urls.catcher.urls.isEmpty());
    EXPECT_EQ(dialogs.messages(), QStringList(2, dialogs.messages().value(0)));
    EXPECT_TRUE(dialogs.messages().value(0).contains(Help::contentsPage() + " isn't there"));
}

// With no browser to hand a page to (the test platform has none), the user is told so.
TEST(Help, APageTheDesktopCannotOpenIsTold)
{
    TempProgramFolder folder;
    writeHelpFolder(folder, "BTN=language.html#btn\n");
    ScriptedDialogs dialogs;
    EXPECT_FALSE(Help::showContext(5510));
    EXPECT_FALSE(Help::showKeyword(QStringLiteral("BTN")));
    ASSERT_EQ(dialogs.messages().size(), 2);
    EXPECT_TRUE(dialogs.messages()[0].contains(Help::contextPage(5510) + " couldn't be opened"))
        << dialogs.messages()[0].toStdString();
    EXPECT_TRUE(dialogs.messages()[1].contains(Help::folder() + "language.html couldn't be opened"));
}

TEST(Help, ShippedPagesCoverEveryTopicTheProgramOpens)
{
    ProgramFolder::setOverride(QStringLiteral(ZARN_SOURCE_DIR "/resources"));
    // The context numbers the windows of both programs ask for.
    for (int context : {3025, 3030, 3035, 5100, 5210, 5305, 5310, 5315, 5320, 5325, 5330, 5355, 5360, 5365, 5370,
                        5375, 5380, 5385, 5390, 5500, 5510, 7021, 8170, 9410})
        EXPECT_TRUE(QFile::exists(Help::contextPage(context))) << context;
    EXPECT_TRUE(QFile::exists(Help::contentsPage()));

    // Every keyword of the shipped index leads to a page, and every link of every page to a file.
    QFile index(Help::folder() + QStringLiteral("keywords.txt"));
    ASSERT_TRUE(index.open(QIODevice::ReadOnly));
    int keywords = 0;
    for (const QByteArray &raw : index.readAll().split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')))
            continue;
        ++keywords;
        EXPECT_TRUE(Help::keywordTopic(line.section(QLatin1Char('='), 0, 0)).has_value()) << line.toStdString();
    }
    EXPECT_GT(keywords, 0);
    EXPECT_TRUE(Help::keywordTopic(QStringLiteral("BTN")).has_value());
    const QDir dir(Help::folder());
    static const QRegularExpression href(QStringLiteral("href=\"([^\"#]*)"));
    for (const QString &name : dir.entryList({QStringLiteral("*.html")})) {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QString html = QString::fromUtf8(f.readAll());
        for (auto it = href.globalMatch(html); it.hasNext();) {
            const QString target = it.next().captured(1);
            if (!target.isEmpty()) {
                EXPECT_TRUE(dir.exists(target)) << name.toStdString() << " -> " << target.toStdString();
            }
        }
    }
    ProgramFolder::setOverride({});
}

#include "HelpTest.moc"
