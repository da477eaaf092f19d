// Opening from the recent-file lists, the favourites and the command line.
#include "editor/Editor.h"

void Editor::mnuFilePrevious_Click()
{
}

void Editor::mnuFilePrevMacro_Click()
{
}

void Editor::mnuJFArray_Click(int Index)
{
}

void Editor::mnuMFArray_Click(int Index)
{
}

void Editor::mnuPreviousClearAllJ_Click()
{
}

void Editor::mnuPreviousClearAllM_Click()
{
}

void Editor::mnuJoyPopUpSingleFile_Click()
{
}

void Editor::mnuFavouritesAddCurrent_Click()
{
}

void Editor::mnuFavArray_Click(int Index)
{
}

void Editor::mnuFavsEdit_Click()
{
}

void Editor::OpenPreviouslySavedFiles()
{
}

void Editor::OpenFavouriteFile()
{
}

void Editor::GetOpenSingleOnly()
{
}

void Editor::SaveOpenSingleOnly()
{
}

void Editor::TestCommandLine()
{
}
