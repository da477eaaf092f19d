// Insertion into the selected document, the colouring commands, the scratch box and the line highlight.
#include "editor/Editor.h"

#include "editor/ColouringAhead.h"
#include "editor/EditorBoxes.h"
#include "editor/OpenProgress.h"
#include "colouring/KeywordColouring.h"
#include "documents/DocumentFile.h"
#include "app/ToolWindows.h"
#include "app/ErrorTraceLog.h"
#include "app/FocusHelper.h"
#include "frame/Mum.h"
#include "frame/PacedProgress.h"
#include "platform/widgets/RichTextBox.h"
#include "platform/WinUnits.h"
#include "app/AppState.h"
#include "app/ProgramEdit.h"

#include <QFileInfo>
#include <QProgressBar>
#include <QTimer>
#include <algorithm>

namespace {

MumStatusBar *statusBar() { return Mum::instance()->StatusBar; }
void showStatus(const QString &text) { statusBar()->setPanelText(1, text); }
QProgressBar *progressBar() { return Mum::instance()->ProgressBar1; }

// One of the two documents: its box, its record and its undo history.
struct Document {
    RichTextBox *box;
    EditedFile &file;
    UndoHistory &history;
    bool joystick;
};

QColor black() { return WinUnits::toQColor(0); }

// The editor font as the program applies it to a selection, with the indent that goes with it.
void applyEditorFontToSelection(RichTextBox *box, bool withIndent = true)
{
    const ColourScheme &c = app().colours;
    if (withIndent)
        box->setTextIndent(20);
    box->setSelFont(c.TextFontName, c.TextFontSize, c.TextFontBold != 0);
}

using EditorBoxes::EditorFont;

bool inEditorFont(const CharFormat &f)
{
    return EditorFont().holds(f);
}

bool everyCharacterInEditorFont(const RichTextBox *box)
{
    // Asked of both boxes at every colouring: a coloured document has a run for every keyword.
    const EditorFont font;
    bool all = true;
    box->styledText().forEachChunk([&](QStringView, StyledPieces runs, qsizetype count) {
        for (qsizetype i = 0; all && i < count; ++i)
            all = runs[i].length == 0 || font.holds(runs[i].format);
    });
    return all;
}

// The whole text in the editor font, its colours kept. A text that has it everywhere already is left
// alone: reformatting a large document in the widget costs as much as loading it.
void applyEditorFontToAll(RichTextBox *box, bool withIndent = true)
{
    if (withIndent)
        box->setTextIndent(20);
    if (everyCharacterInEditorFont(box))
        return;
    box->setSelection(0, box->textLength());
    applyEditorFontToSelection(box, withIndent);
    box->setSelection(0, 0);
}

// The box's own font and back colour from the scheme.
void applyBoxLook(RichTextBox *box, int backColour)
{
    const ColourScheme &c = app().colours;
    box->setBackColor(WinUnits::toQColor(backColour));
    if (!inEditorFont(box->defaultFormat()) || !everyCharacterInEditorFont(box))
        box->setTextFont(c.TextFontName, c.TextFontSize, c.TextFontBold != 0);
}

// The start of the caret's text line and the first position of the next line, or the text length + 1
// on the last line.
struct LineSpan {
    qsizetype start;
    qsizetype next;
};
LineSpan lineAround(const QString &text, qsizetype pos)
{
    const qsizetype start = pos > 0 ? text.lastIndexOf(u'\n', pos - 1) + 1 : 0;
    const qsizetype lf = text.indexOf(u'\n', start);
    return {start, lf < 0 ? text.size() + 1 : lf + 1};
}

void showLineNumber(RichTextBox *box, qsizetype pos)
{
    statusBar()->setPanelText(3, QStringLiteral("Line no: ") + QString::number(box->GetLineFromChar(pos) + 1));
}

// What the passes show while they run: status panel 1 and the progress bar, moved at a pace that
// costs the passes little.
class FrameProgress : public colouring::ColouringObserver {
public:
    void status(const QString &text) override { showStatus(text); }
    void progressRange(qsizetype min, qsizetype max) override { m_bar.setRange(min, max); }
    void progressValue(qsizetype value) override { m_bar.setValue(value); }
    void showWhenSlow() { m_bar.showWhenSlow(); }

private:
    PacedProgress m_bar{progressBar()};
};


colouring::PassColours schemeColours()
{
    const ColourScheme &c = app().colours;
    return colouring::PassColours::of(quint32(c.BTNColour), quint32(c.SlashColour), quint32(c.RAWColour),
                                      quint32(c.MiscellaneousColour), quint32(c.RemStatements));
}

Document joystickDocument(Editor &e)
{
    return {e.JoystickText, app().JoystickFile, e.JoystickUndo, true};
}
Document macroDocument(Editor &e)
{
    return {e.MacroText, app().MacroFile, e.MacroUndo, false};
}
Document documentOf(Editor &e, bool joystick)
{
    return joystick ? joystickDocument(e) : macroDocument(e);
}
// The document of the selected tab, which every insertion and command acts on.
Document selectedDocument(Editor &e)
{
    return documentOf(e, e.selectedTab() == 1);
}

// The document as an insertion finds it, the state its undo step goes back to.
void storeInsertionStart(const Document &d)
{
    d.history.setNewest(d.box->styledText(), d.box->SelStart());
}

} // namespace

// ---- Insertion protocol ----------------------------------------------------------------------

void Editor::insert(const Documents::InsertPieces &pieces)
{
    using Piece = Documents::InsertPiece;
    BeginColInsert();
    for (const Piece &p : pieces) {
        switch (p.kind) {
        case Piece::AtLineBeginning:
            CheckAtLineBeginning();
            break;
        case Piece::SpacedColoured:
            InsertColouredString(AddSpaceToColouredText(p.text), p.colour);
            break;
        case Piece::Coloured:
            InsertColouredStringNoSpace(p.text, p.colour);
            break;
        case Piece::Black:
            InsertBlackText(p.text);
            break;
        case Piece::LineBreak:
            InsertCarriageReturn();
            break;
        case Piece::MoveCaret: {
            Document d = selectedDocument(*this);
            const qsizetype to = std::clamp<qint64>(d.box->SelStart() + p.offset, 0, d.box->textLength());
            d.box->setSelStart(to);
            d.box->setSelLength(0);
            d.file.insertionPoint = d.box->SelStart();
            break;
        }
        }
    }
    EndColInsert();
}

void Editor::BeginColInsert()
{
    Trapped(QStringLiteral("BeginColInsert"), [&] {
        m_insertionEdit.emplace();
        storeInsertionStart(selectedDocument(*this));
    });
}

void Editor::CheckAtLineBeginning()
{
    Document d = selectedDocument(*this);
    RichTextBox *box = d.box;
    if (box->textLength() == 0 || box->SelLength() != 0)
        return;
    const QString text = box->Text();
    const LineSpan line = lineAround(text, box->SelStart());
    const qsizetype size = line.next - line.start;
    const bool last = line.next > text.size();
    if (size == 1 || (size == 2 && !last))
        return; // the line is empty already
    box->setSelStart(line.next - 1); // within a line break this is the end of the line's text
    InsertCarriageReturn();
    d.file.insertionPoint = box->SelStart();
    box->setSelLength(0);
    d.file.selLength = 0;
    box->setFocus();
    if (d.joystick)
        showLineNumber(box, box->SelStart());
}

QString Editor::AddSpaceToColouredText(const QString &InsertionText)
{
    RichTextBox *box = selectedDocument(*this).box;
    const qsizetype p = box->SelStart();
    if (p == 0)
        return InsertionText;
    const QChar before = box->Text().at(p - 1);
    if (before != u' ' && before != u'\n')
        return u' ' + InsertionText;
    return InsertionText;
}

void Editor::InsertColouredString(const QString &StringToInsert, long long ColourToInsert)
{
    Document d = selectedDocument(*this);
    RichTextBox *box = d.box;
    const qsizetype p = box->SelStart();
    box->setSelStart(p); // any selection stays in the text, after the new string
    applyEditorFontToSelection(box);
    box->setSelColor(WinUnits::toQColor(ColourToInsert));
    box->setSelText(StringToInsert);
    d.file.insertionPoint = box->SelStart();
    box->setSelStart(qsizetype(d.file.insertionPoint));
    applyEditorFontToSelection(box);
    box->setSelColor(black());
    box->setFocus();
}

void Editor::InsertColouredStringNoSpace(const QString &StringToInsert, long long ColourToInsert)
{
    InsertColouredString(StringToInsert, ColourToInsert);
}

void Editor::InsertBlackText(const QString &InsertionText)
{
    Mum::instance()->Picture1->setBackColor(0);
    InsertColouredStringNoSpace(AddSpaceToColouredText(InsertionText), 0);
}

void Editor::InsertCarriageReturn()
{
    Trapped(QStringLiteral("InsertCarriageReturn"), [&] {
        Document d = selectedDocument(*this);
        d.file.insertionPoint = d.box->SelStart();
        d.box->setSelStart(qsizetype(d.file.insertionPoint));
        d.box->setSelColor(black());
        d.box->setSelText(QStringLiteral("\r\n"));
        d.file.insertionPoint += 2;
    });
}

void Editor::EndColInsert()
{
    Trapped(QStringLiteral("EndColInsert"), [&] {
        m_insertionEdit.reset();
        // An insertion is one undo step of its own, whatever the last key left in the flag.
        Document d = selectedDocument(*this);
        d.file.newUndoPending = true;
        if (d.joystick)
            JoystickTextChanged();
        else
            MacroTextChanged();
        FocusSelectedText();
    });
}

// ---- Keyword colouring -----------------------------------------------------------------------

void Editor::colourDocument(bool joystick)
{
    const QString label = joystick ? QStringLiteral("ApplyColourHighlighting")
                                   : QStringLiteral("ApplyMacroColourHighlighting");
    const auto step = [&](auto &&statement) { Trapped(label, statement); };
    Document doc = joystick ? joystickDocument(*this) : macroDocument(*this);
    Document other = joystick ? macroDocument(*this) : joystickDocument(*this);
    Document &j = joystick ? doc : other;
    Document &m = joystick ? other : doc;
    const int tab = joystick ? 1 : 2;

    const FileState jState = app().JoystickFile.state;
    const FileState mState = app().MacroFile.state;
    if (doc.box->textLength() == 0) {
        showStatus(tabCaption(tab) + QStringLiteral(" has no text to highlight."));
        return;
    }
    // The old colours go: the passes' runs cover the whole text, black included, so the removal's
    // repainting is done by the one edit that applies them.
    removeAllColour(joystick, false);
    ProgramEdit edit(ProgramEdit::End::Clear);
    showStatus(QStringLiteral("Applying colour highlighting to ") + tabCaption(tab) + QStringLiteral(". Please wait ..."));
    if (joystick)
        step([&] { selectTab(1); });
    const QString text = doc.box->Text();
    const qsizetype length = text.size();
    const qint64 jIP = std::llround(double(app().JoystickFile.insertionPoint));
    const qint64 mIP = std::llround(double(app().MacroFile.insertionPoint));
    FrameProgress progress;
    step([&] {
        progress.showWhenSlow();
        progress.progressRange(0, length + 1);
    });

    // The editor font over both texts (the indent goes with it where the colourer sets it), both boxes'
    // looks, and the other document's characters kept as they were.
    step([&] {
        applyEditorFontToAll(m.box, true);
        applyEditorFontToAll(j.box, joystick);
        j.box->Refresh();
        m.box->Refresh();
        progress.progressValue(0);
        const StyledText kept = other.box->styledText();
        const auto restoreOther = [&] {
            if (other.box->styledText() != kept)
                other.box->setStyledText(kept);
        };
        if (joystick) {
            applyBoxLook(j.box, app().colours.BackgroundColour);
            applyBoxLook(m.box, app().colours.MacroBackgroundColour);
            restoreOther();
        } else {
            applyBoxLook(j.box, app().colours.BackgroundColour);
            restoreOther();
            if (!m_joystickTabStays)
                selectTab(2);
            applyBoxLook(m.box, app().colours.MacroBackgroundColour);
        }
        j.box->Refresh();
        m.box->Refresh();
        if (!joystick && !m_joystickTabStays)
            selectTab(2);
        progress.progressValue(0);
    });

    step([&] {
        const auto table = joystick ? colouring::joystickPasses() : colouring::macroPasses();
        const colouring::PassColours colours = schemeColours();
        // Passes started when the text was loaded have coloured the box's value as it is now.
        std::optional<StyledText> coloured;
        if (doc.box->holdsPlain(doc.box->defaultFormat()))
            coloured = m_colouringAhead[tab - 1]->take(text, doc.box->defaultFormat(), table, colours, &progress);
        else
            m_colouringAhead[tab - 1]->drop();
        if (!coloured || !doc.box->setColouredValue(*coloured))
            doc.box->applyColourRuns(boxColourRuns(colouring::colourKeywords(text, table, colours, &progress)));
    });
    OpenProgress::tick();

    app().JoystickFile.insertionPoint = jIP;
    app().MacroFile.insertionPoint = mIP;
    step([&] {
        m.box->setSelStart(qsizetype(mIP));
        j.box->setSelStart(qsizetype(jIP));
    });
    if (joystick) {
        app().JoystickFile.state = jState;
        app().MacroFile.state = mState;
        edit.end();
        step([&] { doc.history.replaceCurrent(doc.box->styledText()); });
    } else {
        app().MacroFile.state = mState;
        app().JoystickFile.state = jState;
        step([&] { doc.history.replaceCurrent(doc.box->styledText()); });
        edit.end();
    }

    // The coloured copy: always for a saved document, otherwise only when there is none yet.
    const auto writeCopy = [&] {
        if (joystick)
            SaveColouredTextJF();
        else
            SaveColouredTextMF();
    };
    if (doc.file.state == FileState::Saved)
        writeCopy();
    if (!QFileInfo::exists(app().paths.RtfPath + doc.file.title))
        writeCopy();
    showStatus(QStringLiteral("Done"));
    // An open that colours goes on: its bar stays until the open ends.
    if (!OpenProgress::running())
        step([&] { progressBar()->setVisible(false); });
}

void Editor::colourAheadOfLoad(int tab, const Documents::DocumentRead &file)
{
    ColouringAhead &ahead = *m_colouringAhead[tab - 1];
    if (file.isRtf || file.text.isEmpty() || app().colours.ApplyColoursOnFileOpen != 1 || ahead.startedOver(file.text))
        return;
    ahead.start(file.text, boxOf(tab)->defaultFormat(), tab == 1 ? colouring::joystickPasses() : colouring::macroPasses(),
                schemeColours());
}

void Editor::ApplyColourHighlighting()
{
    colourDocument(true);
}

void Editor::ApplyMacroColourHighlighting()
{
    colourDocument(false);
}

// ---- Colour commands -------------------------------------------------------------------------

void Editor::mnuViewColourJoystick_Click()
{
    ApplyColourHighlighting();
}

void Editor::mnuViewColourMacro_Click()
{
    ApplyMacroColourHighlighting();
}

void Editor::mnuViewApplyColourBothFiles_Click()
{
    const int tab = selectedTab() == 1 ? 1 : 2;
    mnuViewColourJoystick_Click();
    mnuViewColourMacro_Click();
    if (selectedTab() != tab)
        selectTab(tab);
}

void Editor::mnuViewEditColours_Click()
{
    app().dialogs.PreferencesTab = 1;
    ToolWindows::open(ToolId::Preferences);
    if (app().dialogs.FontWasChanged == 1)
        DamnFontWasChanged();
}

// ---- Colour removal --------------------------------------------------------------------------

void Editor::removeAllColour(bool joystick, bool repaint)
{
    const QString label = joystick ? QStringLiteral("mnuRemoveColourJoystick_Click")
                                   : QStringLiteral("mnuRemoveColourMacro_Click");
    Document d = joystick ? joystickDocument(*this) : macroDocument(*this);
    showStatus(QStringLiteral("Removing colour highlighting from ") + tabCaption(joystick ? 1 : 2)
               + QStringLiteral(". Please wait ..."));
    ProgramEdit edit;
    const qint64 ip = std::llround(double(d.file.insertionPoint));
    Trapped(label, [&] {
        if (repaint) {
            d.box->setSelection(0, d.box->textLength());
            d.box->setSelColor(black());
        }
        d.box->setSelStart(0);
        d.box->Refresh();
    });
    d.file.insertionPoint = ip;
    Trapped(label, [&] { d.box->setSelStart(qsizetype(ip)); });
    showStatus(QStringLiteral("Done"));
}

void Editor::mnuRemoveColourJoystick_Click()
{
    removeAllColour(true, true);
}

void Editor::mnuRemoveColourMacro_Click()
{
    removeAllColour(false, true);
}

void Editor::mnuRemoveColourSelectedText_Click()
{
    ProgramEdit edit;
    Trapped(QStringLiteral("mnuRemoveColourSelectedText_Click"), [&] {
        Document d = selectedTab() == 2 ? macroDocument(*this) : joystickDocument(*this);
        const FileState state = d.file.state;
        d.box->setSelColor(black());
        d.box->Refresh();
        d.file.state = state;
    });
    showStatus(QStringLiteral("Done"));
}

// ---- Scratch box, layout refresh and coloured copy -------------------------------------------

void Editor::showScratchBox()
{
    TempRichTextBox->setVisible(true);
    TempRichTextBox->lower();
    update();
}

void Editor::hideScratchBox()
{
    TempRichTextBox->setText(QString());
    TempRichTextBox->setVisible(false);
    TempRichTextBox->lower();
    update();
}

void Editor::mnuViewReformat_Click()
{
    ProgramEdit edit;
    showStatus(QStringLiteral("Reformatting layout. Please wait ..."));
    Document d = selectedDocument(*this);
    // The scratch copy is a value: the whole text takes the editor font, its colours stay.
    StyledText refreshed = d.box->styledText();
    const FileState state = d.file.state;
    const ColourScheme &c = app().colours;
    refreshed.setFont(0, refreshed.length(), c.TextFontName, c.TextFontSize, c.TextFontBold != 0);
    d.box->setStyledText(refreshed);
    d.box->setSelStart(qsizetype(d.file.insertionPoint));
    d.file.state = state;
    UpdateSavedIcon();
    showStatus(QStringLiteral("Layout refreshed ... (I wish I was!)"));
    // The refreshed text is where the next insertion's undo step goes back to.
    Trapped(QStringLiteral("BeginColInsert"), [&] { storeInsertionStart(d); });
}

void Editor::DamnFontWasChanged()
{
    app().dialogs.FontWasChanged = 0;
    const int tab = selectedTab();
    selectTab(1);
    mnuViewReformat_Click();
    selectTab(2);
    mnuViewReformat_Click();
    selectTab(tab);
}

void Editor::TextToTempRichTextBox()
{
    showScratchBox();
    TempRichTextBox->setStyledText(selectedDocument(*this).box->styledText());
}

void Editor::TextFromTempRichTextBox()
{
    selectedDocument(*this).box->setStyledText(TempRichTextBox->styledText());
    hideScratchBox();
}

void Editor::TempTextRefreshFont()
{
    applyEditorFontToAll(TempRichTextBox);
    TempRichTextBox->Refresh();
}

void Editor::SaveColouredTextJF()
{
    // Written from the joystick text's value: a pass through the scratch box would only copy it again.
    writeColouredCopy(1);
}

// ---- Insertion-line highlight ----------------------------------------------------------------

void Editor::HighlightLineAtIP()
{
    Document d = selectedDocument(*this);
    RichTextBox *box = d.box;
    if (box->textLength() == 0)
        return;
    const qsizetype p = box->SelStart();
    HighlightIP = p;
    const LineSpan line = lineAround(box->Text(), p);
    d.file.selLength = line.next - line.start;
    d.file.insertionPoint = line.start;
    box->setSelection(line.start, qsizetype(d.file.selLength));
    box->setFocus();
    if (d.joystick)
        showLineNumber(box, qsizetype(d.file.insertionPoint));
}

void Editor::mnuViewHighlightLine_Click()
{
    HighlightLineAtIP();
    BlinkCount = 0;
    TimerBlinkLine->start();
}

void Editor::TimerBlinkLine_Timer()
{
    Document d = selectedDocument(*this);
    switch (BlinkCount) {
    case 0:
    case 2:
        d.box->setSelStart(qsizetype(HighlightIP));
        d.file.insertionPoint = HighlightIP;
        d.file.selLength = 0;
        ++BlinkCount;
        break;
    case 1:
        HighlightLineAtIP();
        BlinkCount = 2;
        break;
    default:
        break;
    }
    if (BlinkCount > 2)
        TimerBlinkLine->stop();
}
