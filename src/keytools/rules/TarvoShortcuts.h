// The Editor's keyboard shortcuts that Tarvo passes on, by the one forwarding rule it shares with
// the Composer (composer/rules/Shortcuts.h): eighteen Ctrl keys (only while their Editor menu item
// is enabled; every key pressed with Ctrl alone is consumed) and ten function keys (always, and left
// to the focused control afterwards). F1 and F10 are not passed on.
#pragma once
#include <QString>

namespace TarvoShortcuts {

// Tarvo's names for the rule's commands, in the rule's order.
enum class Command {
    None,
    // Ctrl with: Z X C V A F G R N O S P Y U H B K L
    Undo, Cut, Copy, Paste, SelectAll, Find, GoTo, Replace, NewJoystick, OpenJoystick, Save, Print,
    Redo, UpdateMacros, Reformat, ColourBothFiles, KeyTest, HighlightLine,
    // F2 F3 F4 F5 F6 F7 F8 F9 F11 F12
    Composer, Template, Tarvo, Heading, RemStatement, Identify, OpenBoth, Preferences,
    TemplateEditor, Download,
};

struct Decision {
    Command command = Command::None;
    bool needsEnabledItem = false; // run only while the Editor's menu item is enabled
    bool consumed = false;         // the key does not reach the focused control
};

// The decision for a key (a Qt::Key value) pressed with the given modifiers.
Decision classify(int key, bool shift, bool ctrl, bool alt);

// The Editor menu item's object name of a command ("mnuEditUndo", ...); empty for None.
QString menuItemName(Command command);

} // namespace TarvoShortcuts
