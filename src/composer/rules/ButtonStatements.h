// The statements of the controller pictures: button, hat, trigger, port, SWAPTG and the rotary
// labels, the hat menu's captions and the PORT mode's transitions. Each statement comes back as
// the insertion pieces the Editor runs as one insertion.
#pragma once
#include "documents/InsertPieces.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace ButtonStatements {
using Pieces = Documents::InsertPieces;

// The keyword goes in coloured for any InsertWithColour other than 0.
inline bool coloured(int insertWithColour) { return insertWithColour != 0; }

// One statement through the insertion sequence: its line started first when startsLine, the text
// after the blank rule in colour (or black), a line break after it when lineBreakAfter.
Pieces statement(const QString &text, int colour, int insertWithColour, bool startsLine, bool lineBreakAfter);

// "BTN " + caption + " ", or in PORT mode the bare caption and a blank.
QString buttonText(const QString &caption, bool portMode);
// A statement whose text begins with "BTN" (with case) starts a line of its own.
bool startsLine(const QString &text);
// The button statement: "BTN S1 " on a line of its own, or the bare name where the caret stands.
Pieces buttonStatement(const QString &text, int btnColour, int insertWithColour);

// The WCS rocker labels (4, 16, 17) while their caption does not begin with "T": the caption and
// a blank, found or inserted where the caret stands, PORT mode left alone.
bool isRocker(int index, const QString &caption);
QString rockerText(const QString &caption);

// The hat menu's five position items for HAT(hat), hat 0 to 4; empty outside.
QStringList hatPositionCaptions(int hat);
// The four corner items in item order (UL, DL, UR, DR) for HAT(0) to HAT(3); nullopt for the
// single hat HAT(4) and outside (its items keep their captions and are not offered).
std::optional<QStringList> hatCornerCaptions(int hat);

// The port item's statement ("PortB1 IS "), the text searched for it ("PortB1") and its pieces.
QString portText(const QString &itemCaption);
QString portSearchText(const QString &statementText);
Pieces portStatement(const QString &text, int miscColour, int insertWithColour);
// After a found port name the caret goes 4 further, held to the text.
qint64 caretAfterFoundPort(qint64 caret, qint64 textLength);

// What a click on ROTARY(index) does when its statement is not found.
struct RotaryAction {
    enum Kind { Nothing, SelectTab, InsertSwaptg, TogglePort };
    Kind kind = Nothing;
    QString search;  // the searched text (also the inserted one for SWAPTG)
    int tab = -1;    // SSTab1 tab to select
    int axis = -1;   // 0 JSX, 1 JSY, 2 RDDR on the axes tab
};
RotaryAction rotary(int index);
// "SWAPTG " on a line of its own, always followed by a line break.
Pieces swaptgStatement(int miscColour, int insertWithColour);

// PORT mode (the border of the PORT label).
enum class PortEvent {
    Loaded,
    PortLabelClicked,
    PortItemInserted,
    PortItemFound,
    ButtonChosen, // button label, hat, corner or trigger item (found or inserted)
    Unrelated,    // rocker, SWAPTG, rotary and axis labels, the quick inserts
};
bool portModeAfter(bool on, PortEvent event);

}
