/*
 * Builds the pieces that the quick-insert buttons put at the caret, and reads the value boxes as
 * whole numbers. Slash modifiers and remarks go through ButtonStatements::statement with both
 * trailing flags false. Delay, repeat and blanks build their pieces here. positiveOr rests on
 * readNumber, so a stored value is a readNumber result above 0 or the fallback.
 */
#include "composer/rules/QuickInserts.h"

#include "composer/rules/ButtonStatements.h"

#include <cmath>

namespace QuickInserts {
using Piece = Documents::InsertPiece;

Pieces slashModifier(const QString &caption, int slashColour, int insertWithColour)
{
    return ButtonStatements::statement(caption + u' ', slashColour, insertWithColour, false, false);
}

Pieces delayOrRepeat(const QString &keyword, const QString &value, int rawColour, int insertWithColour)
{
    // Without colour the insert is one black piece: keyword "DLY(" and value "5" give "DLY(5) ".
    if (!ButtonStatements::coloured(insertWithColour))
        return {Piece::black(keyword + value + QStringLiteral(") "))};
    return {Piece::spaced(keyword, rawColour), Piece::coloured(value, 0),
            Piece::coloured(QStringLiteral(")") + QStringLiteral(" "), rawColour)};
}

Pieces remark(const QString &text, int remColour, int insertWithColour)
{
    return ButtonStatements::statement(QStringLiteral("Rem ") + text + u' ', remColour, insertWithColour, false,
                                       false);
}

Pieces blanks(int count)
{
    // A negative count becomes 0 and gives one empty piece, not an empty list.
    return {Piece::coloured(QString(std::max(count, 0), u' '), 0)};
}

std::optional<int> readNumber(const QString &text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && (text[i] == u' ' || text[i] == u'\t'))
        ++i;
    QString number;
    if (i < n && (text[i] == u'-' || text[i] == u'+'))
        number += text[i++];
    bool digits = false;
    while (i < n && text[i] >= u'0' && text[i] <= u'9') {
        number += text[i++];
        digits = true;
    }
    if (i < n && text[i] == u'.') {
        number += text[i++];
        while (i < n && text[i] >= u'0' && text[i] <= u'9') {
            number += text[i++];
            digits = true;
        }
    }
    // A lone sign or point, such as "-" or ".", reads as 0 rather than as unreadable.
    if (!digits)
        return 0;
    bool ok = false;
    // floor rounds down, not toward zero: "-2.5" gives -3. The range check comes after flooring,
    // so "32767.9" still fits.
    const double value = std::floor(number.toDouble(&ok));
    if (!ok || value < -32768.0 || value > 32767.0)
        return std::nullopt;
    return int(value);
}

int positiveOr(const QString &text, int fallback)
{
    const std::optional<int> v = readNumber(text);
    if (!v || *v <= 0)
        return fallback;
    return *v;
}

}
