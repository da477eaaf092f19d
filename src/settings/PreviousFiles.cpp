/*
 * Keeps the five menu lists held in app() in step with the settings file and the menus. Each
 * procedure changes its list, writes its section through write, which records a failure, and
 * announces last through the one ListEvents object, so the menus follow even when the write
 * failed. save marks a list saved only after a successful write. The two recent-file lists can
 * instead wait for the outermost RecentListsWrittenTogether, tracked by a depth counter and two
 * waiting flags.
 */
#include "settings/PreviousFiles.h"

#include "app/ErrorTraceLog.h"
#include "settings/Settings.h"
#include "platform/ProfileFile.h"
#include "app/AppState.h"

#include <utility>

namespace {
ProfileFile settings()
{
    return ProfileFile(Settings::iniPath());
}

// Through the settings store, which tells the user once when Zarn.ini can't be written.
template <class Writes>
bool write(const Writes &writes, const QString &procedure)
{
    if (Settings::write(writes))
        return true;
    // Settings::write has already dealt with telling the user; this adds the trace entry under the
    // procedure's name.
    RecordError(QStringLiteral("MODULE ") + procedure, ErrNo::FileAccess, Settings::lastError(), Settings::lastSystemError());
    return false;
}

template <class List>
void save(List &list, const QString &procedure)
{
    if (write(list.sectionWrites(), procedure))
        list.markSaved();
}

// A games list may hold many thousands: its keys are made one at a time as they are written.
void save(GameList &list, const QString &procedure)
{
    if (write(list.sectionEntries(), procedure))
        list.markSaved();
}

void announce(MenuList list)
{
    ListEvents::instance()->announce(list);
}

// The recent-file lists waiting for one write, while a RecentListsWrittenTogether lives.
int s_togetherDepth = 0;
bool s_joystickListWaits = false;
bool s_macroListWaits = false;
}

RecentListsWrittenTogether::RecentListsWrittenTogether()
{
    // A counter rather than a flag, so a guard made while another lives joins the outer batch.
    ++s_togetherDepth;
}

RecentListsWrittenTogether::~RecentListsWrittenTogether()
{
    // Only the outermost guard writes; inner ones just step the depth back.
    if (--s_togetherDepth > 0)
        return;
    // The waiting flags are cleared before the write, so a later guard starts a fresh batch even
    // if this write fails.
    const bool joystick = std::exchange(s_joystickListWaits, false);
    const bool macro = std::exchange(s_macroListWaits, false);
    QList<ProfileFile::Entry> writes;
    if (joystick)
        writes += app().recentJoystickFiles.sectionWrites();
    if (macro)
        writes += app().recentMacroFiles.sectionWrites();
    if (writes.isEmpty())
        return;
    // An open does not wait for the disk: the lists are written behind it. Should that fail, the
    // keys a clear emptied are written again with the next save.
    const int joystickEmptied = app().recentJoystickFiles.emptiedUpTo();
    const int macroEmptied = app().recentMacroFiles.emptiedUpTo();
    if (joystick)
        app().recentJoystickFiles.markSaved();
    if (macro)
        app().recentMacroFiles.markSaved();
    // One procedure name serves the combined write: the joystick list's whenever it waited, else
    // the macro list's.
    const QString procedure = joystick ? QStringLiteral("UpdateRecentJFMenuList") : QStringLiteral("UpdateRecentMFMenuList");
    // The callback captures the flags and the clear marks by value, since it may run after this
    // destructor has returned.
    Settings::writeLater(writes, [=](const QString &error, int systemError) {
        RecordError(QStringLiteral("MODULE ") + procedure, ErrNo::FileAccess, error, systemError);
        if (joystick)
            app().recentJoystickFiles.markUnsaved(joystickEmptied);
        if (macro)
            app().recentMacroFiles.markUnsaved(macroEmptied);
    });
}

ListEvents *ListEvents::instance()
{
    // A function-local static: made on the first call and shared by every caller for the program's
    // life.
    static ListEvents events;
    return &events;
}

void GetPreviousFiles()
{
    const ProfileFile ini = settings();
    app().recentJoystickFiles.load(ini);
    app().recentMacroFiles.load(ini);
    announce(MenuList::RecentJoystickFiles);
    announce(MenuList::RecentMacroFiles);
}

void UpdateRecentJFMenuList(const QString &path)
{
    app().recentJoystickFiles.add(path);
    // Inside a guard only the waiting flag is set; the menu is still announced at once below.
    if (s_togetherDepth > 0)
        s_joystickListWaits = true;
    else
        save(app().recentJoystickFiles, QStringLiteral("UpdateRecentJFMenuList"));
    announce(MenuList::RecentJoystickFiles);
}

void UpdateRecentMFMenuList(const QString &path)
{
    app().recentMacroFiles.add(path);
    if (s_togetherDepth > 0)
        s_macroListWaits = true;
    else
        save(app().recentMacroFiles, QStringLiteral("UpdateRecentMFMenuList"));
    announce(MenuList::RecentMacroFiles);
}

void ClearRecentJFList()
{
    // A clear does not look at s_togetherDepth: it is written at once even while a guard lives.
    app().recentJoystickFiles.clear();
    save(app().recentJoystickFiles, QStringLiteral("mnuPreviousClearAllJ_Click"));
    announce(MenuList::RecentJoystickFiles);
}

void ClearRecentMFList()
{
    app().recentMacroFiles.clear();
    save(app().recentMacroFiles, QStringLiteral("mnuPreviousClearAllM_Click"));
    announce(MenuList::RecentMacroFiles);
}

void GetGames()
{
    app().games.load(settings());
    announce(MenuList::Games);
}

void UpdateGamesMenu(const GameEntry &request)
{
    // The whole games list is written, its entries made one at a time by the GameList overload of
    // save.
    app().games.request(request);
    save(app().games, QStringLiteral("UpdateGamesMenu"));
    announce(MenuList::Games);
}

void SaveGames()
{
    save(app().games, QStringLiteral("SaveGames"));
    announce(MenuList::Games);
}

void GetFavourites()
{
    app().favourites.load(settings());
    announce(MenuList::Favourites);
}

void UpdateFavouritesMenu(const FavouriteEntry &request)
{
    app().favourites.request(request);
    save(app().favourites, QStringLiteral("UpdateFavouritesMenu"));
    announce(MenuList::Favourites);
}

void SaveFavourites()
{
    save(app().favourites, QStringLiteral("SaveFavourites"));
    announce(MenuList::Favourites);
}

void GetCustomApps()
{
    Options &o = app().options;
    // load also fills the two file paths of the options through the pointers, from the same
    // section.
    app().customApps.load(settings(), &o.ImageFilePath, &o.TextFilePath);
    announce(MenuList::CustomApps);
}

void SaveApps()
{
    const Options &o = app().options;
    // Unlike the other saves, no markSaved follows; a failure is only recorded.
    write(app().customApps.sectionWrites(o.ImageFilePath, o.TextFilePath), QStringLiteral("SaveApps"));
    announce(MenuList::CustomApps);
}

// Compiled here, so that using ListEvents links without the moc output of every other class.
#include "moc_PreviousFiles.cpp"
