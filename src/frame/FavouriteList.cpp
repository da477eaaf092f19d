/*
 * Keeps the favourites in memory and turns them to and from the profile file's [Favourites]
 * section. load replaces the list and the start-up choice from the file; request, removeAt and
 * setEntry edit them; sectionWrites produces the writes that save applies. m_emptiedUpTo remembers
 * the highest count held before removals, so the next save blanks the slots past the new count,
 * and markSaved clears it only after a successful write.
 */
#include "frame/FavouriteList.h"

#include "frame/PreviousFilesRules.h"

namespace {
const QString Section = QStringLiteral("Favourites");
const QString CountKey = QStringLiteral("FavArrayNum");
const QString LoadOnStartKey = QStringLiteral("FavLoadOnStart");
const QString NameToLoadKey = QStringLiteral("FavNameToLoad");
const QString NameStem = QStringLiteral("FavName");
const QString JoystickStem = QStringLiteral("FavJFPath");
const QString MacroStem = QStringLiteral("FavMFPath");

// A favourite is accepted only if its name and both paths pass ListRules::storable; request and
// setEntry silently ignore it otherwise.
bool storable(const FavouriteEntry &f)
{
    return ListRules::storable(f.name) && ListRules::storable(f.joystickFile)
        && ListRules::storable(f.macroFile);
}
}

bool FavouriteList::contains(const QString &name) const
{
    for (const FavouriteEntry &f : m_entries) {
        if (f.name == name)
            return true;
    }
    return false;
}

void FavouriteList::load(const ProfileFile &ini)
{
    using ListRules::key;
    const ProfileFile::Section s = ini.readSection(Section);
    m_entries.clear();
    // Pending blank slots from earlier removals are dropped, since the list now matches the file.
    m_emptiedUpTo = 0;
    loadOnStart = ListRules::toInt(s.readInt(LoadOnStartKey, 0));
    nameToLoad = s.readString(NameToLoadKey);
    for (int n : ListRules::storedEntries(s, CountKey, {NameStem, JoystickStem, MacroStem})) {
        m_entries.append({s.readString(key(NameStem, n)), s.readString(key(JoystickStem, n)),
                          s.readString(key(MacroStem, n))});
    }
}

void FavouriteList::request(const FavouriteEntry &favourite)
{
    if (!storable(favourite))
        return;
    ListRules::moveToFront(m_entries, favourite,
                           [&](const FavouriteEntry &f) { return f.name == favourite.name; });
}

void FavouriteList::removeAt(int index)
{
    if (index < 0 || index >= count())
        return;
    // An exact name match: removing the start-up favourite turns loading at start off.
    if (m_entries[index].name == nameToLoad) {
        loadOnStart = 0;
        nameToLoad.clear();
    }
    // The highest count seen before a removal is kept: removing twice from five entries leaves 5
    // here with 3 entries, so the next save blanks slots 4 and 5.
    m_emptiedUpTo = std::max(m_emptiedUpTo, count());
    m_entries.removeAt(index);
}

void FavouriteList::setEntry(int index, const FavouriteEntry &favourite)
{
    if (index >= 0 && index < count() && storable(favourite))
        m_entries[index] = favourite;
}

QList<ProfileFile::Entry> FavouriteList::sectionWrites() const
{
    using ListRules::key;
    QList<ProfileFile::Entry> writes;
    for (int n = count() + 1; n <= m_emptiedUpTo; ++n) {
        for (const QString &stem : {NameStem, JoystickStem, MacroStem})
            writes.append({Section, key(stem, n), QString()});
    }
    writes.append({Section, CountKey, ListRules::spaced(count())});
    writes.append({Section, LoadOnStartKey, ListRules::spaced(loadOnStart)});
    // A start-up name that isn't storable is written as empty.
    writes.append({Section, NameToLoadKey, ListRules::storable(nameToLoad) ? nameToLoad : QString()});
    for (int n = 1; n <= count(); ++n) {
        const FavouriteEntry &f = m_entries[n - 1];
        writes.append({Section, key(NameStem, n), f.name});
        writes.append({Section, key(JoystickStem, n), f.joystickFile});
        writes.append({Section, key(MacroStem, n), f.macroFile});
    }
    return writes;
}

bool FavouriteList::save(ProfileFile &ini)
{
    // On failure m_emptiedUpTo stays set, so the blank slots are written again next time.
    if (!ini.writeStrings(sectionWrites()))
        return false;
    markSaved();
    return true;
}
