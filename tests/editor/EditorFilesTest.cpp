// The Editor's document commands end to end: real boxes, real files, scripted dialogs.
#include "editor/Editor.h"

#include "EditorTestSupport.h"
#include "ErrorLogCapture.h"
#include "documents/MacroList.h"
#include "documents/MacroQueries.h"
#include "../documents/FullDisk.h"
#include "frame/Mum.h"
#include "settings/Settings.h"
#include "platform/Dialogs.h"
#include "platform/ProfileFile.h"
#include "platform/widgets/RichTextBox.h"
#include "platform/Rtf.h"
#include "app/AppState.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QToolButton>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <optional>

#include <sys/stat.h>

namespace {
// An Editor loaded inside a main window, with its files folder "docs/" in a fresh program folder.
struct Fixture : EditorWithDocs {
    using EditorWithDocs::EditorWithDocs;

    // Reads panel n's tooltip from the main window's status bar; panel 2 carries the saved-state
    // text.
    QString panelTip(int n) const { return Mum::instance()->StatusBar->panel(n)->toolTip(); }
    EditedFile &jf() { return app().JoystickFile; }
    EditedFile &mf() { return app().MacroFile; }
    // Reads straight from the ini file on disk, so the checks see what was written there and not
    // what is held in memory.
    QString recent(const char *section, const char *key)
    {
        return ProfileFile(folder.iniPath()).readString(section, key);
    }
    // Opens through F8's command with the file picked in the dialog.
    void openPair(const QString &picked)
    {
        // The picked file is queued before the command runs, because the open command asks for it
        // first.
        dialogs.answer(picked);
        ed->mnuFileOpen_Click();
    }
    // Replaces a box's text as code does, without counting it as an edit.
    void setTextByProgram(RichTextBox *box, const QString &text)
    {
        app().IsEditingByProgram = true;
        box->setText(text);
        app().IsEditingByProgram = false;
    }
    // Focuses the box and sends real key presses, so the text takes the path a user's typing takes
    // and counts as an edit.
    void type(RichTextBox *box, const QString &keys)
    {
        box->setFocus();
        QTest::keyClicks(box, keys);
    }
};

// A joystick file with a byte above 0x7F and an MDEF line naming Beta, used where the exact bytes
// of a save matter.
const QByteArray kJoystickBytes = "rem joystick \x80\r\nBTN S1 /P X\r\nMDEF Beta\r\n";
}

TEST(EditorFiles, PairOpensThroughMdefOrTheSameNameInAnyLetterCase)
{
    // Each row gives the joystick file's last line, the macro files written beside alpha.f22, and
    // the one the pair open should load.
    const struct {
        const char *mdefLine;
        const char *files; // macro files beside alpha.f22, separated by blanks
        const char *expected; // the macro file opened, "" when none
    } cases[] = {
        {"MDEF Beta", "beta.m22 alpha.m22", "beta.m22"},
        {"MDEF BETA", "Beta.M22", "Beta.M22"},
        {"mdef gamma", "alpha.m22", "alpha.m22"},
        {"rem no statement", "ALPHA.M22", "ALPHA.M22"},
        {"MDEF ../outside", "alpha.m22", "alpha.m22"},
        {"MDEF ../outside", "", ""},
        {"MDEF Beta", "", ""},
    };
    for (const auto &c : cases) {
        Fixture f;
        // outside.m22 lies in the program folder, one level above the files folder, so "MDEF
        // ../outside" could reach it; the rows show it is never taken.
        writeBytes(f.folder.file("outside.m22"), "outside=1\r\n");
        writeBytes(f.file("alpha.f22"), QByteArray("BTN S1 /P X\r\n") + c.mdefLine + "\r\n");
        for (const QString &name : QString(c.files).split(u' ', Qt::SkipEmptyParts))
            writeBytes(f.file(name), "m1=A B\r\nm2=C\r\n");
        // A previous macro text and title that must survive when no macro file is found.
        f.setTextByProgram(f.ed->MacroText, "previous macro text");
        f.mf().title = "prev.m22";

        f.openPair(f.file("alpha.f22"));
        SCOPED_TRACE(c.mdefLine);
        EXPECT_EQ(f.jf().path, f.file("alpha.f22"));
        EXPECT_EQ(f.jf().state, FileState::Saved);
        EXPECT_EQ(f.ed->JoystickText->Text(), QString("BTN S1 /P X\r\n") + c.mdefLine + "\r\n");
        EXPECT_EQ(f.ed->selectedTab(), 1);
        EXPECT_EQ(f.recent("PreviousJoystickFiles", "JFPath1"), f.file("alpha.f22"));
        // The rows show that MDEF wins over the same-named file, that names match in any letter
        // case, that an unknown MDEF name or no MDEF falls back to alpha's own name, and that with
        // no match the macro side is left alone.
        if (*c.expected) {
            EXPECT_EQ(f.mf().path, f.file(c.expected));
            EXPECT_EQ(f.mf().title, QString(c.expected));
            EXPECT_EQ(f.ed->tabCaption(2), QString(c.expected));
            EXPECT_EQ(f.panel(8), QString(c.expected));
            EXPECT_EQ(f.ed->MacroText->Text(), "m1=A B\r\nm2=C\r\n");
            EXPECT_EQ(f.mf().state, FileState::Saved);
            EXPECT_EQ(f.panel(1), "Done");
            EXPECT_EQ(f.ed->JoystickText->SelStart(), 0);
            EXPECT_EQ(f.recent("PreviousMacroFiles", "MFPath1"), f.file(c.expected));
            EXPECT_TRUE(f.dialogs.messages().isEmpty());
        } else {
            EXPECT_EQ(f.mf().title, "prev.m22");
            EXPECT_EQ(f.ed->MacroText->Text(), "previous macro text");
            EXPECT_EQ(f.panel(1), "Macro file not opened");
            // Two dialogs: the file picker, then the message that no macro file was found.
            ASSERT_EQ(f.dialogs.asked().size(), 2);
            EXPECT_EQ(f.dialogs.asked()[1].title, "Couldn't find associated macro file");
            // For MDEF lines, the name after the five characters "MDEF " stays selected in the
            // joystick box.
            if (QString(c.mdefLine).startsWith("MDEF")) {
                EXPECT_EQ(f.ed->JoystickText->SelText(), QString(c.mdefLine).mid(5)); // the name stays selected
            }
        }
        EXPECT_FALSE(app().IsEditingByProgram);
    }
}

TEST(EditorFiles, APickedMacroFileBringsItsJoystickFile)
{
    {
        Fixture f;
        // The joystick file differs in letter case from the picked macro file and is still found.
        writeBytes(f.file("Beta.B50"), "BTN S1 /P X\r\n");
        writeBytes(f.file("beta.m50"), "m=A\r\n");
        f.openPair(f.file("beta.m50"));
        EXPECT_EQ(f.mf().path, f.file("beta.m50"));
        EXPECT_EQ(f.jf().path, f.file("Beta.B50"));
        EXPECT_EQ(f.jf().title, "Beta.B50");
        EXPECT_EQ(f.ed->selectedTab(), 1);
        EXPECT_EQ(f.panel(1), "Done");
    }
    {
        Fixture f;
        writeBytes(f.file("xm50"), "m=A\r\n"); // no dot: a macro file all the same
        f.openPair(f.file("xm50"));
        EXPECT_EQ(f.mf().title, "xm50");
        // No joystick file lies beside it, so the joystick side stays New and the macro tab is
        // selected.
        EXPECT_EQ(f.jf().state, FileState::New);
        EXPECT_EQ(f.ed->selectedTab(), 2);
        EXPECT_EQ(f.panel(1), "Joystick file not opened");
        EXPECT_EQ(f.dialogs.asked().last().title, "Couldn't find associated joystick file");
    }
}

TEST(EditorFiles, APairOpensWithoutWaitingForTheRecentListsAndAFailedWriteIsToldOnce)
{
    Fixture f;
    writeBytes(f.file("alpha.f22"), kJoystickBytes);
    writeBytes(f.file("beta.m22"), "m=A\r\n");
    writeBytes(f.file("gamma.f22"), "BTN S1 /P X\r\n");
    writeBytes(f.file("gamma.m22"), "m=B\r\n");
    // As soon as the pair is open, the ini on disk already holds both files first in their lists.
    f.openPair(f.file("alpha.f22"));
    // Whatever reads the settings at once finds both files at the top of their lists.
    EXPECT_EQ(f.recent("PreviousJoystickFiles", "JFPath1"), f.file("alpha.f22"));
    EXPECT_EQ(f.recent("PreviousMacroFiles", "MFPath1"), f.file("beta.m22"));

    // Zarn.ini turned into something no write can replace: the open is whole, the failure told once.
    QFile::remove(f.folder.iniPath());
    // mkfifo returns 0 on success; the assertion stops the test where a named pipe can't be made.
    ASSERT_EQ(mkfifo(QFile::encodeName(f.folder.iniPath()).constData(), 0600), 0);
    f.dialogs.clear();
    f.openPair(f.file("gamma.f22"));
    EXPECT_EQ(f.jf().title, "gamma.f22");
    EXPECT_EQ(f.mf().title, "gamma.m22");
    // The open itself completes and reports Done before the settings failure comes out.
    EXPECT_EQ(f.panel(1), "Done");
    // The failure is recorded later, by the recent-list update, so the test waits up to five
    // seconds for its location to appear.
    EXPECT_TRUE(QTest::qWaitFor([] { return app().error.ErrLocation == "MODULE UpdateRecentJFMenuList"; }, 5000))
        << app().error.ErrLocation.toStdString();
    // A short extra wait lets a second report appear if one were coming, so that the count of one
    // means something.
    QTest::qWait(20);
    EXPECT_EQ(f.dialogs.messages().filter("couldn't save its settings").size(), 1) << f.dialogs.messages().join("|").toStdString();
    // The in-memory lists are updated even though the ini write failed.
    EXPECT_EQ(app().recentJoystickFiles.paths().first(), f.file("gamma.f22"));
    EXPECT_EQ(app().recentMacroFiles.paths().first(), f.file("gamma.m22"));
}

TEST(EditorFiles, AnUnrecognisedOrUnreadableFileChangesNothing)
{
    Fixture f;
    f.setTextByProgram(f.ed->JoystickText, "kept");
    writeBytes(f.file("notes.txt"), "text");
    // A .txt file is neither kind, so nothing opens, and Preferences is shown after the message.
    f.openPair(f.file("notes.txt"));
    EXPECT_EQ(f.panel(1), "Files not opened");
    EXPECT_TRUE(f.dialogs.messages().last().startsWith("The file you opened isn't recognised as either a .f22 or a .m22"));
    // The message, then Preferences.
    ASSERT_GE(f.dialogs.asked().size(), 2);
    EXPECT_EQ(f.dialogs.asked().at(f.dialogs.asked().size() - 2).title, "Zarn");
    EXPECT_EQ(f.dialogs.asked().last().kind, "dialog");

    // A folder named like a joystick file makes the open fail with EISDIR rather than ENOENT.
    QDir().mkpath(f.file("folder.f22"));
    const struct {
        void (Editor::*command)();
        const char *name;
        int systemError; // recorded: the failing call's, not what errno held before
    } cases[] = {
        {&Editor::mnuFileOpen_Click, "missing.f22", ENOENT},
        {&Editor::mnuFileOpen_Click, "folder.f22", EISDIR},
        {&Editor::mnuFileJoystickLoad_Click, "missing.f22", ENOENT},
        {&Editor::MnuFileMacroLoad_Click, "missing.m22", ENOENT},
    };
    for (const auto &c : cases) {
        f.dialogs.clear();
        f.dialogs.answer(f.file(c.name));
        // The error record is reset so that the system error checked below comes from this command
        // alone.
        app().error = ErrorTrace();
        errno = EEXIST;
        (f.ed->*c.command)();
        // The message names the path, then gives the reason after ": ".
        EXPECT_TRUE(f.dialogs.messages().value(0).startsWith("Couldn't open " + f.file(c.name) + ": ")) << c.name;
        EXPECT_EQ(app().error.ErrLastDllError, QString::number(c.systemError)) << c.name;
        // No failure changes the untitled documents or the box's "kept" text.
        EXPECT_EQ(f.jf().title, "untitled.f22");
        EXPECT_EQ(f.mf().title, "untitled.m22");
        EXPECT_EQ(f.ed->JoystickText->Text(), "kept");
        EXPECT_FALSE(app().IsEditingByProgram);
    }
}

TEST(EditorFiles, SingleFilesOfEachKindOpenByteForByte)
{
    const struct {
        bool joystick;
        const char *name;
    } cases[] = {{true, "a.f22"}, {true, "A.B50"}, {true, "c.adv"}, {false, "a.m22"}, {false, "b.M50"}, {false, "c.mdf"}};
    for (const auto &c : cases) {
        Fixture f;
        // Bytes above 0x7F, a lone LF and a lone CR, loaded through each kind's own load command.
        writeBytes(f.file(c.name), "line \x80\x81\nsecond\r");
        f.dialogs.answer(f.file(c.name));
        c.joystick ? f.ed->mnuFileJoystickLoad_Click() : f.ed->MnuFileMacroLoad_Click();
        RichTextBox *box = c.joystick ? f.ed->JoystickText : f.ed->MacroText;
        const EditedFile &doc = c.joystick ? f.jf() : f.mf();
        SCOPED_TRACE(c.name);
        // The two high bytes arrive as two characters, and both line ends come out as CR LF, the
        // trailing CR included.
        EXPECT_EQ(box->Text(), QString::fromUtf8("line \xe2\x82\xac\xc2\x81\r\nsecond\r\n"));
        EXPECT_EQ(doc.path, f.file(c.name));
        EXPECT_EQ(doc.title, QString(c.name));
        EXPECT_EQ(doc.state, FileState::Saved);
        EXPECT_EQ(f.ed->selectedTab(), c.joystick ? 1 : 2);
        EXPECT_EQ(f.ed->tabCaption(c.joystick ? 1 : 2), QString(c.name));
        // A load starts a new history, so Undo is off.
        EXPECT_FALSE(f.ed->mnuEditUndo->isEnabled());
        EXPECT_EQ(f.panelTip(2), QString(c.name) + " is saved");
        EXPECT_EQ(f.recent(c.joystick ? "PreviousJoystickFiles" : "PreviousMacroFiles", c.joystick ? "JFPath1" : "MFPath1"),
                  f.file(c.name));
        // Saved again unchanged, the file comes back with CR LF line ends and every byte.
        f.ed->mnuFileSave_Click();
        // Saving writes the same high bytes back, with both line ends now CR LF.
        EXPECT_EQ(readBytes(f.file(c.name)), QByteArray("line \x80\x81\r\nsecond\r\n"));
    }
}

TEST(EditorFiles, AChangedDocumentIsOfferedForSavingFirst)
{
    Fixture f;
    writeBytes(f.file("a.f22"), "one\r\n");
    writeBytes(f.file("b.f22"), "two\r\n");
    f.dialogs.answer(f.file("a.f22"));
    // a.f22 is loaded, then one typed character makes it Changed, so the next load must ask about
    // it.
    f.ed->mnuFileJoystickLoad_Click();
    f.type(f.ed->JoystickText, "x");
    ASSERT_EQ(f.jf().state, FileState::Changed);

    f.dialogs.clear();
    // Cancel on the save prompt stops the load, and a.f22 stays open.
    f.dialogs.answer(MsgResult::Cancel);
    f.ed->mnuFileJoystickLoad_Click();
    EXPECT_EQ(f.dialogs.asked()[0].text, "a.f22 has changed and isn't saved. Do you want to save it before opening a different joystick file?");
    // The title begins with a blank before "Save".
    EXPECT_EQ(f.dialogs.asked()[0].title, " Save a.f22 now?");
    EXPECT_EQ(f.jf().title, "a.f22");

    f.dialogs.clear();
    // Yes saves a.f22 first; the next scripted answer then picks b.f22 to open.
    f.dialogs.answer(MsgResult::Yes);
    f.dialogs.answer(f.file("b.f22"));
    f.ed->mnuFileJoystickLoad_Click();
    // "x" was typed at the caret's start, before "one".
    EXPECT_EQ(readBytes(f.file("a.f22")), QByteArray("xone\r\n"));
    EXPECT_EQ(f.jf().title, "b.f22");
    EXPECT_EQ(f.ed->JoystickText->Text(), "two\r\n");
}

TEST(EditorFiles, NewDocumentsAreUntitledInTheFilesFolderOrTheHomeFolder)
{
    {
        Fixture f;
        // The text is set without IsEditingByProgram, then "y" typed at caret 0 gives "yx" and a
        // changed document.
        f.ed->JoystickText->setText("x");
        f.type(f.ed->JoystickText, "y");
        f.dialogs.answer(MsgResult::Cancel); // joystick prompt: only the joystick part stops
        f.ed->mnuFileNewBoth_Click();
        // The joystick box keeps "yx" while the macro side is renewed.
        EXPECT_EQ(f.ed->JoystickText->Text(), "yx");
        EXPECT_EQ(f.mf().title, "untitled.m22");
        EXPECT_EQ(f.mf().state, FileState::New);
        EXPECT_EQ(f.panel(1), "Done .... now what?");
        EXPECT_EQ(f.panel(8), "No macro file analysed");

        f.ed->selectTab(1);
        // No discards the change, and the joystick file is renewed, empty, in the files folder.
        f.dialogs.answer(MsgResult::No);
        f.ed->mnuFileNewJoystick_Click();
        EXPECT_EQ(f.ed->JoystickText->Text(), "");
        EXPECT_EQ(f.jf().path, f.file("untitled.f22"));
        EXPECT_EQ(f.jf().state, FileState::New);
        EXPECT_EQ(f.panel(1), "New joystick file created");
        EXPECT_EQ(f.panelTip(2), "untitled.f22 has no text and isn't saved");
        EXPECT_EQ(f.ed->mnuEditUndo->text(), "&Undo");
        EXPECT_FALSE(f.ed->mnuEditUndo->isEnabled());
    }
    {
        Fixture f;
        // With no files folder the new document goes to the home folder, and its extension comes
        // from app().extensions.
        app().options.ProgramFilesPath.clear();
        app().extensions = {"b50", "m50"};
        f.ed->mnuFileNewJoystick_Click();
        EXPECT_EQ(f.jf().title, "untitled.b50");
        EXPECT_EQ(f.jf().path, QDir::homePath() + "/untitled.b50");
        EXPECT_EQ(f.ed->tabCaption(1), "untitled.b50");
    }
}

TEST(EditorFiles, SaveWritesTheFileAndBothSideCopies)
{
    Fixture f;
    writeBytes(f.file("Alpha.f22"), kJoystickBytes);
    f.dialogs.answer(f.file("Alpha.f22"));
    f.ed->mnuFileJoystickLoad_Click();
    // "rem " is typed at the start, so the expected file begins with "rem " twice.
    f.type(f.ed->JoystickText, "rem ");
    f.ed->mnuFileSave_Click();

    const QByteArray expected = "rem rem joystick \x80\r\nBTN S1 /P X\r\nMDEF Beta\r\n";
    EXPECT_EQ(readBytes(f.file("Alpha.f22")), expected);
    // The backup and coloured copies are written on threads of their own; this waits for them
    // before they are read.
    f.ed->waitForSideCopies();
    EXPECT_EQ(readBytes(f.folder.file("Backup/Alpha.f22")), expected);
    const QByteArray rtf = readBytes(f.folder.file("Rtf/Alpha.f22"));
    ASSERT_TRUE(Rtf::looksLikeRtf(rtf));
    // The coloured copy holds RTF whose text equals the box's.
    EXPECT_EQ(Rtf::read(rtf).text(), f.ed->JoystickText->Text());
    EXPECT_EQ(f.jf().state, FileState::Saved);
    EXPECT_EQ(f.panel(1), f.file("Alpha.f22") + " saved successfully.");
    EXPECT_EQ(f.panelTip(2), "Alpha.f22 is saved");

    // Reopened, the coloured copy's colours are used while its text equals the file's.
    QColor red(255, 0, 0);
    // The first three characters are turned red and saved, so the coloured copy now carries that
    // colour.
    f.ed->JoystickText->setSelection(0, 3);
    f.ed->JoystickText->setSelColor(red);
    f.ed->mnuFileSave_Click();
    f.dialogs.answer(f.file("Alpha.f22"));
    f.ed->mnuFileJoystickLoad_Click();
    // The reload takes its colours from the coloured copy because the file's text still matches
    // it.
    EXPECT_EQ(f.ed->JoystickText->styledText().formatAt(1).qcolor(), red);
    // A file changed outside is loaded plainly.
    writeBytes(f.file("Alpha.f22"), "changed\r\n");
    // After the outside write the file no longer matches the copy, so its text loads without the
    // red.
    f.dialogs.answer(f.file("Alpha.f22"));
    f.ed->mnuFileJoystickLoad_Click();
    EXPECT_EQ(f.ed->JoystickText->Text(), "changed\r\n");
    EXPECT_NE(f.ed->JoystickText->styledText().formatAt(1).qcolor(), red);

    // Without CreateBackup no backup copy is written.
    app().options.CreateBackup = 0;
    // The macro box gets "m=1" with no line end, and the save writes exactly those three bytes.
    f.ed->MacroText->setText("m=1");
    // Path and title are set by hand, so Save writes at once without a Save as dialog.
    f.mf().path = f.file("m.m22");
    f.mf().title = "m.m22";
    f.ed->selectTab(2);
    f.ed->mnuFileSave_Click();
    EXPECT_EQ(readBytes(f.file("m.m22")), QByteArray("m=1"));
    f.ed->waitForSideCopies();
    // The coloured copy is still made; only the backup depends on CreateBackup.
    EXPECT_TRUE(QFileInfo::exists(f.folder.file("Rtf/m.m22")));
    EXPECT_FALSE(QFileInfo::exists(f.folder.file("Backup/m.m22")));
}

TEST(EditorFiles, SaveActsOnTheSelectedTabEvenWhenBothCaptionsAreEqual)
{
    Fixture f;
    f.setTextByProgram(f.ed->JoystickText, "joystick");
    f.setTextByProgram(f.ed->MacroText, "macro");
    // Both documents are changed and captioned "same", so only the selected tab can tell Save
    // which one to write.
    f.jf() = EditedFile{f.file("same.f22"), "same", FileState::Changed};
    f.mf() = EditedFile{f.file("same.m22"), "same", FileState::Changed};
    f.ed->setTabCaption(1, "same");
    f.ed->setTabCaption(2, "same");
    f.ed->selectTab(2);
    f.ed->mnuFileSave_Click();
    EXPECT_EQ(readBytes(f.file("same.m22")), QByteArray("macro"));
    // The joystick file is not written at all and stays Changed.
    EXPECT_FALSE(QFileInfo::exists(f.file("same.f22")));
    EXPECT_EQ(f.mf().state, FileState::Saved);
    EXPECT_EQ(f.jf().state, FileState::Changed);
}

TEST(EditorFiles, SaveAsNamesTheDocumentAndItsCopies)
{
    Fixture f;
    f.type(f.ed->JoystickText, "BTN S1 /P X");
    // An untitled document goes through Save as; the name without extension gets the default one.
    f.dialogs.answer(f.file("xyz"));
    // The untitled joystick file makes Save ask through the save dialog, and the answer "xyz" gets
    // ".f22" added.
    f.ed->mnuFileSave_Click();
    ASSERT_EQ(f.dialogs.asked().size(), 1);
    EXPECT_EQ(f.dialogs.asked()[0].kind, "saveFile");
    EXPECT_EQ(f.jf().path, f.file("xyz.f22"));
    EXPECT_EQ(f.jf().title, "xyz.f22");
    EXPECT_EQ(f.ed->tabCaption(1), "xyz.f22");
    // The typed text has no line end, so the file holds exactly the keys.
    EXPECT_EQ(readBytes(f.file("xyz.f22")), QByteArray("BTN S1 /P X"));
    f.ed->waitForSideCopies();
    EXPECT_TRUE(QFileInfo::exists(f.folder.file("Rtf/xyz.f22")));
    EXPECT_TRUE(QFileInfo::exists(f.folder.file("Backup/xyz.f22")));
    // Saving under a new name puts the file first in the recent joystick list.
    EXPECT_EQ(f.recent("PreviousJoystickFiles", "JFPath1"), f.file("xyz.f22"));

    // The macro file's Save as proposes the last name with the macro extension.
    f.ed->selectTab(2);
    f.dialogs.clear();
    // Cancel closes the dialog, so only its proposed name is checked.
    f.dialogs.answer(ScriptedDialogs::Cancel{});
    f.ed->mnuFileSaveAs_Click();
    // The proposal is the joystick file's base name with the macro extension.
    EXPECT_EQ(f.dialogs.asked()[0].extra, f.file("xyz.m22"));
}

TEST(EditorFiles, SaveBothWritesBothAndKeepsTheSelectedTab)
{
    Fixture f;
    writeBytes(f.file("a.f22"), "j\r\n");
    f.dialogs.answer(f.file("a.f22"));
    f.ed->mnuFileJoystickLoad_Click();
    f.ed->selectTab(2);
    f.type(f.ed->MacroText, "m");
    f.dialogs.clear();
    f.dialogs.answer(ScriptedDialogs::Cancel{}); // the untitled macro file's Save as
    f.ed->mnuFileSaveBoth_Click();
    // Only one dialog appears, because the saved joystick file needs none.
    EXPECT_EQ(f.dialogs.asked().size(), 1);
    EXPECT_EQ(f.jf().state, FileState::Saved);
    EXPECT_EQ(f.mf().state, FileState::Changed);
    // Save both leaves the macro tab selected.
    EXPECT_EQ(f.ed->selectedTab(), 2);

    // The next Save both gets the name from the dialog and writes "m".
    f.dialogs.answer(f.file("b.m22"));
    f.ed->mnuFileSaveBoth_Click();
    EXPECT_EQ(readBytes(f.file("b.m22")), QByteArray("m"));
    EXPECT_EQ(f.mf().state, FileState::Saved);
}

TEST(EditorFiles, AFailedSaveKeepsTheOldFileAndTheDocumentChanged)
{
    Fixture f;
    QDir().mkpath(f.file("sub"));
    writeBytes(f.file("sub/a.f22"), "old\r\n");
    writeBytes(f.file("big.f22"), "old big\r\n");
    f.dialogs.answer(f.file("big.f22"));
    f.ed->mnuFileJoystickLoad_Click();
    f.type(f.ed->JoystickText, "x");
    // 8192 characters make the write far larger than the limit set below.
    f.ed->JoystickText->setText(QString(8192, u'x'));
    const QString recentBefore = f.recent("PreviousJoystickFiles", "JFPath1");

    // A file system that refuses the write.
    f.dialogs.clear();
    {
        // The limit holds only inside this block, so the save fails within it and later writes are
        // unaffected.
        FullDisk full(64);
        f.ed->mnuFileSave_Click();
    }
    // The old content survives the failed write.
    EXPECT_EQ(readBytes(f.file("big.f22")), QByteArray("old big\r\n"));
    EXPECT_EQ(f.jf().state, FileState::Changed);
    EXPECT_EQ(f.panel(1), "Warning: File not saved.");
    EXPECT_TRUE(f.dialogs.messages().value(0).startsWith("Couldn't save " + f.file("big.f22") + ": "));
    f.ed->waitForSideCopies();
    // No side copies are left behind for a save that failed.
    EXPECT_FALSE(QFileInfo::exists(f.folder.file("Rtf/big.f22")));
    EXPECT_FALSE(QFileInfo::exists(f.folder.file("Backup/big.f22")));
    EXPECT_EQ(f.panelTip(2), "big.f22 has been modified and isn't saved");

    // Save as into a folder that turned into a file restores the old name.
    writeBytes(f.file("blocker"), "a file");
    f.dialogs.clear();
    // "blocker" is a plain file, so no path beneath it can be created.
    f.dialogs.answer(f.file("blocker/new.f22"));
    f.ed->mnuFileSaveAs_Click();
    EXPECT_EQ(f.jf().path, f.file("big.f22"));
    EXPECT_EQ(f.jf().title, "big.f22");
    EXPECT_EQ(f.ed->tabCaption(1), "big.f22");
    EXPECT_EQ(f.jf().state, FileState::Changed);
    // The failed Save as leaves the recent list as it was.
    EXPECT_EQ(f.recent("PreviousJoystickFiles", "JFPath1"), recentBefore);
    EXPECT_TRUE(f.dialogs.messages().value(0).startsWith("Couldn't save " + f.file("blocker/new.f22") + ": "));
    // Its side copies, made while the save was tried, are neither put in place nor left beside.
    f.ed->waitForSideCopies();
    for (const char *folder : {"Rtf", "Backup"})
        EXPECT_TRUE(QDir(f.folder.file(folder)).entryList({"new.f22*"}, QDir::Files).isEmpty()) << folder;
    // The whole failed Save as shows one message in all.
    EXPECT_EQ(f.dialogs.messages().size(), 1);
}

// A save's failures are recorded with the system error of the call that failed, whatever errno
// stands when they are reported (the side copies are written on threads of their own).
TEST(EditorFiles, AFailedWriteIsRecordedWithTheSystemErrorOfTheFailingCall)
{
    // 4000 lines of 13 bytes make 52000 bytes, which keeps the coloured copy longer than the plain
    // file.
    const QByteArray lines = QByteArray("BTN S1 /P X\r\n").repeated(4000);
    struct Case {
        const char *why;
        const char *fileAt;  // a plain file put where this folder of the program folder should be
        bool sizeLimit;      // files may grow to the document's size and no further
        const char *typed;
        const char *label;
        // The number the record must end with, 0 where no system call failed.
        int systemError;
        QString description;
    } cases[] = {
        {"Rtf/ is a file", "Rtf", false, "x", "SaveColouredTextJF", ENOTDIR, "A file is in the place of the folder"},
        {"Backup/ is a file", "Backup", false, "x", "SaveJoystickText", ENOTDIR, "A file is in the place of the folder"},
        {"the coloured copy outgrows the limit", nullptr, true, "x", "SaveColouredTextJF", EFBIG,
         QString::fromLocal8Bit(std::strerror(EFBIG))},
        {"a character the file cannot hold", nullptr, false, "\xe2\x98\x83", "SaveJoystickText", 0,
         "cannot be saved in a Windows-1252 file"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        Fixture f;
        if (c.fileAt)
            writeBytes(f.folder.file(QString::fromLatin1(c.fileAt)), "a plain file where the folder should be");
        writeBytes(f.file("a.f22"), lines);
        f.dialogs.answer(f.file("a.f22"));
        f.ed->mnuFileJoystickLoad_Click();
        f.ed->JoystickText->setFocus();
        // Inserting into the focused box counts as an edit, so the file becomes Changed and Save
        // writes it.
        f.ed->JoystickText->insertPlainText(QString::fromUtf8(c.typed));
        f.dialogs.clear();
        ErrorLogCapture log;
        {
            std::optional<FullDisk> limit;
            if (c.sizeLimit)
                limit.emplace(rlim_t(lines.size() + 1));
            errno = EEXIST; // left by some earlier call: not the cause of anything here
            f.ed->mnuFileSave_Click();
            // errno is set again before the wait, so reports made on the side-copy threads can't
            // take their number from the main thread's errno.
            errno = EEXIST;
            f.ed->waitForSideCopies();
        }
        // Delivers queued reports so the log holds them before it is read.
        QCoreApplication::processEvents();
        const QStringList recorded = log.linesOf(QString::fromLatin1(c.label));
        // Exactly one record for the failing label, whatever else was logged.
        ASSERT_EQ(recorded.size(), 1) << log.lines().join(u'\n').toStdString();
        // Each record starts with the label and its error number, holds the description, and ends
        // with the system error.
        EXPECT_TRUE(recorded[0].startsWith(QString::fromLatin1(c.label) + " error 75 ")) << recorded[0].toStdString();
        EXPECT_TRUE(recorded[0].contains(c.description)) << recorded[0].toStdString();
        EXPECT_TRUE(recorded[0].endsWith(QStringLiteral("(system error %1 )").arg(c.systemError))) << recorded[0].toStdString();
        // The same system error is kept as the last recorded error.
        EXPECT_EQ(app().error.ErrLastDllError, QString::number(c.systemError));
    }
}

TEST(EditorFiles, UndoAndRedoStepThroughTypingWithinUndoMax)
{
    // UndoMax=3 keeps at most three undo steps.
    Fixture f("UndoMax=3\r\n");
    writeBytes(f.file("a.f22"), "T");
    f.dialogs.answer(f.file("a.f22"));
    f.ed->mnuFileJoystickLoad_Click();
    RichTextBox *box = f.ed->JoystickText;
    box->setSelStart(1);
    // "ab c" typed after "T" forms two undo steps, "ab" and " c", as the label and the undo
    // results show.
    f.type(box, "ab c");
    EXPECT_EQ(f.ed->mnuEditUndo->text(), "&Undo (2)");
    f.ed->mnuEditUndo_Click();
    EXPECT_EQ(box->Text(), "Tab");
    EXPECT_EQ(f.ed->mnuEditRedo->text(), "&Redo (1)");
    f.ed->mnuEditUndo_Click();
    EXPECT_EQ(box->Text(), "T");
    EXPECT_FALSE(f.ed->mnuEditUndo->isEnabled());
    f.ed->mnuEditUndo_Click(); // bounds are checked
    EXPECT_EQ(box->Text(), "T");
    f.ed->mnuEditRedo_Click();
    // Two redos restore "Tab c", and a third is ignored.
    f.ed->mnuEditRedo_Click();
    EXPECT_EQ(box->Text(), "Tab c");
    // Undo and redo leave the document Changed.
    EXPECT_EQ(f.jf().state, FileState::Changed);
    f.ed->mnuEditRedo_Click();
    EXPECT_EQ(box->Text(), "Tab c");

    box->setSelStart(box->textLength());
    // " d e f g" adds four more steps, but only three are kept.
    f.type(box, " d e f g");
    EXPECT_EQ(f.ed->mnuEditUndo->text(), "&Undo (3)");
    // The tab switch shows the other document's counts.
    f.ed->selectTab(2);
    EXPECT_EQ(f.ed->mnuEditUndo->text(), "&Undo");
    f.ed->selectTab(1);
    EXPECT_EQ(f.ed->mnuEditUndo->text(), "&Undo (3)");
}

TEST(EditorFiles, UndoClearOnSaveStartsTheHistoryFromTheSavedText)
{
    // UndoClearOnSave=1 empties the history on each save.
    Fixture f("UndoClearOnSave=1\r\n");
    writeBytes(f.file("a.f22"), "saved");
    f.dialogs.answer(f.file("a.f22"));
    f.ed->mnuFileJoystickLoad_Click();
    // "x " typed at caret 0 makes "x saved", and the save then empties the history.
    f.type(f.ed->JoystickText, "x ");
    f.ed->mnuFileSave_Click();
    EXPECT_FALSE(f.ed->mnuEditUndo->isEnabled());
    f.type(f.ed->JoystickText, "y");
    // Only the "y" typed after the save can be undone, back to the saved text.
    f.ed->mnuEditUndo_Click();
    EXPECT_EQ(f.ed->JoystickText->Text(), "x saved");
    // Back at the saved text, the document still counts as Changed.
    EXPECT_EQ(f.jf().state, FileState::Changed);
}

namespace {
// The fake clock: each call is one tick of the one-minute timer.
void tick(Editor *ed, int times = 1)
{
    // Calls the timer handler directly instead of waiting real minutes.
    for (int i = 0; i < times; ++i)
        ed->Timer1_Timer();
}

// Dialogs whose message boxes stay open while the auto-save timer ticks.
struct TickingDialogs : ScriptedDialogs {
    Editor *ed = nullptr;
    int ticks = 0;
    MsgResult message(QWidget *parent, const QString &text, MsgButtons buttons, MsgIcon icon, const QString &title,
                      int defaultButton) override
    {
        // Ticks the timer while the message box would be open, then answers from the script.
        tick(ed, ticks);
        return ScriptedDialogs::message(parent, text, buttons, icon, title, defaultButton);
    }
};
}

TEST(EditorFiles, AutoSaveAtTheMinuteCountNotInsideADialog)
{
    // Auto-save is due every three ticks.
    Fixture f("AutoSaveEnabled=1\r\nAutoSaveTime=3\r\n");
    ASSERT_TRUE(f.ed->Timer1->isActive());
    writeBytes(f.file("a.f22"), "a");
    f.dialogs.answer(f.file("a.f22"));
    f.ed->mnuFileJoystickLoad_Click();
    f.type(f.ed->JoystickText, "1");
    // Two ticks are not yet due, and the third one writes.
    tick(f.ed, 2);
    EXPECT_EQ(readBytes(f.file("a.f22")), QByteArray("a"));
    tick(f.ed);
    EXPECT_EQ(readBytes(f.file("a.f22")), QByteArray("1a"));
    EXPECT_EQ(f.jf().state, FileState::Saved);
    EXPECT_EQ(f.panel(1), f.file("a.f22") + " saved successfully.");
    // The untitled macro file in state -1 is never written; once typed into, it is written under
    // its untitled path and keeps its untitled name.
    EXPECT_FALSE(QFileInfo::exists(f.file("untitled.m22")));
    f.ed->selectTab(2);
    // Typing into the macro file makes it part of the next due save.
    f.type(f.ed->MacroText, "m=1");
    f.ed->selectTab(1);
    // Three ticks make a save due again: the macro file is written as untitled.m22 and enters the
    // recent list.
    tick(f.ed, 3);
    EXPECT_EQ(readBytes(f.file("untitled.m22")), QByteArray("m=1"));
    EXPECT_EQ(f.mf().title, "untitled.m22");
    EXPECT_EQ(f.ed->tabCaption(2), "untitled.m22");
    EXPECT_EQ(f.recent("PreviousMacroFiles", "MFPath1"), f.file("untitled.m22"));

    // Due while a dialog is open: it waits for the dialog to close. (The joystick tab put the caret
    // back after the "1" typed before, where key up left it.)
    f.type(f.ed->JoystickText, "2");
    {
        // Four ticks run while the New joystick command's save prompt is open, and Cancel keeps
        // the file.
        TickingDialogs inside;
        inside.ed = f.ed;
        inside.ticks = 4;
        inside.answer(MsgResult::Cancel);
        f.ed->mnuFileNewJoystick_Click(); // asks about the changed file, ticks meanwhile
        // Nothing was written while the dialog was open.
        EXPECT_EQ(readBytes(f.file("a.f22")), QByteArray("1a"));
    }
    // The save held back during the dialog happens on the very next tick.
    tick(f.ed);
    EXPECT_EQ(readBytes(f.file("a.f22")), QByteArray("12a"));

    // A write that fails is never reported as saved.
    f.type(f.ed->JoystickText, "3");
    // The large text can't be written under the limit set below.
    f.ed->JoystickText->setText(QString(8192, u'y'));
    {
        FullDisk full(64);
        // Three ticks make a save due while the limit holds.
        tick(f.ed, 3);
    }
    EXPECT_EQ(readBytes(f.file("a.f22")), QByteArray("12a"));
    // The failed write leaves the file's bytes and the Changed state.
    EXPECT_EQ(f.jf().state, FileState::Changed);
    EXPECT_EQ(f.panel(1), "Warning: File not saved.");
}

TEST(EditorFiles, HardwareChangeRenamesOnlyUntitledDocuments)
{
    Fixture f;
    writeBytes(f.file("a.f22"), "a");
    f.dialogs.answer(f.file("a.f22"));
    f.ed->mnuFileJoystickLoad_Click();
    // The hardware is switched together with the matching extensions.
    app().hardware.JoyName = 1;
    app().extensions = {"b50", "m50"};
    f.ed->HardwareHasChanged();
    // A titled file keeps its name; only the untitled macro file takes the new extension.
    EXPECT_EQ(f.jf().title, "a.f22");
    EXPECT_EQ(f.mf().title, "untitled.m50");
    EXPECT_EQ(f.mf().path, f.file("untitled.m50"));
    EXPECT_EQ(f.ed->tabCaption(2), "untitled.m50");
    // The menus change with the hardware too.
    EXPECT_FALSE(f.ed->mnuF22Setup->isVisible());
    EXPECT_EQ(f.ed->mnuSlashModifier[5]->text(), "/A  force analogue");
}

TEST(EditorFiles, SavedStatePictureAndTooltipFollowTheSelectedDocument)
{
    Fixture f;
    // Panel 2's picture is compared, as an image, with the status bar's saved-state pictures.
    const auto picture = [&] { return Mum::instance()->StatusBar->panel(2)->pixmap().toImage(); };
    const auto expected = [](int n) { return MumStatusBar::SavedStatusImages(n).toImage(); };
    writeBytes(f.file("a.f22"), "a");
    f.dialogs.answer(f.file("a.f22"));
    f.ed->mnuFileJoystickLoad_Click();
    // The loaded file shows picture 2, the changed file 3, and the empty untitled macro file 1,
    // each matching its tooltip.
    EXPECT_EQ(picture(), expected(2));
    f.type(f.ed->JoystickText, "x");
    EXPECT_EQ(picture(), expected(3));
    EXPECT_EQ(f.panelTip(2), "a.f22 has been modified and isn't saved");
    f.ed->selectTab(2);
    EXPECT_EQ(picture(), expected(1));
    EXPECT_EQ(f.panelTip(2), "untitled.m22 has no text and isn't saved");
}

TEST(EditorFiles, ClipboardCommandsFollowTheSelectedBoxAndTheToolbarTooltipsTheOptions)
{
    Fixture f;
    // An empty clipboard leaves Paste nothing to enable it either.
    QApplication::clipboard()->clear();
    f.setTextByProgram(f.ed->JoystickText, "some text");
    f.ed->JoystickText->setSelection(0, 4);
    f.ed->selectTab(2);
    f.ed->UpdateCCPButtons(); // a selection in the other document does not count
    MumToolbar *bar = Mum::instance()->Toolbar1;
    for (QAction *a : {f.ed->mnuEditCut, f.ed->mnuEditCopy, f.ed->mnuEditDelete, f.ed->mnuEditPaste})
        EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();
    // Toolbar buttons 7 to 9 follow the same rule as the Edit actions.
    for (int b : {7, 8, 9})
        EXPECT_FALSE(bar->button(b)->isEnabled()) << b;
    f.ed->selectTab(1);
    f.ed->JoystickText->setSelection(0, 4);
    // With a selection in the shown box and text on the clipboard, everything is enabled.
    QApplication::clipboard()->setText("paste me");
    f.ed->UpdateCCPButtons();
    for (QAction *a : {f.ed->mnuEditCut, f.ed->mnuEditCopy, f.ed->mnuEditDelete, f.ed->mnuEditPaste})
        EXPECT_TRUE(a->isEnabled()) << a->objectName().toStdString();
    for (int b : {7, 8, 9})
        EXPECT_TRUE(bar->button(b)->isEnabled()) << b;

    // The Open button's tooltip follows OpenBothOnToolbar, and the Save button's tooltip follows
    // SaveBothOnToolbar.
    app().options.OpenBothOnToolbar = 0;
    app().options.SaveBothOnToolbar = 1;
    f.ed->UpdateToolBarOpenSaveTooltips();
    EXPECT_EQ(bar->button(2)->toolTip(), "Open file");
    EXPECT_EQ(bar->button(3)->toolTip(), "Save both files");
    app().options.OpenBothOnToolbar = 1;
    app().options.SaveBothOnToolbar = 2; // only 1 counts as on
    f.ed->UpdateToolBarOpenSaveTooltips();
    EXPECT_EQ(bar->button(2)->toolTip(), "Open joystick file and its macro file (F8)");
    EXPECT_EQ(bar->button(3)->toolTip(), "Save currently selected file (Ctrl+S)");
}

TEST(EditorFiles, InsertionsAreOneStepAndALayoutRefreshNone)
{
    Fixture f("UndoMax=3\r\n");
    writeBytes(f.file("a.f22"), "T");
    f.dialogs.answer(f.file("a.f22"));
    f.ed->mnuFileJoystickLoad_Click();
    RichTextBox *box = f.ed->JoystickText;
    box->setSelStart(1);
    f.type(box, "ab");
    // Begin and End bracket one coloured insertion so that it forms a single undo step; 255 gives
    // red, as the check below shows.
    const auto insert = [&](const QString &text) {
        f.ed->BeginColInsert();
        f.ed->InsertColouredString(text, 255);
        f.ed->EndColInsert();
    };
    insert(" BTN");
    // One insertion adds one step to the "ab" typed before, two steps in all.
    EXPECT_EQ(box->Text(), "Tab BTN");
    EXPECT_EQ(f.ed->mnuEditUndo->text(), "&Undo (2)");
    const FileState before = f.jf().state;
    // Reformatting the layout adds no step and leaves the state as it was.
    f.ed->mnuViewReformat_Click();
    EXPECT_EQ(f.ed->mnuEditUndo->text(), "&Undo (2)");
    EXPECT_EQ(f.jf().state, before);
    f.ed->mnuEditUndo_Click();
    EXPECT_EQ(box->Text(), "Tab");
    f.ed->mnuEditRedo_Click();
    EXPECT_EQ(box->Text(), "Tab BTN");
    // Position 5 lies in " BTN", and redo brings back its colour, not only its text.
    EXPECT_EQ(box->styledText().formatAt(5).qcolor(), QColor(255, 0, 0)); // the insertion's colour comes back
    for (const char *text : {" S1", " /P", " X", " Y"})
        insert(text);
    // Four more insertions, with the history capped at three steps.
    EXPECT_EQ(f.ed->mnuEditUndo->text(), "&Undo (3)");
    while (f.ed->mnuEditUndo->isEnabled())
        f.ed->mnuEditUndo_Click();
    // Undoing the three steps left takes back " Y", " X" and " /P", so " S1" stays.
    EXPECT_EQ(box->Text(), "Tab BTN S1");
}

TEST(EditorFiles, ColouringOnOpenAndTheColouredCopy)
{
    Fixture f;
    // Colouring on open is switched on, with BTN coloured 255, which is red.
    app().colours.ApplyColoursOnFileOpen = 1;
    app().colours.BTNColour = 255; // red
    writeBytes(f.file("a.f22"), "BTN S1 /P X\r\n");
    f.dialogs.answer(f.file("a.f22"));
    f.ed->mnuFileJoystickLoad_Click();
    const QColor red(255, 0, 0);
    EXPECT_EQ(f.ed->JoystickText->styledText().formatAt(0).qcolor(), red);
    // The colouring pass counts as no edit, so the file stays Saved with no undo.
    EXPECT_EQ(f.jf().state, FileState::Saved);
    EXPECT_FALSE(f.ed->mnuEditUndo->isEnabled());
    // The pass wrote the coloured copy, as none existed; with colouring on open off, the copy's
    // colours are shown while its text equals the file's.
    f.ed->waitForSideCopies();
    ASSERT_TRUE(QFileInfo::exists(f.folder.file("Rtf/a.f22")));
    // With colouring off, the red still comes from the coloured copy that pass wrote.
    app().colours.ApplyColoursOnFileOpen = 0;
    f.dialogs.answer(f.file("a.f22"));
    f.ed->mnuFileJoystickLoad_Click();
    EXPECT_EQ(f.ed->JoystickText->styledText().formatAt(0).qcolor(), red);
    EXPECT_EQ(f.ed->JoystickText->Text(), "BTN S1 /P X\r\n");
    // A copy written in another editor font is shown in the one the scheme has now.
    app().colours.TextFontName = QStringLiteral("Another Font");
    app().colours.TextFontSize = 14;
    app().colours.TextFontBold = 1;
    f.dialogs.answer(f.file("a.f22"));
    f.ed->mnuFileJoystickLoad_Click();
    EXPECT_EQ(f.ed->JoystickText->styledText().formatAt(0).qcolor(), red);
    f.ed->JoystickText->styledText().forEachRun([](qsizetype start, qsizetype, const CharFormat &format) {
        EXPECT_EQ(format.fontName, "Another Font") << start;
        // 14 points are stored as 28 half points.
        EXPECT_EQ(format.halfPoints, 28) << start;
        EXPECT_TRUE(format.bold) << start;
    });
}

TEST(EditorFiles, PairOpenListsAndTicksTheMacrosAsTheFileOnDiskGivesThem)
{
    // Every kind of line end, a quoted item holding a comma, two definitions on one line, a heading.
    const QByteArray macroBytes = "Rem --\nRem Weapons\rRem --\r\nFIRE = SPC\n\"GEAR, up\" = g\r"
                                  "LAND = l, LAND2 = m\r\nfire2 = \x80\n";
    // The joystick file uses fire, land2 and Gear, and "MDEF pair" links the two files.
    const QByteArray joystickBytes = "MDEF pair\r\nBTN S1 /P fire\r\nBTN S2 /P land2 Gear\r\n";
    // Picking either file of the pair must give the same lists and ticks.
    for (const char *picked : {"pair.f22", "pair.m22"}) {
        SCOPED_TRACE(picked);
        Fixture f;
        app().options.CheckIdentifyOK = 1;
        writeBytes(f.file("pair.f22"), joystickBytes);
        writeBytes(f.file("pair.m22"), macroBytes);
        f.openPair(f.file(picked));
        // Either pick ends with pair.m22 as the macro file.
        ASSERT_EQ(f.mf().title, "pair.m22");

        // A list read straight from disk is what the shown lists and ticks are compared with.
        MacroList fromDisk;
        fromDisk.readAndParse(f.file("pair.m22"));
        const MacroList &shown = app().macroList;
        EXPECT_EQ(shown.items, fromDisk.items);
        EXPECT_EQ(shown.headings, fromDisk.headings);
        ASSERT_EQ(shown.lists, fromDisk.lists);
        ASSERT_EQ(f.ed->List1.size(), fromDisk.lists.size());
        // The ticks are worked out from the lists and the joystick text, as the boxes should show
        // them.
        const auto expectedTicks = MacroQueries::usedMacroTicks(fromDisk.lists, f.ed->JoystickText->Text());
        for (qsizetype k = 0; k < fromDisk.lists.size(); ++k) {
            QListWidget *box = f.ed->List1[k];
            QStringList entries;
            QList<bool> ticks;
            for (int r = 0; r < box->count(); ++r) {
                entries << box->item(r)->text();
                ticks << (box->item(r)->checkState() == Qt::Checked);
            }
            EXPECT_EQ(entries, fromDisk.lists[k]) << k;
            EXPECT_EQ(ticks, expectedTicks[k]) << k;
        }
        // The quoted name is no definition: what follows its closing quote belongs to no item.
        EXPECT_EQ(fromDisk.lists[0], (QStringList{"FIRE", "fire2", "LAND", "LAND2"}));
        // fire ticks FIRE and land2 ticks LAND2, matching in any case, while fire2 and LAND stay
        // unticked because only whole names match.
        EXPECT_EQ(expectedTicks[0], (QList<bool>{true, false, false, true}));
    }
}
