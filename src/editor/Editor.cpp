// The Editor window itself: its controls and menus, its load, activation and close.
#include "editor/Editor.h"

#include <QHash>

#include "documents/DocumentPaths.h"
#include "editor/ColouringAhead.h"
#include "documents/SideCopyWriter.h"
#include "editor/EditorBoxes.h"
#include "editor/OpenProgress.h"
#include "platform/widgets/MenuArray.h"
#include "app/ToolWindows.h"
#include "app/ErrorTraceLog.h"
#include "app/FocusHelper.h"
#include "frame/Mum.h"
#include "frame/Toolbar.h"
#include "frame/ProgramPictures.h"
#include "settings/Settings.h"
#include "settings/PreviousFiles.h"
#include "frame/PreviousFilesMenus.h"
#include "platform/Dialogs.h"
#include "platform/widgets/RichTextBox.h"
#include "app/AppState.h"

#include <QAbstractScrollArea>
#include <QHash>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QTabBar>
#include <QTimer>

namespace {
// The registered Editor. The first one constructed claims it, instance() makes one on demand, and
// the destructor or Form_Unload clears it.
Editor *s_instance = nullptr;

// Button state of a mouse event in the window system's numbering: 1 left, 2 right, 4 middle.
int buttonBits(Qt::MouseButtons b)
{
    // Each button is one bit, so left and middle held together give 1 | 4 = 5.
    return (b & Qt::LeftButton ? 1 : 0) | (b & Qt::RightButton ? 2 : 0) | (b & Qt::MiddleButton ? 4 : 0);
}

// Shift state: 1 Shift, 2 Ctrl, 4 Alt.
int shiftBits(Qt::KeyboardModifiers m)
{
    // Each modifier is one bit, so Ctrl and Alt held together give 2 | 4 = 6.
    return (m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) | (m & Qt::AltModifier ? 4 : 0);
}

}

Editor::Editor(QWidget *parent) : QWidget(parent)
{
    // Only the first Editor registers. One constructed while another is registered stays
    // unregistered, and its destructor leaves the global and the focus hook alone.
    if (!s_instance)
        s_instance = this;
    keepFreedMemory();
    setObjectName(QStringLiteral("Editor"));
    setWindowTitle(QStringLiteral("Editor"));
    setWindowIcon(ImageList1(9));
    // Parented to the Editor, so Qt deletes the writer with it. The writer's destructor then waits
    // for its threads.
    SideCopies = new Documents::SideCopyWriter(this);
    for (auto &ahead : m_colouringAhead)
        ahead = std::make_unique<ColouringAhead>();
    // Failures reach this thread through the writer's queued report. Each is recorded as a file
    // access error with the errno taken on the writer's thread.
    connect(SideCopies, &Documents::SideCopyWriter::failed, this,
            [](const QString &label, const QString &error, int systemError) {
                RecordError(label, ErrNo::FileAccess, error, systemError);
            });
    buildControls();
    buildMenus();
    wireEditCommands();
    // The hook focuses the selected tab's box, the macro box for tab 2 and the joystick box
    // otherwise, but only when that box is visible and enabled.
    SetFocusSelectedTextHook([this] {
        RichTextBox *box = selectedTab() == 2 ? MacroText : JoystickText;
        if (box->isVisible() && box->isEnabled())
            box->setFocus();
    });
}

Editor::~Editor()
{
    // Only the registered Editor clears the global and the hook, so deleting an unregistered
    // Editor leaves the live one's hook in place.
    if (s_instance == this) {
        s_instance = nullptr;
        SetFocusSelectedTextHook(nullptr);
    }
}

Editor *Editor::instance()
{
    // The constructor registers the new Editor through s_instance, so the value returned is the
    // window just made.
    if (!s_instance)
        new Editor;
    return s_instance;
}

Editor *Editor::existingInstance()
{
    return s_instance;
}

QIcon Editor::ImageList1(int picture)
{
    // Builds a new icon from the numbered picture on every call. setTabPicture keeps its own cache
    // so that each picture is loaded once.
    return QIcon(ProgramPictures::picture(picture));
}

// ---- Controls ---------------------------------------------------------------------------------

void Editor::buildControls()
{
    m_tabPage = new QFrame(this);
    m_tabPage->setObjectName(QStringLiteral("TabStrip1Page"));
    m_tabPage->setFrameShape(QFrame::StyledPanel);

    // Tab index 0 is the joystick file and index 1 the macro file. selectedTab and the caption
    // functions map these indexes to tab numbers 1 and 2.
    TabStrip1 = new QTabBar(this);
    TabStrip1->setObjectName(QStringLiteral("TabStrip1"));
    TabStrip1->setExpanding(false);
    TabStrip1->setDrawBase(false);
    TabStrip1->addTab(QString());
    TabStrip1->addTab(QString());
    TabStrip1->setTabToolTip(0, QStringLiteral("Your joystick file: where you assign macros to joystick buttons, hats etc."));
    TabStrip1->setTabToolTip(1, QStringLiteral("Your macro file: it contains your macro definitions"));
    connect(TabStrip1, &QTabBar::currentChanged, this, [this] {
        // selectTab changes the index itself and then calls TabStrip1_Click once. The flag stops
        // the signal from this change from calling it a second time.
        if (!m_selectingTab)
            TabStrip1_Click();
    });
    // A click on the tab already selected is a click too.
    connect(TabStrip1, &QTabBar::tabBarClicked, this, [this](int index) {
        // Qt emits tabBarClicked before it moves the current index. index equals currentIndex only
        // for a click on the tab already selected, which gives no currentChanged; a click on
        // another tab is handled once, by currentChanged.
        if (index >= 0 && index == TabStrip1->currentIndex())
            TabStrip1_Click();
    });

    JoystickText = new RichTextBox(this);
    JoystickText->setObjectName(QStringLiteral("JoystickText"));
    MacroText = new RichTextBox(this);
    MacroText->setObjectName(QStringLiteral("MacroText"));
    // The joystick tab is the one selected at start, so only its box shows.
    MacroText->hide();
    for (RichTextBox *box : {JoystickText, MacroText})
        EditorBoxes::setRightMargin(box, 2000);
    // The flag picks which set of handlers the box's changes and events are routed to.
    wireTextBox(JoystickText, true);
    wireTextBox(MacroText, false);

    FrameMacros = new QGroupBox(QStringLiteral("Macros"), this);
    FrameMacros->setObjectName(QStringLiteral("FrameMacros"));
    // Mouse tracking lets moves with no button held reach the filter, which passes every move to
    // FrameMacros_MouseMove.
    FrameMacros->setMouseTracking(true);
    FrameMacros->installEventFilter(this);

    Combo1 = new QComboBox(FrameMacros);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->setEditable(false);
    Combo1->setToolTip(QStringLiteral("Macro categories"));
    Combo1->installEventFilter(this);
    // Every change of the selected category, from the user or from code, runs Combo1_Click.
    connect(Combo1, &QComboBox::currentIndexChanged, this, [this] { Combo1_Click(); });

    // List 0 is the only list created shown. Later lists start hidden in its place.
    addList1Box()->show();

    static const char *const captions[13] = {"/U", "/M", "/D", "/I", "/O", "/A", "/P",
                                             "/R", "/H", "/N", "/T", "DLY", "/Q"};
    // Captions 0 to 12 give the buttons their indexes, which are also the values passed to
    // Command1_Click. Index 11 is DLY and index 12 is /Q.
    for (int i = 0; i < 13; ++i) {
        auto *b = new QPushButton(QString::fromLatin1(captions[i]), FrameMacros);
        b->setObjectName(QStringLiteral("Command1_%1").arg(i));
        // The buttons take no focus, so a click leaves the caret's box focused. zarnIndex lets the
        // event filter find the button's index from the widget alone.
        b->setFocusPolicy(Qt::NoFocus);
        b->setProperty("zarnIndex", i);
        b->installEventFilter(this);
        connect(b, &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
        Command1[i] = b;
    }
    Command1[12]->hide(); // shown for the F-22 Pro only

    TempRichTextBox = new RichTextBox(this);
    TempRichTextBox->setObjectName(QStringLiteral("TempRichTextBox"));
    CompareRTF = new RichTextBox(this);
    CompareRTF->setObjectName(QStringLiteral("CompareRTF"));
    // Two hidden boxes with the same right margin as the document boxes.
    for (RichTextBox *box : {TempRichTextBox, CompareRTF}) {
        box->hide();
        EditorBoxes::setRightMargin(box, 2000);
    }

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // The timer fires once a minute but is not started here; restartAutoSave in Form_Load decides
    // whether it runs.
    Timer1->setInterval(60000);
    connect(Timer1, &QTimer::timeout, this, &Editor::Timer1_Timer);
    TimerBlinkLine = new QTimer(this);
    TimerBlinkLine->setObjectName(QStringLiteral("TimerBlinkLine"));
    TimerBlinkLine->setInterval(200);
    connect(TimerBlinkLine, &QTimer::timeout, this, &Editor::TimerBlinkLine_Timer);

    // Both tabs start with picture 0, matching the icon-less tabs. setTabPicture then returns
    // early for picture 0 until another picture has been set.
    m_tabPictures = {0, 0};
}

QListWidget *Editor::addList1Box()
{
    // The new list's index is the count before it is appended. The first list is List1_0 with
    // zarnIndex 0, the next List1_1, and so on.
    const int index = int(List1.size());
    auto *list = new QListWidget(FrameMacros);
    list->setObjectName(QStringLiteral("List1_%1").arg(index));
    list->setToolTip(QStringLiteral("Double click macro to insert into Joystick file, or use drag and drop"));
    list->setSortingEnabled(true);
    list->setDragEnabled(true);
    list->setDragDropMode(QAbstractItemView::DragOnly);
    // Every entry is one line of text with its tick box: the view need not measure each of them.
    list->setUniformItemSizes(true);
    list->setProperty("zarnIndex", index);
    // The filter is installed on the viewport, which gets the list's mouse events, and the filter
    // reads the index from the watched object. The viewport therefore needs the property too.
    list->viewport()->setProperty("zarnIndex", index);
    list->viewport()->installEventFilter(this);
    // The index is captured by value, so each list's double click reports its own index.
    connect(list, &QListWidget::itemDoubleClicked, this, [this, index] { List1_DblClick(index); });
    // Lists after the first copy its geometry and font and start hidden.
    if (!List1.isEmpty()) {
        const QListWidget *first = List1.first();
        list->setGeometry(first->geometry());
        list->setFont(first->font());
        list->hide();
    }
    List1.append(list);
    return list;
}

void Editor::wireTextBox(RichTextBox *box, bool joystick)
{
    // One handler per box. The flag captured at wiring time decides which document's change and
    // selection handlers run.
    EditorBoxes::onChange(box, this, [this, joystick] { joystick ? JoystickText_Change() : MacroText_Change(); });
    EditorBoxes::onSelChange(box, this, [this, joystick] { joystick ? JoystickText_SelChange() : MacroText_SelChange(); });
    box->installEventFilter(this);
    // A scroll area's mouse events arrive at its viewport, not at the box, so the viewport is
    // filtered as well.
    if (auto *area = qobject_cast<QAbstractScrollArea *>(box))
        area->viewport()->installEventFilter(this);
}

int Editor::selectedTab() const
{
    // Maps the bar's index to the program's tab numbers: index 1 gives 2 (macro), and any other
    // index, including -1 with no tab, gives 1 (joystick).
    return TabStrip1->currentIndex() == 1 ? 2 : 1;
}

void Editor::selectTab(int tab)
{
    m_selectingTab = true;
    // Tab 2 selects index 1 and every other value selects index 0. setCurrentIndex emits nothing
    // when the index is unchanged, so the explicit call below runs the click handler in every
    // case.
    TabStrip1->setCurrentIndex(tab == 2 ? 1 : 0);
    m_selectingTab = false;
    TabStrip1_Click();
}

QString Editor::tabCaption(int tab) const
{
    return TabStrip1->tabText(tab == 2 ? 1 : 0);
}

void Editor::setTabCaption(int tab, const QString &caption)
{
    // File names are shown literally.
    TabStrip1->setTabText(tab == 2 ? 1 : 0, MenuArray::literalCaption(caption));
}

void Editor::setTabPicture(int tab, int picture)
{
    // Tab 2 is slot 1 and anything else slot 0, the same mapping as selectedTab.
    const int i = tab == 2 ? 1 : 0;
    // The tabs start with no icon, as picture 0 has none.
    if (m_tabPictures[i] == picture)
        return;
    m_tabPictures[i] = picture;
    // Zero or a negative number clears the icon without touching the cache.
    if (picture <= 0) {
        TabStrip1->setTabIcon(i, QIcon());
        return;
    }
    // The icon is made once per picture number and reused whenever a tab takes that picture again.
    auto icon = m_tabIcons.find(picture);
    if (icon == m_tabIcons.end())
        icon = m_tabIcons.insert(picture, ImageList1(picture));
    TabStrip1->setTabIcon(i, *icon);
}

int Editor::tabPicture(int tab) const
{
    return m_tabPictures[tab == 2 ? 1 : 0];
}

// ---- Menus ----------------------------------------------------------------------------------

void Editor::buildMenus()
{
    // The menu being filled. The helpers capture it by reference, so reassigning it sends the next
    // items to another menu.
    QMenu *menu = nullptr;
    // A top-level menu is recorded for the menu bar and becomes the one being filled.
    const auto top = [this, &menu](QMenu *&target, const char *name, const char *caption) {
        target = new QMenu(QString::fromUtf8(caption), this);
        target->setObjectName(QString::fromLatin1(name));
        m_menuBarMenus.append(target);
        menu = target;
    };
    // A submenu is added to the menu being filled but does not become current. The caller switches
    // menu to it and back.
    const auto sub = [this, &menu](QMenu *&target, const char *name, const char *caption) {
        target = new QMenu(QString::fromUtf8(caption), menu);
        target->setObjectName(QString::fromLatin1(name));
        target->menuAction()->setObjectName(QString::fromLatin1(name) + QStringLiteral("_Action"));
        menu->addMenu(target);
    };
    // Maps each action made by item to its handler, so checkable can later replace that
    // connection.
    QHash<QAction *, void (Editor::*)()> handlers;
    const auto item = [this, &menu, &handlers](QAction *&target, const char *name, const char *caption,
                                               void (Editor::*handler)(), QKeySequence key = {}) {
        target = new QAction(QString::fromUtf8(caption), menu);
        target->setObjectName(QString::fromLatin1(name));
        if (!key.isEmpty())
            target->setShortcut(key);
        if (handler)
            connect(target, &QAction::triggered, this, handler);
        // A null handler is stored too. handlers.value then gives null, so checkable leaves that
        // action without a connection.
        handlers.insert(target, handler);
        menu->addAction(target);
    };
    const auto sep = [&menu](QAction *&target, const char *name) {
        target = menu->addSeparator();
        target->setObjectName(QString::fromLatin1(name));
    };
    // The handler receives the index, and the object name gets it as a suffix. The fourth slash
    // modifier, for example, is mnuSlashModifier_3.
    const auto indexed = [this, &menu](QAction *&target, const QString &name, const QString &caption,
                                       void (Editor::*handler)(int), int index) {
        target = new QAction(caption, menu);
        target->setObjectName(name + QLatin1Char('_') + QString::number(index));
        connect(target, &QAction::triggered, this, [this, handler, index] { (this->*handler)(index); });
        menu->addAction(target);
    };
    // The handlers own the check mark and read it as it was before the click, so Qt's own toggle
    // on a click is undone before the handler runs; otherwise a handler that flips the mark would
    // flip it straight back.
    const auto checkable = [this, &handlers](QAction *a, bool checked) {
        a->setCheckable(true);
        a->setChecked(checked);
        if (auto handler = handlers.value(a)) {
            disconnect(a, &QAction::triggered, this, handler);
            connect(a, &QAction::triggered, this, [this, a, handler](bool nowChecked) {
                a->setChecked(!nowChecked);
                (this->*handler)();
            });
        }
    };
    using K = QKeySequence;

    top(mnuFile, "mnuFile", "&File");
    item(mnuFileNewJoystick, "mnuFileNewJoystick", "&New joystick file", &Editor::mnuFileNewJoystick_Click, K(Qt::CTRL | Qt::Key_N));
    item(mnuFileNewMacro, "mnuFileNewMacro", "N&ew macrofile", &Editor::mnuFileNewMacro_Click);
    item(mnuFileNewBoth, "mnuFileNewBoth", "Ne&w joystick and macro files", &Editor::mnuFileNewBoth_Click);
    sep(mnuFileSeperator6, "mnuFileSeperator6");
    item(mnuFileJoystickLoad, "mnuFileJoystickLoad", "Open &joystick file", &Editor::mnuFileJoystickLoad_Click, K(Qt::CTRL | Qt::Key_O));
    item(MnuFileMacroLoad, "MnuFileMacroLoad", "Open &macro file", &Editor::MnuFileMacroLoad_Click);
    item(mnuFileOpen, "mnuFileOpen", "Open joystick file &and associated macro file", &Editor::mnuFileOpen_Click, K(Qt::Key_F8));
    sep(mnuFileSeperator1, "mnuFileSeperator1");
    item(mnuFileSave, "mnuFileSave", "&Save", &Editor::mnuFileSave_Click, K(Qt::CTRL | Qt::Key_S));
    item(mnuFileSaveAs, "mnuFileSaveAs", "Sa&ve as", &Editor::mnuFileSaveAs_Click);
    item(mnuFileSaveBoth, "mnuFileSaveBoth", "Save &both", &Editor::mnuFileSaveBoth_Click);
    sep(mnuFileSeperator2, "mnuFileSeperator2");
    item(mnuFilePrintJoystick, "mnuFilePrintJoystick", "&Print joystick file", &Editor::mnuFilePrintJoystick_Click, K(Qt::CTRL | Qt::Key_P));
    item(mnuFilePrintMacro, "mnuFilePrintMacro", "Print ma&cro file", &Editor::mnuFilePrintMacro_Click);
    item(mnuFilePrinterSetup, "mnuFilePrinterSetup", "Printer set&up", &Editor::mnuFilePrinterSetup_Click);
    sep(mnuFileDivider5, "mnuFileDivider5");
    {
        // The File menu is kept so the filling can return to it after each of the two submenus.
        QMenu *file = menu;
        sub(mnuFilePrevious, "mnuFilePrevious", "P&revious joystick files");
        connect(mnuFilePrevious, &QMenu::aboutToShow, this, &Editor::mnuFilePrevious_Click);
        menu = mnuFilePrevious;
        // Entry 0 of each array is hidden. The binders made at the end of this function fill the
        // list's entries.
        mnuJFArray = new MenuArray(menu, QStringLiteral("mnuJFArray"), QStringLiteral("-"),
                                   [this](int i) { mnuJFArray_Click(i); }, this);
        mnuJFArray->item(0)->setVisible(false);
        sep(mnuPUDivider1, "mnuPUDivider1");
        item(mnuPreviousClearAllJ, "mnuPreviousClearAllJ", "Clear all &joystick files", &Editor::mnuPreviousClearAllJ_Click);
        menu = file;
        sub(mnuFilePrevMacro, "mnuFilePrevMacro", "Previous Macro f&iles");
        connect(mnuFilePrevMacro, &QMenu::aboutToShow, this, &Editor::mnuFilePrevMacro_Click);
        menu = mnuFilePrevMacro;
        mnuMFArray = new MenuArray(menu, QStringLiteral("mnuMFArray"), QStringLiteral("-"),
                                   [this](int i) { mnuMFArray_Click(i); }, this);
        mnuMFArray->item(0)->setVisible(false);
        sep(mnuPUDivider2, "mnuPUDivider2");
        item(mnuPreviousClearAllM, "mnuPreviousClearAllM", "Clear all &macro files", &Editor::mnuPreviousClearAllM_Click);
        menu = file;
    }
    item(mnuJoyPopUpSingleFile, "mnuJoyPopUpSingleFile", "Open sin&gle file only", &Editor::mnuJoyPopUpSingleFile_Click);
    // Checked at start. Form_Load's GetOpenSingleOnly runs later.
    checkable(mnuJoyPopUpSingleFile, true);
    sep(mnuFileSeperator4, "mnuFileSeperator4");
    item(mnuFileExit, "mnuFileExit", "E&xit", &Editor::mnuFileExit_Click);

    top(mnuFavourites, "mnuFavourites", "Favouri&tes");
    item(mnuFavouritesAddCurrent, "mnuFavouritesAddCurrent", "&Add current files", &Editor::mnuFavouritesAddCurrent_Click);
    mnuFavArray = new MenuArray(menu, QStringLiteral("mnuFavArray"), QStringLiteral("-"),
                                [this](int i) { mnuFavArray_Click(i); }, this);
    mnuFavArray->item(0)->setVisible(false);
    sep(mnuFavsDivider1, "mnuFavsDivider1");
    item(mnuFavsEdit, "mnuFavsEdit", "&Edit", &Editor::mnuFavsEdit_Click);

    top(mnuEdit, "mnuEdit", "&Edit");
    item(mnuEditUndo, "mnuEditUndo", "&Undo", &Editor::mnuEditUndo_Click, K(Qt::CTRL | Qt::Key_Z));
    item(mnuEditRedo, "mnuEditRedo", "&Redo", &Editor::mnuEditRedo_Click, K(Qt::CTRL | Qt::Key_Y));
    // Undo and Redo start disabled; Form_Load disables them again after clearing the histories.
    mnuEditUndo->setEnabled(false);
    mnuEditRedo->setEnabled(false);
    sep(mnuEditDivider4, "mnuEditDivider4");
    item(mnuEditCut, "mnuEditCut", "Cu&t", &Editor::mnuEditCut_Click, K(Qt::CTRL | Qt::Key_X));
    item(mnuEditCopy, "mnuEditCopy", "&Copy", &Editor::mnuEditCopy_Click, K(Qt::CTRL | Qt::Key_C));
    item(mnuEditPaste, "mnuEditPaste", "&Paste", &Editor::mnuEditPaste_Click, K(Qt::CTRL | Qt::Key_V));
    item(mnuEditDelete, "mnuEditDelete", "De&lete", &Editor::mnuEditDelete_Click);
    item(mnuEditSelectAll, "mnuEditSelectAll", "Select &all", &Editor::mnuEditSelectAll_Click, K(Qt::CTRL | Qt::Key_A));
    sep(mnuEditSeperator1, "mnuEditSeperator1");
    item(mnuEditFind, "mnuEditFind", "&Find", &Editor::mnuEditFind_Click, K(Qt::CTRL | Qt::Key_F));
    item(mnuEditReplace, "mnuEditReplace", "R&eplace", &Editor::mnuEditReplace_Click, K(Qt::CTRL | Qt::Key_R));
    item(mnuEditGoto, "mnuEditGoto", "&Go to line", &Editor::mnuEditGoto_Click, K(Qt::CTRL | Qt::Key_G));
    sep(mnuEditSeperator6, "mnuEditSeperator6");
    item(mnuEditUpdateMacros, "mnuEditUpdateMacros", "Up&date macros", &Editor::mnuEditUpdateMacros_Click, K(Qt::CTRL | Qt::Key_U));
    item(mnuPreferencesProtectMacroFile, "mnuPreferencesProtectMacroFile", "Pr&otect macro file",
         &Editor::mnuPreferencesProtectMacroFile_Click);
    checkable(mnuPreferencesProtectMacroFile, false);
    sep(mnuEditSeperator2, "mnuEditSeperator2");
    item(mnuPreferencesEdit, "mnuPreferencesEdit", "Prefere&nces", &Editor::mnuPreferencesEdit_Click, K(Qt::Key_F9));

    top(mnuInsert, "mnuInsert", "&Insert");
    item(mnuShowInsertWindow, "mnuShowInsertWindow", "&Composer", &Editor::mnuShowInsertWindow_Click, K(Qt::Key_F2));
    item(mnuComposerPlugin, "mnuComposerPlugin", "&Template", &Editor::mnuComposerPlugin_Click, K(Qt::Key_F3));
    item(mnuInsertRAW, "mnuInsertRAW", "Keyboard and Raw codes (&Tarvo)", &Editor::mnuInsertRAW_Click, K(Qt::Key_F4));
    sep(mnuInsertDivider1, "mnuInsertDivider1");
    item(mnuInsertTitle, "mnuInsertTitle", "Tit&le", &Editor::mnuInsertTitle_Click);
    item(mnuInsertHeading, "mnuInsertHeading", "&Heading", &Editor::mnuInsertHeading_Click, K(Qt::Key_F5));
    item(mnuInsertRemStatement, "mnuInsertRemStatement", "R&em statement", &Editor::mnuInsertRemStatement_Click, K(Qt::Key_F6));
    sep(mnuInsertDivider4, "mnuInsertDivider4");
    item(mnuInsertWithColour, "mnuInsertWithColour", "&Insert with colour highlighting", &Editor::mnuInsertWithColour_Click);
    checkable(mnuInsertWithColour, true);
    sep(mnuInsertDivider7, "mnuInsertDivider7");
    static const char *const slash[11] = {
        "/U  dogfight switch is up", "/M  dogfight switch middle position", "/D  dogfight switch is down",
        "/I  S3 is held in",         "/O S3 is out",                         "/A  force analogue",
        "/P  press event",           "/R  release event",                    "/H  hold down",
        "/N  no repeat",             "/T  toggle modifier"};
    // The first eleven modifiers go through one handler with indexes 0 to 10, while /Q and DLY
    // have their own items.
    for (int i = 0; i < 11; ++i)
        indexed(mnuSlashModifier[i], QStringLiteral("mnuSlashModifier"), QString::fromLatin1(slash[i]),
                &Editor::mnuSlashModifier_Click, i);
    item(mnuSlashModifierQ, "mnuSlashModifierQ", "/Q  ignore initial repeat delay modifier", &Editor::mnuSlashModifierQ_Click);
    item(mnuSlashModifierDLY, "mnuSlashModifierDLY", "DLY delay statement", &Editor::mnuSlashModifierDLY_Click);
    sep(mnuInsertDivider8, "mnuInsertDivider8");
    item(mnuInsertQuickTip, "mnuInsertQuickTip", "&Quick tip - read me", &Editor::mnuInsertQuickTip_Click);

    top(mnuView, "mnuView", "&View");
    item(mnuViewMacros, "mnuViewMacros", "&Macros", &Editor::mnuViewMacros_Click);
    checkable(mnuViewMacros, true);
    item(mnuViewIdentify, "mnuViewIdentify", "&Identify macros used in joystick file", &Editor::mnuViewIdentify_Click, K(Qt::Key_F7));
    item(mnuViewTileVertically, "mnuViewTileVertically", "Tile files &vertically", &Editor::mnuViewTileVertically_Click);
    checkable(mnuViewTileVertically, false);
    item(mnuViewReformat, "mnuViewReformat", "Refres&h layout", &Editor::mnuViewReformat_Click, K(Qt::CTRL | Qt::Key_H));
    item(mnuViewHighlightLine, "mnuViewHighlightLine", "Highlight line of insertion &point", &Editor::mnuViewHighlightLine_Click,
         K(Qt::CTRL | Qt::Key_L));
    sep(mnuPreferencesDivider1, "mnuPreferencesDivider1");
    {
        QMenu *view = menu;
        sub(mnuViewApplyColourHighlightingTo, "mnuViewApplyColourHighlightingTo", "&Apply colour highlighting to");
        menu = mnuViewApplyColourHighlightingTo;
        item(mnuViewColourJoystick, "mnuViewColourJoystick", "&Joystick file", &Editor::mnuViewColourJoystick_Click);
        item(mnuViewColourMacro, "mnuViewColourMacro", "&MacroFile", &Editor::mnuViewColourMacro_Click);
        sep(mnuViewDivider5, "mnuViewDivider5");
        item(mnuViewApplyColourBothFiles, "mnuViewApplyColourBothFiles", "Both files", &Editor::mnuViewApplyColourBothFiles_Click,
             K(Qt::CTRL | Qt::Key_B));
        menu = view;
        sub(mnuViewRemoveColourHighlighting, "mnuViewRemoveColourHighlighting", "&Remove colour highlighting from");
        menu = mnuViewRemoveColourHighlighting;
        item(mnuRemoveColourJoystick, "mnuRemoveColourJoystick", "&Joystick file", &Editor::mnuRemoveColourJoystick_Click);
        item(mnuRemoveColourMacro, "mnuRemoveColourMacro", "&MacroFile", &Editor::mnuRemoveColourMacro_Click);
        sep(MnuViewSeperator2, "MnuViewSeperator2");
        item(mnuRemoveColourSelectedText, "mnuRemoveColourSelectedText", "&Selected text", &Editor::mnuRemoveColourSelectedText_Click);
        menu = view;
    }
    item(mnuViewEditColours, "mnuViewEditColours", "&Edit colours and fonts", &Editor::mnuViewEditColours_Click);
    sep(mnuViewDivider3, "mnuViewDivider3");
    item(mnuViewWordWrap, "mnuViewWordWrap", "&Word wrap", &Editor::mnuViewWordWrap_Click);
    checkable(mnuViewWordWrap, false);

    top(mnuWindow, "mnuWindow", "&Window");
    static const char *const arrange[4] = {"&Cascade", "Tile &horizontally", "Tile &vertically", "&Arrange icons"};
    for (int i = 0; i < 4; ++i)
        indexed(mnuWindowCascade[i], QStringLiteral("mnuWindowCascade"), QString::fromLatin1(arrange[i]),
                &Editor::mnuWindowCascade_Click, i);

    top(mnuSend, "mnuSend", "&Apps");
    item(mnuAppsImageViewer, "mnuAppsImageViewer", "Image &Viewer", &Editor::mnuAppsImageViewer_Click);
    item(mnuSendToKeyTest, "mnuSendToKeyTest", "&KeyTest", &Editor::mnuSendToKeyTest_Click, K(Qt::CTRL | Qt::Key_K));
    item(mnuAppsTemplate, "mnuAppsTemplate", "&Template Editor", &Editor::mnuAppsTemplate_Click, K(Qt::Key_F11));
    sep(mnuAppDivider6, "mnuAppDivider6");
    item(mnuAppsJoyAnalyser, "mnuAppsJoyAnalyser", "Joystick analy&ser", &Editor::mnuAppsJoyAnalyser_Click);
    item(mnuAppsTMScope, "mnuAppsTMScope", "TMSco&pe", &Editor::mnuAppsTMScope_Click);
    item(mnuAppsCandCC, "mnuAppsCandCC", "Thrustmaster &Control Centre", &Editor::mnuAppsCandCC_Click);
    sep(mnuAppDivider1, "mnuAppDivider1");
    item(mnuF22Setup, "mnuF22Setup", "Cali&brate F22", &Editor::mnuF22Setup_Click);
    item(mnuF22Clear, "mnuF22Clear", "Clear F22 &memory", &Editor::mnuF22Clear_Click);
    item(mnuF22Reset, "mnuF22Reset", "&Reset F22", &Editor::mnuF22Reset_Click);
    item(mnuF22Delay, "mnuF22Delay", "Test F22 &Download Delay", &Editor::mnuF22Delay_Click);
    sep(mnuAppDivider2, "mnuAppDivider2");
    // The divider and the four custom app items start hidden, and the CustomAppsMenu binder is
    // given them.
    mnuAppDivider2->setVisible(false);
    for (int i = 0; i < 4; ++i) {
        indexed(mnuCustomApp[i], QStringLiteral("mnuCustomApp"), QStringLiteral("CustomApp"), &Editor::mnuCustomApp_Click, i);
        mnuCustomApp[i]->setVisible(false);
    }
    sep(mnuAppsDivider1, "mnuAppsDivider1");
    item(mnuAppsEdit, "mnuAppsEdit", "&Edit custom apps", &Editor::mnuAppsEdit_Click);
    sep(mnuAppsDivider3, "mnuAppsDivider3");
    item(mnuSendToJoystick, "mnuSendToJoystick", "Download &joystick file to joystick", &Editor::mnuSendToJoystick_Click,
         K(Qt::Key_F12));
    item(mnuAppsQuiet, "mnuAppsQuiet", "&Quiet mode transfer", &Editor::mnuAppsQuiet_Click);
    checkable(mnuAppsQuiet, true);

    top(mnuGames, "mnuGames", "&Games");
    item(mnuGamesAdd, "mnuGamesAdd", "&Add", &Editor::mnuGamesAdd_Click);
    mnuGameArray = new MenuArray(menu, QStringLiteral("mnuGameArray"), QStringLiteral("-"),
                                 [this](int i) { mnuGameArray_Click(i); }, this);
    mnuGameArray->item(0)->setVisible(false);
    sep(mnuGamesDivider1, "mnuGamesDivider1");
    item(mnuGamesEdit, "mnuGamesEdit", "&Edit", &Editor::mnuGamesEdit_Click);

    top(mnuhelpWizards, "mnuhelpWizards", "Wi&zards");
    item(mnuWizBeginnersAdvice, "mnuWizBeginnersAdvice", "&Beginners, please read this advice first", &Editor::mnuWizBeginnersAdvice_Click);
    sep(mnuWizDivider1, "mnuWizDivider1");
    item(mnuhelpWizCreateMacroFile, "mnuhelpWizCreateMacroFile", "Creating a &macro file for complete beginners",
         &Editor::mnuhelpWizCreateMacroFile_Click);
    item(mnuhelpWizCreateJoyFile, "mnuhelpWizCreateJoyFile", "Creating a &joystick file for complete beginners",
         &Editor::mnuhelpWizCreateJoyFile_Click);
    sep(mnuWizDivider3, "mnuWizDivider3");
    item(mnuWizSpeedy, "mnuWizSpeedy", "&Speedy - for quick macro files", &Editor::mnuWizSpeedy_Click);
    sep(mnuWizDivider2, "mnuWizDivider2");
    item(mnuWizPelgarTip1, "mnuWizPelgarTip1", "Pelgar's top tips for creating files &quickly", &Editor::mnuWizPelgarTip1_Click);
    item(mnuWizLogic1, "mnuWizLogic1", "Teach me about &logical programming", &Editor::mnuWizLogic1_Click);

    top(mnuHelp, "mnuHelp", "&Help");
    item(mnuHelpContents, "mnuHelpContents", "&Zarn help topics", &Editor::mnuHelpContents_Click);
    sep(mnuHelpDivider1, "mnuHelpDivider1");
    item(mnuHelpTips, "mnuHelpTips", "&Tip of the day", &Editor::mnuHelpTips_Click);
    {
        QMenu *help = menu;
        sub(mnuHelpOnWeb, "mnuHelpOnWeb", "Zarn on the &Web");
        menu = mnuHelpOnWeb;
        static const char *const web[6] = {"&Introducing yours truly ...", "The &Home of Zarn", "FA&Q",
                                           "Your &Comments", "&Bugs and Wish list", "What's the latest &version?"};
        for (int i = 0; i < 6; ++i)
            indexed(mnuWebZarn[i], QStringLiteral("mnuWebZarn"), QString::fromLatin1(web[i]), &Editor::mnuWebZarn_Click, i);
        menu = help;
    }
    sep(mnuHelpDivider2, "mnuHelpDivider2");
    item(mnuHelpAbout, "mnuHelpAbout", "&About", &Editor::mnuHelpAbout_Click);

    // The pop-up menus: never in the menu bar.
    mnuRHMouse = new QMenu(QStringLiteral("RHMouseMenu"), this);
    // The pop-up menus are never put in m_menuBarMenus, so the shortcut pass below does not look
    // at their actions.
    mnuRHMouse->setObjectName(QStringLiteral("mnuRHMouse"));
    menu = mnuRHMouse;
    item(mnuRHMCut, "mnuRHMCut", "Cut", &Editor::mnuRHMCut_Click);
    item(mnuRHMCopy, "mnuRHMCopy", "Copy", &Editor::mnuRHMCopy_Click);
    item(mnuRHMPaste, "mnuRHMPaste", "Paste", &Editor::mnuRHMPaste_Click);
    item(mnuRHMDelete, "mnuRHMDelete", "Delete", &Editor::mnuRHMDelete_Click);
    item(mnuRHMSelectAll, "mnuRHMSelectAll", "Select all", &Editor::mnuRHMSelectAll_Click);
    sep(mnuRHMDivider1, "mnuRHMDivider1");
    item(mnuRHMUndo, "mnuRHMUndo", "Undo", &Editor::mnuRHMUndo_Click);
    item(mnuRHMRedo, "mnuRHMRedo", "Redo", &Editor::mnuRHMRedo_Click);
    sep(mnuRHMDivider2, "mnuRHMDivider2");
    item(mnuRHMfind, "mnuRHMfind", "Find", &Editor::mnuRHMFind_Click);
    item(mnuRHMGoto, "mnuRHMGoto", "Go to line", &Editor::mnuRHMGoto_Click);
    item(mnuRHMfindIP, "mnuRHMfindIP", "Find insertion line", &Editor::mnuRHMfindIP_Click);
    sep(mnuRHMDivider7, "mnuRHMDivider7");
    item(mnuRHMIdentify, "mnuRHMIdentify", "Identify macros used", &Editor::mnuRHMIdentify_Click);
    sep(mnuRHMDivider8, "mnuRHMDivider8");
    item(mnuPopUpRefresh, "mnuPopUpRefresh", "Refresh layout", &Editor::mnuPopUpRefresh_Click);
    item(mnuRHMColour, "mnuRHMColour", "Apply colours", &Editor::mnuRHMColour_Click);
    item(mnuRHMColoursRemove, "mnuRHMColoursRemove", "Remove colours", &Editor::mnuRHMColoursRemove_Click);
    item(mnuRHMColoursSelection, "mnuRHMColoursSelection", "From selection", &Editor::mnuRHMColoursSelection_Click);
    sep(mnuRHMDivider4, "mnuRHMDivider4");
    item(mnuRHMProtect, "mnuRHMProtect", "Protect", &Editor::mnuRHMProtect_Click);
    item(mnuRHMUpdateMacros, "mnuRHMUpdateMacros", "Update Macros", &Editor::mnuRHMUpdateMacros_Click);
    item(mnuRHMSave, "mnuRHMSave", "Save", &Editor::mnuRHMSave_Click);
    sep(mnuRHMDivider3, "mnuRHMDivider3");
    item(mnuRHMPrint, "mnuRHMPrint", "Print", &Editor::mnuRHMPrint_Click);

    mnuRHList = new QMenu(QStringLiteral("RHListMenu"), this);
    mnuRHList->setObjectName(QStringLiteral("mnuRHList"));
    menu = mnuRHList;
    item(mnuRHListInsert, "mnuRHListInsert", "Insert into Joystick file", &Editor::mnuRHListInsert_Click);
    sep(mnuRHListdivider1, "mnuRHListdivider1");
    item(mnuFindInJF, "mnuFindInJF", "Find in Joystick file", &Editor::mnuFindInJF_Click);
    item(mnuRHListIdentify, "mnuRHListIdentify", "Identify macros used", &Editor::mnuRHListIdentify_Click);
    sep(mnuRHListdivider2, "mnuRHListdivider2");
    item(mnuRHListEdit, "mnuRHListEdit", "Edit", &Editor::mnuRHListEdit_Click);

    // The menus of the persistent lists follow their lists.
    new RecentFilesMenu(MenuList::RecentJoystickFiles, mnuJFArray, mnuFilePrevious, mnuPreviousClearAllJ, this);
    new RecentFilesMenu(MenuList::RecentMacroFiles, mnuMFArray, mnuFilePrevMacro, mnuPreviousClearAllM, this);
    new FavouritesMenu(mnuFavArray, this);
    new GamesMenu(mnuGameArray, this);
    new CustomAppsMenu(mnuCustomApp, mnuAppDivider2, this);

    // The shortcuts also work while the Editor stands alone (outside the main window).
    for (QMenu *m : m_menuBarMenus)
        for (QAction *a : m->findChildren<QAction *>())
            if (!a->shortcut().isEmpty())
                addAction(a);
}

// ---- Life cycle -------------------------------------------------------------------------------

void Editor::showInMum()
{
    Mum *mum = Mum::instance();
    // UniqueConnection keeps repeated shows from connecting the toolbar twice, which would run
    // each button click twice.
    connect(mum->Toolbar1, &MumToolbar::ButtonClick, this, &Editor::Toolbar1_ButtonClick, Qt::UniqueConnection);
    mum->addChild(this, true);
}

void Editor::open(const ToolRequest &)
{
    // The first open loads the window, and later opens only show it again.
    if (!isLoaded())
        Form_Load();
    else
        showInMum();
}

void Editor::Form_Load()
{
    AppState &a = app();
    Mum *mum = Mum::instance();
    // 1, 2 (the pop-up menus are never in the menu bar).
    ProgramEdit edit;
    // The wait cursor lasts until unsetCursor, before the first-run message, so the user's dialogs
    // show the normal cursor.
    setCursor(Qt::WaitCursor);
    // 3 to 5.
    a.dialogs.PreferencesTab = 0;
    GetColours();
    a.dialogs.FontWasChanged = 0;
    a.dialogs.TemplateFontWasChanged = 0;
    // 6, 7. Background colours and the editor font.
    EditorBoxes::setBackColour(JoystickText, a.colours.BackgroundColour);
    EditorBoxes::setBackColour(MacroText, a.colours.MacroBackgroundColour);
    EditorBoxes::applyEditorFont(JoystickText);
    EditorBoxes::applyEditorFont(MacroText);
    JoystickText->update();
    MacroText->update();
    // 8, 9.
    a.dialogs.IsHardwareChanged = 0;
    mnuInsertWithColour->setChecked(a.colours.InsertWithColour != 0);
    // 10. Both documents untitled.
    const QString folder = Documents::untitledFolder(a.options.ProgramFilesPath);
    a.JoystickFile.title = Documents::untitledTitle(a.extensions.JoystickExtension);
    a.JoystickFile.path = folder + a.JoystickFile.title;
    a.MacroFile.title = Documents::untitledTitle(a.extensions.MacroExtension);
    a.MacroFile.path = folder + a.MacroFile.title;
    setTabCaption(1, a.JoystickFile.title);
    setTabCaption(2, a.MacroFile.title);
    // 11, 12.
    mum->StatusBar->setPanelText(8, QStringLiteral("No macro file analysed"));
    a.JoystickFile.state = FileState::New;
    a.MacroFile.state = FileState::New;
    // 13. Both undo histories start again from the empty documents.
    DeleteUndosFromMemory();
    mnuEditUndo->setText(QStringLiteral("&Undo"));
    mnuEditUndo->setEnabled(false);
    mnuEditRedo->setText(QStringLiteral("&Redo"));
    mnuEditRedo->setEnabled(false);
    a.JoystickFile.newUndoPending = true;
    a.MacroFile.newUndoPending = true;
    // 14. The persistent lists; their menus follow through the binders.
    ::GetPreviousFiles();
    ::GetFavourites();
    ::GetGames();
    ::GetCustomApps();
    // 15. The window shows itself; its first layout follows.
    m_loaded = true;
    showInMum();
    Form_Resize();
    // 16, 17.
    GetOpenSingleOnly();
    a.JoystickFile.insertionPoint = 0;
    a.MacroFile.insertionPoint = 0;
    EditorBoxes::setCaret(MacroText, 0);
    EditorBoxes::setCaret(JoystickText, 0);
    JoystickText->setFocus();
    // 18, 19. The command-line file, else the start-up favourite.
    if (!a.paths.CommandLine.isEmpty())
        TestCommandLine();
    if (!a.paths.CommandLine.isEmpty()) {
        PathToOpen = a.paths.CommandLine;
        OpenPreviouslySavedFiles();
    } else {
        OpenStartupFavourite();
    }
    // 20 to 22.
    edit.end();
    UpdateSavedIcon();
    // lineFromChar counts lines from 0, so one is added to show them counting from 1.
    mum->StatusBar->setPanelText(
        3, QStringLiteral("Line no: ") + QString::number(EditorBoxes::lineFromChar(JoystickText, a.JoystickFile.insertionPoint) + 1));
    // The insertion points go back to 0 after the status bar has shown the opened joystick file's
    // line.
    a.JoystickFile.insertionPoint = 0;
    a.MacroFile.insertionPoint = 0;
    UpdateSavedIcon();
    // 23 to 26.
    F22MenusUpdate();
    MacroTabImage = 9;
    Refresh();
    // Restarted only once the files are open, so the first auto-save minute counts from the end of
    // the load.
    restartAutoSave(); // the minute count from 0, the timer on when auto-save is enabled
    unsetCursor();
    // 27. The first run.
    if (a.options.FirstTimeUsed == 1) {
        Dialogs::instance().message(
            this,
            QStringLiteral(
                "Hi there buddy! Welcome to the first final release of Zarn, a new utility to help you get the most out of "
                "your Thrustmaster hardware. Now I'm going to need some information from you regarding what Thrustmaster "
                "equipment you have, and where your Thrustmaster files are on your hard disk. Remember, you must still have "
                "installed the Thrustmaster software to use parts of Zarn. So let's go to the Preferences Window, and fill "
                "out all the sections on the first tab, the File Locations tab. If you get lost, press the Help button "
                "there. Cheers, and enjoy Zarn."),
            MsgButtons::OK, MsgIcon::Information, QStringLiteral("Zarn initialising ..."));
        SaveOptions();
        a.dialogs.PreferencesTab = 0;
        ToolWindows::open(ToolId::Preferences);
        if (a.dialogs.FontWasChanged == 1)
            DamnFontWasChanged();
    }
}

void Editor::Form_Activate()
{
    // existingInstance never creates the main window, and the toolbar is shown only when it
    // exists.
    if (Mum *mum = Mum::existingInstance())
        mum->Toolbar1->show();
    (selectedTab() == 1 ? JoystickText : MacroText)->setFocus();
    UpdateToolBarOpenSaveTooltips();
    AdjustTooltipsdisplay();
    // The font change is applied once and the flag cleared, so the next activation does not apply
    // it again.
    if (app().dialogs.FontWasChanged == 1) {
        DamnFontWasChanged();
        app().dialogs.FontWasChanged = 0;
    }
}

void Editor::Form_QueryUnload(int &Cancel, int UnloadMode)
{
    Q_UNUSED(UnloadMode);
    AppState &a = app();
    // The macro file is asked first, then the joystick file; only changed documents are asked.
    struct Doc {
        EditedFile *file;
        int tab;
    };
    // Only documents in the Changed state are asked about, the macro file first. A Cancel stops at
    // once, leaving the joystick file unasked.
    for (const Doc &d : {Doc{&a.MacroFile, 2}, Doc{&a.JoystickFile, 1}}) {
        if (d.file->state != FileState::Changed)
            continue;
        const QString title = d.file->title;
        const MsgResult answer = Dialogs::instance().message(
            this, title + QStringLiteral(" has changed and isn't saved. Do you want to save it before exiting?"),
            MsgButtons::YesNoCancel, MsgIcon::Question, QStringLiteral(" Save ") + title + QStringLiteral(" now?"));
        if (answer == MsgResult::Cancel) {
            Cancel = 1;
            return;
        }
        if (answer == MsgResult::Yes) {
            // The tab is selected first so Save acts on this document. Still being Changed
            // afterwards means the save did not happen, and the exit is refused.
            selectTab(d.tab);
            mnuFileSave_Click();
            if (d.file->state == FileState::Changed) {
                Dialogs::instance().message(this, d.file->title + QStringLiteral(" wasn't saved. Exit program aborted."),
                                            MsgButtons::OK, MsgIcon::Exclamation, QStringLiteral("Ooops!"));
                Cancel = 1;
                return;
            }
        }
    }
}

bool Editor::queryUnload(int unloadMode)
{
    int cancel = 0;
    Form_QueryUnload(cancel, unloadMode);
    // True when the close may go on: no question was cancelled and every save asked for succeeded.
    return cancel == 0;
}

namespace {
// The tool windows close in two groups: the first before the toolbar is hidden, the rest after it.
void unloadToolWindows(int group)
{
    // Each group's windows are unloaded in list order, and a call with any group other than 1
    // unloads the second list.
    const QList<ToolId> first = {ToolId::FindAndReplace, ToolId::Composer, ToolId::HeadingDialog, ToolId::Tarvo};
    const QList<ToolId> second = {ToolId::MacroWizard, ToolId::JoystickWizard, ToolId::JoyPlot, ToolId::Speedy,
                                 ToolId::TitleDialog};
    for (ToolId id : group == 1 ? first : second)
        ToolWindows::unload(id);
}
}

void Editor::Form_Unload()
{
    // The side copies are waited for first, so none is left half-written when the window goes.
    waitForSideCopies();
    SaveOpenSingleOnly();
    unloadToolWindows(1);
    Mum *mum = Mum::existingInstance();
    if (mum)
        mum->Toolbar1->hide();
    unloadToolWindows(2);
    Timer1->stop();
    TimerBlinkLine->stop();
    // Cleared before the main window is told, so a later open loads again rather than only
    // showing.
    m_loaded = false;
    if (mum)
        mum->childUnloaded(this);
    // The next use makes a new window, whose load runs again.
    if (s_instance == this) {
        s_instance = nullptr;
        SetFocusSelectedTextHook(nullptr);
    }
}

void Editor::closeEvent(QCloseEvent *event)
{
    // closeAgreed lets a caller that has already asked the questions skip them here. It is cleared
    // so the next close asks again.
    if (!closeAgreed && !queryUnload(UnloadFromControlMenu)) {
        event->ignore();
        return;
    }
    closeAgreed = false;
    // Form_Unload runs only while loaded, so a second close event does not unload twice.
    if (m_loaded)
        Form_Unload();
    event->accept();
}

void Editor::mnuFileExit_Click()
{
    // Exit closes the main window rather than this one.
    Mum::instance()->close();
}

void Editor::Refresh()
{
    // Painted when the command returns: painting in the middle of one (an open calls this before
    // it loads) would draw the whole window in a state about to change, and again after it.
    // An open repaints what it changes and paints its bar from within: the whole window again,
    // every button and panel, would double what its end paints.
    if (OpenProgress::running())
        return;
    update();
}

bool Editor::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    // The macro pane and its splitter.
    if (watched == FrameMacros) {
        // Mouse events on the frame all go on to the frame. A release ends a splitter drag, a move
        // reports buttons, modifiers and the position scaled by 15, and a press does nothing here.
        if (type == QEvent::MouseMove || type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease) {
            auto *m = static_cast<QMouseEvent *>(event);
            const QPointF p = m->position();
            if (type == QEvent::MouseButtonRelease)
                endSplitterDrag();
            else if (type == QEvent::MouseMove)
                FrameMacros_MouseMove(buttonBits(m->buttons()), shiftBits(m->modifiers()), float(p.x() * 15), float(p.y() * 15));
        } else if (type == QEvent::MouseButtonDblClick) {
            FrameMacros_DblClick();
            // The double click is consumed, so the group box does not see it.
            return true;
        }
        return false;
    }
    if (watched == Combo1) {
        if (type == QEvent::FocusIn)
            Combo1_GotFocus();
        return false;
    }
    // Buttons and lists of the macro pane: their index rides on the object.
    const QVariant idx = watched->property("zarnIndex");
    if (idx.isValid() && (type == QEvent::MouseButtonPress || type == QEvent::MouseMove)) {
        auto *m = static_cast<QMouseEvent *>(event);
        const int i = idx.toInt();
        const float x = float(m->position().x() * 15), y = float(m->position().y() * 15);
        // A press reports the button that changed and a move the buttons held. A right press while
        // left is held therefore gives 2, and a move during it gives 3.
        const int button = type == QEvent::MouseButtonPress ? buttonBits(m->button()) : buttonBits(m->buttons());
        // Anything carrying an index that is not a push button is a list viewport.
        const bool isList = qobject_cast<QPushButton *>(watched) == nullptr;
        if (isList && type == QEvent::MouseButtonPress)
            List1_MouseDown(i, button, shiftBits(m->modifiers()), x, y);
        else if (isList)
            List1_MouseMove(i, button, shiftBits(m->modifiers()), x, y);
        else if (type == QEvent::MouseButtonPress)
            Command1_MouseDown(i, button, shiftBits(m->modifiers()), x, y);
        else
            Command1_MouseMove(i, button, shiftBits(m->modifiers()), x, y);
        return false;
    }
    // The two document boxes (the box itself, or its viewport for the mouse).
    RichTextBox *box = nullptr;
    // The box is found whether the event came to the box itself or to its viewport.
    for (RichTextBox *b : {JoystickText, MacroText}) {
        if (watched == b)
            box = b;
        else if (auto *area = qobject_cast<QAbstractScrollArea *>(b); area && watched == area->viewport())
            box = b;
    }
    if (!box)
        return QWidget::eventFilter(watched, event);
    const bool j = box == JoystickText;
    switch (type) {
    case QEvent::KeyPress: {
        auto *k = static_cast<QKeyEvent *>(event);
        // KeyDown sees the key first, and its true consumes the key. KeyPress runs only for keys
        // that produce text and may consume it as well; true keeps the box from acting on the key.
        if (j ? JoystickText_KeyDown(k) : MacroText_KeyDown(k))
            return true;
        if (!k->text().isEmpty() && (j ? JoystickText_KeyPress(k) : MacroText_KeyPress(k)))
            return true;
        return false;
    }
    case QEvent::KeyRelease:
        // Key releases always reach the box as well.
        j ? JoystickText_KeyUp(static_cast<QKeyEvent *>(event)) : MacroText_KeyUp(static_cast<QKeyEvent *>(event));
        return false;
    case QEvent::FocusIn:
        j ? JoystickText_GotFocus() : MacroText_GotFocus();
        return false;
    case QEvent::FocusOut:
        j ? JoystickText_LostFocus() : MacroText_LostFocus();
        return false;
    case QEvent::MouseButtonPress:
        // The MouseDown handler's result decides whether the box also gets the press.
        return j ? JoystickText_MouseDown(static_cast<QMouseEvent *>(event))
                 : MacroText_MouseDown(static_cast<QMouseEvent *>(event));
    case QEvent::MouseMove:
        j ? JoystickText_MouseMove(static_cast<QMouseEvent *>(event)) : MacroText_MouseMove(static_cast<QMouseEvent *>(event));
        return false;
    case QEvent::MouseButtonRelease: {
        auto *m = static_cast<QMouseEvent *>(event);
        j ? JoystickText_MouseUp(m) : MacroText_MouseUp(m);
        // A left release also counts as a click, after MouseUp has run; releases of other buttons
        // give no click.
        if (m->button() == Qt::LeftButton)
            j ? JoystickText_Click() : MacroText_Click();
        return false;
    }
    case QEvent::MouseButtonDblClick:
        j ? JoystickText_DblClick() : MacroText_DblClick();
        return false;
    default:
        return false;
    }
}
