/*
 * Stateless helpers that give the joystick motion plot its numbers: the axis range for the normal
 * or zoomed view, the centre-line colour for an axis reading, the grid values, the line segments
 * of the marker and trail marks, the status text and the square size for a 1:1 window.
 */
#include "keytools/rules/JoyPlotRules.h"

namespace JoyPlotRules {

Limits limits(bool zoomed)
{
    // The zoomed range is 20000 wide and centred on Centre (32768 ± 10000); the normal range is
    // the full 16-bit reading.
    return zoomed ? Limits{22768, 42768} : Limits{0, 65535};
}

int centreLineColour(quint32 position)
{
    // Both bounds are exclusive, so 32268 and 33268 themselves are red.
    return position > 32268 && position < 33268 ? Green : Red;
}

QList<int> gridValues()
{
    // Multiples of 8192 from 8192 to 57344, leaving out 32768 (Centre).
    return {8192, 16384, 24576, 40960, 49152, 57344};
}

QList<QLineF> markerLines(double x, double y)
{
    // Half the diamond's diagonal, so the marker spans 1500 plot units on each axis.
    const double d = 750;
    return {
        QLineF(x - d, y, x, y - d), QLineF(x, y - d, x + d, y), QLineF(x + d, y, x, y + d), QLineF(x, y + d, x - d, y),
        QLineF(x - d, y, x + d, y), QLineF(x, y - d, x, y + d),
    };
}

QList<QLineF> trailLines(double x, double y)
{
    const double d = 150;
    return {QLineF(x - d, y, x + d, y), QLineF(x, y - d, x, y + d)};
}

QString statusText(quint32 x, quint32 y)
{
    return QStringLiteral("Joystick position: x = %1, y = %2").arg(x).arg(y);
}

// The smaller outer side wins, and a square window takes its width. For example, 800×600 gives
// side 600 and outer 600×600.
SquareFit squareFit(const QSize &outer)
{
    SquareFit fit;
    if (outer.width() > outer.height()) {
        fit.side = outer.height();
        fit.outer = QSize(outer.height(), outer.height());
    } else {
        fit.side = outer.width();
        fit.outer = QSize(outer.width(), outer.width());
    }
    return fit;
}

}
