// The one table of Zarn.ini's keys: each key's section, name, number form and default, written once.
// GetOptions and SaveOptions run over the option set below; windows read and write their own keys
// (positions, window options) through the same table with Settings::read / Settings::entry.
#pragma once
#include <QList>
#include <QString>

struct AppState;

// How a key's value is written: text as it is; numbers spaced (" 1", "-1"), plain ("1"), or the
// true/false pair "-1"/"0".
enum class KeyForm { Text, Spaced, Plain, TrueFalse };

struct SettingKey {
    QString section;
    QString key;
    KeyForm form = KeyForm::Text;
    QString def; // the read default as text; numbers in their plain form

    bool isNumber() const { return form != KeyForm::Text; }
    int defNumber() const { return def.trimmed().toInt(); }
};

namespace SettingsKeys {
extern const QString FileLocations;
extern const QString Miscellaneous;
extern const QString Apps;
extern const QString Colours;

// Keys of single windows (read when the window loads, written by the window itself).
extern const SettingKey MumTopAtStartup;
extern const SettingKey MumLeftAtStartup;
extern const SettingKey MumWidthAtStartup;
extern const SettingKey MumHeightAtStartup;
extern const SettingKey MumWindowstate;
extern const SettingKey OpenSingleFileOnly;
extern const SettingKey MacroFrameWidth;
extern const SettingKey ShowTips;
extern const SettingKey InsertWithColour;
// The Composer's (its own forms: DefaultDLYvalue is plain here, spaced in the option set).
extern const SettingKey ComposerTop;
extern const SettingKey ComposerLeft;
extern const SettingKey NumberOfBlanks;
extern const SettingKey DefaultRPTvalue;
extern const SettingKey ComposerDefaultDLYvalue;
extern const SettingKey AlwaysInsert;
extern const SettingKey COMPaddCR;
extern const SettingKey CompTabsAddCr;
extern const SettingKey COMPreturnFocus;
extern const SettingKey COMPMacrosTickedCopy;
// Tarvo's; its position's default is the one that centres it, reckoned when it is read.
extern const SettingKey TarvoTop;
extern const SettingKey TarvoLeft;
extern const SettingKey AddTarvoCR;
// The title dialog's and the remark dialog's.
extern const SettingKey ValidUser;
extern const SettingKey AddCRtoREM;
// The Launcher's options, and the two paths it reads of the option set.
extern const QString Launcher;
extern const SettingKey RequireMouseDown;
extern const SettingKey AlwaysDownload;
extern const SettingKey Disappear;
extern const SettingKey B50LoadPath;
extern const SettingKey CandCCPath;
}

// A key of the option set bound to its variable in AppState: a number or a text.
struct OptionKey {
    SettingKey key;
    int *(*number)(AppState &) = nullptr;
    QString *(*text)(AppState &) = nullptr;
    bool saved = true; // SaveOptions writes it (ShowTips is written only by the tip of the day)
};

// The option set in SaveOptions's order; GetOptions reads every entry.
const QList<OptionKey> &optionSet();
