// The Composer window: load, activation, settings, tab 0 and the bottom row.
#include "composer/InsertOptions.h"

#include "app/AppState.h"
#include "app/ErrorTraceLog.h"
#include "app/FocusHelper.h"
#include "composer/ComposerPages.h"
#include "composer/ControllerPictures.h"
#include "composer/rules/ButtonStatements.h"
#include "composer/rules/ComposerWindowSettings.h"
#include "composer/rules/FindButtonRules.h"
#include "composer/rules/QuickInserts.h"
#include "composer/rules/Shortcuts.h"
#include "editor/Editor.h"
#include "frame/Mum.h"
#include "frame/Toolbar.h"
#include "platform/Dialogs.h"
#include "platform/Help.h"
#include "platform/ProgramFolder.h"
#include "platform/WinUnits.h"
#include "platform/widgets/RichTextBox.h"
#include "platform/widgets/WindowPlacement.h"
#include "settings/Settings.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCursor>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

namespace {

// The single Composer, set by the constructor and cleared by the destructor or by release();
// existingInstance() returns it, or nullptr when there is none.
InsertOptions *g_instance = nullptr;

// Every button is made non-auto-default, so only makeDefault or setDefault decides which button
// Enter presses.
QPushButton *button(const QString &name, const QString &caption, const QString &tip, QWidget *parent)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(name);
    if (!tip.isEmpty())
        b->setToolTip(tip);
    b->setAutoDefault(false);
    return b;
}

QCheckBox *checkBox(const QString &name, const QString &caption, const QString &tip, QWidget *parent)
{
    auto *c = new QCheckBox(caption, parent);
    c->setObjectName(name);
    if (!tip.isEmpty())
        c->setToolTip(tip);
    return c;
}

QLineEdit *lineEdit(const QString &name, const QString &text, QWidget *parent)
{
    auto *e = new QLineEdit(text, parent);
    e->setObjectName(name);
    return e;
}

// Maps the three check states to stored option values; for example, a partially checked box stores
// 2.
int checkValue(const QCheckBox *box)
{
    switch (box->checkState()) {
    case Qt::Checked: return 1;
    case Qt::PartiallyChecked: return 2;
    default: return 0;
    }
}

// Every statement insert and forwarded shortcut goes through the Editor's single instance.
Editor *editor()
{
    return Editor::instance();
}

// The InsertWithColour setting is passed to every statement builder as its colour switch.
int insertWithColour()
{
    return app().colours.InsertWithColour;
}

// The Editor's menu item and handler of each forwarded shortcut.
struct EditorCommand {
    // A pointer-to-member pair, so the filter can test the Editor's menu item for enabled and call
    // its click handler on the current Editor instance.
    QAction *Editor::*item;
    void (Editor::*handler)();
};
// Each forwarded shortcut maps to the Editor menu item and click handler of the same name. None
// gives a null pair, and run() then does nothing.
EditorCommand editorCommand(Shortcuts::Command c)
{
    using C = Shortcuts::Command;
    switch (c) {
    case C::EditUndo: return {&Editor::mnuEditUndo, &Editor::mnuEditUndo_Click};
    case C::EditCut: return {&Editor::mnuEditCut, &Editor::mnuEditCut_Click};
    case C::EditCopy: return {&Editor::mnuEditCopy, &Editor::mnuEditCopy_Click};
    case C::EditPaste: return {&Editor::mnuEditPaste, &Editor::mnuEditPaste_Click};
    case C::EditSelectAll: return {&Editor::mnuEditSelectAll, &Editor::mnuEditSelectAll_Click};
    case C::EditFind: return {&Editor::mnuEditFind, &Editor::mnuEditFind_Click};
    case C::EditGoto: return {&Editor::mnuEditGoto, &Editor::mnuEditGoto_Click};
    case C::EditReplace: return {&Editor::mnuEditReplace, &Editor::mnuEditReplace_Click};
    case C::FileNewJoystick: return {&Editor::mnuFileNewJoystick, &Editor::mnuFileNewJoystick_Click};
    case C::FileJoystickLoad: return {&Editor::mnuFileJoystickLoad, &Editor::mnuFileJoystickLoad_Click};
    case C::FileSave: return {&Editor::mnuFileSave, &Editor::mnuFileSave_Click};
    case C::FilePrintJoystick: return {&Editor::mnuFilePrintJoystick, &Editor::mnuFilePrintJoystick_Click};
    case C::EditRedo: return {&Editor::mnuEditRedo, &Editor::mnuEditRedo_Click};
    case C::EditUpdateMacros: return {&Editor::mnuEditUpdateMacros, &Editor::mnuEditUpdateMacros_Click};
    case C::ViewReformat: return {&Editor::mnuViewReformat, &Editor::mnuViewReformat_Click};
    case C::ViewApplyColourBothFiles:
        return {&Editor::mnuViewApplyColourBothFiles, &Editor::mnuViewApplyColourBothFiles_Click};
    case C::SendToKeyTest: return {&Editor::mnuSendToKeyTest, &Editor::mnuSendToKeyTest_Click};
    case C::ViewHighlightLine: return {&Editor::mnuViewHighlightLine, &Editor::mnuViewHighlightLine_Click};
    case C::ShowInsertWindow: return {&Editor::mnuShowInsertWindow, &Editor::mnuShowInsertWindow_Click};
    case C::ComposerPlugin: return {&Editor::mnuComposerPlugin, &Editor::mnuComposerPlugin_Click};
    case C::InsertRAW: return {&Editor::mnuInsertRAW, &Editor::mnuInsertRAW_Click};
    case C::InsertHeading: return {&Editor::mnuInsertHeading, &Editor::mnuInsertHeading_Click};
    case C::InsertRemStatement: return {&Editor::mnuInsertRemStatement, &Editor::mnuInsertRemStatement_Click};
    case C::ViewIdentify: return {&Editor::mnuViewIdentify, &Editor::mnuViewIdentify_Click};
    case C::FileOpen: return {&Editor::mnuFileOpen, &Editor::mnuFileOpen_Click};
    case C::PreferencesEdit: return {&Editor::mnuPreferencesEdit, &Editor::mnuPreferencesEdit_Click};
    case C::AppsTemplate: return {&Editor::mnuAppsTemplate, &Editor::mnuAppsTemplate_Click};
    case C::SendToJoystick: return {&Editor::mnuSendToJoystick, &Editor::mnuSendToJoystick_Click};
    case C::None: break;
    }
    return {nullptr, nullptr};
}

// Strict means the child itself does not count. For example, with the focus on a line edit inside
// a page, a key that climbs to the page finds the page a strict ancestor, while the line edit
// itself is not one.
bool isStrictAncestor(const QObject *ancestor, const QObject *child)
{
    for (const QObject *o = child ? child->parent() : nullptr; o; o = o->parent())
        if (o == ancestor)
            return true;
    return false;
}
}

// ---- The application filter: shortcut forwarding and focus from mouse movement -----------------

// Sees every key and mouse event of the application and acts only on those whose receiver lies in
// the Composer, before the receiver (so a line edit's own Ctrl+C, V or Z cannot win).
class ComposerShortcutFilter : public QObject {
public:
    // The filter is parented to the Composer, so it is destroyed with the window, and Qt then
    // drops it from the application's filter list.
    explicit ComposerShortcutFilter(InsertOptions *composer) : QObject(composer), m_composer(composer) {}

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Only key events, and mouse Enter and MouseMove, are looked at; mouse events are never
        // consumed.
        switch (event->type()) {
        case QEvent::ShortcutOverride:
        case QEvent::KeyPress:
            break;
        case QEvent::Enter:
        case QEvent::MouseMove:
            followMouse(watched);
            return false;
        default:
            return false;
        }
        auto *widget = qobject_cast<QWidget *>(watched);
        // Keys aimed at any other window pass on untouched.
        if (!widget || widget->window() != m_composer)
            return false;
        auto *key = static_cast<QKeyEvent *>(event);
        const Qt::KeyboardModifiers mods = key->modifiers();
        // Shortcuts::classify decides, from the key code and the Shift, Ctrl and Alt states,
        // whether the Composer handles the key and which Editor command it runs.
        const Shortcuts::Decision d =
            Shortcuts::classify(Shortcuts::keyCode(key->key()), mods.testFlag(Qt::ShiftModifier),
                                mods.testFlag(Qt::ControlModifier), mods.testFlag(Qt::AltModifier));
        // A key that is neither handled nor mapped to a command goes on to its receiver as usual.
        if (!d.handled && d.command == Shortcuts::Command::None)
            return false;
        // Accepting ShortcutOverride makes Qt deliver the key as a KeyPress through this filter,
        // instead of firing a shortcut that the control or a menu owns.
        if (event->type() == QEvent::ShortcutOverride) {
            // The key comes as a key press to this filter, never as a shortcut of the control.
            event->accept();
            return true;
        }
        // A key goes to the focused control first; one it ignores climbs to the control's parents,
        // which must not run the command again.
        if (isStrictAncestor(watched, m_composer->focusWidget()))
            return d.handled;
        // The Editor command may destroy the receiver. If it does, the event is reported as
        // consumed, so Qt does not deliver it to a deleted object.
        QPointer<QObject> guard(watched);
        run(d);
        // Returning d.handled swallows the key; false lets the control also process it after the
        // command has run.
        return d.handled || !guard;
    }

private:
    // When onlyWhileEnabled is set, the command runs only if its Editor menu item exists and is
    // enabled, just as if it were chosen from the menu.
    void run(const Shortcuts::Decision &d)
    {
        const EditorCommand c = editorCommand(d.command);
        if (!c.handler)
            return;
        Editor *ed = editor();
        if (d.onlyWhileEnabled) {
            QAction *item = ed->*(c.item);
            if (!item || !item->isEnabled())
                return;
        }
        (ed->*(c.handler))();
    }

    // Hovering over the window surface, the bottom row, Frame2, SSTab3 or any Label2_ label
    // activates the Composer; hovering over other controls does not.
    void followMouse(QObject *watched)
    {
        auto *widget = qobject_cast<QWidget *>(watched);
        if (!widget || widget->window() != m_composer)
            return;
        const QString name = widget->objectName();
        const bool surface = widget == m_composer || name == QLatin1String("BottomRow");
        if (!surface && name != QLatin1String("Frame2") && name != QLatin1String("SSTab3")
            && !name.startsWith(QLatin1String("Label2_")))
            return;
        // Only while this program is the active one: never take the focus from another program.
        if (QGuiApplication::applicationState() != Qt::ApplicationActive || m_composer->isActiveWindow())
            return;
        // This is reached only while the program is the active application and the Composer is not
        // its active window.
        m_composer->activateWindow();
    }

    InsertOptions *m_composer;
};

// ---- Construction and load ---------------------------------------------------------------------

InsertOptions::InsertOptions(QWidget *parent) : QDialog(parent)
{
    // The instance is set before anything is built, so code reached during Form_Load can already
    // find the window through existingInstance().
    g_instance = this;
    setObjectName(QStringLiteral("InsertOptions"));
    setWindowTitle(QStringLiteral("  Composer - to ease your programming somewhat !!!"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint);
    // With mouse tracking, MouseMove events arrive without a button held, which followMouse needs.
    setMouseTracking(true);
    // Controls are built first, because buildMenus and wireControls connect to the widgets and
    // actions made here, and Form_Load fills them.
    buildControls();
    buildMenus();
    wireControls();
    // The filter is installed on the whole application, because keys go to the focused child
    // control, not to the dialog.
    qApp->installEventFilter(new ComposerShortcutFilter(this));
    // When the focus moves to a different window of the program, a pending "returning from another
    // program" flag is cleared, so the next activation runs Form_Activate.
    connect(qApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow *w) {
        // Another window of the program became active: the next activation comes from it.
        if (w && w != windowHandle())
            m_returningFromOtherProgram = false;
    });
    // Settings are read last, into controls that already exist and are wired, so their change
    // handlers run as the values are set.
    Form_Load();
}

InsertOptions::~InsertOptions()
{
    if (g_instance == this)
        g_instance = nullptr;
}

InsertOptions *InsertOptions::existingInstance()
{
    return g_instance;
}

void InsertOptions::buildControls()
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(4, 4, 4, 4);
    outer->setSpacing(4);

    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    const QStringList captions = {"&Composer", "&Range", "&Antenna", "&Throttle", "&JSX, JSY, RDDR",
                                  "&Use / Misc.", "Tem&plates", "&Logic"};
    tabPages[0] = buildComposerTab();
    SSTab1->addTab(tabPages[0], captions[0]);
    // A tab that ComposerPages does not make gets an empty page, so tabPages always has a widget
    // at every index 0 to 7, matching SSTab1's indexes.
    for (int tab = 1; tab <= 7; ++tab) {
        QWidget *page = ComposerPages::create(tab, this, SSTab1);
        if (!page)
            page = new QWidget(SSTab1);
        tabPages[size_t(tab)] = page;
        SSTab1->addTab(page, captions[tab]);
    }
    outer->addWidget(SSTab1);
    outer->addWidget(buildBottomRow());
    // SetFixedSize ties the window to its layout's size hint, so the user cannot resize it.
    outer->setSizeConstraint(QLayout::SetFixedSize); // a fixed single border
}

QWidget *InsertOptions::buildComposerTab()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("SSTab1_Page0"));
    auto *grid = new QGridLayout(page);
    grid->setContentsMargins(4, 4, 4, 4);
    grid->setSpacing(4);

    SSTabHardware = new QTabWidget(page);
    SSTabHardware->setObjectName(QStringLiteral("SSTabHardware"));
    // A default-made PictureState supplies the tab captions before the hardware rules have run.
    const HardwareRules::PictureState initial;
    for (int i = 0; i < 4; ++i) {
        // Each picture centred on its tab.
        auto *holder = new QWidget;
        auto *centre = new QVBoxLayout(holder);
        Picture1[size_t(i)] = new ControllerPicture(ControllerPicture::Kind(i), holder);
        centre->addWidget(Picture1[size_t(i)], 0, Qt::AlignCenter);
        SSTabHardware->addTab(holder, initial.tabCaption[size_t(i)]);
        for (PictureLabel *label : Picture1[size_t(i)]->labels()) {
            const QString name = label->objectName();
            // The number after the underscore picks the slot; for example, "ROTARY_7" gives 7.
            // TRIG has no number and is matched by its name instead.
            const int index = name.section(u'_', 1).toInt();
            // Across the four pictures, every HAT slot 0 to 4 and every ROTARY slot 0 to 9 gets a
            // label, but BTN_9 and BTN_10 have none. That is why loops over BTN check for null,
            // while HAT and ROTARY are used directly.
            if (name.startsWith(QLatin1String("BTN_")))
                BTN[size_t(index)] = label;
            else if (name.startsWith(QLatin1String("HAT_")))
                HAT[size_t(index)] = label;
            else if (name.startsWith(QLatin1String("ROTARY_")))
                ROTARY[size_t(index)] = label;
            else if (name == QLatin1String("TRIG"))
                TRIG = label;
        }
    }
    grid->addWidget(SSTabHardware, 0, 0, 2, 1);

    // Tooltips of the picture labels.
    for (PictureLabel *b : BTN)
        if (b)
            b->setToolTip(QStringLiteral("Insert or find this button statement"));
    // BTN_6 is the FCS stick's TG label, so it gets the trigger wording instead of the button
    // tooltip set just above.
    BTN[6]->setToolTip(QStringLiteral("Insert or find this trigger statement"));
    for (PictureLabel *h : HAT)
        h->setToolTip(QStringLiteral("Insert or find this hat statement"));
    TRIG->setToolTip(QStringLiteral("Insert or find a trigger statement"));
    const char *const rotaryTips[] = {
        "Insert or find the Range rotary",
        "Insert or find the Antenna rotary",
        "Setup your rudders",
        "Setup for digital joystick x axis",
        "Swap the trigger positions around",
        "Set up for digital throttle use as opposed to normal analogue",
        "Setup for digital joystick y axis",
        "Assign a hat or button as an analogue switch",
        "Set up your rudders",
        "Set up for digital throttle use as opposed to normal analogue",
    };
    // Tip i goes to ROTARY_i, in the order of this table.
    for (int i = 0; i < 10; ++i)
        ROTARY[size_t(i)]->setToolTip(QString::fromLatin1(rotaryTips[i]));
    // This must come after the loop above, because LabelWCS writes captions through the BTN slots.
    LabelWCS(); // the WCS picture is never seen without its captions

    Frame4 = new QGroupBox(QStringLiteral("Macros"), page);
    Frame4->setObjectName(QStringLiteral("Frame4"));
    auto *macros = new QVBoxLayout(Frame4);
    macros->setContentsMargins(4, 4, 4, 4);
    // createMacroList may return nullptr. The pointer is kept as it is and later handed to the
    // page functions that show and copy the list.
    m_macroList = ComposerPages::createMacroList(this, Frame4);
    if (m_macroList)
        macros->addWidget(m_macroList);
    grid->addWidget(Frame4, 0, 1, 2, 1);

    // Slash modifiers.
    Frame7 = new QGroupBox(QStringLiteral("Slash modifiers"), page);
    Frame7->setObjectName(QStringLiteral("Frame7"));
    auto *slashes = new QGridLayout(Frame7);
    slashes->setContentsMargins(4, 4, 4, 4);
    slashes->setSpacing(2);
    const char *const slashCaptions[] = {"/U", "/M", "/D", "/I", "/O", "/T", "/P", "/R", "/H", "/N", "/A", "/Q"};
    const char *const slashTips[] = {
        "Insert the up slash modifier",
        "Insert the middle slash modifier",
        "Insert the down slash modifier",
        "Insert the in (S3 is held in) slash modifier",
        "Insert the out (S3 isn't held in) slash modifier",
        "Insert the toggle slash modifier",
        "Insert the press slash modifier",
        "Insert the release slash modifier",
        "Insert the hold slash modifier",
        "Insert the no repeat slash modifier",
        "",
        "Insert the release slash modifier",
    };
    // Twelve buttons in two rows of six: row i / 6, column i % 6. For example, i = 8 (/H) sits in
    // row 1, column 2. The captions and tips of 10 and 11 are later changed by applyPictureState.
    for (int i = 0; i < 12; ++i) {
        QPushButton *b = button(QStringLiteral("SlashButton_%1").arg(i), QString::fromLatin1(slashCaptions[i]),
                                QString::fromLatin1(slashTips[i]), Frame7);
        b->setMinimumWidth(30);
        SlashButton[size_t(i)] = b;
        slashes->addWidget(b, i / 6, i % 6);
    }
    grid->addWidget(Frame7, 2, 0);

    // Delay and repeat.
    Frame6 = new QGroupBox(QStringLiteral("Delay, Repeat"), page);
    Frame6->setObjectName(QStringLiteral("Frame6"));
    auto *dlyRpt = new QGridLayout(Frame6);
    dlyRpt->setContentsMargins(4, 4, 4, 4);
    dlyRpt->setSpacing(2);
    auto *dlyLabel = new QLabel(QStringLiteral("DLY"), Frame6);
    dlyLabel->setObjectName(QStringLiteral("Label1_0"));
    auto *rptLabel = new QLabel(QStringLiteral("RPT"), Frame6);
    rptLabel->setObjectName(QStringLiteral("Label1_1"));
    // The starting texts 60, 2 and 5 are the same fallbacks that positiveOr is given for these
    // boxes.
    DLYtext = lineEdit(QStringLiteral("DLYtext"), QStringLiteral("60"), Frame6);
    TextRPT = lineEdit(QStringLiteral("TextRPT"), QStringLiteral("2"), Frame6);
    DlyRptButtons[0] = button(QStringLiteral("DlyRptButtons_0"), QStringLiteral("OK"),
                              QStringLiteral("Insert this delay statement into a file"), Frame6);
    DlyRptButtons[1] = button(QStringLiteral("DlyRptButtons_1"), QStringLiteral("OK"),
                              QStringLiteral("Insert this repeat statement into a file"), Frame6);
    dlyRpt->addWidget(dlyLabel, 0, 0);
    dlyRpt->addWidget(DLYtext, 0, 1);
    dlyRpt->addWidget(DlyRptButtons[0], 0, 2);
    dlyRpt->addWidget(rptLabel, 1, 0);
    dlyRpt->addWidget(TextRPT, 1, 1);
    dlyRpt->addWidget(DlyRptButtons[1], 1, 2);
    DLYtext->setMaximumWidth(60);
    TextRPT->setMaximumWidth(60);
    // The empty stretching column 3 keeps the boxes and buttons packed to the left.
    dlyRpt->setColumnStretch(3, 1);
    grid->addWidget(Frame6, 3, 0);

    // Remark.
    Frame5 = new QGroupBox(QStringLiteral("Notes  (Rem)"), page);
    Frame5->setObjectName(QStringLiteral("Frame5"));
    auto *rem = new QGridLayout(Frame5);
    rem->setContentsMargins(4, 4, 4, 4);
    rem->setSpacing(2);
    RemTextBox = lineEdit(QStringLiteral("RemTextBox"), QString(), Frame5);
    CommandREM = button(QStringLiteral("CommandREM"), QStringLiteral("OK"),
                        QStringLiteral("Insert the above text as a remark in the file"), Frame5);
    Command10 = button(QStringLiteral("Command10"), QStringLiteral("Clear"), QStringLiteral("Clear the text above"),
                       Frame5);
    rem->addWidget(RemTextBox, 0, 0, 1, 2);
    rem->addWidget(CommandREM, 1, 0);
    rem->addWidget(Command10, 1, 1);
    grid->addWidget(Frame5, 2, 1, 2, 1);

    // Carriage return, blanks and the insert option.
    auto *row = new QHBoxLayout;
    Command7[0] = button(QStringLiteral("Command7_0"), QStringLiteral("Insert Carriage Return"),
                         QStringLiteral("Add a carriage return (the same as pressing Return)"), page);
    auto *insertLabel = new QLabel(QStringLiteral("Insert"), page);
    insertLabel->setObjectName(QStringLiteral("Label2_48"));
    Text1_8 = lineEdit(QStringLiteral("Text1_8"), QStringLiteral("5"), page);
    Text1_8->setToolTip(QStringLiteral("Number of spaces to insert when the Spaces button is pressed"));
    Text1_8->setMaximumWidth(40);
    Command7[1] = button(QStringLiteral("Command7_1"), QStringLiteral("Spaces"),
                         QStringLiteral("Add some black spaces where the insertion point is"), page);
    CheckAlwaysInsert = checkBox(QStringLiteral("CheckAlwaysInsert"), QStringLiteral("Always insert BTN statement"),
                                 QString(), page);
    row->addWidget(Command7[0]);
    row->addSpacing(8);
    row->addWidget(insertLabel);
    row->addWidget(Text1_8);
    row->addWidget(Command7[1]);
    row->addSpacing(8);
    row->addWidget(CheckAlwaysInsert);
    row->addStretch(1);
    grid->addLayout(row, 4, 0, 1, 2);
    return page;
}

QWidget *InsertOptions::buildBottomRow()
{
    auto *rowWidget = new QWidget(this);
    rowWidget->setObjectName(QStringLiteral("BottomRow"));
    // Mouse tracking lets followMouse see moves over the bottom row, which is one of its
    // activation surfaces.
    rowWidget->setMouseTracking(true);
    auto *row = new QHBoxLayout(rowWidget);
    row->setContentsMargins(0, 0, 0, 0);
    Check1 = checkBox(QStringLiteral("Check1"), QStringLiteral("Keep on top"),
                      QStringLiteral("Keep the Composer above the Editor"), rowWidget);
    Command5[1] = button(QStringLiteral("Command5_1"), QStringLiteral("Prefs"), QStringLiteral("Edit your preferences"),
                         rowWidget);
    Command5[0] = button(QStringLiteral("Command5_0"), QStringLiteral("Tarvo"),
                         QStringLiteral("Show Tarvo - the Keyboard and RAW code generator"), rowWidget);
    Command5[2] = button(QStringLiteral("Command5_2"), QStringLiteral("Find IP"),
                         QStringLiteral("Locate insertion point in the currently selected file"), rowWidget);
    Check2FocusThang = checkBox(QStringLiteral("Check2FocusThang"), QStringLiteral("Return focus to Editor"),
                                QStringLiteral("Shows insertion point when mouse isn't on Composer"), rowWidget);
    Command14 = button(QStringLiteral("Command14"), QStringLiteral("Tip"), QString(), rowWidget);
    CommandHelp = button(QStringLiteral("CommandHelp"), QStringLiteral("Help"), QString(), rowWidget);
    Command6 = button(QStringLiteral("Command6"), QStringLiteral("OK"),
                      QStringLiteral("Hides the Composer and keeps it in memory for faster recall"), rowWidget);
    HighlightStatement = checkBox(QStringLiteral("HighlightStatement"), QStringLiteral("Highlight definitions "),
                                  QString(), rowWidget);
    // This box is disabled, hidden and never added to the row's layout.
    HighlightStatement->setEnabled(false);
    HighlightStatement->hide();
    row->addWidget(Check1);
    row->addWidget(Command5[1]);
    row->addWidget(Command5[0]);
    row->addWidget(Command5[2]);
    row->addWidget(Check2FocusThang);
    row->addStretch(1);
    row->addWidget(Command14);
    row->addWidget(CommandHelp);
    row->addWidget(Command6);
    return rowWidget;
}

void InsertOptions::buildMenus()
{
    mnuHatPos = new QMenu(QStringLiteral("Hat position"), this);
    mnuHatPos->setObjectName(QStringLiteral("mnuHatPos"));
    const char *const positions[] = {"U", "D", "L", "R", "M"};
    // Items 0 to 4 start as U, D, L, R and M. HAT_Click rewrites their captions for each hat, and
    // the click handler inserts whatever caption the item shows.
    for (int i = 0; i < 5; ++i) {
        QAction *a = mnuHatPos->addAction(QString::fromLatin1(positions[i]));
        a->setObjectName(QStringLiteral("MnuHatPostion_%1").arg(i));
        connect(a, &QAction::triggered, this, [this, i] { MnuHatPostion_Click(i); });
        MnuHatPostion[size_t(i)] = a;
    }
    // The divider and the four corner items are shown or hidden together, by applyPictureState and
    // by HAT_Click.
    mnuHatDivider = mnuHatPos->addSeparator();
    mnuHatDivider->setObjectName(QStringLiteral("mnuHatDivider"));
    const char *const corners[] = {"UL", "UR", "DL", "DR"};
    for (int i = 0; i < 4; ++i) {
        QAction *a = mnuHatPos->addAction(QString::fromLatin1(corners[i]));
        a->setObjectName(QStringLiteral("MnuHatCornerPostion_%1").arg(i));
        connect(a, &QAction::triggered, this, [this, i] { MnuHatCornerPostion_Click(i); });
        MnuHatCornerPostion[size_t(i)] = a;
    }

    mnuTrigger = new QMenu(QStringLiteral("Trigger Select"), this);
    mnuTrigger->setObjectName(QStringLiteral("mnuTrigger"));
    for (int i = 0; i < 2; ++i) {
        QAction *a = mnuTrigger->addAction(i == 0 ? QStringLiteral("TG1") : QStringLiteral("TG2"));
        a->setObjectName(QStringLiteral("mnuTrig_%1").arg(i));
        connect(a, &QAction::triggered, this, [this, i] { mnuTrig_Click(i); });
        mnuTrig[size_t(i)] = a;
    }

    mnuPortAll = new QMenu(QStringLiteral("Port"), this);
    mnuPortAll->setObjectName(QStringLiteral("mnuPortAll"));
    // The captions are PortB1 IS to PortB4 IS; mnuPort_Click turns the chosen caption into
    // statement text.
    for (int i = 0; i < 4; ++i) {
        QAction *a = mnuPortAll->addAction(QStringLiteral("PortB%1 IS").arg(i + 1));
        a->setObjectName(QStringLiteral("mnuPort_%1").arg(i));
        connect(a, &QAction::triggered, this, [this, i] { mnuPort_Click(i); });
        mnuPort[size_t(i)] = a;
    }
}

void InsertOptions::wireControls()
{
    // Empty BTN slots, such as 9 and 10, are skipped.
    for (int i = 0; i < int(BTN.size()); ++i)
        if (BTN[size_t(i)])
            connect(BTN[size_t(i)], &PictureLabel::clicked, this, [this, i] { BTN_Click(i); });
    for (int i = 0; i < 5; ++i)
        connect(HAT[size_t(i)], &PictureLabel::clicked, this, [this, i] { HAT_Click(i); });
    connect(TRIG, &PictureLabel::clicked, this, [this] { TRIG_Click(); });
    for (int i = 0; i < 10; ++i)
        connect(ROTARY[size_t(i)], &PictureLabel::clicked, this, [this, i] { ROTARY_Click(i); });
    for (int i = 0; i < 12; ++i)
        connect(SlashButton[size_t(i)], &QPushButton::clicked, this, [this, i] { SlashButton_Click(i); });
    for (int i = 0; i < 2; ++i) {
        connect(DlyRptButtons[size_t(i)], &QPushButton::clicked, this, [this, i] { DlyRptButtons_Click(i); });
        connect(Command7[size_t(i)], &QPushButton::clicked, this, [this, i] { Command7_Click(i); });
    }
    connect(CommandREM, &QPushButton::clicked, this, [this] { CommandREM_Click(); });
    connect(Command10, &QPushButton::clicked, this, [this] { Command10_Click(); });
    for (int i = 0; i < 3; ++i)
        connect(Command5[size_t(i)], &QPushButton::clicked, this, [this, i] { Command5_Click(i); });
    connect(Command14, &QPushButton::clicked, this, [this] { Command14_Click(); });
    connect(CommandHelp, &QPushButton::clicked, this, [this] { CommandHelp_Click(); });
    connect(Command6, &QPushButton::clicked, this, [this] { Command6_Click(); });

    // Value boxes keep the defaults while the user types; their texts are never corrected.
    connect(DLYtext, &QLineEdit::textChanged, this,
            [](const QString &t) { app().options.DefaultDLYvalue = QuickInserts::positiveOr(t, 60); });
    connect(TextRPT, &QLineEdit::textChanged, this,
            [this](const QString &t) { app().options.DefaultRPTvalue = QuickInserts::positiveOr(t, 2); });
    connect(Text1_8, &QLineEdit::textChanged, this,
            [this](const QString &t) { app().options.NumberOfBlanks = QuickInserts::positiveOr(t, 5); });
    // The filter on the remark box makes its OK button the default whenever the box gets the
    // focus.
    RemTextBox->installEventFilter(this);
    ComposerPages::wireSpacesBox(Text1_8, Command7[1]);

    // Option boxes store their value; none writes the file, except "Keep on top".
    connect(Check1, &QCheckBox::stateChanged, this, [this] { Check1_Click(); });
    connect(Check2FocusThang, &QCheckBox::stateChanged, this,
            [this] { app().options.COMPreturnFocus = checkValue(Check2FocusThang); });
    connect(CheckAlwaysInsert, &QCheckBox::stateChanged, this,
            [this] { app().options.AlwaysInsert = checkValue(CheckAlwaysInsert); });
    connect(SSTab1, &QTabWidget::currentChanged, this, [this](int tab) { SSTab1_Click(tab); });
}

void InsertOptions::Form_Load()
{
    const QString label = QStringLiteral("PLUGIN Form_Load");
    // Each step is trapped on its own under the same label, so a failure in one step does not skip
    // the others.
    Trapped(label, [&] { PositionComposer(); });
    Trapped(label, [&] { ComposerPages::fillMiceListBoxes(tabPages[5]); });
    // The templates folder is set before fillTemplates runs on the next line.
    Trapped(label, [&] { TemplatesFolder = ProgramFolder::shippedFile(QStringLiteral("Templates/")); });
    Trapped(label, [&] { ComposerPages::fillTemplates(tabPages[6]); });
    Trapped(label, [&] { setCompTabsAddCr(app().options.CompTabsAddCr); });
    // If this changes the box, Check1_Click runs while m_loaded is still false, so the option set
    // is kept in m_optionsOnLoad instead of being written.
    Trapped(label, [&] { setCheckBox(Check1, app().options.CompOnTop); });
    // GetSpaces runs after Check1 may have filled m_optionsOnLoad, so it reads any key that set
    // holds from the set and not from the stored settings.
    Trapped(label, [&] { GetSpaces(); });
    Trapped(label, [&] { setWindowFlag(Qt::WindowStaysOnTopHint, app().options.CompOnTop == 1); });
    Trapped(label, [&] { ShowApproriateTabs(); });
    // PORT mode always starts off.
    setPortMode(false);
    // This is set before the flush below, so any later Check1 change writes directly.
    m_loaded = true;
    // Behind the window's opening: nothing of the load waits for the disk.
    if (m_optionsOnLoad)
        SaveOptionsLater(*std::exchange(m_optionsOnLoad, std::nullopt));
}

// ---- Showing, hiding, unloading ----------------------------------------------------------------

void InsertOptions::open(const ToolRequest &request)
{
    // The window is shown and activated first; the tab selection follows.
    show();
    if (request.restore) {
        setWindowState(windowState() & ~Qt::WindowMinimized);
        raise();
    }
    activateWindow();
    // Selecting tab 0 first means that a requested page always causes a tab change, and so always
    // runs its activation, even if that page was already current.
    selectTab(0);
    update();
    // A page outside 1 to 7 leaves the window on tab 0.
    if (request.page > 0 && request.page <= 7)
        selectTab(request.page);
}

void InsertOptions::unload()
{
    // Settings are written before the window hides and is released.
    writeSettingsOnce();
    hide();
    release();
}

void InsertOptions::Command6_Click()
{
    // OK only hides the window; it is not unloaded, and its settings are not written.
    hide();
}

void InsertOptions::closeEvent(QCloseEvent *event)
{
    // Closing writes the settings once, accepts the close, then gives the window up the same way
    // as unload().
    writeSettingsOnce();
    event->accept();
    release();
}

void InsertOptions::release()
{
    // After this, existingInstance() returns nullptr, even though the object may still exist.
    if (g_instance == this)
        g_instance = nullptr;
    ToolWindows::release(this);
}

void InsertOptions::keyPressEvent(QKeyEvent *event)
{
    // Esc does not close the Composer.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void InsertOptions::writeSettingsOnce()
{
    // The flag makes the write happen at most once per window, whichever of unload and close comes
    // first, or if both come.
    if (m_settingsWritten)
        return;
    m_settingsWritten = true;
    SaveSpaces();
}

// ---- Settings ----------------------------------------------------------------------------------

void InsertOptions::PositionComposer()
{
    // With no primary screen, the size is empty and both limits are 0.
    const QSize screen = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->size() : QSize();
    ComposerWindowSettings::Position p;
    p.top = Settings::readNumber(SettingsKeys::ComposerTop);
    p.left = Settings::readNumber(SettingsKeys::ComposerLeft);
    // The stored position is in twips. onScreen keeps it within the screen's twip size before it
    // is turned into pixels.
    p = ComposerWindowSettings::onScreen(p, double(WinUnits::pixelsToTwips(screen.height())),
                                         double(WinUnits::pixelsToTwips(screen.width())));
    // The stored place is the frame's, the title bar included, as it is saved.
    WindowPlacement::placeFrame(this, QPoint(WinUnits::twipsToPixels(qint64(p.left)), WinUnits::twipsToPixels(qint64(p.top))));
}

void InsertOptions::GetSpaces()
{
    using ComposerWindowSettings::low16;
    using namespace SettingsKeys;
    // A key the option set saved during this load reads back as that set wrote it.
    const auto read = [this](const SettingKey &key) {
        // A key saved during this load by Check1's set is read from that set; any other key is
        // read from the stored settings. Both go through low16.
        if (m_optionsOnLoad)
            if (const std::optional<QString> saved = m_optionsOnLoad->value(key))
                return low16(saved->trimmed().toInt());
        return low16(Settings::readNumber(key));
    };

    app().options.NumberOfBlanks = read(NumberOfBlanks);
    // Setting the text also fires the box's textChanged handler.
    Text1_8->setText(QString::number(app().options.NumberOfBlanks));
    // The option keeps positiveOr's reading of the shown text, so a stored value that positiveOr
    // rejects is replaced by 5, while the box still shows the stored number.
    app().options.NumberOfBlanks = QuickInserts::positiveOr(Text1_8->text(), 5);

    app().options.DefaultRPTvalue = read(DefaultRPTvalue);
    TextRPT->setText(QString::number(app().options.DefaultRPTvalue));
    app().options.DefaultRPTvalue = QuickInserts::positiveOr(TextRPT->text(), 2);
    // The logic page's repeat box is refreshed only after the option holds its final value.
    ComposerPages::showDefaultRepeat(tabPages[7]);

    app().options.DefaultDLYvalue = read(ComposerDefaultDLYvalue);
    DLYtext->setText(QString::number(app().options.DefaultDLYvalue));
    app().options.DefaultDLYvalue = QuickInserts::positiveOr(DLYtext->text(), 60);

    app().options.AlwaysInsert = read(AlwaysInsert);
    setCheckBox(CheckAlwaysInsert, app().options.AlwaysInsert);
    // COMPaddCR and COMPMacrosTickedCopy have no box on this tab; they are shown through the macro
    // list on the line after the last read.
    app().options.COMPaddCR = read(COMPaddCR);

    app().options.COMPreturnFocus = read(COMPreturnFocus);
    setCheckBox(Check2FocusThang, app().options.COMPreturnFocus);
    app().options.COMPMacrosTickedCopy = read(COMPMacrosTickedCopy);
    ComposerPages::showMacroListOptions(m_macroList);
}

void InsertOptions::SaveSpaces()
{
    // All eight options are gathered from app().options, not from the boxes, so any value already
    // corrected by positiveOr is the one written.
    ComposerWindowSettings::Values v;
    v.NumberOfBlanks = app().options.NumberOfBlanks;
    v.DefaultRPTvalue = app().options.DefaultRPTvalue;
    v.DefaultDLYvalue = app().options.DefaultDLYvalue;
    v.AlwaysInsert = app().options.AlwaysInsert;
    v.COMPaddCR = app().options.COMPaddCR;
    v.CompTabsAddCr = app().options.CompTabsAddCr;
    v.COMPreturnFocus = app().options.COMPreturnFocus;
    v.COMPMacrosTickedCopy = app().options.COMPMacrosTickedCopy;
    std::optional<ComposerWindowSettings::Position> position;
    // A minimized window saves no position, and writePlan gets nullopt for it.
    if (!isMinimized()) {
        const QSize screen = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->size() : QSize();
        // The frame's top-left, title bar included, matches the frame placement that
        // PositionComposer restores.
        const QPoint at = WindowPlacement::frameTopLeft(this);
        position = ComposerWindowSettings::onScreen(
            {double(WinUnits::pixelsToTwips(at.y())), double(WinUnits::pixelsToTwips(at.x()))},
            double(WinUnits::pixelsToTwips(screen.height())), double(WinUnits::pixelsToTwips(screen.width())));
    }
    Settings::write(ComposerWindowSettings::writePlan(v, position));
}

void InsertOptions::setCheckBox(QCheckBox *box, int value)
{
    // A value the box cannot show leaves it as it was; the variable keeps the value.
    if (!box)
        return;
    // checkStateFor gives nothing for a value the box cannot show; for example, a value other than
    // 0, 1 or 2 leaves the box as it was.
    if (const auto state = ComposerWindowSettings::checkStateFor(value))
        box->setCheckState(*state);
}

void InsertOptions::setCompTabsAddCr(int value)
{
    // The option is stored first, then every "Add carriage return" box in the window is refreshed
    // from it.
    app().options.CompTabsAddCr = value;
    ComposerPages::showAddCr(this);
}

// ---- Activation, focus, keep on top ------------------------------------------------------------

bool InsertOptions::event(QEvent *e)
{
    switch (e->type()) {
    case QEvent::WindowActivate:
        // The flag is set when a deactivation left no active window in the program. The activation
        // that follows is the return from another program, and it only clears the flag.
        if (m_returningFromOtherProgram)
            m_returningFromOtherProgram = false; // back from another program: not an activation
        else
            Form_Activate();
        break;
    case QEvent::WindowDeactivate: {
        QPointer<InsertOptions> self(this);
        // The check is deferred to the next event loop pass, so it sees which window became active
        // after the switch.
        QTimer::singleShot(0, this, [self] {
            // The Composer may have been deleted before the timer fires; the QPointer then reads
            // null.
            if (!self)
                return;
            QWidget *active = QApplication::activeWindow();
            if (!active) {
                self->m_returningFromOtherProgram = true; // another program took over
                return;
            }
            // Only a switch to another window of this program runs Form_Deactivate. If the
            // Composer is still the active window, nothing happens.
            if (active != self)
                self->Form_Deactivate();
        });
        break;
    }
    default:
        break;
    }
    return QDialog::event(e);
}

void InsertOptions::Form_Activate()
{
    const QString label = QStringLiteral("COMPOSER Form_Activate");
    Trapped(label, [&] { ShowApproriateTabs(); });
    Trapped(label, [&] {
        // The Editor's macro list is copied only when it has changed or the "Refresh macro list on
        // focus" option is exactly 1.
        if (app().macroList.IsMacroListChanged == 1 || app().options.COMPMacrosTickedCopy == 1)
            ComposerPages::copyMacroList(m_macroList);
    });
    Trapped(label, [&] {
        // The delay boxes on tab 0 and on the logic tab are both rewritten from the stored default
        // on every activation.
        DLYtext->setText(QString::number(app().options.DefaultDLYvalue));
        ComposerPages::showDefaultDelay(tabPages[7]);
    });
    update();
}

void InsertOptions::Form_Deactivate()
{
    // Any nonzero value returns the focus, including 2 from a partially checked box.
    if (app().options.COMPreturnFocus != 0)
        FocusSelectedText();
}

void InsertOptions::mouseMoveEvent(QMouseEvent *event)
{
    // Focus-taking on mouse movement is done by ComposerShortcutFilter, not here.
    QDialog::mouseMoveEvent(event); // the application filter takes the focus
}

bool InsertOptions::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == RemTextBox && event->type() == QEvent::FocusIn)
        ComposerPages::makeDefault(CommandREM); // Enter inserts the remark
    return QDialog::eventFilter(watched, event);
}

void InsertOptions::Check1_Click()
{
    const QString label = QStringLiteral("COMPOSER Check1_Click");
    // A partially checked box counts as off.
    const bool on = Check1->checkState() == Qt::Checked;
    Trapped(label, [&] {
        const bool shown = isVisible();
        // Changing window flags hides a visible window in Qt, so the window is shown again only if
        // it was visible before.
        setWindowFlag(Qt::WindowStaysOnTopHint, on);
        if (shown)
            show();
    });
    app().options.CompOnTop = on ? 1 : 0;
    Trapped(label, [&] {
        // Before the load finishes, the option set is only kept, and Form_Load writes it later.
        // After the load, it is saved at once.
        if (m_loaded)
            SaveOptions();
        else
            m_optionsOnLoad = optionSetNow();
    });
}

// ---- Tabs, bottom row --------------------------------------------------------------------------

void InsertOptions::selectTab(int tab)
{
    // An index outside the tab widget's range is ignored.
    if (tab >= 0 && tab < SSTab1->count())
        SSTab1->setCurrentIndex(tab);
}

int InsertOptions::selectedTab() const
{
    return SSTab1->currentIndex();
}

void InsertOptions::SSTab1_Click(int tab)
{
    update();
    // Only tabs 1 to 7 have pages with activation rules; tab 0 only repaints.
    if (tab >= 1 && tab <= 7)
        ComposerPages::activated(tab, tabPages[size_t(tab)]);
}

void InsertOptions::Command5_Click(int Index)
{
    Trapped(QStringLiteral("COMPOSER Command5_Click"), [&] {
        switch (Index) {
        case 0:
            editor()->mnuInsertRAW_Click();
            break;
        case 1:
            // Preferences opens on the page its last caller asked for.
            ToolWindows::open(ToolId::Preferences);
            if (app().dialogs.FontWasChanged == 1)
                editor()->DamnFontWasChanged();
            LabelWCS();
            break;
        case 2:
            editor()->mnuViewHighlightLine_Click();
            break;
        default:
            break;
        }
    });
}

void InsertOptions::Command14_Click()
{
    Dialogs::instance().message(
        this,
        QStringLiteral("If you're using the Composer a lot, but it keeps getting in the way when you're using the "
                       "Editor, then don't close down the Composer. Rather, minimise it or press the OK button. "
                       "This way, the Composer is kept in memory and therefore will appear much quicker when you "
                       "want it to. Closing the Composer removes it from memory and therefore makes it much slower "
                       "to view as it has to be loaded up again. Don't forget that you can use the F2 key to view "
                       "the Composer."),
        MsgButtons::OK, MsgIcon::Information, QStringLiteral("Keep the Composer in memory for increased speed"));
}

void InsertOptions::CommandHelp_Click()
{
    // The help topic steps by 5 per tab from 5355. For example, tab 0 gives 5355 and tab 7 (Logic)
    // gives 5390.
    Help::showContext(5355 + 5 * selectedTab());
}

// ---- Hardware rules ----------------------------------------------------------------------------

void InsertOptions::ShowApproriateTabs()
{
    Trapped(QStringLiteral("COMPOSER ShowApproriateTabs"), [&] {
        HardwareRules::Inputs in;
        in.composerImages = app().options.ComposerImages;
        in.joyName = app().hardware.JoyName;
        in.throttleName = app().hardware.ThrottleName;
        in.rudderName = app().hardware.RudderName;
        // With no Editor, the joystick title and text are empty.
        Editor *ed = Editor::existingInstance();
        in.joystickTitle = ed ? ed->tabCaption(1) : QString();
        // The joystick text is passed as a function, so the rules read it only if they need it.
        in.joystickText = [ed] { return ed ? ed->JoystickText->Text() : QString(); };
        // The rules fill m_pictures and report whether the WCS labels need their captions rebuilt.
        const bool wcs = HardwareRules::showApproriateTabs(m_pictures, in);
        // The picture state is applied even when no relabelling is needed, so tabs, slash buttons,
        // menus and labels always match the current rules.
        applyPictureState();
        if (wcs)
            LabelWCS();
    });
}

void InsertOptions::applyPictureState()
{
    const HardwareRules::PictureState &s = m_pictures;
    for (int i = 0; i < 4; ++i) {
        SSTabHardware->setTabVisible(i, s.tabShown[size_t(i)]);
        SSTabHardware->setTabText(i, s.tabCaption[size_t(i)]);
    }
    SlashButton[10]->setText(s.slash10Caption);
    SlashButton[10]->setToolTip(s.slash10Tip);
    SlashButton[11]->setVisible(s.slash11Shown);
    SlashButton[11]->setToolTip(s.slash11Tip);
    mnuHatDivider->setVisible(s.hatCornersShown);
    for (QAction *a : MnuHatCornerPostion)
        a->setVisible(s.hatCornersShown);
    // Port items 1 to 3 follow the rule; item 0 (PortB1 IS) is always offered.
    for (int i = 1; i < 4; ++i)
        mnuPort[size_t(i)]->setVisible(s.portItemsShown);
    // ROTARY_7 is the PORT label. Hiding it also removes its pad on the next repaint.
    ROTARY[7]->setVisible(s.portLabelShown);
    ROTARY[2]->setVisible(s.ruddersShown);
    ROTARY[8]->setVisible(s.ruddersShown);
    for (ControllerPicture *p : Picture1)
        p->update(); // the pads under the labels follow their visibility
}

void InsertOptions::LabelWCS()
{
    Trapped(QStringLiteral("COMPOSER LabelWCS"), [&] {
        Editor *ed = Editor::existingInstance();
        const HardwareRules::WcsCaptions c =
            HardwareRules::labelWCS(ed ? ed->tabCaption(1) : QString(), app().hardware.JoyName);
        // Each caption goes to the BTN slot that the rules name by index, as the throttle's labels
        // start with empty captions.
        for (const auto &l : c.labels)
            BTN[size_t(l.index)]->setText(l.caption);
        BTN[4]->setVisible(c.btn4Shown);
        // Only the WCS picture is repainted, because only its labels change here.
        Picture1[3]->update();
    });
}

// ---- Picture statements ------------------------------------------------------------------------

bool InsertOptions::portMode() const
{
    // PORT mode has no variable of its own; it is the PORT label's border, so the user sees it
    // directly.
    return ROTARY[7]->borderStyle() == 1;
}

void InsertOptions::setPortMode(bool on)
{
    ROTARY[7]->setBorderStyle(on ? 1 : 0);
}

void InsertOptions::setRateText(const QString &text)
{
    // If the use/misc page has no such box, nothing is set.
    if (QLineEdit *box = ComposerPages::useMiscBox(tabPages[5], ComposerPages::RateBox))
        box->setText(text);
}

void InsertOptions::focusRateBox()
{
    if (QLineEdit *box = ComposerPages::useMiscBox(tabPages[5], ComposerPages::RateBox))
        box->setFocus();
}

void InsertOptions::focusMdefBox()
{
    if (QLineEdit *box = ComposerPages::useMiscBox(tabPages[5], ComposerPages::MdefBox))
        box->setFocus();
}

void InsertOptions::makeInsertDefault(int index)
{
    const auto field = index == 0 ? ComposerPages::RateBox : ComposerPages::MdefBox;
    // index 0 picks the RATE insert button; any other index picks MDEF.
    if (QPushButton *button = ComposerPages::useMiscInsert(tabPages[5], field))
        button->setDefault(true);
}

void InsertOptions::insertPieces(const Documents::InsertPieces &pieces)
{
    editor()->insert(pieces);
}

void InsertOptions::showPopup(QMenu *menu)
{
    // When popupRunner is set, it shows the menu instead of exec(), which blocks at the cursor
    // until the menu closes.
    if (popupRunner)
        popupRunner(menu);
    else
        menu->exec(QCursor::pos());
}

void InsertOptions::FindButton(const QString &searchText)
{
    // InsertNeeded starts at 1 and drops to 0 only when the search finds the text. A skipped
    // search, a miss or a trapped failure all leave it at 1, and the caller then inserts.
    InsertNeeded = 1;
    Trapped(QStringLiteral("COMPOSER FindButton"), [&] {
        Editor *ed = editor();
        RichTextBox *box = ed->JoystickText;
        // When searches() declines, for example because of the text length or the AlwaysInsert
        // option, no search is made and the statement will be inserted.
        if (!FindButtonRules::searches(box->textLength(), app().options.AlwaysInsert))
            return;
        // The search works on the joystick file, so the Editor is moved to its tab 1 first.
        if (ed->selectedTab() != 1)
            ed->selectTab(1);
        EditedFile &file = app().JoystickFile;
        // The remembered caret is kept so it can be restored if nothing is found.
        const qint64 kept = file.insertionPoint;
        const qint64 length = box->textLength();
        // wholeWord decides between a whole-word search and a search that ignores case.
        const int options = FindButtonRules::wholeWord(searchText) ? RichTextBox::FindWholeWord
                                                                   : RichTextBox::FindAnyCase;
        const qsizetype found = box->Find(searchText, 0, length, options);
        if (found < 0) {
            // A remembered caret past a text shortened since is held to the text.
            const qint64 at = FindButtonRules::clampToText(kept, length);
            file.insertionPoint = at;
            box->setSelStart(at);
            FocusSelectedText();
            return;
        }
        // The caret goes where caretAfterHit puts it, given the hit position, the search text's
        // length and the text's length. The selection length is set to zero.
        const qint64 caret = FindButtonRules::caretAfterHit(found, searchText.size(), length);
        box->setSelStart(caret);
        file.insertionPoint = box->SelStart();
        file.selLength = 0;
        InsertNeeded = 0;
        FocusSelectedText();
    });
}

void InsertOptions::buttonStatement(const QString &caption)
{
    QString text;
    // In PORT mode, the statement is inserted without a search. Otherwise, it is inserted only
    // when FindButton did not find it, and a hit only moves the caret.
    if (portMode()) {
        text = ButtonStatements::buttonText(caption, true);
    } else {
        text = ButtonStatements::buttonText(caption, false);
        FindButton(text);
        if (InsertNeeded == 0)
            return;
    }
    // Every insert made through here ends PORT mode.
    setPortMode(false);
    insertPieces(ButtonStatements::buttonStatement(text, app().colours.BTNColour, insertWithColour()));
}

void InsertOptions::BTN_Click(int Index)
{
    // Indexes outside the array, and the empty slots 9 and 10, are ignored.
    if (Index < 0 || Index >= int(BTN.size()) || !BTN[size_t(Index)])
        return;
    // Any exception is swallowed, so a failed click does nothing further.
    try {
        const QString caption = BTN[size_t(Index)]->text();
        // A rocker is searched for and inserted with its own text. PORT mode is neither read nor
        // cleared on this path.
        if (ButtonStatements::isRocker(Index, caption)) {
            const QString text = ButtonStatements::rockerText(caption);
            FindButton(text);
            if (InsertNeeded == 1)
                insertPieces(ButtonStatements::statement(text, app().colours.BTNColour, insertWithColour(), false,
                                                         false));
            return;
        }
        buttonStatement(caption);
    } catch (...) {
    }
}

void InsertOptions::HAT_Click(int Index)
{
    if (Index < 0 || Index > 4)
        return;
    // The five position captions, and the four corner captions when the hat has any, are set for
    // this hat. If that fails, no menu is shown.
    const bool ok = Trapped(QStringLiteral("COMPOSER GotMeAnError"), [&] {
        const QStringList positions = ButtonStatements::hatPositionCaptions(Index);
        for (int i = 0; i < 5; ++i)
            MnuHatPostion[size_t(i)]->setText(positions[i]);
        if (const auto corners = ButtonStatements::hatCornerCaptions(Index))
            for (int i = 0; i < 4; ++i)
                MnuHatCornerPostion[size_t(i)]->setText(corners->at(i));
    });
    if (!ok)
        return;
    // The single hat has no corners: its pop-up offers none, whatever the hardware shows.
    const bool single = Index == 4;
    if (single) {
        mnuHatDivider->setVisible(false);
        for (QAction *a : MnuHatCornerPostion)
            a->setVisible(false);
    }
    showPopup(mnuHatPos);
    // After the menu closes, the corner items' visibility is put back as the hardware rules give
    // it.
    if (single)
        applyPictureState();
}

void InsertOptions::TRIG_Click()
{
    showPopup(mnuTrigger);
}

void InsertOptions::MnuHatPostion_Click(int Index)
{
    if (Index < 0 || Index > 4)
        return;
    Trapped(QStringLiteral("COMPOSER MnuHatPostion_Click"),
            [&] { buttonStatement(MnuHatPostion[size_t(Index)]->text()); });
}

void InsertOptions::MnuHatCornerPostion_Click(int Index)
{
    if (Index < 0 || Index > 3)
        return;
    Trapped(QStringLiteral("COMPOSER MnuHatCornerPostion_Click"),
            [&] { buttonStatement(MnuHatCornerPostion[size_t(Index)]->text()); });
}

void InsertOptions::mnuTrig_Click(int Index)
{
    if (Index < 0 || Index > 1)
        return;
    Trapped(QStringLiteral("COMPOSER mnuTrig_Click"), [&] { buttonStatement(mnuTrig[size_t(Index)]->text()); });
}

void InsertOptions::mnuPort_Click(int Index)
{
    // A caption from outside items 0 to 3 cannot arrive, but the index is checked anyway.
    if (Index < 0 || Index > 3)
        return;
    Trapped(QStringLiteral("COMPOSER mnuPort_Click"), [&] {
        const QString text = ButtonStatements::portText(mnuPort[size_t(Index)]->text());
        // The search uses the text that portSearchText derives from the statement text. The insert
        // uses the statement text itself.
        FindButton(ButtonStatements::portSearchText(text));
        if (InsertNeeded == 1) {
            insertPieces(ButtonStatements::portStatement(text, app().colours.MiscellaneousColour, insertWithColour()));
            return;
        }
        // When the port statement is found, PORT mode ends, and the caret is moved to where
        // caretAfterFoundPort puts it and is stored as the file's insertion point.
        setPortMode(false);
        RichTextBox *box = editor()->JoystickText;
        box->setSelStart(ButtonStatements::caretAfterFoundPort(box->SelStart(), box->textLength()));
        app().JoystickFile.insertionPoint = box->SelStart();
    });
}

void InsertOptions::ROTARY_Click(int Index)
{
    if (Index < 0 || Index > 9)
        return;
    Trapped(QStringLiteral("COMPOSER ROTARY_Click"), [&] {
        using K = ButtonStatements::RotaryAction::Kind;
        const ButtonStatements::RotaryAction a = ButtonStatements::rotary(Index);
        // The PORT label toggles the mode: a click while it is on turns it off, and a click while
        // it is off turns it on and offers the port menu.
        if (a.kind == K::TogglePort) {
            if (portMode()) {
                setPortMode(false);
            } else {
                setPortMode(true);
                // If the menu is dismissed without a choice, the mode stays on, so the next button
                // click inserts a port-style statement.
                showPopup(mnuPortAll); // dismissed without a choice, PORT mode stays on
            }
            return;
        }
        // Every other rotary searches first and acts only when nothing was found.
        FindButton(a.search);
        if (InsertNeeded != 1)
            return;
        if (a.kind == K::SelectTab) {
            // A rotary that opens a tab may also pick an axis on it; an axis below 0 leaves the
            // page's axis as it is.
            selectTab(a.tab);
            if (a.axis >= 0)
                ComposerPages::chooseAxis(tabPages[size_t(a.tab)], a.axis);
        } else if (a.kind == K::InsertSwaptg) {
            insertPieces(ButtonStatements::swaptgStatement(app().colours.MiscellaneousColour, insertWithColour()));
        }
    });
}

// ---- Quick inserts -----------------------------------------------------------------------------

void InsertOptions::SlashButton_Click(int Index)
{
    // Only buttons 0 to 11 exist.
    if (Index < 0 || Index > 11)
        return;
    try {
        // The inserted text is the button's current caption, so slash button 10 inserts whatever
        // caption applyPictureState gave it.
        insertPieces(QuickInserts::slashModifier(SlashButton[size_t(Index)]->text(), app().colours.SlashColour,
                                                 insertWithColour()));
    } catch (...) {
    }
}

void InsertOptions::DlyRptButtons_Click(int Index)
{
    if (Index < 0 || Index > 1)
        return;
    Trapped(QStringLiteral("COMPOSER Command1_Click"), [&] {
        // The box text is sent as typed, not the default that positiveOr stored from it.
        const QString keyword = Index == 0 ? QStringLiteral("DLY(") : QStringLiteral("RPT(");
        const QString value = Index == 0 ? DLYtext->text() : TextRPT->text();
        insertPieces(QuickInserts::delayOrRepeat(keyword, value, app().colours.RAWColour, insertWithColour()));
    });
}

void InsertOptions::CommandREM_Click()
{
    Trapped(QStringLiteral("COMPOSER Command2_Click"), [&] {
        // The remark box keeps its text after the insert; only Clear empties it.
        insertPieces(QuickInserts::remark(RemTextBox->text(), app().colours.RemStatements, insertWithColour()));
    });
}

void InsertOptions::Command10_Click()
{
    RemTextBox->clear();
}

void InsertOptions::Command7_Click(int Index)
{
    if (Index < 0 || Index > 1)
        return;
    Trapped(QStringLiteral("COMPOSER Command7_Click"), [&] {
        // Index 0 is "Insert Carriage Return" and index 1 is "Spaces".
        if (Index == 0) {
            // Outside the insertion protocol: the Editor records it like typing; the focus stays.
            editor()->InsertCarriageReturn();
            return;
        }
        // The count is read again from the box at the click, with 5 as the fallback, before the
        // spaces are inserted.
        app().options.NumberOfBlanks = QuickInserts::positiveOr(Text1_8->text(), 5);
        insertPieces(QuickInserts::blanks(app().options.NumberOfBlanks));
        // The Mum window's picture is reset only when that window exists.
        if (Mum *mum = Mum::existingInstance())
            mum->Picture1->setBackColor(0);
    });
}
