/*
 * Applies the template editor's name rules: it completes the name box's text, and it routes a save
 * to the templates folder or to the current file's folder after refusing names that could leave
 * that folder.
 */
#include "templates/rules/TemplateFiles.h"

#include <algorithm>

QString TemplateFiles::nameOnLeavingBox(const QString &name)
{
    if (name.isEmpty())
        return QStringLiteral("untitled.rtf");
    if (!name.endsWith(QLatin1String(".rtf")))
        return name + QStringLiteral(".rtf");
    return name;
}

TemplateFiles::SaveTarget TemplateFiles::saveTarget(const QString &name, const QString &templatesFolder,
                                                   const QString &currentFile)
{
    const QString n = name.isEmpty() ? QStringLiteral("untitled.rtf") : name;
    SaveTarget t;
    const bool control = std::any_of(n.begin(), n.end(), [](QChar c) { return c.unicode() < 32 || c.unicode() == 127; });
    // Carriage returns and line feeds in a refused name become blanks, so the message stays on one
    // line.
    if (n.contains(u'/') || n.contains(u'\\') || n == QLatin1String(".") || n == QLatin1String("..") || control) {
        t.error = QStringLiteral("\"%1\" can't be used as a file name: type a name without a folder, for example "
                                 "mytemplate.rtf.")
                      .arg(QString(n).replace(u'\n', u' ').replace(u'\r', u' '));
        return t;
    }
    t.rtf = n.right(3).toLower() == QLatin1String("rtf");
    // Only the last three characters count, so "notes.RTF" and even "myrtf" go to templatesFolder.
    // Otherwise the folder is currentFile up to its last "/", so "/a/joy.f22" gives "/a/", and a
    // currentFile without "/" leaves the bare name.
    const QString folder = t.rtf ? templatesFolder : currentFile.left(currentFile.lastIndexOf(u'/') + 1);
    t.path = folder + n;
    return t;
}
