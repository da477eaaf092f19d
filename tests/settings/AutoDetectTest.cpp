/*
 * Checks how an installation is found under a drive_c tree and what AutoDetect then writes to the
 * settings file. Each table case builds its own throwaway drive_c with makeDrive, runs
 * detectInstallation on it and compares every field against expected paths given relative to that
 * folder. wineDriveC is checked against the WINEPREFIX variable and against its fallback under the
 * home folder. The StartUp fixture resets the shared app() state, points its settings path at a
 * temporary file for the AutoDetect run, and resets the state again when it is destroyed.
 */
#include "settings/AutoDetect.h"
#include "platform/ProfileFile.h"
#include "app/AppState.h"
#include "TestSupport.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
// A drive_c tree made of folders (ending in "/") and files.
QString makeDrive(const QTemporaryDir &tmp, const QStringList &entries)
{
    // The returned path ends in a slash, so table paths such as "tm/f22/" join directly onto it,
    // as the checks below do with drive + path.
    const QString c = tmp.path() + "/drive_c/";
    // Created even for an empty entry list, so the "nothing installed" case still has an existing
    // drive_c folder to search.
    QDir().mkpath(c);
    for (const QString &e : entries) {
        // A trailing slash marks a folder and anything else becomes a one-byte file, which lets a
        // case put a file where a folder is looked for, as with "tm" or "tm/b50load.exe/".
        if (e.endsWith('/'))
            QDir().mkpath(c + e);
        else
            writeBytes(c + e, "x");
    }
    return c;
}
}

TEST(AutoDetect, EachInstallationOfTheTable)
{
    struct Case {
        const char *what;
        QStringList tree;
        std::optional<DetectedInstallation> expected; // paths relative to drive_c
    };
    // The last two fields are compared with joyName and throttleName; the nullopt here goes with
    // the later check that a stored ThrottleName of 3 is left as it was.
    const DetectedInstallation f22{"tm/f22/f22progs/", "tm/f22/f22load.exe", "f22", "m22", "tm/f22/f22.bat", 0, std::nullopt};
    const DetectedInstallation tqs{"tqs/programs/", "tqs/b50load.exe", "b50", "m50", "tqs/tm.bat", 1, 1};
    const DetectedInstallation flcs{"tm/b50progs/", "tm/b50load.exe", "b50", "m50", "tm/tm.bat", 1, 0};
    // No loader for this case, so the result's loaderPath must be empty too, which the has_value
    // comparison in the loop enforces.
    const DetectedInstallation fcs{"tm/programs/", std::nullopt, "adv", "mdf", "tm/tm.bat", 2, 0};
    // Folder parts keep the upper case found on disk while the loader and batch file names stay
    // lower case; neither file exists in this tree, and the expected loader path is still
    // reported.
    const DetectedInstallation upper{"TM/F22/F22PROGS/", "TM/F22/f22load.exe", "f22", "m22", "TM/F22/f22.bat", 0, std::nullopt};
    // Several cases put two trees on one drive ("wins over"), so the order in which detection
    // tries the layouts is part of what is checked.
    const Case cases[] = {
        {"nothing installed", {}, std::nullopt},
        {"other programs only", {"windows/", "Program Files/"}, std::nullopt},
        {"F22 Pro", {"tm/f22/f22progs/"}, f22},
        {"F22 Pro wins over TQS", {"tm/f22/", "tqs/"}, f22},
        {"F16 FLCS with TQS", {"tqs/programs/"}, tqs},
        {"TQS wins over tm", {"tqs/", "tm/b50load.exe"}, tqs},
        {"F16 FLCS", {"tm/b50load.exe", "tm/b50progs/"}, flcs},
        {"FCS without the loader", {"tm/programs/"}, fcs},
        {"a loader that is a folder is no loader", {"tm/b50load.exe/"}, fcs},
        {"a file named tm counts as the folder", {"tm"}, fcs},
        {"names in another case", {"TM/F22/F22PROGS/"}, upper},
        {"f22 outside tm is nothing", {"f22/"}, std::nullopt},
    };
    // Each case gets its own temporary folder, so trees from earlier cases never leak into later
    // ones.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir tmp;
        const QString drive = makeDrive(tmp, c.tree);
        const auto found = detectInstallation(drive);
        // ASSERT ends the test when presence differs, so *c.expected below is never read while it
        // is empty.
        ASSERT_EQ(found.has_value(), c.expected.has_value());
        if (!found)
            continue;
        const DetectedInstallation &e = *c.expected;
        EXPECT_EQ(found->programFilesPath, drive + e.programFilesPath);
        EXPECT_EQ(found->loaderPath.has_value(), e.loaderPath.has_value());
        // Paths are compared only when both sides have one; the line above already fails when just
        // one side has.
        if (found->loaderPath && e.loaderPath) {
            EXPECT_EQ(*found->loaderPath, drive + *e.loaderPath);
        }
        EXPECT_EQ(found->joystickExtension, e.joystickExtension);
        EXPECT_EQ(found->macroExtension, e.macroExtension);
        EXPECT_EQ(found->candCCPath, drive + e.candCCPath);
        EXPECT_EQ(found->joyName, e.joyName);
        EXPECT_EQ(found->throttleName, e.throttleName);
    }
}

// qputenv changes the process environment, so the old WINEPREFIX is saved and put back at the end;
// if it was unset it stays unset.
TEST(AutoDetect, DriveCIsTheWinePrefixs)
{
    const QByteArray saved = qgetenv("WINEPREFIX");
    qputenv("WINEPREFIX", "/opt/games/prefix/");
    // The prefix already ends in a slash and the expected result has no doubled slash.
    EXPECT_EQ(wineDriveC(), "/opt/games/prefix/drive_c/");
    qunsetenv("WINEPREFIX");
    EXPECT_EQ(wineDriveC(), QDir::homePath() + "/.wine/drive_c/");
    if (!saved.isNull())
        qputenv("WINEPREFIX", saved);
}

namespace {
// resetApp clears the shared app() state and IniFilePath is pointed at the temporary settings
// file, so every write of AutoDetect lands there.
struct StartUp {
    TempProgramFolder dir;
    QTemporaryDir drive;
    StartUp()
    {
        resetApp();
        app().paths.IniFilePath = dir.iniPath();
    }
    ~StartUp() { resetApp(); }
};

// Expected bytes of the factory colour keys, in the order they must follow ApplyColoursOnFileOpen,
// each line ending in CR LF.
const QByteArray FactoryColours = "BackgroundColour=14285565\r\nBTNColour=16711680\r\nSlashColour=255\r\n"
                                  "RAWColour=32768\r\nMiscellaneousColour=12615680\r\n"
                                  "MacroBackgroundColour=16645091\r\nRemStatements=8421504\r\n"
                                  "TextFontName=Arial\r\nTextFontSize=8\r\nTextFontBold=0\r\n";
}

// A [Colours] section holding only ApplyColoursOnFileOpen counts as no stored scheme and gets the
// factory colours; once the user's keys are present they must stay byte for byte.
TEST(AutoDetect, FactoryColoursOnlyWhereNoSchemeIsStored)
{
    {
        SCOPED_TRACE("first start: only the option set's key in [Colours]");
        StartUp s;
        writeBytes(s.dir.iniPath(), "[Colours]\r\nApplyColoursOnFileOpen= 0\r\n");
        // Set to 0 first, so the later expectation of 1 shows AutoDetect changed it in memory.
        app().colours.InsertWithColour = 0;
        AutoDetect(makeDrive(s.drive, {}));
        // the key already there is replaced in place, the others follow it in the scheme's order
        EXPECT_EQ(readBytes(s.dir.iniPath()), "[Colours]\r\nApplyColoursOnFileOpen=1\r\n" + FactoryColours);
        EXPECT_EQ(app().colours.BTNColour, 16711680);
        EXPECT_EQ(app().colours.TextFontSize, 8);
        EXPECT_EQ(app().colours.InsertWithColour, 1);
        EXPECT_FALSE(ProfileFile(s.dir.iniPath()).hasKey("Colours", "InsertWithColour")); // memory only
        EXPECT_FALSE(ProfileFile(s.dir.iniPath()).hasSection("FileLocations")); // nothing found, no options written
    }
    {
        SCOPED_TRACE("the user's colours stay at every later start");
        StartUp s;
        const QByteArray user = "[Colours]\r\nBTNColour=255\r\nTextFontSize=14\r\nApplyColoursOnFileOpen= 1\r\n";
        writeBytes(s.dir.iniPath(), user);
        // Recorded before the call: with a stored scheme the in-memory colour must keep its value
        // instead of taking the factory one.
        const int before = app().colours.BackgroundColour;
        AutoDetect(makeDrive(s.drive, {}));
        // Byte-for-byte equality also shows the spaced "= 1" form is not rewritten.
        EXPECT_EQ(readBytes(s.dir.iniPath()), user);
        EXPECT_EQ(app().colours.BackgroundColour, before);
    }
}

TEST(AutoDetect, FoundInstallationIsStoredWithTheOptionSet)
{
    StartUp s;
    const QString c = makeDrive(s.drive, {"tm/f22/f22progs/", "tqs/"});
    // ThrottleName is set beforehand so the check below can show this installation leaves it; the
    // old loader path must be replaced by the found one.
    app().hardware.ThrottleName = 3;
    app().options.B50LoadPath = "/old/loader";
    AutoDetect(c);
    const ProfileFile ini(s.dir.iniPath());
    EXPECT_EQ(ini.readString("FileLocations", "ProgramFilesPath"), c + "tm/f22/f22progs/");
    EXPECT_EQ(ini.readString("FileLocations", "B50LoadPath"), c + "tm/f22/f22load.exe");
    EXPECT_EQ(ini.readString("FileLocations", "CandCCPath"), c + "tm/f22/f22.bat");
    EXPECT_EQ(ini.readString("FileLocations", "JoystickExtension"), "f22");
    EXPECT_EQ(ini.readString("FileLocations", "MacroExtension"), "m22");
    // The default of -9 tells a missing key apart from a stored 0.
    EXPECT_EQ(ini.readInt("FileLocations", "JoyName", -9), 0);
    EXPECT_EQ(ini.readInt("FileLocations", "ThrottleName", -9), 3); // F22 Pro leaves the throttle
    EXPECT_TRUE(readBytes(s.dir.iniPath()).contains(FactoryColours));

    // A second fixture resets app() again and points the settings path at its own file.
    StartUp fcs;
    app().options.B50LoadPath = "";
    AutoDetect(makeDrive(fcs.drive, {"tm/programs/"}));
    // This installation has no loader, and the empty B50LoadPath stays empty.
    EXPECT_EQ(app().options.B50LoadPath, "");
    EXPECT_EQ(app().hardware.JoyName, 2);
    EXPECT_EQ(app().extensions.JoystickExtension, "adv");
    EXPECT_EQ(ProfileFile(fcs.dir.iniPath()).readString("FileLocations", "MacroExtension"), "mdf");
}
