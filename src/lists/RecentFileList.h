// One list of recently used files (joystick files or macro files), most recent first, at most 30
// after an insertion. Zarn.ini holds it in its own section as a count key and numbered path keys.
// Paths keep their letter case and are compared exactly: on Linux another case is another file.
#pragma once
#include "platform/ProfileFile.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <algorithm>

class RecentFileList {
public:
    RecentFileList(QString section, QString countKey, QString pathStem);
    // [PreviousJoystickFiles] JFArrayNum, JFPath1, JFPath2, ...
    static RecentFileList joystickFiles();
    // [PreviousMacroFiles] MFArrayNum, MFPath1, MFPath2, ...
    static RecentFileList macroFiles();

    const QStringList &paths() const { return m_paths; }
    int count() const { return int(m_paths.size()); }
    bool isEmpty() const { return m_paths.isEmpty(); }
    bool contains(const QString &path) const { return m_paths.contains(path); }

    // Replaces the list with the one in the file; a missing section is an empty list.
    void load(const ProfileFile &ini);
    // Puts path at the top (moving it there when it is listed already). A path that Zarn.ini can't
    // hold (a line break in a file name) is not listed.
    void add(const QString &path);
    // Empties the list; the next save writes every key it held as empty and the count as " 0".
    void clear();
    // The writes that bring the section up to date: the keys a clear emptied, the count (" 3")
    // and every path; markSaved() once they succeeded.
    QList<ProfileFile::Entry> sectionWrites() const;
    void markSaved() { m_emptiedUpTo = 0; }
    // The keys a clear emptied that the file still holds: markSaved() was early, the writes failed.
    int emptiedUpTo() const { return m_emptiedUpTo; }
    void markUnsaved(int emptiedUpTo) { m_emptiedUpTo = std::max(m_emptiedUpTo, emptiedUpTo); }
    // Both in one: writes the section to ini.
    bool save(ProfileFile &ini);

    const QString &section() const { return m_section; }

private:
    QString m_section;
    QString m_countKey;
    QString m_stem;
    QStringList m_paths;
    int m_emptiedUpTo = 0; // keys 1 to this number are written empty by the next save
};
