/*
 * A child window in the main window's MDI area that reads joystick 0 on a timer and draws onto a
 * KeyTestPicture: a marker, an optional trail, centre lines coloured from each axis value, and an
 * optional dotted grid, with the position shown in status panel 1. open() loads the window once;
 * Form_Load sets the defaults, adds it as an MDI child, sizes it, and SetUpJoystickPlot queries
 * the device and starts the timer only if it answered. Whenever its sub-window becomes active it
 * installs its own menus in the main window and hides the main toolbar. Unloading stops the timer,
 * closes the port and has ToolWindows forget the window, so a later open builds a new one.
 */
#include "keytools/JoyPlot.h"

#include "editor/Editor.h"
#include "frame/Mum.h"
#include "keytools/KeyTestPicture.h"
#include "keytools/rules/JoyPlotRules.h"
#include "keytools/rules/KeyTestTimer.h"
#include "platform/Dialogs.h"
#include "platform/Help.h"
#include "platform/WinUnits.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>

namespace {
// The same key is shown on the Zoom item and matched by event() and keyPressEvent().
const QKeySequence kZoomKey(Qt::CTRL | Qt::Key_Z);

bool isZoomKey(const QKeyEvent *event)
{
    // The whole combination must match, so Ctrl+Shift+Z is not the zoom key.
    return QKeySequence(event->keyCombination()) == kZoomKey;
}
}

JoyPlot::JoyPlot()
{
    setObjectName(QStringLiteral("JoyPlot"));
    setWindowTitle(QStringLiteral("Joystick motion analayser"));
    // Closing runs closeEvent without deleting the widget; unload() deletes it through the
    // sub-window or hands it to ToolWindows::release.
    setAttribute(Qt::WA_DeleteOnClose, false);
    // Needs focus so Ctrl+Z reaches keyPressEvent.
    setFocusPolicy(Qt::StrongFocus);
    setMinimumSize(60, 60);

    PicJoy = new KeyTestPicture(this);
    PicJoy->setObjectName(QStringLiteral("PicJoy"));
    PicJoy->setBackColour(WinUnits::toQColor(0));
    PicJoy->setForeColour(WinUnits::toQColor(JoyPlotRules::Yellow));
    // A start geometry in twips; Form_Resize replaces it once the window is loaded.
    PicJoy->setGeometry(WinUnits::twipsToPixels(900), WinUnits::twipsToPixels(180), WinUnits::twipsToPixels(2955),
                        WinUnits::twipsToPixels(2835));
    JoyTimer = new KeyTestTimer(1, this);
    JoyTimer->setObjectName(QStringLiteral("JoyTimer"));
    connect(JoyTimer, &KeyTestTimer::timeout, this, &JoyPlot::JoyTimer_Timer);

    // Each top-level menu is collected in m_menus, which setChildMenus installs in the main window
    // while this child is active.
    const auto menu = [this](QMenu *&target, const char *name, const char *caption) {
        target = new QMenu(QString::fromLatin1(caption), this);
        target->setObjectName(QString::fromLatin1(name));
        target->menuAction()->setObjectName(QString::fromLatin1(name) + QStringLiteral("_Action"));
        m_menus.append(target);
    };
    const auto item = [this](QMenu *in, QAction *&target, const char *name, const char *caption, auto handler) {
        target = in->addAction(QString::fromLatin1(caption));
        target->setObjectName(QString::fromLatin1(name));
        connect(target, &QAction::triggered, this, handler);
    };
    const auto checkItem = [this](QMenu *in, QAction *&target, const char *name, const char *caption, bool checked,
                                  void (JoyPlot::*handler)()) {
        target = in->addAction(QString::fromLatin1(caption));
        target->setObjectName(QString::fromLatin1(name));
        target->setCheckable(true);
        target->setChecked(checked);
        QAction *action = target;
        // The handler owns the check mark: undo Qt's own flip first.
        connect(target, &QAction::triggered, this, [this, action, handler] {
            // Qt has already flipped the mark; reverting it lets the handler flip it exactly once,
            // so the mark is also right when keyPressEvent calls the handler directly.
            action->setChecked(!action->isChecked());
            (this->*handler)();
        });
    };

    menu(mnuFile, "mnuFile", "&File");
    item(mnuFile, mnuexit, "mnuexit", "E&xit joystick analyser", &JoyPlot::mnuexit_Click);
    menu(mnuDisplay, "mnuDisplay", "&Display options");
    item(mnuDisplay, mnuClear, "mnuClear", "&Clear", &JoyPlot::mnuClear_Click);
    mnuDisplay->addSeparator();
    // These start states match Form_Load's defaults: trail and grid on, square and zoom off.
    checkItem(mnuDisplay, mnuPlot, "mnuPlot", "&Plot", true, &JoyPlot::mnuPlot_Click);
    checkItem(mnuDisplay, mnuMaintain, "mnuMaintain", "&Maintain 1:1 ratio", false, &JoyPlot::mnuMaintain_Click);
    checkItem(mnuDisplay, mnuGrid, "mnuGrid", "Show &grid", true, &JoyPlot::mnuGrid_Click);
    mnuDisplay->addSeparator();
    checkItem(mnuDisplay, mnuZoom, "mnuZoom", "&Zoom", false, &JoyPlot::mnuZoom_Click);
    // Shown in the menu; the key itself is taken by the window (see event()), so that another
    // child's Ctrl+Z cannot make it ambiguous.
    mnuZoom->setShortcut(kZoomKey);
    mnuZoom->setShortcutContext(Qt::WidgetShortcut);
    menu(mnuWindow, "mnuWindow", "&Window");
    // The item's index, 0 to 3, goes to Mum::Arrange.
    static const char *const arrange[4] = {"&Cascade", "Tile &horizontally", "Tile &vertically", "&Arrange icons"};
    for (int i = 0; i < 4; ++i) {
        mnuArrange[i] = mnuWindow->addAction(QString::fromLatin1(arrange[i]));
        mnuArrange[i]->setObjectName(QStringLiteral("mnuArrange_%1").arg(i));
        connect(mnuArrange[i], &QAction::triggered, this, [this, i] { mnuArrange_Click(i); });
    }
    // The window list is built when the menu opens, so it names the windows open at that moment.
    connect(mnuWindow, &QMenu::aboutToShow, this, &JoyPlot::fillWindowList);
    menu(mnuHelp, "mnuHelp", "&Help");
    item(mnuHelp, mnuHelpOverview, "mnuHelpOverview", "&Overview", &JoyPlot::mnuHelpOverview_Click);
    mnuHelp->addSeparator();
    item(mnuHelp, mnuhelpSpiking, "mnuhelpSpiking", "&Spiking problems", &JoyPlot::mnuhelpSpiking_Click);
    item(mnuHelp, mnuReadMe, "mnuReadMe", "&Read me", &JoyPlot::mnuReadMe_Click);
}

JoyPlot::~JoyPlot()
{
    JoyTimer->stop();
    m_port.close();
}

QSize JoyPlot::sizeHint() const
{
    return {WinUnits::twipsToPixels(8715), WinUnits::twipsToPixels(5895)};
}

// ---- Life cycle ---------------------------------------------------------------------------------

void JoyPlot::open(const ToolRequest &)
{
    // While loaded, a repeat request does nothing, not even bring the window forward.
    if (m_loaded)
        return;
    Form_Load();
}

void JoyPlot::Form_Load()
{
    // Set first, because resizeEvent and onSubWindowActivated ignore everything until it is true,
    // and addChild already activates the window.
    m_loaded = true;
    m_showTrail = true;
    m_showGrid = true;
    // Unzoomed, both axes run over the full 0 to 65535 range.
    m_plotMax = 65535;
    m_plotMin = 0;
    Mum *mum = Mum::instance();
    // After the main window's own handler, so that these menus win.
    connect(mum->mdiArea, &QMdiArea::subWindowActivated, this, &JoyPlot::onSubWindowActivated);
    m_sub = mum->addChild(this, false);
    m_sub->resize(m_sub->sizeHint());
    // Form_Resize gives the picture its size and scale before the first drawing.
    Form_Resize();
    SetUpJoystickPlot();
    mum->mdiArea->setActiveSubWindow(m_sub);
    m_sub->raise();
}

void JoyPlot::SetUpJoystickPlot()
{
    // Stopped first so a repeat setup never polls while the device is being queried.
    JoyTimer->stop();
    m_joyResult = m_port.getDevCaps(0, m_joyCaps);
    if (m_joyResult != Joystick::NoError) {
        m_port.close();
        Dialogs::instance().message(this,
                                    QStringLiteral("I couldn't detect the joystick. Check the Windows Control Panel's "
                                                   "Game controllers or Thrustmaster's ProPanel to see what the problem is."),
                                    MsgButtons::OK, MsgIcon::Exclamation, QStringLiteral("No joystick detected"));
    }
    // The scale and centre lines are drawn even without a joystick, so the empty plot still shows
    // its axes.
    PicJoy->setScale(m_plotMin, m_plotMin, m_plotMax, m_plotMax);
    PicJoy->refresh();
    drawCentreLines(JoyPlotRules::Yellow);
    PicJoy->refresh();
    // Without a device the timer stays off and the picture stays still.
    if (m_joyResult == Joystick::NoError)
        JoyTimer->start();
}

void JoyPlot::Form_Activate()
{
    if (Mum *mum = Mum::existingInstance())
        mum->Toolbar1->hide();
}

void JoyPlot::onSubWindowActivated(QMdiSubWindow *window)
{
    // The first child is activated while it is being added, before addChild() has returned.
    if (!m_loaded || !window || window->widget() != this)
        return;
    // m_sub is taken from the activated window itself, so it is set even while addChild is still
    // running.
    m_sub = window;
    if (Mum *mum = Mum::existingInstance())
        mum->setChildMenus(m_menus);
    Form_Activate();
}

void JoyPlot::Form_Unload()
{
    // Timer and port are shut even when not loaded, so unloading from any state leaves nothing
    // polling the device.
    JoyTimer->stop();
    m_port.close();
    if (!m_loaded)
        return;
    m_loaded = false;
    if (Mum *mum = Mum::existingInstance()) {
        // Drops every connection from the MDI area to this window, including the activation
        // handler.
        disconnect(mum->mdiArea, nullptr, this, nullptr);
        mum->childUnloaded(this);
    }
    // The next opening makes a new window, even before this one is gone.
    ToolWindows::forget(this);
}

void JoyPlot::closeEvent(QCloseEvent *event)
{
    Form_Unload();
    // Accepting lets the sub-window close.
    event->accept();
}

void JoyPlot::unload()
{
    if (QMdiSubWindow *sub = m_sub) {
        // Closing the sub-window leads through closeEvent to Form_Unload; deleteLater defers
        // deletion until control is back in the event loop.
        sub->close(); // runs the close event, as the close box does
        ToolWindows::forget(this);
        sub->deleteLater(); // and with it this window
        return;
    }
    // Never added to the MDI area: unload directly and let ToolWindows release the window.
    Form_Unload();
    hide();
    ToolWindows::release(this);
}

void JoyPlot::mnuexit_Click()
{
    if (m_sub)
        m_sub->close(); // deleted once the menu that called this has returned
    else
        close();
}

// ---- Drawing ------------------------------------------------------------------------------------

void JoyPlot::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Before loading there is no sub-window and no scale to keep.
    if (m_loaded)
        Form_Resize();
}

void JoyPlot::Form_Resize()
{
    // Squaring the window resizes it again; that inner resize has nothing left to do.
    if (m_resizing)
        return;
    m_resizing = true;
    PicJoy->clear();
    // Square mode needs the sub-window; otherwise the picture fills the window.
    if (!m_keepSquare || !m_sub) {
        PicJoy->setGeometry(0, 0, width(), height());
    } else {
        const JoyPlotRules::SquareFit fit = JoyPlotRules::squareFit(m_sub->size());
        PicJoy->setGeometry(0, 0, fit.side, fit.side);
        // A maximised or minimised sub-window is first restored, then given the outer size from
        // squareFit.
        if (m_sub->isMaximized() || m_sub->isMinimized())
            m_sub->showNormal();
        m_sub->resize(fit.outer);
    }
    // After the geometry change the picture is cleared again and its scale reset before the centre
    // lines are redrawn.
    PicJoy->clear();
    PicJoy->refresh();
    PicJoy->setScale(m_plotMin, m_plotMin, m_plotMax, m_plotMax);
    // Red on resize, against yellow at setup; the timer then redraws them in the colours of the
    // current position.
    drawCentreLines(JoyPlotRules::Red);
    PicJoy->refresh();
    m_resizing = false;
}

void JoyPlot::drawCentreLines(int colour)
{
    const QColor c = WinUnits::toQColor(colour);
    PicJoy->drawLine(QLineF(JoyPlotRules::Centre, m_plotMin, JoyPlotRules::Centre, m_plotMax), c);
    PicJoy->drawLine(QLineF(m_plotMin, JoyPlotRules::Centre, m_plotMax, JoyPlotRules::Centre), c);
}

void JoyPlot::drawFigure(const QList<QLineF> &lines, int colour)
{
    const QColor c = WinUnits::toQColor(colour);
    for (const QLineF &line : lines)
        PicJoy->drawLine(line, c);
}

void JoyPlot::JoyTimer_Timer()
{
    using namespace JoyPlotRules;
    // Both fields are set before every read.
    m_joyInfo.dwSize = 52;
    m_joyInfo.dwFlags = 255;
    m_joyResult = m_port.getPosEx(0, m_joyInfo);
    if (m_joyResult != Joystick::NoError) {
        // Stopped first, so the message is shown once however long it stays open.
        JoyTimer->stop();
        m_port.close();
        const QString text =
            m_joyResult == Joystick::Unplugged
                ? QStringLiteral("I think your joystick is unplugged, or incorrectly set up under Windows. Please "
                                 "investigate further!")
                : QStringLiteral("Ooohhh....something's happened to the signal from the joystick. Please check your "
                                 "settings, close down the joystick analyser, and restart it to see if I can pick it "
                                 "up again.");
        Dialogs::instance().message(this, text, MsgButtons::OK, MsgIcon::None, QStringLiteral("Zarn"));
        return;
    }
    const QColor back = PicJoy->backColour();
    // The old marker is erased by redrawing it in the background colour; the old trail is drawn
    // back at once so the erasing does not punch holes in it.
    for (const QLineF &line : markerLines(m_markerX, m_markerY))
        PicJoy->drawLine(line, back);
    if (m_showTrail)
        drawFigure(trailLines(m_markerX, m_markerY), Blue);
    drawFigure(markerLines(m_joyInfo.dwXpos, m_joyInfo.dwYpos), Yellow);
    if (m_showTrail)
        drawFigure(trailLines(m_joyInfo.dwXpos, m_joyInfo.dwYpos), Blue);
    // Kept for the next tick's erase.
    m_markerX = m_joyInfo.dwXpos;
    m_markerY = m_joyInfo.dwYpos;
    Mum::setPanel(1, statusText(m_joyInfo.dwXpos, m_joyInfo.dwYpos));
    // Each line's colour comes from centreLineColour of the axis it marks: X for the vertical
    // line, Y for the horizontal one.
    PicJoy->drawLine(QLineF(Centre, 0, Centre, m_plotMax), WinUnits::toQColor(centreLineColour(m_joyInfo.dwXpos)));
    PicJoy->drawLine(QLineF(0, Centre, m_plotMax, Centre), WinUnits::toQColor(centreLineColour(m_joyInfo.dwYpos)));
    if (m_showGrid) {
        const QColor grid = WinUnits::toQColor(GridColour);
        // The grid is drawn last, so its dots sit on top of the marker and trail.
        for (int g : gridValues()) {
            PicJoy->drawLine(QLineF(g, 0, g, m_plotMax), grid, Qt::DotLine);
            PicJoy->drawLine(QLineF(0, g, m_plotMax, g), grid, Qt::DotLine);
        }
    }
    PicJoy->refresh();
}

// ---- Menus --------------------------------------------------------------------------------------

void JoyPlot::mnuClear_Click()
{
    // Centre lines and grid come back on the next tick; with the timer stopped the picture stays
    // empty.
    PicJoy->clear();
    PicJoy->refresh();
}

void JoyPlot::mnuPlot_Click()
{
    // checkItem has reverted Qt's own flip, so the handler flips the mark here; the same holds for
    // the handlers below.
    mnuPlot->setChecked(!mnuPlot->isChecked());
    m_showTrail = mnuPlot->isChecked();
    // Clearing starts the picture again with or without the trail.
    mnuClear_Click();
}

void JoyPlot::mnuGrid_Click()
{
    mnuGrid->setChecked(!mnuGrid->isChecked());
    m_showGrid = mnuGrid->isChecked();
    mnuClear_Click();
}

void JoyPlot::mnuMaintain_Click()
{
    mnuMaintain->setChecked(!mnuMaintain->isChecked());
    m_keepSquare = mnuMaintain->isChecked();
    // Form_Resize applies the new mode straight away, squaring the sub-window or filling it again.
    Form_Resize();
}

void JoyPlot::mnuZoom_Click()
{
    mnuZoom->setChecked(!mnuZoom->isChecked());
    // The chosen range reaches the picture through setScale in Form_Resize.
    const JoyPlotRules::Limits l = JoyPlotRules::limits(mnuZoom->isChecked());
    m_plotMin = l.min;
    m_plotMax = l.max;
    Form_Resize();
}

void JoyPlot::mnuArrange_Click(int Index)
{
    if (Mum *mum = Mum::existingInstance(); mum && mum->mdiArea)
        mum->Arrange(Index);
}

void JoyPlot::fillWindowList()
{
    if (Mum *mum = Mum::existingInstance(); mum && mum->mdiArea)
        mum->fillWindowList(mnuWindow, &m_windowListItems);
}

void JoyPlot::mnuHelpOverview_Click()
{
    Help::showContext(7021);
}

void JoyPlot::mnuhelpSpiking_Click()
{
    Help::showContext(9410);
}

void JoyPlot::mnuReadMe_Click()
{
    Dialogs::instance().message(
        this,
        QStringLiteral("Don't leave this running when you're using other parts of Zarn, as it may slow down Zarn "
                       "becuase the program is constantly reading data from the joystick. The centre lines will "
                       "change to green if the joystick is centred on that axis."),
        MsgButtons::OK, MsgIcon::Information, QStringLiteral("Be kind on your CPU"));
}

// ---- Keys ---------------------------------------------------------------------------------------

bool JoyPlot::event(QEvent *event)
{
    // Accepting the override makes Qt deliver Ctrl+Z to this window as a key press instead of
    // firing any shortcut bound to it.
    if (event->type() == QEvent::ShortcutOverride && isZoomKey(static_cast<QKeyEvent *>(event))) {
        event->accept();
        return true;
    }
    return QWidget::event(event);
}

void JoyPlot::keyPressEvent(QKeyEvent *event)
{
    if (isZoomKey(event)) {
        // mnuZoom_Click flips the check mark itself, so the menu stays in step with the key.
        mnuZoom_Click();
        return;
    }
    QWidget::keyPressEvent(event);
}
