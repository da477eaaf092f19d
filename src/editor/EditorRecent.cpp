// Opening from the recent-file lists, the favourites and the command line.
#include "editor/Editor.h"

#include <QDir>
#include <QFileInfo>

void Editor::mnuFilePrevious_Click()
{
}

void Editor::mnuFilePrevMacro_Click()
{
}

void Editor::mnuJFArray_Click(int Index)
{
}

void Editor::mnuMFArray_Click(int Index)
{
}

void Editor::mnuPreviousClearAllJ_Click()
{
}

void Editor::mnuPreviousClearAllM_Click()
{
}

void Editor::mnuJoyPopUpSingleFile_Click()
{
}

void Editor::mnuFavouritesAddCurrent_Click()
{
}

void Editor::mnuFavArray_Click(int Index)
{
}

void Editor::mnuFavsEdit_Click()
{
}

void Editor::OpenPreviouslySavedFiles()
{
}

void Editor::OpenFavouriteFile()
{
}

void Editor::GetOpenSingleOnly()
{
}

void Editor::SaveOpenSingleOnly()
{
}

void Editor::TestCommandLine()
{
}

QString Editor::fileNamePart(const QString &path)
{
    return path.mid(path.lastIndexOf(u'/') + 1);
}

QString Editor::commandLinePath(const QString &commandLine)
{
    QString path = commandLine;
    if (path.size() >= 2 && path.startsWith(u'"') && path.endsWith(u'"'))
        path = path.mid(1, path.size() - 2);
    if (path.isEmpty())
        return path;
    return QDir::cleanPath(QDir::current().absoluteFilePath(path));
}

bool Editor::isExistingFile(const QString &path)
{
    const QFileInfo info(path);
    return info.isFile() && !info.isHidden();
}
