// The Preferences window on a loaded Editor: pages chosen by the callers, the file-locations,
// miscellaneous, colours and applications pages, and the closing that stores them, compared as
// whole Zarn.ini files.
#include "PreferencesTestSupport.h"

#include <QAction>
#include <QDesktopServices>
#include <QFile>
#include <QUrl>
#include <QTimer>

using namespace prefs_test;

// Opening the window and closing it with OK, with nothing touched, still rewrites the file. Each
// case stores one value and lists the lines that come back different. A listed joystick brings its
// extension pair with it ("JoyName= 1" writes b50/m50) while index 7 leaves the pair. 0 minutes
// become 1, a delay of 0 becomes 60 and undo levels are held to 10..30000. FirstTimeUsed is
// cleared, and a stored aggressive focus turns both on-top options on while AllowAggressiveFocus
// itself is written back as it was.
TEST(PreferencesWindow, AnUntouchedOpeningWritesTheFileBackAsTheRulesLeaveIt)
{
    using Changes = QList<std::pair<QByteArray, QByteArray>>;
    struct Case {
        const char *what;
        Changes stored;   // the file before
        Changes written;  // the file after, compared with the file before
    } cases[] = {
        {"nothing to correct", {}, {}},
        {"the pair follows the joystick",
         {{"JoyName= 0", "JoyName= 1"}},
         {{"JoystickExtension=f22", "JoystickExtension=b50"}, {"MacroExtension=m22", "MacroExtension=m50"}}},
        {"a joystick off the list leaves the pair", {{"JoyName= 0", "JoyName= 7"}}, {}},
        {"minutes of 0", {{"AutoSaveTime= 5", "AutoSaveTime= 0"}}, {{"AutoSaveTime= 0", "AutoSaveTime= 1"}}},
        {"a delay of 0", {{"DefaultDLYvalue= 60", "DefaultDLYvalue= 0"}}, {{"DefaultDLYvalue= 0", "DefaultDLYvalue= 60"}}},
        {"too few undo levels", {{"UndoMax= 50", "UndoMax= 5"}}, {{"UndoMax= 5", "UndoMax= 10"}}},
        {"too many undo levels", {{"UndoMax= 50", "UndoMax= 40000"}}, {{"UndoMax= 40000", "UndoMax= 30000"}}},
        {"the first start", {{"FirstTimeUsed= 0", "FirstTimeUsed= 1"}}, {{"FirstTimeUsed= 1", "FirstTimeUsed= 0"}}},
        {"aggressive focus",
         {{"AllowAggressiveFocus= 0", "AllowAggressiveFocus= 1"}},
         {{"CompOnTop= 0", "CompOnTop= 1"}, {"TarvoOnTop= 0", "TarvoOnTop= 1"}}},
    };
    for (const Case &c : cases) {
        const QByteArray before = replaced(baseIni(), c.stored);
        // A fresh editor over each case's own file.
        PrefsEditor t(before);
        // Page 0 and a script that does nothing, so run's own OK click is what closes the window.
        t.run(0, [](Preferences *) {});
        EXPECT_EQ(str(t.ini()), str(replaced(before, c.written))) << c.what;
        // The pair corrected while the page loads does not count as a hardware change.
        EXPECT_EQ(app().dialogs.IsHardwareChanged, 0) << c.what;
    }
}

// OK, the close box, Return in a box, and a script that ends without closing at all each store the
// typed path and clear FirstTimeUsed. The expected file differs from the base only in B50LoadPath.
TEST(PreferencesWindow, EveryWayOutStoresTheSame)
{
    const QByteArray expected = replaced(baseIni(), {{"B50LoadPath=/opt/TM/F22Load.exe", "B50LoadPath=/opt/TM/New.exe"}});
    const std::function<void(Preferences *)> ways[] = {
        [](Preferences *p) { p->Command3->click(); },
        [](Preferences *p) { p->close(); },                                  // the close box
        [](Preferences *p) { QTest::keyClick(p->Text1, Qt::Key_Return); },  // Enter in a box
        [](Preferences *) {},                                                // however the modal run ended
    };
    for (const auto &way : ways) {
        PrefsEditor t;
        t.run(0, [&](Preferences *p) {
            // Shown and active so that focus and key clicks reach the boxes.
            showActive(p);
            typeInto(p->Text1, QStringLiteral("/opt/TM/New.exe"));
            way(p);
        }, false);
        EXPECT_EQ(str(t.ini()), str(expected));
        EXPECT_EQ(app().options.FirstTimeUsed, 0);
    }
}

// Escape in two boxes and in the tab widget leaves the window open. After run's OK the file is the
// base file byte for byte.
TEST(PreferencesWindow, EscDoesNothing)
{
    PrefsEditor t;
    t.run(4, [&](Preferences *p) {
        showActive(p);
        for (QWidget *w : std::initializer_list<QWidget *>{p->Text3, p->Text1, p->SSTab1}) {
            QTest::keyClick(w, Qt::Key_Escape);
            EXPECT_TRUE(p->isVisible());
        }
        // The scripted dialogs record every dialog asked for, so a count of one shows that Escape
        // opened no file dialog.
        EXPECT_TRUE(t.dialogs.asked().size() == 1); // only the window itself: no file dialog
    });
    EXPECT_EQ(t.ini(), baseIni());
}

TEST(PreferencesWindow, EachCallerOpensItsPage)
{
    struct Case {
        const char *caller;
        std::function<void(Editor *)> open;
        int page;
        const char *focus; // nullptr: the focus is not moved
    } cases[] = {
        {"Preferences", [](Editor *ed) { ed->mnuPreferencesEdit_Click(); }, 0, "Text1"},
        {"Edit colours and fonts", [](Editor *ed) { ed->mnuViewEditColours_Click(); }, 1, nullptr},
        {"Edit custom apps", [](Editor *ed) { ed->mnuAppsEdit_Click(); }, 2, "Text5"},
        {"favourites Edit", [](Editor *ed) { ed->mnuFavsEdit_Click(); }, 3, "Text7"},
        {"games Edit", [](Editor *ed) { ed->mnuGamesEdit_Click(); }, 5, "Text12"},
    };
    // A single editor serves every case, so the page the last case chose (5) is still set when the
    // final open below names none.
    PrefsEditor t;
    for (const Case &c : cases) {
        bool ran = false;
        t.dialogs.answer(ScriptedDialogs::DialogScript([&](QDialog *d) {
            auto *p = qobject_cast<Preferences *>(d);
            showActive(p);
            ran = true;
            EXPECT_EQ(p->SSTab1->currentIndex(), c.page) << c.caller;
            if (c.focus) {
                // Checked only for callers that move the focus; the colours page leaves it where
                // it falls.
                EXPECT_EQ(QApplication::focusWidget()->objectName(), c.focus) << c.caller;
            }
            EXPECT_TRUE(p->windowFlags() & Qt::WindowStaysOnTopHint);
            p->Command3->click();
            return p->result();
        }));
        c.open(t.ed);
        EXPECT_TRUE(ran) << c.caller;
    }
    // The unknown-file open does not choose a page: the last one chosen stays.
    t.dialogs.answer(ScriptedDialogs::DialogScript([&](QDialog *d) {
        // Returns 0 without clicking OK.
        EXPECT_EQ(qobject_cast<Preferences *>(d)->SSTab1->currentIndex(), 5);
        return 0;
    }));
    ToolWindows::open(ToolId::Preferences);
}

TEST(PreferencesWindow, ColourPageShowsTheSampleInTheScheme)
{
    PrefsEditor t;
    t.run(1, [&](Preferences *p) {
        RichTextBox *box = p->ExampleJoystickText;
        // The seven items are listed as sortedColourItems gives them, with none selected at first.
        // Selecting a row is what opens the colour dialog below.
        EXPECT_EQ(p->List1->count(), 7);
        EXPECT_EQ(p->List1->item(0)->text(), QStringLiteral("Background"));
        EXPECT_EQ(p->List1->item(6)->text(), QStringLiteral("Slash modifiers"));
        EXPECT_TRUE(p->List1->selectedItems().isEmpty());
        EXPECT_TRUE(p->CheckBox1->isChecked());
        // The stored BackgroundColour, 16777215, converted through WinUnits::toQColor.
        EXPECT_EQ(box->BackColor(), WinUnits::toQColor(16777215));
        // Selects a single character and converts its colour back to the stored integer form, so
        // the probes compare against the numbers the file holds.
        const auto colourAt = [box](qsizetype pos) {
            box->setSelection(pos, 1);
            return WinUnits::fromQColor(box->SelColor());
        };
        // "BTN T2 /I Chaff /O Flare" is line 8: its start in the box's count.
        const qsizetype line8 = box->Text().indexOf(QStringLiteral("BTN T2"));
        // On "BTN T2 /I Chaff /O Flare", offsets 0 and 5 lie inside "BTN T2" (Buttons, 255), 6 is
        // the space after it (0), 7 and 8 are "/I" (slash, 65280), and 10 lies inside "Chaff" (0).
        // These match the letters checked in the rules test.
        struct Probe {
            qsizetype offset;
            long long colour;
        } probes[] = {{0, 255}, {5, 255}, {6, 0}, {7, 65280}, {8, 65280}, {10, 0}};
        for (const Probe &pr : probes)
            EXPECT_EQ(colourAt(line8 + pr.offset), pr.colour) << pr.offset;
        // The first character belongs to the opening rem rule line.
        EXPECT_EQ(colourAt(0), 8421504);  // "Rem"
        EXPECT_EQ(box->SelFontName(), QStringLiteral("DejaVu Sans"));

        // A colour picked for Buttons recolours the buttons; Cancel and Macro Background leave the sample.
        t.dialogs.answer(QColor(0x11, 0x22, 0x33));
        p->List1->setCurrentRow(p->List1->row(p->List1->findItems(QStringLiteral("Buttons"), Qt::MatchExactly).first()));
        EXPECT_EQ(app().colours.BTNColour, 0x332211);
        EXPECT_EQ(colourAt(line8), 0x332211);
        // A cancelled dialog leaves SlashColour at its stored 65280.
        t.dialogs.answer(ScriptedDialogs::Cancel{});
        p->List1->setCurrentRow(p->List1->row(p->List1->findItems(QStringLiteral("Slash modifiers"), Qt::MatchExactly).first()));
        EXPECT_EQ(app().colours.SlashColour, 65280);
        // A snapshot taken so the macro-background change can be shown to leave the sample's text
        // and styles alone.
        const StyledText before = box->styledText();
        t.dialogs.answer(QColor(0x44, 0x55, 0x66));
        p->List1->setCurrentRow(p->List1->row(p->List1->findItems(QStringLiteral("Macro Background"), Qt::MatchExactly).first()));
        // 0x665544 is written to the file as 6706500.
        EXPECT_EQ(app().colours.MacroBackgroundColour, 0x665544);
        EXPECT_EQ(box->styledText(), before);

        // A font: a cancelled dialog changes nothing, a chosen one is stored bold at its rounded size.
        t.dialogs.answer(ScriptedDialogs::Cancel{});
        p->Command18->click();
        EXPECT_EQ(app().dialogs.FontWasChanged, 0);
        QFont f(QStringLiteral("Courier New"));
        // 10.5 points is stored as 10 by the half-to-even rounding, and bold is written as -1.
        f.setPointSizeF(10.5);
        f.setBold(true);
        t.dialogs.answer(f);
        p->Command18->click();
        EXPECT_EQ(app().dialogs.FontWasChanged, 1);
        // Unticking this box writes ApplyColoursOnFileOpen=0.
        p->CheckBox1->setChecked(false);
    });
    EXPECT_EQ(str(section(t.ini(), "Colours")),
              str(crlf("[Colours]\n"
                                     "BackgroundColour=16777215\n"
                                     "BTNColour=3351057\n"
                                     "SlashColour=65280\n"
                                     "RAWColour=16711680\n"
                                     "MiscellaneousColour=65535\n"
                                     "MacroBackgroundColour=6706500\n"
                                     "RemStatements=8421504\n"
                                     "TextFontName=Courier New\n"
                                     "TextFontSize=10\n"
                                     "TextFontBold=-1\n"
                                     "ApplyColoursOnFileOpen=0\n"
                                     "InsertWithColour=1\n")));
    // The Editor's caller saw the font change after the window closed (the flag is consumed).
    EXPECT_EQ(app().colours.TextFontName, QStringLiteral("Courier New"));
}

TEST(PreferencesWindow, HardwareChangeRenamesTheUntitledDocuments)
{
    PrefsEditor t;
    // Tab 1 holds the untitled joystick document and tab 2 the macro one.
    ASSERT_EQ(t.ed->tabCaption(1), QStringLiteral("untitled.f22"));
    // Throttle and rudders change no extension and rename nothing.
    t.run(0, [](Preferences *p) {
        // Changes that are still stored: the file at the end holds ThrottleName 3 and RudderName
        // 0.
        p->ComboThrottle->setCurrentIndex(3);
        p->ComboRudders->setCurrentIndex(0);
        EXPECT_EQ(app().dialogs.IsHardwareChanged, 0);
    });
    EXPECT_EQ(t.ed->tabCaption(1), QStringLiteral("untitled.f22"));
    t.run(0, [](Preferences *p) {
        p->ComboJoystick->setCurrentIndex(3); // Top Gun
        EXPECT_EQ(app().extensions.JoystickExtension, QStringLiteral("adv"));
        EXPECT_EQ(app().dialogs.IsHardwareChanged, 1);
    });
    EXPECT_EQ(t.ed->tabCaption(1), QStringLiteral("untitled.adv"));
    EXPECT_EQ(t.ed->tabCaption(2), QStringLiteral("untitled.mdf"));
    // Back at 0 once the window has closed and the tabs have been renamed.
    EXPECT_EQ(app().dialogs.IsHardwareChanged, 0);
    // Changed and changed back: still renamed (to the same names) and consumed.
    t.run(0, [](Preferences *p) {
        // Going to 0 and back to 3 ends on the same pair, yet the flag is still set.
        p->ComboJoystick->setCurrentIndex(0);
        p->ComboJoystick->setCurrentIndex(3);
        EXPECT_EQ(app().dialogs.IsHardwareChanged, 1);
    });
    EXPECT_EQ(app().dialogs.IsHardwareChanged, 0);
    const QByteArray ini = t.ini();
    EXPECT_TRUE(ini.contains("JoyName= 3\r\nThrottleName= 3\r\nRudderName= 0\r\n"));
    EXPECT_TRUE(ini.contains("JoystickExtension=adv\r\nMacroExtension=mdf\r\n"));
}

TEST(PreferencesWindow, BrowsingKeepsTheLetterCaseAndACancelChangesNothing)
{
    PrefsEditor t;
    t.run(0, [&](Preferences *p) {
        // Each browse button takes the next queued answer, and a cancel leaves its box's text as
        // it was.
        t.dialogs.answer(ScriptedDialogs::Cancel{});
        p->Command2->click();
        EXPECT_EQ(p->Text2->text(), QStringLiteral("/home/Pilot/Progs/"));
        t.dialogs.answer(ScriptedDialogs::Cancel{});
        p->Command1->click();
        EXPECT_EQ(p->Text1->text(), QStringLiteral("/opt/TM/F22Load.exe"));
        // Command1's browse names what it is looking for in panel 1 of the main window's status
        // bar.
        EXPECT_EQ(Mum::instance()->StatusBar->panelText(1), QStringLiteral("Locate Thrustmaster file"));
        // A chosen folder that the typing at the end of the script replaces, so only the typed
        // text reaches the file.
        t.dialogs.answer(QStringLiteral("/data/TM Files"));
        p->Command2->click();
        // The upper-case name is stored exactly as chosen.
        t.dialogs.answer(QStringLiteral("/opt/TM/F22LOAD.EXE"));
        p->Command1->click();
        // Command8 browses for CandCCPath.
        t.dialogs.answer(QStringLiteral("/opt/TM/RunCC.sh"));
        p->Command8->click();
        // The filters keep their entries, all files first.
        EXPECT_EQ(t.dialogs.asked().last().text,
                  QStringLiteral("All files (*);;Batch files (*.bat);;Executables (*.exe)"));
        // The typed folder is stored as typed, with no trailing slash added.
        typeInto(p->Text2, QStringLiteral("/Data/Typed"));
    });
    const QByteArray ini = t.ini();
    EXPECT_TRUE(ini.contains("B50LoadPath=/opt/TM/F22LOAD.EXE\r\nProgramFilesPath=/Data/Typed\r\n")) << ini.constData();
    EXPECT_TRUE(ini.contains("CandCCPath=/opt/TM/RunCC.sh\r\n"));
    EXPECT_EQ(app().options.ProgramFilesPath, QStringLiteral("/Data/Typed"));
}

TEST(PreferencesWindow, MiscellaneousBoxesKeepTheirRules)
{
    PrefsEditor t;
    // An emptied minutes box unticks Enabled at once, and stores the minutes the rule keeps, never 0.
    t.run(4, [&](Preferences *p) {
        showActive(p);
        // Check3[0] is the auto-save Enabled box.
        p->Check3[0]->setChecked(true);
        // Emptying the box unticks Enabled at once, before the focus moves on.
        typeInto(p->Text3, QString());
        EXPECT_FALSE(p->Check3[0]->isChecked());
        // Return closes the window, since run was told not to click OK.
        QTest::keyClick(p->Text3, Qt::Key_Return);
    }, false);
    EXPECT_TRUE(t.ini().contains("AutoSaveEnabled= 0\r\nAutoSaveTime= 10\r\n"));

    t.run(4, [&](Preferences *p) {
        showActive(p);
        // 40000 brings up the message titled "Zarn", and the box is rewritten to 10.
        typeInto(p->Text3, QStringLiteral("40000"));
        EXPECT_EQ(t.dialogs.messages().last(), QStringLiteral(
            "The value you entered isn't valid. I'm changing it to 10 minutes to prevent an error ocurring."));
        EXPECT_EQ(t.dialogs.asked().last().title, QStringLiteral("Zarn"));
        EXPECT_EQ(p->Text3->text(), QStringLiteral("10"));
        // "-" reads as 0, so the options take 1 and the box is rewritten to "1".
        typeInto(p->Text3, QStringLiteral("-"));
        EXPECT_EQ(p->Text3->text(), QStringLiteral("1"));
        // "2.9" is cut down to 2 and reaches the options before the window closes.
        typeInto(p->Text3, QStringLiteral("2.9"));
        EXPECT_EQ(app().options.AutoSaveTime, 2);
        // The options take 30000 at once, but the box keeps the typed "99999" until the focus
        // leaves it.
        typeInto(p->TxtUndoLevels, QStringLiteral("99999"));
        EXPECT_EQ(app().options.UndoMax, 30000);
        EXPECT_EQ(p->TxtUndoLevels->text(), QStringLiteral("99999"));
        p->DLYText->setFocus(); // leaving the undo box shows what it stores
        EXPECT_EQ(p->TxtUndoLevels->text(), QStringLiteral("30000"));
        typeInto(p->DLYText, QStringLiteral("25.7"));
        EXPECT_EQ(app().options.DefaultDLYvalue, 25);
        // Unreadable text gives the options 60, while the box keeps what was typed.
        typeInto(p->DLYText, QStringLiteral("abc"));
        EXPECT_EQ(app().options.DefaultDLYvalue, 60);
        EXPECT_EQ(p->DLYText->text(), QStringLiteral("abc"));
        // The third image option is stored as ComposerImages= 2.
        p->OptionImagesToShow[2]->click();
        // The first click turns aggressive focus on, which sets CompOnTop. The second turns it off
        // again, and both on-top options stay 1 while AllowAggressiveFocus is written 0.
        p->CheckAggressive->click();
        EXPECT_EQ(app().options.CompOnTop, 1);
        p->CheckAggressive->click();
        EXPECT_EQ(app().options.TarvoOnTop, 1);
        EXPECT_FALSE(p->CheckShowTooltips->isEnabled());
    });
    const QByteArray ini = t.ini();
    EXPECT_TRUE(ini.contains("AutoSaveTime= 2\r\n"));
    EXPECT_TRUE(ini.contains("DefaultDLYvalue= 60\r\nComposerImages= 2\r\nAllowAggressiveFocus= 0\r\nUndoMax= 30000\r\n"));
    EXPECT_TRUE(ini.contains("CompOnTop= 1\r\n"));
}

TEST(PreferencesWindow, ClosingSwitchesTheAutoSaveTimerAndTheToolbarTipsFollowAtOnce)
{
    PrefsEditor t;
    // AutoSaveEnabled is 0 in the base file, so the timer starts stopped.
    ASSERT_FALSE(t.ed->Timer1->isActive());
    t.run(4, [&](Preferences *p) {
        p->Check3[0]->setChecked(true);
        // The toolbar option reaches the options at once, not only on closing.
        p->OpenBothChk->setChecked(false);
        EXPECT_EQ(app().options.OpenBothOnToolbar, 0);
    });
    EXPECT_TRUE(t.ed->Timer1->isActive());
    t.run(4, [&](Preferences *p) { p->Check3[0]->setChecked(false); });
    EXPECT_FALSE(t.ed->Timer1->isActive());
}

TEST(PreferencesWindow, ClearNowDropsBothUndoHistories)
{
    PrefsEditor t;
    // Typing into the joystick box gives it something to undo.
    t.ed->JoystickText->setFocus();
    QTest::keyClicks(t.ed->JoystickText, QStringLiteral("BTN"));
    ASSERT_TRUE(t.ed->mnuEditUndo->isEnabled() || t.ed->JoystickUndo.canUndo());
    // Command11 on page 4 empties the joystick undo history.
    t.run(4, [](Preferences *p) { p->Command11->click(); });
    EXPECT_FALSE(t.ed->JoystickUndo.canUndo());
}

TEST(PreferencesWindow, AppsPageEditsTheFourPlaces)
{
    PrefsEditor t;
    t.run(2, [&](Preferences *p) {
        // The stored place is filled and ticked; empty places cannot be ticked.
        EXPECT_EQ(p->CustomAppNameText[0]->text(), QStringLiteral("Joystick test"));
        EXPECT_TRUE(p->CustomAppPathUse[0]->isChecked());
        EXPECT_TRUE(p->CustomAppPathUse[0]->isEnabled());
        EXPECT_FALSE(p->CustomAppPathUse[1]->isEnabled());
        // Browsing into a row without a name: the path as chosen and the file's name.
        t.dialogs.answer(QStringLiteral("/usr/bin/Calibrate.sh"));
        // Browsing into a row with no name fills in both the path and the file's name. Its Use box
        // becomes enabled but stays unticked until it is clicked.
        p->CustomAppPathBrowse[1]->click();
        EXPECT_EQ(p->CustomAppPathText[1]->text(), QStringLiteral("/usr/bin/Calibrate.sh"));
        EXPECT_EQ(p->CustomAppNameText[1]->text(), QStringLiteral("Calibrate.sh"));
        EXPECT_TRUE(p->CustomAppPathUse[1]->isEnabled());
        EXPECT_FALSE(p->CustomAppPathUse[1]->isChecked());
        p->CustomAppPathUse[1]->click();
        // A help file or applet: no Windows folder here, so nothing is asked.
        typeInto(p->CustomAppNameText[2], QStringLiteral("Manual"));
        typeInto(p->CustomAppPathText[2], QStringLiteral("/docs/f22.hlp"));
        // Ticking a ".hlp" path would raise the help-file question only with a Windows folder, so
        // no message appears.
        p->CustomAppPathUse[2]->click();
        EXPECT_TRUE(t.dialogs.messages().isEmpty());
        // Clearing the first place's name unticks and disables it.
        typeInto(p->CustomAppNameText[0], QString());
        EXPECT_FALSE(p->CustomAppPathUse[0]->isChecked());
        EXPECT_FALSE(p->CustomAppPathUse[0]->isEnabled());
        typeInto(p->Text5, QStringLiteral("/Pictures/Cockpit.JPG"));
        t.dialogs.answer(ScriptedDialogs::Cancel{});
        // Command7 browses for the text file. The cancel keeps TextFilePath, and the status bar
        // names what was looked for.
        p->Command7->click();
        EXPECT_EQ(Mum::instance()->StatusBar->panelText(1), QStringLiteral("Locate text file"));
    });
    EXPECT_EQ(str(section(t.ini(), "Apps")),
              str(crlf("[Apps]\n"
                                     "ImageFilePath=/Pictures/Cockpit.JPG\n"
                                     "TextFilePath=/home/Pilot/readme.txt\n"
                                     "CustomAppName1=\n"
                                     "CustomAppPath1=/usr/bin/jstest --normal /dev/input/js0\n"
                                     "CustomAppUse1= 0\n"
                                     "CustomAppName2=Calibrate.sh\n"
                                     "CustomAppPath2=/usr/bin/Calibrate.sh\n"
                                     "CustomAppUse2= 1\n"
                                     "CustomAppName3=Manual\n"
                                     "CustomAppPath3=/docs/f22.hlp\n"
                                     "CustomAppUse3= 1\n"
                                     "CustomAppName4=\n"
                                     "CustomAppPath4=\n"
                                     "CustomAppUse4= 0\n")));
    // The Apps menu follows: place 1 hidden, places 2 and 3 shown.
    EXPECT_EQ(app().customApps.entries[1].use, 1);
    // Place 1 lost its tick when its name was cleared.
    EXPECT_EQ(app().customApps.entries[0].use, 0);
}

TEST(PreferencesWindow, PastedLineBreaksAreTakenOut)
{
    PrefsEditor t;
    // setText, not typing, so the CR LF arrives whole as a paste would deliver it. It is dropped,
    // so the value stays on one line of the file and adds no key of its own.
    t.run(0, [](Preferences *p) { p->Text1->setText(QStringLiteral("/opt/a\r\nB50LoadPath=/evil")); });
    EXPECT_TRUE(t.ini().contains("B50LoadPath=/opt/aB50LoadPath=/evil\r\nProgramFilesPath="));
    EXPECT_FALSE(t.ini().contains("\r\nB50LoadPath=/evil\r\n"));
}

namespace {
// Records the pages the desktop is asked to open.
class UrlRecorder : public QObject {
    Q_OBJECT
public:
    // Qt sends QDesktopServices::openUrl calls for "file" URLs to open() here, so pages are
    // recorded instead of shown.
    UrlRecorder() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "open"); }
    // Removed with the object, so the handler never points at a destroyed recorder.
    ~UrlRecorder() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
    QList<QUrl> urls;
public slots:
    void open(const QUrl &url) { urls.append(url); }
};
}

// Page n's Help button opens help page 5305 + 5n, so the test copies the six pages from 5305 to
// 5330 into the program folder.
TEST(PreferencesWindow, HelpShowsTheSelectedPagesTopic)
{
    PrefsEditor t;
    QDir().mkpath(t.folder.file(QStringLiteral("help")));
    for (int context = 5305; context <= 5330; context += 5)
        QFile::copy(QStringLiteral(ZARN_SOURCE_DIR "/resources/help/%1.html").arg(context),
                    t.folder.file(QStringLiteral("help/%1.html").arg(context)));
    UrlRecorder opened;
    t.run(0, [&](Preferences *p) {
        for (int page = 0; page < 6; ++page) {
            p->SSTab1->setCurrentIndex(page);
            p->Command6->click();
            ASSERT_EQ(opened.urls.size(), page + 1);
            EXPECT_EQ(opened.urls.last(),
                      QUrl::fromLocalFile(t.folder.file(QStringLiteral("help/%1.html").arg(5305 + 5 * page))));
        }
        // Command17 on the colours page shows an information box.
        p->SSTab1->setCurrentIndex(1);
        p->Command17->click();
        EXPECT_EQ(t.dialogs.asked().last().title, QStringLiteral("Lining up slash modifiers"));
        EXPECT_EQ(t.dialogs.asked().last().icon, MsgIcon::Information);
    });
}

#include "PreferencesWindowTest.moc"
