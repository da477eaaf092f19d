// How the Preferences window and its pages make their controls: named for the tests, with their
// tool tips, buttons that never take Enter for themselves, labels that show text as it is.
#pragma once
#include <QAbstractItemView>
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace PrefsControls {

inline QLineEdit *lineEdit(const QString &name, const QString &tip = {})
{
    auto *e = new QLineEdit;
    e->setObjectName(name);
    e->setToolTip(tip);
    return e;
}

inline QPushButton *button(const QString &name, const QString &caption, const QString &tip = {})
{
    auto *b = new QPushButton(caption);
    b->setObjectName(name);
    b->setToolTip(tip);
    b->setAutoDefault(false);
    return b;
}

inline QCheckBox *checkBox(const QString &name, const QString &caption, const QString &tip = {})
{
    auto *c = new QCheckBox(caption);
    c->setObjectName(name);
    c->setToolTip(tip);
    return c;
}

inline QListWidget *listBox(const QString &name, const QString &tip)
{
    auto *l = new QListWidget;
    l->setObjectName(name);
    l->setToolTip(tip);
    l->setSelectionMode(QAbstractItemView::SingleSelection);
    return l;
}

inline QLabel *plainLabel(const QString &text)
{
    auto *l = new QLabel(text);
    l->setTextFormat(Qt::PlainText);
    return l;
}

// A row of a grid: the label, its box and, where the box has one, its button.
inline void addRow(QGridLayout *grid, int row, QLabel *label, QWidget *box, QWidget *browse = nullptr)
{
    grid->addWidget(label, row, 0);
    grid->addWidget(box, row, 1);
    if (browse)
        grid->addWidget(browse, row, 2);
}

inline void addRow(QGridLayout *grid, int row, const QString &label, QWidget *box, QWidget *browse = nullptr)
{
    addRow(grid, row, plainLabel(label), box, browse);
}

} // namespace PrefsControls
