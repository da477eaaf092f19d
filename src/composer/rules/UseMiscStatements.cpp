/*
 * Builds the Use / Misc. tab's declarations as keyword and rest pairs, turns them into insertion
 * pieces, and holds the mouse-type table. useButton and valueStatement map a control index to a
 * statement, mouseType wraps a chosen entry, and useMiscPieces lays out any of them from a line's
 * start. MouseTypes names each entry from the family's letter and a row number, and gives each
 * row's left, middle and right button.
 */
#include "composer/rules/UseMiscStatements.h"

namespace ComposerStatements {

std::optional<Statement> useButton(int index)
{
    const QString use = QStringLiteral("USE ");
    switch (index) {
    case 0: return Statement{use, QStringLiteral("TQS")};
    case 1: return Statement{use, QStringLiteral("WCS")};
    case 2: return Statement{use, QStringLiteral("NOMOUSE")};
    case 3: return Statement{use, QStringLiteral("NOTHR")};
    case 4: return Statement{use, QStringLiteral("FCLK")};
    // These two carry their whole text in the keyword with an empty rest, so in colour
    // useMiscPieces emits only the keyword piece.
    case 5: return Statement{QStringLiteral("@digitalthrottle "), {}};
    case 6: return Statement{QStringLiteral("BTN MT "), {}};
    case 7: return Statement{use, QStringLiteral("RCS")};
    case 8: return Statement{use, QStringLiteral("NORDDR")};
    default: return std::nullopt;
    }
}

std::optional<Statement> valueStatement(int index, const QString &boxText)
{
    switch (index) {
    // The box's text goes in unchanged, even when it is empty; no check on the number is made
    // here.
    case 0: return Statement{QStringLiteral("RATE "), boxText};
    case 1: return Statement{QStringLiteral("MDEF "), boxText};
    case 2: return Statement{QStringLiteral("NULLCHR "), boxText};
    default: return std::nullopt;
    }
}

Statement mouseType(const QString &entry)
{
    return {QStringLiteral("USE MTYPE "), entry};
}

Documents::InsertPieces useMiscPieces(const Statement &s, int insertWithColour, int colour, int addCr)
{
    using P = Documents::InsertPiece;
    Documents::InsertPieces pieces{P::atLineBeginning()};
    if (insertWithColour == 1) {
        // Unlike formPieces, the keyword goes through spaced, and an empty rest adds no piece at
        // all.
        pieces << P::spaced(s.keyword, colour);
        if (!s.rest.isEmpty())
            pieces << P::black(s.rest);
    } else {
        pieces << P::black(s.text());
    }
    if (addCr == 1)
        pieces << P::lineBreak();
    return pieces;
}

std::optional<QString> mdefName(const QString &macroFileTitle)
{
    if (macroFileTitle.size() < 4)
        return std::nullopt;
    // Example: "flight.mac" gives "flight". A title of exactly four characters gives an empty name
    // rather than nullopt.
    return macroFileTitle.left(macroFileTitle.size() - 4);
}
}

namespace MouseTypes {
namespace {
using Row = std::array<QString, 3>;
const QString T1 = QStringLiteral("T1"), T3 = QStringLiteral("T3"), T6 = QStringLiteral("T6"),
              NA = QStringLiteral("n/a");

const QList<Row> &twoButton()
{
    // Each row is the left, middle and right button. The 2-button rows never give a middle button.
    static const QList<Row> rows{{T1, NA, T6}, {T6, NA, T1}, {T1, NA, NA}, {T6, NA, NA}, {NA, NA, NA}};
    return rows;
}
// The 3-button and Logitech families share their assignments.
const QList<Row> &threeButton()
{
    // Rows 6 to 10 repeat rows 1 to 5 with T3 as the right button.
    static const QList<Row> rows{{T1, T6, NA}, {T6, T1, NA}, {T1, NA, NA}, {T6, NA, NA}, {NA, NA, NA},
                                 {T1, T6, T3}, {T6, T1, T3}, {T1, NA, T3}, {T6, NA, T3}, {NA, NA, T3}};
    return rows;
}
const QList<Row> *rowsOf(int family)
{
    switch (family) {
    case 0: return &twoButton();
    case 1:
    case 2: return &threeButton();
    default: return nullptr;
    }
}
}

QStringList entries(int family)
{
    const QList<Row> *rows = rowsOf(family);
    if (!rows)
        return {};
    // Families 0, 1 and 2 give the letters A, B and C. Names count from 1, while buttons() takes a
    // row counted from 0, so entry B3 is row 2.
    const QChar letter = QChar(u'A' + family);
    QStringList out;
    for (int i = 1; i <= rows->size(); ++i)
        out << letter + QString::number(i);
    return out;
}

std::optional<std::array<QString, 3>> buttons(int family, int row)
{
    const QList<Row> *rows = rowsOf(family);
    if (!rows || row < 0 || row >= rows->size())
        return std::nullopt;
    return rows->at(row);
}
}
