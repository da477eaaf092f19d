// The game details dialog: the name, program, working folder and joystick file of a new game for
// the Games menu. OK hands them over in app().dialogs (IsGameAdded, GameToAdd); the caller adds
// the game. Created afresh for every use.
#pragma once
#include "app/ToolWindows.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;

class EnterGameName : public QDialog, public ToolWindow {
    Q_OBJECT
public:
    explicit EnterGameName(QWidget *parent = nullptr);

    void open(const ToolRequest &request) override;
    void unload() override;

    QLineEdit *Text1 = nullptr, *Text2 = nullptr, *Text3 = nullptr, *Text4 = nullptr;
    QPushButton *Command1_0 = nullptr, *Command1_1 = nullptr, *Command2 = nullptr;
    QPushButton *Command5 = nullptr, *Command6 = nullptr;
    QPushButton *Command3 = nullptr, *Command4 = nullptr;
    QCheckBox *Check1 = nullptr;

    void Command1_Click(int index);
    void Command2_Click();
    void Command3_Click();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void updateOk(QLineEdit *changed);
};
