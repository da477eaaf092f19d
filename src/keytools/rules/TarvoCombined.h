// Tarvo's combined selection: the line the user strings together from key syntax, RAW groups,
// slash modifiers, delays and remarks, and the texts its copy and insert buttons hand on.
#pragma once
#include <QString>
#include <QStringList>

namespace TarvoCombined {

// The kind of the last addition: what the next RAW paste does depends on it.
enum AdditionKind { Nothing = 0, Text = 1, Raw = 2 };

struct Selection {
    QString text;
    int LastAdditionKind = Nothing;
};

// Each addition returns whether it changed the selection; one that does not act changes nothing,
// LastAdditionKind included.
bool addText(Selection &s, const QString &syntax);       // " " + syntax; not for an empty syntax
void addSlash(Selection &s, const QString &caption);      // " /P"
void addDelay(Selection &s, const QString &value);        // " DLY(150)"
bool addRemark(Selection &s, const QString &dialogText);  // " Rem " + text; not for an empty text
// "RAW (code)", or the code merged into the RAW group that the last addition opened or extended.
bool addRaw(Selection &s, const QString &code);
void clear(Selection &s);

// The slash buttons Command3(0) to (6) and (8) in index order; index 7 has no button.
QString slashCaption(int index);
// The delay menu's items mnuDelayValue(0) to (9).
const QStringList &delayValues();

// What copy button `index` puts on the clipboard: 0 to 2 wrap their RAW box's code in "RAW (...)"
// (also when empty); 3 (the combined selection) and 4 (the key syntax) are copied as they are.
QString copyText(int index, const QString &boxText);

// What an insert button puts into the document: the selection and one trailing blank.
QString insertionText(const QString &combined);

} // namespace TarvoCombined
