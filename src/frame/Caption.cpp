/*
 * Draws a window's own frame and gradient caption and takes over its moving and resizing. A
 * CaptionPainter, owned by the window, makes the window frameless and reserves room for the frame
 * and caption in its contents margins. It also lays out one caption FramePiece carrying three tool
 * buttons, plus three edge grips, and an event filter keeps that layout in step with the window's
 * size and state. Each FramePiece paints in window coordinates, using layoutFor for the band
 * geometry and DrawGradientCaption to paint it, and hands drags to its WindowDragger. At most one
 * window is attached at a time, held in painterHolder; AttachGradient and DetachGradient make and
 * undo the CaptionPainter.
 */
#include "frame/Caption.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QIcon>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QStyle>
#include <QToolButton>
#include <QWindow>
#include <cmath>

namespace GradientCaption {

// Returns upper + 1 colours, because the running value takes one step before each append: with
// upper 4 and red going from 13 to 18 (step 1.25) the reds come out as 14, 16, 17, 18 and 19, so
// entry upper lies one step past the end colour. Each channel is clamped to 0 to 255 and rounded.
QList<QColor> BuildGradientColours(int upper)
{
    QList<QColor> out;
    // This check also keeps the divisions by upper below from dividing by zero.
    if (upper < 1)
        return out;
    double r = StartColour.red(), g = StartColour.green(), b = StartColour.blue();
    const double dr = (EndColour.red() - r) / upper;
    const double dg = (EndColour.green() - g) / upper;
    const double db = (EndColour.blue() - b) / upper;
    const auto channel = [](double v) { return int(std::nearbyint(std::clamp(v, 0.0, 255.0))); };
    for (int t = 0; t <= upper; ++t) {
        r += dr;
        g += dg;
        b += db;
        out.append(QColor(channel(r), channel(g), channel(b)));
    }
    return out;
}

// Example with W 400, F 4, B 18 and H 19: G = 344, N = 43, w = 8 and E = 344. The bands start at x
// 4 in steps of 8 and cover rows 4 to 21, and the last band runs from 340 to 343.
Layout layoutFor(int windowWidth, const Metrics &m, bool hasIcon)
{
    Layout out;
    const int F = m.frame, B = m.buttonWidth, H = m.captionHeight;
    out.gradientWidth = windowWidth + 6 - 2 * F - 3 * B;
    // A negative G from a very narrow window divides to zero or below and is clamped to zero
    // bands, which also keeps the next line from dividing by zero.
    out.bandCount = std::max(0, out.gradientWidth / BandWidthTarget);
    out.bandWidth = out.bandCount > 0 ? out.gradientWidth / out.bandCount : 0;
    out.lastRight = F + out.gradientWidth - 4;
    const QList<QColor> entries = BuildGradientColours(out.bandCount);

    // Right and bottom edges are exclusive, as in the window system's rectangles.
    int left = F, right = F + out.bandWidth;
    const int top = F, bottom = F + H - 1;
    for (int i = 0; i < out.bandCount; ++i) {
        out.bands.append(QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)));
        out.colours.append(entries.at(i));
        left += out.bandWidth;
        right += out.bandWidth;
        // Setting right to E after band N - 2 changes only the last band; with a single band this
        // index is never reached, so that band ends at F + w.
        if (i == out.bandCount - 2)
            right = out.lastRight; // the last band reaches E
    }

    int textStart = F;
    if (hasIcon) {
        out.iconRect = QRect(F + 1, F + 1, B - 2, m.buttonHeight - 2);
        textStart = F + B + 2;
    }
    // By now right has moved one band width past the last band, so the text may end at E + w - 10,
    // which is 342 in the example above. With no bands right is still F, textRight falls below
    // textLeft and textRect stays empty.
    const int textLeft = textStart + 2, textRight = right - 10;
    if (textRight > textLeft)
        out.textRect = QRect(QPoint(textLeft, top), QPoint(textRight - 1, bottom - 1));
    return out;
}

QString captionText(const QString &windowTitle)
{
    // Only leading space characters are dropped, and an all-space title gives an empty string.
    qsizetype i = 0;
    while (i < windowTitle.size() && windowTitle.at(i) == QLatin1Char(' '))
        ++i;
    return windowTitle.mid(i, MaxCaptionLength);
}

void DrawGradientCaption(QPainter &painter, const Layout &layout, const Metrics &metrics,
                         const QIcon &icon, const QString &windowTitle, const QFont &font)
{
    painter.save();
    // The clip is intersected with any existing clip, so nothing lands at or below row
    // BitmapHeight whatever the layout holds; restore() at the end returns the clip, font and pen.
    painter.setClipRect(QRect(0, 0, 1 << 20, BitmapHeight), Qt::IntersectClip);
    for (qsizetype i = 0; i < layout.bands.size(); ++i)
        painter.fillRect(layout.bands.at(i), layout.colours.at(i));
    if (!layout.iconRect.isEmpty() && !icon.isNull())
        icon.paint(&painter, layout.iconRect);
    const QString text = captionText(windowTitle);
    if (!layout.textRect.isEmpty() && !text.isEmpty()) {
        painter.setFont(font);
        painter.setPen(Qt::white);
        const QString shown = QFontMetrics(font).elidedText(text, Qt::ElideRight, layout.textRect.width());
        painter.drawText(layout.textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shown);
    }
    Q_UNUSED(metrics);
    painter.restore();
}

namespace {
QFont captionFont()
{
    QFont f = QFontDatabase::systemFont(QFontDatabase::TitleFont);
    f.setBold(true);
    return f;
}

const QColor kFrameColour(192, 192, 192);

// Moves and resizes the window: through the window system when it offers it, else by hand.
class WindowDragger {
public:
    // Asks the window system to move (no edges) or resize (some edges) first. Only when there is
    // no native window or the request is refused does it record the start pointer, geometry and
    // position for move() to work from.
    void press(QWidget *window, Qt::Edges edges, const QPoint &globalPos)
    {
        m_window = window;
        m_edges = edges;
        m_manual = false;
        QWindow *handle = window->windowHandle();
        const bool system = handle && (edges ? handle->startSystemResize(edges) : handle->startSystemMove());
        if (!system) {
            m_manual = true;
            m_startPos = globalPos;
            m_startGeometry = window->geometry();
            m_startFramePos = window->pos();
        }
    }
    void move(const QPoint &globalPos)
    {
        // Drags run by the window system need nothing here, and the QPointer stops a drag whose
        // window has been destroyed.
        if (!m_manual || !m_window)
            return;
        const QPoint d = globalPos - m_startPos;
        QRect g = m_startGeometry;
        if (!m_edges) {
            m_window->move(m_startFramePos + d);
            return;
        }
        // Each moved edge stops min's width or height short of the opposite edge: with right at
        // 500 and a minimum width of 120, left can go no further right than 380.
        const QSize min = m_window->minimumSizeHint().expandedTo(QSize(120, 60));
        if (m_edges & Qt::LeftEdge)
            g.setLeft(std::min(g.left() + d.x(), g.right() - min.width()));
        if (m_edges & Qt::RightEdge)
            g.setRight(std::max(g.right() + d.x(), g.left() + min.width()));
        if (m_edges & Qt::TopEdge)
            g.setTop(std::min(g.top() + d.y(), g.bottom() - min.height()));
        if (m_edges & Qt::BottomEdge)
            g.setBottom(std::max(g.bottom() + d.y(), g.top() + min.height()));
        m_window->setGeometry(g);
    }
    void release() { m_manual = false; m_window = nullptr; }

private:
    QPointer<QWidget> m_window;
    Qt::Edges m_edges;
    bool m_manual = false;
    QPoint m_startPos;
    QRect m_startGeometry;
    QPoint m_startFramePos;
};

// Exact corner pairs give diagonal cursors; any other set with a left or right edge gives the
// horizontal cursor, then top or bottom gives the vertical one.
Qt::CursorShape cursorFor(Qt::Edges e)
{
    if (e == (Qt::LeftEdge | Qt::TopEdge) || e == (Qt::RightEdge | Qt::BottomEdge))
        return Qt::SizeFDiagCursor;
    if (e == (Qt::RightEdge | Qt::TopEdge) || e == (Qt::LeftEdge | Qt::BottomEdge))
        return Qt::SizeBDiagCursor;
    if (e & (Qt::LeftEdge | Qt::RightEdge))
        return Qt::SizeHorCursor;
    if (e & (Qt::TopEdge | Qt::BottomEdge))
        return Qt::SizeVerCursor;
    return Qt::ArrowCursor;
}

// Edges of the window frame under a point (window coordinates); corners take a longer reach.
Qt::Edges edgesAt(const QWidget *window, const QPoint &p, int frame)
{
    // A maximised or full-screen window reports no edges, so no resize cursor appears and no drag
    // starts on its frame.
    if (window->isMaximized() || window->isFullScreen())
        return {};
    const int corner = 16;
    const int w = window->width(), h = window->height();
    Qt::Edges e;
    const bool nearLeft = p.x() < frame, nearRight = p.x() >= w - frame;
    const bool nearTop = p.y() < frame, nearBottom = p.y() >= h - frame;
    // Corners reach 16 pixels along each side: with frame 4 in a 400 by 300 window, the point (10,
    // 2) is near the top and within 16 of the left, so it gives left and top.
    if (nearLeft || (p.x() < corner && (nearTop || nearBottom)))
        e |= Qt::LeftEdge;
    if (nearRight || (p.x() >= w - corner && (nearTop || nearBottom)))
        e |= Qt::RightEdge;
    if (nearTop || (p.y() < corner && (nearLeft || nearRight)))
        e |= Qt::TopEdge;
    if (nearBottom || (p.y() >= h - corner && (nearLeft || nearRight)))
        e |= Qt::BottomEdge;
    return e;
}

// A piece of the window's own frame and caption: the caption bar along the top, or a grip along
// the left, right or bottom edge. Each paints its part in window coordinates and takes the
// mouse there.
class FramePiece : public QWidget {
public:
    FramePiece(QWidget *window, bool caption) : QWidget(window), m_caption(caption)
    {
        // Mouse tracking lets mouseMoveEvent update the resize cursor while no button is down.
        setMouseTracking(true);
        setAttribute(Qt::WA_NoSystemBackground);
    }
    // Must be set before the piece paints or is hit-tested; CaptionPainter copies its own metrics
    // into every piece.
    Metrics metrics;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        // In window coordinates every piece draws the same whole-window outline and caption from
        // one layout, and the widget's own clip keeps only its part.
        p.translate(-pos()); // window coordinates
        QWidget *w = window();
        const QRect all = w->rect();
        p.fillRect(QRect(pos(), size()), kFrameColour);
        p.setPen(QColor(64, 64, 64));
        p.drawRect(all.adjusted(0, 0, -1, -1));
        if (m_caption) {
            const int F = metrics.frame;
            // Under the caption buttons the bar keeps the end colour.
            p.fillRect(QRect(F, F, all.width() - 2 * F, metrics.captionHeight - 1), EndColour);
            const Layout layout = layoutFor(all.width(), metrics, !w->windowIcon().isNull());
            DrawGradientCaption(p, layout, metrics, w->windowIcon(), w->windowTitle(), captionFont());
        }
    }
    void mousePressEvent(QMouseEvent *e) override
    {
        if (e->button() != Qt::LeftButton)
            return;
        // Adding the piece's position turns the event position into the window coordinates that
        // edgesAt expects.
        const Qt::Edges edges = edgesAt(window(), e->position().toPoint() + pos(), metrics.frame);
        if (!edges && !m_caption)
            return;
        // A caption press away from the edges starts a move unless the window is maximised; grips
        // only resize.
        if (edges || !window()->isMaximized())
            m_dragger.press(window(), edges, e->globalPosition().toPoint());
    }
    void mouseMoveEvent(QMouseEvent *e) override
    {
        if (e->buttons() & Qt::LeftButton) {
            m_dragger.move(e->globalPosition().toPoint());
            return;
        }
        setCursor(cursorFor(edgesAt(window(), e->position().toPoint() + pos(), metrics.frame)));
    }
    void mouseReleaseEvent(QMouseEvent *) override { m_dragger.release(); }
    void mouseDoubleClickEvent(QMouseEvent *e) override
    {
        if (!m_caption || edgesAt(window(), e->position().toPoint() + pos(), metrics.frame))
            return;
        window()->isMaximized() ? window()->showNormal() : window()->showMaximized();
    }

private:
    bool m_caption;
    WindowDragger m_dragger;
};

class CaptionPainter : public QObject {
public:
    // Parented to the window, so the painter is destroyed with it, and painterHolder's QPointer
    // then reads null.
    explicit CaptionPainter(QWidget *window) : QObject(window), m_window(window)
    {
        m_metrics = currentMetrics();
        m_oldMargins = window->contentsMargins();
        // Visibility and state are read first because changing the window flag hides a shown
        // window; they are restored once the pieces exist.
        const bool wasVisible = window->isVisible();
        const Qt::WindowStates states = window->windowState();
        window->setWindowFlag(Qt::FramelessWindowHint, true);
        const int F = m_metrics.frame;
        // The margins keep the window's contents clear of the frame on three sides and of frame
        // plus caption at the top.
        window->setContentsMargins(F, F + m_metrics.captionHeight, F, F);

        m_bar = new FramePiece(window, true);
        m_bar->setObjectName(QStringLiteral("GradientCaptionBar"));
        for (int i = 0; i < 3; ++i) {
            m_grips[i] = new FramePiece(window, false);
            m_grips[i]->setObjectName(QStringLiteral("GradientCaptionGrip%1").arg(i));
        }
        const auto button = [this](const char *name, QStyle::StandardPixmap pm, auto slot) {
            auto *b = new QToolButton(m_bar);
            b->setObjectName(QString::fromLatin1(name));
            b->setIcon(m_bar->style()->standardIcon(pm, nullptr, m_bar));
            // The buttons take no focus, so clicks leave focus in the contents, and they show the
            // arrow so the caption's resize cursor doesn't carry over.
            b->setFocusPolicy(Qt::NoFocus);
            b->setCursor(Qt::ArrowCursor);
            // The window is the connection's context, so the slots stop firing once it is
            // destroyed.
            QObject::connect(b, &QToolButton::clicked, m_window, slot);
            return b;
        };
        m_min = button("CaptionMinimise", QStyle::SP_TitleBarMinButton, [this] { m_window->showMinimized(); });
        m_max = button("CaptionMaximise", QStyle::SP_TitleBarMaxButton, [this] {
            m_window->isMaximized() ? m_window->showNormal() : m_window->showMaximized();
        });
        m_close = button("CaptionClose", QStyle::SP_TitleBarCloseButton, [this] { m_window->close(); });
        for (FramePiece *piece : {m_bar, m_grips[0], m_grips[1], m_grips[2]})
            piece->metrics = m_metrics;
        relayout();
        // The filter goes in only after every piece and button exists, since relayout dereferences
        // them all.
        window->installEventFilter(this);
        if (wasVisible) {
            window->setWindowState(states);
            window->show();
        }
    }

    void detach()
    {
        // Removing the filter first stops relayout from reaching pieces that are about to be
        // deleted; deleting the bar also deletes its buttons.
        m_window->removeEventFilter(this);
        delete m_bar;
        for (FramePiece *g : m_grips)
            delete g;
        // As in the constructor, the flag change hides a shown window, so visibility and state are
        // read before it and restored after.
        const bool wasVisible = m_window->isVisible();
        const Qt::WindowStates states = m_window->windowState();
        m_window->setContentsMargins(m_oldMargins);
        m_window->setWindowFlag(Qt::FramelessWindowHint, false);
        if (wasVisible) {
            m_window->setWindowState(states);
            m_window->show();
        }
        m_window->update();
    }

protected:
    // Returning false lets the window handle every event as usual.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_window) {
            switch (event->type()) {
            case QEvent::Resize:
            case QEvent::WindowStateChange:
            case QEvent::LayoutRequest:
                relayout();
                break;
            case QEvent::WindowTitleChange:
            case QEvent::WindowIconChange:
                m_bar->update();
                break;
            default:
                break;
            }
        }
        return false;
    }

private:
    void relayout()
    {
        const int F = m_metrics.frame, H = m_metrics.captionHeight, B = m_metrics.buttonWidth;
        const int W = m_window->width(), Ht = m_window->height();
        // The bar covers the top F + H rows, the side grips the rest of the left and right edges,
        // and the bottom grip the full width of the last F rows; the grip heights are clamped at
        // zero for very short windows.
        m_bar->setGeometry(0, 0, W, F + H);
        m_grips[0]->setGeometry(0, F + H, F, std::max(0, Ht - F - H));
        m_grips[1]->setGeometry(W - F, F + H, F, std::max(0, Ht - F - H));
        m_grips[2]->setGeometry(0, Ht - F, W, F);
        // With H 19, B 18 and button height 18 the buttons are 16 by 14 at top 6, with close at W
        // - 22, maximise at W - 40 and minimise at W - 56.
        const int bw = B - 2, bh = std::max(8, m_metrics.buttonHeight - 4), top = F + (H - 1 - bh) / 2;
        m_close->setGeometry(W - F - 2 - bw, top, bw, bh);
        m_max->setGeometry(W - F - 4 - 2 * bw, top, bw, bh);
        m_min->setGeometry(W - F - 4 - 3 * bw, top, bw, bh);
        // The same button toggles both ways, so it shows the restore icon while the window is
        // maximised.
        m_max->setIcon(m_bar->style()->standardIcon(
            m_window->isMaximized() ? QStyle::SP_TitleBarNormalButton : QStyle::SP_TitleBarMaxButton, nullptr, m_bar));
        for (QWidget *w : {static_cast<QWidget *>(m_bar), static_cast<QWidget *>(m_grips[0]),
                           static_cast<QWidget *>(m_grips[1]), static_cast<QWidget *>(m_grips[2])}) {
            // Raising keeps the pieces above the window's other children, such as the central
            // widget.
            w->raise();
            w->show();
        }
        m_bar->update();
    }

    QWidget *m_window;
    Metrics m_metrics;
    QMargins m_oldMargins;
    FramePiece *m_bar = nullptr;
    FramePiece *m_grips[3] = {};
    QToolButton *m_min = nullptr, *m_max = nullptr, *m_close = nullptr;
};

QPointer<CaptionPainter> &painterHolder()
{
    // A single slot, so at most one window draws the caption at a time; the QPointer empties
    // itself when the painter is destroyed with its window.
    static QPointer<CaptionPainter> p;
    return p;
}
}

Metrics currentMetrics()
{
    Metrics m;
    m.frame = 4;
    // The caption is at least 19 pixels, otherwise the bold title font's height plus 6: a 16-pixel
    // font gives H 22 and buttons 21 by 21.
    m.captionHeight = std::max(19, QFontMetrics(captionFont()).height() + 6);
    m.buttonWidth = m.captionHeight - 1;
    m.buttonHeight = m.captionHeight - 1;
    return m;
}

void AttachGradient(QWidget *window)
{
    // A second attach, even for another window, does nothing until DetachGradient has run.
    if (painterHolder() || !window)
        return;
    painterHolder() = new CaptionPainter(window);
}

void DetachGradient()
{
    CaptionPainter *p = painterHolder();
    if (!p)
        return;
    // The slot is cleared before detach and delete, so from here on attachedWindow() reports
    // nothing and AttachGradient is accepted again.
    painterHolder() = nullptr;
    p->detach();
    delete p;
}

QWidget *attachedWindow()
{
    CaptionPainter *p = painterHolder();
    return p ? static_cast<QWidget *>(p->parent()) : nullptr;
}

}
