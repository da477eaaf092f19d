// The key tester's joystick panel: joystick 0's stick, throttle, rudder and first four buttons,
// read every 100 ms while the tester is open.
#include "keytools/KeyTestForm.h"

#include "frame/ToggleLabel.h"
#include "keytools/KeyTestPicture.h"
#include "keytools/rules/JoystickPanel.h"
#include "keytools/rules/KeyTestTimer.h"
#include "platform/Dialogs.h"
#include "platform/WinUnits.h"

#include <QFrame>
#include <QLabel>

namespace {
// The same size is used to erase and to draw, so the erase covers the whole old dot.
constexpr int PenPixels = 5;

void setTwips(QWidget *w, const QRect &r)
{
    // Same property name as kTwips in KeyTestForm.cpp, so twips() reads what this writes.
    w->setProperty("twips", r);
    w->setGeometry(WinUnits::twipsToPixels(r.left()), WinUnits::twipsToPixels(r.top()),
                   WinUnits::twipsToPixels(r.width()), WinUnits::twipsToPixels(r.height()));
}
}

void KeyTestForm::JoystickStuff()
{
    using namespace JoystickPanel;
    JoystickTimer->stop();
    // Capabilities of joystick 0; the timer later reads the Z and R flags from them.
    m_joyResult = m_port.getDevCaps(0, m_joyCaps);
    const bool present = m_joyResult == Joystick::NoError;
    // Without a joystick the port is closed and the panel is still laid out, but the timer is
    // never started.
    if (!present) {
        m_port.close();
        Dialogs::instance().message(this,
                                    QStringLiteral("I couldn't detect the joystick. Check the Windows Control Panel's "
                                                   "Game controllers or Thrustmaster's ProPanel to see what the problem is."),
                                    MsgButtons::OK, MsgIcon::Exclamation, QStringLiteral("No joystick detected"));
    }
    // Both axes run from 0 to 65535, so raw positions are plotted without conversion.
    PictureJoystick->setScale(0, 0, 65535, 65535);
    const QRect picture = twips(PictureJoystick);

    QRect frame = twips(FrameTHR);
    // The throttle frame begins 90 twips above the picture and is 90 twips taller, so its bottom
    // lines up with the picture's: picture top 5220 and height 2115 give frame top 5130, height
    // 2205, bottom 7335.
    frame.setTop(picture.top() - 90);
    frame.setHeight(picture.height() + 90);
    setTwips(FrameTHR, frame);
    QRect bar = twips(LabelTHR);
    // The bar starts below the frame's visible area; the first reading places it.
    const int barHeight = frame.height() - 120;
    bar = QRect(bar.left(), frame.top() + 120, bar.width(), barHeight);
    setTwips(LabelTHR, bar);

    frame = twips(FrameRDDR);
    frame.setLeft(picture.left());
    frame.setWidth(picture.width());
    setTwips(FrameRDDR, frame);
    // The rudder bar starts at the width that centredRudderWidth gives for the picture.
    setTwips(LabelRDDR, QRect(60, 120, centredRudderWidth(picture.width()), 270));

    if (present)
        JoystickTimer->start();
}

void KeyTestForm::JoystickTimer_Timer()
{
    using namespace JoystickPanel;
    m_joyInfo.dwSize = 52;
    m_joyInfo.dwFlags = 255;
    m_joyResult = m_port.getPosEx(0, m_joyInfo);
    status->setText(statusText(m_joyResult));
    // For other errors the panel keeps its last drawing; only the status text changes.
    if (m_joyResult != Joystick::NoError && m_joyResult != Joystick::Unplugged)
        return;

    // An unplugged stick still draws the last reading, as the panel always has.
    PictureJoystick->drawPoint(m_previousDotX, m_previousDotY, PictureJoystick->backColour(), PenPixels);
    PictureJoystick->drawPoint(m_joyInfo.dwXpos, m_joyInfo.dwYpos, PictureJoystick->foreColour(), PenPixels);
    PictureJoystick->refresh();
    m_previousDotX = m_joyInfo.dwXpos;
    m_previousDotY = m_joyInfo.dwYpos;

    const QRect picture = twips(PictureJoystick);
    // Throttle and rudder are read only when the capabilities report them, and each bar is moved
    // only when its computed size changes.
    if (m_joyCaps.wCaps & Joystick::HasZ) {
        const int h = throttleHeight(m_joyInfo.dwZpos, picture.height());
        if (h != m_previousThrottleHeight) {
            const QRect bar = twips(LabelTHR);
            setTwips(LabelTHR, QRect(bar.left(), throttleTop(twips(FrameTHR).height(), h), bar.width(), h));
            m_previousThrottleHeight = h;
        }
    }
    if (m_joyCaps.wCaps & Joystick::HasR) {
        const int w = rudderWidth(m_joyInfo.dwRpos, picture.width());
        if (w != m_previousRudderWidth) {
            const QRect bar = twips(LabelRDDR);
            setTwips(LabelRDDR, QRect(60, 120, w, bar.height()));
            m_previousRudderWidth = w;
        }
    }
    for (int i = 0; i < 4; ++i)
        setLamp(JoyButtonAnalogue[i], buttonLit(m_joyInfo.dwButtons, i));
}
