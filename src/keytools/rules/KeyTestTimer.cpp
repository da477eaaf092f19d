/*
 * Wraps an optional QTimer whose ticks go through fire(), so a real tick and a manual one both
 * pass the m_active check before timeout is emitted.
 */
#include "keytools/rules/KeyTestTimer.h"

#include <QTimer>

namespace {
bool s_manual = false;
}

KeyTestTimer::KeyTestTimer(int intervalMs, QObject *parent) : QObject(parent), m_interval(intervalMs)
{
    // The manual flag is read only here, so setManual changes timers made afterwards and not those
    // that exist already.
    if (!s_manual) {
        m_timer = new QTimer(this);
        m_timer->setTimerType(Qt::PreciseTimer);
        m_timer->setInterval(intervalMs);
        connect(m_timer, &QTimer::timeout, this, &KeyTestTimer::fire);
    }
}

void KeyTestTimer::setInterval(int ms)
{
    m_interval = ms;
    if (m_timer)
        m_timer->setInterval(ms);
}

void KeyTestTimer::start()
{
    m_active = true;
    if (m_timer)
        m_timer->start();
}

void KeyTestTimer::stop()
{
    m_active = false;
    if (m_timer)
        m_timer->stop();
}

void KeyTestTimer::fire()
{
    if (m_active)
        emit timeout();
}

void KeyTestTimer::setManual(bool manual)
{
    s_manual = manual;
}

bool KeyTestTimer::manual()
{
    return s_manual;
}
