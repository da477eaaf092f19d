/*
 * Turns joystick readings into the key tester panel's bar sizes in twips, button lamp states and
 * status line, with no state kept between calls.
 */
#include "keytools/rules/JoystickPanel.h"

#include "platform/Joystick.h"

#include <cmath>

namespace JoystickPanel {

int throttleHeight(quint32 zpos, int pictureHeight)
{
    // The reading is clamped to 65535 and inverted, and 60 twips are held back. With height 2115:
    // z 0 gives 2055, and z 65535 gives 0.
    const double part = (65535.0 - double(qMin<quint32>(zpos, 65535))) / 65535.0;
    return int(std::floor(part * double(pictureHeight - 60)));
}

int throttleTop(int frameHeight, int barHeight)
{
    return frameHeight - barHeight - 60;
}

int rudderWidth(quint32 rpos, int pictureWidth)
{
    // With width 2115 and r 32768: floor(0.5000076 × 1995) = 997, the same as centredRudderWidth
    // gives (floor 997.5).
    const double part = double(qMin<quint32>(rpos, 65535)) / 65535.0;
    return int(std::floor(part * double(pictureWidth - 120)));
}

int centredRudderWidth(int pictureWidth)
{
    return int(std::floor(double(pictureWidth - 120) * 0.5));
}

bool buttonLit(quint32 buttons, int lamp)
{
    // A lamp outside 0 to 31 is unlit, which also keeps the shift within the 32-bit mask.
    return lamp >= 0 && lamp < 32 && ((buttons >> lamp) & 1u) != 0;
}

QString statusText(int result)
{
    // Any result other than NoError or Unplugged gets the error line.
    switch (result) {
    case Joystick::NoError: return QStringLiteral("Status: Joystick connected");
    case Joystick::Unplugged: return QStringLiteral("Status: Joystick unplugged");
    default: return QStringLiteral("Status: Joystick error");
    }
}

}
