#include "preferences/frmTip.h"

#include "app/AppState.h"
#include "app/ErrorTraceLog.h"
#include "frame/ProgramPictures.h"
#include "platform/ProgramFolder.h"
#include "preferences/rules/TipRules.h"
#include "settings/Settings.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLayout>
#include <QLabel>
#include <QPushButton>
#include <QRandomGenerator>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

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
    // The frame is fixed: the tip wraps within this width and the height follows a long tip as
    // far as the screen allows; beyond that the tip scrolls.
    m_tipArea = new QScrollArea(panel);
    m_tipArea->setObjectName(QStringLiteral("TipScroller"));
    m_tipArea->setFrameShape(QFrame::NoFrame);
    m_tipArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_tipArea->setWidgetResizable(true);
    m_tipArea->viewport()->setAutoFillBackground(false);
    lblTipText = new QLabel(m_tipArea);
    lblTipText->setObjectName(QStringLiteral("lblTipText"));
    lblTipText->setTextFormat(Qt::PlainText); // tips are text, never markup
    lblTipText->setWordWrap(true);
    lblTipText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblTipText->setFixedWidth(TipWidth);
    m_tipArea->setWidget(lblTipText);
    // Room for the scroll bar whether it shows or not, so the width never changes.
    m_tipArea->setFixedWidth(TipWidth + m_tipArea->verticalScrollBar()->sizeHint().width());
    m_tipArea->setFixedHeight(TipMinimumHeight);
    // The light bulb stands at the panel's top left, beside the heading and the tip.
    auto *picture = new QLabel(panel);
    picture->setObjectName(QStringLiteral("TipPicture"));
    picture->setPixmap(ProgramPictures::lightBulb());
    picture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto *panelColumn = new QVBoxLayout;
    panelColumn->addWidget(heading);
    panelColumn->addWidget(m_tipArea, 1);
    auto *panelRow = new QHBoxLayout(panel);
    panelRow->addWidget(picture, 0, Qt::AlignTop);
    panelRow->addLayout(panelColumn, 1);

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
    Trapped(QStringLiteral("TIPS Form_Load"), [&] { LoadTips(ProgramFolder::shippedFile(QStringLiteral("Tips.txt"))); });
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
    if (ShownTipNumber >= 1 && ShownTipNumber <= TipLines.size()) {
        lblTipText->setText(TipLines[ShownTipNumber - 1]);
        fitTipToScreen();
    }
}

void frmTip::fitTipToScreen()
{
    const QScreen *shownOn = screen();
    if (!shownOn)
        return;
    const QRect area = shownOn->availableGeometry();
    // What the frame needs besides the tip: the heading, the check box, the margins and the title
    // bar.
    const int titleBar = isVisible() ? frameGeometry().height() - height()
                                     : style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this);
    const int besides = sizeHint().height() - m_tipArea->minimumHeight() + titleBar;
    const int wanted = std::max(TipMinimumHeight, lblTipText->heightForWidth(TipWidth));
    m_tipArea->setFixedHeight(std::max(TipMinimumHeight, std::min(wanted, area.height() - besides)));
    m_tipArea->verticalScrollBar()->setValue(0);
    // A widget of fixed size tells no layout that it changed: the layouts around it, and the size
    // the dialog is placed by when it is shown, are brought up to date here.
    for (QLayout *l : findChildren<QLayout *>())
        l->invalidate();
    m_tipArea->parentWidget()->updateGeometry();
    layout()->activate();
    if (!isVisible())
        return;
    // A taller tip after "Next Tip" must not push the frame's foot off the screen.
    QRect frame = frameGeometry();
    if (frame.bottom() > area.bottom())
        frame.moveBottom(area.bottom());
    if (frame.top() < area.top())
        frame.moveTop(area.top());
    if (frame.topLeft() != frameGeometry().topLeft())
        move(frame.topLeft());
}

void frmTip::cmdOK_Click()
{
    AppState &a = app();
    a.options.ShowTips = chkLoadTipsAtStartup->isChecked() ? 1 : 0;
    // A failed write is recorded and shown by the settings store.
    if (!Settings::write(SettingsKeys::ShowTips, a.options.ShowTips))
        RecordError(QStringLiteral("TIPS cmdOK_Click"), ErrNo::FileAccess, Settings::lastError(),
                    Settings::lastSystemError());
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
