/*
 * Runs the one installed focus hook on request; with no hook the call does nothing, and exceptions
 * are swallowed.
 */
#include "app/FocusHelper.h"

#include <utility>

namespace {
std::function<void()> &hook()
{
    static std::function<void()> h;
    return h;
}
}

void FocusSelectedText()
{
    // Failures are skipped without a record.
    try {
        if (hook())
            hook()();
    } catch (...) {
    }
}

void SetFocusSelectedTextHook(std::function<void()> h)
{
    hook() = std::move(h);
}
