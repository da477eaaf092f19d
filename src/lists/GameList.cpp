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
    QList<ProfileFile::Entry> &writes = m_writes;
    writes.clear();
    const auto freed = freedSlots();
    writes.reserve(5 * (qsizetype(freed.size()) + count()) + 1);
    for (int n : freed) {
        for (const QString &stem : {NameStem, PathStem, FolderStem, JoystickStem, TransferStem})
            writes.append({Section, key(stem, n), QString()});
    }
    writes.append({Section, CountKey, ListRules::spaced(count())});
    const std::array<QString, 5> stems{NameStem, PathStem, FolderStem, JoystickStem, TransferStem};
    while (qsizetype(m_keys.size()) < count()) {
        const QString number = QString::number(m_keys.size() + 1);
        std::array<QString, 5> &keys = m_keys.emplace_back();
        for (size_t k = 0; k < stems.size(); ++k)
            keys[k] = stems[k] % number;
    }
    // The transfer values are nearly all small: those are shared, not made for each game.
    static const std::array<QString, 10> smallSpaced = [] {
        std::array<QString, 10> spaced;
        for (int i = 0; i < 10; ++i)
            spaced[size_t(i)] = ListRules::spaced(i);
        return spaced;
    }();
    for (int n = 1; n <= count(); ++n) {
        const GameEntry &g = m_entries[n - 1];
        const std::array<QString, 5> &keys = m_keys[size_t(n - 1)];
        writes.append({Section, keys[0], g.name});
        writes.append({Section, keys[1], g.program});
        writes.append({Section, keys[2], g.workingFolder});
        writes.append({Section, keys[3], g.joystickFile});
        writes.append({Section, keys[4],
                       g.transfer >= 0 && g.transfer < 10 ? smallSpaced[size_t(g.transfer)] : ListRules::spaced(g.transfer)});
    }
    return writes;
}
