/*
 * Each hook is a function-local static std::function, so it exists on first use, and every caller
 * shares the one slot its accessor returns.
 */
#include "frame/MumHooks.h"

namespace MumHooks {
#define ZARN_HOOK(type, name) \
    type &name() \
    { \
        static type hook; \
        return hook; \
    }
ZARN_HOOK(std::function<void()>, showTipOfTheDay)
ZARN_HOOK(std::function<void(QPoint)>, showColourSelector)
ZARN_HOOK(std::function<void()>, closeColourSelectorAndKeyTest)
ZARN_HOOK(std::function<void()>, showPreferences)
ZARN_HOOK(std::function<void(int)>, unloadToolWindows)
#undef ZARN_HOOK
}
