// The documents of the Editor: new, open, save and save as, undo and redo, saved state, auto-save.
#include "editor/Editor.h"

void Editor::mnuFileNewJoystick_Click()
{
}

void Editor::mnuFileNewMacro_Click()
{
}

void Editor::mnuFileNewBoth_Click()
{
}

void Editor::mnuFileJoystickLoad_Click()
{
}

void Editor::MnuFileMacroLoad_Click()
{
}

void Editor::mnuFileOpen_Click()
{
}

void Editor::mnuFileSave_Click()
{
}

void Editor::mnuFileSaveAs_Click()
{
}

void Editor::mnuFileSaveBoth_Click()
{
}

void Editor::mnuEditUndo_Click()
{
}

void Editor::mnuEditRedo_Click()
{
}

void Editor::Timer1_Timer()
{
}

void Editor::SaveMacroText()
{
}

void Editor::SaveJoystickText()
{
}

void Editor::SaveColouredTextMF()
{
}

void Editor::UpdateUndoMacroText()
{
}

void Editor::UpdateUndoJoystickText()
{
}

void Editor::PrintCurrent()
{
}

void Editor::UpdateSavedIcon()
{
}

void Editor::UpdateUndoRedoMenus()
{
}

void Editor::UpdateCCPButtons()
{
}

void Editor::JoystickTextChanged()
{
}

void Editor::MacroTextChanged()
{
}

void Editor::AutoSaveFile()
{
}

void Editor::HardwareHasChanged()
{
}

void Editor::F22MenusUpdate()
{
}

void Editor::DeleteUndosFromMemory()
{
}

void Editor::DeleteUndosOnSaveJ()
{
}

void Editor::DeleteUndosOnSaveM()
{
}

void Editor::UpdateToolBarOpenSaveTooltips()
{
}

void Editor::EmergencySaveFiles()
{
}

void Editor::AdjustTooltipsdisplay()
{
}

void Editor::ClearAllForNewMacroFile()
{
}
