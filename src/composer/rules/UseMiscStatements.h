// The one-line declarations of the Composer's "Use / Misc." tab: USE statements, @digitalthrottle,
// BTN MT, RATE, MDEF, NULLCHR and the mouse type, and the mouse-type table they choose from.
#pragma once
#include "composer/rules/RangeStatements.h"

#include <QStringList>
#include <array>
#include <optional>

namespace ComposerStatements {
// The statement of Command1(index), 0 to 8 ("TQS", "WCS", "No Mouse", "No Throttle", "Frame
// clock", "@digitalthrottle", "BTN MT", "RCS", "No Rudders"); nullopt outside.
std::optional<Statement> useButton(int index);
// RATE (0), MDEF (1) or NULLCHR (2) with the box's text as typed; nullopt outside.
std::optional<Statement> valueStatement(int index, const QString &boxText);
// "USE MTYPE " and the entry.
Statement mouseType(const QString &entry);

// Tab 5: the statement starts a line; with insertWithColour 1 the keyword goes in its colour after
// the blank rule and the rest, when there is one, in black; otherwise the whole text in black
// with the blank rule. A line break follows when addCr is 1.
Documents::InsertPieces useMiscPieces(const Statement &s, int insertWithColour, int colour, int addCr);

// The MDEF box's text: the macro file's title less its last four characters (its dot and
// extension); nullopt for a title of fewer than four characters (the box is left alone).
std::optional<QString> mdefName(const QString &macroFileTitle);
}

namespace MouseTypes {
// The entries of a family: 0 "2 button" A1 to A5, 1 "3 button" B1 to B10, 2 "Logitech" C1 to
// C10; empty outside.
QStringList entries(int family);
// Which joystick button acts as the left, middle and right mouse button ("n/a": none) for an
// entry of a family, by its row in that family; nullopt outside the family's rows.
std::optional<std::array<QString, 3>> buttons(int family, int row);
}
