// The macro list: its events and the queries on the joystick file.
#include "editor/Editor.h"

void Editor::Combo1_Click()
{
}

void Editor::Combo1_GotFocus()
{
}

void Editor::List1_DblClick(int Index)
{
}

void Editor::List1_MouseDown(int Index, int Button, int Shift, float X, float Y)
{
}

void Editor::List1_MouseMove(int Index, int Button, int Shift, float X, float Y)
{
}

void Editor::List1_OLEStartDrag(int Index)
{
}

void Editor::mnuEditUpdateMacros_Click()
{
}

void Editor::RemoveSpacesFromMacroName()
{
}

void Editor::GetEachLineFromMacroFile()
{
}

void Editor::ExtractMacrosAndTitles()
{
}

void Editor::ShowMacroKeys()
{
}

void Editor::ExtractButtonDefinition(const QString &ButtonString)
{
}

void Editor::FindMacroInJF()
{
}

void Editor::IdentifyMacrosUsed()
{
}

void Editor::ClearMacroTicks()
{
}
