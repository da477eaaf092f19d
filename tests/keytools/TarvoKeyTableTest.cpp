// The key table as data and the key syntax and RAW codes made from it.
#include "keytools/rules/KeyTable.h"

#include <QSet>
#include <gtest/gtest.h>

using namespace KeyTable;

// The loop checks each entry once. find(index) must return the address of that very entry in
// keys(), and every caption and token must be non-empty. The loop also counts flags and checks
// their rules: an option key has a shifted caption, AUX keys match Num Lock keys, and each Num
// Lock key fakes Shift.
TEST(TarvoKeyTable, EveryKeyOfTheKeyboardIsThereOnceWithItsFlags)
{
    QSet<int> indices;
    int shifted = 0, option = 0, aux = 0, fakeShift = 0, numLock = 0;
    for (const Key &k : keys()) {
        EXPECT_FALSE(indices.contains(k.index)) << k.index;
        indices.insert(k.index);
        EXPECT_EQ(find(k.index), &k);
        EXPECT_STRNE(k.caption, "") << k.index;
        EXPECT_STRNE(k.token, "") << k.index;
        shifted += k.shiftedCaption != nullptr;
        option += k.optionKey;
        aux += k.auxKey;
        fakeShift += k.fakeShift;
        numLock += k.numLockKey;
        // Only keys with a shifted character are option keys; AUX keys are the Num Lock keys.
        if (k.optionKey) {
            EXPECT_NE(k.shiftedCaption, nullptr) << k.index;
        }
        EXPECT_EQ(k.auxKey, k.numLockKey) << k.index;
        if (k.numLockKey) {
            EXPECT_TRUE(k.fakeShift) << k.index;
        }
    }
    QSet<int> expected;
    // Indices 0 to 101 with 54 left out give 101 keys. The gap at 54 is checked again below with
    // find.
    for (int i = 0; i <= 101; ++i)
        if (i != 54)
            expected.insert(i);
    EXPECT_EQ(indices, expected);
    EXPECT_EQ(shifted, 47);
    EXPECT_EQ(option, 43);
    EXPECT_EQ(aux, 10);
    // fakeShift counts one more than numLock because of index 70, the single key that fakes Shift
    // without being a Num Lock key, as the last check shows.
    EXPECT_EQ(fakeShift, 11);
    EXPECT_EQ(numLock, 10);
    EXPECT_EQ(find(54), nullptr);
    EXPECT_EQ(find(-1), nullptr);
    EXPECT_EQ(find(102), nullptr);
    EXPECT_TRUE(find(70)->fakeShift && !find(70)->numLockKey); // KP/ fakes Shift but ignores Num Lock
}

// For keys whose make code is not given whole, the make is either one byte "#XX" (3 characters) or
// "#E0 #XX" (7 characters). The break code puts "#F0 " after the E0 prefix or in front of the
// byte, so "#E0 #14" breaks as "#E0 #F0 #14". Hex digits are upper case.
TEST(TarvoKeyTable, BreakCodesFollowFromTheMakeBytes)
{
    for (const Key &k : keys()) {
        if (k.wholeMake)
            continue;
        const QString make = makeCode(k);
        const QString brk = breakCode(k);
        if (make.startsWith(QLatin1String("#E0 "))) {
            EXPECT_EQ(make.size(), 7) << k.index;
            EXPECT_EQ(brk, QStringLiteral("#E0 #F0 ") + make.mid(4)) << k.index;
        } else {
            EXPECT_EQ(make.size(), 3) << k.index;
            EXPECT_EQ(brk, QStringLiteral("#F0 ") + make) << k.index;
        }
        EXPECT_EQ(make, make.toUpper()) << k.index;
    }
}

TEST(TarvoKeyTable, TokensAndCodesOfSingleKeys)
{
    // One row per index: its token, make code and break code. The two whole-code keys, 99 and 100,
    // have the token "not supported". 99 has an empty break code.
    struct Case {
        int index;
        const char *token, *make, *brk;
    } cases[] = {
        {0, "0", "#45", "#F0 #45"},          {9, "9", "#46", "#F0 #46"},
        {10, "KP0", "#70", "#F0 #70"},       {19, "KP9", "#7D", "#F0 #7D"},
        {20, "a", "#1C", "#F0 #1C"},         {45, "z", "#1A", "#F0 #1A"},
        {46, "`", "#0E", "#F0 #0E"},         {49, "\\", "#5D", "#F0 #5D"},
        {53, "'", "#52", "#F0 #52"},         {57, "/", "#4A", "#F0 #4A"},
        {59, "RSFT", "#59", "#F0 #59"},      {61, "RCTL", "#E0 #14", "#E0 #F0 #14"},
        {63, "RALT", "#E0 #11", "#E0 #F0 #11"}, {64, "ENT", "#5A", "#F0 #5A"},
        {65, "KPENT", "#E0 #5A", "#E0 #F0 #5A"}, {70, "KP/", "#E0 #4A", "#E0 #F0 #4A"},
        {77, "F7", "#83", "#F0 #83"},        {82, "F12", "#07", "#F0 #07"},
        {83, "ESC", "#76", "#F0 #76"},       {92, "SPC", "#29", "#F0 #29"},
        {93, "NUML", "#77", "#F0 #77"},      {97, "RAROW", "#E0 #74", "#E0 #F0 #74"},
        {98, "SCRLCK", "#7E", "#F0 #7E"},    {101, "BSP", "#66", "#F0 #66"},
        {99, "not supported", "#E1 #14 #77 #E1 #F0 #14 #F0 #77", ""},
        {100, "not supported", "#E0 #12 #E0 #7C", "#E0 #F0 #7C #E0 #F0 #12"},
    };
    for (const Case &c : cases) {
        const Key *k = find(c.index);
        ASSERT_NE(k, nullptr) << c.index;
        EXPECT_STREQ(k->token, c.token) << c.index;
        EXPECT_EQ(makeCode(*k), QString::fromLatin1(c.make)) << c.index;
        EXPECT_EQ(breakCode(*k), QString::fromLatin1(c.brk)) << c.index;
    }
}

TEST(TarvoKeyTable, ModifierPrefixes)
{
    // GetModifier orders the prefix CTL, ALT, SHF, each followed by a blank. shiftInCaption set to
    // 1 drops SHF and keeps the rest, as the last two rows show.
    struct Case {
        bool shift, ctrl, alt;
        int shiftInCaption;
        const char *prefix;
    } cases[] = {
        {false, false, false, 0, ""},        {true, false, false, 0, "SHF "},
        {false, true, false, 0, "CTL "},     {true, true, false, 0, "CTL SHF "},
        {false, false, true, 0, "ALT "},     {true, false, true, 0, "ALT SHF "},
        {false, true, true, 0, "CTL ALT "},  {true, true, true, 0, "CTL ALT SHF "},
        {true, false, false, 1, ""},         {true, true, true, 1, "CTL ALT "},
    };
    for (const Case &c : cases)
        EXPECT_EQ(GetModifier(c.shift, c.ctrl, c.alt, c.shiftInCaption), QString::fromLatin1(c.prefix))
            << c.shift << c.ctrl << c.alt << c.shiftInCaption;
}

namespace {
// One GetKeystrings case. what labels the case in a failure message.
struct Lookup {
    const char *what;
    int index;
    KeyState state;
    const char *syntax, *make, *brk;
};
// The parameters run shift, ctrl, alt, option, numLock, joy, but KeyState's braced order puts
// numLock before option. By default option is on, Num Lock is off and joy is 1. joy 0 turns HOME's
// syntax into AUXHOME.
KeyState held(bool shift, bool ctrl, bool alt, bool option = true, bool numLock = false, int joy = 1)
{
    return KeyState{shift, ctrl, alt, numLock, option, joy};
}
}

TEST(TarvoKeyTable, KeySyntaxAndCodesUnderModifiers)
{
    // Make codes press Ctrl, Alt, Shift and then the key, and break codes release them in reverse.
    // With option on, Shift shows as "SHF". With option off, some keys show their shifted
    // character ("A", "&"), while 9, 0 and [ stay "SHF". For a fake-shift key, Shift is released
    // ("#E0 #F0 #12") before the key and pressed again after it. With Num Lock on, a Num Lock key
    // gets "#E0 #12" first and "#E0 #F0 #12" at its break, while KP/ and letters are unaffected.
    const Lookup cases[] = {
        {"plain a", 20, held(false, false, false), "a", "#1C", "#F0 #1C"},
        {"shift a, option", 20, held(true, false, false), "SHF a", "#12 #1C", "#F0 #1C #F0 #12"},
        {"shift a, no option", 20, held(true, false, false, false), "A", "#12 #1C", "#F0 #1C #F0 #12"},
        {"ctrl shift 1, no option", 1, held(true, true, false, false), "CTL !", "#14 #12 #16",
         "#F0 #16 #F0 #12 #F0 #14"},
        {"ctrl 1, no option", 1, held(false, true, false, false), "CTL 1", "#14 #16", "#F0 #16 #F0 #14"},
        {"7 no option", 7, held(false, false, false, false), "7", "#3D", "#F0 #3D"},
        {"shift 7 no option", 7, held(true, false, false, false), "&", "#12 #3D", "#F0 #3D #F0 #12"},
        {"shift 9 option", 9, held(true, false, false), "SHF 9", "#12 #46", "#F0 #46 #F0 #12"},
        {"shift 9 no option", 9, held(true, false, false, false), "SHF 9", "#12 #46", "#F0 #46 #F0 #12"},
        {"shift 0 no option", 0, held(true, false, false, false), "SHF 0", "#12 #45", "#F0 #45 #F0 #12"},
        {"shift [ no option", 50, held(true, false, false, false), "SHF [", "#12 #54", "#F0 #54 #F0 #12"},
        {"shift ] option", 51, held(true, false, false), "SHF ]", "#12 #5B", "#F0 #5B #F0 #12"},
        {"shift \" no option", 53, held(true, false, false, false), "\"", "#12 #52", "#F0 #52 #F0 #12"},
        {"alt shift a", 20, held(true, false, true), "ALT SHF a", "#11 #12 #1C", "#F0 #1C #F0 #12 #F0 #11"},
        {"ctrl alt shift a", 20, held(true, true, true), "CTL ALT SHF a", "#14 #11 #12 #1C",
         "#F0 #1C #F0 #12 #F0 #11 #F0 #14"},
        {"ctrl alt F1", 71, held(false, true, true), "CTL ALT F1", "#14 #11 #05", "#F0 #05 #F0 #11 #F0 #14"},
        {"ctrl shift KP0", 10, held(true, true, false), "CTL SHF KP0", "#14 #12 #70", "#F0 #70 #F0 #12 #F0 #14"},
        {"ctrl LSFT", 58, held(false, true, false), "CTL LSFT", "#14 #12", "#F0 #12 #F0 #14"},
        {"home on F-22 Pro", 85, held(false, false, false, true, false, 0), "AUXHOME", "#E0 #6C", "#E0 #F0 #6C"},
        {"home on F16 FLCS", 85, held(false, false, false), "HOME", "#E0 #6C", "#E0 #F0 #6C"},
        {"shift home", 85, held(true, false, false), "SHF HOME", "#E0 #F0 #12 #E0 #6C", "#E0 #F0 #6C #E0 #12"},
        {"shift home F-22 Pro", 85, held(true, false, false, true, false, 0), "SHF AUXHOME",
         "#E0 #F0 #12 #E0 #6C", "#E0 #F0 #6C #E0 #12"},
        {"shift ins", 84, held(true, false, false), "SHF INS", "#E0 #F0 #12 #E0 #70", "#E0 #F0 #70 #E0 #12"},
        {"num lock home", 85, held(false, false, false, true, true), "HOME", "#E0 #12 #E0 #6C",
         "#E0 #F0 #6C #E0 #F0 #12"},
        {"num lock a", 20, held(false, false, false, true, true), "a", "#1C", "#F0 #1C"},
        {"num lock KP/", 70, held(false, false, false, true, true), "KP/", "#E0 #4A", "#E0 #F0 #4A"},
        {"num lock ctrl ins", 84, held(false, true, false, true, true), "CTL INS", "#14 #E0 #12 #E0 #70",
         "#E0 #F0 #70 #E0 #F0 #12 #F0 #14"},
        {"num lock shift up", 94, held(true, false, false, true, true), "SHF UAROW",
         "#E0 #F0 #12 #E0 #12 #E0 #75", "#E0 #F0 #75 #E0 #F0 #12 #E0 #12"},
        {"shift KP/", 70, held(true, false, false), "SHF KP/", "#E0 #F0 #12 #E0 #4A", "#E0 #F0 #4A #E0 #12"},
        {"alt RCTL", 61, held(false, false, true), "ALT RCTL", "#11 #E0 #14", "#E0 #F0 #14 #F0 #11"},
        {"ctrl prt", 100, held(false, true, false), "not supported", "#E0 #12 #E0 #7C", "#E0 #F0 #7C #E0 #F0 #12"},
        {"everything held brk", 99, held(true, true, true, true, true, 0), "not supported",
         "#E1 #14 #77 #E1 #F0 #14 #F0 #77", ""},
    };
    for (const Lookup &c : cases) {
        const KeyStrings r = GetKeystrings(c.index, c.state);
        EXPECT_EQ(r.KeySyntax, QString::fromLatin1(c.syntax)) << c.what;
        EXPECT_EQ(r.MakeCode, QString::fromLatin1(c.make)) << c.what;
        EXPECT_EQ(r.BreakCode, QString::fromLatin1(c.brk)) << c.what;
        // The combined code is always make, one blank, then break. ShiftInCaption stays 0 in every
        // case here.
        EXPECT_EQ(r.CombinedCode, r.MakeCode + u' ' + r.BreakCode) << c.what;
        EXPECT_EQ(r.ShiftInCaption, 0) << c.what;
    }
    // Pause: its combined code is the make code and one blank.
    EXPECT_EQ(GetKeystrings(99, {}).CombinedCode, QStringLiteral("#E1 #14 #77 #E1 #F0 #14 #F0 #77 "));
    // No key: nothing at all.
    const KeyStrings none = GetKeystrings(54, held(true, true, true));
    EXPECT_TRUE(none.KeySyntax.isEmpty() && none.MakeCode.isEmpty() && none.CombinedCode.isEmpty());
}

TEST(TarvoKeyTable, CaptionsAndDisabledKeys)
{
    // buttonCaption doubles "&" because Qt button text reads a single "&" as a mnemonic marker.
    // Keypad keys, the keypad period and Spacebar show the same text shifted or not.
    struct Case {
        int index;
        const char *plain, *shifted, *button;
    } cases[] = {
        {20, "a", "A", "A"}, {7, "7", "&", "&&"}, {0, "0", ")", ")"}, {46, "`", "~", "~"},
        {49, "\\", "|", "|"}, {53, "'", "\"", "\""}, {57, "/", "?", "?"},
        {10, "0", "0", "0"}, {66, ".", ".", "."}, {92, "Spacebar", "Spacebar", "Spacebar"},
    };
    for (const Case &c : cases) {
        const Key &k = *find(c.index);
        EXPECT_EQ(shownCharacter(k, false), QString::fromLatin1(c.plain)) << c.index;
        EXPECT_EQ(buttonCaption(k, false), QString::fromLatin1(c.plain)) << c.index;
        EXPECT_EQ(shownCharacter(k, true), QString::fromLatin1(c.shifted)) << c.index;
        EXPECT_EQ(buttonCaption(k, true), QString::fromLatin1(c.button)) << c.index;
    }
    // keyEnabled disables only the pair of keys for the modifier that is held: 58 and 59 under
    // Shift, 60 and 61 under Ctrl, 62 and 63 under Alt. With nothing held, every key is enabled.
    for (const Key &k : keys()) {
        const bool shiftKey = k.index == 58 || k.index == 59, ctrlKey = k.index == 60 || k.index == 61,
                   altKey = k.index == 62 || k.index == 63;
        EXPECT_TRUE(keyEnabled(k.index, false, false, false));
        EXPECT_EQ(keyEnabled(k.index, true, false, false), !shiftKey) << k.index;
        EXPECT_EQ(keyEnabled(k.index, false, true, false), !ctrlKey) << k.index;
        EXPECT_EQ(keyEnabled(k.index, false, false, true), !altKey) << k.index;
    }
}

TEST(TarvoKeyTable, KeysDoNotOverlapAndStayInsideTheKeyboard)
{
    // Each key rectangle must be non-empty, lie inside the keyboard area and overlap neither the
    // Num Lock toggle nor any earlier key.
    const QRect area(QPoint(0, 0), keyboardSize());
    QList<QRect> placed{numLockTogglePlace()};
    EXPECT_TRUE(area.contains(numLockTogglePlace()));
    for (const Key &k : keys()) {
        const QRect r = keyPlace(k.index);
        // ASSERT ends the test at the first empty rectangle, because the containment and overlap
        // checks mean nothing for it.
        ASSERT_FALSE(r.isEmpty()) << k.index;
        EXPECT_TRUE(area.contains(r)) << k.index;
        for (const QRect &other : placed)
            EXPECT_FALSE(r.intersects(other)) << k.index;
        placed << r;
    }
    // Sizes the keyboard gives: Spacebar, the two-row keys, the numeric-pad 0.
    EXPECT_EQ(keyPlace(92).size(), QSize(4755, 435));
    EXPECT_EQ(keyPlace(64).size(), QSize(615, 915));
    EXPECT_EQ(keyPlace(67).height(), 915);
    EXPECT_EQ(keyPlace(65).height(), 915);
    EXPECT_EQ(keyPlace(10).width(), 915);
    EXPECT_EQ(keyPlace(59).width(), 1335);
}
