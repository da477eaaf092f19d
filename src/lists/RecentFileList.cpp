/*
 * Keeps one recent-file list in memory and turns it into ProfileFile writes for its own section.
 * load reads the list and drops any pending empties, while add and clear change it. sectionWrites
 * builds the writes from the paths and m_emptiedUpTo. save applies them and calls markSaved only
 * when they succeed, so after a failed write the freed keys are still emptied next time.
 */
#include "lists/RecentFileList.h"

#include "lists/PreviousFilesRules.h"

RecentFileList::RecentFileList(QString section, QString countKey, QString pathStem)
    : m_section(std::move(section)), m_countKey(std::move(countKey)), m_stem(std::move(pathStem))
{
}

RecentFileList RecentFileList::joystickFiles()
{
    return RecentFileList(QStringLiteral("PreviousJoystickFiles"), QStringLiteral("JFArrayNum"),
                          QStringLiteral("JFPath"));
}

RecentFileList RecentFileList::macroFiles()
{
    return RecentFileList(QStringLiteral("PreviousMacroFiles"), QStringLiteral("MFArrayNum"),
                          QStringLiteral("MFPath"));
}

void RecentFileList::load(const ProfileFile &ini)
{
    const ProfileFile::Section s = ini.readSection(m_section);
    m_paths.clear();
    m_emptiedUpTo = 0;
    for (int n : ListRules::storedEntries(s, m_countKey, {m_stem}))
        m_paths.append(s.readNumbered(m_stem, n));
}

void RecentFileList::add(const QString &path)
{
    if (!ListRules::storable(path))
        return;
    ListRules::moveToFront(m_paths, path, [&](const QString &p) { return p == path; });
}

void RecentFileList::clear()
{
    // max keeps the reach of an earlier unsaved clear: clearing 5 paths, adding 2 and clearing
    // again still empties keys 1 to 5.
    m_emptiedUpTo = std::max(m_emptiedUpTo, count());
    m_paths.clear();
}

QList<ProfileFile::Entry> RecentFileList::sectionWrites() const
{
    QList<ProfileFile::Entry> writes;
    // Only keys above the new count are written empty here, since keys 1 to count get their paths
    // below.
    for (int n = count() + 1; n <= m_emptiedUpTo; ++n)
        writes.append({m_section, ListRules::key(m_stem, n), QString()});
    writes.append({m_section, m_countKey, ListRules::spaced(count())});
    for (int n = 1; n <= count(); ++n)
        writes.append({m_section, ListRules::key(m_stem, n), m_paths[n - 1]});
    return writes;
}

bool RecentFileList::save(ProfileFile &ini)
{
    if (!ini.writeStrings(sectionWrites()))
        return false;
    markSaved();
    return true;
}
