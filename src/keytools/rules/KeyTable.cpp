/*
 * Holds the fixed table of on-screen keys and derives from it the key syntax, the RAW make and
 * break code strings, button captions, which modifier keys are enabled, and each key's rectangle
 * in the keyboard picture. GetKeystrings is the main path: it finds the key by index, builds bare
 * make and break strings, chooses the syntax token or shown character, then adds the modifier
 * prefix and wraps the codes in modifier bytes. The picture layout is built once into a static
 * list that keyPlace searches by index.
 */
#include "keytools/rules/KeyTable.h"

#include <QStringList>

#include <array>

namespace KeyTable {
namespace {

// index, caption, shifted caption, option key, token, AUX, make bytes, fake shift, Num Lock
constexpr std::array<Key, 101> Table{{
    {0, "0", ")", false, "0", false, "45", false, false},
    {1, "1", "!", true, "1", false, "16", false, false},
    {2, "2", "@", true, "2", false, "1E", false, false},
    {3, "3", "#", true, "3", false, "26", false, false},
    {4, "4", "$", true, "4", false, "25", false, false},
    {5, "5", "%", true, "5", false, "2E", false, false},
    {6, "6", "^", true, "6", false, "36", false, false},
    {7, "7", "&", true, "7", false, "3D", false, false},
    {8, "8", "*", true, "8", false, "3E", false, false},
    {9, "9", "(", false, "9", false, "46", false, false},
    {10, "0", nullptr, false, "KP0", false, "70", false, false},
    {11, "1", nullptr, false, "KP1", false, "69", false, false},
    {12, "2", nullptr, false, "KP2", false, "72", false, false},
    {13, "3", nullptr, false, "KP3", false, "7A", false, false},
    {14, "4", nullptr, false, "KP4", false, "6B", false, false},
    {15, "5", nullptr, false, "KP5", false, "73", false, false},
    {16, "6", nullptr, false, "KP6", false, "74", false, false},
    {17, "7", nullptr, false, "KP7", false, "6C", false, false},
    {18, "8", nullptr, false, "KP8", false, "75", false, false},
    {19, "9", nullptr, false, "KP9", false, "7D", false, false},
    {20, "a", "A", true, "a", false, "1C", false, false},
    {21, "b", "B", true, "b", false, "32", false, false},
    {22, "c", "C", true, "c", false, "21", false, false},
    {23, "d", "D", true, "d", false, "23", false, false},
    {24, "e", "E", true, "e", false, "24", false, false},
    {25, "f", "F", true, "f", false, "2B", false, false},
    {26, "g", "G", true, "g", false, "34", false, false},
    {27, "h", "H", true, "h", false, "33", false, false},
    {28, "i", "I", true, "i", false, "43", false, false},
    {29, "j", "J", true, "j", false, "3B", false, false},
    {30, "k", "K", true, "k", false, "42", false, false},
    {31, "l", "L", true, "l", false, "4B", false, false},
    {32, "m", "M", true, "m", false, "3A", false, false},
    {33, "n", "N", true, "n", false, "31", false, false},
    {34, "o", "O", true, "o", false, "44", false, false},
    {35, "p", "P", true, "p", false, "4D", false, false},
    {36, "q", "Q", true, "q", false, "15", false, false},
    {37, "r", "R", true, "r", false, "2D", false, false},
    {38, "s", "S", true, "s", false, "1B", false, false},
    {39, "t", "T", true, "t", false, "2C", false, false},
    {40, "u", "U", true, "u", false, "3C", false, false},
    {41, "v", "V", true, "v", false, "2A", false, false},
    {42, "w", "W", true, "w", false, "1D", false, false},
    {43, "x", "X", true, "x", false, "22", false, false},
    {44, "y", "Y", true, "y", false, "35", false, false},
    {45, "z", "Z", true, "z", false, "1A", false, false},
    {46, "`", "~", true, "`", false, "0E", false, false},
    {47, "-", "_", true, "-", false, "4E", false, false},
    {48, "=", "+", true, "=", false, "55", false, false},
    {49, "\\", "|", true, "\\", false, "5D", false, false},
    {50, "[", "{", false, "[", false, "54", false, false},
    {51, "]", "}", false, "]", false, "5B", false, false},
    {52, ";", ":", true, ";", false, "4C", false, false},
    {53, "'", "\"", true, "'", false, "52", false, false},
    {55, ",", "<", true, ",", false, "41", false, false},
    {56, ".", ">", true, ".", false, "49", false, false},
    {57, "/", "?", true, "/", false, "4A", false, false},
    {58, "Shift", nullptr, false, "LSFT", false, "12", false, false},
    {59, "Shift", nullptr, false, "RSFT", false, "59", false, false},
    {60, "Ctrl", nullptr, false, "LCTL", false, "14", false, false},
    {61, "Ctrl", nullptr, false, "RCTL", false, "E0 14", false, false},
    {62, "Alt", nullptr, false, "LALT", false, "11", false, false},
    {63, "Alt", nullptr, false, "RALT", false, "E0 11", false, false},
    {64, "Enter", nullptr, false, "ENT", false, "5A", false, false},
    {65, "Ent", nullptr, false, "KPENT", false, "E0 5A", false, false},
    {66, ".", nullptr, false, "KP.", false, "71", false, false},
    {67, "+", nullptr, false, "KP+", false, "79", false, false},
    {68, "-", nullptr, false, "KP-", false, "7B", false, false},
    {69, "*", nullptr, false, "KP*", false, "7C", false, false},
    {70, "/", nullptr, false, "KP/", false, "E0 4A", true, false},
    {71, "F1", nullptr, false, "F1", false, "05", false, false},
    {72, "F2", nullptr, false, "F2", false, "06", false, false},
    {73, "F3", nullptr, false, "F3", false, "04", false, false},
    {74, "F4", nullptr, false, "F4", false, "0C", false, false},
    {75, "F5", nullptr, false, "F5", false, "03", false, false},
    {76, "F6", nullptr, false, "F6", false, "0B", false, false},
    {77, "F7", nullptr, false, "F7", false, "83", false, false},
    {78, "F8", nullptr, false, "F8", false, "0A", false, false},
    {79, "F9", nullptr, false, "F9", false, "01", false, false},
    {80, "F10", nullptr, false, "F10", false, "09", false, false},
    {81, "F11", nullptr, false, "F11", false, "78", false, false},
    {82, "F12", nullptr, false, "F12", false, "07", false, false},
    {83, "Esc", nullptr, false, "ESC", false, "76", false, false},
    {84, "Ins", nullptr, false, "INS", true, "E0 70", true, true},
    {85, "Home", nullptr, false, "HOME", true, "E0 6C", true, true},
    {86, "Pgup", nullptr, false, "PGUP", true, "E0 7D", true, true},
    {87, "Del", nullptr, false, "DEL", true, "E0 71", true, true},
    {88, "End", nullptr, false, "END", true, "E0 69", true, true},
    {89, "Pgdn", nullptr, false, "PGDN", true, "E0 7A", true, true},
    {90, "Tab", nullptr, false, "TAB", false, "0D", false, false},
    {91, "Caps", nullptr, false, "CAPS", false, "58", false, false},
    {92, "Spacebar", nullptr, false, "SPC", false, "29", false, false},
    {93, "NL", nullptr, false, "NUML", false, "77", false, false},
    {94, "^", nullptr, false, "UAROW", true, "E0 75", true, true},
    {95, "v", nullptr, false, "DAROW", true, "E0 72", true, true},
    {96, "<", nullptr, false, "LAROW", true, "E0 6B", true, true},
    {97, ">", nullptr, false, "RAROW", true, "E0 74", true, true},
    {98, "Scrl", nullptr, false, "SCRLCK", false, "7E", false, false},
    {99, "Brk", nullptr, false, NotSupported, false, "", false, false,
     "#E1 #14 #77 #E1 #F0 #14 #F0 #77", ""},
    {100, "Prt", nullptr, false, NotSupported, false, "", false, false,
     "#E0 #12 #E0 #7C", "#E0 #F0 #7C #E0 #F0 #12"},
    {101, "Bsp", nullptr, false, "BSP", false, "66", false, false},
}};

// Splits the make string on spaces. An empty make string, as for Brk and Prt, gives an empty list.
QStringList makeBytes(const Key &key)
{
    return QString::fromLatin1(key.make).split(u' ', Qt::SkipEmptyParts);
}

QString written(const QString &byte)
{
    // For example, "e0" becomes "#E0".
    return u'#' + byte.toUpper();
}

} // namespace

std::span<const Key> keys()
{
    return Table;
}

// The search uses the index field, not the position: there is no key 54, so from index 55 onwards
// the two differ by one. An unknown index gives nullptr.
const Key *find(int index)
{
    for (const Key &k : Table)
        if (k.index == index)
            return &k;
    return nullptr;
}

// A whole make string, when present, is returned as it stands. Otherwise each byte is written with
// '#': "1C" gives "#1C" and "E0 14" gives "#E0 #14".
QString makeCode(const Key &key)
{
    if (key.wholeMake)
        return QString::fromLatin1(key.wholeMake);
    QStringList out;
    for (const QString &b : makeBytes(key))
        out << written(b);
    return out.join(u' ');
}

// Only the first one or two bytes are used. "E0 14" gives "#E0 #F0 #14", "1C" gives "#F0 #1C", and
// a key with no make bytes and no whole break gives an empty string.
QString breakCode(const Key &key)
{
    if (key.wholeBreak)
        return QString::fromLatin1(key.wholeBreak);
    const QStringList bytes = makeBytes(key);
    if (bytes.isEmpty())
        return {};
    if (bytes.size() > 1 && bytes.first().compare(u"E0", Qt::CaseInsensitive) == 0)
        return QStringLiteral("#E0 #F0 ") + written(bytes.at(1));
    return QStringLiteral("#F0 ") + written(bytes.first());
}

QString shownCharacter(const Key &key, bool shiftHeld)
{
    // A key with no shifted caption shows its plain caption even with Shift held, so keypad 0
    // still shows "0".
    return QString::fromLatin1(shiftHeld && key.shiftedCaption ? key.shiftedCaption : key.caption);
}

QString buttonCaption(const Key &key, bool shiftHeld)
{
    QString c = shownCharacter(key, shiftHeld);
    // '&' is doubled so that Qt shows it instead of taking it as a mnemonic marker, as for the
    // shifted 7.
    c.replace(u'&', QStringLiteral("&&"));
    return c;
}

bool keyEnabled(int index, bool shiftHeld, bool ctrlHeld, bool altHeld)
{
    // A held modifier disables both its left and right keys: 58/59 Shift, 60/61 Ctrl and 62/63
    // Alt.
    switch (index) {
    case 58:
    case 59:
        return !shiftHeld;
    case 60:
    case 61:
        return !ctrlHeld;
    case 62:
    case 63:
        return !altHeld;
    default:
        return true;
    }
}

QString GetModifier(bool shiftHeld, bool ctrlHeld, bool altHeld, int shiftInCaption)
{
    // Shift adds 1, Ctrl 2 and Alt 4, and the sum indexes the prefixes, whose words always run
    // CTL, ALT, SHF. Example: Shift and Ctrl held with shiftInCaption 0 gives 3, "CTL SHF ". A
    // nonzero shiftInCaption drops SHF.
    int sum = 0;
    if (shiftHeld && shiftInCaption == 0)
        sum += 1;
    if (ctrlHeld)
        sum += 2;
    if (altHeld)
        sum += 4;
    static const char *const prefixes[] = {"",     "SHF ",     "CTL ",     "CTL SHF ",
                                           "ALT ", "ALT SHF ", "CTL ALT ", "CTL ALT SHF "};
    return QString::fromLatin1(prefixes[sum]);
}

KeyStrings GetKeystrings(int index, const KeyState &state)
{
    KeyStrings r;
    // An unknown index returns every string empty and ShiftInCaption 0.
    const Key *key = find(index);
    if (!key)
        return r;
    const QString token = QString::fromLatin1(key->token);
    r.MakeCode = makeCode(*key);
    r.BreakCode = breakCode(*key);

    // For an option key with Shift held: with the SHF option, key 1 gives "SHF 1". Without it, the
    // syntax is the shown "!" and ShiftInCaption 1 keeps SHF out of the prefix.
    if (key->optionKey) {
        if (state.useShfOption) {
            r.KeySyntax = token;
        } else {
            r.ShiftInCaption = 1;
            r.KeySyntax = shownCharacter(*key, state.shiftHeld);
        }
    } else if (key->auxKey) {
        // The AUX word is added only when joyName is 0.
        r.KeySyntax = state.joyName == 0 ? QStringLiteral("AUX") + token : token;
    } else {
        r.KeySyntax = token;
    }
    // Set before the early return, so Pause and Print Screen still get a combined code.
    r.CombinedCode = r.MakeCode + u' ' + r.BreakCode;
    if (r.KeySyntax == QLatin1String(NotSupported))
        return r; // Pause and Print Screen: no prefix, no wrapping

    r.ModifierPrefix = GetModifier(state.shiftHeld, state.ctrlHeld, state.altHeld, r.ShiftInCaption);
    r.KeySyntax = r.ModifierPrefix + r.KeySyntax;

    // From here Shift counts whenever it is held, also when its character stands in the syntax.
    r.ShiftInCaption = 0;
    // After this, ModifierPrefix can differ from the prefix already written into KeySyntax, since
    // it now carries SHF whenever Shift is held.
    r.ModifierPrefix = GetModifier(state.shiftHeld, state.ctrlHeld, state.altHeld, r.ShiftInCaption);

    // For fakeShift keys the pair is reversed: the make side gets "#E0 #F0 #12" and the break side
    // "#E0 #12". Other keys get "#12" before and "#F0 #12" after.
    const QString shiftBefore = key->fakeShift ? QStringLiteral("#E0 #F0 #12 ") : QStringLiteral("#12 ");
    const QString shiftAfter = key->fakeShift ? QStringLiteral(" #E0 #12") : QStringLiteral(" #F0 #12");

    // The Num Lock bytes are added before the modifier wrapping, so modifier bytes stay outermost
    // on both sides.
    if (state.numLock && key->numLockKey) {
        r.MakeCode = QStringLiteral("#E0 #12 ") + r.MakeCode;
        r.BreakCode += QStringLiteral(" #E0 #F0 #12");
    }

    // The flags are read back from the prefix text, so what gets wrapped follows exactly what
    // GetModifier produced.
    const bool shift = r.ModifierPrefix.contains(QLatin1String("SHF"));
    const bool ctrl = r.ModifierPrefix.contains(QLatin1String("CTL"));
    const bool alt = r.ModifierPrefix.contains(QLatin1String("ALT"));
    // Pressed Ctrl, Alt, Shift, key; released key, Shift, Alt, Ctrl (always the left Ctrl and Alt).
    r.MakeCode = QString(ctrl ? "#14 " : "") + (alt ? "#11 " : "") + (shift ? shiftBefore : QString()) + r.MakeCode;
    r.BreakCode = r.BreakCode + (shift ? shiftAfter : QString()) + (alt ? " #F0 #11" : "") + (ctrl ? " #F0 #14" : "");
    r.CombinedCode = r.MakeCode + u' ' + r.BreakCode;
    return r;
}

// ---- The keyboard picture ---------------------------------------------------------------------

namespace {
// These are the units of every rectangle keyPlace returns.
constexpr int K = 435;                                           // a key's side
// Row 2 starts 540 below row 1, and each later row 480 below the one before.
constexpr int RowTop[] = {0, 540, 1020, 1500, 1980, 2460};       // rows 1 to 6
constexpr int MainLeft = 30, NavLeft = 7200, PadLeft = 9060;     // the three key groups
// MainStep is 465 and PadStep is 480.
constexpr int MainStep = K + 30, PadStep = K + 45;               // key plus gap
// 1500 − 1020 + 435 = 915: the height of two keys plus the gap between them.
constexpr int TwoRows = RowTop[3] - RowTop[2] + K;                // a key two rows high

struct Place {
    int index, left, row, width, height;
};

// Lays the keys out row by row. run places consecutive K-wide keys MainStep apart and returns the
// next free left edge.
QList<Place> buildPlaces()
{
    QList<Place> p;
    auto run = [&](int row, int left, std::initializer_list<int> indices) {
        for (int i : indices) {
            p.append({i, left, row, K, K});
            left += MainStep;
        }
        return left;
    };
    // Row 1: Esc, three groups of four function keys, Print Screen, Scroll Lock, Pause.
    p.append({83, MainLeft, 0, K, K});
    // fGroup = 1830 and fGap = (7095 − 435 − 5490) / 3 = 390. The groups start at 855, 3075 and
    // 5295, and the last ends at 7125.
    const int fGroup = 4 * K + 3 * 30, fGap = (7095 - K - 3 * fGroup) / 3;
    int x = MainLeft + K + fGap;
    for (int g = 0; g < 3; ++g) {
        for (int i = 0; i < 4; ++i)
            p.append({71 + g * 4 + i, x + i * MainStep, 0, K, K});
        x += fGroup + fGap;
    }
    // The three navigation columns start at 7200, 7725 and 8370. Row 1 puts Prt, Scrl and Brk
    // above Ins, Home and Pgup.
    const int insLeft = NavLeft, homeLeft = NavLeft + 495 + 30, pgupLeft = homeLeft + 615 + 30;
    p.append({100, insLeft, 0, K, K});
    p.append({98, homeLeft, 0, K, K});
    p.append({99, pgupLeft, 0, K, K});

    // Row 2.
    x = run(1, MainLeft, {46, 1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 47, 48, 49, 101});
    p.append({84, insLeft, 1, 495, K});
    p.append({85, homeLeft, 1, 615, K});
    p.append({86, pgupLeft, 1, 615, K});
    // Keypad row: NL, /, * and - at 9060 + 480 × i.
    for (int i = 0; const int idx : {93, 70, 69, 68})
        p.append({idx, PadLeft + PadStep * i++, 1, K, K});

    // Row 3.
    p.append({90, MainLeft, 2, 555, K});
    x = run(2, MainLeft + 555 + 30, {36, 42, 24, 37, 39, 44, 40, 28, 34, 35, 50, 51});
    // Enter is two rows tall, which is why row 4's run has nothing after it.
    p.append({64, x, 2, 615, TwoRows});
    p.append({87, insLeft, 2, 495, K});
    p.append({88, homeLeft, 2, 615, K});
    p.append({89, pgupLeft, 2, 615, K});
    for (int i = 0; const int idx : {17, 18, 19})
        p.append({idx, PadLeft + PadStep * i++, 2, K, K});
    // Keypad + spans rows 3 and 4.
    p.append({67, PadLeft + PadStep * 3, 2, K, TwoRows});

    // Row 4.
    p.append({91, MainLeft, 3, 675, K});
    run(3, MainLeft + 675 + 30, {20, 38, 23, 25, 26, 27, 29, 30, 31, 52, 53});
    for (int i = 0; const int idx : {14, 15, 16})
        p.append({idx, PadLeft + PadStep * i++, 3, K, K});

    // Row 5.
    p.append({58, MainLeft, 4, 975, K});
    x = run(4, MainLeft + 975 + 30, {45, 43, 22, 41, 21, 33, 32, 55, 56, 57});
    p.append({59, x, 4, 1335, K});
    // 7200 + (1785 − 1365) / 2 = 7410: the three arrow keys centred across the 1785-wide
    // navigation block. Up sits over the middle one at 7875.
    const int arrowsLeft = NavLeft + (1785 - (3 * K + 2 * 30)) / 2;
    p.append({94, arrowsLeft + MainStep, 4, K, K});
    for (int i = 0; const int idx : {11, 12, 13})
        p.append({idx, PadLeft + PadStep * i++, 4, K, K});
    p.append({65, PadLeft + PadStep * 3, 4, K, TwoRows});

    // Row 6.
    x = MainLeft;
    // The bottom row runs from 30 to 7125, matching the right edge of the function keys.
    for (const auto &[idx, w] : std::initializer_list<std::pair<int, int>>{{60, 555}, {62, 555}, {92, 4755}, {63, 555}, {61, 555}}) {
        p.append({idx, x, 5, w, K});
        x += w + 30;
    }
    for (int i = 0; const int idx : {96, 95, 97})
        p.append({idx, arrowsLeft + MainStep * i++, 5, K, K});
    // Keypad 0 is 915 wide, covering two columns, and the decimal key takes the third column at
    // 10020.
    p.append({10, PadLeft, 5, PadStep + K, K});
    p.append({66, PadLeft + 2 * PadStep, 5, K, K});
    return p;
}

const QList<Place> &places()
{
    // Built once, on first use, and shared by every later call.
    static const QList<Place> p = buildPlaces();
    return p;
}
} // namespace

QRect keyPlace(int index)
{
    // A linear search. An index that has no place gives an empty QRect.
    for (const Place &p : places())
        if (p.index == index)
            return QRect(p.left, RowTop[p.row], p.width, p.height);
    return {};
}

QRect numLockTogglePlace()
{
    // Spans the keypad's four columns in row 1: 4 × 435 + 3 × 45 = 1875 wide, starting at 9060.
    return QRect(PadLeft, 0, 4 * K + 3 * 45, K);
}

QSize keyboardSize()
{
    // 9060 + 1875 + 30 = 10965 wide and 2460 + 435 = 2895 high.
    return QSize(PadLeft + 4 * K + 3 * 45 + 30, RowTop[5] + K);
}

} // namespace KeyTable
