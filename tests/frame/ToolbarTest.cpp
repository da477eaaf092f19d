/*
 * Checks MumToolbar, a bar of button places addressed by index where some indexes are separators
 * and a colour swatch lies over button 29. Clicks come out as the ButtonClick signal carrying the
 * index. The bar can turn flat, wrap into rows by height-for-width, or keep one row and move
 * buttons it cannot show into an extension menu. The helpers collect the buttons a user can reach,
 * in sight on the bar or in that menu, and the main-window test requires each non-separator index
 * once across both.
 */
#include "frame/Toolbar.h"

#include "frame/Mum.h"

#include <QApplication>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {
// The entries of the bar's extension menu as the user opens it: the button indexes they stand for.
QList<int> extensionEntries(MumToolbar *bar)
{
    QList<int> entries;
    // With no extension button there is no menu to read, so the list stays empty.
    if (!bar->extensionButton()->isVisible())
        return entries;
    bool seen = false;
    // showMenu runs the menu modally and returns only once it closes, so this timer callback runs
    // inside that loop, polling every 10 ms until the popup is up, then copies the entries and
    // closes it.
    std::function<void()> poll = [&] {
        if (QApplication::activePopupWidget() == bar->extensionMenu()) {
            for (QAction *a : bar->extensionMenu()->actions())
                if (!a->isSeparator())
                    entries.append(a->data().toInt());
            seen = true;
            bar->extensionMenu()->close();
            return;
        }
        QTimer::singleShot(10, poll);
    };
    QTimer::singleShot(0, poll);
    bar->extensionButton()->showMenu();
    // False here means the menu never opened.
    EXPECT_TRUE(seen);
    return entries;
}

// The places in sight: inside the bar and not under its extension button.
QList<int> inSight(MumToolbar *bar)
{
    QList<int> places;
    for (int i = 1; i <= MumToolbar::ButtonCount; ++i) {
        // Place 29 is read through the swatch that covers it.
        const QRect g = (i == 29 ? bar->Picture1 : bar->place(i))->geometry();
        const bool covered = bar->extensionButton()->isVisible() && g.intersects(bar->extensionButton()->geometry());
        // A place counts only when its whole rectangle is inside the bar and the extension button
        // does not cover it.
        if (!MumToolbar::isSeparator(i) && bar->rect().contains(g) && !covered)
            places.append(i);
    }
    return places;
}
}

TEST(MumToolbar, ButtonsSeparatorsAndTooltipsByIndex)
{
    MumToolbar bar;
    // Eleven separators; the remaining places are buttons.
    const int separators[] = {4, 6, 10, 13, 17, 19, 22, 31, 33, 38, 40};
    for (int i = 1; i <= MumToolbar::ButtonCount; ++i) {
        SCOPED_TRACE(i);
        ASSERT_NE(bar.place(i), nullptr);
        const bool separator = std::find(std::begin(separators), std::end(separators), i) != std::end(separators);
        EXPECT_EQ(MumToolbar::isSeparator(i), separator);
        EXPECT_EQ(bar.button(i) == nullptr, separator);
        EXPECT_EQ(bar.place(i)->objectName(), QStringLiteral("Toolbar1_%1").arg(i));
    }
    EXPECT_EQ(bar.place(0), nullptr);
    EXPECT_EQ(bar.place(43), nullptr);
    const struct {
        int index;
        const char *tip;
    } tips[] = {{1, "New joystick or macro file"},
                {2, "Open joystick file and its macro file (F8)"},
                {3, "Save selected file (Ctrl+S)"},
                {16, "Goto line number (Ctrl+G)"},
                {29, ""},
                {30, "Tile joystick and macro files vertically"},
                {39, "Download joystick file to joystick (F12)"},
                {42, "Help topics"}};
    for (const auto &t : tips)
        EXPECT_EQ(bar.button(t.index)->toolTip(), QString::fromLatin1(t.tip)) << t.index;
    // Button 29 has no tooltip of its own; the swatch lying over it carries this one.
    EXPECT_EQ(bar.Picture1->toolTip(), QStringLiteral("Select text colour"));
}

TEST(MumToolbar, ClicksReportTheButtonIndexAndTheSwatchTakesButton29sClicks)
{
    MumToolbar bar;
    QSignalSpy clicks(&bar, &MumToolbar::ButtonClick);
    bar.button(30)->click();
    ASSERT_EQ(clicks.size(), 1);
    EXPECT_EQ(clicks.at(0).at(0).toInt(), 30);

    bar.resize(1200, 40);
    bar.show();
    // Fixes the swatch onto button 29's geometry now that the bar has its size.
    bar.placeSwatch();
    EXPECT_EQ(bar.Picture1->geometry(), bar.place(29)->geometry());
    // The swatch lies on top of its button.
    EXPECT_EQ(bar.childAt(bar.place(29)->geometry().center()), bar.Picture1);
}

TEST(MumToolbar, MakingFlatTwiceRestoresTheRaisedStyle)
{
    MumToolbar bar;
    EXPECT_FALSE(bar.isFlat());
    bar.setFlat(!bar.isFlat());
    EXPECT_TRUE(bar.isFlat());
    // Flat style shows as auto-raise on the buttons.
    EXPECT_TRUE(bar.button(1)->autoRaise());
    bar.setFlat(!bar.isFlat());
    EXPECT_FALSE(bar.isFlat());
    EXPECT_FALSE(bar.button(1)->autoRaise());
}

TEST(MumToolbar, WrappingBarGrowsRowsAndTheSwatchFollowsItsButton)
{
    QWidget host;
    auto *bar = new MumToolbar(&host);
    bar->setWrappable(true);
    host.resize(1400, 200);
    bar->setGeometry(0, 0, 1400, bar->heightForWidth(1400));
    host.show();
    const int oneRow = bar->heightForWidth(1400);
    const int narrow = bar->heightForWidth(300);
    // At 300 pixels the buttons need more than two rows of the one-row height.
    EXPECT_GT(narrow, 2 * oneRow);

    bar->setGeometry(0, 0, 300, narrow);
    QCoreApplication::processEvents();
    EXPECT_GT(bar->place(29)->y(), 0); // button 29 moved to a later row
    EXPECT_EQ(bar->Picture1->geometry(), bar->place(29)->geometry());

    bar->setWrappable(false);
    // Without wrapping the bar stops reporting a height for width.
    EXPECT_FALSE(bar->hasHeightForWidth());
}

TEST(ColourSwatch, ShowsAWindowsColourValue)
{
    ColourSwatch swatch;
    swatch.resize(24, 24);
    swatch.setBackColor(0x0000FF); // red in 0x00BBGGRR
    EXPECT_EQ(swatch.backColor(), 0x0000FF);
    const QImage shot = swatch.grab().toImage();
    // Reads the centre pixel of the 24 by 24 grab.
    EXPECT_EQ(QColor(shot.pixel(12, 12)), QColor(255, 0, 0));
}

TEST(MumToolbar, EveryButtonCanBeReachedInTheMainWindowAtAnyWidth)
{
    QList<int> all;
    for (int i = 1; i <= MumToolbar::ButtonCount; ++i)
        if (!MumToolbar::isSeparator(i))
            all.append(i);
    const struct {
        int width; // 807 is the main window's first width
        bool wrap;
        bool extension;
    } cases[] = {{807, false, true}, {500, false, true}, {1600, false, false}, {807, true, false}, {500, true, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << (c.wrap ? " wrapping" : " one row"));
        Mum mum;
        MumToolbar *bar = mum.Toolbar1;
        bar->setWrappable(c.wrap);
        bar->show();
        mum.resize(c.width, 547);
        mum.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&mum));
        QCoreApplication::processEvents();
        // The bar keeps to the window, whatever its buttons need.
        EXPECT_LE(bar->width(), mum.width());
        EXPECT_EQ(bar->extensionButton()->isVisible(), c.extension);

        QList<int> reached = inSight(bar);
        const QList<int> menu = extensionEntries(bar);
        // A button both in sight and in the menu would be counted twice.
        for (int i : menu) {
            EXPECT_FALSE(reached.contains(i)) << i << " is in sight and in the menu";
            reached.append(i);
        }
        std::sort(reached.begin(), reached.end());
        // Sorted, the reached list must equal every non-separator index, so each button is
        // reachable exactly once.
        EXPECT_EQ(reached, all);
        if (c.extension) {
            // The last of the cut-off buttons at the first width: the seven Help to Key Test.
            EXPECT_TRUE(menu.contains(42));
        }
    }
}

TEST(MumToolbar, TheExtensionMenuRunsTheButtonsAsTheyStand)
{
    QWidget host;
    auto *bar = new MumToolbar(&host);
    // At 600 pixels one row cannot hold all buttons, so the extension button shows.
    bar->setGeometry(0, 0, 600, 32);
    host.resize(600, 32);
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    QCoreApplication::processEvents();
    ASSERT_TRUE(bar->extensionButton()->isVisible());
    bar->button(41)->setEnabled(false);
    bar->button(42)->setToolTip(QStringLiteral("Help topics now"));
    // The menu must show the buttons as they stand now: the disabled button and the new tooltip
    // appear in it.
    const QList<int> menu = extensionEntries(bar);
    ASSERT_TRUE(menu.contains(41) && menu.contains(42));
    QSignalSpy clicks(bar, &MumToolbar::ButtonClick);
    for (QAction *a : bar->extensionMenu()->actions()) {
        if (a->data().toInt() == 41) {
            EXPECT_FALSE(a->isEnabled());
        }
        if (a->data().toInt() == 42) {
            EXPECT_EQ(a->text(), QStringLiteral("Help topics now"));
            // Triggering the entry emits the same ButtonClick a button press would.
            a->trigger();
        }
    }
    ASSERT_EQ(clicks.size(), 1);
    EXPECT_EQ(clicks.at(0).at(0).toInt(), 42);
}
