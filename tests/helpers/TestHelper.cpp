// A second process for the tests that need one:
//   zarn_test_helper ini-writer <ini file> <section> <key prefix> <count> <go file>
//       waits until <go file> exists, then writes <count> keys one write at a time
//   zarn_test_helper single-instance <program name> <program folder>
//       exits 0 when it got the lock, 3 when another copy holds it
#include "settings/Settings.h"
#include "platform/SingleInstance.h"
#include "app/AppState.h"

#include <QCoreApplication>
#include <QFile>
#include <QThread>

int main(int argc, char *argv[])
{
    QCoreApplication a(argc, argv);
    const QStringList args = a.arguments();
    if (args.size() == 7 && args[1] == QLatin1String("ini-writer")) {
        app().paths.IniFilePath = args[2];
        for (int waited = 0; !QFile::exists(args[6]) && waited < 30000; waited += 2)
            QThread::msleep(2);
        const int count = args[5].toInt();
        for (int i = 1; i <= count; ++i)
            if (!Settings::writeText(args[3], args[4] + QString::number(i), QString::number(i)))
                return 2;
        return 0;
    }
    if (args.size() == 4 && args[1] == QLatin1String("single-instance")) {
        SingleInstance instance(args[2], args[3]);
        return instance.tryLock() ? 0 : 3;
    }
    return 1;
}
