/*
 * Binds menu items to the program's lists: recent macro and joystick files, games, favourites and
 * custom apps. Each binder fills its items from the list held in app() when it is built, and again
 * whenever ListEvents reports that its list changed. A click becomes a picked signal carrying the
 * entry at the item's place. Items are numbered from 1, with item 0 kept as a separator or
 * template. A click is checked against the list's current size, so an index past its end reports
 * nothing.
 */
#include "frame/PreviousFilesMenus.h"

#include "platform/widgets/LongMenu.h"
#include "platform/widgets/MenuArray.h"
#include "app/AppState.h"

#include <QAction>
#include <QMenu>

namespace {
// Items 1 to names.size() loaded, captioned literally and shown, ticked as ticks says (none when
// it is empty); items above unloaded.
void fill(MenuArray *items, const QStringList &names, const QList<bool> &ticks = {})
{
    // When ticks is not empty it must hold a value for every name, since it is indexed by the same
    // place; a tick becomes 1 or 0, and -1 is passed when there are none.
    for (int i = 1; i <= names.size(); ++i)
        items->load(i, MenuArray::literalCaption(names[i - 1]), ticks.isEmpty() ? -1 : int(ticks[i - 1]));
    // Counts down from the top: with an upper bound of 5 and 3 names, items 5 and 4 are unloaded.
    for (int i = items->upperBound(); i > names.size(); --i)
        items->unload(i);
}

// Every list change is broadcast to all binders and filtered here; the connection is bound to
// binder, so it ends when the binder is destroyed.
void follow(QObject *binder, MenuList list, const std::function<void()> &refresh)
{
    QObject::connect(ListEvents::instance(), &ListEvents::changed, binder, [list, refresh](MenuList changed) {
        if (changed == list)
            refresh();
    });
}

// A list of named entries: item 0 (a separator) shown while the list holds entries, one item per
// name; an item reports the entry standing at its place when it is picked.
template <class Entry, class Pick>
void bindNamed(QObject *binder, MenuArray *items, const QList<Entry> &(*entries)(), Pick pick)
{
    // entries() is read again at click time, so the index is checked against the list as it stands
    // now, not as it was when the menu was filled.
    items->onClick(binder, [entries, pick](int index) {
        if (index >= 1 && index <= entries().size())
            pick(entries()[index - 1]);
    });
}

template <class Entry>
void fillNamed(MenuArray *items, const QList<Entry> &(*entries)(), const QList<bool> &ticks = {})
{
    QStringList names;
    names.reserve(entries().size());
    for (const Entry &e : entries())
        names << e.name;
    fill(items, names, ticks);
    // item(0) may be null; the separator is hidden whenever the list is empty.
    if (QAction *separator = items->item(0))
        separator->setVisible(!entries().isEmpty());
}

const QList<GameEntry> &gameEntries()
{
    return app().games.entries();
}

const QList<FavouriteEntry> &favouriteEntries()
{
    return app().favourites.entries();
}

const RecentFileList &recentList(MenuList list)
{
    // Any list other than RecentMacroFiles gives the joystick files.
    return list == MenuList::RecentMacroFiles ? app().recentMacroFiles : app().recentJoystickFiles;
}
}

RecentFilesMenu::RecentFilesMenu(MenuList list, MenuArray *items, QMenu *submenu, QAction *clearItem,
                                 QObject *parent)
    : QObject(parent), m_list(list), m_items(items), m_submenu(submenu), m_clearItem(clearItem)
{
    if (items) {
        items->onClick(this, [this](int index) {
            const QStringList &paths = recentList(m_list).paths();
            if (index >= 1 && index <= paths.size())
                emit picked(paths[index - 1]);
        });
    }
    follow(this, list, [this] { refresh(); });
    refresh();
}

void RecentFilesMenu::refresh()
{
    const RecentFileList &list = recentList(m_list);
    if (m_items) {
        // Item 0 is always hidden here, so a recent-files list shows no separator above its
        // entries.
        if (QAction *template0 = m_items->item(0))
            template0->setVisible(false);
        fill(m_items, list.paths());
    }
    if (m_submenu)
        m_submenu->menuAction()->setEnabled(!list.isEmpty());
    if (m_clearItem)
        m_clearItem->setEnabled(!list.isEmpty());
}

GamesMenu::GamesMenu(MenuArray *items, QObject *parent) : QObject(parent), m_items(items)
{
    if (items) {
        // A hand-edited Zarn.ini may list many thousands of games.
        LongMenu::keepOneColumn(items->menu());
        items->showLongListAsRows();
        bindNamed(this, items, &gameEntries, [this](const GameEntry &g) { emit picked(g); });
    }
    follow(this, MenuList::Games, [this] { refresh(); });
    refresh();
}

void GamesMenu::refresh()
{
    if (!m_items)
        return;
    QList<bool> ticks;
    ticks.reserve(gameEntries().size());
    // A game is ticked when its transfer is not zero.
    for (const GameEntry &g : gameEntries())
        ticks << (g.transfer != 0);
    fillNamed(m_items.data(), &gameEntries, ticks);
}

FavouritesMenu::FavouritesMenu(MenuArray *items, QObject *parent) : QObject(parent), m_items(items)
{
    if (items)
        bindNamed(this, items, &favouriteEntries, [this](const FavouriteEntry &f) { emit picked(f); });
    follow(this, MenuList::Favourites, [this] { refresh(); });
    refresh();
}

void FavouritesMenu::refresh()
{
    if (m_items)
        fillNamed(m_items.data(), &favouriteEntries);
}

CustomAppsMenu::CustomAppsMenu(const std::array<QAction *, 4> &items, QAction *divider, QObject *parent)
    : QObject(parent), m_divider(divider)
{
    // There are exactly four items; null ones get no connection, and refresh skips them as well.
    for (int i = 0; i < 4; ++i) {
        m_items[i] = items[i];
        if (items[i]) {
            // The entry is read when the item is triggered, and its number counts from 1: the
            // third item (i = 2) reports 3.
            connect(items[i], &QAction::triggered, this,
                    [this, i] { emit picked(i + 1, app().customApps.entries[i]); });
        }
    }
    follow(this, MenuList::CustomApps, [this] { refresh(); });
    refresh();
}

void CustomAppsMenu::refresh()
{
    const CustomAppList &apps = app().customApps;
    for (int i = 0; i < 4; ++i) {
        if (!m_items[i])
            continue;
        m_items[i]->setText(MenuArray::literalCaption(apps.entries[i].name));
        // An item is shown only when its use is not zero; the divider is shown while any app is in
        // use.
        m_items[i]->setVisible(apps.entries[i].use != 0);
    }
    if (m_divider)
        m_divider->setVisible(apps.anyInUse());
}

// Compiled here, so that using the binders links without the moc output of every other class.
#include "moc_PreviousFilesMenus.cpp"
