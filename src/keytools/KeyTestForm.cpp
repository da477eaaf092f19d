/*
 * Builds and runs the key tester dialog. Controls are placed in twips and converted to pixels. An
 * event filter on the dialog and on every child sends each key press and release through
 * handleKey, which maps it to a Windows key code and shift mask. handleKey then calls
 * Form_KeyDown, then Form_KeyPress for each character of the key's text, or Form_KeyUp on release;
 * these append coloured lines to the three logs and set the modifier lamps. Timer1 drives
 * auto-clear: a key up starts it, its tick marks a clear as pending, and the next key down empties
 * the logs. open() runs Form_Load, the modal loop and then unload().
 */
#include "keytools/KeyTestForm.h"

#include "app/AppState.h"
#include "app/ErrorTraceLog.h"
#include "frame/ToggleLabel.h"
#include "keytools/KeyTestPicture.h"
#include "keytools/rules/KeyMapping.h"
#include "keytools/rules/KeyTestRules.h"
#include "keytools/rules/KeyTestTimer.h"
#include "platform/Dialogs.h"
#include "platform/KeyboardState.h"
#include "platform/WinUnits.h"
#include "platform/widgets/RichTextBox.h"
#include "platform/widgets/WindowPlacement.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QScreen>

namespace {
// Dynamic property in which place() and twips() keep a control's geometry in twips; setTwips in
// the joystick panel writes the same property name, so the two must stay equal.
const char kTwips[] = "twips";

// Places a control at a position and size given in twips, and keeps the twips for later steps.
void place(QWidget *w, int left, int top, int width, int height)
{
    // The twips are stored so later layout, such as JoystickStuff, can work from the twips values
    // rather than from pixel geometry.
    w->setProperty(kTwips, QRect(left, top, width, height));
    w->setGeometry(WinUnits::twipsToPixels(left), WinUnits::twipsToPixels(top), WinUnits::twipsToPixels(width),
                   WinUnits::twipsToPixels(height));
}

// Width and height of the client area in twips, used for the menu bar, the client widget and the
// fixed window size.
constexpr int ClientTwips = 7890;
}

QRect KeyTestForm::twips(const QWidget *control)
{
    // Gives an empty rect for null and for controls never placed through place() or setTwips, such
    // as the caption labels, which are only moved.
    return control ? control->property(kTwips).toRect() : QRect();
}

// Beside the customize hint only the title hint is asked for, so the frame requests no minimise,
// maximise or close buttons; closeEvent still handles a close sent by the window manager.
KeyTestForm::KeyTestForm()
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("KeyTestForm"));
    setWindowTitle(QStringLiteral("Zarn Keys and Joystick detector"));
    // Every control is created here, once per instance; Form_Load only resets state.
    buildControls();
}

KeyTestForm::~KeyTestForm()
{
    // Form_Unload checks the timers for null and removes the filters only if they are installed,
    // so it can run again after unload().
    Form_Unload();
}

void KeyTestForm::buildControls()
{
    menuBar = new QMenuBar(this);
    menuBar->setObjectName(QStringLiteral("menuBar"));
    // Non-native, so the bar stays inside the dialog at the geometry set below instead of moving
    // to a global menu bar.
    menuBar->setNativeMenuBar(false);
    // Exit is a plain action on the bar itself, not an entry in a menu.
    mnuClose = menuBar->addAction(QStringLiteral("Exit"), this, &KeyTestForm::mnuClose_Click);
    mnuClose->setObjectName(QStringLiteral("mnuClose"));
    mnuClear = menuBar->addMenu(QStringLiteral("Clear"));
    mnuClear->setObjectName(QStringLiteral("mnuClear"));
    mnuClearAll = mnuClear->addAction(QStringLiteral("All"), this, &KeyTestForm::mnuClearAll_Click);
    mnuClearAll->setObjectName(QStringLiteral("mnuClearAll"));
    mnuClear->addSeparator();
    for (int i = 0; i < 5; ++i) {
        // Captions run 200, 400, 600, 800 and 1000 ms for indexes 0 to 4; the interval actually
        // used comes from KeyTestRules::autoClearInterval.
        mnuClear500[i] = mnuClear->addAction(QStringLiteral("After %1ms from key up").arg(200 * (i + 1)));
        mnuClear500[i]->setObjectName(QStringLiteral("mnuClear500_%1").arg(i));
        mnuClear500[i]->setCheckable(true);
        // The handler owns the check mark.
        connect(mnuClear500[i], &QAction::triggered, this, [this, i] {
            // Qt has already toggled a checkable action before triggered fires, so toggling it
            // back restores the state from before the click, which mnuClear500_Click reads to
            // decide between switching off and on.
            mnuClear500[i]->setChecked(!mnuClear500[i]->isChecked());
            mnuClear500_Click(i);
        });
    }
    // The client widget starts below the menu bar's preferred height, and the window is made that
    // much taller.
    const int menuHeight = menuBar->sizeHint().height();
    menuBar->setGeometry(0, 0, WinUnits::twipsToPixels(ClientTwips), menuHeight);

    auto *client = new QWidget(this);
    client->setGeometry(0, menuHeight, WinUnits::twipsToPixels(ClientTwips), WinUnits::twipsToPixels(ClientTwips));
    Frame1 = new QGroupBox(QStringLiteral("Keyboard events"), client);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    place(Frame1, 0, 0, 7875, 7875);

    const auto label = [this](QLabel *&target, const char *name, const char *caption, int left, int top) {
        target = new QLabel(QString::fromLatin1(caption), Frame1);
        target->setObjectName(QString::fromLatin1(name));
        target->setTextFormat(Qt::PlainText);
        // Labels are sized to their text and only moved, so twips() returns an empty rect for
        // them.
        target->adjustSize();
        target->move(WinUnits::twipsToPixels(left), WinUnits::twipsToPixels(top));
    };
    label(Label2, "Label2", "Keys pressed", 1200, 300);
    label(Label3, "Label3", "Key down event", 3180, 300);
    label(Label4, "Label4", "Key up event", 5880, 300);

    const auto logBox = [this](RichTextBox *&target, const char *name, int left, int top, int width, int height) {
        target = new RichTextBox(Frame1);
        target->setObjectName(QString::fromLatin1(name));
        target->setReadOnly(true);
        target->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        // No wrapping, so each logged event stays on one line.
        target->setLineWrapMode(QPlainTextEdit::NoWrap);
        place(target, left, top, width, height);
    };
    logBox(RTFKeysText, "RTFKeysText", 720, 540, 1935, 7275);
    logBox(RTFKeysDownText, "RTFKeysDownText", 2640, 540, 2595, 4335);
    logBox(RTFKeysUpText, "RTFKeysUpText", 5220, 540, 2535, 4335);

    const auto lamp = [this](ToggleLabel *&target, const QString &name, const QString &caption, int left, int top,
                             int width, int height) {
        target = new ToggleLabel(caption, Frame1);
        target->setObjectName(name);
        // Lamps change only through setLamp, never by a click.
        target->setFlipsOnClick(false);
        target->setWordWrap(true);
        place(target, left, top, width, height);
    };
    lamp(LabelSHIFT, QStringLiteral("LabelSHIFT"), QStringLiteral("Shift"), 120, 540, 435, 495);
    lamp(LabelCTRL, QStringLiteral("LabelCTRL"), QStringLiteral("Ctrl"), 120, 1140, 435, 495);
    lamp(LabelALT, QStringLiteral("LabelALT"), QStringLiteral("Alt"), 120, 1740, 435, 495);
    lamp(LabelNUMLOCK, QStringLiteral("LabelNUMLOCK"), QStringLiteral("Num Lock"), 120, 2700, 435, 495);

    Command1 = new QPushButton(QStringLiteral("Exit"), Frame1);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setAutoDefault(false);
    place(Command1, 6960, 7440, 855, 375);
    connect(Command1, &QPushButton::clicked, this, &KeyTestForm::Command1_Click);

    // The 500 ms interval is replaced by mnuClear500_Click when an auto-clear option is chosen.
    Timer1 = new KeyTestTimer(500, this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    connect(Timer1, &KeyTestTimer::timeout, this, &KeyTestForm::Timer1_Timer);

    // The joystick panel.
    status = new QLabel(QStringLiteral("status"), Frame1);
    status->setObjectName(QStringLiteral("status"));
    status->setTextFormat(Qt::PlainText);
    place(status, 4080, 4920, 2415, 255);
    PictureJoystick = new KeyTestPicture(Frame1);
    PictureJoystick->setObjectName(QStringLiteral("PictureJoystick"));
    place(PictureJoystick, 4080, 5220, 2115, 2115);
    // The picture's background matches the button colour; JoystickTimer_Timer erases the previous
    // dot by drawing it again in this colour.
    PictureJoystick->setBackColour(palette().color(QPalette::Button));
    FrameTHR = new QFrame(Frame1);
    FrameTHR->setObjectName(QStringLiteral("FrameTHR"));
    FrameTHR->setFrameShape(QFrame::Box);
    place(FrameTHR, 3480, 5160, 495, 2235);
    LabelTHR = new QLabel(FrameTHR);
    LabelTHR->setObjectName(QStringLiteral("LabelTHR"));
    FrameRDDR = new QFrame(Frame1);
    FrameRDDR->setObjectName(QStringLiteral("FrameRDDR"));
    FrameRDDR->setFrameShape(QFrame::Box);
    place(FrameRDDR, 4080, 7380, 2115, 435);
    LabelRDDR = new QLabel(FrameRDDR);
    LabelRDDR->setObjectName(QStringLiteral("LabelRDDR"));
    LabelRDDR->setAlignment(Qt::AlignCenter);
    // Both bars are filled with the lamps' on colour.
    for (QLabel *bar : {LabelTHR, LabelRDDR}) {
        bar->setAutoFillBackground(true);
        QPalette p = bar->palette();
        p.setColor(QPalette::Window, WinUnits::toQColor(ToggleLabel::OnColour));
        bar->setPalette(p);
    }
    // Starting places inside the frames; JoystickStuff recomputes both bars from the picture's
    // twips.
    place(LabelTHR, 60, 120, 375, 1935);
    place(LabelRDDR, 60, 120, 1875, 280);
    // Lamp tops are 540 twips apart: 5220, 5760, 6300 and 6840.
    for (int i = 0; i < 4; ++i)
        lamp(JoyButtonAnalogue[i], QStringLiteral("JoyButtonAnalogue_%1").arg(i), QString::number(i + 1), 6360,
             5220 + 540 * i, 435, 435);
    JoystickTimer = new KeyTestTimer(100, this);
    JoystickTimer->setObjectName(QStringLiteral("JoystickTimer"));
    connect(JoystickTimer, &KeyTestTimer::timeout, this, &KeyTestForm::JoystickTimer_Timer);

    // No layout manager is used: every control is placed absolutely and the window size is fixed.
    setFixedSize(WinUnits::twipsToPixels(ClientTwips), menuHeight + WinUnits::twipsToPixels(ClientTwips));
    connect(qApp, &QApplication::focusChanged, this, &KeyTestForm::onFocusChanged);
}

// ---- Life cycle ---------------------------------------------------------------------------------

void KeyTestForm::open(const ToolRequest &)
{
    // A second open() during the modal run does nothing, since the first call returns only when
    // the run ends.
    if (m_running)
        return;
    Form_Load();
    // Centred by the whole frame, title bar included.
    WindowPlacement::centreFrame(this);
    m_running = true;
    // If the dialog is deleted during the modal run, alive becomes null and open() returns without
    // touching any member.
    QPointer<KeyTestForm> alive(this);
    Dialogs::instance().execModal(this);
    if (!alive)
        return;
    // Must be cleared before unload(), so that it takes the hide-and-release branch rather than
    // calling done() again.
    m_running = false;
    // However the modal run ended, the window goes with it: the next opening starts afresh.
    unload();
}

void KeyTestForm::unload()
{
    Form_Unload();
    // During the modal run this call only ends the run; open() then calls unload() with m_running
    // false, and Form_Unload runs a second time.
    if (m_running) {
        // Still inside its modal run: end it; open() releases the window when the run returns.
        ToolWindows::forget(this);
        done(QDialog::Rejected);
        return;
    }
    hide();
    ToolWindows::release(this);
}

void KeyTestForm::Form_Load()
{
    Trapped(QStringLiteral("KEYTEST Form_Load"), [this] {
        // Key preview: the window's handlers see every key before the control that has the focus.
        if (!m_filtering) {
            installEventFilter(this);
            for (QWidget *w : findChildren<QWidget *>())
                w->installEventFilter(this);
            m_filtering = true;
        }
        m_loaded = true;
        // Each load starts with auto-clear off, nothing pending and empty logs.
        Timer1->stop();
        m_clearPending = 0;
        m_autoClearOn = false;
        ClearTextBoxes();
        RTFKeysDownText->setBackColor(WinUnits::toQColor(app().colours.BackgroundColour));
        RTFKeysUpText->setBackColor(WinUnits::toQColor(app().colours.MacroBackgroundColour));
        // The colour cycle restarts at the miscellaneous colour with count 1; each key down
        // advances it through nextKeyColour, and key-up lines reuse the latest key-down colour.
        m_keyColour = app().colours.MiscellaneousColour;
        m_upColour = m_keyColour;
        m_keyColourCount = 1;
        setLamp(LabelNUMLOCK, KeyTestRules::numLockLampLit(numLockState()));
        // The tester's Caps Lock entry first copies the desktop state; when lockKeyState reports 1
        // for a lock that is on but not held, TurnOffCapsLOCK clears the entry.
        m_keyStates[20] = KeyboardState::instance().capsLock() ? 1 : 0;
        if (KeyTestRules::lockKeyState(KeyboardState::instance().capsLock(), false) == 1)
            TurnOffCapsLOCK();
        // Runs last because it may show a message box when no joystick answers.
        JoystickStuff();
    });
}

void KeyTestForm::Form_Unload()
{
    if (Timer1)
        Timer1->stop();
    if (JoystickTimer)
        JoystickTimer->stop();
    // Closes the joystick port that JoystickStuff and the timer read through.
    m_port.close();
    if (m_filtering) {
        removeEventFilter(this);
        for (QWidget *w : findChildren<QWidget *>())
            w->removeEventFilter(this);
        m_filtering = false;
    }
    m_loaded = false;
}

void KeyTestForm::closeEvent(QCloseEvent *event)
{
    // The window manager's close button acts as "Exit".
    event->ignore();
    // After unload() neither flag is set, so a later close event does nothing.
    if (m_loaded || m_running)
        QMetaObject::invokeMethod(this, &KeyTestForm::Command1_Click, Qt::QueuedConnection);
}

// QDialog calls reject() on Escape and on other requests to dismiss; the empty override leaves the
// window open, and the run ends only through done() in unload().
void KeyTestForm::reject()
{
    // Esc is a key to log, never a way out.
}

void KeyTestForm::Command1_Click()
{
    unload();
}

void KeyTestForm::mnuClose_Click()
{
    unload();
}

// ---- Keys ---------------------------------------------------------------------------------------

bool KeyTestForm::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::ShortcutOverride:
        // Keys are the tester's, not shortcuts.
        event->accept();
        return true;
    // Returning true consumes the key, so the focused control never receives it, not even the
    // read-only logs.
    case QEvent::KeyPress:
        handleKey(static_cast<QKeyEvent *>(event), false);
        return true;
    case QEvent::KeyRelease:
        handleKey(static_cast<QKeyEvent *>(event), true);
        return true;
    default:
        return QDialog::eventFilter(watched, event);
    }
}

void KeyTestForm::handleKey(QKeyEvent *event, bool release)
{
    if (!m_loaded)
        return;
    // The key code and shift mask are passed to the handlers by reference, and the handlers may
    // zero them; nothing here reads them afterwards.
    const KeyMapping::WinKey key =
        KeyMapping::map(event->key(), event->modifiers(), event->nativeScanCode(), release);
    int keyCode = key.keyCode, shift = key.shift;
    if (release) {
        // X repeats a held key as release and press pairs; Windows sends key-downs only.
        if (event->isAutoRepeat())
            return;
        // 144 is Num Lock's key code; m_numLockDown records whether it is held, so numLockState
        // can tell a held key from the lock.
        if (keyCode == 144)
            m_numLockDown = false;
        Form_KeyUp(keyCode, shift);
        return;
    }
    if (keyCode == 144)
        m_numLockDown = true;
    // Key down runs before the characters, so when it names the key it sets m_skipNextKeyPress and
    // the first character is dropped; a second character in the same text is logged.
    Form_KeyDown(keyCode, shift);
    const QString text = event->text();
    const bool desktopCaps = KeyboardState::instance().capsLock();
    for (const QChar c : text) {
        // Each character is adjusted for the difference between the desktop's Caps Lock and the
        // tester's own entry.
        int ascii = KeyTestRules::capsAdjusted(c.unicode(), desktopCaps, testerCapsLock());
        Form_KeyPress(ascii);
    }
}

void KeyTestForm::Form_KeyDown(int &KeyCode, int &Shift)
{
    const QString label = QStringLiteral("KEYTEST Form_KeyDown");
    // The skip flag is reset at every key down; WhichKey or the end of this handler may set it
    // again.
    Trapped(label, [this] { m_skipNextKeyPress = 0; });
    Trapped(label, [this] {
        // A timer tick only marks a clear as pending; the logs are emptied here, at the next key
        // down, so the key after the pause starts fresh logs.
        if (m_clearPending == 1)
            ClearTextBoxes();
        Timer1->stop();
        m_clearPending = 0;
    });
    // 20 is Caps Lock; each press clears the tester's entry again.
    if (KeyCode == 20)
        Trapped(label, [this] { TurnOffCapsLOCK(); });
    m_lineEnd = QStringLiteral("\r\n");
    const KeyTestRules::ColourStep step =
        KeyTestRules::nextKeyColour(m_keyColourCount, m_keyColour, app().colours);
    m_keyColourCount = step.count;
    m_keyColour = step.colour;
    m_upColour = m_keyColour;
    QString modifiers;
    Trapped(label, [&] { modifiers = GetKeyDownEvent(KeyCode, Shift); });
    Trapped(label, [&] { append(RTFKeysDownText, KeyTestRules::eventLine(KeyCode, modifiers) + m_lineEnd, m_keyColour); });
    Trapped(label, [&] { m_keyName = WhichKey(KeyCode, Shift); });
    // Zeroing the arguments marks the key as consumed.
    KeyCode = 0;
    Shift = 0;
    // With no name for the key, its character is left for Form_KeyPress to log.
    if (m_keyName.isEmpty())
        return;
    Trapped(label, [this] { append(RTFKeysText, m_keyName + m_lineEnd, m_keyColour); });
    m_skipNextKeyPress = 1;
}

void KeyTestForm::Form_KeyPress(int &KeyAscii)
{
    Trapped(QStringLiteral("KEYTEST Form_KeyPress"), [&] {
        if (m_skipNextKeyPress == 1) {
            m_skipNextKeyPress = 0;
            return;
        }
        if (!KeyTestRules::characterLogged(KeyAscii)) {
            KeyAscii = 0;
            return;
        }
        append(RTFKeysText, KeyTestRules::characterLine(KeyAscii) + m_lineEnd, m_keyColour);
    });
}

void KeyTestForm::Form_KeyUp(int &KeyCode, int &Shift)
{
    const QString label = QStringLiteral("KEYTEST Form_KeyUp");
    // The timer is restarted on every key up while auto-clear is on, so the countdown runs from
    // the latest release.
    Trapped(label, [this] { m_autoClearOn ? Timer1->start() : Timer1->stop(); });
    m_lineEnd = QStringLiteral("\r\n");
    m_clearPending = 0;
    QString modifiers;
    Trapped(label, [&] { modifiers = GetKeyUpEvent(KeyCode, Shift); });
    // Key-up lines use the colour of the most recent key down.
    Trapped(label, [&] { append(RTFKeysUpText, KeyTestRules::eventLine(KeyCode, modifiers) + m_lineEnd, m_upColour); });
}

QString KeyTestForm::WhichKey(int KeyCode, int Shift)
{
    const KeyTestRules::NameLine name = KeyTestRules::whichKey(KeyCode, Shift);
    // whichKey can ask for the next character to be skipped on its own; Form_KeyDown also sets the
    // flag whenever the line is not empty.
    if (name.skipNextKeyPress)
        m_skipNextKeyPress = 1;
    return name.line;
}

QString KeyTestForm::GetKeyDownEvent(int KeyCode, int Shift)
{
    Q_UNUSED(KeyCode);
    // Lamps light from the shift mask on key down but go out only when Shift, Ctrl or Alt itself
    // (16, 17, 18) is released, so releasing another key while holding Shift leaves its lamp lit.
    if (Shift & KeyMapping::ShiftBit)
        setLamp(LabelSHIFT, true);
    if (Shift & KeyMapping::CtrlBit)
        setLamp(LabelCTRL, true);
    if (Shift & KeyMapping::AltBit)
        setLamp(LabelALT, true);
    return KeyTestRules::modifierText(Shift);
}

QString KeyTestForm::GetKeyUpEvent(int KeyCode, int Shift)
{
    if (KeyCode == 16)
        setLamp(LabelSHIFT, false);
    if (KeyCode == 17)
        setLamp(LabelCTRL, false);
    if (KeyCode == 18)
        setLamp(LabelALT, false);
    // Refreshed at every key up, after handleKey has updated m_numLockDown.
    setLamp(LabelNUMLOCK, KeyTestRules::numLockLampLit(numLockState()));
    return KeyTestRules::modifierText(Shift);
}

int KeyTestForm::numLockState() const
{
    // Combines the desktop's lock state with whether the tester saw Num Lock held.
    return KeyTestRules::lockKeyState(KeyboardState::instance().numLock(), m_numLockDown);
}

void KeyTestForm::TurnOffCapsLOCK()
{
    // The desktop's lock state is never changed: the tester keeps its own key table, in which
    // Caps Lock is off, and logs letters as they would come with Caps Lock off. No events are
    // processed here.
    Trapped(QStringLiteral("KEYTEST TurnOffCapsLOCK"), [this] {
        m_keyStates[20] = KeyboardState::instance().capsLock() ? 1 : 0;
        m_keyStates[20] = 0;
    });
}

void KeyTestForm::ClearTextBoxes()
{
    for (RichTextBox *box : {RTFKeysText, RTFKeysDownText, RTFKeysUpText})
        box->setText(QString());
}

void KeyTestForm::append(RichTextBox *box, const QString &text, int colour)
{
    // The caret goes to the end, the insertion is coloured and inserted, and the caret moves to
    // the end again so the next append and the view follow the newest line.
    box->setSelStart(box->textLength());
    box->setSelColor(WinUnits::toQColor(colour));
    box->setSelText(text);
    box->setSelStart(box->textLength());
}

void KeyTestForm::setLamp(ToggleLabel *lamp, bool lit)
{
    // Null lamps are skipped, and setOn is called only when the state changes.
    if (lamp && lamp->isOn() != lit)
        lamp->setOn(lit);
}

// ---- Menus and timers ---------------------------------------------------------------------------

void KeyTestForm::mnuClearAll_Click()
{
    ClearTextBoxes();
}

void KeyTestForm::mnuClear500_Click(int Index)
{
    Trapped(QStringLiteral("KEYTEST mnuClear500_Click"), [this, Index] {
        if (Index < 0 || Index > 4)
            return;
        // This is the state from before the click, restored by the triggered handler: checked
        // means switch off; otherwise all five are cleared and only this one is checked, so at
        // most one option is on and all may be off.
        if (mnuClear500[Index]->isChecked()) {
            mnuClear500[Index]->setChecked(false);
            Timer1->stop();
            m_autoClearOn = false;
        } else {
            for (QAction *entry : mnuClear500)
                entry->setChecked(false);
            mnuClear500[Index]->setChecked(true);
            Timer1->setInterval(KeyTestRules::autoClearInterval(Index));
            m_autoClearOn = true;
            Timer1->start();
        }
    });
    // A pending clear is dropped whenever the auto-clear choice changes, even after an
    // out-of-range index.
    m_clearPending = 0;
}

void KeyTestForm::Timer1_Timer()
{
    // The tick fires once: the timer stops itself, and the next key up starts it again.
    m_clearPending = 1;
    Timer1->stop();
}

// ---- Focus --------------------------------------------------------------------------------------

void KeyTestForm::onFocusChanged(QWidget *old, QWidget *now)
{
    // The key list keeps the focus once it has it, but only against controls of this window while
    // it is the active one: a message box or another program takes the focus as usual.
    if (!m_loaded || old != RTFKeysText || !now || now == RTFKeysText)
        return;
    // Only a control inside this dialog, while this dialog is active, is stopped from taking the
    // focus away from the key list.
    if (now->window() != this || !isActiveWindow())
        return;
    RTFKeysText->setFocus();
}
