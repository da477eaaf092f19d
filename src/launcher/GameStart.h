// The plan of a game start from the Launcher's menu, without windows: the download through the
// loader (when the option is on) and the game itself, each a program with its arguments and its
// working folder, or the failure that ends the start.
#pragma once
#include "launcher/LauncherSettings.h"
#include "shared/GameLaunch.h"

#include <QString>

namespace GameStart {
// Title of the message box shown when a game cannot start; its texts are the editor's.
QString failureTitle();
using GameLaunch::controlCentreFolder;
using GameLaunch::failureText;
using GameLaunch::notFoundText;
using GameLaunch::otherFailureText;
using Step = GameLaunch::Step;

// The download before the game: the loader, given the joystick file as stored and "Q" (quiet),
// run in the Control Centre's folder. A game without a joystick file, or a Control Centre
// folder that does not exist, fails the start. A loader that is missing is no failure: it just
// does not start.
Step download(const LauncherSettings &settings, const GameEntry &game);

// The game itself, started as the editor starts it.
using GameLaunch::game;
}
