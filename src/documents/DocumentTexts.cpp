/*
 * Builds the user-facing strings that follow a document's state. The four Undo and Redo texts
 * share counted(), which adds the step count only when it is positive. Every dialog filter is
 * written in the Windows form and converted by qtFilter, so each filter function only fills in the
 * extensions. saveAsProposal and withDefaultExtension adjust a file name before and after the
 * dialog.
 */
#include "documents/DocumentTexts.h"

#include <QFileInfo>
#include <QStringList>

namespace Documents {

QString savedStateTooltip(const QString &title, FileState state)
{
    // Changed breaks out to the final return, which also serves any value outside the three named
    // states.
    switch (state) {
    case FileState::New:
        return title + QStringLiteral(" has no text and isn't saved");
    case FileState::Saved:
        return title + QStringLiteral(" is saved");
    case FileState::Changed:
        break;
    }
    return title + QStringLiteral(" has been modified and isn't saved");
}

namespace {
QString counted(const char *base, qsizetype steps)
{
    // Zero or a negative count gives the bare text: counted("&Undo", 0) is "&Undo", and
    // counted("&Undo", 3) is "&Undo (3)".
    return steps > 0 ? QStringLiteral("%1 (%2)").arg(QLatin1String(base)).arg(steps) : QLatin1String(base);
}
}

QString undoCaption(qsizetype steps) { return counted("&Undo", steps); }
QString redoCaption(qsizetype steps) { return counted("&Redo", steps); }
QString undoTooltip(qsizetype steps) { return counted("Undo", steps); }
QString redoTooltip(qsizetype steps) { return counted("Redo", steps); }

QString qtFilter(const QString &windowsFilter)
{
    const QStringList parts = windowsFilter.split(u'|');
    QStringList entries;
    // Parts are taken two at a time, description then patterns; a final description with no
    // pattern part after it is dropped.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString description = parts[i].trimmed();
        QStringList patterns;
        for (const QString &p : parts[i + 1].split(u';', Qt::SkipEmptyParts)) {
            const QString pattern = p.trimmed();
            patterns << (pattern == QLatin1String("*.*") ? QStringLiteral("*") : pattern);
        }
        // Qt reads the patterns from the parenthesis at the end of the description.
        if (description.endsWith(u')')) {
            // The description's own parenthesised list is replaced by one rebuilt from the pattern
            // part: "All Joystick file types (*.f22,*.b50,*.adv)" becomes "All Joystick file types
            // (*.f22 *.b50 *.adv)".
            const qsizetype open = description.lastIndexOf(u'(');
            if (open >= 0)
                description = description.left(open).trimmed();
        }
        entries << QStringLiteral("%1 (%2)").arg(description, patterns.join(u' '));
    }
    return entries.join(QStringLiteral(";;"));
}

QString joystickOpenFilter(const QString &j)
{
    // %1 appears in both the description and the pattern, so j = "b50" gives the first entry
    // "Joystick file (*.b50)".
    return qtFilter(QStringLiteral("Joystick file (*.%1)|*.%1|All Joystick file types (*.f22,*.b50,*.adv) "
                                   "|*.f22;*.b50;*.adv |All files (*.*)|*.*").arg(j));
}

QString macroOpenFilter(const QString &m)
{
    return qtFilter(QStringLiteral("Macro file (*.%1)|*.%1|All Macro file types (*.m22,*.m50,*.mdf) "
                                   "|*.m22;*.m50;*.mdf |All files (*.*)|*.*").arg(m));
}

QString pairOpenFilter(const QString &j, const QString &m)
{
    // arg(j, m) fills %1 with the joystick extension and %2 with the macro extension throughout
    // the string.
    return qtFilter(QStringLiteral("Thrustmaster files for your hardware |*.%1;*.%2|Joystick file for your hardware "
                                   "(*.%1)|*.%1|Macro file for your hardware (*.%2)|*.%2|All Thrustmaster files "
                                   "|*.f22;*.b50;*.adv;*.m22;*.m50;*.mdf|All files (*.*)|*.*").arg(j, m));
}

QString joystickSaveFilter(const QString &j)
{
    return qtFilter(QStringLiteral("Joystick file (*.%1)|*.%1|F22 joystick file (*.f22) |*.f22|F16 joystick file "
                                   "(*.b50) |*.b50|FCS joystick file (*.adv) |*.adv|All files (*.*)|*.*").arg(j));
}

QString macroSaveFilter(const QString &m)
{
    return qtFilter(QStringLiteral("Macro file (*.%1)|*.%1|F22 macro file(*.m22) |*.m22|F16 macro file(*.m50) "
                                   "|*.m50|FCS macro file(*.mdf) |*.mdf|All files (*.*)|*.*").arg(m));
}

QString saveAsProposal(const QString &lastName, const QString &otherExt, const QString &thisExt)
{
    // The comparison is case-sensitive: "Pilot.m22" with otherExt "m22" and thisExt "f22" gives
    // "Pilot.f22", while "Pilot.M22" stays as it is. An empty otherExt leaves the name unchanged.
    if (!lastName.isEmpty() && !otherExt.isEmpty() && lastName.right(3) == otherExt)
        return lastName.chopped(qMin<qsizetype>(3, lastName.size())) + thisExt;
    return lastName;
}

QString withDefaultExtension(const QString &path, const QString &ext)
{
    // suffix() looks only at the file name after its last dot: "Pilot" becomes "Pilot.m22",
    // "Pilot.txt" stays, and "dir.x/Pilot" still gets the extension.
    if (ext.isEmpty() || !QFileInfo(path).suffix().isEmpty())
        return path;
    return path + u'.' + ext;
}

}
