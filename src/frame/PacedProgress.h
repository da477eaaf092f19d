#pragma once
#include <QElapsedTimer>
#include <QtGlobal>

class QProgressBar;

// Moves the main window's progress bar during a long pass without letting it cost more than the pass.
// QProgressBar paints itself at once whenever its value or range moves; here the bar takes a new
// value only at a reset (the scale's minimum), as the first value that moves it on a new scale, or
// when about 30 ms of work have gone by since it last moved, and only then is it painted within the
// pass (no event loop runs to paint it otherwise).
class PacedProgress {
public:
    explicit PacedProgress(QProgressBar *bar);
    void setRange(qint64 min, qint64 max);
    void setValue(qint64 value);

private:
    QProgressBar *m_bar;
    qint64 m_min = 0;
    qint64 m_max = 0;
    bool m_fresh = false;
    QElapsedTimer m_clock;
};
