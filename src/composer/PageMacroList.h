// The Composer's copy of the Editor's macro list (the "Macros" frame of its first tab): the heading
// box and list boxes with their ticks, inserting a macro's name into the joystick file by double
// click, pop-up menu or drag and drop, and finding or editing a macro from it.
#pragma once
#include <QList>
#include <QPoint>
#include <QWidget>

class QAction;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QListWidget;
class QMenu;

class PageMacroList : public QWidget {
    Q_OBJECT
public:
    explicit PageMacroList(QWidget *parent = nullptr);

    // Replaces the copy with the Editor's heading box and list boxes, ticks included, chooses
    // "All" and clears IsMacroListChanged.
    void CopyMacroList();
    void ClearAllForNewMacroFile();
    void Combo1_Click();
    void List1_DblClick(int Index);
    // Button 1 left, 2 right; Shift 1 Shift, 2 Ctrl, 4 Alt (added). at: the point in the box.
    void List1_MouseDown(int Index, int Button, int Shift, QPoint at = {});
    void List1_MouseMove(int Index, int Button, int Shift, QPoint at = {});
    void List1_OLEStartDrag(int Index);
    // The text a drag from List1(Index) carries: a blank, the current entry and a blank.
    QString dragText(int Index);
    void mnuRHListInsert_Click();
    void mnuFindInJoyFile_Click();
    void mnuRHListEdit_Click();
    // The two option boxes show app().options.COMPaddCR and COMPMacrosTickedCopy.
    void showOptions();

    QComboBox *Combo1 = nullptr;
    QList<QListWidget *> List1;
    QCheckBox *CheckAddCR = nullptr;
    QCheckBox *CheckCopyTicks = nullptr;
    QMenu *mnuRHList = nullptr;
    QAction *mnuRHListInsert = nullptr, *mnuFindInJoyFile = nullptr, *mnuRHListEdit = nullptr;
    int ClickedListIndex = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QListWidget *addList1Box();
    QListWidget *box(int Index) const;
    QString currentEntry(int Index) const;
    void pick(int Index, int Button, int Shift);
    QGridLayout *m_stack = nullptr;
    QWidget *m_lists = nullptr;
    int m_dragIndex = -1;
    QPoint m_dragFrom;
};
