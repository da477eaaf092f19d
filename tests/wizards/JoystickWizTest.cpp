/*
 * Tests JoystickWiz against WizardFixture's recording fakes, so each Composer, title or dialog
 * call shows up as a log line or a recorded question. The tests cover page navigation and when
 * Command1's buttons are enabled, the file buttons, the caret and title buttons, and the exact
 * sequence of ComposerDoor calls each Composer button makes. Each test loads its files into the
 * editor first, then opens the wizard through the registry with openJoystickWiz.
 */
#include "wizards/JoystickWiz.h"

#include "WizardTestSupport.h"

#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace wizard_test;

namespace {
// Registers the factory before opening, so each call after a close builds a fresh wizard; the
// dynamic_cast gives null if the registry holds some other window.
JoystickWiz *openJoystickWiz()
{
    ToolWindows::setFactory(ToolId::JoystickWizard, [] { return new JoystickWiz; });
    ToolWindows::open(ToolId::JoystickWizard);
    return dynamic_cast<JoystickWiz *>(ToolWindows::existing(ToolId::JoystickWizard));
}
}

// Command1[0] is Finished, [1] Next and [2] Back; on page 0 only Next is enabled.
TEST(JoystickWiz, NavigationAndTheFileButtons)
{
    WizardFixture f;
    f.e.setMacro("Gear = g", "game.m22");
    JoystickWiz *w = openJoystickWiz();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), "Zarn Joystick wizard");
    EXPECT_FALSE(w->Command1[0]->isEnabled());
    EXPECT_FALSE(w->Command1[2]->isEnabled());
    EXPECT_EQ(w->BTNinFrame[7]->toolTip(), "Insert a Port B thangy statement, oh whatever!");

    // Button 0: the Editor's "Open macro file" (its dialog cancelled here).
    w->BTNinFrame[0]->click();
    EXPECT_EQ(f.e.dialogs.asked().last().kind, "openFile");

    // Page 1: a new joystick file; "Save this joystick file" saves it even with the macro tab selected.
    w->Command1[1]->click();
    // The new joystick file starts in the New state, with the joystick tab (1) selected.
    w->BTNinFrame[1]->click();
    EXPECT_EQ(app().JoystickFile.state, FileState::New);
    EXPECT_EQ(f.e.ed->selectedTab(), 1);
    f.e.ed->selectTab(2);
    const QString path = f.path("mystick.f22");
    // The queued answer is the path the save dialog returns, so the save goes through without user
    // input.
    f.e.dialogs.answer(path);
    // Even with the macro tab selected, the save reselects the joystick tab and names the joystick
    // file after the chosen path; the macro file is left Saved as well.
    w->BTNinFrame[2]->click();
    EXPECT_EQ(f.e.ed->selectedTab(), 1);
    EXPECT_EQ(app().JoystickFile.title, "mystick.f22");
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_EQ(app().MacroFile.state, FileState::Saved);

    // Finished stays disabled on every page up to 9; only the last page, 10, enables it and
    // disables Next.
    while (w->CurrentPage < 9)
        w->Command1[1]->click();
    EXPECT_FALSE(w->Command1[0]->isEnabled());
    w->Command1[1]->click();
    EXPECT_EQ(w->CurrentPage, 10);
    EXPECT_FALSE(w->Command1[1]->isEnabled());
    EXPECT_TRUE(w->Command1[0]->isEnabled());
    // Going back from 10 to 9 reverses both states.
    w->Command1[2]->click();
    EXPECT_FALSE(w->Command1[0]->isEnabled());
    EXPECT_TRUE(w->Command1[1]->isEnabled());
    w->Command1[1]->click();
    w->Command1[0]->click(); // "Finished"
    // Closing uses deferred deletion, so the events must be flushed before the registry reports no
    // wizard.
    WizardFixture::flush();
    EXPECT_EQ(ToolWindows::existing(ToolId::JoystickWizard), nullptr);
    // A reopened wizard starts again on page 0.
    EXPECT_EQ(openJoystickWiz()->CurrentPage, 0);
}

// "BTN A\r\nBTN B" is 12 characters, so caret 9 sits in the second line, well away from the start
// that button 4 must restore.
TEST(JoystickWiz, CaretAndTitleButtonsWorkOnTheJoystickFile)
{
    WizardFixture f;
    f.e.setJoystick("BTN A\r\nBTN B", "stick.f22");
    f.e.setMacro("Gear = g", "game.m22");
    f.e.ed->selectTab(2);
    JoystickWiz *w = openJoystickWiz();

    // Button 4: the joystick tab, its caret at the very start.
    f.e.ed->JoystickText->setSelStart(9);
    // Button 4 selects the joystick tab and sets both the caret and the stored insertion point to
    // 0.
    w->BTNinFrame[4]->click();
    EXPECT_EQ(f.e.ed->selectedTab(), 1);
    EXPECT_EQ(f.e.ed->JoystickText->SelStart(), 0);
    EXPECT_EQ(app().JoystickFile.insertionPoint, 0);

    // Button 5: the joystick file emptied as typing would, then the title dialog modeless.
    f.e.ed->selectTab(2);
    // Button 5 empties only the joystick file and marks it Changed, then opens the title dialog on
    // page 1; the undo below proves the emptying was recorded as an ordinary edit.
    w->BTNinFrame[5]->click();
    EXPECT_EQ(f.e.ed->selectedTab(), 1);
    EXPECT_EQ(f.e.ed->JoystickText->Text(), "");
    EXPECT_EQ(app().JoystickFile.state, FileState::Changed);
    EXPECT_EQ(f.e.ed->MacroText->Text(), "Gear = g");
    EXPECT_EQ(f.log, QStringList({"title page 1"}));
    f.e.ed->mnuEditUndo_Click();
    EXPECT_EQ(f.e.ed->JoystickText->Text(), "BTN A\r\nBTN B");
}

// Every Composer button first opens the Composer on tab 0, then makes its own calls; the log is
// cleared per case, so each list must match exactly and in order.
TEST(JoystickWiz, ComposerButtonsDriveTheComposer)
{
    WizardFixture f;
    f.e.setJoystick("MDEF game\r\n", "stick.f22");
    f.e.setMacro("Gear = g", "game.m22");
    JoystickWiz *w = openJoystickWiz();
    struct Case {
        int button;
        QStringList calls;
    };
    const Case cases[] = {
        {3, {"composer open tab 0"}},
        {6, {"composer open tab 0", "composer tab 5", "composer focus mdef", "composer default 1"}},
        {8, {"composer open tab 0", "composer tab 5", "composer rate 80", "composer focus rate", "composer default 0"}},
        {9, {"composer open tab 0", "composer tab 0"}},
    };
    for (const Case &c : cases) {
        f.log.clear();
        w->BTNinFrame[c.button]->click();
        // Streaming the button number names the failing case.
        EXPECT_EQ(f.log, c.calls) << c.button;
    }
}

// With the recording fake nothing is written, so the test then loads the text the real Composer
// would produce to exercise the second press.
TEST(JoystickWiz, PortBButtonActsOnTheJoystickFileAndASecondPressOnlyShowsTheStatement)
{
    WizardFixture f;
    f.e.setJoystick("MDEF game\r\n", "stick.f22");
    f.e.setMacro("Gear = g", "game.m22");
    f.e.ed->selectTab(2);
    JoystickWiz *w = openJoystickWiz();
    // The first press selects the joystick tab and sets up the Composer step by step: tab 0, port
    // mode on, port 0, trigger 0, a line break, then hides it.
    w->BTNinFrame[7]->click();
    EXPECT_EQ(f.e.ed->selectedTab(), 1);
    EXPECT_EQ(f.log, QStringList({"composer open tab 0", "composer tab 0", "composer port mode 1", "composer port 0",
                                  "composer trigger 0", "composer line break", "composer hide"}));

    // What the Composer would have written; the second press finds it and only moves the caret there.
    f.e.setJoystick("MDEF game\r\nPortB1 IS TG1 \r\n", "stick.f22");
    f.e.ed->selectTab(2);
    f.log.clear();
    // The second press finds the statement at offset 11, just after "MDEF game\r\n", makes no
    // Composer calls, puts an empty selection there and stores 11 as the insertion point.
    w->BTNinFrame[7]->click();
    EXPECT_TRUE(f.log.isEmpty());
    EXPECT_EQ(f.e.ed->selectedTab(), 1);
    EXPECT_EQ(f.e.ed->JoystickText->SelStart(), 11);
    EXPECT_EQ(f.e.ed->JoystickText->SelLength(), 0);
    EXPECT_EQ(app().JoystickFile.insertionPoint, 11);
    EXPECT_EQ(f.e.ed->JoystickText->Text(), "MDEF game\r\nPortB1 IS TG1 \r\n");
}
