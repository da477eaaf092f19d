// The favourite name dialog: shows the current joystick and macro files and takes the name under
// which they are added to the favourites. The name comes back in app().dialogs.FavNameToAdd, empty
// when nothing is to be added. Created afresh for every use.
#pragma once
#include "app/ToolWindows.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

class EnterFavouritename : public QDialog, public ToolWindow {
    Q_OBJECT
public:
    explicit EnterFavouritename(QWidget *parent = nullptr);

    // request.text: the proposed name.
    void open(const ToolRequest &request) override;
    void unload() override;

    QLineEdit *Text1 = nullptr;
    QLabel *JoystickFileLabel = nullptr, *MacroFileLabel = nullptr;
    QPushButton *Command1 = nullptr; // OK
    QPushButton *Command2 = nullptr; // Cancel

    void Command1_Click();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;
};
