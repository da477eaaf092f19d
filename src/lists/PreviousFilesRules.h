// The rules all persistent menu lists share: most recent first, at most 30 entries after an
// insertion, and the numbered-key form in which Zarn.ini holds them; NamedList is the common part
// of the games and the favourites.
#pragma once
#include "platform/ProfileFile.h"
#include "shared/ListEntries.h"

#include <QList>

#include <algorithm>
#include <limits>
#include <QString>
#include <QStringList>

namespace ListRules {
constexpr int MaxEntries = 30;

// Puts request at the top. An entry that is the same (same(entry) holds) is taken out of its place
// (the last such one below the top, or the top one itself) and the entries above it move down one
// place; a new entry pushes every entry down, and in a list of 30 or more the one in position 30
// falls away while any beyond it (only a hand-edited file has them) keep their places. The entry
// at the top always takes the request's values.
template <class T, class Same>
void moveToFront(QList<T> &entries, const T &request, Same same)
{
    if (!entries.isEmpty() && same(entries.first())) {
        entries.first() = request;
        return;
    }
    qsizetype k = -1;
    for (qsizetype i = entries.size() - 1; i >= 1; --i) {
        if (same(entries[i])) {
            k = i;
            break;
        }
    }
    if (k >= 0) {
        entries.move(k, 0);
        entries.first() = request;
    } else if (entries.size() < MaxEntries) {
        entries.prepend(request);
    } else {
        entries.move(MaxEntries - 1, 0);
        entries.first() = request;
    }
}

// Numbers as the lists write them: a blank before values of zero and above (" 3"), "-1" below.
inline QString spaced(qint64 n)
{
    return n >= 0 ? u' ' + QString::number(n) : QString::number(n);
}

// Integer keys as read, held at the ends of int's range (no 16-bit limit).
inline int toInt(qint64 n)
{
    return int(std::clamp<qint64>(n, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// The entry numbers a section really holds, in order: the numbers from 1 to its count key for
// which at least one of the stems' keys (stem + the number, "JFPath7") holds a value. A count
// larger than the keys present or a gap between them never makes up empty entries, and a huge
// count costs no more than the keys present.
QList<int> storedEntries(const ProfileFile::Section &section, const QString &countKey,
                         const QStringList &stems);

// Zarn.ini can't hold a value with a line break or NUL (it would plant keys), so no list takes one.
inline bool storable(const QString &value)
{
    return !value.contains(u'\r') && !value.contains(u'\n') && !value.contains(QChar(0));
}

inline bool storable(const GameEntry &g)
{
    return storable(g.name) && storable(g.program) && storable(g.workingFolder) && storable(g.joystickFile);
}

inline bool storable(const FavouriteEntry &f)
{
    return storable(f.name) && storable(f.joystickFile) && storable(f.macroFile);
}

inline QString key(const QString &stem, int number)
{
    return stem + QString::number(number);
}
}

// A list whose entries are known by their name (games, favourites): most recent first, entries
// taken out by the preferences leave their numbered slots to be written empty. Derived writes its
// section through sectionWrites(), starting with the freed slots.
template <class Derived, class Entry>
class NamedList {
public:
    const QList<Entry> &entries() const { return m_entries; }
    int count() const { return int(m_entries.size()); }
    bool isEmpty() const { return m_entries.isEmpty(); }
    // Whether an entry of exactly this name is listed.
    bool contains(const QString &name) const
    {
        return std::any_of(m_entries.cbegin(), m_entries.cend(), [&](const Entry &e) { return e.name == name; });
    }

    // An entry added or used: the entry of that name (compared exactly) moves to the top, or a new
    // one is put there, and takes every value of the request. One that Zarn.ini can't hold (a line
    // break in a field) is not taken.
    void request(const Entry &entry)
    {
        if (ListRules::storable(entry))
            ListRules::moveToFront(m_entries, entry, [&](const Entry &e) { return e.name == entry.name; });
    }
    // Takes entry index (from 0) out; the later ones move up. The next save writes the keys of the
    // slot that falls away (the old last number) as empty.
    void removeAt(int index)
    {
        if (index < 0 || index >= count())
            return;
        m_emptiedUpTo = std::max(m_emptiedUpTo, count());
        m_entries.removeAt(index);
    }
    // Direct edits (the preferences' pages); bounds are checked.
    void setEntry(int index, const Entry &entry)
    {
        if (index >= 0 && index < count() && ListRules::storable(entry))
            m_entries[index] = entry;
    }

    // After the writes of sectionWrites() succeeded.
    void markSaved() { m_emptiedUpTo = 0; }
    // Writes the section to ini.
    bool save(ProfileFile &ini)
    {
        if (!ini.writeStrings(static_cast<const Derived *>(this)->sectionWrites()))
            return false;
        markSaved();
        return true;
    }

protected:
    // The numbers of the slots that fell away since the last save.
    QList<int> freedSlots() const
    {
        QList<int> freed;
        for (int n = count() + 1; n <= m_emptiedUpTo; ++n)
            freed.append(n);
        return freed;
    }

    QList<Entry> m_entries;

private:
    int m_emptiedUpTo = 0;
};
