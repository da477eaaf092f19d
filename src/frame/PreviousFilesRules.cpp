/*
 * Lists the entry numbers of a profile section that hold a value under at least one stem.
 */
#include "frame/PreviousFilesRules.h"

QList<int> ListRules::storedEntries(const ProfileFile::Section &section, const QString &countKey,
                                    const QStringList &stems)
{
    QList<int> numbers;
    // Only the low 16 bits count: a stored 65535 reads as -1 and yields no entries.
    const int count = low16(section.readInt(countKey, 0));
    for (int n = 1; n <= count; ++n) {
        for (const QString &stem : stems) {
            if (!section.readString(key(stem, n)).isEmpty()) {
                numbers.append(n);
                break;
            }
        }
    }
    return numbers;
}
