// The quick inserts beside the controller pictures: slash modifiers, delay and repeat, remarks and
// blanks, as insertion pieces; and the reading of the value boxes as numbers.
#pragma once
#include "documents/InsertPieces.h"

#include <QString>

#include <optional>

namespace QuickInserts {
using Pieces = Documents::InsertPieces;

// The caption and a blank in the slash colour, where the caret stands.
Pieces slashModifier(const QString &caption, int slashColour, int insertWithColour);

// keyword "DLY(" or "RPT(", the value as typed, ") ": coloured in three pieces (the keyword after
// the blank rule, the value black, ") " coloured), or black in one piece.
Pieces delayOrRepeat(const QString &keyword, const QString &value, int rawColour, int insertWithColour);

// "Rem " + text + " " in the remark colour, where the caret stands.
Pieces remark(const QString &text, int remColour, int insertWithColour);

// count blanks in black at the caret, no blank rule.
Pieces blanks(int count);

// A box's text read as a number: a signed decimal number from its start (leading blanks skipped,
// reading stops at the first character that cannot continue it; no number reads as 0), then the
// greatest whole number not above it. nullopt when that lies outside -32768..32767.
std::optional<int> readNumber(const QString &text);

// The stored value of a box: its number, or fallback when unreadable, 0 or less.
int positiveOr(const QString &text, int fallback);

}
