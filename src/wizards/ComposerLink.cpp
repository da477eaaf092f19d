#include "wizards/ComposerLink.h"

#include "app/ToolWindows.h"

#include <QAbstractButton>
#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVariant>
#include <QWidget>

ComposerLink::~ComposerLink() = default;

namespace {
// Acts on the Composer window as a user would, finding each control by its name.
class ControlsComposerLink : public ComposerLink {
public:
    void selectTab(int tab) override
    {
        if (auto *tabs = find<QTabWidget>("SSTab1"))
            tabs->setCurrentIndex(tab);
    }
    void setRateText(const QString &text) override
    {
        if (auto *box = find<QLineEdit>("Text1_3"))
            box->setText(text);
    }
    void focusRateBox() override { focus("Text1_3"); }
    void focusMdefBox() override { focus("Text1_4"); }
    void makeInsertDefault(int index) override
    {
        if (auto *button = find<QPushButton>(index == 0 ? "Command2_0" : "Command2_1"))
            button->setDefault(true);
    }
    void setPortMode(bool on) override
    {
        if (auto *label = find<QWidget>("ROTARY_7")) {
            label->setProperty("BorderStyle", on ? 1 : 0);
            if (label->metaObject()->indexOfMethod("setBorderStyle(int)") >= 0)
                QMetaObject::invokeMethod(label, "setBorderStyle", Q_ARG(int, on ? 1 : 0));
        }
    }
    void portMenu(int index) override { trigger(QStringLiteral("mnuPort_%1").arg(index)); }
    void triggerMenu(int index) override { trigger(QStringLiteral("mnuTrig_%1").arg(index)); }
    void carriageReturn() override { click("Command7_0"); }
    void hideComposer() override { click("Command6"); }

private:
    static QWidget *composer() { return dynamic_cast<QWidget *>(ToolWindows::existing(ToolId::Composer)); }
    template <typename T>
    static T *find(const char *name)
    {
        QWidget *w = composer();
        return w ? w->findChild<T *>(QLatin1String(name)) : nullptr;
    }
    static void focus(const char *name)
    {
        if (auto *w = find<QWidget>(name))
            w->setFocus();
    }
    static void click(const char *name)
    {
        if (auto *b = find<QAbstractButton>(name))
            b->click();
    }
    static void trigger(const QString &name)
    {
        QWidget *w = composer();
        if (!w)
            return;
        if (auto *action = w->findChild<QAction *>(name))
            action->trigger();
    }
};

ComposerLink *&current()
{
    static ComposerLink *link = nullptr;
    return link;
}
}

ComposerLink &ComposerLink::instance()
{
    static ControlsComposerLink real;
    return current() ? *current() : real;
}

void ComposerLink::setInstance(ComposerLink *link)
{
    current() = link;
}
