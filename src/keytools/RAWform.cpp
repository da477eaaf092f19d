/*
 * Builds and runs the Tarvo tool window, which turns a key picked on an on-screen keyboard into
 * Thrustmaster key syntax and raw make, break and combined codes. Each time a key's strings are
 * worked out, the Shift, Ctrl, Alt and Num Lock toggles and the SHF option are read into a
 * KeyTable::KeyState, and the four result boxes show the fields that GetKeystrings stores. The
 * paste, slash, delay and remark buttons pass the combined selection and LastAdditionKind through
 * TarvoCombined and write the result back. Every change of that box mirrors it and enables the
 * insert buttons, which put it into the editor. The window also forwards editor shortcuts through
 * an application-wide key filter, and it keeps its place and options in the settings.
 */
#include "keytools/RAWform.h"

#include "app/AppState.h"
#include "app/ErrorTraceLog.h"
#include "app/FocusHelper.h"
#include "documents/InsertPieces.h"
#include "editor/Editor.h"
#include "frame/ToggleLabel.h"
#include "keytools/rules/TarvoCombined.h"
#include "keytools/rules/TarvoMirror.h"
#include "keytools/rules/TarvoPlacement.h"
#include "keytools/rules/TarvoShortcuts.h"
#include "platform/Dialogs.h"
#include "platform/Help.h"
#include "platform/WinUnits.h"
#include "platform/widgets/WindowPlacement.h"
#include "settings/Settings.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QCursor>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {
// Builds the "TARVO <procedure>" label that is passed first to each Trapped call, so every call
// names the handler it runs in.
QString label(const char *procedure)
{
    return QStringLiteral("TARVO ") + QLatin1String(procedure);
}

// The small pictures of the copy, paste, clear and tip buttons, drawn here.
enum class Picture { Copy, Paste, Clear, Tip };
// Each kind is painted by hand on a transparent 16 by 16 pixmap with antialiasing, so only the
// drawn strokes show on the button.
QIcon picture(Picture kind)
{
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    switch (kind) {
    case Picture::Copy:
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(Qt::white);
        p.drawRect(2, 1, 8, 10);
        p.drawRect(6, 5, 8, 10);
        break;
    case Picture::Paste:
        p.setPen(QPen(QColor(0, 0, 160), 2));
        p.drawLine(8, 1, 8, 10);
        p.drawLine(4, 6, 8, 10);
        p.drawLine(12, 6, 8, 10);
        p.setPen(QPen(Qt::black, 1));
        p.drawLine(2, 14, 14, 14);
        break;
    case Picture::Clear:
        p.setPen(QPen(QColor(192, 0, 0), 2));
        p.drawLine(3, 3, 13, 13);
        p.drawLine(13, 3, 3, 13);
        break;
    case Picture::Tip:
        p.setPen(QPen(QColor(0, 0, 160), 1));
        p.setBrush(QColor(255, 255, 200));
        p.drawEllipse(1, 1, 14, 14);
        p.setBrush(QColor(0, 0, 160));
        p.drawRect(7, 7, 2, 6);
        p.drawRect(7, 3, 2, 2);
        break;
    }
    return QIcon(pm);
}

// Turning autoDefault off keeps a focused button from becoming the dialog's default, so Enter does
// not press it. The fixed 24 by 22 size fits the 16-pixel icon.
QPushButton *pictureButton(const QString &name, Picture kind, const QString &tooltip, QWidget *parent)
{
    auto *b = new QPushButton(parent);
    b->setObjectName(name);
    b->setIcon(picture(kind));
    b->setToolTip(tooltip);
    b->setAutoDefault(false);
    b->setFixedSize(24, 22);
    return b;
}

QPushButton *textButton(const QString &name, const QString &caption, QWidget *parent)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}

// The boxes are read-only, so their text only ever comes from code: the key results or the
// combined selection.
QLineEdit *lockedBox(const QString &name, QWidget *parent)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setReadOnly(true);
    return e;
}

// Gives the primary screen's size in twips for the placement rules. With no screen, it falls back
// to 800 by 600 pixels.
QSize screenTwips()
{
    const QScreen *s = QGuiApplication::primaryScreen();
    const QSize px = s ? s->geometry().size() : QSize(800, 600);
    return QSize(int(WinUnits::pixelsToTwips(px.width())), int(WinUnits::pixelsToTwips(px.height())));
}

// Strips the & accelerator marks from a copy of the item text, so "&Close" gives "Close".
QString itemCaption(const QAction *a)
{
    QString t = a->text();
    return t.remove(u'&');
}
} // namespace

// Order matters: Form_Load ticks Check1 and CheckAddCRTarvo and reads their handlers' effects, so
// every widget must exist before it runs.
RAWform::RAWform()
{
    setObjectName(QStringLiteral("RAWform"));
    setWindowTitle(QStringLiteral("Tarvo - the Thrustmaster key syntax and RAW code generator"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    buildControls();
    qApp->installEventFilter(this);
    Form_Load();
}

RAWform::~RAWform()
{
    // The filter is installed on the whole application, so it must come off here or the
    // application would keep calling eventFilter on a destroyed form.
    qApp->removeEventFilter(this);
}

RAWform *RAWform::existingInstance()
{
    // Gives null when no Tarvo window is registered, or when the registered one is not a RAWform.
    return dynamic_cast<RAWform *>(ToolWindows::existing(ToolId::Tarvo));
}

void RAWform::buildControls()
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(4, 2, 4, 4);
    outer->setSpacing(4);

    // Menus: "Delay" exists only as the pop-up menu of "DLY()".
    menuBar = new QMenuBar(this);
    menuBar->setObjectName(QStringLiteral("menuBar"));
    outer->setMenuBar(menuBar);
    mnuFile = menuBar->addMenu(QStringLiteral("&File"));
    mnuFile->setObjectName(QStringLiteral("mnuFile"));
    mnuFileClose = mnuFile->addAction(QStringLiteral("&Close Tarvo"));
    mnuFileClose->setObjectName(QStringLiteral("mnuFileClose"));
    connect(mnuFileClose, &QAction::triggered, this, [this] { mnuFileClose_Click(); });
    mnuHelp = menuBar->addMenu(QStringLiteral("&Help"));
    mnuHelp->setObjectName(QStringLiteral("mnuHelp"));
    mnuRawOverview = mnuHelp->addAction(QStringLiteral("&Overview"));
    mnuRawOverview->setObjectName(QStringLiteral("mnuRawOverview"));
    connect(mnuRawOverview, &QAction::triggered, this, [this] { mnuRawOverview_Click(); });
    mnuHelp->addSeparator();
    mnuHelpRawcodes = mnuHelp->addAction(QStringLiteral("What's a &raw code?"));
    mnuHelpRawcodes->setObjectName(QStringLiteral("mnuHelpRawcodes"));
    connect(mnuHelpRawcodes, &QAction::triggered, this, [this] { mnuHelpRawcodes_Click(); });
    mnuDelay = new QMenu(QStringLiteral("Delay"), this);
    mnuDelay->setObjectName(QStringLiteral("mnuDelay"));
    // The loop reads the first ten delay values with at(), so delayValues() must hold at least ten
    // entries. Each action keeps its own index in its handler.
    for (int i = 0; i < 10; ++i) {
        QAction *a = mnuDelay->addAction(TarvoCombined::delayValues().at(i));
        a->setObjectName(QStringLiteral("mnuDelayValue_%1").arg(i));
        connect(a, &QAction::triggered, this, [this, i] { mnuDelayValue_Click(i); });
        // The actions are kept so that mnuDelayValue_Click can read the chosen item's caption.
        mnuDelayValue[size_t(i)] = a;
    }

    // The keyboard, placed key by key in twips.
    auto *keyboard = new QWidget(this);
    keyboard->setObjectName(QStringLiteral("Keyboard"));
    // The keyboard's size and each key's place come from KeyTable in twips and are turned into
    // pixels here, so the layout follows the screen's twips-to-pixel ratio.
    const QSize kb = KeyTable::keyboardSize();
    keyboard->setFixedSize(WinUnits::twipsToPixels(kb.width()), WinUnits::twipsToPixels(kb.height()));
    QFont keyFont = font();
    keyFont.setPixelSize(10);
    const auto pixels = [](const QRect &t) {
        return QRect(WinUnits::twipsToPixels(t.x()), WinUnits::twipsToPixels(t.y()),
                     WinUnits::twipsToPixels(t.width()), WinUnits::twipsToPixels(t.height()));
    };
    // Each key button is stored at its KeyTable index, and the toggle and click handlers reach it
    // by that index, so every index must fit inside Command1.
    for (const KeyTable::Key &k : KeyTable::keys()) {
        auto *b = new QPushButton(KeyTable::buttonCaption(k, false), keyboard);
        b->setObjectName(QStringLiteral("Command1_%1").arg(k.index));
        b->setAutoDefault(false);
        b->setFont(keyFont);
        b->setGeometry(pixels(KeyTable::keyPlace(k.index)));
        // The index is copied into a local so that the lambda captures it by value.
        const int index = k.index;
        connect(b, &QPushButton::clicked, this, [this, index] { Command1_Click(index); });
        Command1[size_t(k.index)] = b;
    }
    // Num Lock sits on the keyboard widget at its own twips place, not in the row of the other
    // toggles.
    ToggleButton4 = new ToggleLabel(QStringLiteral("Num Lock"), keyboard);
    ToggleButton4->setObjectName(QStringLiteral("ToggleButton4"));
    ToggleButton4->setGeometry(pixels(KeyTable::numLockTogglePlace()));
    outer->addWidget(keyboard, 0, Qt::AlignHCenter);

    // Toggles and the SHF option.
    auto *toggles = new QHBoxLayout;
    ToggleButton1 = new ToggleLabel(QStringLiteral("Shift held"), this);
    ToggleButton1->setObjectName(QStringLiteral("ToggleButton1"));
    ToggleButton2 = new ToggleLabel(QStringLiteral("Ctrl held"), this);
    ToggleButton2->setObjectName(QStringLiteral("ToggleButton2"));
    ToggleButton3 = new ToggleLabel(QStringLiteral("Alt held"), this);
    ToggleButton3->setObjectName(QStringLiteral("ToggleButton3"));
    for (ToggleLabel *t : {ToggleButton1, ToggleButton2, ToggleButton3, ToggleButton4}) {
        t->setFlipsOnClick(false); // the handlers flip them, as a click by code does
        t->setMinimumSize(90, 22);
    }
    // Only the first three toggles go into this row, because Num Lock already lives on the
    // keyboard.
    for (ToggleLabel *t : {ToggleButton1, ToggleButton2, ToggleButton3})
        toggles->addWidget(t);
    connect(ToggleButton1, &ToggleLabel::clicked, this, [this] { ToggleButton1_Click(); });
    connect(ToggleButton2, &ToggleLabel::clicked, this, [this] { ToggleButton2_Click(); });
    connect(ToggleButton3, &ToggleLabel::clicked, this, [this] { ToggleButton3_Click(); });
    connect(ToggleButton4, &ToggleLabel::clicked, this, [this] { ToggleButton4_Click(); });
    toggles->addSpacing(12);
    CheckUseSHFUK = new QCheckBox(QStringLiteral("Use SHF x to ensure correct key generated by compiler"), this);
    CheckUseSHFUK->setObjectName(QStringLiteral("CheckUseSHFUK"));
    CheckUseSHFUK->setToolTip(QStringLiteral("Especially important for non-US keyboard layout"));
    // The SHF option starts ticked, so generated syntax uses SHF unless the user turns it off.
    CheckUseSHFUK->setChecked(true);
    connect(CheckUseSHFUK, &QCheckBox::clicked, this, [this] { CheckUseSHFUK_Click(); });
    toggles->addWidget(CheckUseSHFUK);
    Command11 = pictureButton(QStringLiteral("Command11"), Picture::Tip, QString(), this);
    connect(Command11, &QPushButton::clicked, this, [this] { Command11_Click(); });
    toggles->addWidget(Command11);
    toggles->addStretch();
    outer->addLayout(toggles);

    // Output boxes with their copy and paste buttons; the slash, delay and remark buttons at the right.
    auto *middle = new QHBoxLayout;
    auto *outputs = new QGridLayout;
    outputs->setHorizontalSpacing(3);
    outputs->setVerticalSpacing(2);
    SyntaxText = lockedBox(QStringLiteral("SyntaxText"), this);
    RMakeText = lockedBox(QStringLiteral("RMakeText"), this);
    RBreakText = lockedBox(QStringLiteral("RBreakText"), this);
    RCombinedText = lockedBox(QStringLiteral("RCombinedText"), this);
    const QString copyTip = QStringLiteral("Copy to the clipboard");
    const QString pasteTip = QStringLiteral("Paste into the combined selection");
    // Copy buttons 0 to 2 serve the make, break and combined raw boxes, 3 the combined selection
    // and 4 the syntax box. Command9_Click reads the text by the same numbering.
    for (int i = 0; i < 5; ++i) {
        Command9[size_t(i)] = pictureButton(QStringLiteral("Command9_%1").arg(i), Picture::Copy, copyTip, this);
        connect(Command9[size_t(i)], &QPushButton::clicked, this, [this, i] { Command9_Click(i); });
    }
    Command5 = pictureButton(QStringLiteral("Command5"), Picture::Paste, pasteTip, this);
    connect(Command5, &QPushButton::clicked, this, [this] { Command5_Click(); });
    for (int i = 0; i < 3; ++i) {
        Command10[size_t(i)] = pictureButton(QStringLiteral("Command10_%1").arg(i), Picture::Paste, pasteTip, this);
        connect(Command10[size_t(i)], &QPushButton::clicked, this, [this, i] { Command10_Click(i); });
    }
    // Grid columns: 0 label, 1 "RAW(", 2 the box (the only stretching column), 3 ")", 4 copy, 5
    // paste. The syntax row has no RAW( wrapper.
    outputs->addWidget(new QLabel(QStringLiteral("Thrustmaster syntax"), this), 0, 0);
    outputs->addWidget(SyntaxText, 0, 2);
    outputs->addWidget(Command9[4], 0, 4);
    outputs->addWidget(Command5, 0, 5);
    const std::array<std::pair<const char *, QLineEdit *>, 3> raws{
        {{"Raw Make code", RMakeText}, {"Raw Break code", RBreakText}, {"Combined Raw Codes", RCombinedText}}};
    for (int i = 0; i < 3; ++i) {
        const int row = i + 1;
        outputs->addWidget(new QLabel(QString::fromLatin1(raws[size_t(i)].first), this), row, 0);
        outputs->addWidget(new QLabel(QStringLiteral("RAW("), this), row, 1);
        outputs->addWidget(raws[size_t(i)].second, row, 2);
        outputs->addWidget(new QLabel(QStringLiteral(")"), this), row, 3);
        outputs->addWidget(Command9[size_t(i)], row, 4);
        outputs->addWidget(Command10[size_t(i)], row, 5);
    }
    outputs->setColumnStretch(2, 1);
    middle->addLayout(outputs, 1);

    auto *slashes = new QGridLayout;
    slashes->setSpacing(2);
    // Gives the row and column for each slash index. Index 7 has no button, so its place is never
    // read. Rows 0 and 1 use columns 0 to 3, leaving row 2 for DLY() and Rem, which span two
    // columns each.
    const int slashPlace[9][2] = {{0, 0}, {0, 1}, {1, 0}, {1, 1}, {0, 2}, {1, 2}, {1, 3}, {-1, -1}, {0, 3}};
    for (int i = 0; i < 9; ++i) {
        if (i == 7)
            continue;
        auto *b = textButton(QStringLiteral("Command3_%1").arg(i), TarvoCombined::slashCaption(i), this);
        b->setFixedWidth(36);
        connect(b, &QPushButton::clicked, this, [this, i] { Command3_Click(i); });
        slashes->addWidget(b, slashPlace[i][0], slashPlace[i][1]);
        Command3[size_t(i)] = b;
    }
    Command6 = textButton(QStringLiteral("Command6"), QStringLiteral("DLY()"), this);
    connect(Command6, &QPushButton::clicked, this, [this] { Command6_Click(); });
    Command7 = textButton(QStringLiteral("Command7"), QStringLiteral("Rem"), this);
    connect(Command7, &QPushButton::clicked, this, [this] { Command7_Click(); });
    slashes->addWidget(Command6, 2, 0, 1, 2);
    slashes->addWidget(Command7, 2, 2, 1, 2);
    middle->addSpacing(12);
    middle->addLayout(slashes);
    outer->addLayout(middle);

    // The combined selection.
    auto *combined = new QHBoxLayout;
    combined->addWidget(new QLabel(QStringLiteral("Combined selection"), this));
    TotalCombinedText = lockedBox(QStringLiteral("TotalCombinedText"), this);
    TotalCombinedText->setToolTip(QStringLiteral(
        "Use the Combined text !! It'll make your life much easier! Click in it to insert text into files"));
    // textChanged fires on every setText as well as on typing, so each path through setCombined
    // runs TotalCombinedText_Change.
    connect(TotalCombinedText, &QLineEdit::textChanged, this, [this] { TotalCombinedText_Change(); });
    combined->addWidget(TotalCombinedText, 1);
    combined->addWidget(Command9[3]);
    Command4 = pictureButton(QStringLiteral("Command4"), Picture::Clear,
                             QStringLiteral("Clear the combined selection contents"), this);
    connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
    combined->addWidget(Command4);
    outer->addLayout(combined);

    // The bottom row.
    auto *bottom = new QHBoxLayout;
    Check1 = new QCheckBox(QStringLiteral("Keep on top"), this);
    Check1->setObjectName(QStringLiteral("Check1"));
    CheckAddCRTarvo = new QCheckBox(QStringLiteral("Add carriage return when inserting"), this);
    CheckAddCRTarvo->setObjectName(QStringLiteral("CheckAddCRTarvo"));
    // In the bottom row, Command14 index 1 is Find IP and 0 is Tip. CommandINS index 0 inserts
    // into the joystick file and 1 into the macro file.
    Command14[1] = textButton(QStringLiteral("Command14_1"), QStringLiteral("Find IP"), this);
    Command14[1]->setToolTip(QStringLiteral("Locate insertion point in the currently selected file"));
    CommandINS[1] = textButton(QStringLiteral("CommandINS_1"), QStringLiteral("Insert into macro file"), this);
    CommandINS[0] = textButton(QStringLiteral("CommandINS_0"), QStringLiteral("Insert into joystick file"), this);
    Command14[0] = textButton(QStringLiteral("Command14_0"), QStringLiteral("Tip"), this);
    Command2 = textButton(QStringLiteral("Command2"), QStringLiteral("OK"), this);
    Command2->setToolTip(QStringLiteral("Hides Tarvo and keeps him in memory for faster recall"));
    // The two options one above the other, so that the row keeps to the keyboard's width.
    auto *options = new QVBoxLayout;
    options->setSpacing(0);
    options->addWidget(Check1);
    options->addWidget(CheckAddCRTarvo);
    bottom->addLayout(options);
    for (QWidget *w : std::initializer_list<QWidget *>{Command14[1], CommandINS[1], CommandINS[0], Command14[0], Command2})
        bottom->addWidget(w);
    // Setting these boxes by code runs their handling as a click does.
    connect(Check1, &QCheckBox::toggled, this, [this] { Check1_Click(); });
    connect(CheckAddCRTarvo, &QCheckBox::toggled, this, [this] { CheckAddCRTarvo_Click(); });
    for (int i = 0; i < 2; ++i) {
        connect(Command14[size_t(i)], &QPushButton::clicked, this, [this, i] { Command14_Click(i); });
        connect(CommandINS[size_t(i)], &QPushButton::clicked, this, [this, i] { CommandINS_Click(i); });
    }
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    outer->addLayout(bottom);

    // The insert buttons start disabled, and only TotalCombinedText_Change enables them, once the
    // combined selection holds text.
    CommandINS[0]->setEnabled(false);
    CommandINS[1]->setEnabled(false);
    // The size is fixed from the layout's size hint, which is taken only after every widget is
    // placed.
    setFixedSize(sizeHint());
}

// ---- Opening, loading and closing ------------------------------------------------------------

void RAWform::open(const ToolRequest &request)
{
    // Page 1 only shows the window. Any other request also restores it from minimised, raises it
    // and activates it.
    if (request.page == 1) {
        show();
        return;
    }
    show();
    if (isMinimized())
        setWindowState(windowState() & ~Qt::WindowMinimized);
    raise();
    activateWindow();
}

void RAWform::Form_Load()
{
    // PositionTarvo also ticks CheckAddCRTarvo from the settings, and that box's handler sets
    // AddTarvoCR to the same value.
    PositionTarvo();
    Trapped(label("Form_Load"), [&] { FormatCombinedText(); });
    // No key is selected yet, so CheckUseSHFUK_Click does nothing until a key button is pressed.
    SelectedKeyIndex = KeyTable::NoKey;
    LastAdditionKind = TarvoCombined::Nothing;
    // The Delay menu never joins the menu bar.
    m_loading = true;
    // m_loading makes Check1_Click defer its options save. setChecked only emits toggled when the
    // state changes, so with the box already matching, no handler runs at all.
    Trapped(label("Form_Load"), [&] { Check1->setChecked(app().options.TarvoOnTop == 1); });
    m_loading = false;
    // The call is made here explicitly, because Check1's handler may not have run when the box
    // already matched.
    Trapped(label("Form_Load"), [&] { setOnTop(app().options.TarvoOnTop == 1); });
}

void RAWform::PositionTarvo()
{
    const QSize screen = screenTwips();
    // Centred by the whole frame, title bar included; its margins are a guess until it shows.
    const QSize frame = size().grownBy(WindowPlacement::frameMargins(this));
    using namespace SettingsKeys;
    // The place counts as stored when either key exists. With both missing, the read values below
    // are ignored and the window is centred instead.
    const bool stored = Settings::hasKey(TarvoTop) || Settings::hasKey(TarvoLeft);
    // Each default centres the frame's twips size on the screen's twips size, so a missing key
    // still gives a sensible value.
    int top = Settings::readNumber(TarvoTop, TarvoPlacement::centred(screen.height(), int(WinUnits::pixelsToTwips(frame.height()))));
    int left = Settings::readNumber(TarvoLeft, TarvoPlacement::centred(screen.width(), int(WinUnits::pixelsToTwips(frame.width()))));
    // Only a stored 1 turns the carriage-return option on; a missing key or any other number gives
    // 0.
    AddTarvoCR = Settings::readNumber(SettingsKeys::AddTarvoCR) == 1 ? 1 : 0;
    CheckAddCRTarvo->setChecked(AddTarvoCR == 1);
    // Each stored value is passed through TarvoPlacement::onScreen against the screen's size
    // before it is used.
    top = TarvoPlacement::onScreen(top, screen.height());
    left = TarvoPlacement::onScreen(left, screen.width());
    const QPoint at(WinUnits::twipsToPixels(left), WinUnits::twipsToPixels(top));
    // With no stored place, centred again once the true frame is known.
    if (!stored)
        WindowPlacement::centreFrame(this);
    else
        WindowPlacement::placeFrame(this, at);
}

void RAWform::SavePosition()
{
    QList<ProfileFile::Entry> entries;
    // Minimised, the position is not the one to keep; the option is written all the same.
    if (!isMinimized()) {
        // The place is taken from the frame's top left and turned into twips, kept on screen, and
        // mirrored into app().options as well as written.
        const QSize screen = screenTwips();
        const QPoint at = WindowPlacement::frameTopLeft(this);
        const int top = TarvoPlacement::onScreen(int(WinUnits::pixelsToTwips(at.y())), screen.height());
        const int left = TarvoPlacement::onScreen(int(WinUnits::pixelsToTwips(at.x())), screen.width());
        entries << Settings::entry(SettingsKeys::TarvoTop, top) << Settings::entry(SettingsKeys::TarvoLeft, left);
        app().options.TarvoTop = top;
        app().options.TarvoLeft = left;
    }
    entries << Settings::entry(SettingsKeys::AddTarvoCR, AddTarvoCR);
    app().options.AddTarvoCR = AddTarvoCR;
    // The position and option entries are written together in one write.
    Settings::write(entries);
}

void RAWform::Form_Unload()
{
    // unload() and closeEvent both come here, so the flag keeps a close after an unload from
    // saving the position twice.
    if (m_unloaded)
        return;
    m_unloaded = true;
    SavePosition();
}

void RAWform::unload()
{
    Form_Unload();
    hide();
    // Unlike Command2's hide, this also releases the window from ToolWindows.
    ToolWindows::release(this);
}

void RAWform::closeEvent(QCloseEvent *event)
{
    Form_Unload();
    event->accept();
    ToolWindows::release(this);
}

// Left empty so that Escape, which a QDialog answers by calling reject(), does not close the
// window.
void RAWform::reject()
{
}

void RAWform::mnuFileClose_Click()
{
    close();
}

void RAWform::Command2_Click()
{
    // The window is only hidden: no position is saved and ToolWindows keeps it, so a later open
    // shows it again.
    hide();
}

bool RAWform::event(QEvent *e)
{
    if (e->type() == QEvent::WindowActivate)
        raise(); // brought to the front whenever it becomes active
    return QDialog::event(e);
}

void RAWform::setOnTop(bool on)
{
    // Returns early when the flag already matches, so the window is not hidden and shown again for
    // nothing.
    if (windowFlags().testFlag(Qt::WindowStaysOnTopHint) == on)
        return;
    const bool shown = isVisible();
    setWindowFlag(Qt::WindowStaysOnTopHint, on);
    if (shown)
        show(); // changing the flag hides the window
}

void RAWform::Check1_Click()
{
    const bool on = Check1->isChecked();
    // app().options is updated whether or not the flag change succeeds.
    Trapped(label("Check1_Click"), [&] { setOnTop(on); });
    app().options.TarvoOnTop = on ? 1 : 0;
    Trapped(label("Check1_Click"), [&] {
        // Behind the window's opening when the load ticks the box: nothing after it reads the file.
        if (m_loading)
            SaveOptionsLater(optionSetNow());
        else
            SaveOptions();
    });
}

// ---- Key forwarding --------------------------------------------------------------------------

bool RAWform::eventFilter(QObject *watched, QEvent *e)
{
    // The filter sees events for every widget in the application, so it keeps only key presses and
    // shortcut overrides of widgets inside this window.
    if (e->type() != QEvent::KeyPress && e->type() != QEvent::ShortcutOverride)
        return false;
    auto *w = qobject_cast<QWidget *>(watched);
    if (!w || w->window() != this)
        return false;
    // Only the first receiver: a key that its widget leaves is offered to the parents again.
    QWidget *focus = QApplication::focusWidget();
    // The event counts only at the focus widget, or at the form itself when the focus is outside
    // it. Without this check, a key passed up to each parent would be handled once per level.
    if (w != (focus && focus->window() == this ? focus : static_cast<QWidget *>(this)))
        return false;
    auto *key = static_cast<QKeyEvent *>(e);
    const Qt::KeyboardModifiers m = key->modifiers();
    const TarvoShortcuts::Decision d =
        TarvoShortcuts::classify(key->key(), m & Qt::ShiftModifier, m & Qt::ControlModifier, m & Qt::AltModifier);
    // Accepting a ShortcutOverride stops any QAction shortcut from firing, so the key then arrives
    // as a KeyPress and goes to Form_KeyDown.
    if (e->type() == QEvent::ShortcutOverride) {
        // Keys Tarvo handles come to it as key presses, never as some widget's shortcut.
        if (d.consumed || d.command != TarvoShortcuts::Command::None) {
            e->accept();
            return true;
        }
        return false;
    }
    // What Form_KeyDown returns decides whether the key press stops here or goes on to the widget.
    return Form_KeyDown(key->key(), m);
}

// The key is sorted again by TarvoShortcuts::classify. It returns d.consumed on every path, so
// whether a key is swallowed does not depend on whether its editor command actually ran.
bool RAWform::Form_KeyDown(int key, Qt::KeyboardModifiers m)
{
    using TarvoShortcuts::Command;
    const TarvoShortcuts::Decision d =
        TarvoShortcuts::classify(key, m & Qt::ShiftModifier, m & Qt::ControlModifier, m & Qt::AltModifier);
    if (d.command == Command::None)
        return d.consumed;
    Editor *ed = Editor::existingInstance();
    // With no editor open, the command is dropped, but the key is still consumed as classified.
    if (!ed)
        return d.consumed;
    if (d.needsEnabledItem) {
        // Some commands run only while the editor's menu item of that name exists and is enabled,
        // just as a click on that item would require.
        auto *item = ed->findChild<QAction *>(TarvoShortcuts::menuItemName(d.command));
        if (!item || !item->isEnabled())
            return d.consumed;
    }
    switch (d.command) {
    case Command::Undo: ed->mnuEditUndo_Click(); break;
    case Command::Cut: ed->mnuEditCut_Click(); break;
    case Command::Copy: ed->mnuEditCopy_Click(); break;
    case Command::Paste: ed->mnuEditPaste_Click(); break;
    case Command::SelectAll: ed->mnuEditSelectAll_Click(); break;
    case Command::Find: ed->mnuEditFind_Click(); break;
    case Command::GoTo: ed->mnuEditGoto_Click(); break;
    case Command::Replace: ed->mnuEditReplace_Click(); break;
    case Command::NewJoystick: ed->mnuFileNewJoystick_Click(); break;
    case Command::OpenJoystick: ed->mnuFileJoystickLoad_Click(); break;
    case Command::Save: ed->mnuFileSave_Click(); break;
    case Command::Print: ed->mnuFilePrintJoystick_Click(); break;
    case Command::Redo: ed->mnuEditRedo_Click(); break;
    case Command::UpdateMacros: ed->mnuEditUpdateMacros_Click(); break;
    case Command::Reformat: ed->mnuViewReformat_Click(); break;
    case Command::ColourBothFiles: ed->mnuViewApplyColourBothFiles_Click(); break;
    case Command::KeyTest: ed->mnuSendToKeyTest_Click(); break;
    case Command::HighlightLine: ed->mnuViewHighlightLine_Click(); break;
    case Command::Composer: ed->mnuShowInsertWindow_Click(); break;
    case Command::Template: ed->mnuComposerPlugin_Click(); break;
    case Command::Tarvo: ed->mnuInsertRAW_Click(); break;
    case Command::Heading: ed->mnuInsertHeading_Click(); break;
    case Command::RemStatement: ed->mnuInsertRemStatement_Click(); break;
    case Command::Identify: ed->mnuViewIdentify_Click(); break;
    case Command::OpenBoth: ed->mnuFileOpen_Click(); break;
    case Command::Preferences: ed->mnuPreferencesEdit_Click(); break;
    case Command::TemplateEditor: ed->mnuAppsTemplate_Click(); break;
    case Command::Download: ed->mnuSendToJoystick_Click(); break;
    case Command::None: break;
    }
    return d.consumed;
}

// ---- Tips and help ---------------------------------------------------------------------------

QString RAWform::tipText()
{
    return QStringLiteral(
        "If you're using Tarvo a lot, but he keeps getting in the way when you're using the Editor, then don't "
        "close down Tarvo. Rather, minimise him or press the OK button. This way, Tarvo is kept in memory and "
        "therefore will appear much quicker when you want him to. Closing Tarvo removes him from memory and "
        "therefore makes him much slower to view as he has to be loaded up again. Don't forget that you can use "
        "the F4 key to view Tarvo.");
}

QString RAWform::shfTipTitle()
{
    return QStringLiteral("Applies to symbols generated with the SHIFT key pressed");
}

QString RAWform::shfTipText()
{
    return QStringLiteral(
        "Tarvo shows a US keyboard. If your keyboard layout is a different one, a shifted symbol may not be "
        "the key you think it is.\n\n"
        "An example: a macro that sends \" is assigned to the joystick button that raises the undercarriage, "
        "and a macro that sends @ to the button that ejects. The Thrustmaster compiler turns \" into the key "
        "sequence SHF ', which on a British keyboard produces @ - so the pilot ejects instead.\n\n"
        "To get a shifted symbol, find it on your own keyboard and write SHF followed by the key beneath it. "
        "On a British keyboard SHF 2 gives \".");
}

void RAWform::Command14_Click(int Index)
{
    // Index 0 is the Tip button and 1 is Find IP. Find IP does nothing when no editor is open.
    if (Index == 0) {
        Dialogs::instance().message(this, tipText(), MsgButtons::OK, MsgIcon::Information,
                                    QStringLiteral("Keep Tarvo in memory for increased speed"));
    } else if (Index == 1) {
        if (Editor *ed = Editor::existingInstance())
            ed->mnuViewHighlightLine_Click();
    }
}

void RAWform::Command11_Click()
{
    Trapped(label("Command11_Click"), [&] {
        Dialogs::instance().message(this, shfTipText(), MsgButtons::OK, MsgIcon::Information, shfTipTitle());
    });
}

void RAWform::mnuRawOverview_Click()
{
    Help::showContext(5210);
}

void RAWform::mnuHelpRawcodes_Click()
{
    Help::showContext(8170);
}

// ---- Key table and code generation -----------------------------------------------------------

void RAWform::Command1_Click(int Index)
{
    // All four result boxes are emptied before the key's strings are worked out and shown again.
    Trapped(label("Command1_Click"), [&] {
        for (QLineEdit *box : {SyntaxText, RMakeText, RBreakText, RCombinedText})
            box->clear();
        SelectedKeyIndex = Index;
        GetKeystrings();
        showKeyResults();
    });
}

void RAWform::showKeyResults()
{
    SyntaxText->setText(KeySyntax);
    RMakeText->setText(MakeCode);
    RBreakText->setText(BreakCode);
    RCombinedText->setText(CombinedCode);
}

void RAWform::CheckUseSHFUK_Click()
{
    // Does nothing while no key has been picked. Otherwise the same key is worked out again with
    // the new option.
    if (SelectedKeyIndex == KeyTable::NoKey)
        return;
    Trapped(label("CheckUseSHFUK_Click"), [&] {
        for (QLineEdit *box : {SyntaxText, RMakeText, RBreakText, RCombinedText})
            box->clear();
        GetKeystrings();
        showKeyResults();
    });
}

void RAWform::GetKeystrings()
{
    Trapped(label("GetKeystrings"), [&] {
        // The current toggles, the SHF option and the joystick name are gathered into KeyTable's
        // state for this key.
        KeyTable::KeyState s;
        s.shiftHeld = ToggleButton1->isOn();
        s.ctrlHeld = ToggleButton2->isOn();
        s.altHeld = ToggleButton3->isOn();
        s.numLock = ToggleButton4->isOn();
        s.useShfOption = CheckUseSHFUK->isChecked();
        s.joyName = app().hardware.JoyName;
        const KeyTable::KeyStrings r = KeyTable::GetKeystrings(SelectedKeyIndex, s);
        KeySyntax = r.KeySyntax;
        MakeCode = r.MakeCode;
        BreakCode = r.BreakCode;
        CombinedCode = r.CombinedCode;
        ShiftInCaption = r.ShiftInCaption;
        // A key that KeyTable reports as NotSupported leaves the modifier prefix from the last
        // supported key.
        if (r.KeySyntax != QLatin1String(KeyTable::NotSupported))
            ModifierPrefix = r.ModifierPrefix;
    });
}

void RAWform::GetModifier()
{
    Trapped(label("GetModifier"), [&] {
        // The prefix is built from the three modifier toggles and the shift-in-caption flag that
        // the last GetKeystrings left.
        ModifierPrefix = KeyTable::GetModifier(ToggleButton1->isOn(), ToggleButton2->isOn(), ToggleButton3->isOn(),
                                               ShiftInCaption);
    });
}

void RAWform::ToggleButton1_Click()
{
    Trapped(label("ToggleButton1_Click"), [&] {
        // setFlipsOnClick is false, so the handler flips the toggle itself, both on a click and
        // when called from code.
        const bool shift = !ToggleButton1->isOn();
        ToggleButton1->setOn(shift);
        // Keys with a shifted caption are relabelled. Every key's enabled state is worked out
        // again from all three modifiers, with the new Shift state.
        for (const KeyTable::Key &k : KeyTable::keys()) {
            QPushButton *b = Command1[size_t(k.index)];
            if (k.shiftedCaption)
                b->setText(KeyTable::buttonCaption(k, shift));
            b->setEnabled(KeyTable::keyEnabled(k.index, shift, ToggleButton2->isOn(), ToggleButton3->isOn()));
        }
    });
}

void RAWform::ToggleButton2_Click()
{
    Trapped(label("ToggleButton2_Click"), [&] {
        const bool on = !ToggleButton2->isOn();
        ToggleButton2->setOn(on);
        // While Ctrl is held, key buttons 60 and 61 are disabled.
        Command1[60]->setEnabled(!on);
        Command1[61]->setEnabled(!on);
    });
}

void RAWform::ToggleButton3_Click()
{
    Trapped(label("ToggleButton3_Click"), [&] {
        const bool on = !ToggleButton3->isOn();
        ToggleButton3->setOn(on);
        // While Alt is held, key buttons 62 and 63 are disabled.
        Command1[62]->setEnabled(!on);
        Command1[63]->setEnabled(!on);
    });
}

void RAWform::ToggleButton4_Click()
{
    // Only the toggle flips; the new Num Lock state is read at the next GetKeystrings.
    Trapped(label("ToggleButton4_Click"), [&] { ToggleButton4->setOn(!ToggleButton4->isOn()); });
}

// ---- Combined selection and insertion --------------------------------------------------------

void RAWform::setCombined(const QString &text)
{
    TotalCombinedText->setText(text); // its change handling runs
}

void RAWform::Command5_Click()
{
    Trapped(label("Command5_Click"), [&] {
        // The Selection carries the box text and the kind of the last addition. Both are written
        // back only when addText reports a change.
        TarvoCombined::Selection s{TotalCombinedText->text(), LastAdditionKind};
        if (TarvoCombined::addText(s, SyntaxText->text())) {
            setCombined(s.text);
            LastAdditionKind = s.LastAdditionKind;
        }
    });
}

void RAWform::Command10_Click(int Index)
{
    Trapped(label("Command10_Click"), [&] {
        // Index 0 takes the make code, 1 the break code and 2 the combined raw code. Any other
        // index does nothing.
        QLineEdit *source = Index == 0 ? RMakeText : Index == 1 ? RBreakText : Index == 2 ? RCombinedText : nullptr;
        if (!source)
            return;
        TarvoCombined::Selection s{TotalCombinedText->text(), LastAdditionKind};
        if (TarvoCombined::addRaw(s, source->text())) {
            setCombined(s.text);
            LastAdditionKind = s.LastAdditionKind;
        }
    });
}

void RAWform::Command3_Click(int Index)
{
    Trapped(label("Command3_Click"), [&] {
        const QString caption = TarvoCombined::slashCaption(Index);
        // An index with an empty caption, such as 7, adds nothing.
        if (caption.isEmpty())
            return;
        TarvoCombined::Selection s{TotalCombinedText->text(), LastAdditionKind};
        // Unlike the paste buttons, the slash result is always written back.
        TarvoCombined::addSlash(s, caption);
        setCombined(s.text);
        LastAdditionKind = s.LastAdditionKind;
    });
}

void RAWform::Command6_Click()
{
    mnuDelay->popup(QCursor::pos());
}

void RAWform::mnuDelayValue_Click(int Index)
{
    // An index outside the stored actions is ignored before the caption is read.
    if (Index < 0 || Index >= int(mnuDelayValue.size()))
        return;
    TarvoCombined::Selection s{TotalCombinedText->text(), LastAdditionKind};
    TarvoCombined::addDelay(s, itemCaption(mnuDelayValue[size_t(Index)]));
    setCombined(s.text);
    LastAdditionKind = s.LastAdditionKind;
}

void RAWform::Command7_Click()
{
    AppState &a = app();
    // The dialog text is cleared first, so a remark left over from an earlier dialog is never
    // added. The remark is read from DialogText once ToolWindows::open returns.
    a.dialogs.DialogText.clear();
    ToolWindows::open(ToolId::RemDialog);
    TarvoCombined::Selection s{TotalCombinedText->text(), LastAdditionKind};
    if (TarvoCombined::addRemark(s, a.dialogs.DialogText)) {
        setCombined(s.text);
        LastAdditionKind = s.LastAdditionKind;
    }
}

void RAWform::Command4_Click()
{
    // Clearing the box also runs its change handling, which disables the insert buttons. The
    // addition kind then goes back to Nothing, as it is at load.
    Trapped(label("Command4_Click"), [&] { setCombined(QString()); });
    LastAdditionKind = TarvoCombined::Nothing;
    Trapped(label("Command4_Click"), [&] { FormatCombinedText(); });
}

void RAWform::Command9_Click(int Index)
{
    QString text;
    switch (Index) {
    case 0: text = RMakeText->text(); break;
    case 1: text = RBreakText->text(); break;
    case 2: text = RCombinedText->text(); break;
    case 3: text = TotalCombinedText->text(); break;
    case 4: text = SyntaxText->text(); break;
    default: return;
    }
    QClipboard *clipboard = QGuiApplication::clipboard();
    // The clipboard is emptied before the text is set. TarvoCombined::copyText gets the index, so
    // each box can shape its text differently.
    clipboard->clear();
    clipboard->setText(TarvoCombined::copyText(Index, text));
}

void RAWform::CommandINS_Click(int Index)
{
    if (Index != 0 && Index != 1)
        return;
    const QString combined = TotalCombinedText->text();
    if (combined.isEmpty())
        return; // the buttons are disabled while it is empty
    Editor *ed = Editor::existingInstance();
    if (!ed)
        return;
    // Index 0 goes to editor tab 1 and index 1 to tab 2. The tab is switched only when it is not
    // already the selected one.
    const int tab = Index == 0 ? 1 : 2;
    if (ed->selectedTab() != tab)
        ed->selectTab(tab);
    Documents::InsertPieces pieces{Documents::InsertPiece::black(TarvoCombined::insertionText(combined))};
    // The carriage-return option adds a line break after the inserted text.
    if (AddTarvoCR == 1)
        pieces << Documents::InsertPiece::lineBreak();
    ed->insert(pieces);
    ed->update();
    ed->activateWindow();
    FocusSelectedText();
}

void RAWform::CheckAddCRTarvo_Click()
{
    AddTarvoCR = CheckAddCRTarvo->isChecked() ? 1 : 0;
}

void RAWform::TotalCombinedText_Change()
{
    const QString text = TotalCombinedText->text();
    // Every change, whether typed or set by code, is mirrored before the insert buttons are
    // enabled or disabled.
    TarvoMirror::mirror(text);
    CommandINS[0]->setEnabled(!text.isEmpty());
    CommandINS[1]->setEnabled(!text.isEmpty());
}

void RAWform::FormatCombinedText()
{
    const ColourScheme &c = app().colours;
    QPalette p = TotalCombinedText->palette();
    p.setColor(QPalette::Base, WinUnits::toQColor(c.BackgroundColour));
    TotalCombinedText->setPalette(p);
    QFont f = TotalCombinedText->font();
    f.setFamily(c.TextFontName);
    // A font size of 0 or less keeps the box's current size, and any non-zero bold value makes the
    // font bold.
    if (c.TextFontSize > 0)
        f.setPointSize(c.TextFontSize);
    f.setBold(c.TextFontBold != 0);
    TotalCombinedText->setFont(f);
    TotalCombinedText->update();
}
