// FocusSelectedText gives the keyboard focus to the Editor's text box of the selected tab
// (JoystickText for tab 1, else MacroText). The Editor installs the hook that does it; until then,
// or when the box cannot take the focus, the call does nothing.
#pragma once
#include <functional>

void FocusSelectedText();

// The Editor sets this when it is created and clears it (nullptr) when it is destroyed.
void SetFocusSelectedTextHook(std::function<void()> hook);
