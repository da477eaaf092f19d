// Windows that the Editor's Insert, Apps and Games menus open but that other parts of the program
// own (the Composer, Tarvo, the title, heading and Rem dialogs, the image viewer, the template
// editor, the key tester, the joystick motion plot, the game dialog). Each owner installs its
// function here when its window exists; while a hook is empty its menu item does nothing.
#pragma once
#include <functional>

namespace EditorCommandHooks {
// The Composer, modeless, on the page of its SSTab1 given (0 "&Composer", 6 "Tem&plates"); when
// restore is true it also comes back from minimised and to the front.
std::function<void(int page, bool restore)> &showComposer();
// Tarvo, modeless, restored and to the front.
std::function<void()> &showTarvo();
// The title dialog, modal; it inserts the title block itself.
std::function<void()> &showTitleDialog();
// The heading dialog, modal; leaves the heading in app().dialogs.DialogText ("" when cancelled).
std::function<void()> &showHeadingDialog();
// The Rem dialog, modal; leaves its text (ending in a blank) in app().dialogs.DialogText ("" when
// cancelled) and sets app().options.AddCRtoREM from its box either way.
std::function<void()> &showRemDialog();
// The image viewer and the template editor: shown and brought to the front.
std::function<void()> &showImageViewer();
std::function<void()> &showTemplateEditor();
// The key tester, modal.
std::function<void()> &showKeyTest();
// The joystick motion plot: loaded (and so shown) unless it is loaded already.
std::function<void()> &loadJoyPlot();
// The game dialog, modal; OK sets app().dialogs.IsGameAdded to 1 and fills GameToAdd.
std::function<void()> &showEnterGameName();
}
