/*
 * Tests several Editor commands on a loaded Editor. These are the Insert With Colour toggle
 * written straight to the profile, the quick tip message, the Composer and Preferences pages the
 * menu items open, and the splitter cursor reset. ToolWindows::Override records tool requests
 * while it exists, so resetting the optional ends the capture before results are compared.
 */
#include "EditorCommandsTestSupport.h"
#include "app/ToolWindows.h"
#include "editor/rules/InsertMenu.h"
#include "platform/ProfileFile.h"

#include <QAction>
#include <QGroupBox>
#include <gtest/gtest.h>

TEST(EditorCommands, InsertWithColourIsWrittenAtOnceByMenuOrCall)
{
    CommandsEditor s;
    ASSERT_TRUE(s.ed->mnuInsertWithColour->isChecked());
    // Builds a new ProfileFile on each call, so it reads what is on disk.
    const auto stored = [&] { return ProfileFile(s.folder.iniPath()).readString("Colours", "InsertWithColour"); };
    s.ed->mnuInsertWithColour->trigger();
    EXPECT_FALSE(s.ed->mnuInsertWithColour->isChecked());
    EXPECT_EQ(app().colours.InsertWithColour, 0);
    EXPECT_EQ(stored(), "0");
    s.ed->mnuInsertWithColour_Click();
    EXPECT_TRUE(s.ed->mnuInsertWithColour->isChecked());
    EXPECT_EQ(app().colours.InsertWithColour, 1);
    EXPECT_TRUE(readBytes(s.folder.iniPath()).contains("InsertWithColour=1\r\n")); // plain form, no blank
}

TEST(EditorCommands, QuickTip)
{
    CommandsEditor s;
    s.ed->mnuInsertQuickTip->trigger();
    ASSERT_EQ(s.dialogs.asked().size(), 1);
    EXPECT_EQ(s.dialogs.asked()[0].title, "Here's a quick tip - use the ESC key");
    EXPECT_EQ(s.dialogs.asked()[0].text, InsertMenu::quickTipText());
    EXPECT_EQ(s.dialogs.asked()[0].icon, MsgIcon::Information);
    EXPECT_EQ(s.dialogs.asked()[0].buttons, MsgButtons::OK);
}

TEST(EditorCommands, ComposerPagesAndPreferencesPages)
{
    CommandsEditor s;
    QList<std::pair<int, bool>> composer;
    std::optional<ToolWindows::Override> fake;
    fake.emplace(ToolId::Composer, [&](const ToolRequest &r) { composer.append({r.page, r.restore}); });
    s.ed->mnuShowInsertWindow->trigger();
    s.ed->mnuComposerPlugin->trigger();
    fake.reset();
    // The insert window opens Composer at page 0 with restore set; the plugin item opens page 6
    // without it.
    EXPECT_EQ(composer, (QList<std::pair<int, bool>>{{0, true}, {6, false}}));

    QList<int> pages;
    fake.emplace(ToolId::Preferences, [&](const ToolRequest &) { pages.append(app().dialogs.PreferencesTab); });
    s.ed->mnuAppsEdit->trigger();
    s.ed->mnuGamesEdit->trigger();
    fake.reset();
    // PreferencesTab is read when Preferences is requested, showing the tab each item set.
    EXPECT_EQ(pages, QList<int>({2, 5}));
}

TEST(EditorCommands, LeavingTheSplitterOverAButtonGivesTheArrowBack)
{
    CommandsEditor s;
    s.ed->FrameMacros->setCursor(Qt::SizeHorCursor);
    // A mouse move over Command1 sets FrameMacros back to the arrow cursor.
    s.ed->Command1_MouseMove(3, 0, 0, 1, 1);
    EXPECT_EQ(s.ed->FrameMacros->cursor().shape(), Qt::ArrowCursor);
}
