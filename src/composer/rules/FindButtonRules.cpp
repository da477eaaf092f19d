/*
 * Predicates and caret arithmetic that decide whether a picture click searches the joystick text,
 * and where the caret lands after a hit.
 */
#include "composer/rules/FindButtonRules.h"

#include <algorithm>

namespace FindButtonRules {

bool searches(qint64 joystickTextLength, int alwaysInsert)
{
    return joystickTextLength > 0 && alwaysInsert != 1;
}

bool wholeWord(const QString &searchText)
{
    static const char *const words[] = {"RNG", "ANT", "RDDR", "JSX", "JSY", "THR"};
    // A keyword anywhere in the text counts, so "RDDR " makes the search whole-word.
    return std::any_of(std::begin(words), std::end(words), [&](const char *w) {
        return searchText.contains(QLatin1String(w), Qt::CaseSensitive);
    });
}

qint64 clampToText(qint64 position, qint64 textLength)
{
    return std::clamp<qint64>(position, 0, std::max<qint64>(textLength, 0));
}

qint64 caretAfterHit(qint64 found, qint64 searchLength, qint64 textLength)
{
    // A hit at 8 for "JSX" puts the caret at 11, or at the text's length if that is shorter.
    return clampToText(found + searchLength, textLength);
}

}
