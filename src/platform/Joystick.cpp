/*
 * Maps an SDL2 game controller onto a joystick-style interface: ensureStarted brings up SDL's
 * joystick subsystem once per process, and each Port keeps its own handle to SDL device 0. Every
 * Port call goes through reach, which checks the joystick number, starts SDL and attaches the
 * device before any reading. File-wide counters track how many ports hold a device and whether SDL
 * is running, so close can skip SDL calls once SDL has been shut down.
 */
#include "platform/Joystick.h"

#include <QCoreApplication>

#include <algorithm>

#include <SDL.h>

namespace Joystick {

namespace {
// Incremented in attach and decremented in close, so it counts ports that currently hold a device.
int s_openPorts = 0;
int s_started = -1; // -1 not tried, 0 failed, 1 running

void stopSdl()
{
    // Only a started SDL is shut down; resetting to -1 afterwards lets a later ensureStarted start
    // it again.
    if (s_started == 1) {
        SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
        SDL_Quit();
    }
    s_started = -1;
}

SDL_Joystick *device(void *p)
{
    return static_cast<SDL_Joystick *>(p);
}
}

bool ensureStarted()
{
    // A failed start is remembered as 0, so later calls return false without trying SDL again.
    if (s_started >= 0)
        return s_started == 1;
    // SDL must not take over SIGINT/SIGTERM from the program.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0) {
        s_started = 0;
        return false;
    }
    // Nobody pumps SDL's queue: readings update the devices themselves.
    SDL_JoystickEventState(SDL_IGNORE);
    s_started = 1;
    // The post routine runs when the application object is destroyed; without an application SDL
    // stays up until the process ends.
    if (QCoreApplication::instance())
        qAddPostRoutine(stopSdl);
    return true;
}

Port::~Port()
{
    close();
}

int Port::openPorts()
{
    return s_openPorts;
}

void Port::close()
{
    if (!m_device)
        return;
    // After stopSdl has run the handle is only dropped, because SDL no longer owns it.
    if (s_started == 1)
        SDL_JoystickClose(device(m_device));
    m_device = nullptr;
    --s_openPorts;
}

bool Port::attach()
{
    // The event queue is ignored, so this update is what refreshes the attached flags and
    // readings.
    SDL_JoystickUpdate();
    if (m_device && !SDL_JoystickGetAttached(device(m_device)))
        close();
    if (m_device)
        return true;
    if (SDL_NumJoysticks() < 1)
        return false;
    SDL_Joystick *opened = SDL_JoystickOpen(0);
    if (!opened)
        return false;
    m_device = opened;
    ++s_openPorts;
    // The first reading of a new device takes its current state.
    SDL_JoystickUpdate();
    return true;
}

int Port::reach(int joystick, void *&j)
{
    if (joystick != 0)
        return BadId;
    if (!ensureStarted())
        return NoDriver;
    if (!attach())
        return Unplugged;
    j = m_device;
    return NoError;
}

int Port::getDevCaps(int joystick, Caps &caps)
{
    void *held = nullptr;
    if (const int error = reach(joystick, held))
        return error;
    SDL_Joystick *j = device(held);
    // A negative axis count from SDL is clamped to 0. For example, 4 axes give HasZ|HasR, so wCaps
    // is 3.
    const int axes = std::max(0, SDL_JoystickNumAxes(j));
    Caps c;
    c.wNumAxes = quint32(axes);
    c.wNumButtons = quint32(std::max(0, SDL_JoystickNumButtons(j)));
    if (axes > 2)
        c.wCaps |= HasZ;
    if (axes > 3)
        c.wCaps |= HasR;
    if (axes > 4)
        c.wCaps |= HasU;
    if (axes > 5)
        c.wCaps |= HasV;
    if (SDL_JoystickNumHats(j) > 0)
        c.wCaps |= HasPov;
    caps = c;
    return NoError;
}

int Port::getPosEx(int joystick, Info &info)
{
    void *held = nullptr;
    if (const int error = reach(joystick, held))
        return error;
    SDL_Joystick *j = device(held);
    const int axes = SDL_JoystickNumAxes(j);
    // Axes the device lacks read as SDL value 0, which maps to 32768, the centre.
    const auto axis = [j, axes](int n) { return axisPosition(n < axes ? SDL_JoystickGetAxis(j, n) : 0); };
    info.dwXpos = axis(0);
    info.dwYpos = axis(1);
    info.dwZpos = axis(2);
    info.dwRpos = axis(3);
    info.dwUpos = axis(4);
    info.dwVpos = axis(5);
    // At most 32 buttons fit the 32-bit mask. With buttons 0 and 2 down, dwButtons is 5 and
    // dwButtonNumber is 2.
    const int buttons = std::min(32, SDL_JoystickNumButtons(j));
    info.dwButtons = 0;
    info.dwButtonNumber = 0;
    for (int b = 0; b < buttons; ++b)
        if (SDL_JoystickGetButton(j, b)) {
            info.dwButtons |= 1u << b;
            ++info.dwButtonNumber;
        }
    // The POV is in hundredths of a degree clockwise from up, so RIGHTUP is 4500 (45°); a centred
    // or unlisted hat value keeps 65535. Only the first hat is read.
    info.dwPOV = 65535;
    if (SDL_JoystickNumHats(j) > 0) {
        switch (SDL_JoystickGetHat(j, 0)) {
        case SDL_HAT_UP: info.dwPOV = 0; break;
        case SDL_HAT_RIGHTUP: info.dwPOV = 4500; break;
        case SDL_HAT_RIGHT: info.dwPOV = 9000; break;
        case SDL_HAT_RIGHTDOWN: info.dwPOV = 13500; break;
        case SDL_HAT_DOWN: info.dwPOV = 18000; break;
        case SDL_HAT_LEFTDOWN: info.dwPOV = 22500; break;
        case SDL_HAT_LEFT: info.dwPOV = 27000; break;
        case SDL_HAT_LEFTUP: info.dwPOV = 31500; break;
        default: break;
        }
    }
    return NoError;
}

}
