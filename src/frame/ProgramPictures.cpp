/*
 * Draws the program's small pictures with QPainter at run time instead of loading image files.
 * Each call paints a fresh antialiased pixmap on a transparent background, so untouched pixels
 * show what lies behind. picture chooses its drawing by number and gives the other numbers from 1
 * to 9 a grey disc carrying the number. lightBulb is 32 by 32: a closed glass path filled with a
 * radial gradient, a filament and a stacked base.
 */
#include "frame/ProgramPictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

QPixmap ProgramPictures::picture(int n)
{
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QPen outline(QColor(50, 50, 50), 1);
    switch (n) {
    case 1: // a joystick
        p.setPen(outline);
        p.setBrush(QColor(90, 90, 90));
        // Half-pixel coordinates put the 1-pixel outline on pixel centres, so antialiasing keeps
        // it sharp.
        p.drawRoundedRect(QRectF(2.5, 11.5, 11, 3.5), 1.5, 1.5);
        p.setBrush(QColor(40, 40, 40));
        p.drawRect(QRectF(7, 5, 2, 7));
        p.setBrush(QColor(210, 30, 30));
        p.drawEllipse(QPointF(8, 4), 3, 3);
        break;
    case 6: // a key
        p.setPen(QPen(QColor(170, 130, 20), 2));
        p.drawEllipse(QPointF(5, 8), 3, 3);
        p.drawLine(QPointF(8, 8), QPointF(15, 8));
        p.drawLine(QPointF(13, 8), QPointF(13, 11));
        p.drawLine(QPointF(11, 8), QPointF(11, 10));
        break;
    case 9: // a notepad with a pen
        p.setPen(outline);
        p.setBrush(QColor(255, 255, 220));
        p.drawRect(QRectF(1.5, 2.5, 10, 12));
        p.setPen(QPen(QColor(120, 120, 200), 1));
        // Ruled lines at y 6, 9 and 12.
        for (int y = 6; y <= 12; y += 3)
            p.drawLine(QPointF(3, y), QPointF(10, y));
        p.setPen(QPen(QColor(30, 80, 200), 2.5));
        p.drawLine(QPointF(14.5, 1.5), QPointF(8, 11));
        break;
    default: // the pictures that nothing shows: a numbered disc
        // Outside 1 to 9 nothing is drawn and the pixmap stays fully transparent.
        if (n < 1 || n > 9)
            break;
        p.setPen(outline);
        p.setBrush(QColor(200, 200, 200));
        p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
        p.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, QString::number(n));
        break;
    }
    return pm;
}

QPixmap ProgramPictures::lightBulb()
{
    QPixmap pm(32, 32);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // The glass: a round top narrowing to the neck.
    QPainterPath glass;
    glass.moveTo(12.5, 21.5);
    glass.cubicTo(12.5, 17, 7.5, 15, 7.5, 10.5);
    // Runs over the top of the circle centred at (16, 11) with radius 8.5, from its left point to
    // its right one.
    glass.arcTo(QRectF(7.5, 2.5, 17, 17), 180, -180);
    glass.cubicTo(24.5, 15, 19.5, 17, 19.5, 21.5);
    glass.closeSubpath();
    // The highlight sits up and left of the glass's centre and fades to yellow 12 pixels out.
    QRadialGradient light(QPointF(14, 8), 12);
    light.setColorAt(0, QColor(255, 255, 230));
    light.setColorAt(1, QColor(250, 215, 40));
    p.setPen(QPen(QColor(150, 120, 20), 1));
    p.setBrush(light);
    p.drawPath(glass);
    // The filament.
    p.setPen(QPen(QColor(200, 110, 0), 1));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(QPolygonF({QPointF(13.5, 21), QPointF(14, 13), QPointF(16, 15), QPointF(18, 13), QPointF(18.5, 21)}));
    // The screw base.
    p.setPen(QPen(QColor(70, 70, 70), 1));
    p.setBrush(QColor(170, 170, 170));
    p.drawRect(QRectF(12.5, 21.5, 7, 2.5));
    p.drawRect(QRectF(12.5, 24, 7, 2.5));
    p.setBrush(QColor(70, 70, 70));
    p.drawRoundedRect(QRectF(14, 26.5, 4, 2.5), 1, 1);
    return pm;
}
