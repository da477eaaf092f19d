// A tool window unloaded from one of its own handlers: the registry forgets it at once (the next
// opening makes a new one), and it is deleted only once the handler has returned.
#include "ComposerWindowSupport.h"

#include <QPointer>
#include <QPushButton>

using namespace composer_test;

TEST(ToolWindowUnload, FromItsOwnHandlerTheWindowIsForgottenAtOnceAndDeletedLater)
{
    LoadedComposer e;
    for (ToolId id : {ToolId::Composer, ToolId::Tarvo, ToolId::ColourSelector, ToolId::FindAndReplace}) {
        SCOPED_TRACE(int(id));
        ToolWindows::open(id);
        auto *window = dynamic_cast<QWidget *>(ToolWindows::existing(id));
        ASSERT_NE(window, nullptr);
        QPointer<QWidget> guard(window);
        auto *button = new QPushButton(window);
        bool aliveInHandler = false;
        QObject::connect(button, &QPushButton::clicked, window, [&] {
            ToolWindows::unload(id);
            aliveInHandler = !guard.isNull();
            EXPECT_EQ(ToolWindows::existing(id), nullptr);
        });
        button->click();
        EXPECT_TRUE(aliveInHandler);
        ASSERT_FALSE(guard.isNull());
        EXPECT_FALSE(guard->isVisible());
        EXPECT_EQ(ToolWindows::existing(id), nullptr);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(guard.isNull());

        ToolWindows::open(id);
        EXPECT_NE(ToolWindows::existing(id), nullptr);
        ToolWindows::unload(id);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
