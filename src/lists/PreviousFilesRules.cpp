/*
 * Finds which numbered entries of a list section hold values, up to its count key.
 */
#include "lists/PreviousFilesRules.h"

#include <algorithm>

QList<int> ListRules::storedEntries(const ProfileFile::Section &section, const QString &countKey,
                                    const QStringList &stems)
{
    const int count = toInt(section.readInt(countKey, 0));
    QList<int> numbers;
    for (const QString &stem : stems)
        for (int n : section.numbersWithValues(stem))
            if (n <= count)
                numbers.append(n);
    // Several stems can give the same number, so sort then unique keeps each number once, in
    // ascending order.
    std::sort(numbers.begin(), numbers.end());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    return numbers;
}
