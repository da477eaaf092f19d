// A program folder of the user's own (ZARN_HOME): the files the program ships reach it at the
// start, and a file the user changed or removed stays as the user left it.
#include "TestSupport.h"

#include "composer/PageTemplates.h"
#include "composer/rules/TemplatesListing.h"
#include "platform/Help.h"
#include "platform/ProgramFolder.h"
#include "preferences/frmTip.h"

#include <QDir>
#include <QListWidget>
#include <QLabel>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {
// Runs the real program on the folder until its first-start welcome shows, then ends it.
QByteArray startZarnOnce(const QString &folder)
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
    zarn.kill();
    zarn.waitForFinished(10000);
    return err;
}
}

TEST(ProgramFolder, ANewProgramFolderShowsTipsTemplatesAndHelpAfterTheFirstStart)
{
    TempProgramFolder folder;
    const QByteArray err = startZarnOnce(folder.path());
    ASSERT_TRUE(err.contains("Hi there buddy!")) << err.constData();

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
        EXPECT_EQ(readBytes(folder.file(QString::fromLatin1(name))),
                  readBytes(QStringLiteral(ZARN_SOURCE_DIR "/resources/") + QString::fromLatin1(name)))
            << name;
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
