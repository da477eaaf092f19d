// A program folder of the user's own (ZARN_HOME): the files the program ships reach it at the
// start, and a file the user changed or removed stays as the user left it.
#include "TestSupport.h"

#include "composer/PageTemplates.h"
#include "composer/rules/TemplatesListing.h"
#include "platform/Help.h"
#include "platform/ProgramFolder.h"
#include "preferences/frmTip.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QListWidget>
#include <QLabel>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

#include <cerrno>

namespace {
// Runs the real program on the folder until its first-start welcome shows, calls whileRunning,
// then ends it.
QByteArray startZarnOnce(const QString &folder, const std::function<void()> &whileRunning = {})
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("ZARN_HOME"), folder);
    env.insert(QStringLiteral("ZARN_DIALOGS"), QStringLiteral("stderr"));
    env.insert(QStringLiteral("WINEPREFIX"), folder + QStringLiteral("wine"));
    QProcess zarn;
    zarn.setProcessEnvironment(env);
    zarn.start(QStringLiteral(ZARN_PROGRAM_DIR "/zarn"), {});
    QByteArray err;
    if (zarn.waitForStarted(10000))
        (void)QTest::qWaitFor(
            [&] {
                zarn.waitForReadyRead(100);
                err += zarn.readAllStandardError();
                return err.contains("Hi there buddy!");
            },
            30000);
    if (whileRunning && err.contains("Hi there buddy!"))
        whileRunning();
    zarn.kill();
    zarn.waitForFinished(10000);
    return err;
}
}

// An empty program folder, and one that does not exist yet (made at the first start, with the
// folders above it): both have everything at once, and the lock lies beside Zarn.ini.
TEST(ProgramFolder, ANewProgramFolderShowsTipsTemplatesAndHelpAfterTheFirstStart)
{
    for (const char *below : {"", "new/nested/"}) {
        SCOPED_TRACE(below);
        TempProgramFolder temp;
        const QString folder = temp.file(QString::fromLatin1(below));
        bool locked = false;
        const QByteArray err = startZarnOnce(folder, [&] { locked = QFileInfo(folder + "zarn.lock").isFile(); });
        ASSERT_TRUE(err.contains("Hi there buddy!")) << err.constData();
        EXPECT_TRUE(locked);
        EXPECT_FALSE(err.contains("MUM MDIForm_Load error")) << err.constData(); // nothing failed to copy
        ProgramFolder::setOverride(folder);

        // A tip from the shipped tips file.
        frmTip tip;
        tip.Form_Load();
        EXPECT_FALSE(tip.lblTipText->text().isEmpty());
        EXPECT_TRUE(QString::fromUtf8(readBytes(QStringLiteral(ZARN_SOURCE_DIR "/resources/Tips.txt")))
                        .contains(tip.lblTipText->text()));

        // The Composer's templates tab lists the shipped templates.
        PageTemplates templates;
        templates.FillTemplates();
        QStringList listed;
        for (int i = 0; i < templates.Templates->count(); ++i)
            listed << templates.Templates->item(i)->text();
        QStringList shipped = Templates::listFolder(QStringLiteral(ZARN_SOURCE_DIR "/resources/Templates/"));
        Templates::sortNames(shipped);
        EXPECT_FALSE(shipped.isEmpty());
        EXPECT_EQ(listed, shipped);

        // Help finds its pages, by context number and by keyword.
        EXPECT_TRUE(QFile::exists(Help::contextPage(5510)));
        EXPECT_TRUE(QFile::exists(Help::contentsPage()));
        EXPECT_TRUE(Help::keywordTopic(QStringLiteral("BTN")).has_value());
        // And the pictures and texts the options point at.
        for (const char *name : {"zarn.jpg", "readme.txt", "An0002a.txt"})
            EXPECT_EQ(readBytes(folder + QString::fromLatin1(name)),
                      readBytes(QStringLiteral(ZARN_SOURCE_DIR "/resources/") + QString::fromLatin1(name)))
                << name;
    }
}

// Copies are made once; a later start brings only untouched copies up to date.
TEST(ProgramFolder, AFileTheUserChangedOrRemovedIsNeverReplaced)
{
    QTemporaryDir shippedDir;
    const QString shipped = shippedDir.path() + QStringLiteral("/ship/");
    TempProgramFolder folder;
    ProgramFolder::setShippedOverride(shipped);
    const auto ship = [&](const QByteArray &version) {
        for (const char *name : {"Tips.txt", "Templates/a.rtf", "help/index.html", "readme.txt"})
            writeBytes(shipped + QString::fromLatin1(name), QByteArray(name) + ' ' + version);
        writeBytes(shipped + "shipped-files.txt",
                   "Tips.txt\nTemplates/a.rtf\nhelp/index.html\nreadme.txt\n../zarn-outside-check.txt\n/etc/x\n");
    };
    writeBytes(shippedDir.path() + "/zarn-outside-check.txt", "never copied");
    writeBytes(folder.file("readme.txt"), "the user's own, there before");
    ship("1");
    EXPECT_TRUE(ProgramFolder::provideShippedFiles().isEmpty());
    EXPECT_EQ(readBytes(folder.file("Tips.txt")), "Tips.txt 1");
    EXPECT_EQ(readBytes(folder.file("Templates/a.rtf")), "Templates/a.rtf 1");
    EXPECT_EQ(readBytes(folder.file("help/index.html")), "help/index.html 1");

    // The user edits the tips and removes the template; a new version ships.
    writeBytes(folder.file("Tips.txt"), "my tips");
    QFile::remove(folder.file("Templates/a.rtf"));
    ship("2");
    EXPECT_TRUE(ProgramFolder::provideShippedFiles().isEmpty());
    ProgramFolder::setShippedOverride({});

    struct Case {
        const char *name;
        QByteArray expected; // empty: not there
    } cases[] = {
        {"Tips.txt", "my tips"},
        {"Templates/a.rtf", {}},
        {"help/index.html", "help/index.html 2"}, // untouched: brought up to date
        {"readme.txt", "the user's own, there before"},
    };
    for (const Case &c : cases) {
        const QString path = folder.file(QString::fromLatin1(c.name));
        EXPECT_EQ(QFile::exists(path), !c.expected.isEmpty()) << c.name;
        if (!c.expected.isEmpty()) {
            EXPECT_EQ(readBytes(path), c.expected) << c.name;
        }
    }
    EXPECT_FALSE(QFile::exists(QDir::cleanPath(folder.path() + "../zarn-outside-check.txt")));
}

// A program folder shared with others: whatever links they put there, the first start writes
// nothing outside it and leaves every link as it was.
TEST(ProgramFolder, LinksInASharedProgramFolderAreLeftAloneAndNothingIsWrittenElsewhere)
{
    const QString resources = QStringLiteral(ZARN_SOURCE_DIR "/resources/");
    const QByteArray shippedTips = readBytes(resources + "Tips.txt");
    ASSERT_FALSE(shippedTips.isEmpty());
    const QByteArray mine = "my own tips, kept elsewhere\n";
    const QByteArray mineDigest = QCryptographicHash::hash(mine, QCryptographicHash::Sha1).toHex();
    const QByteArray otherRecord = "someone else's file\n";
    struct Case {
        const char *what;
        bool recordIsALink;
    } cases[] = {{"a record of the folder's own", false}, {"the record a link", true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir elsewhereDir;
        const QString elsewhere = elsewhereDir.path() + QStringLiteral("/");
        TempProgramFolder folder;
        QDir().mkpath(elsewhere + "templates");
        writeBytes(elsewhere + "mine.txt", mine);
        writeBytes(elsewhere + "record.lst", otherRecord);
        // A dangling link at a shipped name, a link to a file whose checksum the record gives
        // as copied, and a link as a folder on the way.
        ASSERT_TRUE(QFile::link(elsewhere + "new.txt", folder.file("readme.txt")));
        ASSERT_TRUE(QFile::link(elsewhere + "mine.txt", folder.file("Tips.txt")));
        ASSERT_TRUE(QFile::link(elsewhere + "templates", folder.file("Templates")));
        if (c.recordIsALink)
            ASSERT_TRUE(QFile::link(elsewhere + "record.lst", folder.file("shipped-files.lst")));
        else
            writeBytes(folder.file("shipped-files.lst"), mineDigest + " Tips.txt\n");

        const QByteArray err = startZarnOnce(folder.path());
        ASSERT_TRUE(err.contains("Hi there buddy!")) << err.constData();

        EXPECT_FALSE(QFileInfo::exists(elsewhere + "new.txt"));
        EXPECT_EQ(readBytes(elsewhere + "mine.txt"), mine);
        EXPECT_EQ(readBytes(elsewhere + "record.lst"), otherRecord);
        EXPECT_TRUE(QDir(elsewhere + "templates").isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
        for (const char *name : {"readme.txt", "Tips.txt", "Templates"})
            EXPECT_TRUE(QFileInfo(folder.file(QString::fromLatin1(name))).isSymLink()) << name;
        EXPECT_EQ(QFileInfo(folder.file("shipped-files.lst")).isSymLink(), c.recordIsALink);
        // The other shipped files still arrive.
        EXPECT_EQ(readBytes(folder.file("An0002a.txt")), readBytes(resources + "An0002a.txt"));
        EXPECT_TRUE(QFileInfo(folder.file("help")).isDir());
    }
}

// The real program on a program folder that cannot be made (below a file): it starts, says so
// once with the folder and the reason, and logs the folder with the error of the mkdir that failed.
TEST(ProgramFolder, TheRealProgramTellsOnceWhyItsProgramFolderCannotBeMade)
{
    TempProgramFolder temp;
    writeBytes(temp.file("file"), "a file, not a folder");
    const QString home = temp.file("file/home/");
    const QString err = QString::fromLocal8Bit(startZarnOnce(home));
    ASSERT_TRUE(err.contains("Hi there buddy!")) << err.toStdString();
    // Two messages in all, this one and the first run's welcome.
    EXPECT_EQ(err.count("message|"), 2) << err.toStdString();
    EXPECT_TRUE(err.contains("message|Zarn|" + QStringLiteral("The program folder %1 could not be made: %2.")
                                                   .arg(home, qt_error_string(ENOTDIR))))
        << err.toStdString();
    EXPECT_TRUE(err.contains(QStringLiteral("MUM MDIForm_Load error 75 The program folder %1 could not be made: %2. "
                                            "(system error %3 )")
                                 .arg(home, qt_error_string(ENOTDIR))
                                 .arg(ENOTDIR)))
        << err.toStdString();
    EXPECT_FALSE(err.contains("shipped-files")) << err.toStdString();
    EXPECT_FALSE(err.contains("message|Zarn|Zarn couldn't save its settings")) << err.toStdString();
}

// Where the tips are read from once the shipped files were provided: the program folder's copy,
// as the user left it, or the shipped file when the copy could not be written.
TEST(ProgramFolder, AShippedFileThatCouldNotBeCopiedIsReadBesideTheExecutables)
{
    enum class After { ChangedByTheUser, RemovedByTheUser, CopyFailed };
    struct Case {
        const char *what;
        After after;
        QString tip; // what the tip window shows
    } cases[] = {
        {"copied, then changed by the user", After::ChangedByTheUser, "My own tip."},
        {"copied, then removed by the user", After::RemovedByTheUser, ""},
        {"the copy failed", After::CopyFailed, "A shipped tip."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TempProgramFolder folder;
        QTemporaryDir ship;
        QByteArray tips;
        while (tips.size() <= 64 * 1024)
            tips += "A shipped tip.\n";
        writeBytes(ship.filePath("Tips.txt"), tips);
        writeBytes(ship.filePath("shipped-files.txt"), "Tips.txt\n");
        ProgramFolder::setShippedOverride(ship.path());
        if (c.after == After::CopyFailed) {
            FileSizeLimit limit(64 * 1024); // the tips cannot be written, whoever runs the test
            EXPECT_EQ(ProgramFolder::provideShippedFiles(), QStringList("Tips.txt"));
        } else {
            EXPECT_TRUE(ProgramFolder::provideShippedFiles().isEmpty());
            if (c.after == After::ChangedByTheUser)
                writeBytes(folder.file("Tips.txt"), "My own tip.\n");
            else
                QFile::remove(folder.file("Tips.txt"));
        }
        frmTip tip;
        tip.Form_Load();
        ProgramFolder::setShippedOverride({});
        EXPECT_EQ(tip.lblTipText->text(), c.tip) << tip.lblTipText->text().toStdString();
    }
}
