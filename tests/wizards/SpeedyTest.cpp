/*
 * Tests Speedy, a single window whose three tabs cover creating and saving a macro file, adding
 * headings and entering macros, with WizardFixture's fakes recording the dialogs and Tarvo it
 * opens. One test walks all three tabs in order, checks the text they build and the saved file,
 * then closes Speedy and reopens it to confirm it starts afresh.
 */
#include "wizards/Speedy.h"

#include "WizardTestSupport.h"
#include "keytools/rules/TarvoMirror.h"
#include "wizards/MacroEntryPanel.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <gtest/gtest.h>

using namespace wizard_test;

namespace {
// Registering the factory before opening gives a fresh Speedy after each close; null if the
// registry holds some other window.
Speedy *openSpeedy()
{
    ToolWindows::setFactory(ToolId::Speedy, [] { return new Speedy; });
    ToolWindows::open(ToolId::Speedy);
    return dynamic_cast<Speedy *>(ToolWindows::existing(ToolId::Speedy));
}
}

// Speedy starts on the Toolbox tab with insert default but disabled and a placeholder preview.
TEST(Speedy, ItsThreeTabsWorkOnTheMacroFile)
{
    WizardFixture f;
    f.e.setJoystick("BTN A", "game.f22");
    Speedy *s = openSpeedy();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->windowTitle(), "Speedy - for fast macro files");
    EXPECT_EQ(s->SSTab1->currentIndex(), 0);
    EXPECT_EQ(s->SSTab1->tabText(0), "Toolbox");
    EXPECT_EQ(s->SSTab1->tabText(1), "Macro heading");
    EXPECT_EQ(s->SSTab1->tabText(2), "Create macro");
    EXPECT_TRUE(s->entry->Command1_4->isDefault());
    EXPECT_FALSE(s->entry->Command1_4->isEnabled());
    EXPECT_EQ(s->entry->Label1_38->text(), "Macro will appear here");

    // Toolbox: the new macro file is not saved until its own button.
    s->Command1[1]->click();
    EXPECT_EQ(app().MacroFile.state, FileState::New);
    for (const auto &asked : f.e.dialogs.asked())
        EXPECT_NE(asked.kind, "saveFile");
    s->Command1[2]->click();

    // Macro heading: the Editor's command and the list.
    s->SSTab1->setCurrentIndex(1);
    // Changes what the fake heading dialog answers, so the Heading command writes an "Engines"
    // block before "Sonar" is picked from the list.
    f.heading = "Engines";
    s->Command1[3]->click();
    s->List1->setCurrentItem(s->List1->findItems("Sonar", Qt::MatchExactly).first());
    emit s->List1->itemDoubleClicked(s->List1->currentItem());

    // Create macro: the focus goes to the name; Tarvo fills the keys.
    s->activateWindow();
    (void)QTest::qWaitForWindowActive(s);
    s->SSTab1->setCurrentIndex(2);
    EXPECT_EQ(QApplication::focusWidget(), s->entry->Text1_0);
    s->entry->Text1_0->setText("Periscope");
    // The mirrored keys fill the keys field, giving the "Periscope = ALT p" preview.
    TarvoMirror::mirror("ALT p");
    EXPECT_EQ(s->entry->Label1_38->text(), "Periscope = ALT p");
    s->entry->Command1_4->click();
    s->entry->Command1_6->click();

    const QString expected = headingLines("Engines") + "\r\n" + headingLines("Sonar") + "Periscope = ALT p\r\n";
    EXPECT_EQ(f.e.ed->MacroText->Text(), expected);
    // The log order shows the title dialog, the heading dialog and then Tarvo being opened.
    EXPECT_EQ(f.log, QStringList({"title page 1", "heading dialog", "tarvo"}));

    // Save macro file: the macro file, even with the joystick tab selected.
    f.e.ed->selectTab(1);
    const QString path = f.path("quick.m22");
    f.e.dialogs.answer(path);
    // The save goes to the macro file at the queued path although the joystick tab is selected,
    // and leaves the joystick file Saved.
    s->Command1[7]->click();
    EXPECT_EQ(readBytes(path), expected.toLatin1());
    EXPECT_EQ(app().MacroFile.title, "quick.m22");
    EXPECT_EQ(app().JoystickFile.state, FileState::Saved);
    s->Command1[8]->click();
    EXPECT_TRUE(app().macroList.headings.contains("Sonar"));

    s->Command1[0]->click(); // OK closes
    WizardFixture::flush();
    EXPECT_EQ(ToolWindows::existing(ToolId::Speedy), nullptr);
    // With Speedy closed and flushed, a mirror has no window to reach; a reopened Speedy is back
    // on Toolbox with an empty keys field.
    TarvoMirror::mirror("x"); // nothing left to reach
    Speedy *again = openSpeedy();
    EXPECT_EQ(again->SSTab1->currentIndex(), 0);
    EXPECT_EQ(again->entry->Text1_1->text(), "");
}
