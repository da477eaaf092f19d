/*
 * Reads the loader and Control Centre paths, the three Launcher options and the game list from an
 * ini file into LauncherSettings, and writes the three options back in a single call.
 */
#include "launcher/LauncherSettings.h"

#include "lists/GameList.h"
#include "platform/ProfileFile.h"
#include "settings/Settings.h"

#include <QFileInfo>

namespace {
using namespace SettingsKeys;

QString readText(const ProfileFile::Section &section, const SettingKey &key)
{
    return section.readString(key.key, key.def);
}

qint64 readNumber(const ProfileFile::Section &section, const SettingKey &key)
{
    // A missing key takes the key's own numeric default.
    return section.readInt(key.key, key.defNumber());
}
}

bool readLauncherSettings(const QString &iniPath, LauncherSettings &settings)
{
    if (!QFileInfo(iniPath).isFile())
        return false;
    const ProfileFile ini(iniPath);
    // The settings are filled in a local copy and assigned only at the end, so the caller's
    // settings change all at once; a missing file returns before touching them.
    LauncherSettings s;
    const ProfileFile::Section locations = ini.readSection(FileLocations);
    s.B50LoadPath = readText(locations, B50LoadPath);
    s.CandCCPath = readText(locations, CandCCPath);
    const ProfileFile::Section options = ini.readSection(Launcher);
    s.RequireMouseDown = readNumber(options, RequireMouseDown);
    s.AlwaysDownload = readNumber(options, AlwaysDownload);
    s.Disappear = readNumber(options, Disappear);
    // The editor's own reading, so that both programs show the same games.
    GameList games;
    games.load(ini);
    s.games = games.entries();
    settings = s;
    return true;
}
bool saveLauncherOptions(const QString &iniPath, const LauncherSettings &settings, QString *error)
{
    ProfileFile ini(iniPath);
    const bool ok = ini.writeStrings({Settings::entry(RequireMouseDown, settings.RequireMouseDown),
                                      Settings::entry(AlwaysDownload, settings.AlwaysDownload),
                                      Settings::entry(Disappear, settings.Disappear)});
    // error is set only on failure and only when a place for it was given; on success it is left
    // as it was.
    if (!ok && error)
        *error = ini.lastError();
    return ok;
}
