// The joystick motion plot (JoyPlot): a child window of the main window that reads joystick 0's
// X and Y axes every millisecond and draws the stick's position as a marker with a trail, centre
// lines that turn green while the stick is centred, and a dotted grid, and writes the position
// into the main window's status bar. Its menus replace the main window's while it is active.
#pragma once
#include "app/ToolWindows.h"
#include "platform/Joystick.h"

#include <QWidget>

class KeyTestPicture;
class KeyTestTimer;
class QAction;
class QMdiSubWindow;
class QMenu;

class JoyPlot : public QWidget, public ToolWindow {
    Q_OBJECT
public:
    JoyPlot();
    ~JoyPlot() override;

    // ToolWindow: loads and shows the window; while it is loaded, nothing.
    void open(const ToolRequest &request) override;
    void unload() override;

    KeyTestPicture *PicJoy = nullptr;
    KeyTestTimer *JoyTimer = nullptr;
    QMenu *mnuFile = nullptr, *mnuDisplay = nullptr, *mnuWindow = nullptr, *mnuHelp = nullptr;
    QAction *mnuexit = nullptr, *mnuClear = nullptr, *mnuPlot = nullptr, *mnuMaintain = nullptr,
            *mnuGrid = nullptr, *mnuZoom = nullptr, *mnuHelpOverview = nullptr, *mnuhelpSpiking = nullptr,
            *mnuReadMe = nullptr;
    QAction *mnuArrange[4] = {};

    void Form_Load();
    void Form_Activate();
    void Form_Unload();
    void Form_Resize();
    void JoyTimer_Timer();
    void mnuexit_Click();
    void mnuClear_Click();
    void mnuPlot_Click();
    void mnuMaintain_Click();
    void mnuGrid_Click();
    void mnuZoom_Click();
    void mnuArrange_Click(int Index);
    void mnuHelpOverview_Click();
    void mnuhelpSpiking_Click();
    void mnuReadMe_Click();

    // The menus the main window shows while this window is active.
    QList<QMenu *> menuBarMenus() const { return m_menus; }
    QMdiSubWindow *subWindow() const { return m_sub; }
    bool isLoaded() const { return m_loaded; }
    double plotMin() const { return m_plotMin; }
    double plotMax() const { return m_plotMax; }
    bool showTrail() const { return m_showTrail; }
    bool showGrid() const { return m_showGrid; }
    bool keepSquare() const { return m_keepSquare; }

    QSize sizeHint() const override;

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void SetUpJoystickPlot();
    void drawCentreLines(int colour);
    void drawFigure(const QList<QLineF> &lines, int colour);
    void fillWindowList();
    void onSubWindowActivated(QMdiSubWindow *window);

    double m_plotMin = 0;
    double m_plotMax = 65535;
    bool m_showTrail = true;
    bool m_showGrid = true;
    bool m_keepSquare = false;
    double m_markerX = 0, m_markerY = 0;
    Joystick::Port m_port;
    Joystick::Info m_joyInfo;
    Joystick::Caps m_joyCaps;
    int m_joyResult = 0;

    QList<QMenu *> m_menus;
    QList<QAction *> m_windowListItems;
    QMdiSubWindow *m_sub = nullptr;
    bool m_loaded = false;
    bool m_resizing = false;
};
