// Tarvo is placed and saved by its frame, title bar included, centred whole when nothing is stored,
// and opens whole on the screen.
#include "TarvoSupport.h"

#include "platform/widgets/WindowPlacement.h"

#include <QScreen>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

using namespace tarvo_test;

namespace {
// What these tests need: a screen that holds Tarvo's whole frame, or no place could keep it whole.
// The test screen is made large enough for any font (tests/offscreen-screen.json).
::testing::AssertionResult screenHoldsTheFrame(const QWidget *window)
{
    const QSize frame = WindowPlacement::frameGeometry(window).size();
    const QRect area = window->screen()->availableGeometry();
    if (frame.width() <= area.width() && frame.height() <= area.height())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "a frame of " << frame.width() << " x " << frame.height()
                                         << " is larger than the test screen's area of " << area.width()
                                         << " x " << area.height();
}
}

TEST(TarvoPlacement, NothingStoredCentresTheWholeFrame)
{
    OpenTarvo o;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(o.t));
    ASSERT_TRUE(screenHoldsTheFrame(o.t));
    const QRect area = o.t->screen()->availableGeometry();
    const QMargins m = o.t->windowHandle()->frameMargins();
    ASSERT_FALSE(m.isNull());
    const QRect frame = WindowPlacement::frameGeometry(o.t);
    EXPECT_EQ(frame.size(), o.t->size().grownBy(m));
    EXPECT_EQ(frame, WindowPlacement::centred(frame.size(), area));
}

TEST(TarvoPlacement, OpenedAndClosedWithoutAMoveTheStoredPlaceStays)
{
    OpenTarvo o({{"TarvoTop", "1500"}, {"TarvoLeft", "150"}});
    for (int round = 0; round < 3; ++round) {
        ASSERT_NE(o.t, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(o.t));
        ASSERT_TRUE(screenHoldsTheFrame(o.t));
        const QMargins m = o.t->windowHandle()->frameMargins();
        EXPECT_EQ(WindowPlacement::frameTopLeft(o.t), QPoint(10, 100)) << round;
        EXPECT_EQ(o.t->geometry().topLeft(), QPoint(10 + m.left(), 100 + m.top())) << round;
        o.t->mnuFileClose->trigger();
        EXPECT_EQ(o.misc("TarvoTop"), QStringLiteral("1500")) << round;
        EXPECT_EQ(o.misc("TarvoLeft"), QStringLiteral("150")) << round;
        o.t = OpenTarvo::open();
    }
}

TEST(TarvoPlacement, AStoredPlaceNearTheEdgeOpensWholeOnTheScreen)
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    OpenTarvo o({{"TarvoTop", QString::number((area.bottom() - 10) * 15)},
                 {"TarvoLeft", QString::number((area.right() - 10) * 15)}});
    ASSERT_TRUE(QTest::qWaitForWindowExposed(o.t));
    ASSERT_TRUE(screenHoldsTheFrame(o.t));
    EXPECT_TRUE(area.contains(WindowPlacement::frameGeometry(o.t)));
}
