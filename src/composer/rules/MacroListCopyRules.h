// The Composer's macro list without widgets: where a macro's name goes in the joystick text and
// which list box a heading shows.
#pragma once
#include <QString>
#include <QStringList>

namespace MacroListCopy {
// A macro name put into the joystick text at the remembered insertion point.
struct NameInsertion {
    qint64 at = 0;       // where the text goes (the insertion point, held to the text)
    QString text;        // " name " after a character that is not a blank, else "name "
    qint64 caret = 0;    // the new insertion point: at + the name's length + 1
};
// text is the joystick text (CR LF line breaks); a line feed counts as not a blank.
NameInsertion nameInsertion(const QString &text, qint64 insertionPoint, const QString &name);

// The list box a heading-box entry shows: every heading i (1 and up) equal to the entry without
// regard to case stands for list box i - 1; the last such box that exists is shown (-1 when none
// matches: box 0). Boxes past listCount are stale and left out.
struct HeadingChoice {
    QList<int> shown;  // boxes that match, in order
    int current = 0;   // the box left in front
};
HeadingChoice chooseHeading(const QStringList &headings, const QString &entry, int listCount);
}
