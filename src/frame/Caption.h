// The gradient caption: while attached, the main window draws its own caption bar (a gradient
// from dark blue to green in 8-pixel bands, the window icon, the caption text in white, and the
// minimise, maximise and close buttons) and leaves moving and resizing to the window system.
// Detached, the window has the window system's caption again.
#pragma once
#include <QColor>
#include <QList>
#include <QRect>
#include <QString>

class QFont;
class QIcon;
class QPainter;
class QWidget;

namespace GradientCaption {

inline const QColor StartColour{13, 10, 75};
inline const QColor EndColour{18, 132, 90};
constexpr int BandWidthTarget = 8;
constexpr int BitmapHeight = 50; // nothing of the caption is painted below this
constexpr int MaxCaptionLength = 254;

// The caption measures (pixels): the frame width F, a caption button's width B and height, and
// the caption height H.
struct Metrics {
    int frame = 4;
    int buttonWidth = 18;
    int buttonHeight = 18;
    int captionHeight = 19;
};

struct Layout {
    int gradientWidth = 0; // G = W + 6 - 2F - 3B
    int bandCount = 0;     // N = G / 8, toward zero; 0 for a window too narrow for a band
    int bandWidth = 0;     // w = G / N; 0 when there are no bands
    int lastRight = 0;     // E = F + G - 4, where the last band ends
    QList<QRect> bands;    // band i, in window coordinates
    QList<QColor> colours; // colour of band i
    QRect iconRect;        // empty when the window has no icon
    QRect textRect;        // may be empty for narrow windows
};

// The gradient entries 0 to upper: each one step further from the start colour, so entry 0 is
// one step past the start colour and entry upper - 1 is the end colour. Empty for upper < 1.
QList<QColor> BuildGradientColours(int upper);

// Where the bands, the icon and the text go for a window W pixels wide.
Layout layoutFor(int windowWidth, const Metrics &metrics, bool hasIcon);

// The caption text as drawn: leading blanks removed, at most 254 characters.
QString captionText(const QString &windowTitle);

// Paints the bands, the icon and the text (white, one line, centred vertically, cut with an
// ellipsis) with the painter in window coordinates.
void DrawGradientCaption(QPainter &painter, const Layout &layout, const Metrics &metrics,
                         const QIcon &icon, const QString &windowTitle, const QFont &font);

// The measures for the current style and caption font.
Metrics currentMetrics();

// Makes the window draw its own caption; nothing when a window is already attached.
void AttachGradient(QWidget *window);
// Gives the window system's caption back; harmless when nothing is attached.
void DetachGradient();
// The window that draws the gradient caption now, or nullptr.
QWidget *attachedWindow();

}
