#include "platform/widgets/MenuArray.h"
#include "settings/PreviousFiles.h"
#include "frame/PreviousFilesMenus.h"
#include "platform/Dialogs.h"
#include "platform/ProfileFile.h"
#include "app/AppState.h"
#include "TestSupport.h"

#include <QAction>
#include <QDir>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {
struct Fixture {
    TempProgramFolder dir;
    Fixture()
    {
        resetApp();
        app().paths.IniFilePath = dir.iniPath();
    }
    ~Fixture() { resetApp(); }
};

// A submenu laid out as the Editor's: the control array, a separator and a last item below it.
struct ArrayMenu {
    QMenu menu;
    MenuArray *items;
    QAction *divider;
    QAction *last;
    explicit ArrayMenu(const QString &name)
    {
        items = new MenuArray(&menu, name, "-", nullptr, &menu);
        divider = menu.addSeparator();
        last = menu.addAction("Clear");
    }
    // The captions of the shown items between item 0 and the separator.
    QStringList captions() const
    {
        QStringList out;
        const QList<QAction *> actions = menu.actions();
        for (qsizetype i = actions.indexOf(items->item(0)) + 1; i < actions.indexOf(divider); ++i) {
            if (actions[i]->isVisible())
                out << actions[i]->text();
        }
        return out;
    }
};
}

TEST(PreviousFiles, RecentFilesMenuFollowsTheListAndReportsThePick)
{
    Fixture f;
    writeBytes(f.dir.iniPath(), "[PreviousJoystickFiles]\r\nJFArrayNum= 2\r\nJFPath1=/Joy/R&D.b50\r\nJFPath2=/joy/b.b50\r\n");
    GetPreviousFiles();
    ArrayMenu m("mnuJFArray");
    RecentFilesMenu binder(MenuList::RecentJoystickFiles, m.items, &m.menu, m.last);
    QSignalSpy picks(&binder, &RecentFilesMenu::picked);

    EXPECT_EQ(m.captions(), (QStringList{"/Joy/R&&D.b50", "/joy/b.b50"}));
    EXPECT_FALSE(m.items->item(0)->isVisible());
    EXPECT_TRUE(m.menu.menuAction()->isEnabled());
    EXPECT_TRUE(m.last->isEnabled());
    EXPECT_EQ(m.items->item(2)->objectName(), "mnuJFArray_2");

    UpdateRecentJFMenuList("/joy/b.b50");
    EXPECT_EQ(m.captions(), (QStringList{"/joy/b.b50", "/Joy/R&&D.b50"}));
    EXPECT_EQ(ProfileFile(f.dir.iniPath()).readString("PreviousJoystickFiles", "JFPath1"), "/joy/b.b50");

    m.items->item(2)->trigger();
    ASSERT_EQ(picks.size(), 1);
    EXPECT_EQ(picks[0][0].toString(), "/Joy/R&D.b50"); // the path itself, not the caption

    ClearRecentJFList();
    EXPECT_TRUE(m.captions().isEmpty());
    EXPECT_EQ(m.items->upperBound(), 0);
    EXPECT_FALSE(m.menu.menuAction()->isEnabled());
    EXPECT_FALSE(m.last->isEnabled());

    UpdateRecentJFMenuList("/joy/c.b50");
    EXPECT_EQ(m.captions(), QStringList{"/joy/c.b50"});
    EXPECT_TRUE(app().recentMacroFiles.isEmpty()); // the other list is untouched
}

TEST(PreviousFiles, GamesMenuTicksDownloadsAndShowsTheSeparatorWhileGamesExist)
{
    Fixture f;
    GetGames();
    ArrayMenu m("mnuGameArray");
    GamesMenu binder(m.items);
    QSignalSpy picks(&binder, &GamesMenu::picked);
    EXPECT_FALSE(m.items->item(0)->isVisible());

    UpdateGamesMenu({"Falcon", "/g/falcon.exe", "/g/", "/j/f.b50", 1});
    UpdateGamesMenu({"Tom & Jerry", "/g/tj.exe", "/g/", "", 0});
    EXPECT_TRUE(m.items->item(0)->isVisible());
    EXPECT_EQ(m.captions(), (QStringList{"Tom && Jerry", "Falcon"}));
    EXPECT_FALSE(m.items->item(1)->isChecked());
    EXPECT_TRUE(m.items->item(2)->isChecked());

    m.items->item(2)->trigger();
    ASSERT_EQ(picks.size(), 1);
    EXPECT_EQ(picks[0][0].value<GameEntry>().name, "Falcon");

    app().games.removeAt(0);
    app().games.removeAt(0);
    SaveGames();
    EXPECT_TRUE(m.captions().isEmpty());
    EXPECT_FALSE(m.items->item(0)->isVisible());
    EXPECT_EQ(ProfileFile(f.dir.iniPath()).readString("Games", "GameName2", "missing"), "");
}

TEST(PreviousFiles, FavouritesMenuFollowsTheList)
{
    Fixture f;
    writeBytes(f.dir.iniPath(), "[Favourites]\nFavArrayNum=2\nFavLoadOnStart=1\nFavNameToLoad=B\n"
                                "FavName1=A\nFavJFPath1=/a.b50\nFavName2=B\nFavJFPath2=/B.b50\nFavMFPath2=/B.m50\n");
    GetFavourites();
    EXPECT_EQ(app().favourites.nameToLoad, "B");
    ArrayMenu m("mnuFavArray");
    FavouritesMenu binder(m.items);
    QSignalSpy picks(&binder, &FavouritesMenu::picked);
    EXPECT_TRUE(m.items->item(0)->isVisible());
    EXPECT_EQ(m.captions(), (QStringList{"A", "B"}));

    UpdateFavouritesMenu({"B", "/New/B.b50", "/New/B.m50"});
    EXPECT_EQ(m.captions(), (QStringList{"B", "A"}));
    m.items->item(1)->trigger();
    ASSERT_EQ(picks.size(), 1);
    EXPECT_EQ(picks[0][0].value<FavouriteEntry>().joystickFile, "/New/B.b50");
    EXPECT_EQ(ProfileFile(f.dir.iniPath()).readString("Favourites", "FavJFPath1"), "/New/B.b50");
}

// A long list (a hand-edited Zarn.ini): every item reports its own entry once, to the array's
// handler and the binder alike, whether it went into the menu at once or waits for the menu to
// show; shrinking the list from the top leaves the menu in order.
TEST(PreviousFiles, ALongListPicksAndShrinksInOrder)
{
    Fixture f;
    QByteArray ini = "[Favourites]\r\nFavArrayNum= 1500\r\n";
    for (int n = 1; n <= 1500; ++n)
        ini += "FavName" + QByteArray::number(n) + "=F" + QByteArray::number(n) + "\r\n";
    writeBytes(f.dir.iniPath(), ini);
    GetFavourites();
    QMenu menu;
    QList<int> clicks;
    auto *items = new MenuArray(&menu, "mnuFavArray", "-", [&](int i) { clicks << i; }, &menu);
    QAction *divider = menu.addSeparator();
    FavouritesMenu binder(items);
    QSignalSpy picks(&binder, &FavouritesMenu::picked);
    ASSERT_EQ(items->upperBound(), 1500);

    for (int index : {1, 1000, 1200, 1500}) {
        SCOPED_TRACE(index);
        picks.clear();
        clicks.clear();
        items->item(index)->trigger();
        ASSERT_EQ(picks.size(), 1);
        EXPECT_EQ(picks[0][0].value<FavouriteEntry>().name, QStringLiteral("F%1").arg(index));
        EXPECT_EQ(clicks, QList<int>{index});
    }

    for (int k = 0; k < 500; ++k)
        app().favourites.removeAt(1000);
    SaveFavourites();
    EXPECT_EQ(items->upperBound(), 1000);
    // The file edited again by hand: one more than went in at once.
    writeBytes(f.dir.iniPath(), ini.replace("FavName1=F1\r\n", "FavName1=New\r\n").replace("= 1500", "= 1001"));
    GetFavourites();
    emit menu.aboutToShow();
    const QList<QAction *> actions = menu.actions();
    ASSERT_EQ(actions.indexOf(divider), 1002);
    for (int i = 1; i <= 1001; ++i)
        ASSERT_EQ(actions[i], items->item(i)) << i;
    EXPECT_EQ(actions[1]->text(), "New");
    EXPECT_EQ(actions[1001]->text(), "F1001");

    // An item past the first thousand keeps its caption and tick until its action is made.
    items->load(2000, "Late", 0);
    items->load(2000, "Later", 1);
    EXPECT_EQ(items->upperBound(), 2000);
    QAction *late = items->item(2000);
    ASSERT_TRUE(late);
    EXPECT_EQ(late->objectName(), "mnuFavArray_2000");
    EXPECT_EQ(late->text(), "Later");
    EXPECT_TRUE(late->isCheckable());
    EXPECT_TRUE(late->isChecked());
    emit menu.aboutToShow();
    EXPECT_EQ(menu.actions().indexOf(late), 1002);
    items->unload(2000);
    EXPECT_EQ(items->upperBound(), 1001);
}

// A pick of the game that is first already, and the preferences' OK without a change, write the
// list as it stands: with 100,000 games the file is left as it is, and found so at once, not
// after a search of the whole section for each of its half million keys (which never ended).
TEST(PreviousFiles, AnUnchangedLongGamesListLeavesTheFileAsItIs)
{
    Fixture f;
    QByteArray ini = "[Games]\r\nGameArrayNum= 100000\r\n";
    for (int n = 1; n <= 100000; ++n) {
        const QByteArray k = QByteArray::number(n);
        ini += "GameName" + k + "=Game " + k + "\r\nGamePath" + k + "=game" + k + ".exe -w\r\nGameDIRPath" + k
               + "=/games\r\nGameJF" + k + "=\r\nGameUseJF" + k + "= " + QByteArray::number(n % 2) + "\r\n";
    }
    writeBytes(f.dir.iniPath(), ini);
    const auto inode = [&] {
        struct stat st {};
        return ::stat(QFile::encodeName(f.dir.iniPath()).constData(), &st) == 0 ? st.st_ino : ino_t(0);
    };
    const ino_t before = inode();
    GetGames();
    ASSERT_EQ(app().games.count(), 100000);
    UpdateGamesMenu(app().games.entries().first());
    SaveGames();
    EXPECT_EQ(readBytes(f.dir.iniPath()), ini);
    EXPECT_EQ(inode(), before);
    EXPECT_EQ(app().games.count(), 100000);
}

// A NUL byte in a stored value (a file edited by hand or by another tool) ends the value as read:
// no write can store one, so a list holding it could never be saved again.
TEST(PreviousFiles, AValueWithANulByteIsReadUpToItAndTheListsSaveAgain)
{
    Fixture f;
    ScriptedDialogs dialogs;
    const QByteArray nul(1, '\0');
    writeBytes(f.dir.iniPath(), "[Games]\r\nGameArrayNum= 2\r\nGameName1=Falcon" + nul + "junk\r\nGamePath1=f4.exe\r\n"
                                "GameDIRPath1=/g" + nul + "\r\nGameUseJF1= 0\r\nGameName2=Longbow\r\nGamePath2=lb.exe\r\n"
                                "[Favourites]\r\nFavArrayNum= 1\r\nFavName1=Night " + nul + " ops\r\nFavJFPath1=/j/a.f22\r\n"
                                "FavMFPath1=/j/a.m22\r\n[Apps]\r\nCustomAppName1=Tool" + nul + "\r\nCustomAppPath1=tool\r\n"
                                "CustomAppUse1= 1\r\n");
    GetGames();
    GetFavourites();
    GetCustomApps();
    ASSERT_EQ(app().games.count(), 2);
    EXPECT_EQ(app().games.entries().at(0).name, "Falcon");
    EXPECT_EQ(app().games.entries().at(0).workingFolder, "/g");
    ASSERT_EQ(app().favourites.count(), 1);
    EXPECT_EQ(app().favourites.entries().at(0).name, "Night");
    EXPECT_EQ(app().customApps.entries[0].name, "Tool");

    // Picks save the lists; every save goes through and reads back as held.
    const GameEntry second = app().games.entries().at(1);
    UpdateGamesMenu(second);
    const FavouriteEntry favourite = app().favourites.entries().at(0);
    UpdateFavouritesMenu(favourite);
    SaveApps();
    EXPECT_TRUE(dialogs.messages().isEmpty());
    EXPECT_FALSE(readBytes(f.dir.iniPath()).contains('\0'));
    const QList<GameEntry> games = app().games.entries();
    GetGames();
    GetFavourites();
    GetCustomApps();
    EXPECT_EQ(app().games.entries(), games);
    EXPECT_EQ(app().games.entries().at(0).name, "Longbow");
    EXPECT_EQ(app().favourites.entries().at(0), favourite);
    EXPECT_EQ(app().customApps.entries[0].name, "Tool");
}

// Items past the first thousand wait for the menu to show; they go in at their places, around
// those shown already.
TEST(PreviousFiles, WaitingItemsGoInAroundTheOnesShownAlready)
{
    ArrayMenu m("mnuFavArray");
    for (int i = 1; i <= 1003; ++i)
        m.items->load(i, QString::number(i));
    emit m.menu.aboutToShow();
    m.items->unload(1002);
    m.items->load(1005, "1005");
    m.items->load(1002, "1002");
    m.items->load(1004, "1004");
    emit m.menu.aboutToShow();
    QList<QAction *> expected{m.items->item(0)};
    QStringList captions;
    for (int i = 1; i <= 1005; ++i) {
        expected << m.items->item(i);
        captions << QString::number(i);
    }
    expected << m.divider << m.last;
    EXPECT_EQ(m.menu.actions(), expected);
    EXPECT_EQ(m.captions(), captions);
}

TEST(PreviousFiles, CustomAppsShowByTheirFlags)
{
    struct Case {
        const char *what;
        QByteArray apps;
        std::array<bool, 4> shown;
        bool divider;
    };
    const Case cases[] = {
        {"places 2 and 4 in use", "CustomAppUse2=1\nCustomAppUse4=1\n", {false, true, false, true}, true},
        {"none in use", "", {false, false, false, false}, false},
        {"a flag of 2 shows its item only", "CustomAppUse3=2\n", {false, false, true, false}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Fixture f;
        writeBytes(f.dir.iniPath(), "[Apps]\nCustomAppName1=One\nCustomAppName2=Two & more\nCustomAppName3=\n" + c.apps);
        GetCustomApps();
        QMenu menu;
        QAction *divider = menu.addSeparator();
        std::array<QAction *, 4> items;
        for (QAction *&a : items)
            a = menu.addAction("CustomApp");
        CustomAppsMenu binder(items, divider);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(items[i]->isVisible(), c.shown[i]) << i;
        EXPECT_EQ(divider->isVisible(), c.divider);
        EXPECT_EQ(items[1]->text(), "Two && more");
    }

    Fixture f;
    GetCustomApps();
    QMenu menu;
    QAction *divider = menu.addSeparator();
    std::array<QAction *, 4> items;
    for (QAction *&a : items)
        a = menu.addAction("CustomApp");
    CustomAppsMenu binder(items, divider);
    QSignalSpy picks(&binder, &CustomAppsMenu::picked);
    app().options.ImageFilePath = "/p/zarn.jpg";
    app().customApps.entries[2] = {"Editor", "gedit", 1};
    SaveApps();
    EXPECT_TRUE(items[2]->isVisible());
    EXPECT_TRUE(divider->isVisible());
    EXPECT_EQ(ProfileFile(f.dir.iniPath()).readString("Apps", "ImageFilePath"), "/p/zarn.jpg");
    items[2]->trigger();
    ASSERT_EQ(picks.size(), 1);
    EXPECT_EQ(picks[0][0].toInt(), 3);
}

TEST(PreviousFiles, FailedWriteIsRecordedAndTheListKeepsTheChange)
{
    Fixture f;
    ScriptedDialogs dialogs;
    QDir().mkpath(f.dir.file("Zarn.ini")); // a folder where the file should be: every write fails
    UpdateRecentMFMenuList("/m/a.m50");
    UpdateRecentMFMenuList("/m/b.m50");
    EXPECT_EQ(app().recentMacroFiles.paths(), (QStringList{"/m/b.m50", "/m/a.m50"}));
    EXPECT_EQ(app().error.ErrLocation, "MODULE UpdateRecentMFMenuList");
    EXPECT_EQ(dialogs.messages().size(), 1); // told once, not at every save
}

TEST(PreviousFiles, ListsWrittenBehindAnOpenThatFailKeepTheKeysAClearEmptiedForTheNextSave)
{
    Fixture f;
    ScriptedDialogs dialogs;
    const QByteArray three = "[PreviousJoystickFiles]\r\nJFArrayNum= 3\r\nJFPath1=/j/a\r\nJFPath2=/j/b\r\nJFPath3=/j/c\r\n";
    writeBytes(f.dir.iniPath(), three);
    GetPreviousFiles();
    QFile::remove(f.dir.iniPath());
    QDir().mkpath(f.dir.iniPath()); // a folder where the file should be: every write fails
    ClearRecentJFList();
    {
        const RecentListsWrittenTogether together;
        UpdateRecentJFMenuList("/j/new");
    }
    EXPECT_TRUE(QTest::qWaitFor([] { return app().error.ErrLocation == "MODULE UpdateRecentJFMenuList"; }, 5000));
    EXPECT_EQ(dialogs.messages().size(), 1);

    QDir().rmdir(f.dir.iniPath());
    writeBytes(f.dir.iniPath(), three);
    UpdateRecentJFMenuList("/j/next");
    const ProfileFile ini(f.dir.iniPath());
    EXPECT_EQ(ini.readString("PreviousJoystickFiles", "JFArrayNum"), "2");
    EXPECT_EQ(ini.readString("PreviousJoystickFiles", "JFPath1"), "/j/next");
    EXPECT_EQ(ini.readString("PreviousJoystickFiles", "JFPath2"), "/j/new");
    EXPECT_EQ(ini.readString("PreviousJoystickFiles", "JFPath3", "<none>"), ""); // emptied, not /j/c
}
