// The first start in an empty program folder: the welcome, then Preferences on the file-locations
// page; closing it leaves the settings of an ordinary start. In-process with a scripted window, and
// as the real program.
#include "MainWindowStart.h"
#include "PreferencesTestSupport.h"

#include "frame/Caption.h"

#include <QFileInfo>
#include <QProcess>

// Every section a first start leaves, with "\n" line ends and %1 where the program folder goes in
// the two [Apps] paths. FirstTimeUsed is 0 here even though the welcome stores 1 before
// Preferences shows; the test below checks both values.
#define FIRST_START_INI                                                                                          \
    "[FileLocations]\nB50LoadPath=\nProgramFilesPath=\nJoystickExtension=f22\nMacroExtension=m22\nJoyName= 0\n"      \
    "ThrottleName= 0\nRudderName= 0\nFirstTimeUsed= 0\nCandCCPath=\n"                                               \
    "[Miscellaneous]\nAutoSaveEnabled= 0\nAutoSaveTime= 10\nCreateBackup= 1\nDefaultDLYvalue= 60\n"                   \
    "ComposerImages= 0\nAllowAggressiveFocus= 0\nUndoMax= 50\nUndoClearOnSave= 0\nHighlightLineOnUndo= 0\n"           \
    "ValidUser=User unknown\nCheckIdentifyOK= 1\nGradientEffect= 1\nAddCRtoREM= 1\nFlatToolbar= 1\n"                  \
    "CanWrapToolbar= 0\nOpenBothOnToolbar= 1\nSaveBothOnToolbar= 0\nCompOnTop= 1\nCompTabsAddCr= 1\n"                 \
    "TarvoOnTop= 1\nHighlightDefinitions= 0\nMacroFrameWidth= 185\n"                                                  \
    "[Apps]\nImageFilePath=%1zarn.jpg\nTextFilePath=%1readme.txt\n"                                                   \
    "CustomAppName1=\nCustomAppPath1=\nCustomAppUse1= 0\nCustomAppName2=\nCustomAppPath2=\nCustomAppUse2= 0\n"        \
    "CustomAppName3=\nCustomAppPath3=\nCustomAppUse3= 0\nCustomAppName4=\nCustomAppPath4=\nCustomAppUse4= 0\n"        \
    "[Colours]\nApplyColoursOnFileOpen=1\nBackgroundColour=14285565\nBTNColour=16711680\nSlashColour=255\n"           \
    "RAWColour=32768\nMiscellaneousColour=12615680\nMacroBackgroundColour=16645091\nRemStatements=8421504\n"          \
    "TextFontName=Arial\nTextFontSize=8\nTextFontBold=0\n"                                                            \
    "[Favourites]\nFavArrayNum= 0\nFavLoadOnStart= 0\nFavNameToLoad=\n"

using namespace prefs_test;

namespace {
// What the first start leaves in Zarn.ini once Preferences is closed untouched; %1 is the program
// folder.
QByteArray firstStartIni(const QString &folder)
{
    // The bytes become a QString so that arg can put the folder into each %1, and are then turned
    // back into UTF-8 bytes to compare with the file as read.
    return QString::fromUtf8(crlf(FIRST_START_INI)).arg(folder).toUtf8();
}

using EmptyFolderStart = MainWindowStart;
}

TEST(FirstStart, PreferencesOpensOnTheFileLocationsPage)
{
    EmptyFolderStart s;
    bool shown = false;
    // Answers are used in order: this one closes the welcome message, and the script below runs in
    // place of the next dialog's modal run.
    s.dialogs.answer(MsgResult::OK); // the welcome
    s.dialogs.answer(ScriptedDialogs::DialogScript([&](QDialog *d) {
        auto *p = qobject_cast<Preferences *>(d);
        EXPECT_NE(p, nullptr);
        // Any other dialog fails the check above and is answered with 0, so the start can still
        // finish.
        if (!p)
            return 0;
        shown = true;
        showActive(p);
        // The page is checked both by index and by its tab text, so a change to the tab order
        // shows up here.
        EXPECT_EQ(p->SSTab1->currentIndex(), 0);
        EXPECT_EQ(p->SSTab1->tabText(0), QStringLiteral("&File locations"));
        EXPECT_EQ(QApplication::focusWidget(), p->Text1);
        // The welcome came first and had already stored the option set.
        EXPECT_TRUE(readBytes(s.folder.iniPath()).contains("FirstTimeUsed= 1\r\n"));
        // Closing without OK still stores the settings, which the file comparison at the end
        // relies on.
        p->close();
        return p->result();
    }));
    // The whole start runs inside this call: the welcome, then Preferences. The checks after it
    // need the start to have finished.
    ASSERT_TRUE(Mum::instance()->MDIForm_Load());
    EXPECT_TRUE(shown);
    // asked() keeps every dialog in the order it was shown: first the welcome message, found by
    // its title, then Preferences.
    ASSERT_GE(s.dialogs.asked().size(), 2);
    EXPECT_EQ(s.dialogs.asked().at(0).title, QStringLiteral("Zarn initialising ..."));
    EXPECT_EQ(s.dialogs.asked().at(1).kind, QStringLiteral("dialog"));
    EXPECT_EQ(app().options.FirstTimeUsed, 0);
    EXPECT_EQ(str(readBytes(s.folder.iniPath())), str(firstStartIni(s.folder.path())));
}

TEST(FirstStart, TheRealProgramLeavesTheSameSettings)
{
    TempProgramFolder folder;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The offscreen platform lets the child program run with no display.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("ZARN_HOME"), folder.path());
    // With this setting the program writes each dialog to standard error as kind|title|text, which
    // is what the wait below matches.
    env.insert(QStringLiteral("ZARN_DIALOGS"), QStringLiteral("stderr"));
    env.insert(QStringLiteral("WINEPREFIX"), folder.file(QStringLiteral("wine")));
    QProcess zarn;
    zarn.setProcessEnvironment(env);
    zarn.start(QStringLiteral(ZARN_PROGRAM_DIR "/zarn"), {});
    ASSERT_TRUE(zarn.waitForStarted(10000));
    QByteArray err;
    // qWaitFor polls until the lambda is true or 30 seconds pass. err keeps growing, because the
    // line may arrive in pieces across reads.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            zarn.waitForReadyRead(100);
            err += zarn.readAllStandardError();
            return err.contains("message|Zarn initialising ...|Hi there buddy!");
        },
        30000))
        << err.constData();
    // Preferences cannot be shown without a person here; its closing still stores everything.
    const QByteArray expected = firstStartIni(folder.path());
    // The file is polled because the child program writes it on its own schedule.
    EXPECT_TRUE(QTest::qWaitFor([&] { return readBytes(folder.iniPath()) == expected; }, 30000))
        << readBytes(folder.iniPath()).constData();
    // The program stays open after its start, so it is killed and then waited for.
    zarn.kill();
    zarn.waitForFinished(10000);
}
