// What the editor and the Launcher share when they hand a joystick file to Thrustmaster's loader
// and start a game: the loader as a program with its arguments, the Control Centre's folder, the
// game's own command, and the texts of a game that cannot start.
#pragma once
#include "platform/Process.h"
#include "shared/ListEntries.h"

#include <QString>

namespace GameLaunch {
// The Control Centre's folder: CandCCPath cut back to its last "/" (kept); empty without one.
QString controlCentreFolder(const QString &candCCPath);

// The loader run on a joystick file: the loader's path as the program, then the joystick file's
// path exactly as stored, then "Q" in quiet mode, each one argument whatever blanks or quotes it
// holds; no shell reads them.
ProcessCommand loaderCommand(const QString &loaderPath, const QString &joystickFile, bool quiet,
                             const QString &workingFolder);

struct Step {
    ProcessCommand command;
    QString failure; // the error's description when this step cannot be taken
    bool failed() const { return !failure.isEmpty(); }
};

// The game: its configured command line split into program and arguments, run in its working
// folder, which must exist.
Step game(const GameEntry &game);

// The two texts of the message shown when a game cannot start, and the one for a failure's
// description: a missing file or folder ("found" in it) or anything else.
QString notFoundText();
QString otherFailureText();
QString failureText(const QString &description);
}
