#include "launcher/FormIconInTray.h"
#include "launcher/GameStart.h"
#include "LauncherTestSupport.h"
#include "TestSupport.h"
#include "platform/Dialogs.h"
#include "platform/ProgramFolder.h"
#include "platform/widgets/LongMenu.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QListView>
#include <QMenu>
#include <QScrollBar>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWidgetAction>
#include <gtest/gtest.h>

namespace {
// A program folder with a stand-in game, loader and Control Centre, and one game in Zarn.ini.
struct GameSetup {
    TempProgramFolder dir;
    QString gameFolder = dir.path() + "games/falcon";
    QString controlCentre = dir.path() + "tm/cc";
    QString game = dir.path() + "bin/game";
    QString loader = dir.path() + "bin/loader";
    QString joystickFile = dir.path() + "my files/falcon.b50";
    QString gameRecord = dir.path() + "game.rec";
    QString loaderRecord = dir.path() + "loader.rec";
    QString log = dir.path() + "order.log";
    QString release = dir.path() + "release";

    GameSetup()
    {
        QDir().mkpath(gameFolder);
        QDir().mkpath(controlCentre);
        QDir().mkpath(dir.path() + "bin");
        writeStandIn(game, gameRecord, log);
        writeStandIn(loader, loaderRecord, log, release);
    }

    // Zarn.ini with the game; the fields may be replaced.
    void write(const QString &options, const QString &program = {}, const QString &folder = {},
               const QString &jf = {}, const QString &loaderPath = {}, const QString &cc = {})
    {
        auto orDefault = [](const QString &v, const QString &d) { return v.isNull() ? d : v; };
        const QString ini = QStringLiteral("[FileLocations]\r\nB50LoadPath=%1\r\nCandCCPath=%2\r\n"
                                           "[Games]\r\nGameArrayNum= 2\r\nGameName1=Other\r\nGamePath1=/nowhere\r\n"
                                           "GameName2=Falcon 4.0\r\nGamePath2=%3\r\nGameDIRPath2=%4\r\nGameJF2=%5\r\n"
                                           "GameUseJF2= 0\r\n[Launcher]\r\n%6")
                                .arg(orDefault(loaderPath, loader), orDefault(cc, controlCentre + "/CC.exe"),
                                     orDefault(program, game + " -skill \"hard mode\""), orDefault(folder, gameFolder),
                                     orDefault(jf, joystickFile), options);
        writeBytes(dir.iniPath(), ini.toUtf8());
    }
};

}

TEST(LauncherGameStart, WithoutDownloadTheGameStartsInItsFolderWithItsArguments)
{
    for (const bool disappear : {false, true}) {
        GameSetup s;
        s.write(QStringLiteral("AlwaysDownload=0\r\nDisappear=%1\r\n").arg(disappear ? "-1" : "0"));
        FakeTray tray;
        FormIconInTray form(&tray);
        QSignalSpy ended(&form, &FormIconInTray::ended);
        ScriptedDialogs dialogs;
        form.Form_Load();
        tray.popUp(form.mPopupSys);
        form.mnuGameArray[2]->trigger();
        ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo::exists(s.gameRecord); }, 20000));
        EXPECT_EQ(recorded(s.gameRecord), QStringList({s.gameFolder, "-skill", "hard mode"}));
        EXPECT_FALSE(QFileInfo::exists(s.loaderRecord));
        EXPECT_TRUE(dialogs.asked().isEmpty());
        EXPECT_EQ(ended.size(), disappear ? 1 : 0);
        EXPECT_EQ(tray.shown, !disappear);
    }
}

TEST(LauncherGameStart, DownloadRunsTheLoaderFirstWithoutFreezingTheMenu)
{
    GameSetup s;
    s.write(""); // AlwaysDownload on by its default, Disappear off
    FakeTray tray;
    FormIconInTray form(&tray);
    QSignalSpy ended(&form, &FormIconInTray::ended);
    ScriptedDialogs dialogs;
    form.Form_Load();
    ASSERT_TRUE(form.mnuAlwaysDownload->isChecked());
    form.mnuGameArray[2]->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo::exists(s.log); }, 20000)); // the loader runs
    EXPECT_TRUE(form.isWaitingForLoader());

    // Meanwhile the icon and the menu work; the games wait until the download is done. An option
    // switched now counts for this start.
    emit tray.activated(TrayHost::Activation::Click);
    EXPECT_EQ(tray.popUps, 1);
    EXPECT_FALSE(form.mnuGames->menuAction()->isEnabled());
    form.mnuGameArray[1]->trigger();
    form.mnuDisappear->trigger();
    EXPECT_FALSE(QFileInfo::exists(s.gameRecord));

    writeBytes(s.release, "");
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo::exists(s.gameRecord); }, 20000));
    // The joystick file as stored, blanks and all, then quiet mode; in the Control Centre's folder.
    EXPECT_EQ(recorded(s.loaderRecord), QStringList({s.controlCentre, s.joystickFile, "Q"}));
    EXPECT_EQ(recorded(s.gameRecord), QStringList({s.gameFolder, "-skill", "hard mode"}));
    EXPECT_EQ(recorded(s.log), QStringList({"loader", "game"}));
    EXPECT_TRUE(dialogs.asked().isEmpty());
    EXPECT_EQ(ended.size(), 1);
    EXPECT_FALSE(tray.shown);
}

TEST(LauncherGameStart, ExitWhileTheLoaderRunsLetsItFinishAndStartsNoGame)
{
    GameSetup s;
    s.write("AlwaysDownload=-1\r\n");
    FakeTray tray;
    FormIconInTray form(&tray);
    QSignalSpy ended(&form, &FormIconInTray::ended);
    form.Form_Load();
    form.mnuGameArray[2]->trigger();
    ASSERT_TRUE(form.isWaitingForLoader());
    form.mPopExit->trigger();
    EXPECT_FALSE(tray.shown);
    EXPECT_EQ(ended.size(), 0);
    writeBytes(s.release, "");
    ASSERT_TRUE(QTest::qWaitFor([&] { return ended.size() == 1; }, 20000));
    EXPECT_TRUE(QFileInfo::exists(s.loaderRecord));
    EXPECT_FALSE(QFileInfo::exists(s.gameRecord));
}

// What the user is told when a start cannot go on; the Launcher stays, even with "Exit before
// game launched" on.
TEST(LauncherGameStart, FailuresShowTheirMessageAndKeepTheLauncher)
{
    struct Case {
        const char *what;
        bool download;
        QString program, folder, jf, loader, cc; // null: the working default
        QString message;                           // empty: no message, the game starts
    };
    const QString notFound = GameStart::notFoundText();
    const QString other = GameStart::otherFailureText();
    const QList<Case> cases = {
        {"missing game", false, "/no/such/game -x", {}, {}, {}, {}, notFound},
        {"missing game given by a bare name", false, "no-such-game-zarn", {}, {}, {}, {}, notFound},
        {"game that is no program", false, "", {}, {}, {}, {}, other}, // set below: a plain file
        {"missing working folder", false, {}, "/no/such/folder", {}, {}, {}, notFound},
        {"no working folder", false, {}, "", {}, {}, {}, notFound},
        {"no joystick file to download", true, {}, {}, "", {}, {}, notFound},
        {"missing Control Centre folder", true, {}, {}, {}, {}, "/no/such/cc/CC.exe", notFound},
        {"no Control Centre", true, {}, {}, {}, {}, "", notFound},
        {"missing loader", true, {}, {}, {}, "/no/such/loader", {}, {}},
        {"no loader", true, {}, {}, {}, "", {}, {}},
    };
    for (Case c : cases) {
        SCOPED_TRACE(c.what);
        GameSetup s;
        if (c.program.isEmpty() && !c.program.isNull()) {
            c.program = s.dir.path() + "readme.txt";
            writeBytes(c.program, "not a program");
        }
        s.write(QStringLiteral("AlwaysDownload=%1\r\nDisappear=-1\r\n").arg(c.download ? "-1" : "0"), c.program,
                c.folder, c.jf, c.loader, c.cc);
        FakeTray tray;
        FormIconInTray form(&tray);
        QSignalSpy ended(&form, &FormIconInTray::ended);
        ScriptedDialogs dialogs;
        form.Form_Load();
        form.mnuGameArray[2]->trigger();
        if (c.message.isEmpty()) {
            ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo::exists(s.gameRecord); }, 20000));
            EXPECT_TRUE(dialogs.asked().isEmpty());
            EXPECT_EQ(ended.size(), 1);
            continue;
        }
        ASSERT_EQ(dialogs.asked().size(), 1);
        EXPECT_EQ(dialogs.asked()[0].text, c.message);
        EXPECT_EQ(dialogs.asked()[0].title, "Ooopps ! I'm confused buddy! I trapped an error.");
        EXPECT_EQ(dialogs.asked()[0].icon, MsgIcon::Exclamation);
        EXPECT_EQ(dialogs.asked()[0].buttons, MsgButtons::OK);
        EXPECT_FALSE(form.isWaitingForLoader()); // the loader never ran
        EXPECT_FALSE(QFileInfo::exists(s.log));
        EXPECT_EQ(ended.size(), 0);
        EXPECT_TRUE(tray.shown);
    }
}

TEST(LauncherGameStart, ControlCentreFolderIsTheStartFilesFolder)
{
    EXPECT_EQ(GameStart::controlCentreFolder("/opt/tm/cc/CC.exe"), "/opt/tm/cc/");
    EXPECT_EQ(GameStart::controlCentreFolder("/opt/tm/cc/"), "/opt/tm/cc/");
    EXPECT_EQ(GameStart::controlCentreFolder("CC.exe"), "");
    EXPECT_EQ(GameStart::controlCentreFolder(""), "");
}

// "&Zarn" starts the editor that lies beside the Launcher's own executable, on the Launcher's
// program folder wherever that is; an editor that is not there does nothing visible.
TEST(LauncherEditorStart, ZarnIsStartedBesideTheLauncherOnTheSameProgramFolder)
{
    struct Case {
        const char *what;
        bool folderOfItsOwn;    // else the executables' folder is the program folder
        bool throughEnvironment; // ZARN_HOME, as a user sets it; else set for this process
    } cases[] = {
        {"the executables' folder", false, false},
        {"a program folder of its own in ZARN_HOME", true, true},
        {"a program folder of its own set for the process", true, false},
    };
    const QByteArray oldHome = qgetenv("ZARN_HOME");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TempProgramFolder dir;
        QTemporaryDir bin;
        const QString executables = bin.path() + "/";
        const QString home = c.folderOfItsOwn ? dir.path() : executables;
        ProgramFolder::setShippedOverride(executables);
        ProgramFolder::setOverride(c.throughEnvironment ? QString() : home);
        if (c.throughEnvironment)
            qputenv("ZARN_HOME", home.toLocal8Bit());
        FakeTray tray;
        FormIconInTray form(&tray);
        ScriptedDialogs dialogs;
        form.mnuLaunchZarn->trigger(); // not there yet
        EXPECT_TRUE(dialogs.asked().isEmpty());

        // A stand-in editor in each folder; only the one beside the executables may run.
        const auto writeEditor = [](const QString &folder) {
            writeBytes(folder + "zarn", QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"${ZARN_HOME-unset}\" \"$#\" > '%1zarn.tmp' "
                                                       "&& mv '%1zarn.tmp' '%1zarn.rec'\n")
                                            .arg(folder)
                                            .toUtf8());
            QFile::setPermissions(folder + "zarn", QFile::permissions(folder + "zarn") | QFile::ExeOwner);
        };
        writeEditor(executables);
        if (c.folderOfItsOwn)
            writeEditor(home);
        form.mnuLaunchZarn->trigger();
        ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo::exists(executables + "zarn.rec"); }, 20000));
        // The same program folder, and no arguments.
        EXPECT_EQ(recorded(executables + "zarn.rec"), QStringList({home, "0"}))
            << recorded(executables + "zarn.rec").join(u'|').toStdString();
        EXPECT_FALSE(c.folderOfItsOwn && QFileInfo::exists(home + "zarn.rec"));
        EXPECT_TRUE(dialogs.asked().isEmpty());

        ProgramFolder::setShippedOverride({});
        if (oldHome.isNull())
            qunsetenv("ZARN_HOME");
        else
            qputenv("ZARN_HOME", oldHome);
    }
}

TEST(LauncherGameStart, ABatchLoaderRunsThroughWineFromTheMenuWithTheFileNameWhole)
{
    if (!WineForTests::installed())
        GTEST_SKIP() << "wine is not installed: a batch loader cannot run";
    WineForTests wine;
    GameSetup s;
    const QString batch = s.dir.path() + "bin/f22load.bat";
    WineForTests::writeRecordingBatch(batch);
    QDir().mkpath(s.dir.path() + "wine files");
    const QString file = s.dir.path() + "wine files/" + WineForTests::plantedName();
    writeBytes(file, "BTN 1 /P A\r\n");
    s.write("AlwaysDownload=-1\r\n", {}, {}, file, batch);
    FakeTray tray;
    FormIconInTray form(&tray);
    ScriptedDialogs dialogs;
    form.Form_Load();
    tray.popUp(form.mPopupSys);
    form.mnuGameArray[2]->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo::exists(s.gameRecord); }, WineForTests::startTimeoutMs));
    const QStringList got = WineForTests::received(batch);
    EXPECT_TRUE(WineForTests::gotPlantedFileWhole(got));
    EXPECT_FALSE(WineForTests::injectedBelow(s.dir.path()));
    EXPECT_TRUE(dialogs.asked().isEmpty());
}

// A hand-edited list of thousands: the Games submenu holds every game in the file's order, a later
// opening shows the file as it is then, and the last game starts from its item.
// At the start a list of thousands waits for the icon; then it goes in between events, and an opening
// meanwhile places the rest first. Either way the submenu ends up with every game once, in order.
TEST(LauncherGameStart, ALongListGoesInAfterTheIconAndIsWholeWhenTheMenuOpens)
{
    for (const int eventsBeforeOpening : {0, 1, 2, -1}) { // -1: until every game has gone in
        SCOPED_TRACE(eventsBeforeOpening);
        TempProgramFolder dir;
        QByteArray ini = "[Games]\r\nGameArrayNum= 3500\r\n";
        for (int n = 1; n <= 3500; ++n)
            ini += "GameName" + QByteArray::number(n) + "=Game " + QByteArray::number(n) + "\r\n";
        writeBytes(dir.iniPath(), ini);
        FakeTray tray;
        FormIconInTray form(&tray);
        form.Form_Load();
        EXPECT_TRUE(tray.shown);
        EXPECT_EQ(form.mnuGameArray.size(), 3501);
        if (eventsBeforeOpening < 0) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return form.mnuGames->actions().size() == 3501; }, 60000));
        } else {
            for (int i = 0; i < eventsBeforeOpening; ++i)
                QCoreApplication::processEvents();
            tray.popUp(form.mPopupSys);
        }
        EXPECT_EQ(form.mnuGames->actions().mid(1), form.mnuGameArray.mid(1));
        QCoreApplication::processEvents(); // a run still waiting finds nothing left to do
        tray.popUp(form.mPopupSys);
        EXPECT_EQ(form.mnuGames->actions().mid(1), form.mnuGameArray.mid(1));
        EXPECT_EQ(form.mnuGameArray.last()->text(), QStringLiteral("Game 3500"));
    }
}

TEST(LauncherGameStart, EveryGameOfAListOfThousandsIsListedInOrderAndThePickedOneStarts)
{
    GameSetup s;
    auto write = [&](int count, const QByteArray &seventh) {
        QByteArray ini = "[Games]\r\nGameArrayNum= " + QByteArray::number(count) + "\r\n";
        for (int n = 1; n <= 2500; ++n) { // keys above the count stay in the file, unread
            const QByteArray k = QByteArray::number(n);
            ini += "GameName" + k + "=" + (n == 7 ? seventh : "Game " + k) + "\r\n";
            if (n != 2400)
                ini += "GamePath" + k + "=/nowhere/" + k + "\r\n";
        }
        ini += "GamePath2400=" + s.game.toUtf8() + " -level 2400\r\nGameDIRPath2400=" + s.gameFolder.toUtf8()
            + "\r\n[Launcher]\r\nAlwaysDownload=0\r\n";
        writeBytes(s.dir.iniPath(), ini);
    };
    auto shownCaptions = [](QMenu *games) {
        QStringList captions;
        const QList<QAction *> actions = games->actions();
        for (qsizetype i = 1; i < actions.size(); ++i)
            captions << actions[i]->text();
        return captions;
    };
    auto expected = [](int count, const QString &seventh) {
        QStringList captions;
        for (int n = 1; n <= count; ++n)
            captions << (n == 7 ? seventh : QStringLiteral("Game %1").arg(n));
        return captions;
    };

    write(2500, "Game 7");
    FakeTray tray;
    FormIconInTray form(&tray);
    ScriptedDialogs dialogs;
    form.Form_Load();
    tray.popUp(form.mPopupSys);
    tray.popUp(form.mnuGames);
    EXPECT_EQ(shownCaptions(form.mnuGames), expected(2500, "Game 7"));
    EXPECT_EQ(form.mnuGames->actions().mid(1), form.mnuGameArray.mid(1));

    // The editor's preferences renamed one and dropped the last hundred.
    write(2400, "Tom & Jerry");
    tray.popUp(form.mPopupSys);
    tray.popUp(form.mnuGames);
    EXPECT_EQ(shownCaptions(form.mnuGames), expected(2400, "Tom && Jerry"));
    EXPECT_EQ(form.mnuGames->actions().mid(1), form.mnuGameArray.mid(1));

    // The user opens the submenu, which stays on the screen in one column and scrolls, goes to its
    // end and starts the last game from there.
    tray.popUp(form.mPopupSys);
    QMenu *games = form.mnuGames;
    games->popup(QPoint(0, 0));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(games));
    QAction *first = form.mnuGameArray[1], *last = form.mnuGameArray[2400];
    const QSize screen = games->screen()->size();
    EXPECT_LE(games->height(), screen.height());
    EXPECT_LT(games->width(), screen.width() / 2);
    EXPECT_EQ(games->actionGeometry(first).left(), games->actionGeometry(last).left());
    QTest::keyClick(games, Qt::Key_End);
    EXPECT_EQ(games->activeAction(), last);
    EXPECT_TRUE(games->rect().contains(games->actionGeometry(last)));
    QTest::keyClick(games, Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo::exists(s.gameRecord); }, 20000));
    EXPECT_EQ(recorded(s.gameRecord), QStringList({s.gameFolder, "-level", "2400"}));
    EXPECT_TRUE(dialogs.asked().isEmpty());
}

// Past the number a menu holds as items, the Games submenu is one box of rows that scrolls
// itself; the user reaches the last game with the keys or the pointer and it starts. A shorter
// list read at the next opening is items again.
TEST(LauncherGameStart, AListTooLongForItemsIsABoxOfRowsFromWhichThePickedGameStarts)
{
    constexpr int count = LongMenu::RowsFrom + 1000;
    for (const bool keys : {true, false}) {
        SCOPED_TRACE(keys ? "keys" : "pointer");
        GameSetup s;
        auto write = [&](int games) {
            QByteArray ini = "[Games]\r\nGameArrayNum= " + QByteArray::number(games) + "\r\n";
            for (int n = 1; n < games; ++n)
                ini += "GameName" + QByteArray::number(n) + "=Game " + QByteArray::number(n) + "\r\n";
            const QByteArray k = QByteArray::number(games);
            ini += "GameName" + k + "=Tom & Jerry\r\nGamePath" + k + "=" + s.game.toUtf8() + " -level " + k
                + "\r\nGameDIRPath" + k + "=" + s.gameFolder.toUtf8() + "\r\n[Launcher]\r\nAlwaysDownload=0\r\n";
            writeBytes(s.dir.iniPath(), ini);
        };
        write(3);
        FakeTray tray;
        FormIconInTray form(&tray);
        ScriptedDialogs dialogs;
        form.Form_Load();
        write(count);
        tray.popUp(form.mPopupSys);
        EXPECT_EQ(form.mnuGames->actions(), QList<QAction *>({form.mnuGameArray[0], form.gameRows->action()}));
        EXPECT_EQ(form.mnuGameArray.size(), 1);
        EXPECT_FALSE(form.mnuGameArray[0]->isVisible());
        EXPECT_TRUE(form.mnuGames->menuAction()->isEnabled());

        // The user opens the menu and from it the Games submenu: with the keys (Down to "&Games",
        // Right) or the pointer (a click on "&Games").
        QMenu *games = form.mnuGames;
        form.mPopupSys->popup(QPoint(0, 0));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.mPopupSys));
        auto press = [](Qt::Key key) { QTest::keyClick(static_cast<QWidget *>(nullptr), key); };
        if (keys) {
            press(Qt::Key_Down);
            press(Qt::Key_Down);
            ASSERT_EQ(form.mPopupSys->activeAction(), games->menuAction());
            press(Qt::Key_Right);
        } else {
            QTest::mouseClick(form.mPopupSys, Qt::LeftButton, {},
                              form.mPopupSys->actionGeometry(games->menuAction()).center());
        }
        ASSERT_TRUE(QTest::qWaitFor([&] { return games->isVisible(); }));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(games));
        QListView *view = form.gameRows->view();
        const QAbstractItemModel *model = view->model();
        ASSERT_EQ(model->rowCount(), count);
        EXPECT_EQ(model->index(0, 0).data().toString(), "Game 1");
        EXPECT_EQ(model->index(count - 1, 0).data().toString(), "Tom && Jerry");
        EXPECT_FALSE(model->index(0, 0).data(Qt::CheckStateRole).isValid());
        const QSize screen = games->screen()->size();
        EXPECT_LE(games->height(), screen.height());
        EXPECT_LT(games->width(), screen.width() / 2);

        const QModelIndex last = model->index(count - 1, 0);
        if (keys) {
            EXPECT_EQ(view->currentIndex().row(), 0); // the submenu opens at its first game
            press(Qt::Key_Down);
            EXPECT_EQ(view->currentIndex().row(), 1);
            press(Qt::Key_End);
            ASSERT_EQ(view->currentIndex(), last);
            EXPECT_TRUE(view->viewport()->rect().contains(view->visualRect(last)));
            press(Qt::Key_Return);
        } else {
            QScrollBar *bar = view->verticalScrollBar();
            bar->triggerAction(QAbstractSlider::SliderToMaximum);
            ASSERT_TRUE(view->viewport()->rect().contains(view->visualRect(last)));
            const QPoint at = view->visualRect(last).center();
            QTest::mouseMove(view->viewport(), at);
            EXPECT_EQ(view->currentIndex(), last);
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
        }
        EXPECT_FALSE(games->isVisible());
        EXPECT_FALSE(form.mPopupSys->isVisible());
        ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo::exists(s.gameRecord); }, 20000));
        EXPECT_EQ(recorded(s.gameRecord), QStringList({s.gameFolder, "-level", QString::number(count)}));
        EXPECT_TRUE(dialogs.asked().isEmpty());

        write(4);
        tray.popUp(form.mPopupSys);
        EXPECT_FALSE(form.gameRows->isShown());
        ASSERT_EQ(form.mnuGames->actions().size(), 5);
        EXPECT_EQ(form.mnuGames->actions().mid(1), form.mnuGameArray.mid(1));
        EXPECT_EQ(form.mnuGameArray[4]->text(), "Tom && Jerry");
    }
}

// However the box of a long list was left (scrolled to a game picked far down), the Games submenu
// opens at its first game, as a menu opens at its top: with the same list and with a changed one,
// whether the user opens it with the keys or the pointer.
TEST(LauncherGameStart, TheBoxOfALongListOpensAtItsFirstGameAfterALatePick)
{
    constexpr int count = LongMenu::RowsFrom + 1000;
    for (const bool keys : {true, false}) {
        SCOPED_TRACE(keys ? "keys" : "pointer");
        GameSetup s;
        auto write = [&](int games, const QByteArray &name) {
            QByteArray ini = "[Games]\r\nGameArrayNum= " + QByteArray::number(games) + "\r\n";
            for (int n = 1; n <= games; ++n) {
                const QByteArray k = QByteArray::number(n);
                ini += "GameName" + k + "=" + name + k + "\r\nGamePath" + k + "=" + s.game.toUtf8() + " " + k
                    + "\r\nGameDIRPath" + k + "=" + s.gameFolder.toUtf8() + "\r\n";
            }
            writeBytes(s.dir.iniPath(), ini + "[Launcher]\r\nAlwaysDownload=0\r\n");
        };
        write(count, "Game ");
        FakeTray tray;
        FormIconInTray form(&tray);
        ScriptedDialogs dialogs;
        form.Form_Load();
        QMenu *games = form.mnuGames;
        auto press = [](Qt::Key key) { QTest::keyClick(static_cast<QWidget *>(nullptr), key); };
        // The menu from the icon, then the Games submenu as the user opens it.
        auto openGames = [&] {
            form.mPopupSys->popup(QPoint(0, 0));
            if (!QTest::qWaitForWindowExposed(form.mPopupSys))
                return false;
            if (keys) {
                press(Qt::Key_Down);
                press(Qt::Key_Down);
                press(Qt::Key_Right);
            } else {
                QTest::mouseClick(form.mPopupSys, Qt::LeftButton, {},
                                  form.mPopupSys->actionGeometry(games->menuAction()).center());
            }
            return QTest::qWaitFor([&] { return games->isVisible(); }) && QTest::qWaitForWindowExposed(games);
        };

        // A game far down the list is picked.
        ASSERT_TRUE(openGames());
        QListView *view = form.gameRows->view();
        QScrollBar *bar = view->verticalScrollBar();
        const int late = count - 3;
        if (keys) {
            press(Qt::Key_End);
            for (int row = count - 1; row > late; --row)
                press(Qt::Key_Up);
            ASSERT_EQ(view->currentIndex().row(), late);
            press(Qt::Key_Return);
        } else {
            while (!view->viewport()->rect().contains(view->visualRect(view->model()->index(late, 0)))
                   && bar->value() < bar->maximum())
                bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
            const QPoint at = view->visualRect(view->model()->index(late, 0)).center();
            QTest::mouseMove(view->viewport(), at);
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
        }
        ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo::exists(s.gameRecord); }, 20000));
        EXPECT_EQ(recorded(s.gameRecord), QStringList({s.gameFolder, QString::number(late + 1)}));

        for (const QByteArray &name : {QByteArray("Game "), QByteArray("Title ")}) {
            SCOPED_TRACE(name.constData());
            write(name == "Game " ? count : count + 10, name);
            ASSERT_TRUE(openGames());
            ASSERT_EQ(view->model()->index(0, 0).data().toString(), name + "1");
            EXPECT_EQ(bar->value(), 0);
            EXPECT_EQ(view->visualRect(view->model()->index(0, 0)).top(), 0);
            // With the keys the first game is the current one; the pointer highlights nothing yet.
            if (keys)
                EXPECT_EQ(view->currentIndex().row(), 0);
            else
                EXPECT_FALSE(view->currentIndex().isValid());
            press(Qt::Key_Escape);
            press(Qt::Key_Escape);
            ASSERT_TRUE(QTest::qWaitFor([&] { return !form.mPopupSys->isVisible(); }));
        }
        EXPECT_TRUE(dialogs.asked().isEmpty());
    }
}
