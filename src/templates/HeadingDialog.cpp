/*
 * A modal dialog whose editable combo box is filled from the heading catalogue when the dialog is
 * constructed, with the first entry selected. OK copies the combo's current text, picked or typed,
 * into app().dialogs.DialogText, and Cancel empties it. Either button then ends the dialog through
 * finish, with Accepted or Rejected. Enter in the combo's text field is redirected to the OK
 * button.
 */
#include "templates/HeadingDialog.h"

#include "app/AppState.h"
#include "wizards/rules/HeadingCatalogue.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

Heading::Heading()
{
    setObjectName(QStringLiteral("Heading"));
    setWindowTitle(QStringLiteral(" Insert heading"));
    Label1 = new QLabel(QStringLiteral("Select a heading or type a new one"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Combo1 = new QComboBox(this);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->setEditable(true);
    Combo1->setInsertPolicy(QComboBox::NoInsert); // a typed heading is not added to the list
    Combo1->setMinimumWidth(240);
    // The filter sits on the combo's line edit, not on the combo, so eventFilter sees Enter before
    // the combo acts on it.
    Combo1->lineEdit()->installEventFilter(this);
    Command1_0 = makeOkButton(this, QStringLiteral("Command1_0"));
    Command1_1 = makeCancelButton(this, QStringLiteral("Command1_1"));
    auto *row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(Command1_0);
    row->addWidget(Command1_1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(Combo1);
    layout->addLayout(row);
    connect(Command1_0, &QPushButton::clicked, this, [this] { Command1_Click(0); });
    connect(Command1_1, &QPushButton::clicked, this, [this] { Command1_Click(1); });
    Form_Load();
}

Heading::~Heading() = default;

void Heading::FillHeadingList()
{
    // The catalogue is kept in the list's sorted order already.
    Combo1->addItems(HeadingCatalogue::entries());
    // Index 0 shows the first catalogue entry in the edit field, so OK without typing returns that
    // heading.
    Combo1->setCurrentIndex(0);
}

void Heading::Form_Load()
{
    FillHeadingList();
}

void Heading::Form_Activate()
{
    Combo1->setFocus();
}

void Heading::Command1_Click(int Index)
{
    if (Index == 0)
        app().dialogs.DialogText = Combo1->currentText();
    else
        app().dialogs.DialogText.clear();
    finish(Index == 0 ? QDialog::Accepted : QDialog::Rejected);
}

bool Heading::eventFilter(QObject *watched, QEvent *e)
{
    // Enter in the text field is OK (the combo box would take it for itself otherwise).
    if (e->type() == QEvent::KeyPress && watched == Combo1->lineEdit()) {
        const int key = static_cast<QKeyEvent *>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // click() emits the same clicked signal as a mouse press, so Enter takes the OK path
            // in Command1_Click. Returning true keeps the key from reaching the combo.
            Command1_0->click();
            return true;
        }
    }
    return QDialog::eventFilter(watched, e);
}
