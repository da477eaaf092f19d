// The download of a joystick file to the controller through Thrustmaster's loader, without
// windows: the loader's run and the texts of the questions and messages around it.
#pragma once
#include "platform/Process.h"
#include "shared/GameLaunch.h"

#include <QString>

namespace Download {
struct LoaderRun {
    ProcessCommand command;
    QString folderProblem; // why the Control Centre's folder could not be the working folder
};

// The loader on a joystick file (GameLaunch::loaderCommand), run in the Control Centre's folder,
// or in the loader's own folder when no Control Centre is set or its folder is not there.
LoaderRun loaderRun(const QString &loaderPath, const QString &candCCPath, const QString &joystickFile, bool quiet);

// An empty joystick document.
QString nothingTitle();
QString nothingText();
// A changed joystick file that is still not saved after the save.
QString unsavedTitle();
QString unsavedText();
// A joystick file that is not on disk at all (never saved): nothing the loader could read.
QString noFileText(const QString &path);
}
