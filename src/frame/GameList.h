// The games of the Games menu, most recently added or started first, at most 30 after an insertion.
// Zarn.ini [Games] holds them as GameArrayNum and the numbered keys GameName, GamePath,
// GameDIRPath, GameJF and GameUseJF; the Launcher reads the same keys.
#pragma once
#include "platform/ProfileFile.h"
#include "shared/ListEntries.h"

#include <QList>

class GameList {
public:
    const QList<GameEntry> &entries() const { return m_entries; }
    int count() const { return int(m_entries.size()); }
    bool isEmpty() const { return m_entries.isEmpty(); }
    // Whether a game of exactly this name is listed.
    bool contains(const QString &name) const;

    // Replaces the list with the one in the file; a missing section is an empty list.
    void load(const ProfileFile &ini);
    // A game added or started: the game of that name (compared exactly) moves to the top, or a new
    // one is put there, and takes every value of the request.
    void request(const GameEntry &game);
    // Takes entry index (from 0) out; the later ones move up. The next save writes the keys of the
    // slot that falls away (the old last number) as empty.
    void removeAt(int index);
    // Direct edits (the preferences' games page); bounds are checked.
    void setEntry(int index, const GameEntry &game);
    // The writes that bring the section up to date: the freed slots' keys empty, the count (" 3"),
    // then each game's five keys.
    QList<ProfileFile::Entry> sectionWrites() const;
    // After those writes succeeded.
    void markSaved() { m_emptiedUpTo = 0; }
    // Both in one: writes the section to ini.
    bool save(ProfileFile &ini);

private:
    QList<GameEntry> m_entries;
    int m_emptiedUpTo = 0;
};
