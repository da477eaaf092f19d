/*
 * Tests the ToolWindows registry. A factory set per ToolId makes one window on the first get() or
 * open(), and the registry forgets that window once it unloads. An Override diverts open requests
 * to a callback while it lives, and afterwards restores the real window only if it still exists.
 * Counted deletes itself on unload. ObjectWindow, being a QObject, hands itself to
 * ToolWindows::release, and is gone once posted deferred-delete events are processed. The
 * construction counters are static and shared by all tests, so each test resets them or compares
 * against a snapshot.
 */
#include "app/ToolWindows.h"

#include <QCoreApplication>
#include <QList>
#include <QObject>
#include <QPointer>
#include <gtest/gtest.h>

#include <functional>

namespace {
struct Counted : ToolWindow {
    static inline int made = 0;
    static inline QList<int> pages;
    Counted() { ++made; }
    void open(const ToolRequest &r) override { pages << r.page; }
    // After this the test expects existing() to return null, so the registry must drop the pointer
    // without using it again.
    void unload() override { delete this; }
};

struct ObjectWindow : QObject, ToolWindow {
    static inline int made = 0;
    ObjectWindow() { ++made; }
    void open(const ToolRequest &) override {}
    // Deletion is left to ToolWindows::release; the third test shows the object still exists until
    // DeferredDelete events are delivered.
    void unload() override { ToolWindows::release(this); }
};
}

TEST(ToolWindows, OneWindowMadeOnFirstUseAndMadeAgainAfterItUnloads)
{
    Counted::made = 0;
    Counted::pages.clear();
    // Setting a factory makes nothing yet; existing() stays null until the first open() or get().
    ToolWindows::setFactory(ToolId::Speedy, [] { return new Counted; });
    EXPECT_EQ(ToolWindows::existing(ToolId::Speedy), nullptr);
    EXPECT_TRUE(ToolWindows::open(ToolId::Speedy, {.page = 3}));
    ToolWindow *first = ToolWindows::existing(ToolId::Speedy);
    ASSERT_NE(first, nullptr);
    // A second open reuses the same window and passes it the new request, so pages collects 3 then
    // 4 while made stays 1.
    EXPECT_TRUE(ToolWindows::open(ToolId::Speedy, {.page = 4}));
    EXPECT_EQ(ToolWindows::get(ToolId::Speedy), first);
    EXPECT_EQ(Counted::made, 1);
    EXPECT_EQ(Counted::pages, (QList<int>{3, 4}));

    ToolWindows::unload(ToolId::Speedy); // deletes itself: forgotten
    EXPECT_EQ(ToolWindows::existing(ToolId::Speedy), nullptr);
    ToolWindows::open(ToolId::Speedy);
    EXPECT_EQ(Counted::made, 2);
    ToolWindows::unload(ToolId::Speedy);
    // With the factory removed, open() has no way to make a window and returns false.
    ToolWindows::setFactory(ToolId::Speedy, nullptr);
    EXPECT_FALSE(ToolWindows::open(ToolId::Speedy));
}

TEST(ToolWindows, AnOverrideRecordsTheRequestsAndPutsTheWindowBack)
{
    Counted::made = 0;
    ToolWindows::setFactory(ToolId::About, [] { return new Counted; });
    // get() makes the real window before the override starts, so the test can check that the same
    // object is put back.
    ToolWindows::get(ToolId::About);
    {
        QList<ToolRequest> seen;
        // While fake lives, open() hands each request to this lambda instead of the window.
        ToolWindows::Override fake(ToolId::About, [&](const ToolRequest &r) { seen << r; });
        ToolWindows::open(ToolId::About, {.text = QStringLiteral("x")});
        ASSERT_EQ(seen.size(), 1);
        EXPECT_EQ(seen[0].text, QStringLiteral("x"));
    }
    ToolWindow *real = ToolWindows::existing(ToolId::About);
    EXPECT_NE(dynamic_cast<Counted *>(real), nullptr);
    EXPECT_EQ(Counted::made, 1);
    ToolWindows::unload(ToolId::About);
    ToolWindows::setFactory(ToolId::About, nullptr);
}

TEST(ToolWindows, AnOverrideBringsBackOnlyAWindowThatIsStillThere)
{
    struct Case {
        const char *what;
        std::function<void(ObjectWindow *)> meanwhile;
        bool back;
    };
    // Each case does something to the real window while it is overridden; back says whether the
    // override should restore it when it ends.
    const Case cases[] = {
        {"left alone", [](ObjectWindow *) {}, true},
        {"unloaded, its deletion pending", [](ObjectWindow *w) { w->unload(); }, false},
        {"deleted", [](ObjectWindow *w) { delete w; }, false},
    };
    ToolWindows::setFactory(ToolId::About, [] { return new ObjectWindow; });
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        auto *real = dynamic_cast<ObjectWindow *>(ToolWindows::get(ToolId::About));
        ASSERT_NE(real, nullptr);
        // QPointer becomes null when the QObject is destroyed, which lets the test confirm the
        // final deletion.
        QPointer<QObject> guard(real);
        {
            ToolWindows::Override fake(ToolId::About, [](const ToolRequest &) {});
            c.meanwhile(real);
        }
        // A window unloaded or deleted during the override is not restored, so existing() reports
        // nothing rather than the old address.
        EXPECT_EQ(ToolWindows::existing(ToolId::About), c.back ? real : nullptr);
        const int made = ObjectWindow::made;
        EXPECT_NE(ToolWindows::get(ToolId::About), nullptr);
        // get() makes a new window only when the old one was not restored.
        EXPECT_EQ(ObjectWindow::made, c.back ? made : made + 1);
        ToolWindows::unload(ToolId::About);
        EXPECT_EQ(ToolWindows::existing(ToolId::About), nullptr);
        // Delivering deferred deletes destroys the window that release scheduled; in the "deleted"
        // case the guard is already null.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(guard.isNull());
    }
    ToolWindows::setFactory(ToolId::About, nullptr);
}
