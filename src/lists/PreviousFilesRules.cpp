#include "lists/PreviousFilesRules.h"

#include <QSet>

#include <algorithm>

QList<int> ListRules::storedEntries(const ProfileFile::Section &section, const QString &countKey,
                                    const QStringList &stems)
{
    const int count = toInt(section.readInt(countKey, 0));
    QStringList folded;
    for (const QString &stem : stems)
        folded << stem.toCaseFolded();
    QSet<int> numbers;
    for (const QString &key : section.keys()) { // keys are case-folded
        for (const QString &stem : std::as_const(folded)) {
            if (!key.startsWith(stem))
                continue;
            // The number as the lists write it: digits only, no leading zero.
            const QStringView digits = QStringView(key).sliced(stem.size());
            if (digits.isEmpty() || digits.size() > 10 || digits.front() == u'0'
                || !std::all_of(digits.begin(), digits.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
                continue;
            bool ok = false;
            const int n = digits.toInt(&ok);
            if (ok && n >= 1 && n <= count && !numbers.contains(n) && !section.readString(key).isEmpty())
                numbers.insert(n);
        }
    }
    QList<int> sorted(numbers.begin(), numbers.end());
    std::sort(sorted.begin(), sorted.end());
    return sorted;
}
