#include "lists/PreviousFilesRules.h"

#include <QSet>

QList<int> ListRules::storedEntries(const ProfileFile::Section &section, const QString &countKey,
                                    const QStringList &stems)
{
    const int count = toInt(section.readInt(countKey, 0));
    QSet<int> numbers;
    for (const QString &key : section.keys()) {
        for (const QString &stem : stems) {
            if (!key.startsWith(stem, Qt::CaseInsensitive))
                continue;
            const QString digits = key.mid(stem.size());
            bool ok = false;
            const int n = digits.toInt(&ok);
            if (ok && n >= 1 && n <= count && QString::number(n) == digits && !section.readString(key).isEmpty())
                numbers.insert(n);
        }
    }
    QList<int> sorted(numbers.begin(), numbers.end());
    std::sort(sorted.begin(), sorted.end());
    return sorted;
}
