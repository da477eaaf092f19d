// Long menus: the games lists of the editor and the Launcher, which a hand-edited Zarn.ini may fill
// with many thousands.
#pragma once
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class QAction;
class QKeyEvent;
class QListView;
class QMenu;
class QWidgetAction;

namespace LongMenu {
// The menu scrolls in one column when taller than the screen, as the Windows menus do, instead of
// spreading over columns: 100,000 items in columns would be far wider than an X window may be.
// The rest of its look is the application's style.
void keepOneColumn(QMenu *menu);

// Inserts actions, in their order, before the action before (at the end when it is null). Qt
// looks up the place of each insertion from the start of the menu's list: going in last first,
// each one's place is found right after where the run starts, not after all of the run before it.
// Qt still searches the whole list once per insertion for the action itself; no public call
// avoids that, so 100,000 items cost seconds.
void insertActions(QMenu *menu, QAction *before, const QList<QAction *> &actions);

// Lists longer than this are shown as rows (MenuRows) rather than one action an item: a menu's
// actions cost Qt time that grows with the square of their number.
constexpr int RowsFrom = 5000;

// Whether the desktop shows the menu itself (a global menu bar, a tray that takes the menu over
// D-Bus): it shows plain items only, so a box of rows cannot stand there.
bool shownByTheDesktop(QMenu *menu);
}

// A long list in a menu as one box of rows that scrolls itself, painted as the menu's items are:
// the box holds one action whatever the number of rows, so 100,000 cost no more than a screenful.
// The user moves through it as through the items around it: the pointer highlights a row and a
// click picks it; Up and Down enter and leave it, Page Up, Page Down, Home and End move in it,
// Return picks the highlighted row. Picking closes the menus first, as a menu item does.
class MenuRows : public QObject {
public:
    struct Row {
        QString caption; // as a menu caption: "&&" shows one "&"
        int tick = -1;   // -1: no tick, else unticked or ticked
    };
    using RowAt = std::function<Row(int row)>;
    using Picked = std::function<void(int row)>;

    MenuRows(QMenu *menu, RowAt rowAt, Picked picked, QObject *parent = nullptr);
    ~MenuRows() override;

    // Puts the box into the menu before the action before (at the end when null) unless it stands
    // there already, with count rows read afresh through rowAt.
    void show(QAction *before, int count);
    // Takes the box out of the menu.
    void remove();
    bool isShown() const;
    int count() const { return m_count; }

    // The box's action in the menu and its view, for those who drive it as the user does.
    QWidgetAction *action() const { return m_action; }
    QListView *view() const;

private:
    class Model;
    class View;
    QMenu *m_menu;
    RowAt m_rowAt;
    Picked m_picked;
    QWidgetAction *m_action = nullptr;
    QPointer<View> m_view;
    Model *m_model = nullptr;
    int m_count = 0;
    QAction *m_hovered = nullptr; // the menu's highlighted action before the box's own
    bool m_pointing = false;      // the pointer is making the box the menu's current item
    void fitView();
    void pick(int row);
    // Hands a key to the menu as if pressed on the box's action.
    void toMenu(QKeyEvent *key);
    // True when the keyboard came onto the box from an item below it.
    bool cameFromBelow() const;
};
