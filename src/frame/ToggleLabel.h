// A bordered, centred label used as a button that stays pressed: on while its back colour is
// 8438015 (light orange), off with the button-face colour. The back colour is its state; a click
// flips it unless the owner takes clicks itself (one-of-three choices).
#pragma once
#include <QLabel>

class ToggleLabel : public QLabel {
    Q_OBJECT
public:
    static constexpr int OnColour = 8438015; // Windows colour value 0x80C0FF

    explicit ToggleLabel(const QString &caption, QWidget *parent = nullptr);

    bool isOn() const { return m_backColour == OnColour; }
    void setOn(bool on);
    // The back colour as a Windows colour value; -1 stands for the button-face colour.
    int backColour() const { return m_backColour; }
    // When false a click only emits clicked(); the owner sets the state.
    void setFlipsOnClick(bool flips) { m_flips = flips; }

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    void paintState();
    int m_backColour = -1;
    bool m_flips = true;
};
