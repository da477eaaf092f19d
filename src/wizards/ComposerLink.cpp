/*
 * Provides the real ComposerLink, which finds the open Composer on every call and acts on it, and
 * the switch that lets a test's fake stand in for it through instance().
 */
#include "wizards/ComposerLink.h"

#include "composer/InsertOptions.h"

#include <QLineEdit>
#include <QPushButton>

ComposerLink::~ComposerLink() = default;

namespace {
// Acts on the open Composer window through its public procedures and, for the controls of its
// "Use / Misc." page, by the controls' names.
class WindowComposerLink : public ComposerLink {
public:
    void selectTab(int tab) override
    {
        if (InsertOptions *c = composer())
            c->selectTab(tab);
    }
    void setRateText(const QString &text) override
    {
        if (auto *box = find<QLineEdit>("Text1_3"))
            box->setText(text);
    }
    void focusRateBox() override { focus("Text1_3"); }
    void focusMdefBox() override { focus("Text1_4"); }
    // Index 0 picks Command2_0; any other index picks Command2_1.
    void makeInsertDefault(int index) override
    {
        if (auto *button = find<QPushButton>(index == 0 ? "Command2_0" : "Command2_1"))
            button->setDefault(true);
    }
    void setPortMode(bool on) override
    {
        if (InsertOptions *c = composer())
            c->setPortMode(on);
    }
    void portMenu(int index) override
    {
        if (InsertOptions *c = composer())
            c->mnuPort_Click(index);
    }
    void triggerMenu(int index) override
    {
        if (InsertOptions *c = composer())
            c->mnuTrig_Click(index);
    }
    void carriageReturn() override
    {
        if (InsertOptions *c = composer())
            c->Command7_Click(0);
    }
    void hideComposer() override
    {
        if (InsertOptions *c = composer())
            c->Command6_Click();
    }

private:
    // The Composer is looked up on each call, so no pointer outlives the window, and when none
    // exists every method of this link does nothing.
    static InsertOptions *composer() { return InsertOptions::existingInstance(); }
    template <typename T>
    static T *find(const char *name)
    {
        // Controls are found by object name among the Composer's descendants; a missing name
        // yields null and the caller skips its action.
        InsertOptions *c = composer();
        return c ? c->findChild<T *>(QLatin1String(name)) : nullptr;
    }
    static void focus(const char *name)
    {
        if (auto *w = find<QWidget>(name))
            w->setFocus();
    }
};

ComposerLink *&current()
{
    // A function-local static, so an installed fake can be read from instance() whatever the
    // initialisation order.
    static ComposerLink *link = nullptr;
    return link;
}
}

ComposerLink &ComposerLink::instance()
{
    static WindowComposerLink real;
    // The real link is built on its first use; an installed fake takes precedence until
    // setInstance(nullptr).
    return current() ? *current() : real;
}

void ComposerLink::setInstance(ComposerLink *link)
{
    current() = link;
}
