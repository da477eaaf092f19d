// What the key tester writes for a key: names, modifier words and texts, log lines, the colour
// cycle, the auto-clear intervals and the lock-key state it reads.
#pragma once
#include "shared/ColourScheme.h"

#include <QChar>
#include <QString>

namespace KeyTestRules {

// The name of a key code ("LeftARROW", "KP 5", "F13"); empty for keys without a name.
QString keyName(int keyCode);
// Words in front of a name for the whole Shift mask: 3 "Shift + Ctrl + "; 0 and others: empty.
QString modifierWords(int shift);
// The modifier text of the event lines: 1 "SHF" ... 7 "SHF & CTRL & ALT"; 0 and others: empty.
QString modifierText(int shift);

// The name line of a key down (empty when none) and whether the next character event is skipped.
struct NameLine {
    QString line;
    bool skipNextKeyPress = false;
    bool operator==(const NameLine &o) const { return line == o.line && skipNextKeyPress == o.skipNextKeyPress; }
};
NameLine whichKey(int keyCode, int shift);

// "Keycode: 65" or "Keycode: 65 + SHF & CTRL", without the line end.
QString eventLine(int keyCode, const QString &modifierText);

// The line of a typed character: a blank and the character.
QString characterLine(int keyAscii);
// Character codes below 19 are cancelled and not logged.
bool characterLogged(int keyAscii);
// The tester keeps Caps Lock off for itself: while the desktop's Caps Lock differs from the
// tester's own state, a letter is logged in the other case.
int capsAdjusted(int keyAscii, bool desktopCaps, bool testerCaps);

// One step of the colour cycle: the new count and the colour (a Windows colour value; a count
// outside the cycle keeps the current colour).
struct ColourStep {
    int count = 0;
    int colour = 0;
};
ColourStep nextKeyColour(int count, int currentColour, const ColourScheme &colours);

// The auto-clear interval of the "Clear" menu's entry index (0 to 4), in milliseconds.
int autoClearInterval(int index);

// GetKeyState of a lock key: the low bit toggled, negative while the key is down.
int lockKeyState(bool toggled, bool down);
// The Num Lock lamp is lit only for the state 1 exactly (on and not held down).
bool numLockLampLit(int keyState);

}
