// The find and replace window driven through the Editor's commands and its own buttons, on the
// Editor's real documents.
#include "search/FindAndReplace.h"

#include "editor/EditorInsertSupport.h"
#include "platform/Help.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QUrl>
#include <gtest/gtest.h>

using insert_test::colours;

namespace {

struct FindWindow : insert_test::LoadedEditor {
    ~FindWindow()
    {
        ToolWindows::unload(ToolId::FindAndReplace);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Hidden while it is whole: a shown main window closing in its destructor would tell its
        // half-destroyed self that the Editor's sub-window went inactive (a debug-build assertion).
        if (Mum *mum = Mum::existingInstance())
            mum->hide();
    }
    static FindAndReplace *window()
    {
        return dynamic_cast<FindAndReplace *>(ToolWindows::existing(ToolId::FindAndReplace));
    }
    // The Editor's Find (0), Replace (1) or Go to line (2) command.
    FindAndReplace *command(int page)
    {
        if (page == 0)
            ed->mnuEditFind_Click();
        else if (page == 1)
            ed->mnuEditReplace_Click();
        else
            ed->mnuEditGoto_Click();
        return window();
    }
    QString panel(int n) const { return Mum::instance()->StatusBar->panelText(n); }
    // The message boxes asked since the last call, as "title|text".
    QStringList messages()
    {
        QStringList out;
        for (const ScriptedDialogs::Asked &a : dialogs.asked())
            out.append(a.title + u'|' + a.text);
        dialogs.clear();
        return out;
    }
    QString selection(RichTextBox *box) const
    {
        return QStringLiteral("%1+%2").arg(box->SelStart()).arg(box->SelLength());
    }
    static void unloadNow(FindAndReplace *w, const std::function<void()> &how)
    {
        QPointer<FindAndReplace> guard(w);
        how();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(guard.isNull());
        EXPECT_EQ(window(), nullptr);
    }
};

// Catches the pages the desktop would open.
class OpenedPages : public QObject {
    Q_OBJECT
public:
    OpenedPages() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "open"); }
    ~OpenedPages() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
    QStringList pages;
public slots:
    void open(const QUrl &url) { pages.append(url.fileName()); }
};

} // namespace

TEST(FindAndReplace, OpensOnTheAskedPageWithTargetAndTextFromTheEditor)
{
    FindWindow f;
    f.setJoystick("BTN S1 fire\r\nRem x");
    f.setMacro("fire=a b");

    // The window comes up loaded on "Go to": the Go to command finds it there.
    FindAndReplace *w = f.command(2);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->SSTab1->currentIndex(), 2);
    EXPECT_TRUE(w->Command7->isDefault());
    EXPECT_FALSE(w->Command5->isEnabled());
    EXPECT_FALSE(w->Command6->isEnabled());
    EXPECT_TRUE(w->Check6->isChecked() && w->Check7->isChecked() && w->Check8->isChecked());
    EXPECT_TRUE(w->isTopmost());
    EXPECT_EQ(w->windowTitle(), "Find and Replace");
    for (QRadioButton *r : {w->OptionJoystickF, w->OptionMacroF, w->OptionJoystickR, w->OptionMacroR})
        EXPECT_FALSE(r->isChecked());

    struct Case {
        int tab;                 // the Editor's selected tab
        qsizetype selStart, selLength;
        int command;
        int page;
        QRadioButton *FindAndReplace::*target;
        const char *text;
        QPushButton *FindAndReplace::*defaultButton;
    };
    const Case cases[] = {
        {1, 7, 4, 0, 0, &FindAndReplace::OptionJoystickF, "fire", &FindAndReplace::Command1},
        {2, 0, 4, 0, 0, &FindAndReplace::OptionMacroF, "fire", &FindAndReplace::Command1},
        {2, 2, 0, 0, 0, &FindAndReplace::OptionMacroF, "", &FindAndReplace::Command1}, // nothing selected: emptied
        {1, 0, 3, 1, 1, &FindAndReplace::OptionJoystickR, "BTN", &FindAndReplace::Command3},
        {2, 5, 1, 1, 1, &FindAndReplace::OptionMacroR, "a", &FindAndReplace::Command3},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        f.ed->selectTab(c.tab);
        (c.tab == 1 ? f.ed->JoystickText : f.ed->MacroText)->setSelection(c.selStart, c.selLength);
        ASSERT_EQ(f.command(c.command), w);
        EXPECT_EQ(w->SSTab1->currentIndex(), c.page);
        EXPECT_TRUE((w->*c.target)->isChecked());
        EXPECT_EQ(w->TargetDocument, c.tab);
        EXPECT_EQ((c.page == 0 ? w->ComboTextFind : w->ComboTextReplaceFind)->currentText(), c.text);
        EXPECT_TRUE((w->*c.defaultButton)->isDefault());
        // One target button of the four is set.
        int set = 0;
        for (QRadioButton *r : {w->OptionJoystickF, w->OptionMacroF, w->OptionJoystickR, w->OptionMacroR})
            set += r->isChecked();
        EXPECT_EQ(set, 1);
    }
}

TEST(FindAndReplace, TabsMirrorSearchTextTargetAndOptions)
{
    FindWindow f;
    f.setJoystick("btn");
    f.setMacro("fire=a");
    FindAndReplace *w = f.command(1);
    w->ComboTextReplaceFind->setEditText("fire");
    w->OptionMacroR->click();
    w->MatchCaseR->click();
    w->SSTab1->setCurrentIndex(0);
    EXPECT_EQ(w->ComboTextFind->currentText(), "fire");
    EXPECT_TRUE(w->OptionMacroF->isChecked());
    EXPECT_FALSE(w->OptionMacroR->isChecked());
    EXPECT_TRUE(w->MatchCaseF->isChecked());
    EXPECT_TRUE(w->Command1->isDefault());

    // An empty "Find what:" leaves the Find tab's text as it was; the Find tab's text goes across.
    w->SSTab1->setCurrentIndex(1);
    w->ComboTextReplaceFind->setEditText("");
    w->ComboTextFind->setEditText("kept");
    w->SSTab1->setCurrentIndex(0);
    EXPECT_EQ(w->ComboTextFind->currentText(), "kept");
    w->WholeWordF->click();
    w->SSTab1->setCurrentIndex(1);
    EXPECT_EQ(w->ComboTextReplaceFind->currentText(), "kept");
    EXPECT_TRUE(w->WholeWordR->isChecked());
    EXPECT_TRUE(w->OptionMacroR->isChecked());
    w->MatchCaseR->click();
    EXPECT_FALSE(w->MatchCaseF->isChecked());
    // "Replace with" stays with its tab, and so does each tab's find state.
    w->ComboTextReplaceWith->setEditText("with");
    w->SSTab1->setCurrentIndex(0);
    w->SSTab1->setCurrentIndex(1);
    EXPECT_EQ(w->ComboTextReplaceWith->currentText(), "with");
}

TEST(FindAndReplace, KeepOnTopIsMirroredAndLastsUntilTheWindowUnloads)
{
    FindWindow f;
    FindAndReplace *w = f.command(2);
    w->Check7->click();
    EXPECT_FALSE(w->Check6->isChecked());
    EXPECT_FALSE(w->Check7->isChecked());
    EXPECT_FALSE(w->Check8->isChecked());
    EXPECT_FALSE(w->isTopmost());
    EXPECT_TRUE(w->isVisible()); // shown again after the flag changed

    // "Cancel" hides and keeps everything.
    w->LineToFind->setText("12");
    w->Command8->click();
    EXPECT_FALSE(w->isVisible());
    ASSERT_EQ(f.command(0), w);
    EXPECT_FALSE(w->Check6->isChecked());
    EXPECT_FALSE(w->isTopmost());
    EXPECT_EQ(w->LineToFind->text(), "12");

    // "OK" unloads: the next opening starts afresh and on top.
    FindWindow::unloadNow(w, [&] { w->Command9->click(); });
    w = f.command(2);
    EXPECT_TRUE(w->Check6->isChecked() && w->Check7->isChecked() && w->Check8->isChecked());
    EXPECT_TRUE(w->isTopmost());
    EXPECT_EQ(w->LineToFind->text(), "");

    // So does Escape, whichever control has the focus.
    w->Check8->click();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    w->LineToFind->setFocus();
    FindWindow::unloadNow(w, [&] { QTest::keyClick(w->LineToFind, Qt::Key_Escape); });
    w = f.command(2);
    EXPECT_TRUE(w->Check8->isChecked());

    // The Editor's unload takes the window with it.
    FindWindow::unloadNow(w, [&] { ToolWindows::unload(ToolId::FindAndReplace); });
}

TEST(FindAndReplace, HelpOpensTheTopicOfTheTab)
{
    FindWindow f;
    QDir().mkpath(f.folder.file("help"));
    for (const char *page : {"3025.html", "3030.html", "3035.html"})
        QFile::copy(QStringLiteral(ZARN_SOURCE_DIR "/resources/help/") + page, f.folder.file(QStringLiteral("help/") + page));
    OpenedPages opened;
    FindAndReplace *w = f.command(2);
    w->Command10->click();
    w->SSTab1->setCurrentIndex(0);
    w->Command10->click();
    w->SSTab1->setCurrentIndex(1);
    w->Command10->click();
    EXPECT_EQ(opened.pages, (QStringList{"3035.html", "3025.html", "3030.html"}));
}

TEST(FindAndReplace, FindFirstAndFindNextWalkTheJoystickFileWithoutWrapping)
{
    FindWindow f;
    f.setJoystick("btn a\r\nBTN b\r\nx btn");
    FindAndReplace *w = f.command(0);
    w->ComboTextFind->setEditText("btn");

    struct Step {
        const char *selection;
        const char *caption;
        const char *line;
        const char *message;
    };
    const Step steps[] = {
        {"0+3", "Find next", "Line no: 1", nullptr},
        {"7+3", "Find next", "Line no: 2", nullptr},
        {"16+3", "Find next", "Line no: 3", nullptr},
        {"19+0", "Find first", nullptr, "You found 'em all!|No further instances of \"btn\" found in game.f22"},
        {"0+3", "Find next", "Line no: 1", nullptr}, // from the top again
    };
    for (const Step &s : steps) {
        SCOPED_TRACE(s.selection);
        Mum::instance()->StatusBar->setPanelText(3, "-");
        w->Command1->click();
        EXPECT_EQ(f.selection(f.ed->JoystickText), s.selection);
        EXPECT_EQ(w->Command1->text(), s.caption);
        EXPECT_EQ(f.panel(3), s.line ? s.line : "-");
        EXPECT_EQ(f.messages(), s.message ? QStringList{s.message} : QStringList());
    }
    EXPECT_EQ(app().JoystickFile.insertionPoint, 3);
    EXPECT_EQ(app().JoystickFile.selLength, 3);
    // A joystick match on the Find tab puts the focus into the document, the match selected.
    EXPECT_TRUE(QTest::qWaitFor([&] { return f.ed->JoystickText->hasFocus(); }, 5000));
    EXPECT_EQ(f.selection(f.ed->JoystickText), "0+3");

    // The caret put elsewhere by the user is where "Find next" goes on.
    f.ed->JoystickText->setSelStart(10);
    f.ed->JoystickText_Click();
    w->Command1->click();
    EXPECT_EQ(f.selection(f.ed->JoystickText), "16+3");
    f.ed->JoystickText->setSelStart(1);
    f.ed->JoystickText_Click();
    w->Command1->click();
    EXPECT_EQ(f.selection(f.ed->JoystickText), "7+3");

    // Typing in the search box starts from the top again; match case applies when ticked.
    w->ComboTextFind->setEditText("BTN");
    EXPECT_EQ(w->Command1->text(), "Find first");
    w->MatchCaseF->click();
    w->Command1->click();
    EXPECT_EQ(f.selection(f.ed->JoystickText), "7+3");
    w->Command1->click();
    EXPECT_EQ(w->Command1->text(), "Find first");
    f.messages();
    w->MatchCaseF->click();
    w->Command1->click();
    EXPECT_EQ(f.selection(f.ed->JoystickText), "0+3");
    // Whole words only.
    f.setJoystick("abtn btn_ btn");
    w->WholeWordF->click();
    w->ComboTextFind->setEditText("btn");
    w->Command1->click();
    EXPECT_EQ(f.selection(f.ed->JoystickText), "10+3");

    // Each text once in the list, in the order of first use; letter case makes another entry.
    QStringList list;
    for (int i = 0; i < w->ComboTextFind->count(); ++i)
        list.append(w->ComboTextFind->itemText(i));
    EXPECT_EQ(list, (QStringList{"btn", "BTN"}));
}

TEST(FindAndReplace, OverlappingMatchesAndTheMacroFile)
{
    FindWindow f;
    f.setJoystick("aaa");
    f.setMacro("x=aa\r\naa");
    FindAndReplace *w = f.command(0);
    w->ComboTextFind->setEditText("aa");
    w->Command1->click();
    EXPECT_EQ(f.selection(f.ed->JoystickText), "0+2");
    w->Command1->click(); // continues at 2: no further instance
    EXPECT_EQ(w->Command1->text(), "Find first");
    EXPECT_EQ(f.messages(), QStringList{"You found 'em all!|No further instances of \"aa\" found in game.f22"});
    w->Command1->click();
    EXPECT_EQ(f.selection(f.ed->JoystickText), "0+2");

    // The macro file: its tab is selected first, no line number is shown, the focus stays here.
    w->OptionMacroF->click();
    Mum::instance()->StatusBar->setPanelText(3, "-");
    w->Command1->click(); // the button still reads "Find next": it goes on from the macro file's caret
    EXPECT_EQ(f.ed->selectedTab(), 2);
    EXPECT_EQ(f.selection(f.ed->MacroText), "2+2");
    EXPECT_EQ(f.panel(3), "-");
    EXPECT_EQ(w->focusWidget(), w->Command1);
    w->Command1->click();
    EXPECT_EQ(f.selection(f.ed->MacroText), "6+2");
    EXPECT_EQ(app().MacroFile.insertionPoint, 8);
}

TEST(FindAndReplace, FindRefusesWhatItCannotSearch)
{
    FindWindow f;
    f.setJoystick("btn");
    f.setMacro("");
    FindAndReplace *w = f.command(0);

    // No text to find: nothing searched, the Editor's tab stays.
    w->OptionMacroF->click();
    w->ComboTextFind->setEditText("");
    w->Command1->click();
    EXPECT_EQ(f.messages(), QStringList{"Please enter text to search|You haven't specified the text to search for"});
    EXPECT_EQ(f.ed->selectedTab(), 1);

    // An empty document.
    w->ComboTextFind->setEditText("btn");
    w->Command1->click();
    EXPECT_EQ(f.messages(), QStringList{"No text in macro file|game.m22 has no text to highlight."});
    EXPECT_EQ(f.ed->selectedTab(), 1);
    EXPECT_EQ(w->ComboTextFind->count(), 1); // listed all the same

    // Not found from the top: the caret at the start, still "Find first".
    w->OptionJoystickF->click();
    w->ComboTextFind->setEditText("zz");
    f.ed->JoystickText->setSelStart(2);
    w->Command1->click();
    EXPECT_EQ(f.messages(), QStringList{"Text not found|\"zz\" not found in game.f22"});
    EXPECT_EQ(f.selection(f.ed->JoystickText), "0+0");
    EXPECT_EQ(w->Command1->text(), "Find first");
}

TEST(FindAndReplace, ReplaceActsOnTheMatchAndCountsLikeTyping)
{
    FindWindow f;
    f.setJoystick("btn a btn b btn c btn");
    FindAndReplace *w = f.command(1);
    EXPECT_FALSE(w->Command5->isEnabled());
    w->ComboTextReplaceFind->setEditText("btn");
    w->ComboTextReplaceWith->setEditText("BUTTON");
    w->Command3->click();
    EXPECT_TRUE(w->Command5->isEnabled());
    EXPECT_TRUE(w->Command6->isEnabled());
    EXPECT_EQ(w->focusWidget(), w->Command3);

    w->Command5->click();
    EXPECT_EQ(f.ed->JoystickText->Text(), "BUTTON a btn b btn c btn");
    EXPECT_FALSE(w->Command5->isEnabled());
    EXPECT_FALSE(w->Command6->isEnabled());
    EXPECT_EQ(w->Command3->text(), "Find next");
    EXPECT_EQ(app().JoystickFile.insertionPoint, 6);
    EXPECT_EQ(app().JoystickFile.state, FileState::Changed);

    // The next search goes on right behind the inserted text; "Find what:" edited after a find
    // leaves the match selected, and "Replace" still replaces it.
    w->Command3->click();
    EXPECT_EQ(f.selection(f.ed->JoystickText), "9+3");
    w->ComboTextReplaceFind->setEditText("b");
    w->ComboTextReplaceFind->setEditText("btn");
    w->Command5->click();
    EXPECT_EQ(f.ed->JoystickText->Text(), "BUTTON a BUTTON b btn c btn");
    EXPECT_EQ(app().JoystickFile.insertionPoint, 15);

    // The selection moved on since the find: "Replace" looks for the next match instead.
    w->Command3->click(); // "Find first" after the edit: from the top
    EXPECT_EQ(f.selection(f.ed->JoystickText), "18+3");
    f.ed->JoystickText->setSelection(7, 1);
    w->Command5->click();
    EXPECT_EQ(f.ed->JoystickText->Text(), "BUTTON a BUTTON b btn c btn");
    EXPECT_EQ(f.selection(f.ed->JoystickText), "24+3");
    EXPECT_TRUE(w->Command5->isEnabled());

    // An empty replacement deletes the match and adds no empty entry to the list.
    w->ComboTextReplaceWith->setEditText("");
    w->Command5->click();
    EXPECT_EQ(f.ed->JoystickText->Text(), "BUTTON a BUTTON b btn c ");
    EXPECT_EQ(w->ComboTextReplaceWith->count(), 1);
    EXPECT_EQ(w->ComboTextReplaceWith->itemText(0), "BUTTON");

    // Each replacement is undone like typing.
    f.ed->mnuEditUndo_Click();
    EXPECT_EQ(f.ed->JoystickText->Text(), "BUTTON a BUTTON b btn c btn");
}

TEST(FindAndReplace, ReplaceAllIsOneEditAndOneUndoStep)
{
    FindWindow f;
    f.setJoystick("BTN S1 btn\r\nRem btn here\r\nBtn");
    const QString before = f.ed->JoystickText->Text();
    // Colour the statements so the test sees which colours survive.
    app().IsEditingByProgram = true;
    f.ed->JoystickText->setSelection(0, 3);
    f.ed->JoystickText->setSelColor(QColor(255, 0, 0));     // BTN colour: "B"
    f.ed->JoystickText->setSelection(12, 12);
    f.ed->JoystickText->setSelColor(QColor(128, 128, 128)); // comment: "C"
    app().IsEditingByProgram = false;
    f.ed->JoystickUndo.reset(f.ed->JoystickText->styledText(), 0);
    const QString coloursBefore = colours(f.ed->JoystickText);
    ASSERT_EQ(coloursBefore, "BBB.........CCCCCCCCCCCC.....");

    FindAndReplace *w = f.command(1);
    w->ComboTextReplaceFind->setEditText("btn");
    w->ComboTextReplaceWith->setEditText("BUTTON");
    w->Command3->click();
    w->Command6->click();
    EXPECT_EQ(f.ed->JoystickText->Text(), "BUTTON S1 BUTTON\r\nRem BUTTON here\r\nBUTTON");
    EXPECT_EQ(f.messages(), QStringList{"Replaced 'em all for you. Now buy me a drink|4 replacements were made in game.f22"});
    EXPECT_EQ(f.dialogs.asked().size(), 0);
    // Each inserted text takes the colour of what it replaced; the rest keeps its own.
    EXPECT_EQ(colours(f.ed->JoystickText), "BBBBBB............CCCCCCCCCCCCCCC........");
    EXPECT_EQ(f.selection(f.ed->JoystickText), "41+0"); // behind the last inserted text
    EXPECT_EQ(w->Command3->text(), "Find first");
    EXPECT_FALSE(w->Command5->isEnabled());
    EXPECT_FALSE(w->Command6->isEnabled());
    EXPECT_FALSE(Mum::instance()->ProgressBar1->isVisible());
    EXPECT_FALSE(app().IsEditingByProgram);
    EXPECT_EQ(app().JoystickFile.state, FileState::Changed);
    EXPECT_EQ(f.ed->JoystickUndo.count(), 2);

    f.ed->mnuEditUndo_Click();
    EXPECT_EQ(f.ed->JoystickText->Text(), before);
    EXPECT_EQ(colours(f.ed->JoystickText), coloursBefore);
}

TEST(FindAndReplace, ReplaceAllCountsAndEdgeCases)
{
    struct Case {
        const char *text, *what, *with;
        bool matchCase, wholeWord;
        const char *expected;
        const char *count;
    };
    const Case cases[] = {
        {"btn BTN Btn", "btn", "BTN", false, false, "BTN BTN BTN", "3"},
        {"ab ab ab", "ab", "x", false, false, "x x x", "3"},
        {"x btn y", "btn", "BTN", false, false, "x BTN y", "1"},
        // Lengthening replacements do not make it stop short of the end.
        {"a a a a a a", "a", "aaaa", false, false, "aaaa aaaa aaaa aaaa aaaa aaaa", "6"},
        {"Btn btn btn1", "btn", "B", true, true, "Btn B btn1", "1"},
        {"aaaa", "aa", "", false, false, "", "2"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        FindWindow f;
        f.setJoystick(c.text);
        FindAndReplace *w = f.command(1);
        w->ComboTextReplaceFind->setEditText(c.what);
        w->ComboTextReplaceWith->setEditText(c.with);
        w->MatchCaseR->setChecked(c.matchCase);
        w->WholeWordR->setChecked(c.wholeWord);
        w->Command6_Click(); // no find first: the run makes its own first search
        EXPECT_EQ(f.ed->JoystickText->Text(), c.expected);
        EXPECT_EQ(f.messages(), QStringList{QStringLiteral("Replaced 'em all for you. Now buy me a drink|%1 replacements were made in game.f22").arg(c.count)});
    }
}

TEST(FindAndReplace, ReplaceAllOnTheMacroFileAfterAFailedFindElsewhere)
{
    FindWindow f;
    f.setJoystick("nothing here");
    f.setMacro("fire=a\r\nfire2=a a");
    FindAndReplace *w = f.command(1);
    w->OptionMacroR->click();
    w->ComboTextReplaceFind->setEditText("a");
    w->ComboTextReplaceWith->setEditText("b");
    w->Command3->click();
    ASSERT_TRUE(w->Command6->isEnabled());
    // A failed search of the joystick file on the Find tab; Replace All stays enabled.
    w->SSTab1->setCurrentIndex(0);
    w->OptionJoystickF->click();
    w->Command1->click();
    EXPECT_EQ(f.ed->selectedTab(), 1); // the joystick file's tab is selected for its search
    EXPECT_EQ(w->FoundPosition, -1);
    EXPECT_EQ(f.messages(), QStringList{"Text not found|\"a\" not found in game.f22"});
    w->SSTab1->setCurrentIndex(1);
    w->OptionMacroR->click();
    ASSERT_TRUE(w->Command6->isEnabled());

    w->Command6->click();
    EXPECT_EQ(f.ed->selectedTab(), 2);
    EXPECT_EQ(f.ed->MacroText->Text(), "fire=b\r\nfire2=b b");
    EXPECT_EQ(f.ed->JoystickText->Text(), "nothing here");
    EXPECT_EQ(app().JoystickFile.state, FileState::Saved);
    EXPECT_EQ(app().MacroFile.state, FileState::Changed);
    EXPECT_EQ(f.messages(), QStringList{"Replaced 'em all for you. Now buy me a drink|3 replacements were made in game.m22"});
}

TEST(FindAndReplace, ReplaceAllWithoutAMatchLeavesTheDocumentAlone)
{
    FindWindow f;
    f.setJoystick("btn a");
    FindAndReplace *w = f.command(1);
    w->ComboTextReplaceFind->setEditText("btn");
    w->Command3->click();
    w->ComboTextReplaceFind->setEditText("zz"); // changed to a text that occurs nowhere
    w->Command6->click();
    EXPECT_EQ(f.messages(), QStringList{"Replaced 'em all for you. Now buy me a drink|0 replacements were made in game.f22"});
    EXPECT_EQ(f.ed->JoystickText->Text(), "btn a");
    EXPECT_EQ(app().JoystickFile.state, FileState::Saved);
    EXPECT_EQ(f.ed->JoystickUndo.count(), 1);
    EXPECT_EQ(f.selection(f.ed->JoystickText), "0+0");
    EXPECT_FALSE(w->Command6->isEnabled());
    EXPECT_EQ(w->ComboTextReplaceWith->count(), 0);

    // Nothing to search for, or nothing to search in.
    w->ComboTextReplaceFind->setEditText("");
    w->Command6_Click();
    EXPECT_EQ(f.messages(), QStringList{"Please enter text to search|You haven't specified the text to search for"});
    f.setJoystick("");
    w->ComboTextReplaceFind->setEditText("btn");
    w->Command6_Click();
    EXPECT_EQ(f.messages(), QStringList{"No text in joystick file|game.f22 has no text to highlight."});
}

TEST(FindAndReplace, GoToLineSelectsTheLineOfTheJoystickFile)
{
    FindWindow f;
    f.setJoystick("first\r\nsecond\r\nthird");
    f.setMacro("m=1\r\nm2=2");
    FindAndReplace *w = f.command(2);

    struct Case {
        const char *request;
        const char *selection; // nullptr: refused
    };
    const Case cases[] = {
        {"2", "7+8"},      // the line with its line break
        {"2.9", "7+8"},
        {"1", "0+7"},
        {"3", "15+5"},     // the last line to the end
        {"0", nullptr},
        {"", nullptr},
        {"abc", nullptr},
        {"4", nullptr},    // one more than the line count
        {"-2", nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.request);
        f.ed->JoystickText->setSelection(1, 1);
        Mum::instance()->StatusBar->setPanelText(3, "-");
        w->LineToFind->setText(c.request);
        w->Command7->click();
        if (c.selection) {
            EXPECT_EQ(f.messages(), QStringList());
            EXPECT_EQ(f.selection(f.ed->JoystickText), c.selection);
            EXPECT_EQ(f.panel(3), QStringLiteral("Line no: ") + QString::number(int(QString(c.request).toDouble())));
        } else {
            EXPECT_EQ(f.messages(), QStringList{"Check the value you entered!|The line number is invalid"});
            EXPECT_EQ(f.selection(f.ed->JoystickText), "1+1");
            EXPECT_EQ(f.panel(3), "-");
            EXPECT_EQ(w->LineToFind->selectedText(), w->LineToFind->text());
        }
    }

    // Always the joystick file, without changing the Editor's tab.
    f.ed->selectTab(2);
    w->LineToFind->setText("2");
    w->Command7->click();
    EXPECT_EQ(f.ed->selectedTab(), 2);
    EXPECT_EQ(f.panel(3), "Line no: 2");
    EXPECT_EQ(app().JoystickFile.insertionPoint, 7);
    EXPECT_EQ(app().JoystickFile.selLength, 8);
    f.ed->selectTab(1);
    EXPECT_EQ(f.selection(f.ed->JoystickText), "7+8");

    // Line 1 of an empty joystick file.
    f.setJoystick("");
    w->LineToFind->setText("1");
    w->Command7->click();
    EXPECT_EQ(f.messages(), QStringList());
    EXPECT_EQ(f.selection(f.ed->JoystickText), "0+0");
    EXPECT_EQ(f.panel(3), "Line no: 1");
}

#include "FindAndReplaceTest.moc"
