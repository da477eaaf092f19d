// The macro entry shared by the macro-file wizard (page 12) and the quick macro tool ("Create
// macro" tab): a macro's name and the keys it generates, the preview of the definition line, and
// the "Clear text", Tarvo and "Insert into macro file" buttons. Insert writes the line into the
// Editor's macro file at its caret, whichever tab is selected, as typing would.
#pragma once
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

class MacroEntryPanel : public QWidget {
    Q_OBJECT
public:
    explicit MacroEntryPanel(QWidget *parent = nullptr);

    QLineEdit *Text1_0 = nullptr;   // name of macro
    QLineEdit *Text1_1 = nullptr;   // keys it generates (Tarvo writes here while the window is visible)
    QLabel *Label1_38 = nullptr;    // the preview
    QPushButton *Command1_5 = nullptr; // "Clear text"
    QPushButton *Command1_6 = nullptr; // Tarvo
    QPushButton *Command1_4 = nullptr; // "Insert into macro file"

    void Text1_Change(int Index);
    void insertIntoMacroFile(); // Command1(4)
    void clearText();           // Command1(5)

signals:
    // Command1(6): each window shows Tarvo its own way.
    void tarvoRequested();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
