// The persistent menu lists as the program uses them: each procedure works on the list held in
// app(), writes its section of the settings file at once, and then announces the change through
// ListEvents, so that the menus bound to the list (PreviousFilesMenus.h) follow. A failed write is
// recorded under "MODULE " + the procedure's name (the settings store tells the user once), and
// the list in memory keeps the change.
#pragma once
#include "shared/ListEntries.h"

#include <QObject>

enum class MenuList { RecentJoystickFiles, RecentMacroFiles, Games, Favourites, CustomApps };

// Tells the menus that a list changed.
class ListEvents : public QObject {
    Q_OBJECT
public:
    static ListEvents *instance();
    void announce(MenuList list) { emit changed(list); }

signals:
    void changed(MenuList list);
};

// Reads both recent-file lists (once, when the Editor window loads).
void GetPreviousFiles();
// A joystick (macro) file opened, saved or auto-saved: its path goes to the top of its list.
// Paths keep their letter case and are compared exactly.
void UpdateRecentJFMenuList(const QString &path);
void UpdateRecentMFMenuList(const QString &path);
// While one lives, the two recent-file lists change in memory and in their menus at once, and go
// to the settings file together, in one write, when the last one ends (an open of a pair: each
// write of the settings file waits for the disk).
class RecentListsWrittenTogether {
public:
    RecentListsWrittenTogether();
    ~RecentListsWrittenTogether();
    RecentListsWrittenTogether(const RecentListsWrittenTogether &) = delete;
    RecentListsWrittenTogether &operator=(const RecentListsWrittenTogether &) = delete;
};
// "Clear all joystick files" / "Clear all macro files": empties the list and its section.
void ClearRecentJFList();
void ClearRecentMFList();

// Reads [Games] (once, when the Editor window loads).
void GetGames();
// A game added with the game dialog or started from the menu: it goes to the top with the
// request's values.
void UpdateGamesMenu(const GameEntry &request);
// Writes [Games] after direct edits of app().games (the preferences' games page).
void SaveGames();

// Reads [Favourites] (once, when the Editor window loads).
void GetFavourites();
// A favourite opened or the current files added: it goes to the top with the request's files.
void UpdateFavouritesMenu(const FavouriteEntry &request);
// Writes [Favourites] after direct edits of app().favourites (the preferences' favourites page).
void SaveFavourites();

// Reads [Apps]: the four custom applications, and ImageFilePath and TextFilePath into the options.
void GetCustomApps();
// Writes [Apps] from app().customApps and the two file paths of the options.
void SaveApps();
