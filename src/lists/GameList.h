// The games of the Games menu, most recently added or started first, at most 30 after an insertion.
// Zarn.ini [Games] holds them as GameArrayNum and the numbered keys GameName, GamePath,
// GameDIRPath, GameJF and GameUseJF; the Launcher reads the same keys.
#pragma once
#include "lists/PreviousFilesRules.h"
#include "platform/ProfileFile.h"
#include "shared/ListEntries.h"

#include <array>
#include <vector>

class GameList : public NamedList<GameList, GameEntry> {
public:
    // Replaces the list with the one in the file; a missing section is an empty list.
    void load(const ProfileFile &ini);
    // The writes that bring the section up to date: the freed slots' keys empty, the count (" 3"),
    // then each game's five keys.
    QList<ProfileFile::Entry> sectionWrites() const;

private:
    // The five keys of each number written so far, made once: a list of many thousands writes
    // them all again on each pick, and a string per key each time costs more than the rewrite.
    mutable std::vector<std::array<QString, 5>> m_keys;
    // The last writes, their room reused by the next: fresh memory the size of a long list is slow.
    mutable QList<ProfileFile::Entry> m_writes;
};
