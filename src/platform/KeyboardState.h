// The state of the lock keys (Caps Lock, Num Lock) and of the Insert key's overwrite toggle, for
// the status bar. Caps Lock and Num Lock are read from the X server through XKB where that is
// available; otherwise, and for the Insert toggle always, the state is tracked from the key events
// this program sees. Nothing here ever changes the desktop's lock state.
#pragma once
#include <QObject>
#include <QPointer>

class QKeyEvent;

class KeyboardState : public QObject {
    Q_OBJECT
public:
    static KeyboardState &instance();

    bool capsLock() const;
    bool numLock() const;
    bool insertToggled() const { return m_insert; } // the Insert key's toggle, off at start

    // Tests: false ignores the server and keeps the tracked state only.
    void setUseServer(bool use);
    // Tracks the lock keys from one key press this program saw.
    void trackKeyPress(const QKeyEvent &event);
    // Tests: the tracked state.
    void setTracked(bool caps, bool num, bool insert);

signals:
    void changed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    KeyboardState();
    bool lockState(bool caps) const;
    bool m_useServer = true;
    bool m_caps = false;
    bool m_num = false;
    bool m_insert = false;
    // The key press being delivered and the widget that had it last.
    const QKeyEvent *m_deliveredEvent = nullptr;
    QPointer<QObject> m_deliveredTo;
};
