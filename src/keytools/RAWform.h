// Tarvo: the on-screen PC keyboard that turns a key and the held modifiers into its key syntax
// and RAW make, break and combined codes, strings them together with slash modifiers, delays and
// remarks into a combined selection, and inserts that into either document of the Editor.
// A modeless tool window of its own (not a child of the main window), one instance at most.
//
// Opened through ToolWindows::open(ToolId::Tarvo): shown, restored from minimised and raised, as
// the Editor's "Keyboard and Raw codes (&Tarvo)" does. A request with page 1 only shows it (the
// wizards' "Show me Tarvo again" button), without restoring or raising it.
#pragma once
#include "app/ToolWindows.h"
#include "keytools/rules/KeyTable.h"

#include <QDialog>
#include <array>

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPushButton;
class ToggleLabel;

class RAWform : public QDialog, public ToolWindow {
    Q_OBJECT
public:
    RAWform();
    ~RAWform() override;

    // The loaded window, or nullptr.
    static RAWform *existingInstance();

    void open(const ToolRequest &request) override;
    void unload() override;

    // ---- Controls (object names are the member names; arrays "Command1_20") ----
    std::array<QPushButton *, KeyTable::LastIndex + 1> Command1{}; // no key 54
    ToggleLabel *ToggleButton1 = nullptr; // "Shift held"
    ToggleLabel *ToggleButton2 = nullptr; // "Ctrl held"
    ToggleLabel *ToggleButton3 = nullptr; // "Alt held"
    ToggleLabel *ToggleButton4 = nullptr; // "Num Lock"
    QCheckBox *CheckUseSHFUK = nullptr;
    QPushButton *Command11 = nullptr;     // the SHF tip
    QLineEdit *SyntaxText = nullptr;
    QLineEdit *RMakeText = nullptr;
    QLineEdit *RBreakText = nullptr;
    QLineEdit *RCombinedText = nullptr;
    std::array<QPushButton *, 5> Command9{};  // copy: make, break, combined, selection, syntax
    QPushButton *Command5 = nullptr;          // paste the key syntax
    std::array<QPushButton *, 3> Command10{}; // RAW paste: make, break, combined
    std::array<QPushButton *, 9> Command3{};  // slash modifiers; no element 7
    QPushButton *Command6 = nullptr;          // "DLY()"
    QMenu *mnuDelay = nullptr;
    std::array<QAction *, 10> mnuDelayValue{};
    QPushButton *Command7 = nullptr;          // "Rem"
    QLineEdit *TotalCombinedText = nullptr;
    QPushButton *Command4 = nullptr;          // clear
    std::array<QPushButton *, 2> CommandINS{}; // 0 joystick file, 1 macro file
    QCheckBox *CheckAddCRTarvo = nullptr;
    QCheckBox *Check1 = nullptr;              // "Keep on top"
    std::array<QPushButton *, 2> Command14{}; // 0 "Tip", 1 "Find IP"
    QPushButton *Command2 = nullptr;          // "OK"
    QMenuBar *menuBar = nullptr;
    QMenu *mnuFile = nullptr;
    QAction *mnuFileClose = nullptr;
    QMenu *mnuHelp = nullptr;
    QAction *mnuRawOverview = nullptr;
    QAction *mnuHelpRawcodes = nullptr;

    // ---- Window-level state ----
    int SelectedKeyIndex = KeyTable::NoKey;
    QString KeySyntax, MakeCode, BreakCode, CombinedCode, ModifierPrefix;
    int ShiftInCaption = 0;
    int LastAdditionKind = 0;
    int AddTarvoCR = 0;

    // ---- Key table and code generation ----
    void Command1_Click(int Index);
    void CheckUseSHFUK_Click();
    void ToggleButton1_Click();
    void ToggleButton2_Click();
    void ToggleButton3_Click();
    void ToggleButton4_Click();
    void GetKeystrings();
    void GetModifier();

    // ---- Combined selection and insertion ----
    void Command5_Click();
    void Command10_Click(int Index);
    void Command3_Click(int Index);
    void Command6_Click();
    void mnuDelayValue_Click(int Index);
    void Command7_Click();
    void Command4_Click();
    void Command9_Click(int Index);
    void CommandINS_Click(int Index);
    void CheckAddCRTarvo_Click();
    void TotalCombinedText_Change();
    void FormatCombinedText();

    // ---- The window ----
    void Form_Load();
    void Form_Unload();
    void PositionTarvo();
    void SavePosition();
    void Check1_Click();
    void Command2_Click();
    void mnuFileClose_Click();
    void Command14_Click(int Index);
    void Command11_Click();
    void mnuRawOverview_Click();
    void mnuHelpRawcodes_Click();
    // The Editor's shortcuts passed on; true when the key is consumed.
    bool Form_KeyDown(int key, Qt::KeyboardModifiers modifiers);

    // The texts of the two tip boxes.
    static QString tipText();
    static QString shfTipTitle();
    static QString shfTipText();

protected:
    void closeEvent(QCloseEvent *event) override;
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void reject() override; // Esc does not close Tarvo

private:
    void buildControls();
    void showKeyResults();
    void setCombined(const QString &text);
    void setOnTop(bool on);
    bool m_unloaded = false;
    bool m_loading = false;
};
