// The combined selection's additions, the copy texts, the window's placement and the shortcuts
// Tarvo passes on to the Editor.
#include "keytools/rules/TarvoCombined.h"
#include "keytools/rules/TarvoMirror.h"
#include "keytools/rules/TarvoPlacement.h"
#include "keytools/rules/TarvoShortcuts.h"

#include <QStringList>
#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace TarvoCombined;

namespace {
// One step of a sequence of additions: 'r' RAW paste, 't' text paste, 's' slash, 'd' delay,
// 'm' remark, 'c' clear.
struct Step {
    char kind;
    QString value;
};

// Applies the steps in order to one fresh Selection; a kind letter not in the switch is ignored,
// and 'c' ignores its value.
Selection run(std::initializer_list<Step> steps)
{
    Selection s;
    for (const Step &st : steps) {
        switch (st.kind) {
        case 'r': addRaw(s, st.value); break;
        case 't': addText(s, st.value); break;
        case 's': addSlash(s, st.value); break;
        case 'd': addDelay(s, st.value); break;
        case 'm': addRemark(s, st.value); break;
        case 'c': clear(s); break;
        }
    }
    return s;
}
}

TEST(TarvoCombined, AdditionsStringTheSelectionTogether)
{
    struct Case {
        const char *what;
        Selection result;
        const char *text;
        // The LastAdditionKind expected after the last step, given as the named constants Raw,
        // Text or Nothing.
        int kind;
    } cases[] = {
        {"first RAW paste", run({{'r', "#1C"}}), "RAW (#1C)", Raw},
        {"RAW pastes merge", run({{'r', "#1C"}, {'r', "#F0 #1C"}}), "RAW (#1C #F0 #1C)", Raw},
        {"text first keeps its blank", run({{'t', "a"}}), " a", Text},
        {"text, slash, RAW", run({{'t', "a"}, {'s', "/P"}, {'r', "#1C"}}), " a /P RAW (#1C)", Raw},
        {"delay closes the group", run({{'r', "#1C"}, {'d', "20"}, {'r', "#F0 #1C"}}),
         "RAW (#1C) DLY(20) RAW (#F0 #1C)", Raw},
        {"a remark ending in ) closes it too", run({{'r', "#1C"}, {'m', "(x) "}, {'r', "#12"}}),
         "RAW (#1C) Rem (x)  RAW (#12)", Raw},
        {"a text ending in ) is no group", run({{'t', "SHF )"}, {'r', "#45"}}), " SHF ) RAW (#45)", Raw},
        {"clear after text: no blank", run({{'t', "a"}, {'c', ""}, {'r', "#1C"}}), "RAW (#1C)", Raw},
        {"clear after RAW: a new group", run({{'r', "#1C"}, {'c', ""}, {'r', "#12"}}), "RAW (#12)", Raw},
        {"empty text paste does nothing", run({{'r', "#1C"}, {'t', ""}, {'r', "#12"}}), "RAW (#1C #12)", Raw},
        {"empty RAW paste keeps the kind", run({{'t', "a"}, {'r', ""}}), " a", Text},
        {"cancelled remark does nothing", run({{'m', ""}}), "", Nothing},
        {"remark on an empty line", run({{'m', " "}}), " Rem  ", Text},
        {"Brk's combined code", run({{'r', "#E1 #14 #77 #E1 #F0 #14 #F0 #77 "}}),
         "RAW (#E1 #14 #77 #E1 #F0 #14 #F0 #77 )", Raw},
        {"delay first", run({{'d', "150"}}), " DLY(150)", Text},
    };
    // Traces: "#1C" then "#F0 #1C" join one group; a delay or a remark ending in ")" makes the
    // next RAW paste open a new "RAW (" group, a text ending in ")" does not; an empty text paste
    // lets the next RAW join the open group; a text, delay or remark first starts with a blank, a
    // RAW first does not, and after a clear the next RAW starts without one.
    for (const Case &c : cases) {
        EXPECT_EQ(c.result.text, QString::fromLatin1(c.text)) << c.what;
        EXPECT_EQ(c.result.LastAdditionKind, c.kind) << c.what;
    }
}

TEST(TarvoCombined, ButtonsCopiesAndInsertionText)
{
    // Caption i belongs to slash button i; index 7 has an empty caption, and the out-of-range -1
    // and 9 give empty strings too.
    const QStringList slashes{"/P", "/R", "/I", "/O", "/T", "/H", "/A", "", "/N"};
    for (int i = 0; i < slashes.size(); ++i)
        EXPECT_EQ(slashCaption(i), slashes.at(i)) << i;
    EXPECT_TRUE(slashCaption(-1).isEmpty());
    EXPECT_TRUE(slashCaption(9).isEmpty());
    // Ten delay values in menu order; the window test's mnuDelayValue[5] picks the sixth, "150".
    EXPECT_EQ(delayValues(), (QStringList{"20", "40", "60", "80", "100", "150", "200", "300", "400", "500"}));

    struct Case {
        int index;
        const char *box, *clipboard;
    } cases[] = {
        {0, "#1C", "RAW (#1C)"}, {1, "", "RAW ()"}, {2, "#1C #F0 #1C", "RAW (#1C #F0 #1C)"},
        {3, " a /P", " a /P"},   {3, "", ""},       {4, "SHF a", "SHF a"},
    };
    // Indices 0 to 2 wrap the box in "RAW (...)" even when empty, giving "RAW ()"; indices 3 and 4
    // pass the text through unchanged, an empty index 3 staying empty.
    for (const Case &c : cases)
        EXPECT_EQ(copyText(c.index, QString::fromLatin1(c.box)), QString::fromLatin1(c.clipboard)) << c.index;
    // One trailing blank is added, so " a /P" placed after "BTN S1" gives "BTN S1  a /P " in the
    // window test.
    EXPECT_EQ(insertionText(QStringLiteral(" a /P")), QStringLiteral(" a /P "));
}

TEST(TarvoCombined, MirrorReachesVisibleReceiversOnly)
{
    // The lists record what each receiver got; each visibility flag is read by its receiver's
    // first callback at every mirror.
    QStringList speedy, wizard;
    bool speedyVisible = true, wizardVisible = false;
    TarvoMirror::mirror(QStringLiteral("nobody listens")); // no receiver: nothing happens
    TarvoMirror::setReceiver(TarvoMirror::Target::Speedy,
                             {[&] { return speedyVisible; }, [&](const QString &t) { speedy << t; }});
    TarvoMirror::setReceiver(TarvoMirror::Target::MacroWizard,
                             {[&] { return wizardVisible; }, [&](const QString &t) { wizard << t; }});
    // "one": Speedy is visible and the wizard hidden, so only Speedy records it; "two", after the
    // visibility swaps, reaches only the wizard.
    TarvoMirror::mirror(QStringLiteral("one"));
    wizardVisible = true;
    speedyVisible = false;
    TarvoMirror::mirror(QStringLiteral("two"));
    // A receiver that fails leaves the other one its text.
    speedyVisible = true;
    // Replacing the Speedy receiver drops the recording one, so "three" must still reach the
    // wizard although the new callback throws; the expectation requires mirror to contain that
    // exception.
    TarvoMirror::setReceiver(TarvoMirror::Target::Speedy,
                             {[] { return true; }, [](const QString &) { throw std::runtime_error("gone"); }});
    TarvoMirror::mirror(QStringLiteral("three"));
    // With both receivers cleared, "four" reaches nobody and both lists stay as they were.
    TarvoMirror::clearReceiver(TarvoMirror::Target::Speedy);
    TarvoMirror::clearReceiver(TarvoMirror::Target::MacroWizard);
    TarvoMirror::mirror(QStringLiteral("four"));
    EXPECT_EQ(speedy, QStringList{"one"});
    EXPECT_EQ(wizard, (QStringList{"two", "three"}));
}

TEST(TarvoPlacement, CentredDefaultAndOffScreenFallback)
{
    // Half the difference: (12000 - 6000) / 2 = 3000; a half is rounded to the even neighbour, and
    // a window wider than the screen starts negative, (5000 - 6000) / 2 = -500.
    EXPECT_EQ(TarvoPlacement::centred(12000, 6000), 3000);
    EXPECT_EQ(TarvoPlacement::centred(12001, 6000), 3000); // 3000.5 to the even one
    EXPECT_EQ(TarvoPlacement::centred(12003, 6000), 3002); // 3001.5 to the even one
    EXPECT_EQ(TarvoPlacement::centred(5000, 6000), -500);
    struct Case {
        int value, screen, kept;
    } cases[] = {{0, 9000, 0}, {9000, 9000, 9000}, {9001, 9000, 200}, {-1, 9000, 200}, {4500, 9000, 4500}};
    for (const Case &c : cases)
        EXPECT_EQ(TarvoPlacement::onScreen(c.value, c.screen), c.kept) << c.value;
}

TEST(TarvoShortcuts, CtrlKeysWaitForTheirMenuItemFunctionKeysAlwaysRun)
{
    using TarvoShortcuts::Command;
    // Ctrl alone with S, Z, L or K names a command that needs its enabled menu item and is
    // consumed; Ctrl+Q and Ctrl+F4 are consumed with no command; Ctrl with Shift or Alt, or a
    // letter without Ctrl, is left alone.
    struct Case {
        const char *what;
        int key;
        bool shift, ctrl, alt;
        Command command;
        bool needsItem, consumed;
    } cases[] = {
        {"Ctrl+S", Qt::Key_S, false, true, false, Command::Save, true, true},
        {"Ctrl+Z", Qt::Key_Z, false, true, false, Command::Undo, true, true},
        {"Ctrl+L", Qt::Key_L, false, true, false, Command::HighlightLine, true, true},
        {"Ctrl+K", Qt::Key_K, false, true, false, Command::KeyTest, true, true},
        {"Ctrl+Q is eaten", Qt::Key_Q, false, true, false, Command::None, false, true},
        {"Ctrl+F4 is eaten", Qt::Key_F4, false, true, false, Command::None, false, true},
        {"Ctrl+Shift+S is no shortcut", Qt::Key_S, true, true, false, Command::None, false, false},
        {"Ctrl+Alt+S neither", Qt::Key_S, false, true, true, Command::None, false, false},
        {"plain S", Qt::Key_S, false, false, false, Command::None, false, false},
        {"F2", Qt::Key_F2, false, false, false, Command::Composer, false, false},
        {"Shift+F4", Qt::Key_F4, true, false, false, Command::Tarvo, false, false},
        {"Ctrl+Shift+F9", Qt::Key_F9, true, true, false, Command::Preferences, false, false},
        {"Alt+F12", Qt::Key_F12, false, false, true, Command::Download, false, false},
        {"F11", Qt::Key_F11, false, false, false, Command::TemplateEditor, false, false},
        {"F10 stays", Qt::Key_F10, false, false, false, Command::None, false, false},
        {"F1 stays", Qt::Key_F1, false, false, false, Command::None, false, false},
    };
    // Function keys map to a command whatever the modifiers, are not consumed and need no menu
    // item; F10 and F1 map to no command.
    for (const Case &c : cases) {
        const TarvoShortcuts::Decision d = TarvoShortcuts::classify(c.key, c.shift, c.ctrl, c.alt);
        EXPECT_EQ(d.command, c.command) << c.what;
        EXPECT_EQ(d.needsEnabledItem, c.needsItem) << c.what;
        EXPECT_EQ(d.consumed, c.consumed) << c.what;
    }
    // The names tie commands to the Editor's menu items; None has no item and gives an empty name.
    EXPECT_EQ(TarvoShortcuts::menuItemName(Command::Save), QStringLiteral("mnuFileSave"));
    EXPECT_EQ(TarvoShortcuts::menuItemName(Command::Tarvo), QStringLiteral("mnuInsertRAW"));
    EXPECT_TRUE(TarvoShortcuts::menuItemName(Command::None).isEmpty());
}
