#include "editor/Editor.h"

#include "EditorTestSupport.h"
#include "frame/Mum.h"
#include "settings/PreviousFiles.h"
#include "settings/Settings.h"
#include "platform/Dialogs.h"
#include "platform/ProfileFile.h"
#include "platform/widgets/RichTextBox.h"
#include "app/AppState.h"

#include <QAction>
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {
// A loaded Editor inside its main window, on a program folder with the given settings file.
struct RecentEditor : EditorInProgramFolder {
    // Every settings file starts with "[FileLocations]" and "FirstTimeUsed=0", followed by the
    // test's own text, so a section the caller gives comes after that one.
    explicit RecentEditor(const QByteArray &ini = {}, const QString &commandLine = {})
        : EditorInProgramFolder({.ini = "[FileLocations]\r\nFirstTimeUsed=0\r\n" + ini, .commandLine = commandLine})
    {
    }
    QString ini(const char *section, const char *key) const
    {
        return ProfileFile(folder.iniPath()).readString(section, key, QStringLiteral("<none>"));
    }
};
}

// An empty file reads as checked, "0" as unchecked, and both "1" and "-1" as checked.
TEST(EditorRecent, SingleFileOptionIsReadAtLoadAndWrittenAtUnload)
{
    struct Case {
        const char *ini;
        bool checked;
    };
    const Case cases[] = {
        {"", true},
        {"[Miscellaneous]\r\nOpenSingleFileOnly=0\r\n", false},
        {"[Miscellaneous]\r\nOpenSingleFileOnly=1\r\n", true},
        {"[Miscellaneous]\r\nOpenSingleFileOnly=-1\r\n", true},
    };
    for (const auto &c : cases) {
        RecentEditor t(c.ini);
        EXPECT_EQ(t.ed->mnuJoyPopUpSingleFile->isChecked(), c.checked) << c.ini;
        // A click turns the mark; nothing is written until the window unloads.
        t.ed->mnuJoyPopUpSingleFile->trigger();
        EXPECT_EQ(t.ed->mnuJoyPopUpSingleFile->isChecked(), !c.checked) << c.ini;
        // Two direct handler calls must leave the mark where the trigger put it, whatever each
        // call does on its own.
        t.ed->mnuJoyPopUpSingleFile_Click();
        t.ed->mnuJoyPopUpSingleFile_Click();
        EXPECT_EQ(t.ed->mnuJoyPopUpSingleFile->isChecked(), !c.checked) << c.ini;
        t.ed->Form_Unload();
        // The written form is "-1" or "0", not the form read: the case "=1" reads as checked, is
        // turned off, and unloads as "0", while "=0" is turned on and unloads as "-1".
        EXPECT_EQ(t.ini("Miscellaneous", "OpenSingleFileOnly"), c.checked ? "0" : "-1") << c.ini;
    }
}

TEST(EditorRecent, CommandLinePathIsUnquotedAndMadeAbsolute)
{
    const QString cwd = QDir::currentPath();
    // One pair of surrounding quotes is removed; an absolute path is otherwise kept as is.
    EXPECT_EQ(Editor::commandLinePath("\"/a b/c.f22\""), "/a b/c.f22");
    EXPECT_EQ(Editor::commandLinePath("/a b/c.f22"), "/a b/c.f22");
    // A relative name is joined to the process's current folder with a slash.
    EXPECT_EQ(Editor::commandLinePath("c.f22"), cwd + "/c.f22");
    EXPECT_EQ(Editor::commandLinePath("\"c.f22\""), cwd + "/c.f22");
    EXPECT_EQ(Editor::commandLinePath("\"\"c.f22\"\""), cwd + "/\"c.f22\""); // one pair only
    // An empty quoted pair gives an empty path, not the current folder.
    EXPECT_EQ(Editor::commandLinePath("\"\""), "");
    // Only what follows the last slash is returned, with its case kept.
    EXPECT_EQ(Editor::fileNamePart("/x/y/Alpha.B50"), "Alpha.B50");
    EXPECT_EQ(Editor::fileNamePart("alpha.b50"), "alpha.b50");
}

TEST(EditorRecent, CommandLineNamingNoOrdinaryFileIsDropped)
{
    // The dot-file exists on disk, so its case shows that a hidden name is dropped even though it
    // is present.
    TempProgramFolder folder;
    writeBytes(folder.file("a.f22"), "BTN S1 x");
    writeBytes(folder.file(".hidden.f22"), "BTN S1 x");
    struct Case {
        QString commandLine;
        QString kept;
    };
    const Case cases[] = {
        {folder.file("a.f22"), folder.file("a.f22")},
        {"\"" + folder.file("a.f22") + "\"", folder.file("a.f22")},
        {folder.file("missing.f22"), ""},
        {folder.path(), ""},
        {folder.file(".hidden.f22"), ""},
    };
    for (const auto &c : cases) {
        // app() is process-wide state, so each case starts from a reset and constructs a fresh
        // Editor.
        resetApp();
        app().paths.CommandLine = c.commandLine;
        Editor ed;
        ed.TestCommandLine();
        // The kept value is the unquoted path; a missing file, a folder or a hidden file leaves it
        // empty.
        EXPECT_EQ(app().paths.CommandLine, c.kept) << c.commandLine.toStdString();
    }
    // Cleared again so the last case's command line does not leak into later tests.
    resetApp();
}

TEST(EditorRecent, MissingRecentFileIsReportedAndStaysListed)
{
    RecentEditor t("[PreviousJoystickFiles]\r\nJFArrayNum= 2\r\nJFPath1=/nowhere/gone.f22\r\nJFPath2=/nowhere/b.f22\r\n");
    const EditedFile before = app().JoystickFile;
    // The message names the missing path in full, and the entry stays in the recent list in the
    // same order.
    t.ed->mnuJFArray_Click(1);
    ASSERT_EQ(t.dialogs.asked().size(), 1);
    const auto &box = t.dialogs.asked()[0];
    EXPECT_EQ(box.title, "Can't find file");
    EXPECT_EQ(box.text, "There's a problem here ... I couldn't find /nowhere/gone.f22 which probably means you've "
                        "deleted it or moved it. Sorry!");
    EXPECT_EQ(box.icon, MsgIcon::Exclamation);
    EXPECT_EQ(box.buttons, MsgButtons::OK);
    EXPECT_EQ(app().recentJoystickFiles.paths(), QStringList({"/nowhere/gone.f22", "/nowhere/b.f22"}));
    EXPECT_EQ(app().JoystickFile.path, before.path);
    EXPECT_EQ(t.ed->IsOpenRequested, 0);

    // An index the list does not hold is recorded, nothing is shown.
    t.dialogs.clear();
    // The macro list is empty here, so index 3 is out of range; the handler records its own name
    // as the error location instead of asking anything.
    t.ed->mnuMFArray_Click(3);
    EXPECT_TRUE(t.dialogs.asked().isEmpty());
    EXPECT_EQ(app().error.ErrLocation, "mnuMFArray_Click");
}

TEST(EditorRecent, ClearAllEmptiesOnlyItsOwnList)
{
    RecentEditor t("[PreviousJoystickFiles]\r\nJFArrayNum= 1\r\nJFPath1=/a.f22\r\n"
                   "[PreviousMacroFiles]\r\nMFArrayNum= 1\r\nMFPath1=/a.m22\r\n");
    // No confirmation is asked, and the emptied count is written to the settings file at once as
    // "0".
    t.ed->mnuPreviousClearAllJ_Click();
    EXPECT_TRUE(app().recentJoystickFiles.isEmpty());
    EXPECT_EQ(app().recentMacroFiles.paths(), QStringList({"/a.m22"}));
    EXPECT_EQ(t.ini("PreviousJoystickFiles", "JFArrayNum"), "0");
    EXPECT_TRUE(t.dialogs.asked().isEmpty());
}

TEST(EditorRecent, ProposedFavouriteName)
{
    // In these cases the file name loses its last four characters (dot and extension) and is then
    // capitalised: "MiG29-FULCRUM.F22" gives "MiG29-FULCRUM" and then "Mig29-fulcrum".
    const struct {
        const char *path;
        const char *name;
    } cases[] = {
        {"/games/falcon4.f22", "Falcon4"},
        {"/games/MiG29-FULCRUM.F22", "Mig29-fulcrum"},
        {"/games/a.f22", "A"},
        {"/games/ab.f", "Ab.f"}, // four characters or fewer: the whole name
        {"/games/", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Editor::proposedFavouriteName(c.path), c.name) << c.path;
}

TEST(EditorRecent, AddCurrentFilesRefusesUnsavedFilesAndKeepsTheList)
{
    const QByteArray favs = "[Favourites]\r\nFavArrayNum= 1\r\nFavName1=Old\r\nFavJFPath1=/o.f22\r\nFavMFPath1=/o.m22\r\n";
    RecentEditor t(favs);
    const QString jf = t.folder.file("falcon4.f22"), mf = t.folder.file("falcon4.m22");
    // Only the joystick file exists on disk at first; the macro file is written later, before the
    // name dialog part.
    writeBytes(jf, "BTN S1 x");
    struct Case {
        FileState jState, mState;
        QString jPath, mPath;
        const char *text, *title;
    };
    // With both New, the "no text" box comes first. A Saved state whose path is missing on disk
    // still draws the joystick message. In the third case the joystick file is on disk and the
    // macro file is not, and the complaint is about the macro file.
    const Case cases[] = {
        {FileState::New, FileState::New, jf, mf, "Both files have no text!", "Nothing to add!"},
        {FileState::Saved, FileState::New, t.folder.file("gone.f22"), mf,
         "Please save the joystick file first before adding to Favourites", "Your joystick file isn't saved"},
        {FileState::Changed, FileState::New, jf, mf, "Please save the macro file first before adding to Favourites",
         "Your macro file isn't saved"},
    };
    for (const auto &c : cases) {
        t.dialogs.clear();
        app().JoystickFile.state = c.jState;
        app().MacroFile.state = c.mState;
        app().JoystickFile.path = c.jPath;
        app().MacroFile.path = c.mPath;
        t.ed->mnuFavouritesAddCurrent_Click();
        ASSERT_EQ(t.dialogs.asked().size(), 1) << c.text;
        EXPECT_EQ(t.dialogs.asked()[0].text, c.text);
        EXPECT_EQ(t.dialogs.asked()[0].title, c.title);
        // Each refusal shows exactly one box and leaves the one stored favourite alone.
        EXPECT_EQ(app().favourites.count(), 1);
    }

    // Both on disk: the name dialog shows both files and proposes the joystick file's name; Cancel
    // and an empty name change nothing, a name puts the pair at the top.
    writeBytes(mf, "FIRE = x");
    const auto nameDialog = [&](const QString &name, const char *button) {
        // The script checks the dialog's title and proposed name, types the given name and clicks
        // a named button. "Falcon4" is proposedFavouriteName of falcon4.f22, the joystick file's
        // name.
        return ScriptedDialogs::DialogScript([=](QDialog *d) {
            EXPECT_EQ(d->windowTitle(), "Enter a name to add to favourites");
            auto *box = d->findChild<QLineEdit *>("Text1");
            EXPECT_EQ(box->text(), "Falcon4");
            box->setText(name);
            d->findChild<QPushButton *>(button)->click();
            return d->result();
        });
    };
    // Command2 with text typed, and Command1 with an empty name, both leave a single dialog
    // recorded and the count at one.
    for (const auto &script : {nameDialog("Ignored", "Command2"), nameDialog("", "Command1")}) {
        t.dialogs.clear();
        t.dialogs.answer(script);
        t.ed->mnuFavouritesAddCurrent_Click();
        ASSERT_EQ(t.dialogs.asked().size(), 1);
        EXPECT_EQ(t.dialogs.asked()[0].kind, "dialog");
        EXPECT_EQ(app().favourites.count(), 1);
    }
    t.dialogs.answer(nameDialog("Falcon & co", "Command1"));
    t.ed->mnuFavouritesAddCurrent_Click();
    ASSERT_EQ(app().favourites.count(), 2);
    // The new pair takes index 0, ahead of "Old", and its name, ampersand included, is written as
    // FavName1 at once.
    EXPECT_EQ(app().favourites.entries()[0], (FavouriteEntry{"Falcon & co", jf, mf}));
    EXPECT_EQ(t.ini("Favourites", "FavName1"), "Falcon & co");
}

TEST(EditorRecent, StartupFavouriteWhoseNameMatchesNoneOpensNothing)
{
    // FavNameToLoad names no stored favourite, so start-up asks nothing, opens nothing and keeps
    // the list order.
    RecentEditor t("[Favourites]\r\nFavArrayNum= 1\r\nFavLoadOnStart= 1\r\nFavNameToLoad=Gone\r\n"
                   "FavName1=Here\r\nFavJFPath1=/h.f22\r\nFavMFPath1=/h.m22\r\n");
    EXPECT_TRUE(t.dialogs.asked().isEmpty());
    EXPECT_TRUE(app().JoystickFile.isUntitled());
    EXPECT_EQ(app().favourites.entries()[0].name, "Here");
}

namespace {
// A pair of files in a folder of its own and the settings that list them.
struct Pair {
    // Absolute paths of the joystick and macro files, both under a "files" subfolder of the given
    // folder.
    QString jf, mf;
    explicit Pair(const TempProgramFolder &folder, const QString &base = QStringLiteral("alpha"),
                  const QString &jExt = QStringLiteral("f22"), const QString &mExt = QStringLiteral("m22"))
        : jf(folder.file("files/" + base + "." + jExt)), mf(folder.file("files/" + base + "." + mExt))
    {
        // The joystick text uses FIRE and a plain "gear". The macro file defines FIRE, FIREALL and
        // LAND, so a tick list matching exact names ticks only FIRE.
        writeBytes(jf, "BTN S1 /P FIRE\r\nBTN S2 gear\r\n");
        writeBytes(mf, "FIRE = SPC\r\nFIREALL = SPC SPC\r\nLAND = l\r\n");
    }
};

QStringList tickedNames(Editor *ed)
{
    QStringList out;
    // Collects the texts of checked rows of the first macro list, in row order.
    for (int r = 0; r < ed->List1[0]->count(); ++r)
        if (ed->List1[0]->item(r)->checkState() == Qt::Checked)
            out << ed->List1[0]->item(r)->text();
    return out;
}

QByteArray recentIni(const QString &jf, const QString &mf, const char *single)
{
    // Builds settings with the given single-file value and one entry in each recent list; paths go
    // in as UTF-8.
    return "[Miscellaneous]\r\nOpenSingleFileOnly=" + QByteArray(single) + "\r\n[PreviousJoystickFiles]\r\nJFArrayNum= 1\r\nJFPath1="
           + jf.toUtf8() + "\r\n[PreviousMacroFiles]\r\nMFArrayNum= 1\r\nMFPath1=" + mf.toUtf8() + "\r\n";
}
}

TEST(EditorRecentOpen, RecentJoystickFileAloneOrWithItsMacroFile)
{
    {
        TempProgramFolder files;
        const Pair pair(files);
        // "-1" means open alone. The recent macro entry points elsewhere so that any macro file
        // opened by pairing can be told from the list's entry.
        RecentEditor t(recentIni(pair.jf, "/elsewhere/old.m22", "-1"));
        t.ed->mnuJFArray_Click(1);
        EXPECT_EQ(app().JoystickFile.path, pair.jf);
        EXPECT_EQ(app().JoystickFile.state, FileState::Saved);
        EXPECT_EQ(t.ed->JoystickText->Text(), "BTN S1 /P FIRE\r\nBTN S2 gear\r\n");
        EXPECT_EQ(t.ed->selectedTab(), 1);
        EXPECT_TRUE(app().MacroFile.isUntitled()); // the other document stays as it was
        // TitleToOpen holds only the file name part of the opened path.
        EXPECT_EQ(t.ed->TitleToOpen, "alpha.f22");
        EXPECT_EQ(t.ed->IsOpenRequested, 0);
        EXPECT_EQ(app().recentJoystickFiles.paths().first(), pair.jf);
        EXPECT_TRUE(t.dialogs.asked().isEmpty());
    }
    {
        // Unchecked: the pair opens as "Open joystick file and associated macro file" does, and
        // the macros the joystick file uses are ticked.
        TempProgramFolder files;
        const Pair pair(files);
        RecentEditor t(recentIni(pair.jf, "/elsewhere/old.m22", "0"));
        t.ed->mnuJFArray_Click(1);
        EXPECT_EQ(app().JoystickFile.path, pair.jf);
        // The macro file opened is the one beside the joystick file, not /elsewhere/old.m22 from
        // the recent macro list.
        EXPECT_EQ(app().MacroFile.path, pair.mf);
        EXPECT_EQ(t.ed->selectedTab(), 1);
        EXPECT_EQ(tickedNames(t.ed), QStringList({"FIRE"}));
        EXPECT_EQ(app().recentMacroFiles.paths().first(), pair.mf);
        EXPECT_EQ(app().recentJoystickFiles.paths().first(), pair.jf);
    }
}

TEST(EditorRecentOpen, SingleFileKindIsTheExtensionInAnyCase)
{
    TempProgramFolder files;
    const struct {
        const char *name;
        bool macro;
    } cases[] = {{"Pair.M22", true}, {"pair.m50", true}, {"PAIR.MDF", true}, {"pair.f22", false},
                 {"pair.22m", false}, {"pair.0md", false}};
    for (const auto &c : cases) {
        const QString path = files.file(c.name);
        writeBytes(path, "FIRE = x\r\n");
        RecentEditor t(recentIni(path, path, "-1"));
        t.ed->mnuMFArray_Click(1);
        EXPECT_EQ(app().MacroFile.path == path, c.macro) << c.name;
        EXPECT_EQ(app().JoystickFile.path == path, !c.macro) << c.name;
    }
}

TEST(EditorRecentOpen, CancelInTheSavePromptOpensNothing)
{
    TempProgramFolder files;
    const Pair pair(files);
    RecentEditor t(recentIni(pair.jf, pair.mf, "-1"));
    t.ed->JoystickText->setText("changed");
    app().JoystickFile.state = FileState::Changed;
    const QString before = app().JoystickFile.path;
    // The Cancel answer is queued before the click, for the save prompt the changed joystick
    // document raises.
    t.dialogs.answer(MsgResult::Cancel);
    t.ed->mnuJFArray_Click(1);
    ASSERT_EQ(t.dialogs.asked().size(), 1);
    EXPECT_EQ(t.dialogs.asked()[0].buttons, MsgButtons::YesNoCancel);
    EXPECT_EQ(app().JoystickFile.path, before);
    EXPECT_EQ(t.ed->JoystickText->Text(), "changed");
    EXPECT_EQ(t.ed->IsOpenRequested, 0);
    // The cancelled file is not moved or added in the recent list.
    EXPECT_EQ(app().recentJoystickFiles.paths(), QStringList({pair.jf}));
}

TEST(EditorRecentOpen, CommandLineFileOpensAtLoadElseTheStartupFavourite)
{
    TempProgramFolder files;
    const Pair pair(files);
    const Pair other(files, "beta", "b50", "m50");
    const QByteArray favourites = "[Favourites]\r\nFavArrayNum= 2\r\nFavLoadOnStart= 1\r\nFavNameToLoad=Beta\r\n"
                                  "FavName1=Alpha\r\nFavJFPath1=" + pair.jf.toUtf8() + "\r\nFavMFPath1=" + pair.mf.toUtf8()
                                  + "\r\nFavName2=Beta\r\nFavJFPath2=" + other.jf.toUtf8() + "\r\nFavMFPath2="
                                  + other.mf.toUtf8() + "\r\n";
    {
        // A quoted path opens (alone, the option being checked) and wins over the favourite.
        RecentEditor t(favourites, "\"" + pair.jf + "\"");
        // The quotes are stripped in the stored command line; with no Miscellaneous section the
        // single option is checked, so the macro document stays untitled.
        EXPECT_EQ(app().paths.CommandLine, pair.jf);
        EXPECT_EQ(app().JoystickFile.path, pair.jf);
        EXPECT_TRUE(app().MacroFile.isUntitled());
        // "Alpha" still heads the list, showing the start-up favourite "Beta" was not opened.
        EXPECT_EQ(app().favourites.entries()[0].name, "Alpha");
    }
    {
        // A missing file is dropped without a word; the start-up favourite opens instead, its
        // macro file on the macro tab, and moves to the top.
        RecentEditor t(favourites, files.file("missing.f22"));
        EXPECT_TRUE(t.dialogs.asked().isEmpty());
        EXPECT_EQ(app().paths.CommandLine, "");
        EXPECT_EQ(app().JoystickFile.path, other.jf);
        EXPECT_EQ(app().MacroFile.path, other.mf);
        EXPECT_EQ(t.ed->selectedTab(), 1);
        EXPECT_EQ(app().favourites.entries()[0].name, "Beta");
        // Moving "Beta" to the top is written to the settings file as FavName1.
        EXPECT_EQ(t.ini("Favourites", "FavName1"), "Beta");
        // The beta pair has the same texts as alpha, so the same single FIRE is ticked.
        EXPECT_EQ(tickedNames(t.ed), QStringList({"FIRE"}));
    }
}

TEST(EditorRecentOpen, FavouriteOpensFileByFileAndMissingFilesAreTheOpensBusiness)
{
    TempProgramFolder files;
    const Pair pair(files);
    const QByteArray ini = "[Miscellaneous]\r\nOpenSingleFileOnly=0\r\nCheckIdentifyOK=0\r\n[Favourites]\r\nFavArrayNum= 2\r\n"
                           "FavName1=Gone\r\nFavJFPath1=/nowhere/g.f22\r\nFavMFPath1=/nowhere/g.m22\r\n"
                           "FavName2=Alpha\r\nFavJFPath2=" + pair.jf.toUtf8() + "\r\nFavMFPath2=" + pair.mf.toUtf8() + "\r\n";
    RecentEditor t(ini);
    // The option "Open single file only" plays no part: each file opens alone.
    t.ed->mnuFavArray_Click(2);
    EXPECT_EQ(app().JoystickFile.path, pair.jf);
    EXPECT_EQ(app().MacroFile.path, pair.mf);
    EXPECT_EQ(t.ed->selectedTab(), 1);
    // Unlike the paired recent open, nothing is ticked with CheckIdentifyOK set to 0.
    EXPECT_TRUE(tickedNames(t.ed).isEmpty()); // CheckIdentifyOK 0
    EXPECT_EQ(app().favourites.entries()[0].name, "Alpha");
    EXPECT_EQ(t.ed->IsOpenRequested, 0);

    // A favourite whose files are gone still moves to the top; the documents stay.
    t.ed->mnuFavArray_Click(2);
    EXPECT_EQ(app().favourites.entries()[0].name, "Gone");
    EXPECT_EQ(app().JoystickFile.path, pair.jf);
    EXPECT_EQ(t.ed->IsOpenRequested, 0);
}
