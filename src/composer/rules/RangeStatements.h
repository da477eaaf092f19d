// The statements of the Composer's form tabs (range, antenna, throttle, axes) as insertion steps:
// a keyword, its type digit and the fields joined by single blanks, exactly as typed. Also the
// piece sequences the form tabs share.
#pragma once
#include "documents/InsertPieces.h"

#include <QString>
#include <QStringList>

namespace ComposerStatements {
// A statement in its two parts: the keyword with its blank ("RNG ") and the rest ("1 8 a b").
struct Statement {
    QString keyword;
    QString rest;
    QString text() const { return keyword + rest; }
    bool operator==(const Statement &) const = default;
};

// keyword + " ", then the type digit, a blank and the fields joined by single blanks. An empty
// field adds nothing but keeps its blanks.
Statement typed(const QString &keyword, int type, const QStringList &fields);

// Tabs 1 to 4: the statement starts a line; with insertWithColour 1 the keyword goes in its colour
// with no blank rule and the rest in black right behind it; otherwise the whole text in black with
// the blank rule. A line break follows when addCr is 1.
Documents::InsertPieces formPieces(const Statement &s, int insertWithColour, int colour, int addCr);

// Range and antenna (tabs 1 and 2).
Statement range1(const QString &steps, const QString &stepUp, const QString &stepDown);
Statement range2(const QString &steps, const QString &fullUp, const QString &inBetween, const QString &fullDown);
Statement antenna1(const QString &steps, const QString &stepUp, const QString &stepDown, const QString &centre);
Statement antenna2(const QString &steps, const QString &fullUp, const QString &fullUpToCentre, const QString &centre,
                   const QString &centreToFullDown, const QString &fullDown);
}
