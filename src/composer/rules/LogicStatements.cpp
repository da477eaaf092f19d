/*
 * Backs the logic workbench with plain functions. collectStatements scans a text line by line for
 * "BTN X" and "DEF X" statements. listEntries and the three token functions give the toolbox its
 * entries and each button's text, and atCaret applies the blank rule. The two piece builders turn
 * logic lines into insertion pieces.
 */
#include "composer/rules/LogicStatements.h"

namespace Logic {

QStringList collectStatements(QStringView text, int cap)
{
    QStringList found;
    const qsizetype n = text.size();
    const char16_t *d = text.utf16();
    // The statement is tested where a line starts; the rest of each line is only skipped.
    const auto isStatement = [d, n](qsizetype at) {
        // The length test comes first, so d[at + 4] is read only while it lies inside the text.
        if (n - at < 5 || d[at + 3] != u' ' || d[at + 4] != u'X')
            return false;
        return (d[at] == u'B' && d[at + 1] == u'T' && d[at + 2] == u'N')
            || (d[at] == u'D' && d[at + 1] == u'E' && d[at + 2] == u'F');
    };
    qsizetype start = 0;
    // The scan stops as soon as cap lines are found; with a cap of 0 nothing is collected.
    while (start < n && found.size() < cap) {
        qsizetype end = start;
        while (end < n && d[end] != u'\n' && d[end] != u'\r')
            ++end;
        if (end - start >= 5 && isStatement(start))
            found << text.mid(start, end - start).toString();
        // A CR LF pair is stepped over as one line end; a lone CR or LF also ends a line, so
        // "A\r\rB" holds an empty line.
        if (end + 1 < n && d[end] == u'\r' && d[end + 1] == u'\n')
            ++end;
        // A last line with no line end is still tested, and start then reaches n, which ends the
        // loop.
        start = end + 1;
    }
    return found;
}

QStringList listEntries(int list)
{
    QStringList out;
    switch (list) {
    case 0:
        for (int i = 1; i <= LineCount; ++i)
            out << QStringLiteral("X") + QString::number(i);
        return out;
    case 1:
        return {QStringLiteral("H1"), QStringLiteral("H2"), QStringLiteral("H3"), QStringLiteral("H4")};
    case 2:
        for (int i = 1; i <= 4; ++i)
            out << QStringLiteral("S") + QString::number(i);
        // Four S entries, fourteen T entries, then TG1 and TG2: twenty in all.
        for (int i = 1; i <= 14; ++i)
            out << QStringLiteral("T") + QString::number(i);
        out << QStringLiteral("TG1") << QStringLiteral("TG2");
        return out;
    case 3: // sorted list
        return {QStringLiteral("CMPGT"), QStringLiteral("CMPLT")};
    case 4: // sorted list
        return {QStringLiteral("ANT"), QStringLiteral("JSX"), QStringLiteral("JSY"), QStringLiteral("RDDR"),
                QStringLiteral("RNG"), QStringLiteral("THR")};
    case 5:
        return {QStringLiteral("U"), QStringLiteral("D"), QStringLiteral("L"), QStringLiteral("R"), QStringLiteral("M"),
                QStringLiteral("UL"), QStringLiteral("DL"), QStringLiteral("UR"), QStringLiteral("DR")};
    default:
        return {};
    }
}

std::optional<QString> compareToken(int index)
{
    static const char *const tokens[] = {"AND", "OR", "NOT", "(", ")", "BTN", "DEF", "F22RST", "*"};
    if (index < 0 || index >= int(std::size(tokens)))
        return std::nullopt;
    return QString::fromLatin1(tokens[index]);
}

std::optional<QString> slashToken(int index)
{
    static const char *const tokens[] = {"/U", "/M", "/D", "/T", "/I", "/O", "/H", "/N", "/Q", "/F", "/P", "/R"};
    if (index < 0 || index >= int(std::size(tokens)))
        return std::nullopt;
    return QString::fromLatin1(tokens[index]);
}

std::optional<QString> insertToken(int index, const Toolbox &t)
{
    switch (index) {
    case 0: return t.flag;
    // Hat "H2" with position "UL" gives "H2UL".
    case 1: return t.hat + t.hatPosition;
    case 2: return t.button;
    // Boxes "3" and "5" give "PULSE(3 5)".
    case 3: return QStringLiteral("PULSE(") + t.boxes[0] + u' ' + t.boxes[1] + u')';
    case 4: return QStringLiteral("DELAY(") + t.boxes[2] + u')';
    // "CMPGT", "JSX" and "100" give "CMPGT(JSX 100)".
    case 5: return t.compare + u'(' + t.analogue + u' ' + t.boxes[3] + u')';
    case 6: return QStringLiteral("DLY(") + t.boxes[4] + u')';
    case 7: return QStringLiteral("RPT(") + t.boxes[5] + u')';
    default: return std::nullopt;
    }
}

QString atCaret(const QString &token, qsizetype caret, QChar before)
{
    const bool bare = token == u"(" || token == u")" || token == u"*";
    // "AND" at caret 5 after "X1" becomes " AND"; after a blank, at caret 0, or for ")", the token
    // goes in unchanged.
    if (caret != 0 && !bare && before != u' ')
        return u' ' + token;
    return token;
}

Documents::InsertPieces currentLinePieces(const QString &line)
{
    using P = Documents::InsertPiece;
    if (line.isEmpty())
        return {};
    return {P::atLineBeginning(), P::black(line), P::lineBreak()};
}

Documents::InsertPieces allLinesPieces(const QStringList &lines)
{
    using P = Documents::InsertPiece;
    Documents::InsertPieces pieces{P::atLineBeginning()};
    for (const QString &line : lines) {
        // Empty lines are skipped, but the line start is always emitted, even when every line is
        // empty.
        if (!line.isEmpty())
            pieces << P::black(line) << P::lineBreak();
    }
    return pieces;
}

QString noneFoundText()
{
    return QStringLiteral("I couldn't find any logical statements in your jouystick file");
}

QString noneFoundTitle()
{
    return QStringLiteral("What logical statements?");
}
}
