// The Composer is placed and saved by its frame, title bar included, and opens whole on the screen.
#include "ComposerWindowSupport.h"

#include "platform/widgets/WindowPlacement.h"
#include "settings/Settings.h"

#include <QScreen>
#include <QWindow>

using namespace composer_test;

namespace {
QString misc(const char *key)
{
    return Settings::readText("Miscellaneous", QString::fromLatin1(key), "<none>");
}

void closeByCloseBox(InsertOptions *c)
{
    QPointer<InsertOptions> gone(c);
    c->close();
    QTest::qWaitFor([&] { return gone.isNull(); }, 2000);
    ASSERT_TRUE(gone.isNull());
}
}

TEST(ComposerPlacement, OpenedAndClosedWithoutAMoveTheStoredPlaceStays)
{
    struct Case {
        const char *what;
        QByteArray ini;
        QPoint frame; // pixels
        const char *top, *left;
    } cases[] = {
        {"stored place", "[Miscellaneous]\r\nComposerTop=1500\r\nComposerLeft=1500\r\n", {100, 100}, "1500", "1500"},
        {"nothing stored: the title bar on the screen", {}, {0, 0}, "0", "0"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        LoadedComposer e(c.ini);
        for (int round = 0; round < 3; ++round) {
            ASSERT_TRUE(QTest::qWaitForWindowExposed(e.c));
            const QMargins m = e.c->windowHandle()->frameMargins();
            ASSERT_FALSE(m.isNull());
            EXPECT_EQ(WindowPlacement::frameTopLeft(e.c), c.frame) << round;
            EXPECT_EQ(e.c->geometry().topLeft(), c.frame + QPoint(m.left(), m.top())) << round;
            closeByCloseBox(e.c);
            EXPECT_EQ(misc("ComposerTop"), c.top) << round;
            EXPECT_EQ(misc("ComposerLeft"), c.left) << round;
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
    EXPECT_TRUE(area.contains(frame)) << frame.x() << "," << frame.y() << " " << frame.width() << "x"
                                      << frame.height();
}
