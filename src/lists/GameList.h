// The games of the Games menu, most recently added or started first, at most 30 after an insertion.
// Zarn.ini [Games] holds them as GameArrayNum and the numbered keys GameName, GamePath,
// GameDIRPath, GameJF and GameUseJF; the Launcher reads the same keys.
#pragma once
#include "lists/PreviousFilesRules.h"
#include "platform/ProfileFile.h"
#include "shared/ListEntries.h"


class GameList : public NamedList<GameList, GameEntry> {
public:
    // Replaces the list with the one in the file; a missing section is an empty list.
    void load(const ProfileFile &ini);
    // The writes that bring the section up to date: the freed slots' keys empty, the count (" 3"),
    // then each game's five keys.
    QList<ProfileFile::Entry> sectionWrites() const;
    // The same writes made one at a time, for a write while the list lives: a list of many
    // thousands is written without a string per key.
    ProfileFile::Entries sectionEntries() const;
    // As the list's own, and a list that shrank far gives back the room it no longer needs.
    void removeAt(int index);
};
