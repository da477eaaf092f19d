/*
 * Builds the definition line of a macro and checks a name and keys before insertion; it also
 * supplies the message and title shown when the name holds a blank.
 */
#include "wizards/rules/MacroEntry.h"

QString MacroEntry::definitionLine(const QString &name, const QString &keys)
{
    return name + QStringLiteral(" = ") + keys;
}

bool MacroEntry::nameHasBlank(const QString &name)
{
    // Only the space character counts as a blank; a tab in the name passes.
    return name.contains(u' ');
}

bool MacroEntry::canInsert(const QString &name, const QString &keys)
{
    // Example: "Fire" with keys "x" passes; "Fire 2" fails on the blank, and an empty name or
    // empty keys fail.
    return !name.isEmpty() && !keys.isEmpty() && !nameHasBlank(name);
}

QString MacroEntry::blankInNameMessage()
{
    return QStringLiteral("You can't have spaces in a macro name buddy ... sorry!");
}

QString MacroEntry::blankInNameTitle()
{
    return QStringLiteral("Ooops!");
}
