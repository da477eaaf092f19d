// What the Composer's statement pages share: the window's default button, the five "Add carriage
// return when inserting" boxes, the focus rules that move the default button, insertion into the
// Editor's selected document, and plain-text tooltips.
#pragma once
#include "documents/InsertPieces.h"

#include <QHash>
#include <QObject>
#include <QString>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace PageSupport {
// Makes button the default button of its window (the one Enter presses), the others not.
void makeDefault(QPushButton *button);

// CheckMultiAddCR(index) for one page: shows app().options.CompTabsAddCr; a click stores its
// value there and every box of the window shows it.
QCheckBox *addCrBox(int index, QWidget *parent);
// Every CheckMultiAddCR box of the window shows CompTabsAddCr (0, 1, or 2 greyed; any other value
// leaves a box as it is).
void showAddCr(QWidget *window);
void showCheckValue(QCheckBox *box, int value);

// A one-line box (a plain-text line edit) and a field caption of the Label2 array.
QLineEdit *lineBox(const QString &name, QWidget *parent, const QString &text = {});
QLabel *fieldLabel(int index, const QString &caption, QWidget *parent);
QPushButton *button(const QString &name, const QString &caption, QWidget *parent);

// The pieces into the Editor's selected document as one program-made insertion.
void insert(const Documents::InsertPieces &pieces);

// A tooltip that shows text exactly, never as markup.
void setPlainToolTip(QWidget *widget, const QString &text);
QString plainToolTip(const QString &text);

// Boxes that make a button the default when they receive the focus.
class FocusDefaults : public QObject {
public:
    using QObject::QObject;
    void add(QWidget *box, QPushButton *button);
    // A box whose whole text is selected first.
    void addSelectingAll(QLineEdit *box, QPushButton *button);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QHash<QObject *, QPushButton *> m_buttons;
    QHash<QObject *, bool> m_selectAll;
};
}
