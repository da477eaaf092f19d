// The Composer's logic workbench without widgets: collecting the logical statements of a joystick
// text, the toolbox's lists and tokens with their blank rule, and the insertion steps of its lines.
#pragma once
#include "documents/InsertPieces.h"

#include <QString>
#include <QStringList>
#include <QStringView>
#include <array>
#include <optional>

namespace Logic {
// The number of logic lines.
constexpr int LineCount = 48;

// The lines of a text (CR LF, LF or CR line ends) whose first five characters are exactly
// "BTN X" or "DEF X", whole and in order, at most `cap` of them. Indented or lower-case lines are
// not taken.
QStringList collectStatements(QStringView text, int cap = LineCount);

// The six toolbox lists in the order they show (flag 0, hat 1, button 2, compare 3, analogue 4,
// hat position 5); the first entry is the one selected after filling. Empty outside 0..5.
QStringList listEntries(int list);

// CMDCompare(index) 0..8: "AND", "OR", "NOT", "(", ")", "BTN", "DEF", "F22RST", "*".
std::optional<QString> compareToken(int index);
// The caption of CMDFlagSlash(index) 0..11.
std::optional<QString> slashToken(int index);

// What the toolbox shows: the shown entries of its lists and the texts of its number boxes
// (TxtFlag 0 to 5).
struct Toolbox {
    QString flag, hat, hatPosition, button, compare, analogue;
    std::array<QString, 6> boxes;
};
// The token of CMDFlagInsert(index) 0..7 (8 opens the document and has none).
std::optional<QString> insertToken(int index, const Toolbox &toolbox);

// The token as it goes in at the caret: one blank in front when the caret is not at 0, the
// character before it is not a blank, and the token is not "(", ")" or "*".
QString atCaret(const QString &token, qsizetype caret, QChar before);

// "Insert current": nothing for an empty line; else the line at a line start, in black, and a
// line break.
Documents::InsertPieces currentLinePieces(const QString &line);
// "Insert all": a line start, then each line that is not empty in black with a line break.
Documents::InsertPieces allLinesPieces(const QStringList &lines);

// The message when a collection finds nothing.
QString noneFoundText();
QString noneFoundTitle();
}
