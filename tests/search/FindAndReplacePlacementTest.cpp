// Find and replace opens centred by its whole frame, title bar included.
#include "search/FindAndReplace.h"

#include "platform/widgets/WindowPlacement.h"

#include <QScreen>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

TEST(FindAndReplacePlacement, OpensCentredByTheWholeFrame)
{
    FindAndReplace w;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    const QMargins m = w.windowHandle()->frameMargins();
    ASSERT_FALSE(m.isNull());
    EXPECT_EQ(WindowPlacement::frameGeometry(&w),
              WindowPlacement::centred(w.size().grownBy(m), w.screen()->availableGeometry()));
}
