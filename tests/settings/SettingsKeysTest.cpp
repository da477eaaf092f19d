// The key table against the settings file's documented sections, forms and defaults, for the keys
// the windows and the Launcher read and write themselves.
#include "settings/SettingsKeys.h"

#include <gtest/gtest.h>

namespace {
// One expected row: a reference to the table's SettingKey plus the section, key name, form and
// default text it must carry.
struct DocumentedKey {
    // A reference, so the check reads the table's own object rather than a copy.
    const SettingKey &key;
    const char *section;
    const char *name;
    KeyForm form;
    const char *def; // "" where the reader reckons it (Tarvo's centred position)
};

// The rows cover the Miscellaneous, Launcher and FileLocations sections in the Spaced, Plain,
// TrueFalse and Text forms. Among the defaults, Mum sizes and Composer positions are numbers kept
// as text.
const DocumentedKey documentedKeys[] = {
    {SettingsKeys::MumTopAtStartup, "Miscellaneous", "MumTopAtStartup", KeyForm::Spaced, "0"},
    {SettingsKeys::MumLeftAtStartup, "Miscellaneous", "MumLeftAtStartup", KeyForm::Spaced, "0"},
    {SettingsKeys::MumWidthAtStartup, "Miscellaneous", "MumWidthAtStartup", KeyForm::Spaced, "13320"},
    {SettingsKeys::MumHeightAtStartup, "Miscellaneous", "MumHeightAtStartup", KeyForm::Spaced, "8895"},
    {SettingsKeys::MumWindowstate, "Miscellaneous", "MumWindowstate", KeyForm::Spaced, "2"},
    {SettingsKeys::ComposerTop, "Miscellaneous", "ComposerTop", KeyForm::Plain, "10"},
    {SettingsKeys::ComposerLeft, "Miscellaneous", "ComposerLeft", KeyForm::Plain, "10"},
    {SettingsKeys::NumberOfBlanks, "Miscellaneous", "NumberOfBlanks", KeyForm::Plain, "5"},
    {SettingsKeys::DefaultRPTvalue, "Miscellaneous", "DefaultRPTvalue", KeyForm::Plain, "2"},
    {SettingsKeys::ComposerDefaultDLYvalue, "Miscellaneous", "DefaultDLYvalue", KeyForm::Plain, "60"},
    {SettingsKeys::AlwaysInsert, "Miscellaneous", "AlwaysInsert", KeyForm::Plain, "0"},
    {SettingsKeys::COMPaddCR, "Miscellaneous", "COMPaddCR", KeyForm::Plain, "0"},
    {SettingsKeys::CompTabsAddCr, "Miscellaneous", "CompTabsAddCr", KeyForm::Spaced, "1"},
    {SettingsKeys::COMPreturnFocus, "Miscellaneous", "COMPreturnFocus", KeyForm::Plain, "1"},
    {SettingsKeys::COMPMacrosTickedCopy, "Miscellaneous", "COMPMacrosTickedCopy", KeyForm::Plain, "0"},
    {SettingsKeys::TarvoTop, "Miscellaneous", "TarvoTop", KeyForm::Plain, ""},
    {SettingsKeys::TarvoLeft, "Miscellaneous", "TarvoLeft", KeyForm::Plain, ""},
    {SettingsKeys::AddTarvoCR, "Miscellaneous", "AddTarvoCR", KeyForm::Plain, "0"},
    {SettingsKeys::ValidUser, "Miscellaneous", "ValidUser", KeyForm::Text, "User unknown"},
    {SettingsKeys::AddCRtoREM, "Miscellaneous", "AddCRtoREM", KeyForm::Spaced, "1"},
    {SettingsKeys::RequireMouseDown, "Launcher", "RequireMouseDown", KeyForm::TrueFalse, "0"},
    {SettingsKeys::AlwaysDownload, "Launcher", "AlwaysDownload", KeyForm::TrueFalse, "-1"},
    {SettingsKeys::Disappear, "Launcher", "Disappear", KeyForm::TrueFalse, "0"},
    {SettingsKeys::B50LoadPath, "FileLocations", "B50LoadPath", KeyForm::Text, ""},
    {SettingsKeys::CandCCPath, "FileLocations", "CandCCPath", KeyForm::Text, ""},
};
}

// Every field of each row is compared, so a renamed key, a moved section or a changed default
// fails here.
TEST(SettingsKeyTable, WindowKeysHaveTheDocumentedSectionFormAndDefault)
{
    for (const DocumentedKey &d : documentedKeys) {
        // Names the key in the failure output, since all rows run in one test.
        SCOPED_TRACE(d.name);
        EXPECT_EQ(d.key.section, QLatin1String(d.section));
        EXPECT_EQ(d.key.key, QLatin1String(d.name));
        // Compared as int so that gtest prints readable numbers on a mismatch instead of raw bytes
        // of the enum.
        EXPECT_EQ(int(d.key.form), int(d.form));
        EXPECT_EQ(d.key.def, QLatin1String(d.def));
    }
}
