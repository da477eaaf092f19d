// Zarn, the editor for Thrustmaster controller files.
#include "app/ToolWindows.h"
#include "frame/Mum.h"
#include "platform/widgets/QtDialogs.h"

#include <QApplication>
#include <QStringList>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Zarn"));

    installProgramDialogs();
    registerToolWindows();

    // The command line is one file path, taken whole.
    const QString commandLine = QCoreApplication::arguments().mid(1).join(QLatin1Char(' '));
    Mum *mum = Mum::instance();
    if (!mum->MDIForm_Load(commandLine)) {
        delete mum;
        return 0;
    }
    const int result = app.exec();
    delete mum;
    return result;
}
