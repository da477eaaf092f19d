// The key tester (KeyTestForm): logs every key the user presses with its Windows key code,
// modifiers and name, lights lamps for Shift, Ctrl, Alt and Num Lock, and shows joystick 0 in a
// panel in its lower right corner. Modal and topmost; created for each opening and released when
// it closes.
#pragma once
#include "app/ToolWindows.h"
#include "platform/Joystick.h"

#include <QDialog>

class KeyTestPicture;
class KeyTestTimer;
class QAction;
class QFrame;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QMenu;
class QMenuBar;
class QPushButton;
class RichTextBox;
class ToggleLabel;

class KeyTestForm : public QDialog, public ToolWindow {
    Q_OBJECT
public:
    KeyTestForm();
    ~KeyTestForm() override;

    // ToolWindow: loads the window and runs it modal; it is released when the modal run ends.
    void open(const ToolRequest &request) override;
    void unload() override;

    // Controls, named as the system names them.
    QMenuBar *menuBar = nullptr;
    QAction *mnuClose = nullptr;
    QMenu *mnuClear = nullptr;
    QAction *mnuClearAll = nullptr;
    QAction *mnuClear500[5] = {};
    QGroupBox *Frame1 = nullptr;
    QLabel *Label2 = nullptr, *Label3 = nullptr, *Label4 = nullptr;
    RichTextBox *RTFKeysText = nullptr, *RTFKeysDownText = nullptr, *RTFKeysUpText = nullptr;
    ToggleLabel *LabelSHIFT = nullptr, *LabelCTRL = nullptr, *LabelALT = nullptr, *LabelNUMLOCK = nullptr;
    QPushButton *Command1 = nullptr;
    KeyTestTimer *Timer1 = nullptr;
    // The joystick panel.
    KeyTestTimer *JoystickTimer = nullptr;
    KeyTestPicture *PictureJoystick = nullptr;
    QFrame *FrameTHR = nullptr, *FrameRDDR = nullptr;
    QLabel *LabelTHR = nullptr, *LabelRDDR = nullptr;
    QLabel *status = nullptr;
    ToggleLabel *JoyButtonAnalogue[4] = {};

    // Handlers and procedures.
    void Form_Load();
    void Form_Unload();
    void Form_KeyDown(int &KeyCode, int &Shift);
    void Form_KeyPress(int &KeyAscii);
    void Form_KeyUp(int &KeyCode, int &Shift);
    void ClearTextBoxes();
    QString WhichKey(int KeyCode, int Shift);
    QString GetKeyDownEvent(int KeyCode, int Shift);
    QString GetKeyUpEvent(int KeyCode, int Shift);
    void TurnOffCapsLOCK();
    void JoystickStuff();
    void JoystickTimer_Timer();
    void Command1_Click();
    void mnuClose_Click();
    void mnuClearAll_Click();
    void mnuClear500_Click(int Index);
    void Timer1_Timer();

    // State the tests read.
    int keyColourCount() const { return m_keyColourCount; }
    bool clearPending() const { return m_clearPending != 0; }
    bool autoClearOn() const { return m_autoClearOn; }
    bool testerCapsLock() const { return m_keyStates[20] != 0; }
    // A control's place in twips, as the window last set it.
    static QRect twips(const QWidget *control);

    // Tests: the key table's Caps Lock entry as the desktop had it (the tester keeps its own).
    bool isLoaded() const { return m_loaded; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void reject() override;

private:
    void buildControls();
    void handleKey(QKeyEvent *event, bool release);
    void append(RichTextBox *box, const QString &text, int colour);
    void setLamp(ToggleLabel *lamp, bool lit);
    int numLockState() const;
    void onFocusChanged(QWidget *old, QWidget *now);

    int m_keyColour = 0;
    int m_keyColourCount = 1;
    int m_skipNextKeyPress = 0;
    int m_clearPending = 0;
    bool m_autoClearOn = false;
    QString m_lineEnd;
    QString m_keyName;
    int m_upColour = 0;
    unsigned char m_keyStates[256] = {};
    bool m_numLockDown = false;

    Joystick::Port m_port;
    Joystick::Info m_joyInfo;
    Joystick::Caps m_joyCaps;
    int m_joyResult = 0;
    double m_previousDotX = 0, m_previousDotY = 0;
    int m_previousThrottleHeight = 0;
    int m_previousRudderWidth = 0;

    bool m_loaded = false;
    bool m_running = false;
    bool m_filtering = false;
};
