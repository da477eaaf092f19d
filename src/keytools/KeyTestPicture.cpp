/*
 * Keeps a picture in an off-screen RGB32 image that callers draw lines and filled squares into, in
 * the user scale set by setScale and mapped to pixels by toPixels. refresh paces repaints with a
 * shared millisecond clock and a single-shot timer, so a burst of drawing yields at most one
 * update per FrameMs, and paintEvent then copies the image to the screen. A resize keeps what was
 * drawn at the top left of a new image filled with the back colour.
 */
#include "keytools/KeyTestPicture.h"

#include <QElapsedTimer>
#include <QPainter>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace {
// One clock is shared by every picture; while it is empty, now() uses the real timer.
std::function<qint64()> &clockOverride()
{
    static std::function<qint64()> clock;
    return clock;
}

qint64 now()
{
    if (clockOverride())
        return clockOverride()();
    // It starts on first use, so real times count milliseconds from the first call of now().
    static QElapsedTimer elapsed;
    if (!elapsed.isValid())
        elapsed.start();
    return elapsed.elapsed();
}
}

KeyTestPicture::KeyTestPicture(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_deferred = new QTimer(this);
    m_deferred->setSingleShot(true);
    connect(m_deferred, &QTimer::timeout, this, &KeyTestPicture::refresh);
    // The last repaint is set a whole frame back, so the first refresh repaints at once.
    m_lastRepaint = now() - FrameMs;
}

void KeyTestPicture::setClock(std::function<qint64()> clock)
{
    clockOverride() = std::move(clock);
}

void KeyTestPicture::setScale(double left, double top, double right, double bottom)
{
    m_left = left;
    m_top = top;
    m_right = right;
    m_bottom = bottom;
}

void KeyTestPicture::setBackColour(const QColor &colour)
{
    m_back = colour;
    clear();
}

void KeyTestPicture::clear()
{
    if (m_image.size() != size())
        m_image = QImage(size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    m_image.fill(m_back);
}

QPointF KeyTestPicture::toPixels(double x, double y) const
{
    const double w = m_right - m_left, h = m_bottom - m_top;
    // Example: a scale from 0 to 100 over 200 pixels maps x 25 to 50. A zero-width span maps to 0
    // instead of dividing by zero.
    return {w != 0 ? (x - m_left) * width() / w : 0.0, h != 0 ? (y - m_top) * height() / h : 0.0};
}

void KeyTestPicture::drawLine(const QLineF &line, const QColor &colour, Qt::PenStyle style)
{
    QPainter p(&m_image);
    // Width 0 gives Qt's cosmetic pen, one pixel wide whatever the scale.
    QPen pen(colour, 0, style);
    p.setPen(pen);
    p.drawLine(QLineF(toPixels(line.x1(), line.y1()), toPixels(line.x2(), line.y2())));
}

void KeyTestPicture::drawPoint(double x, double y, const QColor &colour, int widthPixels)
{
    QPainter p(&m_image);
    const QPointF c = toPixels(x, y);
    const int w = std::max(1, widthPixels);
    p.fillRect(QRectF(std::floor(c.x()) - w / 2, std::floor(c.y()) - w / 2, w, w), colour);
}

void KeyTestPicture::refresh()
{
    const qint64 t = now();
    const qint64 waited = t - m_lastRepaint;
    // A clock that went back (another clock put in place) counts as a frame gone by.
    if (waited >= FrameMs || waited < 0) {
        m_deferred->stop();
        repaintNow();
        m_lastRepaint = t;
        return;
    }
    if (!m_deferred->isActive())
        m_deferred->start(int(FrameMs - waited));
}

void KeyTestPicture::repaintNow()
{
    update();
}

void KeyTestPicture::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.drawImage(0, 0, m_image);
    if (m_image.width() < width() || m_image.height() < height())
        p.fillRect(QRect(m_image.width(), 0, width() - m_image.width(), height()), m_back);
}

void KeyTestPicture::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The kept picture keeps its drawing where it still fits; the owner clears it when it must.
    QImage grown(size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    grown.fill(m_back);
    QPainter(&grown).drawImage(0, 0, m_image);
    m_image = grown;
}
