// libFuzzer target for the menu lists read from Zarn.ini (the two recent-file lists, the games,
// the favourites and the custom applications), read, saved and used as the editor does. Whatever
// the file holds (counts like 999999999, -5 or 2^31, gaps in the numbering, numbers beyond any
// range, captions in any bytes, keys and sections twice or missing):
//   - reading neither crashes nor costs more than the keys present (a huge count makes no entries,
//     allocates nothing and loops over nothing: libFuzzer's -timeout and -malloc_limit_mb see it);
//   - a list holds no more entries than its count and than the file has keys, and a recent-file
//     list no empty path;
//   - each list holds the entries the file holds as the target's own reader (OwnIniReader.h) sees
//     them, so do the file after a save and after a use, with the names where they are plain ASCII;
//   - saving succeeds, reading back gives the same lists, and saving again changes no byte;
//   - a use of a game, favourite or file puts it on top, keeps the list within 30 entries unless
//     it was longer already, and is read back as it is held.
//   scripts/fuzz.sh MenuListsFuzz 300
// runs it for five minutes from the seed files in fuzz/corpus/MenuLists with fuzz/dict/zarn-ini.dict.
//
// Input: the file's bytes, where 0x01 and a byte stand for a piece of the file's vocabulary
// (sections, keys, hostile numbers, odd values), and 0x02, a stem and a count for that many
// numbered keys of the stem; after the first 0x03 come the three uses (see use()).
#include "app/AppState.h"
#include "platform/Dialogs.h"
#include "platform/ProfileFile.h"
#include "settings/PreviousFiles.h"
#include "settings/Settings.h"

#include "OwnIniReader.h"

#include <QFile>
#include <QFileInfo>
#include <QDir>
#include <QTemporaryDir>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {
[[noreturn]] void finding(const char *what)
{
    fprintf(stderr, "finding: %s\n", what);
    abort();
}

const QString &iniPath()
{
    static QTemporaryDir dir(
        (QFileInfo(QStringLiteral("/dev/shm")).isDir() ? QStringLiteral("/dev/shm") : QDir::tempPath())
        + QStringLiteral("/zarn-lists-XXXXXX"));
    static const QString path = dir.path() + QStringLiteral("/Zarn.ini");
    return path;
}

const char *const Pieces[] = {
    "\r\n", "\n", "[Games]\r\n", "[Favourites]\r\n", "[PreviousJoystickFiles]\r\n", "[PreviousMacroFiles]\r\n",
    "[Apps]\r\n", "[games]\r\n", "[Other]\r\n", "GameArrayNum=", "GameName", "GamePath", "GameDIRPath", "GameJF",
    "GameUseJF", "FavArrayNum=", "FavLoadOnStart=", "FavNameToLoad=", "FavName", "FavJFPath", "FavMFPath",
    "JFArrayNum=", "JFPath", "MFArrayNum=", "MFPath", "ImageFilePath=", "TextFilePath=", "CustomAppName",
    "CustomAppPath", "CustomAppUse", "=", "999999999", "-5", "2147483648", "2147483647", "-2147483649",
    "4294967297", "99999999999999999999999", " 30", "31", "0", "00", "1", "2", "7", "29", "100000", "+3", "0x10",
    " -1 ", "\"", "\" padded \"", "  ", "&File", "caf\xe9", "caf\xc3\xa9", "\xef\xbb\xbf", "\xff\xfe", ";", "\t",
    "\x01", "\x02", "\x03",
};
const char *const Stems[] = {"GameName", "GamePath", "GameUseJF", "FavName", "FavMFPath", "JFPath", "MFPath"};

QByteArray fileFrom(const uint8_t *&data, const uint8_t *end)
{
    QByteArray file;
    while (data < end && *data != 0x03) {
        const uint8_t c = *data++;
        if (c == 0x01 && data < end) {
            file += Pieces[*data++ % std::size(Pieces)];
        } else if (c == 0x02 && end - data >= 2) {
            const char *stem = Stems[data[0] % std::size(Stems)];
            const int count = data[1] * 8;
            data += 2;
            for (int n = 1; n <= count; ++n)
                file += stem + QByteArray::number(n) + "=v" + QByteArray::number(n) + "\r\n";
        } else {
            file += char(c);
        }
    }
    if (data < end)
        ++data;
    return file;
}

QString textFrom(const uint8_t *&data, const uint8_t *end)
{
    const int length = data < end ? *data++ % 16 : 0;
    QByteArray bytes;
    for (int i = 0; i < length && data < end; ++i)
        bytes += char(*data++);
    return QString::fromUtf8(bytes);
}

struct Lists {
    QStringList joystickFiles, macroFiles;
    QList<GameEntry> games;
    QList<FavouriteEntry> favourites;
    int loadOnStart = 0;
    QString nameToLoad;
    std::array<CustomAppEntry, 4> apps;
    QString imageFilePath, textFilePath;
    bool operator==(const Lists &) const = default;
};

// As the Editor window's load reads them, into a state that held other lists before.
Lists load()
{
    AppState &a = app();
    a.recentJoystickFiles.add(QStringLiteral("stale"));
    a.games.request({QStringLiteral("stale")});
    a.favourites.request({QStringLiteral("stale")});
    a.customApps.entries[0].name = QStringLiteral("stale");
    GetPreviousFiles();
    GetFavourites();
    GetGames();
    GetCustomApps();
    return {a.recentJoystickFiles.paths(), a.recentMacroFiles.paths(), a.games.entries(), a.favourites.entries(),
            a.favourites.loadOnStart, a.favourites.nameToLoad, a.customApps.entries, a.options.ImageFilePath,
            a.options.TextFilePath};
}

// Every list written as the program writes it.
void saveAll(bool mayFail)
{
    if ((!Settings::write(app().recentJoystickFiles.sectionWrites())
         || !Settings::write(app().recentMacroFiles.sectionWrites()))
        && !mayFail)
        finding("a recent-file list could not be saved");
    SaveFavourites();
    SaveGames();
    SaveApps();
}

QByteArray fileBytes()
{
    QFile f(iniPath());
    if (!f.open(QIODevice::ReadOnly))
        finding("Zarn.ini is gone");
    return f.readAll();
}

// A list read holds no more entries than its count says and the file has keys.
void checkBounds(const ProfileFile &ini, const char *section, const char *countKey, qsizetype size, qsizetype keyLines)
{
    const qint64 count = ini.readInt(QString::fromLatin1(section), QString::fromLatin1(countKey), 0);
    if (size > std::max<qint64>(count, 0) || size > keyLines)
        finding("a list holds more entries than its count or its keys");
}

// The lists held agree with those the target's own reader finds in the file: as many entries,
// and the same first value (name or path) where that is plain ASCII.
void checkAgainstOwnReading(const QByteArray &file, const QStringList &joystickFiles, const QStringList &macroFiles,
                            const QList<GameEntry> &games, const QList<FavouriteEntry> &favourites,
                            const std::array<CustomAppEntry, 4> &apps, const char *when)
{
    const OwnIni::Reader own(file);
    const auto check = [&](const char *section, const char *countKey, const QStringList &stems,
                           const QStringList &held) {
        const OwnIni::Reader::List l =
            own.list(QString::fromLatin1(section), QString::fromLatin1(countKey), stems);
        if (!l.sure)
            return;
        if (l.numbers.size() != held.size()) {
            fprintf(stderr, "[%s]: the file holds %d entries, the list %d\n", section, int(l.numbers.size()),
                    int(held.size()));
            finding(when);
        }
        for (qsizetype i = 0; i < held.size(); ++i) {
            const OwnIni::Reader::Value &v = l.firsts[i];
            if (v.sure && !OwnIni::nonAscii(v.text) && !OwnIni::nonAscii(held[i]) && v.text != held[i]) {
                fprintf(stderr, "[%s] entry %d: the file holds \"%s\", the list \"%s\"\n", section, int(i + 1),
                        qPrintable(v.text), qPrintable(held[i]));
                finding(when);
            }
        }
    };
    QStringList gameNames, favouriteNames;
    for (const GameEntry &g : games)
        gameNames << g.name;
    for (const FavouriteEntry &f : favourites)
        favouriteNames << f.name;
    check("PreviousJoystickFiles", "JFArrayNum", {QStringLiteral("JFPath")}, joystickFiles);
    check("PreviousMacroFiles", "MFArrayNum", {QStringLiteral("MFPath")}, macroFiles);
    check("Games", "GameArrayNum",
          {QStringLiteral("GameName"), QStringLiteral("GamePath"), QStringLiteral("GameDIRPath"),
           QStringLiteral("GameJF"), QStringLiteral("GameUseJF")},
          gameNames);
    check("Favourites", "FavArrayNum",
          {QStringLiteral("FavName"), QStringLiteral("FavJFPath"), QStringLiteral("FavMFPath")}, favouriteNames);
    for (int n = 1; n <= 4; ++n) {
        const auto v = own.value(QStringLiteral("Apps"), QStringLiteral("CustomAppName") + QString::number(n));
        const QString name = v ? v->text : QString();
        if (own.sureOf(QStringLiteral("Apps")) && (!v || v->sure) && !OwnIni::nonAscii(name)
            && !OwnIni::nonAscii(apps[n - 1].name) && name != apps[n - 1].name) {
            fprintf(stderr, "[Apps] CustomAppName%d: the file holds \"%s\", the list \"%s\"\n", n,
                    qPrintable(name), qPrintable(apps[n - 1].name));
            finding(when);
        }
    }
}

bool storable(const QString &s)
{
    return !s.contains(u'\r') && !s.contains(u'\n') && !s.contains(QChar(0));
}

// The list after a use of entry, as the lists' rule has it: known by same(); the top one takes the
// request, one found lower (its last place) moves up, a new one goes on top and pushes the one in
// place 30 out of a list of 30 or more.
template <class T, class Same>
QList<T> afterUse(QList<T> list, const T &entry, Same same)
{
    if (!list.isEmpty() && same(list[0])) {
        list[0] = entry;
        return list;
    }
    for (qsizetype i = list.size() - 1; i >= 1; --i)
        if (same(list[i])) {
            list.removeAt(i);
            list.prepend(entry);
            return list;
        }
    if (list.size() >= 30)
        list.removeAt(29);
    list.prepend(entry);
    return list;
}

// A name for a use: one of the list's (by the input's pick) or a new one from the input. Never
// empty: a document always has a path, and the game and favourite dialogs take no empty name.
template <class T>
QString pickName(const QList<T> &list, const uint8_t *&data, const uint8_t *end,
                 QString (*nameOf)(const T &))
{
    const int pick = data < end ? *data++ : 0;
    if (pick % 2 == 0 && !list.isEmpty())
        return nameOf(list[(pick / 2) % list.size()]);
    const QString text = textFrom(data, end);
    return text.isEmpty() ? QStringLiteral("n") : text;
}

QString gameName(const GameEntry &g) { return g.name; }
QString favouriteName(const FavouriteEntry &f) { return f.name; }
QString pathOf(const QString &p) { return p; }
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static ScriptedDialogs *dialogs = new ScriptedDialogs; // a failed save is told through it
    app().paths.IniFilePath = iniPath();
    dialogs->clear();
    const uint8_t *end = data + size;
    const QByteArray file = fileFrom(data, end);
    {
        QFile f(iniPath());
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(file) != file.size())
            finding("cannot write Zarn.ini");
    }
    const qsizetype keyLines = file.count('=');

    const Lists read = load();
    const ProfileFile ini(iniPath());
    checkBounds(ini, "PreviousJoystickFiles", "JFArrayNum", read.joystickFiles.size(), keyLines);
    checkBounds(ini, "PreviousMacroFiles", "MFArrayNum", read.macroFiles.size(), keyLines);
    checkBounds(ini, "Games", "GameArrayNum", read.games.size(), keyLines);
    checkBounds(ini, "Favourites", "FavArrayNum", read.favourites.size(), keyLines);
    for (const QStringList *l : {&read.joystickFiles, &read.macroFiles})
        if (l->contains(QString()))
            finding("a recent-file list holds an empty path");
    checkAgainstOwnReading(file, read.joystickFiles, read.macroFiles, read.games, read.favourites, read.apps,
                           "the lists read are not those the file holds");

    // A value holding NUL is read up to it, so it saves and reads back as any other.
    saveAll(false);
    const QByteArray saved = fileBytes();
    checkAgainstOwnReading(saved, read.joystickFiles, read.macroFiles, read.games, read.favourites, read.apps,
                           "the file saved does not hold the lists");
    if (load() != read)
        finding("the lists read back are not those saved");
    saveAll(false);
    if (fileBytes() != saved)
        finding("saving the same lists again changed the file");

    // Uses: a recent file, a game and a favourite, each put on top and written at once.
    const QString path = pickName<QString>(read.joystickFiles, data, end, pathOf);
    // A game or favourite picked from its menu comes with its own values; one added, with the input's.
    GameEntry game{pickName<GameEntry>(read.games, data, end, gameName), textFrom(data, end), {}, {},
                   data < end ? int(int8_t(*data++)) : 0};
    for (const GameEntry &g : read.games)
        if (g.name == game.name) {
            game = g;
            break;
        }
    FavouriteEntry favourite{pickName<FavouriteEntry>(read.favourites, data, end, favouriteName),
                             textFrom(data, end), textFrom(data, end)};
    for (const FavouriteEntry &f : read.favourites)
        if (f.name == favourite.name) {
            favourite = f;
            break;
        }
    Lists used = read;
    if (storable(path))
        used.joystickFiles = afterUse<QString>(read.joystickFiles, path, [&](const QString &p) { return p == path; });
    if (storable(game.name) && storable(game.program))
        used.games = afterUse<GameEntry>(read.games, game, [&](const GameEntry &g) { return g.name == game.name; });
    if (storable(favourite.name) && storable(favourite.joystickFile) && storable(favourite.macroFile))
        used.favourites = afterUse<FavouriteEntry>(read.favourites, favourite,
                                                   [&](const FavouriteEntry &f) { return f.name == favourite.name; });
    UpdateRecentJFMenuList(path);
    UpdateGamesMenu(game);
    UpdateFavouritesMenu(favourite);
    const AppState &a = app();
    if (a.recentJoystickFiles.paths() != used.joystickFiles || a.games.entries() != used.games
        || a.favourites.entries() != used.favourites)
        finding("a use did not put the entry on top as the rule has it");
    checkAgainstOwnReading(fileBytes(), used.joystickFiles, used.macroFiles, used.games, used.favourites, used.apps,
                           "the file after a use does not hold the lists");
    if (load() != used)
        finding("the lists read back after a use are not those held");
    if (!dialogs->messages().isEmpty())
        finding(qPrintable(QStringLiteral("a save failed: ") + dialogs->messages().join(u'|')));
    return 0;
}
