/*
 * Builds the process commands (program, arguments, working folder) for the Apps menu's programs
 * and the texts shown when they are missing or can't start. Programs of the Control Centre's
 * folder are found through fileInFolder, which tries the exact name first and then a directory
 * listing whose name filter ignores case; their commands run in that folder. A custom
 * application's command line is split by Process::fromCommandLine and gets the program's own
 * folder when it names one. The folder paths are used with file names added directly, so they are
 * expected to end in a separator.
 */
#include "editor/rules/AppsMenu.h"

#include "shared/GameLaunch.h"

#include <QDir>
#include <QFileInfo>

ProcessCommand AppsMenu::controlCentre(const QString &candCCPath)
{
    // A path, not a command line: blanks in it belong to the path.
    return {candCCPath, {}, GameLaunch::controlCentreFolder(candCCPath)};
}

QString AppsMenu::fileInFolder(const QString &folder, const QString &fileName)
{
    // An empty folder means the current directory; the path returned is then the bare file name.
    const QDir dir(folder.isEmpty() ? QStringLiteral(".") : folder);
    if (QFileInfo(dir.filePath(fileName)).isFile())
        return folder + fileName;
    // A name filter without QDir::CaseSensitive matches in any case, so "TMS.EXE" on disk answers
    // "tms.exe"; the first match wins.
    const QStringList names = dir.entryList({fileName}, QDir::Files);
    return names.isEmpty() ? QString() : folder + names.first();
}

ProcessCommand AppsMenu::toolInControlCentre(const QString &candCCPath, const QString &fileName)
{
    const QString folder = GameLaunch::controlCentreFolder(candCCPath);
    const QString found = fileInFolder(folder, fileName);
    // A file not found still gives the folder's plain path, so the start fails on a path the
    // message can name.
    return {found.isEmpty() ? folder + fileName : found, {}, folder};
}

bool AppsMenu::tmscope(const QString &candCCPath, ProcessCommand *command, QString *tmsPath)
{
    const QString folder = GameLaunch::controlCentreFolder(candCCPath);
    // tmscope.exe is tried before tms.exe; command is only written on success and tmsPath only on
    // failure.
    for (const char *name : {"tmscope.exe", "tms.exe"}) {
        const QString found = fileInFolder(folder, QString::fromLatin1(name));
        if (!found.isEmpty()) {
            *command = {found, {}, folder};
            return true;
        }
    }
    *tmsPath = folder + QStringLiteral("tms.exe");
    return false;
}

ProcessCommand AppsMenu::customApp(const QString &commandLine)
{
    ProcessCommand c = Process::fromCommandLine(commandLine);
    // Only a program given with a path has its folder set here; otherwise the working folder stays
    // as fromCommandLine left it.
    if (c.program.contains(u'/')) {
        const QString own = QFileInfo(c.program).absolutePath();
        if (QFileInfo(own).isDir())
            c.workingFolder = own + u'/';
    }
    return c;
}

QString AppsMenu::whereIsItTitle()
{
    return QStringLiteral("Where is it?");
}

QString AppsMenu::whereIsItText()
{
    return QStringLiteral("You need to enter the path in preferences for the Thrustmaster Control Centre");
}

QString AppsMenu::whereIsItText(const QString &word)
{
    return QStringLiteral("You need to enter the path in preferences for the Thrustmaster Control Centre, as the ")
        + word
        + QStringLiteral(" program is in this path and I really do need to know where to find it. I could be really "
                         "intelligent here and go and find the file myself, but let's face facts, I'm just a humble "
                         "lazy computer, and I'd rather be on a beach somewhere than running this Zarn rubbish.");
}

QString AppsMenu::tmscopeMissingTitle()
{
    return QStringLiteral("Couldn't find TMScope");
}

QString AppsMenu::tmscopeMissingText(const QString &tmsPath, const QString &candCCPath)
{
    return QStringLiteral("I couldn't find TMScope which should be located here: ") + tmsPath
        + QStringLiteral(". Goto your preferences and make sure you've entered the correct path for the Thrustmaster "
                         "Control Centre because tms.exe should be in the same directory. You've told me that this "
                         "is: ")
        + candCCPath;
}

QString AppsMenu::cannotStartText(const QString &what, const QString &program, const QString &description)
{
    // A blank program gets the "path isn't set" text and no error description.
    if (program.trimmed().isEmpty())
        return QStringLiteral("%1 couldn't start: its path isn't set. Enter it in the preferences.").arg(what);
    return QStringLiteral("%1 couldn't start (%2): %3").arg(what, program, description);
}
