// The macro list: the names of the macro definitions in a macro file, grouped under the headings
// that the file's comment blocks name. Built from the file on disk (never from the text box), with
// no widgets; the Editor fills its heading box and list boxes from it.
#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <algorithm>

namespace MacroFile {
// Splits macro-file text into items: an item ends at a comma or at the end of its line (CR LF,
// CR or LF); blanks and tabs before and after an unquoted item are not part of it; an item that
// begins with a double quote runs to the next double quote on its line (or the line's end), and
// whatever follows the closing quote up to the next comma belongs to no item. Empty items and
// items that are exactly "~" are dropped.
QStringList splitItems(const QString &text);

struct ReadResult {
    bool found = false; // false: no file at the path; nothing was read
    bool ok = false;    // false: the file exists but could not be read
    QStringList items;
    QString error;
};
// Reads the file in Windows-1252, byte for byte, so box-drawing bytes keep their values.
ReadResult readItems(const QString &path);
}

// The name of a macro definition: the text before its first "=", without blanks (not tabs) at
// its end and then at its start.
QString macroNameOf(const QString &definition);

// A heading as the list shows it: first character upper-case, the rest lower-case.
QString macroHeading(const QString &name);

// The order of the sorted heading box and list boxes: letters compared without regard to case,
// equal texts kept in the order they were added.
void sortMacroNames(QStringList &names);

// Box-title frame characters: the file's bytes 0xC9, 0xCD, 0xC8 and 0xBA as Windows-1252 reads them.
namespace BoxTitle {
inline const QString top = QStringLiteral(u"~\u00C9\u00CD\u00CD\u00CD\u00CD");
inline const QString bottom = QStringLiteral(u"~\u00C8\u00CD\u00CD\u00CD\u00CD");
inline constexpr QChar vertical = QChar(0x00BA);
}

// One reading of a macro file.
struct MacroList {
    // The items of the last reading, in file order; a recognised heading's name item is
    // rewritten to the bare name. Kept when a reading finds no file.
    QStringList items;
    // Index 0 is always empty, index 1 "All" after a parse, then the headings in file order.
    QStringList headings{QString()};
    // lists[0]: every macro name; lists[h - 1]: the names defined after headings[h] and before
    // the next heading. Each sorted with sortMacroNames; names may repeat.
    QList<QStringList> lists{QStringList()};
    // Position of "All" in the heading box, set when the box selects it.
    int AllHeadingIndex = 0;
    // The macro name last picked in a macro list (the Editor's or the Composer's).
    QString SelectedMacroName;
    // 1 tells the Composer that the lists changed since its last copy; the Composer clears it.
    int IsMacroListChanged = 0;

    // Empties the headings and lists as a new macro file does (no "All" entry) and sets
    // IsMacroListChanged; items stay.
    void clear();
    // Builds headings and lists from items (replacing what was there).
    void parse();
    // Reads the file into items and parses them; a missing file keeps the previous items.
    MacroFile::ReadResult readAndParse(const QString &path);

    int headingCount() const { return std::max(0, int(headings.size()) - 2); }
    int macroCount() const { return lists.isEmpty() ? 0 : int(lists[0].size()); }
    // "Contains N macros and M macro headings".
    QString summary() const;
    // Entries of the heading box (headings 1 and up), sorted.
    QStringList headingBoxEntries() const;
    // Position of "All" in headingBoxEntries() (the later one when a heading is also named All),
    // or -1 when there is none.
    int allHeadingIndex() const;
    // The lists to show for a heading-box entry, in the order they are brought to the front (the
    // last one ends up in front): every list whose heading equals the entry without regard to case.
    QList<int> listsForHeading(const QString &entry) const;
    // Index in items of the definition to show for a picked name: the definition named exactly
    // so, else (for a name that is not empty) the first item holding "=" and the name anywhere
    // (case-sensitive); -1 when none.
    qsizetype definitionOf(const QString &name) const;
};
