// The busy pointer while the program works without going back to the event loop (the settings
// file rewritten whole takes seconds at a long games list), and the normal pointer for a question
// asked meanwhile.
#pragma once
#include <QPointer>

class QAbstractButton;
class QFocusEvent;
class QWidget;

// While one lives the pointer shows the program busy. The window given is painted and put on the
// screen first: otherwise it shows what the menu or dialog that just closed left there.
class BusyPointer {
public:
    explicit BusyPointer(QWidget *window = nullptr);
    // For work done as the focus leaves a box: a click on a button takes the focus before the
    // button has the press, so the button is shown pressed meanwhile.
    BusyPointer(QWidget *window, const QFocusEvent *leaving);
    ~BusyPointer();
    BusyPointer(const BusyPointer &) = delete;
    BusyPointer &operator=(const BusyPointer &) = delete;

    // From now on every write of the settings file that waits for the disk shows the busy pointer.
    static void showWhileSettingsWrite();

private:
    QPointer<QAbstractButton> m_pressed;
};

// While one lives under a busy pointer, the pointer is the normal one: a message or question asked
// in the middle of the work waits for the user, who must see that the program answers.
class NormalPointer {
public:
    NormalPointer();
    ~NormalPointer();
    NormalPointer(const NormalPointer &) = delete;
    NormalPointer &operator=(const NormalPointer &) = delete;

private:
    bool m_set = false;
};
