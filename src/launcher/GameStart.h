// The plan of a game start from the Launcher's menu, without windows: the download through the
// loader (when the option is on) and the game itself, each a program with its arguments and its
// working folder, or the failure that ends the start.
#pragma once
#include "launcher/LauncherSettings.h"
#include "platform/Process.h"

#include <QString>

namespace GameStart {
// Title and the two texts of the message box shown when a game cannot start.
QString failureTitle();
QString notFoundText();
QString otherFailureText();
// The text for a failure's description: a missing file or folder ("found" in it) or anything else.
QString failureText(const QString &description);

// The Control Centre's folder: CandCCPath cut back to its last "/" (kept); empty without one.
QString controlCentreFolder(const QString &candCCPath);

struct Step {
    ProcessCommand command;
    QString failure; // the error's description when this step cannot be taken
    bool failed() const { return !failure.isEmpty(); }
};

// The download before the game: the loader, given the joystick file as stored and "Q" (quiet),
// run in the Control Centre's folder. A game without a joystick file, or a Control Centre
// folder that does not exist, fails the start. A loader that is missing is no failure: it just
// does not start.
Step download(const LauncherSettings &settings, const GameEntry &game);

// The game: its command line split into program and arguments, run in its working folder, which
// must exist.
Step game(const GameEntry &game);
}
