// The key tester opens centred by its whole frame, title bar included.
#include "KeyTestSupport.h"
#include "KeyTestVirtualJoystick.h"

#include "TestSupport.h"
#include "app/ToolWindows.h"
#include "keytools/KeyTestForm.h"
#include "platform/Dialogs.h"
#include "platform/widgets/WindowPlacement.h"

#include <QAction>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

TEST(KeyTesterPlacement, OpensCentredByTheWholeFrame)
{
    KeyToolsEnvironment environment;
    ScriptedDialogs dialogs;
    // With no real controller, opening the tester first shows the no-joystick message, so an OK
    // answer is queued ahead of the dialog script.
    if (VirtualJoystick::noRealDevices())
        dialogs.answer(MsgResult::OK);
    QRect frame, expected;
    QMargins margins;
    // The script shows the form and waits until the window is exposed, because frame margins are
    // known only then. It records the frame geometry and the centred place of the size grown by
    // those margins, then triggers mnuClose so the modal run ends.
    dialogs.answer(ScriptedDialogs::DialogScript([&](QDialog *d) {
        auto *form = qobject_cast<KeyTestForm *>(d);
        EXPECT_TRUE(form);
        d->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(d));
        margins = d->windowHandle()->frameMargins();
        frame = WindowPlacement::frameGeometry(d);
        expected = WindowPlacement::centred(d->size().grownBy(margins), d->screen()->availableGeometry());
        if (form)
            form->mnuClose->trigger();
        return 0;
    }));
    ToolWindows::open(ToolId::KeyTest);
    EXPECT_TRUE(dialogs.allAnswered());
    // Non-null margins show the comparison really included a title bar, not just the client area.
    EXPECT_FALSE(margins.isNull());
    EXPECT_EQ(frame, expected);
}
