#include "keytools/rules/TarvoShortcuts.h"

#include <Qt>

namespace TarvoShortcuts {
namespace {
struct Row {
    int key;
    Command command;
    const char *item;
};

constexpr Row CtrlRows[] = {
    {Qt::Key_Z, Command::Undo, "mnuEditUndo"},
    {Qt::Key_X, Command::Cut, "mnuEditCut"},
    {Qt::Key_C, Command::Copy, "mnuEditCopy"},
    {Qt::Key_V, Command::Paste, "mnuEditPaste"},
    {Qt::Key_A, Command::SelectAll, "mnuEditSelectAll"},
    {Qt::Key_F, Command::Find, "mnuEditFind"},
    {Qt::Key_G, Command::GoTo, "mnuEditGoto"},
    {Qt::Key_R, Command::Replace, "mnuEditReplace"},
    {Qt::Key_N, Command::NewJoystick, "mnuFileNewJoystick"},
    {Qt::Key_O, Command::OpenJoystick, "mnuFileJoystickLoad"},
    {Qt::Key_S, Command::Save, "mnuFileSave"},
    {Qt::Key_P, Command::Print, "mnuFilePrintJoystick"},
    {Qt::Key_Y, Command::Redo, "mnuEditRedo"},
    {Qt::Key_U, Command::UpdateMacros, "mnuEditUpdateMacros"},
    {Qt::Key_H, Command::Reformat, "mnuViewReformat"},
    {Qt::Key_B, Command::ColourBothFiles, "mnuViewApplyColourBothFiles"},
    {Qt::Key_K, Command::KeyTest, "mnuSendToKeyTest"},
    {Qt::Key_L, Command::HighlightLine, "mnuViewHighlightLine"},
};

constexpr Row FunctionRows[] = {
    {Qt::Key_F2, Command::Composer, "mnuShowInsertWindow"},
    {Qt::Key_F3, Command::Template, "mnuComposerPlugin"},
    {Qt::Key_F4, Command::Tarvo, "mnuInsertRAW"},
    {Qt::Key_F5, Command::Heading, "mnuInsertHeading"},
    {Qt::Key_F6, Command::RemStatement, "mnuInsertRemStatement"},
    {Qt::Key_F7, Command::Identify, "mnuViewIdentify"},
    {Qt::Key_F8, Command::OpenBoth, "mnuFileOpen"},
    {Qt::Key_F9, Command::Preferences, "mnuPreferencesEdit"},
    {Qt::Key_F11, Command::TemplateEditor, "mnuAppsTemplate"},
    {Qt::Key_F12, Command::Download, "mnuSendToJoystick"},
};
} // namespace

Decision classify(int key, bool shift, bool ctrl, bool alt)
{
    Decision d;
    if (ctrl && !shift && !alt) {
        d.consumed = true;
        for (const Row &r : CtrlRows)
            if (r.key == key) {
                d.command = r.command;
                d.needsEnabledItem = true;
            }
        return d;
    }
    for (const Row &r : FunctionRows)
        if (r.key == key)
            d.command = r.command;
    return d;
}

QString menuItemName(Command command)
{
    for (const Row &r : CtrlRows)
        if (r.command == command)
            return QString::fromLatin1(r.item);
    for (const Row &r : FunctionRows)
        if (r.command == command)
            return QString::fromLatin1(r.item);
    return {};
}

} // namespace TarvoShortcuts
