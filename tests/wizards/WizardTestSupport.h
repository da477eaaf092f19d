// A loaded Editor with the windows the wizards open replaced by recording fakes: the title and
// heading dialogs, Tarvo and the Composer (opened and driven through the registry, its door
// included). Every call lands in one log, in order.
#pragma once
#include "app/ComposerDoor.h"
#include "app/ToolWindows.h"
#include "editor/EditorInsertSupport.h"

#include <QCoreApplication>
#include <QStringList>

namespace wizard_test {

struct RecordingComposer : ToolWindow, ComposerDoor {
    QStringList *log;
    explicit RecordingComposer(QStringList *l) : log(l) {}
    void open(const ToolRequest &r) override { *log << QStringLiteral("composer open tab %1").arg(r.page); }
    void selectTab(int tab) override { *log << QStringLiteral("composer tab %1").arg(tab); }
    void setRateText(const QString &text) override { *log << QStringLiteral("composer rate ") + text; }
    void focusRateBox() override { *log << QStringLiteral("composer focus rate"); }
    void focusMdefBox() override { *log << QStringLiteral("composer focus mdef"); }
    void makeInsertDefault(int index) override { *log << QStringLiteral("composer default %1").arg(index); }
    void setPortMode(bool on) override { *log << QStringLiteral("composer port mode %1").arg(on ? 1 : 0); }
    void portMenu(int index) override { *log << QStringLiteral("composer port %1").arg(index); }
    void triggerMenu(int index) override { *log << QStringLiteral("composer trigger %1").arg(index); }
    void carriageReturn() override { *log << QStringLiteral("composer line break"); }
    void hideComposer() override { *log << QStringLiteral("composer hide"); }
};

struct WizardFixture {
    insert_test::LoadedEditor e;
    QStringList log;
    QString heading = QStringLiteral("Avionics"); // what the fake heading dialog answers
    ToolWindows::Override title{ToolId::TitleDialog, [this](const ToolRequest &r) {
                                    log << QStringLiteral("title page %1").arg(r.page);
                                }};
    ToolWindows::Override tarvo{ToolId::Tarvo, [this](const ToolRequest &) { log << QStringLiteral("tarvo"); }};
    RecordingComposer composer{&log};
    ToolWindows::Override composerWindow{ToolId::Composer, composer};
    ToolWindows::Override headingDialog{ToolId::HeadingDialog, [this](const ToolRequest &) {
                                            log << QStringLiteral("heading dialog");
                                            app().dialogs.DialogText = heading;
                                        }};

    WizardFixture() { app().colours.InsertWithColour = 1; }
    ~WizardFixture()
    {
        for (ToolId id : {ToolId::MacroWizard, ToolId::Speedy, ToolId::JoystickWizard})
            ToolWindows::unload(id);
        flush();
        Mum::instance()->hide(); // before the fixture deletes it
    }
    static void flush() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    QString path(const char *name) const { return e.folder.file(QString::fromLatin1(name)); }
};

// The Editor's heading block of a heading: three lines, each with its line break.
inline QString headingLines(const QString &heading)
{
    const QString rule = QStringLiteral("Rem ") + QString(heading.size() + 20, u'-');
    return rule + QStringLiteral("\r\nRem ") + QString(10, u' ') + heading + QStringLiteral("\r\n") + rule
         + QStringLiteral("\r\n");
}

} // namespace wizard_test
