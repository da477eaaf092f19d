// The settings store on Zarn.ini (app().paths.IniFilePath): the reading and writing rules every
// reader and writer follows, the option set (GetOptions, SaveOptions) and the colour scheme
// (GetColours, WriteColourScheme).
//
// Reading: a missing key or file gives the reader's default; a text key present but empty reads
// as empty text. Numbers are read with blanks around them allowed, so " 1" and "1" are the same;
// they are not cut to 16 bits, and text is not cut to 99 characters.
// Writing: one key or a batch of keys at once, every other line of the file kept byte for byte.
// A value holding a line break is refused and the file is left as it was. A write that fails is
// recorded, and shown to the user once until a write succeeds again.
#pragma once
#include "platform/ProfileFile.h"
#include "shared/AppPaths.h"
#include "settings/SettingsKeys.h"
#include "shared/ColourScheme.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// The two number forms of the file: spaced puts a blank before numbers of zero and above
// (" 0", " 185", "-1"); plain has none ("0", "-1").
enum class NumberForm { Spaced, Plain };

namespace Settings {
QString formatNumber(qint64 value, NumberForm form);

// The paths of a program folder ending in "/": Zarn.ini, Rtf/ and Backup/ in it.
AppPaths pathsFor(const QString &programFolder);

// The settings file in use: app().paths.IniFilePath, or Zarn.ini in the program folder while
// that is not set.
QString iniPath();

QString readText(const QString &section, const QString &key, const QString &def = {});
// GetPrivateProfileInt rules: a value that holds no number reads as 0; values beyond the range
// of int are held at its ends.
int readInt(const QString &section, const QString &key, int def);
bool hasKey(const QString &section, const QString &key);

bool writeText(const QString &section, const QString &key, const QString &value);
bool writeNumber(const QString &section, const QString &key, qint64 value, NumberForm form);
// Several keys under one lock and one replace of the file, in the order given.
bool write(const QList<ProfileFile::Entry> &entries);
bool write(const ProfileFile::Entries &entries);
// For tests: runs on the writer's thread as each write() begins (none: an empty function).
void watchWrites(std::function<void()> watcher);
// The windows' busy pointer: busy(true) as each write() begins, busy(false) once it has ended and
// told any failure (none: an empty function).
void whileWriting(std::function<void(bool busy)> busy);
// The same without waiting for the disk: the keys are written on a thread of their own, and every
// read or write of the settings waits for them. Once written, a failure is recorded and told as
// write() tells it, and failed(error, systemError) runs; both on this thread, when its event loop
// runs again.
void writeLater(const QList<ProfileFile::Entry> &entries,
                std::function<void(const QString &error, int systemError)> failed);
ProfileFile::Entry numberEntry(const QString &section, const QString &key, qint64 value, NumberForm form);

// A key of the table (SettingsKeys.h) read with its default, and written in its form.
QString read(const SettingKey &key);
int readNumber(const SettingKey &key);
// With the default the reader reckons, for a key whose table default is empty.
int readNumber(const SettingKey &key, int def);
bool hasKey(const SettingKey &key);
ProfileFile::Entry entry(const SettingKey &key, const QString &value);
ProfileFile::Entry entry(const SettingKey &key, qint64 value);
bool write(const SettingKey &key, qint64 value);
bool write(const SettingKey &key, const QString &value);

// Why the last write failed (empty after a write that succeeded), and the system error of the call
// that failed (0 when none did).
QString lastError();
int lastSystemError();
}

// Reads the option set into app().options, app().hardware, app().extensions and
// app().colours.ApplyColoursOnFileOpen, then applies the aggressive-focus rule.
void GetOptions();
// Writes every key GetOptions reads except ShowTips, in one batch. A key whose value holds a line
// break keeps its old value in the file; the others are written. False when anything failed.
bool SaveOptions();

// The option set as SaveOptions writes it, taken from the live settings when made.
struct OptionSetWrite {
    QList<ProfileFile::Entry> entries;
    QStringList refused; // keys whose value holds a line break: not written
    // The value the set writes for key, if it writes that key.
    std::optional<QString> value(const SettingKey &key) const;
};
OptionSetWrite optionSetNow();
// SaveOptions for a window's opening, which must not wait for the disk: the set is written on the
// settings' writer thread (Settings::writeLater), so every read after this sees it. A failed write
// is recorded under SaveOptions' label and told once the event loop runs again.
void SaveOptionsLater(const OptionSetWrite &set);

// Reads the [Colours] section into app().colours. A value that is no number, or does not fit,
// leaves its variable as it was and is recorded under "MODULE GetColours".
void GetColours();
// Writes the scheme's colours, font and ApplyColoursOnFileOpen to [Colours] in the plain form,
// in the file's key order (InsertWithColour is written only by the Editor's menu item).
bool WriteColourScheme(const ColourScheme &scheme);

// The text-to-number conversion of the colour and font-size keys: decimal with an optional sign
// and fraction, blanks around allowed, the fraction rounded to the nearest whole number (a half
// to the even one). False when the text is no number or the result lies outside [min, max].
bool ConvertWholeNumber(const QString &text, qint64 min, qint64 max, qint64 *result);
