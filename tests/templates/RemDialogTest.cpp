/*
 * Drives the Rem dialog through the editor's insert-Rem command, with a scripted answer standing
 * in for the user, then checks the joystick text, its colour string, the AddCRtoREM line in the
 * ini file and the option in memory. RemFixture's constructor registers the dialog factory and
 * turns on colour insertion, so each test builds one fixture before calling remark. remark puts
 * the caret at the end of "BTN A", then queues the script, then clicks the menu; the script has to
 * be queued before the click because the dialog opens during it. storedOption reads the ini bytes
 * back to show what reached the disk.
 */
#include "templates/RemDialog.h"

#include "app/ToolWindows.h"
#include "editor/EditorInsertSupport.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace insert_test;

namespace {
struct RemFixture {
    LoadedEditor e;
    RemFixture()
    {
        ToolWindows::setFactory(ToolId::RemDialog, [] { return new SingleTextForm; });
        // With colour insertion on, the inserted text gets its own colour run, which the C marks
        // in the first test's colour strings show.
        app().colours.InsertWithColour = 1;
    }
    ~RemFixture()
    {
        // Destroys widgets queued by deleteLater, such as closed dialogs, while the editor they
        // belong to still exists.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Mum::instance()->hide(); // before the fixture deletes it
    }

    // One F6 on the joystick file "BTN A" with the script acting on the dialog.
    void remark(const std::function<void(SingleTextForm *)> &act)
    {
        setJoystickAtEnd("BTN A");
        e.dialogs.answer(ScriptedDialogs::DialogScript([act](QDialog *d) {
            act(static_cast<SingleTextForm *>(d));
            return 0;
        }));
        e.ed->mnuInsertRemStatement_Click();
    }
    void setJoystickAtEnd(const QString &text)
    {
        e.setJoystick(text);
        // Puts the caret after the last character, so the Rem text is appended: for "BTN A"
        // SelStart is 5.
        e.ed->JoystickText->setSelStart(text.size());
    }
    QByteArray storedOption() const
    {
        const QByteArray ini = readBytes(app().paths.IniFilePath);
        const qsizetype at = ini.indexOf("AddCRtoREM=");
        // Returns the ini line from the key up to the next CRLF, e.g. "AddCRtoREM= 1", or an empty
        // array when the key is absent.
        return at < 0 ? QByteArray() : ini.mid(at, ini.indexOf("\r\n", at) - at);
    }
};
}

TEST(RemDialog, OkReturnsTheTextAndABlankAndTheEditorInsertsItAsOneStep)
{
    RemFixture r;
    struct Case {
        const char *what;
        QString typed;
        bool addCr;
        QString text;
        QString colours;
        QByteArray stored;
    };
    // Each expected text is "BTN A", " Rem ", the typed text and a blank, plus CRLF when the box
    // is checked. For "check hat 2" that is 17 characters, each marked C from index 5, and the
    // CRLF shows as two dots.
    const Case cases[] = {
        {"text with line break", "check hat 2", true, "BTN A Rem check hat 2 \r\n", ".....CCCCCCCCCCCCCCCCC..",
         "AddCRtoREM= 1"},
        {"empty box", "", true, "BTN A Rem  \r\n", ".....CCCCCC..", "AddCRtoREM= 1"},
        {"box cleared: no line break", "gear", false, "BTN A Rem gear ", ".....CCCCCCCCCC", "AddCRtoREM= 0"},
    };
    // All cases share one fixture, so each opening comes after the previous case's undo.
    for (const Case &c : cases) {
        r.remark([&](SingleTextForm *f) {
            EXPECT_EQ(f->RichTextBox1->text(), "") << c.what; // every opening starts empty
            f->RichTextBox1->setText(c.typed);
            f->CheckAddCR->setChecked(c.addCr);
            f->Command1->click();
        });
        EXPECT_EQ(r.e.ed->JoystickText->Text(), c.text) << c.what;
        EXPECT_EQ(colours(r.e.ed->JoystickText), c.colours) << c.what;
        EXPECT_EQ(r.storedOption(), c.stored) << c.what;
        EXPECT_EQ(app().options.AddCRtoREM, c.addCr ? 1 : 0) << c.what;
        r.e.ed->mnuEditUndo_Click(); // one undo step, line break included
        EXPECT_EQ(r.e.ed->JoystickText->Text(), "BTN A") << c.what;
    }
    // The stored option is the box's state at the next opening, also in a later run.
    GetOptions();
    // GetOptions rereads the options from the ini file, so this 0 comes from disk and was left by
    // the last case.
    EXPECT_EQ(app().options.AddCRtoREM, 0);
    bool checked = true;
    r.remark([&](SingleTextForm *f) {
        checked = f->CheckAddCR->isChecked();
        f->Command2->click();
    });
    // The last case unchecked the box, so the next opening shows it unchecked; Command2 closes the
    // dialog without inserting.
    EXPECT_FALSE(checked);
}

TEST(RemDialog, CancelStoresTheOptionButInsertsNothingAndTheCloseBoxStoresNothing)
{
    RemFixture r;
    r.remark([](SingleTextForm *f) {
        f->RichTextBox1->setText("ignored");
        f->CheckAddCR->setChecked(false);
        f->Command2->click();
    });
    EXPECT_EQ(r.e.ed->JoystickText->Text(), "BTN A");
    // Cancel leaves DialogText empty, while OK would hold the typed text plus a blank.
    EXPECT_EQ(app().dialogs.DialogText, "");
    // Cancel still writes the check box state to the ini file.
    EXPECT_EQ(r.storedOption(), "AddCRtoREM= 0");

    r.remark([](SingleTextForm *f) {
        f->RichTextBox1->setText("ignored");
        f->CheckAddCR->setChecked(true);
        // Closes the dialog through the window itself rather than through a button.
        f->close();
    });
    EXPECT_EQ(r.e.ed->JoystickText->Text(), "BTN A");
    // The box checked before close() is not kept: both the option and the ini stay at 0.
    EXPECT_EQ(app().options.AddCRtoREM, 0);
    EXPECT_EQ(r.storedOption(), "AddCRtoREM= 0");
    // The closed dialog is no longer held by the tool window registry.
    EXPECT_EQ(ToolWindows::existing(ToolId::RemDialog), nullptr);
}

TEST(RemDialog, EnterIsOkAndEscDoesNotClose)
{
    RemFixture r;
    r.remark([](SingleTextForm *f) {
        f->show();
        f->RichTextBox1->setText("flaps");
        QTest::keyClick(f->RichTextBox1, Qt::Key_Escape);
        EXPECT_TRUE(f->isVisible());
        EXPECT_EQ(app().dialogs.DialogText, "");
        // Return acts as OK, so DialogText becomes the typed text plus a blank: "flaps ".
        QTest::keyClick(f->RichTextBox1, Qt::Key_Return);
    });
    EXPECT_EQ(app().dialogs.DialogText, "flaps ");
    EXPECT_EQ(r.e.ed->JoystickText->Text(), "BTN A Rem flaps \r\n");
}
