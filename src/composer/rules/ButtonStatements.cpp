/*
 * Turns picture clicks into insertion pieces. The text helpers build a statement's text, and
 * statement wraps it into an optional line start, a coloured or black text piece and an optional
 * line break. rotary maps a rotary label to its fallback action, and portModeAfter gives the PORT
 * mode after each event.
 */
#include "composer/rules/ButtonStatements.h"

#include <algorithm>

namespace ButtonStatements {
using Piece = Documents::InsertPiece;

Pieces statement(const QString &text, int colour, int insertWithColour, bool startsLine, bool lineBreakAfter)
{
    Pieces p;
    if (startsLine)
        p << Piece::atLineBeginning();
    // The colour given is used only when insertWithColour is non-zero; with 0 the text goes in
    // black.
    p << (coloured(insertWithColour) ? Piece::spaced(text, colour) : Piece::black(text));
    if (lineBreakAfter)
        p << Piece::lineBreak();
    return p;
}

QString buttonText(const QString &caption, bool portMode)
{
    // Caption "S1" gives "BTN S1 ", which starts a line, or "S1 " in PORT mode, which goes in at
    // the caret.
    return portMode ? caption + u' ' : QStringLiteral("BTN ") + caption + u' ';
}

bool startsLine(const QString &text)
{
    return text.startsWith(QLatin1String("BTN"), Qt::CaseSensitive);
}

Pieces buttonStatement(const QString &text, int btnColour, int insertWithColour)
{
    return statement(text, btnColour, insertWithColour, startsLine(text), false);
}

bool isRocker(int index, const QString &caption)
{
    return (index == 4 || index == 16 || index == 17) && !caption.startsWith(u'T');
}

QString rockerText(const QString &caption)
{
    return caption + u' ';
}

QStringList hatPositionCaptions(int hat)
{
    if (hat < 0 || hat > 4)
        return {};
    // HAT(4) gets a bare "H", so its items read HU to HM; hat 0 gives H1U to H1M.
    const QString h = hat == 4 ? QStringLiteral("H") : QStringLiteral("H") + QString::number(hat + 1);
    return {h + u'U', h + u'D', h + u'L', h + u'R', h + u'M'};
}

std::optional<QStringList> hatCornerCaptions(int hat)
{
    if (hat < 0 || hat > 3)
        return std::nullopt;
    const QString h = QStringLiteral("H") + QString::number(hat + 1);
    return QStringList{h + QStringLiteral("UL"), h + QStringLiteral("DL"), h + QStringLiteral("UR"),
                       h + QStringLiteral("DR")};
}

QString portText(const QString &itemCaption)
{
    return itemCaption + u' ';
}

QString portSearchText(const QString &statementText)
{
    // The statement "PortB1 IS " is searched as "PortB1".
    return statementText.left(6);
}

Pieces portStatement(const QString &text, int miscColour, int insertWithColour)
{
    return statement(text, miscColour, insertWithColour, true, false);
}

qint64 caretAfterFoundPort(qint64 caret, qint64 textLength)
{
    // Caret 10 in a text of 12 goes to 12, not 14.
    return std::clamp<qint64>(caret + 4, 0, std::max<qint64>(textLength, 0));
}

RotaryAction rotary(int index)
{
    using K = RotaryAction::Kind;
    switch (index) {
    case 0: return {K::SelectTab, QStringLiteral("RNG"), 1, -1};
    case 1: return {K::SelectTab, QStringLiteral("ANT"), 2, -1};
    case 2:
    // Both rudder labels lead to RDDR on the axes tab, and 5 and 9 both lead to THR; indexes
    // outside 0..9 give Nothing.
    case 8: return {K::SelectTab, QStringLiteral("RDDR"), 4, 2};
    case 3: return {K::SelectTab, QStringLiteral("JSX"), 4, 0};
    case 4: return {K::InsertSwaptg, QStringLiteral("SWAPTG "), -1, -1};
    case 5:
    case 9: return {K::SelectTab, QStringLiteral("THR"), 3, -1};
    case 6: return {K::SelectTab, QStringLiteral("JSY"), 4, 1};
    case 7: return {K::TogglePort, {}, -1, -1};
    default: return {};
    }
}

Pieces swaptgStatement(int miscColour, int insertWithColour)
{
    return statement(QStringLiteral("SWAPTG "), miscColour, insertWithColour, true, true);
}

bool portModeAfter(bool on, PortEvent event)
{
    switch (event) {
    case PortEvent::Loaded: return false;
    case PortEvent::PortLabelClicked: return !on;
    // Inserting a port item keeps the mode, a PORT label click flips it, and loading, a found port
    // or a chosen button end it.
    case PortEvent::PortItemInserted: return on;
    case PortEvent::PortItemFound: return false;
    case PortEvent::ButtonChosen: return false;
    case PortEvent::Unrelated: return on;
    }
    return on;
}

}
