// The title block: the centred comment lines that the title dialog puts at the very start of a
// joystick or macro file (file name and game, author, date, hardware, free comments), and the
// hardware text it names the user's controllers with. Nothing reads a block back.
#pragma once
#include "documents/InsertPieces.h"
#include "shared/HardwareSelection.h"

#include <QString>
#include <QStringList>

namespace TitleBlock {
// What the dialog's boxes hold when OK is pressed.
struct Fields {
    QString fileName;  // Text1
    QString game;      // Text2
    QString name;      // Text3
    QString date;      // Text4
    QString hardware;  // Text5
    QString comments;  // the comments box's text, CR LF line breaks; empty when it holds nothing
};

// "F22 Pro", ", TQS", ", no rudders." and so on by the three selections; a value outside its
// range adds nothing.
QString hardwareText(const HardwareSelection &hardware);

// "Rem " followed by blanks and s so that s stands in the middle of a 52-character line: the
// blanks are (52 - length) / 2 rounded to the nearest whole number, a half to the even one. Texts
// of 46 characters or more get no blanks. A line break that s carries counts in its length.
QString centred(const QString &s);

// The comment lines of the box's text: every line but the last with its own CR LF, the last
// without one (empty when the text ends with a line break). None for an empty text.
QStringList commentLines(const QString &text);

// The pieces of the block in insertion order: the caret to position 0, then every text in colour
// and every line break between them, ending with the empty line after the block.
Documents::InsertPieces pieces(const Fields &fields, int colour);

// The block as text, as the pieces put it into a document.
QString text(const Fields &fields);
}
