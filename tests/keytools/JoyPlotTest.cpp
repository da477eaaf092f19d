// The joystick motion plot: its rules, then the window in the main window driven by SDL2's
// virtual joystick on hand-run timers: drawing, status text, menus, unplugging, zoom, the 1:1
// ratio, repaint pacing and what a closed plot leaves behind.
#include "KeyTestSupport.h"
#include "KeyTestVirtualJoystick.h"

#include "app/ToolWindows.h"
#include "frame/Mum.h"
#include "keytools/JoyPlot.h"
#include "keytools/KeyTestPicture.h"
#include "keytools/rules/JoyPlotRules.h"
#include "platform/Dialogs.h"
#include "platform/Help.h"
#include "platform/ProgramFolder.h"
#include "platform/WinUnits.h"

#include <QAction>
#include <QDesktopServices>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

// Catches what the desktop would open.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    // Each URL passed to open, in the order it arrived; the help test reads the first two by index
    // to tell the overview page from the second topic.
    QList<QUrl> urls;
public slots:
    // The desktop services call this slot by its name, because the string "open" is given to
    // setUrlHandler, so renaming it would stop the catcher from receiving anything.
    void open(const QUrl &url) { urls.append(url); }
};

namespace {

// The boundary is a distance of under 500: 32269 and 33267 are each 499 from 32768 and stay green,
// while 32268 and 33268 are exactly 500 away and turn red. The two ends of the range are red as
// well.
TEST(JoyPlotRules, CentreLineTurnsGreenWithin500OfTheCentre)
{
    const struct {
        quint32 position;
        int colour;
    } cases[] = {{32768, JoyPlotRules::Green}, {32269, JoyPlotRules::Green}, {33267, JoyPlotRules::Green},
                 {32268, JoyPlotRules::Red},   {33268, JoyPlotRules::Red},   {0, JoyPlotRules::Red},
                 {65535, JoyPlotRules::Red}};
    // The position is streamed into each failure so the message shows which case failed.
    for (const auto &c : cases)
        EXPECT_EQ(JoyPlotRules::centreLineColour(c.position), c.colour) << c.position;
}

TEST(JoyPlotRules, LimitsStatusAndFigures)
{
    EXPECT_EQ(JoyPlotRules::limits(false).min, 0);
    EXPECT_EQ(JoyPlotRules::limits(false).max, 65535);
    // Zoomed limits are the centre plus or minus 10000: 32768 - 10000 = 22768 and 32768 + 10000 =
    // 42768.
    EXPECT_EQ(JoyPlotRules::limits(true).min, 22768);
    EXPECT_EQ(JoyPlotRules::limits(true).max, 42768);
    EXPECT_EQ(JoyPlotRules::statusText(0, 0), QStringLiteral("Joystick position: x = 0, y = 0"));
    EXPECT_EQ(JoyPlotRules::statusText(32768, 65535), QStringLiteral("Joystick position: x = 32768, y = 65535"));
    // The grid is the multiples of 8192 from 8192 to 57344, with 32768 left out; the centre has
    // its own coloured line.
    EXPECT_EQ(JoyPlotRules::gridValues(), (QList<int>{8192, 16384, 24576, 40960, 49152, 57344}));
    // The marker at (1000, 2000) has arms of 750 units. Four diamond edges run through (250, 2000)
    // and (1000, 1250), and two further lines follow them, such as the horizontal bar from 250 to
    // 1750.
    const QList<QLineF> marker = JoyPlotRules::markerLines(1000, 2000);
    ASSERT_EQ(marker.size(), 6);
    EXPECT_EQ(marker[0], QLineF(250, 2000, 1000, 1250));
    EXPECT_EQ(marker[3], QLineF(1000, 2750, 250, 2000)); // the diamond is closed
    EXPECT_EQ(marker[4], QLineF(250, 2000, 1750, 2000));
    // A trail mark is a cross with arms of 150 units on each side of the point.
    EXPECT_EQ(JoyPlotRules::trailLines(0, 0), (QList<QLineF>{QLineF(-150, 0, 150, 0), QLineF(0, -150, 0, 150)}));
    // The side is the smaller of the two dimensions and the fitted size is a square of that side,
    // so both 400x300 and 300x400 become 300x300.
    const struct {
        QSize outer;
        int side;
        QSize square;
    } fits[] = {{{400, 300}, 300, {300, 300}}, {{300, 400}, 300, {300, 300}}, {{250, 250}, 250, {250, 250}}};
    for (const auto &f : fits) {
        const auto fit = JoyPlotRules::squareFit(f.outer);
        EXPECT_EQ(fit.side, f.side);
        EXPECT_EQ(fit.outer, f.square);
    }
}

// ---- The window -----------------------------------------------------------------------------------

QColor pixel(const JoyPlot *plot, double x, double y)
{
    // Maps stick units to image pixels and clamps the result into the image, so edge values such
    // as 0 or 65535 never read outside it.
    const QPointF p = plot->PicJoy->toPixels(x, y);
    const QImage &image = plot->PicJoy->image();
    const QPoint at(qBound(0, int(p.x()), image.width() - 1), qBound(0, int(p.y()), image.height() - 1));
    return image.pixelColor(at);
}

// Turns a Windows colour value into a QColor, so that pixels can be compared with the rule
// constants and with win(0), the colour a cleared field shows in these tests.
QColor win(int colour)
{
    return WinUnits::toQColor(colour);
}

class JoyPlotWindow : public ::testing::Test {
protected:
    // The tests expect to read only the virtual stick's positions, so they skip on a machine with
    // a real controller attached. The main window is a single instance shared by every test.
    void SetUp() override
    {
        if (!VirtualJoystick::noRealDevices())
            GTEST_SKIP() << "a controller is plugged into this machine";
        mum = Mum::instance();
        mum->show();
    }
    void TearDown() override
    {
        // Unloads the plot and delivers the deferred deletes so the next openPlot builds a new
        // window. It also removes any injected clock, because the pacing test's clock lambda
        // refers to a local of that test.
        ToolWindows::unload(ToolId::JoyPlot);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        KeyTestPicture::setClock(nullptr);
    }
    // Opens the plot the same way the menu does and returns the loaded instance. The dynamic_cast
    // yields null when no JoyPlot is loaded, which each test checks with ASSERT_TRUE.
    JoyPlot *openPlot()
    {
        ToolWindows::open(ToolId::JoyPlot);
        return dynamic_cast<JoyPlot *>(ToolWindows::existing(ToolId::JoyPlot));
    }

    KeyToolsEnvironment environment;
    // Records messages and questions instead of showing boxes; the tests read its lists to check
    // what a real user would have seen.
    ScriptedDialogs dialogs;
    Mum *mum = nullptr;
};

TEST_F(JoyPlotWindow, OpensAsAChildWithItsMenusAndPlotsTheStick)
{
    VirtualJoystick stick;
    ASSERT_TRUE(stick.ok());
    // The stick is centred before opening, so the first tick reads 32768 on both axes.
    stick.setStick(32768, 32768);
    JoyPlot *plot = openPlot();
    ASSERT_TRUE(plot);
    EXPECT_TRUE(dialogs.messages().isEmpty());
    ASSERT_TRUE(plot->subWindow());
    EXPECT_EQ(plot->subWindow()->mdiArea(), mum->mdiArea);
    EXPECT_EQ(plot->windowTitle(), QStringLiteral("Joystick motion analayser"));
    EXPECT_EQ(mum->mdiArea->activeSubWindow(), plot->subWindow());
    QStringList bar;
    for (QAction *a : mum->menus()->actions())
        bar.append(a->text());
    EXPECT_EQ(bar, (QStringList{"&File", "&Display options", "&Window", "&Help"}));
    EXPECT_FALSE(mum->Toolbar1->isVisible());
    EXPECT_TRUE(plot->JoyTimer->isActive());
    EXPECT_EQ(plot->JoyTimer->interval(), 1);
    EXPECT_TRUE(plot->mnuPlot->isChecked());
    EXPECT_TRUE(plot->mnuGrid->isChecked());
    EXPECT_FALSE(plot->mnuZoom->isChecked());

    // Choosing the menu again while it is loaded does nothing.
    ToolWindows::open(ToolId::JoyPlot);
    // Opening a second time must not add a second sub-window for the same plot.
    EXPECT_EQ(mum->mdiArea->subWindowList().count(plot->subWindow()), 1);

    // fire() runs one poll tick directly instead of waiting for the 1 ms interval.
    plot->JoyTimer->fire();
    EXPECT_EQ(mum->StatusBar->panelText(1), QStringLiteral("Joystick position: x = 32768, y = 32768"));
    // (32768, 10000) lies on the vertical centre line, well away from the marker, and (10000,
    // 32768) lies on the horizontal one.
    EXPECT_EQ(pixel(plot, 32768, 10000), win(JoyPlotRules::Green));
    EXPECT_EQ(pixel(plot, 10000, 32768), win(JoyPlotRules::Green));

    // At 32268 the vertical line is red, the horizontal one stays green at 33267.
    stick.setStick(32268, 33267);
    plot->JoyTimer->fire();
    // x = 32268 is 500 from the centre, so the vertical line turns red; y = 33267 is only 499
    // away, so the horizontal line stays green.
    EXPECT_EQ(pixel(plot, 32768, 10000), win(JoyPlotRules::Red));
    EXPECT_EQ(pixel(plot, 10000, 32768), win(JoyPlotRules::Green));

    // The top left corner; the marker there is yellow, the old one erased but its trail kept.
    stick.setStick(0, 0);
    plot->JoyTimer->fire();
    EXPECT_EQ(mum->StatusBar->panelText(1), QStringLiteral("Joystick position: x = 0, y = 0"));
    // At (0, 0) the marker's horizontal arm reaches to 750, so the point at x = 500 lies on it.
    EXPECT_EQ(pixel(plot, 500, 0), win(JoyPlotRules::Yellow));
    EXPECT_EQ(pixel(plot, 32268 + 600, 33267), win(0)); // the old marker's arm, erased
    // A point 100 units along lies inside the trail cross's 150-unit arm, so the trail left at the
    // old position shows blue.
    EXPECT_EQ(pixel(plot, 32268 + 100, 33267), win(JoyPlotRules::Blue));
}

TEST_F(JoyPlotWindow, TrailAndGridCommandsClearTheField)
{
    VirtualJoystick stick;
    ASSERT_TRUE(stick.ok());
    stick.setStick(10000, 10000);
    JoyPlot *plot = openPlot();
    ASSERT_TRUE(plot);
    plot->JoyTimer->fire();
    stick.setStick(50000, 50000);
    plot->JoyTimer->fire();
    // After the second tick the first position holds only its blue trail cross.
    EXPECT_EQ(pixel(plot, 10000 + 100, 10000), win(JoyPlotRules::Blue));

    // Turning the trail off clears the field at once, not at the next tick.
    plot->mnuPlot->trigger();
    EXPECT_FALSE(plot->mnuPlot->isChecked());
    EXPECT_FALSE(plot->showTrail());
    EXPECT_EQ(pixel(plot, 10000 + 100, 10000), win(0)); // cleared
    stick.setStick(20000, 20000);
    plot->JoyTimer->fire();
    EXPECT_EQ(pixel(plot, 20000, 20000), win(JoyPlotRules::Yellow)); // the marker, no trail mark over it
    stick.setStick(30000, 20000);
    plot->JoyTimer->fire();
    EXPECT_EQ(pixel(plot, 20000, 20000), win(0)); // no cross left where it was

    // With the grid off, the next tick redraws the field without grid lines. The column at x =
    // 8192, the first grid value, is scanned to find them.
    plot->mnuGrid->trigger();
    EXPECT_FALSE(plot->showGrid());
    plot->JoyTimer->fire();
    bool gridSeen = false;
    for (int y = 0; y < 65535; y += 500)
        gridSeen |= pixel(plot, 8192, y) == win(JoyPlotRules::GridColour);
    EXPECT_FALSE(gridSeen);
    plot->mnuGrid->trigger();
    plot->JoyTimer->fire();
    // gridSeen is still false here, so a true result can only come from this second scan, which
    // uses a finer step.
    for (int y = 0; y < 65535; y += 200)
        gridSeen |= pixel(plot, 8192, y) == win(JoyPlotRules::GridColour);
    EXPECT_TRUE(gridSeen);
}

TEST_F(JoyPlotWindow, ZoomShowsTheFieldAroundTheCentre)
{
    VirtualJoystick stick;
    ASSERT_TRUE(stick.ok());
    stick.setStick(32768, 32768);
    JoyPlot *plot = openPlot();
    ASSERT_TRUE(plot);
    plot->mnuZoom->trigger();
    EXPECT_TRUE(plot->mnuZoom->isChecked());
    EXPECT_EQ(plot->plotMin(), 22768);
    EXPECT_EQ(plot->plotMax(), 42768);
    const QSize size = plot->PicJoy->size();
    // The left edge is the zoomed minimum and the bottom edge is the zoomed maximum, so larger y
    // values are drawn lower.
    EXPECT_EQ(plot->PicJoy->toPixels(22768, 42768), QPointF(0, size.height()));
    EXPECT_EQ(plot->PicJoy->toPixels(32768, 32768), QPointF(size.width() / 2.0, size.height() / 2.0));
    plot->JoyTimer->fire();
    // 25000 lies inside the zoomed range of 22768 to 42768, so both centre lines are still in
    // view.
    EXPECT_EQ(pixel(plot, 32768, 25000), win(JoyPlotRules::Green));
    EXPECT_EQ(pixel(plot, 25000, 32768), win(JoyPlotRules::Green));
    plot->mnuZoom->trigger();
    EXPECT_EQ(plot->plotMin(), 0);
    EXPECT_EQ(plot->plotMax(), 65535);
}

TEST_F(JoyPlotWindow, CtrlZZoomsEvenWhenAnotherWindowHasTheSameShortcut)
{
    VirtualJoystick stick;
    ASSERT_TRUE(stick.ok());
    // The main window gets its own Ctrl+Z action. The test checks that the plot's zoom takes the
    // key and the undo counter stays at zero.
    QAction undo(QStringLiteral("Undo"));
    undo.setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    mum->addAction(&undo);
    int undone = 0;
    QObject::connect(&undo, &QAction::triggered, [&] { ++undone; });
    JoyPlot *plot = openPlot();
    ASSERT_TRUE(plot);
    // The main window is activated and the plot focused so that the key event reaches the plot.
    mum->activateWindow();
    plot->setFocus();
    QTest::keyClick(plot, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(plot->mnuZoom->isChecked());
    EXPECT_EQ(undone, 0);
    // undo is a local of this test but the main window outlives it, so the action must be removed
    // before it is destroyed.
    mum->removeAction(&undo);
}

TEST_F(JoyPlotWindow, UnpluggingStopsThePollWithOneMessage)
{
    auto stick = std::make_unique<VirtualJoystick>();
    ASSERT_TRUE(stick->ok());
    stick->setStick(1000, 2000);
    // A QPointer turns null when the plot is deleted, which the test checks later.
    QPointer<JoyPlot> plot = openPlot();
    ASSERT_TRUE(plot);
    plot->JoyTimer->fire();
    stick->unplug();
    // Two ticks after the unplug still produce only one message, because the first failing tick
    // stops the timer.
    plot->JoyTimer->fire();
    plot->JoyTimer->fire();
    EXPECT_EQ(dialogs.messages(),
              QStringList{QStringLiteral("I think your joystick is unplugged, or incorrectly set up under Windows. "
                                         "Please investigate further!")});
    EXPECT_EQ(dialogs.asked().last().title, QStringLiteral("Zarn"));
    EXPECT_FALSE(plot->JoyTimer->isActive());
    // The failing tick also closes the joystick port.
    EXPECT_EQ(Joystick::Port::openPorts(), 0);
    // The status bar keeps the last position that was read successfully.
    EXPECT_EQ(mum->StatusBar->panelText(1), QStringLiteral("Joystick position: x = 1000, y = 2000"));

    // Plugged in again: nothing until the plot is opened anew.
    VirtualJoystick again;
    ASSERT_TRUE(again.ok());
    again.setStick(4000, 5000);
    // Firing the stopped timer by hand neither restarts the poll nor reads the new stick.
    plot->JoyTimer->fire();
    EXPECT_FALSE(plot->JoyTimer->isActive());
    plot->mnuexit->trigger();
    // The exit command only schedules the deletion; delivering DeferredDelete carries it out so
    // the QPointer becomes null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(plot);
    JoyPlot *reopened = openPlot();
    ASSERT_TRUE(reopened);
    reopened->JoyTimer->fire();
    EXPECT_EQ(mum->StatusBar->panelText(1), QStringLiteral("Joystick position: x = 4000, y = 5000"));
    // The reopened plot finds the new stick without another message, so the total stays at one.
    EXPECT_EQ(dialogs.messages().size(), 1);
}

TEST_F(JoyPlotWindow, NoJoystickAtLoadLeavesTheFieldIdle)
{
    // No VirtualJoystick is created and SetUp has ruled out real ones, so no stick is present at
    // load.
    JoyPlot *plot = openPlot();
    ASSERT_TRUE(plot);
    ASSERT_EQ(dialogs.asked().size(), 1);
    EXPECT_EQ(dialogs.asked()[0].text,
              QStringLiteral("I couldn't detect the joystick. Check the Windows Control Panel's Game controllers or "
                             "Thrustmaster's ProPanel to see what the problem is."));
    EXPECT_EQ(dialogs.asked()[0].title, QStringLiteral("No joystick detected"));
    EXPECT_EQ(dialogs.asked()[0].icon, MsgIcon::Exclamation);
    // The poll never starts, but the window stays loaded.
    EXPECT_FALSE(plot->JoyTimer->isActive());
    EXPECT_TRUE(plot->isLoaded());
    // The field with its centre lines, drawn by the set-up in the fore colour.
    EXPECT_EQ(pixel(plot, 32768, 10000), win(JoyPlotRules::Yellow));
    EXPECT_EQ(pixel(plot, 10000, 32768), win(JoyPlotRules::Yellow));
}

TEST_F(JoyPlotWindow, AThousandTicksInASecondRepaintAtMostSixtyTimes)
{
    VirtualJoystick stick;
    ASSERT_TRUE(stick.ok());
    qint64 fakeNow = 0;
    // The repaint pacing reads this clock instead of real time; the lambda refers to fakeNow,
    // which TearDown stops it from using.
    KeyTestPicture::setClock([&] { return fakeNow; });
    JoyPlot *plot = openPlot();
    ASSERT_TRUE(plot);
    // The paints from opening are let through first, and then the clock moves on by 1000 ms, so
    // none of them fall into the count.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(mum));
    QCoreApplication::processEvents();
    fakeNow = 1000;
    QCoreApplication::processEvents();

    // Counts paint events reaching the picture; returning false lets each paint go ahead.
    struct PaintCounter : QObject {
        int paints = 0;
        bool eventFilter(QObject *, QEvent *e) override
        {
            if (e->type() == QEvent::Paint)
                ++paints;
            return false;
        }
    } counter;
    plot->PicJoy->installEventFilter(&counter);
    // 1000 ticks 1 ms apart make one second of fake time. Each tick moves the stick 60 units, so x
    // runs from 0 to 59940 and y from 65535 down to 5595. Sixty paints allow about one every 16.7
    // ms.
    for (int tick = 0; tick < 1000; ++tick) {
        fakeNow = 1000 + tick;
        stick.setStick(tick * 60, 65535 - tick * 60);
        plot->JoyTimer->fire();
        // Events are delivered after each tick so any repaint scheduled for it can happen;
        // otherwise the requests would merge into one paint and the upper bound would be met
        // without any pacing.
        QCoreApplication::processEvents();
    }
    QCoreApplication::processEvents();
    EXPECT_GT(counter.paints, 0);
    EXPECT_LE(counter.paints, 60);
    // The counter is a local, so the filter is removed before it goes.
    plot->PicJoy->removeEventFilter(&counter);
}

TEST_F(JoyPlotWindow, MaintainRatioSquaresAMaximisedWindow)
{
    VirtualJoystick stick;
    ASSERT_TRUE(stick.ok());
    JoyPlot *plot = openPlot();
    ASSERT_TRUE(plot);
    // A 900x700 main window makes the maximised child clearly not square before the ratio is
    // turned on.
    mum->resize(900, 700);
    plot->subWindow()->showMaximized();
    QCoreApplication::processEvents();
    plot->mnuMaintain->trigger();
    EXPECT_TRUE(plot->keepSquare());
    QMdiSubWindow *sub = plot->subWindow();
    // Turning the ratio on takes the window out of the maximised state so it can be squared.
    EXPECT_FALSE(sub->isMaximized());
    EXPECT_EQ(sub->width(), sub->height());
    EXPECT_EQ(plot->PicJoy->width(), plot->PicJoy->height());
    // Later resizes keep it square, each without recursing.
    sub->resize(420, 300);
    // With the ratio on, a 420x300 request still ends up square.
    EXPECT_EQ(sub->width(), sub->height());
    plot->mnuMaintain->trigger();
    sub->resize(420, 300);
    // With the ratio off again, the requested size is kept exactly and the picture fills the whole
    // plot.
    EXPECT_EQ(sub->size(), QSize(420, 300));
    EXPECT_EQ(plot->PicJoy->size(), plot->size());
}

TEST_F(JoyPlotWindow, ClosedPlotLeavesNoTimerAndNoDevice)
{
    VirtualJoystick stick;
    ASSERT_TRUE(stick.ok());
    // Each pass closes the plot another way: the unload call, the sub-window's close box, and the
    // exit menu.
    for (int way = 0; way < 3; ++way) {
        QPointer<JoyPlot> plot = openPlot();
        ASSERT_TRUE(plot);
        // The timer may be deleted along with the plot, so a QPointer is used; the check
        // afterwards accepts either a deleted timer or a stopped one.
        QPointer<KeyTestTimer> timer = plot->JoyTimer;
        ASSERT_TRUE(timer->isActive());
        EXPECT_EQ(Joystick::Port::openPorts(), 1);
        if (way == 0)
            ToolWindows::unload(ToolId::JoyPlot); // the Editor's unload
        else if (way == 1)
            plot->subWindow()->close(); // the close box
        else
            plot->mnuexit->trigger();
        EXPECT_TRUE(!timer || !timer->isActive()) << way;
        EXPECT_EQ(Joystick::Port::openPorts(), 0) << way;
        EXPECT_EQ(ToolWindows::existing(ToolId::JoyPlot), nullptr) << way;
        // Delivers the pending deletes so the plot's QPointer becomes null.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(plot) << way;
        // The main window's own menu is back.
        ASSERT_FALSE(mum->menus()->actions().isEmpty());
        EXPECT_EQ(mum->menus()->actions().first()->text(), QStringLiteral("&File"));
    }
    // After the plot has closed three times, no other handle to the virtual device remains open.
    stick.unplug();
    EXPECT_FALSE(stick.openElsewhere());
}

TEST_F(JoyPlotWindow, WindowMenuTilesInRowsOrColumnsAndListsTheChildren)
{
    QWidget *other = new QWidget;
    // The & in the title is doubled in the window list, "R&&D notes", so it does not act as a
    // mnemonic there.
    other->setWindowTitle(QStringLiteral("R&D notes"));
    QMdiSubWindow *otherSub = mum->addChild(other, false);
    JoyPlot *plot = openPlot();
    ASSERT_TRUE(plot);
    mum->resize(900, 700);
    QCoreApplication::processEvents();
    // The viewport rectangle is the space the tiled windows must fill exactly, with no gaps.
    const QRect area = mum->mdiArea->viewport()->rect();

    plot->mnuArrange[2]->trigger(); // side by side
    EXPECT_EQ(plot->subWindow()->height(), area.height());
    EXPECT_EQ(otherSub->height(), area.height());
    EXPECT_EQ(plot->subWindow()->width() + otherSub->width(), area.width());

    plot->mnuArrange[1]->trigger(); // one above the other
    EXPECT_EQ(plot->subWindow()->width(), area.width());
    EXPECT_EQ(plot->subWindow()->height() + otherSub->height(), area.height());

    // Emitting aboutToShow rebuilds the list of children without opening the menu.
    emit plot->mnuWindow->aboutToShow();
    QStringList entries;
    for (QAction *a : plot->mnuWindow->actions())
        if (!a->isSeparator())
            entries.append(a->text());
    // The four fixed commands come first, followed by one numbered entry for each child: the notes
    // window first, then the plot.
    EXPECT_EQ(entries, (QStringList{"&Cascade", "Tile &horizontally", "Tile &vertically", "&Arrange icons",
                                    "&1 R&&D notes", "&2 Joystick motion analayser"}));
    // The main window outlives the test, so the extra child is removed here.
    delete otherSub;
}

TEST_F(JoyPlotWindow, HelpAndReadMe)
{
    JoyPlot *plot = openPlot();
    ASSERT_TRUE(plot);
    // Clears the no-joystick message from opening, so only the read-me box is counted.
    dialogs.clear();
    plot->mnuReadMe->trigger();
    ASSERT_EQ(dialogs.asked().size(), 1);
    EXPECT_EQ(dialogs.asked()[0].title, QStringLiteral("Be kind on your CPU"));
    EXPECT_EQ(dialogs.asked()[0].icon, MsgIcon::Information);
    EXPECT_TRUE(dialogs.asked()[0].text.startsWith(QStringLiteral("Don't leave this running")));
    EXPECT_TRUE(dialogs.asked()[0].text.contains(QStringLiteral("becuase the program")));

    // The two help topics open our own pages.
    ProgramFolder::setOverride(QStringLiteral(ZARN_PROGRAM_DIR "/"));
    UrlCatcher catcher;
    // File URLs go to the catcher instead of the desktop. The handler and the override are both
    // reset afterwards so that later tests open files normally.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &catcher, "open");
    plot->mnuHelpOverview->trigger();
    plot->mnuhelpSpiking->trigger();
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    ProgramFolder::setOverride(QString());
    ASSERT_EQ(catcher.urls.size(), 2);
    EXPECT_TRUE(catcher.urls[0].toLocalFile().endsWith(QStringLiteral("/help/7021.html")));
    EXPECT_TRUE(catcher.urls[1].toLocalFile().endsWith(QStringLiteral("/help/9410.html")));
}

}

#include "JoyPlotTest.moc"
