// The Launcher and the editor share Zarn.ini: two real processes writing it at once lose nothing.
#include "lists/GameList.h"
#include "settings/Settings.h"
#include "launcher/LauncherSettings.h"
#include "TestSupport.h"
#include "platform/ProfileFile.h"
#include "app/AppState.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>
#include <QThread>
#include <gtest/gtest.h>

#include <cstdlib>

namespace {
constexpr int kRounds = 40;
const char *const kRole = "ZARN_LAUNCHER_TEST_ROLE";
const char *const kFolder = "ZARN_LAUNCHER_TEST_FOLDER";

LauncherSettings launcherOptionsOfRound(int i)
{
    LauncherSettings s;
    s.AlwaysDownload = i % 2 ? -1 : 0;
    s.Disappear = i % 3 ? 0 : -1;
    s.RequireMouseDown = i % 5 ? 0 : -1;
    return s;
}

QString gameOfRound(int i)
{
    return QStringLiteral("Game %1").arg(i);
}

// One side of the test in a child process: says it is ready, waits for the go, then writes.
void runChild(const QByteArray &role, const QString &folder)
{
    const QString ini = folder + QStringLiteral("Zarn.ini");
    QFile ready(folder + QString::fromLatin1(role) + QStringLiteral(".ready"));
    ready.open(QIODevice::WriteOnly);
    ready.close();
    while (!QFileInfo::exists(folder + QStringLiteral("go")))
        QThread::msleep(1);
    if (role == "editor") {
        // The editor adding games one after the other, each time writing [Games], and storing its
        // option set.
        app().paths.IniFilePath = ini;
        ProfileFile file(ini);
        GameList games;
        for (int i = 1; i <= kRounds; ++i) {
            games.request({gameOfRound(i), QStringLiteral("/games/run"), QStringLiteral("/games"), {}, 0});
            games.save(file);
            app().options.AutoSaveTime = i;
            SaveOptions();
        }
    } else {
        for (int i = 1; i <= kRounds; ++i)
            saveLauncherOptions(ini, launcherOptionsOfRound(i));
    }
}

// The test executable itself is the child when asked to be: it does its part once the program
// is set up, before any test runs, and ends.
class ChildRole : public ::testing::Environment {
public:
    void SetUp() override
    {
        const QByteArray role = qgetenv(kRole);
        if (role.isEmpty())
            return;
        runChild(role, qEnvironmentVariable(kFolder));
        std::exit(0);
    }
};
::testing::Environment *const childRole = ::testing::AddGlobalTestEnvironment(new ChildRole);
}

TEST(SharedSettings, LauncherAndEditorWritingAtOnceLoseNoKey)
{
    TempProgramFolder dir;
    writeBytes(dir.iniPath(), "[Favourites]\r\nFavName1=Kept\r\n");
    QList<QProcess *> children;
    for (const char *role : {"editor", "launcher"}) {
        auto *p = new QProcess;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(kRole, role);
        env.insert(kFolder, dir.path());
        p->setProcessEnvironment(env);
        p->setProcessChannelMode(QProcess::ForwardedChannels);
        p->start(QCoreApplication::applicationFilePath(), {});
        children << p;
    }
    for (const char *role : {"editor", "launcher"})
        ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo::exists(dir.path() + role + ".ready"); }, 60000));
    writeBytes(dir.file("go"), "");
    for (QProcess *p : children) {
        EXPECT_TRUE(p->waitForFinished(120000));
        EXPECT_EQ(p->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p->exitCode(), 0);
        delete p;
    }

    const ProfileFile ini(dir.iniPath());
    GameList games;
    games.load(ini);
    ASSERT_EQ(games.count(), 30);
    for (int k = 0; k < 30; ++k)
        EXPECT_EQ(games.entries()[k].name, gameOfRound(kRounds - k));
    EXPECT_EQ(ini.readString("Games", "GameArrayNum"), "30");
    EXPECT_EQ(ini.readInt("Miscellaneous", "AutoSaveTime", 0), kRounds);
    LauncherSettings read;
    ASSERT_TRUE(readLauncherSettings(dir.iniPath(), read));
    const LauncherSettings last = launcherOptionsOfRound(kRounds);
    EXPECT_EQ(read.AlwaysDownload, last.AlwaysDownload);
    EXPECT_EQ(read.Disappear, last.Disappear);
    EXPECT_EQ(read.RequireMouseDown, last.RequireMouseDown);
    EXPECT_EQ(ini.readString("Favourites", "FavName1"), "Kept"); // written by neither
    EXPECT_EQ(read.games.size(), 30);
}
