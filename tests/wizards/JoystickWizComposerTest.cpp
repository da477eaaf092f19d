// The joystick-file wizard with the real Composer: what its Composer buttons leave in the joystick
// file.
#include "wizards/JoystickWiz.h"

#include "app/ToolWindows.h"
#include "composer/InsertOptions.h"
#include "editor/EditorInsertSupport.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <gtest/gtest.h>

using namespace insert_test;

namespace {
// Unlike WizardFixture's recording fake, this installs the real InsertOptions as the Composer, so
// the tests can check the text the wizard's buttons leave behind; w stays null if the registry
// holds no JoystickWiz.
struct RealComposer {
    LoadedEditor e;
    JoystickWiz *w = nullptr;
    RealComposer()
    {
        ToolWindows::setFactory(ToolId::Composer, [] { return new InsertOptions; });
        ToolWindows::setFactory(ToolId::JoystickWizard, [] { return new JoystickWiz; });
        // With colour insertion on, inserted text gets its own colour marks, which the Port B
        // test's colour string checks.
        app().colours.InsertWithColour = 1;
        ToolWindows::open(ToolId::JoystickWizard);
        w = dynamic_cast<JoystickWiz *>(ToolWindows::existing(ToolId::JoystickWizard));
    }
    // Tear-down order: the wizard is unloaded before the Composer it opened is deleted, the
    // Composer factory is cleared so no later test builds a real one, and deferred deletes are
    // flushed so no window outlives the test.
    ~RealComposer()
    {
        ToolWindows::unload(ToolId::JoystickWizard);
        delete InsertOptions::existingInstance();
        ToolWindows::setFactory(ToolId::Composer, {});
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Mum::instance()->hide(); // before the fixture deletes it
    }
};
}

// "MDEF game\r\n" is 11 characters, so the caret and insertion point at 11 put the new line at the
// end; "PortB1 IS TG1 \r\n" adds 16, for 27 in all.
TEST(JoystickWizComposer, PortBButtonWritesTheTriggerStatementOnceAndThenOnlyFindsIt)
{
    RealComposer r;
    ASSERT_NE(r.w, nullptr);
    r.e.setJoystick("MDEF game\r\n", "stick.f22");
    r.e.setMacro("Gear = g", "game.m22");
    r.e.ed->JoystickText->setSelStart(11);
    app().JoystickFile.insertionPoint = 11;
    // The macro tab being selected must not redirect the write, which the unchanged macro text
    // below confirms.
    r.e.ed->selectTab(2); // the button still writes into the joystick file
    r.w->BTNinFrame[7]->click();
    const QString expected = "MDEF game\r\nPortB1 IS TG1 \r\n";
    EXPECT_EQ(r.e.ed->JoystickText->Text(), expected);
    // The colour string has one character per text character: 11 + 10 + 4 + 2 = 27, the length of
    // the expected text.
    EXPECT_EQ(colours(r.e.ed->JoystickText), "..........." + QString(10, u'M') + "BBBB..");
    EXPECT_EQ(r.e.ed->MacroText->Text(), "Gear = g");
    ASSERT_NE(InsertOptions::existingInstance(), nullptr);
    EXPECT_FALSE(InsertOptions::existingInstance()->isVisible());
    // After writing, the Composer is left hidden and out of port mode.
    EXPECT_FALSE(InsertOptions::existingInstance()->portMode());

    // With the caret at the end (27), a second press must find the existing statement rather than
    // write another: the text stays the same and the caret moves back to its start at 11.
    r.e.ed->JoystickText->setSelStart(expected.size());
    r.w->BTNinFrame[7]->click();
    EXPECT_EQ(r.e.ed->JoystickText->Text(), expected);
    EXPECT_EQ(r.e.ed->JoystickText->SelStart(), 11);
}

// Button 8 opens the Composer on tab 5 with "80" in the rate box and that box's insert button as
// default; clicking it writes at the start of the empty joystick file.
TEST(JoystickWizComposer, RateAndMdefButtonsPrepareTheUsePage)
{
    RealComposer r;
    r.e.setMacro("Gear = g", "game.m22");
    r.e.setJoystick("", "stick.f22");
    r.w->BTNinFrame[8]->click();
    InsertOptions *c = InsertOptions::existingInstance();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->SSTab1->currentIndex(), 5);
    auto *rate = c->findChild<QLineEdit *>("Text1_3");
    auto *rateInsert = c->findChild<QPushButton *>("Command2_0");
    ASSERT_NE(rate, nullptr);
    ASSERT_NE(rateInsert, nullptr);
    EXPECT_EQ(rate->text(), "80");
    EXPECT_TRUE(rateInsert->isDefault());
    rateInsert->click();
    EXPECT_TRUE(r.e.ed->JoystickText->Text().startsWith("RATE 80"));

    r.w->BTNinFrame[6]->click();
    auto *mdef = c->findChild<QLineEdit *>("Text1_4");
    auto *mdefInsert = c->findChild<QPushButton *>("Command2_1");
    ASSERT_NE(mdef, nullptr);
    // The MDEF box gets "game", the stem of the macro file set above, since the joystick file is
    // empty.
    EXPECT_EQ(mdef->text(), "game");
    EXPECT_TRUE(mdefInsert->isDefault());
    // Making the MDEF insert button default takes default status away from the rate insert button.
    EXPECT_FALSE(rateInsert->isDefault());

    // Button 9 returns the Composer to its first tab.
    r.w->BTNinFrame[9]->click();
    EXPECT_EQ(c->SSTab1->currentIndex(), 0);
}
