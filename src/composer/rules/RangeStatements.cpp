/*
 * Builds the form-tab statements as keyword and rest pairs through typed, and turns such a pair
 * into insertion pieces that start a line. range1, range2, antenna1 and antenna2 only fix the
 * keyword, the type digit and the order of the fields.
 */
#include "composer/rules/RangeStatements.h"

namespace ComposerStatements {

Statement typed(const QString &keyword, int type, const QStringList &fields)
{
    // Example: typed("RNG", 1, {"8", "", "b"}) gives keyword "RNG " and rest "1 8  b"; the empty
    // field leaves two blanks side by side.
    return {keyword + u' ', QString::number(type) + u' ' + fields.join(u' ')};
}

Documents::InsertPieces formPieces(const Statement &s, int insertWithColour, int colour, int addCr)
{
    using P = Documents::InsertPiece;
    Documents::InsertPieces pieces{P::atLineBeginning()};
    // Only the value 1 selects colour; 0, 2 or any other value takes the black path. In the same
    // way, only an addCr of exactly 1 adds the break.
    if (insertWithColour == 1) {
        pieces << P::coloured(s.keyword, colour) << P::coloured(s.rest, 0);
    } else {
        pieces << P::black(s.text());
    }
    if (addCr == 1)
        pieces << P::lineBreak();
    return pieces;
}

Statement range1(const QString &steps, const QString &stepUp, const QString &stepDown)
{
    return typed(QStringLiteral("RNG"), 1, {steps, stepUp, stepDown});
}

Statement range2(const QString &steps, const QString &fullUp, const QString &inBetween, const QString &fullDown)
{
    return typed(QStringLiteral("RNG"), 2, {steps, fullUp, inBetween, fullDown});
}

Statement antenna1(const QString &steps, const QString &stepUp, const QString &stepDown, const QString &centre)
{
    return typed(QStringLiteral("ANT"), 1, {steps, stepUp, stepDown, centre});
}

Statement antenna2(const QString &steps, const QString &fullUp, const QString &fullUpToCentre, const QString &centre,
                   const QString &centreToFullDown, const QString &fullDown)
{
    return typed(QStringLiteral("ANT"), 2, {steps, fullUp, fullUpToCentre, centre, centreToFullDown, fullDown});
}
}
