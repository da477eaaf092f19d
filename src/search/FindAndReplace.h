// The find and replace window: finds text in the Editor's joystick file or macro file, replaces
// one match or all of them, and goes to a line of the joystick file. One instance, modeless and
// kept on top while its "Keep on top" boxes are checked; "Cancel" hides it with its state, "OK",
// Escape and the close box unload it. The rules it follows are the plain functions of
// search/rules/SearchRules.h; this class holds the controls, their mirroring and the search state.
#pragma once
#include "app/ToolWindows.h"

#include <QDialog>
#include <QString>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class RichTextBox;
struct EditedFile;

class FindAndReplace : public QDialog, public ToolWindow {
    Q_OBJECT
public:
    explicit FindAndReplace(QWidget *parent = nullptr);
    ~FindAndReplace() override;

    // The receiving side of the Editor's Find (page 0), Replace (page 1) and Go to line (page 2):
    // shows the window and sets its tab, target (1 joystick file, 2 macro file) and search text.
    void open(const ToolRequest &request) override;
    // Hides the window and releases it; the next opening builds a new one.
    void unload() override;

    // ---- Controls (object names are the member names) ----
    QTabWidget *SSTab1 = nullptr; // 0 "&Find", 1 "Re&place", 2 "&Go to"
    QComboBox *ComboTextFind = nullptr;
    QComboBox *ComboTextReplaceFind = nullptr;
    QComboBox *ComboTextReplaceWith = nullptr;
    QLineEdit *LineToFind = nullptr;
    QPushButton *Command1 = nullptr;  // Find tab: "Find first" / "Find next"
    QPushButton *Command2 = nullptr;  // Find tab: "Cancel"
    QPushButton *Command3 = nullptr;  // Replace tab: "Find first" / "Find next"
    QPushButton *Command4 = nullptr;  // Replace tab: "Cancel"
    QPushButton *Command5 = nullptr;  // "Replace"
    QPushButton *Command6 = nullptr;  // "Replace All"
    QPushButton *Command7 = nullptr;  // "Goto"
    QPushButton *Command8 = nullptr;  // Go to tab: "Cancel"
    QPushButton *Command9 = nullptr;  // "OK"
    QPushButton *Command10 = nullptr; // "Help"
    QCheckBox *MatchCaseF = nullptr, *WholeWordF = nullptr, *MatchCaseR = nullptr, *WholeWordR = nullptr;
    QCheckBox *Check6 = nullptr, *Check7 = nullptr, *Check8 = nullptr; // "Keep on top", one per tab
    QRadioButton *OptionJoystickF = nullptr, *OptionMacroF = nullptr;
    QRadioButton *OptionJoystickR = nullptr, *OptionMacroR = nullptr;

    // ---- Window state ----
    int TargetDocument = 1;     // 1 the joystick file, 2 the macro file
    QString TextToFind;         // search text of the latest find or Replace All
    QString ReplacementText;    // text of the latest replacement
    qint64 FoundPosition = 0;   // match of the latest search, or -1
    qint64 SearchEnd = 0;       // end of the latest search range
    int FindOptions = 0;        // 4 match case + 2 whole words

    // ---- Handlers ----
    void Command1_Click(); // find on the Find tab
    void Command2_Click(); // hide
    void Command3_Click(); // find on the Replace tab
    void Command4_Click();
    void Command5_Click(); // replace
    void Command6_Click(); // replace all
    void Command7_Click(); // go to line
    void Command8_Click();
    void Command9_Click(); // unload
    void Command10_Click(); // help
    void SSTab1_Click();
    // Puts "Replace with:" in place of the target's selection, as typing would (the Editor records it
    // unless a program-made change is under way); where the next search starts follows it.
    void ReplaceText();

    // Whether the window is kept on top of other windows now.
    bool isTopmost() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void reject() override;

private:
    void buildControls();
    void wire();
    // The find of either tab (Command1 or Command3).
    void findOnTab(bool replaceTab);
    void keepOnTopClicked(QCheckBox *box, const QString &label);
    void setTopmost(bool on);
    void enableReplaceButtons(bool on);
    int replaceTarget() const; // 1 or 2 by the Replace tab's target buttons, 0 when none is set
    static RichTextBox *boxOf(int target);
    static EditedFile &fileOf(int target);
    static void focusBox(RichTextBox *box);

    QButtonGroup *m_targets = nullptr;
    bool m_unloading = false;
};
