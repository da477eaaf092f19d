// Long menus: the games lists of the editor and the Launcher, which a hand-edited Zarn.ini may fill
// with many thousands.
#pragma once
#include <QList>

class QAction;
class QMenu;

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
}
