#include "app/AppState.h"

#include <memory>

namespace {
// Held by pointer so that members need be neither copyable nor assignable.
std::unique_ptr<AppState> &holder()
{
    static std::unique_ptr<AppState> state = std::make_unique<AppState>();
    return state;
}
}

AppState &app()
{
    return *holder();
}

void resetApp()
{
    holder() = std::make_unique<AppState>();
}
