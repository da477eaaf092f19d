// The main window is placed and saved by its frame, title bar included, and a stored placement
// larger than the screen or past its edge is fitted to it.
#include "frame/Mum.h"

#include "MainWindowStart.h"
#include "TestSupport.h"
#include "app/AppState.h"
#include "editor/Editor.h"
#include "frame/Caption.h"
#include "platform/Dialogs.h"
#include "platform/ProfileFile.h"
#include "platform/widgets/WindowPlacement.h"

#include <QScreen>
#include <QStatusBar>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

namespace {
// A main window started on a program folder holding the given placement.
struct PlacedMum : MainWindowStart {
    // Points at the main window returned by Mum::instance(), set in the constructor.
    Mum *mum = nullptr;

    // The standard caption, so that the window manager's frame is there.
    explicit PlacedMum(const QRect &twips, int state = 0)
    {
        // The key order is top, left, width, height, so a rect of QRect(600, 450, ...) stores top
        // 450 and left 600. GradientEffect 0 keeps the standard caption, so the window manager's
        // frame and margins are there to measure.
        writeBytes(folder.iniPath(), QStringLiteral("[Miscellaneous]\r\nMumTopAtStartup= %1\r\nMumLeftAtStartup= %2\r\n"
                                                    "MumWidthAtStartup= %3\r\nMumHeightAtStartup= %4\r\n"
                                                    "MumWindowstate= %5\r\nGradientEffect= 0\r\n")
                                         .arg(twips.top())
                                         .arg(twips.left())
                                         .arg(twips.width())
                                         .arg(twips.height())
                                         .arg(state)
                                         .toLatin1());
        mum = Mum::instance();
        // Holds MDIForm_Load's result; every test asserts it before looking at the window.
        started = mum->MDIForm_Load();
    }
    QString key(const char *name) const
    {
        // Reads the file afresh on each call, so it sees exactly what SaveMumPosition last wrote.
        return ProfileFile(folder.iniPath()).readString(QStringLiteral("Miscellaneous"), QString::fromLatin1(name));
    }
    bool started = false;
};
}

TEST(MumPlacementFit, AStoredPlaceIsFittedToItsScreen)
{
    const QList<QRect> one = {QRect(0, 0, 1280, 1024)};
    const QList<QRect> two = {QRect(0, 0, 1280, 1024), QRect(1280, 0, 1920, 1080)};
    struct Case {
        const char *what;
        MumPlacement stored;
        QList<QRect> screens;
        QRect geometry;
    } cases[] = {
        {"fits", {1500, 3000, 9000, 6000, 0}, one, QRect(200, 100, 600, 400)},
        {"larger than the screen", {0, 0, 40000, 30000, 0}, one, QRect(0, 0, 1280, 1024)},
        {"past the right and bottom", {12000, 15000, 9000, 6000, 0}, one, QRect(680, 624, 600, 400)},
        {"larger than the second screen", {0, 30000, 60000, 30000, 0}, two, QRect(1280, 0, 1920, 1080)},
    };
    for (const Case &c : cases) {
        const PlacementDecision d = decidePlacement(c.stored, c.screens);
        EXPECT_FALSE(d.maximised) << c.what;
        EXPECT_EQ(d.geometry, c.geometry) << c.what;
    }
}

TEST(MumPlacementFit, AStoredPlaceIsTheFrameAndReadsBackUnchanged)
{
    PlacedMum s(QRect(600, 450, 10800, 7500)); // left, top, width, height in twips
    ASSERT_TRUE(s.started);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(s.mum));
    const QMargins m = s.mum->windowHandle()->frameMargins();
    ASSERT_FALSE(m.isNull());
    // 600, 450, 10800 and 7500 twips, each divided by 15.
    EXPECT_EQ(WindowPlacement::frameGeometry(s.mum), QRect(40, 30, 720, 500));
    // The client area is the frame less its margins, so the stored placement includes the title
    // bar.
    EXPECT_EQ(s.mum->geometry(), QRect(40, 30, 720, 500).marginsRemoved(m));
    // Saving twice gives the same numbers, so the placement does not drift by the frame margins on
    // each save.
    for (int round = 0; round < 2; ++round) {
        s.mum->SaveMumPosition();
        EXPECT_EQ(s.key("MumLeftAtStartup"), QStringLiteral("600"));
        EXPECT_EQ(s.key("MumTopAtStartup"), QStringLiteral("450"));
        EXPECT_EQ(s.key("MumWidthAtStartup"), QStringLiteral("10800"));
        EXPECT_EQ(s.key("MumHeightAtStartup"), QStringLiteral("7500"));
    }
}

TEST(MumPlacementFit, AWindowStoredLargerThanTheScreenOpensWholeWithItsStatusBar)
{
    PlacedMum s(QRect(0, 0, 40000, 30000));
    ASSERT_TRUE(s.started);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(s.mum));
    const QRect area = s.mum->screen()->availableGeometry();
    EXPECT_FALSE(s.mum->isMaximized());
    EXPECT_TRUE(area.contains(WindowPlacement::frameGeometry(s.mum)));
    ASSERT_NE(s.mum->statusBar(), nullptr);
    // Maps the status bar into global coordinates so it can be compared with the screen's
    // available area.
    const QRect bar(s.mum->statusBar()->mapToGlobal(QPoint(0, 0)), s.mum->statusBar()->size());
    EXPECT_TRUE(s.mum->statusBar()->isVisible());
    EXPECT_TRUE(area.contains(bar));
}
