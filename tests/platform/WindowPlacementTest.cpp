// Windows placed, read back and centred by their frame (title bar included), and fitted to the
// screen's available area.
#include "platform/widgets/WindowPlacement.h"

#include <QDialog>
#include <QScreen>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

using WindowPlacement::fitted;

// fitted keeps a frame that fits and moves a frame that overhangs back inside. A frame larger than
// the area is cut to it, and an empty area leaves the frame as it is. For example, {1000, 900,
// 600, 400} in 1280×1024 moves to x = 1280 − 600 = 680 and y = 1024 − 400 = 624.
TEST(WindowPlacement, FittingAFrameToTheArea)
{
    const QRect area(0, 0, 1280, 1024);
    // A second screen to the right of the first; the area ends at x = 1280 + 1920 = 3200. A
    // 600-wide frame at 3000 therefore moves to 2600, and a 400-high frame moves to y = 1080 − 400
    // = 680.
    const QRect second(1280, 0, 1920, 1080);
    struct Case {
        const char *what;
        QRect frame, area, expected;
    } cases[] = {
        {"fits: kept", {100, 80, 600, 400}, area, {100, 80, 600, 400}},
        {"fills the area exactly", area, area, area},
        {"past the right and bottom: moved in", {1000, 900, 600, 400}, area, {680, 624, 600, 400}},
        {"title bar above the area: moved down", {-1, -20, 600, 400}, area, {0, 0, 600, 400}},
        {"larger than the area: cut to it", {0, 0, 2666, 2000}, area, area},
        {"larger and off the top left", {-300, -200, 2666, 2000}, area, area},
        {"wider only", {-500, 300, 1500, 400}, area, {0, 300, 1280, 400}},
        {"on a second screen", {3000, 1000, 600, 400}, second, {2600, 680, 600, 400}},
        {"no area: left alone", {-30, -20, 600, 400}, QRect(), {-30, -20, 600, 400}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(fitted(c.frame, c.area), c.expected) << c.what;

    // (1280 − 600) / 2 = 340 and (1024 − 400) / 2 = 312.
    EXPECT_EQ(WindowPlacement::centred(QSize(600, 400), area), QRect(340, 312, 600, 400));
    // Odd leftovers round down and are offset by the area's origin. (1920 − 601) / 2 = 659.5 gives
    // 1280 + 659 = 1939, and (1080 − 401) / 2 gives 339.
    EXPECT_EQ(WindowPlacement::centred(QSize(601, 401), second), QRect(1939, 339, 601, 401));
    // Too wide for the area, so the width is cut to 1280 and x starts at the area's left edge,
    // while y is still centred.
    EXPECT_EQ(WindowPlacement::centred(QSize(3000, 400), area), QRect(0, 312, 1280, 400));
}

namespace {
QMargins marginsOf(const QWidget &w)
{
    // The margins between the frame and the client area, as the platform reports them for the
    // window's native handle.
    return w.windowHandle()->frameMargins();
}
}

TEST(WindowPlacement, PlacedBeforeShowingAndReadBackByTheFrame)
{
    QDialog w;
    w.resize(300, 200);
    WindowPlacement::placeFrame(&w, QPoint(100, 80));
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    const QMargins m = marginsOf(w);
    ASSERT_FALSE(m.isNull()); // the test platform draws a frame
    EXPECT_EQ(WindowPlacement::frameTopLeft(&w), QPoint(100, 80));
    EXPECT_EQ(w.geometry(), QRect(100 + m.left(), 80 + m.top(), 300, 200));

    // What is read back, placed again, moves nothing.
    for (int i = 0; i < 3; ++i)
        WindowPlacement::placeFrame(&w, WindowPlacement::frameTopLeft(&w));
    // Repeated read-back and place must not drift by the margins each time.
    EXPECT_EQ(w.geometry(), QRect(100 + m.left(), 80 + m.top(), 300, 200));

    // A whole frame stored, placed and read back, is the same frame.
    const QRect frame(40, 30, 500, 350);
    WindowPlacement::placeFrame(&w, frame);
    // frameGeometry covers the title bar and borders, so it matches the stored frame exactly.
    EXPECT_EQ(WindowPlacement::frameGeometry(&w), frame);
    WindowPlacement::placeFrame(&w, WindowPlacement::frameGeometry(&w));
    EXPECT_EQ(WindowPlacement::frameGeometry(&w), frame);
}

TEST(WindowPlacement, LargerThanTheScreenOrPastItsEdgeIsFittedWhole)
{
    QDialog w;
    w.resize(300, 200);
    // The screen's available geometry, which excludes areas such as panels, is the bound that each
    // case is fitted to.
    const QRect area = w.screen()->availableGeometry();
    struct Case {
        const char *what;
        QRect frame;
        QRect expected;
    } cases[] = {
        {"twice the screen", QRect(area.topLeft(), area.size() * 2), area},
        {"past the bottom right", QRect(area.right() - 100, area.bottom() - 50, 400, 300),
         QRect(area.right() - 399, area.bottom() - 299, 400, 300)},
        {"title bar above the screen", QRect(area.left() + 10, area.top() - 20, 400, 300),
         QRect(area.left() + 10, area.top(), 400, 300)},
    };
    for (const Case &c : cases) {
        // Before showing, and again while shown.
        w.hide();
        WindowPlacement::placeFrame(&w, c.frame);
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        EXPECT_EQ(WindowPlacement::frameGeometry(&w), c.expected) << c.what;
        WindowPlacement::placeFrame(&w, QRect(0, 0, 100, 100));
        WindowPlacement::placeFrame(&w, c.frame);
        EXPECT_EQ(WindowPlacement::frameGeometry(&w), c.expected) << c.what;
    }
    // A stored top-left alone keeps the size and moves the frame onto the screen.
    WindowPlacement::placeFrame(&w, QRect(area.left(), area.top(), 400, 300));
    // Given only a point, the 400×300 size is kept. A QRect's right() and bottom() are inclusive,
    // so subtracting 399 and 299 puts the frame's edges on the area's.
    WindowPlacement::placeFrame(&w, QPoint(area.right(), area.bottom()));
    EXPECT_EQ(WindowPlacement::frameGeometry(&w), QRect(area.right() - 399, area.bottom() - 299, 400, 300));
}

TEST(WindowPlacement, CentredByTheWholeFrame)
{
    QDialog w;
    w.resize(301, 201);
    WindowPlacement::centreFrame(&w);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    const QRect area = w.screen()->availableGeometry();
    const QRect frame = WindowPlacement::frameGeometry(&w);
    // The window's size grown by its margins is the frame size, and the frame itself must sit
    // where centred puts that size.
    EXPECT_EQ(frame, WindowPlacement::centred(w.size().grownBy(marginsOf(w)), area));
    // The odd size 301×201 leaves half a pixel that rounding puts on one side, hence a tolerance
    // of 1.
    EXPECT_LE(std::abs(frame.center().x() - area.center().x()), 1);
    EXPECT_LE(std::abs(frame.center().y() - area.center().y()), 1);
}
