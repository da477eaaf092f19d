// The text boxes' events, the edit commands, the context menus, printing and the help, web and window menus.
#include "editor/Editor.h"

#include "shared/AppState.h"

void Editor::JoystickText_Change()
{
    AppState &a = app();
    a.JoystickFile.selLength = 0;
    if (a.IsEditingByProgram)
        return;
    JoystickTextChanged();
    a.JoystickFile.newUndoPending = true;
}

void Editor::MacroText_Change()
{
    AppState &a = app();
    a.MacroFile.selLength = 0;
    if (a.IsEditingByProgram)
        return;
    MacroTextChanged();
    a.MacroFile.newUndoPending = true;
}

bool Editor::JoystickText_KeyDown(QKeyEvent *event)
{
    return false;
}

bool Editor::MacroText_KeyDown(QKeyEvent *event)
{
    return false;
}

void Editor::JoystickText_KeyUp(QKeyEvent *event)
{
}

void Editor::MacroText_KeyUp(QKeyEvent *event)
{
}

void Editor::JoystickText_GotFocus()
{
}

void Editor::MacroText_GotFocus()
{
}

void Editor::JoystickText_LostFocus()
{
}

void Editor::MacroText_LostFocus()
{
}

void Editor::JoystickText_Click()
{
}

void Editor::MacroText_Click()
{
}

void Editor::JoystickText_DblClick()
{
}

void Editor::MacroText_DblClick()
{
}

bool Editor::JoystickText_MouseDown(QMouseEvent *event)
{
    return false;
}

bool Editor::MacroText_MouseDown(QMouseEvent *event)
{
    return false;
}

void Editor::JoystickText_MouseMove(QMouseEvent *event)
{
}

void Editor::MacroText_MouseMove(QMouseEvent *event)
{
}

void Editor::JoystickText_MouseUp(QMouseEvent *event)
{
}

void Editor::MacroText_MouseUp(QMouseEvent *event)
{
}

void Editor::JoystickText_SelChange()
{
}

void Editor::MacroText_SelChange()
{
}

void Editor::mnuEditCut_Click()
{
}

void Editor::mnuEditCopy_Click()
{
}

void Editor::mnuEditPaste_Click()
{
}

void Editor::mnuEditDelete_Click()
{
}

void Editor::mnuEditSelectAll_Click()
{
}

void Editor::mnuEditFind_Click()
{
}

void Editor::mnuEditReplace_Click()
{
}

void Editor::mnuEditGoto_Click()
{
}

void Editor::mnuFilePrintJoystick_Click()
{
}

void Editor::mnuFilePrintMacro_Click()
{
}

void Editor::mnuFilePrinterSetup_Click()
{
}

void Editor::mnuPreferencesEdit_Click()
{
}

void Editor::mnuWindowCascade_Click(int Index)
{
}

void Editor::mnuWizBeginnersAdvice_Click()
{
}

void Editor::mnuhelpWizCreateMacroFile_Click()
{
}

void Editor::mnuhelpWizCreateJoyFile_Click()
{
}

void Editor::mnuWizSpeedy_Click()
{
}

void Editor::mnuWizPelgarTip1_Click()
{
}

void Editor::mnuWizLogic1_Click()
{
}

void Editor::mnuHelpContents_Click()
{
}

void Editor::mnuHelpTips_Click()
{
}

void Editor::mnuWebZarn_Click(int Index)
{
}

void Editor::mnuHelpAbout_Click()
{
}

void Editor::mnuRHMCut_Click()
{
}

void Editor::mnuRHMCopy_Click()
{
}

void Editor::mnuRHMPaste_Click()
{
}

void Editor::mnuRHMDelete_Click()
{
}

void Editor::mnuRHMSelectAll_Click()
{
}

void Editor::mnuRHMUndo_Click()
{
}

void Editor::mnuRHMRedo_Click()
{
}

void Editor::mnuRHMFind_Click()
{
}

void Editor::mnuRHMGoto_Click()
{
}

void Editor::mnuRHMfindIP_Click()
{
}

void Editor::mnuRHMIdentify_Click()
{
}

void Editor::mnuPopUpRefresh_Click()
{
}

void Editor::mnuRHMColour_Click()
{
}

void Editor::mnuRHMColoursRemove_Click()
{
}

void Editor::mnuRHMColoursSelection_Click()
{
}

void Editor::mnuRHMProtect_Click()
{
}

void Editor::mnuRHMUpdateMacros_Click()
{
}

void Editor::mnuRHMSave_Click()
{
}

void Editor::mnuRHMPrint_Click()
{
}

void Editor::mnuRHListInsert_Click()
{
}

void Editor::mnuFindInJF_Click()
{
}

void Editor::mnuRHListIdentify_Click()
{
}

void Editor::mnuRHListEdit_Click()
{
}
