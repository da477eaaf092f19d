// The key tester's joystick panel in numbers: bar sizes in twips from a reading, the button
// lamps, the status line and where the stick dot goes.
#pragma once
#include <QString>
#include <QtGlobal>

namespace JoystickPanel {

// Layout of the panel in twips, as the window lays it out before set-up.
constexpr int PictureLeft = 4080;
constexpr int PictureTop = 5220;
constexpr int PictureSize = 2115;

// Throttle bar height for a Z position: longest at 0, empty at 65535.
int throttleHeight(quint32 zpos, int pictureHeight);
// Its top inside a frame of the given height: it stands 60 twips above the frame's bottom.
int throttleTop(int frameHeight, int barHeight);
// Rudder bar width for an R position: empty at 0, longest at 65535.
int rudderWidth(quint32 rpos, int pictureWidth);
// The rudder bar of a centred rudder, as set-up draws it.
int centredRudderWidth(int pictureWidth);
// Lamp i (0 to 3) lit for bit i of the button mask.
bool buttonLit(quint32 buttons, int lamp);
// The status line for a reading's result; empty for none (the line keeps its text).
QString statusText(int result);

}
