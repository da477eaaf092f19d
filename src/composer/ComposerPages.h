// The Composer's statement pages (tabs 1 to 7 of SSTab1: range, antenna, throttle, axes, USE and
// miscellaneous, templates, logic) and its copy of the macro list (the "Macros" frame of tab 0).
// The Composer window places them; each page wires its own controls to its plain builders.
//
// Options the pages show and set live in app().options (CompTabsAddCr, COMPaddCR,
// COMPMacrosTickedCopy, DefaultDLYvalue, DefaultRPTvalue); the window writes them at unload.
#pragma once

class InsertOptions;
class QPushButton;
class QLineEdit;
class QWidget;

namespace ComposerPages {
// The page of tab `tab` (1 to 7), made as a child of parent; nullptr for any other tab.
QWidget *create(int tab, InsertOptions *composer, QWidget *parent);
// The tab's page has just been selected in SSTab1: inner tab controls back to their first page,
// the default button and the focus as the tab's rules give them.
void activated(int tab, QWidget *page);
// The macro list of the "Macros" frame on tab 0. It copies the Editor's list when it is made.
QWidget *createMacroList(InsertOptions *composer, QWidget *parent);
// A picture click that opens the axes tab chooses the axis first (0 JSX, 1 JSY, 2 RDDR).
void chooseAxis(QWidget *axesPage, int axis);

// ---- Further calls of the window into its pages ----
// CopyMacroList: the window calls it at activation when IsMacroListChanged or
// COMPMacrosTickedCopy is 1 (the macro list widget of createMacroList).
void copyMacroList(QWidget *macroList);
// The macro list's "Add carriage return on insert" and "Refresh macro list on focus" boxes show
// app().options.COMPaddCR and COMPMacrosTickedCopy (after the window's settings read).
void showMacroListOptions(QWidget *macroList);
// Every "Add carriage return when inserting" box of the window shows app().options.CompTabsAddCr.
void showAddCr(QWidget *composerWindow);
// The logic tab's delay box shows DefaultDLYvalue (every activation), its repeat box
// DefaultRPTvalue (settings read).
void showDefaultDelay(QWidget *logicPage);
void showDefaultRepeat(QWidget *logicPage);
// The RATE and MDEF boxes of the use/misc page and the "Insert" button beside each.
enum UseMiscField { RateBox, MdefBox };
QLineEdit *useMiscBox(QWidget *useMiscPage, UseMiscField field);
QPushButton *useMiscInsert(QWidget *useMiscPage, UseMiscField field);
// FillTemplates of the templates page; FillMiceListBoxes of the use/misc page.
void fillTemplates(QWidget *templatesPage);
void fillMiceListBoxes(QWidget *useMiscPage);
// The logic tab's current line (CurrentLogicLine, after WhichLogicText), or 0.
int currentLogicLine(QWidget *logicPage);
// Makes button the default button of its window (the one Enter presses), the others not.
void makeDefault(QPushButton *button);
// The spaces box of tab 0 (Text1(8)): on receiving the focus its whole text is selected and the
// "Spaces" button becomes the default.
void wireSpacesBox(QLineEdit *text1_8, QPushButton *command7_1);
}
