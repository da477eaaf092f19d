// The key tester: what each key sequence logs (lines, names, colours), the lamps, Caps Lock kept
// off for the tester alone, auto-clear on a hand-run timer, the modal run and its ways out, focus.
#include "KeyTestSupport.h"
#include "KeyTestVirtualJoystick.h"

#include "app/ToolWindows.h"
#include "frame/ToggleLabel.h"
#include "keytools/KeyTestForm.h"
#include "platform/Dialogs.h"
#include "platform/WinUnits.h"
#include "platform/widgets/RichTextBox.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Splits on CRLF and drops the empty piece after a final line ending. An empty box gives [""],
// which becomes an empty list.
QStringList lines(const RichTextBox *box)
{
    QStringList out = box->Text().split(QStringLiteral("\r\n"));
    if (!out.isEmpty() && out.last().isEmpty())
        out.removeLast();
    return out;
}

// The colour each line starts with, as a Windows colour value.
QList<long long> lineColours(const RichTextBox *box)
{
    // Walks the start of each line, adding the line's length plus 2 for the CRLF. For " a\r\n b"
    // the starts are 0 and 4.
    QList<long long> out;
    const StyledText text = box->styledText();
    qsizetype pos = 0;
    for (const QString &line : lines(box)) {
        // The colour is converted to a Windows value so it can be compared with the ColourScheme
        // fields.
        out.append(WinUnits::fromQColor(text.formatAt(pos).qcolor()));
        pos += line.size() + 2;
    }
    return out;
}

class KeyTester : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Without a joystick, loading shows "No joystick detected", so its answer is queued first.
        // The log is cleared afterwards so that each test starts with no recorded dialogs.
        if (VirtualJoystick::noRealDevices())
            dialogs.answer(MsgResult::OK); // "No joystick detected"
        form = new KeyTestForm;
        // Form_Load is called directly, without the modal run, so each test can drive the form
        // itself.
        form->Form_Load();
        dialogs.clear();
        // Key events go to the key list; the form logs them into all three boxes.
        target = form->RTFKeysText;
    }
    void TearDown() override
    {
        // form is a QPointer, so a form that a test has already closed shows up as null and is not
        // unloaded twice.
        if (form)
            form->unload();
    }
    const ColourScheme &colours() const { return app().colours; }

    KeyToolsEnvironment environment;
    ScriptedDialogs dialogs;
    QPointer<KeyTestForm> form;
    QWidget *target = nullptr;
};

TEST_F(KeyTester, ALetterIsLoggedInThreeBoxesAndTheColourCycles)
{
    click(target, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    EXPECT_EQ(lines(form->RTFKeysDownText), QStringList{QStringLiteral("Keycode: 65")});
    EXPECT_EQ(lines(form->RTFKeysText), QStringList{QStringLiteral(" a")});
    EXPECT_EQ(lines(form->RTFKeysUpText), QStringList{QStringLiteral("Keycode: 65")});
    EXPECT_EQ(lineColours(form->RTFKeysDownText), QList<long long>{colours().SlashColour});
    EXPECT_EQ(lineColours(form->RTFKeysText), QList<long long>{colours().SlashColour});
    EXPECT_EQ(lineColours(form->RTFKeysUpText), QList<long long>{colours().SlashColour});

    // Qt's letter key codes are consecutive, so Key_A plus the letter's offset gives keys B to F.
    for (const char *k : {"b", "c", "d", "e", "f"})
        click(target, Qt::Key_A + (k[0] - 'a'), Qt::NoModifier, QString::fromLatin1(k));
    // The colours cycle through five entries, so the sixth key takes the first colour again.
    const QList<long long> cycle = {colours().SlashColour, colours().RAWColour, colours().MiscellaneousColour,
                                    colours().RemStatements, colours().BTNColour, colours().SlashColour};
    EXPECT_EQ(lineColours(form->RTFKeysDownText), cycle);
    EXPECT_EQ(lineColours(form->RTFKeysText), cycle);
    EXPECT_EQ(lineColours(form->RTFKeysUpText), cycle);
    EXPECT_EQ(lines(form->RTFKeysText),
              (QStringList{" a", " b", " c", " d", " e", " f"}));
}

TEST_F(KeyTester, ShiftThenLetterReleasedInReverseOrder)
{
    press(target, Qt::Key_Shift);
    EXPECT_TRUE(form->LabelSHIFT->isOn());
    press(target, Qt::Key_A, Qt::ShiftModifier, QStringLiteral("A"));
    release(target, Qt::Key_A, Qt::ShiftModifier, QStringLiteral("A"));
    // Releasing the letter leaves the Shift lamp lit; only Shift's own key-up turns it off.
    EXPECT_TRUE(form->LabelSHIFT->isOn());
    release(target, Qt::Key_Shift, Qt::ShiftModifier);
    EXPECT_FALSE(form->LabelSHIFT->isOn());

    // The down lines carry the held modifiers, including Shift on its own key-down. Shift's up
    // line has none, because it is no longer held.
    EXPECT_EQ(lines(form->RTFKeysDownText), (QStringList{"Keycode: 16 + SHF", "Keycode: 65 + SHF"}));
    EXPECT_EQ(lines(form->RTFKeysText), QStringList{" A"});
    EXPECT_EQ(lines(form->RTFKeysUpText), (QStringList{"Keycode: 65 + SHF", "Keycode: 16"}));
    // Both up lines take the colour of the latest key down.
    EXPECT_EQ(lineColours(form->RTFKeysUpText), (QList<long long>{colours().RAWColour, colours().RAWColour}));
}

TEST_F(KeyTester, NamedKeysAndModifiedKeys)
{
    const struct {
        int key;
        Qt::KeyboardModifiers held;
        const char *text;
        const char *down;
        const char *name;
    } cases[] = {
        {Qt::Key_C, Qt::ControlModifier, "\x03", "Keycode: 67 + CTRL", " Ctrl + c"},
        {Qt::Key_Return, Qt::NoModifier, "\r", "Keycode: 13", " Enter"},
        {Qt::Key_Left, Qt::ShiftModifier, "", "Keycode: 37 + SHF", " Shift + LeftARROW"},
        {Qt::Key_Escape, Qt::NoModifier, "\x1b", "Keycode: 27", " Escape"},
        {Qt::Key_Tab, Qt::NoModifier, "\t", "Keycode: 9", " TAB"},
        {Qt::Key_Space, Qt::NoModifier, " ", "Keycode: 32", " SpaceBar"},
        {Qt::Key_F13, Qt::NoModifier, "", "Keycode: 124", " F13"},
        {Qt::Key_F16, Qt::NoModifier, "", "Keycode: 127", " F16"},
        {Qt::Key_5, Qt::ControlModifier | Qt::ShiftModifier, "", "Keycode: 53 + SHF & CTRL", " Shift + Ctrl + 5"},
        {Qt::Key_Home, Qt::ControlModifier, "", "Keycode: 36 + CTRL", " Ctrl + HOME"},
    };
    // The boxes are cleared before each case so every case reads a single line. The down lines
    // show Windows key numbers, for example 37 for the left arrow and 124 for F13.
    for (const auto &c : cases) {
        form->ClearTextBoxes();
        click(target, c.key, c.held, QString::fromLatin1(c.text));
        EXPECT_EQ(lines(form->RTFKeysDownText), QStringList{QString::fromLatin1(c.down)}) << c.name;
        // The character event of a named key is skipped, not logged a second time.
        EXPECT_EQ(lines(form->RTFKeysText), QStringList{QString::fromLatin1(c.name)}) << c.name;
    }
    // Escape and Tab neither closed the window nor moved anything: they were only logged.
    EXPECT_TRUE(form->isLoaded());
}

TEST_F(KeyTester, CtrlAndAltAloneLightTheirLampsUntilTheirOwnKeyUp)
{
    press(target, Qt::Key_Control);
    press(target, Qt::Key_Alt, Qt::ControlModifier);
    EXPECT_TRUE(form->LabelCTRL->isOn());
    EXPECT_TRUE(form->LabelALT->isOn());
    // Ctrl's own down line already shows CTRL, and Alt's shows both CTRL and ALT.
    EXPECT_EQ(lines(form->RTFKeysDownText), (QStringList{"Keycode: 17 + CTRL", "Keycode: 18 + CTRL & ALT"}));
    // Modifier keys pressed alone add nothing to the name box.
    EXPECT_TRUE(lines(form->RTFKeysText).isEmpty());
    // Another key's release leaves them lit; only their own key-up darkens each.
    click(target, Qt::Key_X, Qt::ControlModifier | Qt::AltModifier, QStringLiteral("x"));
    EXPECT_TRUE(form->LabelCTRL->isOn());
    release(target, Qt::Key_Control, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_FALSE(form->LabelCTRL->isOn());
    EXPECT_TRUE(form->LabelALT->isOn());
    release(target, Qt::Key_Alt, Qt::AltModifier);
    EXPECT_FALSE(form->LabelALT->isOn());
    EXPECT_EQ(lines(form->RTFKeysText), QStringList{" Ctrl + Alt + x"});
    // Each up line shows the modifiers still held after that key: x with both, Ctrl with only ALT,
    // and Alt with none.
    EXPECT_EQ(lines(form->RTFKeysUpText), (QStringList{"Keycode: 88 + CTRL & ALT", "Keycode: 17 + ALT", "Keycode: 18"}));
}

TEST_F(KeyTester, AutoRepeatLogsKeyDownsOnly)
{
    press(target, Qt::Key_B, Qt::NoModifier, QStringLiteral("b"));
    // The final true marks the event as auto-repeat. The repeated release is ignored, while the
    // repeated press is logged as a second down and a second name.
    sendKey(target, QEvent::KeyRelease, Qt::Key_B, Qt::NoModifier, QStringLiteral("b"), 0, true);
    sendKey(target, QEvent::KeyPress, Qt::Key_B, Qt::NoModifier, QStringLiteral("b"), 0, true);
    release(target, Qt::Key_B, Qt::NoModifier, QStringLiteral("b"));
    EXPECT_EQ(lines(form->RTFKeysDownText), (QStringList{"Keycode: 66", "Keycode: 66"}));
    EXPECT_EQ(lines(form->RTFKeysText), (QStringList{" b", " b"}));
    EXPECT_EQ(lines(form->RTFKeysUpText), QStringList{"Keycode: 66"});
}

TEST_F(KeyTester, NumLockLampFollowsTheStateAtEachKeyUp)
{
    // Num Lock has no name: only its down and up lines.
    click(target, Qt::Key_NumLock);
    EXPECT_TRUE(lines(form->RTFKeysText).isEmpty());
    EXPECT_EQ(lines(form->RTFKeysDownText), QStringList{"Keycode: 144"});
    // The tracked keyboard state flips with the click, and the lamp follows that state.
    EXPECT_TRUE(KeyboardState::instance().numLock());
    EXPECT_TRUE(form->LabelNUMLOCK->isOn());

    // Keypad digits with Num Lock on.
    click(target, Qt::Key_7, Qt::KeypadModifier, QStringLiteral("7"));
    click(target, Qt::Key_Asterisk, Qt::KeypadModifier, QStringLiteral("*"));
    EXPECT_EQ(lines(form->RTFKeysText), (QStringList{" KP 7", " KP *"}));

    // Held down, the state is not exactly 1: a key-up meanwhile darkens the lamp.
    press(target, Qt::Key_NumLock);
    // Pressing Num Lock changes the tracked state at once. The Q key-up reads that state, so the
    // lamp goes dark before Num Lock is released.
    EXPECT_FALSE(KeyboardState::instance().numLock());
    click(target, Qt::Key_Q, Qt::NoModifier, QStringLiteral("q"));
    EXPECT_FALSE(form->LabelNUMLOCK->isOn());
    release(target, Qt::Key_NumLock);
    EXPECT_FALSE(form->LabelNUMLOCK->isOn());

    // Keypad with Num Lock off.
    form->ClearTextBoxes();
    // With Num Lock off, the keypad 5 is logged as CLEAR (KP5), and the keypad Home is logged as
    // plain HOME, with no KP prefix.
    click(target, Qt::Key_Clear, Qt::KeypadModifier);
    click(target, Qt::Key_Home, Qt::KeypadModifier);
    EXPECT_EQ(lines(form->RTFKeysText), (QStringList{" CLEAR (KP5)", " HOME"}));
}

TEST_F(KeyTester, NumLockLampAtLoadFollowsTheDesktop)
{
    for (const bool on : {false, true}) {
        // The first argument sets Caps Lock and the second sets Num Lock, as the Caps Lock test
        // below also shows.
        KeyboardState::instance().setTracked(false, on, false);
        auto *fresh = new KeyTestForm;
        // An answer is queued in case loading shows the no-joystick box.
        dialogs.answer(MsgResult::OK);
        fresh->Form_Load();
        EXPECT_EQ(fresh->LabelNUMLOCK->isOn(), on);
        EXPECT_FALSE(fresh->LabelSHIFT->isOn());
        fresh->unload();
    }
}

TEST_F(KeyTester, CapsLockIsKeptOffForTheTesterOnly)
{
    click(target, Qt::Key_CapsLock);
    EXPECT_EQ(lines(form->RTFKeysDownText), QStringList{"Keycode: 20"});
    EXPECT_EQ(lines(form->RTFKeysText), QStringList{" CAPSLOCK"});
    // The Caps Lock key-up leaves the tester's own Caps Lock off, even though the key was logged.
    EXPECT_FALSE(form->testerCapsLock());
    // The desktop's Caps Lock is on (never changed here); letters are logged as with it off.
    EXPECT_TRUE(KeyboardState::instance().capsLock());
    // The incoming text is what Caps Lock on would produce. The tester inverts the case of
    // letters, so "A" is logged as a, Shift+"b" as B, and digits are left as they are.
    click(target, Qt::Key_A, Qt::NoModifier, QStringLiteral("A"));
    press(target, Qt::Key_Shift);
    click(target, Qt::Key_B, Qt::ShiftModifier, QStringLiteral("b"));
    release(target, Qt::Key_Shift, Qt::ShiftModifier);
    click(target, Qt::Key_1, Qt::NoModifier, QStringLiteral("1"));
    EXPECT_EQ(lines(form->RTFKeysText), (QStringList{" CAPSLOCK", " a", " B", " 1"}));
}

TEST_F(KeyTester, CapsLockOnAtLoadIsTurnedOffForTheTester)
{
    KeyboardState::instance().setTracked(true, false, false);
    auto *fresh = new KeyTestForm;
    dialogs.answer(MsgResult::OK);
    fresh->Form_Load();
    EXPECT_FALSE(fresh->testerCapsLock());
    // Keys go to the fresh form's own list, not to the fixture's target.
    click(fresh->RTFKeysText, Qt::Key_Q, Qt::NoModifier, QStringLiteral("Q"));
    EXPECT_EQ(lines(fresh->RTFKeysText), QStringList{" q"});
    EXPECT_TRUE(KeyboardState::instance().capsLock());
    fresh->unload();
}

TEST_F(KeyTester, CharactersBelow19AreCancelled)
{
    int ascii = 7;
    // Codes below 19 are cancelled to 0. Code 19 itself passes and is logged after a space.
    form->Form_KeyPress(ascii);
    EXPECT_EQ(ascii, 0);
    ascii = 19;
    form->Form_KeyPress(ascii);
    EXPECT_EQ(ascii, 19);
    EXPECT_EQ(lines(form->RTFKeysText), QStringList{QStringLiteral(" ") + QChar(19)});
    // The key-down handler cancels the key.
    int code = 65, shift = 1;
    // The key-down handler zeroes both the key code and the shift state.
    form->Form_KeyDown(code, shift);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(shift, 0);
}

TEST_F(KeyTester, AutoClearEmptiesTheBoxesAtTheFirstKeyAfterTheInterval)
{
    // The first entry sets a 200 ms interval and the fifth sets 1000 ms.
    form->mnuClear500[0]->trigger();
    EXPECT_TRUE(form->mnuClear500[0]->isChecked());
    EXPECT_TRUE(form->autoClearOn());
    EXPECT_EQ(form->Timer1->interval(), 200);

    click(target, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    EXPECT_TRUE(form->Timer1->isActive()); // on again after the key up
    // A key within the interval is appended.
    press(target, Qt::Key_B, Qt::NoModifier, QStringLiteral("b"));
    // A key-down stops the timer, so the boxes cannot be cleared in the middle of a keystroke.
    EXPECT_FALSE(form->Timer1->isActive());
    release(target, Qt::Key_B, Qt::NoModifier, QStringLiteral("b"));
    EXPECT_EQ(lines(form->RTFKeysText), (QStringList{" a", " b"}));

    // The interval runs out once after the key up; the next key starts in empty boxes.
    form->Timer1->fire();
    EXPECT_TRUE(form->clearPending());
    EXPECT_FALSE(form->Timer1->isActive());
    form->Timer1->fire(); // off: nothing more
    click(target, Qt::Key_C, Qt::NoModifier, QStringLiteral("c"));
    EXPECT_EQ(lines(form->RTFKeysText), QStringList{" c"});
    EXPECT_EQ(lines(form->RTFKeysDownText), QStringList{"Keycode: 67"});
    EXPECT_EQ(lines(form->RTFKeysUpText), QStringList{"Keycode: 67"});

    // Another entry: only one is checked.
    form->mnuClear500[4]->trigger();
    // The entries act as a group: choosing one unchecks the others and sets its interval.
    EXPECT_EQ(form->Timer1->interval(), 1000);
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(form->mnuClear500[i]->isChecked()) << i;
    EXPECT_TRUE(form->mnuClear500[4]->isChecked());

    // Choosing the checked entry again switches auto-clear off.
    form->mnuClear500[4]->trigger();
    EXPECT_FALSE(form->mnuClear500[4]->isChecked());
    EXPECT_FALSE(form->autoClearOn());
    EXPECT_FALSE(form->Timer1->isActive());
    click(target, Qt::Key_D, Qt::NoModifier, QStringLiteral("d"));
    // With auto-clear off, a key-up no longer starts the timer.
    EXPECT_FALSE(form->Timer1->isActive());
}

TEST_F(KeyTester, AllEmptiesTheBoxesButKeepsTheColourCycle)
{
    click(target, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    click(target, Qt::Key_B, Qt::NoModifier, QStringLiteral("b"));
    form->mnuClearAll->trigger();
    EXPECT_TRUE(form->RTFKeysText->Text().isEmpty());
    EXPECT_TRUE(form->RTFKeysDownText->Text().isEmpty());
    EXPECT_TRUE(form->RTFKeysUpText->Text().isEmpty());
    click(target, Qt::Key_C, Qt::NoModifier, QStringLiteral("c"));
    // After a and b have used the first two colours, c takes the third, so clearing does not reset
    // the cycle.
    EXPECT_EQ(lineColours(form->RTFKeysText), QList<long long>{colours().MiscellaneousColour});
}

TEST_F(KeyTester, LoadSetsBoxColoursAndLeavesTheLogBoxesReadOnly)
{
    EXPECT_EQ(WinUnits::fromQColor(form->RTFKeysDownText->BackColor()), colours().BackgroundColour);
    EXPECT_EQ(WinUnits::fromQColor(form->RTFKeysUpText->BackColor()), colours().MacroBackgroundColour);
    EXPECT_TRUE(form->RTFKeysText->isReadOnly());
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Zarn Keys and Joystick detector"));
    // The tester stays above other windows and has no close box of its own.
    EXPECT_TRUE(form->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_FALSE(form->windowFlags() & Qt::WindowCloseButtonHint);
    // Text that looks like markup is logged as it is.
    click(target, Qt::Key_Less, Qt::ShiftModifier, QStringLiteral("<"));
    EXPECT_EQ(lines(form->RTFKeysText), QStringList{" <"});
}

TEST_F(KeyTester, FocusReturnsToTheKeyListOnlyInsideTheActiveTester)
{
    form->show();
    form->activateWindow();
    // The test is skipped where the platform will not activate windows, because the focus rule
    // depends on an active tester.
    if (!QTest::qWaitForWindowActive(form))
        GTEST_SKIP() << "this platform does not activate windows";
    form->RTFKeysText->setFocus();
    QCoreApplication::processEvents();
    // Moving the focus to the button sends it back to the key list while the tester is active.
    form->Command1->setFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), form->RTFKeysText);

    // Another window (a message box) takes the focus and keeps it.
    QWidget other;
    auto *edit = new QLineEdit(&other);
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    // Focus given to another active window stays there, because the redirect only applies inside
    // the tester.
    edit->setFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), edit);
}

// ---- The modal run --------------------------------------------------------------------------------

class KeyTesterRun : public ::testing::Test {
protected:
    KeyToolsEnvironment environment;
    ScriptedDialogs dialogs;
};

TEST_F(KeyTesterRun, ExitEndsTheRunAndTheNextOpeningStartsAfresh)
{
    const bool noStick = VirtualJoystick::noRealDevices();
    for (int round = 0; round < 2; ++round) {
        // The no-joystick answer is queued before the script, so the box shown during load
        // consumes it first.
        if (noStick)
            dialogs.answer(MsgResult::OK);
        QPointer<KeyTestForm> seen;
        // The script receives the form once its modal run starts, and its return value ends the
        // run.
        dialogs.answer(ScriptedDialogs::DialogScript([&](QDialog *d) {
            seen = qobject_cast<KeyTestForm *>(d);
            EXPECT_TRUE(seen);
            EXPECT_TRUE(seen->RTFKeysText->Text().isEmpty());
            // One colour used and no auto-clear entry checked show that every opening starts with
            // fresh state. Round one checks an entry, which round two must not see.
            EXPECT_EQ(seen->keyColourCount(), 1);
            for (QAction *entry : seen->mnuClear500)
                EXPECT_FALSE(entry->isChecked());
            seen->mnuClear500[2]->trigger();
            click(seen->RTFKeysText, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
            EXPECT_EQ(lines(seen->RTFKeysText), QStringList{" a"});
            // Esc is logged, and closes nothing.
            click(seen->RTFKeysText, Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b"));
            EXPECT_TRUE(seen->isLoaded());
            // Clicking Command1 ends the run and unloads the form.
            QTest::mouseClick(seen->Command1, Qt::LeftButton);
            EXPECT_FALSE(seen->isLoaded());
            return 0;
        }));
        ToolWindows::open(ToolId::KeyTest);
        // Every queued answer was used, so no dialog was left waiting.
        EXPECT_TRUE(dialogs.allAnswered());
        EXPECT_EQ(ToolWindows::existing(ToolId::KeyTest), nullptr);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); // deleted after the run, as the event loop would
        EXPECT_FALSE(seen) << "the window is released when its run ends";
        EXPECT_EQ(ToolWindows::existing(ToolId::KeyTest), nullptr);
    }
}

TEST_F(KeyTesterRun, TheCloseButtonAndTheExitMenuActAsExit)
{
    for (int way = 0; way < 2; ++way) {
        if (VirtualJoystick::noRealDevices())
            dialogs.answer(MsgResult::OK);
        QPointer<KeyTestForm> seen;
        dialogs.answer(ScriptedDialogs::DialogScript([&](QDialog *d) {
            seen = qobject_cast<KeyTestForm *>(d);
            if (way == 0) {
                seen->close(); // the window manager's close button
                QCoreApplication::processEvents();
            } else {
                seen->mnuClose->trigger();
            }
            EXPECT_FALSE(seen->isLoaded()) << way;
            // Closing stops both timers, not just the auto-clear one.
            EXPECT_FALSE(seen->Timer1->isActive());
            EXPECT_FALSE(seen->JoystickTimer->isActive());
            return 0;
        }));
        ToolWindows::open(ToolId::KeyTest);
        EXPECT_EQ(ToolWindows::existing(ToolId::KeyTest), nullptr);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); // deleted after the run, as the event loop would
        EXPECT_FALSE(seen);
    }
}

TEST_F(KeyTesterRun, TheMainWindowsUnloadEndsARunningTester)
{
    VirtualJoystick stick;
    // SDL_NumJoysticks must be 1 so that the form opens the virtual stick and nothing else.
    if (!stick.ok() || SDL_NumJoysticks() != 1)
        GTEST_SKIP() << "needs the virtual controller as the only one";
    QPointer<KeyTestForm> seen;
    QPointer<KeyTestTimer> poll;
    dialogs.answer(ScriptedDialogs::DialogScript([&](QDialog *d) {
        seen = qobject_cast<KeyTestForm *>(d);
        poll = seen->JoystickTimer;
        EXPECT_TRUE(poll->isActive());
        EXPECT_EQ(Joystick::Port::openPorts(), 1);
        // Unloading from inside the run stops the poll and closes the port before the run returns.
        ToolWindows::unload(ToolId::KeyTest);
        EXPECT_FALSE(poll->isActive());
        EXPECT_EQ(Joystick::Port::openPorts(), 0);
        return 0;
    }));
    ToolWindows::open(ToolId::KeyTest);
    EXPECT_EQ(ToolWindows::existing(ToolId::KeyTest), nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); // deleted after the run, as the event loop would
    EXPECT_FALSE(seen);
    // The poll timer is deleted together with the form.
    EXPECT_FALSE(poll);
    EXPECT_EQ(Joystick::Port::openPorts(), 0);
    stick.unplug();
    // After the unplug, no handle to the virtual device remains open anywhere.
    EXPECT_FALSE(stick.openElsewhere());
}

}
