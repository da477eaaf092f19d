// The factories of the program's tool windows and dialogs: one line for each window.
#include "app/ToolWindows.h"
#include "preferences/EnterFavouritename.h"
#include "preferences/EnterGameName.h"
#include "preferences/Preferences.h"
#include "keytools/JoyPlot.h"
#include "keytools/KeyTestForm.h"
#include "keytools/RAWform.h"
#include "search/FindAndReplace.h"

// Registers one factory per tool id with ToolWindows; each lambda builds a new heap instance of
// its window class on every call and returns it, so each call yields a separate window. The Tarvo
// id is served by RAWform, and the seven ids cover preference, naming, search and key-test
// windows.
void registerToolWindows()
{
    ToolWindows::setFactory(ToolId::Preferences, [] { return new Preferences; });
    ToolWindows::setFactory(ToolId::GameDetails, [] { return new EnterGameName; });
    ToolWindows::setFactory(ToolId::FavouriteName, [] { return new EnterFavouritename; });
    ToolWindows::setFactory(ToolId::FindAndReplace, [] { return new FindAndReplace; });
    ToolWindows::setFactory(ToolId::KeyTest, [] { return new KeyTestForm; });
    ToolWindows::setFactory(ToolId::JoyPlot, [] { return new JoyPlot; });
    ToolWindows::setFactory(ToolId::Tarvo, [] { return new RAWform; });
}
