#include "preferences/frmTip.h"

#include "app/AppState.h"
#include "app/ErrorTraceLog.h"
#include "platform/ProgramFolder.h"
#include "preferences/rules/TipRules.h"
#include "settings/Settings.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRandomGenerator>
#include <QVBoxLayout>

frmTip::frmTip(QWidget *parent) : ToolDialog(parent)
{
    setObjectName(QStringLiteral("frmTip"));
    setWindowTitle(QStringLiteral("Tip of the Day"));

    auto *panel = new QFrame(this);
    panel->setAutoFillBackground(true);
    QPalette white = panel->palette();
    white.setColor(QPalette::Window, Qt::white);
    panel->setPalette(white);
    panel->setFrameShape(QFrame::StyledPanel);
    auto *heading = new QLabel(QStringLiteral("Did you know..."), panel);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    lblTipText = new QLabel(panel);
    lblTipText->setObjectName(QStringLiteral("lblTipText"));
    lblTipText->setTextFormat(Qt::PlainText); // tips are text, never markup
    lblTipText->setWordWrap(true);
    lblTipText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The frame is fixed: the tip wraps within this width and the height follows a long tip.
    lblTipText->setFixedWidth(280);
    lblTipText->setMinimumHeight(110);
    auto *panelColumn = new QVBoxLayout(panel);
    panelColumn->addWidget(heading);
    panelColumn->addWidget(lblTipText, 1);

    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    cmdNextTip = new QPushButton(QStringLiteral("&Next Tip"), this);
    cmdNextTip->setObjectName(QStringLiteral("cmdNextTip"));
    chkLoadTipsAtStartup = new QCheckBox(QStringLiteral("&Show Tips at Startup"), this);
    chkLoadTipsAtStartup->setObjectName(QStringLiteral("chkLoadTipsAtStartup"));

    auto *buttons = new QVBoxLayout;
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdNextTip);
    buttons->addStretch();
    auto *top = new QHBoxLayout;
    top->addWidget(panel, 1);
    top->addLayout(buttons);
    auto *column = new QVBoxLayout(this);
    column->addLayout(top);
    column->addWidget(chkLoadTipsAtStartup);

    connect(cmdOK, &QPushButton::clicked, this, &frmTip::cmdOK_Click);
    connect(cmdNextTip, &QPushButton::clicked, this, [this] { DoNextTip(); });
}

void frmTip::Form_Load()
{
    chkLoadTipsAtStartup->setChecked(true);
    Trapped(QStringLiteral("TIPS Form_Load"), [&] { LoadTips(ProgramFolder::file(QStringLiteral("Tips.txt"))); });
    Trapped(QStringLiteral("TIPS Form_Load"), [&] { DisplayCurrentTip(); });
}

bool frmTip::LoadTips(const QString &path)
{
    if (!TipRules::loadTipLines(path, &TipLines))
        return false;
    DoNextTip();
    return true;
}

void frmTip::DoNextTip()
{
    const double r = Random ? Random() : QRandomGenerator::global()->generateDouble();
    ShownTipNumber = TipRules::pickTip(int(TipLines.size()), r);
    DisplayCurrentTip();
}

void frmTip::DisplayCurrentTip()
{
    if (ShownTipNumber >= 1 && ShownTipNumber <= TipLines.size())
        lblTipText->setText(TipLines[ShownTipNumber - 1]);
}

void frmTip::cmdOK_Click()
{
    AppState &a = app();
    a.options.ShowTips = chkLoadTipsAtStartup->isChecked() ? 1 : 0;
    // A failed write is recorded and shown by the settings store.
    if (!Settings::write(SettingsKeys::ShowTips, a.options.ShowTips))
        RecordError(QStringLiteral("TIPS cmdOK_Click"), ErrNo::FileAccess, Settings::lastError());
    finish(QDialog::Accepted);
}

void frmTip::keyPressEvent(QKeyEvent *event)
{
    // Esc stores the check box as OK does; the close box stores nothing.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        cmdOK_Click();
        return;
    }
    ToolDialog::keyPressEvent(event);
}
