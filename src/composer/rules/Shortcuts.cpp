/*
 * Maps a key and its modifiers to an Editor command through two fixed tables of Windows key codes,
 * and maps a command back to its menu item's object name. keyCode turns a Qt key into the code the
 * tables use. classify then searches the Ctrl table for Ctrl alone and the function-key table
 * otherwise. menuItemName searches both tables. In every search the first matching row wins.
 */
#include "composer/rules/Shortcuts.h"

#include <Qt>

namespace Shortcuts {
namespace {
// One shortcut: its Windows key code, the command it runs, and the object name of its menu item.
struct Row {
    int code;
    Command command;
    const char *item;
};

// The codes are the letters' values as keyCode gives them, 65 plus the letter's offset from A: 90
// is Z and 67 is C.
const Row ctrlRows[] = {
    {90, Command::EditUndo, "mnuEditUndo"},
    {88, Command::EditCut, "mnuEditCut"},
    {67, Command::EditCopy, "mnuEditCopy"},
    {86, Command::EditPaste, "mnuEditPaste"},
    {65, Command::EditSelectAll, "mnuEditSelectAll"},
    {70, Command::EditFind, "mnuEditFind"},
    {71, Command::EditGoto, "mnuEditGoto"},
    {82, Command::EditReplace, "mnuEditReplace"},
    {78, Command::FileNewJoystick, "mnuFileNewJoystick"},
    {79, Command::FileJoystickLoad, "mnuFileJoystickLoad"},
    {83, Command::FileSave, "mnuFileSave"},
    {80, Command::FilePrintJoystick, "mnuFilePrintJoystick"},
    {89, Command::EditRedo, "mnuEditRedo"},
    {85, Command::EditUpdateMacros, "mnuEditUpdateMacros"},
    {72, Command::ViewReformat, "mnuViewReformat"},
    {66, Command::ViewApplyColourBothFiles, "mnuViewApplyColourBothFiles"},
    {75, Command::SendToKeyTest, "mnuSendToKeyTest"},
    {76, Command::ViewHighlightLine, "mnuViewHighlightLine"},
};

// Code 112 + n is F(n+1), so 113 is F2 and 123 is F12. F1 (112) and F10 (121) have no row, so
// those keys decide nothing.
const Row functionRows[] = {
    {113, Command::ShowInsertWindow, "mnuShowInsertWindow"},
    {114, Command::ComposerPlugin, "mnuComposerPlugin"},
    {115, Command::InsertRAW, "mnuInsertRAW"},
    {116, Command::InsertHeading, "mnuInsertHeading"},
    {117, Command::InsertRemStatement, "mnuInsertRemStatement"},
    {118, Command::ViewIdentify, "mnuViewIdentify"},
    {119, Command::FileOpen, "mnuFileOpen"},
    {120, Command::PreferencesEdit, "mnuPreferencesEdit"},
    {122, Command::AppsTemplate, "mnuAppsTemplate"},
    {123, Command::SendToJoystick, "mnuSendToJoystick"},
};
}

int keyCode(int qtKey)
{
    // Relies on Key_A to Key_Z and Key_F1 to Key_F12 being consecutive in Qt's enum. For example,
    // Key_C gives 65 + 2 = 67.
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)
        return 65 + (qtKey - Qt::Key_A);
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12)
        return 112 + (qtKey - Qt::Key_F1);
    return 0;
}

Decision classify(int keyCode, bool shift, bool ctrl, bool alt)
{
    // Ctrl alone takes the key even when no row matches, so an unlisted Ctrl+letter is handled and
    // runs Command::None.
    if (ctrl && !shift && !alt) {
        for (const Row &r : ctrlRows)
            if (r.code == keyCode)
                return {r.command, true, true};
        return {Command::None, false, true};
    }
    // Reached with any other modifier mix, including Ctrl with Shift or Alt. Ctrl+Shift+F2 still
    // finds ShowInsertWindow, while Ctrl+Shift+Z finds nothing, since letters appear only in the
    // Ctrl table.
    for (const Row &r : functionRows)
        if (r.code == keyCode)
            return {r.command, false, false};
    return {};
}

// None has no row in either table, so it falls through to an empty name.
QString menuItemName(Command command)
{
    for (const Row &r : ctrlRows)
        if (r.command == command)
            return QString::fromLatin1(r.item);
    for (const Row &r : functionRows)
        if (r.command == command)
            return QString::fromLatin1(r.item);
    return {};
}

}
