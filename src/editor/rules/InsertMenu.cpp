/*
 * Turns the slash-modifier buttons' and Insert menu's choices into ordered lists of pieces for the
 * Editor to insert, and holds the menu's tip texts. Each piece has a kind, a text and a colour
 * taken from the ColourScheme. Without colour, most inserts become a single Black piece holding
 * the whole text; the heading keeps its coloured pieces with colour 0.
 */
#include "editor/rules/InsertMenu.h"

using Piece = InsertMenu::Piece;

QList<Piece> InsertMenu::slashModifier(const QString &caption, bool withColour, const ColourScheme &colours)
{
    const QString text = caption + u' ';
    if (withColour)
        return {{Piece::SpacedColoured, text, colours.SlashColour}};
    return {{Piece::Black, text}};
}

QList<Piece> InsertMenu::delayStatement(int value, bool withColour, const ColourScheme &colours)
{
    // The number piece is Coloured with colour 0, set apart from the Raw-coloured brackets around
    // it.
    const QString number = QString::number(value);
    if (withColour)
        return {{Piece::SpacedColoured, QStringLiteral("DLY("), colours.RAWColour},
                {Piece::Coloured, number, 0},
                {Piece::Coloured, QStringLiteral(") "), colours.RAWColour}};
    return {{Piece::Black, QStringLiteral("DLY(") + number + QStringLiteral(") ")}};
}

QStringList InsertMenu::headingBlock(const QString &heading)
{
    // A heading "Fire" of 4 characters gives "Rem " and 24 hyphens, then "Rem " with ten blanks
    // and "Fire", then the first line again.
    const QString rule = QStringLiteral("Rem ") + QString(heading.size() + 20, u'-');
    return {rule, QStringLiteral("Rem ") + QString(10, u' ') + heading, rule};
}

QList<Piece> InsertMenu::heading(const QString &heading, bool withColour, const ColourScheme &colours)
{
    // Without colour the lines still go as Coloured pieces, with colour 0.
    const int colour = withColour ? colours.RemStatements : 0;
    // The block starts with an AtLineBeginning piece, so it begins on a line of its own.
    QList<Piece> pieces{{Piece::AtLineBeginning, {}}};
    for (const QString &line : headingBlock(heading))
        pieces << Piece{Piece::Coloured, line, colour} << Piece{Piece::LineBreak, {}};
    return pieces;
}

QList<Piece> InsertMenu::remStatement(const QString &dialogText, bool withColour, bool addLineBreak,
                                      const ColourScheme &colours)
{
    const QString text = QStringLiteral("Rem ") + dialogText;
    QList<Piece> pieces{withColour ? Piece{Piece::SpacedColoured, text, colours.RemStatements}
                                   : Piece{Piece::Black, text}};
    if (addLineBreak)
        pieces << Piece{Piece::LineBreak, {}};
    return pieces;
}

QString InsertMenu::quickTipTitle()
{
    return QStringLiteral("Here's a quick tip - use the ESC key");
}

QString InsertMenu::quickTipText()
{
    return QStringLiteral(
        "You can bring this menu up in your files by pressing the ESC key - it's much quicker that way. And don't "
        "forget there's a menu on the right hand mouse button as well. Now all I need to be able to do is to find "
        "some way of generating a mug of coffee and some biscuits on either of them! Yes, I really do need medical "
        "help, why do you ask?!!");
}
