// The game controller as the multimedia joystick interface reports it, read through SDL2.
// Joystick 0 is SDL's device 0. Axes run from 0 to 65535 (SDL's value + 32768): X is SDL axis 0,
// Y axis 1, Z (throttle) axis 2, R (rudder) axis 3, U and V axes 4 and 5; buttons form a bit mask.
// A missing or detached controller gives the result 167 (unplugged), as joyGetPosEx does.
//
// SDL is started lazily, joystick subsystem only, with its signal handlers off (set before
// SDL_Init) and its event queue unused: every reading updates the devices itself. A device that
// went away is closed; the next reading opens whatever device 0 is present then.
#pragma once
#include <QtGlobal>

namespace Joystick {

constexpr int NoError = 0;
constexpr int NoDriver = 6;    // MMSYSERR_NODRIVER: SDL's joystick subsystem would not start
constexpr int BadId = 165;     // JOYERR_PARMS: a joystick number other than 0
constexpr int Unplugged = 167; // JOYERR_UNPLUGGED

// JOYCAPS bits of wCaps.
constexpr quint32 HasZ = 1;
constexpr quint32 HasR = 2;
constexpr quint32 HasU = 4;
constexpr quint32 HasV = 8;
constexpr quint32 HasPov = 16;

// The part of JOYCAPS the program reads.
struct Caps {
    quint32 wCaps = 0;
    quint32 wNumAxes = 0;
    quint32 wNumButtons = 0;
};

// JOYINFOEX; dwSize and dwFlags are the caller's (52 and 255, JOY_RETURNALL) and are kept.
struct Info {
    quint32 dwSize = 52;
    quint32 dwFlags = 255;
    quint32 dwXpos = 0;
    quint32 dwYpos = 0;
    quint32 dwZpos = 0;
    quint32 dwRpos = 0;
    quint32 dwUpos = 0;
    quint32 dwVpos = 0;
    quint32 dwButtons = 0;
    quint32 dwButtonNumber = 0;
    quint32 dwPOV = 65535; // centred
};

// Maps an SDL axis value to the interface's range.
constexpr quint32 axisPosition(int sdlValue)
{
    return quint32(qBound(0, sdlValue + 32768, 65535));
}

// Starts SDL's joystick subsystem once; false when it cannot start.
bool ensureStarted();

// One user's hold on joystick 0: a window reads through its own port and closes it when it goes,
// so that no device stays open behind a closed window.
class Port {
public:
    Port() = default;
    ~Port();
    Port(const Port &) = delete;
    Port &operator=(const Port &) = delete;

    // joyGetDevCapsA: 0 when the joystick is present (caps filled), else an error code.
    int getDevCaps(int joystick, Caps &caps);
    // joyGetPosEx: 0 with the reading in info, else an error code and info unchanged.
    int getPosEx(int joystick, Info &info);
    // Lets the device go (the next call opens it again).
    void close();
    bool isOpen() const { return m_device != nullptr; }

    // How many ports hold a device now (for checks that nothing stays open).
    static int openPorts();

private:
    // Opens device 0 when none is held or the held one went away; false when none is there.
    bool attach();
    // The checks both calls begin with: 0 with the held device in j, else the error code.
    int reach(int joystick, void *&j);
    void *m_device = nullptr; // SDL_Joystick
};

}
