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
