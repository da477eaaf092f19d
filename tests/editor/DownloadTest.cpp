/*
 * Tests sending the joystick document to the Thrustmaster loader with the Send To Joystick
 * command. DownloadSetup writes a recording loader into a folder with an apostrophe in its name
 * and puts the joystick file under a folder with quotes. By default it points the Control Centre
 * option at cc.sh in a quoted folder. The tests expect the record to hold the working folder, the
 * file path and, in quiet mode, Q. They cover the working-folder choice and empty, changed or
 * never-saved documents. They also cover loaders that cannot start, the main window's state around
 * the run, and batch loaders run through wine.
 */
#include "EditorCommandsTestSupport.h"
#include "editor/rules/DownloadPlan.h"

#include <QAction>
#include <QFileInfo>
#include <QTabBar>
#include <gtest/gtest.h>

namespace {
// An Editor with a stand-in loader and Control Centre, the loader and the joystick file in folders
// whose names hold blanks and quotes.
struct DownloadSetup : CommandsEditor {
    // Folder and file names hold blanks, apostrophes and double quotes, so each must still reach
    // the loader as one unbroken argument.
    QString controlCentre = mkdir("tm/Control \"Centre\"");
    QString loaderFolder = mkdir("tm/it's the loader");
    QString loader = loaderFolder + "f22 load";
    QString joystickFile = mkdir("my \"files\"") + "adf 1.f22";
    QString record = path("loader.rec");
    QString log = path("order.log");

    // candCC null: the stand-in Control Centre's start file.
    explicit DownloadSetup(const QString &candCC = {})
    {
        // The loader is written before the options point at it; loaderRan() checks whether
        // order.log exists to tell whether the loader ran at all.
        writeStandIn(loader, record, log);
        app().options.B50LoadPath = loader;
        // A null candCC selects cc.sh in the quoted folder; any other value is used as given.
        app().options.CandCCPath = candCC.isNull() ? controlCentre + "cc.sh" : candCC;
    }
    QStringList loaderRun() const { return recorded(record); }
    bool loaderRan() const { return QFileInfo::exists(log); }
};
}

TEST(Download, TheLoaderGetsTheFileAsOneArgumentInTheControlCentreFolderAndQInQuietMode)
{
    // Once in quiet mode, the state a fresh Editor loads with, and once after the menu item turns
    // it off.
    for (const bool quiet : {true, false}) {
        DownloadSetup s;
        s.joystickDocument("BTN 1 /P A", s.joystickFile, FileState::Saved);
        if (!quiet)
            s.ed->mnuAppsQuiet->trigger();
        EXPECT_EQ(s.ed->mnuAppsQuiet->isChecked(), quiet);
        s.ed->mnuSendToJoystick_Click();
        // The editor waited for the loader: its record is complete when the command returns.
        QStringList expected{QDir(s.controlCentre).canonicalPath(), s.joystickFile};
        if (quiet)
            expected << "Q";
        EXPECT_EQ(s.loaderRun(), expected);
        EXPECT_TRUE(s.dialogs.asked().isEmpty());
        // The main window is not left minimised after the loader returns.
        EXPECT_EQ(Mum::instance()->windowState() & Qt::WindowMinimized, 0);
    }
}

TEST(Download, WithoutAControlCentreFolderTheLoaderRunsInItsOwnFolder)
{
    struct Case {
        const char *candCC;
        bool recorded; // a folder that is set but missing is recorded
    };
    // An empty option and a bare cc.bat with no folder fall back to the loader's folder silently;
    // a folder that is given but missing also falls back, but records an error.
    for (const Case c : {Case{"", false}, Case{"cc.bat", false}, Case{"/no/such/cc/cc.bat", true}}) {
        DownloadSetup s(QString::fromLatin1(c.candCC));
        s.joystickDocument("BTN 1 /P A", s.joystickFile, FileState::Saved);
        s.ed->mnuSendToJoystick_Click();
        // Q is present because each fresh Editor starts in quiet mode.
        EXPECT_EQ(s.loaderRun(), QStringList({QDir(s.loaderFolder).canonicalPath(), s.joystickFile, "Q"}))
            << c.candCC;
        EXPECT_EQ(app().error.ErrLocation == "mnuSendToJoystick_Click", c.recorded) << c.candCC;
    }
}

TEST(Download, AnEmptyDocumentIsNothingToTransferEvenWithTextOnDisk)
{
    DownloadSetup s;
    s.joystickDocument("", s.joystickFile, FileState::Saved);
    // The editor's text is empty while the file on disk holds a command; the command goes by the
    // editor's text, so the loader must not run.
    writeBytes(s.joystickFile, "BTN 1 /P A\r\n");
    s.ed->mnuSendToJoystick_Click();
    ASSERT_EQ(s.dialogs.asked().size(), 1);
    EXPECT_EQ(s.dialogs.asked()[0].title, "Nothing to transfer ...");
    EXPECT_EQ(s.dialogs.asked()[0].text, Download::nothingText());
    EXPECT_EQ(s.dialogs.asked()[0].icon, MsgIcon::Information);
    EXPECT_FALSE(s.loaderRan());
}

TEST(Download, AChangedFileThatStaysUnsavedIsSentOnlyWhenTheUserSaysYes)
{
    for (const MsgResult answer : {MsgResult::No, MsgResult::Yes}) {
        DownloadSetup s;
        s.joystickDocument("BTN 1 /P A", s.joystickFile, FileState::Saved);
        // A character the file's code page cannot hold: the save fails and the file stays changed.
        s.joystickDocument(QStringLiteral("BTN 1 /P \u2192"), {}, FileState::Changed);
        // The macro tab is selected; the command must switch to the joystick tab, 1, before
        // asking.
        s.ed->selectTab(2);
        // Answers are used in order: OK for the failed save's message, then the reply to the
        // question.
        s.dialogs.answer(MsgResult::OK); // the save tells why it failed
        s.dialogs.answer(answer);
        s.ed->mnuSendToJoystick_Click();
        EXPECT_EQ(s.ed->selectedTab(), 1);
        const auto asked = s.asked("Hang on a minute ...");
        ASSERT_EQ(asked.size(), 1);
        EXPECT_EQ(asked[0].text, Download::unsavedText());
        EXPECT_EQ(asked[0].buttons, MsgButtons::YesNo);
        EXPECT_EQ(asked[0].icon, MsgIcon::Exclamation);
        EXPECT_EQ(asked[0].defaultButton, 2);
        if (answer == MsgResult::Yes)
            EXPECT_EQ(s.loaderRun().value(1), s.joystickFile);
        else
            EXPECT_FALSE(s.loaderRan());
    }
}

TEST(Download, AChangedFileIsSavedFirstAndSentWithoutAQuestion)
{
    DownloadSetup s;
    s.joystickDocument("BTN 1 /P A", s.joystickFile, FileState::Saved);
    // Text the code page can hold, so the save succeeds.
    s.joystickDocument("BTN 1 /P B", {}, FileState::Changed);
    s.ed->selectTab(2);
    s.ed->mnuSendToJoystick_Click();
    EXPECT_EQ(s.ed->selectedTab(), 1);
    // The save comes before the loader runs: the state is Saved and the disk holds the new text.
    EXPECT_EQ(app().JoystickFile.state, FileState::Saved);
    EXPECT_EQ(readBytes(s.joystickFile).left(10), "BTN 1 /P B");
    EXPECT_EQ(s.loaderRun().value(1), s.joystickFile);
    // No question is asked, because the save succeeded.
    EXPECT_TRUE(s.dialogs.asked().isEmpty());
}

TEST(Download, AFileThatWasNeverSavedIsNotSentAndTheUserIsTold)
{
    DownloadSetup s;
    s.joystickDocument("BTN 1 /P A", {}, FileState::Changed); // untitled, its Save As cancelled
    s.ed->mnuSendToJoystick_Click();
    // The text comes from noFileText with the document's current path, and the unsaved question is
    // skipped because there is no file to send.
    const auto told = s.asked("Nothing to transfer ...");
    ASSERT_EQ(told.size(), 1);
    EXPECT_EQ(told[0].text, Download::noFileText(app().JoystickFile.path));
    EXPECT_TRUE(s.asked("Hang on a minute ...").isEmpty());
    EXPECT_FALSE(s.loaderRan());
}

TEST(Download, ALoaderThatCannotStartIsToldInTheStatusBar)
{
    struct Case {
        const char *loader;
        const char *panel;
    };
    // A missing program and an empty option give different texts; the second names no path.
    const Case cases[] = {
        {"/no/such/f22load", "The Thrustmaster loader couldn't start (/no/such/f22load): File not found"},
        {"", "The Thrustmaster loader couldn't start: its path isn't set. Enter it in the preferences."},
    };
    for (const Case &c : cases) {
        DownloadSetup s;
        app().options.B50LoadPath = QString::fromLatin1(c.loader);
        s.joystickDocument("BTN 1 /P A", s.joystickFile, FileState::Saved);
        // Maximised beforehand, so the check below shows that the window state is untouched when
        // the loader never starts.
        Mum::instance()->showMaximized();
        s.ed->mnuSendToJoystick_Click();
        EXPECT_EQ(s.panel1(), c.panel);
        EXPECT_EQ(app().error.ErrLocation, "mnuSendToJoystick_Click");
        EXPECT_TRUE(s.dialogs.asked().isEmpty());
        EXPECT_TRUE(Mum::instance()->windowState() & Qt::WindowMaximized); // never minimised for nothing
    }
}

TEST(Download, TheMainWindowComesBackInItsNormalSize)
{
    DownloadSetup s;
    s.joystickDocument("BTN 1 /P A", s.joystickFile, FileState::Saved);
    // It starts maximised and must end in the plain state, not maximised again, while staying
    // visible.
    Mum::instance()->showMaximized();
    s.ed->mnuSendToJoystick_Click();
    // ASSERT, so the window checks run only when the loader did run.
    ASSERT_FALSE(s.loaderRun().isEmpty());
    EXPECT_EQ(Mum::instance()->windowState(), Qt::WindowNoState);
    EXPECT_TRUE(Mum::instance()->isVisible());
}

TEST(Download, ABatchLoaderRunsThroughWineFromTheMenuAndGetsTheFileNameWhole)
{
    // Skipped, not failed, where wine is missing.
    if (!WineForTests::installed())
        GTEST_SKIP() << "wine is not installed: a batch loader cannot run";
    WineForTests wine;
    DownloadSetup s;
    const QString batch = s.mkdir("tm/loader") + "f22load.bat";
    WineForTests::writeRecordingBatch(batch);
    app().options.B50LoadPath = batch;
    const QString file = s.mkdir("wine files") + WineForTests::plantedName();
    s.joystickDocument("BTN 1 /P A", file, FileState::Saved);
    // Triggered through the action, as the F12 key would be, rather than by calling the handler.
    s.ed->mnuSendToJoystick->trigger(); // F12
    const QStringList got = WineForTests::received(batch);
    EXPECT_TRUE(WineForTests::gotPlantedFileWhole(got)) << s.panel1().toStdString();
    EXPECT_FALSE(WineForTests::injectedBelow(s.path("")));
    // The panel may be empty or hold other text, but not a failure to start.
    EXPECT_TRUE(s.panel1().isEmpty() || !s.panel1().contains("couldn't start")) << s.panel1().toStdString();
    EXPECT_TRUE(s.dialogs.asked().isEmpty());
}

TEST(Download, ABatchLoaderWithoutWineIsToldInTheStatusBar)
{
    DownloadSetup s;
    const QString batch = s.mkdir("tm/loader") + "f22load.bat";
    // Only a batch header; the file is never run.
    writeBytes(batch, "@echo off\r\n");
    app().options.B50LoadPath = batch;
    s.joystickDocument("BTN 1 /P A", s.mkdir("files") + "adf.f22", FileState::Saved);
    const QByteArray path = qgetenv("PATH");
    // PATH names only an empty folder, so no wine is found; it is restored right after the trigger
    // so later tests see the real PATH.
    qputenv("PATH", QFile::encodeName(s.mkdir("empty bin"))); // no wine to be found
    s.ed->mnuSendToJoystick->trigger();
    qputenv("PATH", path);
    // The batch path appears twice: once in the parentheses and once as the subject of the reason.
    EXPECT_EQ(s.panel1(), "The Thrustmaster loader couldn't start (" + batch + "): " + batch
                              + " is a Windows program and wine is not installed");
    EXPECT_EQ(app().error.ErrLocation, "mnuSendToJoystick_Click");
    EXPECT_TRUE(s.dialogs.asked().isEmpty());
}
