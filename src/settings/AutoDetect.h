// Finds a Thrustmaster installation where Wine keeps drive C ($WINEPREFIX/drive_c, else
// ~/.wine/drive_c) and fills in the hardware, the extensions, the loader and the Control Centre for
// it, so that a first start is usable without visiting the preferences. Names on drive C are found
// without regard to case, as Windows programs expect; the paths found are native absolute paths,
// folders ending in "/".
#pragma once
#include <QString>

#include <optional>

struct DetectedInstallation {
    QString programFilesPath;          // folder of the joystick and macro files, ending in "/"
    std::optional<QString> loaderPath; // the loader, when the installation names one
    QString joystickExtension;
    QString macroExtension;
    QString candCCPath;                // start file of the Control Centre
    qint16 joyName = 0;                // 0 F22 Pro, 1 F16 FLCS, 2 FCS family
    std::optional<qint16> throttleName; // 1 TQS, 0 none; unset leaves the throttle as it is
};

// The Wine prefix's drive_c folder, ending in "/".
QString wineDriveC();

// The first installation that drive C (a folder ending in "/") holds, in this order: "tm/f22"
// (F22 Pro), "tqs" (F16 FLCS with TQS), "tm" with the loader file "tm/b50load.exe" (F16 FLCS),
// "tm" without it (FCS family). Nothing when none of "tm/f22", "tqs" and "tm" exists.
std::optional<DetectedInstallation> detectInstallation(const QString &driveC);

// The factory colour scheme: sets the scheme in app().colours (and InsertWithColour to 1 in memory
// only) and writes its eleven keys to [Colours].
void ColoursSortOut();

// Whether [Colours] of the settings file already holds a colour scheme (any colour or font key;
// ApplyColoursOnFileOpen and InsertWithColour have writers of their own and don't count).
bool HasColourScheme();

// Run at start-up while no files folder is set: writes the factory colours when the settings file
// has no scheme yet (never over the user's colours), then looks for an installation on drive C and,
// when one is found, fills in its settings and writes the option set.
void AutoDetect(const QString &driveC = wineDriveC());
