/*
 * Each hook accessor returns a function-local static std::function. It is built on the first call,
 * so the installer and the menu items share one object per hook whichever file calls first.
 */
#include "editor/EditorCommandHooks.h"

namespace EditorCommandHooks {
#define ZARN_HOOK(type, name) \
    type &name() \
    { \
        static type hook; \
        return hook; \
    }
ZARN_HOOK(std::function<void(int, bool)>, showComposer)
ZARN_HOOK(std::function<void()>, showTarvo)
ZARN_HOOK(std::function<void()>, showTitleDialog)
ZARN_HOOK(std::function<void()>, showHeadingDialog)
ZARN_HOOK(std::function<void()>, showRemDialog)
ZARN_HOOK(std::function<void()>, showImageViewer)
ZARN_HOOK(std::function<void()>, showTemplateEditor)
ZARN_HOOK(std::function<void()>, showKeyTest)
ZARN_HOOK(std::function<void()>, loadJoyPlot)
ZARN_HOOK(std::function<void()>, showEnterGameName)
#undef ZARN_HOOK
}
