/*
 * A modal one-line text dialog with a carriage-return check box, which is set from
 * options.AddCRtoREM when the dialog is constructed. OK returns the typed text with one blank
 * appended, and Cancel returns an empty text. Both buttons store the check box in the option and
 * write that key to the settings file at once, so the choice is kept even on Cancel. The field
 * selects all its text each time it gains focus.
 */
#include "templates/RemDialog.h"

#include "app/AppState.h"
#include "settings/Settings.h"

#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

SingleTextForm::SingleTextForm()
{
    setObjectName(QStringLiteral("SingleTextForm"));
    setWindowTitle(QStringLiteral("  Enter your text ... today ..."));
    RichTextBox1 = new QLineEdit(this);
    RichTextBox1->setObjectName(QStringLiteral("RichTextBox1"));
    RichTextBox1->setMinimumWidth(360);
    // The filter lets eventFilter select the field's whole text on focus-in.
    RichTextBox1->installEventFilter(this);
    CheckAddCR = new QCheckBox(QStringLiteral("Add carriage return"), this);
    CheckAddCR->setObjectName(QStringLiteral("CheckAddCR"));
    CheckAddCR->setToolTip(QStringLiteral("Note: This is ignored by Tarvo"));
    Command2 = makeCancelButton(this, QStringLiteral("Command2"));
    Command1 = makeOkButton(this, QStringLiteral("Command1"));
    auto *row = new QHBoxLayout;
    row->addWidget(CheckAddCR);
    row->addStretch();
    row->addWidget(Command2);
    row->addWidget(Command1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(RichTextBox1);
    layout->addLayout(row);
    connect(Command1, &QPushButton::clicked, this, &SingleTextForm::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &SingleTextForm::Command2_Click);
    Form_Load();
}

SingleTextForm::~SingleTextForm() = default;

void SingleTextForm::SaveCRthang()
{
    // Only this one key is written here, not the whole option set.
    Settings::write(SettingsKeys::AddCRtoREM, app().options.AddCRtoREM);
}

void SingleTextForm::Form_Load()
{
    CheckAddCR->setChecked(app().options.AddCRtoREM != 0);
}

void SingleTextForm::Form_Activate()
{
    RichTextBox1->setFocus();
    RichTextBox1->selectAll();
}

void SingleTextForm::Command1_Click()
{
    // An OK result therefore always ends in a blank: an empty field gives " ", while Cancel gives
    // "". This lets a caller tell an empty OK from a Cancel.
    app().dialogs.DialogText = RichTextBox1->text() + u' ';
    app().options.AddCRtoREM = CheckAddCR->isChecked() ? 1 : 0;
    SaveCRthang();
    finish(QDialog::Accepted);
}

void SingleTextForm::Command2_Click()
{
    app().dialogs.DialogText.clear();
    // Cancel keeps the check box's state too, so the option changes whichever button closes the
    // dialog.
    app().options.AddCRtoREM = CheckAddCR->isChecked() ? 1 : 0;
    SaveCRthang();
    finish(QDialog::Rejected);
}

bool SingleTextForm::eventFilter(QObject *watched, QEvent *e)
{
    if (watched == RichTextBox1 && e->type() == QEvent::FocusIn)
        RichTextBox1->selectAll();
    return QDialog::eventFilter(watched, e);
}
