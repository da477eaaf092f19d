/*
 * Tests the Apps menu commands on a loaded Editor. Each Thrustmaster tool must start from the
 * folder of the Control Centre option. A missing path leads to a message box or a status-bar text.
 * A custom application runs its command line split into arguments with no shell, and quiet mode is
 * on at each load. AppsSetup points the Control Centre option at a folder with a blank in its
 * name, and writeStandIn places a recording program there. started() waits for the record, and the
 * tests expect it to hold the program's name, then its working folder, then its arguments.
 */
#include "EditorCommandsTestSupport.h"
#include "editor/rules/AppsMenu.h"

#include <QAction>
#include <QFileInfo>
#include <QTest>
#include <gtest/gtest.h>

namespace {
// An Editor whose Control Centre folder (with a blank in its name) holds stand-in programs.
struct AppsSetup : CommandsEditor {
    // mkdir returns the path with a trailing '/', so file names are appended directly, as in
    // controlCentre + "cc start".
    QString controlCentre = mkdir("tm/Control Centre");
    QString record = path("app.rec");
    QString log = path("order.log");

    // The option is the full path of a start file whose name also holds a blank; the tools are
    // looked for in its folder part, so every test sees controlCentre as that folder.
    AppsSetup() { app().options.CandCCPath = controlCentre + "cc start"; }
    void standIn(const QString &file) { writeStandIn(file, record, log); }
    QStringList started()
    {
        // Waits up to 20 seconds for the record file; if it never appears, the empty list makes
        // the comparison fail rather than leave the test hanging.
        if (!QTest::qWaitFor([&] { return QFileInfo::exists(record); }, 20000))
            return {};
        // The trimmed log text comes first and the recorded lines follow, so element 0 names the
        // program and the rest are what the expected lists spell out.
        return QStringList{readBytes(log).trimmed()} + recorded(record);
    }
};
}

TEST(AppsMenu, ControlCentreToolsStartInTheControlCentreFolder)
{
    struct Case {
        const char *file;        // the stand-in in the Control Centre folder
        void (Editor::*handler)();
    };
    // Both tms.exe and TMScope.exe appear for the TMScope handler, so either name alone in the
    // folder is enough; the upper-case F22SETUP.EXE checks the name matches regardless of case.
    const Case cases[] = {
        {"cc start", &Editor::mnuAppsCandCC_Click},
        {"F22SETUP.EXE", &Editor::mnuF22Setup_Click}, // made on Windows: found in any case
        {"f22clear.exe", &Editor::mnuF22Clear_Click},
        {"f22reset.exe", &Editor::mnuF22Reset_Click},
        {"f22dly2.exe", &Editor::mnuF22Delay_Click},
        {"tms.exe", &Editor::mnuAppsTMScope_Click},
        {"TMScope.exe", &Editor::mnuAppsTMScope_Click},
    };
    for (const Case &c : cases) {
        // A fresh setup per case, so only one program is in the folder and no record from an
        // earlier case can be seen.
        AppsSetup s;
        s.standIn(s.controlCentre + c.file);
        (s.ed->*c.handler)();
        // The working folder is compared in canonical form, without the trailing '/' that
        // controlCentre carries.
        EXPECT_EQ(s.started(), QStringList({c.file, QDir(s.controlCentre).canonicalPath()})) << c.file;
        // A tool that is found starts without any message box.
        EXPECT_TRUE(s.dialogs.asked().isEmpty()) << c.file;
    }
}

TEST(AppsMenu, TMScopeIsLookedForAsTmscopeFirst)
{
    AppsSetup s;
    s.standIn(s.controlCentre + "tmscope.exe");
    // tms.exe records to other files, so if it were started instead, started() would time out,
    // value(0) would be empty, and the check would fail.
    writeStandIn(s.controlCentre + "tms.exe", s.path("other.rec"), s.path("other.log"));
    s.ed->mnuAppsTMScope_Click();
    EXPECT_EQ(s.started().value(0), "tmscope.exe");
}

TEST(AppsMenu, WithoutAControlCentreEveryToolAsksWhereItIs)
{
    struct Case {
        void (Editor::*handler)();
        const char *word; // null: the short text
    };
    const Case cases[] = {
        {&Editor::mnuAppsCandCC_Click, nullptr}, {&Editor::mnuAppsTMScope_Click, nullptr},
        {&Editor::mnuF22Setup_Click, "Setup"},   {&Editor::mnuF22Clear_Click, "f22clear"},
        {&Editor::mnuF22Reset_Click, "F22Reset"}, {&Editor::mnuF22Delay_Click, "F22dly2"},
    };
    for (const Case &c : cases) {
        // A bare CommandsEditor, not AppsSetup, so the Control Centre option is not set by this
        // test.
        CommandsEditor s;
        (s.ed->*c.handler)();
        // Exactly one message box per handler, and nothing is launched alongside it.
        ASSERT_EQ(s.dialogs.asked().size(), 1);
        const ScriptedDialogs::Asked &a = s.dialogs.asked()[0];
        EXPECT_EQ(a.title, "Where is it?");
        EXPECT_EQ(a.icon, MsgIcon::Information);
        const QString shortText = "You need to enter the path in preferences for the Thrustmaster Control Centre";
        if (c.word)
            EXPECT_EQ(a.text, shortText + ", as the " + c.word
                                  + " program is in this path and I really do need to know where to find it. I "
                                    "could be really intelligent here and go and find the file myself, but let's "
                                    "face facts, I'm just a humble lazy computer, and I'd rather be on a beach "
                                    "somewhere than running this Zarn rubbish.");
        else
            EXPECT_EQ(a.text, shortText);
    }
}

TEST(AppsMenu, MissingTMScopeNamesTheTmsPathAndTheControlCentre)
{
    AppsSetup s;
    // The folder exists but holds no TMScope under either name, so the message builds the tms.exe
    // path from the folder and repeats the option's full value, start file included.
    s.ed->mnuAppsTMScope_Click();
    ASSERT_EQ(s.dialogs.asked().size(), 1);
    const ScriptedDialogs::Asked &a = s.dialogs.asked()[0];
    EXPECT_EQ(a.title, "Couldn't find TMScope");
    EXPECT_EQ(a.icon, MsgIcon::Exclamation);
    EXPECT_EQ(a.text, "I couldn't find TMScope which should be located here: " + s.controlCentre
                          + "tms.exe. Goto your preferences and make sure you've entered the correct path for the "
                            "Thrustmaster Control Centre because tms.exe should be in the same directory. You've told "
                            "me that this is: "
                          + s.controlCentre + "cc start");
}

TEST(AppsMenu, ProgramsThatCannotStartAreToldInTheStatusBar)
{
    struct Case {
        void (Editor::*handler)();
        const char *label;
        const char *panel; // %1: the Control Centre folder
    };
    // %1 is filled with the folder, which already ends in '/'. This yields texts such as
    // "<folder>cc start"; each label is the ErrLocation that handler records.
    const Case cases[] = {
        {&Editor::mnuAppsCandCC_Click, "ED_mnuAppsCandCC_Click",
         "The Thrustmaster Control Centre couldn't start (%1cc start): File not found"},
        {&Editor::mnuF22Reset_Click, "ED_mnuF22Reset_Click", "f22reset.exe couldn't start (%1f22reset.exe): File not found"},
    };
    for (const Case &c : cases) {
        // No program is written, so the start file and f22reset.exe are both absent, and the
        // failure goes to the status bar, not a dialog.
        AppsSetup s;
        (s.ed->*c.handler)();
        EXPECT_EQ(s.panel1(), QString::fromLatin1(c.panel).arg(s.controlCentre));
        EXPECT_EQ(app().error.ErrLocation, c.label);
        EXPECT_TRUE(s.dialogs.asked().isEmpty());
    }
}

TEST(AppsMenu, CustomApplicationsRunTheirCommandLineWithoutAShell)
{
    AppsSetup s;
    // The folder holds an apostrophe and a blank, and the program name holds a blank, so only the
    // line's quoting keeps them whole.
    const QString folder = s.mkdir("tools/it's mine");
    s.standIn(folder + "x tool");
    // A shell would run the second command; here it is an argument like any other.
    const QString line = "\"" + folder + "x tool\" --file \"a b.txt\" ; touch " + s.path("pwned");
    ProfileFile ini(s.folder.iniPath());
    ini.writeString("Apps", "CustomAppName2", "X tool");
    ini.writeString("Apps", "CustomAppPath2", line);
    ini.writeString("Apps", "CustomAppUse2", " 1");
    // Reads the Apps section again after the profile is written, so the new entry is known before
    // the click.
    GetCustomApps();
    // Index 1 selects the entry with suffix 2: menu indices are one below the profile's numbers,
    // as with index 3 and suffix 4 below.
    s.ed->mnuCustomApp_Click(1);
    // Quotes are removed and each blank-separated word, ';' and 'touch' included, is its own
    // argument; the working folder is the program's own folder.
    EXPECT_EQ(s.started(), QStringList({"x tool", QDir(folder).canonicalPath(), "--file", "a b.txt", ";", "touch",
                                        s.path("pwned")}));
    EXPECT_FALSE(QFileInfo::exists(s.path("pwned")));
}

TEST(AppsMenu, ACustomApplicationThatCannotStartIsToldInTheStatusBar)
{
    // A program path that does not exist, then an empty line; the first message names only the
    // program part, without -x.
    for (const QString &line : {QString("/no/such/tool -x"), QString()}) {
        AppsSetup s;
        ProfileFile ini(s.folder.iniPath());
        ini.writeString("Apps", "CustomAppName4", "Tool");
        ini.writeString("Apps", "CustomAppPath4", line);
        GetCustomApps();
        s.ed->mnuCustomApp_Click(3);
        EXPECT_EQ(s.panel1(), line.isEmpty()
                                  ? "The custom application Tool couldn't start: its path isn't set. Enter it in the "
                                    "preferences."
                                  : "The custom application Tool couldn't start (/no/such/tool): File not found");
        EXPECT_EQ(app().error.ErrLocation, "ED_mnuCustomApp_Click");
    }
}

TEST(AppsMenu, QuietModeIsOnAtEveryLoadAndTogglesByMenuOrCall)
{
    {
        // A nested scope, so this editor is gone before the second one loads.
        CommandsEditor s;
        EXPECT_TRUE(s.ed->mnuAppsQuiet->isChecked());
        s.ed->mnuAppsQuiet->trigger();
        EXPECT_FALSE(s.ed->mnuAppsQuiet->isChecked());
        // The check mark and QuietMode change together.
        EXPECT_FALSE(s.ed->QuietMode);
        s.ed->mnuAppsQuiet_Click();
        EXPECT_TRUE(s.ed->mnuAppsQuiet->isChecked());
        // Turned off again before the editor goes, so the check on the next load shows quiet mode
        // starts on rather than being carried over.
        s.ed->mnuAppsQuiet_Click();
    }
    CommandsEditor again;
    EXPECT_TRUE(again.ed->mnuAppsQuiet->isChecked());
    EXPECT_TRUE(again.ed->QuietMode);
}

TEST(AppsMenu, PlainRules)
{
    // The quoted argument is split out with its quotes removed, and gimp, not being an existing
    // path here, yields no working folder.
    EXPECT_EQ(AppsMenu::customApp("gimp \"a b.png\"").workingFolder, "");
    EXPECT_EQ(AppsMenu::customApp("gimp \"a b.png\"").arguments, QStringList({"a b.png"}));
    EXPECT_EQ(AppsMenu::customApp("/no/such/x.exe").workingFolder, ""); // a folder that is not there
    // The Control Centre path is the program itself, and its folder, with the trailing '/',
    // becomes the working folder.
    EXPECT_EQ(AppsMenu::controlCentre("/tm/f 22/f22.bat").program, "/tm/f 22/f22.bat");
    EXPECT_EQ(AppsMenu::controlCentre("/tm/f 22/f22.bat").workingFolder, "/tm/f 22/");
    // A Control Centre path with no folder part gives the tool no working folder.
    EXPECT_EQ(AppsMenu::toolInControlCentre("f22.bat", "f22setup.exe").workingFolder, "");
}
