// Zarn, the editor for Thrustmaster controller files.
#include "frame/Mum.h"
#include "platform/Dialogs.h"

#include <QApplication>
#include <QStringList>
#include <memory>
#include <cstdio>

namespace {
// Test hook: with ZARN_DIALOGS=stderr every message box is printed to stderr as one line
// ("message|<title>|<text>") and answered with its default button; every other dialog is
// cancelled. Lets scripted runs of the real program check what it asks without a person.
class StderrDialogs : public ScriptedDialogs {
public:
    MsgResult message(QWidget *parent, const QString &text, MsgButtons buttons, MsgIcon icon, const QString &title,
                      int defaultButton) override
    {
        std::fprintf(stderr, "message|%s|%s\n", qUtf8Printable(title), qUtf8Printable(text));
        std::fflush(stderr);
        return ScriptedDialogs::message(parent, text, buttons, icon, title, defaultButton);
    }
};
}

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Zarn"));

    std::unique_ptr<StderrDialogs> recorder;
    if (qEnvironmentVariable("ZARN_DIALOGS") == QLatin1String("stderr"))
        recorder = std::make_unique<StderrDialogs>();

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
