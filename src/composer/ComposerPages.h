// The Composer's statement pages (tabs 1 to 7 of SSTab1: range, antenna, throttle, axes, USE and
// miscellaneous, templates, logic) and its copy of the macro list (the "Macros" frame of tab 0).
// The Composer window places them; each page wires its own controls to its plain builders.
#pragma once

class InsertOptions;
class QWidget;

namespace ComposerPages {
// The page of tab `tab` (1 to 7), made as a child of parent; nullptr for any other tab.
QWidget *create(int tab, InsertOptions *composer, QWidget *parent);
// The tab's page has just been selected in SSTab1: inner tab controls back to their first page,
// the default button and the focus as the tab's rules give them.
void activated(int tab, QWidget *page);
// The macro list of the "Macros" frame on tab 0.
QWidget *createMacroList(InsertOptions *composer, QWidget *parent);
// A picture click that opens the axes tab chooses the axis first (0 JSX, 1 JSY, 2 RDDR).
void chooseAxis(QWidget *axesPage, int axis);
}
