/*
 * Tests for the options and colour settings store. A fixture points the app paths at a temporary
 * program folder and resets app state before and after each test. Each test writes raw bytes to
 * the settings file, runs GetOptions, GetColours, SaveOptions or the Settings helpers, and checks
 * both app() state and the exact bytes left on disk. Together they pin the written number forms,
 * reading of foreign and damaged files, line-preserving saves, refusal of line breaks, failure
 * reporting through ScriptedDialogs and app().error, and concurrent writes from two processes.
 */
#include "settings/Settings.h"
#include "platform/Dialogs.h"
#include "app/AppState.h"
#include "TestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <gtest/gtest.h>


// Outside the unnamed namespace: the tests derived from it are not in it.
class SettingsStore : public ::testing::Test {
protected:
    // resetApp runs first so that state from an earlier test cannot leak in. pathsFor derives the
    // settings paths from the temporary folder, so every save lands there.
    void SetUp() override
    {
        resetApp();
        app().paths = Settings::pathsFor(dir.path());
    }
    // Reset again so that later tests, in this suite or others, start from defaults.
    void TearDown() override { resetApp(); }
    QString ini() const { return dir.iniPath(); }

    // Constructed before SetUp and destroyed after TearDown, so the folder outlives every file
    // operation of the test.
    TempProgramFolder dir;
    // Collects the messages instead of showing them. Tests count them to check that each failure
    // is told once.
    ScriptedDialogs dialogs;
};

namespace {
// The line of the file that holds key, as bytes, e.g. "UndoMax= 50".
QByteArray lineOf(const QString &file, const QByteArray &key)
{
    QByteArray bytes = readBytes(file);
    // CRLF and lone CR both become LF before the split, so the returned line carries no line end.
    bytes.replace("\r\n", "\n").replace('\r', '\n');
    // The first matching line wins. The match needs key immediately followed by '=', so a line
    // such as "UndoMax = 7" is not found.
    for (const QByteArray &line : bytes.split('\n'))
        if (line.startsWith(key + '='))
            return line;
    // An empty array when no line holds the key.
    return {};
}

// What SaveOptions writes into an empty file with every option at its default, in its order.
const QByteArray FreshOptions =
    "[FileLocations]\r\nB50LoadPath=\r\nProgramFilesPath=\r\nJoystickExtension=b50\r\nMacroExtension=m50\r\n"
    "JoyName= 0\r\nThrottleName= 0\r\nRudderName= 0\r\nFirstTimeUsed= 1\r\nCandCCPath=\r\n"
    "[Miscellaneous]\r\nAutoSaveEnabled= 0\r\nAutoSaveTime= 10\r\nCreateBackup= 1\r\nDefaultDLYvalue= 60\r\n"
    "ComposerImages= 0\r\nAllowAggressiveFocus= 0\r\nUndoMax= 50\r\nUndoClearOnSave= 0\r\nHighlightLineOnUndo= 0\r\n"
    "ValidUser=User unknown\r\nCheckIdentifyOK= 1\r\nGradientEffect= 1\r\nAddCRtoREM= 1\r\nFlatToolbar= 1\r\n"
    "CanWrapToolbar= 0\r\nOpenBothOnToolbar= 1\r\nSaveBothOnToolbar= 0\r\nCompOnTop= 1\r\nCompTabsAddCr= 1\r\n"
    "TarvoOnTop= 1\r\nHighlightDefinitions= 0\r\nMacroFrameWidth= 185\r\n"
    "[Apps]\r\nImageFilePath=\r\nTextFilePath=\r\n"
    "[Colours]\r\nApplyColoursOnFileOpen= 1\r\n";
}

TEST_F(SettingsStore, FirstStartWritesEveryOptionInItsWritersForm)
{
    // No file exists yet, so every option takes its default.
    GetOptions();
    EXPECT_EQ(app().options.ShowTips, 1);
    EXPECT_EQ(app().options.UndoMax, 50);
    EXPECT_EQ(app().extensions.JoystickExtension, "b50");
    // The whole file is compared byte for byte, which fixes section order, key order, spaced
    // versus plain numbers, and CRLF line ends.
    ASSERT_TRUE(SaveOptions());
    EXPECT_EQ(readBytes(ini()), FreshOptions);
    // A second save changes nothing.
    ASSERT_TRUE(SaveOptions());
    EXPECT_EQ(readBytes(ini()), FreshOptions);
}

TEST_F(SettingsStore, WindowsFormFileIsReadRight)
{
    // 124 characters (3 + 120 + 1).
    const QString longPath = "C:\\" + QString(120, 'p') + "\\";
    // A comment line, an upper-case section, lower-case key names, spaces around '=' and values,
    // an empty value, and numbers outside 16 bits or below zero.
    writeBytes(ini(), "; written on Windows\r\n"
                      "[FILELOCATIONS]\r\n"
                      "b50loadpath=C:\\Program Files\\Thrustmaster\\b50load.exe\r\n"
                      "ProgramFilesPath=" + longPath.toLatin1() + "\r\n"
                      "JoystickExtension=\r\n"
                      "joyname= 2\r\nThrottleName=1\r\nRudderName = 2 \r\nShowTips=0\r\nFirstTimeUsed= 0\r\n"
                      "[Miscellaneous]\r\n"
                      "UndoMax=40000\r\nAutoSaveTime=-5\r\nDefaultDLYvalue=60\r\nMacroFrameWidth= 250\r\n"
                      "ValidUser=\r\nCompOnTop= 0\r\nTarvoOnTop=0\r\nAllowAggressiveFocus=1\r\n"
                      "[Colours]\r\nApplyColoursOnFileOpen=0\r\n");
    GetOptions();
    const AppState &s = app();
    EXPECT_EQ(s.options.B50LoadPath, "C:\\Program Files\\Thrustmaster\\b50load.exe");
    EXPECT_EQ(s.options.ProgramFilesPath, longPath); // not cut to 99 characters
    EXPECT_EQ(s.extensions.JoystickExtension, "");  // present but empty
    EXPECT_EQ(s.extensions.MacroExtension, "m50");  // missing
    EXPECT_EQ(s.hardware.JoyName, 2);
    EXPECT_EQ(s.hardware.ThrottleName, 1);
    EXPECT_EQ(s.hardware.RudderName, 2);
    EXPECT_EQ(s.options.ShowTips, 0);
    EXPECT_EQ(s.options.FirstTimeUsed, 0);
    EXPECT_EQ(s.options.UndoMax, 40000); // not cut to 16 bits
    EXPECT_EQ(s.options.AutoSaveTime, -5);
    EXPECT_EQ(s.options.DefaultDLYvalue, 60);
    EXPECT_EQ(s.options.MacroFrameWidth, 250);
    EXPECT_EQ(s.options.ValidUser, "");
    EXPECT_EQ(s.options.CompOnTop, 1); // aggressive focus keeps both on top
    EXPECT_EQ(s.options.TarvoOnTop, 1);
    EXPECT_EQ(s.colours.ApplyColoursOnFileOpen, 0);
    EXPECT_EQ(s.options.CreateBackup, 1); // missing keys take their defaults

    // Each expected line is compared whole; l.left(indexOf('=')) takes its key, for example
    // "UndoMax" from "UndoMax= 40000". -5 and -1 carry no leading space. ShowTips is not among the
    // keys SaveOptions writes, so it keeps the file's own "ShowTips=0".
    ASSERT_TRUE(SaveOptions());
    for (const char *line : {"JoyName= 2", "UndoMax= 40000", "AutoSaveTime=-5", "DefaultDLYvalue= 60", "CompOnTop= 1",
                             "TarvoOnTop= 1", "ShowTips=0", "ApplyColoursOnFileOpen= 0"}) {
        const QByteArray l(line);
        EXPECT_EQ(lineOf(ini(), l.left(l.indexOf('='))), l);
    }
    ProfileFile f(ini());
    EXPECT_EQ(f.readString("FileLocations", "ProgramFilesPath"), longPath);
    // Keys are replaced where they stand, in the file's own spelling of the section.
    EXPECT_TRUE(readBytes(ini()).startsWith("; written on Windows\r\n[FILELOCATIONS]\r\nB50LoadPath=C:\\Program"));
}

TEST_F(SettingsStore, AggressiveFocusRule)
{
    const struct {
        int aggressive, comp, tarvo, expectComp, expectTarvo;
    } cases[] = {{1, 0, 0, 1, 1}, {2, 0, 0, 0, 0}, {0, 0, 1, 0, 1}, {-1, 0, 0, 0, 0}};
    for (const auto &c : cases) {
        // The whole file is rewritten for each case, so no value carries over between rows.
        writeBytes(ini(), QStringLiteral("[Miscellaneous]\r\nAllowAggressiveFocus=%1\r\nCompOnTop=%2\r\nTarvoOnTop=%3\r\n")
                              .arg(c.aggressive).arg(c.comp).arg(c.tarvo).toLatin1());
        GetOptions();
        EXPECT_EQ(app().options.CompOnTop, c.expectComp) << c.aggressive;
        EXPECT_EQ(app().options.TarvoOnTop, c.expectTarvo) << c.aggressive;
    }
}

TEST_F(SettingsStore, SaveKeepsEveryOtherLineByteForByte)
{
    const QByteArray before =
        "; my notes\r\n"
        "[Games]\r\nGameArrayNum= 1\r\nGameName1=Falcon 4\r\n\r\n"
        "[miscellaneous]\r\n  UndoMax = 7 \r\nMumTopAtStartup= 1200\r\nweird line without equals\r\n"
        "[Launcher]\r\nAlwaysDownload=-1\r\n";
    writeBytes(ini(), before);
    GetOptions();
    // The spaces around the key, the '=' and the value are tolerated on read.
    EXPECT_EQ(app().options.UndoMax, 7);
    app().options.UndoMax = 9;
    ASSERT_TRUE(SaveOptions());
    const QByteArray after = readBytes(ini());
    const QList<QByteArray> lines = after.split('\n');
    // Lines are compared with their trailing \r, since the split is on \n only.
    for (const char *kept : {"; my notes\r", "[Games]\r", "GameArrayNum= 1\r", "GameName1=Falcon 4\r",
                                   "MumTopAtStartup= 1200\r", "weird line without equals\r", "[Launcher]\r",
                                   "AlwaysDownload=-1\r"})
        EXPECT_TRUE(lines.contains(kept)) << kept;
    // The option replaced where it stood; new keys of the section follow its last line.
    EXPECT_TRUE(after.contains("[miscellaneous]\r\nUndoMax= 9\r\nMumTopAtStartup= 1200\r\nweird line without equals\r\n"
                               "AutoSaveEnabled= 0\r\n"));
    // The text before the section, the blank line included, comes through unchanged.
    EXPECT_TRUE(after.startsWith("; my notes\r\n[Games]\r\nGameArrayNum= 1\r\nGameName1=Falcon 4\r\n\r\n"));
}

TEST_F(SettingsStore, LineBreaksAreRefusedAndTheFileKeepsItsValue)
{
    // A baseline file of defaults, so the later byte comparison has something to compare against.
    GetOptions();
    ASSERT_TRUE(SaveOptions());
    const QByteArray saved = readBytes(ini());
    // A CRLF in the value would start a new section in the file, so writeText refuses it and
    // records why.
    EXPECT_FALSE(Settings::writeText("Miscellaneous", "ValidUser", "Bob\r\n[Evil]\r\nx=1"));
    EXPECT_FALSE(Settings::lastError().isEmpty());
    EXPECT_EQ(readBytes(ini()), saved);

    // SaveOptions keeps the bad key's old value and still writes the others.
    app().options.ValidUser = "Eve\nUndoMax=1";
    app().options.UndoMax = 12;
    dialogs.clear();
    // Returns false because one key failed, even though UndoMax was written.
    EXPECT_FALSE(SaveOptions());
    ProfileFile f(ini());
    // "User unknown" is the default that the baseline save stored.
    EXPECT_EQ(f.readString("Miscellaneous", "ValidUser"), "User unknown");
    EXPECT_EQ(lineOf(ini(), "UndoMax"), "UndoMax= 12");
    EXPECT_FALSE(readBytes(ini()).contains("Eve"));
    EXPECT_EQ(app().error.ErrLocation, "MODULE SaveOptions");
    // One message, and it names the refused key.
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages()[0].contains("ValidUser"));
}

TEST_F(SettingsStore, TwoProcessesWritingAtOnceLoseNothing)
{
    writeBytes(ini(), "[Launcher]\r\nDisappear=0\r\n");
    // The go file is created only after both helpers have started, as the start signal passed to
    // each.
    const QString go = dir.file("go");
    const int count = 60;
    QProcess a, b;
    // One helper is expected to write A1..A60 into Launcher and the other B1..B60 into
    // Miscellaneous, in the same file.
    a.start(testHelper(), {"ini-writer", ini(), "Launcher", "A", QString::number(count), go});
    b.start(testHelper(), {"ini-writer", ini(), "Miscellaneous", "B", QString::number(count), go});
    ASSERT_TRUE(a.waitForStarted(20000));
    ASSERT_TRUE(b.waitForStarted(20000));
    writeBytes(go, "");
    ASSERT_TRUE(a.waitForFinished(60000));
    ASSERT_TRUE(b.waitForFinished(60000));
    EXPECT_EQ(a.exitCode(), 0);
    EXPECT_EQ(b.exitCode(), 0);
    ProfileFile f(ini());
    // Each key of both processes must hold its own number, and the Disappear key written
    // beforehand must survive, so no write overwrote the other's.
    for (int i = 1; i <= count; ++i) {
        EXPECT_EQ(f.readString("Launcher", "A" + QString::number(i)), QString::number(i));
        EXPECT_EQ(f.readString("Miscellaneous", "B" + QString::number(i)), QString::number(i));
    }
    EXPECT_EQ(f.readString("Launcher", "Disappear"), "0");
}

TEST_F(SettingsStore, BadFilesNeverCrashAndLoseNothing)
{
    QByteArray binary;
    // Because 131 is odd, each run of 256 bytes holds every byte value once, NUL included.
    for (int i = 0; i < 4096; ++i)
        binary.append(char((i * 131 + 7) % 256));
    // The NUL case gives the length 30 explicitly (17 bytes of section line plus 13 of key line),
    // so the literal is not cut at the NUL.
    const struct {
        const char *name;
        QByteArray bytes;
        int undoMax;
    } cases[] = {
        {"empty", "", 50},
        {"binary", binary, 50},
        {"binary with NUL in a key", QByteArray("[Miscellaneous]\r\nUndo\0Max= 3\r\n", 30), 50},
        {"truncated in a key", "[Miscellaneous]\r\nUndoM", 50},
        {"truncated after a value", "[Miscellaneous]\r\nUndoMax= 7", 7},
        {"truncated section", "[Miscell", 50},
    };
    for (const auto &c : cases) {
        writeBytes(ini(), c.bytes);
        // SetUp ran once for the whole test, so each case resets state and paths itself.
        resetApp();
        app().paths = Settings::pathsFor(dir.path());
        GetOptions();
        GetColours();
        EXPECT_EQ(app().options.UndoMax, c.undoMax) << c.name;
        // Every damaged file must still save, with UndoMax in its spaced form, for example
        // "UndoMax= 7" or "UndoMax= 50".
        EXPECT_TRUE(SaveOptions()) << c.name;
        EXPECT_EQ(lineOf(ini(), "UndoMax"), "UndoMax=" + Settings::formatNumber(c.undoMax, NumberForm::Spaced).toLatin1())
            << c.name;
        // What was there before is still there.
        EXPECT_TRUE(readBytes(ini()).startsWith(c.bytes)) << c.name;
    }
}

TEST_F(SettingsStore, FailedWriteShowsAClearMessageAndLeavesTheFileWhole)
{
    GetOptions();
    writeBytes(ini(), "[Games]\r\nGameArrayNum= 0\r\n");
    const QByteArray before = readBytes(ini());

    // A file size limit makes the write fail half-way, whoever runs the test.
    const auto saveWithLimit = [] {
        // The limit lives only inside the lambda, so it is lifted before the checks run. 200 bytes
        // is far less than the options need, so the write stops part way.
        FileSizeLimit limit(200);
        return SaveOptions();
    };
    EXPECT_FALSE(saveWithLimit());
    // The old content is intact, so a failed write never replaces the file with a partial one.
    EXPECT_EQ(readBytes(ini()), before);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList({"Zarn.ini"})); // no temporary or lock file left behind
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages()[0].contains("couldn't save its settings"));
    EXPECT_TRUE(dialogs.messages()[0].contains(ini()));
    EXPECT_EQ(app().error.ErrLocation, "MODULE SaveOptions");

    // The same failure again is not shown twice.
    EXPECT_FALSE(saveWithLimit());
    EXPECT_EQ(dialogs.messages().size(), 1);

    // A folder in the file's place fails too, and stays a folder.
    QFile::remove(ini());
    QDir().mkpath(ini());
    EXPECT_FALSE(SaveOptions());
    // The save must not remove the folder to make room for the file.
    EXPECT_TRUE(QFileInfo(ini()).isDir());
    // A different failure gives a second message.
    EXPECT_EQ(dialogs.messages().size(), 2);

    // Once a write succeeds again, a later failure is shown again.
    app().paths = Settings::pathsFor(dir.file("elsewhere/"));
    QDir().mkpath(dir.file("elsewhere"));
    // The trailing slash makes pathsFor place the file inside "elsewhere".
    EXPECT_TRUE(SaveOptions());
    app().paths = Settings::pathsFor(dir.path());
    EXPECT_FALSE(SaveOptions());
    EXPECT_EQ(dialogs.messages().size(), 3);
}

TEST_F(SettingsStore, ColourSchemeIsReadWithItsDefaultsAndConversions)
{
    GetColours();
    const ColourScheme d;
    // Defaults when the file has no Colours section.
    EXPECT_EQ(app().colours.BTNColour, 16744448);
    EXPECT_EQ(app().colours.TextFontName, "Arial");
    EXPECT_EQ(app().colours.TextFontSize, 10);

    const QString longFont = QString(60, 'F');
    writeBytes(ini(), ("[Colours]\r\nBackgroundColour=255\r\nBTNColour=abc\r\nSlashColour= 255\r\n"
                       "RAWColour=4294967296\r\nMiscellaneousColour=-1\r\nMacroBackgroundColour=12.5\r\n"
                       "RemStatements=13.5\r\nTextFontName=" + longFont + "\r\nTextFontSize=40000\r\n"
                       "TextFontBold=-1\r\nApplyColoursOnFileOpen= 0\r\nInsertWithColour=0\r\n").toLatin1());
    // Preset values that the bad entries must leave in place.
    app().colours.BTNColour = 111;
    app().colours.RAWColour = 222;
    app().colours.TextFontSize = 9;
    GetColours();
    const ColourScheme &c = app().colours;
    EXPECT_EQ(c.BackgroundColour, 255);
    EXPECT_EQ(c.BTNColour, 111);          // no number: keeps its value
    EXPECT_EQ(c.SlashColour, 255);        // spaced and plain read alike
    EXPECT_EQ(c.RAWColour, 222);          // does not fit 32 bits
    EXPECT_EQ(c.MiscellaneousColour, -1);
    EXPECT_EQ(c.MacroBackgroundColour, 12); // a half goes to the even neighbour
    EXPECT_EQ(c.RemStatements, 14);
    EXPECT_EQ(c.TextFontName, longFont);  // not cut to 49 characters
    EXPECT_EQ(c.TextFontSize, 9);         // 40000 does not fit a font size
    EXPECT_EQ(c.TextFontBold, -1);
    EXPECT_EQ(c.ApplyColoursOnFileOpen, 0);
    EXPECT_EQ(c.InsertWithColour, 0);
    // Recorded because some values in the file were rejected.
    EXPECT_EQ(app().error.ErrLocation, "MODULE GetColours");
}

TEST_F(SettingsStore, NumberConversionTable)
{
    const struct {
        const char *text;
        bool ok;
        qint64 value;
    } cases[] = {{"12", true, 12},   {" 12 ", true, 12},  {"-12", true, -12}, {"+7", true, 7},
                 {"12.5", true, 12}, {"13.5", true, 14},  {"12.51", true, 13}, {"-2.5", true, -2},
                 {".4", true, 0},    {"", false, 0},      {"abc", false, 0},  {"12x", false, 0},
                 {"1 2", false, 0},  {"-", false, 0},     {"32768", false, 0}, {"-32768", true, -32768}};
    for (const auto &c : cases) {
        // Preset to 99. v is checked only on success, so what a failed conversion leaves in it is
        // not tested.
        qint64 v = 99;
        EXPECT_EQ(ConvertWholeNumber(c.text, -32768, 32767, &v), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(v, c.value) << c.text;
        }
    }
}

TEST_F(SettingsStore, ColourSchemeIsWrittenInThePlainForm)
{
    // An existing key, to show that it keeps its place ahead of the appended ones.
    writeBytes(ini(), "[Colours]\r\nInsertWithColour=0\r\n");
    ColourScheme factory;
    factory.BackgroundColour = 14285565;
    factory.BTNColour = 16711680;
    factory.SlashColour = 255;
    factory.RAWColour = 32768;
    factory.MiscellaneousColour = 12615680;
    factory.MacroBackgroundColour = 16645091;
    factory.RemStatements = 8421504;
    factory.TextFontSize = 8;
    ASSERT_TRUE(WriteColourScheme(factory));
    // Colours are written in the plain form, with no space after '=', after the existing
    // InsertWithColour line. TextFontName, TextFontBold and ApplyColoursOnFileOpen were not set
    // above and are written from ColourScheme's own values.
    EXPECT_EQ(readBytes(ini()),
              QByteArray("[Colours]\r\nInsertWithColour=0\r\nBackgroundColour=14285565\r\nBTNColour=16711680\r\n"
                         "SlashColour=255\r\nRAWColour=32768\r\nMiscellaneousColour=12615680\r\n"
                         "MacroBackgroundColour=16645091\r\nRemStatements=8421504\r\nTextFontName=Arial\r\n"
                         "TextFontSize=8\r\nTextFontBold=0\r\nApplyColoursOnFileOpen=1\r\n"));
    // Reading back gives the values just written.
    GetColours();
    EXPECT_EQ(app().colours.BTNColour, 16711680);
    EXPECT_EQ(app().colours.TextFontSize, 8);
}

TEST_F(SettingsStore, NumberForms)
{
    const struct {
        qint64 value;
        const char *spaced, *plain;
    } cases[] = {{0, " 0", "0"}, {1, " 1", "1"}, {185, " 185", "185"}, {-1, "-1", "-1"}, {40000, " 40000", "40000"}};
    for (const auto &c : cases) {
        EXPECT_EQ(Settings::formatNumber(c.value, NumberForm::Spaced), c.spaced);
        EXPECT_EQ(Settings::formatNumber(c.value, NumberForm::Plain), c.plain);
    }
}
