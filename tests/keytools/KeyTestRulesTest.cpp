// The key tester's rules: the key mapping from Qt's events, names, modifier texts, the colour
// cycle, the auto-clear intervals, the lock-key state and the joystick panel's numbers.
#include "keytools/rules/JoystickPanel.h"
#include "keytools/rules/KeyMapping.h"
#include "keytools/rules/KeyTestRules.h"
#include "platform/Joystick.h"

#include <QList>
#include <gtest/gtest.h>

namespace {

using KeyMapping::WinKey;

TEST(KeyMapping, QtKeysGiveWindowsCodesAndShiftMasks)
{
    const Qt::KeyboardModifiers none = Qt::NoModifier, shift = Qt::ShiftModifier, ctrl = Qt::ControlModifier,
                                alt = Qt::AltModifier, keypad = Qt::KeypadModifier;
    // In the table, shift masks are Shift 1, Ctrl 2 and Alt 4, so all three give 7. Rows with a
    // nonzero scan show the key's place deciding: scan 10 gives 49 and scan 16 gives 55 whatever
    // character the layout produced, and a Cyrillic letter at scan 38 gives 65. A Latin A at scan
    // 24 still gives 65.
    const struct {
        int key;
        Qt::KeyboardModifiers mods;
        quint32 scan;
        bool release;
        WinKey expected;
    } cases[] = {
        {Qt::Key_A, none, 0, false, {65, 0}},
        {Qt::Key_A, shift, 0, false, {65, 1}},
        {Qt::Key_C, ctrl, 0, false, {67, 2}},
        {Qt::Key_Z, shift | ctrl | alt, 0, false, {90, 7}},
        {Qt::Key_5, none, 0, false, {53, 0}},
        // Shifted digits and punctuation keep the code of their key.
        {Qt::Key_Exclam, shift, 0, false, {49, 1}},
        {Qt::Key_ParenRight, shift, 0, false, {48, 1}},
        {Qt::Key_Question, shift, 0, false, {191, 1}},
        {Qt::Key_Minus, none, 0, false, {189, 0}},
        {Qt::Key_AsciiTilde, shift, 0, false, {192, 1}},
        // The key's place wins for the digit row and punctuation (a French keyboard's "&" key is 1).
        {Qt::Key_Ampersand, none, 10, false, {49, 0}},
        {Qt::Key_Slash, shift, 16, false, {55, 1}},
        // Letters of other alphabets by their place.
        {0x0424, none, 38, false, {65, 0}},
        // A letter is its letter on any layout (AZERTY's A sits where Q is).
        {Qt::Key_A, none, 24, false, {65, 0}},
        // Modifier keys: X reports the state before the event; Windows the state after it.
        {Qt::Key_Shift, none, 0, false, {16, 1}},
        {Qt::Key_Shift, shift, 0, true, {16, 0}},
        {Qt::Key_Control, none, 0, false, {17, 2}},
        {Qt::Key_Control, ctrl, 0, true, {17, 0}},
        {Qt::Key_Alt, ctrl, 0, false, {18, 6}},
        {Qt::Key_Alt, alt | ctrl, 0, true, {18, 2}},
        // Already normalised (as on other platforms): unchanged.
        {Qt::Key_Shift, shift, 0, false, {16, 1}},
        {Qt::Key_Shift, none, 0, true, {16, 0}},
        // Another key's release keeps the modifiers still held.
        {Qt::Key_A, shift, 0, true, {65, 1}},
        {Qt::Key_F1, none, 0, false, {112, 0}},
        {Qt::Key_F16, shift, 0, false, {127, 1}},
        {Qt::Key_Left, shift, 0, false, {37, 1}},
        {Qt::Key_Return, none, 0, false, {13, 0}},
        {Qt::Key_Backtab, shift, 0, false, {9, 1}},
        {Qt::Key_Escape, none, 0, false, {27, 0}},
        {Qt::Key_Space, none, 0, false, {32, 0}},
        {Qt::Key_CapsLock, none, 0, false, {20, 0}},
        {Qt::Key_NumLock, none, 0, false, {144, 0}},
        {Qt::Key_Print, none, 0, false, {44, 0}},
        {Qt::Key_Pause, none, 0, false, {19, 0}},
        // Keypad with Num Lock on, then off.
        {Qt::Key_0, keypad, 0, false, {96, 0}},
        {Qt::Key_7, keypad, 0, false, {103, 0}},
        {Qt::Key_Asterisk, keypad, 0, false, {106, 0}},
        {Qt::Key_Plus, keypad, 0, false, {107, 0}},
        {Qt::Key_Minus, keypad, 0, false, {109, 0}},
        {Qt::Key_Period, keypad, 0, false, {110, 0}},
        {Qt::Key_Slash, keypad, 0, false, {111, 0}},
        {Qt::Key_Enter, keypad, 0, false, {13, 0}},
        {Qt::Key_Home, keypad, 0, false, {36, 0}},
        {Qt::Key_Clear, keypad, 0, false, {12, 0}},
        {Qt::Key_Delete, keypad, 0, false, {46, 0}},
        {Qt::Key_unknown, none, 0, false, {0, 0}},
    };
    for (const auto &c : cases) {
        // release selects the modifier rule shown in the rows. Pressing Shift with nothing held
        // yields mask 1. Releasing it with Shift held yields 0. Alt pressed with Ctrl held yields
        // 2 + 4 = 6.
        const WinKey got = KeyMapping::map(c.key, c.mods, c.scan, c.release);
        EXPECT_EQ(got.keyCode, c.expected.keyCode) << std::hex << c.key << " scan " << std::dec << c.scan;
        EXPECT_EQ(got.shift, c.expected.shift) << std::hex << c.key << (c.release ? " up" : " down");
    }
}

// whichKey returns the log line for a code and shift mask, and whether the next key press should
// be skipped. Every non-empty line starts with a blank. Letters, Num Lock and code 44 give no
// line. Ctrl with a letter logs the lower-case letter.
TEST(KeyTestRules, NamesAndModifierWords)
{
    const struct {
        int code, shift;
        const char *line;
        // skip is set in the rows for Ctrl (17) and Alt (18), and for Shift (16) with Ctrl held,
        // but not for Shift alone (16 with mask 1).
        bool skip;
    } cases[] = {
        {37, 0, " LeftARROW", false},
        {37, 1, " Shift + LeftARROW", false},
        {36, 2, " Ctrl + HOME", false},
        {112, 7, " Shift + Ctrl + Alt + F1", false},
        {124, 0, " F13", false},
        {127, 0, " F16", false},
        {96, 0, " KP 0", false},
        {105, 0, " KP 9", false},
        {108, 0, " KP ENTER", false},
        {12, 0, " CLEAR (KP5)", false},
        {42, 0, " PrintScreen", false},
        {44, 0, "", false},       // the key that prints the screen has no name of its own
        {13, 0, " Enter", false},
        {32, 5, " Shift + Alt + SpaceBar", false},
        {20, 0, " CAPSLOCK", false},
        {144, 0, "", false},      // Num Lock: no name
        {65, 0, "", false},       // a letter is logged by its character
        {65, 1, "", false},
        {67, 2, " Ctrl + c", false},
        {53, 3, " Shift + Ctrl + 5", false},
        {65, 6, " Ctrl + Alt + a", false},
        {16, 2, "", true},        // Shift with Ctrl held
        {16, 1, "", false},
        {17, 2, "", true},
        {18, 4, "", true},
        {18, 0, "", true},
        {189, 2, " Ctrl + \u00bd", false}, // the Windows-1252 character of the code
        {196, 4, " Alt + \u00e4", false},
    };
    for (const auto &c : cases) {
        const KeyTestRules::NameLine got = KeyTestRules::whichKey(c.code, c.shift);
        EXPECT_EQ(got.line, QString::fromUtf8(c.line)) << c.code << "/" << c.shift;
        EXPECT_EQ(got.skipNextKeyPress, c.skip) << c.code << "/" << c.shift;
    }
}

TEST(KeyTestRules, EventLinesAndModifierTexts)
{
    // The list is indexed by mask 0 to 7. Index 8 lies outside the three modifier bits and gives
    // an empty text.
    const char *const texts[] = {"", "SHF", "CTRL", "SHF & CTRL", "ALT", "SHF & ALT", "CTRL & ALT", "SHF & CTRL & ALT", ""};
    for (int shift = 0; shift <= 8; ++shift)
        EXPECT_EQ(KeyTestRules::modifierText(shift), QString::fromLatin1(texts[shift])) << shift;
    // eventLine appends " + " and the modifier text only when that text is non-empty.
    EXPECT_EQ(KeyTestRules::eventLine(65, {}), QStringLiteral("Keycode: 65"));
    EXPECT_EQ(KeyTestRules::eventLine(65, QStringLiteral("SHF & CTRL")), QStringLiteral("Keycode: 65 + SHF & CTRL"));
    // modifierWords ends with "+ " so a key name can follow directly, as in whichKey's " Ctrl +
    // HOME".
    EXPECT_EQ(KeyTestRules::modifierWords(0), QString());
    EXPECT_EQ(KeyTestRules::modifierWords(6), QStringLiteral("Ctrl + Alt + "));
}

TEST(KeyTestRules, CharactersCapsAndLockState)
{
    EXPECT_EQ(KeyTestRules::characterLine('a'), QStringLiteral(" a"));
    // characterLogged is false for 18 and 13 and true for 19, so Alt and Enter produce no
    // character line.
    EXPECT_FALSE(KeyTestRules::characterLogged(18));
    EXPECT_TRUE(KeyTestRules::characterLogged(19));
    EXPECT_FALSE(KeyTestRules::characterLogged(13));

    // capsAdjusted swaps case only when the desktop's Caps Lock is on and the tester's own is off.
    // With both on, 'a' stays 'a'. Digits are unchanged, and Latin-1 0xE4 becomes 0xC4.
    const struct {
        int in;
        bool desktop, tester;
        int out;
    } caps[] = {
        {'A', true, false, 'a'}, {'a', true, false, 'A'}, {'a', false, false, 'a'}, {'A', false, false, 'A'},
        {'1', true, false, '1'}, {0xE4, true, false, 0xC4}, {'a', true, true, 'a'},
    };
    for (const auto &c : caps)
        EXPECT_EQ(KeyTestRules::capsAdjusted(c.in, c.desktop, c.tester), c.out) << c.in;

    // Lit only for the state 1: on and not held down.
    const struct {
        bool toggled, down, lit;
    } lamps[] = {{true, false, true}, {true, true, false}, {false, false, false}, {false, true, false}};
    // All four combinations of toggled and held go through lockKeyState before numLockLampLit.
    for (const auto &l : lamps)
        EXPECT_EQ(KeyTestRules::numLockLampLit(KeyTestRules::lockKeyState(l.toggled, l.down)), l.lit)
            << l.toggled << l.down;
}

// nextKeyColour takes the current count and colour and returns the next pair. From count 1 on the
// Miscellaneous colour, the cycle runs Slash, RAW, Miscellaneous, Rem, BTN and then wraps to
// Slash, five colours in all.
TEST(KeyTestRules, ColourCycleStartsAtTheSlashColourAndWraps)
{
    ColourScheme s;
    s.BTNColour = 1;
    s.SlashColour = 2;
    s.RAWColour = 3;
    s.MiscellaneousColour = 4;
    s.RemStatements = 5;
    // These starting values stand for the state after a Miscellaneous-coloured key, which is why
    // the first step gives the Slash colour.
    int count = 1, colour = s.MiscellaneousColour;
    QList<int> seen;
    for (int i = 0; i < 7; ++i) {
        const auto step = KeyTestRules::nextKeyColour(count, colour, s);
        count = step.count;
        colour = step.colour;
        seen.append(colour);
    }
    EXPECT_EQ(seen, (QList<int>{2, 3, 4, 5, 1, 2, 3}));
    // A count outside the cycle keeps the colour.
    EXPECT_EQ(KeyTestRules::nextKeyColour(7, 42, s).colour, 42);
}

TEST(KeyTestRules, AutoClearIntervals)
{
    // For indices 0 to 4 the interval is 200 × (index + 1) ms, so index 2 gives 600. Both ends
    // outside that range, −1 and 5, give 0.
    const int expected[] = {200, 400, 600, 800, 1000};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(KeyTestRules::autoClearInterval(i), expected[i]);
    EXPECT_EQ(KeyTestRules::autoClearInterval(5), 0);
    EXPECT_EQ(KeyTestRules::autoClearInterval(-1), 0);
}

TEST(JoystickPanel, BarsLampsAndStatus)
{
    using namespace JoystickPanel;
    // The throttle is inverted and leaves 60 twips: z = 0 gives 2115 − 60 = 2055. The heights
    // match 2055 × (65535 − z) / 65535 truncated, so 32768 gives 1027. The top is 2205 − 60 −
    // height.
    const struct {
        quint32 z;
        int height, top;
    } throttle[] = {{0, 2055, 90}, {65535, 0, 2145}, {32768, 1027, 1118}};
    for (const auto &t : throttle) {
        EXPECT_EQ(throttleHeight(t.z, 2115), t.height) << t.z;
        EXPECT_EQ(throttleTop(2205, t.height), t.top) << t.z;
    }
    const struct {
        quint32 r;
        int width;
    } rudder[] = {{0, 0}, {65535, 1995}, {32768, 997}};
    for (const auto &r : rudder)
        EXPECT_EQ(rudderWidth(r.r, 2115), r.width) << r.r;
    EXPECT_EQ(centredRudderWidth(2115), 997);

    // Mask 5 has bits 0 and 2 set, so buttons 0 and 2 are lit.
    const bool lit5[] = {true, false, true, false};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(buttonLit(5, i), lit5[i]) << i;
    EXPECT_FALSE(buttonLit(16, 3)); // button 5 is not shown

    // Any result other than NoError or Unplugged is shown here as NoDriver's general error text.
    EXPECT_EQ(statusText(Joystick::NoError), QStringLiteral("Status: Joystick connected"));
    EXPECT_EQ(statusText(Joystick::Unplugged), QStringLiteral("Status: Joystick unplugged"));
    EXPECT_EQ(statusText(Joystick::NoDriver), QStringLiteral("Status: Joystick error"));
}

}
