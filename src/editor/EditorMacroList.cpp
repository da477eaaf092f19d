// The macro list: its heading box and list boxes filled from the macro file on disk, their mouse
// events, and the queries that relate the list to the joystick file.
#include "editor/Editor.h"

#include "editor/OpenProgress.h"

#include "documents/MacroList.h"
#include "documents/MacroQueries.h"
#include "app/ErrorTraceLog.h"
#include "app/FocusHelper.h"
#include "frame/Mum.h"
#include "platform/Dialogs.h"
#include "platform/widgets/RichTextBox.h"
#include "platform/WinUnits.h"
#include "app/AppState.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QDrag>
#include <QFileInfo>
#include <QGroupBox>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QSignalBlocker>

namespace {
// Thin forwards to Mum's status panels, so the code below passes only a panel number and its text
// or tip.
void setPanel(int panel, const QString &text) { Mum::setPanel(panel, text); }
void setPanelTip(int panel, const QString &tip) { Mum::setPanelTip(panel, tip); }

// Gives an empty string when the box has no current item, so callers can store "" as the selected
// macro name.
QString currentEntry(const QListWidget *box)
{
    const QListWidgetItem *item = box->currentItem();
    return item ? item->text() : QString();
}

// Only a horizontal-resize pointer is put back to the arrow; any other shape is left alone, and a
// null frame is ignored.
void resetSizingPointer(QWidget *frame)
{
    if (frame && frame->cursor().shape() == Qt::SizeHorCursor)
        frame->setCursor(Qt::ArrowCursor);
}

// Shown by IdentifyMacrosUsed when MacroQueries::hasTextToAnalyse finds nothing in the two texts
// to work on.
const QString kNothingToAnalyse = QStringLiteral(
    "Oh come off it ... what's there to analyse? You think I'm some kind of slave that you can just push around "
    "... well no .... computers have feelings you know ... you keep turning me on, and then turning me off ... "
    "how would you like it? !!! Next time I'm going to analyse you instead of these damn files ...");
}

// Bounds-checked lookup that returns null for a negative or past-the-end index, so each event
// handler below returns early on an index whose box no longer exists.
QListWidget *Editor::macroListBox(int Index) const
{
    return Index >= 0 && Index < List1.size() ? List1[Index] : nullptr;
}

// Leaves exactly one empty list box, List1[0], and an empty heading box, matching the cleared
// macroList.
void Editor::emptyMacroList()
{
    app().macroList.clear();
    {
        // The blocker keeps the clear from emitting an index-change signal while the lists are
        // half emptied.
        const QSignalBlocker blocker(Combo1);
        Combo1->clear();
    }
    List1[0]->clear();
    // A heading's box may have been the one shown: the empty list is List1[0], so it shows.
    List1[0]->setVisible(true);
    const qsizetype boxes = List1.size();
    // Extra boxes are hidden at once but destroyed only when control returns to the event loop, so
    // a box whose own event led here is not deleted under it; resize(1) then drops their pointers.
    for (qsizetype k = 1; k < boxes; ++k) {
        List1[k]->hide();
        List1[k]->deleteLater();
    }
    List1.resize(1);
}

// Grows List1 until there is a box for each of list.lists but never shrinks it: with 3 lists and 5
// boxes, boxes 3 and 4 are cleared and stay empty. The heading box is refilled with no entry
// chosen, so nothing is shown until selectHeadingBoxEntry picks one.
void Editor::fillMacroListBoxes()
{
    const MacroList &list = app().macroList;
    {
        const QSignalBlocker blocker(Combo1);
        Combo1->clear();
        Combo1->addItems(list.headingBoxEntries());
        Combo1->setCurrentIndex(-1);
    }
    while (List1.size() < list.lists.size())
        addList1Box();
    for (qsizetype k = 0; k < List1.size(); ++k) {
        QListWidget *box = List1[k];
        // Repainting is held off while a box is refilled entry by entry, and turned back on once
        // it is full.
        box->setUpdatesEnabled(false);
        box->setSortingEnabled(false); // the names come sorted, in the list's own order
        box->setDragEnabled(false);    // List1_MouseMove starts the drag with the name as text
        box->clear();
        if (k < list.lists.size()) {
            for (const QString &name : list.lists[k]) {
                auto *item = new QListWidgetItem(name);
                // Every entry starts unticked; IdentifyMacrosUsed sets the ticks later and
                // ClearMacroTicks resets them.
                item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
                item->setCheckState(Qt::Unchecked);
                box->addItem(item);
                OpenProgress::tick();
            }
        }
        box->setUpdatesEnabled(true);
    }
}

// Does nothing when the index is already current. Otherwise the index is set with signals blocked
// and Combo1_Click is called directly, so the change is handled exactly once.
void Editor::selectHeadingBoxEntry(int index)
{
    if (Combo1->currentIndex() == index)
        return;
    {
        const QSignalBlocker blocker(Combo1);
        Combo1->setCurrentIndex(index);
    }
    Combo1_Click();
}

// Heading k owns box k-1, and heading 0 has no box. With headings "x", "All", "Axis" and "axis"
// chosen, the comparison ignores case: k=2 matches, so box 1 is shown and raised and every other
// box is hidden. If nothing matches, shown stays 0 and box 0's first entry is still picked. The
// first entry of the chosen box then becomes the selected macro and its definition is shown.
void Editor::Combo1_Click()
{
    resetSizingPointer(FrameMacros);
    const MacroList &list = app().macroList;
    const QString chosen = Combo1->currentText().toLower();
    int shown = 0;
    for (qsizetype k = 1; k < list.headings.size(); ++k) {
        QListWidget *box = macroListBox(int(k - 1));
        if (!box)
            continue;
        if (list.headings[k].toLower() == chosen) {
            box->setVisible(true);
            box->raise();
            shown = int(k - 1);
        } else {
            box->setVisible(false);
        }
    }
    QListWidget *box = macroListBox(shown);
    if (!box || box->count() == 0)
        return;
    box->setCurrentRow(0);
    app().macroList.SelectedMacroName = box->item(0)->text();
    ShowMacroKeys();
}

void Editor::Combo1_GotFocus()
{
    resetSizingPointer(FrameMacros);
}

// Types the double-clicked name into the joystick text at its insertion point, first switching to
// tab 1 if that text is hidden.
void Editor::List1_DblClick(int Index)
{
    QListWidget *box = macroListBox(Index);
    if (!box)
        return;
    if (!JoystickText->isVisibleTo(this))
        selectTab(1);
    const QString name = currentEntry(box);
    app().macroList.SelectedMacroName = name;
    EditedFile &joystick = app().JoystickFile;
    const qint64 p = joystick.insertionPoint;
    // A blank is put before the name only when the point is past the start and the character
    // before it isn't already a blank.
    bool blankBefore = false;
    if (p != 0) {
        JoystickText->setSelection(p - 1, 1);
        blankBefore = JoystickText->SelText() == QStringLiteral(" ");
    }
    // With p=10, a non-blank before it and the name "Fire", the text " Fire " goes in at 10 and
    // the point moves to 10+4+1=15. The point always moves by the name's length plus one, whether
    // or not a leading blank was added.
    const QString text = (p != 0 && !blankBefore) ? QStringLiteral(" ") + name + QStringLiteral(" ")
                                                   : name + QStringLiteral(" ");
    JoystickText->setSelStart(p);
    JoystickText->setSelColor(Qt::black);
    JoystickText->setSelText(text);
    joystick.insertionPoint = p + name.size() + 1;
    JoystickText->setSelStart(joystick.insertionPoint);
    JoystickText->setFocus();
}

// A move or press with no button (0) picks nothing. Otherwise the current entry becomes the
// selected macro and its definition is shown; button 1 with Shift 1 also finds the name in the
// joystick file.
void Editor::pickMacro(int Index, int Button, int Shift)
{
    QListWidget *box = macroListBox(Index);
    if (!box || box->count() == 0 || Button == 0 || !box->currentItem())
        return;
    app().macroList.SelectedMacroName = currentEntry(box);
    ShowMacroKeys();
    if (Button == 1 && Shift == 1)
        FindMacroInJF();
}

void Editor::List1_MouseDown(int Index, int Button, int Shift, float X, float Y)
{
    QListWidget *box = macroListBox(Index);
    // The drag is disarmed on every press and armed again only by a left press on an entry, so a
    // later move can't drag from a stale press.
    m_macroDragIndex = -1;
    if (!box || box->count() == 0 || Button == 0)
        return;
    // The press reaches us before the box has moved its selection: the entry under the mouse is
    // the one picked (the box selects it with either button), so the definition shown and the
    // list menu act on the entry the user pressed.
    const QPoint at(WinUnits::twipsToPixels(qRound64(X)), WinUnits::twipsToPixels(qRound64(Y)));
    if (QListWidgetItem *item = box->itemAt(at)) {
        box->setCurrentItem(item);
        if (Button == 1) {
            m_macroDragIndex = Index;
            m_macroDragFrom = at;
        }
    }
    pickMacro(Index, Button, Shift);
    // Button 2 opens the list menu; PopupListIndex records which box it was opened from.
    if (Button == 2) {
        PopupListIndex = Index;
        mnuRHList->popup(QCursor::pos());
    }
}

// Picks the entry on every move with a button held. A drag starts once the pointer has travelled
// the platform's start distance from the press, e.g. (5,5) to (12,9) is 7+4=11 by Manhattan
// length. The index is cleared first, so one press gives at most one drag.
void Editor::List1_MouseMove(int Index, int Button, int Shift, float X, float Y)
{
    resetSizingPointer(FrameMacros);
    pickMacro(Index, Button, Shift);
    // An entry dragged with the left button carries its name as text.
    const QPoint at(WinUnits::twipsToPixels(qRound64(X)), WinUnits::twipsToPixels(qRound64(Y)));
    if (Button == 1 && m_macroDragIndex == Index
        && (at - m_macroDragFrom).manhattanLength() >= QApplication::startDragDistance()) {
        m_macroDragIndex = -1;
        List1_OLEStartDrag(Index);
    }
}

// The name is padded with a blank on each side so it drops as a separate word; as a side effect it
// also becomes the selected macro.
QString Editor::macroDragText(int Index)
{
    QListWidget *box = macroListBox(Index);
    if (!box)
        return {};
    app().macroList.SelectedMacroName = currentEntry(box);
    return QStringLiteral(" ") + app().macroList.SelectedMacroName + QStringLiteral(" ");
}

void Editor::List1_OLEStartDrag(int Index)
{
    QListWidget *box = macroListBox(Index);
    if (!box || !box->currentItem())
        return;
    auto *data = new QMimeData;
    data->setText(macroDragText(Index));
    // The drag is parented to the box and owns the mime data; exec blocks until the drop ends and
    // offers copying only.
    auto *drag = new QDrag(box);
    drag->setMimeData(data);
    drag->exec(Qt::CopyAction);
}

void Editor::mnuEditUpdateMacros_Click()
{
    const QString label = QStringLiteral("ED_mnuEditUpdateMacros_Click");
    // Macro text without any "=" is taken to hold no definitions, so nothing is rebuilt.
    if (!MacroText->Text().contains(u'='))
        return;
    if (selectedTab() != 2)
        selectTab(2);
    AppState &a = app();
    if (a.MacroFile.state == FileState::Changed) {
        const QString title = a.MacroFile.title;
        const MsgResult answer = Dialogs::instance().message(
            this,
            title + QStringLiteral(" has changed and isn't saved. You must save it if you want to update your macros "
                                   "list. Shall I go ahead and save it?"),
            MsgButtons::YesNo, MsgIcon::Question, QStringLiteral(" Save ") + title + QStringLiteral(" now?"));
        if (answer == MsgResult::Yes) {
            selectTab(2);
            Trapped(label, [this] { mnuFileSave_Click(); });
        }
        // The state is read again after the offer, so a declined or failed save stops the update
        // here.
        if (a.MacroFile.state == FileState::Changed) {
            Dialogs::instance().message(this,
                                        a.MacroFile.title
                                            + QStringLiteral(" wasn't saved, so I won't continue to update your macros list."),
                                        MsgButtons::OK, MsgIcon::Exclamation, QStringLiteral("File not saved"));
            return;
        }
    }
    a.macroList.IsMacroListChanged = 1;
    ProgramEdit edit;
    if (!mnuViewMacros->isChecked())
        Trapped(label, [this] { mnuViewMacros_Click(); });
    Refresh();
    // Order matters: the old lists are cleared, the file is read into items, then parsed and
    // shown.
    ClearAllForNewMacroFile();
    if (Mum *mum = Mum::existingInstance(); mum && mum->StatusBar)
        mum->StatusBar->setPanelText(8, a.MacroFile.title);
    GetEachLineFromMacroFile();
    ExtractMacrosAndTitles();
}

// Returns without touching items when the path is not a regular file. When it is, items is
// replaced by whatever was read, even on a failed read, and an error is recorded only when the
// file was found but reading failed.
void Editor::GetEachLineFromMacroFile()
{
    const AppState &a = app();
    if (!QFileInfo(a.MacroFile.path).isFile())
        return;
    setPanel(1, QStringLiteral("Opening ") + a.MacroFile.title + QStringLiteral(" file for analysis "));
    OpenProgress::tick();
    const MacroFile::ReadResult r = MacroFile::readItems(a.MacroFile.path);
    OpenProgress::tick();
    app().macroList.items = r.items;
    if (r.found && !r.ok)
        RecordError(QStringLiteral("GetEachLineFromMacroFile"), ErrNo::FileAccess, r.error);
}

void Editor::ExtractMacrosAndTitles()
{
    MacroList &list = app().macroList;
    setPanel(1, QStringLiteral("Analysing ") + app().MacroFile.title
                    + QStringLiteral(" for macros and sub-headings. Please wait ..."));
    list.parse();
    OpenProgress::tick();
    fillMacroListBoxes();
    OpenProgress::tick();
    setPanel(1, QStringLiteral("Done"));
    // Without an "All" heading the count stays 0 and no heading is chosen; otherwise the count is
    // taken from List1[0].
    int count = 0;
    const int all = list.allHeadingIndex();
    if (all >= 0) {
        list.AllHeadingIndex = all;
        count = List1[0]->count();
        selectHeadingBoxEntry(all);
    }
    setPanelTip(8, QStringLiteral("Contains %1 macros and %2 macro headings").arg(count).arg(list.headingCount()));
}

// A name with no definition (negative index) changes nothing. The definition goes to panel 1, and
// the macro text is searched for it only when that tab is selected or the view is tiled, its
// selection then being copied into MacroFile.
void Editor::ShowMacroKeys()
{
    const MacroList &list = app().macroList;
    const qsizetype i = list.definitionOf(list.SelectedMacroName);
    if (i < 0)
        return;
    const QString definition = list.items[i];
    setPanel(1, definition);
    if (selectedTab() == 2 || mnuViewTileVertically->isChecked()) {
        MacroText->Find(definition, 0, -1, RichTextBox::FindAnyCase);
        app().MacroFile.selLength = MacroText->SelLength();
        app().MacroFile.insertionPoint = MacroText->SelStart();
    }
}

void Editor::ExtractButtonDefinition(const QString &ButtonString)
{
    const QString label = QStringLiteral("ExtractButtonDefinition ") + ButtonString;
    Trapped(label, [&] {
        const QString text = JoystickText->Text();
        if (text.isEmpty())
            return;
        if (selectedTab() != 1)
            selectTab(1);
        EditedFile &joystick = app().JoystickFile;
        // The insertion point is zeroed for the search; it is put back only when no button
        // statement is found, and after a match it stays 0 while the statement is selected.
        const qint64 remembered = joystick.insertionPoint;
        joystick.insertionPoint = 0;
        const auto span = MacroQueries::buttonStatement(text, ButtonString);
        if (!span) {
            joystick.insertionPoint = remembered;
            JoystickText->setSelStart(remembered);
            FocusSelectedText();
            return;
        }
        JoystickText->setSelection(span->start, span->length);
        joystick.selLength = JoystickText->SelLength();
        FocusSelectedText();
    });
}

void Editor::FindMacroInJF()
{
    if (selectedTab() != 1)
        selectTab(1);
    // Whole-word search, so a name inside a longer word is not matched; the resulting selection is
    // copied into JoystickFile.
    JoystickText->Find(app().macroList.SelectedMacroName, 0, -1, RichTextBox::FindWholeWord);
    app().JoystickFile.selLength = JoystickText->SelLength();
    app().JoystickFile.insertionPoint = JoystickText->SelStart();
}

void Editor::IdentifyMacrosUsed()
{
    const QString joystickText = JoystickText->Text();
    OpenProgress::tick();
    // This check comes before the wait cursor is set, so the early return has no cursor to
    // restore.
    if (!MacroQueries::hasTextToAnalyse(joystickText, MacroText->Text())) {
        Dialogs::instance().message(this, kNothingToAnalyse, MsgButtons::OK, MsgIcon::Exclamation,
                                    QStringLiteral("You're kidding me...right?!"));
        return;
    }
    setPanel(1, QStringLiteral("Analysing the macros you've already assigned in the ") + app().JoystickFile.title
                    + QStringLiteral(". Please wait ..."));
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Names are copied box by box so usedMacroTicks can return a parallel list: ticks[k][r]
    // belongs to row r of box k, which relies on the boxes not changing in between.
    QList<QStringList> names;
    for (QListWidget *box : std::as_const(List1)) {
        QStringList entries;
        entries.reserve(box->count());
        for (int r = 0; r < box->count(); ++r) {
            entries.append(box->item(r)->text());
            OpenProgress::tick();
        }
        names.append(entries);
    }
    OpenProgress::tick();
    const QList<QList<bool>> ticks = MacroQueries::usedMacroTicks(names, joystickText, [] { OpenProgress::tick(); });
    OpenProgress::tick();
    for (qsizetype k = 0; k < List1.size(); ++k) {
        QListWidget *box = List1[k];
        for (int r = 0; r < box->count(); ++r) {
            // The last entry searched is the one that stays picked.
            app().macroList.SelectedMacroName = box->item(r)->text();
            box->item(r)->setCheckState(ticks[k][r] ? Qt::Checked : Qt::Unchecked);
            OpenProgress::tick();
        }
    }
    MacroList &list = app().macroList;
    // The match is exact and case-sensitive; if "All" appears more than once, each is selected in
    // turn and the last wins.
    for (int j = 0; j < Combo1->count(); ++j) {
        if (Combo1->itemText(j) == QStringLiteral("All")) {
            list.AllHeadingIndex = j;
            selectHeadingBoxEntry(j);
        }
    }
    list.IsMacroListChanged = 1;
    setPanel(1, QStringLiteral("Finished analysing the macros assigned in your joystick file...phew!...fancy a beer?"));
    QApplication::restoreOverrideCursor();
}

void Editor::ClearMacroTicks()
{
    // Unticks every entry in every box without changing the selected macro.
    for (QListWidget *box : std::as_const(List1))
        for (int r = 0; r < box->count(); ++r)
            box->item(r)->setCheckState(Qt::Unchecked);
}
