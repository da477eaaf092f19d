#include "editor/Editor.h"

#include "EditorTestSupport.h"
#include "frame/Mum.h"
#include "settings/Settings.h"
#include "platform/Dialogs.h"
#include "platform/widgets/RichTextBox.h"
#include "platform/TextCodec.h"
#include "app/AppState.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QTest>
#include <gtest/gtest.h>

namespace {
// A loaded Editor inside its main window, on a fresh program folder.
struct MacroListEditor : EditorInProgramFolder {
    MacroListEditor() : EditorInProgramFolder(EditorSetup{}) {}

    // The macro file's list rebuilt from the file on disk and its text in the box, as an open does.
    void openMacroFile(const QString &path)
    {
        app().MacroFile.path = path;
        app().MacroFile.title = QFileInfo(path).fileName();
        app().MacroFile.state = FileState::Saved;
        ed->emptyMacroList();
        ed->GetEachLineFromMacroFile();
        ed->ExtractMacrosAndTitles();
        ed->MacroText->setText(TextCodec::readTextFile(path).text);
    }
    QString writeMacroFile(const QByteArray &bytes, const QString &name = QStringLiteral("test.m22"))
    {
        const QString path = folder.file(name);
        writeBytes(path, bytes);
        return path;
    }
    QString panel(int n) const { return Mum::existingInstance()->StatusBar->panelText(n); }
    QString panelTip(int n) const { return Mum::existingInstance()->StatusBar->panel(n)->toolTip(); }

    QStringList entries(int box) const
    {
        QStringList out;
        for (int r = 0; r < ed->List1[box]->count(); ++r)
            out << ed->List1[box]->item(r)->text();
        return out;
    }
    QStringList ticked(int box) const
    {
        QStringList out;
        for (int r = 0; r < ed->List1[box]->count(); ++r)
            if (ed->List1[box]->item(r)->checkState() == Qt::Checked)
                out << ed->List1[box]->item(r)->text();
        return out;
    }
    QStringList comboEntries() const
    {
        QStringList out;
        for (int i = 0; i < ed->Combo1->count(); ++i)
            out << ed->Combo1->itemText(i);
        return out;
    }
    void pick(int box, const QString &name)
    {
        const auto found = ed->List1[box]->findItems(name, Qt::MatchExactly);
        ASSERT_FALSE(found.isEmpty()) << name.toStdString();
        ed->List1[box]->setCurrentItem(found.first());
    }
};

const QByteArray kFireFile = "Rem --\r\nRem Weapons\r\nRem --\r\nFIREALL = SPC SPC\r\nFIRE = SPC\r\n"
                             "Rem --\r\nRem Gear\r\nRem --\r\nGEAR = g\r\nfire2 = x\r\nLAND = l\r\n";
}

TEST(EditorMacroList, RebuildFillsTheBoxesAndShowsAllWithTheFirstDefinition)
{
    MacroListEditor t;
    t.openMacroFile(fixture("macro_windows.m22"));
    Editor *ed = t.ed;
    EXPECT_EQ(t.comboEntries(), QStringList({"All", "F-16 weapons", "Radio"}));
    EXPECT_EQ(ed->Combo1->currentText(), "All");
    ASSERT_EQ(ed->List1.size(), 3);
    EXPECT_EQ(t.entries(0), QStringList({"COMM1", "COMM2", "FIRE", "FIREALL", "LBL", "zoom"}));
    EXPECT_EQ(t.entries(1), QStringList({"COMM1", "COMM2"}));
    EXPECT_TRUE(ed->List1[0]->isVisibleTo(ed));
    EXPECT_FALSE(ed->List1[1]->isVisibleTo(ed));
    EXPECT_TRUE(t.ticked(0).isEmpty());
    EXPECT_EQ(app().macroList.SelectedMacroName, "COMM1");
    EXPECT_EQ(t.panel(1), "COMM1 = /H 'a' /R 'b'");
    EXPECT_EQ(t.panelTip(8), "Contains 6 macros and 2 macro headings");

    // Choosing a heading shows its list alone.
    ed->Combo1->setCurrentText("Radio");
    EXPECT_TRUE(ed->List1[1]->isVisibleTo(ed));
    EXPECT_FALSE(ed->List1[0]->isVisibleTo(ed));
    EXPECT_FALSE(ed->List1[2]->isVisibleTo(ed));
    EXPECT_EQ(app().macroList.SelectedMacroName, "COMM1");

    // A rebuild replaces the boxes; a file with no macros leaves "All" and an empty list.
    t.openMacroFile(t.writeMacroFile("Rem only remarks\r\n~ and comments\r\n", "none.m22"));
    EXPECT_EQ(t.comboEntries(), QStringList({"All"}));
    EXPECT_EQ(ed->List1.size(), 1);
    EXPECT_EQ(ed->List1[0]->count(), 0);
    EXPECT_EQ(t.panel(1), "Done");
    EXPECT_EQ(t.panelTip(8), "Contains 0 macros and 0 macro headings");
}

TEST(EditorMacroList, HeadingNamedAllWinsTheAllEntry)
{
    MacroListEditor t;
    t.openMacroFile(t.writeMacroFile("A = 1\r\nRem --\r\nRem all\r\nRem --\r\nB = 2\r\n"));
    EXPECT_EQ(t.comboEntries(), QStringList({"All", "All"}));
    EXPECT_EQ(app().macroList.AllHeadingIndex, 1);
    // Both lists are shown; the heading's list is in front and its first entry is picked.
    EXPECT_TRUE(t.ed->List1[0]->isVisibleTo(t.ed));
    EXPECT_TRUE(t.ed->List1[1]->isVisibleTo(t.ed));
    EXPECT_EQ(app().macroList.SelectedMacroName, "B");
}

TEST(EditorMacroList, PickingShowsTheDefinitionOfThatNameAndSelectsItInTheMacroFile)
{
    MacroListEditor t;
    t.openMacroFile(t.writeMacroFile(kFireFile));
    t.ed->selectTab(2);
    app().macroList.SelectedMacroName = "FIRE";
    t.ed->ShowMacroKeys();
    EXPECT_EQ(t.panel(1), "FIRE = SPC");
    EXPECT_EQ(t.ed->MacroText->SelText(), "FIRE = SPC");
    EXPECT_EQ(app().MacroFile.insertionPoint, t.ed->MacroText->Text().indexOf("FIRE = SPC"));
    EXPECT_EQ(app().MacroFile.selLength, 10);

    // With the joystick file's tab selected in the single view only the status bar changes.
    t.ed->selectTab(1);
    t.ed->MacroText->setSelStart(0);
    app().macroList.SelectedMacroName = "GEAR";
    t.ed->ShowMacroKeys();
    EXPECT_EQ(t.panel(1), "GEAR = g");
    EXPECT_EQ(t.ed->MacroText->SelLength(), 0);
}

TEST(EditorMacroList, IdentifyTicksWholeWordsInEveryListAndFlagsTheComposersCopy)
{
    MacroListEditor t;
    t.openMacroFile(t.writeMacroFile(kFireFile));
    Editor *ed = t.ed;
    ed->Combo1->setCurrentText("Gear");
    app().macroList.IsMacroListChanged = 0;
    app().JoystickFile.title = "a.f22";
    // All capitals is analysed; FIRE2 uses fire2 but not FIRE, FIREALLX nothing; gear in any case
    // uses GEAR; a remark counts.
    ed->JoystickText->setText("BTN S1 FIRE2 FIREALLX\r\nBTN S2 gear\r\nREM FIREALL");
    ed->IdentifyMacrosUsed();
    EXPECT_TRUE(t.dialogs.messages().isEmpty());
    EXPECT_EQ(t.ticked(0), QStringList({"fire2", "FIREALL", "GEAR"}));
    EXPECT_EQ(t.ticked(1), QStringList({"FIREALL"}));
    EXPECT_EQ(t.ticked(2), QStringList({"fire2", "GEAR"}));
    EXPECT_EQ(ed->Combo1->currentText(), "All");
    EXPECT_EQ(app().macroList.IsMacroListChanged, 1);
    EXPECT_EQ(t.panel(1), "Finished analysing the macros assigned in your joystick file...phew!...fancy a beer?");

    // Clearing the ticks does not flag the copy.
    app().macroList.IsMacroListChanged = 0;
    ed->ClearMacroTicks();
    EXPECT_TRUE(t.ticked(0).isEmpty());
    EXPECT_TRUE(t.ticked(2).isEmpty());
    EXPECT_EQ(app().macroList.IsMacroListChanged, 0);
}

TEST(EditorMacroList, NothingToAnalyseLeavesTheTicks)
{
    MacroListEditor t;
    t.openMacroFile(t.writeMacroFile(kFireFile));
    t.ed->List1[0]->item(0)->setCheckState(Qt::Checked);
    for (const char *joystick : {"", "  \r\n\t"}) {
        t.dialogs.clear();
        t.ed->JoystickText->setText(joystick);
        t.ed->IdentifyMacrosUsed();
        ASSERT_EQ(t.dialogs.asked().size(), 1);
        EXPECT_EQ(t.dialogs.asked()[0].title, "You're kidding me...right?!");
        EXPECT_EQ(t.dialogs.asked()[0].icon, MsgIcon::Exclamation);
        EXPECT_EQ(t.ticked(0).size(), 1);
    }
    t.dialogs.clear();
    t.ed->JoystickText->setText("BTN S1 FIRE");
    t.ed->MacroText->setText("");
    t.ed->IdentifyMacrosUsed();
    EXPECT_EQ(t.dialogs.asked().size(), 1);
}

TEST(EditorMacroList, FindMacroInJoystickFile)
{
    MacroListEditor t;
    Editor *ed = t.ed;
    ed->JoystickText->setText("BTN S1 FIRE2\r\nBTN S2 fire\r\n");
    ed->selectTab(2);
    app().macroList.SelectedMacroName = "FIRE";
    ed->FindMacroInJF();
    EXPECT_EQ(ed->selectedTab(), 1);
    EXPECT_EQ(ed->JoystickText->SelStart(), 21);
    EXPECT_EQ(ed->JoystickText->SelLength(), 4);
    EXPECT_EQ(app().JoystickFile.insertionPoint, 21);
    EXPECT_EQ(app().JoystickFile.selLength, 4);

    // Not used: the selection stays and is remembered all the same.
    ed->JoystickText->setSelection(2, 3);
    app().macroList.SelectedMacroName = "LAND";
    ed->FindMacroInJF();
    EXPECT_EQ(ed->JoystickText->SelStart(), 2);
    EXPECT_EQ(app().JoystickFile.insertionPoint, 2);
    EXPECT_EQ(app().JoystickFile.selLength, 3);
}

TEST(EditorMacroList, DoubleClickInsertsTheNameAtTheRememberedInsertionPoint)
{
    struct Case {
        const char *name;
        const char *before;
        qint64 ip;
        const char *after;
        qint64 ipAfter;
    };
    const Case cases[] = {
        {"at the start", "BTN S1", 0, "GEAR BTN S1", 5},
        {"after a blank", "BTN S1 ", 7, "BTN S1 GEAR ", 12},
        {"after a letter", "BTN S1", 6, "BTN S1 GEAR ", 11},
        {"after a line break", "BTN S1\r\n", 8, "BTN S1\r\n GEAR ", 13},
    };
    for (const auto &c : cases) {
        MacroListEditor t;
        t.openMacroFile(t.writeMacroFile(kFireFile));
        t.ed->selectTab(2);
        t.ed->JoystickText->setText(c.before);
        app().JoystickFile.insertionPoint = c.ip;
        t.pick(0, "GEAR");
        t.ed->List1_DblClick(0);
        EXPECT_EQ(t.ed->selectedTab(), 1) << c.name;
        EXPECT_EQ(t.ed->JoystickText->Text(), c.after) << c.name;
        EXPECT_EQ(app().JoystickFile.insertionPoint, c.ipAfter) << c.name;
        EXPECT_EQ(t.ed->JoystickText->SelStart(), c.ipAfter) << c.name;
        EXPECT_EQ(app().macroList.SelectedMacroName, "GEAR") << c.name;
    }

    // Two in a row after a letter: the second name goes between the first and its blank.
    MacroListEditor t;
    t.openMacroFile(t.writeMacroFile(kFireFile));
    t.ed->JoystickText->setText("x");
    app().JoystickFile.insertionPoint = 1;
    t.pick(0, "FIRE");
    t.ed->List1_DblClick(0);
    t.pick(0, "GEAR");
    t.ed->List1_DblClick(0);
    EXPECT_EQ(t.ed->JoystickText->Text(), "x FIRE GEAR  ");
    EXPECT_EQ(app().JoystickFile.insertionPoint, 11);
}

TEST(EditorMacroList, MouseOnTheLists)
{
    MacroListEditor t;
    Editor *ed = t.ed;
    // An empty list: nothing at all.
    ed->List1_MouseDown(0, 2, 0, 0, 0);
    EXPECT_FALSE(ed->mnuRHList->isVisible());

    t.openMacroFile(t.writeMacroFile(kFireFile));
    ed->JoystickText->setText("BTN S1 /P GEAR");
    ed->selectTab(1);
    // A real press on an entry picks the entry under the mouse and shows its definition.
    QListWidget *all = ed->List1[0];
    all->resize(200, 200);
    const QRect gearRect = all->visualItemRect(all->findItems("GEAR", Qt::MatchExactly).first());
    QTest::mousePress(all->viewport(), Qt::LeftButton, Qt::ShiftModifier, gearRect.center());
    EXPECT_EQ(app().macroList.SelectedMacroName, "GEAR");
    EXPECT_EQ(t.panel(1), "GEAR = g");
    // Shift with the left button also finds it in the joystick file.
    EXPECT_EQ(ed->JoystickText->SelText(), "GEAR");
    QTest::mouseRelease(all->viewport(), Qt::LeftButton, Qt::ShiftModifier, gearRect.center());

    // The right button picks the entry under the mouse too and opens the list menu for that list.
    ed->PopupListIndex = 5;
    const QRect landRect = all->visualItemRect(all->findItems("LAND", Qt::MatchExactly).first());
    QTest::mousePress(all->viewport(), Qt::RightButton, Qt::NoModifier, landRect.center());
    EXPECT_EQ(app().macroList.SelectedMacroName, "LAND");
    EXPECT_EQ(t.panel(1), "LAND = l");
    EXPECT_EQ(ed->PopupListIndex, 0);
    EXPECT_TRUE(ed->mnuRHList->isVisible());
    ed->mnuRHList->close();

    // A drag carries the name between blanks.
    t.pick(0, "FIRE");
    EXPECT_EQ(ed->macroDragText(0), " FIRE ");
}

TEST(EditorMacroList, UpdateMacros)
{
    MacroListEditor t;
    Editor *ed = t.ed;
    const QString path = t.writeMacroFile(kFireFile);
    t.openMacroFile(path);
    const QStringList before = t.entries(0);

    // No "=" in the macro text: nothing happens at all.
    ed->MacroText->setText("Rem nothing");
    ed->selectTab(1);
    app().macroList.IsMacroListChanged = 0;
    ed->mnuEditUpdateMacros_Click();
    EXPECT_EQ(ed->selectedTab(), 1);
    EXPECT_TRUE(t.dialogs.asked().isEmpty());
    EXPECT_EQ(app().macroList.IsMacroListChanged, 0);

    // A changed file the user will not save: the lists stay.
    ed->MacroText->setText("NEW = 1");
    app().MacroFile.state = FileState::Changed;
    t.dialogs.answer(MsgResult::No);
    ed->mnuEditUpdateMacros_Click();
    EXPECT_EQ(ed->selectedTab(), 2);
    ASSERT_EQ(t.dialogs.asked().size(), 2);
    EXPECT_EQ(t.dialogs.asked()[0].title, " Save test.m22 now?");
    EXPECT_EQ(t.dialogs.asked()[0].buttons, MsgButtons::YesNo);
    EXPECT_EQ(t.dialogs.asked()[1].text, "test.m22 wasn't saved, so I won't continue to update your macros list.");
    EXPECT_EQ(t.dialogs.asked()[1].title, "File not saved");
    EXPECT_EQ(t.entries(0), before);

    // A saved file: the list is rebuilt from the file on disk, not from the box.
    app().MacroFile.state = FileState::Saved;
    writeBytes(path, "ONE = 1\r\nTWO = 2\r\n");
    t.dialogs.clear();
    ed->mnuEditUpdateMacros_Click();
    EXPECT_TRUE(t.dialogs.asked().isEmpty());
    EXPECT_EQ(t.entries(0), QStringList({"ONE", "TWO"}));
    EXPECT_EQ(app().macroList.IsMacroListChanged, 1);
    EXPECT_FALSE(app().IsEditingByProgram);
    EXPECT_EQ(Mum::existingInstance()->StatusBar->panelText(8), "test.m22");

    // Deleted from disk since: the previous reading's items are listed again.
    QFile::remove(path);
    ed->mnuEditUpdateMacros_Click();
    EXPECT_EQ(t.entries(0), QStringList({"ONE", "TWO"}));
}

TEST(EditorMacroList, ANewMacroFileShowsItsEmptyListWhateverHeadingWasChosen)
{
    MacroListEditor t;
    t.openMacroFile(fixture("macro_windows.m22"));
    t.ed->Combo1->setCurrentText("Radio");
    ASSERT_FALSE(t.ed->List1[0]->isVisibleTo(t.ed));
    t.ed->mnuFileNewMacro_Click();
    ASSERT_EQ(t.ed->List1.size(), 1);
    EXPECT_EQ(t.ed->List1[0]->count(), 0);
    EXPECT_TRUE(t.ed->List1[0]->isVisibleTo(t.ed));
}
