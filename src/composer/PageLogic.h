// The Composer's logic tab: 48 editable logic lines, one of them current, a toolbox that puts
// words, flags, hats, buttons, timing terms, comparisons and slash modifiers into the current line
// at its caret, insertion of the current line or all lines, and the collection of the joystick
// file's logical statements into the lines.
#pragma once
#include "composer/rules/LogicStatements.h"

#include <QWidget>
#include <array>

class QButtonGroup;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

class PageLogic : public QWidget {
    Q_OBJECT
public:
    static constexpr int Yellow = 12648447; // the current line's back colour
    static constexpr int White = 16777215;

    explicit PageLogic(QWidget *parent = nullptr);

    void WhichLogicText();
    void FillLogicLists();
    void ColourFlagTextBack();
    void OptionFlag_Click(int Index);
    void RichTexFlag_GotFocus(int Index);
    void CMDCompare_Click(int Index);
    void CMDFlagInsert_Click(int Index);
    void CMDFlagSlash_Click(int Index);
    void Command13_Click(int Index);
    // SSTab1 has just shown this tab: the current line is found and gets the focus.
    void activated();
    // The delay and repeat boxes show the Composer's defaults.
    void showDefaultDelay(int value);
    void showDefaultRepeat(int value);

    int CurrentLogicLine = 0;
    std::array<QLineEdit *, Logic::LineCount> RichTexFlag{};
    std::array<QRadioButton *, Logic::LineCount> OptionFlag{};
    std::array<QComboBox *, 6> FlagList{};
    std::array<QLineEdit *, 6> TxtFlag{};
    std::array<QPushButton *, 3> Command13{};
    QTabWidget *SSTabFlags = nullptr;
    QTabWidget *SSTab7 = nullptr;

private:
    void AnalyseLogicStatements();
    void putToken(const QString &token);
    void setBack(int line, int colour);
    QButtonGroup *m_options = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
