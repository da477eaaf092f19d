/*
 * These tests drive FormIconInTray and startLauncher without a real desktop. Each test first makes
 * a TempProgramFolder, which holds the settings file at iniPath(), and then a FakeTray that
 * records whether the icon is shown, its tip, its menu and how many pop-ups it got. Form_Load puts
 * up the icon, and each tray.popUp or Click rebuilds the Games submenu and the check marks from
 * the file. ScriptedDialogs records message boxes instead of showing them, and UrlCatcher receives
 * file URLs in place of QDesktopServices.
 */
#include "launcher/FormIconInTray.h"
#include "launcher/LauncherStart.h"
#include "ErrorLogCapture.h"
#include "LauncherTestSupport.h"
#include "TestSupport.h"
#include "platform/Dialogs.h"
#include "platform/ProfileFile.h"
#include "platform/ProgramFolder.h"

#include <QAction>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <gtest/gtest.h>

#include <cerrno>

// Catches what QDesktopServices would open.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    // Every URL handed over, in the order it was opened, so a test can check that nothing opened
    // or that exactly one path did.
    QList<QUrl> urls;
public slots:
    // QDesktopServices calls this slot by the name given to setUrlHandler, so that name and this
    // one must stay the same.
    void open(const QUrl &url) { urls << url; }
};

namespace {
// Starts at 1 because item 0 is the placeholder, which is visible only when there are no games.
// Only real game captions are compared.
QStringList gameCaptions(const FormIconInTray &form)
{
    QStringList captions;
    for (qsizetype i = 1; i < form.mnuGameArray.size(); ++i)
        captions << form.mnuGameArray[i]->text();
    return captions;
}

// Compares object names rather than captions so that dividers, which have no caption, still count
// in the order.
QStringList menuNames(QMenu *menu)
{
    QStringList names;
    for (QAction *a : menu->actions())
        names << a->objectName();
    return names;
}
}

// Fixes the order of the top menu and both submenus, and the captions, where & marks the mnemonic
// letter.
TEST(LauncherMenu, HasTheItemsInOrderWithTheirCaptions)
{
    TempProgramFolder dir;
    FakeTray tray;
    FormIconInTray form(&tray);
    EXPECT_EQ(menuNames(form.mPopupSys), QStringList({"mnuLaunchZarn", "mnuGames", "mnuDivider1", "mnuOptions",
                                                      "mnuHelp", "mnuDivider2", "mPopExit"}));
    EXPECT_EQ(menuNames(form.mnuOptions),
              QStringList({"mnuAlwaysDownload", "mnuOptionsdiv1", "mnuDisappear", "mnuActiveMenu"}));
    EXPECT_EQ(menuNames(form.mnuHelp), QStringList({"mnuHowUseLauncher", "mnuHelpDiv1", "mnuVersion"}));
    EXPECT_EQ(form.mnuLaunchZarn->text(), "&Zarn");
    EXPECT_EQ(form.mnuGames->title(), "&Games");
    EXPECT_EQ(form.mnuAlwaysDownload->text(), "&Always download joystick file");
    EXPECT_EQ(form.mnuDisappear->text(), "&Exit before game launched");
    EXPECT_EQ(form.mnuActiveMenu->text(), "&Menu appears on mouse click only");
    EXPECT_EQ(form.mnuHowUseLauncher->text(), "&How to use the Launcher");
    EXPECT_EQ(form.mnuVersion->text(), "&Version");
    EXPECT_EQ(form.mPopExit->text(), "E&xit");
}

// The Games submenu and the check marks as each opening of the menu builds them from Zarn.ini.
TEST(LauncherMenu, GamesAndCheckMarksFollowTheSettingsFile)
{
    // One Zarn.ini content together with the Games captions, the submenu state and the three check
    // marks it must produce.
    struct Case {
        const char *what;
        QByteArray ini; // empty: no file at all
        QStringList captions;
        bool gamesEnabled;
        bool alwaysDownload, disappear, clickOnly;
    };
    // GameUseJF1 is set here, yet the loop below still expects no checkable game item.
    const QByteArray twoGames = "[Games]\r\nGameArrayNum= 2\r\nGameName1=Falcon 4\r\nGamePath1=/g/f4\r\n"
                                "GameUseJF1= 1\r\nGameName2=Jane's F/A-18\r\nGamePath2=/g/fa18\r\n";
    // Worked cases: a count of 5 with two names gives two items. A count of 3 with names 1 and 3
    // gives "One","Three", so gaps are skipped, not blanked. A count of 0 or -3 hides stale keys.
    // A single & is doubled so it shows literally. -1 and 1 both check an option. A file without
    // [Launcher] checks AlwaysDownload, but no file at all checks nothing. Section and key names
    // match regardless of case.
    const QList<Case> cases = {
        {"no settings file", {}, {}, false, false, false, false},
        {"no games, no [Launcher] section", "[FileLocations]\r\nB50LoadPath=/tm/load\r\n", {}, false, true, false, false},
        {"several games", twoGames, {"Falcon 4", "Jane's F/A-18"}, true, true, false, false},
        {"count larger than the entries", "[Games]\r\nGameArrayNum= 5\r\nGameName1=One\r\nGameName2=Two\r\n",
         {"One", "Two"}, true, true, false, false},
        {"huge count", "[Games]\r\nGameArrayNum=30000\r\nGameName1=One\r\n", {"One"}, true, true, false, false},
        {"a gap in the entries", "[Games]\r\nGameArrayNum= 3\r\nGameName1=One\r\nGameName3=Three\r\n",
         {"One", "Three"}, true, true, false, false},
        {"count of 0 with stale keys", "[Games]\r\nGameArrayNum= 0\r\nGameName1=Old\r\n", {}, false, true, false, false},
        {"negative count", "[Games]\r\nGameArrayNum=-3\r\nGameName1=Old\r\n", {}, false, true, false, false},
        {"names with &", "[Games]\r\nGameArrayNum= 2\r\nGameName1=Tom & Jerry\r\nGameName2=&&\r\n",
         {"Tom && Jerry", "&&&&"}, true, true, false, false},
        {"options written by the Launcher", "[Launcher]\r\nRequireMouseDown=-1\r\nAlwaysDownload=0\r\nDisappear=-1\r\n",
         {}, false, false, true, true},
        {"options of 1 written by hand", "[launcher]\r\nalwaysdownload=1\r\ndisappear=1\r\nrequiremousedown=1\r\n",
         {}, false, true, true, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh folder for each case, so no case sees the file of the one before.
        TempProgramFolder dir;
        if (!c.ini.isEmpty())
            writeBytes(dir.iniPath(), c.ini);
        FakeTray tray;
        FormIconInTray form(&tray);
        form.Form_Load();
        // The menu content comes from this pop-up, not from Form_Load alone.
        tray.popUp(form.mPopupSys);
        EXPECT_EQ(gameCaptions(form), c.captions);
        EXPECT_EQ(form.mnuGames->menuAction()->isEnabled(), c.gamesEnabled);
        EXPECT_EQ(form.mnuGameArray[0]->isVisible(), c.captions.isEmpty()); // the placeholder
        // The Launcher reads no game's transfer flag: no game shows a tick, nor a box for one.
        for (qsizetype i = 1; i < form.mnuGameArray.size(); ++i)
            EXPECT_FALSE(form.mnuGameArray[i]->isCheckable()) << i;
        EXPECT_EQ(form.mnuAlwaysDownload->isChecked(), c.alwaysDownload);
        EXPECT_EQ(form.mnuDisappear->isChecked(), c.disappear);
        EXPECT_EQ(form.mnuActiveMenu->isChecked(), c.clickOnly);
        // Byte-for-byte equality, including an absent file staying absent, shows that opening the
        // menu never writes.
        EXPECT_EQ(readBytes(dir.iniPath()), c.ini); // reading writes nothing
    }
}

TEST(LauncherMenu, EveryOpeningReadsTheFileAgain)
{
    TempProgramFolder dir;
    writeBytes(dir.iniPath(), "[Games]\r\nGameArrayNum= 3\r\nGameName1=A\r\nGameName2=B\r\nGameName3=C\r\n");
    FakeTray tray;
    FormIconInTray form(&tray);
    form.Form_Load();
    ASSERT_EQ(gameCaptions(form), QStringList({"A", "B", "C"}));

    // The editor removes a game and the user switches an option by hand: no stale item remains.
    ProfileFile ini(dir.iniPath());
    // The leading space matches how the count is stored in the other cases.
    ini.writeString("Games", "GameArrayNum", " 1");
    ini.writeString("Games", "GameName1", "B");
    ini.writeString("Launcher", "AlwaysDownload", "0");
    // A Click goes through the tray activation handler, which must both pop up the menu and reread
    // the file.
    emit tray.activated(TrayHost::Activation::Click);
    EXPECT_EQ(tray.popUps, 1);
    EXPECT_EQ(gameCaptions(form), QStringList({"B"}));
    // Two actions means the placeholder plus one game: the items for A and C were removed, not
    // merely hidden.
    EXPECT_EQ(form.mnuGames->actions().size(), 2);
    EXPECT_FALSE(form.mnuAlwaysDownload->isChecked());

    // A settings file that went away leaves the menu as it was.
    QFile::remove(dir.iniPath());
    // Unlike starting with no file, losing the file later keeps the last menu rather than emptying
    // it.
    tray.popUp(form.mPopupSys);
    EXPECT_EQ(gameCaptions(form), QStringList({"B"}));
}

// Whatever RequireMouseDown holds, only a plain Click pops the menu up. The option affects only
// its own check mark.
TEST(LauncherMenu, OnlyAClickOpensTheMenu)
{
    TempProgramFolder dir;
    for (const char *option : {"0", "-1"}) {
        writeBytes(dir.iniPath(), QByteArray("[Launcher]\r\nRequireMouseDown=") + option + "\r\n");
        FakeTray tray;
        FormIconInTray form(&tray);
        form.Form_Load();
        for (auto how : {TrayHost::Activation::DoubleClick, TrayHost::Activation::MiddleClick,
                         TrayHost::Activation::ContextClick}) // the desktop opens the menu itself on that one
            emit tray.activated(how);
        EXPECT_EQ(tray.popUps, 0);
        emit tray.activated(TrayHost::Activation::Click);
        EXPECT_EQ(tray.popUps, 1);
        EXPECT_EQ(form.mnuActiveMenu->isChecked(), QByteArray(option) == "-1");
    }
}

// Each switch writes RequireMouseDown, AlwaysDownload and Disappear together, as -1 for on and 0
// for off.
TEST(LauncherOptions, EachSwitchWritesAllThreeAndReadsBack)
{
    TempProgramFolder dir;
    FakeTray tray;
    FormIconInTray form(&tray);
    form.Form_Load();
    // No settings file: nothing checked, and the first switch creates the file.
    ASSERT_FALSE(form.mnuAlwaysDownload->isChecked());
    form.mnuDisappear->trigger();
    // With no [Launcher] section the keys are written in a fixed order.
    EXPECT_EQ(readBytes(dir.iniPath()), QByteArray("[Launcher]\r\nRequireMouseDown=0\r\nAlwaysDownload=0\r\nDisappear=-1\r\n"));

    // An existing file: the section's keys change in place; everything else is kept.
    writeBytes(dir.iniPath(), "[Games]\r\nGameArrayNum= 0\r\n[Launcher]\r\nAlwaysDownload=1\r\nDisappear=0\r\n"
                              "RequireMouseDown=0\r\n[Colours]\r\nTextFontName=Arial\r\n");
    tray.popUp(form.mPopupSys);
    ASSERT_TRUE(form.mnuAlwaysDownload->isChecked());
    form.mnuActiveMenu->trigger();
    EXPECT_EQ(readBytes(dir.iniPath()), QByteArray("[Games]\r\nGameArrayNum= 0\r\n[Launcher]\r\nAlwaysDownload=-1\r\n"
                                                   "Disappear=0\r\nRequireMouseDown=-1\r\n[Colours]\r\nTextFontName=Arial\r\n"));
    form.mnuAlwaysDownload->trigger();
    EXPECT_FALSE(form.mnuAlwaysDownload->isChecked());
    EXPECT_TRUE(form.mnuActiveMenu->isChecked());
    EXPECT_FALSE(form.mnuDisappear->isChecked());

    // A fresh Launcher reads back what was written.
    FakeTray tray2;
    FormIconInTray again(&tray2);
    again.Form_Load();
    EXPECT_FALSE(again.mnuAlwaysDownload->isChecked());
    EXPECT_TRUE(again.mnuActiveMenu->isChecked());
    EXPECT_FALSE(again.mnuDisappear->isChecked());
    // settings() exposes the stored integers, not just the check marks.
    EXPECT_EQ(again.settings().AlwaysDownload, 0);
    EXPECT_EQ(again.settings().RequireMouseDown, -1);
}

TEST(LauncherOptions, AFailedWriteShowsTheStoredValueAtTheNextOpening)
{
    TempProgramFolder dir;
    // A settings file on a file system that nobody can write, root included.
    if (!QFile::link("/proc/version", dir.iniPath()) || !QFileInfo(dir.iniPath()).isFile())
        GTEST_SKIP() << "no /proc here";
    const QByteArray before = readBytes(dir.iniPath());
    FakeTray tray;
    FormIconInTray form(&tray);
    form.Form_Load();
    ASSERT_FALSE(form.mnuDisappear->isChecked());
    form.mnuDisappear->trigger();
    // The click still toggles the mark even though the file kept its bytes. The next pop-up
    // rereads the file and clears the mark.
    EXPECT_TRUE(form.mnuDisappear->isChecked());
    EXPECT_EQ(readBytes(dir.iniPath()), before);
    tray.popUp(form.mPopupSys);
    EXPECT_FALSE(form.mnuDisappear->isChecked());
}

TEST(LauncherIcon, AddedWithItsTipAndRemovedOnExit)
{
    TempProgramFolder dir;
    FakeTray tray;
    FormIconInTray form(&tray);
    // Counts ended emissions, so Exit must emit exactly once.
    QSignalSpy ended(&form, &FormIconInTray::ended);
    form.Form_Load();
    EXPECT_TRUE(tray.shown);
    EXPECT_EQ(tray.tip, "Zarn Launcher");
    EXPECT_EQ(tray.menu, form.mPopupSys);
    form.mPopExit->trigger();
    EXPECT_FALSE(tray.shown);
    EXPECT_EQ(ended.size(), 1);
}

TEST(LauncherHelp, VersionBoxAndHelpPage)
{
    TempProgramFolder dir;
    FakeTray tray;
    FormIconInTray form(&tray);
    // Captures each message box with its text, title, icon and buttons.
    ScriptedDialogs dialogs;
    form.mnuVersion->trigger();
    ASSERT_EQ(dialogs.asked().size(), 1);
    EXPECT_EQ(dialogs.asked()[0].text, "Zarn Launcher - version 1.2");
    EXPECT_EQ(dialogs.asked()[0].title, "Version information");
    EXPECT_EQ(dialogs.asked()[0].icon, MsgIcon::Information);
    EXPECT_EQ(dialogs.asked()[0].buttons, MsgButtons::OK);

    // The help page opens when the program folder has it; without it the user is told.
    UrlCatcher opener;
    // Routes file URLs to the catcher so no viewer opens. The handler is unset before the catcher
    // goes out of scope.
    QDesktopServices::setUrlHandler("file", &opener, "open");
    form.mnuHowUseLauncher->trigger();
    EXPECT_TRUE(opener.urls.isEmpty());
    ASSERT_EQ(dialogs.asked().size(), 2);
    EXPECT_EQ(dialogs.asked()[1].title, "Zarn Help");
    // The missing path is built as dir.path() + "help/5510.html", so dir.path() must end with a
    // separator.
    EXPECT_TRUE(dialogs.asked()[1].text.contains(dir.path() + "help/5510.html isn't there"))
        << dialogs.asked()[1].text.toStdString();
    // Creating the page where helpPage() points makes the next trigger open it instead of warning.
    writeBytes(FormIconInTray::helpPage(), "<html></html>");
    form.mnuHowUseLauncher->trigger();
    QDesktopServices::unsetUrlHandler("file");
    ASSERT_EQ(opener.urls.size(), 1);
    EXPECT_EQ(opener.urls[0], QUrl::fromLocalFile(dir.path() + "help/5510.html"));
    // Still two, so opening the page adds no dialog.
    EXPECT_EQ(dialogs.asked().size(), 2);
}

TEST(LauncherStartUp, NoNotificationAreaIsSaidAndEndsWithAnError)
{
    TempProgramFolder dir;
    FakeTray tray;
    tray.available = false;
    ScriptedDialogs dialogs;
    // With no notification area there is no form, a nonzero exit code, one message, and the icon
    // is never shown.
    const LauncherStart start = startLauncher(tray);
    EXPECT_EQ(start.form, nullptr);
    EXPECT_NE(start.exitCode, 0);
    EXPECT_EQ(dialogs.messages(), QStringList({noNotificationAreaText()}));
    EXPECT_FALSE(tray.shown);
}

TEST(LauncherStartUp, ASecondCopyEndsSilentlyAndTouchesNothing)
{
    TempProgramFolder dir;
    writeBytes(dir.iniPath(), "[Games]\r\nGameArrayNum= 1\r\nGameName1=A\r\n");
    ScriptedDialogs dialogs;
    FakeTray first;
    const LauncherStart running = startLauncher(first);
    ASSERT_NE(running.form, nullptr);
    EXPECT_TRUE(first.shown);

    FakeTray second;
    // A second start in the same program folder ends with code 0, no dialog, no icon, and an
    // unchanged settings file.
    const LauncherStart again = startLauncher(second);
    EXPECT_EQ(again.form, nullptr);
    EXPECT_EQ(again.exitCode, 0);
    EXPECT_FALSE(second.shown);
    EXPECT_TRUE(dialogs.asked().isEmpty());
    EXPECT_EQ(readBytes(dir.iniPath()), QByteArray("[Games]\r\nGameArrayNum= 1\r\nGameName1=A\r\n"));

    // Another program folder is another Launcher.
    TempProgramFolder other;
    FakeTray third;
    // The first Launcher is still running here, so only the different folder lets this one start.
    EXPECT_NE(startLauncher(third).form, nullptr);
}

// A program folder that cannot be made (here below a file, which nobody can get around): the
// Launcher starts all the same, logs the folder and the error of the mkdir that failed, and reads
// its help page from beside its executable.
TEST(LauncherStartUp, AProgramFolderThatCannotBeMadeIsLoggedAndItsHelpIsFoundBesideTheExecutable)
{
    TempProgramFolder dir;
    writeBytes(dir.file("file"), "a file, not a folder");
    // A path below a regular file, so making the folder fails with ENOTDIR.
    const QString home = dir.file("file/home/");
    ProgramFolder::setOverride(home);
    QTemporaryDir ship;
    writeBytes(ship.filePath("help/5510.html"), "<p>help</p>");
    writeBytes(ship.filePath("shipped-files.txt"), "help/5510.html\n");
    // The shipped folder holds the help page and a list naming it, which lets the Launcher find
    // the page there.
    ProgramFolder::setShippedOverride(ship.path());
    ErrorLogCapture log;
    ScriptedDialogs dialogs;
    FakeTray tray;
    const LauncherStart start = startLauncher(tray);
    ASSERT_NE(start.form, nullptr);
    EXPECT_TRUE(tray.shown);
    EXPECT_EQ(log.linesOf("LAUNCHER Form_Load"),
              QStringList(QStringLiteral("LAUNCHER Form_Load error 75 The program folder %1 could not be made: %2. "
                                         "(system error %3 )")
                              .arg(home, qt_error_string(ENOTDIR))
                              .arg(ENOTDIR)))
        << log.lines().join(u'\n').toStdString();
    EXPECT_TRUE(dialogs.asked().isEmpty()); // the Launcher has no message of its own for it

    UrlCatcher opener;
    QDesktopServices::setUrlHandler("file", &opener, "open");
    start.form->mnuHowUseLauncher->trigger();
    QDesktopServices::unsetUrlHandler("file");
    // Cleared so that later tests do not read help from this temporary folder.
    ProgramFolder::setShippedOverride({});
    EXPECT_EQ(opener.urls, QList<QUrl>{QUrl::fromLocalFile(ship.filePath("help/5510.html"))});
    EXPECT_TRUE(dialogs.asked().isEmpty());
}

#include "FormIconInTrayTest.moc"
