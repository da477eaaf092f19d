#include "documents/DocumentPaths.h"

#include <QDir>
#include <QFileInfo>

namespace Documents {

namespace {
struct PairRow {
    const char *joystick;
    const char *macro;
};
constexpr PairRow kPairs[] = {{"f22", "m22"}, {"b50", "m50"}, {"adv", "mdf"}};

QString lastThree(const QString &s)
{
    return s.size() < 3 ? QString() : s.right(3).toLower();
}

bool isWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_';
}
}

std::optional<ExtensionPair> extensionsForJoyName(int joyName)
{
    switch (joyName) {
    case 0:
        return ExtensionPair{QStringLiteral("f22"), QStringLiteral("m22")};
    case 1:
        return ExtensionPair{QStringLiteral("b50"), QStringLiteral("m50")};
    case 2:
    case 3:
    case 4:
        return ExtensionPair{QStringLiteral("adv"), QStringLiteral("mdf")};
    default:
        return std::nullopt;
    }
}

DocumentKind kindOfFile(const QString &fileName)
{
    const QString ext = lastThree(fileName);
    for (const PairRow &row : kPairs) {
        if (ext == QLatin1String(row.joystick))
            return DocumentKind::Joystick;
        if (ext == QLatin1String(row.macro))
            return DocumentKind::Macro;
    }
    return DocumentKind::Unknown;
}

QString partnerExtension(const QString &fileName)
{
    const QString ext = lastThree(fileName);
    for (const PairRow &row : kPairs) {
        if (ext == QLatin1String(row.joystick))
            return QLatin1String(row.macro);
        if (ext == QLatin1String(row.macro))
            return QLatin1String(row.joystick);
    }
    return {};
}

QString withLastThreeReplaced(const QString &fileNameOrPath, const QString &ext)
{
    return fileNameOrPath.chopped(qMin<qsizetype>(3, fileNameOrPath.size())) + ext;
}

QString untitledTitle(const QString &ext)
{
    return QStringLiteral("untitled.") + ext;
}

QString untitledFolder(const QString &programFilesPath)
{
    QString folder = programFilesPath.isEmpty() ? QDir::homePath() : programFilesPath;
    folder = QDir(folder).absolutePath();
    if (!folder.endsWith(u'/'))
        folder += u'/';
    return folder;
}

bool isPlainFileName(const QString &name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..")
        && !name.contains(u'/') && !name.contains(u'\\') && !name.contains(QChar(0));
}

QString folderOf(const QString &path)
{
    QString folder = QFileInfo(path).path();
    if (!folder.endsWith(u'/'))
        folder += u'/';
    return folder;
}

QString findFileIgnoringCase(const QString &folder, const QString &fileName)
{
    if (!isPlainFileName(fileName))
        return {};
    const QDir dir(folder);
    const QFileInfo exact(dir.filePath(fileName));
    if (exact.isFile())
        return exact.filePath();
    const QStringList names = dir.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QString &name : names) {
        if (name.compare(fileName, Qt::CaseInsensitive) == 0)
            return dir.filePath(name);
    }
    return {};
}

MdefName lastMdefName(const QString &text)
{
    static const QString word = QStringLiteral("MDEF");
    MdefName result;
    qsizetype from = -1;
    while (true) {
        const qsizetype at = text.lastIndexOf(word, from, Qt::CaseInsensitive);
        if (at < 0)
            return result;
        const qsizetype end = at + word.size();
        const bool wholeWord = (at == 0 || !isWordChar(text[at - 1]))
            && (end >= text.size() || !isWordChar(text[end]));
        if (wholeWord) {
            // One character after the word (normally a blank) is stepped over.
            qsizetype start = qMin(end + 1, text.size());
            qsizetype stop = start;
            while (stop < text.size() && text[stop] != u'\r' && text[stop] != u'\n' && text[stop] != u' ')
                ++stop;
            result.start = start;
            result.length = stop - start;
            result.name = text.mid(start, result.length);
            return result;
        }
        if (at == 0)
            return result;
        from = at - 1;
    }
}

QString findMacroPartner(const QString &joystickPath, const QString &joystickText)
{
    const QString ext = partnerExtension(joystickPath);
    if (ext.isEmpty())
        return {};
    const QString folder = folderOf(joystickPath);
    const MdefName mdef = lastMdefName(joystickText);
    if (mdef.found() && isPlainFileName(mdef.name)) {
        const QString byMdef = findFileIgnoringCase(folder, mdef.name + u'.' + ext);
        if (!byMdef.isEmpty())
            return byMdef;
    }
    return findFileIgnoringCase(folder, withLastThreeReplaced(QFileInfo(joystickPath).fileName(), ext));
}

QString findJoystickPartner(const QString &macroPath)
{
    const QString ext = partnerExtension(macroPath);
    if (ext.isEmpty())
        return {};
    return findFileIgnoringCase(folderOf(macroPath), withLastThreeReplaced(QFileInfo(macroPath).fileName(), ext));
}

QString sideCopyPath(const QString &folder, const QString &title)
{
    // Only the last path element counts; a backslash is an ordinary character of a Linux file name.
    const QString name = QFileInfo(title).fileName();
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..") || name.contains(QChar(0))
        || folder.isEmpty())
        return {};
    return folder.endsWith(u'/') ? folder + name : folder + u'/' + name;
}

}
