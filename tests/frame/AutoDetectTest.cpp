/*
 * Checks detectInstallation against drive_c trees built in a temporary folder, and wineDriveC
 * against the WINEPREFIX variable. Each case lists the folders and files present and the
 * installation expected, or none, with paths relative to drive_c.
 */
#include "frame/AutoDetect.h"
#include "TestSupport.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
// A drive_c tree made of folders (ending in "/") and files.
QString makeDrive(const QTemporaryDir &tmp, const QStringList &entries)
{
    // Names ending in "/" become folders and the rest one-byte files, so only whether a name
    // exists, and as what, matters.
    const QString c = tmp.path() + "/drive_c/";
    QDir().mkpath(c);
    for (const QString &e : entries) {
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
    // The F22 entry has no throttle name and the FCS entry has no loader. The F22 loader path is
    // expected even though no tree ever creates that file.
    const DetectedInstallation f22{"tm/f22/f22progs/", "tm/f22/f22load.exe", "f22", "m22", "tm/f22/f22.bat", 0, std::nullopt};
    const DetectedInstallation tqs{"tqs/programs/", "tqs/b50load.exe", "b50", "m50", "tqs/tm.bat", 1, 1};
    const DetectedInstallation flcs{"tm/b50progs/", "tm/b50load.exe", "b50", "m50", "tm/tm.bat", 1, 0};
    const DetectedInstallation fcs{"tm/programs/", std::nullopt, "adv", "mdf", "tm/tm.bat", 2, 0};
    // In another case, the folders take the case found on disk, while file names that are not
    // present stay lower case.
    const DetectedInstallation upper{"TM/F22/F22PROGS/", "TM/F22/f22load.exe", "f22", "m22", "TM/F22/f22.bat", 0, std::nullopt};
    // The cases show the order of precedence: a tm/f22 folder wins over tqs, and tqs wins over tm.
    // A loader that is a folder is ignored, while a file named tm still counts.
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
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir tmp;
        const QString drive = makeDrive(tmp, c.tree);
        const auto found = detectInstallation(drive);
        ASSERT_EQ(found.has_value(), c.expected.has_value());
        if (!found)
            continue;
        // Expected paths are relative, so drive is put in front of each before comparing.
        const DetectedInstallation &e = *c.expected;
        EXPECT_EQ(found->programFilesPath, drive + e.programFilesPath);
        EXPECT_EQ(found->loaderPath.has_value(), e.loaderPath.has_value());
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

TEST(AutoDetect, DriveCIsTheWinePrefixs)
{
    // saved is null only when the variable was unset, and only then is it left unset at the end.
    const QByteArray saved = qgetenv("WINEPREFIX");
    qputenv("WINEPREFIX", "/opt/games/prefix/");
    // The prefix's trailing "/" is not doubled before drive_c.
    EXPECT_EQ(wineDriveC(), "/opt/games/prefix/drive_c/");
    qunsetenv("WINEPREFIX");
    EXPECT_EQ(wineDriveC(), QDir::homePath() + "/.wine/drive_c/");
    if (!saved.isNull())
        qputenv("WINEPREFIX", saved);
}
