// Start-up of the Launcher: one copy per program folder, and a notification area to live in.
#pragma once
#include "launcher/FormIconInTray.h"
#include "platform/SingleInstance.h"

#include <memory>

class TrayHost;

struct LauncherStart {
    std::unique_ptr<SingleInstance> instance; // held while the Launcher runs
    std::unique_ptr<FormIconInTray> form;     // null: the program ends with exitCode
    int exitCode = 0;
};

// The message shown when the desktop has no notification area.
QString noNotificationAreaText();

// A second copy ends at once and silently (exit code 0), touching nothing. Without a
// notification area the Launcher says so and ends with exit code 1. Otherwise the form is
// loaded: settings read, icon added.
LauncherStart startLauncher(TrayHost &tray);
