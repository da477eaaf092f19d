#include "launcher/LauncherSettings.h"

#include "lists/GameList.h"
#include "platform/ProfileFile.h"

#include <QFileInfo>

namespace {
const QString kLauncher = QStringLiteral("Launcher");
const QString kFileLocations = QStringLiteral("FileLocations");

QString optionText(qint64 value)
{
    return isOptionOn(value) ? QStringLiteral("-1") : QStringLiteral("0");
}
}

bool readLauncherSettings(const QString &iniPath, LauncherSettings &settings)
{
    if (!QFileInfo(iniPath).isFile())
        return false;
    const ProfileFile ini(iniPath);
    LauncherSettings s;
    const ProfileFile::Section locations = ini.readSection(kFileLocations);
    s.B50LoadPath = locations.readString(QStringLiteral("B50LoadPath"));
    s.CandCCPath = locations.readString(QStringLiteral("CandCCPath"));
    const ProfileFile::Section options = ini.readSection(kLauncher);
    s.RequireMouseDown = options.readInt(QStringLiteral("RequireMouseDown"), 0);
    s.AlwaysDownload = options.readInt(QStringLiteral("AlwaysDownload"), -1);
    s.Disappear = options.readInt(QStringLiteral("Disappear"), 0);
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
    const bool ok = ini.writeStrings({{kLauncher, QStringLiteral("RequireMouseDown"), optionText(settings.RequireMouseDown)},
                                      {kLauncher, QStringLiteral("AlwaysDownload"), optionText(settings.AlwaysDownload)},
                                      {kLauncher, QStringLiteral("Disappear"), optionText(settings.Disappear)}});
    if (!ok && error)
        *error = ini.lastError();
    return ok;
}
