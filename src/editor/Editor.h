// The Editor window: the child window of Mum that holds the joystick file and the macro file in two
// rich-text boxes on two tabs, the macro pane and every menu of the editor. Other windows reach the
// documents only through its public procedures and controls.
//
// One class, several source files by concern:
//   Editor.cpp          controls, menus, load, activation, close
//   EditorView.cpp      layout, tab switch, tiled view, macro pane and splitter, View menu
//   EditorFiles.cpp     new/open/save, undo/redo, saved state, auto-save
//   EditorRecent.cpp    recent files, favourites, command line
//   EditorMacroList.cpp macro list events and queries
//   EditorInsert.cpp    insertion, colouring commands, line highlight, scratch box
//   EditorEdit.cpp      text-box events, edit commands, context menus, printing, help/web/window menus
//   EditorCommands.cpp  slash buttons, Insert menu, download, games, Apps menu
#pragma once
#include <QHash>
#include <QIcon>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <optional>

#include "documents/AutoSaveCounter.h"
#include "documents/InsertPieces.h"
#include "documents/UndoHistory.h"
#include "app/ProgramEdit.h"
#include "app/ToolWindows.h"
#include "frame/MumChild.h"
#include "shared/EditedFile.h"

class QAction;
class QComboBox;
class QFrame;
class QGroupBox;
class QKeyEvent;
class QListWidget;
class QMenu;
class QMouseEvent;
class QPushButton;
class QTabBar;
class QTimer;
class RichTextBox;
class MenuArray;
namespace Documents {
class SideCopyWriter;
struct DocumentRead;
}
class ColouringAhead;

class Editor : public QWidget, public MumChild, public ToolWindow {
    Q_OBJECT
public:
    explicit Editor(QWidget *parent = nullptr);
    ~Editor() override;

    // The default instance, created on first use; released when the window unloads.
    static Editor *instance();
    // The instance when one exists, without creating it.
    static Editor *existingInstance();

    // ---- Controls (object names are the member names; arrays are "Command1_5", "List1_0") ----
    QTabBar *TabStrip1 = nullptr;             // tab index 0 is tab 1 (joystick file), 1 is tab 2
    RichTextBox *JoystickText = nullptr;
    RichTextBox *MacroText = nullptr;
    QGroupBox *FrameMacros = nullptr;         // caption "Macros"; its right edge is the splitter
    QComboBox *Combo1 = nullptr;
    QList<QListWidget *> List1;               // List1[0] exists from the start
    std::array<QPushButton *, 13> Command1{};
    RichTextBox *TempRichTextBox = nullptr;   // hidden scratch box
    RichTextBox *CompareRTF = nullptr;        // hidden scratch box
    QTimer *Timer1 = nullptr;                 // 60,000 ms, off at start
    QTimer *TimerBlinkLine = nullptr;         // 200 ms, off at start

    // The tab strip numbered as the program speaks of it: 1 the joystick file, 2 the macro file.
    int selectedTab() const;
    // Selects a tab by program; runs TabStrip1_Click exactly as a click does.
    void selectTab(int tab);
    QString tabCaption(int tab) const;
    void setTabCaption(int tab, const QString &caption);
    // Shows picture n of ImageList1 on a tab (0 shows none).
    void setTabPicture(int tab, int picture);
    int tabPicture(int tab) const;
    // Picture n (1 to 9) of ImageList1; 1 a joystick, 6 a key, 9 a notepad with a pen.
    static QIcon ImageList1(int picture);
    // Adds the next box of the List1 array with List1[0]'s settings, empty and hidden.
    QListWidget *addList1Box();

    // ---- Menus ----
    // The ten menus of the menu bar, "&File" to "&Help", in order (Mum shows them while the
    // Editor is active).
    QList<QMenu *> menuBarMenus() const { return m_menuBarMenus; }

    QMenu *mnuFile = nullptr;
    QAction *mnuFileNewJoystick = nullptr, *mnuFileNewMacro = nullptr, *mnuFileNewBoth = nullptr,
            *mnuFileSeperator6 = nullptr, *mnuFileJoystickLoad = nullptr, *MnuFileMacroLoad = nullptr,
            *mnuFileOpen = nullptr, *mnuFileSeperator1 = nullptr, *mnuFileSave = nullptr,
            *mnuFileSaveAs = nullptr, *mnuFileSaveBoth = nullptr, *mnuFileSeperator2 = nullptr,
            *mnuFilePrintJoystick = nullptr, *mnuFilePrintMacro = nullptr, *mnuFilePrinterSetup = nullptr,
            *mnuFileDivider5 = nullptr;
    QMenu *mnuFilePrevious = nullptr;
    MenuArray *mnuJFArray = nullptr;
    QAction *mnuPUDivider1 = nullptr, *mnuPreviousClearAllJ = nullptr;
    QMenu *mnuFilePrevMacro = nullptr;
    MenuArray *mnuMFArray = nullptr;
    QAction *mnuPUDivider2 = nullptr, *mnuPreviousClearAllM = nullptr;
    QAction *mnuJoyPopUpSingleFile = nullptr, *mnuFileSeperator4 = nullptr, *mnuFileExit = nullptr;

    QMenu *mnuFavourites = nullptr;
    QAction *mnuFavouritesAddCurrent = nullptr;
    MenuArray *mnuFavArray = nullptr;
    QAction *mnuFavsDivider1 = nullptr, *mnuFavsEdit = nullptr;

    QMenu *mnuEdit = nullptr;
    QAction *mnuEditUndo = nullptr, *mnuEditRedo = nullptr, *mnuEditDivider4 = nullptr,
            *mnuEditCut = nullptr, *mnuEditCopy = nullptr, *mnuEditPaste = nullptr, *mnuEditDelete = nullptr,
            *mnuEditSelectAll = nullptr, *mnuEditSeperator1 = nullptr, *mnuEditFind = nullptr,
            *mnuEditReplace = nullptr, *mnuEditGoto = nullptr, *mnuEditSeperator6 = nullptr,
            *mnuEditUpdateMacros = nullptr, *mnuPreferencesProtectMacroFile = nullptr,
            *mnuEditSeperator2 = nullptr, *mnuPreferencesEdit = nullptr;

    QMenu *mnuInsert = nullptr;
    QAction *mnuShowInsertWindow = nullptr, *mnuComposerPlugin = nullptr, *mnuInsertRAW = nullptr,
            *mnuInsertDivider1 = nullptr, *mnuInsertTitle = nullptr, *mnuInsertHeading = nullptr,
            *mnuInsertRemStatement = nullptr, *mnuInsertDivider4 = nullptr, *mnuInsertWithColour = nullptr,
            *mnuInsertDivider7 = nullptr;
    std::array<QAction *, 11> mnuSlashModifier{};
    QAction *mnuSlashModifierQ = nullptr, *mnuSlashModifierDLY = nullptr, *mnuInsertDivider8 = nullptr,
            *mnuInsertQuickTip = nullptr;

    QMenu *mnuView = nullptr;
    QAction *mnuViewMacros = nullptr, *mnuViewIdentify = nullptr, *mnuViewTileVertically = nullptr,
            *mnuViewReformat = nullptr, *mnuViewHighlightLine = nullptr, *mnuPreferencesDivider1 = nullptr;
    QMenu *mnuViewApplyColourHighlightingTo = nullptr;
    QAction *mnuViewColourJoystick = nullptr, *mnuViewColourMacro = nullptr, *mnuViewDivider5 = nullptr,
            *mnuViewApplyColourBothFiles = nullptr;
    QMenu *mnuViewRemoveColourHighlighting = nullptr;
    QAction *mnuRemoveColourJoystick = nullptr, *mnuRemoveColourMacro = nullptr, *MnuViewSeperator2 = nullptr,
            *mnuRemoveColourSelectedText = nullptr, *mnuViewEditColours = nullptr, *mnuViewDivider3 = nullptr,
            *mnuViewWordWrap = nullptr;

    QMenu *mnuWindow = nullptr;
    std::array<QAction *, 4> mnuWindowCascade{};

    QMenu *mnuSend = nullptr; // "&Apps"
    QAction *mnuAppsImageViewer = nullptr, *mnuSendToKeyTest = nullptr, *mnuAppsTemplate = nullptr,
            *mnuAppDivider6 = nullptr, *mnuAppsJoyAnalyser = nullptr, *mnuAppsTMScope = nullptr,
            *mnuAppsCandCC = nullptr, *mnuAppDivider1 = nullptr, *mnuF22Setup = nullptr, *mnuF22Clear = nullptr,
            *mnuF22Reset = nullptr, *mnuF22Delay = nullptr, *mnuAppDivider2 = nullptr;
    std::array<QAction *, 4> mnuCustomApp{};
    QAction *mnuAppsDivider1 = nullptr, *mnuAppsEdit = nullptr, *mnuAppsDivider3 = nullptr,
            *mnuSendToJoystick = nullptr, *mnuAppsQuiet = nullptr;

    QMenu *mnuGames = nullptr;
    QAction *mnuGamesAdd = nullptr;
    MenuArray *mnuGameArray = nullptr;
    QAction *mnuGamesDivider1 = nullptr, *mnuGamesEdit = nullptr;

    QMenu *mnuhelpWizards = nullptr;
    QAction *mnuWizBeginnersAdvice = nullptr, *mnuWizDivider1 = nullptr, *mnuhelpWizCreateMacroFile = nullptr,
            *mnuhelpWizCreateJoyFile = nullptr, *mnuWizDivider3 = nullptr, *mnuWizSpeedy = nullptr,
            *mnuWizDivider2 = nullptr, *mnuWizPelgarTip1 = nullptr, *mnuWizLogic1 = nullptr;

    QMenu *mnuHelp = nullptr;
    QAction *mnuHelpContents = nullptr, *mnuHelpDivider1 = nullptr, *mnuHelpTips = nullptr;
    QMenu *mnuHelpOnWeb = nullptr;
    std::array<QAction *, 6> mnuWebZarn{};
    QAction *mnuHelpDivider2 = nullptr, *mnuHelpAbout = nullptr;

    // Pop-up menus, never in the menu bar.
    QMenu *mnuRHMouse = nullptr; // "RHMouseMenu"
    QAction *mnuRHMCut = nullptr, *mnuRHMCopy = nullptr, *mnuRHMPaste = nullptr, *mnuRHMDelete = nullptr,
            *mnuRHMSelectAll = nullptr, *mnuRHMDivider1 = nullptr, *mnuRHMUndo = nullptr, *mnuRHMRedo = nullptr,
            *mnuRHMDivider2 = nullptr, *mnuRHMfind = nullptr, *mnuRHMGoto = nullptr, *mnuRHMfindIP = nullptr,
            *mnuRHMDivider7 = nullptr, *mnuRHMIdentify = nullptr, *mnuRHMDivider8 = nullptr,
            *mnuPopUpRefresh = nullptr, *mnuRHMColour = nullptr, *mnuRHMColoursRemove = nullptr,
            *mnuRHMColoursSelection = nullptr, *mnuRHMDivider4 = nullptr, *mnuRHMProtect = nullptr,
            *mnuRHMUpdateMacros = nullptr, *mnuRHMSave = nullptr, *mnuRHMDivider3 = nullptr, *mnuRHMPrint = nullptr;
    QMenu *mnuRHList = nullptr; // "RHListMenu"
    QAction *mnuRHListInsert = nullptr, *mnuRHListdivider1 = nullptr, *mnuFindInJF = nullptr,
            *mnuRHListIdentify = nullptr, *mnuRHListdivider2 = nullptr, *mnuRHListEdit = nullptr;

    // ---- Form-level state of the window ----
    int MacroTabImage = 9;       // picture of tab 2 while selected: 9, or 6 while protected
    int LastMacroFrameWidth = 0; // width the splitter last applied

    // ---- Window life cycle (Editor.cpp) ----
    void Form_Load();
    void Form_Activate();
    void Form_QueryUnload(int &Cancel, int UnloadMode);
    void Form_Unload();
    void Refresh();
    bool isLoaded() const { return m_loaded; }
    bool queryUnload(int unloadMode) override;
    QList<QMenu *> childMenus() const override { return m_menuBarMenus; }
    void childActivated() override { Form_Activate(); }
    // Loads the window, or shows it again inside the main window when it is loaded.
    void open(const ToolRequest &request) override;

    // ---- Layout, tabs and View menu (EditorView.cpp) ----
    void Form_Resize();
    void PositionControls();
    void ShowBothFiles();
    void TabStrip1_Click();
    void FrameMacros_MouseMove(int Button, int Shift, float X, float Y);
    void FrameMacros_DblClick();
    void mnuViewMacros_Click();
    void mnuViewTileVertically_Click();
    void mnuViewWordWrap_Click();
    void mnuViewIdentify_Click();
    void mnuPreferencesProtectMacroFile_Click();

    void mnuFileExit_Click();

    // ---- Documents: new, open, save, undo, saved state, auto-save (EditorFiles.cpp) ----
    void mnuFileNewJoystick_Click();
    void mnuFileNewMacro_Click();
    void mnuFileNewBoth_Click();
    void mnuFileJoystickLoad_Click();
    void MnuFileMacroLoad_Click();
    void mnuFileOpen_Click();
    void mnuFileSave_Click();
    void mnuFileSaveAs_Click();
    void mnuFileSaveBoth_Click();
    void mnuEditUndo_Click();
    void mnuEditRedo_Click();
    void Timer1_Timer();
    void SaveMacroText();
    void SaveJoystickText();
    void SaveColouredTextMF();
    void UpdateSavedIcon();
    void UpdateUndoRedoMenus();
    void UpdateCCPButtons();
    void JoystickTextChanged();
    void MacroTextChanged();
    void AutoSaveFile();
    void HardwareHasChanged();
    void F22MenusUpdate();
    void DeleteUndosFromMemory();
    void DeleteUndosOnSaveJ();
    void DeleteUndosOnSaveM();
    void UpdateToolBarOpenSaveTooltips();
    void AdjustTooltipsdisplay();
    void ClearAllForNewMacroFile();
    // The undo history of each document (in memory only) and the auto-save minute count.
    UndoHistory JoystickUndo;
    UndoHistory MacroUndo;
    AutoSaveCounter MinutesSinceAutoSave;
    // The file name of the window's one file dialog, kept between its uses (Save as proposes it).
    QString CommonDialogFileName;
    // The coloured and backup copies, written after the document itself.
    Documents::SideCopyWriter *SideCopies = nullptr;
    QByteArray SaveBytes; // the bytes of the last save, whose buffer the next one reuses
    // Writes the coloured copy of a document (tab 1 or 2): Rtf/ + its title, the box's RTF.
    // SaveColouredTextJF and SaveColouredTextMF are this for their document.
    void writeColouredCopy(int tab);
    // Returns once every side copy asked for is on disk (they are written on a thread of their own).
    void waitForSideCopies();
    QStringList ColouredCopiesOnTheirWay; // asked for since the last wait
    // Resets the auto-save count and switches the timer on when auto-save is enabled.
    void restartAutoSave();
private:
    // Holds off auto-save while a document command (and any dialog it shows) runs.
    class CommandScope {
    public:
        explicit CommandScope(Editor *editor);
        ~CommandScope();
    private:
        Editor *m_editor;
    };
    // Sets the allocator to keep freed memory for the next document (once per process).
    static void keepFreedMemory();
    static EditedFile &documentOf(int tab);
    RichTextBox *boxOf(int tab) const;
    UndoHistory &undoHistoryOf(int tab);
    static QString extensionOf(int tab);
    bool offerToSave(int tab, const QString &beforeWhat, const QString &refusalWhat);
    bool chooseFileToOpen(const QString &filter, const QString &dialogTitle, QString *path, QString *title);
    bool readChosenFile(const QString &path, const QString &label, Documents::DocumentRead *file);
    void reportCouldNotOpen(const QString &path, const QString &reason);
    void loadDocument(int tab, const Documents::DocumentRead &file);
    void loadJoystickOfPair(const Documents::DocumentRead &file);
    void loadMacroOfPair(const Documents::DocumentRead &file);
    void finishPairOpen(ProgramEdit &edit);
    void showMacroFrame();
    void parseMacroFile(const Documents::DocumentRead &file);
    void showPreferences();
    void resetUndo(int tab);
    void storeLoadedSnapshot(int tab);
    bool writeDocumentFiles(int tab, const QString &label, QString *error);
    void markSaved(int tab);
    bool saveDocumentOf(int tab);
    void undoKeyPress(int tab, QKeyEvent *event);
    void recordChange(int tab);
    void stepUndo(bool back);
    int m_commandDepth = 0;
public:

    // ---- Recent files, favourites, command line (EditorRecent.cpp) ----
    void mnuFilePrevious_Click();
    void mnuFilePrevMacro_Click();
    void mnuJFArray_Click(int Index);
    void mnuMFArray_Click(int Index);
    void mnuPreviousClearAllJ_Click();
    void mnuPreviousClearAllM_Click();
    void mnuJoyPopUpSingleFile_Click();
    void mnuFavouritesAddCurrent_Click();
    void mnuFavArray_Click(int Index);
    void mnuFavsEdit_Click();
    void OpenPreviouslySavedFiles();
    void OpenFavouriteFile();
    void GetOpenSingleOnly();
    void SaveOpenSingleOnly();
    void TestCommandLine();
    // The start-up favourite: opens the last favourite whose name equals FavNameToLoad, when
    // FavLoadOnStart is 1; nothing when no name equals it.
    void OpenStartupFavourite();
    // The name "Add current files" proposes: the joystick file's name without its extension,
    // first letter upper-case, the rest lower-case.
    static QString proposedFavouriteName(const QString &joystickPath);
    // The open request: while IsOpenRequested is 1 the open commands take PathToOpen and its
    // file-name part TitleToOpen instead of asking with the file dialog.
    int IsOpenRequested = 0;
    QString PathToOpen;
    QString TitleToOpen;
    // The file-name part of a path: the text after its last "/", the whole text when it holds none.
    static QString fileNamePart(const QString &path);
    // A command-line path as it is tested and opened: one pair of enclosing double quotes removed,
    // made absolute against the current folder.
    static QString commandLinePath(const QString &commandLine);
    // The existence test of a path chosen from a list: an ordinary file, not hidden.
    static bool isExistingFile(const QString &path);
private:
    void openRecentFile(const QStringList &paths, int Index, const QString &label);
public:

    // ---- Macro list events and queries (EditorMacroList.cpp) ----
    void Combo1_Click();
    void Combo1_GotFocus();
    void List1_DblClick(int Index);
    void List1_MouseDown(int Index, int Button, int Shift, float X, float Y);
    void List1_MouseMove(int Index, int Button, int Shift, float X, float Y);
    void List1_OLEStartDrag(int Index);
    void mnuEditUpdateMacros_Click();
    void GetEachLineFromMacroFile();
    void ExtractMacrosAndTitles();
    void ShowMacroKeys();
    void ExtractButtonDefinition(const QString &ButtonString);
    void FindMacroInJF();
    void IdentifyMacrosUsed();
    void ClearMacroTicks();
    // Index of the List1 box on which the list menu was last opened.
    int PopupListIndex = 0;
    // ClearAllForNewMacroFile's work on the macro list: the model emptied (IsMacroListChanged set),
    // the heading box and List1[0] emptied, the other List1 boxes removed.
    void emptyMacroList();
    // The heading box and the List1 boxes filled from app().macroList after a parse, no ticks.
    void fillMacroListBoxes();
    // List1[Index], or nullptr outside the array.
    QListWidget *macroListBox(int Index) const;
    // The text a drag from List1[Index] carries (a blank, the picked name, a blank); sets
    // SelectedMacroName.
    QString macroDragText(int Index);
private:
    void selectHeadingBoxEntry(int index);
    void pickMacro(int Index, int Button, int Shift);
    int m_macroDragIndex = -1; // list pressed with the left button on an entry, for a drag
    QPoint m_macroDragFrom;
public:

    // ---- Insertion, colouring, scratch box, line highlight (EditorInsert.cpp) ----
    // The one door for other windows: the pieces put into the selected document at its caret as one
    // program-made change (BeginColInsert ... EndColInsert, one undo step, the document changed).
    void insert(const Documents::InsertPieces &pieces);
    void InsertColouredString(const QString &StringToInsert, long long ColourToInsert);
    void InsertColouredStringNoSpace(const QString &StringToInsert, long long ColourToInsert);
    void InsertCarriageReturn();
    // The text in black, after the blank rule.
    void InsertBlackText(const QString &InsertionText);
    // The text with one blank in front unless the caret is at 0 or after a blank or a line break.
    QString AddSpaceToColouredText(const QString &InsertionText);
    void CheckAtLineBeginning();
    void BeginColInsert();
    void EndColInsert();
    void ApplyColourHighlighting();
    void ApplyMacroColourHighlighting();
    void mnuViewColourJoystick_Click();
    void mnuViewColourMacro_Click();
    void mnuViewApplyColourBothFiles_Click();
    void mnuRemoveColourJoystick_Click();
    void mnuRemoveColourMacro_Click();
    void mnuRemoveColourSelectedText_Click();
    void mnuViewEditColours_Click();
    void mnuViewReformat_Click();
    void SaveColouredTextJF();
    void TextToTempRichTextBox();
    void TextFromTempRichTextBox();
    void TempTextRefreshFont();
    void DamnFontWasChanged();
    void mnuViewHighlightLine_Click();
    void HighlightLineAtIP();
    void TimerBlinkLine_Timer();
    int BlinkCount = 0;     // blink phase of the line highlight: 0 and 2 unselect, 1 selects, 3 done
    qint64 HighlightIP = 0; // the caret that the blink puts back

    // ---- Text-box events, edit commands, context menus, printing, help/web/window menus
    //      (EditorEdit.cpp). Key and mouse handlers return true when they consumed the event. ----
    void JoystickText_Change();
    void MacroText_Change();
    bool JoystickText_KeyDown(QKeyEvent *event);
    bool MacroText_KeyDown(QKeyEvent *event);
    bool JoystickText_KeyPress(QKeyEvent *event);
    bool MacroText_KeyPress(QKeyEvent *event);
    void JoystickText_KeyUp(QKeyEvent *event);
    void MacroText_KeyUp(QKeyEvent *event);
    void JoystickText_GotFocus();
    void MacroText_GotFocus();
    void JoystickText_LostFocus();
    void MacroText_LostFocus();
    void JoystickText_Click();
    void MacroText_Click();
    void JoystickText_DblClick();
    void MacroText_DblClick();
    bool JoystickText_MouseDown(QMouseEvent *event);
    bool MacroText_MouseDown(QMouseEvent *event);
    void JoystickText_MouseMove(QMouseEvent *event);
    void MacroText_MouseMove(QMouseEvent *event);
    void JoystickText_MouseUp(QMouseEvent *event);
    void MacroText_MouseUp(QMouseEvent *event);
    void JoystickText_SelChange();
    void MacroText_SelChange();
    void mnuEditCut_Click();
    void mnuEditCopy_Click();
    void mnuEditPaste_Click();
    void mnuEditDelete_Click();
    void mnuEditSelectAll_Click();
    void mnuEditFind_Click();
    void mnuEditReplace_Click();
    void mnuEditGoto_Click();
    void mnuFilePrintJoystick_Click();
    void mnuFilePrintMacro_Click();
    void mnuFilePrinterSetup_Click();
    void mnuPreferencesEdit_Click();
    void mnuWindowCascade_Click(int Index);
    void mnuWizBeginnersAdvice_Click();
    void mnuhelpWizCreateMacroFile_Click();
    void mnuhelpWizCreateJoyFile_Click();
    void mnuWizSpeedy_Click();
    void mnuWizPelgarTip1_Click();
    void mnuWizLogic1_Click();
    void mnuHelpContents_Click();
    void mnuHelpTips_Click();
    void mnuWebZarn_Click(int Index);
    void mnuHelpAbout_Click();
    void mnuRHMCut_Click();
    void mnuRHMCopy_Click();
    void mnuRHMPaste_Click();
    void mnuRHMDelete_Click();
    void mnuRHMSelectAll_Click();
    void mnuRHMUndo_Click();
    void mnuRHMRedo_Click();
    void mnuRHMFind_Click();
    void mnuRHMGoto_Click();
    void mnuRHMfindIP_Click();
    void mnuRHMIdentify_Click();
    void mnuPopUpRefresh_Click();
    void mnuRHMColour_Click();
    void mnuRHMColoursRemove_Click();
    void mnuRHMColoursSelection_Click();
    void mnuRHMProtect_Click();
    void mnuRHMUpdateMacros_Click();
    void mnuRHMSave_Click();
    void mnuRHMPrint_Click();
    void mnuRHListInsert_Click();
    void mnuFindInJF_Click();
    void mnuRHListIdentify_Click();
    void mnuRHListEdit_Click();
    // Wires the boxes and menus for the handlers above; the constructor calls it. The Ctrl
    // shortcuts of the boxes' tables reach the key-down handlers before the menus' shortcuts and
    // the boxes' built-in keys; the boxes' own context menu is off; the Window menu lists the
    // child windows when it opens.
    void wireEditCommands();
    // The page item Index of "Zarn on the &Web" opens (0 to 5); an empty address outside.
    static QUrl webPage(int index);
    // Where count child windows go when tiled over area: one above the other, or side by side.
    static QList<QRect> tiledPlaces(const QRect &area, int count, bool sideBySide);
    // Prints a document (1 the joystick file, 2 the macro file) under its header; panel 1 tells
    // how it went.
    void printDocument(int tab);
private:
    RichTextBox *boxOfTab(int tab) const;
    QString shownCaption(int tab) const;
    bool refuseProtectedEdit(int tab);
    bool boxKeyDown(int tab, QKeyEvent *event);
    void boxKeyUp(int tab);
    void boxGotFocus(int tab);
    void boxLostFocus(int tab);
    // The colour swatch shows the colour at the caret of tab's box (when nothing is selected).
    void showCaretColourOf(int tab);
    void boxClick(int tab);
    bool boxMouseDown(int tab, QMouseEvent *event);
    void boxMouseMove(int tab);
    void boxMouseUp(int tab);
    void prepareRHMouse(int tab);
    void showFindPage(int page, const QString &label);
    QString popupListMacro() const;
    void fillWindowList();
    QList<QAction *> m_windowListItems;
public:

    // ---- Slash buttons, Insert menu, download, games, Apps menu (EditorCommands.cpp) ----
    void Command1_Click(int Index);
    void Command1_MouseDown(int Index, int Button, int Shift, float X, float Y);
    void Command1_MouseMove(int Index, int Button, int Shift, float X, float Y);
    void mnuSlashModifier_Click(int Index);
    void mnuSlashModifierQ_Click();
    void mnuSlashModifierDLY_Click();
    void mnuShowInsertWindow_Click();
    void mnuComposerPlugin_Click();
    void mnuInsertRAW_Click();
    void mnuInsertTitle_Click();
    void mnuInsertHeading_Click();
    void mnuInsertRemStatement_Click();
    void mnuInsertWithColour_Click();
    void mnuInsertQuickTip_Click();
    void mnuSendToJoystick_Click();
    void mnuGamesAdd_Click();
    void mnuGameArray_Click(int Index);
    void mnuGamesEdit_Click();
    void mnuAppsImageViewer_Click();
    void mnuSendToKeyTest_Click();
    void mnuAppsTemplate_Click();
    void mnuAppsJoyAnalyser_Click();
    void mnuAppsTMScope_Click();
    void mnuAppsCandCC_Click();
    void mnuF22Setup_Click();
    void mnuF22Clear_Click();
    void mnuF22Reset_Click();
    void mnuF22Delay_Click();
    void mnuCustomApp_Click(int Index);
    void mnuAppsEdit_Click();
    void mnuAppsQuiet_Click();
    // A button of the main window's toolbar (1 to 42): the command it stands for.
    void Toolbar1_ButtonClick(int index);
    // "&Quiet mode transfer": on at every load, stored nowhere; the loader then gets "Q".
    bool QuietMode = true;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildControls();
    void buildMenus();
    void wireTextBox(RichTextBox *box, bool joystick);
    void showInMum();
    QRect tabStripPlace() const;
    void placeTabStrip(const QRect &strip);
    int outerHeight() const;
    void endSplitterDrag();
    void colourDocument(bool joystick);
    // Starts the passes of colouring on open over a plain file about to go into tab's box, on a
    // thread of their own; the colouring that follows the load takes their runs.
    void colourAheadOfLoad(int tab, const Documents::DocumentRead &file);
    void removeAllColour(bool joystick, bool repaint);
    void showScratchBox();
    void hideScratchBox();

    QList<QMenu *> m_menuBarMenus;
    QFrame *m_tabPage = nullptr; // the strip's page behind the boxes
    std::array<int, 2> m_tabPictures{};
    QHash<int, QIcon> m_tabIcons;              // drawn once each: every open and tab change sets them
    std::array<std::unique_ptr<ColouringAhead>, 2> m_colouringAhead; // of each tab's box
    bool m_loaded = false;
    bool m_selectingTab = false;
    bool m_joystickTabStays = false; // a pair's macro file loads and colours behind the joystick tab
    bool m_splitterMoved = false;
    std::optional<ProgramEdit> m_insertionEdit; // from BeginColInsert to EndColInsert
};
