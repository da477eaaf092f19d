// The slash-modifier buttons, the Insert menu, the download to the controller, games and the Apps menu.
#include "editor/Editor.h"

void Editor::Command1_Click(int Index)
{
}

void Editor::Command1_MouseDown(int Index, int Button, int Shift, float X, float Y)
{
}

void Editor::Command1_MouseMove(int Index, int Button, int Shift, float X, float Y)
{
}

void Editor::mnuSlashModifier_Click(int Index)
{
}

void Editor::mnuSlashModifierQ_Click()
{
}

void Editor::mnuSlashModifierDLY_Click()
{
}

void Editor::mnuShowInsertWindow_Click()
{
}

void Editor::mnuComposerPlugin_Click()
{
}

void Editor::mnuInsertRAW_Click()
{
}

void Editor::mnuInsertTitle_Click()
{
}

void Editor::mnuInsertHeading_Click()
{
}

void Editor::mnuInsertRemStatement_Click()
{
}

void Editor::mnuInsertWithColour_Click()
{
}

void Editor::mnuInsertQuickTip_Click()
{
}

void Editor::mnuSendToJoystick_Click()
{
}

void Editor::mnuGamesAdd_Click()
{
}

void Editor::mnuGameArray_Click(int Index)
{
}

void Editor::mnuGamesEdit_Click()
{
}

void Editor::mnuAppsImageViewer_Click()
{
}

void Editor::mnuSendToKeyTest_Click()
{
}

void Editor::mnuAppsTemplate_Click()
{
}

void Editor::mnuAppsJoyAnalyser_Click()
{
}

void Editor::mnuAppsTMScope_Click()
{
}

void Editor::mnuAppsCandCC_Click()
{
}

void Editor::mnuF22Setup_Click()
{
}

void Editor::mnuF22Clear_Click()
{
}

void Editor::mnuF22Reset_Click()
{
}

void Editor::mnuF22Delay_Click()
{
}

void Editor::mnuCustomApp_Click(int Index)
{
}

void Editor::mnuAppsEdit_Click()
{
}

void Editor::mnuAppsQuiet_Click()
{
}
