// The notification-area icon behind a small interface, so that the Launcher's logic runs without a
// tray (tests use a double). SystemTrayHost is the real one, on QSystemTrayIcon.
#pragma once
#include <QObject>
#include <QSystemTrayIcon>

class QIcon;
class QMenu;

class TrayHost : public QObject {
    Q_OBJECT
public:
    // What the user did on the icon. Moving the pointer over it is not reported: the desktop's
    // notification area does not tell us.
    enum class Activation { Click, ContextClick, DoubleClick, MiddleClick };

    using QObject::QObject;
    virtual bool isAvailable() const = 0;
    // Shows the icon with its tip. menu is the icon's menu where the desktop opens one itself on a
    // context click.
    virtual void add(const QIcon &icon, const QString &tip, QMenu *menu) = 0;
    virtual void remove() = 0;
    // Opens menu at the pointer.
    virtual void popUp(QMenu *menu) = 0;

signals:
    void activated(TrayHost::Activation how);
};

class SystemTrayHost : public TrayHost {
    Q_OBJECT
public:
    explicit SystemTrayHost(QObject *parent = nullptr);
    bool isAvailable() const override;
    void add(const QIcon &icon, const QString &tip, QMenu *menu) override;
    void remove() override;
    void popUp(QMenu *menu) override;

private:
    QSystemTrayIcon m_icon;
};

// The Launcher's own icon, drawn rather than loaded so that it never goes missing.
QIcon launcherIcon();
