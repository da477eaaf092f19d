/*
 * Builds the download step run before a game starts and the texts of a start that cannot go on.
 * download reuses Download::loaderRun and turns its command and folder problem into a
 * GameLaunch::Step whose failure text, when not empty, tells why the step can't run.
 */
#include "editor/rules/GameStartPlan.h"

#include "shared/ErrorTrace.h"

#include <QFileInfo>

GameLaunch::Step EditorGameStart::download(const QString &loaderPath, const QString &candCCPath,
                                           const GameEntry &game, bool quiet)
{
    const Download::LoaderRun run = Download::loaderRun(loaderPath, candCCPath, game.joystickFile, quiet);
    GameLaunch::Step s;
    s.command = run.command;
    // A missing joystick file outranks a folder problem; with both fine the failure is the empty
    // folderProblem.
    if (!QFileInfo(game.joystickFile).isFile())
        s.failure = Process::errorDescription(ErrNo::FileNotFound);
    else
        s.failure = run.folderProblem;
    return s;
}

QString EditorGameStart::failureTitle()
{
    return QStringLiteral("Ooopps ! I'm confused buddy!");
}

QString EditorGameStart::notSavedTitle()
{
    return QStringLiteral("Game not started");
}

QString EditorGameStart::notSavedText(const EditedFile &file, bool joystick)
{
    // An untitled document is named by its title, a saved one by its path.
    return QStringLiteral("The %1 %2 isn't saved, so I haven't started the game: your changes would be lost. Save "
                          "it (or undo your changes), then start the game again.")
        .arg(joystick ? QStringLiteral("joystick file") : QStringLiteral("macro file"),
             file.isUntitled() ? file.title : file.path);
}
