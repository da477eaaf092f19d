// Shared set-up of the key tester and plot tests: timers run by hand, distinct statement colours,
// the lock keys tracked (never read from a desktop), and key events as X delivers them.
#pragma once
#include "app/AppState.h"
#include "keytools/rules/KeyTestTimer.h"
#include "platform/KeyboardState.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

class KeyToolsEnvironment {
public:
    KeyToolsEnvironment()
    {
        KeyTestTimer::setManual(true);
        m_colours = app().colours;
        ColourScheme &c = app().colours;
        c.BTNColour = 0x0000C0;      // dark red
        c.SlashColour = 0x00C000;    // green
        c.RAWColour = 0xC00000;      // blue
        c.MiscellaneousColour = 0x00C0C0;
        c.RemStatements = 0xC000C0;
        c.BackgroundColour = 0xF0F0FF;
        c.MacroBackgroundColour = 0xFFF0F0;
        KeyboardState::instance().setUseServer(false);
        KeyboardState::instance().setTracked(false, false, false);
    }
    ~KeyToolsEnvironment()
    {
        KeyTestTimer::setManual(false);
        app().colours = m_colours;
        KeyboardState::instance().setTracked(false, false, false);
        KeyboardState::instance().setUseServer(true);
    }

private:
    ColourScheme m_colours;
};

// One key event as X reports it: the modifiers are those held before the event.
inline void sendKey(QWidget *to, QEvent::Type type, int key, Qt::KeyboardModifiers held = Qt::NoModifier,
                    const QString &text = {}, quint32 scan = 0, bool autoRepeat = false)
{
    QKeyEvent event(type, key, held, scan, 0, 0, text, autoRepeat);
    QApplication::sendEvent(to, &event);
}
inline void press(QWidget *to, int key, Qt::KeyboardModifiers held = Qt::NoModifier, const QString &text = {})
{
    sendKey(to, QEvent::KeyPress, key, held, text);
}
inline void release(QWidget *to, int key, Qt::KeyboardModifiers held = Qt::NoModifier, const QString &text = {})
{
    sendKey(to, QEvent::KeyRelease, key, held, text);
}
inline void click(QWidget *to, int key, Qt::KeyboardModifiers held = Qt::NoModifier, const QString &text = {})
{
    press(to, key, held, text);
    release(to, key, held, text);
}
