// The quick macro tool: the working parts of the macro-file wizard without its teaching pages, on
// three tabs (file commands, macro headings, macro definitions) and one "OK" that closes it.
// Modeless, always on top, nothing stored.
#pragma once
#include "wizards/WizardWindow.h"

#include <array>

class MacroEntryPanel;
class QTabWidget;

class Speedy : public WizardWindow {
    Q_OBJECT
public:
    Speedy();
    ~Speedy() override;

    QTabWidget *SSTab1 = nullptr;
    std::array<QPushButton *, 9> Command1{}; // 0 "OK"; 4, 5, 6 live in the entry panel
    QListWidget *List1 = nullptr;
    MacroEntryPanel *entry = nullptr;

    void Form_Load();
    void SSTab1_Click();
    void Command1_Click(int Index);
    void List1_DblClick();
};
