/*
 * Tests the path and name helpers for joystick and macro documents: which extensions belong
 * together, how a file's kind and partner follow from its name, where untitled files go, which
 * MDEF name a text ends up naming, and where side copies are put. Most tests feed rows through
 * pure functions. The partner test builds real files in a temporary folder, so its results depend
 * on what is on disk, including names that differ only in case.
 */
#include "documents/DocumentPaths.h"
#include "shared/EditedFile.h"
#include "TestSupport.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace Documents;

TEST(DocumentPaths, ExtensionsFollowTheJoystickOnly)
{
    // Joystick numbers 2 to 4 share one pair, and 5 and -1 have none.
    const struct {
        int joyName;
        const char *pair; // "" for none
    } cases[] = {{0, "f22/m22"}, {1, "b50/m50"}, {2, "adv/mdf"}, {3, "adv/mdf"}, {4, "adv/mdf"}, {5, ""}, {-1, ""}};
    for (const auto &c : cases) {
        const auto e = extensionsForJoyName(c.joyName);
        // A missing result becomes an empty QString so it matches the "" rows; for example, 1
        // gives "b50" + "/" + "m50".
        EXPECT_EQ(e ? e->JoystickExtension + "/" + e->MacroExtension : QString(), QString(c.pair)) << c.joyName;
    }
}

TEST(DocumentPaths, KindAndPartnerComeFromTheLastThreeCharactersInAnyCase)
{
    // Only the last three characters count, in any case, so "xm50" with no dot is still a macro
    // file, while "22" and "" are too short to have a kind.
    const struct {
        const char *name;
        DocumentKind kind;
        const char *partner;
    } cases[] = {
        {"alpha.f22", DocumentKind::Joystick, "m22"}, {"ALPHA.F22", DocumentKind::Joystick, "m22"},
        {"a.b50", DocumentKind::Joystick, "m50"},     {"a.Adv", DocumentKind::Joystick, "mdf"},
        {"beta.m22", DocumentKind::Macro, "f22"},     {"beta.M50", DocumentKind::Macro, "b50"},
        {"beta.mdf", DocumentKind::Macro, "adv"},     {"xm50", DocumentKind::Macro, "b50"},
        {"notes.txt", DocumentKind::Unknown, ""},     {"22", DocumentKind::Unknown, ""},
        {"", DocumentKind::Unknown, ""},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(kindOfFile(c.name), c.kind) << c.name;
        EXPECT_EQ(partnerExtension(c.name), QString(c.partner)) << c.name;
    }
    // Only the last three characters change and the rest keeps its case, so ALPHA stays upper case
    // beside the new "m22".
    EXPECT_EQ(withLastThreeReplaced("/Data/ALPHA.F22", "m22"), "/Data/ALPHA.m22");
    EXPECT_EQ(withLastThreeReplaced("xm50", "b50"), "xb50");
}

TEST(DocumentPaths, UntitledNamesLiveInTheFilesFolderOrTheHomeFolder)
{
    // The folder gets exactly one trailing slash, and an empty folder falls back to the home
    // folder, which must come out absolute.
    EXPECT_EQ(untitledTitle("b50"), "untitled.b50");
    EXPECT_EQ(untitledFolder("/data/tm/"), "/data/tm/");
    EXPECT_EQ(untitledFolder("/data/tm"), "/data/tm/");
    EXPECT_EQ(untitledFolder(""), QDir::homePath() + "/");
    EXPECT_TRUE(QDir::isAbsolutePath(untitledFolder("")));

    const struct {
        const char *title;
        bool untitled;
    } cases[] = {{"untitled.f22", true}, {"untitled2.f22", true}, {"Untitled.f22", false}, {"my untitled.f22", false}};
    for (const auto &c : cases) {
        EditedFile f;
        f.title = c.title;
        EXPECT_EQ(f.isUntitled(), c.untitled) << c.title;
    }
}

TEST(DocumentPaths, LastMdefNameFollowsTheLastWholeWordInAnyCase)
{
    // MDEF must stand as a whole word in any case, so MDEFS, XMDEF, MDEF_z and a non-ASCII letter
    // beside it don't match, and the last match in the text wins. One blank or tab after MDEF is
    // skipped, and the name runs to the next space or line end. Tabs and punctuation inside it
    // stay, and a second blank gives an empty but found name.
    const struct {
        const char *text;
        const char *name; // nullptr: no MDEF
    } cases[] = {
        {"BTN S1 /P X", nullptr},
        {"MDEF beta\r\nBTN S1", "beta"},
        {"MDEF first\r\nrem MDEF second here\r\n", "second"},
        {"mdef lower\r\n", "lower"},
        {"MDEFS x\r\nMDEF real\r\nXMDEF y\r\nMDEF_z w", "real"},
        {"MDEF  two blanks", ""},
        {"MDEF\r\nx", ""},
        {"MDEF", ""},
        {"MDEF\tname\tmore", "name\tmore"},
        {"MDEF Beta", "Beta"},
        {"(MDEF ../evil)", "../evil)"},
        {"mDeF mixed\r\n", "mixed"},
        {"\xC3\x89MDEF no\r\nMDEF yes\r\nMDEF\xC3\x89 no\r\nMD\xC3\x89" "F no", "yes"}, // letters beyond ASCII join the word
    };
    for (const auto &c : cases) {
        const MdefName m = lastMdefName(c.text);
        if (!c.name) {
            EXPECT_FALSE(m.found()) << c.text;
            continue;
        }
        ASSERT_TRUE(m.found()) << c.text;
        EXPECT_EQ(m.name, QString(c.name)) << c.text;
        // start and length must point back at exactly the name in the text, even when the name is
        // empty.
        EXPECT_EQ(QString(c.text).mid(m.start, m.length), m.name);
    }
}

TEST(DocumentPaths, PlainFileNames)
{
    // A plain name is neither empty nor "." or "..", and it has no folder part; a name that only
    // starts with ".." is allowed.
    for (const char *ok : {"beta", "Beta.x", "a b", "..x"})
        EXPECT_TRUE(isPlainFileName(ok)) << ok;
    for (const char *bad : {"", ".", "..", "../x", "a/b", "C:\\tm\\x", "/etc/passwd"})
        EXPECT_FALSE(isPlainFileName(bad)) << bad;
}

TEST(DocumentPaths, PartnersAreFoundWithoutRegardToCase)
{
    TempProgramFolder dir;
    const QString f = dir.path() + "docs/";
    // Case is mixed on purpose: alpha.f22 and ALPHA.M22 differ only in case, as do Pair.b50 and
    // pair.M50.
    for (const char *name : {"alpha.f22", "ALPHA.M22", "Beta.m22", "solo.b50", "pair.M50", "Pair.b50", "x.m22"})
        writeBytes(f + name, "x");
    // A folder named like a macro file and a file in a subfolder check that only files directly in
    // the folder can be partners.
    QDir().mkpath(f + "folder.m22");
    writeBytes(f + "sub/inner.m22", "x");
    writeBytes(dir.path() + "outside.m22", "x"); // reachable only through ".."

    // When the MDEF name gives no usable file, the lookup falls back to the joystick file's own
    // name with the partner extension. solo.b50 has no m50 file, so it gets nothing even though
    // Beta.m22 exists.
    const struct {
        const char *joystick;
        const char *text;
        const char *partner; // "" when none
    } cases[] = {
        {"alpha.f22", "MDEF beta\r\n", "Beta.m22"},      // MDEF name in another case
        {"alpha.f22", "MDEF BETA\r\n", "Beta.m22"},
        {"alpha.f22", "MDEF gamma\r\n", "ALPHA.M22"},    // MDEF name missing: the same name
        {"alpha.f22", "no statement", "ALPHA.M22"},
        {"alpha.f22", "MDEF  x\r\n", "ALPHA.M22"},       // empty name
        {"alpha.f22", "MDEF ../outside\r\n", "ALPHA.M22"}, // never outside the folder
        {"alpha.f22", "MDEF sub/inner\r\n", "ALPHA.M22"},
        {"alpha.f22", "MDEF folder\r\n", "ALPHA.M22"},   // a folder is no file
        {"solo.b50", "MDEF beta\r\n", ""},               // the pair follows the file: m50 wanted
        {"Pair.b50", "", "pair.M50"},
    };
    for (const auto &c : cases) {
        const QString found = findMacroPartner(f + c.joystick, c.text);
        // The expected path uses the spelling found on disk, not the one asked for.
        EXPECT_EQ(found, *c.partner ? f + c.partner : QString()) << c.joystick << " " << c.text;
    }
    // The reverse lookup goes by the macro file's own name only: Beta.m22 has no joystick file of
    // that name, and notes.txt has no known extension.
    EXPECT_EQ(findJoystickPartner(f + "pair.M50"), f + "Pair.b50");
    EXPECT_EQ(findJoystickPartner(f + "Beta.m22"), QString());
    EXPECT_EQ(findJoystickPartner(f + "notes.txt"), QString());
    // The exact name wins over another spelling.
    writeBytes(f + "alpha.m22", "y");
    EXPECT_EQ(findMacroPartner(f + "alpha.f22", ""), f + "alpha.m22");
}

TEST(DocumentPaths, SideCopiesAreAlwaysAFileInTheirFolder)
{
    // Only the last component of the title is kept, so "../../etc/x.f22" lands as x.f22 inside the
    // folder. A backslash stays part of the name. An empty folder, an empty title or ".." gives an
    // empty path.
    EXPECT_EQ(sideCopyPath("/p/Rtf/", "Alpha.f22"), "/p/Rtf/Alpha.f22");
    EXPECT_EQ(sideCopyPath("/p/Backup", "alpha.f22"), "/p/Backup/alpha.f22");
    EXPECT_EQ(sideCopyPath("/p/Rtf/", "../../etc/x.f22"), "/p/Rtf/x.f22");
    EXPECT_EQ(sideCopyPath("/p/Rtf/", "a\\b.f22"), "/p/Rtf/a\\b.f22");
    EXPECT_EQ(sideCopyPath("/p/Rtf/", ".."), QString());
    EXPECT_EQ(sideCopyPath("/p/Rtf/", ""), QString());
    EXPECT_EQ(sideCopyPath("", "a.f22"), QString());
}
