// The statement pages, the macro list, the templates and the logic tab inside the real Composer
// opened from the Editor: exact text and colours in the Editor, Enter on the default button,
// the five line-break boxes in step, and the macro list copied at activation.
#include "ComposerWindowSupport.h"
#include "PagesSupport.h"

#include "composer/ComposerPages.h"
#include "composer/PageLogic.h"
#include "composer/PageTemplates.h"
#include "platform/ProgramFolder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDropEvent>
#include <QListWidget>
#include <QMimeData>
#include <QTest>
#include <gtest/gtest.h>

namespace {
// The Composer of the window tests, with its pages' controls by name.
struct Composer2 : composer_test::LoadedComposer {
    using LoadedComposer::LoadedComposer;
    // Looks up a named child anywhere under the Composer window. A missing name records a
    // non-fatal failure that carries the name, and the null pointer is still returned to the
    // caller.
    template <typename T = QWidget>
    T *child(const QString &name) const
    {
        T *w = c->findChild<T *>(name);
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }
    // Sets the text directly, so no key events pass through the box and only the box's content
    // changes.
    void type(const QString &name, const QString &text) const { child<QLineEdit>(name)->setText(text); }
    void click(const QString &name) const { child<QPushButton>(name)->click(); }
    // Scans every push button under the window and returns the first one whose default flag is
    // set, or null when none is. The tests use it to see which button Enter would press.
    QPushButton *defaultButton() const
    {
        for (QPushButton *b : c->findChildren<QPushButton *>())
            if (b->isDefault())
                return b;
        return nullptr;
    }
    // The focus and Enter checks need the window to be active. The ASSERT inside this void helper
    // only returns from the helper, so a test that calls it goes on after a failure.
    void activate()
    {
        c->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(c));
    }
};

using composer_test::Expect;
using insert_test::colours;

// Every call in this file passes -1 in the third place of the shared check. Tests here therefore
// give only the starting text, the action, the expected text with its colour string, and a label.
void check(Composer2 &e, const QString &before, const std::function<void()> &action, const Expect &expected,
           const char *what)
{
    composer_test::checkJoystickInsertion(e, before, -1, action, expected, what);
}
}

// Colour insertion and the tabs' line-break option are both on, so each form tab's insert button
// appends its statement on a line of its own after "BTN S1 a".
TEST(Composer2Window, AStatementFromEachFormTab)
{
    Composer2 e;
    app().colours.InsertWithColour = 1;
    app().options.CompTabsAddCr = 1;
    struct Case {
        const char *what;
        int tab;
        QList<std::pair<const char *, const char *>> fields;
        const char *button;
        QString statement;
        int keyword;
    };
    // keyword is how many characters at the statement's start are expected in keyword colour.
    // Trailing blanks, as in "ANT 1 3   ", are part of the expected text.
    const Case cases[] = {
        {"range", 1, {{"Text1_0", "8"}, {"RichTextBox1_0", "a"}, {"RichTextBox1_1", "b"}}, "Command3", "RNG 1 8 a b", 4},
        {"antenna", 2, {{"Text1_1", "3"}}, "Command8_0", "ANT 1 3   ", 4},
        {"throttle", 3, {{"Text2_3", "10"}, {"Text2_4", "2"}}, "Command12_0", "THR 1 10 2      ", 4},
        {"axis", 4, {{"Text1_2", "6"}, {"RichTextBox1_4", "u"}}, "Command8_1", "RDDR 1 6 u  ", 5},
        {"use", 5, {}, "Command1_0", "USE TQS", 4},
        {"rate", 5, {{"Text1_3", "80"}}, "Command2_0", "RATE 80", 5},
    };
    for (const Case &k : cases) {
        // Passing through tab 0 first makes each selectTab a real change of tab, also for the two
        // cases that both use tab 5.
        e.c->selectTab(0);
        e.c->selectTab(k.tab);
        for (const auto &[name, value] : k.fields)
            e.type(QString::fromLatin1(name), QString::fromLatin1(value));
        const QString before = "BTN S1 a";
        // The colour string for range: 10 dots for "BTN S1 a\r\n", 4 M for "RNG ", then 11 - 4 + 2
        // = 9 dots for the rest and the closing "\r\n". That gives 23 characters in all, one per
        // character of the expected text.
        check(e, before, [&] { e.click(QString::fromLatin1(k.button)); },
              {before + "\r\n" + k.statement + "\r\n",
               QString(10, u'.') + QString(k.keyword, u'M') + QString(k.statement.size() - k.keyword + 2, u'.')},
              k.what);
    }
}

TEST(Composer2Window, TabSelectionSetsTheDefaultButtonAndEnterPressesIt)
{
    Composer2 e;
    e.activate();
    struct Case {
        int tab;
        const char *button;
        const char *focus;
    };
    // The tab 5 case has no button entry, so only its focus is checked in the loop. Each case
    // names the box expected to get the focus when its tab is chosen.
    const Case cases[] = {{1, "Command3", "Text1_0"},     {2, "Command8_0", "Text1_1"}, {3, "Command12_0", "Text2_3"},
                          {4, "Command8_1", "Text1_2"},   {5, nullptr, "Text1_3"}};
    for (const Case &k : cases) {
        e.c->selectTab(0);
        e.c->selectTab(k.tab);
        if (k.button) {
            ASSERT_NE(e.defaultButton(), nullptr) << k.tab;
            EXPECT_EQ(e.defaultButton()->objectName(), k.button) << k.tab;
        }
        EXPECT_EQ(QApplication::focusWidget(), e.child(QString::fromLatin1(k.focus))) << k.tab;
    }
    // The rate box has the focus: its Insert button is the default, so Enter inserts RATE.
    EXPECT_EQ(e.defaultButton()->objectName(), "Command2_0");
    // With colour and the line-break option off, Enter yields the bare statement. The value comes
    // from the rate box's own starting content, since this test types nothing into it.
    app().colours.InsertWithColour = 0;
    app().options.CompTabsAddCr = 0;
    check(e, "", [&] { QTest::keyClick(e.child<QLineEdit>("Text1_3"), Qt::Key_Return); }, {"RATE 20", "......."},
          "Enter in the rate box");
    // Range "Type 2" and Enter in its step box.
    e.c->selectTab(1);
    // Inner page 1 of the range tab is Type 2, and choosing it moves the default button to
    // Command4.
    e.child<QTabWidget>("SSTab2")->setCurrentIndex(1);
    EXPECT_EQ(e.defaultButton()->objectName(), "Command4");
    check(e, "", [&] { QTest::keyClick(e.child<QLineEdit>("Text2_0"), Qt::Key_Return); }, {"RNG 2    ", "........."},
          "Enter on range Type 2");
}

// The line-break boxes on the different tabs all mirror CompTabsAddCr. Clicking one toggles the
// option, and every box, including those on hidden tabs, follows.
TEST(Composer2Window, TheFiveLineBreakBoxesShowOneSetting)
{
    Composer2 e;
    // The test starts from whatever the option already holds, so it works with either value.
    const bool start = app().options.CompTabsAddCr == 1;
    QList<QCheckBox *> boxes;
    for (int i = 0; i < 5; ++i) {
        boxes << e.child<QCheckBox>(QStringLiteral("CheckMultiAddCR_%1").arg(i));
        EXPECT_EQ(boxes.last()->isChecked(), start);
    }
    e.c->selectTab(3);
    boxes[2]->click();
    EXPECT_EQ(app().options.CompTabsAddCr, start ? 0 : 1);
    for (QCheckBox *b : boxes)
        EXPECT_EQ(b->isChecked(), !start);
}

// Double-click and drag both insert a macro name from the list. Only the double-click honours
// COMPaddCR.
TEST(Composer2Window, MacroNameByDoubleClickAndByDrag)
{
    Composer2 e;
    // The Editor's macro text and the application's item list are both set, then the Editor
    // re-extracts, so the Composer has a rebuilt list to copy.
    e.setMacro("FIRE = SPC\r\nLOOK = F1\r\n");
    app().macroList.items = MacroFile::splitItems("FIRE = SPC\r\nLOOK = F1\r\n");
    e.ed->ExtractMacrosAndTitles();
    // The Editor flags its rebuilt list: the next activation copies it.
    app().macroList.IsMacroListChanged = 1;
    e.c->Form_Activate();
    // Activation clears the flag after copying, so a second activation would not copy again.
    EXPECT_EQ(app().macroList.IsMacroListChanged, 0);
    auto *list = e.child<QListWidget>("List1_0");
    ASSERT_EQ(list->count(), 2);
    list->setCurrentRow(1);
    app().options.COMPaddCR = 1;
    e.setJoystick("BTN S1");
    // Position 6 is the end of "BTN S1", so the name goes in after the existing text.
    app().JoystickFile.insertionPoint = 6;
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualItemRect(list->item(1)).center());
    // " LOOK " goes in with the caret after the name, so the line break comes before the last blank.
    EXPECT_EQ(e.ed->JoystickText->Text(), "BTN S1 LOOK\r\n ");
    // "BTN S1 LOOK\r\n " is 14 characters, and the colour string shows all of them plain.
    EXPECT_EQ(colours(e.ed->JoystickText), QString(14, u'.'));
    EXPECT_EQ(app().JoystickFile.state, FileState::Changed);

    // A drop never adds a line break, whatever the option says.
    e.setJoystick("BTN S2");
    list->setCurrentRow(0);
    // The drag carries " FIRE " built from the list's current item. It is dropped near the right
    // end of the first line, so the text lands after "BTN S2". COMPaddCR is still 1 here.
    QMimeData data;
    data.setText(QStringLiteral(" ") + list->currentItem()->text() + QStringLiteral(" "));
    QWidget *target = e.ed->JoystickText->viewport();
    const QPoint end(target->width() - 2, 5);
    QDragEnterEvent enter(end, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    QDropEvent drop(QPointF(end), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    EXPECT_EQ(e.ed->JoystickText->Text(), "BTN S2 FIRE ");
}

// The template file exists before the window is built. The window is then rebuilt through the
// Editor's menu so that it loads with the folder in place.
TEST(Composer2Window, ATemplateIsReadWhenItsPreviewIsSeen)
{
    // A large template must not slow down opening the window on another tab.
    Composer2 e;
    QDir().mkpath(e.folder.file("Templates"));
    writeBytes(e.folder.file("Templates/a.txt"), "Rem first\r\n");
    e.c->unload();
    e.ed->mnuShowInsertWindow_Click();
    // unload destroyed the old window, so the test fetches the new instance before using any
    // child.
    e.c = InsertOptions::existingInstance();
    ASSERT_NE(e.c, nullptr);
    ASSERT_EQ(e.c->selectedTab(), 0);
    auto *list = e.child<QListWidget>("Templates");
    ASSERT_EQ(list->count(), 1);
    EXPECT_EQ(list->currentRow(), 0);
    // While tab 0 is shown the preview stays empty, which shows the file has not been read yet.
    EXPECT_EQ(e.child<RichTextBox>("TemplatesPreview")->textLength(), 0);
    // Changed after the opening: the preview shows the file as it is when the tab is chosen.
    writeBytes(e.folder.file("Templates/a.txt"), "Rem changed\r\n");
    e.c->selectTab(6);
    EXPECT_EQ(e.child<RichTextBox>("TemplatesPreview")->Text(), "Rem changed\r\n");
}

TEST(Composer2Window, TemplateByTheTemplateMenu)
{
    // The window lists the folder when it loads.
    TempProgramFolder *folder = nullptr;
    Composer2 e;
    folder = &e.folder;
    QDir().mkpath(folder->file("Templates"));
    // An RTF template whose "/P" carries colour 1 of its own colour table and whose " x" is back
    // in the default colour.
    writeBytes(folder->file("Templates/a.rtf"),
               "{\\rtf1{\\colortbl ;\\red0\\green255\\blue0;}\\cf1 /P\\cf0  x\\par}");
    e.c->unload();
    // The plugin menu opens the Composer directly on the templates tab, 6, and the preview is
    // filled at once.
    e.ed->mnuComposerPlugin_Click();
    e.c = InsertOptions::existingInstance();
    ASSERT_NE(e.c, nullptr);
    EXPECT_EQ(e.c->selectedTab(), 6);
    auto *list = e.child<QListWidget>("Templates");
    ASSERT_EQ(list->count(), 1);
    // The preview holds only the plain text. The blank that ends the RTF colour word is not part
    // of it, leaving one literal blank before x.
    EXPECT_EQ(e.child<RichTextBox>("TemplatesPreview")->Text(), "/P x");
    e.setJoystick("BTN S1 ");
    // The caret goes at the end of "BTN S1 " so the template is appended.
    e.ed->JoystickText->setSelStart(7);
    e.click("Command11_0");
    EXPECT_EQ(e.ed->JoystickText->Text(), "BTN S1 /P x");
    // The seven existing characters and " x" are plain, while "/P" keeps the template's colour.
    EXPECT_EQ(colours(e.ed->JoystickText), ".......//..");
    // Every run takes the configured text font, whatever font the template carried.
    for (const StyledRun &r : e.ed->JoystickText->styledText().runs())
        EXPECT_EQ(r.format.fontName, app().colours.TextFontName);
}

TEST(Composer2Window, LogicInsertCurrentAndAll)
{
    Composer2 e;
    e.activate();
    e.c->selectTab(7);
    auto *line0 = e.child<QLineEdit>("RichTexFlag_0");
    EXPECT_EQ(QApplication::focusWidget(), line0);
    e.click("CMDCompare_6");
    e.click("CMDFlagInsert_0");
    EXPECT_EQ(line0->text(), "DEF X1");
    e.child<QLineEdit>("RichTexFlag_3")->setText("BTN X1 a");
    app().colours.InsertWithColour = 1;
    // "Rem\r\n" (5) plus "DEF X1\r\n" (8) gives 13 characters, all plain even with
    // InsertWithColour set.
    check(e, "Rem", [&] { e.click("Command13_1"); }, {"Rem\r\nDEF X1\r\n", QString(13, u'.')}, "insert current");
    // Insert all adds every logic line in order: 5 + 8 + 10 for "BTN X1 a\r\n" gives 23.
    check(e, "Rem", [&] { e.click("Command13_0"); }, {"Rem\r\nDEF X1\r\nBTN X1 a\r\n", QString(23, u'.')}, "insert all");
    // The repeat box shows the window's default; the delay box follows every activation.
    app().options.DefaultDLYvalue = 90;
    e.c->Form_Activate();
    EXPECT_EQ(e.child<QLineEdit>("TxtFlag_4")->text(), "90");
}
