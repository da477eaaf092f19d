/*
 * Loads the Favourites section into the list and builds the writes that replace it, keeping the
 * start-up favourite in step with removals.
 */
#include "lists/FavouriteList.h"

#include "lists/PreviousFilesRules.h"

namespace {
const QString Section = QStringLiteral("Favourites");
const QString CountKey = QStringLiteral("FavArrayNum");
const QString LoadOnStartKey = QStringLiteral("FavLoadOnStart");
const QString NameToLoadKey = QStringLiteral("FavNameToLoad");
const QString NameStem = QStringLiteral("FavName");
const QString JoystickStem = QStringLiteral("FavJFPath");
const QString MacroStem = QStringLiteral("FavMFPath");
}

void FavouriteList::load(const ProfileFile &ini)
{
    const ProfileFile::Section s = ini.readSection(Section);
    m_entries.clear();
    markSaved();
    loadOnStart = ListRules::toInt(s.readInt(LoadOnStartKey, 0));
    nameToLoad = s.readString(NameToLoadKey);
    // Favourites are appended in the order storedEntries yields their numbers, each read from its
    // three numbered keys.
    for (int n : ListRules::storedEntries(s, CountKey, {NameStem, JoystickStem, MacroStem})) {
        m_entries.append({s.readNumbered(NameStem, n), s.readNumbered(JoystickStem, n),
                          s.readNumbered(MacroStem, n)});
    }
}

void FavouriteList::removeAt(int index)
{
    // An out-of-range index is ignored before anything changes.
    if (index < 0 || index >= count())
        return;
    // The name match is exact and case-sensitive; with duplicate names, removing any of them
    // clears the start-up choice.
    if (m_entries[index].name == nameToLoad) {
        loadOnStart = 0;
        nameToLoad.clear();
    }
    NamedList::removeAt(index);
}

QList<ProfileFile::Entry> FavouriteList::sectionWrites() const
{
    using ListRules::key;
    QList<ProfileFile::Entry> writes;
    // Freed slots come first, each blanking its three keys, so entries left past the new count are
    // emptied.
    for (int n : freedSlots()) {
        for (const QString &stem : {NameStem, JoystickStem, MacroStem})
            writes.append({Section, key(stem, n), QString()});
    }
    writes.append({Section, CountKey, ListRules::spaced(count())});
    writes.append({Section, LoadOnStartKey, ListRules::spaced(loadOnStart)});
    writes.append({Section, NameToLoadKey, ListRules::storable(nameToLoad) ? nameToLoad : QString()});
    // Three favourites and freed slot 4 give 3 + 3 + 9 = 15 writes; only nameToLoad passes the
    // storable check here.
    for (int n = 1; n <= count(); ++n) {
        const FavouriteEntry &f = m_entries[n - 1];
        writes.append({Section, key(NameStem, n), f.name});
        writes.append({Section, key(JoystickStem, n), f.joystickFile});
        writes.append({Section, key(MacroStem, n), f.macroFile});
    }
    return writes;
}
