// The title dialog: collects the file name, game, author, date, hardware and comments of a
// programming file and puts them as a title block at the very start of the Editor's selected
// document. The Editor's Title command opens it modal; the wizards and the quick macro tool open
// it modeless (request page 1). One dialog at a time; every opening after an unload starts afresh.
// unload() is Cancel: a changed name is saved, nothing inserted.
#pragma once
#include "frame/ToolDialog.h"

#include <QDate>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class RichTextBox;

class Title : public ToolDialog {
    Q_OBJECT
public:
    Title();
    ~Title() override;

    // Today's date; tests replace it.
    static std::function<QDate()> &clock();

    QLineEdit *Text1 = nullptr; // file name
    QLineEdit *Text2 = nullptr; // the game it's for
    QLineEdit *Text3 = nullptr; // your name
    QLineEdit *Text4 = nullptr; // last modified
    QLineEdit *Text5 = nullptr; // hardware supported
    RichTextBox *RichTextBox1 = nullptr; // comments
    QPushButton *Command1 = nullptr; // OK
    QPushButton *Command2 = nullptr; // Cancel

    void GetHardwareNames();
    QString GetCommentLine(int line) const;
    void GetPersonsName();
    void SaveThePersonsName();

    void Form_Load();
    void Form_Activate();
    void Form_Unload();
    void Command1_Click();
    void Command2_Click();

    QString hardwareText() const { return m_hardware; }

protected:
    bool showsModeless(const ToolRequest &request) const override { return request.page == 1; }
    void activated() override { Form_Activate(); }
    void unloading() override { Form_Unload(); }
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QString m_hardware;
    QString m_nameRead;
};
