// Insertion into the selected document, the colouring commands, the scratch box and the line highlight.
#include "editor/Editor.h"

void Editor::InsertColouredString(const QString &StringToInsert, long long ColourToInsert)
{
}

void Editor::InsertColouredStringNoSpace(const QString &StringToInsert, long long ColourToInsert)
{
}

void Editor::InsertCarriageReturn()
{
}

void Editor::InsertBlackText()
{
}

void Editor::AddSpaceToColouredText()
{
}

void Editor::CheckAtLineBeginning()
{
}

void Editor::BeginColInsert()
{
}

void Editor::EndColInsert()
{
}

void Editor::ApplyColourHighlighting()
{
}

void Editor::ApplyMacroColourHighlighting()
{
}

void Editor::mnuViewColourJoystick_Click()
{
}

void Editor::mnuViewColourMacro_Click()
{
}

void Editor::mnuViewApplyColourBothFiles_Click()
{
}

void Editor::mnuRemoveColourJoystick_Click()
{
}

void Editor::mnuRemoveColourMacro_Click()
{
}

void Editor::mnuRemoveColourSelectedText_Click()
{
}

void Editor::mnuViewEditColours_Click()
{
}

void Editor::mnuViewReformat_Click()
{
}

void Editor::SaveColouredTextJF()
{
}

void Editor::TextToTempRichTextBox()
{
}

void Editor::TextFromTempRichTextBox()
{
}

void Editor::TempTextRefreshFont()
{
}

void Editor::DamnFontWasChanged()
{
}

void Editor::mnuViewHighlightLine_Click()
{
}

void Editor::HighlightLineAtIP()
{
}

void Editor::TimerBlinkLine_Timer()
{
}
