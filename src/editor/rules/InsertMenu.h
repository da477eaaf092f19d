// What the slash-modifier buttons and the Insert menu put into a document, as the pieces handed to
// the Editor's insertion procedures in order (the Editor wraps them in one insertion), and the
// texts of the menu's own message.
#pragma once
#include "documents/InsertPieces.h"
#include "shared/ColourScheme.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace InsertMenu {
using Piece = Documents::InsertPiece;

// A slash modifier: the button's caption and one blank.
QList<Piece> slashModifier(const QString &caption, bool withColour, const ColourScheme &colours);

// The delay statement "DLY(" value ") ": the brackets in the Raw colour, the number in black.
QList<Piece> delayStatement(int value, bool withColour, const ColourScheme &colours);

// HeadingBlock: three lines, "Rem " and n + 20 hyphens, "Rem " with ten blanks and the heading
// as typed, and the first line again (n the heading's length). Without line breaks.
QStringList headingBlock(const QString &heading);
// The block on a line of its own, each line ended by a line break.
QList<Piece> heading(const QString &heading, bool withColour, const ColourScheme &colours);

// "Rem " and the Rem dialog's text (which ends in a blank), within the current line; a line break
// after it when addLineBreak.
QList<Piece> remStatement(const QString &dialogText, bool withColour, bool addLineBreak,
                          const ColourScheme &colours);

// "&Quick tip - read me".
QString quickTipTitle();
QString quickTipText();
}
