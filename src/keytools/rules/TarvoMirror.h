// Where Tarvo's combined selection goes besides its own box: the "Keys it generates" box (Text1(1))
// of the quick macro tool (Speedy) and of the macro-file wizard, while that window is visible.
// Those windows register a receiver here; Tarvo never includes them. With no receiver set, the
// mirror does nothing.
#pragma once
#include <QString>

#include <functional>

namespace TarvoMirror {

enum class Target { Speedy = 0, MacroWizard = 1 };

struct Receiver {
    // Whether the window is visible now; a hidden or closed window is left alone.
    std::function<bool()> isVisible;
    // Sets the box's text as the user's typing would (its own change handling runs).
    std::function<void(const QString &)> setKeysItGenerates;
};

// Installs the receiver of a target (replacing any previous one); an empty Receiver removes it.
void setReceiver(Target target, Receiver receiver);
void clearReceiver(Target target);

// Called by Tarvo after every change of its combined selection: Speedy first, then the wizard,
// each only when visible. A receiver that fails is skipped and the other still gets the text.
void mirror(const QString &combined);

} // namespace TarvoMirror
