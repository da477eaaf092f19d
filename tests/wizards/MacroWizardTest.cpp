/*
 * Drives MacroWizard page by page with WizardFixture's fakes: goToPage steps with the Next and
 * Back buttons, and doubleClickHeading imitates picking a heading in List1. The tests cover
 * building a macro file across pages and saving it, heading insertion into whichever document is
 * selected, a cancelled save-first question, the entry panel's rule against blanks in macro names,
 * and how Tarvo's mirrored keys reach the wizard only while it is shown. The expected macro text
 * is built with headingLines so it matches the Editor's heading block exactly.
 */
#include "wizards/MacroWizard.h"

#include "WizardTestSupport.h"
#include "keytools/rules/TarvoMirror.h"
#include "wizards/MacroEntryPanel.h"
#include "frame/Toolbar.h"

#include <QApplication>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace wizard_test;

namespace {
// Registering the factory before each open means a wizard reopened after closing is built fresh.
MacroWizard *openMacroWizard()
{
    ToolWindows::setFactory(ToolId::MacroWizard, [] { return new MacroWizard; });
    ToolWindows::open(ToolId::MacroWizard);
    return dynamic_cast<MacroWizard *>(ToolWindows::existing(ToolId::MacroWizard));
}

// Clicks Next or Back one page at a time until CurrentPage equals page, so every page in between
// is shown in turn.
void goToPage(MacroWizard *w, int page)
{
    while (w->CurrentPage < page)
        w->CommandAll[1]->click();
    while (w->CurrentPage > page)
        w->CommandAll[2]->click();
}

// The heading must match exactly once; on a mismatch the fatal assertion returns from this helper
// only. The item is made current as well as emitted, as a real double-click does both.
void doubleClickHeading(QListWidget *list, const QString &heading)
{
    const QList<QListWidgetItem *> found = list->findItems(heading, Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1);
    list->setCurrentItem(found.first());
    emit list->itemDoubleClicked(found.first());
}
}

// On page 0 only Next is enabled, and List1 starts on "Aircraft Control".
TEST(MacroWizard, PageByPageBuildsAndSavesAMacroFile)
{
    WizardFixture f;
    f.e.setJoystick("BTN A", "game.f22");
    MacroWizard *w = openMacroWizard();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), "Zarn Macro file wizard");
    EXPECT_TRUE(w->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(w->CurrentPage, 0);
    EXPECT_TRUE(w->CommandAll[1]->isEnabled());
    EXPECT_FALSE(w->CommandAll[2]->isEnabled());
    EXPECT_FALSE(w->CommandAll[0]->isEnabled());
    EXPECT_EQ(w->List1->currentItem()->text(), "Aircraft Control");

    // Page 0: a new macro file, saved at once through Save as.
    const QString macroPath = f.path("mine.m22");
    f.e.dialogs.answer(macroPath);
    // The new macro file is saved at once to the queued path, taking that file name and selecting
    // the macro tab (2).
    w->Command1[0]->click();
    EXPECT_EQ(app().MacroFile.title, "mine.m22");
    EXPECT_EQ(app().MacroFile.state, FileState::Saved);
    EXPECT_TRUE(QFile::exists(macroPath));
    EXPECT_EQ(f.e.ed->selectedTab(), 2);

    goToPage(w, 1);
    EXPECT_TRUE(w->CommandAll[2]->isEnabled());
    // The page 1 button opens the title dialog (logged as "title page 1"), the page 8 button opens
    // Tarvo, and Heading on page 11 opens the heading dialog, whose fake answers "Avionics".
    w->Command1[1]->click();
    goToPage(w, 8);
    w->Command1[2]->click();
    goToPage(w, 11);
    EXPECT_FALSE(w->CommandAll[0]->isEnabled());
    w->Command1[3]->click(); // the Editor's Heading command: its dialog, then its block
    // Double-clicking "Weapons" writes a second heading block and leaves "Weapons" in the shared
    // dialog text.
    doubleClickHeading(w->List1, "Weapons");
    EXPECT_EQ(app().dialogs.DialogText, "Weapons");
    EXPECT_EQ(f.log, QStringList({"title page 1", "tarvo", "heading dialog"}));

    goToPage(w, 12);
    EXPECT_TRUE(w->CommandAll[0]->isEnabled());
    // On page 12 Finish becomes enabled and the entry panel's insert button is default; the label
    // previews "name = keys" as the fields change.
    EXPECT_TRUE(w->entry->Command1_4->isDefault());
    w->entry->Text1_0->setText("Undercarriage");
    w->entry->Text1_1->setText("g");
    EXPECT_EQ(w->entry->Label1_38->text(), "Undercarriage = g");
    EXPECT_TRUE(w->entry->Command1_4->isEnabled());
    f.e.ed->selectTab(1); // the line goes into the macro file whichever tab is selected
    // The insert adds "Undercarriage = g" with its line break to the macro file, then clears both
    // fields, resets the preview to " = " and disables itself until a new name and keys are typed.
    w->entry->Command1_4->click();
    EXPECT_EQ(w->entry->Label1_38->text(), " = ");
    EXPECT_FALSE(w->entry->Command1_4->isEnabled());
    EXPECT_EQ(w->entry->Text1_0->text(), "");
    EXPECT_EQ(w->entry->Text1_1->text(), "");
    // For "Avionics" (8 characters) each rule line is "Rem " plus 28 dashes; the blank line
    // separates the two heading blocks.
    const QString expected = headingLines("Avionics") + "\r\n" + headingLines("Weapons") + "Undercarriage = g\r\n";
    EXPECT_EQ(f.e.ed->MacroText->Text(), expected);
    EXPECT_EQ(app().MacroFile.state, FileState::Changed);
    // The insertion point follows the inserted text to the end of the file.
    EXPECT_EQ(app().MacroFile.insertionPoint, expected.size());
    EXPECT_EQ(f.e.ed->JoystickText->Text(), "BTN A");

    // Finish on page 12 shows page 13; its save button saves the macro file, whichever tab is selected.
    w->CommandAll[0]->click();
    EXPECT_EQ(w->CurrentPage, 13);
    EXPECT_FALSE(w->CommandAll[1]->isEnabled());
    EXPECT_TRUE(w->CommandAll[0]->isEnabled());
    f.e.ed->selectTab(1);
    // Saving reselects the macro tab, writes exactly the built text as Latin-1 bytes and leaves
    // the joystick file Saved too.
    w->Command1[7]->click();
    EXPECT_EQ(f.e.ed->selectedTab(), 2);
    EXPECT_EQ(app().MacroFile.state, FileState::Saved);
    EXPECT_EQ(readBytes(macroPath), expected.toLatin1());
    EXPECT_EQ(app().JoystickFile.state, FileState::Saved);
    // This button refills the app's macro list from the file: both headings and the new macro name
    // appear.
    w->Command1[8]->click();
    EXPECT_TRUE(app().macroList.headings.contains("Avionics"));
    EXPECT_TRUE(app().macroList.headings.contains("Weapons"));
    EXPECT_TRUE(app().macroList.lists[0].contains("Undercarriage"));

    // Back from 13 returns to 12; Finish twice closes.
    w->CommandAll[2]->click();
    EXPECT_EQ(w->CurrentPage, 12);
    // On page 12 the first Finish shows page 13 again and the second closes; flushing deferred
    // deletes lets the registry report no wizard.
    w->CommandAll[0]->click();
    w->CommandAll[0]->click();
    WizardFixture::flush();
    EXPECT_EQ(ToolWindows::existing(ToolId::MacroWizard), nullptr);
    MacroWizard *again = openMacroWizard();
    EXPECT_EQ(again->CurrentPage, 0);
}

// Caret 5 falls between "A" and "B" of "BTN AB"; the heading block is put on a line of its own
// there, leaving "B" after it.
TEST(MacroWizard, ListDoubleClickWritesIntoTheSelectedDocumentAtTheCaret)
{
    WizardFixture f;
    f.e.setJoystick("BTN AB", "game.f22");
    f.e.ed->JoystickText->setSelStart(5);
    const qsizetype entries = f.e.ed->JoystickUndo.count();
    MacroWizard *w = openMacroWizard();
    goToPage(w, 11);
    // With colour insertion off, every character keeps the plain colour mark and the colour panel
    // stays at 0.
    app().colours.InsertWithColour = 0;
    doubleClickHeading(w->List1, "FCR");
    // For "FCR" each rule line is "Rem " plus 23 dashes.
    const QString text = "BTN A\r\n" + headingLines("FCR") + "B";
    EXPECT_EQ(f.e.ed->JoystickText->Text(), text);
    EXPECT_EQ(insert_test::colours(f.e.ed->JoystickText), QString(text.size(), u'.'));
    EXPECT_EQ(Mum::instance()->Picture1->backColor(), 0);
    // The whole insertion is a single undo step, and the macro file is untouched.
    EXPECT_EQ(f.e.ed->JoystickUndo.count(), entries + 1);
    EXPECT_EQ(f.e.ed->MacroText->Text(), "");
}

TEST(MacroWizard, PageZeroSavesNothingAfterTheSaveFirstQuestionWasCancelled)
{
    WizardFixture f;
    f.e.setMacro("Gear = g", "old.m22");
    app().MacroFile.state = FileState::Changed;
    f.e.setJoystick("BTN A", "game.f22");
    app().JoystickFile.state = FileState::Changed;
    MacroWizard *w = openMacroWizard();
    // Cancel answers the save-first question about the changed files, so the new-file button must
    // stop there.
    f.e.dialogs.answer(MsgResult::Cancel);
    w->Command1[0]->click();
    for (const auto &asked : f.e.dialogs.asked())
        EXPECT_NE(asked.kind, "saveFile");
    // Only that one question is asked and no save dialog follows; both files stay Changed, the
    // macro text is kept and no joystick file is written.
    EXPECT_EQ(f.e.dialogs.asked().size(), 1);
    EXPECT_EQ(app().JoystickFile.state, FileState::Changed);
    EXPECT_EQ(app().MacroFile.state, FileState::Changed);
    EXPECT_EQ(f.e.ed->MacroText->Text(), "Gear = g");
    EXPECT_FALSE(QFile::exists(f.path("game.f22")));
}

// The blank rule is reported once per change of the name, not per key event.
TEST(MacroWizard, ABlankInTheNameDisablesInsertAndIsToldOncePerChangeOfTheName)
{
    WizardFixture f;
    f.e.setMacro("", "game.m22");
    MacroWizard *w = openMacroWizard();
    goToPage(w, 12);
    MacroEntryPanel *p = w->entry;
    p->Text1_0->setText("Gear");
    // While the wizard is shown, Tarvo's mirrored keys fill the keys field and update the preview.
    TarvoMirror::mirror("g");
    EXPECT_EQ(p->Text1_1->text(), "g"); // Tarvo reaches the visible wizard
    EXPECT_TRUE(p->Command1_4->isEnabled());
    EXPECT_EQ(p->Label1_38->text(), "Gear = g");

    // A name with a blank brings one information message titled "Ooops!", disables insert, and
    // keeps the typed name.
    p->Text1_0->setText("Gear up");
    EXPECT_EQ(f.e.dialogs.messages(), QStringList({"You can't have spaces in a macro name buddy ... sorry!"}));
    EXPECT_EQ(f.e.dialogs.asked().last().title, "Ooops!");
    EXPECT_EQ(f.e.dialogs.asked().last().icon, MsgIcon::Information);
    EXPECT_FALSE(p->Command1_4->isEnabled());
    EXPECT_EQ(p->Text1_0->text(), "Gear up");
    // New keys while the name is still invalid raise no further message and leave insert disabled.
    TarvoMirror::mirror("SHF g");
    TarvoMirror::mirror("SHF h");
    EXPECT_EQ(f.e.dialogs.messages().size(), 1); // Tarvo's keys bring no further message
    EXPECT_FALSE(p->Command1_4->isEnabled());
    // Clicking the disabled insert button writes nothing.
    p->Command1_4->click();
    EXPECT_EQ(f.e.ed->MacroText->Text(), "");
    // A further change to the name, still with a blank, is told again.
    p->Text1_0->setText("Gear up2");
    EXPECT_EQ(f.e.dialogs.messages().size(), 2);

    // A valid name re-enables insert; the keys show the last mirrored value, "SHF h", which
    // replaced "SHF g".
    p->Text1_0->setText("GearUp");
    EXPECT_TRUE(p->Command1_4->isEnabled());
    EXPECT_EQ(p->Label1_38->text(), "GearUp = SHF h");
    p->Command1_5->click(); // "Clear text"
    EXPECT_EQ(p->Label1_38->text(), " = ");
    EXPECT_FALSE(p->Command1_4->isEnabled());

    // Enter in the name moves on to the keys and is never typed.
    w->activateWindow();
    (void)QTest::qWaitForWindowActive(w);
    p->Text1_0->setFocus();
    QTest::keyClicks(p->Text1_0, "Flaps");
    // Return in the name field moves focus to the keys field and is neither typed nor inserted.
    QTest::keyClick(p->Text1_0, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), p->Text1_1);
    EXPECT_EQ(p->Text1_0->text(), "Flaps");
    EXPECT_EQ(f.e.ed->MacroText->Text(), "");

    // Hidden or closed, the wizard gets nothing from Tarvo.
    w->hide();
    TarvoMirror::mirror("z");
    EXPECT_EQ(p->Text1_1->text(), "");
    w->unload();
    WizardFixture::flush();
    TarvoMirror::mirror("z");
}
