#include "settings/Settings.h"

#include "app/ErrorTraceLog.h"
#include "platform/Dialogs.h"
#include "platform/ProgramFolder.h"
#include "app/AppState.h"

#include <algorithm>
#include <limits>

namespace {
const QString FileLocations = QStringLiteral("FileLocations");
const QString Miscellaneous = QStringLiteral("Miscellaneous");
const QString Apps = QStringLiteral("Apps");
const QString Colours = QStringLiteral("Colours");

QString &lastWriteError()
{
    static QString error;
    return error;
}

// The message shown last; the same failure is not shown again until a write succeeds.
QString &lastShownError()
{
    static QString shown;
    return shown;
}

int clampToInt(qint64 v)
{
    return int(std::clamp<qint64>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

bool holdsBreak(const QString &s)
{
    return s.contains(u'\r') || s.contains(u'\n') || s.contains(QChar(0));
}

void writeFailed(const QString &error)
{
    lastWriteError() = error;
    if (lastShownError() == error)
        return;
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
    lastWriteError().clear();
    lastShownError().clear();
}

ProfileFile::Entry text(const QString &section, const QString &key, const QString &value)
{
    return {section, key, value};
}

ProfileFile::Entry spaced(const QString &section, const QString &key, qint64 value)
{
    return Settings::numberEntry(section, key, value, NumberForm::Spaced);
}

// Reads a key through the colour conversion; on failure the variable keeps its value and the
// failure is recorded.
template <typename T>
void readConverted(const ProfileFile::Section &colours, const QString &key, const QString &def, qint64 min,
                   qint64 max, T *target)
{
    const QString raw = colours.readString(key, def);
    qint64 v = 0;
    if (ConvertWholeNumber(raw, min, max, &v)) {
        *target = T(v);
        return;
    }
    qint64 unbounded = 0;
    const bool isNumber = ConvertWholeNumber(raw, std::numeric_limits<qint64>::min() / 2,
                                             std::numeric_limits<qint64>::max() / 2, &unbounded);
    RecordError(QStringLiteral("MODULE GetColours"), isNumber ? ErrNo::Overflow : ErrNo::TypeMismatch,
                isNumber ? QStringLiteral("Overflow") : QStringLiteral("Type mismatch"));
}
}

QString Settings::formatNumber(qint64 value, NumberForm form)
{
    if (form == NumberForm::Spaced && value >= 0)
        return u' ' + QString::number(value);
    return QString::number(value);
}

AppPaths Settings::pathsFor(const QString &programFolder)
{
    QString folder = programFolder;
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
    return clampToInt(ProfileFile(iniPath()).readInt(section, key, def));
}

bool Settings::hasKey(const QString &section, const QString &key)
{
    return ProfileFile(iniPath()).hasKey(section, key);
}

bool Settings::write(const QList<ProfileFile::Entry> &entries)
{
    ProfileFile file(iniPath());
    if (!file.writeStrings(entries)) {
        writeFailed(file.lastError());
        return false;
    }
    writeSucceeded();
    return true;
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

QString Settings::lastError()
{
    return lastWriteError();
}

void GetOptions()
{
    AppState &s = app();
    Options &o = s.options;
    const Options d;
    const HardwareSelection dh;
    const ExtensionPair de;
    // One pass over the file per section; the reads are those of readText and readInt.
    const ProfileFile file(Settings::iniPath());
    const ProfileFile::Section fileLocations = file.readSection(FileLocations);
    const ProfileFile::Section misc = file.readSection(Miscellaneous);
    const ProfileFile::Section apps = file.readSection(Apps);
    const ProfileFile::Section colours = file.readSection(Colours);
    const auto readText = [](const ProfileFile::Section &section, const QString &key, const QString &def) {
        return section.readString(key, def);
    };
    const auto readInt = [](const ProfileFile::Section &section, const QString &key, int def) {
        return clampToInt(section.readInt(key, def));
    };

    o.B50LoadPath = readText(fileLocations, QStringLiteral("B50LoadPath"), d.B50LoadPath);
    o.ProgramFilesPath = readText(fileLocations, QStringLiteral("ProgramFilesPath"), d.ProgramFilesPath);
    s.extensions.JoystickExtension = readText(fileLocations, QStringLiteral("JoystickExtension"), de.JoystickExtension);
    s.extensions.MacroExtension = readText(fileLocations, QStringLiteral("MacroExtension"), de.MacroExtension);
    s.hardware.JoyName = readInt(fileLocations, QStringLiteral("JoyName"), dh.JoyName);
    s.hardware.ThrottleName = readInt(fileLocations, QStringLiteral("ThrottleName"), dh.ThrottleName);
    s.hardware.RudderName = readInt(fileLocations, QStringLiteral("RudderName"), dh.RudderName);
    o.ShowTips = readInt(fileLocations, QStringLiteral("ShowTips"), d.ShowTips);
    o.FirstTimeUsed = readInt(fileLocations, QStringLiteral("FirstTimeUsed"), d.FirstTimeUsed);
    o.CandCCPath = readText(fileLocations, QStringLiteral("CandCCPath"), d.CandCCPath);

    o.AutoSaveEnabled = readInt(misc, QStringLiteral("AutoSaveEnabled"), d.AutoSaveEnabled);
    o.AutoSaveTime = readInt(misc, QStringLiteral("AutoSaveTime"), d.AutoSaveTime);
    o.CreateBackup = readInt(misc, QStringLiteral("CreateBackup"), d.CreateBackup);
    o.GradientEffect = readInt(misc, QStringLiteral("GradientEffect"), d.GradientEffect);
    o.OpenBothOnToolbar = readInt(misc, QStringLiteral("OpenBothOnToolbar"), d.OpenBothOnToolbar);
    o.SaveBothOnToolbar = readInt(misc, QStringLiteral("SaveBothOnToolbar"), d.SaveBothOnToolbar);
    o.AddCRtoREM = readInt(misc, QStringLiteral("AddCRtoREM"), d.AddCRtoREM);
    o.CompOnTop = readInt(misc, QStringLiteral("CompOnTop"), d.CompOnTop);
    o.TarvoOnTop = readInt(misc, QStringLiteral("TarvoOnTop"), d.TarvoOnTop);
    o.AllowAggressiveFocus = readInt(misc, QStringLiteral("AllowAggressiveFocus"), d.AllowAggressiveFocus);
    // Aggressive focus keeps the Composer and Tarvo on top.
    if (o.AllowAggressiveFocus == 1) {
        o.TarvoOnTop = 1;
        o.CompOnTop = 1;
    }
    o.MacroFrameWidth = readInt(misc, QStringLiteral("MacroFrameWidth"), d.MacroFrameWidth);
    o.HighlightLineOnUndo = readInt(misc, QStringLiteral("HighlightLineOnUndo"), d.HighlightLineOnUndo);
    o.HighlightDefinitions = readInt(misc, QStringLiteral("HighlightDefinitions"), d.HighlightDefinitions);
    o.CheckIdentifyOK = readInt(misc, QStringLiteral("CheckIdentifyOK"), d.CheckIdentifyOK);
    o.FlatToolbar = readInt(misc, QStringLiteral("FlatToolbar"), d.FlatToolbar);
    o.CanWrapToolbar = readInt(misc, QStringLiteral("CanWrapToolbar"), d.CanWrapToolbar);
    o.DefaultDLYvalue = readInt(misc, QStringLiteral("DefaultDLYvalue"), d.DefaultDLYvalue);
    o.ComposerImages = readInt(misc, QStringLiteral("ComposerImages"), d.ComposerImages);
    o.UndoMax = readInt(misc, QStringLiteral("UndoMax"), d.UndoMax);
    o.UndoClearOnSave = readInt(misc, QStringLiteral("UndoClearOnSave"), d.UndoClearOnSave);
    o.CompTabsAddCr = readInt(misc, QStringLiteral("CompTabsAddCr"), d.CompTabsAddCr);
    o.ValidUser = readText(misc, QStringLiteral("ValidUser"), d.ValidUser);

    o.ImageFilePath = readText(apps, QStringLiteral("ImageFilePath"), d.ImageFilePath);
    o.TextFilePath = readText(apps, QStringLiteral("TextFilePath"), d.TextFilePath);

    s.colours.ApplyColoursOnFileOpen =
        readInt(colours, QStringLiteral("ApplyColoursOnFileOpen"), ColourScheme().ApplyColoursOnFileOpen);
}

bool SaveOptions()
{
    const AppState &s = app();
    const Options &o = s.options;
    const QList<ProfileFile::Entry> all = {
        text(FileLocations, QStringLiteral("B50LoadPath"), o.B50LoadPath),
        text(FileLocations, QStringLiteral("ProgramFilesPath"), o.ProgramFilesPath),
        text(FileLocations, QStringLiteral("JoystickExtension"), s.extensions.JoystickExtension),
        text(FileLocations, QStringLiteral("MacroExtension"), s.extensions.MacroExtension),
        spaced(FileLocations, QStringLiteral("JoyName"), s.hardware.JoyName),
        spaced(FileLocations, QStringLiteral("ThrottleName"), s.hardware.ThrottleName),
        spaced(FileLocations, QStringLiteral("RudderName"), s.hardware.RudderName),
        spaced(FileLocations, QStringLiteral("FirstTimeUsed"), o.FirstTimeUsed),
        text(FileLocations, QStringLiteral("CandCCPath"), o.CandCCPath),

        spaced(Miscellaneous, QStringLiteral("AutoSaveEnabled"), o.AutoSaveEnabled),
        spaced(Miscellaneous, QStringLiteral("AutoSaveTime"), o.AutoSaveTime),
        spaced(Miscellaneous, QStringLiteral("CreateBackup"), o.CreateBackup),
        spaced(Miscellaneous, QStringLiteral("DefaultDLYvalue"), o.DefaultDLYvalue),
        spaced(Miscellaneous, QStringLiteral("ComposerImages"), o.ComposerImages),
        spaced(Miscellaneous, QStringLiteral("AllowAggressiveFocus"), o.AllowAggressiveFocus),
        spaced(Miscellaneous, QStringLiteral("UndoMax"), o.UndoMax),
        spaced(Miscellaneous, QStringLiteral("UndoClearOnSave"), o.UndoClearOnSave),
        spaced(Miscellaneous, QStringLiteral("HighlightLineOnUndo"), o.HighlightLineOnUndo),
        text(Miscellaneous, QStringLiteral("ValidUser"), o.ValidUser),
        spaced(Miscellaneous, QStringLiteral("CheckIdentifyOK"), o.CheckIdentifyOK),
        spaced(Miscellaneous, QStringLiteral("GradientEffect"), o.GradientEffect),
        spaced(Miscellaneous, QStringLiteral("AddCRtoREM"), o.AddCRtoREM),
        spaced(Miscellaneous, QStringLiteral("FlatToolbar"), o.FlatToolbar),
        spaced(Miscellaneous, QStringLiteral("CanWrapToolbar"), o.CanWrapToolbar),
        spaced(Miscellaneous, QStringLiteral("OpenBothOnToolbar"), o.OpenBothOnToolbar),
        spaced(Miscellaneous, QStringLiteral("SaveBothOnToolbar"), o.SaveBothOnToolbar),
        spaced(Miscellaneous, QStringLiteral("CompOnTop"), o.CompOnTop),
        spaced(Miscellaneous, QStringLiteral("CompTabsAddCr"), o.CompTabsAddCr),
        spaced(Miscellaneous, QStringLiteral("TarvoOnTop"), o.TarvoOnTop),
        spaced(Miscellaneous, QStringLiteral("HighlightDefinitions"), o.HighlightDefinitions),
        spaced(Miscellaneous, QStringLiteral("MacroFrameWidth"), o.MacroFrameWidth),

        text(Apps, QStringLiteral("ImageFilePath"), o.ImageFilePath),
        text(Apps, QStringLiteral("TextFilePath"), o.TextFilePath),

        spaced(Colours, QStringLiteral("ApplyColoursOnFileOpen"), s.colours.ApplyColoursOnFileOpen),
    };

    // A value with a line break would plant keys: it keeps its old value, the rest is written.
    QList<ProfileFile::Entry> entries;
    QStringList refused;
    for (const ProfileFile::Entry &e : all) {
        if (holdsBreak(e.value))
            refused << e.key;
        else
            entries << e;
    }
    const QString label = QStringLiteral("MODULE SaveOptions");
    bool ok = Settings::write(entries);
    if (!ok)
        RecordError(label, ErrNo::FileAccess, Settings::lastError());
    if (!refused.isEmpty()) {
        const QString error = QStringLiteral("A setting may not hold a line break, so %1 kept its old value.")
                                  .arg(refused.join(QStringLiteral(", ")));
        RecordError(label, ErrNo::InvalidCall, error);
        if (ok)
            writeFailed(error);
        ok = false;
    }
    return ok;
}

bool ConvertWholeNumber(const QString &text, qint64 min, qint64 max, qint64 *result)
{
    const QString t = text.trimmed();
    qsizetype i = 0;
    bool negative = false;
    if (i < t.size() && (t[i] == u'-' || t[i] == u'+'))
        negative = t[i++] == u'-';
    qint64 whole = 0;
    int digits = 0;
    for (; i < t.size() && t[i] >= u'0' && t[i] <= u'9'; ++i, ++digits) {
        if (whole > (std::numeric_limits<qint64>::max() - 9) / 10)
            return false;
        whole = whole * 10 + (t[i].unicode() - '0');
    }
    QString fraction;
    if (i < t.size() && t[i] == u'.') {
        for (++i; i < t.size() && t[i] >= u'0' && t[i] <= u'9'; ++i)
            fraction += t[i];
    }
    if (i != t.size() || (digits == 0 && fraction.isEmpty()))
        return false;
    // Round to nearest, a half to the even neighbour.
    if (!fraction.isEmpty()) {
        const int first = fraction[0].unicode() - '0';
        bool restNonZero = false;
        for (qsizetype k = 1; k < fraction.size(); ++k)
            restNonZero = restNonZero || fraction[k] != u'0';
        if (first > 5 || (first == 5 && (restNonZero || whole % 2 == 1)))
            ++whole;
    }
    const qint64 value = negative ? -whole : whole;
    if (value < min || value > max)
        return false;
    *result = value;
    return true;
}

void GetColours()
{
    ColourScheme &c = app().colours;
    const ProfileFile::Section colours = ProfileFile(Settings::iniPath()).readSection(Colours);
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
    c.TextFontBold = clampToInt(colours.readInt(QStringLiteral("TextFontBold"), d.TextFontBold));
    c.ApplyColoursOnFileOpen = clampToInt(colours.readInt(QStringLiteral("ApplyColoursOnFileOpen"), d.ApplyColoursOnFileOpen));
    c.InsertWithColour = clampToInt(colours.readInt(QStringLiteral("InsertWithColour"), d.InsertWithColour));
}

bool WriteColourScheme(const ColourScheme &c)
{
    const auto plain = [](const QString &key, qint64 v) {
        return Settings::numberEntry(Colours, key, v, NumberForm::Plain);
    };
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
