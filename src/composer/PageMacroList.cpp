/*
 * Mirrors the Editor's macro headings and macro list boxes so that macro names can be inserted
 * into the joystick text. CopyMacroList copies the heading texts and every list box with its
 * ticks, growing the local boxes to match the Editor's count. All boxes share one grid cell, and
 * choosing a heading shows the boxes MacroListCopy::chooseHeading picks. An event filter on each
 * box's viewport finds the box from an index property and passes button and modifier masks to the
 * handlers. A double click or the context menu inserts the current name at the joystick file's
 * insertion point; a drag carries the name padded with spaces.
 */
#include "composer/PageMacroList.h"

#include "app/AppState.h"
#include "app/ErrorTraceLog.h"
#include "composer/PageSupport.h"
#include "composer/rules/MacroListCopyRules.h"
#include "editor/Editor.h"
#include "platform/widgets/RichTextBox.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QDrag>
#include <QGridLayout>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {
// Packs the buttons into a mask: left 1, right 2, middle 4, so left plus right gives 3.
int buttonOf(Qt::MouseButtons b)
{
    return (b & Qt::LeftButton ? 1 : 0) | (b & Qt::RightButton ? 2 : 0) | (b & Qt::MiddleButton ? 4 : 0);
}
// Packs the modifiers the same way: Shift 1, Control 2, Alt 4. Shift with Control gives 3, which
// pick does not treat as a plain Shift click.
int shiftOf(Qt::KeyboardModifiers m)
{
    return (m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) | (m & Qt::AltModifier ? 4 : 0);
}
Editor *editor() { return Editor::instance(); }
}

PageMacroList::PageMacroList(QWidget *parent) : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    Combo1 = new QComboBox(this);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->setEditable(false);
    Combo1->setToolTip(QStringLiteral("Select from these macro headings"));
    // activated fires only for a user's choice, so the programmatic index changes in CopyMacroList
    // do not run Combo1_Click by themselves.
    connect(Combo1, &QComboBox::activated, this, [this] { Combo1_Click(); });
    column->addWidget(Combo1);

    m_lists = new QWidget(this);
    m_stack = new QGridLayout(m_lists);
    m_stack->setContentsMargins(0, 0, 0, 0);
    // The first box is shown here; boxes added later start hidden.
    addList1Box()->show();
    column->addWidget(m_lists, 1);

    CheckAddCR = new QCheckBox(QStringLiteral("Add carriage return on insert"), this);
    CheckAddCR->setObjectName(QStringLiteral("CheckAddCR"));
    CheckAddCR->setToolTip(QStringLiteral("Doesn't apply if you're using drag and drop"));
    connect(CheckAddCR, &QCheckBox::clicked, this, [this] {
        // After a click the box is two-state, whatever state showOptions gave it, and the option
        // is stored as 1 or 0.
        CheckAddCR->setTristate(false);
        app().options.COMPaddCR = CheckAddCR->isChecked() ? 1 : 0;
    });
    CheckCopyTicks = new QCheckBox(QStringLiteral("Refresh macro list on focus"), this);
    CheckCopyTicks->setObjectName(QStringLiteral("CheckCopyTicks"));
    CheckCopyTicks->setToolTip(QStringLiteral("Use only if you're changing the ticks in the Editor's macro list regularly"));
    connect(CheckCopyTicks, &QCheckBox::clicked, this, [this] {
        CheckCopyTicks->setTristate(false);
        app().options.COMPMacrosTickedCopy = CheckCopyTicks->isChecked() ? 1 : 0;
    });
    column->addWidget(CheckAddCR);
    column->addWidget(CheckCopyTicks);
    // The boxes show the stored option values once, at construction.
    showOptions();

    mnuRHList = new QMenu(this);
    mnuRHList->setObjectName(QStringLiteral("mnuRHList"));
    mnuRHListInsert = mnuRHList->addAction(QStringLiteral("Insert into Joystick file"));
    mnuRHListInsert->setObjectName(QStringLiteral("mnuRHListInsert"));
    mnuRHList->addSeparator();
    mnuFindInJoyFile = mnuRHList->addAction(QStringLiteral("Find in joystick file"));
    mnuFindInJoyFile->setObjectName(QStringLiteral("mnuFindInJoyFile"));
    mnuRHListEdit = mnuRHList->addAction(QStringLiteral("Edit"));
    mnuRHListEdit->setObjectName(QStringLiteral("mnuRHListEdit"));
    connect(mnuRHListInsert, &QAction::triggered, this, &PageMacroList::mnuRHListInsert_Click);
    connect(mnuFindInJoyFile, &QAction::triggered, this, &PageMacroList::mnuFindInJoyFile_Click);
    connect(mnuRHListEdit, &QAction::triggered, this, &PageMacroList::mnuRHListEdit_Click);

    // The copy runs at construction, so the tab opens with the Editor's current list.
    CopyMacroList();
}

void PageMacroList::showOptions()
{
    PageSupport::showCheckValue(CheckAddCR, app().options.COMPaddCR);
    PageSupport::showCheckValue(CheckCopyTicks, app().options.COMPMacrosTickedCopy);
}

QListWidget *PageMacroList::addList1Box()
{
    const int index = int(List1.size());
    auto *list = new QListWidget(m_lists);
    list->setObjectName(QStringLiteral("List1_%1").arg(index));
    list->setToolTip(QStringLiteral("Double click macro to insert into Joystick file, or use drag and drop"));
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    // The index is also set on the viewport because the filter watches the viewport, where the
    // list's mouse events arrive.
    list->setProperty("zarnIndex", index);
    list->viewport()->setProperty("zarnIndex", index);
    list->viewport()->installEventFilter(this);
    // Every box goes in cell (0, 0), so the boxes overlap; visibility together with raise decides
    // which one is seen.
    m_stack->addWidget(list, 0, 0);
    list->hide();
    List1.append(list);
    return list;
}

QListWidget *PageMacroList::box(int Index) const
{
    // Returns null for a negative or stale index, so callers check the result before use.
    return Index >= 0 && Index < List1.size() ? List1[Index] : nullptr;
}

QString PageMacroList::currentEntry(int Index) const
{
    const QListWidget *b = box(Index);
    const QListWidgetItem *item = b ? b->currentItem() : nullptr;
    return item ? item->text() : QString();
}

void PageMacroList::ClearAllForNewMacroFile()
{
    Trapped(QStringLiteral("COMPOSER ClearAllForNewMacroFile"), [&] {
        {
            // Blocking signals keeps the clearing of the headings from reaching any listener in
            // the middle of the reset.
            const QSignalBlocker blocker(Combo1);
            Combo1->clear();
        }
        // Box 0 is kept and only emptied. Later boxes are hidden and left for the event loop to
        // delete.
        List1[0]->clear();
        for (qsizetype k = 1; k < List1.size(); ++k) {
            List1[k]->hide();
            List1[k]->deleteLater();
        }
        // Only box 0's pointer remains, so List1 matches the boxes still in use.
        List1.resize(1);
    });
}

void PageMacroList::CopyMacroList()
{
    Editor *ed = editor();
    ClearAllForNewMacroFile();
    {
        const QSignalBlocker blocker(Combo1);
        for (int i = 0; i < ed->Combo1->count(); ++i)
            Combo1->addItem(ed->Combo1->itemText(i));
        // No heading is current until the search below finds "All" or the user chooses one.
        Combo1->setCurrentIndex(-1);
    }
    // Boxes are only ever added here, because the clearing above already cut the list back to one
    // box.
    while (List1.size() < ed->List1.size())
        addList1Box();
    for (qsizetype k = 0; k < ed->List1.size(); ++k) {
        const QListWidget *from = ed->List1[k];
        QListWidget *to = List1[k];
        // Painting is suspended while a box fills and resumed once it is full.
        to->setUpdatesEnabled(false);
        for (int r = 0; r < from->count(); ++r) {
            auto *item = new QListWidgetItem(from->item(r)->text());
            // Items are made checkable so that the Editor's tick state can be copied with them.
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(from->item(r)->checkState());
            to->addItem(item);
        }
        to->setUpdatesEnabled(true);
    }
    MacroList &list = app().macroList;
    // One heading-box entry per heading; a copy older than the headings is held to what it has.
    const int entries = std::min<int>(int(list.headings.size()) - 1, Combo1->count());
    // For example, 5 headings and 6 heading-box entries give 4 entries to search.
    for (int i = 0; i < entries; ++i) {
        // Each match is selected with signals blocked and then Combo1_Click runs directly; if
        // several entries read "All", the last one stays current.
        if (Combo1->itemText(i) == u"All") {
            list.AllHeadingIndex = i;
            {
                const QSignalBlocker blocker(Combo1);
                Combo1->setCurrentIndex(i);
            }
            Combo1_Click();
        }
    }
    // A single box is shown and raised whatever the heading handling did with it.
    if (List1.size() == 1) {
        List1[0]->setVisible(true);
        List1[0]->raise();
    }
    // Marks the copy as matching the Editor's list.
    list.IsMacroListChanged = 0;
}

void PageMacroList::Combo1_Click()
{
    Trapped(QStringLiteral("ED_Combo1_Click"), [&] {
        const MacroListCopy::HeadingChoice choice =
            MacroListCopy::chooseHeading(app().macroList.headings, Combo1->currentText(), int(List1.size()));
        // Only boxes below the heading count minus one are shown or hidden here. For example, with
        // 4 headings and 6 boxes, boxes 3 to 5 keep their visibility.
        const int headingBoxes = std::min<int>(int(app().macroList.headings.size()) - 1, int(List1.size()));
        for (int k = 0; k < headingBoxes; ++k) {
            const bool shown = choice.shown.contains(k);
            List1[k]->setVisible(shown);
            if (shown)
                List1[k]->raise();
        }
        // A chosen box that is missing or empty leaves the selected macro name unchanged.
        QListWidget *b = box(choice.current);
        if (!b || b->count() == 0)
            return;
        b->setCurrentRow(0);
        app().macroList.SelectedMacroName = b->item(0)->text();
        editor()->ShowMacroKeys();
    });
}

void PageMacroList::List1_DblClick(int Index)
{
    Trapped(QStringLiteral("COMP_List1_DblClick"), [&] {
        const QListWidget *b = box(Index);
        if (!b || !b->currentItem())
            return; // a stale index or an empty box inserts nothing
        Editor *ed = editor();
        RichTextBox *joystick = ed->JoystickText;
        // Tab 1 is selected first when the joystick text is not visible within the Editor.
        if (!joystick->isVisibleTo(ed))
            ed->selectTab(1);
        const QString name = b->currentItem()->text();
        app().macroList.SelectedMacroName = name;
        EditedFile &file = app().JoystickFile;
        // nameInsertion uses the text, the file's stored insertion point and the name to work out
        // where the name goes, what text to insert and where the caret lands afterwards.
        const MacroListCopy::NameInsertion ins = MacroListCopy::nameInsertion(joystick->Text(), file.insertionPoint, name);
        // Not through the insertion protocol: the box's change handling counts it like typing.
        joystick->setSelStart(ins.at);
        // The colour is set to black before the text goes in.
        joystick->setSelColor(Qt::black);
        joystick->setSelText(ins.text);
        // The insertion point moves to the caret after the name, so the next insertion follows it.
        file.insertionPoint = ins.caret;
        joystick->setSelStart(ins.caret);
        joystick->setFocus();
        // A carriage return follows only when the add-CR option is exactly 1.
        if (app().options.COMPaddCR == 1)
            ed->InsertCarriageReturn();
    });
}

void PageMacroList::pick(int Index, int Button, int Shift)
{
    app().macroList.SelectedMacroName = currentEntry(Index);
    editor()->ShowMacroKeys();
    // Only a left button with Shift alone also searches the joystick file, and it records the box
    // for that search.
    if (Button == 1 && Shift == 1) {
        ClickedListIndex = Index;
        editor()->FindMacroInJF();
    }
}

void PageMacroList::List1_MouseDown(int Index, int Button, int Shift, QPoint at)
{
    // Any press drops an earlier drag candidate; only a left press on an entry sets a new one.
    m_dragIndex = -1;
    Trapped(QStringLiteral("COMP_List1_MouseDown"), [&] {
        QListWidget *b = box(Index);
        if (!b || b->count() == 0 || Button == 0)
            return;
        if (Button == 1) {
            if (QListWidgetItem *item = b->itemAt(at)) {
                b->setCurrentItem(item);
                m_dragIndex = Index;
                m_dragFrom = at;
            }
        }
        // pick also runs for a press beside the entries, and then reads whatever entry the box
        // already has as current.
        pick(Index, Button, Shift);
        // The right-clicked box is remembered for the menu's actions, and the menu opens at the
        // cursor.
        if (Button == 2) {
            ClickedListIndex = Index;
            mnuRHList->popup(QCursor::pos());
        }
    });
}

void PageMacroList::List1_MouseMove(int Index, int Button, int Shift, QPoint at)
{
    Trapped(QStringLiteral("COMP_List1_MouseMove"), [&] {
        QListWidget *b = box(Index);
        if (!b || b->count() == 0 || Button == 0)
            return;
        pick(Index, Button, Shift);
    });
    // A drag starts once the pointer has moved at least the platform's drag distance from the
    // press, measured as |dx| + |dy|. For example, a press at (5, 5) and a move to (9, 12) give 4
    // + 7 = 11. Clearing m_dragIndex first allows only one drag per press.
    if (Button == 1 && m_dragIndex == Index && (at - m_dragFrom).manhattanLength() >= QApplication::startDragDistance()) {
        m_dragIndex = -1;
        List1_OLEStartDrag(Index);
    }
}

QString PageMacroList::dragText(int Index)
{
    app().macroList.SelectedMacroName = currentEntry(Index);
    // The name is padded with one space on each side; for example, FIRE travels as " FIRE ".
    return u' ' + app().macroList.SelectedMacroName + u' ';
}

void PageMacroList::List1_OLEStartDrag(int Index)
{
    QListWidget *b = box(Index);
    if (!b || !b->currentItem())
        return;
    QString text;
    Trapped(QStringLiteral("COMP_List1_OLEStartDrag"), [&] { text = dragText(Index); });
    auto *data = new QMimeData;
    data->setText(text);
    auto *drag = new QDrag(b);
    drag->setMimeData(data);
    // exec does not return until the drop ends, and only copying is offered to the drop target.
    drag->exec(Qt::CopyAction);
}

void PageMacroList::mnuRHListInsert_Click()
{
    // Inserts the current entry of the box the menu was opened on, exactly as a double click
    // would.
    List1_DblClick(ClickedListIndex);
}

void PageMacroList::mnuFindInJoyFile_Click()
{
    if (!box(ClickedListIndex))
        return;
    Editor *ed = editor();
    app().macroList.SelectedMacroName = currentEntry(ClickedListIndex);
    // The joystick text gets the focus before the search runs.
    ed->JoystickText->setFocus();
    ed->JoystickText->update();
    ed->FindMacroInJF();
}

void PageMacroList::mnuRHListEdit_Click()
{
    if (!box(ClickedListIndex))
        return;
    Editor *ed = editor();
    // Switches to tab 2 only when it is not already shown, then focuses the macro text and shows
    // the keys for the recorded name.
    if (ed->selectedTab() != 2)
        ed->selectTab(2);
    app().macroList.SelectedMacroName = currentEntry(ClickedListIndex);
    ed->MacroText->setFocus();
    ed->MacroText->update();
    ed->ShowMacroKeys();
}

bool PageMacroList::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    const QVariant idx = watched->property("zarnIndex");
    // Objects without the index property, and events other than press, move and double click, pass
    // through untouched.
    if (!idx.isValid()
        || (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonDblClick))
        return false;
    auto *m = static_cast<QMouseEvent *>(event);
    const int index = idx.toInt();
    const QPoint at = m->position().toPoint();
    if (type == QEvent::MouseButtonDblClick) {
        // A double click on an entry inserts it; one beside the entries does nothing.
        QListWidget *b = box(index);
        QListWidgetItem *item = b && m->button() == Qt::LeftButton ? b->itemAt(at) : nullptr;
        if (!item)
            return false;
        b->setCurrentItem(item);
        List1_DblClick(index);
        // Returning true keeps the view from handling the double click itself.
        return true;
    }
    if (type == QEvent::MouseButtonPress) {
        List1_MouseDown(index, buttonOf(m->button()), shiftOf(m->modifiers()), at);
        // A right press leaves the current entry as it is: the view never sees it.
        return m->button() == Qt::RightButton;
    }
    // Moves report the buttons held rather than the one that changed, so moving with the left
    // button held gives 1.
    List1_MouseMove(index, buttonOf(m->buttons()), shiftOf(m->modifiers()), at);
    return false;
}
