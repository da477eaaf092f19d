// The Editor's menu commands that write Zarn.ini wait for a file that is rewritten whole: the pointer
// shows the program busy while each write runs, and is the normal one afterwards.
#include "EditorCommandsTestSupport.h"
#include "settings/PreviousFiles.h"
#include "settings/Settings.h"

#include <QAction>
#include <QCursor>
#include <QGuiApplication>
#include <gtest/gtest.h>

#include <optional>

TEST(EditorSettingsWrites, AMenuCommandThatWritesTheSettingsShowsTheBusyPointerWhileItWrites)
{
    struct Case {
        const char *what;
        QAction *Editor::*item;
        const char *stored; // a line the write leaves in Zarn.ini
    };
    const Case cases[] = {
        {"Clear all joystick files", &Editor::mnuPreviousClearAllJ, "JFPath1=\r\n"},
        {"Insert with colour highlighting", &Editor::mnuInsertWithColour, "InsertWithColour="},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        CommandsEditor e;
        UpdateRecentJFMenuList(e.path(QStringLiteral("a.f22")));
        QList<std::optional<Qt::CursorShape>> pointers;
        Settings::watchWrites([&] {
            const QCursor *over = QGuiApplication::overrideCursor();
            pointers << (over ? std::optional<Qt::CursorShape>(over->shape()) : std::nullopt);
        });
        (e.ed->*c.item)->trigger();
        Settings::watchWrites({});
        EXPECT_EQ(pointers, QList<std::optional<Qt::CursorShape>>({Qt::WaitCursor}));
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
        EXPECT_TRUE(readBytes(e.folder.iniPath()).contains(c.stored));
    }
}
