// Every test executable runs with a QApplication on the offscreen platform.
#include "app/ToolWindows.h"
#include "platform/Dialogs.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    // A question no test scripted gets its default answer instead of a modal box that would
    // wait for ever; tests that care install their own ScriptedDialogs on top of this one.
    ScriptedDialogs unscripted;
    registerToolWindows();
    const int result = RUN_ALL_TESTS();
    // Windows the last test released are deleted before the application goes.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return result;
}
