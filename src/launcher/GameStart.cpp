#include "launcher/GameStart.h"

#include "shared/ErrorTrace.h"

#include <QFileInfo>

QString GameStart::failureTitle()
{
    return QStringLiteral("Ooopps ! I'm confused buddy! I trapped an error.");
}

QString GameStart::notFoundText()
{
    return QStringLiteral(
        "I don't think you've setup everything for this game properly. I couldn't find one of your files - "
        "this usually occurs becuase the path to the game isn't correct. Please go back and check it. No, "
        "don't look at me like that. I'm just a computer ... I'm stupid ...I only do what I'm told to do ... "
        "and then that's not always !! :) ");
}

QString GameStart::otherFailureText()
{
    return QStringLiteral("Sorry, but I couldn't run your game .... please check how you've setup Zarn to run "
                          "this game ... there may be an error there");
}

QString GameStart::failureText(const QString &description)
{
    return description.contains(QLatin1String("found")) ? notFoundText() : otherFailureText();
}

QString GameStart::controlCentreFolder(const QString &candCCPath)
{
    const qsizetype slash = candCCPath.lastIndexOf(u'/');
    return slash < 0 ? QString() : candCCPath.left(slash + 1);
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
    s.command = {settings.B50LoadPath, {game.joystickFile, QStringLiteral("Q")}, folder};
    return s;
}

GameStart::Step GameStart::game(const GameEntry &game)
{
    Step s;
    s.failure = folderFailure(game.workingFolder);
    s.command = Process::fromCommandLine(game.program, game.workingFolder);
    return s;
}
