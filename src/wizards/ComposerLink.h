// What the joystick-file wizard does to the Composer (InsertOptions) besides opening it: choose a
// tab, fill and focus its rate and MDEF boxes, make an "Insert" button the default, switch its
// PORT mode and press its port, trigger, line-break and OK commands. The wizard speaks to the
// Composer only through this interface, so tests can put a recording fake in its place.
#pragma once
#include <QString>

class ComposerLink {
public:
    virtual ~ComposerLink();
    virtual void selectTab(int tab) = 0;                // SSTab1
    virtual void setRateText(const QString &text) = 0;  // Text1(3)
    virtual void focusRateBox() = 0;                    // Text1(3)
    virtual void focusMdefBox() = 0;                    // Text1(4)
    virtual void makeInsertDefault(int index) = 0;      // Command2(index) the default button
    virtual void setPortMode(bool on) = 0;              // ROTARY(7) BorderStyle 1 / 0
    virtual void portMenu(int index) = 0;               // mnuPort_Click(index)
    virtual void triggerMenu(int index) = 0;            // mnuTrig_Click(index)
    virtual void carriageReturn() = 0;                  // Command7_Click(0)
    virtual void hideComposer() = 0;                    // Command6_Click

    // The link in use: a test's fake while one is installed, else the one acting on the open
    // Composer window (nothing happens while none is open).
    static ComposerLink &instance();
    static void setInstance(ComposerLink *link); // nullptr restores the real one
};
