#include "frame/PacedProgress.h"
#include <QProgressBar>
#include <algorithm>
#include <climits>

namespace {

// The bar's own setters repaint it synchronously; with updates off they only ask for a paint.
template <typename Change>
void withoutPainting(QProgressBar *bar, Change change)
{
    const bool enabled = bar->updatesEnabled();
    bar->setUpdatesEnabled(false);
    change();
    bar->setUpdatesEnabled(enabled);
}

} // namespace

PacedProgress::PacedProgress(QProgressBar *bar) : m_bar(bar) { m_clock.start(); }

void PacedProgress::showWhenSlow()
{
    m_showWhenDue = true;
    m_clock.restart();
}

void PacedProgress::showIfDue()
{
    if (m_showWhenDue && m_clock.elapsed() >= 30) {
        m_showWhenDue = false;
        if (m_bar)
            m_bar->setVisible(true);
    }
}

void PacedProgress::setRange(qint64 min, qint64 max)
{
    showIfDue();
    m_min = min;
    m_max = std::min<qint64>(max, INT_MAX);
    m_fresh = true;
    if (m_bar)
        withoutPainting(m_bar, [&] { m_bar->setRange(int(m_min), int(m_max)); });
}

bool PacedProgress::timeToLook(qint64 value)
{
    // Every 64th value, or once the value has moved by a 256th of the scale (at once on a short one).
    const qint64 step = std::max<qint64>(1, (m_max - m_min) / 256);
    if (++m_unlooked < 64 && value - m_lookedAt < step && m_lookedAt - value < step)
        return false;
    m_unlooked = 0;
    m_lookedAt = value;
    return true;
}

void PacedProgress::setValue(qint64 value)
{
    const bool look = timeToLook(value);
    if (look)
        showIfDue();
    if (!m_bar)
        return;
    value = std::clamp(value, m_min, m_max);
    const bool due = look && m_clock.elapsed() >= 30;
    if (value != m_min && !m_fresh && !due)
        return;
    if (m_bar->value() == value)
        return; // nothing moves: a new scale waits for its first value that does
    m_fresh = false;
    withoutPainting(m_bar, [&] { m_bar->setValue(int(value)); });
    if (due) {
        if (m_bar->isVisible())
            m_bar->repaint();
        m_clock.restart();
    }
}
