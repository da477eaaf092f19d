// The process-wide state of one program, grouped by theme and reached through app().
// Owners add their themes here as members (one line each); tests call resetApp() to start from
// the defaults.
#pragma once
#include "shared/AppPaths.h"
#include "shared/ColourScheme.h"
#include "shared/DialogResults.h"
#include "shared/EditedFile.h"
#include "shared/ErrorTrace.h"
#include "shared/ExtensionPair.h"
#include "shared/HardwareSelection.h"
#include "shared/Options.h"
#include "documents/MacroList.h"
// The persistent menu lists (plain models without widgets).
#include "lists/CustomAppList.h"
#include "lists/FavouriteList.h"
#include "lists/GameList.h"
#include "lists/RecentFileList.h"

struct AppState {
    AppPaths paths;
    Options options;
    ColourScheme colours;
    HardwareSelection hardware;
    ExtensionPair extensions;
    ErrorTrace error;
    EditedFile JoystickFile;
    EditedFile MacroFile;
    MacroList macroList; // the macro list of the Editor's macro file, shared with the Composer
    DialogResults dialogs;
    bool IsEditingByProgram = false; // code is changing a document: its change events record nothing
    RecentFileList recentJoystickFiles = RecentFileList::joystickFiles(); // read by GetPreviousFiles
    RecentFileList recentMacroFiles = RecentFileList::macroFiles();
    GameList games;             // read by GetGames
    FavouriteList favourites;   // read by GetFavourites
    CustomAppList customApps;   // read by GetCustomApps
};

AppState &app();
// Replaces the state with a fresh one holding every default.
void resetApp();
