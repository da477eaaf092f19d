#include "launcher/LauncherStart.h"

#include "launcher/TrayHost.h"
#include "platform/Dialogs.h"
#include "platform/ProgramFolder.h"
#include "app/ErrorTraceLog.h"
#include "shared/ErrorTrace.h"


QString noNotificationAreaText()
{
    return QStringLiteral("The Zarn Launcher lives in the notification area (system tray) of the desktop, "
                          "and this desktop has none. Start it again once a notification area is running.");
}

LauncherStart startLauncher(TrayHost &tray)
{
    LauncherStart start;
    // A new program folder is made first, so that the lock goes into it. One that cannot be made
    // is logged: the Launcher still starts, with its help read from beside its executable.
    if (!ProgramFolder::make()) {
        const ProgramFolder::MakeFailure failed = *ProgramFolder::makeFailure();
        RecordError(QStringLiteral("LAUNCHER Form_Load"), ErrNo::FileAccess, ProgramFolder::notMadeText(failed),
                    failed.systemError);
    }
    start.instance = std::make_unique<SingleInstance>(QStringLiteral("launcher"), ProgramFolder::path());
    if (!start.instance->tryLock())
        return start;
    // Its help page, in a program folder of its own.
    QList<int> why;
    const QStringList notProvided = ProgramFolder::provideShippedFiles(&why);
    for (qsizetype i = 0; i < notProvided.size(); ++i)
        RecordError(QStringLiteral("LAUNCHER Form_Load"), ErrNo::FileAccess, ProgramFolder::notProvidedText(notProvided[i]),
                    why[i]);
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
