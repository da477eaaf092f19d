// The Composer is placed and saved by its frame, title bar included, and opens whole on the screen.
#include "ComposerWindowSupport.h"

#include "platform/widgets/WindowPlacement.h"
#include "settings/Settings.h"

#include <QScreen>
#include <QWindow>

using namespace composer_test;
using WindowPlacement::fitted;

namespace {
QString misc(const char *key)
{
    return Settings::readText("Miscellaneous", QString::fromLatin1(key), "<none>");
}

void closeByCloseBox(InsertOptions *c)
{
    QPointer<InsertOptions> gone(c);
    c->close();
    (void)QTest::qWaitFor([&] { return gone.isNull(); }, 2000);
    ASSERT_TRUE(gone.isNull());
}
}

TEST(ComposerPlacement, OpenedAndClosedWithoutAMoveTheStoredPlaceStays)
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    struct Case {
        const char *what;
        QByteArray ini;
        QPoint stored; // pixels
    } cases[] = {
        {"stored place", "[Miscellaneous]\r\nComposerTop=1500\r\nComposerLeft=1500\r\n", {100, 100}},
        {"nothing stored: the title bar on the screen", {}, {0, 0}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        LoadedComposer e(c.ini);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(e.c));
        // Where the frame fits, at the stored place; a test screen narrower than the window
        // moves it to the left edge.
        const QPoint frame = fitted(QRect(c.stored, WindowPlacement::frameGeometry(e.c).size()), area).topLeft();
        for (int round = 0; round < 3; ++round) {
            ASSERT_TRUE(QTest::qWaitForWindowExposed(e.c));
            const QMargins m = e.c->windowHandle()->frameMargins();
            ASSERT_FALSE(m.isNull());
            EXPECT_EQ(WindowPlacement::frameTopLeft(e.c), frame) << round;
            EXPECT_EQ(e.c->geometry().topLeft(), frame + QPoint(m.left(), m.top())) << round;
            closeByCloseBox(e.c);
            EXPECT_EQ(misc("ComposerTop"), QString::number(frame.y() * 15)) << round;
            EXPECT_EQ(misc("ComposerLeft"), QString::number(frame.x() * 15)) << round;
            e.open();
        }
    }
}

TEST(ComposerPlacement, AStoredPlaceNearTheEdgeOpensWholeOnTheScreen)
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // 10 pixels from the bottom right corner: on the screen, so kept, but the window would hang off.
    const QByteArray top = QByteArray::number((area.bottom() - 10) * 15);
    const QByteArray left = QByteArray::number((area.right() - 10) * 15);
    LoadedComposer e("[Miscellaneous]\r\nComposerTop=" + top + "\r\nComposerLeft=" + left + "\r\n");
    ASSERT_TRUE(QTest::qWaitForWindowExposed(e.c));
    const QRect frame = WindowPlacement::frameGeometry(e.c);
    // Its title bar on the screen, and every edge that can be.
    EXPECT_GE(frame.left(), area.left());
    EXPECT_GE(frame.top(), area.top());
    if (frame.width() <= area.width()) {
        EXPECT_LE(frame.right(), area.right());
    }
    if (frame.height() <= area.height()) {
        EXPECT_LE(frame.bottom(), area.bottom());
    }
    EXPECT_LT(frame.left(), area.right() - 10 - 100);
}
