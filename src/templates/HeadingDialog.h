// The heading dialog: asks for a macro heading, picked from the heading catalogue or typed, and
// returns it in app().dialogs.DialogText ("" for Cancel, untouched by the close box). Modal; the
// Editor's Heading command writes the block. Esc does not close it; Enter is OK.
#pragma once
#include "app/ToolWindows.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;

class Heading : public QDialog, public ToolWindow {
    Q_OBJECT
public:
    Heading();
    ~Heading() override;

    void open(const ToolRequest &request) override;
    void unload() override;

    QLabel *Label1 = nullptr;
    QComboBox *Combo1 = nullptr;
    QPushButton *Command1_0 = nullptr; // OK
    QPushButton *Command1_1 = nullptr; // Cancel

    void Form_Load();
    void Form_Activate();
    void Command1_Click(int Index);

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void FillHeadingList();
    void finish(int result);
    bool m_modal = false;
    bool m_unloaded = false;
};
