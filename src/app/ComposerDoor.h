// What another window may do to the open Composer besides opening it: choose a tab, fill and focus
// the rate and MDEF boxes of its "Use / Misc." page, make one of their "Insert" buttons the default,
// switch its PORT mode and press its port, trigger, line-break and OK commands. The Composer
// derives from it; callers reach it through ToolWindows::door<ComposerDoor>(ToolId::Composer), so
// they never include the Composer's class nor find its controls by name.
#pragma once
#include <QString>

class ComposerDoor {
public:
    virtual ~ComposerDoor() = default;
    virtual void selectTab(int tab) = 0;               // SSTab1, 0 to 7
    virtual void setRateText(const QString &text) = 0; // the RATE box
    virtual void focusRateBox() = 0;
    virtual void focusMdefBox() = 0;
    virtual void makeInsertDefault(int index) = 0;     // 0 the RATE "Insert", 1 the MDEF one
    virtual void setPortMode(bool on) = 0;             // the border of ROTARY(7)
    virtual void portMenu(int index) = 0;              // a "PORT" menu item chosen
    virtual void triggerMenu(int index) = 0;           // a trigger menu item chosen
    virtual void carriageReturn() = 0;                 // "Insert Carriage Return"
    virtual void hideComposer() = 0;                   // "OK"
};
