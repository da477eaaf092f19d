// The Composer: the modeless tool window in which the user builds statements of the controller
// language from pictures of the chosen hardware and from forms, and finds or inserts them in the
// Editor's selected document. This class holds tab 0 (pictures, slash modifiers, delay and
// repeat, remark, carriage return and blanks), the bottom row, the settings, the focus rules and
// the shortcut forwarding; tabs 1 to 7 and the macro list are ComposerPages.
#pragma once
#include "app/ComposerDoor.h"
#include "app/ToolWindows.h"
#include "composer/rules/HardwareRules.h"
#include "documents/InsertPieces.h"
#include "settings/Settings.h"

#include <QDialog>
#include <QPointer>

#include <array>
#include <functional>
#include <optional>

class QAction;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTabWidget;
class ControllerPicture;
class PictureLabel;

class InsertOptions : public QDialog, public ToolWindow, public ComposerDoor {
    Q_OBJECT
public:
    explicit InsertOptions(QWidget *parent = nullptr);
    ~InsertOptions() override;

    // The window while it exists (the registry's instance), else nullptr.
    static InsertOptions *existingInstance();

    // ToolWindow: page 0 with restore is "&Composer" (F2), page 6 "&Template" (F3).
    void open(const ToolRequest &request) override;
    // As the close box: the settings written, then the window deleted.
    void unload() override;

    // ---- Controls (object names are the member names; arrays are "Name_Index") ----
    QTabWidget *SSTab1 = nullptr;
    std::array<QWidget *, 8> tabPages{};      // the page of each SSTab1 tab
    QTabWidget *SSTabHardware = nullptr;
    std::array<ControllerPicture *, 4> Picture1{};
    std::array<PictureLabel *, 33> BTN{};      // indices 9 and 10 do not exist (nullptr)
    std::array<PictureLabel *, 5> HAT{};
    PictureLabel *TRIG = nullptr;
    std::array<PictureLabel *, 10> ROTARY{};

    QGroupBox *Frame7 = nullptr;               // "Slash modifiers"
    std::array<QPushButton *, 12> SlashButton{};
    QGroupBox *Frame4 = nullptr;               // "Macros" (holds the macro list page)
    QGroupBox *Frame6 = nullptr;               // "Delay, Repeat"
    QLineEdit *DLYtext = nullptr;
    QLineEdit *TextRPT = nullptr;
    std::array<QPushButton *, 2> DlyRptButtons{};
    QGroupBox *Frame5 = nullptr;               // "Notes  (Rem)"
    QLineEdit *RemTextBox = nullptr;
    QPushButton *CommandREM = nullptr;
    QPushButton *Command10 = nullptr;
    std::array<QPushButton *, 2> Command7{};   // "Insert Carriage Return", "Spaces"
    QLineEdit *Text1_8 = nullptr;              // number of blanks
    QCheckBox *CheckAlwaysInsert = nullptr;

    QCheckBox *Check1 = nullptr;               // "Keep on top"
    std::array<QPushButton *, 3> Command5{};   // "Tarvo", "Prefs", "Find IP"
    QCheckBox *Check2FocusThang = nullptr;     // "Return focus to Editor"
    QPushButton *Command14 = nullptr;          // "Tip"
    QPushButton *CommandHelp = nullptr;
    QPushButton *Command6 = nullptr;           // "OK"
    QCheckBox *HighlightStatement = nullptr;   // always hidden and disabled

    // Pop-up menus.
    QMenu *mnuHatPos = nullptr;
    std::array<QAction *, 5> MnuHatPostion{};
    QAction *mnuHatDivider = nullptr;
    std::array<QAction *, 4> MnuHatCornerPostion{};
    QMenu *mnuTrigger = nullptr;
    std::array<QAction *, 2> mnuTrig{};
    QMenu *mnuPortAll = nullptr;
    std::array<QAction *, 4> mnuPort{};

    // ---- Window-level variables ----
    // The options of the window (NumberOfBlanks, DefaultRPTvalue, AlwaysInsert, COMPaddCR,
    // COMPreturnFocus, COMPMacrosTickedCopy) live in app().options: read at every load, written at
    // unload, shown and set by the boxes of the window and of its pages.
    QString TemplatesFolder;      // the program folder and "Templates/"
    int InsertNeeded = 1;         // FindButton's answer: 1 insert, 0 found

    // ---- Public procedures ----
    void ShowApproriateTabs();
    void LabelWCS();
    void Command6_Click();                // "OK": hides the window
    void Command7_Click(int Index);       // 0 carriage return, 1 blanks
    void mnuPort_Click(int Index);
    void mnuTrig_Click(int Index);
    void ROTARY_Click(int Index);
    void GetSpaces();                     // settings read
    void SaveSpaces();                    // settings write
    void PositionComposer();              // position restore

    // Selects a tab of SSTab1 (0 to 7) as a click does; the tab's handling runs when it changes.
    void selectTab(int tab) override;
    int selectedTab() const;
    // The "Add carriage return when inserting" option of tabs 1 to 5: CompTabsAddCr := value and
    // every CheckMultiAddCR box of the pages shows it.
    void setCompTabsAddCr(int value);
    // PORT mode: the border of ROTARY(7) (1 on, 0 off); other windows may set it.
    bool portMode() const;
    void setPortMode(bool on) override;

    // The rest of the door other windows use (ComposerDoor).
    void setRateText(const QString &text) override;
    void focusRateBox() override;
    void focusMdefBox() override;
    void makeInsertDefault(int index) override;
    void portMenu(int index) override { mnuPort_Click(index); }
    void triggerMenu(int index) override { mnuTrig_Click(index); }
    void carriageReturn() override { Command7_Click(0); }
    void hideComposer() override { Command6_Click(); }

    // The event handlers of tab 0 and the bottom row, public for other windows and tests.
    void BTN_Click(int Index);
    void HAT_Click(int Index);
    void TRIG_Click();
    void MnuHatPostion_Click(int Index);
    void MnuHatCornerPostion_Click(int Index);
    void SlashButton_Click(int Index);
    void DlyRptButtons_Click(int Index);
    void CommandREM_Click();
    void Command10_Click();
    void Command5_Click(int Index);
    void Command14_Click();
    void CommandHelp_Click();
    void Check1_Click();
    void Form_Activate();
    // The return of the focus to the Editor when another window of the program becomes active.
    void Form_Deactivate();

    // Runs a pop-up menu (the hat, trigger and port menus) until an item is chosen or it is
    // dismissed. Empty: the menu is shown at the mouse. Tests choose an item in its place.
    std::function<void(QMenu *)> popupRunner;

    // The state the hardware rules last left (for the pictures and the hat and port menus).
    const HardwareRules::PictureState &pictureState() const { return m_pictures; }

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    friend class ComposerShortcutFilter;
    void buildControls();
    QWidget *buildComposerTab();
    QWidget *buildBottomRow();
    void buildMenus();
    void wireControls();
    void Form_Load();
    void SSTab1_Click(int tab);
    void applyPictureState();
    void FindButton(const QString &searchText);
    void buttonStatement(const QString &caption);
    void insertPieces(const Documents::InsertPieces &pieces);
    void showPopup(QMenu *menu);
    void setCheckBox(QCheckBox *box, int value);
    void writeSettingsOnce();
    // Gone from the registry and existingInstance() at once, deleted later.
    void release();

    QWidget *m_macroList = nullptr; // the macro list page in Frame4
    HardwareRules::PictureState m_pictures;
    bool m_loaded = false;
    // The option set "Keep on top" saves during the load, written once the load is done.
    std::optional<OptionSetWrite> m_optionsOnLoad;
    bool m_settingsWritten = false;
    bool m_returningFromOtherProgram = false;
};
