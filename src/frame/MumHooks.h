// Windows that the main window and the Editor open or close at start-up and exit but that belong
// to other parts of the program (the tip of the day, the preferences, the colour selector, the
// key tester and the tool windows). Each owner installs its function here when its window
// exists; an empty hook is skipped.
#pragma once
#include <QPoint>
#include <functional>

namespace MumHooks {
// The tip of the day, modal.
std::function<void()> &showTipOfTheDay();
// The colour selector, modeless, with its top-left corner at the given screen point.
std::function<void(QPoint)> &showColourSelector();
// Closes the colour selector and the key tester (the main window's unload).
std::function<void()> &closeColourSelectorAndKeyTest();
// Preferences, modal, on the page PreferencesTab names (the Editor's first run).
std::function<void()> &showPreferences();
// Unloads the Editor's tool windows: find and replace, Composer, heading dialog, Tarvo (before the
// toolbar is hidden) when the argument is 1; the wizards, joystick plot and quick macro tool
// when it is 2.
std::function<void(int)> &unloadToolWindows();
}
