/*
 * Adapts the shared Shortcuts rule to Tarvo's command names by integer conversion, so the two
 * enums must stay in the same order.
 */
#include "keytools/rules/TarvoShortcuts.h"

#include "composer/rules/Shortcuts.h"

namespace TarvoShortcuts {
namespace {
// Tarvo's names stand for the shared rule's commands in the same order.
static_assert(int(Command::Undo) == int(Shortcuts::Command::EditUndo));
// These checks pin the first and last Ctrl entries and the first and last function-key entries;
// entries between them are not checked.
static_assert(int(Command::HighlightLine) == int(Shortcuts::Command::ViewHighlightLine));
static_assert(int(Command::Composer) == int(Shortcuts::Command::ShowInsertWindow));
static_assert(int(Command::Download) == int(Shortcuts::Command::SendToJoystick));

Command fromRule(Shortcuts::Command c)
{
    return Command(int(c));
}
} // namespace

Decision classify(int key, bool shift, bool ctrl, bool alt)
{
    const Shortcuts::Decision d = Shortcuts::classify(Shortcuts::keyCode(key), shift, ctrl, alt);
    // The rule's onlyWhileEnabled and handled fields become needsEnabledItem and consumed.
    return {fromRule(d.command), d.onlyWhileEnabled, d.handled};
}

QString menuItemName(Command command)
{
    return Shortcuts::menuItemName(Shortcuts::Command(int(command)));
}

} // namespace TarvoShortcuts
