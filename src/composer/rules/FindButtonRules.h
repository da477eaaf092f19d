// The search that decides whether a picture click finds an existing statement in the joystick
// file or inserts a new one.
#pragma once
#include <QString>

namespace FindButtonRules {

// A search runs only on a joystick text that holds something, and never with AlwaysInsert 1.
bool searches(qint64 joystickTextLength, int alwaysInsert);

// Whole-word search for texts naming a rotary or axis ("RNG", "ANT", "RDDR", "JSX", "JSY", "THR",
// case-sensitive substrings); every other text is searched as a plain substring. Both ignore case.
bool wholeWord(const QString &searchText);

// A position held to the text (0 to its length).
qint64 clampToText(qint64 position, qint64 textLength);

// The caret after a hit at `found`: right behind the searched text, held to the text.
qint64 caretAfterHit(qint64 found, qint64 searchLength, qint64 textLength);

}
