// Launcher: starts games and the editor from the notification area.
#include "launcher/LauncherStart.h"
#include "launcher/TrayHost.h"
#include "platform/widgets/QtDialogs.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Launcher"));
    // Only the icon keeps the program alive; closing the version box must not end it.
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setWindowIcon(launcherIcon());
    installProgramDialogs();

    SystemTrayHost tray;
    LauncherStart start = startLauncher(tray);
    if (!start.form)
        return start.exitCode;
    QObject::connect(start.form.get(), &FormIconInTray::ended, &app, &QApplication::quit, Qt::QueuedConnection);
    return app.exec();
}
