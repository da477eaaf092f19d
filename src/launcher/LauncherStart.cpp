#include "launcher/LauncherStart.h"

#include "launcher/TrayHost.h"
#include "platform/Dialogs.h"
#include "platform/ProgramFolder.h"


QString noNotificationAreaText()
{
    return QStringLiteral("The Zarn Launcher lives in the notification area (system tray) of the desktop, "
                          "and this desktop has none. Start it again once a notification area is running.");
}

LauncherStart startLauncher(TrayHost &tray)
{
    LauncherStart start;
    start.instance = std::make_unique<SingleInstance>(QStringLiteral("launcher"), ProgramFolder::path());
    if (!start.instance->tryLock())
        return start;
    ProgramFolder::provideShippedFiles(); // its help page, in a program folder of its own
    if (!tray.isAvailable()) {
        Dialogs::instance().message(nullptr, noNotificationAreaText(), MsgButtons::OK, MsgIcon::Exclamation,
                                    QStringLiteral("Zarn Launcher"));
        start.exitCode = 1;
        return start;
    }
    start.form = std::make_unique<FormIconInTray>(&tray);
    start.form->Form_Load();
    return start;
}
