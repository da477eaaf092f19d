/*
 * Reads and writes the four fixed Apps places and the section's two default file paths; load fills
 * every place, and sectionWrites lists the whole section for the single writeStrings call in save.
 */
#include "lists/CustomAppList.h"

#include "lists/PreviousFilesRules.h"

namespace {
const QString Section = QStringLiteral("Apps");
const QString ImageKey = QStringLiteral("ImageFilePath");
const QString TextKey = QStringLiteral("TextFilePath");
const QString NameStem = QStringLiteral("CustomAppName");
const QString CommandStem = QStringLiteral("CustomAppPath");
const QString UseStem = QStringLiteral("CustomAppUse");

// Values that ListRules::storable rejects are written as empty keys instead.
QString storableOrEmpty(const QString &value)
{
    return ListRules::storable(value) ? value : QString();
}
}

bool CustomAppList::anyInUse() const
{
    for (const CustomAppEntry &e : entries) {
        // Only exactly 1 counts: a stored 2 or -1 shows no separator.
        if (e.use == 1)
            return true;
    }
    return false;
}

void CustomAppList::load(const ProfileFile &ini, QString *imageFilePath, QString *textFilePath)
{
    using ListRules::key;
    const ProfileFile::Section s = ini.readSection(Section);
    // Either pointer may be null, and that path is then not read.
    if (imageFilePath)
        *imageFilePath = s.readString(ImageKey);
    if (textFilePath)
        *textFilePath = s.readString(TextKey);
    for (int n = 1; n <= Places; ++n) {
        // All four places are overwritten on every load; a missing flag reads as 0.
        entries[n - 1] = {s.readString(key(NameStem, n)), s.readString(key(CommandStem, n)),
                          ListRules::toInt(s.readInt(key(UseStem, n), 0))};
    }
}

QList<ProfileFile::Entry> CustomAppList::sectionWrites(const QString &imageFilePath,
                                                       const QString &textFilePath) const
{
    using ListRules::key;
    // Always 14 writes: the two paths, then name, command and flag for places 1 to 4; the flag is
    // not filtered by storable.
    QList<ProfileFile::Entry> writes{{Section, ImageKey, storableOrEmpty(imageFilePath)},
                                     {Section, TextKey, storableOrEmpty(textFilePath)}};
    for (int n = 1; n <= Places; ++n) {
        const CustomAppEntry &e = entries[n - 1];
        writes.append({Section, key(NameStem, n), storableOrEmpty(e.name)});
        writes.append({Section, key(CommandStem, n), storableOrEmpty(e.command)});
        writes.append({Section, key(UseStem, n), ListRules::spaced(e.use)});
    }
    return writes;
}

bool CustomAppList::save(ProfileFile &ini, const QString &imageFilePath, const QString &textFilePath) const
{
    return ini.writeStrings(sectionWrites(imageFilePath, textFilePath));
}
