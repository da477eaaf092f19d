// The macro-file wizard: fourteen pages that lead a beginner through creating and saving a macro
// file, giving it a title, learning the key syntax with Tarvo, and adding headings and macro
// definitions under them. Its buttons run the Editor's own commands; the wizard itself writes only
// heading blocks and macro definition lines. Modeless, always on top, nothing stored.
#pragma once
#include "wizards/WizardWindow.h"
#include "wizards/rules/WizardNavigation.h"

#include <array>

class MacroEntryPanel;
class QGroupBox;
class QStackedWidget;

class MacroWizard : public WizardWindow {
    Q_OBJECT
public:
    MacroWizard();
    ~MacroWizard() override;

    std::array<QGroupBox *, 14> MacroWizFrame{};
    std::array<QPushButton *, 4> CommandAll{}; // 0 Finish, 1 Next, 2 Back, 3 Cancel
    std::array<QPushButton *, 9> Command1{};   // the page buttons (4, 5, 6 live in the entry panel)
    QListWidget *List1 = nullptr;
    MacroEntryPanel *entry = nullptr;          // Text1(0), Text1(1), Label1(38), Command1(4..6)
    int CurrentPage = 0;

    void Form_Load();
    void AddHeadingsToList();
    void CommandAll_Click(int Index);
    void Command1_Click(int Index);
    void List1_DblClick();

private:
    void showPage();
    QStackedWidget *m_pages = nullptr;
    WizardNavigation::State m_nav;
};
