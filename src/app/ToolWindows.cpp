#include "app/ToolWindows.h"

#include <map>

namespace {
struct Entry {
    ToolWindows::Factory factory;
    ToolWindow *instance = nullptr;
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
    Entry &e = entries()[id];
    if (!e.instance && e.factory)
        e.instance = e.factory();
    return e.instance;
}

ToolWindow *ToolWindows::existing(ToolId id)
{
    auto it = entries().find(id);
    return it == entries().end() ? nullptr : it->second.instance;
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
    for (auto &[id, e] : entries())
        if (e.instance == window)
            e.instance = nullptr;
}

ToolWindows::Override::Override(ToolId id, std::function<void(const ToolRequest &)> open)
    : Override(id, *new FunctionWindow(std::move(open)))
{
    m_ownedFake.reset(m_fake);
}

ToolWindows::Override::Override(ToolId id, ToolWindow &fake) : m_id(id), m_fake(&fake)
{
    Entry &e = entries()[id];
    m_previousFactory = e.factory;
    m_previousInstance = e.instance;
    e.factory = [f = m_fake] { return f; };
    e.instance = m_fake;
}

ToolWindows::Override::~Override()
{
    forget(m_fake);
    m_ownedFake.reset();
    Entry &e = entries()[m_id];
    e.factory = m_previousFactory;
    e.instance = m_previousInstance;
}
