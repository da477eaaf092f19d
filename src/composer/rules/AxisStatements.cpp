/*
 * Builds the JSX, JSY and RDDR statements of the axes tab. axisKeyword picks the keyword from the
 * three label states, and each axisN hands that keyword, its form number and its boxes' texts, in
 * order, to typed.
 */
#include "composer/rules/AxisStatements.h"

namespace ComposerStatements {

// X wins over Y, so {true, true, false} gives "JSX"; with all three off the answer still falls to
// "RDDR".
QString axisKeyword(const std::array<bool, 3> &on)
{
    if (on[0])
        return QStringLiteral("JSX");
    if (on[1])
        return QStringLiteral("JSY");
    return QStringLiteral("RDDR");
}

Statement axis1(const QString &keyword, const QString &steps, const QString &stepUp, const QString &stepDown,
                const QString &centre)
{
    return typed(keyword, 1, {steps, stepUp, stepDown, centre});
}

Statement axis2(const QString &keyword, const QString &steps, const QString &fullUp, const QString &fullUpToCentre,
                const QString &centre, const QString &centreToFullDown, const QString &fullDown)
{
    return typed(keyword, 2, {steps, fullUp, fullUpToCentre, centre, centreToFullDown, fullDown});
}

Statement axis3(const QString &keyword, const QString &left, const QString &centre, const QString &right)
{
    return typed(keyword, 3, {left, centre, right});
}
}
