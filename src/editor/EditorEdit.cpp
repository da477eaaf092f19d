// The text boxes' events, the edit commands, the context menus, printing and the help, web and window menus.
#include "editor/Editor.h"
#include "editor/EditorBoxes.h"

#include "platform/widgets/MenuArray.h"
#include "app/ToolWindows.h"
#include "app/ErrorTraceLog.h"
#include "frame/Mum.h"
#include "frame/PrintRTF.h"
#include "platform/Clipboard.h"
#include "platform/Dialogs.h"
#include "platform/Help.h"
#include "platform/widgets/RichTextBox.h"
#include "platform/WinUnits.h"
#include "app/AppState.h"

#include <QAction>
#include <QCursor>
#include <QDate>
#include <QDesktopServices>
#include <QKeyEvent>
#include <QListWidget>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QPrinter>
#include <QTabBar>
#include <QUrl>

#include <cmath>
#include <utility>

namespace {

// A handler whose failing statements are skipped without a record.
template <typename F>
void quietly(F &&statement)
{
    // Every exception of any type is caught, so a handler wrapped in quietly never lets one out
    // into the event loop.
    try {
        std::forward<F>(statement)();
    } catch (...) {
    }
}

// Windows modifier mask: 1 Shift, 2 Ctrl, 4 Alt.
int shiftMask(Qt::KeyboardModifiers m)
{
    // Example: Ctrl+Shift gives 1|2 = 3. The handlers test for exactly 2, so Ctrl combined with
    // Shift or Alt is not treated as a table shortcut. Meta is not counted at all.
    return (m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) | (m & Qt::AltModifier ? 4 : 0);
}

// The Windows virtual-key code of the keys the handlers look at: letters, Esc and the F keys.
int virtualKey(const QKeyEvent *event)
{
    // Any key not handled below gives 0. That matches no table row and neither 27 (Esc) nor 112
    // (F1).
    const int key = event->key();
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return key; // the same codes, 65 to 90
    if (key == Qt::Key_Escape)
        return 27;
    // Example: F1 gives 112 + 0 = 112, the code boxKeyDown opens help on, and F24 gives 112 + 23 =
    // 135.
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return 112 + (key - Qt::Key_F1);
    return 0;
}

// The menus' Ctrl shortcuts that the boxes pass on, in the order they are looked at. Each key code
// stands in one row only.
struct ShortcutRow {
    // The code virtualKey returns for the key pressed with Ctrl alone.
    int keyCode;
    // This is a pointer to the Editor member that holds the menu item, so one constant table
    // serves any Editor. boxKeyDown reads it with this->*item.
    QAction *Editor::*item;
    // False limits the row to the joystick box. In the macro box the item is not triggered, but
    // ShortcutClaim still claims the key, so it falls through to the box.
    bool inMacroBox;
};
// shortcutRow returns the first match, so a second row with a code already present would never be
// reached.
constexpr ShortcutRow ShortcutTable[] = {
    {90, &Editor::mnuEditUndo, true},
    {88, &Editor::mnuEditCut, true},
    {67, &Editor::mnuEditCopy, true},
    {86, &Editor::mnuEditPaste, true},
    {65, &Editor::mnuEditSelectAll, true},
    {70, &Editor::mnuEditFind, true},
    {71, &Editor::mnuEditGoto, false},
    {82, &Editor::mnuEditReplace, true},
    {78, &Editor::mnuFileNewJoystick, true},
    {79, &Editor::mnuFileJoystickLoad, true},
    {83, &Editor::mnuFileSave, true},
    {80, &Editor::mnuFilePrintJoystick, true},
    {89, &Editor::mnuEditRedo, true},
    {85, &Editor::mnuEditUpdateMacros, true},
    {72, &Editor::mnuViewReformat, true},
    {66, &Editor::mnuViewApplyColourBothFiles, true},
    {75, &Editor::mnuSendToKeyTest, true},
    {76, &Editor::mnuViewHighlightLine, true},
};

// Alt with a character key is for the menus' access keys, never for typing: one that is no access
// key (those are shortcuts, handled before the key reaches a box) leaves the document as it was.
// Alt with Ctrl is AltGr on some desktops and types its character.
bool altTypesNothing(const QKeyEvent *event)
{
    const Qt::KeyboardModifiers m = event->modifiers();
    const QString text = event->text();
    // Example: Alt+X with text "x" is swallowed. Alt+Ctrl+X is passed on, and so is Alt with a key
    // whose text is empty or not printable.
    return (m & Qt::AltModifier) && !(m & Qt::ControlModifier) && !text.isEmpty() && text.at(0).isPrint();
}

const ShortcutRow *shortcutRow(int keyCode)
{
    for (const ShortcutRow &row : ShortcutTable)
        if (row.keyCode == keyCode)
            return &row;
    return nullptr;
}

MumStatusBar *statusBar()
{
    // The result is null when no main window exists; callers check it before touching a panel.
    Mum *mum = Mum::existingInstance();
    return mum ? mum->StatusBar : nullptr;
}

void setPanel(int n, const QString &text) { Mum::setPanel(n, text); }

// Panel 3: "Line no: " and the line of the joystick box's selection start, counted from 1.
void showLineNumber(const RichTextBox *box)
{
    // GetLineFromChar counts from 0, so a caret on the third line shows "Line no: 3".
    setPanel(3, QStringLiteral("Line no: ") + QString::number(box->GetLineFromChar(box->SelStart()) + 1));
}

void disableLineNumber()
{
    // The macro box has no line number, so the panel is greyed rather than updated.
    if (MumStatusBar *status = statusBar())
        status->setPanelEnabled(3, false);
}

// The swatch shows the colour at the caret while nothing is selected.
void showCaretColour(const RichTextBox *box)
{
    // Only a caret with no selection updates the swatch; with a selection it keeps its last
    // colour.
    if (box->SelLength() != 0)
        return;
    // This guards against both a missing main window and a missing swatch.
    if (Mum *mum = Mum::existingInstance(); mum && mum->Picture1)
        mum->Picture1->setBackColor(WinUnits::fromQColor(box->SelColor()));
}

EditedFile &documentOfTab(int tab)
{
    // Any tab other than 1 gives the macro document, which matches boxOfTab.
    return tab == 1 ? app().JoystickFile : app().MacroFile;
}

const QString ProtectedNote = QStringLiteral(" is protected and can't be edited.");

// The six pages of "Zarn on the &Web", in the order of the items.
const char *const WebPages[6] = {
    "https://zarn.sourceforge.io/author.html",
    "https://zarn.sourceforge.io/",
    "https://zarn.sourceforge.io/faq.html",
    "https://zarn.sourceforge.io/comments.html",
    "https://zarn.sourceforge.io/bugs.html",
    "https://zarn.sourceforge.io/versions.txt",
};

// Claims the Ctrl shortcuts of a box's table before the menus' own shortcuts or the text box's
// built-in keys see them, so that the key reaches the box's key-down handler, which decides.
// Ctrl+G in the macro box is claimed too: it has no row there, and the menu's shortcut must not
// take it either.
class ShortcutClaim : public QObject {
public:
    using QObject::QObject;

protected:
    // Accepting a ShortcutOverride makes Qt deliver the key to the widget as an ordinary key press
    // instead of firing a matching shortcut. That is how the box's own handler gets the key.
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::ShortcutOverride)
            return false;
        auto *key = static_cast<QKeyEvent *>(event);
        // Only Ctrl alone with a code in the table is claimed. Every other key keeps Qt's usual
        // shortcut handling.
        if (shiftMask(key->modifiers()) != 2 || !shortcutRow(virtualKey(key)))
            return false;
        key->accept();
        return true;
    }
};

} // namespace

// ---- Wiring ---------------------------------------------------------------------------------------

void Editor::wireEditCommands()
{
    // One filter object, owned by the Editor and holding no state, serves both boxes.
    auto *claim = new ShortcutClaim(this);
    for (RichTextBox *box : {JoystickText, MacroText}) {
        box->installEventFilter(claim);
        // The boxes' own context menu would hide RHMouseMenu.
        box->setContextMenuPolicy(Qt::PreventContextMenu);
        // Mouse moves without a button reach the handlers (AllowAggressiveFocus).
        box->viewport()->setMouseTracking(true);
    }
    // The item is made checkable so that prepareRHMouse can show the macro protection state on it.
    mnuRHMProtect->setCheckable(true);
    // The Window menu is filled each time it is about to show, so its list of windows matches the
    // current ones.
    connect(mnuWindow, &QMenu::aboutToShow, this, &Editor::fillWindowList);
}

RichTextBox *Editor::boxOfTab(int tab) const
{
    return tab == 1 ? JoystickText : MacroText;
}

QString Editor::shownCaption(int tab) const
{
    // The tab shows "&" doubled; status texts and printouts use the title as it is.
    return tabCaption(tab).replace(QStringLiteral("&&"), QStringLiteral("&"));
}

bool Editor::refuseProtectedEdit(int tab)
{
    // Only the macro document can be protected; the joystick tab is never refused.
    if (tab != 2 || !mnuPreferencesProtectMacroFile->isChecked())
        return false;
    // The refusal is told in panel 1, and the caller leaves the text untouched.
    setPanel(1, shownCaption(2) + ProtectedNote);
    return true;
}

// ---- Change ---------------------------------------------------------------------------------------

void Editor::JoystickText_Change()
{
    AppState &a = app();
    // Any change clears the stored selection length, including one made by code. A change made by
    // code then returns before the changed-handling and leaves the undo flag alone.
    a.JoystickFile.selLength = 0;
    if (a.IsEditingByProgram)
        return;
    JoystickTextChanged();
    // The flag is set after JoystickTextChanged, so that handler still sees the value from before
    // this change.
    a.JoystickFile.newUndoPending = true;
}

void Editor::MacroText_Change()
{
    // These are the same steps as JoystickText_Change, applied to the macro document.
    AppState &a = app();
    a.MacroFile.selLength = 0;
    if (a.IsEditingByProgram)
        return;
    MacroTextChanged();
    a.MacroFile.newUndoPending = true;
}

// ---- Keys -----------------------------------------------------------------------------------------

bool Editor::boxKeyDown(int tab, QKeyEvent *event)
{
    // label only names the handler that Trapped files a failure under.
    const QString label = tab == 1 ? QStringLiteral("ED_JoystickText_KeyDown") : QStringLiteral("ED_MacroText_KeyDown");
    RichTextBox *box = boxOfTab(tab);
    // The caret is stored before any command runs, so a command triggered below sees where it was
    // when the key went down.
    documentOfTab(tab).insertionPoint = box->SelStart();
    const int keyCode = virtualKey(event);

    // With Ctrl alone, a row that applies to this box triggers its menu item if the item exists
    // and is enabled. With a disabled item, the key goes on like any other.
    if (shiftMask(event->modifiers()) == 2) {
        const ShortcutRow *row = shortcutRow(keyCode);
        if (row && (tab == 1 || row->inMacroBox)) {
            QAction *item = this->*row->item;
            if (item && item->isEnabled()) {
                // A command that fails still counts as handled: its key is swallowed.
                Trapped(label, [item] { item->trigger(); });
                return true;
            }
        }
    }

    // The line panel is refreshed on key down, before the key moves the caret, and again in
    // boxKeyUp.
    Trapped(label, [&] {
        if (tab == 1)
            showLineNumber(box);
        else
            disableLineNumber();
    });

    // Esc pops up the Insert menu at the pointer with its divider and quick-tip item hidden. They
    // are shown again after exec returns, so the menu bar's Insert menu still has them.
    if (keyCode == 27) {
        Trapped(label, [this] {
            mnuInsertDivider8->setVisible(false);
            mnuInsertQuickTip->setVisible(false);
            mnuInsert->exec(QCursor::pos());
            mnuInsertDivider8->setVisible(true);
            mnuInsertQuickTip->setVisible(true);
        });
    } else if (keyCode == 112) {
        Trapped(label, [&] {
            const QString selected = box->SelText();
            if (selected.isEmpty())
                mnuHelpContents_Click();
            else
                Help::showKeyword(selected); // looked up in the help's own index only
        });
    }
    // True swallows the key. Apart from a Ctrl shortcut handled above, only an Alt character does
    // so, so Esc and F1 still reach the box.
    return altTypesNothing(event);
}

void Editor::boxKeyUp(int tab)
{
    const QString label = tab == 1 ? QStringLiteral("ED_JoystickText_KeyUp") : QStringLiteral("ED_MacroText_KeyUp");
    Trapped(label, [&] {
        RichTextBox *box = boxOfTab(tab);
        EditedFile &doc = documentOfTab(tab);
        // Key up records the selection and caret after the key has moved them. This is the copy
        // that boxGotFocus and later commands rely on.
        doc.selLength = box->SelLength();
        doc.insertionPoint = box->SelStart();
        if (tab == 1)
            showLineNumber(box);
        UpdateCCPButtons();
        showCaretColour(box);
    });
}

bool Editor::JoystickText_KeyDown(QKeyEvent *event)
{
    return boxKeyDown(1, event);
}

bool Editor::MacroText_KeyDown(QKeyEvent *event)
{
    return boxKeyDown(2, event);
}

void Editor::JoystickText_KeyUp(QKeyEvent *)
{
    boxKeyUp(1);
}

void Editor::MacroText_KeyUp(QKeyEvent *)
{
    boxKeyUp(2);
}

// ---- Focus, click and mouse -----------------------------------------------------------------------

void Editor::boxGotFocus(int tab)
{
    const QString label = tab == 1 ? QStringLiteral("ED_JoystickText_GotFocus") : QStringLiteral("ED_MacroText_GotFocus");
    Trapped(label, [&] {
        RichTextBox *box = boxOfTab(tab);
        UpdateUndoRedoMenus();
        UpdateCCPButtons();
        showCaretColour(box);
        if (tab == 1)
            showLineNumber(box);
        // Brings back the selection the box had, or the one a search made meanwhile.
        box->setSelLength(documentOfTab(tab).selLength);
        setPanel(1, QStringLiteral("Editing ") + shownCaption(tab));
    });
}

void Editor::showCaretColourOf(int tab)
{
    showCaretColour(boxOfTab(tab));
}

void Editor::boxLostFocus(int tab)
{
    const QString label = tab == 1 ? QStringLiteral("ED_JoystickText_LostFocus") : QStringLiteral("ED_MacroText_LostFocus");
    // The stored value is the selected text's length, which boxGotFocus applies back with
    // setSelLength.
    Trapped(label, [&] { documentOfTab(tab).selLength = boxOfTab(tab)->SelText().size(); });
}

void Editor::boxClick(int tab)
{
    const QString label = tab == 1 ? QStringLiteral("ED_JoystickText_Click") : QStringLiteral("ED_Macrotext_Click");
    Trapped(label, [&] {
        RichTextBox *box = boxOfTab(tab);
        documentOfTab(tab).insertionPoint = box->SelStart();
        // The clicked document's tab gets its image and the other tab gets none. The macro tab
        // takes MacroTabImage rather than a fixed 1.
        if (tab == 1) {
            showLineNumber(box);
            setTabPicture(1, 1);
            setTabPicture(2, 0);
        } else {
            disableLineNumber();
            setTabPicture(1, 0);
            setTabPicture(2, MacroTabImage);
        }
        // A click in the box of the tab already selected leaves the tab selection alone.
        if (selectedTab() != tab)
            selectTab(tab);
    });
}

bool Editor::boxMouseDown(int tab, QMouseEvent *event)
{
    const QString label = tab == 1 ? QStringLiteral("ED_JoystickText_MouseDown") : QStringLiteral("ED_MacroText_MouseDown");
    // Every mouse button updates panel 1; only the right button goes on to the context menu.
    Trapped(label, [&] { setPanel(1, QStringLiteral("Editing ") + shownCaption(tab)); });
    // False lets the box handle the press itself, for placing the caret or starting a selection.
    if (event->button() != Qt::RightButton)
        return false;
    Trapped(label, [&] {
        // One context menu serves both boxes, so its items are set for this box before exec.
        prepareRHMouse(tab);
        mnuRHMouse->exec(event->globalPosition().toPoint());
    });
    return true;
}

void Editor::prepareRHMouse(int tab)
{
    RichTextBox *box = boxOfTab(tab);
    const bool selected = !box->SelText().isEmpty();
    // Cut, Copy, colour removal and Delete are enabled only when text is selected.
    for (QAction *item : {mnuRHMCut, mnuRHMCopy, mnuRHMColoursSelection, mnuRHMDelete})
        item->setEnabled(selected);
    // Paste is enabled only when Clipboard::text returns something.
    mnuRHMPaste->setEnabled(!Clipboard::text().isEmpty());
    const bool macro = tab == 2;
    // Protect is checked only on the macro box, and only while the Preferences protect item is
    // checked. On the joystick box it is unchecked and disabled.
    mnuRHMProtect->setChecked(macro && mnuPreferencesProtectMacroFile->isChecked());
    mnuRHMProtect->setEnabled(macro);
    // Undo and Redo copy their caption and enabled state from the Edit menu items.
    mnuRHMUndo->setText(mnuEditUndo->text());
    mnuRHMUndo->setEnabled(mnuEditUndo->isEnabled());
    mnuRHMRedo->setText(mnuEditRedo->text());
    mnuRHMRedo->setEnabled(mnuEditRedo->isEnabled());
    // Update macros needs a non-empty macro box. Goto and Identify are enabled on the joystick box
    // only.
    mnuRHMUpdateMacros->setEnabled(macro && MacroText->textLength() > 0);
    mnuRHMGoto->setEnabled(!macro);
    mnuRHMIdentify->setEnabled(!macro);
}

void Editor::boxMouseMove(int tab)
{
    quietly([&] {
        // An AllowAggressiveFocus value of 0 switches this off, and a mouse move over a box then
        // changes nothing.
        if (app().options.AllowAggressiveFocus == 0)
            return;
        RichTextBox *box = boxOfTab(tab);
        // The box takes focus on a mere mouse move. If its tab is not selected, the tab is
        // switched and focus is set on the box again after the switch.
        box->setFocus();
        if (selectedTab() == tab)
            return;
        selectTab(tab);
        box->setFocus();
    });
}

void Editor::boxMouseUp(int tab)
{
    const QString label = tab == 1 ? QStringLiteral("ED_JoystickText_MouseUp") : QStringLiteral("ED_MacroText_MouseUp");
    Trapped(label, [&] {
        RichTextBox *box = boxOfTab(tab);
        // Mouse up records the selection length that a drag made, for boxGotFocus to restore.
        documentOfTab(tab).selLength = box->SelLength();
        UpdateCCPButtons();
        showCaretColour(box);
        if (tab == 1)
            showLineNumber(box);
    });
}

void Editor::JoystickText_GotFocus()
{
    boxGotFocus(1);
}

void Editor::MacroText_GotFocus()
{
    boxGotFocus(2);
}

void Editor::JoystickText_LostFocus()
{
    boxLostFocus(1);
}

void Editor::MacroText_LostFocus()
{
    boxLostFocus(2);
}

void Editor::JoystickText_Click()
{
    boxClick(1);
}

void Editor::MacroText_Click()
{
    boxClick(2);
}

void Editor::JoystickText_DblClick()
{
}

void Editor::MacroText_DblClick()
{
}

bool Editor::JoystickText_MouseDown(QMouseEvent *event)
{
    return boxMouseDown(1, event);
}

bool Editor::MacroText_MouseDown(QMouseEvent *event)
{
    return boxMouseDown(2, event);
}

void Editor::JoystickText_MouseMove(QMouseEvent *)
{
    boxMouseMove(1);
}

void Editor::MacroText_MouseMove(QMouseEvent *)
{
    boxMouseMove(2);
}

void Editor::JoystickText_MouseUp(QMouseEvent *)
{
    boxMouseUp(1);
}

void Editor::MacroText_MouseUp(QMouseEvent *)
{
    boxMouseUp(2);
}

void Editor::JoystickText_SelChange()
{
}

void Editor::MacroText_SelChange()
{
}

// ---- Edit commands --------------------------------------------------------------------------------

void Editor::mnuEditCopy_Click()
{
    Trapped(QStringLiteral("ED_mnuEditCopy_Click"), [this] {
        // The command acts on the box of the selected tab, not on whichever widget has focus.
        RichTextBox *box = boxOfTab(selectedTab());
        // Nothing selected: the clipboard keeps what it holds.
        if (box->SelLength() > 0)
            Clipboard::put(box->selStyledText());
    });
}

void Editor::mnuEditCut_Click()
{
    Trapped(QStringLiteral("ED_mnuEditCut_Click"), [this] {
        const int tab = selectedTab();
        RichTextBox *box = boxOfTab(tab);
        // Nothing happens without a selection or in a protected macro document. The selection is
        // checked first, so an empty selection gives no protection message.
        if (box->SelLength() == 0 || refuseProtectedEdit(tab))
            return;
        Clipboard::put(box->selStyledText());
        box->setSelText(QString()); // counts like typing
    });
}

void Editor::mnuEditDelete_Click()
{
    Trapped(QStringLiteral("ED_mnuEditDelete_Click"), [this] {
        const int tab = selectedTab();
        RichTextBox *box = boxOfTab(tab);
        // Delete is Cut without the clipboard: the same checks, then the selection is replaced by
        // nothing.
        if (box->SelLength() == 0 || refuseProtectedEdit(tab))
            return;
        box->setSelText(QString());
    });
}

void Editor::mnuEditPaste_Click()
{
    quietly([this] {
        const int tab = selectedTab();
        RichTextBox *box = boxOfTab(tab);
        const ColourScheme &c = app().colours;
        // Plain text takes the editor font and the colour at the insertion point.
        CharFormat plainFormat = EditorBoxes::editorFontFormat();
        // Example: with the caret in red text, plain text pasted there comes in red and in the
        // editor font.
        plainFormat.setColour(box->SelColor());
        bool fromRtf = false;
        StyledText content = Clipboard::pasteContent(nullptr, plainFormat, &fromRtf);
        // Nothing usable on the clipboard (no text, or only formats we don't read such as HTML or
        // pictures): the selection stays.
        if (content.isEmpty() || refuseProtectedEdit(tab))
            return;
        // Rich text keeps its colours; like everything in the documents it shows in the editor font.
        content.setFont(0, content.length(), c.TextFontName, c.TextFontSize, c.TextFontBold != 0);

        // Start and length are taken before BeginColInsert, and setSelection puts them back after
        // it.
        const qsizetype start = box->SelStart(), length = box->SelLength();
        BeginColInsert();
        // The paste replaces the selection the user made, whatever opening the insertion did to
        // the caret.
        box->setSelection(start, length);
        // The indent and the selection font are set before the text goes in, so the pasted run
        // gets the same font and indent of 20 that applyEditorFont gives the box.
        box->setTextIndent(20);
        box->setSelFont(c.TextFontName, c.TextFontSize, c.TextFontBold != 0);
        box->setSelStyledText(content);
        box->setFocus();
        EndColInsert();
    });
}

void Editor::mnuEditSelectAll_Click()
{
    Trapped(QStringLiteral("ED_mnuEditSelectAll_Click"), [this] {
        const int tab = selectedTab();
        RichTextBox *box = boxOfTab(tab);
        const qsizetype length = box->textLength();
        // insertionPoint is set to 0 to match the selection, which starts there and runs to the
        // end of the text.
        documentOfTab(tab).insertionPoint = 0;
        box->setSelection(0, length);
    });
}

void Editor::showFindPage(int page, const QString &label)
{
    Trapped(label, [&] {
        ToolRequest request;
        request.page = page;
        // Page 2 (Go to) gets no target or text. Find (0) and Replace (1) get the selected tab and
        // its selected text, which may be empty.
        if (page != 2) {
            request.target = selectedTab();
            request.text = boxOfTab(request.target)->SelText();
        }
        ToolWindows::open(ToolId::FindAndReplace, request);
    });
}

void Editor::mnuEditFind_Click()
{
    showFindPage(0, QStringLiteral("ED_mnuEditFind_Click"));
}

void Editor::mnuEditReplace_Click()
{
    showFindPage(1, QStringLiteral("ED_mnuEditReplace_Click"));
}

void Editor::mnuEditGoto_Click()
{
    showFindPage(2, QStringLiteral("ED_mnuEditGoto_Click"));
}

// ---- Printing -------------------------------------------------------------------------------------

void Editor::printDocument(int tab)
{
    RichTextBox *box = boxOfTab(tab);
    // An empty document prints nothing and leaves panel 1 as it was.
    if (box->textLength() == 0)
        return;
    const QString caption = shownCaption(tab);
    setPanel(1, QStringLiteral("Printing ") + caption);
    // Panel 1 first shows "Printing X", then "Finished printing X" or "X not printed" depending on
    // what PrintWithHeader returns.
    const bool printed = PrintWithHeader(*box, caption);
    setPanel(1, printed ? QStringLiteral("Finished printing ") + caption : caption + QStringLiteral(" not printed"));
}

void Editor::mnuFilePrintJoystick_Click()
{
    printDocument(1);
}

void Editor::mnuFilePrintMacro_Click()
{
    printDocument(2);
}

void Editor::mnuFilePrinterSetup_Click()
{
    quietly([this] {
        QPrinter &printer = currentPrinter();
        // The printer's earlier choice is taken before the dialog changes it. A PDF output keeps
        // no printer name, only its file.
        const PrinterChoice before{printer.outputFormat() == QPrinter::PdfFormat ? QString() : printer.printerName(),
                                   printer.outputFileName()};
        const auto choice = Dialogs::instance().printSetup(this, &printer);
        // A cancelled dialog returns no choice, and the printer is left as the dialog left it.
        if (!choice)
            return;
        // A PDF choice whose file cannot be used is told to the user, and the earlier choice is
        // put back.
        if (choice->toPdf() && !PrinterChoice::isUsablePdfFile(choice->pdfFile)) {
            Dialogs::instance().message(this, PrinterChoice::unusablePdfFileMessage(choice->pdfFile), MsgButtons::OK,
                                        MsgIcon::Exclamation, QStringLiteral("Printer setup"));
            usePrinterChoice(printer, before); // the real dialog sets the printer up before it returns
            return;
        }
        usePrinterChoice(printer, *choice);
    });
}

// ---- Preferences, Window, Wizards and Help menus --------------------------------------------------

void Editor::mnuPreferencesEdit_Click()
{
    quietly([this] {
        DialogResults &d = app().dialogs;
        // These are the same steps as the games and Apps edit items, on tab 0, but with failures
        // dropped by quietly.
        d.PreferencesTab = 0;
        ToolWindows::open(ToolId::Preferences);
        if (d.FontWasChanged == 1)
            DamnFontWasChanged();
    });
}

QList<QRect> Editor::tiledPlaces(const QRect &area, int count, bool sideBySide)
{
    return Mum::tiledPlaces(area, count, sideBySide);
}

void Editor::mnuWindowCascade_Click(int Index)
{
    quietly([Index] {
        // Index is passed to Arrange as it is. Without a main window or its MDI area nothing
        // happens.
        if (Mum *mum = Mum::existingInstance(); mum && mum->mdiArea)
            mum->Arrange(Index);
    });
}

void Editor::fillWindowList()
{
    if (Mum *mum = Mum::existingInstance(); mum && mum->mdiArea)
        mum->fillWindowList(mnuWindow, &m_windowListItems);
}

void Editor::mnuWizBeginnersAdvice_Click()
{
    quietly([this] {
        Dialogs::instance().message(
            this,
            QStringLiteral("If you've just bought your joystick, and you've got everything plugged in OK but you've never "
                           "created a set of files for downloading to your joystick, then let me just introduce some "
                           "basics. You need to create two files, a macro file and a joystick file. Don't worry if you "
                           "don't understand these terms. Use the macro file wizard FIRST to get you going, and then try "
                           "out the joystick wizard. If you start off with the joystick wizard first, you're going to "
                           "miss out on understanding crucial concepts. Just trying to help!"),
            MsgButtons::OK, MsgIcon::Information,
            QStringLiteral("Start off with the macro wizard first, and NOT the joystick wizard"));
    });
}

void Editor::mnuhelpWizCreateMacroFile_Click()
{
    quietly([] {
        ToolWindows::open(ToolId::MacroWizard);
    });
}

void Editor::mnuhelpWizCreateJoyFile_Click()
{
    quietly([] {
        ToolWindows::open(ToolId::JoystickWizard);
    });
}

void Editor::mnuWizSpeedy_Click()
{
    quietly([] {
        ToolWindows::open(ToolId::Speedy);
    });
}

void Editor::mnuWizPelgarTip1_Click()
{
    quietly([this] {
        const QStringList lines = {
            QStringLiteral("The fastest way of banging together a set of files for a game is to do the following:"),
            QString(),
            QStringLiteral("1) Grab someone else's macro file from the net.  "),
            QStringLiteral("2) Use the templates section of the Composer to get all your buttons into your joystick file.  "),
            QStringLiteral("3) Click in your joystick file where you want a macro to be placed and double click the macro "
                           "in the macros frame to insert it into your Joystick file. (Note that this is MUCH faster "
                           "than using a drag and drop method.)  "),
            QString(),
            QStringLiteral("Give it a go - this is fast !!!"),
        };
        // The lines are joined with CR LF, and the empty strings give the blank lines between the
        // steps.
        Dialogs::instance().message(this, lines.join(QStringLiteral("\r\n")), MsgButtons::OK, MsgIcon::Information,
                                    QStringLiteral("Using Zarn efficiently"));
    });
}

void Editor::mnuWizLogic1_Click()
{
    quietly([this] {
        Dialogs::instance().message(
            this,
            QStringLiteral("You've got to be kidding !! I'm only just learning about them myself. I can however teach "
                           "you about different techniques for improving your oral health, after all, I am a dental "
                           "student. But instead, I think we both agree that you'd be better off just pressing the OK "
                           "button! Well, alright, that wasn't particularly helpful, but I have included a text file "
                           "with your installation that will teach you; it's called AN0002a.txt"),
            MsgButtons::OK, MsgIcon::Exclamation, QStringLiteral("Logical programming - wave that flag."));
    });
}

void Editor::mnuHelpContents_Click()
{
    // A missing help folder opens nothing and says nothing.
    Trapped(QStringLiteral("mnuHelpContents_Click"), [] { Help::showContents(); });
}

void Editor::mnuHelpTips_Click()
{
    Trapped(QStringLiteral("mnuHelpTips_Click"), [] {
        ToolWindows::open(ToolId::TipOfTheDay);
    });
}

QUrl Editor::webPage(int index)
{
    // Valid indexes are 0 to 5, in the order of the web menu items. Any other index gives an empty
    // QUrl, which is invalid, so mnuWebZarn_Click opens nothing.
    if (index < 0 || index >= 6)
        return {};
    return QUrl(QString::fromLatin1(WebPages[index]));
}

void Editor::mnuWebZarn_Click(int Index)
{
    quietly([Index] {
        const QUrl page = webPage(Index);
        if (page.isValid())
            QDesktopServices::openUrl(page);
    });
}

void Editor::mnuHelpAbout_Click()
{
    Trapped(QStringLiteral("mnuHelpAbout_Click"), [] {
        ToolWindows::open(ToolId::About);
    });
}

// ---- Context menus --------------------------------------------------------------------------------

void Editor::mnuRHMCut_Click()
{
    Trapped(QStringLiteral("mnuRHMCut_Click"), [this] { mnuEditCut_Click(); });
}

void Editor::mnuRHMCopy_Click()
{
    Trapped(QStringLiteral("mnuRHMCopy_Click"), [this] { mnuEditCopy_Click(); });
}

void Editor::mnuRHMPaste_Click()
{
    Trapped(QStringLiteral("mnuRHMPaste_Click"), [this] { mnuEditPaste_Click(); });
}

void Editor::mnuRHMDelete_Click()
{
    Trapped(QStringLiteral("mnuRHMDelete_Click"), [this] { mnuEditDelete_Click(); });
}

void Editor::mnuRHMSelectAll_Click()
{
    Trapped(QStringLiteral("mnuRHMSelectAll_Click"), [this] { mnuEditSelectAll_Click(); });
}

void Editor::mnuRHMUndo_Click()
{
    // Undo, Find in place and Identify from this menu go through quietly, so their failures are
    // dropped. The other items use Trapped with their own labels.
    quietly([this] { mnuEditUndo_Click(); });
}

void Editor::mnuRHMRedo_Click()
{
    Trapped(QStringLiteral("mnuRHMRedo_Click"), [this] { mnuEditRedo_Click(); });
}

void Editor::mnuRHMFind_Click()
{
    Trapped(QStringLiteral("mnuRHMFind_Click"), [this] { mnuEditFind_Click(); });
}

void Editor::mnuRHMGoto_Click()
{
    Trapped(QStringLiteral("mnuRHMGoto_Click"), [this] { mnuEditGoto_Click(); });
}

void Editor::mnuRHMfindIP_Click()
{
    quietly([this] { mnuViewHighlightLine_Click(); });
}

void Editor::mnuRHMIdentify_Click()
{
    quietly([this] { mnuViewIdentify_Click(); });
}

void Editor::mnuPopUpRefresh_Click()
{
    Trapped(QStringLiteral("mnuPopUpRefresh_Click"), [this] { mnuViewReformat_Click(); });
}

void Editor::mnuRHMColour_Click()
{
    Trapped(QStringLiteral("mnuRHMColour_Click"), [this] {
        // Any tab other than 1 colours the macro document.
        if (selectedTab() == 1)
            mnuViewColourJoystick_Click();
        else
            mnuViewColourMacro_Click();
    });
}

void Editor::mnuRHMColoursRemove_Click()
{
    Trapped(QStringLiteral("mnuRHMColoursRemove_Click"), [this] {
        if (selectedTab() == 1)
            mnuRemoveColourJoystick_Click();
        else
            mnuRemoveColourMacro_Click();
    });
}

void Editor::mnuRHMColoursSelection_Click()
{
    Trapped(QStringLiteral("mnuRHMColoursSelection_Click"), [this] { mnuRemoveColourSelectedText_Click(); });
}

void Editor::mnuRHMProtect_Click()
{
    Trapped(QStringLiteral("mnuRHMProtect_Click"), [this] { mnuPreferencesProtectMacroFile_Click(); });
}

void Editor::mnuRHMUpdateMacros_Click()
{
    Trapped(QStringLiteral("mnuRHMUpdateMacros_Click"), [this] { mnuEditUpdateMacros_Click(); });
}

void Editor::mnuRHMSave_Click()
{
    Trapped(QStringLiteral("mnuRHMSave_Click"), [this] { mnuFileSave_Click(); });
}

void Editor::mnuRHMPrint_Click()
{
    Trapped(QStringLiteral("mnuRHMPrint_Click"), [this] {
        if (selectedTab() == 1)
            mnuFilePrintJoystick_Click();
        else
            mnuFilePrintMacro_Click();
    });
}

void Editor::mnuRHListInsert_Click()
{
    // PopupListIndex is the list the context menu was opened on, and inserting does the same as a
    // double-click on that list.
    quietly([this] { List1_DblClick(PopupListIndex); });
}

QString Editor::popupListMacro() const
{
    // QList::value gives null for an index out of range. That case, or a list with no current
    // item, yields an empty name.
    const QListWidget *list = List1.value(PopupListIndex);
    const QListWidgetItem *item = list ? list->currentItem() : nullptr;
    return item ? item->text() : QString();
}

void Editor::mnuFindInJF_Click()
{
    quietly([this] {
        // When no macro is current, an empty name is passed on as it stands.
        app().macroList.SelectedMacroName = popupListMacro();
        FindMacroInJF();
    });
}

void Editor::mnuRHListIdentify_Click()
{
    quietly([this] { IdentifyMacrosUsed(); });
}

void Editor::mnuRHListEdit_Click()
{
    quietly([this] {
        // The macro tab is selected and its box focused and repainted before ShowMacroKeys runs
        // with the chosen name.
        selectTab(2);
        app().macroList.SelectedMacroName = popupListMacro();
        MacroText->setFocus();
        MacroText->repaint();
        ShowMacroKeys();
    });
}
