// A game started from the Editor's Games menu, without windows: the download of the game's
// joystick file before it, and the texts of a start that cannot go on.
#pragma once
#include "editor/rules/DownloadPlan.h"
#include "shared/EditedFile.h"
#include "shared/GameLaunch.h"

namespace EditorGameStart {
// The download before the game (its transfer flag 1): the loader on the game's joystick file.
// Fails when that file is not there, or the Control Centre's folder that is set is not there.
GameLaunch::Step download(const QString &loaderPath, const QString &candCCPath, const GameEntry &game, bool quiet);

// The message of a game that cannot start; the texts are GameLaunch::failureText.
QString failureTitle();

// A document whose save was cancelled or failed: the game is not started.
QString notSavedTitle();
QString notSavedText(const EditedFile &file, bool joystick);
}
