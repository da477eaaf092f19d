// The timers of the key tester and the joystick plot. In tests they run by hand: start() and
// stop() only switch them, and fire() makes one tick, so no test waits for or depends on the clock.
#pragma once
#include <QObject>

class QTimer;

class KeyTestTimer : public QObject {
    Q_OBJECT
public:
    explicit KeyTestTimer(int intervalMs, QObject *parent = nullptr);

    void setInterval(int ms);
    int interval() const { return m_interval; }
    void start();
    void stop();
    void setEnabled(bool on) { on ? start() : stop(); }
    bool isActive() const { return m_active; }

    // Tests: one tick, as the interval running out would give it (nothing while switched off).
    void fire();
    // Tests: timers made from now on run by hand (true) or on Qt's timers (false).
    static void setManual(bool manual);
    static bool manual();

signals:
    void timeout();

private:
    QTimer *m_timer = nullptr; // nullptr while manual
    int m_interval = 0;
    bool m_active = false;
};
