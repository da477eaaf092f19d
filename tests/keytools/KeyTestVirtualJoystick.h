// A virtual controller for tests: SDL2's virtual joystick attached as device 0, its axes and
// buttons set by the test, detached again (unplugged) on request or at the end.
#pragma once
#include "platform/Joystick.h"

#include <SDL.h>

class VirtualJoystick {
public:
    // axes: how many axes the device has (2 = no throttle or rudder).
    explicit VirtualJoystick(int axes = 4, int buttons = 8, int hats = 1)
    {
        if (!Joystick::ensureStarted())
            return;
        m_index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, axes, buttons, hats);
        if (m_index < 0)
            return;
        m_handle = SDL_JoystickOpen(m_index);
        if (m_handle)
            m_id = SDL_JoystickInstanceID(m_handle);
    }
    ~VirtualJoystick() { unplug(); }
    VirtualJoystick(const VirtualJoystick &) = delete;
    VirtualJoystick &operator=(const VirtualJoystick &) = delete;

    bool ok() const { return m_handle != nullptr; }
    // Sets an axis as a position of the multimedia interface (0 to 65535).
    void setAxis(int axis, int position) { SDL_JoystickSetVirtualAxis(m_handle, axis, Sint16(position - 32768)); }
    void setButton(int button, bool down) { SDL_JoystickSetVirtualButton(m_handle, button, down ? 1 : 0); }
    void setButtons(quint32 mask, int count = 8)
    {
        for (int b = 0; b < count; ++b)
            setButton(b, (mask >> b) & 1u);
    }
    void setStick(int x, int y)
    {
        setAxis(0, x);
        setAxis(1, y);
    }
    void unplug()
    {
        if (!m_handle)
            return;
        for (int i = 0; i < SDL_NumJoysticks(); ++i)
            if (SDL_JoystickGetDeviceInstanceID(i) == m_id) {
                SDL_JoystickDetachVirtual(i);
                break;
            }
        SDL_JoystickClose(m_handle);
        m_handle = nullptr;
    }
    // True while some handle on this device is open (ours included).
    bool openElsewhere() const
    {
        return SDL_JoystickFromInstanceID(m_id) != nullptr;
    }
    SDL_JoystickID instance() const { return m_id; }

    // Tests that need "no controller" or "the virtual one is device 0" skip on a machine with a
    // real controller.
    static bool noRealDevices() { return Joystick::ensureStarted() && SDL_NumJoysticks() == 0; }

private:
    int m_index = -1;
    SDL_Joystick *m_handle = nullptr;
    SDL_JoystickID m_id = -1;
};
