// The key tester's joystick panel with SDL2's virtual joystick on the hand-run poll: the dot, the
// bars in twips, the button lamps, the status line, unplugging and plugging in again, and a
// tester opened without a controller.
#include "KeyTestSupport.h"
#include "KeyTestVirtualJoystick.h"

#include "frame/ToggleLabel.h"
#include "keytools/KeyTestForm.h"
#include "keytools/KeyTestPicture.h"
#include "platform/Dialogs.h"

#include <QLabel>
#include <QPointer>
#include <gtest/gtest.h>

namespace {

// Each test runs with hand-fired timers, fixed statement colours and scripted message boxes from
// the two members below. A test is skipped when a physical controller is attached, so the virtual
// stick is the only device SDL reports and it sits at device 0.
class KeyTestPanel : public ::testing::Test {
protected:
    void SetUp() override
    {
        // noRealDevices also starts the joystick layer. With a real device present, the device
        // numbers and the "no joystick" path these tests rely on would not hold.
        if (!VirtualJoystick::noRealDevices())
            GTEST_SKIP() << "a controller is plugged into this machine";
    }
    void TearDown() override
    {
        // form is a QPointer, so it reads null once the form has been deleted, as at the end of
        // the unload test. TearDown then skips the second unload.
        if (form)
            form->unload();
    }
    KeyTestForm *load()
    {
        form = new KeyTestForm;
        // Form_Load is called by hand. The tests below see its effects right after this call: the
        // poll timer started, or the no-joystick message shown.
        form->Form_Load();
        return form;
    }
    // One entry per lamp in JoyButtonAnalogue, in order. The first entry is button 0, so
    // setButtons(2) lights the second entry.
    QList<bool> lamps() const
    {
        QList<bool> out;
        for (ToggleLabel *lamp : form->JoyButtonAnalogue)
            out.append(lamp->isOn());
        return out;
    }
    // toPixels maps a reading in axis units (0 to 65535) to a pixel of the picture. The
    // coordinates are clamped into the image, so an edge reading such as 65535 still names a real
    // pixel.
    QColor dotAt(double x, double y) const
    {
        const QPointF p = form->PictureJoystick->toPixels(x, y);
        const QImage &image = form->PictureJoystick->image();
        return image.pixelColor(qBound(0, int(p.x()), image.width() - 1), qBound(0, int(p.y()), image.height() - 1));
    }

    KeyToolsEnvironment environment;
    ScriptedDialogs dialogs;
    QPointer<KeyTestForm> form;
};

TEST_F(KeyTestPanel, ReadingsSetTheDotBarsLampsAndStatus)
{
    // Four axes, eight buttons, no hat. Axes 0 and 1 are the stick, 2 is the throttle and 3 is the
    // rudder, as the cases below use them.
    VirtualJoystick stick(4, 8, 0);
    ASSERT_TRUE(stick.ok());
    stick.setStick(0, 0);
    stick.setAxis(2, 65535);
    stick.setAxis(3, 32768);
    load();
    EXPECT_TRUE(dialogs.messages().isEmpty());
    // The panel polls every 100 ms. The status keeps its placeholder text "status" until the first
    // tick has read the device.
    EXPECT_TRUE(form->JoystickTimer->isActive());
    EXPECT_EQ(form->JoystickTimer->interval(), 100);
    EXPECT_EQ(form->status->text(), QStringLiteral("status"));
    // Set-up: the throttle frame around the picture, the rudder bar of a centred rudder.
    EXPECT_EQ(KeyTestForm::twips(form->FrameTHR), QRect(3480, 5130, 495, 2205));
    // The rudder label starts at 997 twips wide, the same value JoystickPanel::centredRudderWidth
    // gives for this frame's 2115-twip width.
    EXPECT_EQ(KeyTestForm::twips(form->FrameRDDR), QRect(4080, 7380, 2115, 435));
    EXPECT_EQ(KeyTestForm::twips(form->LabelRDDR), QRect(60, 120, 997, 270));

    // The colours are read before the first tick, which draws the dot at (0, 0) in the fore
    // colour.
    const QColor fore = form->PictureJoystick->foreColour();
    const QColor back = form->PictureJoystick->backColour();
    form->JoystickTimer->fire();
    EXPECT_EQ(form->status->text(), QStringLiteral("Status: Joystick connected"));
    EXPECT_EQ(dotAt(0, 0), fore);
    EXPECT_EQ(KeyTestForm::twips(form->LabelTHR).height(), 2085); // 65535: no new height, the set-up bar stays

    // The throttle is inverted: z = 0 gives the full 2055 twips. The tops fit 2205 − 60 − height,
    // for example 2205 − 60 − 1027 = 1118. Button mask 5 is bits 0 and 2, so lamps 1 and 3 light.
    // 0xF0 holds only buttons 4 to 7, which have no lamp, so all four lamps go dark.
    const struct {
        int x, y, z, r;
        quint32 buttons;
        int throttleHeight, throttleTop, rudderWidth;
        QList<bool> lamps;
    } cases[] = {
        {65535, 65535, 0, 65535, 5, 2055, 90, 1995, {true, false, true, false}},
        {32768, 32768, 32768, 0, 0xF0, 1027, 1118, 0, {false, false, false, false}},
        {100, 65535, 0, 32768, 0x0F, 2055, 90, 997, {true, true, true, true}},
    };
    // These start at (0, 0), where the first tick drew the dot, so the first case also checks that
    // the dot was erased there.
    double lastX = 0, lastY = 0;
    for (const auto &c : cases) {
        stick.setStick(c.x, c.y);
        stick.setAxis(2, c.z);
        stick.setAxis(3, c.r);
        stick.setButtons(c.buttons);
        form->JoystickTimer->fire();
        const QRect throttle = KeyTestForm::twips(form->LabelTHR);
        EXPECT_EQ(throttle.height(), c.throttleHeight) << c.z;
        EXPECT_EQ(throttle.top(), c.throttleTop) << c.z;
        EXPECT_EQ(KeyTestForm::twips(form->LabelRDDR), QRect(60, 120, c.rudderWidth, 270)) << c.r;
        EXPECT_EQ(lamps(), c.lamps) << c.buttons;
        EXPECT_EQ(dotAt(c.x, c.y), fore);
        // The check is skipped when the reading did not move, because the new dot is then drawn
        // over the old one.
        if (QPointF(lastX, lastY) != QPointF(c.x, c.y)) {
            EXPECT_EQ(dotAt(lastX, lastY), back) << "the old dot is erased";
        }
        lastX = c.x;
        lastY = c.y;
    }
}

TEST_F(KeyTestPanel, UnpluggedDrawsTheLastReadingAndAReplugIsReadAgain)
{
    // The default VirtualJoystick has four axes, eight buttons and one hat. Mask 2 lights only the
    // second lamp.
    auto stick = std::make_unique<VirtualJoystick>();
    ASSERT_TRUE(stick->ok());
    stick->setButtons(2);
    load();
    form->JoystickTimer->fire();
    EXPECT_EQ(lamps(), (QList<bool>{false, true, false, false}));
    stick->unplug();
    // Three ticks on the missing device each report "unplugged" and keep the timer running. The
    // checks after the loop show the lamps keep the last reading, no message box appears and no
    // port is left open.
    for (int tick = 0; tick < 3; ++tick) {
        form->JoystickTimer->fire();
        EXPECT_EQ(form->status->text(), QStringLiteral("Status: Joystick unplugged"));
        EXPECT_TRUE(form->JoystickTimer->isActive()) << "a failed reading does not stop the poll";
    }
    EXPECT_EQ(lamps(), (QList<bool>{false, true, false, false}));
    EXPECT_TRUE(dialogs.messages().isEmpty());
    EXPECT_EQ(Joystick::Port::openPorts(), 0);

    // The new virtual stick attaches as device 0 again. The next tick reads it without reloading
    // the form, and mask 8 lights only the fourth lamp.
    VirtualJoystick again;
    ASSERT_TRUE(again.ok());
    again.setButtons(8);
    form->JoystickTimer->fire();
    EXPECT_EQ(form->status->text(), QStringLiteral("Status: Joystick connected"));
    EXPECT_EQ(lamps(), (QList<bool>{false, false, false, true}));
}

TEST_F(KeyTestPanel, AStickWithoutThrottleOrRudderKeepsTheSetUpBars)
{
    // With only two axes there is no throttle or rudder axis. Moving the stick then leaves both
    // bars at the sizes Form_Load gave them.
    VirtualJoystick stick(2, 4, 0);
    ASSERT_TRUE(stick.ok());
    load();
    const QRect throttle = KeyTestForm::twips(form->LabelTHR);
    stick.setStick(1000, 1000);
    form->JoystickTimer->fire();
    EXPECT_EQ(KeyTestForm::twips(form->LabelTHR), throttle);
    EXPECT_EQ(KeyTestForm::twips(form->LabelRDDR), QRect(60, 120, 997, 270));
}

TEST_F(KeyTestPanel, NoJoystickAtLoadOneMessageAndAnIdlePanel)
{
    // Loading with no device shows exactly one exclamation message box. The poll timer is not
    // started, and the status, lamps and rudder bar stay as set up.
    load();
    ASSERT_EQ(dialogs.asked().size(), 1);
    EXPECT_EQ(dialogs.asked()[0].title, QStringLiteral("No joystick detected"));
    EXPECT_EQ(dialogs.asked()[0].icon, MsgIcon::Exclamation);
    EXPECT_EQ(dialogs.asked()[0].text,
              QStringLiteral("I couldn't detect the joystick. Check the Windows Control Panel's Game controllers or "
                             "Thrustmaster's ProPanel to see what the problem is."));
    EXPECT_FALSE(form->JoystickTimer->isActive());
    EXPECT_EQ(form->status->text(), QStringLiteral("status"));
    EXPECT_EQ(lamps(), (QList<bool>{false, false, false, false}));
    EXPECT_EQ(KeyTestForm::twips(form->LabelRDDR).width(), 997);
    // A stick plugged in later is not seen until the tester opens again.
    VirtualJoystick late;
    ASSERT_TRUE(late.ok());
    // The status is unchanged and no second message is asked, so this tick neither reads the new
    // stick nor asks again.
    form->JoystickTimer->fire();
    EXPECT_EQ(form->status->text(), QStringLiteral("status"));
    EXPECT_EQ(dialogs.asked().size(), 1);
}

TEST_F(KeyTestPanel, UnloadStopsThePollAndReleasesTheDevice)
{
    VirtualJoystick stick;
    ASSERT_TRUE(stick.ok());
    load();
    form->JoystickTimer->fire();
    // One port is open after the first tick. unload closes it at once, while the form and its two
    // timers are only queued for deletion.
    EXPECT_EQ(Joystick::Port::openPorts(), 1);
    // QPointers to both timers let the test check that they are deleted together with the form.
    QPointer<KeyTestTimer> poll = form->JoystickTimer;
    QPointer<KeyTestTimer> clear = form->Timer1;
    form->unload();
    EXPECT_EQ(Joystick::Port::openPorts(), 0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); // deleted after the run, as the event loop would
    EXPECT_FALSE(form);
    EXPECT_FALSE(poll);
    EXPECT_FALSE(clear);
    EXPECT_EQ(Joystick::Port::openPorts(), 0);
    // openElsewhere counts this object's own handle too, so the stick is unplugged first. A false
    // result then means no handle from the form is still open.
    stick.unplug();
    EXPECT_FALSE(stick.openElsewhere());
}

}
