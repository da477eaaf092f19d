// Every test executable runs with a QApplication on the offscreen platform.
#include "app/ToolWindows.h"
#include "platform/Dialogs.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char *argv[])
{
    // The offscreen platform's own screen is 800 x 600, which a window laid out in a wide font
    // overruns: tests run on a screen large enough for every window whatever the fonts installed.
    // (The option list is split at colons, so a source path holding one keeps the plain screen.)
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    const QByteArray screen = ZARN_SOURCE_DIR "/tests/offscreen-screen.json";
    if (platform.isEmpty() || platform == "offscreen")
        qputenv("QT_QPA_PLATFORM", screen.contains(':') ? QByteArray("offscreen") : "offscreen:configfile=" + screen);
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
