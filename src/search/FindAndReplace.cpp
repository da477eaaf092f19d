/*
 * A modeless window with three tabs (find, replace, go to line) working on the editor's joystick
 * or macro text. Between clicks it keeps TextToFind, FindOptions, SearchEnd and FoundPosition,
 * while the point to search from lives in each document's EditedFile, so a later search continues
 * behind the last match. The find buttons' captions act as state: "Find first" restarts from 0,
 * "Find next" continues, and any change of the search text sets "Find first" again. OK, Esc and
 * the close box release the window to ToolWindows; the Cancel buttons only hide it. Target 1 means
 * the joystick document, 2 the macro document.
 */
#include "search/FindAndReplace.h"

#include "app/AppState.h"
#include "app/ErrorTraceLog.h"
#include "app/ProgramEdit.h"
#include "editor/Editor.h"
#include "frame/Mum.h"
#include "frame/PacedProgress.h"
#include "platform/Dialogs.h"
#include "platform/Help.h"
#include "platform/widgets/RichTextBox.h"
#include "platform/widgets/WindowPlacement.h"
#include "search/rules/SearchRules.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <initializer_list>

namespace {

// findOnTab and SSTab1_Click compare the buttons' captions with these strings, so a caption must
// match them exactly.
const QString FindFirst = QStringLiteral("Find first");
const QString FindNext = QStringLiteral("Find next");

QPushButton *button(QWidget *parent, const char *name, const QString &caption)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

QCheckBox *checkBox(QWidget *parent, const char *name, const QString &caption)
{
    auto *c = new QCheckBox(caption, parent);
    c->setObjectName(QString::fromLatin1(name));
    return c;
}

QRadioButton *option(QWidget *parent, const char *name, const QString &caption)
{
    auto *r = new QRadioButton(caption, parent);
    r->setObjectName(QString::fromLatin1(name));
    return r;
}

// An editable box with a list of the texts used so far: no completion (a typed text stays as typed)
// and nothing added to the list by Enter; the window adds what it searched for.
QComboBox *searchBox(QWidget *parent, const char *name)
{
    auto *c = new QComboBox(parent);
    c->setObjectName(QString::fromLatin1(name));
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    c->setCompleter(nullptr);
    c->setMinimumWidth(220);
    return c;
}

// The box's text is added to its list unless the list holds it already (exact, case-sensitive).
void remember(QComboBox *box, const QString &text)
{
    // The test is case-sensitive, so "Abc" and "abc" both get an entry.
    if (box->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive) >= 0)
        return;
    // Kept because adding to an empty editable list can make the new entry current and overwrite
    // the edit text.
    const QString typed = box->currentText();
    box->addItem(text);
    if (box->currentText() != typed) // adding the first entry may select it
        box->setEditText(typed);
}

QLabel *label(QWidget *parent, const QString &caption, QWidget *buddy)
{
    auto *l = new QLabel(caption, parent);
    l->setBuddy(buddy);
    return l;
}

// "Keep on top" with its box to the right of the caption.
QCheckBox *keepOnTopBox(QWidget *parent, const char *name)
{
    QCheckBox *c = checkBox(parent, name, QStringLiteral("Keep on top"));
    // Right to left puts the box to the right of its caption.
    c->setLayoutDirection(Qt::RightToLeft);
    // Ticked to match the WindowStaysOnTopHint the constructor sets; a box and the window's flag
    // must agree.
    c->setChecked(true);
    return c;
}

void message(QWidget *parent, const QString &text, const QString &title, MsgIcon icon = MsgIcon::Exclamation)
{
    Dialogs::instance().message(parent, text, MsgButtons::OK, icon, title);
}

void setStatusLine(qsizetype line)
{
    // Panel 3 of the main window's status bar; nothing happens when there is no main window.
    if (Mum *mum = Mum::existingInstance())
        mum->StatusBar->setPanelText(3, search::texts::lineNumber(line));
}

QProgressBar *progressBar()
{
    Mum *mum = Mum::existingInstance();
    // Null without a main window; Command6_Click checks for it before using the bar.
    return mum ? mum->ProgressBar1 : nullptr;
}

} // namespace

FindAndReplace::FindAndReplace(QWidget *parent)
    // Top-level on its own (no owner window), so that without "Keep on top" it can go behind the
    // main window like any other window.
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("FindAndReplace"));
    setWindowTitle(QStringLiteral("Find and Replace"));
    setWindowIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    setModal(false);
    Trapped(QStringLiteral("FIND Form_Load"), [&] {
        buildControls();
        wire();
        // Replace and Replace All start off: no match is selected yet.
        enableReplaceButtons(false);
    });
    // Centred by its whole frame on the screen where it first shows.
    adjustSize();
    // adjustSize above fixes the size first, so the centring uses the final frame.
    WindowPlacement::centreFrame(this);
}

FindAndReplace::~FindAndReplace() = default;

void FindAndReplace::buildControls()
{
    auto *outer = new QVBoxLayout(this);
    // With a fixed-size layout the window follows its contents' size hint and cannot be resized.
    outer->setSizeConstraint(QLayout::SetFixedSize);
    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    outer->addWidget(SSTab1);

    // "&Find"
    auto *find = new QWidget;
    ComboTextFind = searchBox(find, "ComboTextFind");
    Command1 = button(find, "Command1", FindFirst);
    Command2 = button(find, "Command2", QStringLiteral("Cancel"));
    MatchCaseF = checkBox(find, "MatchCaseF", QStringLiteral("Match case"));
    WholeWordF = checkBox(find, "WholeWordF", QStringLiteral("Find whole words only"));
    Check6 = keepOnTopBox(find, "Check6");
    OptionJoystickF = option(find, "OptionJoystickF", QStringLiteral("Joystick file"));
    OptionMacroF = option(find, "OptionMacroF", QStringLiteral("Macro file"));
    {
        auto *g = new QGridLayout(find);
        g->addWidget(label(find, QStringLiteral("Text to find:"), ComboTextFind), 0, 0);
        g->addWidget(ComboTextFind, 1, 0, 1, 2);
        g->addWidget(MatchCaseF, 2, 0, 1, 2);
        g->addWidget(WholeWordF, 3, 0, 1, 2);
        g->addWidget(OptionJoystickF, 5, 0);
        g->addWidget(OptionMacroF, 6, 0);
        g->addWidget(Check6, 6, 1, Qt::AlignRight);
        g->addWidget(Command1, 1, 2);
        g->addWidget(Command2, 2, 2);
        // The empty row 4 stretches, pushing the target buttons and "Keep on top" to the foot of
        // the tab.
        g->setRowStretch(4, 1);
    }
    SSTab1->addTab(find, QStringLiteral("&Find"));

    // "Re&place"
    auto *replace = new QWidget;
    ComboTextReplaceFind = searchBox(replace, "ComboTextReplaceFind");
    ComboTextReplaceWith = searchBox(replace, "ComboTextReplaceWith");
    MatchCaseR = checkBox(replace, "MatchCaseR", QStringLiteral("Match case"));
    WholeWordR = checkBox(replace, "WholeWordR", QStringLiteral("Find whole words only"));
    Command3 = button(replace, "Command3", FindFirst);
    Command4 = button(replace, "Command4", QStringLiteral("Cancel"));
    Command5 = button(replace, "Command5", QStringLiteral("Replace"));
    Command6 = button(replace, "Command6", QStringLiteral("Replace All"));
    Check7 = keepOnTopBox(replace, "Check7");
    OptionJoystickR = option(replace, "OptionJoystickR", QStringLiteral("Joystick file"));
    OptionMacroR = option(replace, "OptionMacroR", QStringLiteral("Macro file"));
    {
        auto *g = new QGridLayout(replace);
        g->addWidget(label(replace, QStringLiteral("Find what:"), ComboTextReplaceFind), 0, 0);
        g->addWidget(ComboTextReplaceFind, 1, 0, 1, 2);
        g->addWidget(label(replace, QStringLiteral("Replace with:"), ComboTextReplaceWith), 2, 0);
        g->addWidget(ComboTextReplaceWith, 3, 0, 1, 2);
        g->addWidget(MatchCaseR, 4, 0, 1, 2);
        g->addWidget(WholeWordR, 5, 0, 1, 2);
        g->addWidget(OptionJoystickR, 7, 0);
        g->addWidget(OptionMacroR, 8, 0);
        g->addWidget(Check7, 8, 1, Qt::AlignRight);
        g->addWidget(Command3, 1, 2);
        g->addWidget(Command4, 2, 2);
        g->addWidget(Command5, 3, 2);
        g->addWidget(Command6, 4, 2);
        g->setRowStretch(6, 1);
    }
    SSTab1->addTab(replace, QStringLiteral("Re&place"));

    // "&Go to"
    auto *go = new QWidget;
    LineToFind = new QLineEdit(go);
    LineToFind->setObjectName(QStringLiteral("LineToFind"));
    Command7 = button(go, "Command7", QStringLiteral("Goto"));
    Command8 = button(go, "Command8", QStringLiteral("Cancel"));
    Check8 = keepOnTopBox(go, "Check8");
    {
        auto *g = new QGridLayout(go);
        g->addWidget(label(go, QStringLiteral("Line number:"), LineToFind), 0, 0);
        g->addWidget(LineToFind, 1, 0, 1, 2);
        g->addWidget(Command7, 1, 2);
        g->addWidget(Command8, 2, 2);
        g->addWidget(Check8, 4, 1, Qt::AlignRight);
        g->setRowStretch(3, 1);
    }
    SSTab1->addTab(go, QStringLiteral("&Go to"));
    SSTab1->setCurrentIndex(2); // the window comes up on "&Go to"

    Command10 = button(this, "Command10", QStringLiteral("Help"));
    Command9 = button(this, "Command9", QStringLiteral("OK"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(Command10);
    buttons->addWidget(Command9);
    outer->addLayout(buttons);

    // The four target buttons are one group across both tabs: setting one clears the other three.
    m_targets = new QButtonGroup(this);
    m_targets->setExclusive(true);
    // Which document each tab shows is carried between tabs by TargetDocument, set in wire() and
    // read in SSTab1_Click.
    for (QRadioButton *r : {OptionJoystickF, OptionMacroF, OptionJoystickR, OptionMacroR})
        m_targets->addButton(r);

    // Keyboard order as the tabs list their controls, then "OK" and "Help".
    const auto order = [](std::initializer_list<QWidget *> chain) {
        QWidget *previous = nullptr;
        for (QWidget *w : chain) {
            if (previous)
                QWidget::setTabOrder(previous, w);
            previous = w;
        }
    };
    // One chain for each tab; the chains are not linked to each other or to the OK and Help chain.
    order({ComboTextFind, Command1, Command2, MatchCaseF, WholeWordF, Check6, OptionJoystickF, OptionMacroF});
    order({ComboTextReplaceFind, ComboTextReplaceWith, MatchCaseR, WholeWordR, Command3, Command4, Command5, Command6,
           Check7, OptionJoystickR, OptionMacroR});
    order({LineToFind, Command7, Command8, Check8});
    order({Command9, Command10});
}

void FindAndReplace::wire()
{
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
    connect(Command5, &QPushButton::clicked, this, [this] { Command5_Click(); });
    connect(Command6, &QPushButton::clicked, this, [this] { Command6_Click(); });
    connect(Command7, &QPushButton::clicked, this, [this] { Command7_Click(); });
    connect(Command8, &QPushButton::clicked, this, [this] { Command8_Click(); });
    connect(Command9, &QPushButton::clicked, this, [this] { Command9_Click(); });
    connect(Command10, &QPushButton::clicked, this, [this] { Command10_Click(); });
    connect(SSTab1, &QTabWidget::currentChanged, this, [this] { SSTab1_Click(); });

    // Typing (or a text set by code) starts the tab's search from the top again.
    connect(ComboTextFind, &QComboBox::editTextChanged, this, [this] { Command1->setText(FindFirst); });
    connect(ComboTextReplaceFind, &QComboBox::editTextChanged, this, [this] { Command3->setText(FindFirst); });

    // Each option box mirrors its twin on the other tab.
    const auto mirror = [this](QCheckBox *a, QCheckBox *b) {
        // setChecked with the box's current state emits no toggled, so the twins stop after one
        // round.
        connect(a, &QCheckBox::toggled, this, [b](bool on) { b->setChecked(on); });
        connect(b, &QCheckBox::toggled, this, [a](bool on) { a->setChecked(on); });
    };
    mirror(MatchCaseF, MatchCaseR);
    mirror(WholeWordF, WholeWordR);

    // The three boxes keep each other in step through keepOnTopClicked.
    connect(Check6, &QCheckBox::toggled, this, [this] { keepOnTopClicked(Check6, QStringLiteral("FIND Check6_Click")); });
    connect(Check7, &QCheckBox::toggled, this, [this] { keepOnTopClicked(Check7, QStringLiteral("FIND Check7_Click")); });
    connect(Check8, &QCheckBox::toggled, this, [this] { keepOnTopClicked(Check8, QStringLiteral("FIND Check8_Click")); });

    for (QRadioButton *r : {OptionJoystickF, OptionJoystickR})
        connect(r, &QRadioButton::toggled, this, [this](bool on) {
            // Set only when a button turns on, so the group switching the other one off leaves
            // TargetDocument alone.
            if (on)
                TargetDocument = 1;
        });
    for (QRadioButton *r : {OptionMacroF, OptionMacroR})
        connect(r, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                TargetDocument = 2;
        });

    // The window sees keys before its controls (Escape), and LineToFind selects its text on focus.
    for (QWidget *w : findChildren<QWidget *>())
        w->installEventFilter(this);
}

// ---- Opening and closing -----------------------------------------------------------------------

void FindAndReplace::open(const ToolRequest &request)
{
    show();
    raise();
    activateWindow();
    // Any target other than 1 selects the macro document.
    const bool joystick = request.target == 1;
    switch (request.page) {
    case 0:
        // When the index changes, SSTab1_Click runs first and copies text across; the lines below
        // then overwrite the target and the text.
        SSTab1->setCurrentIndex(0);
        (joystick ? OptionJoystickF : OptionMacroF)->setChecked(true);
        // No text in the request empties the box.
        ComboTextFind->setEditText(request.text.value_or(QString()));
        Command1->setDefault(true);
        ComboTextFind->setFocus();
        break;
    case 1:
        SSTab1->setCurrentIndex(1);
        (joystick ? OptionJoystickR : OptionMacroR)->setChecked(true);
        ComboTextReplaceFind->setEditText(request.text.value_or(QString()));
        Command3->setDefault(true);
        // Unlike the other pages, this one sets no focus itself.
        break;
    default:
        SSTab1->setCurrentIndex(2);
        Command7->setDefault(true);
        LineToFind->setFocus();
        break;
    }
}

void FindAndReplace::unload()
{
    // Only the first call of OK, Esc, the close box or reject hides the window and releases it;
    // later calls return at once.
    if (m_unloading)
        return;
    m_unloading = true;
    hide();
    ToolWindows::release(this);
}

void FindAndReplace::closeEvent(QCloseEvent *event)
{
    // Accepted here; releasing the window is left to unload().
    event->accept();
    unload();
}

void FindAndReplace::reject()
{
    // A rejected dialog releases the window rather than only hiding it.
    unload();
}

bool FindAndReplace::eventFilter(QObject *watched, QEvent *event)
{
    // Escape in any child, with any modifiers, closes the window and is consumed, so no control
    // acts on it.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
        unload();
        return true;
    }
    if (watched == LineToFind && event->type() == QEvent::FocusIn) {
        // After the box's own focus handling (a click would place the caret).
        QTimer::singleShot(0, LineToFind, [box = LineToFind] { box->selectAll(); });
    }
    return QDialog::eventFilter(watched, event);
}

void FindAndReplace::Command2_Click()
{
    // Cancel only hides: the window keeps its lists, texts and state until it is next shown.
    Trapped(QStringLiteral("FIND Command2_Click"), [&] { hide(); });
}

void FindAndReplace::Command4_Click()
{
    hide();
}

void FindAndReplace::Command8_Click()
{
    hide();
}

void FindAndReplace::Command9_Click()
{
    unload();
}

void FindAndReplace::Command10_Click()
{
    static const int topics[] = {3025, 3030, 3035};
    // The clamp also turns a currentIndex of -1 into topic 3025.
    const int tab = std::clamp(SSTab1->currentIndex(), 0, 2);
    Help::showContext(topics[tab]);
}

// ---- Tabs, mirroring, keep on top ----------------------------------------------------------------

void FindAndReplace::SSTab1_Click()
{
    const QString label = QStringLiteral("FIND SSTab1_Click");
    const auto step = [&](auto &&statement) { Trapped(label, statement); };
    switch (SSTab1->currentIndex()) {
    case 0:
        step([&] {
            // Only a non-empty text is copied, so an empty box on the other tab does not clear
            // this one.
            if (!ComboTextReplaceFind->currentText().isEmpty())
                ComboTextFind->setEditText(ComboTextReplaceFind->currentText());
        });
        // Any TargetDocument other than 2, including 0, selects the joystick document.
        step([&] { (TargetDocument == 2 ? OptionMacroF : OptionJoystickF)->setChecked(true); });
        step([&] { ComboTextFind->setFocus(); });
        step([&] { Command1->setDefault(true); });
        break;
    case 1:
        step([&] {
            if (!ComboTextFind->currentText().isEmpty())
                ComboTextReplaceFind->setEditText(ComboTextFind->currentText());
        });
        step([&] { (TargetDocument == 2 ? OptionMacroR : OptionJoystickR)->setChecked(true); });
        // On only while the button reads "Find next". Copying a different text above has already
        // reset it to "Find first", so a new text leaves the replace buttons off.
        step([&] { enableReplaceButtons(Command3->text() == FindNext); });
        step([&] { ComboTextReplaceFind->setFocus(); });
        step([&] { Command3->setDefault(true); });
        break;
    default:
        step([&] { LineToFind->setFocus(); });
        step([&] { Command7->setDefault(true); });
        break;
    }
}

void FindAndReplace::keepOnTopClicked(QCheckBox *box, const QString &label)
{
    const bool on = box->isChecked();
    // Setting the other boxes re-enters this method with the same value; setTopmost returns at
    // once, and setChecked on a box already in that state emits nothing, so the round ends.
    Trapped(label, [&] { setTopmost(on); });
    for (QCheckBox *other : {Check6, Check7, Check8})
        if (other != box)
            Trapped(label, [&] { other->setChecked(on); });
}

bool FindAndReplace::isTopmost() const
{
    return windowFlags().testFlag(Qt::WindowStaysOnTopHint);
}

void FindAndReplace::setTopmost(bool on)
{
    // The early return also spares the mirrored boxes a hide and re-show of the window.
    if (isTopmost() == on)
        return;
    // Changing the flag hides the window: show it again where it was.
    const bool shown = isVisible();
    const QPoint at = pos();
    setWindowFlag(Qt::WindowStaysOnTopHint, on);
    if (shown) {
        move(at);
        show();
    }
}

void FindAndReplace::enableReplaceButtons(bool on)
{
    Command5->setEnabled(on);
    Command6->setEnabled(on);
}

// ---- Documents ------------------------------------------------------------------------------------

RichTextBox *FindAndReplace::boxOf(int target)
{
    Editor *ed = Editor::existingInstance();
    if (!ed)
        return nullptr;
    // Target 1 gives the joystick box; anything else, 0 included, gives the macro box.
    return target == 1 ? ed->JoystickText : ed->MacroText;
}

EditedFile &FindAndReplace::fileOf(int target)
{
    // A reference to the program's state, so insertionPoint and selLength outlive this window.
    return target == 1 ? app().JoystickFile : app().MacroFile;
}

void FindAndReplace::focusBox(RichTextBox *box)
{
    // A document shown alone leaves the other box hidden: it cannot take the focus then.
    if (!box || !box->isVisible() || !box->isEnabled())
        return;
    // The editor's window is activated first, so the focus lands in it and not in this window.
    box->window()->activateWindow();
    box->setFocus();
}

int FindAndReplace::replaceTarget() const
{
    // 0 when neither replace-tab button is ticked; Command6_Click then does nothing.
    return OptionJoystickR->isChecked() ? 1 : OptionMacroR->isChecked() ? 2 : 0;
}

// ---- Find first and find next -----------------------------------------------------------------------

void FindAndReplace::Command1_Click()
{
    findOnTab(false);
}

void FindAndReplace::Command3_Click()
{
    findOnTab(true);
}

void FindAndReplace::findOnTab(bool replaceTab)
{
    const QString label = replaceTab ? QStringLiteral("FIND Command3_Click") : QStringLiteral("FIND Command1_Click");
    const auto step = [&](auto &&statement) { return Trapped(label, statement); };
    QComboBox *searchText = replaceTab ? ComboTextReplaceFind : ComboTextFind;
    QPushButton *findButton = replaceTab ? Command3 : Command1;
    QCheckBox *matchCase = replaceTab ? MatchCaseR : MatchCaseF;
    QCheckBox *wholeWord = replaceTab ? WholeWordR : WholeWordF;
    QRadioButton *joystick = replaceTab ? OptionJoystickR : OptionJoystickF;
    QRadioButton *macro = replaceTab ? OptionMacroR : OptionMacroF;

    // Without a text a message is shown, and only the replace tab takes the focus back to its box.
    if (searchText->currentText().isEmpty()) {
        message(this, search::texts::noSearchText(), search::texts::noSearchTextTitle());
        if (replaceTab)
            searchText->setFocus();
        return;
    }
    TextToFind = searchText->currentText();
    // The text is remembered before the target and the document are checked, so even a search that
    // cannot run adds it to the list.
    step([&] { remember(searchText, TextToFind); });

    const int target = joystick->isChecked() ? 1 : macro->isChecked() ? 2 : 0;
    Editor *ed = Editor::existingInstance();
    // With no target or no editor the click does nothing, silently.
    if (target == 0 || !ed)
        return;
    RichTextBox *box = boxOf(target);
    EditedFile &file = fileOf(target);
    if (box->textLength() == 0) {
        message(this, search::texts::noText(ed->tabCaption(target)), search::texts::noTextTitle(target));
        if (replaceTab)
            searchText->setFocus();
        return;
    }
    // The editor switches to the searched document so the match can be seen.
    step([&] {
        if (ed->selectedTab() != target)
            ed->selectTab(target);
    });
    FindOptions = search::findOptions(matchCase->isChecked(), wholeWord->isChecked());
    // Measured at every click, so text added or removed between clicks is still searched.
    SearchEnd = box->textLength();
    // Any caption other than "Find next" restarts from the top.
    const bool first = findButton->text() != FindNext;
    if (first)
        file.insertionPoint = 0;
    // Example: in "ab ab", searching "ab" finds 0, then 3 (from 2), then nothing (from 5), which
    // gives the "no further" message.
    FoundPosition = search::findNext(box->Text(), TextToFind, file.insertionPoint, SearchEnd, FindOptions);

    if (FoundPosition < 0) {
        const QString caption = ed->tabCaption(target);
        if (first) {
            message(this, search::texts::notFound(TextToFind, caption), search::texts::notFoundTitle());
            // On a first search this puts the caret at 0.
            step([&] { box->setSelStart(file.insertionPoint); });
            step([&] {
                if (replaceTab)
                    searchText->setFocus();
                else
                    Command1->setFocus();
            });
        } else {
            message(this, search::texts::noFurther(TextToFind, caption), search::texts::noFurtherTitle());
            // The next click starts again from the top.
            findButton->setText(FindFirst);
            step([&] { box->setSelStart(file.insertionPoint); });
            if (replaceTab)
                enableReplaceButtons(false);
            step([&] { searchText->setFocus(); });
        }
        return;
    }

    box->setSelection(FoundPosition, TextToFind.size());
    file.selLength = TextToFind.size();
    // The next search starts right behind the match.
    file.insertionPoint = FoundPosition + TextToFind.size();
    findButton->setText(FindNext);
    if (replaceTab)
        enableReplaceButtons(true);
    // Only the joystick document reports its line on the status bar.
    if (target == 1)
        step([&] { setStatusLine(box->GetLineFromChar(file.insertionPoint) + 1); });
    step([&] {
        // The replace tab keeps the focus on its find button. A joystick search from the find tab
        // hands the focus to the text with "Find next" as default; a macro search leaves the focus
        // on the button.
        if (replaceTab) {
            Command3->setFocus();
        } else if (target == 1) {
            Command1->setDefault(true);
            focusBox(box);
        } else {
            Command1->setFocus();
        }
    });
}

// ---- Replace and replace all ------------------------------------------------------------------------

void FindAndReplace::ReplaceText()
{
    const QString label = QStringLiteral("FIND ReplaceText");
    Trapped(label, [&] {
        ReplacementText = ComboTextReplaceWith->currentText();
        // An empty replacement deletes the match and is not remembered.
        if (!ReplacementText.isEmpty())
            remember(ComboTextReplaceWith, ReplacementText);
    });
    // Anything but a ticked joystick button replaces in the macro document, unlike replaceTarget,
    // which can give 0.
    const int target = OptionJoystickR->isChecked() ? 1 : 2;
    RichTextBox *box = boxOf(target);
    if (!box)
        return;
    Trapped(label, [&] { box->setSelText(ReplacementText); });
    // The next search continues right behind the inserted text.
    Trapped(label, [&] { fileOf(target).insertionPoint = box->SelStart(); });
}

void FindAndReplace::Command5_Click()
{
    const int target = OptionJoystickR->isChecked() ? 1 : 2;
    RichTextBox *box = boxOf(target);
    if (!box)
        return;
    // Only the match itself is replaced; when the selection has moved on since, look for the next one.
    const int options = search::findOptions(MatchCaseR->isChecked(), false);
    // Compared with match case only, not whole words. A selection that is no longer the match runs
    // Command3_Click, which continues from insertionPoint while the button reads "Find next".
    if (!search::selectionIsMatch(box->SelText(), TextToFind, options)) {
        Command3_Click();
        return;
    }
    ReplaceText();
    // Each Replace needs a new Find next first.
    enableReplaceButtons(false);
}

void FindAndReplace::Command6_Click()
{
    const QString label = QStringLiteral("FIND Command6_Click");
    const auto step = [&](auto &&statement) { return Trapped(label, statement); };
    if (ComboTextReplaceFind->currentText().isEmpty()) {
        message(this, search::texts::noSearchText(), search::texts::noSearchTextTitle());
        return;
    }
    TextToFind = ComboTextReplaceFind->currentText();
    // TextToFind is set, but unlike a find it is not added to the box's list.
    const int target = replaceTarget();
    Editor *ed = Editor::existingInstance();
    if (target == 0 || !ed)
        return;
    RichTextBox *box = boxOf(target);
    EditedFile &file = fileOf(target);
    const QString caption = ed->tabCaption(target);
    if (box->textLength() == 0) {
        message(this, search::texts::noText(caption), search::texts::noTextTitle(target));
        return;
    }

    ProgramEdit edit;
    step([&] {
        if (ed->selectedTab() != target)
            ed->selectTab(target);
    });
    FindOptions = search::findOptions(MatchCaseR->isChecked(), WholeWordR->isChecked());
    SearchEnd = box->textLength();
    QProgressBar *bar = progressBar();
    PacedProgress pace(bar);
    step([&] {
        if (bar) {
            bar->setVisible(true);
            // The range goes one past the text's length; planReplaceAll reports its progress
            // through the callback below.
            pace.setRange(0, qint64(SearchEnd) + 1);
            pace.setValue(0);
        }
    });
    // With nothing replaced, the caret ends at the top.
    file.insertionPoint = 0;

    // Every replacement is worked out on the text first, then the document takes the result as one
    // edit: untouched text keeps its colours.
    search::ReplaceAllPlan plan;
    QString plain;
    step([&] {
        ReplacementText = ComboTextReplaceWith->currentText();
        // The plan's positions refer to this plain text, which applyReplaceAll maps onto the
        // styled text; both must be read from the box at the same time.
        plain = box->Text();
        plan = search::planReplaceAll(plain, TextToFind, ReplacementText, FindOptions,
                                      [&](qsizetype value) { pace.setValue(value); });
    });
    // After a run there is no current match.
    FoundPosition = -1;
    if (plan.count() > 0) {
        step([&] {
            if (!ReplacementText.isEmpty())
                remember(ComboTextReplaceWith, ReplacementText);
        });
        step([&] {
            box->setStyledText(search::applyReplaceAll(box->styledText(), plain, plan));
            file.insertionPoint = plan.caretAfter();
        });
    }
    step([&] {
        if (bar)
            bar->setVisible(false);
    });
    // The count is reported even when it is 0.
    message(this, search::texts::replaced(plan.count(), caption), search::texts::replacedTitle(), MsgIcon::Information);
    // A later find on the replace tab starts from the top.
    Command3->setText(FindFirst);
    step([&] { box->setSelStart(file.insertionPoint); });
    enableReplaceButtons(false);
    // The edit ends before the editor is told of the change below.
    edit.end();
    // One undo step for the whole run; a run that replaced nothing leaves the document as it was.
    if (plan.count() > 0) {
        // The flag is set before the editor's change handler runs.
        file.newUndoPending = true;
        step([&] {
            if (target == 1)
                ed->JoystickTextChanged();
            else
                ed->MacroTextChanged();
        });
    }
}

// ---- Go to line ------------------------------------------------------------------------------------

void FindAndReplace::Command7_Click()
{
    const QString label = QStringLiteral("FIND Command7_Click");
    const auto step = [&](auto &&statement) { return Trapped(label, statement); };
    // Go to always works on the joystick document, whatever target buttons are ticked.
    RichTextBox *box = boxOf(1);
    if (!box)
        return;
    const std::optional<search::LineSelection> line = search::lineToSelect(box->Text(), LineToFind->text());
    // A line number lineToSelect rejects shows a message, and the typed text is selected for
    // retyping.
    if (!line) {
        message(this, search::texts::invalidLine(), search::texts::invalidLineTitle());
        step([&] {
            LineToFind->setFocus();
            LineToFind->selectAll();
        });
        return;
    }
    EditedFile &file = app().JoystickFile;
    step([&] { box->setSelStart(0); });
    file.selLength = line->length;
    // A following Find next in the joystick document continues from the start of this line.
    file.insertionPoint = line->start;
    step([&] { box->setSelection(line->start, line->length); });
    step([&] { focusBox(box); });
    step([&] { setStatusLine(box->GetLineFromChar(file.insertionPoint) + 1); });
}
