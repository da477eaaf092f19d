// The documents of the Editor: new, open (alone or as a pair through MDEF), save with the side
// copies, undo and redo, the saved-state display, hardware-dependent names and auto-save.
//
// Every document is read before anything changes, and a write that fails is never reported as a
// success: the document stays changed and the user is told the path and the reason.
#include "editor/Editor.h"

#include "documents/DocumentFile.h"
#include "documents/DocumentPaths.h"
#include "documents/DocumentTexts.h"
#include "documents/MacroList.h"
#include "documents/SideCopyWriter.h"
#include "editor/EditorBoxes.h"
#include "editor/OpenProgress.h"
#include "app/ToolWindows.h"
#include "app/ErrorTraceLog.h"
#include "frame/Mum.h"
#include "settings/PreviousFiles.h"
#include "platform/Clipboard.h"
#include "platform/Dialogs.h"
#include "platform/ProgramFolder.h"
#include "platform/widgets/RichTextBox.h"
#include "platform/Rtf.h"
#include "platform/TextCodec.h"
#include "app/AppState.h"
#include "app/ProgramEdit.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

using namespace Documents;

namespace {
void setPanel(int panel, const QString &text) { Mum::setPanel(panel, text); }
void setPanelTip(int panel, const QString &tip) { Mum::setPanelTip(panel, tip); }

QToolButton *toolbarButton(int index)
{
    Mum *mum = Mum::existingInstance();
    return mum && mum->Toolbar1 ? mum->Toolbar1->button(index) : nullptr;
}

void setSwatchBlack()
{
    if (Mum *mum = Mum::existingInstance(); mum && mum->Picture1)
        mum->Picture1->setBackColor(0);
}

// The side-copy folders: those fixed at start-up, or the program folder's while none is set.
QString rtfFolder()
{
    const QString &p = app().paths.RtfPath;
    return p.isEmpty() ? ProgramFolder::file(QStringLiteral("Rtf/")) : p;
}

QString backupFolder()
{
    const QString &p = app().paths.BackupPath;
    return p.isEmpty() ? ProgramFolder::file(QStringLiteral("Backup/")) : p;
}

QString fileNameOf(const QString &path)
{
    return QFileInfo(path).fileName();
}

const QString kHmmTitle = QStringLiteral("Hmmm...let me think...");
const QString kNotSavedWarning = QStringLiteral("Warning: File not saved.");
const QString kNoMacroFile = QStringLiteral(
    "I couldn't find a macro file associated with this joystick file. Either this is because it has a different "
    "name, is located in a different directory, or it does not exist. If you know that this joystick file doesn't "
    "use a macro file, next time, open up the single file on its own. And whilst I've got your attention, how 'bout "
    "spending some of that beer money on me for once. I want some RAM .... and a beer ... ");
const QString kNoJoystickFile = QStringLiteral(
    "I couldn't find a joystick file associated with this macro file. Either this is because it has a different "
    "name, is located in a different directory,or it does not exist.");
}

// ---- Helpers -----------------------------------------------------------------------------------

void Editor::keepFreedMemory()
{
#if defined(__GLIBC__)
    // A document's text, lines and colours are freed and made again whole at every open. The
    // allocator gives memory back to the system whenever a little lies free at the top of the heap
    // and takes it again, page by page, at the next open: a small file's open spent more time on
    // that than on its colours. It raises these limits itself once blocks of a few megabytes have
    // come and gone; start there. A long pair's open still gives its freed memory back at its end.
    // The values the colouring thread makes become the documents: with an arena for each thread,
    // their memory, once freed, would lie where the main thread's next open cannot take it.
    static const bool once = [] {
        mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
        mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024);
        mallopt(M_ARENA_MAX, 1);
        return true;
    }();
    Q_UNUSED(once);
#endif
}

EditedFile &Editor::documentOf(int tab)
{
    return tab == 1 ? app().JoystickFile : app().MacroFile;
}

RichTextBox *Editor::boxOf(int tab) const
{
    return tab == 1 ? JoystickText : MacroText;
}

UndoHistory &Editor::undoHistoryOf(int tab)
{
    return tab == 1 ? JoystickUndo : MacroUndo;
}

QString Editor::extensionOf(int tab)
{
    const ExtensionPair &e = app().extensions;
    return tab == 1 ? e.JoystickExtension : e.MacroExtension;
}

Editor::CommandScope::CommandScope(Editor *editor) : m_editor(editor)
{
    ++m_editor->m_commandDepth;
}

Editor::CommandScope::~CommandScope()
{
    --m_editor->m_commandDepth;
}

bool Editor::offerToSave(int tab, const QString &beforeWhat, const QString &refusalWhat)
{
    EditedFile &doc = documentOf(tab);
    if (doc.state != FileState::Changed)
        return true;
    const MsgResult answer = Dialogs::instance().message(
        this, doc.title + QStringLiteral(" has changed and isn't saved. Do you want to save it ") + beforeWhat,
        MsgButtons::YesNoCancel, MsgIcon::Question, QStringLiteral(" Save ") + doc.title + QStringLiteral(" now?"));
    if (answer == MsgResult::Cancel)
        return false;
    if (answer == MsgResult::Yes) {
        selectTab(tab);
        mnuFileSave_Click();
        if (documentOf(tab).state == FileState::Changed) {
            Dialogs::instance().message(this,
                                        documentOf(tab).title + QStringLiteral(" wasn't saved, so I won't continue to load up a new ")
                                            + refusalWhat + QStringLiteral(" just in case you pressed the cancel button by accident."),
                                        MsgButtons::OK, MsgIcon::Exclamation, kHmmTitle);
            return false;
        }
    }
    return true;
}

void Editor::resetUndo(int tab)
{
    undoHistoryOf(tab).reset();
    documentOf(tab).newUndoPending = true;
}

void Editor::storeLoadedSnapshot(int tab)
{
    undoHistoryOf(tab).setNewest(boxOf(tab)->styledText(), 0);
}

bool Editor::readChosenFile(const QString &path, const QString &label, DocumentRead *file)
{
    *file = readDocument(path);
    if (file->ok)
        return true;
    RecordError(label, ErrNo::FileAccess, file->error, file->systemError);
    reportCouldNotOpen(path, file->error);
    return false;
}

void Editor::reportCouldNotOpen(const QString &path, const QString &reason)
{
    const QString text = couldNotOpenMessage(path, reason);
    setPanel(1, text);
    Dialogs::instance().message(this, text, MsgButtons::OK, MsgIcon::Exclamation, QStringLiteral("File not opened"));
}

// The load rule: the file's text, or its coloured copy when the copy's plain text equals the
// file's; a plainly loaded file is coloured when colouring on open is on.
void Editor::loadDocument(int tab, const DocumentRead &file)
{
    RichTextBox *box = boxOf(tab);
    const EditedFile &doc = documentOf(tab);
    const std::optional<StyledText> rtf = file.isRtf ? std::optional(Rtf::read(file.rtf)) : std::nullopt;

    const QString copyPath = sideCopyPath(rtfFolder(), doc.title);
    // A copy on its way to disk is read whole, not half-written; the others' need not be waited for.
    if (ColouredCopiesOnTheirWay.contains(copyPath))
        waitForSideCopies();
    if (!copyPath.isEmpty() && QFileInfo(copyPath).isFile()) {
        const DocumentRead copy = readDocument(copyPath);
        if (copy.ok) {
            // The copy is read in the editor font; its colours stay.
            const CharFormat font = EditorBoxes::editorFontFormat();
            const StyledText coloured = copy.isRtf ? Rtf::read(copy.rtf, font) : StyledText::plain(copy.text, font);
            if (coloured.text() == (rtf ? *rtf : StyledText::plain(file.text)).text()) {
                OpenProgress::loading(box, coloured.length());
                box->setStyledText(coloured);
                return;
            }
        }
    }
    // No copy to take the colours from: the passes colour while the box takes the text.
    colourAheadOfLoad(tab, file);
    OpenProgress::loading(box, rtf ? rtf->length() : file.text.size());
    if (rtf)
        box->setStyledText(*rtf);
    else
        box->setText(file.text);
    OpenProgress::tick();
    if (app().colours.ApplyColoursOnFileOpen == 1) {
        if (tab == 1)
            ApplyColourHighlighting();
        else
            ApplyMacroColourHighlighting();
    }
}

// ---- Saved state and toolbar texts -------------------------------------------------------------

void Editor::UpdateSavedIcon()
{
    const EditedFile &doc = documentOf(selectedTab());
    if (Mum *mum = Mum::existingInstance(); mum && mum->StatusBar) {
        mum->StatusBar->setSavedPicture(int(doc.state) + 2);
        mum->StatusBar->setPanelToolTip(2, savedStateTooltip(doc.title, doc.state));
    }
}

void Editor::UpdateCCPButtons()
{
    const bool selected = !boxOf(selectedTab())->SelText().isEmpty();
    for (int index : {7, 8})
        if (QToolButton *b = toolbarButton(index))
            b->setEnabled(selected);
    mnuEditCut->setEnabled(selected);
    mnuEditCopy->setEnabled(selected);
    mnuEditDelete->setEnabled(selected);
    const bool canPaste = Clipboard::hasPlainText();
    if (QToolButton *b = toolbarButton(9))
        b->setEnabled(canPaste);
    mnuEditPaste->setEnabled(canPaste);
}

void Editor::UpdateToolBarOpenSaveTooltips()
{
    const Options &o = app().options;
    if (QToolButton *b = toolbarButton(2))
        b->setToolTip(o.OpenBothOnToolbar == 1 ? QStringLiteral("Open joystick file and its macro file (F8)")
                                               : QStringLiteral("Open file"));
    if (QToolButton *b = toolbarButton(3))
        b->setToolTip(o.SaveBothOnToolbar == 1 ? QStringLiteral("Save both files")
                                               : QStringLiteral("Save currently selected file (Ctrl+S)"));
}

void Editor::AdjustTooltipsdisplay()
{
}

// ---- Hardware ------------------------------------------------------------------------------------

void Editor::HardwareHasChanged()
{
    AppState &a = app();
    const QString folder = untitledFolder(a.options.ProgramFilesPath);
    for (int tab : {1, 2}) {
        EditedFile &doc = documentOf(tab);
        if (!doc.isUntitled())
            continue;
        doc.title = untitledTitle(extensionOf(tab));
        doc.path = folder + doc.title;
        setTabCaption(tab, doc.title);
    }
    F22MenusUpdate();
    a.dialogs.IsHardwareChanged = 0;
}

void Editor::F22MenusUpdate()
{
    const bool f22 = app().hardware.JoyName == 0;
    for (QAction *item : {mnuAppDivider1, mnuF22Setup, mnuF22Clear, mnuF22Reset, mnuF22Delay})
        item->setVisible(f22);
    Command1[12]->setVisible(f22);
    Command1[5]->setText(f22 ? QStringLiteral("/F") : QStringLiteral("/A"));
    mnuSlashModifier[5]->setText(f22 ? QStringLiteral("/F  format as repeating") : QStringLiteral("/A  force analogue"));
}

// ---- New -----------------------------------------------------------------------------------------

void Editor::mnuFileNewJoystick_Click()
{
    CommandScope scope(this);
    AppState &a = app();
    if (!offerToSave(1, QStringLiteral("creating a different joystick file?"), QStringLiteral("joystick file")))
        return;
    ProgramEdit edit;
    a.JoystickFile.state = FileState::New;
    JoystickText->setText(QString());
    EditorBoxes::setBackColour(JoystickText, a.colours.BackgroundColour);
    JoystickText->setSelColor(Qt::black);
    EditorBoxes::applyEditorFont(JoystickText);
    JoystickText->update();
    a.JoystickFile.title = untitledTitle(a.extensions.JoystickExtension);
    a.JoystickFile.path = untitledFolder(a.options.ProgramFilesPath) + a.JoystickFile.title;
    setTabCaption(1, a.JoystickFile.title);
    UpdateSavedIcon();
    a.JoystickFile.insertionPoint = 0;
    JoystickText->setSelStart(0);
    JoystickText->setSelColor(Qt::black);
    resetUndo(1);
    mnuEditUndo->setText(undoCaption(0));
    mnuEditUndo->setEnabled(false);
    mnuEditRedo->setText(redoCaption(0));
    mnuEditRedo->setEnabled(false);
    setPanel(3, QStringLiteral("Line no: ") + QString::number(JoystickText->GetLineFromChar(JoystickText->SelStart()) + 1));
    setPanel(1, QStringLiteral("New joystick file created"));
    // Selecting the tab that is already selected raises no click, so the message stays.
    if (selectedTab() != 1)
        selectTab(1);
    setSwatchBlack();
    ClearMacroTicks();
    edit.end();
    restartAutoSave();
    unsetCursor();
}

void Editor::mnuFileNewMacro_Click()
{
    CommandScope scope(this);
    AppState &a = app();
    if (!offerToSave(2, QStringLiteral("before creating a new macro file?"), QStringLiteral("macro file")))
        return;
    ProgramEdit edit;
    a.MacroFile.state = FileState::New;
    MacroText->setText(QString());
    MacroText->setSelColor(Qt::black);
    EditorBoxes::setBackColour(MacroText, a.colours.MacroBackgroundColour);
    EditorBoxes::applyEditorFont(MacroText);
    MacroText->update();
    a.MacroFile.title = untitledTitle(a.extensions.MacroExtension);
    a.MacroFile.path = untitledFolder(a.options.ProgramFilesPath) + a.MacroFile.title;
    setTabCaption(2, a.MacroFile.title);
    setPanel(8, QStringLiteral("No macro file analysed"));
    setPanelTip(8, QString());
    UpdateSavedIcon();
    a.MacroFile.insertionPoint = 0;
    MacroText->setSelStart(0);
    MacroText->setSelColor(Qt::black);
    resetUndo(2);
    mnuEditUndo->setText(undoCaption(0));
    mnuEditUndo->setEnabled(false);
    mnuEditRedo->setText(redoCaption(0));
    mnuEditRedo->setEnabled(false);
    // A new file is there to be typed into: its protection is lifted with its picture.
    if (mnuPreferencesProtectMacroFile->isChecked())
        mnuPreferencesProtectMacroFile_Click();
    MacroTabImage = 9;
    if (selectedTab() != 2)
        selectTab(2);
    if (!mnuViewMacros->isChecked())
        mnuViewMacros_Click();
    Refresh();
    ClearAllForNewMacroFile();
    MacroText->setSelStart(a.MacroFile.insertionPoint);
    selectTab(2);
    edit.end();
    setSwatchBlack();
    restartAutoSave();
    unsetCursor();
    setPanel(1, QStringLiteral("New macro file created"));
}

void Editor::mnuFileNewBoth_Click()
{
    mnuFileNewJoystick_Click();
    mnuFileNewMacro_Click();
    setPanel(1, QStringLiteral("Done .... now what?"));
}

void Editor::ClearAllForNewMacroFile()
{
    emptyMacroList();
    app().macroList.IsMacroListChanged = 1;
}

// ---- Open one document ---------------------------------------------------------------------------

bool Editor::chooseFileToOpen(const QString &filter, const QString &dialogTitle, QString *path, QString *title)
{
    if (IsOpenRequested == 1) {
        *path = PathToOpen;
        *title = TitleToOpen.isEmpty() ? fileNameOf(PathToOpen) : TitleToOpen;
        return true;
    }
    const std::optional<QString> chosen = Dialogs::instance().openFile(
        this, dialogTitle, untitledFolder(app().options.ProgramFilesPath), filter);
    if (!chosen || chosen->isEmpty())
        return false;
    CommonDialogFileName = *chosen;
    *path = *chosen;
    *title = fileNameOf(*chosen);
    return true;
}

void Editor::mnuFileJoystickLoad_Click()
{
    CommandScope scope(this);
    AppState &a = app();
    if (!offerToSave(1, QStringLiteral("before opening a different joystick file?"), QStringLiteral("joystick file")))
        return;
    if (IsOpenRequested != 1)
        setPanel(1, QStringLiteral("Opening joystick file"));
    QString path, title;
    if (!chooseFileToOpen(joystickOpenFilter(a.extensions.JoystickExtension), QString(), &path, &title))
        return;
    // Read first: a file that cannot be read changes nothing.
    DocumentRead file;
    if (!readChosenFile(path, QStringLiteral("ED_mnuFileJoystickLoad_Click"), &file))
        return;
    const OpenProgress progress;
    a.JoystickFile.path = path;
    a.JoystickFile.title = title;
    setTabCaption(1, title);
    ProgramEdit edit;
    UpdateRecentJFMenuList(path);
    loadDocument(1, file);
    setTabCaption(1, a.JoystickFile.title);
    resetUndo(1);
    selectTab(1);
    a.JoystickFile.state = FileState::Saved;
    UpdateSavedIcon();
    a.JoystickFile.insertionPoint = 0;
    JoystickText->setSelStart(0);
    storeLoadedSnapshot(1);
    ClearMacroTicks();
}

void Editor::MnuFileMacroLoad_Click()
{
    CommandScope scope(this);
    AppState &a = app();
    if (!offerToSave(2, QStringLiteral("before opening a different macro file?"), QStringLiteral("macro file")))
        return;
    setPanel(1, QStringLiteral("Opening file"));
    QString path, title;
    if (!chooseFileToOpen(macroOpenFilter(a.extensions.MacroExtension), QString(), &path, &title))
        return;
    DocumentRead file;
    if (!readChosenFile(path, QStringLiteral("MnuFileMacroLoad_Click"), &file))
        return;
    const OpenProgress progress;
    a.MacroFile.path = path;
    a.MacroFile.title = title;
    setTabCaption(2, title);
    ProgramEdit edit;
    showMacroFrame();
    ClearAllForNewMacroFile();
    setPanel(8, title);
    parseMacroFile(file);
    loadDocument(2, file);
    UpdateRecentMFMenuList(path);
    a.MacroFile.state = FileState::Saved;
    UpdateSavedIcon();
    a.MacroFile.insertionPoint = 0;
    setPanel(1, QStringLiteral("Finished"));
    resetUndo(2);
    selectTab(2);
    MacroText->setSelStart(0);
    storeLoadedSnapshot(2);
    ClearMacroTicks();
}

void Editor::showMacroFrame()
{
    if (!mnuViewMacros->isChecked())
        mnuViewMacros_Click();
    Refresh();
}

void Editor::parseMacroFile(const DocumentRead &file)
{
    // The list is made from the file's bytes as this open read them: reading the file again would
    // cost a second read and could find another file than the one shown.
    AppState &a = app();
    setPanel(1, QStringLiteral("Opening ") + a.MacroFile.title + QStringLiteral(" file for analysis "));
    a.macroList.items = MacroFile::splitItems(file.isRtf ? TextCodec::decode1252(file.rtf) : file.text);
    OpenProgress::tick();
    ExtractMacrosAndTitles();
}

// ---- Open a pair -----------------------------------------------------------------------------------

void Editor::loadJoystickOfPair(const DocumentRead &file)
{
    AppState &a = app();
    loadDocument(1, file);
    UpdateRecentJFMenuList(a.JoystickFile.path);
    a.JoystickFile.state = FileState::Saved;
    resetUndo(1);
    selectTab(1);
    UpdateSavedIcon();
    a.JoystickFile.insertionPoint = 0;
    storeLoadedSnapshot(1);
}

void Editor::loadMacroOfPair(const DocumentRead &file)
{
    AppState &a = app();
    // Its passes run while its macros are listed, unless its coloured copy will serve.
    const QString copyPath = sideCopyPath(rtfFolder(), a.MacroFile.title);
    if (!ColouredCopiesOnTheirWay.contains(copyPath) && !QFileInfo(copyPath).isFile())
        colourAheadOfLoad(2, file);
    setPanel(8, a.MacroFile.title);
    setTabCaption(2, a.MacroFile.title);
    parseMacroFile(file);
    OpenProgress::tick();
    setPanel(1, QStringLiteral("Finished opening up macro file and extracting macros from it"));
    loadDocument(2, file);
    UpdateRecentMFMenuList(a.MacroFile.path);
    a.MacroFile.state = FileState::Saved;
    resetUndo(2);
    if (!m_joystickTabStays)
        selectTab(2);
    UpdateSavedIcon();
    a.MacroFile.insertionPoint = 0;
    storeLoadedSnapshot(2);
}

void Editor::finishPairOpen(ProgramEdit &edit)
{
    AppState &a = app();
    a.MacroFile.insertionPoint = 0;
    MacroText->setSelStart(0);
    a.JoystickFile.insertionPoint = 0;
    JoystickText->setSelStart(0);
    selectTab(1);
    edit.end();
    setPanel(1, QStringLiteral("Done"));
    OpenProgress::tick();
    if (a.options.CheckIdentifyOK == 1)
        IdentifyMacrosUsed();
    else
        ClearMacroTicks();
#if defined(__GLIBC__)
    // Reading and colouring a long pair leaves much freed memory that the allocator would keep;
    // giving it back costs a walk of the heap, worth it only after a long pair.
    if (JoystickText->textLength() + MacroText->textLength() >= 1024 * 1024)
        malloc_trim(0);
#endif
}

void Editor::mnuFileOpen_Click()
{
    CommandScope scope(this);
    AppState &a = app();
    if (!offerToSave(1, QStringLiteral("before opening a different joystick file?"), QStringLiteral("joystick file")))
        return;
    if (!offerToSave(2, QStringLiteral("before opening a different macro file?"), QStringLiteral("macro file")))
        return;
    setPanel(1, QStringLiteral("Opening joystick and associated macro file together ...."));
    QString path, title;
    if (!chooseFileToOpen(pairOpenFilter(a.extensions.JoystickExtension, a.extensions.MacroExtension),
                          QStringLiteral("Select the joystick file or the macro file - I'll open both of them"), &path,
                          &title))
        return;
    const DocumentKind kind = kindOfFile(title);
    // Read first: a file that cannot be read changes nothing.
    DocumentRead picked;
    if (kind != DocumentKind::Unknown && !readChosenFile(path, QStringLiteral("ED_mnuFileOpen_Click"), &picked))
        return;
    const OpenProgress progress;
    ProgramEdit edit;
    Refresh();

    if (kind == DocumentKind::Unknown) {
        setPanel(1, QStringLiteral("Your file extensions may need adjusting in Preferences"));
        Dialogs::instance().message(
            this,
            QStringLiteral("The file you opened isn't recognised as either a .") + a.extensions.JoystickExtension
                + QStringLiteral(" or a .") + a.extensions.MacroExtension
                + QStringLiteral(" file. This is probably because you need to set the preferences to display what the "
                                 "default extensions you will be using for your hardware. I'll take you there now. And "
                                 "don't start on me ... I'm just the computer ... not the programmer."),
            MsgButtons::OK, MsgIcon::None, QStringLiteral("Zarn"));
        showPreferences();
        if (a.dialogs.FontWasChanged == 1)
            DamnFontWasChanged();
        setPanel(1, QStringLiteral("Files not opened"));
        return;
    }

    // Both files go to the top of their recent lists with one write of the settings file.
    const RecentListsWrittenTogether recentLists;
    if (kind == DocumentKind::Macro) {
        ClearAllForNewMacroFile();
        showMacroFrame();
        a.MacroFile.path = path;
        a.MacroFile.title = title;
        loadMacroOfPair(picked);
        const QString partner = findJoystickPartner(path);
        const DocumentRead joystick = partner.isEmpty() ? DocumentRead{} : readDocument(partner);
        if (!joystick.ok) {
            setPanel(1, QStringLiteral("Joystick file not opened"));
            edit.end();
            if (partner.isEmpty())
                Dialogs::instance().message(this, kNoJoystickFile, MsgButtons::OK, MsgIcon::Information,
                                            QStringLiteral("Couldn't find associated joystick file"));
            else
                reportCouldNotOpen(partner, joystick.error);
            return;
        }
        a.JoystickFile.path = partner;
        a.JoystickFile.title = fileNameOf(partner);
        setTabCaption(1, a.JoystickFile.title);
        loadJoystickOfPair(joystick);
        finishPairOpen(edit);
        return;
    }

    a.JoystickFile.path = path;
    a.JoystickFile.title = title;
    setTabCaption(1, title);
    loadJoystickOfPair(picked);

    // The partner: the file named after the last MDEF (a plain name only), else the same name.
    setPanel(1, QStringLiteral("Looking for associated macro file"));
    const QString ext = partnerExtension(title);
    const QString folder = folderOf(path);
    const MdefName mdef = lastMdefName(JoystickText->Text());
    QString partner;
    bool byMdef = false;
    if (mdef.found()) {
        a.JoystickFile.insertionPoint = mdef.start;
        JoystickText->setSelection(mdef.start, mdef.length);
        if (isPlainFileName(mdef.name)) {
            partner = findFileIgnoringCase(folder, mdef.name + u'.' + ext);
            byMdef = !partner.isEmpty();
        }
    }
    if (partner.isEmpty())
        partner = findFileIgnoringCase(folder, withLastThreeReplaced(title, ext));
    const DocumentRead macro = partner.isEmpty() ? DocumentRead{} : readDocument(partner);
    if (!macro.ok) {
        setPanel(1, QStringLiteral("Macro file not opened"));
        if (partner.isEmpty())
            Dialogs::instance().message(this, kNoMacroFile, MsgButtons::OK, MsgIcon::Information,
                                        QStringLiteral("Couldn't find associated macro file"));
        else
            reportCouldNotOpen(partner, macro.error);
        edit.end();
        ClearMacroTicks();
        return;
    }
    if (!byMdef)
        showMacroFrame();
    ClearAllForNewMacroFile();
    a.MacroFile.path = partner;
    a.MacroFile.title = fileNameOf(partner);
    // The joystick tab is the one shown at the end: the macro file loads behind it.
    m_joystickTabStays = true;
    loadMacroOfPair(macro);
    m_joystickTabStays = false;
    finishPairOpen(edit);
    // The joystick box kept the focus all along: what taking it shows is shown for its caret now.
    if (JoystickText->hasFocus())
        showCaretColourOf(1);
}

void Editor::showPreferences()
{
    // Modal, on the page PreferencesTab names at this moment (this command does not set it).
    ToolWindows::open(ToolId::Preferences);
}

// ---- Save ------------------------------------------------------------------------------------------

namespace {
// A side copy that could not be written is told to the user once (the document itself was saved).
void tellSideCopyFailures(Editor *editor, SideCopyWriter *writer)
{
    if (writer->property("tellsFailures").toBool())
        return;
    writer->setProperty("tellsFailures", true);
    QObject::connect(writer, &SideCopyWriter::notice, editor, [editor](const QString &message) {
        Dialogs::instance().message(editor, message, MsgButtons::OK, MsgIcon::Exclamation, QStringLiteral("Zarn"));
    });
}
}

void Editor::writeColouredCopy(int tab)
{
    // The RTF is made and written on the side-copy thread; a failure is recorded from there.
    tellSideCopyFailures(this, SideCopies);
    ColouredCopiesOnTheirWay.append(sideCopyPath(rtfFolder(), documentOf(tab).title));
    SideCopies->writeRtf(rtfFolder(), documentOf(tab).title, boxOf(tab)->styledText(),
                         tab == 1 ? QStringLiteral("SaveColouredTextJF") : QStringLiteral("SaveColouredTextMF"));
}

void Editor::waitForSideCopies()
{
    SideCopies->waitForIdle();
    ColouredCopiesOnTheirWay.clear();
}

bool Editor::writeDocumentFiles(int tab, const QString &label, QString *error)
{
    const EditedFile &doc = documentOf(tab);
    // The side copies are made and written aside while the document goes to disk, and put in
    // place once it is there; a document that could not be saved gets none.
    SideCopyWriter::Hold hold(SideCopies);
    writeColouredCopy(tab);
    QByteArray &bytes = SaveBytes; // kept between saves: a megabyte is not mapped afresh each time
    const bool encoded = encodeDocument(boxOf(tab)->Text(), &bytes, error);
    if (encoded && app().options.CreateBackup == 1) {
        tellSideCopyFailures(this, SideCopies);
        SideCopies->writeBytes(backupFolder(), doc.title, bytes, label);
    }
    int replaced = -1;
    int systemError = 0; // none for a character the file cannot hold
    if (!encoded || !writeDocumentBytes(doc.path, bytes, error, &replaced, &systemError)) {
        RecordError(label, ErrNo::FileAccess, *error, systemError);
        return false;
    }
    hold.keep();
    SideCopies->closeLater(replaced);
    return true;
}

void Editor::markSaved(int tab)
{
    EditedFile &doc = documentOf(tab);
    if (tab == 1)
        UpdateRecentJFMenuList(doc.path);
    else
        UpdateRecentMFMenuList(doc.path);
    setPanel(1, doc.path + QStringLiteral(" saved successfully."));
    doc.state = FileState::Saved;
    UpdateSavedIcon();
}

bool Editor::saveDocumentOf(int tab)
{
    const QString label = tab == 1 ? QStringLiteral("SaveJoystickText") : QStringLiteral("SaveMacroText");
    QString error;
    if (!writeDocumentFiles(tab, label, &error)) {
        const QString path = documentOf(tab).path;
        setPanel(1, kNotSavedWarning);
        Dialogs::instance().message(this, couldNotSaveMessage(path, error), MsgButtons::OK, MsgIcon::Exclamation,
                                    QStringLiteral("File not saved"));
        return false;
    }
    if (app().options.UndoClearOnSave == 1) {
        if (tab == 1)
            DeleteUndosOnSaveJ();
        else
            DeleteUndosOnSaveM();
    }
    markSaved(tab);
    return true;
}

void Editor::SaveJoystickText()
{
    CommandScope scope(this);
    saveDocumentOf(1);
}

void Editor::SaveMacroText()
{
    CommandScope scope(this);
    saveDocumentOf(2);
}

void Editor::SaveColouredTextMF()
{
    writeColouredCopy(2);
}

void Editor::mnuFileSave_Click()
{
    CommandScope scope(this);
    // The selected tab names the document, even when both tabs carry the same caption.
    const int tab = selectedTab();
    if (documentOf(tab).isUntitled())
        mnuFileSaveAs_Click();
    else
        saveDocumentOf(tab);
}

void Editor::mnuFileSaveAs_Click()
{
    CommandScope scope(this);
    const int tab = selectedTab();
    EditedFile &doc = documentOf(tab);
    const QString ext = extensionOf(tab);
    const QString otherExt = extensionOf(tab == 1 ? 2 : 1);
    const QString proposal = saveAsProposal(CommonDialogFileName, otherExt, ext);
    const QString filter = tab == 1 ? joystickSaveFilter(ext) : macroSaveFilter(ext);
    const std::optional<QString> chosen = Dialogs::instance().saveFile(
        this, QString(), proposal.isEmpty() ? untitledFolder(app().options.ProgramFilesPath) : proposal, filter);
    if (!chosen || chosen->isEmpty())
        return;
    const QString path = withDefaultExtension(*chosen, ext);
    CommonDialogFileName = path;
    const QString oldPath = doc.path;
    const QString oldTitle = doc.title;
    doc.path = path;
    doc.title = fileNameOf(path);
    if (!saveDocumentOf(tab)) {
        // Nothing was saved: the document keeps its old name.
        EditedFile &same = documentOf(tab);
        same.path = oldPath;
        same.title = oldTitle;
        setTabCaption(tab, oldTitle);
        UpdateSavedIcon();
        return;
    }
    setTabCaption(tab, documentOf(tab).title);
}

void Editor::mnuFileSaveBoth_Click()
{
    CommandScope scope(this);
    const int remembered = selectedTab();
    selectTab(1);
    mnuFileSave_Click();
    selectTab(2);
    mnuFileSave_Click();
    selectTab(remembered);
}

// ---- Auto-save -------------------------------------------------------------------------------------

void Editor::restartAutoSave()
{
    MinutesSinceAutoSave.reset();
    if (app().options.AutoSaveEnabled == 1)
        Timer1->start();
}

void Editor::Timer1_Timer()
{
    // A save never runs inside a dialog or in the middle of another document command; it waits
    // for the next tick.
    const bool canSaveNow = m_commandDepth == 0 && !QApplication::activeModalWidget();
    if (MinutesSinceAutoSave.tick(app().options.AutoSaveTime, canSaveNow))
        AutoSaveFile();
}

void Editor::AutoSaveFile()
{
    CommandScope scope(this);
    bool failed = false;
    for (int tab : {1, 2}) {
        if (documentOf(tab).state != FileState::Changed)
            continue;
        QString error;
        if (!writeDocumentFiles(tab, QStringLiteral("AutoSaveFile"), &error)) {
            failed = true;
            continue;
        }
        markSaved(tab);
    }
    if (failed)
        setPanel(1, kNotSavedWarning);
}

// ---- Undo history ----------------------------------------------------------------------------------

bool Editor::JoystickText_KeyPress(QKeyEvent *event)
{
    undoKeyPress(1, event);
    return false;
}

bool Editor::MacroText_KeyPress(QKeyEvent *event)
{
    undoKeyPress(2, event);
    return false;
}

void Editor::undoKeyPress(int tab, QKeyEvent *event)
{
    if (!event || event->text().isEmpty())
        return;
    RichTextBox *box = boxOf(tab);
    EditedFile &doc = documentOf(tab);
    doc.insertionPoint = box->SelStart();
    undoHistoryOf(tab).keyPress(event->text().at(0).unicode(), box->textLength() == 0, doc.newUndoPending);
}

void Editor::recordChange(int tab)
{
    EditedFile &doc = documentOf(tab);
    doc.state = FileState::Changed;
    UpdateSavedIcon();
    RichTextBox *box = boxOf(tab);
    const bool opens = doc.newUndoPending;
    undoHistoryOf(tab).record(box->styledText(), box->SelStart(), opens, app().options.UndoMax);
    if (opens)
        UpdateUndoRedoMenus();
}

void Editor::JoystickTextChanged()
{
    recordChange(1);
}

void Editor::MacroTextChanged()
{
    recordChange(2);
}

void Editor::stepUndo(bool back)
{
    AppState &a = app();
    ProgramEdit edit;
    const int tab = selectedTab();
    UndoHistory &history = undoHistoryOf(tab);
    if (const UndoHistory::Entry *entry = back ? history.undo() : history.redo()) {
        RichTextBox *box = boxOf(tab);
        box->setStyledText(entry->snapshot);
        box->setSelStart(entry->caret);
        documentOf(tab).insertionPoint = box->SelStart();
        UpdateUndoRedoMenus();
        if (a.options.HighlightLineOnUndo == 1) {
            HighlightLineAtIP();
            TimerBlinkLine->stop();
            TimerBlinkLine->start();
        }
    }
}

void Editor::mnuEditUndo_Click()
{
    stepUndo(true);
}

void Editor::mnuEditRedo_Click()
{
    stepUndo(false);
}

void Editor::UpdateUndoRedoMenus()
{
    const UndoHistory &history = undoHistoryOf(selectedTab());
    const qsizetype u = history.undoSteps();
    const qsizetype r = history.redoSteps();
    mnuEditUndo->setText(undoCaption(u));
    mnuEditUndo->setEnabled(u > 0);
    if (QToolButton *b = toolbarButton(11)) {
        b->setToolTip(undoTooltip(u));
        b->setEnabled(u > 0);
    }
    mnuEditRedo->setText(redoCaption(r));
    mnuEditRedo->setEnabled(r > 0);
    if (QToolButton *b = toolbarButton(12)) {
        b->setToolTip(redoTooltip(r));
        b->setEnabled(r > 0);
    }
    UpdateSavedIcon();
}

void Editor::DeleteUndosFromMemory()
{
    for (int tab : {1, 2}) {
        undoHistoryOf(tab).reset(boxOf(tab)->styledText(), 0);
        documentOf(tab).newUndoPending = true;
    }
    UpdateUndoRedoMenus();
}

void Editor::DeleteUndosOnSaveJ()
{
    JoystickUndo.reset(JoystickText->styledText(), 0);
    app().JoystickFile.newUndoPending = true;
    UpdateUndoRedoMenus();
}

void Editor::DeleteUndosOnSaveM()
{
    MacroUndo.reset(MacroText->styledText(), 0);
    app().MacroFile.newUndoPending = true;
    UpdateUndoRedoMenus();
}
