/*
 * Turns the key tester's raw inputs into text and small values: key and modifier names, the name
 * line of a key down, event and character lines, Caps Lock case swapping, the five-step colour
 * cycle, auto-clear intervals and the lock-key state. whichKey builds on keyName and
 * modifierWords, and the other functions stand alone. None of them keeps state.
 */
#include "keytools/rules/KeyTestRules.h"

#include "platform/TextCodec.h"

namespace KeyTestRules {

QString keyName(int keyCode)
{
    // Codes 96 to 105 name the keypad digits by offset, so 100 gives "KP 4"; codes 112 to 127 give
    // F1 to F16, so 123 gives "F12".
    if (keyCode >= 96 && keyCode <= 105)
        return QStringLiteral("KP %1").arg(keyCode - 96);
    if (keyCode >= 112 && keyCode <= 127)
        return QStringLiteral("F%1").arg(keyCode - 111);
    switch (keyCode) {
    case 8: return QStringLiteral("BackSpace");
    case 9: return QStringLiteral("TAB");
    case 12: return QStringLiteral("CLEAR (KP5)");
    case 13: return QStringLiteral("Enter");
    case 19: return QStringLiteral("PAUSE");
    case 20: return QStringLiteral("CAPSLOCK");
    case 27: return QStringLiteral("Escape");
    case 32: return QStringLiteral("SpaceBar");
    case 33: return QStringLiteral("PageUP");
    case 34: return QStringLiteral("PageDOWN");
    case 35: return QStringLiteral("END");
    case 36: return QStringLiteral("HOME");
    case 37: return QStringLiteral("LeftARROW");
    case 38: return QStringLiteral("UpARROW");
    case 39: return QStringLiteral("RightARROW");
    case 40: return QStringLiteral("DownARROW");
    case 42: return QStringLiteral("PrintScreen");
    case 45: return QStringLiteral("INSERT");
    case 46: return QStringLiteral("DELETE");
    case 106: return QStringLiteral("KP *");
    case 107: return QStringLiteral("KP +");
    case 108: return QStringLiteral("KP ENTER");
    case 109: return QStringLiteral("KP -");
    case 110: return QStringLiteral("KP .");
    case 111: return QStringLiteral("KP /");
    default: return {};
    }
}

QString modifierWords(int shift)
{
    // The mask adds 1, 2 and 4 for Shift, Ctrl and Alt, as the cases spell out: 5 gives "Shift +
    // Alt + ", and any value outside 1 to 7 gives empty.
    switch (shift) {
    case 1: return QStringLiteral("Shift + ");
    case 2: return QStringLiteral("Ctrl + ");
    case 3: return QStringLiteral("Shift + Ctrl + ");
    case 4: return QStringLiteral("Alt + ");
    case 5: return QStringLiteral("Shift + Alt + ");
    case 6: return QStringLiteral("Ctrl + Alt + ");
    case 7: return QStringLiteral("Shift + Ctrl + Alt + ");
    default: return {};
    }
}

QString modifierText(int shift)
{
    switch (shift) {
    case 1: return QStringLiteral("SHF");
    case 2: return QStringLiteral("CTRL");
    case 3: return QStringLiteral("SHF & CTRL");
    case 4: return QStringLiteral("ALT");
    case 5: return QStringLiteral("SHF & ALT");
    case 6: return QStringLiteral("CTRL & ALT");
    case 7: return QStringLiteral("SHF & CTRL & ALT");
    default: return {};
    }
}

NameLine whichKey(int keyCode, int shift)
{
    // Codes 17 and 18 write no line but ask that the next character event be skipped.
    if (keyCode == 17 || keyCode == 18)
        return {QString(), true};
    const QString name = keyName(keyCode);
    // A named key gets a line whatever the mask: code 37 with mask 1 gives " Shift + LeftARROW".
    if (!name.isEmpty())
        return {QLatin1Char(' ') + modifierWords(shift) + name, false};
    // An unnamed key is logged only with a mask of 2 or more; masks 0 and 1 fall through to an
    // empty line with no skip, and code 16 skips like 17 and 18.
    if (shift >= 2) {
        if (keyCode == 16)
            return {QString(), true};
        // The character whose code is the key code, as Windows-1252 has it, in lower case.
        const QString character = keyCode > 0 && keyCode < 256
                                      ? TextCodec::decode1252(QByteArray(1, char(keyCode)))
                                      : QString();
        // Code 65 with mask 2 gives " Ctrl + a"; a code outside 1 to 255 leaves only the blank and
        // the modifier words.
        return {QLatin1Char(' ') + modifierWords(shift) + character.toLower(), false};
    }
    return {};
}

QString eventLine(int keyCode, const QString &modifierText)
{
    QString line = QStringLiteral("Keycode: ") + QString::number(keyCode);
    if (!modifierText.isEmpty())
        line += QStringLiteral(" + ") + modifierText;
    return line;
}

QString characterLine(int keyAscii)
{
    // The code is cut to 16 bits for the QChar, so values above 65535 wrap.
    return QLatin1Char(' ') + QString(QChar(char16_t(keyAscii)));
}

bool characterLogged(int keyAscii)
{
    return keyAscii >= 19;
}

int capsAdjusted(int keyAscii, bool desktopCaps, bool testerCaps)
{
    // With both states equal the code is kept; otherwise a letter swaps case, so 97 ("a") becomes
    // 65, and anything that is not a letter passes unchanged.
    if (desktopCaps == testerCaps)
        return keyAscii;
    const QChar c{char16_t(keyAscii)};
    if (c.isLower())
        return c.toUpper().unicode();
    if (c.isUpper())
        return c.toLower().unicode();
    return keyAscii;
}

ColourStep nextKeyColour(int count, int currentColour, const ColourScheme &colours)
{
    ColourStep step;
    step.colour = currentColour;
    // The count advances first and picks colours 1 to 5. Reaching 5 wraps it to 0, so from count 4
    // the step gives RemStatements with count 0, and the next call starts again at BTNColour with
    // count 1.
    step.count = count + 1;
    switch (step.count) {
    case 1: step.colour = colours.BTNColour; break;
    case 2: step.colour = colours.SlashColour; break;
    case 3: step.colour = colours.RAWColour; break;
    case 4: step.colour = colours.MiscellaneousColour; break;
    case 5: step.colour = colours.RemStatements; break;
    default: break;
    }
    if (step.count == 5)
        step.count = 0;
    return step;
}

int autoClearInterval(int index)
{
    // Index 0 gives 200 ms and 4 gives 1000 ms; any other index gives 0.
    return index >= 0 && index <= 4 ? 200 * (index + 1) : 0;
}

int lockKeyState(bool toggled, bool down)
{
    // Toggled and down together give -128 | 1 = -127, down alone gives -128, and toggled alone
    // gives 1.
    return (down ? -128 : 0) | (toggled ? 1 : 0);
}

bool numLockLampLit(int keyState)
{
    // A state of -127 (toggled but held down) leaves the lamp dark.
    return keyState == 1;
}

}
