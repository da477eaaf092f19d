// The joystick-file wizard: eleven pages that lead a beginner through opening a macro file,
// creating and saving a joystick file and putting its title, MDEF, trigger and RATE statements in
// with the Composer, before leaving the buttons to the user. It writes no statement itself: its
// buttons run the Editor's commands and drive the Composer through its door (ComposerDoor).
#pragma once
#include "wizards/WizardWindow.h"
#include "wizards/rules/WizardNavigation.h"

#include <array>

class QGroupBox;
class QStackedWidget;

class JoystickWiz : public WizardWindow {
    Q_OBJECT
public:
    JoystickWiz();

    std::array<QGroupBox *, 11> JoyWizFrame{};
    std::array<QPushButton *, 4> Command1{};     // 0 "Finished", 1 Next, 2 Back, 3 Cancel
    std::array<QPushButton *, 10> BTNinFrame{};
    int CurrentPage = 0;

    void Form_Load();
    void Command1_Click(int Index);
    void BTNinFrame_Click(int Index);

private:
    void showPage();
    void caretToJoystickStart();
    QStackedWidget *m_pages = nullptr;
    WizardNavigation::State m_nav;
};
