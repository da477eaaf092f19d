/*
 * Drives the insert-heading dialog through the editor's heading command. Each run puts "BTN A" in
 * the joystick text with the cursor at its end, lets a script act on the modal Heading dialog, and
 * then checks the text, colours and DialogText that the insert leaves. The fixture registers a
 * factory for the dialog and turns on inserting with colour. OK inserts a three-line Rem block
 * after a line break, while empty text, Cancel or the close box leave the file unchanged and
 * Saved.
 */
#include "templates/HeadingDialog.h"

#include "app/ToolWindows.h"
#include "editor/EditorInsertSupport.h"
#include "wizards/rules/HeadingCatalogue.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace insert_test;

namespace {
struct HeadingFixture {
    LoadedEditor e;
    HeadingFixture()
    {
        ToolWindows::setFactory(ToolId::HeadingDialog, [] { return new Heading; });
        app().colours.InsertWithColour = 1;
    }
    ~HeadingFixture()
    {
        // Runs the deferred deletion of the closed dialog while the main window still exists.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Mum::instance()->hide(); // before the fixture deletes it
    }

    // F5 on the joystick file "BTN A" with the script acting on the dialog.
    void heading(const std::function<void(Heading *)> &act)
    {
        e.setJoystick("BTN A");
        // Position 5 is the end of "BTN A", so the block goes after it, on a new line.
        e.ed->JoystickText->setSelStart(5);
        e.dialogs.answer(ScriptedDialogs::DialogScript([act](QDialog *d) {
            act(static_cast<Heading *>(d));
            return 0;
        }));
        e.ed->mnuInsertHeading_Click();
    }
};

// The expected block: a rule of "Rem " and the heading's length plus 20 dashes, the heading
// indented by ten blanks, then the rule again, each line ending in CRLF. For "FCR" each rule is
// "Rem " and 23 dashes.
QString block(const QString &heading)
{
    const QString rule = "Rem " + QString(heading.size() + 20, u'-');
    return rule + "\r\nRem " + QString(10, u' ') + heading + "\r\n" + rule + "\r\n";
}
}

TEST(HeadingDialog, OkReturnsThePickedOrTypedHeadingExactly)
{
    HeadingFixture h;
    struct Case {
        const char *what;
        std::function<void(Heading *)> act;
        QString result;
    };
    const Case cases[] = {
        {"untouched", [](Heading *d) { d->Command1_0->click(); }, "Aircraft Control"},
        {"picked", [](Heading *d) { d->Combo1->setCurrentIndex(d->Combo1->findText("FCR")); d->Command1_0->click(); },
         "FCR"},
        {"typed with blanks", [](Heading *d) { d->Combo1->setEditText("  My views  "); d->Command1_0->click(); },
         "  My views  "},
    };
    for (const Case &c : cases) {
        h.heading(c.act);
        EXPECT_EQ(app().dialogs.DialogText, c.result) << c.what;
        EXPECT_EQ(h.e.ed->JoystickText->Text(), "BTN A\r\n" + block(c.result)) << c.what;
        // Each line in the comment colour, the line breaks black.
        QString lineColours;
        for (const QString &line : block(c.result).split("\r\n", Qt::SkipEmptyParts))
            lineColours += QString(line.size(), u'C') + "..";
        // Seven dots cover "BTN A" and its CRLF; then each block line gives one C per character
        // and two dots for its CRLF.
        EXPECT_EQ(colours(h.e.ed->JoystickText), "......." + lineColours) << c.what;
        // After OK the dialog is gone, not just hidden.
        EXPECT_EQ(ToolWindows::existing(ToolId::HeadingDialog), nullptr) << c.what;
        h.e.ed->mnuEditUndo_Click(); // one undo step takes the whole block away
        EXPECT_EQ(h.e.ed->JoystickText->Text(), "BTN A") << c.what;
    }
}

TEST(HeadingDialog, EmptyTextCancelAndCloseBoxInsertNothing)
{
    HeadingFixture h;
    const std::function<void(Heading *)> ways[] = {
        [](Heading *d) { d->Combo1->setEditText(""); d->Command1_0->click(); },
        [](Heading *d) { d->Command1_1->click(); },
        [](Heading *d) { d->close(); },
    };
    for (const auto &act : ways) {
        h.heading(act);
        // Each of the three ways leaves DialogText empty.
        EXPECT_EQ(app().dialogs.DialogText, "");
        EXPECT_EQ(h.e.ed->JoystickText->Text(), "BTN A");
        EXPECT_EQ(app().JoystickFile.state, FileState::Saved);
    }
}

TEST(HeadingDialog, OpensWithTheCatalogueEscDoesNotCloseEnterIsOk)
{
    HeadingFixture h;
    h.heading([](Heading *d) {
        QStringList items;
        for (int i = 0; i < d->Combo1->count(); ++i)
            items << d->Combo1->itemText(i);
        EXPECT_EQ(items, HeadingCatalogue::entries());
        EXPECT_EQ(d->Combo1->currentText(), "Aircraft Control");
        EXPECT_EQ(d->windowTitle(), " Insert heading");
        d->show();
        d->Combo1->setEditText("Typed once");
        // Esc in the edit line and Esc on the dialog both leave it open, with DialogText still
        // empty.
        QTest::keyClick(d->Combo1->lineEdit(), Qt::Key_Escape);
        QTest::keyClick(d, Qt::Key_Escape);
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(app().dialogs.DialogText, "");
        // Return in the edit line acts as OK and takes the typed text.
        QTest::keyClick(d->Combo1->lineEdit(), Qt::Key_Return);
    });
    EXPECT_EQ(app().dialogs.DialogText, "Typed once");
    EXPECT_EQ(h.e.ed->JoystickText->Text(), "BTN A\r\n" + block("Typed once"));
    // A typed heading is neither kept nor added: the next opening shows the first entry again.
    h.heading([](Heading *d) {
        EXPECT_EQ(d->Combo1->currentText(), "Aircraft Control");
        EXPECT_EQ(d->Combo1->findText("Typed once"), -1);
        d->Command1_1->click();
    });
}
