/*
 * Draws four controller outlines as painted shapes and lays a transparent, clickable PictureLabel
 * over each button position. The static outline() and places() tables give all geometry in one
 * fixed 300 by 200 picture frame. The constructor makes one label per place and names it after the
 * place, so the window can sort the labels by object name. paintEvent fills the outline with a
 * vertical gradient and draws a raised pad under every visible label. PictureLabel turns a left
 * click on an enabled label into clicked(), and keeps a two-valued border that the window reads
 * back as a mode.
 */
#include "composer/ControllerPictures.h"

#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>

namespace {
// Every outline and place coordinate lies in this fixed frame, and the widget is fixed to this
// size, so nothing is scaled.
constexpr int PictureWidth = 300;
constexpr int PictureHeight = 200;

// A rectangle whose corners use the same radius r in x and in y.
QPainterPath rounded(qreal x, qreal y, qreal w, qreal h, qreal r)
{
    QPainterPath p;
    p.addRoundedRect(QRectF(x, y, w, h), r, r);
    return p;
}

// The subpath is closed so that united() treats the polygon as a filled area when it is merged
// with the rounded parts.
QPainterPath polygon(std::initializer_list<QPointF> points)
{
    QPainterPath p;
    p.addPolygon(QPolygonF(QList<QPointF>(points)));
    p.closeSubpath();
    return p;
}

// Latin-1 is enough because every table entry is a plain ASCII literal.
ControllerPicture::Place place(const char *name, const char *caption, int x, int y, int w, int h)
{
    return {QString::fromLatin1(name), QString::fromLatin1(caption), QRect(x, y, w, h)};
}
}

// ---- PictureLabel ------------------------------------------------------------------------------

PictureLabel::PictureLabel(const QString &caption, QWidget *parent) : QLabel(caption, parent)
{
    // Plain text, so a caption is always shown as typed and never read as markup.
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignCenter);
    // The label paints no background, so the pad that the picture draws under it stays visible.
    setAttribute(Qt::WA_TranslucentBackground);
    setCursor(Qt::PointingHandCursor);
    // Every label starts without a border, which reads as mode off through borderStyle().
    setBorderStyle(0);
}

int PictureLabel::borderStyle() const
{
    // Only a Box frame reads as 1; any other frame shape reads as 0.
    return frameShape() == QFrame::Box ? 1 : 0;
}

void PictureLabel::setBorderStyle(int style)
{
    // Any style other than 1 clears the border, so 2 behaves like 0. The plain shadow and width 1
    // keep the border a single flat line.
    setFrameShape(style == 1 ? QFrame::Box : QFrame::NoFrame);
    setFrameShadow(QFrame::Plain);
    setLineWidth(1);
}

void PictureLabel::mousePressEvent(QMouseEvent *event)
{
    // Only an enabled label's left click emits and is kept from QLabel. Disabled labels and other
    // buttons fall through to the base handler.
    if (event->button() == Qt::LeftButton && isEnabled()) {
        emit clicked();
        return;
    }
    QLabel::mousePressEvent(event);
}

// ---- ControllerPicture -------------------------------------------------------------------------

QSize ControllerPicture::pictureSize()
{
    return {PictureWidth, PictureHeight};
}

QPainterPath ControllerPicture::outline(Kind kind)
{
    switch (kind) {
    // The parts are united into one path, so the outline is filled and stroked once with no seams
    // where the parts meet.
    case F22Stick:
        // The grip head with its four hats, the grip with the trigger, the base.
        return rounded(70, 4, 170, 62, 20)
            .united(polygon({{95, 60}, {215, 60}, {200, 150}, {110, 150}}))
            .united(rounded(10, 146, 280, 48, 10));
    case FcsStick:
        return rounded(80, 4, 150, 56, 24)
            .united(polygon({{100, 54}, {210, 54}, {195, 150}, {115, 150}}))
            .united(rounded(10, 146, 280, 48, 10));
    case TqsThrottle:
        return rounded(40, 4, 220, 120, 24).united(rounded(10, 118, 280, 76, 12));
    case WcsThrottle:
        return rounded(40, 4, 220, 110, 24).united(rounded(10, 108, 280, 86, 12));
    }
    // A value outside the enum gives an empty path, so nothing is painted.
    return {};
}

QList<ControllerPicture::Place> ControllerPicture::places(Kind kind)
{
    switch (kind) {
    case F22Stick:
        return {
            place("HAT_0", " H1", 80, 12, 36, 18), place("HAT_1", " H2", 120, 12, 36, 18),
            place("HAT_2", " H3", 160, 12, 36, 18), place("HAT_3", " H4", 200, 12, 34, 18),
            place("BTN_0", "S1", 80, 38, 36, 18), place("BTN_1", "S2", 120, 38, 36, 18),
            place("BTN_2", "S3", 160, 38, 36, 18), place("BTN_3", "S4", 200, 38, 34, 18),
            place("TRIG", "TG1 TG2", 115, 80, 80, 18), place("ROTARY_4", "SWAPTG", 120, 110, 70, 18),
            place("ROTARY_3", "JSX", 24, 160, 50, 20), place("ROTARY_6", "JSY", 84, 160, 50, 20),
            place("ROTARY_7", "PORT", 226, 160, 50, 20),
        };
    case FcsStick:
        return {
            place("HAT_4", " H", 96, 12, 36, 18), place("BTN_5", "UB", 136, 12, 36, 18),
            place("BTN_7", "MB", 176, 12, 36, 18), place("BTN_8", "LB", 136, 34, 36, 18),
            place("BTN_6", "TG", 130, 80, 50, 18),
        };
    case TqsThrottle: {
        // T1 to T14 in three rows; which index bears which caption is the throttle's own.
        static const char *const names[] = {"BTN_32", "BTN_24", "BTN_27", "BTN_26", "BTN_25", "BTN_11", "BTN_12",
                                            "BTN_13", "BTN_14", "BTN_15", "BTN_30", "BTN_29", "BTN_28", "BTN_31"};
        static const char *const captions[] = {"T1", "T2", "T3", "T4", "T5", "T6", "T7",
                                               "T8", "T9", "T10", "T11", "T12", "T13", "T14"};
        QList<Place> list;
        // Five labels to a row, 40 pixels apart, with rows 26 apart. For example i = 7 (T8) gives
        // x = 56 + 2*40 = 136 and y = 14 + 1*26 = 40. i = 13 (T14) gives x = 176 and y = 66, which
        // is the third row.
        for (int i = 0; i < 14; ++i)
            list << place(names[i], captions[i], 56 + (i % 5) * 40, 14 + (i / 5) * 26, 36, 18);
        list << place("ROTARY_0", "RNG", 70, 94, 50, 18) << place("ROTARY_1", "ANT", 140, 94, 50, 18)
             << place("ROTARY_2", "Rudder", 30, 150, 70, 20) << place("ROTARY_5", "Throttle", 180, 150, 80, 20);
        return list;
    }
    case WcsThrottle:
        // Captions come from the hardware rules; these are the first ones.
        return {
            place("BTN_23", "", 56, 14, 40, 18), place("BTN_22", "", 104, 14, 40, 18),
            place("BTN_21", "", 152, 14, 40, 18), place("BTN_19", "", 56, 40, 40, 18),
            place("BTN_20", "", 104, 40, 40, 18), place("BTN_18", "", 152, 40, 40, 18),
            place("BTN_16", "", 200, 14, 54, 18), place("BTN_4", "", 200, 40, 54, 18),
            place("BTN_17", "", 200, 66, 54, 18),
            place("ROTARY_8", "Rudder", 30, 150, 70, 20), place("ROTARY_9", "Throttle", 180, 150, 80, 20),
        };
    }
    // A value outside the enum gives no labels, so the picture has no clickable places.
    return {};
}

ControllerPicture::ControllerPicture(Kind kind, QWidget *parent) : QWidget(parent), m_kind(kind)
{
    // The object name carries the kind number; for example, the TQS throttle is Picture1_2.
    setObjectName(QStringLiteral("Picture1_%1").arg(int(kind)));
    setToolTip(QStringLiteral("Click on a hat/switch to insert into your file"));
    setFixedSize(pictureSize());
    for (const Place &p : places(kind)) {
        auto *label = new PictureLabel(p.caption, this);
        // The place's name becomes the label's object name, which InsertOptions parses to file
        // each label into its BTN, HAT, ROTARY or TRIG slot.
        label->setObjectName(p.name);
        label->setGeometry(p.rect);
        m_labels << label;
    }
}

void ControllerPicture::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The outline is rebuilt from the table on every paint; it is not cached.
    const QPainterPath shape = outline(m_kind);
    // The gradient runs top to bottom over the whole picture height, whatever the outline's own
    // extent.
    QLinearGradient fill(0, 0, 0, PictureHeight);
    fill.setColorAt(0, QColor(112, 116, 122));
    fill.setColorAt(1, QColor(58, 60, 64));
    painter.fillPath(shape, fill);
    painter.setPen(QPen(QColor(24, 24, 26), 2));
    painter.drawPath(shape);

    // Each button as a raised pad under its label; the labels themselves are transparent.
    painter.setPen(QPen(QColor(30, 30, 32), 1));
    for (PictureLabel *label : m_labels) {
        // A hidden label gets no pad, so hiding a label also removes its drawn button. Because of
        // this, the window must call update() after changing a label's visibility.
        if (label->isHidden())
            continue;
        // The pad is inset one pixel inside the label's rectangle on every side.
        const QRectF r = QRectF(label->geometry()).adjusted(1, 1, -1, -1);
        painter.setBrush(QColor(196, 198, 202));
        painter.drawRoundedRect(r, 5, 5);
    }
}
