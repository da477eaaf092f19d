// The rules all persistent menu lists share: most recent first, at most 30 entries after an
// insertion, and the numbered-key form in which Zarn.ini holds them.
#pragma once
#include "platform/ProfileFile.h"

#include <QList>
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
    return n >= 0 ? QLatin1Char(' ') + QString::number(n) : QString::number(n);
}

// Integer keys are held in 16 bits: the low 16 bits of what is read.
inline qint16 low16(qint64 n)
{
    return static_cast<qint16>(static_cast<quint16>(n & 0xFFFF));
}

// The entry numbers a section really holds: 1 to its count key (read as a 16-bit number, none when
// it is below 1), keeping only the numbers for which at least one of the stems' keys holds a value.
// A count larger than the keys present or a gap between them never makes up empty entries.
QList<int> storedEntries(const ProfileFile::Section &section, const QString &countKey,
                         const QStringList &stems);

// Zarn.ini can't hold a value with a line break or NUL (it would plant keys), so no list takes one.
inline bool storable(const QString &value)
{
    return !value.contains(u'\r') && !value.contains(u'\n') && !value.contains(QChar(0));
}

inline QString key(const QString &stem, int number)
{
    return stem + QString::number(number);
}
}
