// What a window hands the Editor to put into the selected document: a sequence of pieces done in
// order as one insertion (one undo step). Windows that insert only build pieces; the Editor's
// insert() runs them through its insertion procedures.
#pragma once
#include <QList>
#include <QString>

namespace Documents {
struct InsertPiece {
    enum Kind {
        AtLineBeginning, // the caret's line is ended first when it holds text
        SpacedColoured,  // a blank before the text unless the caret follows a blank or a line start; the text in colour
        Coloured,        // the text in colour, no blank rule
        Black,           // the blank rule, then the text in black
        LineBreak,       // a line break at the caret
        MoveCaret,       // the caret moved by `offset` positions (a line break counts two), held to the text
    };
    Kind kind;
    QString text;
    int colour = 0;      // Windows colour value 0x00BBGGRR; 0 is black
    qint64 offset = 0;   // MoveCaret only

    bool operator==(const InsertPiece &) const = default;

    static InsertPiece atLineBeginning() { return {AtLineBeginning, {}}; }
    static InsertPiece spaced(const QString &t, int c) { return {SpacedColoured, t, c}; }
    static InsertPiece coloured(const QString &t, int c) { return {Coloured, t, c}; }
    static InsertPiece black(const QString &t) { return {Black, t}; }
    static InsertPiece lineBreak() { return {LineBreak, {}}; }
    static InsertPiece moveCaret(qint64 by) { return {MoveCaret, {}, 0, by}; }
};
using InsertPieces = QList<InsertPiece>;
}
