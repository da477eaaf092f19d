/*
 * Keeps the Games section as a list of entries: load reads it, removeAt trims spare room, and
 * sectionEntries describes the section's writes lazily, building one entry per index on demand,
 * which sectionWrites turns into a plain list.
 */
#include "lists/GameList.h"

#include "lists/PreviousFilesRules.h"


#include <algorithm>
#include <array>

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
    m_entries = {}; // the room of a longer list before goes with it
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
        // A missing transfer flag reads as 0.
        g.transfer = ListRules::toInt(s.readNumberedInt(TransferStem, n, 0));
        m_entries.append(g);
    }
}

void GameList::removeAt(int index)
{
    NamedList::removeAt(index);
    // Squeezes only when room far exceeds use: size 100 with capacity 300 (over 264) is squeezed,
    // while capacity 250 is not.
    if (m_entries.capacity() > 2 * m_entries.size() + 64)
        m_entries.squeeze();
}

namespace {
const std::array<const QString *, 5> Stems{&NameStem, &PathStem, &FolderStem, &JoystickStem, &TransferStem};

// stem + number into key, in the room key already holds.
void setNumberedKey(QString &key, const QString &stem, int number)
{
    char16_t digits[12];
    int size = 0;
    // Digits come out least significant first; the size == 0 test makes 0 still yield "0". For
    // example, 12 gives '2','1', which are written back reversed as stem + "12".
    for (unsigned n = unsigned(number); n > 0 || size == 0; n /= 10)
        digits[size++] = char16_t(u'0' + n % 10);
    // Resizing and then writing through data() reuses key's own buffer when it is large enough.
    key.resize(stem.size() + size);
    QChar *out = key.data();
    std::copy(stem.cbegin(), stem.cend(), out);
    out += stem.size();
    while (size > 0)
        *out++ = QChar(digits[--size]);
}
}

ProfileFile::Entries GameList::sectionEntries() const
{
    // The transfer values are nearly all small: those are shared, not made for each game.
    static const std::array<QString, 10> smallSpaced = [] {
        std::array<QString, 10> spaced;
        for (int i = 0; i < 10; ++i)
            spaced[size_t(i)] = ListRules::spaced(i);
        return spaced;
    }();
    const QList<int> freed = freedSlots();
    const qsizetype freedWrites = 5 * freed.size();
    // Layout: 5 empty writes per freed slot, the count, then 5 per game in Stems order. Two games
    // and freed slot 3 give 16: i 0 to 4 blank GameName3 to GameUseJF3, i 5 is GameArrayNum, and i
    // 15 has at 9, giving game index 1 and GameUseJF2. The callback captures this, so the list
    // must outlive the result.
    return {freedWrites + 1 + 5 * qsizetype(count()), [this, freed, freedWrites](qsizetype i, ProfileFile::Entry &e) {
                e.section = Section;
                if (i < freedWrites) {
                    setNumberedKey(e.key, *Stems[size_t(i % 5)], freed[i / 5]);
                    e.value = QString();
                    return;
                }
                if (i == freedWrites) {
                    e.key = CountKey;
                    e.value = ListRules::spaced(count());
                    return;
                }
                const qsizetype at = i - freedWrites - 1;
                const GameEntry &g = m_entries[at / 5];
                // The order of Stems matches the switch below: 0 name, 1 program, 2 folder, 3
                // joystick, 4 transfer.
                setNumberedKey(e.key, *Stems[size_t(at % 5)], int(at / 5) + 1);
                switch (at % 5) {
                case 0: e.value = g.name; break;
                case 1: e.value = g.program; break;
                case 2: e.value = g.workingFolder; break;
                case 3: e.value = g.joystickFile; break;
                default:
                    e.value = g.transfer >= 0 && g.transfer < 10 ? smallSpaced[size_t(g.transfer)]
                                                                 : ListRules::spaced(g.transfer);
                }
            },
            true}; // the freed slots' numbers are above the list's
}

QList<ProfileFile::Entry> GameList::sectionWrites() const
{
    const ProfileFile::Entries entries = sectionEntries();
    QList<ProfileFile::Entry> writes;
    writes.reserve(entries.count);
    // Each index is built through the callback into a fresh entry and moved into the list.
    for (qsizetype i = 0; i < entries.count; ++i) {
        ProfileFile::Entry e;
        entries.at(i, e);
        writes.append(std::move(e));
    }
    return writes;
}
