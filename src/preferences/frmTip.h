// The "Tip of the Day" window: one random tip from Tips.txt in the program folder, "Next Tip", and
// whether tips show at start-up. Modal, made afresh for every showing.
#pragma once
#include "frame/ToolDialog.h"

#include <QStringList>

#include <functional>

class QCheckBox;
class QLabel;
class QPushButton;
class QScrollArea;

class frmTip : public ToolDialog {
    Q_OBJECT
public:
    explicit frmTip(QWidget *parent = nullptr);

    QLabel *lblTipText = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdNextTip = nullptr;
    QCheckBox *chkLoadTipsAtStartup = nullptr;

    QStringList TipLines;
    int ShownTipNumber = 0;

    bool LoadTips(const QString &path);
    void DisplayCurrentTip();
    void Form_Load();
    void cmdOK_Click();

    // The random numbers from 0 up to 1 that pick the tips; tests set their own.
    static inline std::function<double()> Random;

protected:
    void opening() override { Form_Load(); }
    void keyPressEvent(QKeyEvent *event) override;

private:
    void DoNextTip();
    // The tip's height: as tall as the tip, as far as the screen leaves room for the frame.
    void fitTipToScreen();

    static constexpr int TipWidth = 280;
    static constexpr int TipMinimumHeight = 110;
    QScrollArea *m_tipArea = nullptr;
};
