/*
 * Maps composer tab numbers to page widgets and passes the composer window's requests on to those
 * pages. Tabs 1 to 4 share PageForm, 5 is PageUseMisc, 6 is PageTemplates and 7 is PageLogic, and
 * create and activated must use the same mapping. Each forwarding method first qobject_casts the
 * QWidget it is given, which yields nullptr for a null pointer or a page of another class; in that
 * case it does nothing, or returns nullptr or 0. The InsertOptions arguments are not used.
 */
#include "composer/ComposerPages.h"

#include "app/AppState.h"
#include "composer/PageForm.h"
#include "composer/PageLogic.h"
#include "composer/PageMacroList.h"
#include "composer/PageSupport.h"
#include "composer/PageTemplates.h"
#include "composer/PageUseMisc.h"

#include <QLineEdit>
#include <QPushButton>

// An unknown tab returns nullptr before any widget is made. Each page that is created has its tab
// number stored in the dynamic property "zarnComposerTab".
QWidget *ComposerPages::create(int tab, InsertOptions *, QWidget *parent)
{
    QWidget *page = nullptr;
    switch (tab) {
    case 1:
    case 2:
    case 3:
    case 4: page = new PageForm(tab, parent); break;
    case 5: page = new PageUseMisc(parent); break;
    case 6: page = new PageTemplates(parent); break;
    case 7: page = new PageLogic(parent); break;
    default: return nullptr;
    }
    page->setProperty("zarnComposerTab", tab);
    return page;
}

// A null page or a page of the wrong class for its tab is passed over without any report.
void ComposerPages::activated(int tab, QWidget *page)
{
    if (!page)
        return;
    switch (tab) {
    case 1:
    case 2:
    case 3:
    case 4:
        if (auto *p = qobject_cast<PageForm *>(page))
            p->activated();
        break;
    case 5:
        if (auto *p = qobject_cast<PageUseMisc *>(page))
            p->activated();
        break;
    case 6:
        if (auto *p = qobject_cast<PageTemplates *>(page))
            p->activated();
        break;
    case 7:
        if (auto *p = qobject_cast<PageLogic *>(page))
            p->activated();
        break;
    default:
        break;
    }
}

QWidget *ComposerPages::createMacroList(InsertOptions *, QWidget *parent)
{
    return new PageMacroList(parent);
}

void ComposerPages::chooseAxis(QWidget *axesPage, int axis)
{
    if (auto *p = qobject_cast<PageForm *>(axesPage))
        p->ToggleButton1_Click(axis);
}

void ComposerPages::copyMacroList(QWidget *macroList)
{
    if (auto *p = qobject_cast<PageMacroList *>(macroList))
        p->CopyMacroList();
}

void ComposerPages::showMacroListOptions(QWidget *macroList)
{
    if (auto *p = qobject_cast<PageMacroList *>(macroList))
        p->showOptions();
}

void ComposerPages::showAddCr(QWidget *composerWindow)
{
    if (composerWindow)
        PageSupport::showAddCr(composerWindow);
}

void ComposerPages::showDefaultDelay(QWidget *logicPage)
{
    if (auto *p = qobject_cast<PageLogic *>(logicPage))
        p->showDefaultDelay(app().options.DefaultDLYvalue);
}

void ComposerPages::showDefaultRepeat(QWidget *logicPage)
{
    if (auto *p = qobject_cast<PageLogic *>(logicPage))
        p->showDefaultRepeat(app().options.DefaultRPTvalue);
}

void ComposerPages::fillTemplates(QWidget *templatesPage)
{
    if (auto *p = qobject_cast<PageTemplates *>(templatesPage))
        p->FillTemplates();
}

void ComposerPages::fillMiceListBoxes(QWidget *useMiscPage)
{
    if (auto *p = qobject_cast<PageUseMisc *>(useMiscPage))
        p->FillMiceListBoxes();
}

// RateBox selects Text1[3]; any other field value selects Text1[4].
QLineEdit *ComposerPages::useMiscBox(QWidget *useMiscPage, UseMiscField field)
{
    auto *p = qobject_cast<PageUseMisc *>(useMiscPage);
    return p ? p->Text1[field == RateBox ? 3 : 4] : nullptr;
}

// Pairs with useMiscBox: RateBox selects Command2[0], any other field selects Command2[1].
QPushButton *ComposerPages::useMiscInsert(QWidget *useMiscPage, UseMiscField field)
{
    auto *p = qobject_cast<PageUseMisc *>(useMiscPage);
    return p ? p->Command2[field == RateBox ? 0 : 1] : nullptr;
}

// WhichLogicText runs before CurrentLogicLine is read, so the value returned is the one that call
// leaves in the field. A widget that is not a PageLogic gives 0.
int ComposerPages::currentLogicLine(QWidget *logicPage)
{
    auto *p = qobject_cast<PageLogic *>(logicPage);
    if (!p)
        return 0;
    p->WhichLogicText();
    return p->CurrentLogicLine;
}

void ComposerPages::makeDefault(QPushButton *button)
{
    PageSupport::makeDefault(button);
}

// If either pointer is null, nothing is wired. The FocusDefaults object is created with new and
// takes text1_8 as its argument; this function keeps no pointer to it.
void ComposerPages::wireSpacesBox(QLineEdit *text1_8, QPushButton *command7_1)
{
    if (!text1_8 || !command7_1)
        return;
    auto *focus = new PageSupport::FocusDefaults(text1_8);
    focus->addSelectingAll(text1_8, command7_1);
}
