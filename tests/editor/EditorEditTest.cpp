// The Edit menu's clipboard and selection commands on the real Editor: round trips between the two
// boxes and with text from outside, colours kept, nothing lost when the clipboard holds nothing
// usable, the protected macro file, and the find window's pages.
#include "app/ToolWindows.h"
#include "EditorEditTest.h"

#include "platform/Clipboard.h"
#include "platform/StyledText.h"

#include <QLabel>
#include <QMimeData>

namespace {

// Two joystick lines joined by CR LF: "fire" spans positions 10 to 13 and "jump" 26 to 29, 30
// characters in all, and the selections below rely on those positions.
const QString Sample = QStringLiteral("BTN S1 /P fire\r\nBTN S2 /P jump");

// The joystick box with "fire" in red and "jump" in blue.
void colouredJoystick(Editor *ed)
{
    RichTextBox *box = ed->JoystickText;
    ShownEditor::load(box, Sample);
    // The colouring is done with IsEditingByProgram set, as ShownEditor::load does, so the
    // coloured sample still counts as an unchanged document for the state checks that follow.
    app().IsEditingByProgram = true;
    box->setSelection(10, 4);
    box->setSelColor(Qt::red);
    box->setSelection(26, 4);
    box->setSelColor(Qt::blue);
    app().IsEditingByProgram = false;
}

// Collects each run whose colour is not black, together with its text, so a check sees only the
// coloured words; text in the default colour is expected to come back black.
QList<QPair<QString, QColor>> colouredWords(const StyledText &text)
{
    QList<QPair<QString, QColor>> out;
    for (const StyledRun &run : text.runs())
        if (run.format.qcolor() != QColor(Qt::black))
            out.append({text.mid(run.start, run.length), run.format.qcolor()});
    return out;
}

} // namespace

TEST(EditorEdit, CopyAndPasteBetweenTheBoxesKeepColoursAndTakeTheEditorFont)
{
    ShownEditor e;
    // The scheme's editor font is set before the paste so that the pasted runs can be checked
    // against it, not against the font they had when copied.
    app().colours.TextFontName = QStringLiteral("DejaVu Sans Mono");
    app().colours.TextFontSize = 12;
    colouredJoystick(e.ed);
    RichTextBox *joystick = e.ed->JoystickText, *macro = e.ed->MacroText;

    joystick->setSelection(0, joystick->textLength());
    e.ed->mnuEditCopy_Click();
    // The program's own clipboard text keeps the box's CR LF line end.
    EXPECT_EQ(Clipboard::text(), Sample);

    e.ed->selectTab(2);
    // The seven characters of "start\r\n" come before the paste, so the runs from position 7 on
    // are the pasted ones.
    ShownEditor::load(macro, QStringLiteral("start\r\n"));
    macro->setSelStart(macro->textLength());
    e.ed->mnuEditPaste_Click();
    const StyledText pasted = macro->styledText();
    EXPECT_EQ(pasted.text(), QStringLiteral("start\r\n") + Sample);
    EXPECT_EQ(colouredWords(pasted), (QList<QPair<QString, QColor>>{{"fire", Qt::red}, {"jump", Qt::blue}}));
    for (const StyledRun &run : pasted.runs())
        if (run.start >= 7) {
            EXPECT_EQ(run.format.fontName, QStringLiteral("DejaVu Sans Mono"));
            EXPECT_EQ(run.format.pointSize(), 12);
        }
    // 7 + 30 = 37: the caret ends where the pasted sample ends, which is the whole length.
    EXPECT_EQ(macro->SelStart(), pasted.length()); // the caret after the pasted text
    EXPECT_FALSE(app().IsEditingByProgram);
    // A paste counts as the user's edit, so the macro file turns Changed.
    EXPECT_EQ(app().MacroFile.state, FileState::Changed);
    EXPECT_TRUE(macro->hasFocus());
    // One insertion: one undo step takes all of it back.
    e.ed->mnuEditUndo_Click();
    EXPECT_EQ(macro->Text(), QStringLiteral("start\r\n"));
    e.ed->mnuEditRedo_Click();
    EXPECT_EQ(macro->Text(), QStringLiteral("start\r\n") + Sample);

    // And back: cut "jump" out of the macro file into the joystick file's first line.
    macro->setSelection(macro->textLength() - 4, 4);
    // The selection covers the last four characters, "jump", so cutting leaves the line ending in
    // "/P ".
    e.ed->mnuEditCut_Click();
    EXPECT_TRUE(macro->Text().endsWith(QStringLiteral("/P ")));
    e.ed->selectTab(1);
    joystick->setSelection(10, 4); // replaces "fire"
    e.ed->mnuEditPaste_Click();
    // "jump" replaces "fire" in the first line and keeps the blue it brought from the macro box,
    // so both words now read blue.
    EXPECT_EQ(joystick->Text(), QStringLiteral("BTN S1 /P jump\r\nBTN S2 /P jump"));
    EXPECT_EQ(colouredWords(joystick->styledText()),
              (QList<QPair<QString, QColor>>{{"jump", Qt::blue}, {"jump", Qt::blue}}));
}

TEST(EditorEdit, PlainTextFromOutsideTakesTheColourAtTheCaretAndTheEditorFont)
{
    ShownEditor e;
    app().colours.TextFontName = QStringLiteral("DejaVu Serif");
    app().colours.TextFontSize = 11;
    app().colours.TextFontBold = 1;
    colouredJoystick(e.ed);
    RichTextBox *box = e.ed->JoystickText;
    QGuiApplication::clipboard()->setText(QStringLiteral("water\nfall")); // a Linux program's LF
    box->setSelStart(12); // inside the red "fire"
    e.ed->mnuEditPaste_Click();
    // The LF from outside becomes CR LF and splits "fire" after "fi": "fi" + "water\r\nfall" +
    // "re".
    EXPECT_EQ(box->Text(), QStringLiteral("BTN S1 /P fiwater\r\nfallre\r\nBTN S2 /P jump"));
    const StyledText text = box->styledText();
    // Position 13 is inside the inserted "water": it takes the red of the text at the caret and
    // the scheme's font name, size and bold.
    const CharFormat f = text.formatAt(13);
    EXPECT_EQ(f.qcolor(), QColor(Qt::red));
    EXPECT_EQ(f.fontName, QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(f.pointSize(), 11);
    EXPECT_TRUE(f.bold);

    // Copying takes the text out again with Linux line ends for other programs.
    box->setSelection(12, 11);
    // Positions 12 to 22 hold "water\r\nfall", 5 + 2 + 4 = 11 characters, and the system clipboard
    // gets them back with LF.
    e.ed->mnuEditCopy_Click();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("water\nfall"));
}

TEST(EditorEdit, NothingUsableOnTheClipboardLeavesTheSelection)
{
    // Each case gives fresh mime data and the joystick text expected after pasting over "fire".
    struct Case {
        const char *why;
        std::function<QMimeData *()> mime;
        QString text; // the box afterwards
    } cases[] = {
        {"empty clipboard", [] { return new QMimeData; }, Sample},
        {"HTML only is not read", [] {
             auto *m = new QMimeData;
             m->setHtml(QStringLiteral("<b>bold</b>"));
             return m;
         }, Sample},
        {"HTML beside plain text: the plain text", [] {
             auto *m = new QMimeData;
             m->setHtml(QStringLiteral("<span style='color:green'>green</span>"));
             m->setText(QStringLiteral("green"));
             return m;
         }, QStringLiteral("BTN S1 /P green\r\nBTN S2 /P jump")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        ShownEditor e;
        colouredJoystick(e.ed);
        RichTextBox *box = e.ed->JoystickText;
        // QClipboard takes ownership of the mime data it is given, so each case builds a new
        // object.
        QGuiApplication::clipboard()->setMimeData(c.mime());
        box->setSelection(10, 4);
        e.ed->mnuEditPaste_Click();
        EXPECT_EQ(box->Text(), c.text);
        // When nothing was pasted, the selection of "fire" must survive untouched and the document
        // stays New; otherwise the replacement is checked for the colour of the text it replaced.
        if (c.text == Sample) {
            EXPECT_EQ(box->SelStart(), 10);
            EXPECT_EQ(box->SelLength(), 4);
            EXPECT_EQ(app().JoystickFile.state, FileState::New);
        } else {
            // The colour of the replaced text, not the HTML's.
            EXPECT_EQ(box->styledText().formatAt(10).qcolor(), QColor(Qt::red));
        }
    }
}

TEST(EditorEdit, CopyAndCutWithoutSelectionKeepTheClipboard)
{
    ShownEditor e;
    colouredJoystick(e.ed);
    QGuiApplication::clipboard()->setText(QStringLiteral("kept"));
    // Only a caret at 3 and no selection, so copy, cut and delete all have nothing to act on.
    e.ed->JoystickText->setSelStart(3);
    e.ed->mnuEditCopy_Click();
    e.ed->mnuEditCut_Click();
    e.ed->mnuEditDelete_Click();
    // None of the three touched the clipboard or the text.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("kept"));
    EXPECT_EQ(e.ed->JoystickText->Text(), Sample);
}

TEST(EditorEdit, DeleteRemovesTheSelectionWithoutTheClipboard)
{
    ShownEditor e;
    colouredJoystick(e.ed);
    QGuiApplication::clipboard()->setText(QStringLiteral("kept"));
    // Positions 6 to 13 are " /P fire", so the first line shrinks to "BTN S1".
    e.ed->JoystickText->setSelection(6, 8);
    e.ed->mnuEditDelete_Click();
    EXPECT_EQ(e.ed->JoystickText->Text(), QStringLiteral("BTN S1\r\nBTN S2 /P jump"));
    EXPECT_EQ(app().JoystickFile.state, FileState::Changed); // like typing
    EXPECT_TRUE(e.ed->mnuEditUndo->isEnabled());
    // Delete leaves the clipboard alone, unlike Cut.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("kept"));
}

TEST(EditorEdit, TheProtectedMacroFileStaysAsItIs)
{
    ShownEditor e;
    RichTextBox *macro = e.ed->MacroText;
    ShownEditor::load(macro, QStringLiteral("fire=a\r\njump=b"));
    e.ed->selectTab(2);
    // Protection is switched on with the macro tab selected, and the commands below then act on
    // that box.
    e.ed->mnuPreferencesProtectMacroFile_Click();
    QGuiApplication::clipboard()->setText(QStringLiteral("pasted"));
    struct Case {
        const char *why;
        void (Editor::*command)();
    } cases[] = {
        {"Cut", &Editor::mnuEditCut_Click},
        {"Paste", &Editor::mnuEditPaste_Click},
        {"Delete", &Editor::mnuEditDelete_Click},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        // Panel 1 is emptied before each command so that the message found afterwards must come
        // from that command.
        e.mum->StatusBar->setPanelText(1, QString());
        macro->setSelection(0, 4);
        (e.ed->*c.command)();
        EXPECT_EQ(macro->Text(), QStringLiteral("fire=a\r\njump=b"));
        // The message names the file by its tab caption.
        EXPECT_EQ(e.panel(1), e.ed->tabCaption(2) + QStringLiteral(" is protected and can't be edited."));
        EXPECT_EQ(app().MacroFile.state, FileState::New);
        // The refused Cut leaves the clipboard's "pasted" in place.
        EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("pasted"));
    }
    // Copying from it is fine; the joystick file is not protected.
    e.ed->mnuEditCopy_Click();
    // Copy is still allowed and takes the selected "fire".
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("fire"));
    e.ed->selectTab(1);
    e.ed->mnuEditPaste_Click();
    // The joystick box started empty, so the paste leaves exactly "fire".
    EXPECT_EQ(e.ed->JoystickText->Text(), QStringLiteral("fire"));
}

TEST(EditorEdit, SelectAllSelectsTheSelectedDocumentAndResetsItsCaret)
{
    ShownEditor e;
    colouredJoystick(e.ed);
    ShownEditor::load(e.ed->MacroText, QString());
    // Both stored caret positions are set to 7 so the checks can tell which document Select all
    // resets.
    app().JoystickFile.insertionPoint = 7;
    app().MacroFile.insertionPoint = 7;
    e.ed->mnuEditSelectAll_Click();
    EXPECT_EQ(e.ed->JoystickText->SelStart(), 0);
    // All 30 characters of the joystick sample are selected, and only the joystick file's stored
    // caret goes back to 0.
    EXPECT_EQ(e.ed->JoystickText->SelLength(), Sample.size());
    EXPECT_EQ(app().JoystickFile.insertionPoint, 0);
    EXPECT_EQ(app().MacroFile.insertionPoint, 7);

    e.ed->selectTab(2);
    e.ed->mnuEditSelectAll_Click();
    // An empty macro box gives a zero-length selection, yet its stored caret is still reset.
    EXPECT_EQ(e.ed->MacroText->SelLength(), 0);
    EXPECT_EQ(app().MacroFile.insertionPoint, 0);
}

TEST(EditorEdit, FindReplaceAndGoToOpenTheirPageWithTheSelectedText)
{
    ShownEditor e;
    QList<ToolRequest> requests;
    std::optional<ToolWindows::Override> find;
    // While the override lives, requests for the find-and-replace tool are recorded here instead
    // of opening the window.
    find.emplace(ToolId::FindAndReplace, [&](const ToolRequest &r) { requests.append(r); });
    colouredJoystick(e.ed);
    ShownEditor::load(e.ed->MacroText, QStringLiteral("fire=a"));
    // "fire" is selected in the joystick box; Replace and Go to then run from the macro box, which
    // has only a caret at 2.
    e.ed->JoystickText->setSelection(10, 4);
    e.ed->mnuEditFind_Click();
    e.ed->selectTab(2);
    e.ed->MacroText->setSelStart(2);
    e.ed->mnuEditReplace_Click();
    e.ed->mnuEditGoto_Click();
    // Dropping the override leaves no window, so the last Find must add no request.
    find.reset();
    e.ed->mnuEditFind_Click(); // without the window nothing happens

    ASSERT_EQ(requests.size(), 3);
    // Find, Replace and Go to open pages 0, 1 and 2. The target is 1 from the joystick box and 2
    // from the macro box, and Go to sends 0.
    EXPECT_EQ(requests[0].page, 0);
    EXPECT_EQ(requests[0].target, 1);
    EXPECT_EQ(requests[0].text, QStringLiteral("fire"));
    EXPECT_EQ(requests[1].page, 1);
    EXPECT_EQ(requests[1].target, 2);
    EXPECT_EQ(requests[1].text, QString()); // nothing selected: the search box is emptied
    EXPECT_EQ(requests[2].page, 2);
    EXPECT_EQ(requests[2].target, 0);
    // Go to passes no text at all, unlike Replace, which passes an empty one.
    EXPECT_FALSE(requests[2].text.has_value());
}
