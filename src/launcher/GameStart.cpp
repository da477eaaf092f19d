#include "launcher/GameStart.h"

#include "shared/ErrorTrace.h"

#include <QFileInfo>

QString GameStart::failureTitle()
{
    return QStringLiteral("Ooopps ! I'm confused buddy! I trapped an error.");
}

namespace {
// A folder the start has to work in: it must be there (an empty name names none).
QString folderFailure(const QString &folder)
{
    return QFileInfo(folder).isDir() ? QString() : Process::errorDescription(ErrNo::PathNotFound);
}
}

GameStart::Step GameStart::download(const LauncherSettings &settings, const GameEntry &game)
{
    Step s;
    if (game.joystickFile.isEmpty()) {
        s.failure = Process::errorDescription(ErrNo::PathNotFound);
        return s;
    }
    const QString folder = controlCentreFolder(settings.CandCCPath);
    s.failure = folderFailure(folder);
    s.command = GameLaunch::loaderCommand(settings.B50LoadPath, game.joystickFile, true, folder);
    return s;
}
