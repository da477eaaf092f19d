// The macro entry of the macro-file wizard and the quick macro tool: a macro's name and the keys
// it generates become one definition line of the macro file.
#pragma once
#include <QString>

namespace MacroEntry {
// name + " = " + keys (the preview; inserted followed by a line break).
QString definitionLine(const QString &name, const QString &keys);
// A macro name may hold no blank.
bool nameHasBlank(const QString &name);
// Insert is possible when both boxes hold text and the name holds no blank.
bool canInsert(const QString &name, const QString &keys);
// "You can't have spaces in a macro name buddy ... sorry!" and its title "Ooops!".
QString blankInNameMessage();
QString blankInNameTitle();
}
