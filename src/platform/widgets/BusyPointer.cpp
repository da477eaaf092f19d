#include "platform/widgets/BusyPointer.h"

#include "settings/Settings.h"

#include <QAbstractButton>
#include <QApplication>
#include <QBackingStore>
#include <QFocusEvent>
#include <QThread>
#include <QWidget>
#include <QWindow>

BusyPointer::BusyPointer(QWidget *window) : BusyPointer(window, nullptr) {}

BusyPointer::BusyPointer(QWidget *window, const QFocusEvent *leaving)
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    if (!window || !window->isVisible())
        return;
    if (leaving && leaving->reason() == Qt::MouseFocusReason) {
        auto *button = qobject_cast<QAbstractButton *>(QApplication::focusWidget());
        if (button && !button->isDown() && button->window() == window->window()) {
            button->setDown(true);
            m_pressed = button;
        }
    }
    window->repaint();
    // The paint leaves out the children Qt holds as painted already (the text boxes), and only
    // what it painted goes to the screen: the whole window goes, over what the menus left.
    if (QBackingStore *store = window->backingStore())
        store->flush(QRegion(window->rect()), window->windowHandle());
}

BusyPointer::~BusyPointer()
{
    // The press itself, delivered next, draws the button pressed again.
    if (m_pressed)
        m_pressed->setDown(false);
    QGuiApplication::restoreOverrideCursor();
}

void BusyPointer::showWhileSettingsWrite()
{
    Settings::whileWriting([](bool busy) {
        // The pointer belongs to the window thread.
        if (!qApp || QThread::currentThread() != qApp->thread())
            return;
        if (busy)
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        else
            QGuiApplication::restoreOverrideCursor();
    });
}

NormalPointer::NormalPointer()
{
    if (QGuiApplication::overrideCursor() && QGuiApplication::overrideCursor()->shape() != Qt::ArrowCursor) {
        QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
        m_set = true;
    }
}

NormalPointer::~NormalPointer()
{
    if (m_set)
        QGuiApplication::restoreOverrideCursor();
}
