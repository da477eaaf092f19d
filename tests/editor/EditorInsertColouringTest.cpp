/*
 * Exercises the editor's colouring commands on a LoadedEditor and reads the results back as one
 * letter per character through colours(). Each test fills the documents with setJoystick or
 * setMacro, then runs a menu handler or Editor method. It then checks the boxes' runs, carets,
 * file states, undo history, status bar panels and the coloured copies written under the Rtf path.
 * Tests that read those copies call waitForSideCopies first, because the side-copy writer works
 * apart from the colouring call. Opening a pair through mnuFileOpen_Click is driven by
 * IsOpenRequested, PathToOpen and TitleToOpen.
 */
#include "editor/Editor.h"

#include "app/ToolWindows.h"
#include "EditorInsertSupport.h"
#include "frame/Toolbar.h"
#include "platform/Rtf.h"

#include <QDir>
#include <QFileInfo>
#include <QProgressBar>
#include <QTabBar>
#include <QTimer>
#include <gtest/gtest.h>

using namespace insert_test;

namespace {

// Three CRLF-separated lines, 31 characters in all; each line break counts as two characters in
// the colour string below.
const QString joystickText = QStringLiteral("BTN S1 /P\r\nRem x\r\nDLY(60) USE y");
// One letter per character: "BTN S1" in BTN colour, a black blank, "/P" in slash colour, "Rem x"
// in comment colour, "DLY(" and ")" in RAW colour around a black "60", and "USE" in miscellaneous
// colour.
const QString joystickColours = QStringLiteral("BBBBBB.//..CCCCC..RRRR..R.MMM..");

// Status bar panel n; the tests read panel 1 for the outcome message and panel 3 for the line
// number.
QString panel(int n) { return Mum::instance()->StatusBar->panelText(n); }

// True when every styled run carries the scheme's font name, size and bold flag. TextFontBold is
// an int, so any nonzero value counts as bold, and a box with no runs passes.
bool everyCharacterInTheEditorFont(const RichTextBox *box)
{
    for (const StyledRun &r : box->styledText().runs()) {
        if (r.format.fontName != app().colours.TextFontName || r.format.pointSize() != app().colours.TextFontSize
            || r.format.bold != (app().colours.TextFontBold != 0))
            return false;
    }
    return true;
}

// The coloured copy on disk, once the side-copy writer has finished with it.
QByteArray copyOf(const QString &title)
{
    // Without this wait the read could run before the writer has produced the file.
    Editor::instance()->waitForSideCopies();
    return readBytes(app().paths.RtfPath + title);
}

} // namespace

TEST(EditorColouring, JoystickFileColouredKeepingStatesCaretsAndUndoSteps)
{
    LoadedEditor e;
    e.setMacro("ANT 1");
    e.ed->selectTab(2);
    e.ed->MacroText->setSelection(1, 2);
    e.ed->ApplyMacroColourHighlighting();
    e.setJoystick(joystickText);
    // The caret comes back from insertionPoint, not from the selection: the joystick box ends at 4
    // and the macro box at 2, both with nothing selected.
    app().JoystickFile.insertionPoint = 4;
    app().MacroFile.insertionPoint = 2;
    e.ed->JoystickText->setSelection(0, 3);
    // Colouring must add no undo entry; it only replaces the current entry's snapshot with the
    // coloured text, as checked below.
    const qsizetype entries = e.ed->JoystickUndo.count();
    // The scales the progress bar shows its values on: the text, the steps, the text again.
    QList<int> ranges;
    QProgressBar *bar = Mum::instance()->ProgressBar1;
    // Records the bar's maximum each time its value moves and skips repeats, so only the sequence
    // of scales is kept.
    QObject::connect(bar, &QProgressBar::valueChanged, [&] {
        if (ranges.isEmpty() || ranges.last() != bar->maximum())
            ranges << bar->maximum();
    });

    e.ed->ApplyColourHighlighting();

    EXPECT_EQ(colours(e.ed->JoystickText), joystickColours);
    EXPECT_TRUE(everyCharacterInTheEditorFont(e.ed->JoystickText));
    EXPECT_EQ(e.ed->JoystickText->readDocument(), e.ed->JoystickText->styledText());
    EXPECT_EQ(colours(e.ed->MacroText), "MMM..");
    EXPECT_EQ(e.ed->selectedTab(), 1);
    EXPECT_EQ(e.ed->JoystickText->SelStart(), 4);
    EXPECT_EQ(e.ed->JoystickText->SelLength(), 0);
    EXPECT_EQ(e.ed->MacroText->SelStart(), 2);
    EXPECT_EQ(e.ed->MacroText->SelLength(), 0);
    EXPECT_EQ(app().JoystickFile.state, FileState::Saved);
    EXPECT_EQ(app().MacroFile.state, FileState::Saved);
    EXPECT_FALSE(app().IsEditingByProgram);
    EXPECT_EQ(e.ed->JoystickUndo.count(), entries);
    EXPECT_EQ(e.ed->JoystickUndo.current().snapshot, e.ed->JoystickText->styledText());
    EXPECT_EQ(panel(1), "Done");
    EXPECT_FALSE(Mum::instance()->ProgressBar1->isVisible());
    // The text's 31 characters plus one give 32, so the expected scales are 32, 15, 32.
    const int l1 = int(joystickText.size()) + 1;
    EXPECT_EQ(ranges, (QList<int>{l1, 15, l1}));
    // The file is Saved and has no copy yet, so a copy is written, and it must read back as the
    // box's runs.
    EXPECT_EQ(Rtf::read(copyOf("game.f22")), e.ed->JoystickText->styledText());
    EXPECT_EQ(e.ed->JoystickText->BackColor(), QColor(Qt::white));
    // 15658734 is the MacroBackgroundColour in the ini LoadedEditor writes; white is its
    // BackgroundColour.
    EXPECT_EQ(e.ed->MacroText->BackColor(), WinUnits::toQColor(15658734));
}

TEST(EditorColouring, ColouredCopyOfAChangedFileOnlyWhenThereIsNone)
{
    LoadedEditor e;
    e.setJoystick("BTN S1");
    // A Changed file whose copy already exists leaves that old copy untouched.
    app().JoystickFile.state = FileState::Changed;
    writeBytes(app().paths.RtfPath + "game.f22", "old copy");
    e.ed->ApplyColourHighlighting();
    EXPECT_EQ(copyOf("game.f22"), "old copy");
    EXPECT_EQ(app().JoystickFile.state, FileState::Changed);

    e.setJoystick("BTN S1", "untitled.f22");
    // A New file with no copy gets one, and its state stays New.
    app().JoystickFile.state = FileState::New;
    e.ed->ApplyColourHighlighting();
    EXPECT_EQ(Rtf::read(copyOf("untitled.f22")).text(), "BTN S1");
    EXPECT_EQ(app().JoystickFile.state, FileState::New);

    // A copy that cannot be written is recorded, and the colouring still ends.
    QDir(app().paths.RtfPath).removeRecursively();
    // A plain file takes the place of the removed folder, so writing the copy fails.
    writeBytes(e.folder.file("Rtf"), "a file where the folder should be");
    e.setJoystick("BTN S1", "other.f22");
    e.ed->ApplyColourHighlighting();
    // The failure is recorded by the writer, so wait before reading ErrLocation.
    e.ed->waitForSideCopies();
    EXPECT_EQ(app().error.ErrLocation, "SaveColouredTextJF");
    EXPECT_EQ(panel(1), "Done");
}

TEST(EditorColouring, AnEmptyFileIsOnlyReported)
{
    LoadedEditor e;
    e.setJoystick("");
    e.setMacro("USE x");
    e.ed->selectTab(2);
    // This call colours only the joystick file. With no text it reports on panel 1, keeps tab 2,
    // writes no copy and leaves the macro black.
    e.ed->ApplyColourHighlighting();
    EXPECT_EQ(panel(1), "game.f22 has no text to highlight.");
    EXPECT_EQ(e.ed->selectedTab(), 2);
    e.ed->waitForSideCopies();
    EXPECT_FALSE(QFileInfo::exists(app().paths.RtfPath + "game.f22"));
    EXPECT_EQ(colours(e.ed->MacroText), ".....");
}

TEST(EditorColouring, MacroFileColouredByItsOwnTable)
{
    LoadedEditor e;
    e.setJoystick(joystickText);
    e.ed->ApplyColourHighlighting();
    // Lower-case "ant" stays black while "ANT" takes the miscellaneous colour, "PortB1 IS S3"
    // stays black and "~ x" takes the comment colour. Lengths of 11, 2, 12, 2 and 3 give the 30
    // letters below.
    e.setMacro("ant x ANT y\r\nPortB1 IS S3\r\n~ x");
    app().MacroFile.state = FileState::Changed;
    const qsizetype entries = e.ed->MacroUndo.count();
    e.ed->selectTab(1);

    // Switches to the macro tab and colours only the macro box; the file stays Changed and the
    // joystick colours from the earlier call stay.
    e.ed->mnuViewColourMacro_Click();

    EXPECT_EQ(colours(e.ed->MacroText), "......MMM..................CCC");
    EXPECT_TRUE(everyCharacterInTheEditorFont(e.ed->MacroText));
    EXPECT_EQ(colours(e.ed->JoystickText), joystickColours);
    EXPECT_EQ(e.ed->selectedTab(), 2);
    EXPECT_EQ(app().MacroFile.state, FileState::Changed);
    EXPECT_EQ(app().JoystickFile.state, FileState::Saved);
    EXPECT_EQ(e.ed->MacroUndo.count(), entries);
    EXPECT_EQ(e.ed->MacroUndo.current().snapshot, e.ed->MacroText->styledText());
    EXPECT_EQ(panel(1), "Done");
    e.ed->waitForSideCopies();
    // The Changed file still gets a copy because none existed, as in
    // ColouredCopyOfAChangedFileOnlyWhenThereIsNone.
    EXPECT_TRUE(QFileInfo::exists(app().paths.RtfPath + "game.m22"));
}

TEST(EditorColouring, APairOpenedWithColouringOnIsColouredAsTheCommandColoursIt)
{
    // The passes of colouring on open run while the boxes take the text: what they made may be
    // taken only for the text and the look each box then holds.
    const QString macroText = QStringLiteral("ant x ANT y\r\nPortB1 IS S3\r\n~ x");
    const QString macroColours = QStringLiteral("......MMM..................CCC");
    const struct {
        const char *name;
        int startTab;
        bool otherEditorFont; // the scheme's font is not the one the boxes have
        bool staleCopies;     // coloured copies of an older text
    } cases[] = {
        {"from the joystick tab", 1, false, false},
        {"from the macro tab", 2, false, false},
        {"another editor font", 1, true, false},
        {"stale coloured copies", 2, false, true},
    };
    // Each case starts from a new LoadedEditor, so settings changed by one case do not reach the
    // next.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        LoadedEditor e;
        app().colours.ApplyColoursOnFileOpen = 1;
        // With both extensions listed, opening game.f22 also loads game.m22 as the macro file, as
        // checked below.
        app().extensions = {QStringLiteral("f22"), QStringLiteral("m22")};
        const QString docs = e.folder.file(QStringLiteral("docs/"));
        QDir().mkpath(docs);
        writeBytes(docs + "game.f22", joystickText.toLatin1());
        writeBytes(docs + "game.m22", macroText.toLatin1());
        if (c.staleCopies) {
            // These copies hold a text that differs from the files, so the open must not take its
            // colours from them.
            writeBytes(app().paths.RtfPath + "game.f22", "BTN S1 older");
            writeBytes(app().paths.RtfPath + "game.m22", "ant older");
        }
        if (c.otherEditorFont)
            app().colours.TextFontName = QStringLiteral("Another Font");
        e.ed->selectTab(c.startTab);

        // PathToOpen and TitleToOpen name the file that mnuFileOpen_Click opens while
        // IsOpenRequested is 1; the flag is cleared right after.
        e.ed->IsOpenRequested = 1;
        e.ed->PathToOpen = docs + "game.f22";
        e.ed->TitleToOpen = QStringLiteral("game.f22");
        e.ed->mnuFileOpen_Click();
        e.ed->IsOpenRequested = 0;

        EXPECT_EQ(e.ed->selectedTab(), 1);
        EXPECT_EQ(app().MacroFile.title, "game.m22");
        EXPECT_EQ(colours(e.ed->JoystickText), joystickColours);
        EXPECT_EQ(colours(e.ed->MacroText), macroColours);
        for (RichTextBox *box : {e.ed->JoystickText, e.ed->MacroText}) {
            EXPECT_TRUE(everyCharacterInTheEditorFont(box));
            EXPECT_EQ(box->readDocument(), box->styledText()); // shown as held
        }
        // The loaded state is the coloured text, with nothing to undo.
        EXPECT_FALSE(e.ed->mnuEditUndo->isEnabled());
        EXPECT_EQ(e.ed->JoystickUndo.current().snapshot, e.ed->JoystickText->styledText());
        EXPECT_EQ(e.ed->MacroUndo.current().snapshot, e.ed->MacroText->styledText());
        // Colouring again through the menu finds nothing to change.
        const StyledText joystick = e.ed->JoystickText->styledText();
        const StyledText macro = e.ed->MacroText->styledText();
        e.ed->mnuViewApplyColourBothFiles_Click();
        EXPECT_EQ(e.ed->JoystickText->styledText(), joystick);
        EXPECT_EQ(e.ed->MacroText->styledText(), macro);
    }
}

TEST(EditorColouring, APairOpenedThroughMdefEndsAtTheJoystickStartWithNothingSelected)
{
    // The macro file loads behind the joystick tab. The name MDEF gives is selected while the
    // partner is looked for; it must not come back as a selection at the start once the joystick
    // box has the focus again.
    for (const int colourOnOpen : {0, 1}) {
        // All four combinations of colouring on open and starting tab must end the same way.
        for (const int startTab : {1, 2}) {
            SCOPED_TRACE(QStringLiteral("colour on open %1, from tab %2").arg(colourOnOpen).arg(startTab).toStdString());
            LoadedEditor e;
            app().colours.ApplyColoursOnFileOpen = colourOnOpen;
            app().extensions = {QStringLiteral("f22"), QStringLiteral("m22")};
            const QString docs = e.folder.file(QStringLiteral("docs/"));
            QDir().mkpath(docs);
            // MDEF names Keys, so Keys.m22 becomes the macro file although its base name differs
            // from game.
            writeBytes(docs + "game.f22", "MDEF Keys\r\nBTN S1 /P a\r\n");
            writeBytes(docs + "Keys.m22", "a=b\r\nc=d\r\n");
            e.ed->selectTab(startTab);

            e.ed->IsOpenRequested = 1;
            e.ed->PathToOpen = docs + "game.f22";
            e.ed->TitleToOpen = QStringLiteral("game.f22");
            e.ed->mnuFileOpen_Click();
            e.ed->IsOpenRequested = 0;

            EXPECT_EQ(app().MacroFile.title, "Keys.m22");
            EXPECT_EQ(e.ed->selectedTab(), 1);
            EXPECT_TRUE(e.ed->JoystickText->isVisible());
            EXPECT_FALSE(e.ed->MacroText->isVisible());
            EXPECT_EQ(e.ed->JoystickText->SelStart(), 0);
            EXPECT_EQ(e.ed->JoystickText->SelLength(), 0);
            // The swatch shows the colour at the caret, as when the box takes the focus.
            EXPECT_EQ(Mum::instance()->Picture1->backColor(), WinUnits::fromQColor(e.ed->JoystickText->SelColor()));
            // The macro file, loaded behind, shows from its start when its tab is chosen.
            e.ed->selectTab(2);
            EXPECT_TRUE(e.ed->MacroText->isVisible());
            EXPECT_EQ(e.ed->MacroText->Text(), "a=b\r\nc=d\r\n");
            EXPECT_EQ(e.ed->MacroText->SelStart(), 0);
            EXPECT_EQ(e.ed->MacroText->readDocument(), e.ed->MacroText->styledText());
        }
    }
}

TEST(EditorColouring, BothFilesEndOnTheTabTheyStartedFrom)
{
    LoadedEditor e;
    e.setJoystick("USE x");
    e.setMacro("USE y");
    // From either tab the command colours both boxes and returns to the tab it started from.
    for (int tab : {1, 2}) {
        e.ed->selectTab(tab);
        e.ed->mnuViewApplyColourBothFiles_Click();
        EXPECT_EQ(e.ed->selectedTab(), tab);
        EXPECT_EQ(colours(e.ed->JoystickText), "MMM..");
        EXPECT_EQ(colours(e.ed->MacroText), "MMM..");
    }
    // An empty macro is reported by its title on panel 1.
    e.setMacro("");
    e.ed->selectTab(1);
    e.ed->mnuViewApplyColourBothFiles_Click();
    EXPECT_EQ(panel(1), "game.m22 has no text to highlight.");
}

TEST(EditorColouring, RemovingColourKeepsFontStateAndHistory)
{
    LoadedEditor e;
    e.setJoystick(joystickText);
    e.ed->ApplyColourHighlighting();
    const qsizetype entries = e.ed->JoystickUndo.count();
    const StyledText snapshot = e.ed->JoystickUndo.current().snapshot;
    // Set apart from the selection so the check can tell which one the caret returns to: it ends
    // at 7 with nothing selected.
    app().JoystickFile.insertionPoint = 7;
    e.ed->JoystickText->setSelection(0, 3);

    // Removing colour adds no undo entry and, unlike colouring, leaves the current snapshot
    // holding the coloured text from before.
    e.ed->mnuRemoveColourJoystick_Click();
    EXPECT_EQ(colours(e.ed->JoystickText), QString(joystickText.size(), u'.'));
    EXPECT_TRUE(everyCharacterInTheEditorFont(e.ed->JoystickText));
    EXPECT_EQ(e.ed->JoystickText->SelStart(), 7);
    EXPECT_EQ(e.ed->JoystickText->SelLength(), 0);
    EXPECT_EQ(app().JoystickFile.state, FileState::Saved);
    EXPECT_EQ(e.ed->JoystickUndo.count(), entries);
    EXPECT_EQ(e.ed->JoystickUndo.current().snapshot, snapshot);
    EXPECT_EQ(panel(1), "Done");
    EXPECT_FALSE(app().IsEditingByProgram);

    // The selection alone, in the box of the selected tab.
    e.ed->ApplyColourHighlighting();
    e.ed->JoystickText->setSelection(0, 3);
    // Only the three selected characters turn black and the selection stays; the rest keeps its
    // colours.
    e.ed->mnuRemoveColourSelectedText_Click();
    EXPECT_EQ(colours(e.ed->JoystickText), "...BBB.//..CCCCC..RRRR..R.MMM..");
    EXPECT_EQ(e.ed->JoystickText->SelLength(), 3);
    EXPECT_EQ(app().JoystickFile.state, FileState::Saved);
    e.setMacro("USE y");
    e.ed->mnuViewColourMacro_Click();
    e.ed->MacroText->setSelection(0, 1);
    // In the macro tab the same command works on the macro box: the first letter of "USE" loses
    // its colour.
    e.ed->mnuRemoveColourSelectedText_Click();
    EXPECT_EQ(colours(e.ed->MacroText), ".MM..");
}

TEST(EditorColouring, RefreshLayoutPutsEverythingInTheEditorFontKeepingColours)
{
    LoadedEditor e;
    e.setJoystick(joystickText);
    e.ed->ApplyColourHighlighting();
    // Text in other fonts, as a paste leaves it.
    app().IsEditingByProgram = true;
    // Characters 2 to 11 go into Serif 20 bold.
    e.ed->JoystickText->setSelection(2, 10);
    e.ed->JoystickText->setSelFont(QStringLiteral("Serif"), 20, true);
    app().IsEditingByProgram = false;
    app().JoystickFile.insertionPoint = 5;
    const qsizetype entries = e.ed->JoystickUndo.count();

    // Restyles every run in the editor font without touching its colour and returns the caret to
    // insertionPoint 5. It adds no undo entry, while entry 1 takes the restyled text.
    e.ed->mnuViewReformat_Click();
    EXPECT_TRUE(everyCharacterInTheEditorFont(e.ed->JoystickText));
    EXPECT_EQ(colours(e.ed->JoystickText), joystickColours);
    EXPECT_EQ(e.ed->JoystickText->SelStart(), 5);
    EXPECT_EQ(app().JoystickFile.state, FileState::Saved);
    EXPECT_EQ(panel(1), "Layout refreshed ... (I wish I was!)");
    EXPECT_FALSE(app().IsEditingByProgram);
    EXPECT_EQ(e.ed->JoystickUndo.count(), entries);
    EXPECT_EQ(e.ed->JoystickUndo.entry(1)->snapshot, e.ed->JoystickText->styledText());
}

TEST(EditorColouring, ScratchBoxCarriesASnippetIntoTheDocumentInTheEditorFont)
{
    LoadedEditor e;
    e.setJoystick("BTN S1 a");
    RichTextBox *scratch = e.ed->TempRichTextBox;
    // Copies the joystick box's runs into the scratch box and shows it.
    e.ed->TextToTempRichTextBox();
    EXPECT_TRUE(scratch->isVisibleTo(e.ed));
    EXPECT_EQ(scratch->styledText(), e.ed->JoystickText->styledText());
    // A snippet in colour and another font in place of the scratch copy's last character.
    scratch->setSelection(7, 1);
    scratch->setSelText(QStringLiteral("/P b"));
    scratch->setSelection(7, 4);
    scratch->setSelFont(QStringLiteral("Serif"), 20, true);
    scratch->setSelColor(WinUnits::toQColor(app().colours.SlashColour));
    // Brings the scratch text back to the editor font but keeps its colours.
    e.ed->TempTextRefreshFont();
    EXPECT_TRUE(everyCharacterInTheEditorFont(scratch));

    // Copies back into the joystick box, then hides and empties the scratch box; the four
    // slash-coloured characters keep their colour.
    e.ed->TextFromTempRichTextBox();
    EXPECT_EQ(e.ed->JoystickText->Text(), "BTN S1 /P b");
    EXPECT_EQ(colours(e.ed->JoystickText), ".......////");
    EXPECT_TRUE(everyCharacterInTheEditorFont(e.ed->JoystickText));
    EXPECT_FALSE(scratch->isVisibleTo(e.ed));
    EXPECT_TRUE(scratch->Text().isEmpty());
    // Put back as typing is: the document counts as changed.
    EXPECT_EQ(app().JoystickFile.state, FileState::Changed);
}

TEST(EditorColouring, FontChangedInPreferencesRefreshesBothFiles)
{
    LoadedEditor e;
    e.setJoystick("USE x");
    e.setMacro("USE y");
    e.ed->selectTab(2);
    int shownOnPage = -1;
    // While prefs holds an Override, a Preferences request runs the given lambda; emplace replaces
    // it and reset ends it.
    std::optional<ToolWindows::Override> prefs;
    prefs.emplace(ToolId::Preferences, [&](const ToolRequest &) {
        shownOnPage = app().dialogs.PreferencesTab;
        app().colours.TextFontName = QStringLiteral("Serif");
        app().colours.TextFontSize = 14;
    });
    e.ed->mnuViewEditColours_Click(); // no font chosen: nothing refreshed
    EXPECT_EQ(shownOnPage, 1);
    EXPECT_FALSE(everyCharacterInTheEditorFont(e.ed->JoystickText));

    // The font set by the first call is still in the scheme. Only FontWasChanged makes the command
    // restyle both boxes; the flag is then cleared and tab 2 stays selected.
    prefs.emplace(ToolId::Preferences, [&](const ToolRequest &) { app().dialogs.FontWasChanged = 1; });
    e.ed->mnuViewEditColours_Click();
    prefs.reset();
    EXPECT_TRUE(everyCharacterInTheEditorFont(e.ed->JoystickText));
    EXPECT_TRUE(everyCharacterInTheEditorFont(e.ed->MacroText));
    EXPECT_EQ(app().dialogs.FontWasChanged, 0);
    EXPECT_EQ(e.ed->selectedTab(), 2);
}

TEST(EditorColouring, HighlightSelectsTheCaretsTextLineAndBlinksBack)
{
    LoadedEditor e;
    e.setJoystick("a\r\nBTN S1 /P\r\nc");
    RichTextBox *box = e.ed->JoystickText;
    box->setSelStart(5);
    // With the caret at 5, the second line with its break is selected, 3 to 13, and the blink
    // timer starts.
    e.ed->mnuViewHighlightLine_Click();
    EXPECT_EQ(box->SelStart(), 3);
    EXPECT_EQ(box->SelLength(), 11);
    EXPECT_EQ(app().JoystickFile.selLength, 11);
    EXPECT_EQ(panel(3), "Line no: 2");
    EXPECT_TRUE(e.ed->TimerBlinkLine->isActive());
    // Each tick turns the selection off or back on; the third tick puts the caret back at 5 and
    // stops the timer.
    e.ed->TimerBlinkLine_Timer();
    EXPECT_EQ(box->SelLength(), 0);
    e.ed->TimerBlinkLine_Timer();
    EXPECT_EQ(box->SelLength(), 11);
    e.ed->TimerBlinkLine_Timer();
    EXPECT_EQ(box->SelStart(), 5);
    EXPECT_EQ(box->SelLength(), 0);
    EXPECT_EQ(app().JoystickFile.insertionPoint, 5);
    EXPECT_EQ(app().JoystickFile.selLength, 0);
    EXPECT_FALSE(e.ed->TimerBlinkLine->isActive());

    // Again while the line is shown selected: the blink ends at the line's start. Driven by the timer.
    e.ed->mnuViewHighlightLine_Click();
    e.ed->mnuViewHighlightLine_Click();
    // Waits up to five seconds for the running timer to finish the blink.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !e.ed->TimerBlinkLine->isActive(); }, 5000));
    EXPECT_EQ(box->SelStart(), 3);
    EXPECT_EQ(box->SelLength(), 0);

    // The last line has no line break; a wrapped line is selected whole.
    box->setSelStart(15);
    // Caret 15 is past "c". The last line has no break, so only its one character is selected.
    e.ed->HighlightLineAtIP();
    EXPECT_EQ(box->SelStart(), 14);
    EXPECT_EQ(box->SelLength(), 1);
    const QString longLine = QString(QStringLiteral("word ")).repeated(400);
    e.setJoystick(longLine + "\r\nx");
    box->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // Caret 1000 is inside the 2000-character line; the selection covers that whole line and its
    // CRLF, 2002 characters, however the line wraps.
    box->setSelStart(1000);
    e.ed->HighlightLineAtIP();
    EXPECT_EQ(box->SelStart(), 0);
    EXPECT_EQ(box->SelLength(), longLine.size() + 2);

    // The macro file blinks the same way; the line number stays.
    e.setMacro("m1=a\r\nm2=b");
    e.ed->selectTab(2);
    // Caret 8 is in "m2=b", which starts at 6 and has four characters.
    e.ed->MacroText->setSelStart(8);
    Mum::instance()->StatusBar->setPanelText(3, QStringLiteral("-"));
    e.ed->HighlightLineAtIP();
    EXPECT_EQ(e.ed->MacroText->SelStart(), 6);
    EXPECT_EQ(e.ed->MacroText->SelLength(), 4);
    EXPECT_EQ(panel(3), "-");

    // An empty document: nothing at all.
    e.setMacro("");
    e.ed->selectTab(2);
    e.ed->HighlightLineAtIP();
    EXPECT_EQ(e.ed->MacroText->SelLength(), 0);
    EXPECT_EQ(panel(3), "-");
}

TEST(EditorColouring, ProgressBarIsNotPaintedAtEveryMatch)
{
    // The bar paints itself whenever its value moves: a text of thousands of matches must not
    // paint it at each (that cost more than the colouring); it still ends hidden.
    LoadedEditor e;
    QString text;
    // 3000 lines of 13 characters, each with a BTN match and a slash match.
    for (int i = 0; i < 3000; ++i)
        text += QStringLiteral("BTN S1 /P a\r\n");
    e.setJoystick(text);
    QProgressBar *bar = Mum::instance()->ProgressBar1;
    struct PaintCounter : QObject {
        int paints = 0;
        // Counts paint events and returns false, so the bar still paints.
        bool eventFilter(QObject *, QEvent *event) override
        {
            paints += event->type() == QEvent::Paint;
            return false;
        }
    } counter;
    bar->installEventFilter(&counter);

    e.ed->ApplyColourHighlighting();

    bar->removeEventFilter(&counter);
    // Under 30 paints for 3000 lines; the first line's colours and the hidden bar show that the
    // colouring still finished.
    EXPECT_LT(counter.paints, 30);
    EXPECT_EQ(colours(e.ed->JoystickText).left(13), QStringLiteral("BBBBBB.//...."));
    EXPECT_FALSE(bar->isVisible());
}
