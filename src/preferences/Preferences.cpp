/*
 * Builds the six-page Preferences dialog and keeps app()'s option, hardware, colour, app,
 * favourite and game state in step with it. Most controls write their setting as soon as they
 * change. Leaving certain boxes applies a rule, and closing writes everything again and saves.
 * Construction builds the pages, then connectPages() wires every handler, then Form_Load() fills
 * the controls; filling them runs those handlers, as typing would. open() calls Form_Activate() to
 * pick the starting page, runs the modal loop and calls Form_Unload(). done() also calls
 * Form_Unload(), and m_unloaded keeps the closing to a single pass. All line edits select their
 * text on focus and lose pasted line breaks.
 */
#include "preferences/Preferences.h"

#include "app/AppState.h"
#include "app/ErrorTraceLog.h"
#include "documents/DocumentPaths.h"
#include "editor/Editor.h"
#include "frame/Mum.h"
#include "platform/Dialogs.h"
#include "platform/Help.h"
#include "platform/WinUnits.h"
#include "platform/widgets/BusyPointer.h"
#include "platform/widgets/RichTextBox.h"
#include "preferences/PreferencesControls.h"
#include "preferences/rules/PreferencesRules.h"
#include "settings/PreviousFiles.h"
#include "settings/Settings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <functional>

using namespace PrefsControls;

namespace {
// One tip shared by the three file-location boxes.
const QString BoxTip = QStringLiteral("Press the help button to see what this usually is for your hardware");

// Turns a check box into the 1/0 form the options store.
int checked(const QCheckBox *box)
{
    return box->isChecked() ? 1 : 0;
}

// A stored flag shown in a check box: 1 ticks it, anything else leaves it as it is.
void showFlag(QCheckBox *box, int value)
{
    // The code also unticks on 0. Any other value, such as 2 or -1, leaves the box in the state it
    // was built with.
    if (value == 1)
        box->setChecked(true);
    else if (value == 0)
        box->setChecked(false);
}

// A box's change handler. Pasted line breaks are taken out first (keepOneLine sets the clean text,
// which runs the handler); the emission of the text that still held them is then out of date.
void onText(QObject *context, QLineEdit *box, std::function<void(const QString &)> handler)
{
    // A handler runs only for the emission that matches the box's current text. Pasting "a\nb"
    // emits "a\nb"; keepOneLine, connected earlier, sets "ab", whose nested emission runs the
    // handler with "ab". The outer "a\nb" emission then reaches this slot, differs from the box,
    // and is skipped. This relies on keepOneLine being connected before onText, as connectPages
    // does.
    QObject::connect(box, &QLineEdit::textChanged, context, [box, handler](const QString &text) {
        if (text == box->text())
            handler(text);
    });
}

}

Preferences::Preferences(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Preferences"));
    setWindowTitle(QStringLiteral("Preferences"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                   | Qt::WindowStaysOnTopHint);
    setModal(true);

    // The tab order sets the page indices used everywhere below: 0 file locations, 1 colours, 2
    // apps, 3 favourites, 4 miscellaneous, 5 games.
    SSTab1 = new QTabWidget;
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    SSTab1->setToolTip(QStringLiteral("Press help for more information"));
    SSTab1->addTab(buildFileLocationsPage(), QStringLiteral("&File locations"));
    SSTab1->addTab(buildColoursPage(), QStringLiteral("&Colour highlighting / Fonts"));
    SSTab1->addTab(buildAppsPage(), QStringLiteral("&Apps"));
    SSTab1->addTab(buildFavouritesPage(), QStringLiteral("Fa&vourites"));
    SSTab1->addTab(buildMiscellaneousPage(), QStringLiteral("&Miscellaneous"));
    SSTab1->addTab(buildGamesPage(), QStringLiteral("&Games"));

    Command6 = button(QStringLiteral("Command6"), QStringLiteral("Help"),
                      QStringLiteral("These Preferences are important - get them wrong and you'll cause Zarn to crash "
                                     "regularly - so read the help file"));
    Command3 = button(QStringLiteral("Command3"), QStringLiteral("OK"), QStringLiteral("Saves the Preferences"));
    // Return in any box presses OK, which closes through done() and stores the edit still pending
    // in the box with the focus.
    Command3->setDefault(true);
    Command3->setAutoDefault(true);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Command6);
    buttons->addWidget(Command3);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(SSTab1);
    layout->addLayout(buttons);
    // A fixed size constraint makes the window follow the largest page's size hint, so it cannot
    // be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Handlers are connected before Form_Load so that loading a value runs them. For example,
    // setting the joystick combo runs ComboJoystick_Click, which picks the file extensions.
    connectPages();
    Form_Load();
}

Preferences::~Preferences() = default;

// ---- Building the pages ------------------------------------------------------------------------

QWidget *Preferences::buildFileLocationsPage()
{
    auto *page = new QWidget;
    auto *grid = new QGridLayout(page);
    Text1 = lineEdit(QStringLiteral("Text1"), BoxTip);
    Text2 = lineEdit(QStringLiteral("Text2"), BoxTip);
    Text10 = lineEdit(QStringLiteral("Text10"), BoxTip);
    Command1 = button(QStringLiteral("Command1"), QStringLiteral("Browse ..."));
    Command2 = button(QStringLiteral("Command2"), QStringLiteral("Browse ..."));
    Command8 = button(QStringLiteral("Command8"), QStringLiteral("Browse ..."));
    Text1->setMinimumWidth(320);
    QLabel *cc = plainLabel(QStringLiteral("Batch file that runs Thrustmaster DOS C&CC"));
    cc->setToolTip(QStringLiteral("The program that runs the Thrustmaster C&CC"));
    addRow(grid, 0, QStringLiteral("Program used to transfer joystick files to joystick"), Text1, Command1);
    addRow(grid, 1, QStringLiteral("Default location for joystick and macro files"), Text2, Command2);
    addRow(grid, 2, cc, Text10, Command8);

    auto *hardware = new QGroupBox(QStringLiteral("Select your Thrustmaster hardware"));
    auto *h = new QGridLayout(hardware);
    const auto combo = [](const QString &name, const QString &tip, const QStringList &items) {
        auto *c = new QComboBox;
        c->setObjectName(name);
        c->setToolTip(tip);
        c->addItems(items);
        // Each combo starts with nothing selected, so that Form_Load's setCurrentIndex is a real
        // change and emits currentIndexChanged.
        c->setCurrentIndex(-1);
        return c;
    };
    ComboJoystick = combo(QStringLiteral("ComboJoystick"), QStringLiteral("Select the Joystick you have"),
                          PrefsRules::joystickNames());
    ComboThrottle = combo(QStringLiteral("ComboThrottle"), QStringLiteral("Select the Throttle you have"),
                          PrefsRules::throttleNames());
    ComboRudders = combo(QStringLiteral("ComboRudders"), QStringLiteral("Select the Rudders you have"),
                         PrefsRules::rudderNames());
    h->addWidget(plainLabel(QStringLiteral("Joystick")), 0, 0);
    h->addWidget(plainLabel(QStringLiteral("Throttle")), 0, 1);
    h->addWidget(plainLabel(QStringLiteral("Rudders")), 0, 2);
    h->addWidget(ComboJoystick, 1, 0);
    h->addWidget(ComboThrottle, 1, 1);
    h->addWidget(ComboRudders, 1, 2);
    grid->addWidget(hardware, 3, 0, 1, 3);
    // The empty stretch row below the hardware group keeps the rows packed at the top of the page.
    grid->setRowStretch(4, 1);
    // Tab order runs down the boxes and their browse buttons, then across the three hardware
    // combos.
    setTabOrder(Text1, Command1);
    setTabOrder(Command1, Text2);
    setTabOrder(Text2, Command2);
    setTabOrder(Command2, Text10);
    setTabOrder(Text10, Command8);
    setTabOrder(Command8, ComboJoystick);
    setTabOrder(ComboJoystick, ComboThrottle);
    setTabOrder(ComboThrottle, ComboRudders);
    return page;
}

QWidget *Preferences::buildMiscellaneousPage()
{
    auto *page = new QWidget;
    auto *v = new QVBoxLayout(page);

    auto *openSave = new QGroupBox(QStringLiteral("Open and Save options"));
    auto *os = new QGridLayout(openSave);
    Text3 = lineEdit(QStringLiteral("Text3"),
                     QStringLiteral("Now don't be silly and try and crash Zarn with negative numbers here!"));
    Text3->setMaximumWidth(60);
    // Check3[0] is the autosave switch and Check3[1] the backup switch; Form_Load and Form_Unload
    // map these indices to AutoSaveEnabled and CreateBackup.
    Check3 = {checkBox(QStringLiteral("Check3_0"), QStringLiteral("Enabled"),
                       QStringLiteral("If enabled, then your files will be saved at regular intervals")),
              checkBox(QStringLiteral("Check3_1"), QStringLiteral("Create backup when saving files"),
                       QStringLiteral("I'd keep this selected if I were you. Backups get saved into the Backup sub "
                                      "directory off Zarn"))};
    OpenBothChk = checkBox(QStringLiteral("OpenBothChk"),
                           QStringLiteral("Open button on toolbar opens joystick file and its macro file"),
                           QStringLiteral("If unselected, then only single files are opened"));
    SaveBothChk = checkBox(QStringLiteral("SaveBothChk"), QStringLiteral("Save button saves both files"),
                           QStringLiteral("Enabe this only if you're editing your macro and joystick files concurrently"));
    auto *first = new QHBoxLayout;
    first->addWidget(plainLabel(QStringLiteral("Autosave files every")));
    first->addWidget(Text3);
    first->addWidget(plainLabel(QStringLiteral("minutes")));
    first->addWidget(Check3[0]);
    first->addWidget(Check3[1]);
    first->addStretch();
    os->addLayout(first, 0, 0, 1, 2);
    os->addWidget(OpenBothChk, 1, 0);
    os->addWidget(SaveBothChk, 1, 1);
    v->addWidget(openSave);

    auto *middle = new QHBoxLayout;
    auto *images = new QGroupBox(QStringLiteral("Images to show in the Composer"));
    auto *im = new QVBoxLayout(images);
    const QStringList captions{QStringLiteral("Your selected controllers"), QStringLiteral("All Thrustmaster controllers"),
                               QStringLiteral("Controllers relevant to the files that are open ")};
    const QStringList tips{
        QStringLiteral("I'd select this one if I were you"),
        QStringLiteral("Useful if you're distributing files for different setups, although I'd use the next option "
                       "for that"),
        QStringLiteral("Well, if this is useful to you, it's here")};
    // The radio buttons share one group box and are auto-exclusive there. Button i stands for
    // ComposerImages value i, 0 to 2.
    for (int i = 0; i < 3; ++i) {
        auto *r = new QRadioButton(captions[i]);
        r->setObjectName(QStringLiteral("OptionImagesToShow_%1").arg(i));
        r->setToolTip(tips[i]);
        im->addWidget(r);
        OptionImagesToShow.append(r);
    }
    // The first button is the default when the stored value falls outside 0..2.
    OptionImagesToShow[0]->setChecked(true);
    middle->addWidget(images);

    auto *undo = new QGroupBox(QStringLiteral("Undo levels held in memory"));
    auto *un = new QGridLayout(undo);
    TxtUndoLevels = lineEdit(QStringLiteral("TxtUndoLevels"), QStringLiteral("10 to 30,000 - high values slow down Zarn"));
    // At most five characters can be typed; undoRule turns the text into the stored number.
    TxtUndoLevels->setMaxLength(5);
    TxtUndoLevels->setMaximumWidth(60);
    Command11 = button(QStringLiteral("Command11"), QStringLiteral("Clear now"),
                       QStringLiteral("Releases the memory being used up by undo/redo procedures"));
    CheckUndoSave = checkBox(QStringLiteral("CheckUndoSave"), QStringLiteral("Clear when file is saved"),
                             QStringLiteral("Releases the memory being used up by undo/redo procedures when you save "
                                            "your files"));
    CheckHighlightOnUndo = checkBox(QStringLiteral("CheckHighlightOnUndo"), QStringLiteral("Highlight line on Undo/Redo"),
                                    QStringLiteral("Shows you where the insertion point is"));
    addRow(un, 0, QStringLiteral("Maximum:"), TxtUndoLevels, Command11);
    un->addWidget(CheckUndoSave, 1, 0, 1, 3);
    un->addWidget(CheckHighlightOnUndo, 2, 0, 1, 3);
    middle->addWidget(undo);
    v->addLayout(middle);

    auto *rest = new QGroupBox(QStringLiteral("These might as well go here ..."));
    auto *re = new QGridLayout(rest);
    const QString bugTip = QStringLiteral("Deselect if it causes a bug on your system");
    CheckFlattenToolbar = {checkBox(QStringLiteral("CheckFlattenToolbar_0"), QStringLiteral("Flatten toolbar on startup"), bugTip),
                           checkBox(QStringLiteral("CheckFlattenToolbar_1"), QStringLiteral("Apply colour gradient on startup"), bugTip),
                           checkBox(QStringLiteral("CheckFlattenToolbar_2"), QStringLiteral("Toolbar is wrappable on startup"), bugTip)};
    CheckIdentify = checkBox(QStringLiteral("CheckIdentify"), QStringLiteral("Identify macros used in joystick file "),
                             QStringLiteral("Applies only when loading joystick file with its macro file"));
    CheckAggressive = checkBox(QStringLiteral("CheckAggressive"), QStringLiteral("Allow aggressive focus"),
                               QStringLiteral("See the help file for more information"));
    CheckShowTooltips = checkBox(QStringLiteral("CheckShowTooltips"), QStringLiteral("Show tooltips"),
                                 QStringLiteral("To be implemented at a later date"));
    // Shown ticked and disabled: no handler or stored option is tied to it here.
    CheckShowTooltips->setChecked(true);
    CheckShowTooltips->setEnabled(false);
    auto *dlyLabel = plainLabel(QStringLiteral("Default delay value for Editor's DLY button"));
    dlyLabel->setAlignment(Qt::AlignCenter);
    dlyLabel->setToolTip(QStringLiteral("You really don't need help on this one!"));
    DLYText = lineEdit(QStringLiteral("DLYText"));
    DLYText->setMaximumWidth(60);
    // The grid shows the wrappable box on top, although its index is 2.
    re->addWidget(CheckFlattenToolbar[2], 0, 0);
    re->addWidget(CheckFlattenToolbar[0], 1, 0);
    re->addWidget(CheckFlattenToolbar[1], 2, 0);
    re->addWidget(CheckIdentify, 0, 1);
    re->addWidget(CheckAggressive, 1, 1);
    re->addWidget(CheckShowTooltips, 2, 1);
    re->addWidget(dlyLabel, 0, 2);
    re->addWidget(DLYText, 1, 2, Qt::AlignHCenter);
    v->addWidget(rest);
    v->addStretch();

    // This list gives the page's tab order; CheckShowTooltips is left out.
    const QList<QWidget *> order{Text3, Check3[1], Check3[0], DLYText, OptionImagesToShow[0], OptionImagesToShow[1],
                                 OptionImagesToShow[2], TxtUndoLevels, Command11, CheckUndoSave,
                                 CheckFlattenToolbar[0], CheckFlattenToolbar[1], CheckFlattenToolbar[2], OpenBothChk,
                                 SaveBothChk, CheckIdentify, CheckAggressive, CheckHighlightOnUndo};
    // Chains each widget to the next: 18 widgets give 17 setTabOrder calls.
    for (qsizetype i = 0; i + 1 < order.size(); ++i)
        setTabOrder(order[i], order[i + 1]);
    return page;
}

// ---- Wiring ------------------------------------------------------------------------------------------

void Preferences::selectAllOnFocus(QLineEdit *box)
{
    // A single filter serves select-all on focus and the leave-the-box rules, both in eventFilter.
    box->installEventFilter(this);
}

// Pasted line breaks are taken out at once: a settings value cannot hold them.
void Preferences::keepOneLine(QLineEdit *box)
{
    // Connected before any onText slot, so the clean text is set, and handled, before the emission
    // that held the line breaks reaches the handler.
    connect(box, &QLineEdit::textChanged, this, [box](const QString &text) {
        const QString clean = PrefsRules::withoutLineBreaks(text);
        if (clean != text)
            box->setText(clean);
    });
}

bool Preferences::eventFilter(QObject *watched, QEvent *event)
{
    if (auto *box = qobject_cast<QLineEdit *>(watched)) {
        if (event->type() == QEvent::FocusIn) {
            // After the click that gave the focus has placed the caret.
            QTimer::singleShot(0, box, [box] { box->selectAll(); });
        } else if (event->type() == QEvent::FocusOut && !m_unloaded) {
            // Leaving the box, not the window (a message box or another program taking over).
            const auto *leaving = static_cast<QFocusEvent *>(event);
            const Qt::FocusReason reason = leaving->reason();
            // A reason of window deactivation or a popup means focus left the window, not the box.
            // A message box raised by a handler therefore does not trigger the rule a second time.
            if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
                return QDialog::eventFilter(watched, event);
            if (box == Text3)
                Text3_LostFocus();
            else if (box == TxtUndoLevels)
                TxtUndoLevels_LostFocus();
            else if (box == Text12 || box == Text11) {
                const BusyPointer busy(this, leaving);
                // Leaving either games box writes the games list.
                writeGames();
            } else if (box == Text7) {
                const BusyPointer busy(this, leaving);
                Text7_LostFocus();
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Return (the default button), the close box or Alt+F4 close the window with the focus still in a
// box: its edit is stored as leaving the box (the filter above) would store it. [Games] is written
// only when a games box holds an edit not yet written.
void Preferences::storePendingEdit()
{
    // Read from the dialog itself, so this is the last box that held focus inside it.
    const QWidget *box = focusWidget();
    if (box == Text3)
        Text3_LostFocus();
    else if (box == TxtUndoLevels)
        TxtUndoLevels_LostFocus();
    else if (box == Text7)
        Text7_LostFocus();
    // The games boxes are not in the list above: they are covered by the m_gamesEdited flag, so an
    // unchanged games box causes no write.
    if (m_gamesEdited)
        writeGames();
}

void Preferences::connectPages()
{
    AppState &a = app();
    Options &o = a.options;
    // Every text box keeps to one line; the line breaks go before any handler sees the text.
    for (QLineEdit *box : findChildren<QLineEdit *>())
        keepOneLine(box);
    for (QLineEdit *box : findChildren<QLineEdit *>())
        selectAllOnFocus(box);

    connect(SSTab1, &QTabWidget::currentChanged, this, &Preferences::SSTab1_Click);
    // Each page has its own help topic, five ids apart: page 0 opens 5305, and page 3 opens 5320.
    connect(Command6, &QPushButton::clicked, this, [this] { Help::showContext(5305 + 5 * SSTab1->currentIndex()); });
    // accept() reaches done(), which stores the settings before closing.
    connect(Command3, &QPushButton::clicked, this, [this] { accept(); });

    // Page 0.
    onText(this, Text1, [&o](const QString &t) { o.B50LoadPath = t; });
    onText(this, Text2, [&o](const QString &t) { o.ProgramFilesPath = t; });
    onText(this, Text10, [&o](const QString &t) { o.CandCCPath = t; });
    connect(Command1, &QPushButton::clicked, this, &Preferences::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &Preferences::Command2_Click);
    connect(Command8, &QPushButton::clicked, this, &Preferences::Command8_Click);
    // currentIndexChanged also fires with -1 when the combo is cleared, and ComboJoystick_Click
    // stores that value as it is.
    connect(ComboJoystick, &QComboBox::currentIndexChanged, this, &Preferences::ComboJoystick_Click);
    // The throttle and rudder indices are stored directly, with no change flag, unlike the
    // joystick.
    connect(ComboThrottle, &QComboBox::currentIndexChanged, this, [&a](int i) { a.hardware.ThrottleName = i; });
    connect(ComboRudders, &QComboBox::currentIndexChanged, this, [&a](int i) { a.hardware.RudderName = i; });

    // Page 4.
    onText(this, Text3, [this](const QString &) { Text3_Change(); });
    // Every edit is passed through undoRule; leaving the box writes the result back into it.
    onText(this, TxtUndoLevels, [&o](const QString &t) { o.UndoMax = PrefsRules::undoRule(t); });
    onText(this, DLYText, [&o](const QString &t) { o.DefaultDLYvalue = PrefsRules::delayRule(t); });
    connect(OpenBothChk, &QCheckBox::toggled, this, [&o](bool on) {
        o.OpenBothOnToolbar = on ? 1 : 0;
        // The toolbar tooltips are refreshed only when an Editor already exists; otherwise only
        // the option changes.
        if (Editor *ed = Editor::existingInstance())
            ed->UpdateToolBarOpenSaveTooltips();
    });
    connect(SaveBothChk, &QCheckBox::toggled, this, [&o](bool on) {
        o.SaveBothOnToolbar = on ? 1 : 0;
        if (Editor *ed = Editor::existingInstance())
            ed->UpdateToolBarOpenSaveTooltips();
    });
    for (int i = 0; i < OptionImagesToShow.size(); ++i) {
        // toggled fires for the button turned off as well as the one turned on; only the one
        // turned on stores its index.
        connect(OptionImagesToShow[i], &QRadioButton::toggled, this, [&o, i](bool on) {
            if (on)
                o.ComposerImages = i;
        });
    }
    // Acts at once on the Editor, if it exists, and is not a stored setting.
    connect(Command11, &QPushButton::clicked, this, [] {
        if (Editor *ed = Editor::existingInstance())
            ed->DeleteUndosFromMemory();
    });
    connect(CheckIdentify, &QCheckBox::toggled, this, [&o](bool on) { o.CheckIdentifyOK = on ? 1 : 0; });
    connect(CheckAggressive, &QCheckBox::toggled, this, &Preferences::CheckAggressive_Click);

    // Page 1.
    connect(List1, &QListWidget::itemSelectionChanged, this, &Preferences::List1_Click);
    connect(CheckBox1, &QCheckBox::toggled, this, [&a](bool on) { a.colours.ApplyColoursOnFileOpen = on ? 1 : 0; });
    connect(Command18, &QPushButton::clicked, this, &Preferences::DoTheFonts);
    connect(Command17, &QPushButton::clicked, this, &Preferences::Command17_Click);

    // Page 2.
    onText(this, Text5, [&o](const QString &t) { o.ImageFilePath = t; });
    onText(this, Text6, [&o](const QString &t) { o.TextFilePath = t; });
    connect(Command5, &QPushButton::clicked, this, &Preferences::Command5_Click);
    connect(Command7, &QPushButton::clicked, this, &Preferences::Command7_Click);
    // Each of the CustomAppList::Places rows gets name, path, browse and use handlers bound to its
    // index.
    for (int i = 0; i < CustomAppList::Places; ++i) {
        onText(this, CustomAppNameText[i], [this, i](const QString &) { CustomAppNameText_Change(i); });
        onText(this, CustomAppPathText[i], [this, i](const QString &) { CustomAppPathText_Change(i); });
        connect(CustomAppPathBrowse[i], &QPushButton::clicked, this, [this, i] { CustomAppPathBrowse_Click(i); });
        connect(CustomAppPathUse[i], &QCheckBox::toggled, this, [this, i] { CustomAppPathUse_Click(i); });
    }

    // Page 3.
    connect(List2, &QListWidget::itemSelectionChanged, this, &Preferences::List2_Click);
    onText(this, Text7, [this](const QString &) { Text7_Change(); });
    connect(Command9, &QPushButton::clicked, this, &Preferences::Command9_Click);
    connect(Command10, &QPushButton::clicked, this, &Preferences::Command10_Click);
    connect(Command13, &QPushButton::clicked, this, &Preferences::Command13_Click);
    connect(Command14, &QPushButton::clicked, this, &Preferences::Command14_Click);
    connect(LoadAppCheckBox, &QCheckBox::toggled, this, &Preferences::LoadAppCheckBox_Click);

    // Page 5.
    connect(List3, &QListWidget::itemSelectionChanged, this, &Preferences::List3_Click);
    onText(this, Text12, [this](const QString &) { Text12_Change(); });
    onText(this, Text11, [this](const QString &) { Text11_Change(); });
    connect(Command16, &QPushButton::clicked, this, &Preferences::Command16_Click);
    connect(Command15, &QPushButton::clicked, this, &Preferences::Command15_Click);
    connect(Command4, &QPushButton::clicked, this, &Preferences::Command4_Click);
    connect(Check5, &QCheckBox::toggled, this, &Preferences::Check5_Click);
    connect(Command12, &QPushButton::clicked, this, &Preferences::Command12_Click);
}

// ---- Load, activation, page set-up -------------------------------------------------------------------

void Preferences::Form_Load()
{
    AppState &a = app();
    const Options &o = a.options;
    const QString label = QStringLiteral("PREFS Form_Load");
    // The option values are copied first: each box's own handler may correct the others' settings.
    const Options loaded = o;
    const HardwareSelection hardware = a.hardware;
    Trapped(label, [&] {
        Text1->setText(loaded.B50LoadPath);
        Text2->setText(loaded.ProgramFilesPath);
    });
    // The stored joystick index equals the value ComboJoystick_Click reads as before, so loading
    // alone does not set IsHardwareChanged.
    Trapped(label, [&] { ComboJoystick->setCurrentIndex(hardware.JoyName); });
    Trapped(label, [&] { ComboThrottle->setCurrentIndex(hardware.ThrottleName); });
    Trapped(label, [&] { ComboRudders->setCurrentIndex(hardware.RudderName); });
    Trapped(label, [&] {
        Text10->setText(loaded.CandCCPath);
        Text5->setText(loaded.ImageFilePath);
        Text6->setText(loaded.TextFilePath);
    });
    // Reset for each opening, so the flag reflects only font changes made during this session.
    a.dialogs.FontWasChanged = 0;
    Trapped(label, [&] { Text3->setText(QString::number(a.options.AutoSaveTime)); });
    showFlag(Check3[0], a.options.AutoSaveEnabled);
    showFlag(Check3[1], loaded.CreateBackup);
    showFlag(OpenBothChk, loaded.OpenBothOnToolbar);
    showFlag(SaveBothChk, loaded.SaveBothOnToolbar);
    showFlag(CheckHighlightOnUndo, loaded.HighlightLineOnUndo);
    Trapped(label, [&] { DLYText->setText(QString::number(loaded.DefaultDLYvalue)); });
    // An index outside the buttons, such as 3 or -1, leaves the first button checked.
    if (loaded.ComposerImages >= 0 && loaded.ComposerImages < OptionImagesToShow.size())
        OptionImagesToShow[loaded.ComposerImages]->setChecked(true);
    showFlag(CheckUndoSave, loaded.UndoClearOnSave);
    Trapped(label, [&] { TxtUndoLevels->setText(QString::number(loaded.UndoMax)); });
    showFlag(CheckFlattenToolbar[0], loaded.FlatToolbar);
    showFlag(CheckFlattenToolbar[1], loaded.GradientEffect);
    showFlag(CheckFlattenToolbar[2], loaded.CanWrapToolbar);
    showFlag(CheckIdentify, loaded.CheckIdentifyOK);
    showFlag(CheckAggressive, loaded.AllowAggressiveFocus);
    Trapped(label, [&] { GetColours(); });
    // Page 0 is already current after construction, so no currentChanged fires here and page 0
    // needs no set-up from SSTab1_Click.
    SSTab1->setCurrentIndex(0);
}

void Preferences::Form_Activate()
{
    // Runs once per dialog, since a stored page should only be chosen at the first opening.
    if (m_activated)
        return;
    m_activated = true;
    const int page = app().dialogs.PreferencesTab;
    // setCurrentIndex emits nothing when the page is already current, so focus is set directly in
    // that case and for a page outside 0..5. Otherwise SSTab1_Click sets up the stored page and
    // focuses it; for example, PreferencesTab 3 fills the favourites controls.
    if (page == SSTab1->currentIndex() || page < 0 || page >= SSTab1->count())
        focusForPage(SSTab1->currentIndex());
    else
        SSTab1->setCurrentIndex(page);
}

void Preferences::focusForPage(int page)
{
    // Page 1 has no box to focus, so focus stays where it was.
    QWidget *target = nullptr;
    switch (page) {
    case 0: target = Text1; break;
    case 2: target = Text5; break;
    case 3: target = Text7; break;
    case 4: target = Text3; break;
    case 5: target = Text12; break;
    default: break;
    }
    // Focus is given only to an enabled box; a disabled one is passed over.
    if (target && target->isEnabled())
        target->setFocus();
}

void Preferences::SSTab1_Click(int page)
{
    AppState &a = app();
    // Each page is refilled from app() every time it becomes current, so it shows changes made
    // elsewhere since it was last shown.
    switch (page) {
    case 1: {
        CheckBox1->setChecked(a.colours.ApplyColoursOnFileOpen == 1);
        // The blocker keeps clearing, refilling and deselecting the list from running List1_Click.
        const QSignalBlocker quiet(List1);
        List1->clear();
        List1->addItems(PrefsRules::colourItems());
        List1->sortItems();
        List1->setCurrentRow(-1);
        List1->clearSelection();
        ExampleJoystickText->setBackColor(WinUnits::toQColor(a.colours.BackgroundColour));
        ExampleJoystickText->setText(PrefsRules::sampleText());
        ExampleJoystickText->setTextFont(a.colours.TextFontName, a.colours.TextFontSize, a.colours.TextFontBold != 0);
        ExampleJoystickText->setSelStart(0);
        // ApplyColour reads the members ColourItem and ItemColour, so both are set before each
        // call. This colours every item in the sample text with its current setting.
        for (const QString &item : PrefsRules::colourItemsApplied()) {
            ColourItem = item;
            ItemColour = *PrefsRules::colourSetting(a.colours, item);
            ApplyColour();
        }
        ExampleJoystickText->Refresh();
        ExampleJoystickText->show();
        break;
    }
    case 2: {
        // These setText calls run the onText handlers, which write the same paths back into the
        // options.
        Text5->setText(a.options.ImageFilePath);
        Text6->setText(a.options.TextFilePath);
        for (int i = 0; i < CustomAppList::Places; ++i) {
            // Each assignment runs the box's handler, as typing would.
            CustomAppNameText[i]->setText(a.customApps.entries[i].name);
            CustomAppPathText[i]->setText(a.customApps.entries[i].command);
            showFlag(CustomAppPathUse[i], a.customApps.entries[i].use);
        }
        break;
    }
    case 3:
        // With no favourites the controls are disabled instead of filled; the games page follows
        // the same rule.
        if (a.favourites.count() != 0)
            UpdateFavouritesControls();
        else
            DisableFavouritesControls();
        break;
    case 5:
        if (a.games.count() != 0)
            UpdateGamesControls();
        else
            DisableGamesControls();
        break;
    default:
        break;
    }
    // Focus comes after the set-up, so a box disabled by it is skipped.
    focusForPage(page);
}

void Preferences::open(const ToolRequest &)
{
    // The starting page is chosen before the dialog is shown.
    Form_Activate();
    Dialogs::instance().execModal(this);
    // However the modal run ended, the closing stores everything.
    Form_Unload();
    ToolWindows::release(this);
}

void Preferences::unload()
{
    if (!isVisible())
        return;
    // The forget/release order is needed because reject() ends the modal run inside open(), which
    // then calls release.
    ToolWindows::forget(this); // open() releases it when the modal run returns
    reject();
}

void Preferences::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Each showing focuses the current page's first box.
    focusForPage(SSTab1->currentIndex());
}

void Preferences::keyPressEvent(QKeyEvent *event)
{
    // No Cancel: Esc does nothing.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void Preferences::done(int result)
{
    // Storing comes before the base class hides the window. m_unloaded is set first, so the focus
    // loss caused by hiding does not run the leave-the-box rules.
    Form_Unload();
    QDialog::done(result);
}

void Preferences::setStatus(const QString &text)
{
    // The text goes to panel 1 of the main window's status bar only when that window exists.
    if (Mum *mum = Mum::existingInstance())
        mum->StatusBar->setPanelText(1, text);
}

std::optional<QString> Preferences::chooseFile(const QString &filter)
{
    // Each chooser starts at the last file chosen during this dialog's life; a cancelled chooser
    // keeps the earlier one.
    const auto chosen = Dialogs::instance().openFile(this, QString(), m_lastFile, filter);
    if (chosen)
        m_lastFile = *chosen;
    return chosen;
}

// ---- Closing -------------------------------------------------------------------------------------------

void Preferences::Form_Unload()
{
    // Both open() and done() call this; only the first call stores.
    if (m_unloaded)
        return;
    m_unloaded = true;
    const BusyPointer busy(this);
    AppState &a = app();
    Options &o = a.options;
    const QString label = QStringLiteral("PREFS Form_Unload");
    // The box with the focus applies its leave-the-box rule first, so the values read below are
    // the corrected ones.
    storePendingEdit();
    // The texts are read again even though the handlers already wrote them, so the saved options
    // match what the boxes show.
    Trapped(label, [&] {
        o.B50LoadPath = Text1->text();
        o.ProgramFilesPath = Text2->text();
        o.ImageFilePath = Text5->text();
        o.TextFilePath = Text6->text();
    });
    // The minutes the rule keeps: an empty box never stores 0.
    o.AutoSaveTime = PrefsRules::minutesRule(Text3->text()).autoSaveTime;
    o.AutoSaveEnabled = checked(Check3[0]);
    o.CreateBackup = checked(Check3[1]);
    o.FlatToolbar = checked(CheckFlattenToolbar[0]);
    o.GradientEffect = checked(CheckFlattenToolbar[1]);
    o.CanWrapToolbar = checked(CheckFlattenToolbar[2]);
    o.OpenBothOnToolbar = checked(OpenBothChk);
    o.SaveBothOnToolbar = checked(SaveBothChk);
    o.UndoClearOnSave = checked(CheckUndoSave);
    // The undo limit uses the closing rule on the box text, not the value the typing handler last
    // stored.
    o.UndoMax = PrefsRules::undoAtClosing(TxtUndoLevels->text());
    o.CheckIdentifyOK = checked(CheckIdentify);
    o.AllowAggressiveFocus = checked(CheckAggressive);
    o.HighlightLineOnUndo = checked(CheckHighlightOnUndo);
    // Any closing of Preferences clears this flag.
    o.FirstTimeUsed = 0;
    Trapped(label, [&] { SaveOptions(); });
    SaveColourScheme();
    Trapped(label, [&] { SaveApps(); });
    Trapped(label, [&] { SaveFavourites(); });
    if (Editor *ed = Editor::existingInstance()) {
        Trapped(label, [&] {
            // The autosave timer is brought in line with the setting. For example, with
            // AutoSaveEnabled 1 and the timer stopped it starts; a timer already in the right
            // state is left alone.
            const bool on = ed->Timer1->isActive();
            if (o.AutoSaveEnabled == 1 && !on)
                ed->Timer1->start();
            else if (o.AutoSaveEnabled != 1 && on)
                ed->Timer1->stop();
        });
        // The Editor is told only when a joystick change during this session set the flag.
        if (a.dialogs.IsHardwareChanged == 1)
            Trapped(label, [&] { ed->HardwareHasChanged(); });
    }
}

// ---- Page 0: file locations and hardware ---------------------------------------------------------------

void Preferences::Command1_Click()
{
    setStatus(QStringLiteral("Locate Thrustmaster file"));
    const auto chosen = chooseFile(PrefsRules::qtFilter(QStringLiteral("Executables (*.exe)|*.exe|All files (*.*)|*.*")));
    if (!chosen)
        return;
    // The option is written directly; the setText that follows runs the box's handler, which
    // writes the same path again.
    app().options.B50LoadPath = *chosen;
    Text1->setText(*chosen);
}

void Preferences::Command8_Click()
{
    setStatus(QStringLiteral("Locate Thrustmaster file"));
    const auto chosen = chooseFile(
        PrefsRules::qtFilter(QStringLiteral("Batch files (*.bat)|*.bat|Executables (*.exe)|*.exe|All files (*.*)|*.*")));
    if (!chosen)
        return;
    app().options.CandCCPath = *chosen;
    Text10->setText(*chosen);
}

void Preferences::Command2_Click()
{
    // The browser opens at the current programs path.
    const auto chosen = Dialogs::instance().folder(this, QStringLiteral("Select your Thrustmaster programs directory"),
                                                   app().options.ProgramFilesPath);
    // A cancelled browser changes nothing.
    if (!chosen || chosen->isEmpty())
        return;
    // The stored and shown path both come from withTrailingSlash, so the box's handler writes back
    // the same value.
    app().options.ProgramFilesPath = PrefsRules::withTrailingSlash(*chosen);
    Text2->setText(app().options.ProgramFilesPath);
}

void Preferences::ComboJoystick_Click()
{
    AppState &a = app();
    Trapped(QStringLiteral("PREFS ComboJoystick_Click"), [&] {
        // Kept so that choosing the same joystick again does not count as a hardware change.
        const int before = a.hardware.JoyName;
        a.hardware.JoyName = ComboJoystick->currentIndex();
        // Extensions are replaced only when the index has a known pair. Otherwise, as with -1 from
        // a cleared combo, the old extensions stay.
        if (const auto pair = Documents::extensionsForJoyName(a.hardware.JoyName))
            a.extensions = *pair;
        if (a.hardware.JoyName != before)
            a.dialogs.IsHardwareChanged = 1;
    });
}

// ---- Page 4: miscellaneous -----------------------------------------------------------------------------

void Preferences::Text3_Change()
{
    // minutesRule decides four things from the text: whether to untick autosave, the minutes to
    // store, whether to warn, and any replacement text for the box.
    const PrefsRules::MinutesResult r = PrefsRules::minutesRule(Text3->text());
    if (r.untickEnabled)
        Check3[0]->setChecked(false);
    app().options.AutoSaveTime = r.autoSaveTime;
    if (r.showMessage)
        Dialogs::instance().message(this, PrefsRules::MinutesMessage, MsgButtons::OK, MsgIcon::None,
                                    QStringLiteral("Zarn"));
    // The rewrite re-enters this method through onText with the rule's own text. The inequality
    // check stops the loop once the box already shows that text.
    if (r.boxText && Text3->text() != *r.boxText)
        Text3->setText(*r.boxText);
}

void Preferences::Text3_LostFocus()
{
    // The rule returns replacement text only when the box needs correcting; otherwise the box is
    // left as typed.
    if (const auto text = PrefsRules::minutesOnLostFocus(Text3->text()))
        Text3->setText(*text);
}

void Preferences::TxtUndoLevels_LostFocus()
{
    app().options.UndoMax = PrefsRules::undoRule(TxtUndoLevels->text());
    // The box shows the number that was kept. This setText runs the onText handler, which applies
    // undoRule again to that number.
    TxtUndoLevels->setText(QString::number(app().options.UndoMax));
}

void Preferences::CheckAggressive_Click()
{
    Options &o = app().options;
    o.AllowAggressiveFocus = checked(CheckAggressive);
    // Turning aggressive focus on also forces TarvoOnTop and CompOnTop to 1; turning it off leaves
    // those two as they were.
    if (o.AllowAggressiveFocus == 1) {
        o.TarvoOnTop = 1;
        o.CompOnTop = 1;
    }
}
