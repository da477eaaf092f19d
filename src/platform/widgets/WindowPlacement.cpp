#include "platform/widgets/WindowPlacement.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace WindowPlacement {
namespace {

// How long after showing a window its frame may take to appear, and how often to look.
constexpr int FramePollMs = 25;
constexpr int FramePollTries = 80;
constexpr int SettleTries = 12;

const char KeeperName[] = "WindowPlacementKeeper";

QMargins ownMargins(const QWidget *window)
{
    const QWindow *handle = window->windowHandle();
    return handle && handle->handle() ? handle->frameMargins() : QMargins();
}

QSize bounded(QSize size, const QWidget *window)
{
    return size.expandedTo(window->minimumSize()).boundedTo(window->maximumSize()).expandedTo(QSize(1, 1));
}

enum class Intent { Position, Geometry, Centre, Maximise };

// What was asked of the window, applied again with the true margins once the frame is known.
struct Request {
    Intent intent = Intent::Position;
    QRect frame; // the asked frame: its top-left, or all of it
    std::optional<QRect> area;
};

void apply(QWidget *window, const Request &r, const QMargins &m, bool framed)
{
    if (r.intent == Intent::Maximise) {
        if (framed && window->isMaximized()) {
            // Some window managers take no maximised state from a window before they manage it:
            // a frame that does not fill the screen asks for it once more.
            const QRect seen = frameGeometry(window);
            const QRect area = availableArea(window, seen.center());
            if (seen.width() >= area.width() * 9 / 10 && seen.height() >= area.height() * 9 / 10)
                return;
            window->setWindowState(window->windowState() & ~Qt::WindowMaximized);
        }
        window->setWindowState((window->windowState() & ~Qt::WindowMinimized) | Qt::WindowMaximized);
        return;
    }
    if (window->isMaximized() || window->isMinimized() || window->isFullScreen())
        return;
    const QRect area = r.area ? *r.area : availableArea(window, r.frame.center());
    QSize client = window->size();
    if (r.intent == Intent::Geometry)
        client = bounded(r.frame.size().shrunkBy(m), window);
    QRect frame;
    if (r.intent == Intent::Centre) {
        frame = centred(client.grownBy(m), area);
    } else {
        frame = fitted(QRect(r.frame.topLeft(), client.grownBy(m)), area);
    }
    client = bounded(frame.size().shrunkBy(m), window);
    // A window that cannot shrink to the area keeps its title bar on it.
    frame = fitted(QRect(frame.topLeft(), client.grownBy(m)), area);
    if (!area.isEmpty()) {
        frame.moveLeft(std::max(frame.left(), area.left()));
        frame.moveTop(std::max(frame.top(), area.top()));
    }
    if (framed) {
        window->setGeometry(QRect(frame.topLeft() + QPoint(m.left(), m.top()), client));
        return;
    }
    // Not framed yet: Qt takes a position moved to before showing as the frame's. The size may
    // not be final before the window shows (a dialog sizes itself then): it is fitted at showing.
    if (r.intent == Intent::Geometry)
        window->resize(client);
    window->move(frame.topLeft());
}

// Sets the window right once the window manager framed it: at its showing where the frame is
// known then, else as soon as it shows up, giving up after a while (a frameless desktop).
class Keeper : public QObject {
public:
    Keeper(QWidget *window, Request request) : QObject(window), m_window(window), m_request(std::move(request))
    {
        setObjectName(QString::fromLatin1(KeeperName));
        window->installEventFilter(this);
        m_timer.setInterval(FramePollMs);
        connect(&m_timer, &QTimer::timeout, this, &Keeper::check);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_window && event->type() == QEvent::Show && !m_timer.isActive()) {
            m_tries = 0;
            const QMargins m = ownMargins(m_window);
            if (!m.isNull()) {
                // Known at once where no window manager draws the frame (offscreen).
                finish(m);
                done();
            } else {
                // The size is final now; the frame's margins are still a guess.
                apply(m_window, m_request, frameMargins(m_window), false);
                m_timer.start();
            }
        }
        return false;
    }

    // A newer request takes over.
    void cancel()
    {
        m_timer.stop();
        m_window->removeEventFilter(this);
        setObjectName(QString());
        deleteLater();
    }

private:
    void check()
    {
        if (!m_window || !m_window->isVisible()) {
            m_timer.stop();
            return;
        }
        if (m_settling > 0) {
            // The window manager may still be placing the window by what it was told before it
            // framed it: set it right again, for a short while only.
            if (m_request.intent != Intent::Maximise && frameGeometry(m_window) != m_target)
                m_window->setGeometry(m_target.marginsRemoved(ownMargins(m_window)));
            if (--m_settling == 0)
                done();
            return;
        }
        const QMargins m = ownMargins(m_window);
        if (!m.isNull() || ++m_tries >= FramePollTries) {
            finish(m);
            m_target = frameGeometry(m_window);
            m_settling = SettleTries;
            m_timer.start();
        }
    }

    void finish(const QMargins &m)
    {
        m_timer.stop();
        m_window->removeEventFilter(this);
        apply(m_window, m_request, m, true);
    }

    void done()
    {
        m_timer.stop();
        setObjectName(QString());
        deleteLater();
    }

    QWidget *m_window;
    Request m_request;
    QTimer m_timer;
    int m_tries = 0;
    int m_settling = 0;
    QRect m_target;
};

void request(QWidget *window, const Request &r)
{
    if (!window)
        return;
    // The latest request wins.
    const QString name = QString::fromLatin1(KeeperName);
    for (QObject *old : window->findChildren<QObject *>(name, Qt::FindDirectChildrenOnly))
        static_cast<Keeper *>(old)->cancel();
    const QMargins own = ownMargins(window);
    const bool framed = window->isVisible() && !own.isNull();
    apply(window, r, framed ? own : frameMargins(window), framed);
    if (!framed)
        new Keeper(window, r);
}

} // namespace

QRect fitted(QRect frame, const QRect &area)
{
    if (area.isEmpty())
        return frame;
    frame.setWidth(std::min(frame.width(), area.width()));
    frame.setHeight(std::min(frame.height(), area.height()));
    if (frame.right() > area.right())
        frame.moveRight(area.right());
    if (frame.bottom() > area.bottom())
        frame.moveBottom(area.bottom());
    if (frame.left() < area.left())
        frame.moveLeft(area.left());
    if (frame.top() < area.top())
        frame.moveTop(area.top());
    return frame;
}

QRect centred(QSize frame, const QRect &area)
{
    const QPoint topLeft(area.left() + (area.width() - frame.width()) / 2,
                         area.top() + (area.height() - frame.height()) / 2);
    return fitted(QRect(topLeft, frame), area);
}

QMargins frameMargins(const QWidget *window)
{
    if (!window)
        return {};
    const QMargins own = ownMargins(window);
    if (!own.isNull())
        return own;
    // Windows of one program get the same frame from one window manager.
    for (const QWidget *w : QApplication::topLevelWidgets()) {
        if (w == window || !w->isVisible() || w->isMinimized() || w->isFullScreen())
            continue;
        if (w->windowFlags().testFlag(Qt::FramelessWindowHint) || w->windowType() == Qt::Popup
            || w->windowType() == Qt::ToolTip || w->windowType() == Qt::SplashScreen)
            continue;
        const QMargins m = ownMargins(w);
        if (!m.isNull())
            return m;
    }
    return {};
}

QRect availableArea(const QWidget *window, QPoint at)
{
    if (QScreen *s = QGuiApplication::screenAt(at))
        return s->availableGeometry();
    if (window && window->screen())
        return window->screen()->availableGeometry();
    if (QScreen *s = QGuiApplication::primaryScreen())
        return s->availableGeometry();
    return {};
}

void placeFrame(QWidget *window, QPoint frameTopLeft, std::optional<QRect> area)
{
    request(window, {Intent::Position, QRect(frameTopLeft, QSize(1, 1)), area});
}

void placeFrame(QWidget *window, const QRect &frame, std::optional<QRect> area)
{
    request(window, {Intent::Geometry, frame, area});
}

void centreFrame(QWidget *window)
{
    if (!window)
        return;
    const QRect area = availableArea(window, window->screen() ? window->screen()->geometry().center() : QPoint());
    request(window, {Intent::Centre, area, area});
}

void maximise(QWidget *window)
{
    request(window, {Intent::Maximise, {}, std::nullopt});
}

QRect frameGeometry(const QWidget *window)
{
    if (!window)
        return {};
    // The platform's own account once the window shows there; Qt's cached frame may lag behind.
    const QWindow *handle = window->windowHandle();
    if (handle && handle->handle() && window->isVisible())
        return handle->frameGeometry();
    return QRect(window->pos(), window->frameGeometry().size());
}

QPoint frameTopLeft(const QWidget *window)
{
    return frameGeometry(window).topLeft();
}

} // namespace WindowPlacement
