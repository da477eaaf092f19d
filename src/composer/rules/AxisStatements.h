// JSX, JSY and RDDR statements of the Composer's axes tab; one form serves all three axes.
#pragma once
#include "composer/rules/RangeStatements.h"

#include <array>

namespace ComposerStatements {
// The keyword of the axis choice: "JSX" when the X label is on, else "JSY" when the Y label is
// on, else "RDDR".
QString axisKeyword(const std::array<bool, 3> &on);

Statement axis1(const QString &keyword, const QString &steps, const QString &stepUp, const QString &stepDown,
                const QString &centre);
Statement axis2(const QString &keyword, const QString &steps, const QString &fullUp, const QString &fullUpToCentre,
                const QString &centre, const QString &centreToFullDown, const QString &fullDown);
Statement axis3(const QString &keyword, const QString &left, const QString &centre, const QString &right);
}
