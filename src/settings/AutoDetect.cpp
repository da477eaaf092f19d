/*
 * Works out which joystick installation a Wine drive C holds and copies its settings into app().
 * entry resolves each name against the real folder listing without regard to case, and folder
 * gives each folder path a closing slash so the next name can be appended directly.
 * detectInstallation chains these lookups down from drive C and takes the first layout whose
 * folders exist. AutoDetect first writes the factory colours when needed, then copies what was
 * found into the options, extensions and hardware and saves the option set.
 */
#include "settings/AutoDetect.h"

#include "settings/Settings.h"
#include "platform/ProfileFile.h"
#include "app/AppState.h"

#include <QDir>
#include <QFileInfo>

namespace {
// folder + the entry named name, matched without regard to case (an exact match first); when no
// such entry exists, folder + name as given.
QString entry(const QString &folder, const QString &name, bool *exists = nullptr)
{
    if (exists)
        *exists = false;
    const QString exact = folder + name;
    // The exact spelling is tried first, so a folder holding both "TM" and "tm" gives "tm" when
    // asked for "tm"; only otherwise is the listing searched.
    if (QFileInfo::exists(exact)) {
        if (exists)
            *exists = true;
        return exact;
    }
    // Hidden and system entries are listed too; a folder that doesn't exist lists nothing, so the
    // exact path comes back with exists left false.
    const QStringList names = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System
                                                     | QDir::NoDotAndDotDot);
    for (const QString &n : names) {
        if (n.compare(name, Qt::CaseInsensitive) == 0) {
            if (exists)
                *exists = true;
            return folder + n;
        }
    }
    return exact;
}

QString folder(const QString &path)
{
    // For example "drive_c" becomes "drive_c/" while "drive_c/" is kept as it is.
    return path.endsWith(u'/') ? path : path + u'/';
}
}

QString wineDriveC()
{
    // An unset or empty WINEPREFIX falls back to ~/.wine: with a home of /home/u that gives
    // "/home/u/.wine/drive_c/". A relative prefix is made absolute against the current folder and
    // cleaned first.
    QString prefix = qEnvironmentVariable("WINEPREFIX");
    if (prefix.isEmpty())
        prefix = QDir::homePath() + QStringLiteral("/.wine");
    return folder(QDir::cleanPath(QDir(prefix).absolutePath())) + QStringLiteral("drive_c/");
}

std::optional<DetectedInstallation> detectInstallation(const QString &driveC)
{
    const QString c = folder(driveC);
    // f22 is looked up below tm even when tm is missing, so hasF22 only counts together with
    // hasTm.
    bool hasTm = false, hasF22 = false, hasTqs = false, hasLoader = false;
    const QString tm = folder(entry(c, QStringLiteral("tm"), &hasTm));
    const QString f22 = folder(entry(tm, QStringLiteral("f22"), &hasF22));
    const QString tqs = folder(entry(c, QStringLiteral("tqs"), &hasTqs));

    DetectedInstallation found;
    if (hasTm && hasF22) {
        found.programFilesPath = folder(entry(f22, QStringLiteral("f22progs")));
        found.loaderPath = entry(f22, QStringLiteral("f22load.exe"));
        found.joystickExtension = QStringLiteral("f22");
        found.macroExtension = QStringLiteral("m22");
        found.candCCPath = entry(f22, QStringLiteral("f22.bat"));
        found.joyName = 0;
        return found;
    }
    // Reached only when tm/f22 is missing, so a drive holding both tm/f22 and tqs counts as F22
    // Pro.
    if (hasTqs) {
        found.programFilesPath = folder(entry(tqs, QStringLiteral("programs")));
        found.loaderPath = entry(tqs, QStringLiteral("b50load.exe"));
        found.joystickExtension = QStringLiteral("b50");
        found.macroExtension = QStringLiteral("m50");
        found.candCCPath = entry(tqs, QStringLiteral("tm.bat"));
        found.joyName = 1;
        found.throttleName = 1;
        return found;
    }
    if (!hasTm)
        return std::nullopt;
    // The loader decides between the FLCS and the FCS family; only an ordinary file counts.
    const QString loader = entry(tm, QStringLiteral("b50load.exe"), &hasLoader);
    found.candCCPath = entry(tm, QStringLiteral("tm.bat"));
    // Both tm layouts set the throttle to none; only the F22 Pro layout leaves throttleName unset.
    found.throttleName = 0;
    // A folder named b50load.exe exists but is not a file, so it selects the FCS family.
    if (hasLoader && QFileInfo(loader).isFile()) {
        found.programFilesPath = folder(entry(tm, QStringLiteral("b50progs")));
        found.loaderPath = loader;
        found.joystickExtension = QStringLiteral("b50");
        found.macroExtension = QStringLiteral("m50");
        found.joyName = 1;
    } else {
        found.programFilesPath = folder(entry(tm, QStringLiteral("programs")));
        found.joystickExtension = QStringLiteral("adv");
        found.macroExtension = QStringLiteral("mdf");
        found.joyName = 2;
    }
    return found;
}

void ColoursSortOut()
{
    ColourScheme &c = app().colours;
    c.BackgroundColour = 14285565;      // pale yellow
    c.BTNColour = 16711680;             // blue
    c.SlashColour = 255;                // red
    c.RAWColour = 32768;                // green
    c.MiscellaneousColour = 12615680;
    c.MacroBackgroundColour = 16645091; // pale cyan
    c.RemStatements = 8421504;          // grey
    c.TextFontName = QStringLiteral("Arial");
    c.TextFontSize = 8;
    c.TextFontBold = 0;
    c.ApplyColoursOnFileOpen = 1;
    c.InsertWithColour = 1;
    WriteColourScheme(c);
}

bool HasColourScheme()
{
    static const char *const keys[] = {"BackgroundColour", "BTNColour", "SlashColour", "RAWColour",
                                       "MiscellaneousColour", "MacroBackgroundColour", "RemStatements",
                                       "TextFontName", "TextFontSize", "TextFontBold"};
    const ProfileFile::Section colours = ProfileFile(Settings::iniPath()).readSection(SettingsKeys::Colours);
    for (const char *key : keys) {
        if (colours.hasKey(QLatin1String(key)))
            return true;
    }
    return false;
}

void AutoDetect(const QString &driveC)
{
    // The colours are settled before the search, whether or not an installation is found.
    if (!HasColourScheme())
        ColoursSortOut();
    const std::optional<DetectedInstallation> found = detectInstallation(driveC);
    // With no installation the options are neither changed nor written.
    if (!found)
        return;
    Options &o = app().options;
    o.ProgramFilesPath = found->programFilesPath;
    // Optional values are copied only when set, so a missing loader or throttle keeps the current
    // setting.
    if (found->loaderPath)
        o.B50LoadPath = *found->loaderPath;
    app().extensions.JoystickExtension = found->joystickExtension;
    app().extensions.MacroExtension = found->macroExtension;
    o.CandCCPath = found->candCCPath;
    app().hardware.JoyName = found->joyName;
    if (found->throttleName)
        app().hardware.ThrottleName = *found->throttleName;
    SaveOptions();
}
