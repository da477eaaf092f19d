#include "keytools/rules/TarvoMirror.h"

#include <array>

namespace TarvoMirror {
namespace {
std::array<Receiver, 2> &receivers()
{
    static std::array<Receiver, 2> r;
    return r;
}
}

void setReceiver(Target target, Receiver receiver)
{
    receivers()[size_t(target)] = std::move(receiver);
}

void clearReceiver(Target target)
{
    receivers()[size_t(target)] = {};
}

void mirror(const QString &combined)
{
    for (Target t : {Target::Speedy, Target::MacroWizard}) {
        // Copied, so that a receiver that replaces itself while it runs stays alive until it returns.
        const Receiver r = receivers()[size_t(t)];
        try {
            if (r.isVisible && r.setKeysItGenerates && r.isVisible())
                r.setKeysItGenerates(combined);
        } catch (...) {
            // skipped: the other window still receives the text
        }
    }
}

} // namespace TarvoMirror
