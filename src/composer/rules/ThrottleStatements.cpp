/*
 * Builds the two THR statement forms through typed, fixing type 1 with eight fields or type 2 with
 * four fields in the order of the parameters.
 */
#include "composer/rules/ThrottleStatements.h"

namespace ComposerStatements {

Statement throttle1(const QString &throttleSteps, const QString &abSteps, const QString &throttleUp,
                    const QString &throttleDown, const QString &abEntry, const QString &abExit, const QString &abUp,
                    const QString &abDown)
{
    // Example: throttle2("8", "2", "abc", "de") gives keyword "THR " and rest "2 8 2 abc de".
    return typed(QStringLiteral("THR"), 1,
                 {throttleSteps, abSteps, throttleUp, throttleDown, abEntry, abExit, abUp, abDown});
}

Statement throttle2(const QString &throttleSteps, const QString &abSteps, const QString &throttleChars,
                    const QString &abChars)
{
    return typed(QStringLiteral("THR"), 2, {throttleSteps, abSteps, throttleChars, abChars});
}
}
