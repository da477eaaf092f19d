// The Composer's "Use / Misc." tab: USE buttons, the mouse-type chooser, and RATE, NULLCHR and
// MDEF with their boxes. Its button handler also serves "@digitalthrottle" and "BTN MT" on the
// throttle tab.
#pragma once
#include <QWidget>
#include <array>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

class PageUseMisc : public QWidget {
    Q_OBJECT
public:
    explicit PageUseMisc(QWidget *parent = nullptr);

    // Inserts the statement of Command1(Index), 0 to 8, into the Editor's selected document.
    static void Command1_Click(int Index);
    void Command2_Click(int Index);
    void Command9_Click();
    void MouseList_Click(int Index);
    void Option1_Click(int Index);
    void FillMiceListBoxes();
    // SSTab1 has just shown this tab: the MDEF box shows the macro file's name again, focus to the rate box.
    void activated();
    // The MDEF box shows the macro file's title less its last four characters (kept when shorter).
    void showMacroFileName();

    std::array<QLineEdit *, 6> Text1{}; // indexes 3 (Rate), 4 (MDEF), 5 (NULLCHR) live here
    std::array<QPushButton *, 3> Command2{};
    std::array<QRadioButton *, 3> Option1{};
    std::array<QListWidget *, 3> MouseList{};
    std::array<QLabel *, 3> Label5{};
    QPushButton *Command9 = nullptr;
};
