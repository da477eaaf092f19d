/*
 * Builds the modal dialog that collects a new game's name, program, working folder, joystick file
 * and a transfer flag. Each box's edits are copied into app().dialogs.GameToAdd as they happen,
 * and OK is enabled only while both the name and the program are filled. The constructor wires
 * every control and then resets GameToAdd, so each use starts blank. OK sets IsGameAdded to 1,
 * rebuilds GameToAdd from the controls and accepts; Cancel only rejects. open() runs the modal
 * loop and releases the window, and unload() rejects a dialog that is showing.
 */
#include "preferences/EnterGameName.h"

#include "app/AppState.h"
#include "app/ErrorTraceLog.h"
#include "platform/Dialogs.h"
#include "preferences/rules/PreferencesRules.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// Creates one of the four entry boxes, all with the same minimum width.
QLineEdit *box(const QString &name, const QString &example)
{
    auto *e = new QLineEdit;
    e->setObjectName(name);
    // An example only: it is never handed over.
    e->setPlaceholderText(example);
    e->setMinimumWidth(300);
    return e;
}

QPushButton *button(const QString &name, const QString &caption)
{
    auto *b = new QPushButton(caption);
    b->setObjectName(name);
    // Without auto-default, Return in a box cannot press a browse or help button; Command3 is the
    // only default button.
    b->setAutoDefault(false);
    return b;
}

// Plain text keeps characters such as '&' and '<' literal in the field captions.
QLabel *plainLabel(const QString &text)
{
    auto *l = new QLabel(text);
    l->setTextFormat(Qt::PlainText);
    return l;
}
}

EnterGameName::EnterGameName(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("EnterGameName"));
    setWindowTitle(QStringLiteral("Enter game details - click on the help buttons for information"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                   | Qt::WindowStaysOnTopHint);
    setModal(true);

    Text1 = box(QStringLiteral("Text1"), QStringLiteral("eg. F22 ADF"));
    Text2 = box(QStringLiteral("Text2"), QStringLiteral("eg. d:\\f22\\program\\_f22.exe"));
    Text3 = box(QStringLiteral("Text3"), QStringLiteral("eg. d:\\f22\\program"));
    Text4 = box(QStringLiteral("Text4"), QStringLiteral("eg. c:\\tm\\f22\\f22progs\\f22adf.f22"));
    Command1_0 = button(QStringLiteral("Command1_0"), QStringLiteral("Browse"));
    Command1_1 = button(QStringLiteral("Command1_1"), QStringLiteral("Browse"));
    Command2 = button(QStringLiteral("Command2"), QStringLiteral("Select"));
    Command5 = button(QStringLiteral("Command5"), QString());
    Command6 = button(QStringLiteral("Command6"), QString());
    // The two help buttons carry only the standard question icon and no caption.
    for (QPushButton *help : {Command5, Command6})
        help->setIcon(style()->standardIcon(QStyle::SP_MessageBoxQuestion));
    Check1 = new QCheckBox(QStringLiteral("Transfer joystick file to joystick before starting game"));
    Check1->setObjectName(QStringLiteral("Check1"));
    // Right-to-left direction puts the tick box to the right of its caption.
    Check1->setLayoutDirection(Qt::RightToLeft);
    Command4 = button(QStringLiteral("Command4"), QStringLiteral("Cancel"));
    Command3 = button(QStringLiteral("Command3"), QStringLiteral("OK"));
    Command3->setDefault(true);
    Command3->setAutoDefault(true);

    auto *grid = new QGridLayout;
    grid->addWidget(plainLabel(QStringLiteral("Name of Game")), 0, 0);
    grid->addWidget(Text1, 0, 1);
    grid->addWidget(plainLabel(QStringLiteral("Game path and name")), 1, 0);
    grid->addWidget(Text2, 1, 1);
    grid->addWidget(Command1_0, 1, 2);
    grid->addWidget(Command5, 1, 3);
    grid->addWidget(plainLabel(QStringLiteral("Working directory")), 2, 0);
    grid->addWidget(Text3, 2, 1);
    grid->addWidget(Command2, 2, 2);
    grid->addWidget(Command6, 2, 3);
    grid->addWidget(plainLabel(QStringLiteral("Associated joystick file")), 3, 0);
    grid->addWidget(Text4, 3, 1);
    grid->addWidget(Command1_1, 3, 2);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(plainLabel(QStringLiteral("Note: you can edit these later in Preferences")));
    buttons->addStretch();
    buttons->addWidget(Command4);
    buttons->addWidget(Command3);
    auto *v = new QVBoxLayout(this);
    v->addLayout(grid);
    v->addWidget(Check1, 0, Qt::AlignLeft);
    v->addLayout(buttons);
    v->setSizeConstraint(QLayout::SetFixedSize);

    GameEntry &g = app().dialogs.GameToAdd;
    // A pointer to a GameEntry member lets one handler serve all four boxes, each writing its own
    // field of GameToAdd.
    const auto follow = [this](QLineEdit *e, QString GameEntry::*field) {
        connect(e, &QLineEdit::textChanged, this, [this, e, field](const QString &text) {
            const QString clean = PrefsRules::withoutLineBreaks(text);
            // The nested setText() runs this same handler with the clean text, which stores it and
            // updates OK. The return keeps the outdated text with line breaks from overwriting
            // that value.
            if (clean != text) {
                e->setText(clean); // pasted line breaks are taken out; that change is handled
                return;
            }
            app().dialogs.GameToAdd.*field = text;
            updateOk(e);
        });
    };
    follow(Text1, &GameEntry::name);
    follow(Text2, &GameEntry::program);
    follow(Text3, &GameEntry::workingFolder);
    follow(Text4, &GameEntry::joystickFile);
    // Stored as 1 or 0, the same form Command3_Click writes.
    connect(Check1, &QCheckBox::toggled, this, [](bool on) { app().dialogs.GameToAdd.transfer = on ? 1 : 0; });
    // Both browse buttons share Command1_Click; the index selects the program (0) or the joystick
    // file (1).
    connect(Command1_0, &QPushButton::clicked, this, [this] { Command1_Click(0); });
    connect(Command1_1, &QPushButton::clicked, this, [this] { Command1_Click(1); });
    connect(Command2, &QPushButton::clicked, this, &EnterGameName::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &EnterGameName::Command3_Click);
    connect(Command4, &QPushButton::clicked, this, &QDialog::reject);
    connect(Command5, &QPushButton::clicked, this, [this] {
        Dialogs::instance().message(
            this,
            QStringLiteral("Make sure you have any command line switches in here if they're required. You can get "
                           "this information by right clicking on the shortcut to the game and selecting properties. "
                           "For example, this is what mine is for Quake 2 .... D:\\Quake2\\quake2.exe +set cddir "
                           "J:\\install\\data +set basedir d:\\QUAKE2"),
            MsgButtons::OK, MsgIcon::Information, QStringLiteral("Important information ... "));
    });
    connect(Command6, &QPushButton::clicked, this, [this] {
        Dialogs::instance().message(
            this,
            QStringLiteral("The working directory is usually the directory the game's exe file is in. You can get "
                           "this information by right clicking on the shortcut to the game and selecting properties. "
                           "Copy the string from Start in to this text box."),
            MsgButtons::OK, MsgIcon::Information, QStringLiteral("About the working directory ... "));
    });
    // The filter selects a box's whole text whenever the box gains focus.
    for (QLineEdit *e : {Text1, Text2, Text3, Text4})
        e->installEventFilter(this);

    // Every use starts from nothing: no values of an earlier use or of the last game started.
    g = GameEntry{};
    // All boxes start empty, so OK stays disabled until typing or browsing fills the name and the
    // program.
    Command3->setEnabled(false);
    Text1->setFocus();
}

void EnterGameName::updateOk(QLineEdit *)
{
    // OK exactly when the game has a name and a program to run.
    Command3->setEnabled(!Text1->text().isEmpty() && !Text2->text().isEmpty());
}

void EnterGameName::Command1_Click(int index)
{
    Trapped(QStringLiteral("GAME Command1_Click"), [&] {
        // Index 0 chooses the program. Any other index chooses the joystick file, starting in
        // ProgramFilesPath and filtered by the current joystick extension.
        if (index == 0) {
            const auto chosen = Dialogs::instance().openFile(
                this, QString(), QString(),
                PrefsRules::qtFilter(QStringLiteral("Executables (*.exe)|*.exe|All files (*.*)|*.*")));
            // A cancelled chooser returns no value and leaves every box as it was.
            if (!chosen)
                return;
            // Setting the text runs the box's textChanged handler, so GameToAdd.program and the OK
            // state follow as if the path had been typed.
            Text2->setText(*chosen);
            // Only while the working folder still shows its example.
            if (Text3->text().isEmpty())
                Text3->setText(PrefsRules::folderPart(*chosen));
        } else {
            const QString ext = app().extensions.JoystickExtension;
            const auto chosen = Dialogs::instance().openFile(
                this, QString(), app().options.ProgramFilesPath,
                PrefsRules::qtFilter(QStringLiteral("Joystick file (*.%1)|*.%1|All files (*.*)|*.*").arg(ext)));
            if (!chosen)
                return;
            Text4->setText(*chosen);
        }
    });
}

void EnterGameName::Command2_Click()
{
    Trapped(QStringLiteral("GAME Command2_Click"), [&] {
        // The folder browser opens at whatever the working-folder box currently holds.
        const auto chosen = Dialogs::instance().folder(this, QStringLiteral("Select your game's working directory"),
                                                       Text3->text());
        // A cancelled browser leaves the box as it was.
        if (chosen && !chosen->isEmpty())
            Text3->setText(*chosen);
    });
}

void EnterGameName::Command3_Click()
{
    // This guards the case where the slot is invoked directly, without the disabled button state.
    if (Text1->text().isEmpty() || Text2->text().isEmpty())
        return;
    DialogResults &d = app().dialogs;
    d.IsGameAdded = 1;
    // Rebuilt whole from the controls in GameEntry's member order (name, program, working folder,
    // joystick file, transfer). The caller therefore gets exactly what the dialog shows, whatever
    // the per-keystroke copies held.
    d.GameToAdd = GameEntry{Text1->text(), Text2->text(), Text3->text(), Text4->text(), Check1->isChecked() ? 1 : 0};
    accept();
}

void EnterGameName::open(const ToolRequest &)
{
    // Blocks until the dialog is accepted or rejected; only then is the window released.
    Dialogs::instance().execModal(this);
    ToolWindows::release(this);
}

void EnterGameName::unload()
{
    if (!isVisible())
        return;
    // The forget/release order is needed because reject() ends the modal run inside open(), which
    // then calls release.
    ToolWindows::forget(this); // open() releases it when the modal run returns
    reject();
}

void EnterGameName::keyPressEvent(QKeyEvent *event)
{
    // Esc is swallowed, so it neither rejects nor clears anything; only Cancel or the close box
    // leave without adding.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool EnterGameName::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn) {
        // Deferred to the event loop so that the select-all happens after a mouse click has placed
        // the caret, and does not get undone by it. The box is the context, so the call is dropped
        // if the box is destroyed first.
        if (auto *e = qobject_cast<QLineEdit *>(watched))
            QTimer::singleShot(0, e, [e] { e->selectAll(); });
    }
    return QDialog::eventFilter(watched, event);
}
