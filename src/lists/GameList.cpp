#include "lists/GameList.h"

#include "lists/PreviousFilesRules.h"

#include <QStringBuilder>

namespace {
const QString Section = QStringLiteral("Games");
const QString CountKey = QStringLiteral("GameArrayNum");
const QString NameStem = QStringLiteral("GameName");
const QString PathStem = QStringLiteral("GamePath");
const QString FolderStem = QStringLiteral("GameDIRPath");
const QString JoystickStem = QStringLiteral("GameJF");
const QString TransferStem = QStringLiteral("GameUseJF");
}

void GameList::load(const ProfileFile &ini)
{
    const ProfileFile::Section s = ini.readSection(Section);
    m_entries.clear();
    markSaved();
    const QStringList stems{NameStem, PathStem, FolderStem, JoystickStem, TransferStem};
    const QList<int> stored = ListRules::storedEntries(s, CountKey, stems);
    m_entries.reserve(stored.size()); // a hand-edited file may hold many thousands
    for (int n : stored) {
        GameEntry g;
        g.name = s.readNumbered(NameStem, n);
        g.program = s.readNumbered(PathStem, n);
        g.workingFolder = s.readNumbered(FolderStem, n);
        g.joystickFile = s.readNumbered(JoystickStem, n);
        g.transfer = ListRules::toInt(s.readNumberedInt(TransferStem, n, 0));
        m_entries.append(g);
    }
}

QList<ProfileFile::Entry> GameList::sectionWrites() const
{
    using ListRules::key;
    QList<ProfileFile::Entry> writes;
    const auto freed = freedSlots();
    writes.reserve(5 * (qsizetype(freed.size()) + count()) + 1);
    for (int n : freed) {
        for (const QString &stem : {NameStem, PathStem, FolderStem, JoystickStem, TransferStem})
            writes.append({Section, key(stem, n), QString()});
    }
    writes.append({Section, CountKey, ListRules::spaced(count())});
    for (int n = 1; n <= count(); ++n) {
        const GameEntry &g = m_entries[n - 1];
        // The number made once for the game's five keys, each key in one piece: a list of many
        // thousands is written on each pick.
        const QString number = QString::number(n);
        writes.append({Section, NameStem % number, g.name});
        writes.append({Section, PathStem % number, g.program});
        writes.append({Section, FolderStem % number, g.workingFolder});
        writes.append({Section, JoystickStem % number, g.joystickFile});
        writes.append({Section, TransferStem % number, ListRules::spaced(g.transfer)});
    }
    return writes;
}
