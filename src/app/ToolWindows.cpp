/*
 * Keeps one entry per tool id: its factory, its current instance and a stack of instances set
 * aside by Overrides. get() creates the instance through the factory whenever none is alive,
 * forget() clears every slot holding a window, and release() forgets it and then deletes it. An
 * Override pushes the current instance and installs a factory that returns its fake. Its
 * destructor pops that instance back, so Overrides of one id must end in the reverse order of
 * their creation.
 */
#include "app/ToolWindows.h"

#include <QObject>
#include <QPointer>

#include <map>
#include <vector>

namespace {
// A window as the registry holds it. A window that is a QObject is also watched through a
// QPointer, so that one deleted by any path is never handed out again.
struct Held {
    ToolWindow *window = nullptr;
    QPointer<QObject> object;
    bool isObject = false;

    Held() = default;
    // isObject records whether the window was a QObject, so a null QPointer later means it was
    // deleted rather than never watched.
    explicit Held(ToolWindow *w) : window(w), object(dynamic_cast<QObject *>(w)), isObject(object) {}
    ToolWindow *alive() const { return window && (!isObject || object) ? window : nullptr; }
};

struct Entry {
    ToolWindows::Factory factory;
    Held instance;
    std::vector<Held> shadowed; // the instances put aside by the Overrides in force, innermost last
};
std::map<ToolId, Entry> &entries()
{
    static std::map<ToolId, Entry> e;
    return e;
}

class FunctionWindow : public ToolWindow {
public:
    explicit FunctionWindow(std::function<void(const ToolRequest &)> f) : m_open(std::move(f)) {}
    void open(const ToolRequest &request) override
    {
        if (m_open)
            m_open(request);
    }

private:
    std::function<void(const ToolRequest &)> m_open;
};
}

ToolWindow::~ToolWindow()
{
    ToolWindows::forget(this);
}

void ToolWindows::setFactory(ToolId id, Factory factory)
{
    entries()[id].factory = std::move(factory);
}

ToolWindow *ToolWindows::get(ToolId id)
{
    // operator[] inserts an empty entry for an unknown id, and with no factory get() returns
    // nullptr.
    Entry &e = entries()[id];
    if (!e.instance.alive() && e.factory)
        e.instance = Held(e.factory());
    return e.instance.alive();
}

ToolWindow *ToolWindows::existing(ToolId id)
{
    auto it = entries().find(id);
    return it == entries().end() ? nullptr : it->second.instance.alive();
}

bool ToolWindows::open(ToolId id, const ToolRequest &request)
{
    ToolWindow *w = get(id);
    if (!w)
        return false;
    w->open(request);
    return true;
}

void ToolWindows::unload(ToolId id)
{
    if (ToolWindow *w = existing(id))
        w->unload();
}

void ToolWindows::forget(ToolWindow *window)
{
    if (!window)
        return;
    for (auto &[id, e] : entries()) {
        if (e.instance.window == window)
            e.instance = {};
        for (Held &h : e.shadowed)
            if (h.window == window)
                h = {};
    }
}

void ToolWindows::release(ToolWindow *window)
{
    if (!window)
        return;
    forget(window);
    // deleteLater defers the deletion, so a window can release itself from one of its own
    // handlers; its destructor's forget() then finds no slot left.
    if (auto *object = dynamic_cast<QObject *>(window))
        object->deleteLater();
    else
        delete window;
}

ToolWindows::Override::Override(ToolId id, std::function<void(const ToolRequest &)> open)
    : Override(id, *new FunctionWindow(std::move(open)))
{
    // The delegated constructor has already installed the fake; owning it here deletes it when the
    // Override ends.
    m_ownedFake.reset(m_fake);
}

ToolWindows::Override::Override(ToolId id, ToolWindow &fake) : m_id(id), m_fake(&fake)
{
    Entry &e = entries()[id];
    m_previousFactory = e.factory;
    e.shadowed.push_back(e.instance);
    e.factory = [f = m_fake] { return f; };
    e.instance = Held(m_fake);
}

ToolWindows::Override::~Override()
{
    // The fake is cleared from the current slot and from every shadowed slot before the owned fake
    // is deleted.
    forget(m_fake);
    m_ownedFake.reset();
    Entry &e = entries()[m_id];
    e.factory = m_previousFactory;
    // The window put aside comes back only if it was neither unloaded nor deleted meanwhile.
    e.instance = e.shadowed.back();
    e.shadowed.pop_back();
}
