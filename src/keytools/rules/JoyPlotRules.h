// The joystick motion plot in numbers: scale limits, the figures it draws, the centre-line
// colours, the status text and the 1:1 window size.
#pragma once
#include <QLineF>
#include <QList>
#include <QSize>
#include <QString>
#include <QtGlobal>

namespace JoyPlotRules {

constexpr int Red = 255;          // Windows colour values
constexpr int Green = 65280;
constexpr int Blue = 16711680;    // the trail
constexpr int Yellow = 65535;     // the marker (fore colour)
constexpr int GridColour = 9928789;
constexpr int Centre = 32768;

struct Limits {
    double min = 0;
    double max = 65535;
};
Limits limits(bool zoomed);

// Green while the axis stands within 500 of the centre (32269 to 33267), else red.
int centreLineColour(quint32 position);
// The grid values on both axes.
QList<int> gridValues();
// The marker: a closed diamond and a cross through (x, y).
QList<QLineF> markerLines(double x, double y);
// A trail mark: a small cross.
QList<QLineF> trailLines(double x, double y);
// "Joystick position: x = 32768, y = 32768"
QString statusText(quint32 x, quint32 y);

// The square the window takes with "Maintain 1:1 ratio": the picture's side (the smaller of the
// window's outer sides as the window measures them) and the outer size the window then gets.
struct SquareFit {
    int side = 0;
    QSize outer;
};
SquareFit squareFit(const QSize &outer);

}
