/*
 * Widget-free rules behind the Preferences pages. leadingNumber reads a number box's text, and the
 * minutes, undo and delay rules floor or round that number and bring it into range. The colour
 * page gets its sample text, its element names and the stretches each element colours. Helpers
 * build the applet and help file prefix questions, handle paths and file filters, and clean
 * settings text. renameFavourite keeps the start-up favourite's name in step with a rename. No
 * function keeps state; each works only on its arguments.
 */
#include "preferences/rules/PreferencesRules.h"

#include <QtMath>

#include <cmath>
#include <limits>

namespace PrefsRules {

double leadingNumber(const QString &text, bool *tooLarge)
{
    // Reset first, so a caller reading the flag after an ordinary number sees false.
    if (tooLarge)
        *tooLarge = false;
    qsizetype i = 0;
    const qsizetype n = text.size();
    // Only spaces and tabs are skipped: a text that starts with a line break or another blank
    // reads as 0.
    while (i < n && (text[i] == u' ' || text[i] == u'\t'))
        ++i;
    const qsizetype start = i;
    if (i < n && (text[i] == u'+' || text[i] == u'-'))
        ++i;
    qsizetype digits = 0;
    // isDigit also accepts digits of other scripts; the check below 128 keeps the number to ASCII
    // 0 to 9, and any other digit ends it.
    while (i < n && text[i].isDigit() && text[i].unicode() < 128) {
        ++i;
        ++digits;
    }
    // Digits after the point count as well: ".5" reads 0.5 and "5." reads 5, but a lone "." or "-"
    // has no digits.
    if (i < n && text[i] == u'.') {
        ++i;
        while (i < n && text[i].isDigit() && text[i].unicode() < 128) {
            ++i;
            ++digits;
        }
    }
    // "abc", "-" and "." all read as 0, with tooLarge left false.
    if (digits == 0)
        return 0;
    // The mantissa ends here; an exponent is taken only when it has at least one digit, so "3e"
    // and "3e+" both read 3.
    qsizetype end = i;
    if (i < n && (text[i] == u'e' || text[i] == u'E')) {
        qsizetype j = i + 1;
        if (j < n && (text[j] == u'+' || text[j] == u'-'))
            ++j;
        qsizetype expDigits = 0;
        while (j < n && text[j].isDigit() && text[j].unicode() < 128) {
            ++j;
            ++expDigits;
        }
        if (expDigits > 0)
            end = j;
    }
    // Example: "  -12.5e2xyz" is cut to "-12.5e2" and reads -1250.
    const double v = text.mid(start, end - start).toDouble();
    // A result that is not finite reads as 0, and only tooLarge tells it apart from a text with no
    // number.
    if (!std::isfinite(v)) {
        if (tooLarge)
            *tooLarge = true;
        return 0;
    }
    return v;
}

// In all three lists a stored value is a caption's index, so inserting or reordering captions
// changes what values already stored mean.
QStringList joystickNames()
{
    return {QStringLiteral("F22 Pro"), QStringLiteral("F16 FLCS"), QStringLiteral("P FCS"), QStringLiteral("Top Gun"),
            QStringLiteral("FCS")};
}

QStringList throttleNames()
{
    return {QStringLiteral("None"), QStringLiteral("TQS"), QStringLiteral("WCS MkII"), QStringLiteral("WCS")};
}

QStringList rudderNames()
{
    return {QStringLiteral("None"), QStringLiteral("Elite"), QStringLiteral("RCS")};
}

// Worked cases: "" unticks Enabled and gives 10 with the box left alone; "40000" shows the message
// and gives 10 in the box; "12.9" gives 12 with the box left as typed; "0.5", "-5" and "abc" give
// 1 and the box shows "1".
MinutesResult minutesRule(const QString &text)
{
    MinutesResult r;
    if (text.isEmpty()) {
        r.untickEnabled = true;
        r.autoSaveTime = 10;
        return r;
    }
    bool tooLarge = false;
    // floor goes toward minus infinity, so "-0.5" becomes -1 and not 0.
    const double v = std::floor(leadingNumber(text, &tooLarge));
    // The 16-bit range is checked after flooring: "32767.9" floors to 32767 and passes.
    if (tooLarge || v < -32768 || v > 32767) {
        r.showMessage = true;
        r.boxText = QStringLiteral("10");
        r.autoSaveTime = 10;
        return r;
    }
    if (v >= 1) {
        r.autoSaveTime = int(v);
        return r;
    }
    r.autoSaveTime = 1;
    r.boxText = QStringLiteral("1");
    return r;
}

// The unfloored number is tested here: "0.5" gets "10" on leaving the box, although minutesRule
// turned it into 1 while typing; an empty box also reads 0 and gets "10".
std::optional<QString> minutesOnLostFocus(const QString &text)
{
    bool tooLarge = false;
    const double v = leadingNumber(text, &tooLarge);
    if (tooLarge || v < 1)
        return QStringLiteral("10");
    return std::nullopt;
}

// Examples: "5" gives 10, "10.9" gives 10, "99999" gives 30000, and "abc" reads 0 and gives 10.
int undoRule(const QString &text)
{
    const double v = std::floor(leadingNumber(text));
    return int(std::clamp(v, 10.0, 30000.0));
}

int undoAtClosing(const QString &text)
{
    // nearbyint follows the current rounding mode: "10.5" gives 10 and "11.5" gives 12 before the
    // clamp.
    const double v = std::nearbyint(leadingNumber(text)); // the default rounding is to the even one
    return int(std::clamp(v, 10.0, 30000.0));
}

// Examples: "250.7" gives 250; "0.9" floors to 0 and gives 60; "-3" and "40000" give 60.
int delayRule(const QString &text)
{
    bool tooLarge = false;
    const double v = std::floor(leadingNumber(text, &tooLarge));
    if (tooLarge || v > 32767 || v <= 0)
        return 60;
    return int(v);
}

QString sampleText()
{
    // The divider line is "Rem " followed by 41 hyphens; it is used three times.
    const QString rule = QStringLiteral("Rem ") + QString(41, u'-');
    const QStringList lines{rule,
                            QStringLiteral("Rem         My joystick file"),
                            rule,
                            QStringLiteral("USE TQS"),
                            QStringLiteral("MDEF Longbow2"),
                            QStringLiteral("ANT 1 5 SensorZoom- SensorZoom+ N"),
                            rule,
                            QStringLiteral("BTN T2 /I Chaff /O Flare"),
                            QStringLiteral("BTN T4 /P RAW (#5B) /R RAW (#F0 #5B)    rem tail right"),
                            QStringLiteral("BTN H1U  /T /N FrontNoCockpit  /T /N Front"),
                            QStringLiteral("Rate 20")};
    QString out;
    // Every line, the last one too, ends in CR LF, and colourSpans counts both characters in its
    // positions.
    for (const QString &l : lines)
        out += l + QStringLiteral("\r\n");
    return out;
}

QStringList colourItems()
{
    return {QStringLiteral("Background"),      QStringLiteral("Rem statements"), QStringLiteral("Buttons"),
            QStringLiteral("Slash modifiers"), QStringLiteral("Raw statements"), QStringLiteral("Miscellaneous"),
            QStringLiteral("Macro Background")};
}

// The case-insensitive sort gives Background, Buttons, Macro Background, Miscellaneous, Raw
// statements, Rem statements, Slash modifiers.
QStringList sortedColourItems()
{
    QStringList items = colourItems();
    items.sort(Qt::CaseInsensitive);
    return items;
}

QStringList colourItemsApplied()
{
    return {QStringLiteral("Buttons"),        QStringLiteral("Background"),    QStringLiteral("Slash modifiers"),
            QStringLiteral("Raw statements"), QStringLiteral("Miscellaneous"), QStringLiteral("Rem statements")};
}

// Names must match exactly, case included; the pointer points into `s`, so a caller writes the
// colour through it for as long as the scheme lives.
int *colourSetting(ColourScheme &s, const QString &item)
{
    if (item == QLatin1String("Background"))
        return &s.BackgroundColour;
    if (item == QLatin1String("Buttons"))
        return &s.BTNColour;
    if (item == QLatin1String("Slash modifiers"))
        return &s.SlashColour;
    if (item == QLatin1String("Raw statements"))
        return &s.RAWColour;
    if (item == QLatin1String("Miscellaneous"))
        return &s.MiscellaneousColour;
    if (item == QLatin1String("Macro Background"))
        return &s.MacroBackgroundColour;
    if (item == QLatin1String("Rem statements"))
        return &s.RemStatements;
    return nullptr;
}

namespace {
// A start at or past the end finds nothing, which ends the search loops below once a position runs
// off the text.
qsizetype find(const QString &text, const QString &what, qsizetype from)
{
    if (from >= text.size())
        return -1;
    return text.indexOf(what, from, Qt::CaseInsensitive);
}

// From pos up to, not including, the first of the stop characters (or the end).
qsizetype runUpTo(const QString &text, qsizetype pos, const QString &stops)
{
    qsizetype i = pos;
    // Gives 0 when pos is already at the end or on a stop character.
    while (i < text.size() && !stops.contains(text[i]))
        ++i;
    return i - pos;
}
}

QList<ColourSpan> colourSpans(const QString &text, const QString &item, int colour)
{
    QList<ColourSpan> out;
    // Each stretch is clipped to the text's end and dropped when that leaves nothing; stretches
    // come in search order and may overlap.
    const auto add = [&](qsizetype start, qsizetype length) {
        length = std::min(length, text.size() - start);
        if (length > 0)
            out.append({start, length, colour});
    };
    // "BTN" is taken with the character after it (4 in all), then the run up to the next space. In
    // "BTN T2 /I Chaff" that is 0..4 and then "T2" at 4 with length 2.
    if (item == QLatin1String("Buttons")) {
        for (qsizetype p = find(text, QStringLiteral("BTN"), 0); p >= 0;) {
            add(p, 4);
            const qsizetype next = p + 4;
            add(next, runUpTo(text, next, QStringLiteral(" ")));
            p = find(text, QStringLiteral("BTN"), next);
        }
    } else if (item == QLatin1String("Slash modifiers")) {
        // Each "/" is coloured with the character after it, as in "/I"; the next search starts two
        // further on, so "//" colours only one pair.
        for (qsizetype p = find(text, QStringLiteral("/"), 0); p >= 0; p = find(text, QStringLiteral("/"), p + 2))
            add(p, 2);
    } else if (item == QLatin1String("Raw statements")) {
        // Only "RAW (" and its closing ")" are coloured, not what stands between them; when no ")"
        // follows, the opening stays coloured and the loop ends.
        for (qsizetype p = find(text, QStringLiteral("RAW ("), 0); p >= 0;) {
            add(p, 5);
            const qsizetype close = find(text, QStringLiteral(")"), p + 5);
            if (close < 0)
                break;
            add(close, 1);
            p = find(text, QStringLiteral("RAW ("), close + 1);
        }
    } else if (item == QLatin1String("Miscellaneous")) {
        // Each word is searched on its own, ignoring case and word boundaries, so "MT" also
        // colours the start of "MTYPE" and the stretches overlap.
        for (const char *word : {"ANT", "RNG", "USE", "MT", "MDEF", "MTYPE", "DLY", "RATE"}) {
            const QString w = QString::fromLatin1(word);
            for (qsizetype p = find(text, w, 0); p >= 0; p = find(text, w, p + w.size()))
                add(p, w.size());
        }
    } else if (item == QLatin1String("Rem statements")) {
        // "Rem" or "~" runs to the end of its line, wherever it stands, as in the "rem tail right"
        // at the end of the sample's BTN T4 line.
        for (const QString &w : {QStringLiteral("Rem"), QStringLiteral("~")}) {
            for (qsizetype p = find(text, w, 0); p >= 0; p = find(text, w, p + w.size()))
                add(p, w.size() + runUpTo(text, p + w.size(), QStringLiteral("\r\n")));
        }
    }
    return out;
}

int roundedFontSize(double points)
{
    // Examples: 10.5 gives 10, 11.5 gives 12 and 11.4 gives 11.
    return int(std::nearbyint(points));
}

namespace {
std::optional<PrefixQuestion> prefixQuestion(const QString &command, const QString &windowsFolder,
                                             const QString &program, const QString &ending,
                                             const QString &opening, const QString &title)
{
    if (windowsFolder.isEmpty())
        return std::nullopt;
    // Example: folder "C:\Windows" and command "propanel.cpl" give the prefix
    // "c:\windows\control.exe ". Both the ending test and the prefix test below are
    // case-sensitive, so "X.CPL" is not asked about, and a prefix typed in other letter case is
    // asked about again.
    const QString prefix = windowsFolder.toLower() + QStringLiteral("\\") + program + QStringLiteral(" ");
    if (!command.endsWith(ending) || command.startsWith(prefix))
        return std::nullopt;
    return PrefixQuestion{prefix,
                          opening + prefix + QStringLiteral("to your path so that it looks like this: ") + prefix
                              + command + QStringLiteral(". Would you like me to do this for you now?"),
                          title};
}
}

std::optional<PrefixQuestion> appletQuestion(const QString &command, const QString &windowsFolder)
{
    return prefixQuestion(
        command, windowsFolder, QStringLiteral("control.exe"), QStringLiteral("cpl"),
        QStringLiteral("I see you're trying to run one of the control panel's programs. If you want to do this, say "
                       "for Thrustmaster's ProPanel (downloadable from their site and a must have!), then you need to "
                       "add "),
        QStringLiteral("Information for using control panel applets"));
}

std::optional<PrefixQuestion> helpFileQuestion(const QString &command, const QString &windowsFolder)
{
    return prefixQuestion(command, windowsFolder, QStringLiteral("winhlp32.exe"), QStringLiteral("hlp"),
                          QStringLiteral("I see you're trying to use a help file. If you want to do this, say for "
                                         "F22 ADF, then you need to add "),
                          QStringLiteral("Information for using help files"));
}

QString withTrailingSlash(const QString &folder)
{
    // An empty folder stays empty rather than becoming "/".
    if (folder.isEmpty() || folder.endsWith(u'/'))
        return folder;
    return folder + u'/';
}

QString folderPart(const QString &path)
{
    // Only "/" separates folders: "a/b/c.txt" gives "a/b/", while "c.txt" and a path with
    // backslashes only give "".
    const qsizetype slash = path.lastIndexOf(u'/');
    return slash < 0 ? QString() : path.left(slash + 1);
}

QString qtFilter(const QString &pairs)
{
    const QStringList parts = pairs.split(u'|');
    QStringList entries;
    bool allFiles = false;
    // Parts are taken in pairs; an odd last description with no patterns is ignored.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString description = parts[i];
        const QStringList patterns = parts[i + 1].split(u';', Qt::SkipEmptyParts);
        // Only a pattern list that is exactly "*.*" counts as all files; "*.txt;*.*" is kept as an
        // ordinary entry.
        if (patterns == QStringList{QStringLiteral("*.*")}) {
            allFiles = true;
            continue;
        }
        const QString joined = patterns.join(u' ');
        const qsizetype open = description.indexOf(u'(');
        // The description's own bracket is dropped and rebuilt from the patterns. Example: "Text
        // files (*.txt)|*.txt;*.log|All files (*.*)|*.*" becomes "All files (*);;Text files (*.txt
        // *.log)".
        const QString name = (open < 0 ? description : description.left(open)).trimmed();
        entries.append(name + QStringLiteral(" (") + joined + u')');
    }
    if (allFiles)
        entries.prepend(QStringLiteral("All files (*)"));
    return entries.join(QStringLiteral(";;"));
}

QString withoutLineBreaks(const QString &text)
{
    QString out = text;
    out.remove(u'\r');
    out.remove(u'\n');
    // NUL characters are taken out along with CR and LF.
    out.remove(QChar(0));
    return out;
}

bool renameFavourite(FavouriteList &list, int index, const QString &name)
{
    // An index out of range changes nothing and returns false.
    if (index < 0 || index >= list.count())
        return false;
    FavouriteEntry entry = list.entries().at(index);
    const QString old = entry.name;
    // The count includes the renamed entry itself and is taken before the rename. With two
    // favourites of that name, the start-up name stays as it was, since it may mean the other one.
    int sameName = 0;
    for (const FavouriteEntry &f : list.entries())
        sameName += f.name == old ? 1 : 0;
    entry.name = withoutLineBreaks(name);
    list.setEntry(index, entry);
    // An empty old name never carries the start-up favourite with it, even when nameToLoad is
    // empty too.
    if (sameName == 1 && !old.isEmpty() && old == list.nameToLoad) {
        list.nameToLoad = entry.name;
        return true;
    }
    return false;
}

}
