#include "platform/KeyboardState.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <gtest/gtest.h>

namespace {
// Tracked lock state only, reset before and after.
struct TrackedLocks {
    TrackedLocks()
    {
        KeyboardState::instance().setUseServer(false);
        KeyboardState::instance().setTracked(false, false, false);
    }
    ~TrackedLocks()
    {
        KeyboardState::instance().setTracked(false, false, false);
        KeyboardState::instance().setUseServer(true);
    }
};
}

// A press that plain widgets do not take propagates from the child up to the window, passing the
// application's filters at each step, and still toggles once. One event object delivered again (as
// two presses built at one address with one timestamp are) is a second press.
TEST(KeyboardState, EachDeliveryOfAPressCountsOnceHoweverFarItPropagates)
{
    struct Case {
        const char *what;
        bool toChild;
        int deliveries;
        bool numLock;
        bool capsLock;
        bool insert;
    };
    const Case cases[] = {
        {"one press to the child", true, 1, true, true, true},
        {"one press to the window", false, 1, true, true, true},
        {"the same event twice to the child", true, 2, false, false, false},
        {"the same event twice to the window", false, 2, false, false, false},
        {"the same event three times to the child", true, 3, true, true, true},
    };
    for (const Case &c : cases) {
        TrackedLocks locks;
        QWidget window;
        auto *middle = new QWidget(&window);
        auto *child = new QWidget(middle);
        for (const int key : {int(Qt::Key_NumLock), int(Qt::Key_CapsLock), int(Qt::Key_Insert)}) {
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
            for (int i = 0; i < c.deliveries; ++i)
                QApplication::sendEvent(c.toChild ? child : static_cast<QWidget *>(&window), &press);
        }
        EXPECT_EQ(KeyboardState::instance().numLock(), c.numLock) << c.what;
        EXPECT_EQ(KeyboardState::instance().capsLock(), c.capsLock) << c.what;
        EXPECT_EQ(KeyboardState::instance().insertToggled(), c.insert) << c.what;
    }
}
