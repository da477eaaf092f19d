// Tarvo through its real window: key clicks and toggles, the combined selection and its buttons,
// insertion into the Editor's documents, settings, opening and closing, keys passed on, tips and
// help.
#include "TarvoSupport.h"

#include "frame/ToggleLabel.h"
#include "keytools/rules/TarvoMirror.h"
#include "keytools/rules/TarvoPlacement.h"
#include "platform/widgets/WindowPlacement.h"


#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QLockFile>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

using namespace tarvo_test;
using insert_test::colours;

namespace {
// Builds the expected list for o.outputs() from Latin-1 literals, in the box order syntax, make,
// break, combined.
QStringList strings(std::initializer_list<const char *> list)
{
    QStringList out;
    for (const char *s : list)
        out << QString::fromLatin1(s);
    return out;
}

// Makes the window active and waits for it, so keys sent to the application's focus widget reach a
// Tarvo widget; a timeout is recorded without stopping the test.
void activate(QWidget *window)
{
    window->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(window));
}

// Toggles are driven by a real mouse click rather than set directly, so the window's own click
// handling runs.
void clickToggle(ToggleLabel *toggle)
{
    QTest::mouseClick(toggle, Qt::LeftButton);
}

// Records the pages the help opens instead of starting a browser.
class OpenedUrls : public QObject {
    Q_OBJECT
public:
    // Registering this object for the "file" scheme makes QDesktopServices::openUrl call open()
    // with each local page instead of starting a browser.
    OpenedUrls() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "open"); }
    // Unregistering on destruction keeps the handler from outliving the object and reaching later
    // tests.
    ~OpenedUrls() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
    QList<QUrl> urls;
public slots:
    void open(const QUrl &url) { urls.append(url); }
};

// Converts the primary screen's pixel size to twips at 15 per pixel, the unit of TarvoTop and
// TarvoLeft: a window moved to (100, 50) stores Left 1500 and Top 750.
QSize screenTwips()
{
    const QSize px = QGuiApplication::primaryScreen()->geometry().size();
    return {px.width() * 15, px.height() * 15};
}
}

TEST(TarvoWindow, KeyClicksShowSyntaxAndCodesUnderTheToggles)
{
    OpenTarvo o;
    RAWform *t = o.t;
    // Set before any click; the syntax box reads JoyName at each key click, as the later change to
    // 0 shows.
    app().hardware.JoyName = 1;
    EXPECT_EQ(o.outputs(), strings({"", "", "", ""}));
    // This click unticks the option; with no key selected all four boxes stay empty, and the
    // second click ticks it again for the rest of the test.
    t->CheckUseSHFUK->click(); // before any key: nothing shown
    EXPECT_EQ(o.outputs(), strings({"", "", "", ""}));
    t->CheckUseSHFUK->click();
    ASSERT_TRUE(t->CheckUseSHFUK->isChecked());

    // Index 20 is "a" with make 1C in the key table, so the break box shows "#F0 #1C" and the
    // combined box the make followed by the break.
    o.key(20);
    EXPECT_EQ(o.outputs(), strings({"a", "#1C", "#F0 #1C", "#1C #F0 #1C"}));

    // Shift changes captions only: "&&" is the button text for one shown ampersand, the keypad
    // keeps "0", and both Shift keys, 58 and 59, are disabled.
    clickToggle(t->ToggleButton1); // Shift: captions and Shift keys change, the boxes do not
    EXPECT_EQ(t->ToggleButton1->backColour(), ToggleLabel::OnColour);
    EXPECT_EQ(t->Command1[20]->text(), QStringLiteral("A"));
    EXPECT_EQ(t->Command1[7]->text(), QStringLiteral("&&"));
    EXPECT_EQ(t->Command1[47]->text(), QStringLiteral("_"));
    EXPECT_EQ(t->Command1[10]->text(), QStringLiteral("0")); // numeric pad unchanged
    EXPECT_FALSE(t->Command1[58]->isEnabled());
    EXPECT_FALSE(t->Command1[59]->isEnabled());
    EXPECT_EQ(o.outputs(), strings({"a", "#1C", "#F0 #1C", "#1C #F0 #1C"}));

    // With Shift on, the make is Shift's 12 before the key's 1C, and the break releases them in
    // reverse order, key first: "#F0 #1C #F0 #12".
    o.key(20);
    EXPECT_EQ(o.outputs(), strings({"SHF a", "#12 #1C", "#F0 #1C #F0 #12", "#12 #1C #F0 #1C #F0 #12"}));
    // Unticking rewrites the syntax at once, "SHF a" to "A"; key 7 is an option key and shows "&",
    // key 9 is not (the table flags 1 to 8) and still shows "SHF 9".
    t->CheckUseSHFUK->click(); // the option box shows the key again at once
    EXPECT_EQ(o.outputs(), strings({"A", "#12 #1C", "#F0 #1C #F0 #12", "#12 #1C #F0 #1C #F0 #12"}));
    o.key(7);
    EXPECT_EQ(t->SyntaxText->text(), QStringLiteral("&"));
    o.key(9);
    EXPECT_EQ(t->SyntaxText->text(), QStringLiteral("SHF 9"));

    // Ctrl disables the two Ctrl keys, 60 and 61, and leaves Alt, 62, enabled.
    clickToggle(t->ToggleButton2); // Ctrl
    EXPECT_FALSE(t->Command1[60]->isEnabled());
    EXPECT_FALSE(t->Command1[61]->isEnabled());
    EXPECT_TRUE(t->Command1[62]->isEnabled());
    // With Shift and Ctrl on, key 1 nests them: makes Ctrl, Shift, key (#14 #12 #16), breaks the
    // key first and Ctrl last.
    o.key(1);
    EXPECT_EQ(o.outputs(), strings({"CTL !", "#14 #12 #16", "#F0 #16 #F0 #12 #F0 #14",
                                    "#14 #12 #16 #F0 #16 #F0 #12 #F0 #14"}));
    o.key(100); // Print Screen takes no prefix and no wrapping
    EXPECT_EQ(o.outputs(), strings({"not supported", "#E0 #12 #E0 #7C", "#E0 #F0 #7C #E0 #F0 #12",
                                    "#E0 #12 #E0 #7C #E0 #F0 #7C #E0 #F0 #12"}));

    clickToggle(t->ToggleButton1); // Shift off again
    clickToggle(t->ToggleButton2);
    EXPECT_EQ(t->Command1[47]->text(), QStringLiteral("-"));
    EXPECT_EQ(t->Command1[7]->text(), QStringLiteral("7"));
    EXPECT_TRUE(t->Command1[58]->isEnabled() && t->Command1[59]->isEnabled() && t->Command1[60]->isEnabled());
    // Alt disables both Alt keys, 62 and 63, and turning it off enables them again.
    clickToggle(t->ToggleButton3); // Alt
    EXPECT_FALSE(t->Command1[62]->isEnabled() || t->Command1[63]->isEnabled());
    clickToggle(t->ToggleButton3);
    EXPECT_TRUE(t->Command1[62]->isEnabled() && t->Command1[63]->isEnabled());

    clickToggle(t->ToggleButton4); // Num Lock: only its own colour
    EXPECT_EQ(t->ToggleButton4->backColour(), ToggleLabel::OnColour);
    // HOME, 85, is flagged as a fake-shift key; here its make shows "#E0 #12" before its own "#E0
    // #6C", and its break ends with "#E0 #F0 #12".
    o.key(85);
    EXPECT_EQ(o.outputs(), strings({"HOME", "#E0 #12 #E0 #6C", "#E0 #F0 #6C #E0 #F0 #12",
                                    "#E0 #12 #E0 #6C #E0 #F0 #6C #E0 #F0 #12"}));
    app().hardware.JoyName = 0; // not refreshed until the next click
    EXPECT_EQ(t->SyntaxText->text(), QStringLiteral("HOME"));
    o.key(85);
    // With JoyName 0 the same key's syntax gains the AUX prefix; HOME is one of the ten
    // AUX-flagged keys.
    EXPECT_EQ(t->SyntaxText->text(), QStringLiteral("AUXHOME"));
    // Pause, 99, leaves the break box empty, and its combined box is the make plus a trailing
    // blank, the text the rules test's "Brk's combined code" case pastes.
    o.key(99);
    EXPECT_EQ(o.outputs(), strings({"not supported", "#E1 #14 #77 #E1 #F0 #14 #F0 #77", "",
                                    "#E1 #14 #77 #E1 #F0 #14 #F0 #77 "}));
    EXPECT_EQ(t->SelectedKeyIndex, 99);
}

TEST(TarvoWindow, CombinedSelectionFromTheButtons)
{
    OpenTarvo o;
    RAWform *t = o.t;
    QStringList mirrored;
    // An always-visible wizard receiver records every text the selection mirrors.
    TarvoMirror::setReceiver(TarvoMirror::Target::MacroWizard,
                             {[] { return true; }, [&](const QString &s) { mirrored << s; }});
    // The Rem dialog override hands out these answers in turn: first a remark, then an empty text,
    // which the second remark click treats as cancelled.
    QStringList remarks{QStringLiteral("press it "), QString()};
    // Each call checks that DialogText was emptied before the dialog, so the answer read
    // afterwards is the one set here.
    ToolWindows::Override rem(ToolId::RemDialog, [&](const ToolRequest &) {
        EXPECT_TRUE(app().dialogs.DialogText.isEmpty()); // emptied before the dialog
        app().dialogs.DialogText = remarks.takeFirst();
    });

    // Paste buttons before any key: nothing changes.
    for (QPushButton *b : {t->Command5, t->Command10[0], t->Command10[1], t->Command10[2]})
        b->click();
    // With no key selected, the text paste (Command5) and the three RAW pastes (Command10) change
    // nothing, leave both insert buttons disabled and mirror nothing.
    EXPECT_EQ(t->TotalCombinedText->text(), QString());
    EXPECT_EQ(t->LastAdditionKind, 0);
    EXPECT_FALSE(t->CommandINS[0]->isEnabled() || t->CommandINS[1]->isEnabled());
    EXPECT_TRUE(mirrored.isEmpty());

    o.key(20);
    t->Command5->click();
    EXPECT_EQ(t->TotalCombinedText->text(), QStringLiteral(" a"));
    EXPECT_TRUE(t->CommandINS[0]->isEnabled() && t->CommandINS[1]->isEnabled());
    // Slash 0 is "/P"; the make and break RAW pastes then join one group, "RAW (#1C #F0 #1C)", and
    // the window reports kind 2.
    t->Command3[0]->click();
    t->Command10[0]->click();
    t->Command10[1]->click();
    EXPECT_EQ(t->TotalCombinedText->text(), QStringLiteral(" a /P RAW (#1C #F0 #1C)"));
    EXPECT_EQ(t->LastAdditionKind, 2);
    // Delay value 5 is 150; after the delay the combined RAW paste opens a new group.
    t->mnuDelayValue[5]->trigger();
    t->Command10[2]->click();
    EXPECT_EQ(t->TotalCombinedText->text(), QStringLiteral(" a /P RAW (#1C #F0 #1C) DLY(150) RAW (#1C #F0 #1C)"));
    // The first remark, "press it ", carries its own trailing blank, which gives the double blank
    // before "/N", slash 8's caption.
    t->Command7->click();
    t->Command7->click(); // cancelled: nothing
    t->Command3[8]->click();
    const QString line = QStringLiteral(" a /P RAW (#1C #F0 #1C) DLY(150) RAW (#1C #F0 #1C) Rem press it  /N");
    EXPECT_EQ(t->TotalCombinedText->text(), line);
    EXPECT_EQ(mirrored.last(), line);
    EXPECT_EQ(t->LastAdditionKind, 1);
    // The delay menu's action is visible yet not among the menu bar's own actions.
    EXPECT_TRUE(t->mnuDelay->menuAction()->isVisible());
    EXPECT_FALSE(t->menuBar->actions().contains(t->mnuDelay->menuAction()));

    // Clear: empty, buttons off, the wizard's box emptied; a RAW paste then opens a group.
    t->Command4->click();
    EXPECT_EQ(t->TotalCombinedText->text(), QString());
    EXPECT_EQ(mirrored.last(), QString());
    EXPECT_FALSE(t->CommandINS[0]->isEnabled() || t->CommandINS[1]->isEnabled());
    // After a clear, the RAW paste opens its group with no leading blank.
    t->Command10[0]->click();
    EXPECT_EQ(t->TotalCombinedText->text(), QStringLiteral("RAW (#1C)"));

    // Hidden wizards get nothing; they see the next change made while they are visible.
    bool visible = false;
    mirrored.clear();
    // Registering again replaces the receiver; visibility is read at each change.
    TarvoMirror::setReceiver(TarvoMirror::Target::MacroWizard,
                             {[&] { return visible; }, [&](const QString &s) { mirrored << s; }});
    t->Command3[1]->click();
    EXPECT_TRUE(mirrored.isEmpty());
    visible = true;
    t->Command3[2]->click();
    // The hidden receiver missed "/R", but each mirror sends the whole line, so the visible wizard
    // gets "/R" along with "/I".
    EXPECT_EQ(mirrored, QStringList{QStringLiteral("RAW (#1C) /R /I")});
    TarvoMirror::clearReceiver(TarvoMirror::Target::MacroWizard);
}

TEST(TarvoWindow, CopyButtonsPutOnePlainText)
{
    OpenTarvo o;
    RAWform *t = o.t;
    QClipboard *clipboard = QGuiApplication::clipboard();
    // A known old text shows that the first copy replaces it even when the make box is empty.
    clipboard->setText(QStringLiteral("old"));
    t->Command9[0]->click(); // empty make box
    EXPECT_EQ(clipboard->text(), QStringLiteral("RAW ()"));
    o.key(20);
    t->Command10[0]->click();
    struct Case {
        int index;
        const char *text;
    } cases[] = {{0, "RAW (#1C)"}, {1, "RAW (#F0 #1C)"}, {2, "RAW (#1C #F0 #1C)"}, {3, "RAW (#1C)"}, {4, "a"}};
    // Button i copies: 0 the make, 1 the break, 2 the combined box, each wrapped in "RAW (...)"; 3
    // the selection and 4 the syntax as they stand.
    for (const Case &c : cases) {
        t->Command9[size_t(c.index)]->click();
        EXPECT_EQ(clipboard->text(), QString::fromLatin1(c.text)) << c.index;
        // Exactly one format, text/plain, is placed on the clipboard.
        EXPECT_EQ(clipboard->mimeData()->formats(), QStringList{QStringLiteral("text/plain")}) << c.index;
    }
    t->Command4->click();
    t->Command9[3]->click(); // an empty selection: an empty text
    EXPECT_EQ(clipboard->text(), QString());
    EXPECT_EQ(t->TotalCombinedText->text(), QString()); // copying changed nothing
    EXPECT_EQ(t->SyntaxText->text(), QStringLiteral("a"));
}

TEST(TarvoWindow, InsertButtonsPutTheSelectionIntoTheirDocumentInBlack)
{
    struct Case {
        const char *what;
        int button;         // 0 joystick file, 1 macro file
        int selectedBefore; // the Editor's tab before the click
        bool addCR;
        bool colouring;     // InsertWithColour: Tarvo inserts black whatever it says
        QString before;
        qsizetype caret;
        QString after;
    } cases[] = {
        {"joystick from the macro tab", 0, 2, false, true, "BTN S1", 6, "BTN S1  a /P "},
        {"joystick with a line break", 0, 1, true, false, "BTN S1 ", 7, "BTN S1  a /P \r\n"},
        {"macro from the joystick tab", 1, 1, true, true, "", 0, " a /P \r\n"},
        {"macro mid-line", 1, 2, false, true, "ab\r\ncd", 4, "ab\r\n a /P cd"},
        {"remembered point past the end", 0, 2, false, true, "BTN S1", 99, "BTN S1  a /P "},
    };
    OpenTarvo o;
    RAWform *t = o.t;
    // The selection " a /P" is built once; each case inserts it and then undoes the insert.
    o.key(20);
    t->Command5->click();
    t->Command3[0]->click();
    for (const Case &c : cases) {
        app().colours.InsertWithColour = c.colouring ? 1 : 0;
        // Button 0 writes into tab 1, the joystick document; button 1 into tab 2, the macro
        // document.
        const int tab = c.button == 0 ? 1 : 2;
        o.e.setJoystick(QStringLiteral("J"));
        o.e.setMacro(QStringLiteral("M"));
        o.e.setDocument(tab, c.before, tab == 1 ? QStringLiteral("game.f22") : QStringLiteral("game.m22"));
        o.e.ed->selectTab(c.selectedBefore);
        RichTextBox *box = tab == 1 ? o.e.ed->JoystickText : o.e.ed->MacroText;
        UndoHistory &history = tab == 1 ? o.e.ed->JoystickUndo : o.e.ed->MacroUndo;
        // The box's caret and the file's remembered insertionPoint both get the case's position: 4
        // in "ab\r\ncd" lands after "ab\r\n", giving "ab\r\n a /P cd", and 99 past a six-character
        // text inserts at its end.
        box->setSelStart(c.caret);
        (tab == 1 ? app().JoystickFile : app().MacroFile).insertionPoint = c.caret;
        const qsizetype undoBefore = history.count();
        // Clicked only when it differs, since each click flips the box; AddTarvoCR follows the
        // box.
        if (t->CheckAddCRTarvo->isChecked() != c.addCR)
            t->CheckAddCRTarvo->click();
        ASSERT_EQ(t->AddTarvoCR, c.addCR ? 1 : 0);

        // The insert switches to its own tab and puts " a /P " (plus "\r\n" when AddTarvoCR is 1)
        // at the caret, with every character marked '.', one undo step added and the file marked
        // Changed.
        t->CommandINS[size_t(c.button)]->click();
        EXPECT_EQ(o.e.ed->selectedTab(), tab) << c.what;
        EXPECT_EQ(box->Text(), c.after) << c.what;
        EXPECT_EQ(colours(box), QString(c.after.size(), u'.')) << c.what;
        EXPECT_EQ(history.count(), undoBefore + 1) << c.what;
        EXPECT_EQ((tab == 1 ? app().JoystickFile : app().MacroFile).state, FileState::Changed) << c.what;
        EXPECT_FALSE(app().IsEditingByProgram) << c.what;
        EXPECT_EQ(t->TotalCombinedText->text(), QStringLiteral(" a /P")) << c.what; // kept for the next insert
        EXPECT_EQ(t->LastAdditionKind, 1) << c.what;
        // One undo removes the whole insert, restoring the text the case began with.
        o.e.ed->mnuEditUndo_Click();
        EXPECT_EQ(box->Text(), c.before) << c.what;
    }
}

TEST(TarvoWindow, NoStoredPlaceOpensCentredAndUnticked)
{
    OpenTarvo o;
    // Centred by the whole frame, title bar included.
    const QSize frame = WindowPlacement::frameGeometry(o.t).size();
    // For a top-level window pos() is the frame's corner, so it is compared with the centred
    // frame, not the client area.
    EXPECT_EQ(o.t->pos(), WindowPlacement::centred(frame, o.t->screen()->availableGeometry()).topLeft());
    EXPECT_FALSE(o.t->CheckAddCRTarvo->isChecked());
    EXPECT_EQ(o.t->AddTarvoCR, 0);
    EXPECT_TRUE(o.t->CheckUseSHFUK->isChecked());
    // -1: no key selected yet.
    EXPECT_EQ(o.t->SelectedKeyIndex, -1);
}

TEST(TarvoWindow, StoredPlacesOffTheScreenFallBackTo200)
{
    const QSize screen = screenTwips();
    struct Case {
        QString top, left;
        // x comes from TarvoLeft, y from TarvoTop: a left one twip past the width falls back to
        // 200, a top equal to the height is kept, negatives fall back, values inside are kept.
        QPoint expectedTwips;
    } cases[] = {
        {"600", QString::number(screen.width() + 1), {200, 600}},
        {QString::number(screen.height()), "900", {900, screen.height()}}, // equal to the height: kept
        {"-15", "-1", {200, 200}},
        {"1500", "3000", {3000, 1500}},
    };
    for (const Case &c : cases) {
        OpenTarvo o({{"TarvoTop", c.top}, {"TarvoLeft", c.left}, {"AddTarvoCR", "1"}});
        // The place kept is then fitted, so that the whole frame is on the screen.
        const QRect kept(c.expectedTwips / 15, WindowPlacement::frameGeometry(o.t).size());
        EXPECT_EQ(o.t->pos(), WindowPlacement::fitted(kept, o.t->screen()->availableGeometry()).topLeft())
            << c.top.toStdString() << " " << c.left.toStdString();
        // The stored AddTarvoCR=1 ticks the box at load.
        EXPECT_TRUE(o.t->CheckAddCRTarvo->isChecked());
        EXPECT_EQ(o.t->AddTarvoCR, 1);
    }
}

TEST(TarvoWindow, ClosingWritesPlaceAndOptionButNoPlaceWhenMinimised)
{
    OpenTarvo o({{"TarvoTop", "3000"}, {"TarvoLeft", "1500"}});
    o.t->move(40, -10); // dragged above the screen's top edge
    o.t->CheckAddCRTarvo->click();
    o.t->mnuFileClose->trigger();
    EXPECT_EQ(RAWform::existingInstance(), nullptr);
    // Top -10 × 15 = -150 is off the screen and is stored as 200; Left 40 × 15 = 600 is stored as
    // it is.
    EXPECT_EQ(o.misc("TarvoTop"), QStringLiteral("200"));
    EXPECT_EQ(o.misc("TarvoLeft"), QStringLiteral("600"));
    EXPECT_EQ(o.misc("AddTarvoCR"), QStringLiteral("1"));

    // Minimised: the place stays as stored, the changed option is written all the same.
    o.t = OpenTarvo::open();
    ASSERT_NE(o.t, nullptr);
    EXPECT_TRUE(o.t->CheckAddCRTarvo->isChecked());
    o.t->move(300, 300);
    o.t->CheckAddCRTarvo->click();
    // Minimised, the move to (300, 300) is not written: the place stays 200 and 600, and only the
    // option changes, to 0.
    o.t->showMinimized();
    ASSERT_TRUE(o.t->isMinimized());
    o.t->close();
    EXPECT_EQ(o.misc("TarvoTop"), QStringLiteral("200"));
    EXPECT_EQ(o.misc("TarvoLeft"), QStringLiteral("600"));
    EXPECT_EQ(o.misc("AddTarvoCR"), QStringLiteral("0"));

    // The Editor's unload closes it through the registry, as the close box does.
    o.t = OpenTarvo::open();
    o.t->move(100, 50);
    ToolWindows::unload(ToolId::Tarvo);
    EXPECT_EQ(RAWform::existingInstance(), nullptr);
    // (100, 50) is written as Top 50 × 15 = 750 and Left 100 × 15 = 1500.
    EXPECT_EQ(o.misc("TarvoTop"), QStringLiteral("750"));
    EXPECT_EQ(o.misc("TarvoLeft"), QStringLiteral("1500"));
}

TEST(TarvoWindow, KeepOnTopIsWrittenAtOnceAndUsedAtTheNextLoad)
{
    OpenTarvo o;
    ASSERT_EQ(app().options.TarvoOnTop, 1);
    EXPECT_TRUE(o.t->Check1->isChecked());
    EXPECT_TRUE(o.t->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(o.misc("TarvoOnTop").trimmed(), QStringLiteral("1")); // the load wrote the option set
    // Unticking writes TarvoOnTop at once, before any close.
    o.t->Check1->click();
    EXPECT_EQ(app().options.TarvoOnTop, 0);
    EXPECT_EQ(o.misc("TarvoOnTop").trimmed(), QStringLiteral("0"));
    EXPECT_FALSE(o.t->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    // Changing window flags hides a Qt window, so the window is checked to be shown again.
    EXPECT_TRUE(o.t->isVisible());
    o.t->close();
    // The next load reads the stored 0 and opens without the stay-on-top hint.
    o.t = OpenTarvo::open();
    EXPECT_FALSE(o.t->Check1->isChecked());
    EXPECT_FALSE(o.t->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
}

// The load ticks "Keep on top", which saves the option set: a key not stored as the set writes it
// (the Composer's plain delay) is written behind the opening, never holding it up; a read afterwards
// sees it, and with everything stored the opening writes nothing at all.
TEST(TarvoWindow, TheOpeningsOptionSetIsWrittenBehindIt)
{
    insert_test::LoadedEditor e;
    ToolWindows::setFactory(ToolId::Tarvo, [] { return new RAWform; });
    ASSERT_EQ(app().options.TarvoOnTop, 1);
    // SaveOptions writes the whole option set; DefaultDLYvalue is then rewritten as "60", unlike
    // the set's " 60", so the opening has something to write.
    ASSERT_TRUE(SaveOptions());
    ASSERT_TRUE(Settings::writeText(QStringLiteral("Miscellaneous"), QStringLiteral("DefaultDLYvalue"), QStringLiteral("60")));
    const QString ini = e.folder.iniPath();
    const qsizetype asked = e.dialogs.asked().size();
    {
        // Holding the ini's lock file stands for another writer; Tarvo must still open visible
        // with Keep on top ticked while the write cannot happen.
        QLockFile other(ini + ".lock");
        ASSERT_TRUE(other.tryLock(0));
        RAWform *t = tarvo_test::OpenTarvo::open();
        ASSERT_NE(t, nullptr);
        EXPECT_TRUE(t->isVisible());
        EXPECT_TRUE(t->Check1->isChecked());
        // While the lock is held, the file still has the hand-written form.
        EXPECT_TRUE(readBytes(ini).contains("\nDefaultDLYvalue=60\r")); // not yet written
    }
    // Once the lock is released, reading gives 60 and the file holds the option set's "= 60" form.
    EXPECT_EQ(Settings::readInt("Miscellaneous", "DefaultDLYvalue", -1), 60);
    EXPECT_TRUE(readBytes(ini).contains("\nDefaultDLYvalue= 60\r"));
    QApplication::processEvents();
    // No dialog was asked for, so the delayed write raised no message.
    EXPECT_EQ(e.dialogs.asked().size(), asked);

    // Everything stored: the next opening leaves the file alone, lock held or not.
    ToolWindows::unload(ToolId::Tarvo);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Pending writes are finished first and the file is dated in the past, so any later write
    // would show as changed bytes or a new modification time.
    ProfileFile::finishLaterWrites();
    const QByteArray stored = readBytes(ini);
    const QDateTime past = datedInThePast(ini);
    ASSERT_TRUE(past.isValid());
    {
        QLockFile other(ini + ".lock");
        ASSERT_TRUE(other.tryLock(0));
        ASSERT_NE(tarvo_test::OpenTarvo::open(), nullptr);
        ProfileFile::finishLaterWrites();
    }
    // Equal bytes and time show that the second opening wrote nothing.
    EXPECT_EQ(readBytes(ini), stored);
    EXPECT_EQ(QFileInfo(ini).lastModified().toUTC(), past);
    QApplication::processEvents();
    EXPECT_EQ(e.dialogs.asked().size(), asked);
    // OpenTarvo is not used here, so the cleanup its destructor does is repeated by hand.
    ToolWindows::unload(ToolId::Tarvo);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (Mum *mum = Mum::existingInstance())
        mum->hide();
}

TEST(TarvoWindow, OkHidesAndKeepsEverythingCloseStartsAfresh)
{
    OpenTarvo o;
    RAWform *first = o.t;
    clickToggle(first->ToggleButton1);
    o.key(20);
    first->Command10[0]->click();
    first->CheckUseSHFUK->click();
    // Command2 only hides: the F4 sent to the Editor shows the same instance with toggle, option,
    // syntax and selection as they were left.
    first->Command2->click();
    EXPECT_FALSE(first->isVisible());
    QTest::keyClick(o.e.ed->JoystickText, Qt::Key_F4); // the Editor's F4
    EXPECT_EQ(RAWform::existingInstance(), first);
    EXPECT_TRUE(first->isVisible());
    // The make was pasted with Shift on, so Shift's 12 comes before the key's 1C.
    EXPECT_EQ(first->TotalCombinedText->text(), QStringLiteral("RAW (#12 #1C)"));
    EXPECT_TRUE(first->ToggleButton1->isOn());
    EXPECT_FALSE(first->CheckUseSHFUK->isChecked());
    EXPECT_EQ(first->SyntaxText->text(), QStringLiteral("A"));

    first->move(150, 90);
    // Closing destroys the window; mnuInsertRAW_Click creates a new instance with everything reset
    // and only the place kept.
    first->close();
    o.e.ed->mnuInsertRAW_Click();
    RAWform *second = RAWform::existingInstance();
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(second->isVisible());
    // Kept, then fitted so that the whole frame is on the screen.
    EXPECT_EQ(second->pos(), WindowPlacement::fitted(QRect(QPoint(150, 90), WindowPlacement::frameGeometry(second).size()),
                                                     second->screen()->availableGeometry())
                                 .topLeft());
    EXPECT_EQ(second->TotalCombinedText->text(), QString());
    EXPECT_EQ(second->SyntaxText->text(), QString());
    EXPECT_FALSE(second->ToggleButton1->isOn());
    EXPECT_TRUE(second->CheckUseSHFUK->isChecked());
    EXPECT_EQ(second->LastAdditionKind, 0);

    // F4 restores a minimised Tarvo; Esc does not close it.
    second->showMinimized();
    o.e.ed->mnuInsertRAW_Click();
    EXPECT_FALSE(second->isMinimized());
    QTest::keyClick(second, Qt::Key_Escape);
    EXPECT_TRUE(second->isVisible());
    EXPECT_EQ(RAWform::existingInstance(), second);
}

TEST(TarvoWindow, EditorShortcutsArePassedOn)
{
    OpenTarvo o;
    RAWform *t = o.t;
    o.e.setJoystick(QStringLiteral("BTN S1\r\nBTN S2"));
    activate(t);
    o.key(20);
    // The keys go to Tarvo's own line edit, so the checks show what Tarvo passes on instead of
    // letting the box handle it.
    t->SyntaxText->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), t->SyntaxText);

    // Ctrl+A is the Editor's Select all, not the box's own.
    QTest::keyClick(t->SyntaxText, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(o.e.ed->JoystickText->SelLength(), o.e.ed->JoystickText->textLength());
    EXPECT_TRUE(t->SyntaxText->selectedText().isEmpty());

    // Ctrl+S saves while "&Save" is enabled; disabled, nothing runs; Ctrl+Q does nothing.
    const QString saved = o.e.folder.file(QStringLiteral("game.f22"));
    // A path in the temporary folder and a Changed state make a save visible as a new file.
    app().JoystickFile.path = saved;
    app().JoystickFile.state = FileState::Changed;
    activate(t);
    // With its menu item disabled, Ctrl+S waits for the item and nothing is saved.
    o.e.ed->mnuFileSave->setEnabled(false);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(QFile::exists(saved));
    o.e.ed->mnuFileSave->setEnabled(true);
    // The window is made active again before each key, so the key goes to a Tarvo widget.
    activate(t);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Q, Qt::ControlModifier);
    EXPECT_FALSE(QFile::exists(saved));
    // Ctrl+Q is consumed without saving or asking anything.
    EXPECT_TRUE(o.e.dialogs.asked().isEmpty());
    activate(t);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(QFile::exists(saved));
    EXPECT_EQ(app().JoystickFile.state, FileState::Saved);

    // Function keys run whatever the modifiers; F10 is not passed on.
    int rems = 0;
    // The Rem dialog override counts openings: Shift+F6 opens it once despite Shift, F10 is not
    // passed on.
    ToolWindows::Override rem(ToolId::RemDialog, [&](const ToolRequest &) { ++rems; });
    activate(t);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6, Qt::ShiftModifier);
    EXPECT_EQ(rems, 1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F10);
    EXPECT_EQ(rems, 1);
}

TEST(TarvoWindow, QuickMacroToolsKeysBoxFollowsTheSelectionWhileVisible)
{
    OpenTarvo o;
    ASSERT_TRUE(ToolWindows::open(ToolId::Speedy));
    auto *speedy = dynamic_cast<QWidget *>(ToolWindows::existing(ToolId::Speedy));
    ASSERT_NE(speedy, nullptr);
    // "Text1_1" is the Speedy window's keys box, the one the selection is mirrored into.
    auto *keys = speedy->findChild<QLineEdit *>(QStringLiteral("Text1_1"));
    ASSERT_NE(keys, nullptr);
    o.key(20);
    o.t->Command5->click();
    // The text paste reaches the visible Speedy box.
    EXPECT_EQ(keys->text(), QStringLiteral(" a"));
    speedy->hide();
    o.t->Command3[0]->click();
    EXPECT_EQ(keys->text(), QStringLiteral(" a")); // hidden: left alone
    speedy->show();
    // Shown again, Speedy receives the clear and its box is emptied.
    o.t->Command4->click();
    EXPECT_EQ(keys->text(), QString());
    ToolWindows::unload(ToolId::Speedy);
    // With Speedy unloaded, the paste still updates Tarvo's own selection.
    o.t->Command10[0]->click(); // no receiver any more
    EXPECT_EQ(o.t->TotalCombinedText->text(), QStringLiteral("RAW (#1C)"));
}

TEST(TarvoWindow, TipsFindIpAndHelp)
{
    OpenTarvo o;
    RAWform *t = o.t;
    // Each button asks for one message: first the tip text with an Information icon, then the note
    // on symbols made with Shift, which mentions "SHF 2".
    t->Command14[0]->click();
    t->Command11->click();
    ASSERT_EQ(o.e.dialogs.asked().size(), 2);
    EXPECT_EQ(o.e.dialogs.asked().at(0).text, RAWform::tipText());
    EXPECT_EQ(o.e.dialogs.asked().at(0).icon, MsgIcon::Information);
    EXPECT_EQ(o.e.dialogs.asked().at(1).title, QStringLiteral("Applies to symbols generated with the SHIFT key pressed"));
    EXPECT_TRUE(o.e.dialogs.asked().at(1).text.contains(QStringLiteral("SHF 2")));

    o.e.setJoystick(QStringLiteral("BTN S1\r\nBTN S2 /P a"));
    // "BTN S1\r\n" is eight characters, so caret 11 is on the second line; the find button selects
    // that whole line starting at 8.
    o.e.ed->JoystickText->setSelStart(11);
    t->Command14[1]->click();
    EXPECT_EQ(o.e.ed->JoystickText->SelStart(), 8);
    EXPECT_EQ(o.e.ed->JoystickText->SelText(), QStringLiteral("BTN S2 /P a"));

    // The help pages are copied into the temporary program folder's help directory, where the
    // expected URLs point.
    QDir().mkpath(o.e.folder.file(QStringLiteral("help")));
    for (const char *page : {"5210.html", "8170.html"})
        QFile::copy(QStringLiteral(ZARN_SOURCE_DIR "/resources/help/") + QLatin1String(page),
                    o.e.folder.file(QStringLiteral("help/") + QLatin1String(page)));
    OpenedUrls opened;
    t->mnuRawOverview->trigger();
    t->mnuHelpRawcodes->trigger();
    // The URLs come in the order of the two triggers.
    EXPECT_EQ(opened.urls, (QList<QUrl>{QUrl::fromLocalFile(o.e.folder.file(QStringLiteral("help/5210.html"))),
                                        QUrl::fromLocalFile(o.e.folder.file(QStringLiteral("help/8170.html")))}));
}

#include "TarvoWindowTest.moc"
