// Mum, the editor's main window: the multiple-document frame that holds the Editor, with the
// toolbar, the colour swatch, the progress bar and the status bar. Its start-up is where the
// program's own work begins (single instance, folders, settings, placement) and its close is the
// last step of every orderly exit.
#pragma once
#include <QMainWindow>
#include <QRect>

#include "frame/StatusBar.h"
#include "frame/Toolbar.h"

class QAction;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QMenuBar;
class QProgressBar;
class QScreen;
class SingleInstance;

// The stored placement, in twips and the window state (0 normal, 2 maximised).
struct MumPlacement {
    float top = 0;
    float left = 0;
    float width = 13320;
    float height = 8895;
    int windowState = 2;
};

// Where the window goes for a stored placement: maximised, or a normal window at the stored
// place when that place is on one of the screens (given by their available areas, in pixels);
// a placement off every screen, or with no width or height, falls back to the defaults.
struct PlacementDecision {
    bool maximised = true;
    QRect geometry; // pixels; for a normal window
};
PlacementDecision decidePlacement(const MumPlacement &stored, const QList<QRect> &screens);

class Mum : public QMainWindow {
    Q_OBJECT
public:
    explicit Mum(QWidget *parent = nullptr);
    ~Mum() override;

    // The default instance, created on first use.
    static Mum *instance();
    static Mum *existingInstance();
    // Status-bar output for other windows; does nothing while no main window exists.
    static void setPanel(int panel, const QString &text);
    static void setPanelTip(int panel, const QString &tip);

    QMdiArea *mdiArea = nullptr;
    MumToolbar *Toolbar1 = nullptr;
    ColourSwatch *Picture1 = nullptr; // lives in the toolbar, over button 29
    QProgressBar *ProgressBar1 = nullptr;
    MumStatusBar *StatusBar = nullptr;
    QMenu *mnuMumFile = nullptr;
    QAction *mnuMumAppsEditor = nullptr, *mnuMumFileDivider = nullptr, *mnuMumFileExit = nullptr;

    // Start-up. Returns false when another copy already runs (the message has been shown and the
    // process must end at once).
    bool MDIForm_Load(const QString &commandLine = {});
    void MDIForm_Resize();
    void MDIForm_Unload();
    void mnuMumAppsEditor_Click();
    void mnuMumFileExit_Click();
    void Picture1_Click();
    void MakeFlat();
    void SaveMumPosition();
    void GetMumPosition();
    const MumPlacement &placement() const { return m_placement; }

    // Arrange(0 cascade, 1 tile horizontally, 2 tile vertically, 3 arrange icons).
    void Arrange(int how);
    // Where count child windows go when tiled over area: one above the other, or side by side.
    static QList<QRect> tiledPlaces(const QRect &area, int count, bool sideBySide);
    // Where count child windows go when cascaded over area: all the same size, a large share of
    // the area, each one step (a title bar) lower and further right than the one before.
    static QList<QRect> cascadePlaces(const QRect &area, int count, int step);
    // Where minimised child windows of the given sizes go when their icons are arranged: side by
    // side along the bottom of area, in rows upwards when one row is not wide enough.
    static QList<QRect> iconPlaces(const QRect &area, const QList<QSize> &sizes);
    // The list of child windows at the end of a Window menu ("&1 Editor", ...; the active one
    // checked): the entries of the last call, held in *items, are replaced.
    void fillWindowList(QMenu *menu, QList<QAction *> *items);
    // Puts a child window into the frame (the Editor opens maximised).
    QMdiSubWindow *addChild(QWidget *child, bool maximised);
    // Shows the Editor: its load runs when it is not loaded.
    void showEditor();
    // The frame's menu bar: the active child's menus, or the frame's own "&File".
    QMenuBar *menus() const { return m_menuBar; }
    void setChildMenus(const QList<QMenu *> &menus);
    // A child window unloaded: its menus leave the menu bar.
    void childUnloaded(QWidget *child);

    // Test hook: the screens' available areas used for placement (empty: the real screens).
    static void setScreensForTest(const QList<QRect> &screens);

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void onSubWindowActivated(QMdiSubWindow *window);
    void applyPlacement();
    void arrangeIcons();
    void cascade();
    // Where child windows are cascaded or tiled: the area as it is while the Editor is in front.
    QRect arrangeArea() const;

    QMenuBar *m_menuBar = nullptr;
    QWidget *m_lastActiveChild = nullptr;
    MumPlacement m_placement;
    SingleInstance *m_single = nullptr;
    bool m_unloaded = false;
};
