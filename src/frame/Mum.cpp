#include "frame/Mum.h"

#include "settings/AutoDetect.h"
#include "frame/Caption.h"
#include "frame/ProgramPictures.h"
#include "frame/MumChild.h"
#include "settings/Settings.h"
#include "platform/Dialogs.h"
#include "platform/ProgramFolder.h"
#include "platform/SingleInstance.h"
#include "platform/WinUnits.h"
#include "platform/widgets/WindowPlacement.h"
#include "app/ToolWindows.h"
#include "app/AppState.h"
#include "app/ErrorTraceLog.h"

#include <QCloseEvent>
#include <QDir>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPointer>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {
Mum *s_instance = nullptr;

QList<QRect> &screensForTest()
{
    static QList<QRect> screens;
    return screens;
}

QList<QRect> availableScreens()
{
    if (!screensForTest().isEmpty())
        return screensForTest();
    QList<QRect> out;
    for (QScreen *s : QGuiApplication::screens())
        out.append(s->availableGeometry());
    return out;
}

// Numbers in the spaced form: a blank before values of zero and above; decimals kept.
QString spaced(double v)
{
    const QString n = QString::number(v, 'g', 10);
    return v >= 0 ? QLatin1Char(' ') + n : n;
}

// A stored position or size is clamped to this many twips (a million pixels) either way.
constexpr float kMaxPlacementTwips = 15.0f * (1 << 20);

const char kSecondCopy[] = "Sorry, you can only have one version of Zarn running at a time otherwise the Zarn.ini "
                           "file will get corrupted with both programs writing to it.";

// The picture and text file the options point at by default.
void completeDefaultPaths()
{
    Options &o = app().options;
    if (o.ImageFilePath.isEmpty())
        o.ImageFilePath = ProgramFolder::shippedFile(QStringLiteral("zarn.jpg"));
    if (o.TextFilePath.isEmpty())
        o.TextFilePath = ProgramFolder::shippedFile(QStringLiteral("readme.txt"));
}

// What a program folder that cannot be made means, after what stopped it.
const char kFolderNotMade[] = "\n\nZarn goes on without it: its settings, and the copies and templates it keeps "
                              "there, can't be saved until the folder can be made.";
}

PlacementDecision decidePlacement(const MumPlacement &stored, const QList<QRect> &screens)
{
    PlacementDecision d;
    if (stored.windowState != 0)
        return d;
    // Far beyond any screen, but small enough for the pixel arithmetic below; not a number is none.
    const auto pixels = [](float twips) {
        return std::isfinite(twips) ? WinUnits::twipsToPixels(qint64(std::clamp(twips, -kMaxPlacementTwips, kMaxPlacementTwips)))
                                    : 0;
    };
    const QRect r(pixels(stored.left), pixels(stored.top), pixels(stored.width), pixels(stored.height));
    if (r.width() <= 0 || r.height() <= 0)
        return d;
    // The caption strip must lie on a screen far enough to be grabbed.
    const QRect caption(r.left(), r.top(), r.width(), std::min(r.height(), 30));
    for (const QRect &s : screens) {
        const QRect seen = s.intersected(caption);
        if (seen.width() >= 40 && seen.height() >= 10 && s.contains(QPoint(s.left(), r.top()))) {
            d.maximised = false;
            // Fitted to that screen, so that a window stored larger than it stays whole on it.
            d.geometry = WindowPlacement::fitted(r, s);
            return d;
        }
    }
    return d;
}

Mum::Mum(QWidget *parent) : QMainWindow(parent)
{
    if (!s_instance)
        s_instance = this;
    setObjectName(QStringLiteral("Mum"));
    setWindowTitle(QStringLiteral("Zarn"));
    setWindowIcon(QIcon(ProgramPictures::picture(1)));
    resize(WinUnits::twipsToPixels(12105), WinUnits::twipsToPixels(8205));

    m_menuBar = new QMenuBar(this);
    setMenuBar(m_menuBar);
    mnuMumFile = new QMenu(QStringLiteral("&File"), this);
    mnuMumFile->setObjectName(QStringLiteral("mnuMumFile"));
    mnuMumAppsEditor = mnuMumFile->addAction(QStringLiteral("&Start Editor"), this, &Mum::mnuMumAppsEditor_Click);
    mnuMumAppsEditor->setObjectName(QStringLiteral("mnuMumAppsEditor"));
    mnuMumFileDivider = mnuMumFile->addSeparator();
    mnuMumFileDivider->setObjectName(QStringLiteral("mnuMumFileDivider"));
    mnuMumFileExit = mnuMumFile->addAction(QStringLiteral("E&xit Zarn"), this, &Mum::mnuMumFileExit_Click);
    mnuMumFileExit->setObjectName(QStringLiteral("mnuMumFileExit"));
    m_menuBar->addMenu(mnuMumFile);

    auto *central = new QWidget(this);
    auto *column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    Toolbar1 = new MumToolbar(central);
    Picture1 = Toolbar1->Picture1;
    mdiArea = new QMdiArea(central);
    mdiArea->setObjectName(QStringLiteral("mdiArea"));
    mdiArea->setBackground(palette().brush(QPalette::Dark)); // the application workspace colour
    ProgressBar1 = new QProgressBar(central);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setTextVisible(false);
    ProgressBar1->setMaximumHeight(14);
    ProgressBar1->hide();
    column->addWidget(Toolbar1);
    column->addWidget(mdiArea, 1);
    column->addWidget(ProgressBar1);
    setCentralWidget(central);
    StatusBar = new MumStatusBar(this);
    setStatusBar(StatusBar);
    Toolbar1->hide(); // shown while the Editor is active

    connect(Picture1, &ColourSwatch::clicked, this, &Mum::Picture1_Click);
    connect(mdiArea, &QMdiArea::subWindowActivated, this, &Mum::onSubWindowActivated);
}

Mum::~Mum()
{
    // The children close as the base class destroys them: their activations must not reach a main
    // window that is no longer one.
    disconnect(mdiArea, nullptr, this, nullptr);
    if (GradientCaption::attachedWindow() == this)
        GradientCaption::DetachGradient();
    delete m_single;
    if (s_instance == this)
        s_instance = nullptr;
}

Mum *Mum::instance()
{
    if (!s_instance)
        new Mum;
    return s_instance;
}

Mum *Mum::existingInstance()
{
    return s_instance;
}

void Mum::setPanel(int panel, const QString &text)
{
    if (s_instance && s_instance->StatusBar)
        s_instance->StatusBar->setPanelText(panel, text);
}

void Mum::setPanelTip(int panel, const QString &tip)
{
    if (s_instance && s_instance->StatusBar)
        s_instance->StatusBar->setPanelToolTip(panel, tip);
}

void Mum::setScreensForTest(const QList<QRect> &screens)
{
    screensForTest() = screens;
}

bool Mum::MDIForm_Load(const QString &commandLine)
{
    AppState &a = app();
    // 1. A second running copy would write the same settings file.
    const QString ini = ProgramFolder::file(QStringLiteral("Zarn.ini"));
    // A new program folder is made first, so that the lock goes beside Zarn.ini; one that cannot
    // be made leaves the lock to the runtime folder, and is told once, here (the settings writes
    // that then fail say nothing more).
    const bool made = ProgramFolder::make();
    m_single = new SingleInstance(QStringLiteral("zarn"), ProgramFolder::path());
    if (!m_single->tryLock()) {
        Dialogs::instance().message(nullptr, QString::fromLatin1(kSecondCopy), MsgButtons::OK, MsgIcon::Information,
                                    QStringLiteral("Exiting now ..."));
        return false;
    }
    if (!made) {
        const ProgramFolder::MakeFailure failed = *ProgramFolder::makeFailure();
        const QString text = ProgramFolder::notMadeText(failed);
        RecordError(QStringLiteral("MUM MDIForm_Load"), ErrNo::FileAccess, text, failed.systemError);
        Dialogs::instance().message(nullptr, text + QString::fromLatin1(kFolderNotMade), MsgButtons::OK,
                                    MsgIcon::Exclamation, QStringLiteral("Zarn"));
    }
    // A program folder of its own still gets the help, tips, templates and pictures; where it
    // cannot hold them they are read from beside the executables.
    QList<int> why;
    const QStringList notProvided = ProgramFolder::provideShippedFiles(&why);
    for (qsizetype i = 0; i < notProvided.size(); ++i)
        RecordError(QStringLiteral("MUM MDIForm_Load"), ErrNo::FileAccess, ProgramFolder::notProvidedText(notProvided[i]),
                    why[i]);
    // 2 to 4. The settings file and the placement.
    a.paths.IniFilePath = ini;
    GetMumPosition();
    applyPlacement();
    // 5, 6. The side-copy folders.
    a.paths.BackupPath = ProgramFolder::file(QStringLiteral("Backup/"));
    QDir().mkpath(a.paths.BackupPath);
    a.paths.RtfPath = ProgramFolder::file(QStringLiteral("Rtf/"));
    QDir().mkpath(a.paths.RtfPath);
    // 7 to 9. The option set, completed and written back at once.
    GetOptions();
    completeDefaultPaths();
    SaveOptions();
    // 10. While no files folder is set, look for an installation at every start.
    if (a.options.ProgramFilesPath.isEmpty())
        AutoDetect();
    // 11.
    a.paths.CommandLine = commandLine;
    // 13 to 16. Toolbar wrapping, the swatch, the flat style, the caption. The window is made
    // complete before it first shows: the caption changes the window's frame flags, and on a shown
    // window that means a hide and a show again, an unmap and map in quick succession that a window
    // manager can lose, leaving the window unmapped for good.
    Toolbar1->setWrappable(a.options.CanWrapToolbar != 0);
    Toolbar1->placeSwatch();
    if (a.options.FlatToolbar == 1)
        MakeFlat();
    if (a.options.GradientEffect == 1)
        GradientCaption::AttachGradient(this);
    // 12.
    show();
    // 17. The Editor.
    showEditor();
    // 18. The tip of the day.
    if (a.options.ShowTips == 1)
        ToolWindows::open(ToolId::TipOfTheDay);
    return true;
}

void Mum::applyPlacement()
{
    const PlacementDecision d = decidePlacement(m_placement, availableScreens());
    if (d.maximised) {
        WindowPlacement::maximise(this);
        return;
    }
    setWindowState(windowState() & ~Qt::WindowMaximized);
    // The stored edges are the frame's, title bar included, as they are saved.
    std::optional<QRect> area;
    for (const QRect &s : availableScreens())
        if (!area && s.contains(d.geometry.topLeft()))
            area = s;
    WindowPlacement::placeFrame(this, d.geometry, area);
}

void Mum::GetMumPosition()
{
    const auto readFloat = [&](const SettingKey &key, float &target, QString &raw) {
        // Read as text, cut to 99 characters; a value that does not convert leaves the target.
        raw = Settings::read(key).left(99);
        bool ok = false;
        const float v = raw.trimmed().toFloat(&ok);
        // Infinity and not-a-number count as missing; huge values are clamped far off screen.
        if (ok && std::isfinite(v))
            target = std::clamp(v, -kMaxPlacementTwips, kMaxPlacementTwips);
    };
    Options &o = app().options;
    // Values that do not convert stay as they were: nothing, before the first read. A width or
    // height of nothing sends the window back to the default placement.
    m_placement = MumPlacement{0, 0, 0, 0, 2};
    readFloat(SettingsKeys::MumTopAtStartup, m_placement.top, o.MumTopAtStartup);
    readFloat(SettingsKeys::MumLeftAtStartup, m_placement.left, o.MumLeftAtStartup);
    readFloat(SettingsKeys::MumWidthAtStartup, m_placement.width, o.MumWidthAtStartup);
    readFloat(SettingsKeys::MumHeightAtStartup, m_placement.height, o.MumHeightAtStartup);
    m_placement.windowState = qint16(Settings::readNumber(SettingsKeys::MumWindowstate));
    o.MumWindowstate = m_placement.windowState;
}

void Mum::SaveMumPosition()
{
    if (isMinimized())
        return;
    const QRect frame = WindowPlacement::frameGeometry(this);
    const QScreen *s = screen();
    const QSize screenSize = s ? s->geometry().size() : QSize(1 << 20, 1 << 20);
    // Where the window still has a stored value's pixels, that value is written back as it was:
    // twips that are no whole number of pixels (5000 is 333 1/3) would otherwise come back changed.
    const auto kept = [](double taken, float stored) {
        return std::isfinite(stored) && stored >= 0 &&
                       WinUnits::twipsToPixels(qint64(stored)) == WinUnits::twipsToPixels(qint64(taken))
                   ? double(stored)
                   : taken;
    };
    const double top = kept(std::max(0.0, double(WinUnits::pixelsToTwips(frame.top()))), m_placement.top);
    const double left = kept(std::max(0.0, double(WinUnits::pixelsToTwips(frame.left()))), m_placement.left);
    const double width = kept(
        std::min(WinUnits::pixelsToTwips(frame.width()), WinUnits::pixelsToTwips(screenSize.width())), m_placement.width);
    const double height = kept(
        std::min(WinUnits::pixelsToTwips(frame.height()), WinUnits::pixelsToTwips(screenSize.height())), m_placement.height);
    const int state = isMaximized() ? 2 : 0;
    using namespace SettingsKeys;
    Settings::write({Settings::entry(MumTopAtStartup, spaced(top)), Settings::entry(MumLeftAtStartup, spaced(left)),
                     Settings::entry(MumWidthAtStartup, spaced(width)), Settings::entry(MumHeightAtStartup, spaced(height)),
                     Settings::entry(MumWindowstate, state)});
}

void Mum::MDIForm_Resize()
{
    Toolbar1->placeSwatch();
}

void Mum::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    MDIForm_Resize();
}

void Mum::MDIForm_Unload()
{
    SaveMumPosition();
    GradientCaption::DetachGradient();
    ToolWindows::unload(ToolId::ColourSelector);
    ToolWindows::unload(ToolId::KeyTest);
}

void Mum::mnuMumAppsEditor_Click()
{
    showEditor();
}

void Mum::mnuMumFileExit_Click()
{
    // The caption goes first, so a refused exit leaves the standard caption.
    GradientCaption::DetachGradient();
    close();
}

void Mum::Picture1_Click()
{
        // Just below the swatch.
    const QPoint below = Picture1->mapToGlobal(QPoint(0, Picture1->height()));
    ToolWindows::open(ToolId::ColourSelector, {.at = below});
}

void Mum::MakeFlat()
{
    Toolbar1->setFlat(!Toolbar1->isFlat());
}

QList<QRect> Mum::tiledPlaces(const QRect &area, int count, bool sideBySide)
{
    QList<QRect> places;
    if (count <= 0 || area.isEmpty())
        return places;
    // Strips across the area; with many windows, strips of a grid so that none gets too thin.
    const int strips = count <= 3 ? count : int(std::ceil(std::sqrt(double(count))));
    const int perStrip = (count + strips - 1) / strips;
    int placed = 0;
    for (int s = 0; s < strips && placed < count; ++s) {
        const int inThis = std::min(perStrip, count - placed);
        for (int i = 0; i < inThis; ++i, ++placed) {
            // Along the strip i of inThis; across it s of strips.
            const int along0 = (sideBySide ? area.height() : area.width()) * i / inThis;
            const int along1 = (sideBySide ? area.height() : area.width()) * (i + 1) / inThis;
            const int across0 = (sideBySide ? area.width() : area.height()) * s / strips;
            const int across1 = (sideBySide ? area.width() : area.height()) * (s + 1) / strips;
            places.append(sideBySide ? QRect(area.left() + across0, area.top() + along0, across1 - across0, along1 - along0)
                                     : QRect(area.left() + along0, area.top() + across0, along1 - along0, across1 - across0));
        }
    }
    return places;
}

void Mum::fillWindowList(QMenu *menu, QList<QAction *> *items)
{
    for (QAction *a : std::as_const(*items))
        delete a;
    items->clear();
    const QList<QMdiSubWindow *> windows = mdiArea->subWindowList();
    if (windows.isEmpty())
        return;
    items->append(menu->addSeparator());
    int number = 0;
    for (QMdiSubWindow *w : windows) {
        QString title = w->windowTitle();
        title.replace(QLatin1Char('&'), QStringLiteral("&&"));
        QAction *item = menu->addAction(QStringLiteral("&%1 %2").arg(++number).arg(title));
        item->setObjectName(QStringLiteral("mnuWindowList_%1").arg(number));
        item->setCheckable(true);
        item->setChecked(w == mdiArea->activeSubWindow());
        QPointer<QMdiSubWindow> target(w);
        connect(item, &QAction::triggered, mdiArea, [area = mdiArea, target] {
            if (target)
                area->setActiveSubWindow(target);
        });
        items->append(item);
    }
}

QList<QRect> Mum::cascadePlaces(const QRect &area, int count, int step)
{
    QList<QRect> places;
    if (count <= 0 || area.isEmpty())
        return places;
    // Each window keeps at least two thirds of the area either way; windows beyond the steps that
    // leaves room for start again at the top left.
    step = std::max(step, 0);
    const int room = std::min(area.width() - area.width() * 2 / 3, area.height() - area.height() * 2 / 3);
    const int positions = step > 0 ? room / step + 1 : 1;
    const int used = std::min(count, positions);
    const QSize size(area.width() - (used - 1) * step, area.height() - (used - 1) * step);
    for (int i = 0; i < count; ++i) {
        const int k = i % positions;
        places.append(QRect(area.topLeft() + QPoint(k * step, k * step), size));
    }
    return places;
}

QRect Mum::arrangeArea() const
{
    QRect area = mdiArea->viewport()->rect();
    // The toolbar takes its room above the area whenever the Editor comes forward: windows arranged
    // while it is hidden keep clear of that room, so that they stay whole then.
    if (Toolbar1->isHidden() && ToolWindows::existing(ToolId::Editor)) {
        const int bar = Toolbar1->hasHeightForWidth() ? Toolbar1->heightForWidth(mdiArea->width())
                                                      : Toolbar1->sizeHint().height();
        area.setHeight(std::max(area.height() - std::max(bar, 0), 1));
    }
    return area;
}

void Mum::cascade()
{
    // From the back to the front, the active window last so that it stays in front; minimised
    // windows keep their place.
    QMdiSubWindow *active = mdiArea->activeSubWindow();
    QList<QMdiSubWindow *> windows;
    for (QMdiSubWindow *w : mdiArea->subWindowList(QMdiArea::StackingOrder))
        if (w->isVisible() && !w->isMinimized() && w != active)
            windows.append(w);
    if (active && active->isVisible() && !active->isMinimized())
        windows.append(active);
    if (windows.isEmpty())
        return;
    for (QMdiSubWindow *w : std::as_const(windows))
        w->showNormal();
    // One step is a title bar with the frame's top edge: where a normal window's content begins.
    const int step = windows.first()->widget() ? windows.first()->widget()->y() : 0;
    const QList<QRect> places = cascadePlaces(arrangeArea(), int(windows.size()), step);
    for (qsizetype i = 0; i < windows.size(); ++i) {
        windows[i]->setGeometry(places[i]);
        windows[i]->raise();
    }
    if (active)
        mdiArea->setActiveSubWindow(active);
}

void Mum::Arrange(int how)
{
    if (how == 0) {
        cascade();
        return;
    }
    if (how == 3) {
        arrangeIcons();
        return;
    }
    if (how != 1 && how != 2)
        return;
    // Tile horizontally: one above the other; tile vertically: side by side. Minimised windows
    // keep their place.
    QList<QMdiSubWindow *> windows;
    for (QMdiSubWindow *w : mdiArea->subWindowList())
        if (w->isVisible() && !w->isMinimized())
            windows.append(w);
    const QList<QRect> places = tiledPlaces(arrangeArea(), int(windows.size()), how == 2);
    for (qsizetype i = 0; i < windows.size() && i < places.size(); ++i) {
        windows[i]->showNormal();
        windows[i]->setGeometry(places[i]);
    }
}

QList<QRect> Mum::iconPlaces(const QRect &area, const QList<QSize> &sizes)
{
    // Left to right along the bottom; a row that is full starts the next one above it.
    QList<QRect> places;
    int x = area.left();
    int rowBottom = area.bottom();
    int rowHeight = 0;
    for (const QSize &size : sizes) {
        if (x > area.left() && x + size.width() - 1 > area.right()) {
            x = area.left();
            rowBottom -= rowHeight;
            rowHeight = 0;
        }
        places.append(QRect(QPoint(x, rowBottom - size.height() + 1), size));
        x += size.width();
        rowHeight = std::max(rowHeight, size.height());
    }
    return places;
}

void Mum::arrangeIcons()
{
    QList<QMdiSubWindow *> icons;
    QList<QSize> sizes;
    for (QMdiSubWindow *w : mdiArea->subWindowList())
        if (w->isVisible() && w->isMinimized()) {
            icons.append(w);
            sizes.append(w->size());
        }
    const QList<QRect> places = iconPlaces(mdiArea->viewport()->rect(), sizes);
    for (qsizetype i = 0; i < icons.size(); ++i)
        icons[i]->move(places[i].topLeft());
}

QMdiSubWindow *Mum::addChild(QWidget *child, bool maximised)
{
    for (QMdiSubWindow *sub : mdiArea->subWindowList())
        if (sub->widget() == child) {
            mdiArea->setActiveSubWindow(sub);
            return sub;
        }
    QMdiSubWindow *sub = mdiArea->addSubWindow(child);
    sub->setWindowIcon(child->windowIcon());
    if (maximised)
        sub->showMaximized();
    else
        sub->show();
    mdiArea->setActiveSubWindow(sub);
    return sub;
}

void Mum::showEditor()
{
    ToolWindows::open(ToolId::Editor);
    // Its load reads [Apps] again: a settings file that could not keep the defaults gives them
    // back empty.
    completeDefaultPaths();
}

void Mum::setChildMenus(const QList<QMenu *> &menus)
{
    for (QAction *a : m_menuBar->actions())
        m_menuBar->removeAction(a);
    if (menus.isEmpty()) {
        m_menuBar->addMenu(mnuMumFile);
        return;
    }
    for (QMenu *m : menus)
        m_menuBar->addMenu(m);
}

void Mum::childUnloaded(QWidget *child)
{
    if (child != m_lastActiveChild)
        return;
    m_lastActiveChild = nullptr;
    setChildMenus({});
}

void Mum::onSubWindowActivated(QMdiSubWindow *window)
{
    if (!window || window->widget() == m_lastActiveChild)
        return;
    m_lastActiveChild = window->widget();
    auto *child = dynamic_cast<MumChild *>(window->widget());
    setChildMenus(child ? child->childMenus() : QList<QMenu *>{});
    if (child)
        child->childActivated();
}

void Mum::closeEvent(QCloseEvent *event)
{
    if (m_unloaded) {
        event->accept();
        return;
    }
    // Asking or closing one child can unload others (the Editor's unload takes the joystick plot
    // with it), so the children are held weakly and each is looked up again before it is used.
    const auto children = [this] {
        QList<QPointer<QMdiSubWindow>> out;
        for (QMdiSubWindow *sub : mdiArea->subWindowList())
            out.append(sub);
        return out;
    };
    const auto stillOpen = [this](const QPointer<QMdiSubWindow> &sub) {
        return sub && mdiArea->subWindowList().contains(sub.data());
    };
    // Every child is asked before anything closes; one refusal keeps the whole program open.
    for (const QPointer<QMdiSubWindow> &sub : children()) {
        if (!stillOpen(sub))
            continue;
        auto *child = dynamic_cast<MumChild *>(sub->widget());
        if (child && !child->queryUnload(UnloadFromMainWindow)) {
            event->ignore();
            return;
        }
    }
    // All agreed first, so that a child closed by another one's unload does not ask again.
    const QList<QPointer<QMdiSubWindow>> subs = children();
    for (const QPointer<QMdiSubWindow> &sub : subs)
        if (auto *child = sub ? dynamic_cast<MumChild *>(sub->widget()) : nullptr)
            child->closeAgreed = true;
    for (const QPointer<QMdiSubWindow> &sub : subs)
        if (stillOpen(sub))
            sub->close();
    m_lastActiveChild = nullptr;
    MDIForm_Unload();
    m_unloaded = true;
    event->accept();
}
