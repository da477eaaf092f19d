// The favourites of the Favourites menu (named pairs of a joystick file and a macro file), most
// recently used first, at most 30 after an insertion, with the favourite opened at start-up.
// Zarn.ini [Favourites] holds FavArrayNum, FavLoadOnStart, FavNameToLoad and the numbered keys
// FavName, FavJFPath and FavMFPath. Paths keep their letter case.
#pragma once
#include "lists/PreviousFilesRules.h"
#include "platform/ProfileFile.h"
#include "shared/ListEntries.h"

class FavouriteList : public NamedList<FavouriteList, FavouriteEntry> {
public:
    // The start-up favourite: opened when the program starts while loadOnStart is 1.
    int loadOnStart = 0;
    QString nameToLoad;

    // Replaces the list and the start-up favourite with those in the file.
    void load(const ProfileFile &ini);
    // As for any named list; removing the start-up favourite also clears the start-up choice.
    void removeAt(int index);
    // The writes that bring the section up to date: the freed slots' keys empty, the count and the
    // start-up keys, then each favourite's three keys.
    QList<ProfileFile::Entry> sectionWrites() const;
};
