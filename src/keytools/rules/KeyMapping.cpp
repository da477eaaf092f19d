/*
 * Maps a Qt key event to a Windows virtual-key code and the Shift/Ctrl/Alt bit mask. keyCode tries
 * these lookups in order: keypad keys (only with KeypadModifier), named non-character keys,
 * letters, keys placed by X scan code, and then characters by their US-layout key. The first
 * nonzero answer wins, and 0 means no code. shiftMask then adjusts the mask for a modifier key's
 * own press or release, and map runs both, code first.
 */
#include "keytools/rules/KeyMapping.h"

#include <QtCore/qnamespace.h>

namespace KeyMapping {

namespace {

// Windows codes of the keys that are not characters.
int specialKey(int qtKey)
{
    // Tab and Backtab, which Qt reports for Shift+Tab, share 9. Return and Enter share 13, AltGr
    // counts as Alt, and Meta counts as the left Super key.
    switch (qtKey) {
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return 9;
    case Qt::Key_Clear: return 12;
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Shift: return 16;
    case Qt::Key_Control: return 17;
    case Qt::Key_Alt:
    case Qt::Key_AltGr: return 18;
    case Qt::Key_Pause: return 19;
    case Qt::Key_CapsLock: return 20;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Space: return 32;
    case Qt::Key_PageUp: return 33;
    case Qt::Key_PageDown: return 34;
    case Qt::Key_End: return 35;
    case Qt::Key_Home: return 36;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    case Qt::Key_Select: return 41;
    case Qt::Key_Printer: return 42;
    case Qt::Key_Execute: return 43;
    case Qt::Key_Print: return 44;
    case Qt::Key_Insert: return 45;
    case Qt::Key_Delete: return 46;
    case Qt::Key_Help: return 47;
    case Qt::Key_Meta:
    case Qt::Key_Super_L: return 91;
    case Qt::Key_Super_R: return 92;
    case Qt::Key_Menu: return 93;
    case Qt::Key_Sleep: return 95;
    case Qt::Key_NumLock: return 144;
    case Qt::Key_ScrollLock: return 145;
    default: break;
    }
    // Both numbering schemes run F1 to F24 in one block, so F1 gives 112, F12 gives 123 and F24
    // gives 135.
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
        return 112 + (qtKey - Qt::Key_F1);
    // 0 sends keyCode on to its remaining lookups.
    return 0;
}

// Keys of the numeric keypad (Qt marks them with KeypadModifier).
int keypadKey(int qtKey)
{
    // Keypad digits map to 96 to 105. For example, Key_5 with KeypadModifier gives 101.
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return 96 + (qtKey - Qt::Key_0);
    switch (qtKey) {
    case Qt::Key_Asterisk: return 106;
    case Qt::Key_Plus: return 107;
    case Qt::Key_Minus: return 109;
    // The keypad's decimal key maps to 110 whether Qt reports it as Period or Comma.
    case Qt::Key_Period:
    case Qt::Key_Comma: return 110;
    case Qt::Key_Slash: return 111;
    default: return specialKey(qtKey); // Num Lock off: Home, arrows, Clear, Insert, Delete, Enter
    }
}

// Keys by their place: X key codes (evdev + 8) of the main block, with the codes Windows gives
// them on its standard layout.
int placedKey(quint32 scanCode)
{
    // Letters also appear here, but keyCode returns Key_A to Key_Z first, so these rows count only
    // when the key event names no Latin letter.
    static const struct {
        quint32 scan;
        int code;
    } table[] = {
        {10, '1'}, {11, '2'}, {12, '3'}, {13, '4'}, {14, '5'}, {15, '6'}, {16, '7'}, {17, '8'}, {18, '9'},
        {19, '0'}, {20, 189}, {21, 187},
        {24, 'Q'}, {25, 'W'}, {26, 'E'}, {27, 'R'}, {28, 'T'}, {29, 'Y'}, {30, 'U'}, {31, 'I'}, {32, 'O'},
        {33, 'P'}, {34, 219}, {35, 221},
        {38, 'A'}, {39, 'S'}, {40, 'D'}, {41, 'F'}, {42, 'G'}, {43, 'H'}, {44, 'J'}, {45, 'K'}, {46, 'L'},
        {47, 186}, {48, 222}, {49, 192}, {51, 220},
        {52, 'Z'}, {53, 'X'}, {54, 'C'}, {55, 'V'}, {56, 'B'}, {57, 'N'}, {58, 'M'}, {59, 188}, {60, 190},
        {61, 191}, {94, 226},
    };
    // A linear search. Scan code 0 (unknown) matches no entry and gives 0.
    for (const auto &e : table)
        if (e.scan == scanCode)
            return e.code;
    return 0;
}

// Characters by the key that types them on the US layout, shifted or not.
int characterKey(int qtKey)
{
    // Qt's Key_0 to Key_9 equal ASCII '0' to '9', which are also their Windows codes (48 to 57).
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return qtKey;
    switch (qtKey) {
    // Shifted US characters fall back to the key that types them, so '!' gives '1' (49) and '_'
    // gives 189, like '-'.
    case Qt::Key_Exclam: return '1';
    case Qt::Key_At: return '2';
    case Qt::Key_NumberSign: return '3';
    case Qt::Key_Dollar: return '4';
    case Qt::Key_Percent: return '5';
    case Qt::Key_AsciiCircum: return '6';
    case Qt::Key_Ampersand: return '7';
    case Qt::Key_Asterisk: return '8';
    case Qt::Key_ParenLeft: return '9';
    case Qt::Key_ParenRight: return '0';
    case Qt::Key_Minus:
    case Qt::Key_Underscore: return 189;
    case Qt::Key_Equal:
    case Qt::Key_Plus: return 187;
    case Qt::Key_BracketLeft:
    case Qt::Key_BraceLeft: return 219;
    case Qt::Key_BracketRight:
    case Qt::Key_BraceRight: return 221;
    case Qt::Key_Backslash:
    case Qt::Key_Bar: return 220;
    case Qt::Key_Semicolon:
    case Qt::Key_Colon: return 186;
    case Qt::Key_Apostrophe:
    case Qt::Key_QuoteDbl: return 222;
    case Qt::Key_Comma:
    case Qt::Key_Less: return 188;
    case Qt::Key_Period:
    case Qt::Key_Greater: return 190;
    case Qt::Key_Slash:
    case Qt::Key_Question: return 191;
    case Qt::Key_QuoteLeft:
    case Qt::Key_AsciiTilde: return 192;
    default: return 0;
    }
}

}

int keyCode(int qtKey, Qt::KeyboardModifiers modifiers, quint32 scanCode)
{
    // The keypad comes first so that keypad 5 gives 101 rather than 53. When keypadKey gives 0,
    // the other lookups still run.
    if (modifiers & Qt::KeypadModifier)
        if (const int code = keypadKey(qtKey))
            return code;
    if (const int code = specialKey(qtKey))
        return code;
    // Key_A to Key_Z share their values with Windows' 65 to 90, so the Qt key is returned
    // unchanged.
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)
        return qtKey;
    // Placement is tried before the typed character, so a key keeps its Windows code even when a
    // layout gives it another character.
    if (const int code = placedKey(scanCode))
        return code;
    // The last resort, used when the scan code is 0 or not in the table. It still gives 0 for
    // characters off the US layout.
    return characterKey(qtKey);
}

int shiftMask(int keyCode, Qt::KeyboardModifiers modifiers, bool release)
{
    // Example: pressing Ctrl with nothing held gives 2, because X reports no modifiers but the
    // key's own bit is added. Releasing Ctrl with ControlModifier set gives 2 & ~2 = 0.
    int shift = 0;
    if (modifiers & Qt::ShiftModifier)
        shift |= ShiftBit;
    if (modifiers & Qt::ControlModifier)
        shift |= CtrlBit;
    if (modifiers & Qt::AltModifier)
        shift |= AltBit;
    // Only the codes 16, 17 and 18 have an own bit, so every other key keeps exactly the modifiers
    // the event reports.
    const int own = keyCode == 16 ? ShiftBit : keyCode == 17 ? CtrlBit : keyCode == 18 ? AltBit : 0;
    if (own)
        shift = release ? (shift & ~own) : (shift | own);
    return shift;
}

WinKey map(int qtKey, Qt::KeyboardModifiers modifiers, quint32 scanCode, bool release)
{
    WinKey k;
    k.keyCode = keyCode(qtKey, modifiers, scanCode);
    // shiftMask needs the mapped code, so the code must be computed first.
    k.shift = shiftMask(k.keyCode, modifiers, release);
    return k;
}

}
