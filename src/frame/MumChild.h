// A document window inside Mum. Closing the main window asks every such child first and closes
// nothing unless all agree; then each child unloads without being asked again.
#pragma once

class MumChild {
public:
    virtual ~MumChild() = default;
    // Asks the window whether it may close (it may offer to save); false keeps it open.
    // unloadMode says who is closing it; windows may ignore it.
    virtual bool queryUnload(int unloadMode) = 0;

    // Set by Mum once every child agreed, so the child's own close does not ask again.
    bool closeAgreed = false;
};

// Who closes a child window, as the unload mode passed to queryUnload.
enum UnloadMode { UnloadFromControlMenu = 0, UnloadFromCode = 1, UnloadFromMainWindow = 4 };
