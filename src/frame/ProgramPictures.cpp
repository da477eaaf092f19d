#include "frame/ProgramPictures.h"

#include <QPainter>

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
        for (int y = 6; y <= 12; y += 3)
            p.drawLine(QPointF(3, y), QPointF(10, y));
        p.setPen(QPen(QColor(30, 80, 200), 2.5));
        p.drawLine(QPointF(14.5, 1.5), QPointF(8, 11));
        break;
    default: // the pictures that nothing shows: a numbered disc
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
