/*
 * Tests the title block rules as pure functions: centring, the hardware text and whole blocks. It
 * also tests the Title dialog, opened modally from the editor's menu and modelessly through
 * ToolWindows. TitleFixture loads an editor, registers the dialog's factory, pins the dialog's
 * clock to a fixed date and turns on inserting with colour. Its destructor unloads the dialog,
 * runs pending deletions and restores the clock. Modal runs are scripted with DialogScript
 * callbacks that fill boxes and press Command1, which inserts, or Command2, which cancels.
 * flushDeletes follows each run so a closed dialog is really gone before ToolWindows::existing is
 * checked.
 */
#include "templates/TitleDialog.h"

#include "app/ToolWindows.h"
#include "editor/EditorInsertSupport.h"
#include "platform/widgets/RichTextBox.h"
#include "templates/rules/TitleBlock.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace insert_test;

namespace {
// The border line that opens and closes every block: "Rem " and 48 '#'.
const QString kHash = "Rem " + QString(48, u'#');

QString blanks(int n)
{
    return QString(n, u' ');
}

// The letters of EditorInsertSupport for what the pieces insert: texts in the comment colour (or
// black), line breaks black.
QString expectedColours(const Documents::InsertPieces &pieces, bool colour)
{
    QString out;
    for (const auto &p : pieces) {
        // Each line break stands for CRLF, hence two letters; coloured pieces give one letter per
        // character, and other kinds add nothing.
        if (p.kind == Documents::InsertPiece::LineBreak)
            out += "..";
        else if (p.kind == Documents::InsertPiece::Coloured)
            out += QString(p.text.size(), colour ? u'C' : u'.');
    }
    return out;
}

ToolRequest modeless()
{
    ToolRequest r;
    r.page = 1;
    return r;
}

// Runs only the deferred deletions that are queued, so windows that were closed and released are
// destroyed before the next check.
void flushDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

struct TitleFixture {
    LoadedEditor e;
    TitleFixture()
    {
        ToolWindows::setFactory(ToolId::TitleDialog, [] { return new Title; });
        // With the clock fixed, the date box always holds 13 December 1998 in the locale's long
        // format; longDate() builds the same text for comparisons.
        Title::clock() = [] { return QDate(1998, 12, 13); };
        app().colours.InsertWithColour = 1;
    }
    ~TitleFixture()
    {
        ToolWindows::unload(ToolId::TitleDialog);
        flushDeletes();
        Mum::instance()->hide(); // before the fixture deletes it
        Title::clock() = [] { return QDate::currentDate(); };
    }
    static QString longDate() { return QLocale().toString(QDate(1998, 12, 13), QLocale::LongFormat); }
};
}

// The table follows half of (52 − length) rounded to the even neighbour, with no blanks at all
// from 46 characters on. For example, 5 gives 23.5, which becomes 24; 7 gives 22.5, which becomes
// 22; 45 gives 3.5, which becomes 4.
TEST(TitleBlockRules, CentringHalvesGoToTheEvenNeighbourAndLongTextsGetNoBlanks)
{
    struct Case {
        int length;
        int blanks;
    };
    const Case cases[] = {{0, 26}, {1, 26}, {2, 25}, {3, 24}, {5, 24}, {7, 22}, {15, 18}, {43, 4},
                          {44, 4}, {45, 4}, {46, 0}, {47, 0}, {80, 0}};
    for (const Case &c : cases) {
        const QString s(c.length, u'x');
        EXPECT_EQ(TitleBlock::centred(s), "Rem " + blanks(c.blanks) + s) << c.length;
    }
    // A line break carried by a comment line counts as two characters: 44 + 2 reaches the cut-off.
    const QString withBreak = QString(44, u'x') + "\r\n";
    EXPECT_EQ(TitleBlock::centred(withBreak), "Rem " + withBreak);
}

// Each index runs from -1 to one past its table, so an out-of-range value on any axis must add
// nothing, e.g. {5, -1, 3} gives "". Entries in range are joined in joystick, throttle, rudder
// order.
TEST(TitleBlockRules, HardwareTextForEveryCombination)
{
    const char *joysticks[] = {"F22 Pro", "F-16 FLCS", "P FCS", "Top Gun", "FCS"};
    const char *throttles[] = {", no throttle", ", TQS", ", WCS MkII", ", WCS"};
    const char *rudders[] = {", no rudders.", ", Elite rudders.", ", RCS."};
    for (int j = -1; j <= 5; ++j)
        for (int t = -1; t <= 4; ++t)
            for (int r = -1; r <= 3; ++r) {
                QString expected;
                if (j >= 0 && j < 5)
                    expected += joysticks[j];
                if (t >= 0 && t < 4)
                    expected += throttles[t];
                if (r >= 0 && r < 3)
                    expected += rudders[r];
                EXPECT_EQ(TitleBlock::hardwareText({j, t, r}), expected) << j << t << r;
            }
    // One combination is written out literally so the check does not lean only on the tables
    // above.
    EXPECT_EQ(TitleBlock::hardwareText({0, 1, 0}), "F22 Pro, TQS, no rudders.");
}

// Each head line is centred by the same rule. "mygame.f22 for F22 ADF" has 22 characters, giving
// (52 − 22)/2 = 15 blanks, and the 42-character hardware line gives 5. Comment lines that carry a
// CRLF count it as two characters: "Hat 1\r\n" is 7, giving 22.5, which becomes 22, while the
// final "Hat 1 is the view hat" has 21, giving 15.5, which becomes 16. A trailing Enter leaves an
// empty last line with 26 blanks.
TEST(TitleBlockRules, WholeBlocks)
{
    TitleBlock::Fields f{"mygame.f22", "F22 ADF", "User unknown", "Sunday, 13 December 1998",
                         "F22 Pro, TQS, no rudders.", {}};
    const QString head = kHash + "\r\nRem\r\n" + "Rem " + blanks(15) + "mygame.f22 for F22 ADF\r\nRem\r\n" + "Rem "
                       + blanks(18) + "by User unknown\r\nRem\r\n" + "Rem " + blanks(6)
                       + "last modified: Sunday, 13 December 1998\r\nRem\r\n" + "Rem " + blanks(5)
                       + "For: F22 Pro, TQS, no rudders. combination\r\nRem\r\n" + kHash + "\r\n";
    struct Case {
        const char *what;
        QString comments;
        QString tail;
    };
    const Case cases[] = {
        {"no comments", "", "\r\n"},
        {"two comment lines", "Layout for carrier landings\r\nHat 1 is the view hat",
         "Rem " + blanks(12) + "Layout for carrier landings\r\n" + "Rem " + blanks(16) + "Hat 1 is the view hat\r\n"
             + "Rem\r\n" + kHash + "\r\n\r\n"},
        {"ending with Enter", "Hat 1\r\n",
         "Rem " + blanks(22) + "Hat 1\r\n" + "Rem " + blanks(26) + "\r\nRem\r\n" + kHash + "\r\n\r\n"},
        {"an empty line between", "a\r\n\r\nb",
         "Rem " + blanks(24) + "a\r\n" + "Rem " + blanks(25) + "\r\n" + "Rem " + blanks(26) + "b\r\nRem\r\n" + kHash
             + "\r\n\r\n"},
        {"a long comment", QString(46, u'c'), "Rem " + QString(46, u'c') + "\r\nRem\r\n" + kHash + "\r\n\r\n"},
    };
    for (const Case &c : cases) {
        f.comments = c.comments;
        EXPECT_EQ(TitleBlock::text(f).toStdString(), (head + c.tail).toStdString()) << c.what;
    }
    // The file name line at the cut-off: 45 characters get 4 blanks, 46 and 47 none.
    for (int length : {45, 46, 47}) {
        // Five characters are taken off because " for " is added and the game is empty, so the
        // centred line is exactly length characters long.
        f.fileName = QString(length - 5, u'n');
        f.game = QString();
        // Piece 0 is the border and piece 1 is "Rem", so index 2 is the file name line.
        const QString line = TitleBlock::text(f).split("\r\n").at(2);
        EXPECT_EQ(line, "Rem " + blanks(length == 45 ? 4 : 0) + f.fileName + " for ") << length;
    }
}

// The script records the five boxes as the dialog filled them, then sets the game and the comments
// and presses Command1. It expects the defaults "eg. F22 ADF" and "User unknown", the pinned date,
// and the hardware text built from app().hardware.
TEST(TitleDialog, ModalFromTheEditorFillsItsBoxesAndInsertsTheBlockAtTheStart)
{
    TitleFixture t;
    app().hardware = {Joystick::F16FLCS, Throttle::WCS, Rudders::Elite};
    t.e.setJoystick("BTN A\r\n", "mygame.f22");
    // The caret sits mid-text, yet the block goes at the start (433) and the caret ends just after
    // it (435).
    t.e.ed->JoystickText->setSelStart(5);
    // The undo count is recorded to show that the insert adds exactly one entry, which the undo at
    // 439 removes whole.
    const qsizetype entries = t.e.ed->JoystickUndo.count();
    TitleBlock::Fields seen;
    t.e.dialogs.answer(ScriptedDialogs::DialogScript([&](QDialog *d) {
        auto *title = static_cast<Title *>(d);
        seen = {title->Text1->text(), title->Text2->text(), title->Text3->text(), title->Text4->text(),
                title->Text5->text(), {}};
        title->Text2->setText("F22 ADF");
        title->RichTextBox1->setText("Layout for carrier landings\r\nHat 1 is the view hat");
        title->Command1->click();
        return 1;
    }));
    t.e.ed->mnuInsertTitle_Click();
    flushDeletes();
    EXPECT_EQ(seen.fileName, "mygame.f22");
    EXPECT_EQ(seen.game, "eg. F22 ADF");
    EXPECT_EQ(seen.name, "User unknown");
    EXPECT_EQ(seen.date, TitleFixture::longDate());
    EXPECT_EQ(seen.hardware, "F-16 FLCS, WCS, Elite rudders.");

    const TitleBlock::Fields f{"mygame.f22", "F22 ADF", "User unknown", TitleFixture::longDate(),
                               "F-16 FLCS, WCS, Elite rudders.", "Layout for carrier landings\r\nHat 1 is the view hat"};
    RichTextBox *box = t.e.ed->JoystickText;
    const QString block = TitleBlock::text(f);
    EXPECT_EQ(box->Text(), block + "BTN A\r\n");
    // The block's letters come from its pieces in the comment colour; seven '.' follow for "BTN
    // A\r\n", left black.
    EXPECT_EQ(colours(box), expectedColours(TitleBlock::pieces(f, 1), true) + ".......");
    EXPECT_EQ(box->SelStart(), block.size());
    EXPECT_EQ(app().JoystickFile.state, FileState::Changed);
    EXPECT_EQ(t.e.ed->JoystickUndo.count(), entries + 1);
    EXPECT_EQ(ToolWindows::existing(ToolId::TitleDialog), nullptr);
    t.e.ed->mnuEditUndo_Click();
    EXPECT_EQ(box->Text(), "BTN A\r\n");
}

// With colouring off, every character of the block is black, and selecting tab 2 sends it into the
// macro text, whose file name appears in the block; the joystick text is left untouched.
TEST(TitleDialog, WithoutColouringTheBlockIsBlackAndGoesIntoTheSelectedMacroFile)
{
    TitleFixture t;
    app().colours.InsertWithColour = 0;
    t.e.setJoystick("BTN A", "mygame.f22");
    t.e.setMacro("Gear = g", "mygame.m22");
    t.e.ed->selectTab(2);
    t.e.dialogs.answer(ScriptedDialogs::DialogScript([](QDialog *d) {
        static_cast<Title *>(d)->Command1->click();
        return 1;
    }));
    t.e.ed->mnuInsertTitle_Click();
    flushDeletes();
    const QString text = t.e.ed->MacroText->Text();
    // The block ends with an empty line before the existing macro text.
    ASSERT_TRUE(text.endsWith("\r\n\r\nGear = g"));
    EXPECT_TRUE(text.contains("mygame.m22 for eg. F22 ADF"));
    EXPECT_EQ(colours(t.e.ed->MacroText), QString(text.size(), u'.'));
    EXPECT_EQ(t.e.ed->JoystickText->Text(), "BTN A");
}

// Cancel with the name untouched must leave the ini byte for byte as it was. Cancel after a name
// change stores the name in options and in the ini. The next run shows the stored name, clears it
// and uses the close box, and the run after that shows it empty, not "User unknown".
TEST(TitleDialog, CancelSavesAChangedNameAndWritesNothingWhenUnchanged)
{
    TitleFixture t;
    t.e.setJoystick("BTN A", "mygame.f22");
    const QByteArray before = readBytes(app().paths.IniFilePath);
    t.e.dialogs.answer(ScriptedDialogs::DialogScript([](QDialog *d) {
        static_cast<Title *>(d)->Command2->click();
        return 0;
    }));
    t.e.ed->mnuInsertTitle_Click();
    flushDeletes();
    EXPECT_EQ(readBytes(app().paths.IniFilePath), before);

    t.e.dialogs.answer(ScriptedDialogs::DialogScript([](QDialog *d) {
        auto *title = static_cast<Title *>(d);
        title->Text3->setText("Jo Bloggs");
        title->Command2->click();
        return 0;
    }));
    t.e.ed->mnuInsertTitle_Click();
    flushDeletes();
    EXPECT_EQ(t.e.ed->JoystickText->Text(), "BTN A");
    EXPECT_EQ(app().options.ValidUser, "Jo Bloggs");
    EXPECT_TRUE(readBytes(app().paths.IniFilePath).contains("ValidUser=Jo Bloggs"));

    // The next opening reads the saved name; an empty stored name stays empty.
    QString shown;
    t.e.dialogs.answer(ScriptedDialogs::DialogScript([&](QDialog *d) {
        auto *title = static_cast<Title *>(d);
        shown = title->Text3->text();
        title->Text3->clear();
        title->close(); // the close box saves a changed name too
        return 0;
    }));
    t.e.ed->mnuInsertTitle_Click();
    flushDeletes();
    EXPECT_EQ(shown, "Jo Bloggs");
    t.e.dialogs.answer(ScriptedDialogs::DialogScript([&](QDialog *d) {
        shown = static_cast<Title *>(d)->Text3->text();
        return 0;
    }));
    t.e.ed->mnuInsertTitle_Click();
    flushDeletes();
    EXPECT_EQ(shown, "");
    EXPECT_EQ(t.e.ed->JoystickText->Text(), "BTN A");
}

// A second open request reactivates the same window and refills the file name, now the macro
// file's because tab 2 is selected. It also refills the date from the new clock and the hardware,
// overwriting even the typed date. The game and the comment that were typed are kept.
TEST(TitleDialog, ModelessActivationRefillsNameDateAndHardwareButKeepsWhatWasTyped)
{
    TitleFixture t;
    t.e.setJoystick("BTN A", "first.f22");
    t.e.setMacro("", "first.m22");
    ToolWindows::open(ToolId::TitleDialog, modeless());
    auto *title = dynamic_cast<Title *>(ToolWindows::existing(ToolId::TitleDialog));
    ASSERT_NE(title, nullptr);
    EXPECT_TRUE(title->isVisible());
    EXPECT_EQ(t.e.dialogs.asked().size(), 0); // not run as a modal dialog
    title->Text2->setText("Falcon 4");
    title->RichTextBox1->setText("my comment");
    title->Text4->setText("typed date");

    t.e.ed->selectTab(2);
    app().hardware = {Joystick::FCS, Throttle::None, Rudders::RCS};
    Title::clock() = [] { return QDate(2001, 2, 3); };
    ToolWindows::open(ToolId::TitleDialog, modeless()); // a second request: the same dialog, activated
    EXPECT_EQ(ToolWindows::existing(ToolId::TitleDialog), title);
    EXPECT_EQ(title->Text1->text(), "first.m22");
    EXPECT_EQ(title->Text4->text(), QLocale().toString(QDate(2001, 2, 3), QLocale::LongFormat));
    EXPECT_EQ(title->Text5->text(), "FCS, no throttle, RCS.");
    EXPECT_EQ(title->Text2->text(), "Falcon 4");
    EXPECT_EQ(title->RichTextBox1->Text(), "my comment");

    // The Editor's unload closes it as Cancel does: nothing inserted.
    t.e.ed->Form_Unload();
    flushDeletes();
    EXPECT_EQ(ToolWindows::existing(ToolId::TitleDialog), nullptr);
    EXPECT_EQ(t.e.ed->JoystickText->Text(), "BTN A");
    EXPECT_EQ(t.e.ed->MacroText->Text(), "");
}

// Pressing OK inserts into the tab selected at that moment, the macro tab, while the block keeps
// the file name that was filled when the dialog opened.
TEST(TitleDialog, ModelessOkInsertsIntoTheTabSelectedWhenOkIsPressed)
{
    TitleFixture t;
    t.e.setJoystick("BTN A", "first.f22");
    t.e.setMacro("Gear = g", "first.m22");
    ToolWindows::open(ToolId::TitleDialog, modeless());
    auto *title = dynamic_cast<Title *>(ToolWindows::existing(ToolId::TitleDialog));
    ASSERT_NE(title, nullptr);
    t.e.ed->selectTab(2);
    title->Command1->click();
    flushDeletes();
    EXPECT_EQ(ToolWindows::existing(ToolId::TitleDialog), nullptr);
    EXPECT_TRUE(t.e.ed->MacroText->Text().startsWith(kHash + "\r\nRem\r\n"));
    EXPECT_TRUE(t.e.ed->MacroText->Text().contains("first.f22 for eg. F22 ADF")); // the name shown when it opened
    EXPECT_EQ(t.e.ed->JoystickText->Text(), "BTN A");
}

// Focusing a box selects all of its text. Escape leaves the dialog registered and visible even
// after deferred deletions are run, so it did not close.
TEST(TitleDialog, BoxesSelectTheirWholeTextOnFocusAndEscDoesNotClose)
{
    TitleFixture t;
    ToolWindows::open(ToolId::TitleDialog, modeless());
    auto *title = dynamic_cast<Title *>(ToolWindows::existing(ToolId::TitleDialog));
    ASSERT_NE(title, nullptr);
    title->activateWindow();
    (void)QTest::qWaitForWindowActive(title);
    title->Text2->setFocus();
    EXPECT_EQ(title->Text2->selectedText(), title->Text2->text());
    QTest::keyClick(title->Text2, Qt::Key_Escape);
    flushDeletes();
    EXPECT_EQ(ToolWindows::existing(ToolId::TitleDialog), title);
    EXPECT_TRUE(title->isVisible());
}
