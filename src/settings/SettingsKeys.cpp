/*
 * Defines the section names and the single-window keys of the key table, and builds the option set
 * that GetOptions and SaveOptions walk. Each option's default is not written here but taken from
 * its bound variable in a default-constructed AppState, so those defaults follow AppState's own
 * initial values. Both the option list and that fresh AppState are function-local statics, built
 * on first use and reused on every later call. Each option entry carries accessor functions, so
 * one entry can reach the same variable in the fresh state and in the live state.
 */
#include "settings/SettingsKeys.h"

#include "app/AppState.h"

namespace SettingsKeys {
// These section names come before every key that uses them, because globals in one file are
// initialised in the order they are defined and each SettingKey copies its section string when it
// is built.
const QString FileLocations = QStringLiteral("FileLocations");
const QString Miscellaneous = QStringLiteral("Miscellaneous");
const QString Apps = QStringLiteral("Apps");
const QString Colours = QStringLiteral("Colours");

// Defaults are held as text in the plain number form; SettingKey::defNumber trims and converts
// them, so "13320" gives 13320.
const SettingKey MumTopAtStartup{Miscellaneous, QStringLiteral("MumTopAtStartup"), KeyForm::Spaced, QStringLiteral("0")};
const SettingKey MumLeftAtStartup{Miscellaneous, QStringLiteral("MumLeftAtStartup"), KeyForm::Spaced, QStringLiteral("0")};
const SettingKey MumWidthAtStartup{Miscellaneous, QStringLiteral("MumWidthAtStartup"), KeyForm::Spaced, QStringLiteral("13320")};
const SettingKey MumHeightAtStartup{Miscellaneous, QStringLiteral("MumHeightAtStartup"), KeyForm::Spaced, QStringLiteral("8895")};
const SettingKey MumWindowstate{Miscellaneous, QStringLiteral("MumWindowstate"), KeyForm::Spaced, QStringLiteral("2")};
const SettingKey OpenSingleFileOnly{Miscellaneous, QStringLiteral("OpenSingleFileOnly"), KeyForm::TrueFalse, QStringLiteral("1")};
const SettingKey MacroFrameWidth{Miscellaneous, QStringLiteral("MacroFrameWidth"), KeyForm::Spaced, QStringLiteral("185")};
const SettingKey ShowTips{FileLocations, QStringLiteral("ShowTips"), KeyForm::Plain, QStringLiteral("1")};
const SettingKey InsertWithColour{Colours, QStringLiteral("InsertWithColour"), KeyForm::Plain, QStringLiteral("1")};
const SettingKey ComposerTop{Miscellaneous, QStringLiteral("ComposerTop"), KeyForm::Plain, QStringLiteral("10")};
const SettingKey ComposerLeft{Miscellaneous, QStringLiteral("ComposerLeft"), KeyForm::Plain, QStringLiteral("10")};
const SettingKey NumberOfBlanks{Miscellaneous, QStringLiteral("NumberOfBlanks"), KeyForm::Plain, QStringLiteral("5")};
const SettingKey DefaultRPTvalue{Miscellaneous, QStringLiteral("DefaultRPTvalue"), KeyForm::Plain, QStringLiteral("2")};
// This is the same file key as the option set's DefaultDLYvalue, but in the plain form; whichever
// writer runs last decides whether the file holds "60" or " 60". Because numbers are read with
// surrounding blanks allowed, both forms read back as the same value.
const SettingKey ComposerDefaultDLYvalue{Miscellaneous, QStringLiteral("DefaultDLYvalue"), KeyForm::Plain, QStringLiteral("60")};
const SettingKey AlwaysInsert{Miscellaneous, QStringLiteral("AlwaysInsert"), KeyForm::Plain, QStringLiteral("0")};
const SettingKey COMPaddCR{Miscellaneous, QStringLiteral("COMPaddCR"), KeyForm::Plain, QStringLiteral("0")};
const SettingKey CompTabsAddCr{Miscellaneous, QStringLiteral("CompTabsAddCr"), KeyForm::Spaced, QStringLiteral("1")};
const SettingKey COMPreturnFocus{Miscellaneous, QStringLiteral("COMPreturnFocus"), KeyForm::Plain, QStringLiteral("1")};
const SettingKey COMPMacrosTickedCopy{Miscellaneous, QStringLiteral("COMPMacrosTickedCopy"), KeyForm::Plain, QStringLiteral("0")};
// The default is empty, so defNumber would give 0. Readers pass their own reckoned default through
// Settings::readNumber(key, def).
const SettingKey TarvoTop{Miscellaneous, QStringLiteral("TarvoTop"), KeyForm::Plain, QString()};
const SettingKey TarvoLeft{Miscellaneous, QStringLiteral("TarvoLeft"), KeyForm::Plain, QString()};
const SettingKey AddTarvoCR{Miscellaneous, QStringLiteral("AddTarvoCR"), KeyForm::Plain, QStringLiteral("0")};
// A text key: this default is used only when the key or the file is missing. A key that is present
// but empty reads as empty text, not as "User unknown".
const SettingKey ValidUser{Miscellaneous, QStringLiteral("ValidUser"), KeyForm::Text, QStringLiteral("User unknown")};
const SettingKey AddCRtoREM{Miscellaneous, QStringLiteral("AddCRtoREM"), KeyForm::Spaced, QStringLiteral("1")};
// This section name is defined before the three Launcher keys that follow, for the same ordering
// reason as the sections above.
const QString Launcher = QStringLiteral("Launcher");
const SettingKey RequireMouseDown{Launcher, QStringLiteral("RequireMouseDown"), KeyForm::TrueFalse, QStringLiteral("0")};
// "-1" is the true value of the TrueFalse pair, so this key defaults to true. RequireMouseDown and
// Disappear default to "0", false.
const SettingKey AlwaysDownload{Launcher, QStringLiteral("AlwaysDownload"), KeyForm::TrueFalse, QStringLiteral("-1")};
const SettingKey Disappear{Launcher, QStringLiteral("Disappear"), KeyForm::TrueFalse, QStringLiteral("0")};
// These two keys use the same section and name as entries in the option set. Here their default is
// empty text, which is set apart from the option set's defaults for the same keys; those come from
// AppState.
const SettingKey B50LoadPath{FileLocations, QStringLiteral("B50LoadPath"), KeyForm::Text, QString()};
const SettingKey CandCCPath{FileLocations, QStringLiteral("CandCCPath"), KeyForm::Text, QString()};
}

namespace {
using namespace SettingsKeys;

// The default of an option is its variable's value in a fresh state.
OptionKey option(const QString &section, const char *key, KeyForm form, int *(*number)(AppState &),
                 QString *(*text)(AppState &), bool saved = true)
{
    // This AppState is built once, on the first call. The accessors only read from it, so every
    // later option() call sees the same untouched values.
    static AppState fresh;
    // When a number accessor is given, it is used and the text accessor is ignored. An int is
    // turned into plain decimal text, with no leading blank, to match SettingKey::def: for
    // example, 185 gives "185" and -1 gives "-1".
    const QString def = number ? QString::number(*number(fresh)) : *text(fresh);
    // The accessors are stored alongside the key, so that GetOptions and SaveOptions can reach the
    // same variable in the live app state.
    return {{section, QString::fromLatin1(key), form, def}, number, text, saved};
}
}

const QList<OptionKey> &optionSet()
{
    // The order of this list is the order in which SaveOptions writes. ShowTips is last and marked
    // as not saved, so GetOptions still reads it but SaveOptions leaves it for the tip of the day.
    // ApplyColoursOnFileOpen is filed under Colours even though it belongs to the option set.
    static const QList<OptionKey> set = {
        option(FileLocations, "B50LoadPath", KeyForm::Text, nullptr, [](AppState &s) { return &s.options.B50LoadPath; }),
        option(FileLocations, "ProgramFilesPath", KeyForm::Text, nullptr, [](AppState &s) { return &s.options.ProgramFilesPath; }),
        option(FileLocations, "JoystickExtension", KeyForm::Text, nullptr, [](AppState &s) { return &s.extensions.JoystickExtension; }),
        option(FileLocations, "MacroExtension", KeyForm::Text, nullptr, [](AppState &s) { return &s.extensions.MacroExtension; }),
        option(FileLocations, "JoyName", KeyForm::Spaced, [](AppState &s) { return &s.hardware.JoyName; }, nullptr),
        option(FileLocations, "ThrottleName", KeyForm::Spaced, [](AppState &s) { return &s.hardware.ThrottleName; }, nullptr),
        option(FileLocations, "RudderName", KeyForm::Spaced, [](AppState &s) { return &s.hardware.RudderName; }, nullptr),
        option(FileLocations, "FirstTimeUsed", KeyForm::Spaced, [](AppState &s) { return &s.options.FirstTimeUsed; }, nullptr),
        option(FileLocations, "CandCCPath", KeyForm::Text, nullptr, [](AppState &s) { return &s.options.CandCCPath; }),
        option(Miscellaneous, "AutoSaveEnabled", KeyForm::Spaced, [](AppState &s) { return &s.options.AutoSaveEnabled; }, nullptr),
        option(Miscellaneous, "AutoSaveTime", KeyForm::Spaced, [](AppState &s) { return &s.options.AutoSaveTime; }, nullptr),
        option(Miscellaneous, "CreateBackup", KeyForm::Spaced, [](AppState &s) { return &s.options.CreateBackup; }, nullptr),
        option(Miscellaneous, "DefaultDLYvalue", KeyForm::Spaced, [](AppState &s) { return &s.options.DefaultDLYvalue; }, nullptr),
        option(Miscellaneous, "ComposerImages", KeyForm::Spaced, [](AppState &s) { return &s.options.ComposerImages; }, nullptr),
        option(Miscellaneous, "AllowAggressiveFocus", KeyForm::Spaced, [](AppState &s) { return &s.options.AllowAggressiveFocus; }, nullptr),
        option(Miscellaneous, "UndoMax", KeyForm::Spaced, [](AppState &s) { return &s.options.UndoMax; }, nullptr),
        option(Miscellaneous, "UndoClearOnSave", KeyForm::Spaced, [](AppState &s) { return &s.options.UndoClearOnSave; }, nullptr),
        option(Miscellaneous, "HighlightLineOnUndo", KeyForm::Spaced, [](AppState &s) { return &s.options.HighlightLineOnUndo; }, nullptr),
        option(Miscellaneous, "ValidUser", KeyForm::Text, nullptr, [](AppState &s) { return &s.options.ValidUser; }),
        option(Miscellaneous, "CheckIdentifyOK", KeyForm::Spaced, [](AppState &s) { return &s.options.CheckIdentifyOK; }, nullptr),
        option(Miscellaneous, "GradientEffect", KeyForm::Spaced, [](AppState &s) { return &s.options.GradientEffect; }, nullptr),
        option(Miscellaneous, "AddCRtoREM", KeyForm::Spaced, [](AppState &s) { return &s.options.AddCRtoREM; }, nullptr),
        option(Miscellaneous, "FlatToolbar", KeyForm::Spaced, [](AppState &s) { return &s.options.FlatToolbar; }, nullptr),
        option(Miscellaneous, "CanWrapToolbar", KeyForm::Spaced, [](AppState &s) { return &s.options.CanWrapToolbar; }, nullptr),
        option(Miscellaneous, "OpenBothOnToolbar", KeyForm::Spaced, [](AppState &s) { return &s.options.OpenBothOnToolbar; }, nullptr),
        option(Miscellaneous, "SaveBothOnToolbar", KeyForm::Spaced, [](AppState &s) { return &s.options.SaveBothOnToolbar; }, nullptr),
        option(Miscellaneous, "CompOnTop", KeyForm::Spaced, [](AppState &s) { return &s.options.CompOnTop; }, nullptr),
        option(Miscellaneous, "CompTabsAddCr", KeyForm::Spaced, [](AppState &s) { return &s.options.CompTabsAddCr; }, nullptr),
        option(Miscellaneous, "TarvoOnTop", KeyForm::Spaced, [](AppState &s) { return &s.options.TarvoOnTop; }, nullptr),
        option(Miscellaneous, "HighlightDefinitions", KeyForm::Spaced, [](AppState &s) { return &s.options.HighlightDefinitions; }, nullptr),
        option(Miscellaneous, "MacroFrameWidth", KeyForm::Spaced, [](AppState &s) { return &s.options.MacroFrameWidth; }, nullptr),
        option(Apps, "ImageFilePath", KeyForm::Text, nullptr, [](AppState &s) { return &s.options.ImageFilePath; }),
        option(Apps, "TextFilePath", KeyForm::Text, nullptr, [](AppState &s) { return &s.options.TextFilePath; }),
        option(Colours, "ApplyColoursOnFileOpen", KeyForm::Spaced, [](AppState &s) { return &s.colours.ApplyColoursOnFileOpen; }, nullptr),
        option(FileLocations, "ShowTips", KeyForm::Plain, [](AppState &s) { return &s.options.ShowTips; }, nullptr, false),
    };
    // Every call returns the same list, so references to it stay valid once it has been built.
    return set;
}
