/*
 * Builds the commands and messages used to start the control centre's loader and a user's game. It
 * derives a program's folder from its path, makes a loader command with an optional quiet flag,
 * and checks a game's working folder. It also picks which of two user-facing failure texts fits an
 * error description.
 */
#include "shared/GameLaunch.h"

#include "shared/ErrorTrace.h"

#include <QFileInfo>

QString GameLaunch::controlCentreFolder(const QString &candCCPath)
{
    // Only '/' is searched for, so "C:/Games/CC/cc.exe" gives "C:/Games/CC/", while a path with no
    // '/' at all gives empty text.
    const qsizetype slash = candCCPath.lastIndexOf(u'/');
    return slash < 0 ? QString() : candCCPath.left(slash + 1);
}

ProcessCommand GameLaunch::loaderCommand(const QString &loaderPath, const QString &joystickFile, bool quiet,
                                         const QString &workingFolder)
{
    ProcessCommand c{loaderPath, {joystickFile}, workingFolder};
    // "Q" is appended after the joystick file, so the arguments read file then Q.
    if (quiet)
        c.arguments << QStringLiteral("Q");
    return c;
}

GameLaunch::Step GameLaunch::game(const GameEntry &game)
{
    Step s;
    // The command is still built below when this check fails, so the caller receives both the
    // failure and the command.
    if (!QFileInfo(game.workingFolder).isDir()) // an empty name names none
        s.failure = Process::errorDescription(ErrNo::PathNotFound);
    s.command = Process::fromCommandLine(game.program, game.workingFolder);
    return s;
}

QString GameLaunch::notFoundText()
{
    return QStringLiteral(
        "I don't think you've setup everything for this game properly. I couldn't find one of your files - "
        "this usually occurs becuase the path to the game isn't correct. Please go back and check it. No, "
        "don't look at me like that. I'm just a computer ... I'm stupid ...I only do what I'm told to do ... "
        "and then that's not always !! :) ");
}

QString GameLaunch::otherFailureText()
{
    return QStringLiteral("Sorry, but I couldn't run your game .... please check how you've setup Zarn to run "
                          "this game ... there may be an error there");
}

QString GameLaunch::failureText(const QString &description)
{
    // The match is case-sensitive and looks for the text anywhere, so "File not found" and "Path
    // not found" both select the not-found text; any other description selects the general one.
    return description.contains(QLatin1String("found")) ? notFoundText() : otherFailureText();
}
