// The page navigation of the two wizards: which page is in front and which of the navigation
// buttons are enabled after Next, Back or Finish.
#pragma once

namespace WizardNavigation {
struct State {
    int page = 0;
    bool next = true;
    bool back = false;
    bool finish = false;
    bool close = false; // the wizard closes
    bool operator==(const State &) const = default;
};
enum class Button { Next, Back, Finish, Cancel };

// The macro-file wizard, pages 0 to 13: Finish from page 12 on; Finish on page 12 shows page 13,
// on page 13 it closes.
State macroWizard(const State &now, Button pressed);
// The joystick-file wizard, pages 0 to 10: "Finished" only on page 10, where it closes.
State joystickWizard(const State &now, Button pressed);
}
