// The Composer's copy of the macro list beside a real Editor: the copy with its headings and
// ticks, the heading choice, a macro's name by double click, pop-up menu and drag and drop, and
// the definition shown while a button is held.
#include "PagesSupport.h"

#include "composer/PageMacroList.h"
#include "frame/Mum.h"

#include <QComboBox>
#include <QDropEvent>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <gtest/gtest.h>

using namespace pages_test;

namespace {
// Two headed groups, weapons and Views, each heading framed by Rem dash lines, with two macros
// each; the macros are listed out of name order.
const QString macroFile = "Rem --------\r\nRem weapons\r\nRem --------\r\nFIRE = SPC\r\nBOMB = b\r\n"
                          "Rem --------\r\nRem Views\r\nRem --------\r\nLOOK = F1\r\nZOOM = z\r\n";

// The Editor's macro list made from a macro text, as reading the file does.
void loadMacroList(LoadedEditor &e, const QString &text)
{
    // The macro items are stored before ExtractMacrosAndTitles runs, the same order reading the
    // file uses, so the Editor builds its boxes and headings from this text.
    e.setMacro(text);
    app().macroList.items = MacroFile::splitItems(text);
    e.ed->ExtractMacrosAndTitles();
}

struct ListHost : PageHost {
    PageMacroList *m;
    // Opens Composer page 0 and keeps it cast to PageMacroList.
    ListHost() : PageHost(0), m(static_cast<PageMacroList *>(page)) {}
    QStringList entries(int box) const
    {
        QStringList out;
        for (int r = 0; r < m->List1[box]->count(); ++r)
            out << m->List1[box]->item(r)->text();
        return out;
    }
    void pick(int box, const QString &name) const
    {
        // Makes the exactly named entry current; if no entry has that name, value(0) gives null
        // and the current item is cleared.
        m->List1[box]->setCurrentItem(m->List1[box]->findItems(name, Qt::MatchExactly).value(0));
    }
    QPoint at(int box, const QString &name) const
    {
        // Centre of the named entry's rectangle in viewport coordinates, where the mouse events
        // are aimed; the entry must exist.
        return m->List1[box]->visualItemRect(m->List1[box]->findItems(name, Qt::MatchExactly).value(0)).center();
    }
};

// Status bar panel 1, where the definition of the current macro is shown.
QString panel1() { return Mum::instance()->StatusBar->panelText(1); }
}

TEST(PagesMacroList, CopyTakesHeadingsListsAndTicksAndShowsAll)
{
    PagesEditor e;
    loadMacroList(e, macroFile);
    // A tick set in the Editor's box and the changed flag set before the page opens, so opening it
    // must copy the list.
    e.ed->List1[0]->findItems("LOOK", Qt::MatchExactly)[0]->setCheckState(Qt::Checked);
    app().macroList.IsMacroListChanged = 1;
    ListHost h;
    ASSERT_EQ(h.m->Combo1->count(), e.ed->Combo1->count());
    for (int i = 0; i < h.m->Combo1->count(); ++i)
        EXPECT_EQ(h.m->Combo1->itemText(i), e.ed->Combo1->itemText(i));
    EXPECT_EQ(h.m->Combo1->currentText(), "All");
    ASSERT_EQ(h.m->List1.size(), 3);
    // The all-macros box is sorted by name (BOMB, FIRE, LOOK, ZOOM), and box 1 holds only the
    // weapons group; box 2 holds the Views group.
    EXPECT_EQ(h.entries(0), QStringList({"BOMB", "FIRE", "LOOK", "ZOOM"}));
    EXPECT_EQ(h.entries(1), QStringList({"BOMB", "FIRE"}));
    EXPECT_TRUE(h.m->List1[0]->isVisible());
    EXPECT_FALSE(h.m->List1[1]->isVisible());
    // The tick on LOOK is carried over to row 2 of the copy.
    EXPECT_EQ(h.m->List1[0]->item(2)->checkState(), Qt::Checked);
    EXPECT_EQ(h.m->List1[0]->item(0)->checkState(), Qt::Unchecked);
    // The first entry becomes current and its definition is shown, and the copy resets the changed
    // flag to 0.
    EXPECT_EQ(h.m->List1[0]->currentItem()->text(), "BOMB");
    EXPECT_EQ(panel1(), "BOMB = b");
    EXPECT_EQ(app().macroList.IsMacroListChanged, 0);

    // A heading chosen in any case; a tick set in the copy is lost at the next copy.
    h.m->Combo1->setCurrentText("Views");
    h.m->Combo1_Click();
    EXPECT_TRUE(h.m->List1[2]->isVisible());
    EXPECT_FALSE(h.m->List1[0]->isVisible());
    // Views maps to box 2, whose first entry LOOK becomes the selected macro name.
    EXPECT_EQ(app().macroList.SelectedMacroName, "LOOK");
    // The copy's ticks are rebuilt from the Editor's boxes each time, so this tick on BOMB is lost
    // and the tick on LOOK comes back.
    h.m->List1[0]->item(0)->setCheckState(Qt::Checked);
    ComposerPages::copyMacroList(h.page);
    EXPECT_EQ(h.m->List1[0]->item(0)->checkState(), Qt::Unchecked);
    EXPECT_EQ(h.m->List1[0]->item(2)->checkState(), Qt::Checked);
}

TEST(PagesMacroList, WithoutHeadingsTheOneListShows)
{
    PagesEditor e;
    loadMacroList(e, "A = 1\r\nB = 2\r\n");
    ListHost h;
    // With no headings, the choice holds only "All", and there is a single box.
    EXPECT_EQ(h.m->Combo1->count(), 1);
    EXPECT_EQ(h.m->Combo1->currentText(), "All");
    ASSERT_EQ(h.m->List1.size(), 1);
    EXPECT_TRUE(h.m->List1[0]->isVisible());
    EXPECT_EQ(h.entries(0), QStringList({"A", "B"}));
    // No macro file at all: an empty list, still shown.
    e.ed->emptyMacroList();
    // After the Editor's list is emptied, the copy has no heading entries, but box 0 stays visible
    // with no rows.
    ComposerPages::copyMacroList(h.page);
    EXPECT_EQ(h.m->Combo1->count(), 0);
    EXPECT_TRUE(h.m->List1[0]->isVisible());
    EXPECT_EQ(h.m->List1[0]->count(), 0);
}

TEST(PagesMacroList, DoubleClickInsertsTheNameLikeTyping)
{
    PagesEditor e;
    loadMacroList(e, macroFile);
    ListHost h;
    struct Case {
        const char *what;
        QString before;
        qint64 ip;
        QStringList names;
        int addCr;
        QString after;
        qint64 caret;
    };
    // Caret after each name is the insertion point plus name length plus one; "X, then A and B": "
    // BOMB " goes in at 1 with the caret at 6, before the trailing blank; the next name then gets
    // its own leading blank, which gives " FIRE " at 6 with the caret at 11 and two blanks at the
    // end.
    const Case cases[] = {
        {"at 0", "BTN S1", 0, {"FIRE"}, 0, "FIRE BTN S1", 5},
        {"after a blank", "BTN S1 ", 7, {"FIRE"}, 0, "BTN S1 FIRE ", 12},
        {"X, then A and B", "X", 1, {"BOMB", "FIRE"}, 0, "X BOMB FIRE  ", 11},
        {"with a line break", "BTN S1 ", 7, {"FIRE"}, 1, "BTN S1 FIRE \r\n", 14},
        {"a stale point past the end", "X", 99, {"FIRE"}, 0, "X FIRE ", 6},
    };
    for (const Case &c : cases) {
        e.setJoystick(c.before);
        // The insertion point is set directly, as a stale value left by earlier editing would be;
        // 99 is clamped to the end of "X".
        app().JoystickFile.insertionPoint = c.ip;
        // COMPaddCR 1 puts CR LF after the trailing blank and moves the caret past it: 7 + 5 + 2 =
        // 14.
        app().options.COMPaddCR = c.addCr;
        for (const QString &name : c.names) {
            h.pick(0, name);
            h.m->List1_DblClick(0);
        }
        EXPECT_EQ(e.ed->JoystickText->Text(), c.after) << c.what;
        // Names go in with one colour mark for every character, whatever colour option is set.
        EXPECT_EQ(colours(e.ed->JoystickText), QString(c.after.size(), u'.')) << c.what;
        EXPECT_EQ(e.ed->JoystickText->SelStart(), c.caret) << c.what;
        EXPECT_EQ(app().JoystickFile.state, FileState::Changed) << c.what;
        // The program's editing flag is cleared again after the insertion.
        EXPECT_FALSE(app().IsEditingByProgram) << c.what;
    }
    // From the macro file's tab: the joystick file is brought forward and receives the name.
    e.setJoystick("");
    // Tab 2 is the macro file's tab; inserting from the pop-up must switch to tab 1 before the
    // text goes in.
    e.ed->selectTab(2);
    app().JoystickFile.insertionPoint = 0;
    app().options.COMPaddCR = 0;
    h.pick(0, "ZOOM");
    h.m->mnuRHListInsert_Click();
    EXPECT_EQ(e.ed->selectedTab(), 1);
    EXPECT_EQ(e.ed->JoystickText->Text(), "ZOOM ");
    // A stale box index inserts nothing.
    h.m->ClickedListIndex = 7;
    h.m->mnuRHListInsert_Click();
    h.m->List1_DblClick(-1);
    EXPECT_EQ(e.ed->JoystickText->Text(), "ZOOM ");
}

TEST(PagesMacroList, DragCarriesTheNameBetweenBlanksAndNeverALineBreak)
{
    PagesEditor e;
    loadMacroList(e, macroFile);
    ListHost h;
    // The line-break option is on, to show that dragged text never carries CR LF.
    app().options.COMPaddCR = 1;
    h.pick(0, "LOOK");
    // The dragged text has one blank on each side of the name.
    EXPECT_EQ(h.m->dragText(0), " LOOK ");
    e.setJoystick("BTN S1");
    QMimeData data;
    data.setText(h.m->dragText(0));
    QWidget *target = e.ed->JoystickText->viewport();
    // A point 200 pixels right of the caret on the only line, so the drop lands at the end of "BTN
    // S1".
    const QPoint end = e.ed->JoystickText->cursorRect(e.ed->JoystickText->textCursor()).center() + QPoint(200, 0);
    // The drag-enter event is sent first so the viewport accepts the drop that follows.
    QDragEnterEvent enter(end, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    QDropEvent drop(QPointF(end), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    // "BTN S1" followed by " LOOK " gives "BTN S1 LOOK ", with no line break.
    EXPECT_EQ(e.ed->JoystickText->Text(), "BTN S1 LOOK ");
}

TEST(PagesMacroList, MouseShowsTheDefinitionAndShiftClickFindsTheMacro)
{
    PagesEditor e;
    loadMacroList(e, macroFile);
    e.setJoystick("BTN S1 ZOOM\r\nBTN S2 fire FIRE\r\n");
    ListHost h;
    QListWidget *list = h.m->List1[0];

    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, h.at(0, "LOOK"));
    EXPECT_EQ(list->currentItem()->text(), "LOOK");
    EXPECT_EQ(panel1(), "LOOK = F1");
    // A plain click shows the definition but selects nothing in the joystick text.
    EXPECT_EQ(e.ed->JoystickText->SelLength(), 0);

    // Shift with Ctrl does not search; Shift alone selects the first whole-word hit in any case.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ShiftModifier | Qt::ControlModifier, h.at(0, "FIRE"));
    EXPECT_EQ(e.ed->JoystickText->SelLength(), 0);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ShiftModifier, h.at(0, "FIRE"));
    // "fire" in lower case, after "BTN S1 ZOOM" (11), CR LF (2) and "BTN S2 " (7), starts at 20;
    // it is found before the upper-case FIRE, and the insertion point moves there.
    EXPECT_EQ(e.ed->JoystickText->SelStart(), 20);
    EXPECT_EQ(e.ed->JoystickText->SelLength(), 4);
    EXPECT_EQ(app().JoystickFile.insertionPoint, 20);

    // A right press keeps the current entry and opens the pop-up for this box.
    QTest::mousePress(list->viewport(), Qt::RightButton, Qt::NoModifier, h.at(0, "ZOOM"));
    // The right press lands on ZOOM, but FIRE stays current; the pop-up is opened for box 0.
    EXPECT_EQ(list->currentItem()->text(), "FIRE");
    EXPECT_TRUE(h.m->mnuRHList->isVisible());
    // The pop-up is hidden so it does not stay open into the next steps.
    h.m->mnuRHList->hide();
    EXPECT_EQ(h.m->ClickedListIndex, 0);

    // On an empty box a right press does nothing.
    e.ed->emptyMacroList();
    ComposerPages::copyMacroList(h.page);
    // Set to a value the press would overwrite, to show that a press on an empty box leaves it
    // unchanged and opens no pop-up.
    h.m->ClickedListIndex = 5;
    QTest::mousePress(h.m->List1[0]->viewport(), Qt::RightButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_FALSE(h.m->mnuRHList->isVisible());
    EXPECT_EQ(h.m->ClickedListIndex, 5);
}

TEST(PagesMacroList, FindAndEditFromThePopUp)
{
    PagesEditor e;
    loadMacroList(e, macroFile);
    e.setJoystick("BTN S1 ZOOM\r\n");
    ListHost h;
    h.pick(0, "ZOOM");
    h.m->ClickedListIndex = 0;
    e.ed->selectTab(2);
    // Searching starts from the macro tab; the joystick tab comes forward with the first hit of
    // the current name selected.
    h.m->mnuFindInJoyFile->trigger();
    EXPECT_EQ(e.ed->selectedTab(), 1);
    EXPECT_EQ(e.ed->JoystickText->SelText(), "ZOOM");

    // Edit goes to the macro tab and selects the whole definition line of the current macro, which
    // is also shown in the panel.
    h.m->mnuRHListEdit->trigger();
    EXPECT_EQ(e.ed->selectedTab(), 2);
    EXPECT_EQ(panel1(), "ZOOM = z");
    EXPECT_EQ(e.ed->MacroText->SelText(), "ZOOM = z");
}

TEST(PagesMacroList, OptionBoxesShowAndSetTheirOptions)
{
    PagesEditor e;
    app().options.COMPaddCR = 1;
    app().options.COMPMacrosTickedCopy = 5;
    ListHost h;
    EXPECT_TRUE(h.m->CheckAddCR->isChecked());
    // Only 0 and 1 map onto the box: 5 leaves it unticked and the option keeps its 5 until the box
    // is clicked.
    EXPECT_FALSE(h.m->CheckCopyTicks->isChecked()) << "a value the box cannot show leaves it";
    EXPECT_EQ(app().options.COMPMacrosTickedCopy, 5);
    h.m->CheckAddCR->click();
    h.m->CheckCopyTicks->click();
    // Each click writes the box's new state into its option as 0 or 1.
    EXPECT_EQ(app().options.COMPaddCR, 0);
    EXPECT_EQ(app().options.COMPMacrosTickedCopy, 1);
}

TEST(PagesMacroList, DoubleClickWithTheMouse)
{
    PagesEditor e;
    loadMacroList(e, macroFile);
    ListHost h;
    e.setJoystick("");
    app().JoystickFile.insertionPoint = 0;
    app().options.COMPaddCR = 0;
    // A real double click on the viewport goes the same way as List1_DblClick and inserts the name
    // at the insertion point.
    QTest::mouseDClick(h.m->List1[0]->viewport(), Qt::LeftButton, Qt::NoModifier, h.at(0, "LOOK"));
    EXPECT_EQ(e.ed->JoystickText->Text(), "LOOK ");
}
