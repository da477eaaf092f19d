// The one registry of the tool windows and dialogs that the main window, the Editor and each other
// open: the Composer, Tarvo, the key tester, find and replace, the wizards, Preferences, the small
// dialogs. Each window is created on first use through the factory registered for it, returned
// while it exists, and forgotten when it is destroyed (unloaded). A caller never includes another
// window's class: it asks for the window by id with a request.
#pragma once
#include <QPoint>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

enum class ToolId {
    Editor,         // the Editor window: loaded, or shown again, inside the main window
    Composer,       // InsertOptions, modeless; page = SSTab1 tab, restore = back from minimised
    Tarvo,          // RAWform, modeless
    KeyTest,        // KeyTestForm, modal
    JoyPlot,        // JoyPlot, child of the main window
    FindAndReplace, // FindAndReplace, modeless; page 0 find, 1 replace, 2 go to; target 1 or 2; text
    MacroWizard,
    JoystickWizard,
    Speedy,
    Preferences,    // modal, on the page app().dialogs.PreferencesTab names
    TipOfTheDay,    // modal
    About,          // modal
    ColourSelector, // modeless, top-left corner at `at`
    TitleDialog,    // inserts the title block itself; page 0 modal (the Editor), page 1 modeless (the wizards)
    HeadingDialog,  // modal; the heading in app().dialogs.DialogText ("" when cancelled)
    RemDialog,      // modal; its text in DialogText, AddCRtoREM set from its box
    ImageViewer,
    TemplateEditor,
    GameDetails,    // modal; OK sets app().dialogs.IsGameAdded and GameToAdd
    FavouriteName,  // modal; the name in app().dialogs.FavNameToAdd
};

// What the caller asks of the window; each window reads the fields its id names above.
struct ToolRequest {
    int page = 0;
    int target = 0;
    bool restore = false;
    QPoint at;
    std::optional<QString> text;
};

// What every registered window offers the registry.
class ToolWindow {
public:
    virtual ~ToolWindow();
    // Shows the window as its caller expects (modeless show, or modal through Dialogs::execModal).
    virtual void open(const ToolRequest &request) = 0;
    // Closes the window as its close box does (its settings written) and releases it
    // (ToolWindows::release).
    virtual void unload() {}
};

namespace ToolWindows {
using Factory = std::function<ToolWindow *()>;
// The factory of a window; its real windows register theirs in registerToolWindows().
void setFactory(ToolId id, Factory factory);
// The window, created on first use; nullptr when nothing is registered for the id.
ToolWindow *get(ToolId id);
// The window when it exists, without creating it.
ToolWindow *existing(ToolId id);
// get(id)->open(request); false when nothing is registered.
bool open(ToolId id, const ToolRequest &request = {});
// Unloads the window when it exists.
void unload(ToolId id);
// Called by a window's destructor (ToolWindow does it): the next get() creates a new one.
void forget(ToolWindow *window);
// How every window goes at its unload or after its modal run: forgotten at once (the next get()
// creates a new one), deleted later (deleteLater for a QObject, so that the unload may come from
// one of the window's own handlers). A window that is no QObject is deleted at once.
void release(ToolWindow *window);
// The typed door of the window when it exists and offers one (its class derives from Door),
// else nullptr.
template <class Door>
Door *door(ToolId id)
{
    return dynamic_cast<Door *>(existing(id));
}

// For tests: the id answered by a function, or by a fake window the test owns (one that offers a
// door), for the lifetime of the object, the previous entry back afterwards. A recording fake in
// place of a window.
class Override {
public:
    Override(ToolId id, std::function<void(const ToolRequest &)> open);
    Override(ToolId id, ToolWindow &fake);
    ~Override();
    Override(const Override &) = delete;
    Override &operator=(const Override &) = delete;

private:
    ToolId m_id;
    Factory m_previousFactory;
    std::unique_ptr<ToolWindow> m_ownedFake;
    ToolWindow *m_fake;
};
}

// Registers the factories of every window this program has. Defined by the composition root
// (src/root/), above every window; main() calls it once.
void registerToolWindows();
