/*
 * Turns a macro file into the Editor's macro lists. readItems reads the raw bytes, decodes them as
 * Windows-1252 and cuts them into items with splitItems. MacroList::parse then walks the items
 * once: it recognises three-item heading blocks, either REM dash lines or box-drawn titles, and
 * files the name of each item holding "=" into the all-macros list and into the list of the latest
 * heading. The query methods only read headings, lists and items, so they reflect the last parse
 * or clear.
 */
#include "documents/MacroList.h"

#include "platform/TextCodec.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace {
bool isBlankOrTab(QChar c)
{
    return c == u' ' || c == u'\t';
}

bool isLineEnd(QChar c)
{
    return c == u'\r' || c == u'\n';
}

void keep(QStringList &items, QStringView item)
{
    if (!item.isEmpty() && item != u"~")
        items.append(item.toString());
}

// Cuts the first `count` characters; a text too short to lose them stays whole.
QString withoutFirst(const QString &text, qsizetype count)
{
    return text.size() < count ? text : text.mid(count);
}

QString trimBlanks(QString text)
{
    // Only spaces are trimmed, not tabs: "  Fuel " gives "Fuel".
    qsizetype end = text.size();
    while (end > 0 && text[end - 1] == u' ')
        --end;
    qsizetype start = 0;
    while (start < end && text[start] == u' ')
        ++start;
    return text.mid(start, end - start);
}

bool startsRemDashes(const QString &item)
{
    // Matches in any case, so both "REM --" and "rem ---- x" start a dash line.
    return item.startsWith(u"rem --", Qt::CaseInsensitive);
}
}

QStringList MacroFile::splitItems(const QString &text)
{
    QStringList items;
    const qsizetype n = text.size();
    const QChar *s = text.constData();
    qsizetype i = 0;
    while (i < n) {
        // One item, starting at i.
        while (i < n && isBlankOrTab(s[i]))
            ++i;
        // A quoted item keeps what lies between the quotes, without the quotes themselves, and may
        // contain commas: `"a,b" x, c` gives the items "a,b" and "c".
        if (i < n && s[i] == u'"') {
            const qsizetype start = ++i;
            while (i < n && s[i] != u'"' && !isLineEnd(s[i]))
                ++i;
            keep(items, QStringView(s + start, i - start));
            if (i < n && s[i] == u'"')
                ++i;
            while (i < n && s[i] != u',' && !isLineEnd(s[i]))
                ++i;
        } else {
            const qsizetype start = i;
            while (i < n && s[i] != u',' && !isLineEnd(s[i]))
                ++i;
            qsizetype end = i;
            // Trailing blanks and tabs are cut: "FIRE = 1 \t" gives "FIRE = 1".
            while (end > start && isBlankOrTab(s[end - 1]))
                --end;
            keep(items, QStringView(s + start, end - start));
        }
        if (i < n) {
            // CR LF is consumed as one line end, so it yields no empty item between the CR and the
            // LF; an empty item from ",," is dropped by keep.
            if (s[i] == u'\r' && i + 1 < n && s[i + 1] == u'\n')
                ++i;
            ++i; // the comma or the line end
        }
    }
    return items;
}

MacroFile::ReadResult MacroFile::readItems(const QString &path)
{
    ReadResult r;
    const QFileInfo info(path);
    // A missing path, or a folder, leaves found false. This keeps "no file" apart from "file that
    // could not be read" (found true, ok false).
    if (!info.exists() || info.isDir())
        return r;
    r.found = true;
    QByteArray bytes;
    if (!TextCodec::readFileBytes(path, &bytes, &r.error))
        return r;
    r.ok = true;
    r.items = splitItems(TextCodec::decode1252(bytes));
    return r;
}

QString macroNameOf(const QString &definition)
{
    // Without "=", the whole definition is trimmed: "Fire = 1" gives "Fire".
    const qsizetype eq = definition.indexOf(u'=');
    return trimBlanks(eq < 0 ? definition : definition.left(eq));
}

QString macroHeading(const QString &name)
{
    if (name.isEmpty())
        return name;
    // "FUEL" and "fuel" both give "Fuel".
    return name.left(1).toUpper() + name.mid(1).toLower();
}

void sortMacroNames(QStringList &names)
{
    // stable_sort keeps names that are equal apart from case in the order they were added: "fire"
    // added before "FIRE" stays first.
    std::stable_sort(names.begin(), names.end(), [](const QString &a, const QString &b) {
        return QString::compare(a, b, Qt::CaseInsensitive) < 0;
    });
}

void MacroList::clear()
{
    // With one empty heading and one empty list, headingCount() is max(0, 1 - 2) = 0 and
    // macroCount() is 0.
    headings = QStringList{QString()};
    lists = QList<QStringList>{QStringList()};
    IsMacroListChanged = 1;
}

void MacroList::parse()
{
    // headings[1] "All" stands for lists[0]. Each addHeading adds one heading and one list
    // together, so headings[h] always pairs with lists[h - 1].
    headings = QStringList{QString(), QStringLiteral("All")};
    lists = QList<QStringList>{QStringList()};
    const qsizetype n = items.size();
    // i counts items from 1 as the file does; items[i - 1] is item i.
    auto item = [this](qsizetype i) -> QString & { return items[i - 1]; };
    auto addHeading = [this](const QString &name) {
        headings.append(macroHeading(name));
        lists.append(QStringList());
    };
    for (qsizetype i = 1; i <= n; ++i) {
        const QString current = item(i);
        bool notMacro = false;
        // Any item starting with "rem " is never a macro, even when it holds "=".
        if (current.startsWith(u"rem ", Qt::CaseInsensitive)) {
            notMacro = true;
            // A block whose closing line is the file's last item is not a heading.
            if (i < n - 2 && startsRemDashes(current) && startsRemDashes(item(i + 2))) {
                // The middle item loses "rem" and then its spaces: "REM  Weapons" becomes
                // "Weapons".
                QString name = trimBlanks(withoutFirst(item(i + 1), 3));
                // The bare name is written back into items, so definitionOf and anything else
                // reading items see the heading's name.
                item(i + 1) = name;
                addHeading(name);
                // Together with the loop's ++i, this steps past the name line and the closing
                // line.
                i += 2;
                continue;
            }
        } else if (current.startsWith(u'~')) {
            notMacro = true;
            if (i < n - 2 && current.toUpper().startsWith(BoxTitle::top)
                && item(i + 2).toUpper().startsWith(BoxTitle::bottom)) {
                // Drops the first two characters of the name line and a trailing
                // BoxTitle::vertical, then trims spaces.
                QString name = withoutFirst(item(i + 1), 2);
                if (name.endsWith(BoxTitle::vertical))
                    name.chop(1);
                name = trimBlanks(name);
                item(i + 1) = name;
                addHeading(name);
                i += 2;
                continue;
            }
        }
        if (notMacro || !current.contains(u'='))
            continue;
        const QString name = macroNameOf(current);
        lists[0].append(name);
        // More than two headings means a heading has been seen; names before the first heading go
        // only into lists[0]. lists.last() is the list of the latest heading.
        if (headings.size() > 2)
            lists.last().append(name);
    }
    for (QStringList &list : lists)
        sortMacroNames(list);
}

MacroFile::ReadResult MacroList::readAndParse(const QString &path)
{
    MacroFile::ReadResult r = MacroFile::readItems(path);
    if (r.found)
        items = r.items;
    parse();
    return r;
}

QString MacroList::summary() const
{
    return QStringLiteral("Contains %1 macros and %2 macro headings").arg(macroCount()).arg(headingCount());
}

QStringList MacroList::headingBoxEntries() const
{
    // Index 0, the empty entry, is left out of the box.
    QStringList entries = headings.mid(1);
    sortMacroNames(entries);
    return entries;
}

int MacroList::allHeadingIndex() const
{
    return int(headingBoxEntries().lastIndexOf(QStringLiteral("All")));
}

QList<int> MacroList::listsForHeading(const QString &entry) const
{
    QList<int> shown;
    const QString wanted = entry.toLower();
    // headings[k] maps to lists[k - 1], so the "All" entry (k = 1) shows list 0, the list of every
    // macro.
    for (qsizetype k = 1; k < headings.size(); ++k)
        if (headings[k].toLower() == wanted)
            shown.append(int(k - 1));
    return shown;
}

qsizetype MacroList::definitionOf(const QString &name) const
{
    for (qsizetype i = 0; i < items.size(); ++i)
        if (items[i].contains(u'=') && macroNameOf(items[i]) == name)
            return i;
    if (name.isEmpty()) // nothing picked: every definition would hold it
        return -1;
    // This fallback matches part of a name: "Fire" finds "Fire2 = ..." when no definition is named
    // exactly "Fire".
    for (qsizetype i = 0; i < items.size(); ++i)
        if (items[i].contains(u'=') && items[i].contains(name))
            return i;
    return -1;
}
