// The multimedia joystick stand-in, driven by SDL2's virtual joystick.
#include "keytools/KeyTestVirtualJoystick.h"
#include "platform/Joystick.h"

#include <gtest/gtest.h>

namespace {

// Runs only when SDL starts and no real controller is attached, so a virtual joystick created by a
// test is the device at index 0.
class JoystickTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!VirtualJoystick::noRealDevices())
            GTEST_SKIP() << "a controller is plugged into this machine, or SDL cannot start";
    }
};

TEST(JoystickAxis, MapsSdlValuesToTheInterfaceRange)
{
    const struct {
        int sdl;
        quint32 position;
    } cases[] = {{-32768, 0}, {-32767, 1}, {0, 32768}, {-1, 32767}, {32767, 65535}, {40000, 65535}, {-40000, 0}};
    for (const auto &c : cases)
        EXPECT_EQ(Joystick::axisPosition(c.sdl), c.position) << c.sdl;
}

TEST_F(JoystickTest, NoDeviceIsUnpluggedAndLeavesTheReadingAlone)
{
    Joystick::Port port;
    Joystick::Caps caps;
    EXPECT_EQ(port.getDevCaps(0, caps), Joystick::Unplugged);
    Joystick::Info info;
    // The preset value lets the test see that a read with no device leaves info as it was.
    info.dwXpos = 123;
    EXPECT_EQ(port.getPosEx(0, info), Joystick::Unplugged);
    EXPECT_EQ(info.dwXpos, 123u);
    EXPECT_FALSE(port.isOpen());
    EXPECT_EQ(Joystick::Port::openPorts(), 0);
}

TEST_F(JoystickTest, OnlyJoystickZeroExists)
{
    VirtualJoystick stick;
    ASSERT_TRUE(stick.ok());
    Joystick::Port port;
    Joystick::Caps caps;
    Joystick::Info info;
    // Index 1 is refused as a bad id even while a device is present, and only index 0 answers.
    EXPECT_EQ(port.getDevCaps(1, caps), Joystick::BadId);
    EXPECT_EQ(port.getPosEx(1, info), Joystick::BadId);
    EXPECT_EQ(port.getDevCaps(0, caps), Joystick::NoError);
}

TEST_F(JoystickTest, CapsFollowTheAxesTheDeviceHas)
{
    const struct {
        int axes, hats;
        quint32 caps;
    } cases[] = {
        {2, 0, 0},
        {3, 0, Joystick::HasZ},
        {4, 1, Joystick::HasZ | Joystick::HasR | Joystick::HasPov},
        {6, 0, Joystick::HasZ | Joystick::HasR | Joystick::HasU | Joystick::HasV},
    };
    // In these cases a third axis adds HasZ, a fourth adds HasR, a fifth and sixth add HasU and
    // HasV, and a hat adds HasPov. Two axes set no flag.
    for (const auto &c : cases) {
        VirtualJoystick stick(c.axes, 4, c.hats);
        ASSERT_TRUE(stick.ok());
        Joystick::Port port;
        Joystick::Caps caps;
        ASSERT_EQ(port.getDevCaps(0, caps), Joystick::NoError);
        EXPECT_EQ(caps.wCaps, c.caps) << c.axes << " axes";
        EXPECT_EQ(caps.wNumAxes, quint32(c.axes));
        EXPECT_EQ(caps.wNumButtons, 4u);
    }
}

TEST_F(JoystickTest, ReadsAxesButtonsAndHat)
{
    VirtualJoystick stick(4, 8, 1);
    ASSERT_TRUE(stick.ok());
    // The expected readings show setStick taking x then y already in the 0..65535 interface range.
    stick.setStick(0, 65535);
    stick.setAxis(2, 1000);
    stick.setAxis(3, 40000);
    // Buttons 0, 2 and 7 are down, and dwButtonNumber counts them, giving 3.
    stick.setButtons(0b10000101);
    SDL_JoystickSetVirtualHat(SDL_JoystickFromInstanceID(stick.instance()), 0, SDL_HAT_LEFT);
    Joystick::Port port;
    Joystick::Info info;
    // dwSize and dwFlags hold arbitrary values here to show that getPosEx leaves them untouched.
    info.dwSize = 52;
    info.dwFlags = 255;
    ASSERT_EQ(port.getPosEx(0, info), Joystick::NoError);
    EXPECT_EQ(info.dwXpos, 0u);
    EXPECT_EQ(info.dwYpos, 65535u);
    EXPECT_EQ(info.dwZpos, 1000u);
    EXPECT_EQ(info.dwRpos, 40000u);
    EXPECT_EQ(info.dwButtons, 0b10000101u);
    EXPECT_EQ(info.dwButtonNumber, 3u);
    EXPECT_EQ(info.dwPOV, 27000u);
    EXPECT_EQ(info.dwSize, 52u);
    EXPECT_EQ(info.dwFlags, 255u);

    // Later changes are seen by the next reading.
    stick.setStick(32768, 32768);
    stick.setButtons(0);
    ASSERT_EQ(port.getPosEx(0, info), Joystick::NoError);
    EXPECT_EQ(info.dwXpos, 32768u);
    EXPECT_EQ(info.dwYpos, 32768u);
    EXPECT_EQ(info.dwButtons, 0u);
}

TEST_F(JoystickTest, UnplugClosesTheDeviceAndAReplugIsReadAgain)
{
    Joystick::Port port;
    Joystick::Info info;
    {
        VirtualJoystick stick;
        ASSERT_TRUE(stick.ok());
        stick.setStick(100, 200);
        ASSERT_EQ(port.getPosEx(0, info), Joystick::NoError);
        EXPECT_TRUE(port.isOpen());
        EXPECT_EQ(Joystick::Port::openPorts(), 1);
        // After the unplug, the next reading reports Unplugged, keeps the previous values, closes
        // the port and releases the SDL device, so nothing still holds it.
        stick.unplug();
        EXPECT_EQ(port.getPosEx(0, info), Joystick::Unplugged);
        EXPECT_EQ(info.dwXpos, 100u); // the last reading stays
        EXPECT_FALSE(port.isOpen());
        EXPECT_EQ(Joystick::Port::openPorts(), 0);
        EXPECT_FALSE(stick.openElsewhere());
    }
    // This is the same port object with no reopen call, so a device plugged in again is picked up
    // by the next reading alone.
    VirtualJoystick again;
    ASSERT_TRUE(again.ok());
    again.setStick(5000, 6000);
    ASSERT_EQ(port.getPosEx(0, info), Joystick::NoError);
    EXPECT_EQ(info.dwXpos, 5000u);
    EXPECT_EQ(info.dwYpos, 6000u);
}

TEST_F(JoystickTest, ClosingAPortReleasesTheDevice)
{
    VirtualJoystick stick;
    ASSERT_TRUE(stick.ok());
    {
        Joystick::Port port;
        Joystick::Caps caps;
        ASSERT_EQ(port.getDevCaps(0, caps), Joystick::NoError);
        EXPECT_EQ(Joystick::Port::openPorts(), 1);
    }
    // Destroying the port drops the open count back to zero, and the device is no longer held once
    // unplugged.
    EXPECT_EQ(Joystick::Port::openPorts(), 0);
    stick.unplug();
    EXPECT_FALSE(stick.openElsewhere());
}

}
