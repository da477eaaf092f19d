/*
 * Reads and writes Zarn.ini for the rest of the program and tells the user when a write fails.
 * Each synchronous write goes through Settings::write, which shows a busy state, calls the write
 * watcher, writes through ProfileFile and then updates the shared last-error state; writeLater
 * does the same when the disk answers. A failure message is shown once until a write succeeds
 * again. Typed keys become text entries through entry, the option set is read section by section
 * and written in one call with values holding line breaks refused, and ConvertWholeNumber reads
 * the colour scheme's numbers with rounding.
 */
#include "settings/Settings.h"

#include "app/ErrorTraceLog.h"
#include "platform/Dialogs.h"
#include "platform/ProgramFolder.h"
#include "app/AppState.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <limits>

namespace {
using SettingsKeys::Colours;

// Read back through Settings::lastError after a failed write; each success clears it.
QString &lastWriteError()
{
    static QString error;
    return error;
}

int &lastWriteSystemError()
{
    static int number = 0;
    return number;
}

// The message shown last; the same failure is not shown again until a write succeeds.
QString &lastShownError()
{
    static QString shown;
    return shown;
}

// Values from the file are 64-bit; out-of-range ones saturate, so 3000000000 becomes 2147483647.
int clampToInt(qint64 v)
{
    return int(std::clamp<qint64>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

bool holdsBreak(const QString &s)
{
    // Any CR, LF or NUL in a value counts; optionSetNow refuses such values.
    return s.contains(u'\r') || s.contains(u'\n') || s.contains(QChar(0));
}

void writeFailed(const QString &error, int systemError)
{
    // The error is stored even when no message follows, so lastError reports the latest failure.
    lastWriteError() = error;
    lastWriteSystemError() = systemError;
    // A program folder that could not be made was told at the start, and is why this failed.
    if (lastShownError() == error || (ProgramFolder::makeFailure() && !QFileInfo(Settings::iniPath()).absoluteDir().exists()))
        return;
    // Remembered before showing, so repeated failures with this same message stay silent until
    // writeSucceeded clears it.
    lastShownError() = error;
    Dialogs::instance().message(
        nullptr,
        QStringLiteral("Zarn couldn't save its settings.\n\n%1\n\nThe settings file was left as it was, so "
                       "the changes just made will be lost when Zarn closes.")
            .arg(error),
        MsgButtons::OK, MsgIcon::Exclamation, QStringLiteral("Zarn"));
}

void writeSucceeded()
{
    // A success resets all three, so the next failure is shown even if its message matches the
    // last one.
    lastWriteError().clear();
    lastWriteSystemError() = 0;
    lastShownError().clear();
}

ProfileFile::Entry text(const QString &section, const QString &key, const QString &value)
{
    return {section, key, value};
}


// Reads a key through the colour conversion; on failure the variable keeps its value and the
// failure is recorded.
template <typename T>
void readConverted(const ProfileFile::Section &colours, const QString &key, const QString &def, qint64 min,
                   qint64 max, T *target)
{
    // A missing key yields def, which then passes through the same conversion and range.
    const QString raw = colours.readString(key, def);
    qint64 v = 0;
    // In range: the rounded value is stored, narrowed to the target's type.
    if (ConvertWholeNumber(raw, min, max, &v)) {
        *target = T(v);
        return;
    }
    // The second read with wide bounds only tells an out-of-range number (Overflow) from text that
    // is no number (Type mismatch); its value is dropped and the target is left untouched.
    qint64 unbounded = 0;
    const bool isNumber = ConvertWholeNumber(raw, std::numeric_limits<qint64>::min() / 2,
                                             std::numeric_limits<qint64>::max() / 2, &unbounded);
    RecordError(QStringLiteral("MODULE GetColours"), isNumber ? ErrNo::Overflow : ErrNo::TypeMismatch,
                isNumber ? QStringLiteral("Overflow") : QStringLiteral("Type mismatch"));
}
}

QString Settings::formatNumber(qint64 value, NumberForm form)
{
    // The blank goes only before non-negative numbers: 5 gives " 5", -5 gives "-5".
    if (form == NumberForm::Spaced && value >= 0)
        return u' ' + QString::number(value);
    return QString::number(value);
}

AppPaths Settings::pathsFor(const QString &programFolder)
{
    QString folder = programFolder;
    // The folder may come with or without its closing slash; "/opt/z" and "/opt/z/" give the same
    // paths.
    if (!folder.endsWith(u'/'))
        folder += u'/';
    AppPaths p;
    p.IniFilePath = folder + QStringLiteral("Zarn.ini");
    p.RtfPath = folder + QStringLiteral("Rtf/");
    p.BackupPath = folder + QStringLiteral("Backup/");
    return p;
}

QString Settings::iniPath()
{
    const QString &p = app().paths.IniFilePath;
    return p.isEmpty() ? ProgramFolder::file(QStringLiteral("Zarn.ini")) : p;
}

QString Settings::readText(const QString &section, const QString &key, const QString &def)
{
    return ProfileFile(iniPath()).readString(section, key, def);
}

int Settings::readInt(const QString &section, const QString &key, int def)
{
    // Each call reads the file anew; GetOptions instead reads each section once for many keys.
    return clampToInt(ProfileFile(iniPath()).readInt(section, key, def));
}

bool Settings::hasKey(const QString &section, const QString &key)
{
    return ProfileFile(iniPath()).hasKey(section, key);
}

namespace {
std::function<void()> &writeWatcher()
{
    static std::function<void()> watcher;
    return watcher;
}
}

void Settings::watchWrites(std::function<void()> watcher)
{
    writeWatcher() = std::move(watcher);
}

namespace {
std::function<void(bool)> &busyShower()
{
    static std::function<void(bool)> busy;
    return busy;
}

class BusyWhileWriting {
public:
    BusyWhileWriting() : m_busy(busyShower())
    {
        // The shower is copied at construction, so the start and the end of busy go to the same
        // one even if whileWriting replaces it meanwhile.
        if (m_busy)
            m_busy(true);
    }
    ~BusyWhileWriting()
    {
        if (m_busy)
            m_busy(false);
    }
    BusyWhileWriting(const BusyWhileWriting &) = delete;
    BusyWhileWriting &operator=(const BusyWhileWriting &) = delete;

private:
    const std::function<void(bool)> m_busy;
};
}

void Settings::whileWriting(std::function<void(bool busy)> busy)
{
    busyShower() = std::move(busy);
}

bool Settings::write(const QList<ProfileFile::Entry> &entries)
{
    // The filler reads entries by reference, so the Entries built here are good only while this
    // call runs.
    return write(ProfileFile::Entries{entries.size(), [&entries](qsizetype i, ProfileFile::Entry &e) { e = entries[i]; }});
}

bool Settings::write(const ProfileFile::Entries &entries)
{
    // The guard signals busy before the watcher and the write, and its destructor ends busy on
    // either return.
    const BusyWhileWriting busy;
    if (writeWatcher())
        writeWatcher()();
    ProfileFile file(iniPath());
    // On failure the file's own error text and system error number become the shared last error.
    if (!file.writeStrings(entries)) {
        writeFailed(file.lastError(), file.lastSystemError());
        return false;
    }
    writeSucceeded();
    return true;
}

void Settings::writeLater(const QList<ProfileFile::Entry> &entries,
                          std::function<void(const QString &error, int systemError)> failed)
{
    // The path is taken now, so the answer is compared with whichever file is current when the
    // disk answers.
    const QString path = iniPath();
    ProfileFile::writeStringsLater(path, entries, [path, failed = std::move(failed)](const QString &error, int systemError) {
        if (path != iniPath())
            return; // the settings moved to another file meanwhile: nothing of this one is told
        if (error.isEmpty()) {
            writeSucceeded();
            return;
        }
        // writeFailed comes before the caller's callback, so Settings::lastError already holds
        // this error inside it.
        writeFailed(error, systemError);
        if (failed)
            failed(error, systemError);
    });
}

bool Settings::writeText(const QString &section, const QString &key, const QString &value)
{
    return write({text(section, key, value)});
}

ProfileFile::Entry Settings::numberEntry(const QString &section, const QString &key, qint64 value, NumberForm form)
{
    return {section, key, formatNumber(value, form)};
}

bool Settings::writeNumber(const QString &section, const QString &key, qint64 value, NumberForm form)
{
    return write({numberEntry(section, key, value, form)});
}

QString Settings::read(const SettingKey &key)
{
    return readText(key.section, key.key, key.def);
}

int Settings::readNumber(const SettingKey &key)
{
    return readInt(key.section, key.key, key.defNumber());
}

int Settings::readNumber(const SettingKey &key, int def)
{
    return readInt(key.section, key.key, def);
}

bool Settings::hasKey(const SettingKey &key)
{
    return hasKey(key.section, key.key);
}

ProfileFile::Entry Settings::entry(const SettingKey &key, const QString &value)
{
    return {key.section, key.key, value};
}

ProfileFile::Entry Settings::entry(const SettingKey &key, qint64 value)
{
    switch (key.form) {
    case KeyForm::Spaced: return numberEntry(key.section, key.key, value, NumberForm::Spaced);
    // Any non-zero value is written as -1 and zero as 0: 1 and 7 both give "-1".
    case KeyForm::TrueFalse: return {key.section, key.key, value != 0 ? QStringLiteral("-1") : QStringLiteral("0")};
    case KeyForm::Plain:
    case KeyForm::Text: break;
    }
    return numberEntry(key.section, key.key, value, NumberForm::Plain);
}

bool Settings::write(const SettingKey &key, qint64 value)
{
    return write({entry(key, value)});
}

bool Settings::write(const SettingKey &key, const QString &value)
{
    return write({entry(key, value)});
}

QString Settings::lastError()
{
    return lastWriteError();
}

int Settings::lastSystemError()
{
    return lastWriteSystemError();
}

void GetOptions()
{
    AppState &s = app();
    Options &o = s.options;
    // One pass over the file per section; the reads are those of readText and readInt.
    const ProfileFile file(Settings::iniPath());
    QHash<QString, ProfileFile::Section> sections;
    for (const OptionKey &k : optionSet()) {
        // Each section is read from the file once and kept under its name as given.
        auto it = sections.find(k.key.section);
        if (it == sections.end())
            it = sections.insert(k.key.section, file.readSection(k.key.section));
        // An option key carries either a text or a number accessor; text is checked first.
        if (k.text)
            *k.text(s) = it->readString(k.key.key, k.key.def);
        else
            *k.number(s) = clampToInt(it->readInt(k.key.key, k.key.defNumber()));
    }
    // Aggressive focus keeps the Composer and Tarvo on top.
    if (o.AllowAggressiveFocus == 1) {
        // Set after all reads, so it overrides whatever the file held for these two options.
        o.TarvoOnTop = 1;
        o.CompOnTop = 1;
    }
}

OptionSetWrite optionSetNow()
{
    AppState &s = app();
    OptionSetWrite set;
    for (const OptionKey &k : optionSet()) {
        // Keys not marked saved are read by GetOptions but never written.
        if (!k.saved)
            continue;
        // The typed entry overload gives each key its form, so TrueFalse keys come out as -1 or 0.
        const ProfileFile::Entry e = k.text ? Settings::entry(k.key, *k.text(s)) : Settings::entry(k.key, *k.number(s));
        // A value with a line break would plant keys: it keeps its old value, the rest is written.
        if (holdsBreak(e.value))
            set.refused << e.key;
        else
            set.entries << e;
    }
    return set;
}

std::optional<QString> OptionSetWrite::value(const SettingKey &key) const
{
    // Section and key match without regard to case; the first matching entry wins.
    for (const ProfileFile::Entry &e : entries)
        if (e.section.compare(key.section, Qt::CaseInsensitive) == 0 && e.key.compare(key.key, Qt::CaseInsensitive) == 0)
            return e.value;
    return std::nullopt;
}

namespace {
const QString &saveOptionsLabel()
{
    static const QString label = QStringLiteral("MODULE SaveOptions");
    return label;
}

// The keys refused for a line break are recorded and told; false when there were any.
bool tellRefused(const OptionSetWrite &set, bool tell)
{
    if (set.refused.isEmpty())
        return true;
    const QString error = QStringLiteral("A setting may not hold a line break, so %1 kept its old value.")
                              .arg(set.refused.join(QStringLiteral(", ")));
    RecordError(saveOptionsLabel(), ErrNo::InvalidCall, error, 0);
    // The refusal is shown through writeFailed, like a write failure, once per message.
    if (tell)
        writeFailed(error, 0);
    return false;
}
}

bool SaveOptions()
{
    const OptionSetWrite set = optionSetNow();
    // The accepted entries are written even when some were refused.
    bool ok = Settings::write(set.entries);
    if (!ok)
        RecordError(saveOptionsLabel(), ErrNo::FileAccess, Settings::lastError(), Settings::lastSystemError());
    // tellRefused runs first in every case, so refusals are always recorded, and it is passed ok,
    // so after a failed write no second message follows. One refused key with a good write records
    // and shows the refusal and returns false.
    return tellRefused(set, ok) && ok;
}

void SaveOptionsLater(const OptionSetWrite &set)
{
    // Queued before the refusal is told, so the refusal message appears while the write may still
    // be pending.
    Settings::writeLater(set.entries, [](const QString &error, int systemError) {
        RecordError(saveOptionsLabel(), ErrNo::FileAccess, error, systemError);
    });
    tellRefused(set, true);
}

bool ConvertWholeNumber(const QString &text, qint64 min, qint64 max, qint64 *result)
{
    // Blanks around the text are ignored; one optional sign, digits, and an optional point with
    // digits must make up all of it.
    const QString t = text.trimmed();
    qsizetype i = 0;
    bool negative = false;
    if (i < t.size() && (t[i] == u'-' || t[i] == u'+'))
        negative = t[i++] == u'-';
    qint64 whole = 0;
    int digits = 0;
    for (; i < t.size() && t[i] >= u'0' && t[i] <= u'9'; ++i, ++digits) {
        // Stops before whole * 10 + 9 could pass the 64-bit maximum, so a too-long number fails
        // instead of wrapping.
        if (whole > (std::numeric_limits<qint64>::max() - 9) / 10)
            return false;
        whole = whole * 10 + (t[i].unicode() - '0');
    }
    QString fraction;
    if (i < t.size() && t[i] == u'.') {
        for (++i; i < t.size() && t[i] >= u'0' && t[i] <= u'9'; ++i)
            fraction += t[i];
    }
    // Trailing characters, or neither digits nor fraction, fail: "12a" and "." give false, while
    // "5." and ".5" pass.
    if (i != t.size() || (digits == 0 && fraction.isEmpty()))
        return false;
    // Round to nearest, a half to the even neighbour.
    if (!fraction.isEmpty()) {
        const int first = fraction[0].unicode() - '0';
        bool restNonZero = false;
        for (qsizetype k = 1; k < fraction.size(); ++k)
            restNonZero = restNonZero || fraction[k] != u'0';
        // Rounding works on the magnitude before the sign: "2.5" gives 2, "3.5" gives 4, "2.51"
        // gives 3, and "-2.5" gives -2.
        if (first > 5 || (first == 5 && (restNonZero || whole % 2 == 1)))
            ++whole;
    }
    const qint64 value = negative ? -whole : whole;
    // The range check uses the rounded value, so "2147483647.4" still fits a 32-bit range.
    if (value < min || value > max)
        return false;
    *result = value;
    return true;
}

void GetColours()
{
    ColourScheme &c = app().colours;
    const ProfileFile::Section colours = ProfileFile(Settings::iniPath()).readSection(Colours);
    // Missing colour keys fall back to the default colour, read through the same conversion.
    const QString def = QString::number(ColourScheme::DefaultColour);
    constexpr qint64 min32 = std::numeric_limits<qint32>::min();
    constexpr qint64 max32 = std::numeric_limits<qint32>::max();
    readConverted(colours, QStringLiteral("BackgroundColour"), def, min32, max32, &c.BackgroundColour);
    readConverted(colours, QStringLiteral("BTNColour"), def, min32, max32, &c.BTNColour);
    readConverted(colours, QStringLiteral("SlashColour"), def, min32, max32, &c.SlashColour);
    readConverted(colours, QStringLiteral("RAWColour"), def, min32, max32, &c.RAWColour);
    readConverted(colours, QStringLiteral("MiscellaneousColour"), def, min32, max32, &c.MiscellaneousColour);
    readConverted(colours, QStringLiteral("MacroBackgroundColour"), def, min32, max32, &c.MacroBackgroundColour);
    readConverted(colours, QStringLiteral("RemStatements"), def, min32, max32, &c.RemStatements);
    c.TextFontName = colours.readString(QStringLiteral("TextFontName"), QStringLiteral("Arial"));
    // A font size is a 16-bit number of points; a larger one fails like any other bad value.
    readConverted(colours, QStringLiteral("TextFontSize"), QStringLiteral("10"), -32768, 32767, &c.TextFontSize);
    const ColourScheme d;
    // The three flags bypass readConverted: they are read with a default scheme's values, clamped
    // to int, with no range check or error record here.
    c.TextFontBold = clampToInt(colours.readInt(QStringLiteral("TextFontBold"), d.TextFontBold));
    c.ApplyColoursOnFileOpen = clampToInt(colours.readInt(QStringLiteral("ApplyColoursOnFileOpen"), d.ApplyColoursOnFileOpen));
    c.InsertWithColour = clampToInt(colours.readInt(QStringLiteral("InsertWithColour"), d.InsertWithColour));
}

bool WriteColourScheme(const ColourScheme &c)
{
    const auto plain = [](const QString &key, qint64 v) {
        return Settings::numberEntry(Colours, key, v, NumberForm::Plain);
    };
    // All eleven keys go in one write, each number in plain form without the spaced form's blank.
    const QList<ProfileFile::Entry> entries = {
        plain(QStringLiteral("BackgroundColour"), c.BackgroundColour),
        plain(QStringLiteral("BTNColour"), c.BTNColour),
        plain(QStringLiteral("SlashColour"), c.SlashColour),
        plain(QStringLiteral("RAWColour"), c.RAWColour),
        plain(QStringLiteral("MiscellaneousColour"), c.MiscellaneousColour),
        plain(QStringLiteral("MacroBackgroundColour"), c.MacroBackgroundColour),
        plain(QStringLiteral("RemStatements"), c.RemStatements),
        text(Colours, QStringLiteral("TextFontName"), c.TextFontName),
        plain(QStringLiteral("TextFontSize"), c.TextFontSize),
        plain(QStringLiteral("TextFontBold"), c.TextFontBold),
        plain(QStringLiteral("ApplyColoursOnFileOpen"), c.ApplyColoursOnFileOpen),
    };
    return Settings::write(entries);
}
