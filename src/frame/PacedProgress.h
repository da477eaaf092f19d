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
    // Shows the bar only once the work has lasted long enough for it to be painted: showing it makes
    // room for it in the window, which resizes and repaints what is beside it, and a short pass would
    // hide it again before it was ever drawn.
    void showWhenSlow();

private:
    void showIfDue();
    // Whether to read the clock for this value: a pass reports every match, and reading the clock
    // each time costs more than the match.
    bool timeToLook(qint64 value);

    QProgressBar *m_bar;
    qint64 m_min = 0;
    qint64 m_max = 0;
    bool m_fresh = false;
    bool m_showWhenDue = false;
    int m_unlooked = 0;      // values since the clock was last read
    qint64 m_lookedAt = 0;   // the value it was read at
    QElapsedTimer m_clock;
};
