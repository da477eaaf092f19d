// Zarn, the editor for Thrustmaster controller files.
#include <QApplication>
#include <QMainWindow>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Zarn"));
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Zarn"));
    window.resize(800, 600);
    window.show();
    return app.exec();
}
