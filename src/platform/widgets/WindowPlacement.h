// Where a top-level window stands on the screen, by its frame (title bar and borders included):
// placed from a stored top-left, read back for saving, centred, and fitted to the screen's
// available area. The window manager draws the frame only once the window is shown, so a window
// placed before then is set right again as soon as its frame is known.
#pragma once
#include <QMargins>
#include <QPoint>
#include <QRect>

#include <optional>

class QWidget;

namespace WindowPlacement {

// A frame rectangle fitted to an area: its size kept where it fits and cut to the area where it
// is larger, then moved the least distance that puts it wholly inside. An empty area fits all.
QRect fitted(QRect frame, const QRect &area);

// A frame of the given size centred on an area, then fitted to it.
QRect centred(QSize frame, const QRect &area);

// The window's frame margins: its own once the window manager framed it, else those of another
// framed top-level window of the program (the best guess before showing), else none.
QMargins frameMargins(const QWidget *window);

// The available area of the screen under a point, else of the window's own screen.
QRect availableArea(const QWidget *window, QPoint at);

// Places the window's frame at a top-left, keeping its size, fitted to the available area
// (given, or the screen's under that point).
void placeFrame(QWidget *window, QPoint frameTopLeft, std::optional<QRect> area = std::nullopt);
// Places the window's frame at a rectangle, resizing the window, fitted in the same way.
void placeFrame(QWidget *window, const QRect &frame, std::optional<QRect> area = std::nullopt);
// Centres the window's whole frame on the available area of its screen.
void centreFrame(QWidget *window);
// Maximises the window, and again once the window manager manages it, which may not take a
// maximised state from a window that is not mapped yet.
void maximise(QWidget *window);

// The frame, title bar included, and its top-left: the place to save.
QRect frameGeometry(const QWidget *window);
QPoint frameTopLeft(const QWidget *window);

} // namespace WindowPlacement
