#include "platform/KeyboardState.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>

namespace {
// The X side lives at the end of the file: Xlib's macros clash with Qt's names.
struct ServerLocks {
    bool ok = false;
    bool caps = false;
    bool num = false;
};
ServerLocks readServerLocks();
}

KeyboardState &KeyboardState::instance()
{
    static KeyboardState *state = new KeyboardState;
    return *state;
}

KeyboardState::KeyboardState()
{
    if (QCoreApplication::instance())
        QCoreApplication::instance()->installEventFilter(this);
}

void KeyboardState::setUseServer(bool use)
{
    m_useServer = use;
}

bool KeyboardState::capsLock() const
{
    return lockState(true);
}

bool KeyboardState::numLock() const
{
    return lockState(false);
}

bool KeyboardState::lockState(bool caps) const
{
    if (m_useServer) {
        const ServerLocks s = readServerLocks();
        if (s.ok)
            return caps ? s.caps : s.num;
    }
    return caps ? m_caps : m_num;
}

void KeyboardState::trackKeyPress(const QKeyEvent &event)
{
    if (event.isAutoRepeat())
        return;
    switch (event.key()) {
    case Qt::Key_CapsLock: m_caps = !m_caps; break;
    case Qt::Key_NumLock: m_num = !m_num; break;
    case Qt::Key_Insert:
        if (event.modifiers() == Qt::NoModifier)
            m_insert = !m_insert;
        break;
    default: return;
    }
    emit changed();
}

void KeyboardState::setTracked(bool caps, bool num, bool insert)
{
    m_caps = caps;
    m_num = num;
    m_insert = insert;
    emit changed();
}

bool KeyboardState::eventFilter(QObject *watched, QEvent *event)
{
    // A key press passes the application filter once for every widget it propagates to: from the
    // widget it was sent to, up through the parents that did not take it. A step that hands the
    // same event on to the parent of the widget that had it last is that delivery going on; any
    // other step starts a new delivery, whatever address or timestamp its event has.
    if (event->type() == QEvent::KeyPress && watched->isWidgetType()) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const bool propagated = key == m_deliveredEvent && m_deliveredTo && watched == m_deliveredTo->parent();
        m_deliveredEvent = key;
        m_deliveredTo = watched;
        if (!propagated)
            trackKeyPress(*key);
    }
    return false;
}

#ifdef ZARN_HAVE_XKB
#include <X11/XKBlib.h>
#include <X11/Xlib.h>

namespace {
Display *serverDisplay()
{
    // Only under the X platform: elsewhere (offscreen tests, Wayland) the lock keys are tracked.
    static Display *display = [] () -> Display * {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            return nullptr;
        int major = XkbMajorVersion, minor = XkbMinorVersion, reason = 0;
        return XkbOpenDisplay(nullptr, nullptr, nullptr, &major, &minor, &reason);
    }();
    return display;
}

bool namedIndicator(Display *display, const char *name, bool &on)
{
    const Atom atom = XInternAtom(display, name, True);
    if (atom == 0)
        return false;
    int state = 0;
    if (!XkbGetNamedIndicator(display, atom, nullptr, &state, nullptr, nullptr))
        return false;
    on = state != 0;
    return true;
}

ServerLocks readServerLocks()
{
    ServerLocks s;
    Display *display = serverDisplay();
    if (!display)
        return s;
    s.ok = namedIndicator(display, "Caps Lock", s.caps) && namedIndicator(display, "Num Lock", s.num);
    return s;
}
}
#else
namespace {
ServerLocks readServerLocks()
{
    return {};
}
}
#endif
