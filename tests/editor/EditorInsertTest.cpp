/*
 * Checks how the editor inserts a statement piece by piece. BeginColInsert and EndColInsert
 * bracket coloured strings, black operands and line breaks, each placed at the caret of the
 * selected tab's box. Afterwards the file is Changed, insertionPoint follows the caret and the
 * focus is back in the box. AddSpaceToColouredText and CheckAtLineBeginning look at the text
 * before the caret: the first decides whether a piece gets a leading blank, the second whether a
 * new line is opened first.
 */
#include "editor/Editor.h"

#include "EditorInsertSupport.h"

#include <QApplication>
#include <gtest/gtest.h>

using namespace insert_test;

namespace {

// The pieces a Composer statement button puts in: a coloured keyword starting a line, a black
// operand, and a closing line break.
void insertStatement(Editor *ed, const QString &keyword, const QString &operand)
{
    // Only keywords starting with BTN get the line-start check.
    ed->BeginColInsert();
    if (keyword.startsWith(QLatin1String("BTN")))
        ed->CheckAtLineBeginning();
    ed->InsertColouredString(ed->AddSpaceToColouredText(keyword), app().colours.BTNColour);
    ed->InsertBlackText(operand);
    ed->InsertCarriageReturn();
    ed->EndColInsert();
}

} // namespace

TEST(EditorInsert, AStatementGoesInPieceByPieceAsOneUndoStepWithTheFocusBack)
{
    LoadedEditor e;
    e.setJoystick("USE x\r\nBTN S1");
    RichTextBox *box = e.ed->JoystickText;
    // Caret 4 is inside "USE x", so the check keeps that line whole and opens an empty line after
    // its break. "BTN S2", " KEY" and a CRLF then go in from 7, leaving the caret at 7 + 6 + 4 + 2
    // = 19.
    box->setSelStart(4); // in the middle of the first line
    const qsizetype entries = e.ed->JoystickUndo.count();

    insertStatement(e.ed, "BTN S2", "KEY");

    EXPECT_EQ(box->Text(), "USE x\r\nBTN S2 KEY\r\n\r\nBTN S1");
    // Only the inserted keyword is coloured; the operand, the breaks and the old "BTN S1" stay
    // black.
    EXPECT_EQ(colours(box), ".......BBBBBB..............");
    EXPECT_EQ(box->SelStart(), 19);
    EXPECT_EQ(box->SelLength(), 0);
    EXPECT_EQ(app().JoystickFile.insertionPoint, 19);
    EXPECT_EQ(app().JoystickFile.state, FileState::Changed);
    EXPECT_FALSE(app().IsEditingByProgram);
    EXPECT_EQ(QApplication::focusWidget(), box);
    // Text typed next is black in the editor font.
    EXPECT_EQ(box->SelColor(), QColor(Qt::black));
    EXPECT_EQ(box->SelFontName(), app().colours.TextFontName);

    // All the pieces make one new entry; entry 2 holds the text from before, so one undo restores
    // it.
    ASSERT_EQ(e.ed->JoystickUndo.count(), entries + 1);
    EXPECT_EQ(e.ed->JoystickUndo.entry(2)->snapshot.text(), "USE x\r\nBTN S1");
    e.ed->mnuEditUndo_Click();
    EXPECT_EQ(box->Text(), "USE x\r\nBTN S1");
}

TEST(EditorInsert, AnInsertionAfterTypingOpensItsOwnUndoStep)
{
    LoadedEditor e;
    e.setJoystick("BTN S1");
    e.ed->JoystickText->setSelStart(6);
    // A key has just left the flag at 0, as typing inside a word does.
    app().JoystickFile.newUndoPending = false;
    const qsizetype entries = e.ed->JoystickUndo.count();
    e.ed->BeginColInsert();
    e.ed->InsertColouredString(QStringLiteral(" /P"), app().colours.SlashColour);
    e.ed->EndColInsert();
    // The insertion still opens a new entry: entry 1 holds the new text and entry 2 the old.
    ASSERT_EQ(e.ed->JoystickUndo.count(), entries + 1);
    EXPECT_EQ(e.ed->JoystickUndo.entry(1)->snapshot.text(), "BTN S1 /P");
    EXPECT_EQ(e.ed->JoystickUndo.entry(2)->snapshot.text(), "BTN S1");
}

TEST(EditorInsert, BlankRuleLooksAtTheCharacterBeforeTheCaret)
{
    LoadedEditor e;
    struct Case {
        const char *text;
        qsizetype caret;
        const char *result;
    };
    // No blank at position 0, after a blank or at a line start; a tab or a letter before the caret
    // gets one.
    const Case cases[] = {
        {"", 0, "X"},         // empty document
        {"ab", 0, "X"},       // position 0
        {"a ", 2, "X"},       // after a blank
        {"a\r\nb", 3, "X"},   // start of a line
        {"a\t", 2, " X"},     // a tab gets the blank
        {"USE", 3, " X"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        e.setJoystick(c.text);
        e.ed->JoystickText->setSelStart(c.caret);
        EXPECT_EQ(e.ed->AddSpaceToColouredText(QStringLiteral("X")), c.result);
    }
    // "USE " in colour, then black text: no blank between them.
    e.setJoystick("");
    e.ed->BeginColInsert();
    // The keyword ends in a blank, so InsertBlackText adds none, and that blank takes the
    // miscellaneous colour.
    e.ed->InsertColouredString(e.ed->AddSpaceToColouredText(QStringLiteral("USE ")), app().colours.MiscellaneousColour);
    e.ed->InsertBlackText(QStringLiteral("TQS"));
    e.ed->EndColInsert();
    EXPECT_EQ(e.ed->JoystickText->Text(), "USE TQS");
    EXPECT_EQ(colours(e.ed->JoystickText), "MMMM...");
    // Afterwards the swatch reads 0, black.
    EXPECT_EQ(Mum::instance()->Picture1->backColor(), 0);
}

TEST(EditorInsert, CheckAtLineBeginningStartsANewLineOnlyAfterText)
{
    LoadedEditor e;
    struct Case {
        const char *text;
        qsizetype caret;
        const char *result;
        qsizetype caretAfter;
        const char *lineNo; // panel 3 afterwards
    };
    // A line with text gets a new line after its break; an empty line or an empty document is left
    // alone; a last line without a break gets one. Panel 3 shows the line number only when a break
    // was made.
    const Case cases[] = {
        {"BTN S1 /P a\r\nx", 5, "BTN S1 /P a\r\n\r\nx", 13, "Line no: 2"}, // the line stays whole
        {"a\r\n\r\nb", 3, "a\r\n\r\nb", 3, "-"},                          // empty line
        {"a\r\n", 3, "a\r\n", 3, "-"},                                    // empty last line
        {"a\r\nb", 4, "a\r\nb\r\n", 6, "Line no: 3"},                     // one character, no break
        {"", 0, "", 0, "-"},                                              // empty document
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        e.setJoystick(c.text);
        e.ed->JoystickText->setSelStart(c.caret);
        Mum::instance()->StatusBar->setPanelText(3, QStringLiteral("-"));
        e.ed->BeginColInsert();
        e.ed->CheckAtLineBeginning();
        EXPECT_EQ(e.ed->JoystickText->Text(), c.result);
        EXPECT_EQ(e.ed->JoystickText->SelStart(), c.caretAfter);
        EXPECT_EQ(Mum::instance()->StatusBar->panelText(3), c.lineNo);
        e.ed->EndColInsert();
    }
    // With a selection nothing happens.
    e.setJoystick("BTN S1");
    e.ed->JoystickText->setSelection(0, 3);
    e.ed->CheckAtLineBeginning();
    EXPECT_EQ(e.ed->JoystickText->Text(), "BTN S1");

    // In the macro file the line number stays as it was.
    e.ed->selectTab(2);
    e.ed->MacroText->setText(QStringLiteral("m1=a"));
    e.ed->MacroText->setSelStart(2);
    Mum::instance()->StatusBar->setPanelText(3, QStringLiteral("-"));
    e.ed->CheckAtLineBeginning();
    // The break is added in the macro file too, but panel 3 keeps its text.
    EXPECT_EQ(e.ed->MacroText->Text(), "m1=a\r\n");
    EXPECT_EQ(Mum::instance()->StatusBar->panelText(3), "-");
}

TEST(EditorInsert, PiecesGoInFrontOfASelectionAndIntoTheSelectedTab)
{
    LoadedEditor e;
    e.setJoystick("BTN S1 a");
    e.ed->JoystickText->setSelection(7, 1);
    e.ed->BeginColInsert();
    // The piece goes in front of the selected "a", which stays in the text.
    e.ed->InsertColouredString(QStringLiteral("/P "), app().colours.SlashColour);
    EXPECT_EQ(e.ed->JoystickText->Text(), "BTN S1 /P a");
    // An empty piece inserts nothing; the remembered point follows the caret.
    e.ed->JoystickText->setSelStart(3);
    e.ed->InsertColouredString(QString(), app().colours.SlashColour);
    EXPECT_EQ(e.ed->JoystickText->Text(), "BTN S1 /P a");
    EXPECT_EQ(app().JoystickFile.insertionPoint, 3);
    EXPECT_EQ(e.ed->JoystickText->SelColor(), QColor(Qt::black));
    e.ed->EndColInsert();

    e.ed->selectTab(2);
    e.ed->MacroText->setText(QStringLiteral("m1="));
    e.ed->MacroText->setSelStart(3);
    e.ed->BeginColInsert();
    e.ed->InsertBlackText(QStringLiteral("DLY(60)"));
    e.ed->EndColInsert();
    // InsertBlackText puts a blank after "=", and insertionPoint ends at 11, the end of "m1=
    // DLY(60)".
    EXPECT_EQ(e.ed->MacroText->Text(), "m1= DLY(60)");
    EXPECT_EQ(app().MacroFile.insertionPoint, 11);
    EXPECT_EQ(e.ed->JoystickText->Text(), "BTN S1 /P a");
    EXPECT_EQ(app().MacroFile.state, FileState::Changed);
    EXPECT_EQ(QApplication::focusWidget(), e.ed->MacroText);
}

TEST(EditorInsert, TitleBlockAtTheStartInRemColour)
{
    LoadedEditor e;
    e.setJoystick("BTN S1");
    e.ed->JoystickText->setSelStart(6);
    e.ed->BeginColInsert();
    // Both the caret and insertionPoint move to 0 after BeginColInsert, so the block goes at the
    // start.
    e.ed->JoystickText->setSelStart(0);
    app().JoystickFile.insertionPoint = 0;
    for (const char *line : {"rem ----", "rem  title"}) {
        // The NoSpace form adds no blank, so each line begins with its own first character.
        e.ed->InsertColouredStringNoSpace(QString::fromLatin1(line), app().colours.RemStatements);
        e.ed->InsertCarriageReturn();
    }
    e.ed->EndColInsert();
    EXPECT_EQ(e.ed->JoystickText->Text(), "rem ----\r\nrem  title\r\nBTN S1");
    EXPECT_EQ(colours(e.ed->JoystickText), "CCCCCCCC..CCCCCCCCCC........");
    // 8 + 2 + 10 + 2 gives insertionPoint 22, the start of "BTN S1"; its 6 characters and the
    // breaks stay black.
    EXPECT_EQ(app().JoystickFile.insertionPoint, 22);
}
