/*
 * A clickable label whose on or off state is its stored back colour; setOn and clicks repaint its
 * background from it.
 */
#include "frame/ToggleLabel.h"

#include "platform/WinUnits.h"

#include <QMouseEvent>
#include <QPalette>

ToggleLabel::ToggleLabel(const QString &caption, QWidget *parent) : QLabel(caption, parent)
{
    setFrameShape(QFrame::Box);
    setFrameShadow(QFrame::Plain);
    setLineWidth(1);
    setAlignment(Qt::AlignCenter);
    setAutoFillBackground(true);
    // Paints the off colour at once, since m_backColour starts at -1.
    paintState();
}

void ToggleLabel::setOn(bool on)
{
    m_backColour = on ? OnColour : -1;
    paintState();
}

void ToggleLabel::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !isEnabled())
        return;
    // The state flips before clicked() fires, so handlers see the new state.
    if (m_flips)
        setOn(!isOn());
    emit clicked();
}

void ToggleLabel::paintState()
{
    QPalette p = palette();
    p.setColor(QPalette::Window, isOn() ? WinUnits::toQColor(OnColour) : QPalette().color(QPalette::Button));
    setPalette(p);
}
