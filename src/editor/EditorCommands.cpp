// The slash-modifier buttons, the Insert menu, the download to the controller, games and the Apps menu.
#include "editor/Editor.h"

#include "editor/rules/AppsMenu.h"
#include "editor/rules/DownloadPlan.h"
#include "editor/rules/GameStartPlan.h"
#include "editor/rules/InsertMenu.h"
#include "lists/CustomAppList.h"
#include "app/ToolWindows.h"
#include "app/ErrorTraceLog.h"
#include "app/FocusHelper.h"
#include "frame/Mum.h"
#include "frame/Toolbar.h"
#include "settings/PreviousFiles.h"
#include "settings/Settings.h"
#include "platform/Dialogs.h"
#include "platform/Process.h"
#include "platform/widgets/BusyPointer.h"
#include "platform/widgets/RichTextBox.h"
#include "app/AppState.h"

#include <QAction>
#include <QFileInfo>
#include <QGroupBox>
#include <QPushButton>

namespace {
// The setting is read on each insertion rather than kept, so a toggle made through
// mnuInsertWithColour_Click applies to the very next insert.
bool insertWithColour()
{
    return app().colours.InsertWithColour != 0;
}

// A program that could not start, told in panel 1 of the status bar (and recorded under label).
void reportCannotStart(const QString &label, const QString &what, const QString &program, int number,
                       const QString &description)
{
    // The error is recorded first, so the log holds it even when no main window exists to show the
    // text. Without a main window the text goes to Qt's warning output instead of panel 1.
    RecordError(label, number, description);
    const QString text = AppsMenu::cannotStartText(what, program, description);
    if (Mum *mum = Mum::existingInstance())
        mum->StatusBar->setPanelText(1, text);
    else
        qWarning("%s", qPrintable(text));
}

// Starts a program without waiting; a failure is reported.
void startProgram(const QString &label, const QString &what, const ProcessCommand &command)
{
    // number and description are filled by startDetached on a failure and are used only for the
    // report.
    int number = 0;
    QString description;
    if (!Process::startDetached(command, &number, &description))
        reportCannotStart(label, what, command.program, number, description);
}

// FontWasChanged is read as soon as open returns. A font change made in Preferences then reaches
// the boxes through DamnFontWasChanged. The games item opens tab 5 this way and the Apps edit item
// opens tab 2.
void showPreferencesOn(Editor *ed, int tab)
{
    AppState &a = app();
    a.dialogs.PreferencesTab = tab;
    ToolWindows::open(ToolId::Preferences);
    if (a.dialogs.FontWasChanged == 1)
        ed->DamnFontWasChanged();
}
}

// ---- The main window's toolbar: a button is a command of the Editor -----------------------

void Editor::Toolbar1_ButtonClick(int index)
{
    Editor *ed = this;
    // Separator positions and index 29 are not commands. Any index the switch does not list also
    // falls to default and does nothing.
    if (MumToolbar::isSeparator(index) || index == 29)
        return;
    // This is true on every tab except 2, the macro tab. So New, Open, Print and Colour act on the
    // joystick document unless the macro tab is selected.
    const bool joystickTab = ed->selectedTab() != 2;
    const Options &o = app().options;
    switch (index) {
    case 1: joystickTab ? ed->mnuFileNewJoystick_Click() : ed->mnuFileNewMacro_Click(); break;
    case 2:
        // When OpenBothOnToolbar is 1, button 2 runs the general Open command. Otherwise it loads
        // only into the document of the current tab, as chosen above.
        if (o.OpenBothOnToolbar == 1)
            ed->mnuFileOpen_Click();
        else
            joystickTab ? ed->mnuFileJoystickLoad_Click() : ed->MnuFileMacroLoad_Click();
        break;
    // When SaveBothOnToolbar is 1, button 3 saves both documents. Any other value saves through
    // the ordinary Save command.
    case 3: o.SaveBothOnToolbar == 1 ? ed->mnuFileSaveBoth_Click() : ed->mnuFileSave_Click(); break;
    case 5: joystickTab ? ed->mnuFilePrintJoystick_Click() : ed->mnuFilePrintMacro_Click(); break;
    case 7: ed->mnuEditCut_Click(); break;
    case 8: ed->mnuEditCopy_Click(); break;
    case 9: ed->mnuEditPaste_Click(); break;
    case 11: ed->mnuEditUndo_Click(); break;
    case 12: ed->mnuEditRedo_Click(); break;
    case 14: ed->mnuEditFind_Click(); break;
    case 15: ed->mnuEditReplace_Click(); break;
    case 16: ed->mnuEditGoto_Click(); break;
    case 18: ed->mnuFavouritesAddCurrent_Click(); break;
    case 20: ed->mnuEditUpdateMacros_Click(); break;
    case 21: ed->mnuViewMacros_Click(); break;
    case 23: ed->mnuShowInsertWindow_Click(); break;
    case 24: ed->mnuComposerPlugin_Click(); break;
    case 25: ed->mnuInsertRAW_Click(); break;
    case 26: ed->mnuInsertTitle_Click(); break;
    case 27: ed->mnuInsertHeading_Click(); break;
    case 28: ed->mnuInsertRemStatement_Click(); break;
    case 30: ed->mnuViewTileVertically_Click(); break;
    case 32: joystickTab ? ed->mnuViewColourJoystick_Click() : ed->mnuViewColourMacro_Click(); break;
    case 34: ed->mnuAppsImageViewer_Click(); break;
    case 35: ed->mnuSendToKeyTest_Click(); break;
    case 36: ed->mnuAppsTemplate_Click(); break;
    case 37: ed->mnuAppsCandCC_Click(); break;
    case 39: ed->mnuSendToJoystick_Click(); break;
    case 41: ed->mnuPreferencesEdit_Click(); break;
    case 42: ed->mnuHelpContents_Click(); break;
    default: break;
    }
}

// ---- Slash-modifier buttons and the Insert menu ------------------------------------------------

void Editor::Command1_Click(int Index)
{
    // Index 11 is the delay button: it inserts a delay statement built from DefaultDLYvalue
    // instead of its caption. Indexes 0 to 12 otherwise insert the button's own caption as a slash
    // modifier. Any other index inserts nothing.
    Trapped(QStringLiteral("ED_Command1_Click"), [&] {
        const ColourScheme &colours = app().colours;
        if (Index == 11)
            insert(InsertMenu::delayStatement(app().options.DefaultDLYvalue, insertWithColour(), colours));
        else if (Index >= 0 && Index <= 12)
            insert(InsertMenu::slashModifier(Command1[size_t(Index)]->text(), insertWithColour(), colours));
    });
}

void Editor::Command1_MouseDown(int Index, int Button, int Shift, float X, float Y)
{
}

// Only the horizontal-resize shape is reset here. Any other pointer set on FrameMacros is left as
// it is.
void Editor::Command1_MouseMove(int Index, int Button, int Shift, float X, float Y)
{
    // Leaving the splitter over a button: the frame's pointer is the arrow again.
    if (FrameMacros->cursor().shape() == Qt::SizeHorCursor)
        FrameMacros->setCursor(Qt::ArrowCursor);
}

// Only menu indexes 0 to 10 map straight onto buttons. Buttons 11 and 12 are reached through their
// own items below.
void Editor::mnuSlashModifier_Click(int Index)
{
    if (Index >= 0 && Index <= 10)
        Command1_Click(Index);
}

// Button 12 is the Q modifier. Going through Command1_Click keeps the menu and the button on one
// path, with one error label.
void Editor::mnuSlashModifierQ_Click()
{
    Command1_Click(12);
}

// Index 11 is the delay button, so this inserts a delay statement with the default delay value.
void Editor::mnuSlashModifierDLY_Click()
{
    Command1_Click(11);
}

// Opens the Composer on page 0 and brings it back if it is minimised. The plugin item below opens
// page 6 without restoring.
void Editor::mnuShowInsertWindow_Click()
{
    Trapped(QStringLiteral("mnuShowInsertWindow_Click"), [] {
        ToolWindows::open(ToolId::Composer, {.page = 0, .restore = true});
    });
}

void Editor::mnuComposerPlugin_Click()
{
    Trapped(QStringLiteral("ED_mnuComposerPlugin_Click"), [] {
        ToolWindows::open(ToolId::Composer, {.page = 6, .restore = false});
    });
}

void Editor::mnuInsertRAW_Click()
{
    Trapped(QStringLiteral("mnuInsertRAW_Click"), [] { ToolWindows::open(ToolId::Tarvo); });
}

void Editor::mnuInsertTitle_Click()
{
    // The title dialog inserts its block itself, so nothing is done here after it closes.
    ToolWindows::open(ToolId::TitleDialog);
}

void Editor::mnuInsertHeading_Click()
{
    AppState &a = app();
    // DialogText is cleared first, so a cancelled dialog (which leaves it empty) cannot be
    // mistaken for the text of an earlier dialog. An empty text inserts nothing.
    a.dialogs.DialogText.clear();
    ToolWindows::open(ToolId::HeadingDialog);
    if (a.dialogs.DialogText.isEmpty())
        return;
    // The heading is built from the dialog's text together with the current colour scheme and the
    // insert-with-colour setting.
    insert(InsertMenu::heading(a.dialogs.DialogText, insertWithColour(), a.colours));
}

void Editor::mnuInsertRemStatement_Click()
{
    AppState &a = app();
    // This uses the same clear-then-check as the heading. AddCRtoREM is read only after the
    // dialog, because the dialog sets it from its box even when cancelled.
    a.dialogs.DialogText.clear();
    ToolWindows::open(ToolId::RemDialog);
    if (a.dialogs.DialogText.isEmpty())
        return;
    insert(InsertMenu::remStatement(a.dialogs.DialogText, insertWithColour(),
                                                a.options.AddCRtoREM == 1, a.colours));
}

void Editor::mnuInsertWithColour_Click()
{
    // The setting is the state: the check mark only shows it, whoever toggled the mark before.
    int &flag = app().colours.InsertWithColour;
    // The flag flips between 0 and 1. Any non-zero stored value counts as on, so a stored 2
    // becomes 0.
    flag = flag != 0 ? 0 : 1;
    mnuInsertWithColour->setChecked(flag != 0);
    // A failed write is recorded and told by the settings store; the change holds for this run.
    Settings::write(SettingsKeys::InsertWithColour, flag);
}

void Editor::mnuInsertQuickTip_Click()
{
    Dialogs::instance().message(this, InsertMenu::quickTipText(), MsgButtons::OK, MsgIcon::Information,
                                InsertMenu::quickTipTitle());
}

// ---- Download to the controller and games --------------------------------------------------------

void Editor::mnuSendToJoystick_Click()
{
    AppState &a = app();
    Dialogs &dialogs = Dialogs::instance();
    const QString label = QStringLiteral("mnuSendToJoystick_Click");
    // An empty joystick box is refused before any save, so no file is written just to send
    // nothing.
    if (JoystickText->Text().isEmpty()) {
        dialogs.message(this, Download::nothingText(), MsgButtons::OK, MsgIcon::Information, Download::nothingTitle());
        return;
    }
    // The joystick tab is selected before saving, as in the game start below, so the save is made
    // with that document's tab showing.
    if (a.JoystickFile.state == FileState::Changed) {
        selectTab(1);
        mnuFileSave_Click();
    }
    // The loader reads the file on disk: a file that was never saved is nothing to send.
    const QString path = a.JoystickFile.path;
    // An empty path, as for a document that was never saved, also fails isFile.
    if (!QFileInfo(path).isFile()) {
        dialogs.message(this, Download::noFileText(path), MsgButtons::OK, MsgIcon::Exclamation,
                        Download::nothingTitle());
        return;
    }
    // A state that is still Changed means the save above did not complete, and the user is asked
    // about sending the copy on disk. Only Yes goes on; any other answer stops the send.
    if (a.JoystickFile.state == FileState::Changed
        && dialogs.message(this, Download::unsavedText(), MsgButtons::YesNo, MsgIcon::Exclamation,
                           Download::unsavedTitle(), 2)
            != MsgResult::Yes)
        return;

    // A folder problem is only recorded. The send still goes on with the command that loaderRun
    // built.
    const Download::LoaderRun run = Download::loaderRun(a.options.B50LoadPath, a.options.CandCCPath, path, QuietMode);
    if (!run.folderProblem.isEmpty())
        RecordError(label, ErrNo::PathNotFound, run.folderProblem);
    const QString what = QStringLiteral("The Thrustmaster loader");
    // plan checks the command before anything on screen changes. A loader that cannot start
    // therefore leaves the main window as it was.
    const ProcessPlan loader = Process::plan(run.command);
    if (!loader.ok()) {
        reportCannotStart(label, what, a.options.B50LoadPath, loader.errorNumber, loader.errorDescription);
        return;
    }
    Mum *mum = Mum::existingInstance();
    // The main window is minimised while the loader runs. It is restored afterwards whatever the
    // result of the wait.
    if (mum)
        mum->setWindowState(Qt::WindowMinimized);
    // Waits for the loader; the windows keep painting meanwhile.
    const int result = ShellAndWait(loader, 6, -1);
    if (mum) {
        mum->setWindowState(Qt::WindowNoState);
        mum->show();
    }
    // Ended and TimedOut both count as a run. Any other result is reported with the invalid-call
    // number and its description.
    if (result != ShellResult::Ended && result != ShellResult::TimedOut)
        reportCannotStart(label, what, a.options.B50LoadPath, ErrNo::InvalidCall,
                          Process::errorDescription(ErrNo::InvalidCall));
    // Focus returns to the editor and its selected text only after the main window is back.
    activateWindow();
    FocusSelectedText();
}

void Editor::mnuGamesAdd_Click()
{
    AppState &a = app();
    // The flag is reset before the modal dialog, so only an OK during this call makes it 1. A
    // cancel adds nothing and rebuilds no menu.
    a.dialogs.IsGameAdded = 0;
    ToolWindows::open(ToolId::GameDetails);
    if (a.dialogs.IsGameAdded == 1) {
        // The busy pointer lasts for this scope, that is, while the games menu is updated.
        const BusyPointer busy(window());
        Trapped(QStringLiteral("mnuGamesAdd_Click"), [&] { UpdateGamesMenu(a.dialogs.GameToAdd); });
    }
}

void Editor::mnuGameArray_Click(int Index)
{
    AppState &a = app();
    // Menu indexes count from 1: Index 1 is the first entry, read below as entries().at(0). Index
    // 0 and anything past the count do nothing.
    if (Index < 1 || Index > a.games.count())
        return;

    // Both documents saved first; one that stays unsaved stops the start, so nothing is lost.
    Dialogs &dialogs = Dialogs::instance();
    // The lambda returns true when the file needs no save, or when the save cleared its Changed
    // state. A file still Changed afterwards is told to the user and stops the start.
    const auto saved = [&](int tab, const EditedFile &file) {
        if (file.state != FileState::Changed)
            return true;
        selectTab(tab);
        mnuFileSave_Click();
        if (file.state != FileState::Changed)
            return true;
        dialogs.message(this, EditorGameStart::notSavedText(file, tab == 1), MsgButtons::OK, MsgIcon::Exclamation,
                        EditorGameStart::notSavedTitle());
        return false;
    };
    // The joystick document (tab 1) is handled before the macro document (tab 2). If the first
    // stays unsaved, the second is not looked at.
    if (!saved(1, a.JoystickFile) || !saved(2, a.MacroFile))
        return;

    // The chosen entry is kept in GameToAdd as well as in the local copy that the rest of the
    // start uses.
    a.dialogs.GameToAdd = a.games.entries().at(Index - 1);
    const GameEntry game = a.dialogs.GameToAdd;
    {
        const BusyPointer busy(window());
        // The chosen game goes through the same menu update as an added game. This happens under a
        // busy pointer that ends with the inner block, before any program starts.
        UpdateGamesMenu(game);
    }

    Mum *mum = Mum::existingInstance();
    // Each failure stores its description in ErrDescription, shows the main window again if the
    // download hid it, and tells the user. The return fail(...) calls end the start at that point.
    const auto fail = [&](const QString &description) {
        a.error.ErrDescription = description;
        if (mum)
            mum->show();
        dialogs.message(this, GameLaunch::failureText(description), MsgButtons::OK, MsgIcon::Exclamation,
                        EditorGameStart::failureTitle());
    };

    // Only a transfer value of 1 runs the download step before the game starts. Any other value
    // goes straight to the start.
    if (game.transfer == 1) {
        const GameLaunch::Step download =
            EditorGameStart::download(a.options.B50LoadPath, a.options.CandCCPath, game, QuietMode);
        if (download.failed())
            return fail(download.failure);
        const ProcessPlan loader = Process::plan(download.command);
        if (!loader.ok())
            return fail(loader.errorDescription);
        // The main window is hidden rather than minimised. It is shown again only by a failure or
        // just before the close at the end.
        if (mum)
            mum->hide();
        // The game start follows whatever the loader returned.
        ShellAndWait(loader, 6, -1);
    }

    const GameLaunch::Step start = GameLaunch::game(game);
    if (start.failed())
        return fail(start.failure);
    int number = 0;
    QString description;
    if (!Process::startDetached(start.command, &number, &description))
        return fail(description.isEmpty() ? Process::errorDescription(number) : description);

    // The game runs: the editor ends as on exit, with nothing left to ask. Only closing a shown
    // main window ends the program, so one hidden for the download is shown again first.
    mum = Mum::instance();
    if (mum->isHidden())
        mum->show();
    // This is reached only after a successful start. Closing the shown main window ends the
    // editor.
    mum->close();
}

void Editor::mnuGamesEdit_Click()
{
    // Preferences opens on tab 5 for the games item.
    showPreferencesOn(this, 5);
}

// ---- Apps menu -------------------------------------------------------------------------------------

void Editor::mnuAppsImageViewer_Click()
{
    Trapped(QStringLiteral("ED_mnuAppsImageViewer_Click"), [] { ToolWindows::open(ToolId::ImageViewer); });
}

void Editor::mnuSendToKeyTest_Click()
{
    Trapped(QStringLiteral("mnuSendToKeyTest_Click"), [] { ToolWindows::open(ToolId::KeyTest); });
}

void Editor::mnuAppsTemplate_Click()
{
    Trapped(QStringLiteral("ED_mnuAppsTemplate_Click"), [] { ToolWindows::open(ToolId::TemplateEditor); });
}

void Editor::mnuAppsJoyAnalyser_Click()
{
    ToolWindows::open(ToolId::JoyPlot);
}

void Editor::mnuAppsTMScope_Click()
{
    // An empty CandCCPath stops here with a message instead of a start.
    const QString candCC = app().options.CandCCPath;
    if (candCC.isEmpty()) {
        Dialogs::instance().message(this, AppsMenu::whereIsItText(), MsgButtons::OK, MsgIcon::Information,
                                    AppsMenu::whereIsItTitle());
        return;
    }
    ProcessCommand command;
    QString tmsPath;
    // tmscope fills in the command and the path it checked. A false return shows that path in the
    // missing-program message, and nothing starts.
    if (!AppsMenu::tmscope(candCC, &command, &tmsPath)) {
        Dialogs::instance().message(this, AppsMenu::tmscopeMissingText(tmsPath, candCC), MsgButtons::OK,
                                    MsgIcon::Exclamation, AppsMenu::tmscopeMissingTitle());
        return;
    }
    startProgram(QStringLiteral("ED_mnuAppsTMScope_Click"), QStringLiteral("TMScope"), command);
}

void Editor::mnuAppsCandCC_Click()
{
    const QString candCC = app().options.CandCCPath;
    if (candCC.isEmpty()) {
        Dialogs::instance().message(this, AppsMenu::whereIsItText(), MsgButtons::OK, MsgIcon::Information,
                                    AppsMenu::whereIsItTitle());
        return;
    }
    // The name given is what the cannot-start text uses if the Control Centre fails to start.
    startProgram(QStringLiteral("ED_mnuAppsCandCC_Click"), QStringLiteral("The Thrustmaster Control Centre"),
                 AppsMenu::controlCentre(candCC));
}

namespace {
// The four F-22 utilities of the Control Centre's folder.
void startF22Utility(Editor *ed, const char *program, const char *word, const char *label)
{
    // word changes only the message shown when the folder is unset. program is both the file that
    // is started and the name used in any failure report.
    const QString candCC = app().options.CandCCPath;
    if (candCC.isEmpty()) {
        Dialogs::instance().message(ed, AppsMenu::whereIsItText(QString::fromLatin1(word)), MsgButtons::OK,
                                    MsgIcon::Information, AppsMenu::whereIsItTitle());
        return;
    }
    const QString name = QString::fromLatin1(program);
    startProgram(QString::fromLatin1(label), name, AppsMenu::toolInControlCentre(candCC, name));
}
}

void Editor::mnuF22Setup_Click()
{
    // The label is what RecordError files a failure under, so it tells which of the four items
    // failed.
    startF22Utility(this, "f22setup.exe", "Setup", "mnuF22Setup_Click");
}

void Editor::mnuF22Clear_Click()
{
    startF22Utility(this, "f22clear.exe", "f22clear", "ED_mnuF22Clear_Click");
}

void Editor::mnuF22Reset_Click()
{
    startF22Utility(this, "f22reset.exe", "F22Reset", "ED_mnuF22Reset_Click");
}

void Editor::mnuF22Delay_Click()
{
    startF22Utility(this, "f22dly2.exe", "F22dly2", "ED_mnuF22Delay_Click");
}

void Editor::mnuCustomApp_Click(int Index)
{
    // Indexes outside 0 to Places-1 are dropped before entries is indexed with size_t, since that
    // index is not checked again.
    if (Index < 0 || Index >= CustomAppList::Places)
        return;
    const CustomAppEntry &entry = app().customApps.entries[size_t(Index)];
    // The entry's name is added to the text so a failure report names the custom application.
    startProgram(QStringLiteral("ED_mnuCustomApp_Click"), QStringLiteral("The custom application ") + entry.name,
                 AppsMenu::customApp(entry.command));
}

void Editor::mnuAppsEdit_Click()
{
    // Preferences opens on tab 2 for the Apps edit item, with the same font check afterwards as
    // the games item.
    showPreferencesOn(this, 2);
}

void Editor::mnuAppsQuiet_Click()
{
    // QuietMode is the state; the mark shows it, whoever toggled the mark before.
    QuietMode = !QuietMode;
    // The check mark is set from the toggled value, so mark and flag cannot drift apart.
    mnuAppsQuiet->setChecked(QuietMode);
}
