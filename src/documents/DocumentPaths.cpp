/*
 * Applies the naming rules of the joystick and macro documents. The kPairs table drives both
 * kindOfFile and partnerExtension through the lower-cased last three characters of a name, while
 * extensionsForJoyName spells out the same pairs on its own. Partner lookup runs findMacroPartner
 * → lastMdefName → findFileIgnoringCase: the MDEF name is tried first, then the same name with the
 * partner extension. findJoystickPartner uses only the same name. isPlainFileName screens each
 * name before a folder lookup, so lookups stay inside the given folder.
 */
#include "documents/DocumentPaths.h"

#include <QDir>
#include <QFileInfo>

namespace Documents {

namespace {
struct PairRow {
    const char *joystick;
    const char *macro;
};
// Each row pairs a joystick extension with its macro extension, in lower case; the loops below
// test both columns row by row, and the first row that matches decides.
constexpr PairRow kPairs[] = {{"f22", "m22"}, {"b50", "m50"}, {"adv", "mdf"}};

QString lastThree(const QString &s)
{
    // Names shorter than three characters give an empty extension, which matches no row: "ab" is
    // Unknown and has no partner.
    return s.size() < 3 ? QString() : s.right(3).toLower();
}

bool isWordChar(QChar c)
{
    // Letters and digits of any script count, plus the underscore; this is what makes "XMDEF" or
    // "MDEF_1" fail the whole-word test below.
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
        // Values 2, 3 and 4 all select the same adv/mdf pair.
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
    // At most the whole string is chopped: "Pilot.f22" with "m22" gives "Pilot.m22", and "ab"
    // gives just "m22". The kept part keeps its letter case.
    return fileNameOrPath.chopped(qMin<qsizetype>(3, fileNameOrPath.size())) + ext;
}

QString untitledTitle(const QString &ext)
{
    return QStringLiteral("untitled.") + ext;
}

QString untitledFolder(const QString &programFilesPath)
{
    // A relative setting is resolved against the current folder by absolutePath, and the slash is
    // added so that callers can append a file name directly.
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
    // A bare name has "." as its path, so "Pilot.f22" gives "./".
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
    // The exact name is tried first so that the usual case needs no folder listing; on a
    // case-sensitive file system, a file that differs only in case is found by the listing below.
    if (exact.isFile())
        return exact.filePath();
    // Hidden and system files are listed too. With QDir::Name order, "PILOT.M22" comes before
    // "pilot.m22", so the first of several case variants in that order wins.
    const QStringList names = dir.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QString &name : names) {
        if (name.compare(fileName, Qt::CaseInsensitive) == 0)
            return dir.filePath(name);
    }
    return {};
}

namespace {
// Whether c is the ASCII letter `lower` as a search that ignores case compares it: in either case,
// or a character beyond ASCII that folds to it.
bool isLetterIgnoringCase(QChar c, char16_t lower)
{
    const char16_t u = c.unicode();
    // For ASCII, setting bit 0x20 lowers a letter: 'M' (0x4D) becomes 0x6D, which is 'm'. Other
    // characters are compared after Unicode case folding.
    return u < 0x80 ? (u | 0x20) == lower : QChar::toCaseFolded(u) == lower;
}
}

MdefName lastMdefName(const QString &text)
{
    // A pair's open asks this of the whole joystick file: one pass from the end, not a search that
    // folds the case of every character again for each candidate.
    static constexpr char16_t word[] = u"mdef";
    constexpr qsizetype size = 4;
    MdefName result;
    const QChar *d = text.constData();
    // The scan runs backwards from the last position where four characters fit, so the first
    // whole-word hit is the last one in the text. A text shorter than four characters leaves start
    // at -1.
    for (qsizetype at = text.size() - size; at >= 0; --at) {
        if (!isLetterIgnoringCase(d[at], word[0]) || !isLetterIgnoringCase(d[at + 1], word[1])
            || !isLetterIgnoringCase(d[at + 2], word[2]) || !isLetterIgnoringCase(d[at + 3], word[3]))
            continue;
        const qsizetype end = at + size;
        const bool wholeWord = (at == 0 || !isWordChar(d[at - 1])) && (end >= text.size() || !isWordChar(d[end]));
        if (!wholeWord)
            continue;
        // One character after the word (normally a blank) is stepped over.
        const qsizetype start = qMin(end + 1, text.size());
        qsizetype stop = start;
        // Only CR, LF and blank end the name, so a tab belongs to it. For "MDEF pilot\r\n" the
        // name is "pilot" with length 5. When the word ends the text, start equals text.size(),
        // the name is empty, and found() is still true.
        while (stop < text.size() && d[stop] != u'\r' && d[stop] != u'\n' && d[stop] != u' ')
            ++stop;
        result.start = start;
        result.length = stop - start;
        result.name = text.mid(start, result.length);
        return result;
    }
    return result;
}

QString findMacroPartner(const QString &joystickPath, const QString &joystickText)
{
    const QString ext = partnerExtension(joystickPath);
    if (ext.isEmpty())
        return {};
    const QString folder = folderOf(joystickPath);
    const MdefName mdef = lastMdefName(joystickText);
    // A found name that is empty or holds a path separator or ".." skips straight to the same-name
    // lookup.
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
    // An empty folder, or a title whose last element is empty, "." or "..", gives an empty path.
    // For folder "Rtf/" and title "/home/a/Pilot.f22" the result is "Rtf/Pilot.f22".
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..") || name.contains(QChar(0))
        || folder.isEmpty())
        return {};
    return folder.endsWith(u'/') ? folder + name : folder + u'/' + name;
}

}
