#include "composer/ComposerPages.h"

#include <QLabel>
#include <QWidget>

QWidget *ComposerPages::create(int tab, InsertOptions *, QWidget *parent)
{
    if (tab < 1 || tab > 7)
        return nullptr;
    return new QWidget(parent);
}

void ComposerPages::activated(int, QWidget *)
{
}

QWidget *ComposerPages::createMacroList(InsertOptions *, QWidget *parent)
{
    return new QWidget(parent);
}

void ComposerPages::chooseAxis(QWidget *, int)
{
}
