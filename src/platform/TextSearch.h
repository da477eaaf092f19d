// Search on plain text with CR LF line breaks, shared by the text boxes, the keyword colouring,
// find and replace and the macro queries. Positions count every character, a line break as two.
// Every operation is linear in the stretch of text it looks at.
#pragma once
#include <QList>
#include <QString>

namespace TextSearch {
// The find options of the text boxes; they combine: 0 substring in any case, 2 whole word,
// 4 match case, 6 both.
enum Option { AnyCase = 0, WholeWord = 2, MatchCase = 4 };

// A word character: a letter, a digit or "_". Whole word means the characters on either side of a
// match are not word characters.
bool isWordChar(QChar c);

// First occurrence of what that lies wholly within [start, end) (end < 0: the end of the text),
// or -1. An empty what is never found.
qsizetype find(const QString &text, const QString &what, qsizetype start, qsizetype end = -1, int options = 0);

// The position of the first character at or after from that is in stopChars, or the text's
// length when there is none: the end of a span over characters not in the set.
qsizetype spanTo(const QString &text, qsizetype from, const QString &stopChars);

// Line (from 0) of a position: the number of line breaks before it. A position between the CR
// and the LF of a break belongs to the line the break ends. CR LF, a lone CR and a lone LF each
// end a line.
qsizetype lineOf(const QString &text, qsizetype pos);

// Start positions of the lines of a text, for many line look-ups on the same text.
class LineIndex {
public:
    explicit LineIndex(const QString &text);
    qsizetype lineCount() const { return m_starts.size(); }
    qsizetype lineOf(qsizetype pos) const;
    qsizetype lineStart(qsizetype line) const;
    // Length of the line's text without its break.
    qsizetype lineLength(qsizetype line) const;

private:
    QList<qsizetype> m_starts;
    QList<qsizetype> m_ends; // end of each line's text, before its break
};
}
