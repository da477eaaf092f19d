// Key events as the key tester reports them: Qt's key events mapped to Windows virtual-key codes
// and the Shift mask of Windows key handlers (1 Shift, 2 Ctrl, 4 Alt).
#pragma once
#include <Qt>
#include <QtGlobal>

namespace KeyMapping {

constexpr int ShiftBit = 1;
constexpr int CtrlBit = 2;
constexpr int AltBit = 4;

struct WinKey {
    int keyCode = 0; // 0 for a key Windows would not name with a code of its own
    int shift = 0;

    bool operator==(const WinKey &o) const { return keyCode == o.keyCode && shift == o.shift; }
};

// The virtual-key code of a key. qtKey and modifiers as QKeyEvent gives them; scanCode is the
// event's native scan code (the X key code, 0 where none is known), used for the keys whose code
// Windows takes from their place on the keyboard (digit row, punctuation, letters of non-Latin
// layouts). Letters A to Z keep their codes 65 to 90 on every layout.
int keyCode(int qtKey, Qt::KeyboardModifiers modifiers, quint32 scanCode = 0);

// The Shift mask of an event. X reports the modifiers held before the event, Windows those after
// it: a modifier key's own bit is set while it goes down and cleared when it comes up.
int shiftMask(int keyCode, Qt::KeyboardModifiers modifiers, bool release);

// Both at once.
WinKey map(int qtKey, Qt::KeyboardModifiers modifiers, quint32 scanCode, bool release);

}
