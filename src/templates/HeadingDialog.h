// The heading dialog: asks for a macro heading, picked from the heading catalogue or typed, and
// returns it in app().dialogs.DialogText ("" for Cancel, untouched by the close box). Modal; the
// Editor's Heading command writes the block. Esc does not close it; Enter is OK.
#pragma once
#include "frame/ToolDialog.h"

class QComboBox;
class QLabel;
class QPushButton;

class Heading : public ToolDialog {
    Q_OBJECT
public:
    Heading();
    ~Heading() override;

    QLabel *Label1 = nullptr;
    QComboBox *Combo1 = nullptr;
    QPushButton *Command1_0 = nullptr; // OK
    QPushButton *Command1_1 = nullptr; // Cancel

    void Form_Load();
    void Form_Activate();
    void Command1_Click(int Index);

protected:
    void activated() override { Form_Activate(); }
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FillHeadingList();
};
