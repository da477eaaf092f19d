// A document window inside Mum. Closing the main window asks every such child first and closes
// nothing unless all agree; then each child unloads without being asked again.
#pragma once
#include <QList>

class QMenu;

class MumChild {
public:
    virtual ~MumChild() = default;
    // Asks the window whether it may close (it may offer to save); false keeps it open.
    // unloadMode says who is closing it; windows may ignore it.
    virtual bool queryUnload(int unloadMode) = 0;
    // The menus the main window's menu bar shows while this child is active (none: the main
    // window's own), and the child's own handling of becoming active.
    virtual QList<QMenu *> childMenus() const { return {}; }
    virtual void childActivated() {}

    // Set by Mum once every child agreed, so the child's own close does not ask again.
    bool closeAgreed = false;
};

// Who closes a child window, as the unload mode passed to queryUnload.
enum UnloadMode { UnloadFromControlMenu = 0, UnloadFromCode = 1, UnloadFromMainWindow = 4 };
