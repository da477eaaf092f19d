// Tarvo's key table checked as a whole: every key's token and make bytes as the keyboard has them,
// no two keys sending the same make code, and the flags on exactly the keys that carry them.
#include "keytools/rules/KeyTable.h"

#include <QMap>
#include <QSet>
#include <QStringList>
#include <gtest/gtest.h>

using namespace KeyTable;

namespace {
// Labels a failure with both the key's index and its token, so each message points at one entry of
// the table.
QString describe(const Key &k)
{
    return QStringLiteral("key %1 (%2)").arg(k.index).arg(QString::fromLatin1(k.token));
}

// Inclusive at both ends: range(84, 89) holds six indices, and a first greater than last gives an
// empty set.
QSet<int> range(int first, int last)
{
    QSet<int> s;
    for (int i = first; i <= last; ++i)
        s.insert(i);
    return s;
}
}

TEST(TarvoKeyTableWhole, EveryKeysTokenAndMakeBytes)
{
    // Runs of consecutive indices: their tokens and their make bytes, in index order.
    const struct {
        int first;
        // Space-separated lists, read in step: the i-th token pairs with the i-th make entry, and
        // an underscore inside a make entry separates its bytes.
        const char *tokens, *makes;
    } runs[] = {
        {0, "0 1 2 3 4 5 6 7 8 9", "45 16 1E 26 25 2E 36 3D 3E 46"},
        {10, "KP0 KP1 KP2 KP3 KP4 KP5 KP6 KP7 KP8 KP9", "70 69 72 7A 6B 73 74 6C 75 7D"},
        {20, "a b c d e f g h i j k l m n o p q r s t u v w x y z",
         "1C 32 21 23 24 2B 34 33 43 3B 42 4B 3A 31 44 4D 15 2D 1B 2C 3C 2A 1D 22 35 1A"},
        {46, "` - = \\ [ ] ; '", "0E 4E 55 5D 54 5B 4C 52"},
        {55, ", . /", "41 49 4A"},
        {58, "LSFT RSFT LCTL RCTL LALT RALT ENT KPENT", "12 59 14 E0_14 11 E0_11 5A E0_5A"},
        {66, "KP. KP+ KP- KP* KP/", "71 79 7B 7C E0_4A"},
        {71, "F1 F2 F3 F4 F5 F6 F7 F8 F9 F10 F11 F12", "05 06 04 0C 03 0B 83 0A 01 09 78 07"},
        {83, "ESC INS HOME PGUP DEL END PGDN TAB CAPS SPC NUML", "76 E0_70 E0_6C E0_7D E0_71 E0_69 E0_7A 0D 58 29 77"},
        {94, "UAROW DAROW LAROW RAROW SCRLCK", "E0_75 E0_72 E0_6B E0_74 7E"},
        {101, "BSP", "66"},
    };
    // Collects every index the runs reach, so the end of the test can check that the runs, with 99
    // and 100, leave no index of the table out.
    QSet<int> seen;
    for (const auto &run : runs) {
        const QStringList tokens = QString::fromLatin1(run.tokens).split(u' ');
        const QStringList makes = QString::fromLatin1(run.makes).split(u' ');
        // A run whose two lists differ in length would misalign every later pair, so it stops the
        // test instead of piling up false failures.
        ASSERT_EQ(tokens.size(), makes.size()) << run.first;
        for (qsizetype i = 0; i < tokens.size(); ++i) {
            const int index = run.first + int(i);
            seen.insert(index);
            const Key *k = find(index);
            ASSERT_NE(k, nullptr) << index;
            EXPECT_EQ(QString::fromLatin1(k->token), tokens[i]) << index;
            // The expected text is rebuilt from the compact form: "E0_14" becomes "E0 #14" after
            // the replace and "#E0 #14" with the leading '#', while "16" simply becomes "#16".
            EXPECT_EQ(makeCode(*k), u'#' + QString(makes[i]).replace(QStringLiteral("_"), QStringLiteral(" #")))
                << describe(*k).toStdString();
        }
    }
    // Pause and Print Screen are whole sequences, checked with their own codes elsewhere.
    seen << 99 << 100;
    // The runs jump from 53 to 55, so 54 is dropped from the expected set; since the highest run
    // ends at 101, the sets can be equal only when LastIndex is 101.
    QSet<int> all = range(0, LastIndex);
    all.remove(54);
    EXPECT_EQ(seen, all);
}

TEST(TarvoKeyTableWhole, NoTwoKeysShareAMakeCodeOrAToken)
{
    // Each map holds the last key seen for a make code or token; QMap::value gives nullptr for one
    // not seen yet, which the two checks below rely on.
    QMap<QString, const Key *> byMake, byToken;
    for (const Key &k : keys()) {
        const QString make = makeCode(k);
        EXPECT_FALSE(make.isEmpty()) << describe(k).toStdString();
        if (const Key *other = byMake.value(make))
            ADD_FAILURE() << describe(k).toStdString() << " sends " << make.toStdString() << " as "
                          << describe(*other).toStdString() << " does";
        byMake.insert(make, &k);

        const QString token = QString::fromLatin1(k.token);
        // Keys carrying the NotSupported token may share it; they skip only the token check, and
        // their make codes must still be non-empty and distinct.
        if (token == QLatin1String(NotSupported))
            continue;
        if (const Key *other = byToken.value(token))
            ADD_FAILURE() << describe(k).toStdString() << " has the token of " << describe(*other).toStdString();
        byToken.insert(token, &k);
    }
}

TEST(TarvoKeyTableWhole, FlagsStandOnExactlyTheirKeys)
{
    // Six keys from 84 to 89 and four from 94 to 97: the ten indices the AUX and Num Lock flags
    // must cover, eleven with 70 for fake-shift.
    const QSet<int> navigation = range(84, 89) | range(94, 97);
    const struct {
        const char *flag;
        bool Key::*member; // nullptr: the shifted caption
        QSet<int> keys;
        int count; // as the keyboard's description counts them
    } flags[] = {
        {"shifted caption", nullptr, range(0, 9) | range(20, 53) | range(55, 57), 47},
        {"option key", &Key::optionKey, range(1, 8) | range(20, 49) | QSet<int>{52, 53, 55, 56, 57}, 43},
        {"AUX key", &Key::auxKey, navigation, 10},
        {"fake-shift key", &Key::fakeShift, navigation | QSet<int>{70}, 11},
        {"Num Lock key", &Key::numLockKey, navigation, 10},
    };
    for (const auto &f : flags) {
        QSet<int> flagged;
        // A null member pointer selects the shiftedCaption check; otherwise the bool field is read
        // through the member pointer.
        for (const Key &k : keys())
            if (f.member ? k.*(f.member) : k.shiftedCaption != nullptr)
                flagged.insert(k.index);
        EXPECT_EQ(flagged, f.keys) << f.flag;
        // The hand-written count checks the expected set independently of the ranges, e.g. shifted
        // caption 10 + 34 + 3 = 47 and option key 8 + 30 + 5 = 43.
        EXPECT_EQ(flagged.size(), f.count) << f.flag;
    }
}
