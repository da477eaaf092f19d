#include "launcher/LauncherSettings.h"

#include "platform/ProfileFile.h"

#include <QFileInfo>

namespace {
const QString kLauncher = QStringLiteral("Launcher");
const QString kGames = QStringLiteral("Games");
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
    s.B50LoadPath = ini.readString(kFileLocations, QStringLiteral("B50LoadPath"));
    s.CandCCPath = ini.readString(kFileLocations, QStringLiteral("CandCCPath"));
    s.RequireMouseDown = ini.readInt(kLauncher, QStringLiteral("RequireMouseDown"), 0);
    s.AlwaysDownload = ini.readInt(kLauncher, QStringLiteral("AlwaysDownload"), -1);
    s.Disappear = ini.readInt(kLauncher, QStringLiteral("Disappear"), 0);
    s.GameArrayNum = ini.readInt(kGames, QStringLiteral("GameArrayNum"), 0);
    // A count larger than the entries present (a hand edit, an interrupted writer) would invent
    // nameless games, and a huge one would stall the menu: the list ends at the first entry
    // whose name key is missing.
    for (qint64 i = 1; i <= s.GameArrayNum; ++i) {
        const QString n = QString::number(i);
        if (!ini.hasKey(kGames, QStringLiteral("GameName") + n))
            break;
        s.games.append({ini.readString(kGames, QStringLiteral("GameName") + n),
                        ini.readString(kGames, QStringLiteral("GamePath") + n),
                        ini.readString(kGames, QStringLiteral("GameDIRPath") + n),
                        ini.readString(kGames, QStringLiteral("GameJF") + n)});
    }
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
