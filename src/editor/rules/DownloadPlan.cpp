/*
 * Works out how Thrustmaster's loader is started on a joystick file and holds the texts of the
 * download's questions and messages. loaderRun chooses the working folder: the Control Centre's
 * folder when it exists, else the loader's own folder when its path has a slash, else none. A
 * Control Centre folder that is set but missing doesn't stop the run; it is reported in
 * folderProblem and the caller decides.
 */
#include "editor/rules/DownloadPlan.h"

#include "shared/ErrorTrace.h"

#include <QFileInfo>

Download::LoaderRun Download::loaderRun(const QString &loaderPath, const QString &candCCPath,
                                        const QString &joystickFile, bool quiet)
{
    LoaderRun run;
    QString folder = GameLaunch::controlCentreFolder(candCCPath);
    // A set folder "/cc/" that isn't a directory gives the path-not-found description followed by
    // ": /cc/", and the loader's folder is tried in its place.
    if (!folder.isEmpty() && !QFileInfo(folder).isDir()) {
        run.folderProblem = Process::errorDescription(ErrNo::PathNotFound) + QStringLiteral(": ") + folder;
        folder.clear();
    }
    if (folder.isEmpty() && loaderPath.contains(u'/')) {
        const QString own = QFileInfo(loaderPath).absolutePath();
        if (QFileInfo(own).isDir())
            folder = own + u'/';
    }
    // The working folder chosen above, possibly empty, goes to GameLaunch::loaderCommand with the
    // loader's arguments.
    run.command = GameLaunch::loaderCommand(loaderPath, joystickFile, quiet, folder);
    return run;
}

QString Download::nothingTitle()
{
    return QStringLiteral("Nothing to transfer ...");
}

QString Download::nothingText()
{
    return QStringLiteral("The Joystick file is empty, so there's not much point in me sending that off to your "
                          "joystick. Load up a joystick file, or create one, or just put your feet up and watch TV.");
}

QString Download::unsavedTitle()
{
    return QStringLiteral("Hang on a minute ...");
}

QString Download::unsavedText()
{
    return QStringLiteral("The joystick file isn't saved, so you won't be sending the currently edited file to your "
                          "Thrustmaster hardware. Do you want to continue anyway?");
}

QString Download::noFileText(const QString &path)
{
    return QStringLiteral("There's no joystick file %1 on disk for me to send to your joystick: it has never been "
                          "saved, or it was moved or deleted since. Save it first, then send it.")
        .arg(path);
}
