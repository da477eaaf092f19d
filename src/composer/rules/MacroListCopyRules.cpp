/*
 * Places a copied macro name into a text and picks the list rows whose headings match an entry.
 */
#include "composer/rules/MacroListCopyRules.h"

#include <algorithm>

namespace MacroListCopy {

NameInsertion nameInsertion(const QString &text, qint64 insertionPoint, const QString &name)
{
    NameInsertion r;
    r.at = std::clamp<qint64>(insertionPoint, 0, text.size());
    // A remembered point between CR and LF stands for the end of that line.
    if (r.at > 0 && r.at < text.size() && text.at(r.at) == u'\n' && text.at(r.at - 1) == u'\r')
        --r.at;
    const bool blankBefore = r.at == 0 || text.at(r.at - 1) == u' ';
    r.text = blankBefore ? name + u' ' : u' ' + name + u' ';
    // The caret lands at the name's length plus one: "AB" at 2 with "M" inserts " M " and puts the
    // caret at 4, right after the M.
    r.caret = r.at + name.size() + 1;
    return r;
}

HeadingChoice chooseHeading(const QStringList &headings, const QString &entry, int listCount)
{
    HeadingChoice c;
    // Heading 0 is skipped and heading i maps to row i - 1; the scan stops past listCount, and
    // when several headings match, current is the last of them.
    for (int i = 1; i < headings.size(); ++i) {
        if (i - 1 >= listCount)
            break;
        if (headings.at(i).compare(entry, Qt::CaseInsensitive) == 0) {
            c.shown << i - 1;
            c.current = i - 1;
        }
    }
    return c;
}
}
