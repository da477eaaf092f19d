// The favourites of the Favourites menu (named pairs of a joystick file and a macro file), most
// recently used first, at most 30 after an insertion, with the favourite opened at start-up.
// Zarn.ini [Favourites] holds FavArrayNum, FavLoadOnStart, FavNameToLoad and the numbered keys
// FavName, FavJFPath and FavMFPath. Paths keep their letter case.
#pragma once
#include "platform/ProfileFile.h"
#include "shared/ListEntries.h"

#include <QList>

class FavouriteList {
public:
    const QList<FavouriteEntry> &entries() const { return m_entries; }
    int count() const { return int(m_entries.size()); }
    bool isEmpty() const { return m_entries.isEmpty(); }
    // Whether a favourite of exactly this name is listed.
    bool contains(const QString &name) const;

    // The start-up favourite: opened when the program starts while loadOnStart is 1.
    int loadOnStart = 0;
    QString nameToLoad;

    // Replaces the list and the start-up favourite with those in the file.
    void load(const ProfileFile &ini);
    // A favourite used or added: the favourite of that name (compared exactly) moves to the top, or
    // a new one is put there, and takes the request's files.
    void request(const FavouriteEntry &favourite);
    // Takes entry index (from 0) out; the later ones move up. Removing the start-up favourite
    // clears the start-up choice. The next save writes the freed slot's keys as empty.
    void removeAt(int index);
    // Direct edits (the preferences' favourites page); bounds are checked.
    void setEntry(int index, const FavouriteEntry &favourite);
    // The writes that bring the section up to date: the freed slots' keys empty, the count and the
    // start-up keys, then each favourite's three keys.
    QList<ProfileFile::Entry> sectionWrites() const;
    // After those writes succeeded.
    void markSaved() { m_emptiedUpTo = 0; }
    // Both in one: writes the section to ini.
    bool save(ProfileFile &ini);

private:
    QList<FavouriteEntry> m_entries;
    int m_emptiedUpTo = 0;
};
