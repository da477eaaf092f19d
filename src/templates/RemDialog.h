// The remark dialog: asks for the one-line text of a Rem statement and the "Add carriage return"
// option, and hands the text back in app().dialogs.DialogText (the text and one blank; "" for
// Cancel; untouched by the close box). Modal; each opening starts with an empty box.
#pragma once
#include "frame/ToolDialog.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

class SingleTextForm : public ToolDialog {
    Q_OBJECT
public:
    SingleTextForm();
    ~SingleTextForm() override;

    QLineEdit *RichTextBox1 = nullptr;
    QCheckBox *CheckAddCR = nullptr;
    QPushButton *Command1 = nullptr; // OK
    QPushButton *Command2 = nullptr; // Cancel

    void SaveCRthang();
    void Form_Load();
    void Form_Activate();
    void Command1_Click();
    void Command2_Click();

protected:
    void activated() override { Form_Activate(); }
    bool eventFilter(QObject *watched, QEvent *event) override;
};
