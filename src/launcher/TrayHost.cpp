/*
 * Wraps QSystemTrayIcon behind TrayHost, translating its activation reasons into the Launcher's
 * own Activation values, and draws the Launcher's icon in code at six sizes.
 */
#include "launcher/TrayHost.h"

#include <QCursor>
#include <QIcon>
#include <QMenu>
#include <QPainter>
#include <QPixmap>

SystemTrayHost::SystemTrayHost(QObject *parent) : TrayHost(parent)
{
    connect(&m_icon, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        switch (reason) {
        case QSystemTrayIcon::Trigger:
            emit activated(Activation::Click);
            break;
        case QSystemTrayIcon::Context:
            emit activated(Activation::ContextClick);
            break;
        case QSystemTrayIcon::DoubleClick:
            emit activated(Activation::DoubleClick);
            break;
        case QSystemTrayIcon::MiddleClick:
            emit activated(Activation::MiddleClick);
            break;
        // Unknown reasons are dropped, so listeners only ever see the four Activation values.
        case QSystemTrayIcon::Unknown:
            break;
        }
    });
}

bool SystemTrayHost::isAvailable() const
{
    return QSystemTrayIcon::isSystemTrayAvailable();
}

void SystemTrayHost::add(const QIcon &icon, const QString &tip, QMenu *menu)
{
    m_icon.setIcon(icon);
    m_icon.setToolTip(tip);
    // Icon, tip and menu are all set before show(), so the icon is never shown without them.
    m_icon.setContextMenu(menu);
    m_icon.show();
}

void SystemTrayHost::remove()
{
    m_icon.hide();
}

void SystemTrayHost::popUp(QMenu *menu)
{
    menu->popup(QCursor::pos());
}

QIcon launcherIcon()
{
    QIcon icon;
    for (int size : {16, 22, 24, 32, 48, 64}) {
        QPixmap pm(size, size);
        // The transparent fill leaves everything outside the shapes see-through.
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        const qreal s = size;
        // A stick on a base, the Thrustmaster controller in a few strokes.
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x20, 0x40, 0x90));
        // Sizes are fractions of the side, e.g. at 16 the base starts at (1.28, 9.92) and is 13.44
        // by 4.8; the stick (0.30 to 0.66) overlaps the base from 0.62, and the ball (0.06 to
        // 0.40) overlaps the stick, later shapes drawn over earlier ones.
        p.drawRoundedRect(QRectF(s * 0.08, s * 0.62, s * 0.84, s * 0.30), s * 0.08, s * 0.08);
        p.setBrush(QColor(0x30, 0x30, 0x30));
        p.drawRect(QRectF(s * 0.44, s * 0.30, s * 0.12, s * 0.36));
        p.setBrush(QColor(0xd0, 0x20, 0x20));
        p.drawEllipse(QRectF(s * 0.30, s * 0.06, s * 0.40, s * 0.34));
        // The painter is ended before the pixmap is handed to the icon.
        p.end();
        icon.addPixmap(pm);
    }
    return icon;
}
