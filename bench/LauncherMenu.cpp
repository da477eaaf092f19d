// The Launcher with 1,000, 10,000 and 100,000 games in Zarn.ini (and 5,000, the longest list its
// Games submenu shows as items, for the menu), three starts per row.
// LauncherWithGames: the real program, from its start until its icon is in the notification area.
// The notification area is a stand-in in this program: it owns the X tray selection
// (_NET_SYSTEM_TRAY_S0), docks the icon window the Launcher asks it to and maps it at a known
// place. Without a session bus the Launcher uses this tray, so no menu is exported over D-Bus.
// LauncherMenuWithGames: the Launcher's form in a process of its own, from its start until its
// menu is open after a click on the icon, a later click's menu, the first opening of the Games
// submenu, and a later one.
#include "launcher/FormIconInTray.h"
#include "platform/ProgramFolder.h"
#include "platform/widgets/LongMenu.h"
#include "support/ChildRuns.h"

#include <QApplication>
#include <QCoreApplication>
#include <QMenu>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <cstdio>
#include <sys/select.h>
#include <optional>

namespace {

// The games the Games submenu shows: its items, or the rows of its box for a long list.
qsizetype shownGames(const FormIconInTray &form)
{
    return form.gameRows->isShown() ? form.gameRows->count() : form.mnuGames->actions().size() - 1;
}

constexpr int TrayX = 40, TrayY = 40, IconSize = 24;
constexpr qint64 Patience = 120000; // ms: far beyond any start measured

class StandInTray {
public:
    StandInTray()
    {
        m_dpy = XOpenDisplay(nullptr);
        if (!m_dpy)
            return;
        const int screen = DefaultScreen(m_dpy);
        m_root = RootWindow(m_dpy, screen);
        XSetWindowAttributes attrs{};
        attrs.override_redirect = True;
        attrs.background_pixel = WhitePixel(m_dpy, screen);
        m_tray = XCreateWindow(m_dpy, m_root, TrayX, TrayY, IconSize * 4, IconSize, 0, CopyFromParent, InputOutput,
                               CopyFromParent, CWOverrideRedirect | CWBackPixel, &attrs);
        XSelectInput(m_dpy, m_tray, SubstructureNotifyMask);
        XSelectInput(m_dpy, m_root, SubstructureNotifyMask);
        XMapRaised(m_dpy, m_tray);
        m_opcode = XInternAtom(m_dpy, "_NET_SYSTEM_TRAY_OPCODE", False);
        const Atom selection = XInternAtom(m_dpy, QByteArray("_NET_SYSTEM_TRAY_S" + QByteArray::number(screen)), False);
        XSetSelectionOwner(m_dpy, selection, m_tray, CurrentTime);
        const long orientation = 0; // horizontal
        XChangeProperty(m_dpy, m_tray, XInternAtom(m_dpy, "_NET_SYSTEM_TRAY_ORIENTATION", False), XA_CARDINAL, 32,
                        PropModeReplace, reinterpret_cast<const unsigned char *>(&orientation), 1);
        XEvent manager{};
        manager.xclient.type = ClientMessage;
        manager.xclient.window = m_root;
        manager.xclient.message_type = XInternAtom(m_dpy, "MANAGER", False);
        manager.xclient.format = 32;
        manager.xclient.data.l[0] = CurrentTime;
        manager.xclient.data.l[1] = long(selection);
        manager.xclient.data.l[2] = long(m_tray);
        XSendEvent(m_dpy, m_root, False, StructureNotifyMask, &manager);
        XSync(m_dpy, False);
        m_ok = XGetSelectionOwner(m_dpy, selection) == m_tray;
    }
    ~StandInTray()
    {
        if (m_dpy) {
            XDestroyWindow(m_dpy, m_tray);
            XCloseDisplay(m_dpy);
        }
    }
    bool ok() const { return m_ok; }

    // Until an icon asks to be docked: docks and maps it; its window, or none after the time-out.
    std::optional<Window> waitForIcon(const QElapsedTimer &since)
    {
        XEvent e;
        while (next(e, since)) {
            if (e.type == ClientMessage && e.xclient.message_type == m_opcode && e.xclient.data.l[1] == 0) {
                const Window icon = Window(e.xclient.data.l[2]);
                XSelectInput(m_dpy, icon, StructureNotifyMask);
                XReparentWindow(m_dpy, icon, m_tray, 0, 0);
                XResizeWindow(m_dpy, icon, IconSize, IconSize);
                XMapRaised(m_dpy, icon);
                XSync(m_dpy, False);
                return icon;
            }
        }
        return std::nullopt;
    }
    // Until the icon window is mapped in the tray.
    bool waitForMapped(Window icon, const QElapsedTimer &since)
    {
        XWindowAttributes a;
        if (XGetWindowAttributes(m_dpy, icon, &a) && a.map_state == IsViewable)
            return true;
        XEvent e;
        while (next(e, since))
            if (e.type == MapNotify && e.xmap.window == icon)
                return true;
        return false;
    }
    void drain()
    {
        while (XPending(m_dpy)) {
            XEvent e;
            XNextEvent(m_dpy, &e);
        }
    }

private:
    bool next(XEvent &e, const QElapsedTimer &since)
    {
        while (!XPending(m_dpy)) {
            if (since.elapsed() > Patience)
                return false;
            fd_set fds;
            FD_ZERO(&fds);
            const int fd = ConnectionNumber(m_dpy);
            FD_SET(fd, &fds);
            timeval tv{0, 50000};
            select(fd + 1, &fds, nullptr, nullptr, &tv);
        }
        XNextEvent(m_dpy, &e);
        return true;
    }

    Display *m_dpy = nullptr;
    Window m_root = 0, m_tray = 0;
    Atom m_opcode = 0;
    bool m_ok = false;
};

void writeGames(const QString &path, int count)
{
    QByteArray ini = "[FileLocations]\r\nB50LoadPath=/opt/tm/load.exe\r\nCandCCPath=/opt/tm/cc.exe\r\n[Games]\r\n";
    ini += "GameArrayNum= " + QByteArray::number(count) + "\r\n";
    for (int n = 1; n <= count; ++n) {
        const QByteArray k = QByteArray::number(n);
        ini += "GameName" + k + "=Game number " + k + "\r\nGamePath" + k + "=/games/g" + k + "/run -x\r\nGameDIRPath" + k
            + "=/games/g" + k + "\r\nGameJF" + k + "=/games/g" + k + "/stick.b50\r\nGameUseJF" + k + "= 0\r\n";
    }
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(ini);
}

struct Figures {
    double icon = 0;
};

std::optional<Figures> oneStart(StandInTray &tray, const QString &home)
{
    // A fresh program folder: no lock of an earlier start is left in it.
    QDir(home).removeRecursively();
    QDir().mkpath(home);
    QFile::copy(home + QStringLiteral(".ini"), home + QStringLiteral("/Zarn.ini"));
    QProcess launcher;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("ZARN_HOME"), home);
    env.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    launcher.setProcessEnvironment(env);
    launcher.setProcessChannelMode(QProcess::ForwardedChannels);
    tray.drain();
    QElapsedTimer t;
    t.start();
    launcher.start(QCoreApplication::applicationDirPath() + QStringLiteral("/../bin/launcher"), {});
    std::optional<Figures> result;
    auto stop = qScopeGuard([&] {
        launcher.terminate();
        if (!launcher.waitForFinished(10000))
            launcher.kill();
        launcher.waitForFinished(10000);
    });
    const std::optional<Window> icon = tray.waitForIcon(t);
    if (!icon || !tray.waitForMapped(*icon, t)) {
        std::fprintf(stderr, "no icon was docked\n");
        return result;
    }
    Figures f;
    f.icon = double(t.nsecsElapsed()) / 1e6;
    result = f;
    return result;
}

void LauncherWithGames(benchmark::State &state)
{
    StandInTray tray;
    if (!tray.ok()) {
        state.SkipWithError("no X display, or another notification area owns it");
        return;
    }
    QTemporaryDir dir;
    const QString home = dir.path() + QStringLiteral("/home");
    writeGames(home + QStringLiteral(".ini"), int(state.range(0)));
    QList<double> icon;
    for (auto _ : state) {
        for (int run = 0; run < 3; ++run) {
            const std::optional<Figures> f = oneStart(tray, home);
            if (!f) {
                state.SkipWithError("the icon or the menu did not show");
                return;
            }
            icon << f->icon;
        }
        QList<double> m = icon;
        std::sort(m.begin(), m.end());
        state.SetIterationTime(m[m.size() / 2] / 1000.0);
    }
    auto report = [&](const char *name, QList<double> v) {
        std::sort(v.begin(), v.end());
        state.counters[std::string(name) + "_min_ms"] = v.first();
        state.counters[std::string(name) + "_median_ms"] = v[v.size() / 2];
    };
    report("icon", icon);
}
BENCHMARK(LauncherWithGames)->Arg(1000)->Arg(10000)->Arg(100000)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

// A notification area that opens the menu where the desktop would.
class MenuTray : public TrayHost {
public:
    bool isAvailable() const override { return true; }
    void add(const QIcon &, const QString &, QMenu *) override {}
    void remove() override {}
    void popUp(QMenu *menu) override { menu->popup(QPoint(TrayX, TrayY + IconSize)); }
};

double since(const QElapsedTimer &t)
{
    return double(t.nsecsElapsed()) / 1e6;
}

// Until the menu is shown and the events its opening brought are handled.
bool waitShown(QMenu *menu)
{
    QElapsedTimer t;
    t.start();
    while (!menu->isVisible() && t.elapsed() < Patience)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    QApplication::processEvents();
    return menu->isVisible();
}

// Until the hidden menus have given the focus back: an activation change still on its way would
// close the next menu as soon as it shows.
void waitHidden()
{
    QElapsedTimer t;
    t.start();
    QApplication::processEvents();
    while (QGuiApplication::focusWindow() && t.elapsed() < Patience)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
}

int menuChild(int games)
{
    QTemporaryDir dir;
    writeGames(dir.path() + QStringLiteral("/Zarn.ini"), games);
    ProgramFolder::setOverride(dir.path());
    QElapsedTimer t;
    t.start();
    MenuTray tray;
    FormIconInTray form(&tray);
    form.Form_Load();
    // A click on the icon until its menu shows; false when it does not.
    auto click = [&](int step) {
        emit tray.activated(TrayHost::Activation::Click);
        if (waitShown(form.mPopupSys))
            return true;
        std::fprintf(stderr, "step %d: the menu did not show\n", step);
        return false;
    };
    // The Games submenu opened until it shows every game, then both menus closed: its time, or
    // none when it does not show them.
    auto gamesSubmenu = [&](int step) -> std::optional<double> {
        QElapsedTimer sub;
        sub.start();
        form.mnuGames->popup(QPoint(TrayX + 200, TrayY + IconSize));
        if (!waitShown(form.mnuGames) || shownGames(form) != games) {
            std::fprintf(stderr, "step %d: the menu did not show\n", step);
            return std::nullopt;
        }
        const double ms = since(sub);
        form.mnuGames->hide();
        form.mPopupSys->hide();
        return ms;
    };
    if (!click(1))
        return 1;
    const double menu = since(t);
    form.mPopupSys->hide();
    waitHidden();
    QElapsedTimer later;
    later.start();
    if (!click(2))
        return 1;
    const double laterMenu = since(later);
    const std::optional<double> gamesMenu = gamesSubmenu(3);
    if (!gamesMenu)
        return 1;
    waitHidden();
    // A later opening of both: the file read again, the submenu kept as it was.
    if (!click(4))
        return 1;
    const std::optional<double> laterGamesMenu = gamesSubmenu(5);
    if (!laterGamesMenu)
        return 1;
    std::printf("%.2f %.2f %.2f %.2f\n", menu, laterMenu, *gamesMenu, *laterGamesMenu);
    return 0;
}

void LauncherMenuWithGames(benchmark::State &state)
{
    ChildRuns::measure(state, "menu " + QByteArray::number(state.range(0)),
                       {"menu", "later_click_menu", "games_submenu", "later_games_submenu"}, 3);
}
BENCHMARK(LauncherMenuWithGames)->Arg(1000)->Arg(5000)->Arg(10000)->Arg(100000)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int benchChild(const QByteArray &what)
{
    if (what.startsWith("menu "))
        return menuChild(what.mid(5).toInt());
    return 2;
}
