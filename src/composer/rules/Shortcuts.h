// The Editor's menu shortcuts as the Composer and Tarvo pass them on: Ctrl alone with a letter of
// the Ctrl table (only while the Editor's item is enabled; every Ctrl-alone key counts as handled),
// the function keys of the second table with any other modifiers (always, never handled).
#pragma once
#include <QString>

namespace Shortcuts {

// Tarvo names the same commands in the same order (keytools/rules/TarvoShortcuts.h).
enum class Command {
    None,
    // Ctrl table
    EditUndo, EditCut, EditCopy, EditPaste, EditSelectAll, EditFind, EditGoto, EditReplace,
    FileNewJoystick, FileJoystickLoad, FileSave, FilePrintJoystick, EditRedo, EditUpdateMacros,
    ViewReformat, ViewApplyColourBothFiles, SendToKeyTest, ViewHighlightLine,
    // function keys
    ShowInsertWindow, ComposerPlugin, InsertRAW, InsertHeading, InsertRemStatement, ViewIdentify,
    FileOpen, PreferencesEdit, AppsTemplate, SendToJoystick,
};

struct Decision {
    Command command = Command::None;
    bool onlyWhileEnabled = false; // run only while the Editor's menu item is enabled
    bool handled = false;          // the key goes no further (the focused control never sees it)
};

// The Windows key code of a key (letters 65 to 90, F1 to F12 112 to 123); 0 for keys outside.
int keyCode(int qtKey);

// The decision for a key code and the shift state.
Decision classify(int keyCode, bool shift, bool ctrl, bool alt);

// The object name of the Editor's menu item of a command ("mnuEditUndo"); empty for None.
QString menuItemName(Command command);

}
