// THR statements of the Composer's throttle tab (digital throttle from the analogue axis).
#pragma once
#include "composer/rules/RangeStatements.h"

namespace ComposerStatements {
Statement throttle1(const QString &throttleSteps, const QString &abSteps, const QString &throttleUp,
                    const QString &throttleDown, const QString &abEntry, const QString &abExit, const QString &abUp,
                    const QString &abDown);
// The fields go in the order throttle steps, afterburner steps, throttle characters, afterburner
// characters, whatever the form's layout.
Statement throttle2(const QString &throttleSteps, const QString &abSteps, const QString &throttleChars,
                    const QString &abChars);
}
