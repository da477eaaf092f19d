// Binders that show the persistent menu lists on the Editor window's menus. Each fills one menu
// control array (or the four custom-application items) from its list in app(), follows every
// change announced through ListEvents, shows names and paths literally ("&" doubled), and signals
// the entry the user picked. The pick signal fires together with the array's own click handler:
// the window binds one of them. Binders never open, start or change anything themselves.
#pragma once
#include "settings/PreviousFiles.h"
#include "shared/ListEntries.h"

#include <QObject>
#include <QPointer>

#include <array>

class MenuArray;
class QAction;
class QMenu;

// "P&revious joystick files" / "Previous Macro f&iles": item 0 stays hidden, items 1 to the count
// show the paths; the submenu and its clear item are enabled only while the list holds a path.
class RecentFilesMenu : public QObject {
    Q_OBJECT
public:
    RecentFilesMenu(MenuList list, MenuArray *items, QMenu *submenu, QAction *clearItem,
                    QObject *parent = nullptr);
    void refresh();

signals:
    void picked(const QString &path);

private:
    MenuList m_list;
    QPointer<MenuArray> m_items;
    QPointer<QMenu> m_submenu;
    QPointer<QAction> m_clearItem;
};

// The games of the Games menu: separator item 0 shown while games exist, one item per game,
// ticked when its joystick file is downloaded first.
class GamesMenu : public QObject {
    Q_OBJECT
public:
    explicit GamesMenu(MenuArray *items, QObject *parent = nullptr);
    void refresh();

signals:
    void picked(const GameEntry &game);

private:
    QPointer<MenuArray> m_items;
};

// The favourites of the Favourites menu: separator item 0 shown while favourites exist, one item
// per favourite name.
class FavouritesMenu : public QObject {
    Q_OBJECT
public:
    explicit FavouritesMenu(MenuArray *items, QObject *parent = nullptr);
    void refresh();

signals:
    void picked(const FavouriteEntry &favourite);

private:
    QPointer<MenuArray> m_items;
};

// The four custom-application items of the Apps menu (place n on item n - 1): shown when the
// place's flag is not 0, the separator above them shown when some flag is exactly 1.
class CustomAppsMenu : public QObject {
    Q_OBJECT
public:
    CustomAppsMenu(const std::array<QAction *, 4> &items, QAction *divider, QObject *parent = nullptr);
    void refresh();

signals:
    void picked(int place, const CustomAppEntry &app); // place 1 to 4

private:
    std::array<QPointer<QAction>, 4> m_items;
    QPointer<QAction> m_divider;
};
