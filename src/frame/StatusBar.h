// The main window's status bar: eight panels addressed by number from 1. Any window writes a
// panel's text, tooltip, picture or enabled state; the last write wins and nothing reads it back.
// Panels 4 to 7 (Caps Lock, Insert, Num Lock, time of day) keep themselves up to date.
#pragma once
#include <QStatusBar>
#include <array>

class QLabel;
class QTimer;

class MumStatusBar : public QStatusBar {
    Q_OBJECT
public:
    explicit MumStatusBar(QWidget *parent = nullptr);

    static constexpr int PanelCount = 8;
    // Panel n (1 to 8); nullptr outside that range. Object names are "Panel1" ... "Panel8".
    QLabel *panel(int n) const;
    // Convenience writers; an index outside 1 to 8 is ignored.
    void setPanelText(int n, const QString &text);
    QString panelText(int n) const;
    void setPanelToolTip(int n, const QString &tip);
    void setPanelEnabled(int n, bool enabled);
    // Panel 2's picture of the saved state (FileState + 2: 1 new, 2 saved, 3 changed).
    void setSavedPicture(int picture);

    // The pictures of the saved state.
    static QPixmap SavedStatusImages(int picture);
    // Reads the lock keys and the clock again.
    void refreshSelfPanels();

private:
    std::array<QLabel *, PanelCount> m_panels{};
    QTimer *m_clock = nullptr;
    int m_savedPicture = 0; // none yet
};
