#include "frame/StatusBar.h"

#include "platform/KeyboardState.h"

#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QPixmap>
#include <QTime>
#include <QTimer>

#include <algorithm>

namespace {
struct PanelInfo {
    const char *text;
    const char *tip;
    int width; // wanted, in pixels
};
// Panel 8's initial text differs from what the Editor writes there later ("No macro file
// analysed"); both are the system's own.
const PanelInfo kPanels[MumStatusBar::PanelCount] = {
    {"Welcome!", "", 160},
    {"", "Currently active file saved state", 24},
    {"Line no:", "Current insertion point in the joystick file", 90},
    {"CAPS", "State of the Caps Lock key", 44},
    {"INS", "State of the Insert key", 36},
    {"NUM", "State of the Num Lock key", 44},
    {"", "The current time", 64},
    {"No macrofile analysed", "The macros in the macros list are from this file", 180},
};

// A panel wants its own width (panels 2 to 8 their text's, when longer) but gives way when the
// main window is narrower than all panels together, so that the panels never decide how narrow the
// window may be. Panel 1, the messages, gives way first but keeps a little room, down to which
// the others give way to nothing.
class Panel : public QLabel {
public:
    Panel(const QString &text, int width, bool messages, QWidget *parent)
        : QLabel(text, parent), m_width(width), m_messages(messages)
    {
    }
    QSize sizeHint() const override
    {
        const QSize hint = QLabel::sizeHint();
        return {m_messages ? m_width : std::max(hint.width(), m_width), hint.height()};
    }
    QSize minimumSizeHint() const override { return {m_messages ? 80 : 0, QLabel::minimumSizeHint().height()}; }

private:
    int m_width;
    bool m_messages;
};
}

MumStatusBar::MumStatusBar(QWidget *parent) : QStatusBar(parent)
{
    setObjectName(QStringLiteral("StatusBar"));
    setSizeGripEnabled(true);
    for (int i = 0; i < PanelCount; ++i) {
        auto *label = new Panel(QString::fromLatin1(kPanels[i].text), kPanels[i].width, i == 0, this);
        label->setObjectName(QStringLiteral("Panel%1").arg(i + 1));
        label->setToolTip(QString::fromLatin1(kPanels[i].tip));
        label->setFrameShape(QFrame::StyledPanel);
        label->setFrameShadow(QFrame::Sunken);
        label->setTextFormat(Qt::PlainText);
        // A long message or file name is cut and never widens the window. Panel 1 takes the room
        // the others leave.
        if (i == 0)
            label->setSizePolicy(QSizePolicy::Expanding, label->sizePolicy().verticalPolicy());
        if (i >= 3 && i <= 6)
            label->setAlignment(Qt::AlignCenter);
        m_panels[i] = label;
        if (i == 0)
            addWidget(label, 1);
        else
            addPermanentWidget(label, 0);
    }
    m_clock = new QTimer(this);
    m_clock->setInterval(1000);
    connect(m_clock, &QTimer::timeout, this, &MumStatusBar::refreshSelfPanels);
    m_clock->start();
    connect(&KeyboardState::instance(), &KeyboardState::changed, this, &MumStatusBar::refreshSelfPanels);
    refreshSelfPanels();
}

QLabel *MumStatusBar::panel(int n) const
{
    return n >= 1 && n <= PanelCount ? m_panels[n - 1] : nullptr;
}

void MumStatusBar::setPanelText(int n, const QString &text)
{
    if (QLabel *p = panel(n))
        p->setText(text);
}

QString MumStatusBar::panelText(int n) const
{
    const QLabel *p = panel(n);
    return p ? p->text() : QString();
}

void MumStatusBar::setPanelToolTip(int n, const QString &tip)
{
    if (QLabel *p = panel(n); p && p->toolTip() != tip)
        p->setToolTip(tip);
}

void MumStatusBar::setPanelEnabled(int n, bool enabled)
{
    if (QLabel *p = panel(n))
        p->setEnabled(enabled);
}

void MumStatusBar::setSavedPicture(int picture)
{
    // Called on every key: only a change of state is drawn.
    if (picture == m_savedPicture)
        return;
    m_savedPicture = picture;
    m_panels[1]->setPixmap(SavedStatusImages(picture));
}

QPixmap MumStatusBar::SavedStatusImages(int picture)
{
    // 1 new and untouched, 2 saved, 3 changed: a sheet, with a green tick or a red star.
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    if (picture < 1 || picture > 3)
        return pm;
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(90, 90, 90), 1));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(2.5, 1.5, 10, 13));
    if (picture == 2) {
        p.setPen(QPen(QColor(0, 140, 0), 2.2));
        p.drawPolyline(QPolygonF({QPointF(4.5, 8.5), QPointF(7, 11.5), QPointF(12.5, 4)}));
    } else if (picture == 3) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(210, 30, 30));
        p.drawEllipse(QPointF(11, 11), 4, 4);
    }
    return pm;
}

void MumStatusBar::refreshSelfPanels()
{
    const KeyboardState &keys = KeyboardState::instance();
    m_panels[3]->setEnabled(keys.capsLock());
    m_panels[4]->setEnabled(keys.insertToggled());
    m_panels[5]->setEnabled(keys.numLock());
    m_panels[6]->setText(QLocale::system().toString(QTime::currentTime(), QLocale::ShortFormat));
}
