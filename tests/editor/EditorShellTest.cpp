/*
 * Tests the Editor window's shell: the menu bar and pop-up menus with their actions' names,
 * captions, shortcuts and start states, the named controls and timers, what a load does to both
 * documents and the status bar, the questions asked on closing, and the toolbar's life with the
 * window. ShellEditor gives a loaded Editor on a fresh program folder with a chosen settings text.
 * Tests that need no load build a bare Editor instead. The last two tests check MenuArray, which
 * keeps a numbered run of actions, starting with a placeholder at index 0, between a menu's own
 * items.
 */
#include "editor/Editor.h"

#include "EditorTestSupport.h"
#include "platform/widgets/MenuArray.h"
#include "frame/Caption.h"
#include "frame/Mum.h"
#include "settings/Settings.h"
#include "platform/Dialogs.h"
#include "platform/widgets/RichTextBox.h"
#include "app/AppState.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTabBar>
#include <QTimer>
#include <gtest/gtest.h>

namespace {
// An Editor loaded inside a main window, on a fresh program folder.
struct ShellEditor : EditorInProgramFolder {
    // The default settings text sets FirstTimeUsed=0 so the load skips the first-run welcome and
    // Preferences dialogs; a test that wants them passes a text without that key.
    explicit ShellEditor(const QByteArray &ini = "[FileLocations]\r\nFirstTimeUsed=0\r\n")
        : EditorInProgramFolder({.ini = ini})
    {
    }
};

// Collects each menu's title in order, so a whole menu bar compares as one string list.
QStringList captions(const QList<QMenu *> &menus)
{
    QStringList out;
    for (QMenu *m : menus)
        out << m->title();
    return out;
}
}

TEST(EditorShell, TenMenusInTheBarAndThePopUpsOnlyAsPopUps)
{
    Editor ed;
    // The bar order is fixed: ten titles, with & marking each access key.
    EXPECT_EQ(captions(ed.menuBarMenus()),
              QStringList({"&File", "Favouri&tes", "&Edit", "&Insert", "&View", "&Window", "&Apps", "&Games", "Wi&zards",
                           "&Help"}));
    // The two right-hand pop-ups exist with their own titles, and neither may ever be added to the
    // bar.
    EXPECT_EQ(ed.mnuRHMouse->title(), QStringLiteral("RHMouseMenu"));
    EXPECT_EQ(ed.mnuRHList->title(), QStringLiteral("RHListMenu"));
    EXPECT_FALSE(ed.menuBarMenus().contains(ed.mnuRHMouse));
    EXPECT_FALSE(ed.menuBarMenus().contains(ed.mnuRHList));
}

TEST(EditorShell, MenuItemsCarryTheirNamesCaptionsShortcutsAndStartState)
{
    Editor ed;
    struct Item {
        const char *name;
        const char *caption;
        const char *key;
    };
    // Each row is an action's object name, its caption and its shortcut text. An empty key text
    // makes an empty QKeySequence, so a row with "" checks that the action has no shortcut.
    const Item items[] = {
        {"mnuFileNewJoystick", "&New joystick file", "Ctrl+N"},
        {"mnuFileOpen", "Open joystick file &and associated macro file", "F8"},
        {"mnuFileSave", "&Save", "Ctrl+S"},
        {"mnuFilePrintJoystick", "&Print joystick file", "Ctrl+P"},
        {"mnuPreviousClearAllJ", "Clear all &joystick files", ""},
        {"mnuJoyPopUpSingleFile", "Open sin&gle file only", ""},
        {"mnuFileExit", "E&xit", ""},
        {"mnuFavouritesAddCurrent", "&Add current files", ""},
        {"mnuEditUndo", "&Undo", "Ctrl+Z"},
        {"mnuEditRedo", "&Redo", "Ctrl+Y"},
        {"mnuEditSelectAll", "Select &all", "Ctrl+A"},
        {"mnuEditReplace", "R&eplace", "Ctrl+R"},
        {"mnuEditUpdateMacros", "Up&date macros", "Ctrl+U"},
        {"mnuPreferencesEdit", "Prefere&nces", "F9"},
        {"mnuShowInsertWindow", "&Composer", "F2"},
        {"mnuInsertRAW", "Keyboard and Raw codes (&Tarvo)", "F4"},
        {"mnuInsertRemStatement", "R&em statement", "F6"},
        {"mnuSlashModifier_4", "/O S3 is out", ""},
        {"mnuSlashModifierQ", "/Q  ignore initial repeat delay modifier", ""},
        {"mnuViewIdentify", "&Identify macros used in joystick file", "F7"},
        {"mnuViewReformat", "Refres&h layout", "Ctrl+H"},
        {"mnuViewHighlightLine", "Highlight line of insertion &point", "Ctrl+L"},
        {"mnuViewApplyColourBothFiles", "Both files", "Ctrl+B"},
        {"mnuRemoveColourSelectedText", "&Selected text", ""},
        {"mnuWindowCascade_3", "&Arrange icons", ""},
        {"mnuSendToKeyTest", "&KeyTest", "Ctrl+K"},
        {"mnuAppsTemplate", "&Template Editor", "F11"},
        {"mnuSendToJoystick", "Download &joystick file to joystick", "F12"},
        {"mnuGamesEdit", "&Edit", ""},
        {"mnuWizSpeedy", "&Speedy - for quick macro files", ""},
        {"mnuWebZarn_5", "What's the latest &version?", ""},
        {"mnuHelpAbout", "&About", ""},
        {"mnuRHMfind", "Find", ""},
        {"mnuRHListEdit", "Edit", ""},
    };
    for (const Item &i : items) {
        SCOPED_TRACE(i.name);
        // Actions are found by object name, so a renamed action stops this case with its name in
        // the trace instead of dereferencing a null.
        auto *a = ed.findChild<QAction *>(QString::fromLatin1(i.name));
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->text(), QString::fromUtf8(i.caption));
        EXPECT_EQ(a->shortcut(), QKeySequence(QString::fromLatin1(i.key)));
    }
    // Undo and Redo start disabled, and the view, quiet and single-file options start in the
    // ticked or clear states listed.
    EXPECT_FALSE(ed.mnuEditUndo->isEnabled());
    EXPECT_FALSE(ed.mnuEditRedo->isEnabled());
    EXPECT_TRUE(ed.mnuViewMacros->isChecked());
    EXPECT_FALSE(ed.mnuViewTileVertically->isChecked());
    EXPECT_FALSE(ed.mnuViewWordWrap->isChecked());
    EXPECT_TRUE(ed.mnuAppsQuiet->isChecked());
    EXPECT_TRUE(ed.mnuJoyPopUpSingleFile->isChecked());
    // The placeholder of the previous-files array and the third custom app item start hidden.
    EXPECT_FALSE(ed.mnuJFArray->item(0)->isVisible());
    EXPECT_FALSE(ed.mnuCustomApp[2]->isVisible());
    // The submenus hold their arrays between their own items.
    const QList<QAction *> previous = ed.mnuFilePrevious->actions();
    // Three actions: the array's placeholder first and Clear all last.
    ASSERT_EQ(previous.size(), 3);
    EXPECT_EQ(previous.at(0), ed.mnuJFArray->item(0));
    EXPECT_EQ(previous.at(2), ed.mnuPreviousClearAllJ);
}

TEST(EditorShell, ControlsCarryTheirNamesAndSettings)
{
    Editor ed;
    EXPECT_EQ(ed.findChild<RichTextBox *>(QStringLiteral("JoystickText")), ed.JoystickText);
    EXPECT_EQ(ed.findChild<RichTextBox *>(QStringLiteral("MacroText")), ed.MacroText);
    EXPECT_EQ(ed.findChild<QTabBar *>(QStringLiteral("TabStrip1")), ed.TabStrip1);
    EXPECT_EQ(ed.FrameMacros->title(), QStringLiteral("Macros"));
    EXPECT_EQ(ed.Combo1->toolTip(), QStringLiteral("Macro categories"));
    // List1 is a control array that starts with one member, named with the _0 suffix.
    EXPECT_EQ(ed.List1.size(), 1);
    EXPECT_EQ(ed.List1.first()->objectName(), QStringLiteral("List1_0"));
    EXPECT_EQ(ed.TabStrip1->count(), 2);
    EXPECT_EQ(ed.TabStrip1->tabToolTip(1), QStringLiteral("Your macro file: it contains your macro definitions"));
    // The thirteen Command1 buttons in index order; index 12, /Q, starts hidden.
    const char *const buttons[13] = {"/U", "/M", "/D", "/I", "/O", "/A", "/P", "/R", "/H", "/N", "/T", "DLY", "/Q"};
    for (int i = 0; i < 13; ++i) {
        EXPECT_EQ(ed.Command1[i]->objectName(), QStringLiteral("Command1_%1").arg(i));
        EXPECT_EQ(ed.Command1[i]->text(), QString::fromLatin1(buttons[i]));
    }
    EXPECT_FALSE(ed.Command1[12]->isVisibleTo(&ed));
    EXPECT_FALSE(ed.MacroText->isVisibleTo(&ed));
    EXPECT_FALSE(ed.TempRichTextBox->isVisibleTo(&ed));
    // The auto-save timer has a 60000 ms interval but stays stopped until a load finds auto save
    // enabled.
    EXPECT_EQ(ed.Timer1->interval(), 60000);
    EXPECT_FALSE(ed.Timer1->isActive());
    EXPECT_EQ(ed.TimerBlinkLine->interval(), 200);
    // Long lines do not wrap at the box's edge until word wrap is switched on.
    for (RichTextBox *box : {ed.JoystickText, ed.MacroText})
        EXPECT_EQ(box->lineWrapMode(), QPlainTextEdit::NoWrap);
}

TEST(EditorShell, LoadPreparesBothDocumentsAsUntitled)
{
    // Custom extensions, a files path and colours; the untitled names and the joystick file's path
    // are built from these.
    ShellEditor l("[FileLocations]\r\nFirstTimeUsed=0\r\nJoystickExtension=f22\r\nMacroExtension=m22\r\n"
                   "ProgramFilesPath=/tmp/zarn-files/\r\n[Colours]\r\nInsertWithColour=0\r\nBackgroundColour=255\r\n");
    Editor *ed = l.ed;
    EXPECT_TRUE(ed->isLoaded());
    EXPECT_EQ(ed->tabCaption(1), QStringLiteral("untitled.f22"));
    EXPECT_EQ(ed->tabCaption(2), QStringLiteral("untitled.m22"));
    // The path is the files path followed by untitled and the joystick extension.
    EXPECT_EQ(app().JoystickFile.path, QStringLiteral("/tmp/zarn-files/untitled.f22"));
    EXPECT_EQ(app().MacroFile.title, QStringLiteral("untitled.m22"));
    EXPECT_EQ(app().JoystickFile.state, FileState::New);
    EXPECT_EQ(app().MacroFile.state, FileState::New);
    EXPECT_FALSE(app().IsEditingByProgram);
    EXPECT_FALSE(ed->mnuInsertWithColour->isChecked());
    // BackgroundColour 255 in the settings shows as pure red, (255, 0, 0), in the joystick box.
    EXPECT_EQ(ed->JoystickText->BackColor(), QColor(255, 0, 0));
    EXPECT_EQ(ed->MacroTabImage, 9);
    // The status bar belongs to the main window singleton, not to the Editor.
    MumStatusBar *status = Mum::instance()->StatusBar;
    EXPECT_EQ(status->panelText(8), QStringLiteral("No macro file analysed"));
    EXPECT_EQ(status->panelText(3), QStringLiteral("Line no: 1"));
    // The joystick tab (1) is selected after the load. With FirstTimeUsed=0 and auto save off, no
    // dialog is shown and Timer1 stays stopped.
    EXPECT_EQ(ed->selectedTab(), 1);
    EXPECT_FALSE(ed->Timer1->isActive());
    EXPECT_TRUE(l.dialogs.asked().isEmpty());
}

TEST(EditorShell, LoadStartsAutoSaveWhenEnabledAndWelcomesOnTheFirstRun)
{
    // Without FirstTimeUsed=0 this is a first run, and AutoSaveEnabled=1 starts Timer1 during the
    // load.
    ShellEditor l("[Miscellaneous]\r\nAutoSaveEnabled=1\r\n");
    EXPECT_TRUE(l.ed->Timer1->isActive());
    // The welcome, then Preferences.
    ASSERT_EQ(l.dialogs.asked().size(), 2);
    EXPECT_EQ(l.dialogs.asked().at(0).icon, MsgIcon::Information);
    EXPECT_EQ(l.dialogs.asked().at(0).title, QStringLiteral("Zarn initialising ..."));
    EXPECT_EQ(l.dialogs.asked().at(1).kind, QStringLiteral("dialog"));
    // The option set is written after the welcome.
    EXPECT_TRUE(readBytes(l.folder.iniPath()).contains("UndoMax= 50"));
}

TEST(EditorShell, MenusOfUserDataShowNamesLiterally)
{
    // Names holding & and && test the caption escaping: each & of stored text becomes && in the
    // menu, so it shows literally instead of marking an access key.
    ShellEditor l("[FileLocations]\r\nFirstTimeUsed=0\r\n"
                   "[Games]\r\nGameArrayNum= 2\r\nGameName1=Tom & Jerry\r\nGameUseJF1= 1\r\nGameName2=Falcon\r\n"
                   "[Favourites]\r\nFavArrayNum= 1\r\nFavName1=R&D\r\n"
                   "[Apps]\r\nCustomAppName2=Notes && more\r\nCustomAppUse2= 1\r\n"
                   "[PreviousJoystickFiles]\r\nJFArrayNum= 1\r\nJFPath1=/home/a&b/x.f22\r\n");
    Editor *ed = l.ed;
    // upperBound is the highest loaded index, equal to GameArrayNum here.
    ASSERT_EQ(ed->mnuGameArray->upperBound(), 2);
    EXPECT_EQ(ed->mnuGameArray->item(1)->text(), QStringLiteral("Tom && Jerry"));
    // The tick follows GameUseJF: 1 for the first game, while the second has no key and stays
    // unticked.
    EXPECT_TRUE(ed->mnuGameArray->item(1)->isChecked());
    EXPECT_FALSE(ed->mnuGameArray->item(2)->isChecked());
    EXPECT_EQ(ed->mnuFavArray->item(1)->text(), QStringLiteral("R&&D"));
    EXPECT_EQ(ed->mnuJFArray->item(1)->text(), QStringLiteral("/home/a&&b/x.f22"));
    // CustomAppName2 fills index 1 of the zero-based mnuCustomApp, and its stored && is doubled
    // again to &&&&, so both ampersands show.
    EXPECT_EQ(ed->mnuCustomApp[1]->text(), QStringLiteral("Notes &&&& more"));
    EXPECT_TRUE(ed->mnuCustomApp[1]->isVisible());
    EXPECT_FALSE(ed->mnuCustomApp[0]->isVisible());
    // With a custom app shown, mnuAppDivider2 is visible as well.
    EXPECT_TRUE(ed->mnuAppDivider2->isVisible());
    // The array's items stand between its placeholder and the menu's own items.
    const QList<QAction *> games = ed->mnuGames->actions();
    // The last game item sits just above mnuGamesDivider1.
    EXPECT_EQ(games.indexOf(ed->mnuGameArray->item(2)), games.indexOf(ed->mnuGamesDivider1) - 1);
}

TEST(EditorShell, CloseAsksOnlyAboutChangedDocumentsMacroFileFirst)
{
    // Each case sets the two files' states, queues the answers the scripted dialogs give in order,
    // and lists the titles expected to be asked.
    struct Case {
        const char *name;
        FileState macro, joystick;
        QList<MsgResult> answers;
        QStringList titles; // questions asked, in order
        bool closes;
    };
    // New counts as unchanged: only Changed files are asked about. With the default settings the
    // untitled names end in .m50 and .b50. A Cancel stops at once. Yes on an untitled file opens
    // Save As, recorded with an empty title, and when that is cancelled the Ooops! message follows
    // and closing is refused.
    const Case cases[] = {
        {"nothing changed", FileState::Saved, FileState::New, {}, {}, true},
        {"both changed, Cancel at the macro file", FileState::Changed, FileState::Changed, {MsgResult::Cancel},
         {" Save untitled.m50 now?"}, false},
        {"both changed, No twice", FileState::Changed, FileState::Changed, {MsgResult::No, MsgResult::No},
         {" Save untitled.m50 now?", " Save untitled.b50 now?"}, true},
        {"joystick file only, Cancel", FileState::New, FileState::Changed, {MsgResult::Cancel},
         {" Save untitled.b50 now?"}, false},
        {"joystick file only, Yes but not saved", FileState::Saved, FileState::Changed, {MsgResult::Yes},
         {" Save untitled.b50 now?", "" /* the Save as dialog, cancelled */, "Ooops!"}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case builds its own editor and program folder, so answers and file states don't
        // carry over from the case before.
        ShellEditor l;
        app().MacroFile.state = c.macro;
        app().JoystickFile.state = c.joystick;
        for (MsgResult a : c.answers)
            l.dialogs.answer(a);
        // UnloadFromControlMenu is the reason passed for closing; the return value says whether
        // the window may close.
        EXPECT_EQ(l.ed->queryUnload(UnloadFromControlMenu), c.closes);
        QStringList titles;
        for (const auto &asked : l.dialogs.asked())
            titles << asked.title;
        EXPECT_EQ(titles, c.titles);
    }
}

TEST(EditorShell, ActivationShowsTheToolbarAndUnloadHidesIt)
{
    ShellEditor l;
    Mum *mum = Mum::instance();
    // Hidden first, so the check below proves that Form_Activate shows it.
    mum->Toolbar1->hide();
    l.ed->Form_Activate();
    EXPECT_TRUE(mum->Toolbar1->isVisibleTo(mum));
    l.ed->Form_Unload();
    EXPECT_FALSE(mum->Toolbar1->isVisibleTo(mum));
    EXPECT_FALSE(l.ed->isLoaded());
    EXPECT_EQ(Editor::existingInstance(), nullptr); // released: the next use makes a new window
}

TEST(MenuArray, ItemsLoadInOrderAndUnloadWithoutGaps)
{
    QMenu menu;
    QList<int> clicked;
    auto *before = menu.addAction(QStringLiteral("first"));
    // The array sits after first and before last. A triggered item reports its index to the
    // callback.
    MenuArray array(&menu, QStringLiteral("mnuX"), QStringLiteral("-"), [&](int i) { clicked << i; });
    auto *after = menu.addAction(QStringLiteral("last"));
    // Loaded out of order, yet 1 lands before 2: items are placed by index, not by load order.
    array.load(2)->setText(QStringLiteral("two"));
    array.load(1)->setText(QStringLiteral("one"));
    EXPECT_EQ(menu.actions(), QList<QAction *>({before, array.item(0), array.item(1), array.item(2), after}));
    EXPECT_EQ(array.item(2)->objectName(), QStringLiteral("mnuX_2"));
    array.item(2)->trigger();
    EXPECT_EQ(clicked, QList<int>({2}));
    // Unloading the top item lowers upperBound from 2 to 1.
    array.unload(2);
    EXPECT_EQ(array.upperBound(), 1);
    array.unload(0); // the placeholder stays
    EXPECT_NE(array.item(0), nullptr);
    // unloadAll leaves only the placeholder between the menu's own items.
    array.unloadAll();
    EXPECT_EQ(menu.actions(), QList<QAction *>({before, array.item(0), after}));
    // literalCaption doubles every &: A&B && C becomes A&&B &&&& C.
    EXPECT_EQ(MenuArray::literalCaption(QStringLiteral("A&B && C")), QStringLiteral("A&&B &&&& C"));
}

// A hand-edited Zarn.ini may list many thousands of games: every item is loaded and answers at
// once, and all of them stand in order between the menu's own items when the menu opens.
TEST(MenuArray, ManyItemsAreAllInTheMenuWhenItOpens)
{
    QMenu menu;
    QList<int> clicked;
    auto *before = menu.addAction(QStringLiteral("first"));
    MenuArray array(&menu, QStringLiteral("mnuX"), QStringLiteral("-"), [&](int i) { clicked << i; });
    auto *after = menu.addAction(QStringLiteral("last"));
    // Loads items 1 to 2500, each captioned with its number.
    constexpr int Count = 2500;
    for (int i = 1; i <= Count; ++i)
        array.load(i)->setText(QString::number(i));
    ASSERT_EQ(array.upperBound(), Count);
    array.item(Count)->trigger();
    EXPECT_EQ(clicked, QList<int>({Count}));
    // After item Count is removed, items 0 to Count-1 should fill positions 1 to Count after
    // first.
    array.unload(Count);
    // The menu is opened before each order check, so each check covers the menu as it is shown.
    menu.popup(QPoint(0, 0));
    menu.hide();
    QList<QAction *> expected{before};
    for (int i = 0; i < Count; ++i)
        expected << array.item(i);
    expected << after;
    EXPECT_EQ(menu.actions(), expected);
    // A load past a gap: index Count+1 follows item Count-1 at position Count+1, because the
    // unloaded slot leaves no hole in the menu.
    QAction *extra = array.load(Count + 1);
    EXPECT_EQ(extra, array.item(Count + 1));
    menu.popup(QPoint(0, 0));
    menu.hide();
    EXPECT_EQ(menu.actions().indexOf(array.item(Count + 1)), Count + 1);
}
