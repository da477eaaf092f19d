/*
 * Builds the title block as a sequence of insert pieces and flattens it to text. hardwareText
 * names the controllers, centred and commentLines shape each line, and pieces lays the lines out
 * between hash lines, which text then joins with CR LF.
 */
#include "templates/rules/TitleBlock.h"

#include <limits>

using Piece = Documents::InsertPiece;

namespace {
const QString kHashLine = QStringLiteral("Rem ") + QString(48, u'#');
const QString kRem = QStringLiteral("Rem");
}

QString TitleBlock::hardwareText(const HardwareSelection &hardware)
{
    // Each array is indexed directly by its selection, so the bounds below match the array sizes
    // of 5, 4 and 3.
    static const char *const joysticks[] = {"F22 Pro", "F-16 FLCS", "P FCS", "Top Gun", "FCS"};
    static const char *const throttles[] = {", no throttle", ", TQS", ", WCS MkII", ", WCS"};
    static const char *const rudders[] = {", no rudders.", ", Elite rudders.", ", RCS."};
    QString out;
    if (hardware.JoyName >= 0 && hardware.JoyName < 5)
        out += QLatin1String(joysticks[hardware.JoyName]);
    if (hardware.ThrottleName >= 0 && hardware.ThrottleName < 4)
        out += QLatin1String(throttles[hardware.ThrottleName]);
    if (hardware.RudderName >= 0 && hardware.RudderName < 3)
        out += QLatin1String(rudders[hardware.RudderName]);
    return out;
}

QString TitleBlock::centred(const QString &s)
{
    const qsizetype length = s.size();
    if (length >= 46)
        return QStringLiteral("Rem ") + s;
    // (52 - L) / 2 with a half going to the even neighbour.
    const qsizetype twice = 52 - length;
    qsizetype blanks = twice / 2;
    // An odd difference rounds its half to the even count: length 13 gives 39, so 19 becomes 20,
    // while length 11 gives 41, so 20 stays.
    if (twice % 2 != 0 && blanks % 2 != 0)
        ++blanks;
    return QStringLiteral("Rem ") + QString(blanks, u' ') + s;
}

QStringList TitleBlock::commentLines(const QString &text)
{
    QStringList lines;
    if (text.isEmpty())
        return lines;
    qsizetype from = 0;
    for (;;) {
        const qsizetype end = text.indexOf(QStringLiteral("\r\n"), from);
        if (end < 0) {
            lines << text.mid(from);
            return lines;
        }
        lines << text.mid(from, end + 2 - from);
        from = end + 2;
    }
}

Documents::InsertPieces TitleBlock::pieces(const Fields &f, int colour)
{
    Documents::InsertPieces out;
    // To position 0 however far the caret stands, the selection dropped.
    out << Piece::moveCaret(-(std::numeric_limits<qint64>::max() / 2));
    const auto line = [&](const QString &t) {
        out << Piece::coloured(t, colour) << Piece::lineBreak();
    };
    line(kHashLine);
    line(kRem);
    line(centred(f.fileName + QStringLiteral(" for ") + f.game));
    line(kRem);
    line(centred(QStringLiteral("by ") + f.name));
    line(kRem);
    line(centred(QStringLiteral("last modified: ") + f.date));
    line(kRem);
    line(centred(QStringLiteral("For: ") + f.hardware + QStringLiteral(" combination")));
    line(kRem);
    // This hash line gets its break further down: two breaks when there are no comments, or one
    // break before the comments otherwise.
    out << Piece::coloured(kHashLine, colour);
    const QStringList comments = commentLines(f.comments);
    if (comments.isEmpty()) {
        out << Piece::lineBreak() << Piece::lineBreak();
        return out;
    }
    out << Piece::lineBreak();
    for (const QString &c : comments)
        out << Piece::coloured(centred(c), colour);
    out << Piece::lineBreak();
    line(kRem);
    out << Piece::coloured(kHashLine, colour) << Piece::lineBreak() << Piece::lineBreak();
    return out;
}

QString TitleBlock::text(const Fields &fields)
{
    QString out;
    // Colour plays no part in the text; each line break becomes CR LF and any other piece adds its
    // own text.
    for (const Piece &p : pieces(fields, 0))
        out += p.kind == Piece::LineBreak ? QStringLiteral("\r\n") : p.text;
    return out;
}
