// The picture boxes of the key tester's joystick panel and the joystick plot: drawing goes into a
// kept image in the box's own scale (user units from the top left to the bottom right corner),
// and the box repaints from it at most once a frame, however often it is drawn into.
#pragma once
#include <QColor>
#include <QImage>
#include <QLineF>
#include <QWidget>

#include <functional>

class QTimer;

class KeyTestPicture : public QWidget {
    Q_OBJECT
public:
    explicit KeyTestPicture(QWidget *parent = nullptr);

    void setScale(double left, double top, double right, double bottom);
    void setBackColour(const QColor &colour);
    QColor backColour() const { return m_back; }
    void setForeColour(const QColor &colour) { m_fore = colour; }
    QColor foreColour() const { return m_fore; }

    // Empties the picture to the back colour.
    void clear();
    void drawLine(const QLineF &line, const QColor &colour, Qt::PenStyle style = Qt::SolidLine);
    // A point as a pen of the given width in pixels draws it.
    void drawPoint(double x, double y, const QColor &colour, int widthPixels);
    // Asks for a repaint: at once when a frame has passed since the last one, else once when it has.
    void refresh();

    // Where a point of the scale lands, in pixels of the box.
    QPointF toPixels(double x, double y) const;
    const QImage &image() const { return m_image; }

    // Tests: the millisecond clock that paces repaints (nullptr: the real one).
    static void setClock(std::function<qint64()> clock);
    static constexpr qint64 FrameMs = 17; // at most 60 repaints a second

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void repaintNow();
    QImage m_image;
    QColor m_back = Qt::white;
    QColor m_fore = Qt::black;
    double m_left = 0, m_top = 0, m_right = 1, m_bottom = 1;
    qint64 m_lastRepaint = -FrameMs;
    QTimer *m_deferred = nullptr;
};
