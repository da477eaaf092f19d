// The Composer window itself: showing and hiding, settings and position, keep on top, the bottom
// row, shortcut forwarding and the focus rules.
#include "ComposerWindowSupport.h"

#include "frame/Mum.h"
#include "platform/ProfileFile.h"
#include "platform/widgets/WindowPlacement.h"
#include "settings/Settings.h"

#include <QCheckBox>
#include <QDesktopServices>
#include <QFileInfo>
#include <QLockFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTimer>

using namespace composer_test;

namespace {
// Catches the pages the desktop would open.
class OpenedUrls : public QObject {
    Q_OBJECT
public:
    // Registers this object's open slot as the handler for the file scheme, so a local page that
    // QDesktopServices::openUrl would give to the desktop lands here instead. The destructor
    // removes the handler, so no later test reaches this object after it is gone. The class is
    // declared in this .cpp with Q_OBJECT, which is why the file ends by including its own .moc.
    OpenedUrls() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "open"); }
    ~OpenedUrls() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
    // File names of the URLs handed over, in the order they came; BottomRowButtons compares them
    // with the help pages it expects.
    QStringList files;
public slots:
    // Only the last path segment is kept, so the check does not depend on where the temporary
    // folder lies.
    void open(const QUrl &url) { files.append(url.fileName()); }
};

// Records the key presses that reach a widget past the application's filters.
class KeysSeen : public QObject {
public:
    // The filter runs before the widget handles each event, so a key that was eaten earlier by a
    // shortcut or filter never shows up in keys.
    explicit KeysSeen(QWidget *w) { w->installEventFilter(this); }
    QList<int> keys;
    bool eventFilter(QObject *, QEvent *event) override
    {
        // Every event is let through, here and at the end, so recording never changes what the
        // widget does.
        if (event->type() != QEvent::KeyPress)
            return false;
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Bare modifier presses are dropped, so Ctrl+Shift+Z records just Key_Z and an empty list
        // means the main key never arrived.
        if (key != Qt::Key_Shift && key != Qt::Key_Control && key != Qt::Key_Alt)
            keys << key;
        return false;
    }
};

QString misc(const char *key)
{
    return Settings::readText("Miscellaneous", QString::fromLatin1(key), "<none>");
}

// Returns the first line of the raw ini bytes that starts with key followed by '=', trimmed so the
// \r of a CRLF file goes. The bytes are otherwise exact, so a blank after '=' stays visible, which
// is how the tests tell the plain form from the spaced one. An empty array means there is no such
// line.
QByteArray iniLine(const QByteArray &ini, const QByteArray &key)
{
    for (const QByteArray &line : ini.split('\n'))
        if (line.startsWith(key + "="))
            return line.trimmed();
    return {};
}

// Closes the window as its close box would, then waits up to two seconds for the object to be
// deleted. QPointer becomes null on deletion, so the assertion proves the close destroys the
// window and does not just hide it. A failed ASSERT here only returns from this helper, and the
// caller goes on.
void closeByCloseBox(InsertOptions *c)
{
    QPointer<InsertOptions> gone(c);
    c->close();
    (void)QTest::qWaitFor([&] { return gone.isNull(); }, 2000);
    ASSERT_TRUE(gone.isNull());
}

QSize screenSize()
{
    // Full size of the primary screen, used to build stored positions just past its right and
    // bottom edges.
    return QGuiApplication::primaryScreen()->size();
}

QRect availableArea()
{
    // The part of the primary screen left after panels and task bars, which is what window
    // positions are fitted into.
    return QGuiApplication::primaryScreen()->availableGeometry();
}
}

TEST(ComposerWindow, FirstShowWithoutStoredKeys)
{
    LoadedComposer e;
    InsertOptions *c = e.c;
    EXPECT_TRUE(c->isVisible());
    EXPECT_EQ(c->windowTitle(), "  Composer - to ease your programming somewhat !!!");
    EXPECT_EQ(c->pos(), QPoint(0, 0)); // 10 twips
    EXPECT_EQ(c->Text1_8->text(), "5");
    EXPECT_EQ(c->TextRPT->text(), "2");
    EXPECT_EQ(c->DLYtext->text(), "60");
    EXPECT_TRUE(c->Check2FocusThang->isChecked());
    EXPECT_FALSE(c->CheckAlwaysInsert->isChecked());
    EXPECT_TRUE(c->Check1->isChecked());
    EXPECT_TRUE(c->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    for (const char *name : {"CheckAddCR", "CheckCopyTicks"}) {
        auto *box = c->findChild<QCheckBox *>(name);
        ASSERT_NE(box, nullptr) << name;
        EXPECT_FALSE(box->isChecked()) << name;
    }
    // The five boxes all show the single CompTabsAddCr option, and it starts ticked when nothing
    // is stored.
    for (int i = 0; i < 5; ++i) {
        auto *box = c->findChild<QCheckBox *>(QStringLiteral("CheckMultiAddCR_%1").arg(i));
        ASSERT_NE(box, nullptr) << i;
        EXPECT_TRUE(box->isChecked()) << i;
    }
    EXPECT_EQ(c->selectedTab(), 0);
    EXPECT_FALSE(c->portMode());
    EXPECT_TRUE(c->HighlightStatement->isHidden());
    // The templates folder is taken from the test's own folder and keeps its trailing slash.
    EXPECT_EQ(c->TemplatesFolder, e.folder.file("Templates/"));
    const QStringList tabs = {"&Composer", "&Range", "&Antenna", "&Throttle", "&JSX, JSY, RDDR", "&Use / Misc.",
                              "Tem&plates", "&Logic"};
    // All eight tab captions are checked in order, with their & mnemonic markers.
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(c->SSTab1->tabText(i), tabs[i]);
}

TEST(ComposerWindow, StoredPositionsOnAndOffTheScreen)
{
    const QSize screen = screenSize();
    struct Case {
        const char *what;
        // Stored values are 15 units to a pixel: a left of 3000 gives x 200 and a top of 1500
        // gives y 100, as the first case shows.
        qint64 top, left;
        QPoint expected;
    };
    // A value off the screen resets only its own coordinate to 0. A top of -300, or one unit past
    // height*15, keeps x at 200 but makes y 0. A left one unit past width*15, or a negative left,
    // keeps y at 100 but makes x 0.
    const Case cases[] = {
        {"on the screen", 1500, 3000, {200, 100}},
        {"top above the screen", -300, 3000, {200, 0}},
        {"top below the screen", screen.height() * 15 + 15, 3000, {200, 0}},
        {"left beyond the screen", 1500, screen.width() * 15 + 15, {0, 100}},
        {"left negative", 1500, -15, {0, 100}},
    };
    for (const Case &c : cases) {
        // Each case loads a fresh Composer from an ini that holds only these two keys, with CRLF
        // line ends.
        LoadedComposer e("[Miscellaneous]\r\nComposerTop=" + QByteArray::number(c.top) + "\r\nComposerLeft="
                         + QByteArray::number(c.left) + "\r\n");
        // The kept place is then fitted, so that as much of the frame as can is on the screen.
        const QRect frame(c.expected, WindowPlacement::frameGeometry(e.c).size());
        // The expected point goes through the same fitting as the window, so the check holds
        // whatever the size of the test screen.
        EXPECT_EQ(e.c->pos(), WindowPlacement::fitted(frame, availableArea()).topLeft()) << c.what;
    }
}

TEST(ComposerWindow, CloseBoxWritesTheSettingsInTheirForms)
{
    // AlwaysInsert=5 is a value the checkbox cannot show.
    LoadedComposer e("[Miscellaneous]\r\nAlwaysInsert=5\r\nNumberOfBlanks=7\r\n");
    InsertOptions *c = e.c;
    EXPECT_FALSE(c->CheckAlwaysInsert->isChecked()); // 5 cannot be shown
    // The option keeps the raw 5 even though the box is unticked, and the close writes 5 back
    // unchanged, so showing it loses nothing.
    EXPECT_EQ(app().options.AlwaysInsert, 5);
    EXPECT_EQ(c->Text1_8->text(), "7");
    c->TextRPT->setText("4");
    c->DLYtext->setText("80");
    c->Check2FocusThang->setChecked(false);
    // This move comes back as ComposerLeft=600 and ComposerTop=300, each pixel times 15.
    c->move(40, 20);
    // One "Add carriage return when inserting" box: all five follow.
    auto *box2 = c->findChild<QCheckBox *>("CheckMultiAddCR_2");
    ASSERT_NE(box2, nullptr);
    // One click unticks the clicked box, sets CompTabsAddCr to 0 and unticks the other four as
    // well.
    box2->click();
    EXPECT_EQ(app().options.CompTabsAddCr, 0);
    for (int i = 0; i < 5; ++i)
        EXPECT_FALSE(c->findChild<QCheckBox *>(QStringLiteral("CheckMultiAddCR_%1").arg(i))->isChecked()) << i;
    const QByteArray before = readBytes(e.folder.iniPath());
    EXPECT_TRUE(iniLine(before, "DefaultRPTvalue").isEmpty()); // nothing written before the close

    // The close box both stores the settings and destroys the window: the instance and the tool
    // registry entry are both gone afterwards.
    closeByCloseBox(c);
    EXPECT_EQ(InsertOptions::existingInstance(), nullptr);
    EXPECT_EQ(ToolWindows::existing(ToolId::Composer), nullptr);
    const QByteArray ini = readBytes(e.folder.iniPath());
    // Each line is compared exactly. The Composer's own keys are written with no blank after '=',
    // but CompTabsAddCr is written in the option set's spaced form "= 0".
    EXPECT_EQ(iniLine(ini, "NumberOfBlanks"), "NumberOfBlanks=7");
    EXPECT_EQ(iniLine(ini, "DefaultRPTvalue"), "DefaultRPTvalue=4");
    EXPECT_EQ(iniLine(ini, "DefaultDLYvalue"), "DefaultDLYvalue=80");
    EXPECT_EQ(iniLine(ini, "AlwaysInsert"), "AlwaysInsert=5");
    EXPECT_EQ(iniLine(ini, "COMPaddCR"), "COMPaddCR=0");
    EXPECT_EQ(iniLine(ini, "CompTabsAddCr"), "CompTabsAddCr= 0");
    EXPECT_EQ(iniLine(ini, "COMPreturnFocus"), "COMPreturnFocus=0");
    EXPECT_EQ(iniLine(ini, "COMPMacrosTickedCopy"), "COMPMacrosTickedCopy=0");
    EXPECT_EQ(iniLine(ini, "ComposerTop"), "ComposerTop=300");
    // 20 pixels times 15 is 300 and 40 times 15 is 600.
    EXPECT_EQ(iniLine(ini, "ComposerLeft"), "ComposerLeft=600");

    // The next F2 makes a new window that reads them again.
    e.open();
    EXPECT_EQ(e.c->TextRPT->text(), "4");
    EXPECT_FALSE(e.c->Check2FocusThang->isChecked());
    // The reopened window stands at the stored 40,20 after fitting, so the round trip loses
    // nothing while the frame fits on the screen.
    EXPECT_EQ(e.c->pos(),
              WindowPlacement::fitted(QRect(QPoint(40, 20), WindowPlacement::frameGeometry(e.c).size()), availableArea())
                  .topLeft());
}

TEST(ComposerWindow, ClosedWhileMinimisedKeepsThePosition)
{
    // The loaded position is 3000 by 1500, and the window is then moved to 10,10 before it is
    // minimised.
    LoadedComposer e("[Miscellaneous]\r\nComposerTop=1500\r\nComposerLeft=3000\r\n");
    e.c->Text1_8->setText("9");
    e.c->move(10, 10);
    e.c->showMinimized();
    ASSERT_TRUE(e.c->isMinimized());
    closeByCloseBox(e.c);
    // The other settings are still written. The position keys keep the loaded 1500 and 3000
    // instead of the 150 and 150 that the move to 10,10 would give, so a minimised window's place
    // is not stored.
    EXPECT_EQ(misc("NumberOfBlanks"), "9");
    EXPECT_EQ(misc("ComposerTop"), "1500");
    EXPECT_EQ(misc("ComposerLeft"), "3000");
}

TEST(ComposerWindow, APositionOffTheScreenIsWrittenAsTen)
{
    LoadedComposer e;
    // An x of -20 lies left of the screen, while a y of 30 is on it.
    e.c->move(-20, 30);
    closeByCloseBox(e.c);
    // The off-screen left is stored as 10 rather than -300, while the top is stored normally as 30
    // times 15, which is 450.
    EXPECT_EQ(misc("ComposerLeft"), "10");
    EXPECT_EQ(misc("ComposerTop"), "450");
}

TEST(ComposerWindow, OkHidesAndF2ShowsTheSameWindowWithoutLoadingAgain)
{
    LoadedComposer e;
    InsertOptions *c = e.c;
    c->selectTab(3);
    c->RemTextBox->setText("kept");
    const QByteArray before = readBytes(e.folder.iniPath());
    // Command6 hides the window without destroying it, so the next show neither loads the window
    // again nor reads the ini.
    c->Command6->click();
    EXPECT_FALSE(c->isVisible());
    // The ini is edited behind the window's back to NumberOfBlanks=9. Because nothing is reloaded,
    // the box below still shows 5.
    writeBytes(e.folder.iniPath(), before + "[Miscellaneous]\r\nNumberOfBlanks=9\r\n");
    const QByteArray edited = readBytes(e.folder.iniPath());
    // The menu handler shows the same instance again. It returns to tab 0 but keeps the remark
    // that was typed.
    e.ed->mnuShowInsertWindow_Click();
    EXPECT_EQ(InsertOptions::existingInstance(), c);
    EXPECT_TRUE(c->isVisible());
    EXPECT_EQ(c->selectedTab(), 0);
    EXPECT_EQ(c->RemTextBox->text(), "kept");
    EXPECT_EQ(c->Text1_8->text(), "5");
    // Hiding and showing leave the file byte for byte as edited.
    EXPECT_EQ(readBytes(e.folder.iniPath()), edited);

    // Esc does not close it either.
    c->activateWindow();
    (void)QTest::qWaitForWindowActive(c);
    // Escape, which closes a QDialog by default, neither hides this window nor replaces it.
    QTest::keyClick(c, Qt::Key_Escape);
    EXPECT_TRUE(c->isVisible());
    EXPECT_EQ(InsertOptions::existingInstance(), c);
}

TEST(ComposerWindow, OtherWindowsDriveItThroughItsDoor)
{
    LoadedComposer e;
    // The door that other windows use is the Composer object itself, so calls through it act on
    // the live window.
    ComposerDoor *door = ToolWindows::door<ComposerDoor>(ToolId::Composer);
    ASSERT_EQ(door, static_cast<ComposerDoor *>(e.c));
    // The controls are found by object name, and the test stops if any of them is missing.
    auto *rate = e.c->findChild<QLineEdit *>("Text1_3");
    auto *rateInsert = e.c->findChild<QPushButton *>("Command2_0");
    auto *mdefInsert = e.c->findChild<QPushButton *>("Command2_1");
    ASSERT_TRUE(rate && rateInsert && mdefInsert);

    door->selectTab(5);
    EXPECT_EQ(e.c->selectedTab(), 5);
    door->setRateText("80");
    EXPECT_EQ(rate->text(), "80");
    // The default flag moves between the rate Insert button and the MDEF Insert button, so only
    // one of them is the default at a time.
    door->makeInsertDefault(0);
    EXPECT_TRUE(rateInsert->isDefault());
    door->makeInsertDefault(1);
    EXPECT_TRUE(mdefInsert->isDefault());
    EXPECT_FALSE(rateInsert->isDefault());
    door->setPortMode(true);
    EXPECT_TRUE(e.c->portMode());
    door->hideComposer();
    EXPECT_FALSE(e.c->isVisible());
}

TEST(ComposerWindow, TemplateMenuOpensOnTheTemplatesTab)
{
    LoadedComposer e;
    e.c->selectTab(6);
    int sixes = 0;
    // In Qt, setting a tab widget to its current index emits no currentChanged. A count of 1
    // therefore shows the menu went through another tab before coming back to 6.
    QObject::connect(e.c->SSTab1, &QTabWidget::currentChanged, e.c, [&](int tab) { sixes += tab == 6; });
    e.ed->mnuComposerPlugin_Click();
    EXPECT_EQ(e.c->selectedTab(), 6);
    EXPECT_EQ(sixes, 1); // tab 0 first, so tab 6's handling runs
}

TEST(ComposerWindow, UnloadByTheEditorWritesTheSettings)
{
    LoadedComposer e;
    e.c->Text1_8->setText("11");
    // An unload by the editor stores the settings just as the close box does and leaves no
    // instance behind.
    ToolWindows::unload(ToolId::Composer);
    EXPECT_EQ(InsertOptions::existingInstance(), nullptr);
    EXPECT_EQ(misc("NumberOfBlanks"), "11");
}

TEST(ComposerWindow, KeepOnTopIsWrittenAtOnce)
{
    LoadedComposer e;
    // One click clears the option, drops the stays-on-top flag and stores CompOnTop=0 at once,
    // without waiting for a close.
    e.c->Check1->click();
    EXPECT_EQ(app().options.CompOnTop, 0);
    EXPECT_FALSE(e.c->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    // In Qt, changing the window flags hides a widget, so this checks that the window was shown
    // again afterwards.
    EXPECT_TRUE(e.c->isVisible());
    EXPECT_EQ(Settings::readInt("Miscellaneous", "CompOnTop", -1), 0);
    // A second click restores both the flag and the stored 1.
    e.c->Check1->click();
    EXPECT_TRUE(e.c->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(Settings::readInt("Miscellaneous", "CompOnTop", -1), 1);
}

// Opening the Composer sets its keep-on-top box from the options, which saves the option set:
// with every value stored already, the opening writes nothing, not even the lock file (which
// another program may hold).
TEST(ComposerWindow, OpeningWithTheOptionsStoredWritesNothing)
{
    LoadedComposer e; // the first opening stores the options, the unload the Composer's keys
    // The unload writes the Composer's own keys in their plain form.
    ToolWindows::unload(ToolId::Composer);
    // The unload writes DefaultDLYvalue in the plain form, the option set in the spaced one: the
    // options as the opening will write them.
    ASSERT_TRUE(SaveOptions());
    // Writes queued for later are finished first, so the snapshot below is the file's final
    // content.
    ProfileFile::finishLaterWrites();
    const QString ini = e.folder.iniPath();
    const QByteArray stored = readBytes(ini);
    // The spaced form is already in the file, so the option set that the opening saves finds
    // nothing new to store.
    ASSERT_TRUE(stored.contains("CompOnTop= 1"));
    // The modification time is compared as well as the bytes, so a rewrite with identical content
    // would still be caught.
    const QDateTime past = datedInThePast(ini);
    ASSERT_TRUE(past.isValid());
    // This lock stands in for another program holding the ini. tryLock(0) returns at once instead
    // of waiting. Any write attempted by the opening would have to wait for it or fail and show a
    // message, and the dialog count below would grow.
    QLockFile other(ini + ".lock");
    ASSERT_TRUE(other.tryLock(0));
    const qsizetype asked = e.dialogs.asked().size();

    e.open();
    EXPECT_TRUE(e.c->isVisible());
    EXPECT_TRUE(e.c->Check1->isChecked());
    EXPECT_TRUE(e.c->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    // Pending events run and late writes are finished, so anything the opening queued would have
    // reached the file before the comparison.
    QApplication::processEvents();
    ProfileFile::finishLaterWrites();
    EXPECT_EQ(readBytes(ini), stored);
    EXPECT_EQ(QFileInfo(ini).lastModified().toUTC(), past);
    EXPECT_EQ(e.dialogs.asked().size(), asked); // no failure to tell
}

// After an unload the file holds the Composer's plain "DefaultDLYvalue=60"; the next opening's
// option set stores it spaced, behind the opening: the window is up while another program still
// holds the file's lock, and a read afterwards waits for the write and sees it.
TEST(ComposerWindow, OpeningAfterAnUnloadStoresTheOptionSetBehindTheOpening)
{
    LoadedComposer e;
    ToolWindows::unload(ToolId::Composer);
    const QString ini = e.folder.iniPath();
    // The unload leaves the plain form with the default 60.
    ASSERT_EQ(iniLine(readBytes(ini), "DefaultDLYvalue"), "DefaultDLYvalue=60");
    // A delay the file does not hold yet: the opening shows what its option set stores.
    app().options.DefaultDLYvalue = 75;
    const qsizetype asked = e.dialogs.asked().size();
    {
        // The lock is held only inside this block, during the opening. The window must come up
        // without waiting for it.
        QLockFile other(ini + ".lock");
        ASSERT_TRUE(other.tryLock(0));
        e.open();
        EXPECT_TRUE(e.c->isVisible());
        EXPECT_TRUE(e.c->Check1->isChecked());
        // The window shows the new delay at once, even though the file still holds 60.
        EXPECT_EQ(e.c->DLYtext->text(), "75");
        EXPECT_EQ(app().options.DefaultDLYvalue, 75);
        EXPECT_EQ(iniLine(readBytes(ini), "DefaultDLYvalue"), "DefaultDLYvalue=60"); // not yet written
    }
    // The lock was released at the end of the block. This read waits for the queued write and sees
    // 75.
    EXPECT_EQ(Settings::readInt("Miscellaneous", "DefaultDLYvalue", -1), 75);
    // The delayed write used the option set's spaced form.
    EXPECT_EQ(iniLine(readBytes(ini), "DefaultDLYvalue"), "DefaultDLYvalue= 75");
    QApplication::processEvents();
    EXPECT_EQ(e.dialogs.asked().size(), asked); // nothing failed
}

// The option set written behind the opening still reports a failure as SaveOptions does.
TEST(ComposerWindow, AFailedWriteBehindTheOpeningIsRecordedAndTold)
{
    LoadedComposer e;
    ToolWindows::unload(ToolId::Composer);
    const QString ini = e.folder.iniPath();
    const QByteArray stored = readBytes(ini);
    ASSERT_EQ(iniLine(stored, "DefaultDLYvalue"), "DefaultDLYvalue=60");
    // The error location and the recorded dialogs are cleared, so only a failure of this opening
    // counts.
    app().error.ErrLocation.clear();
    e.dialogs.clear();
    {
        // qMax keeps the limit at 0 when the file is shorter than ten bytes. The limit applies
        // only inside the braces, and the queued write is finished while it is in force.
        FileSizeLimit limit(qMax<qint64>(0, stored.size() - 10));
        e.open();
        ProfileFile::finishLaterWrites();
    }
    EXPECT_TRUE(e.c->isVisible());
    // The failed write leaves the file as it was before the opening.
    EXPECT_EQ(readBytes(ini), stored);
    // The failure is recorded without blocking the opening, so the test waits up to five seconds
    // for ErrLocation and prints the location actually reached if it times out.
    EXPECT_TRUE(QTest::qWaitFor([] { return app().error.ErrLocation == "MODULE SaveOptions"; }, 5000))
        << app().error.ErrLocation.toStdString();
    // The failure is reported with exactly one message.
    ASSERT_EQ(e.dialogs.messages().size(), 1);
    EXPECT_TRUE(e.dialogs.messages()[0].contains("couldn't save its settings"));
}

TEST(ComposerWindow, BottomRowButtons)
{
    LoadedComposer e;
    OpenedUrls urls;
    // Three help pages are copied from the source tree into the folder's help directory, so the
    // help button has real files to open.
    QDir().mkpath(e.folder.file("help"));
    for (int context : {5355, 5375, 5390})
        QFile::copy(QStringLiteral(ZARN_SOURCE_DIR "/resources/help/%1.html").arg(context),
                    e.folder.file(QStringLiteral("help/%1.html").arg(context)));
    // Help follows the selected tab: tab 4 opens 5375, tab 7 opens 5390 and tab 0 opens 5355, as
    // the expected list shows.
    for (int tab : {4, 7, 0}) {
        e.c->selectTab(tab);
        e.c->CommandHelp->click();
    }
    EXPECT_EQ(urls.files, QStringList({"5375.html", "5390.html", "5355.html"}));

    // Command14 only shows an information box, which the recorded dialogs capture.
    e.c->Command14->click();
    ASSERT_EQ(e.dialogs.asked().size(), 1);
    EXPECT_EQ(e.dialogs.asked()[0].title, "Keep the Composer in memory for increased speed");
    EXPECT_EQ(e.dialogs.asked()[0].icon, MsgIcon::Information);
    EXPECT_TRUE(e.dialogs.asked()[0].text.startsWith("If you're using the Composer a lot,"));

    int tarvo = 0;
    // The override replaces the Tarvo tool for this scope, so the button's request only increments
    // a counter.
    ToolWindows::Override fakeTarvo(ToolId::Tarvo, [&](const ToolRequest &) { ++tarvo; });
    e.c->Command5[0]->click();
    EXPECT_EQ(tarvo, 1);

    // Prefs opens on the page last asked for; a changed font and hardware are followed.
    app().dialogs.PreferencesTab = 3;
    int prefs = 0;
    ToolWindows::Override fakePrefs(ToolId::Preferences, [&](const ToolRequest &) {
        ++prefs;
        EXPECT_EQ(app().dialogs.PreferencesTab, 3);
        app().dialogs.FontWasChanged = 1;
        app().hardware.JoyName = Joystick::TopGun;
    });
    e.c->Command5[1]->click();
    EXPECT_EQ(prefs, 1);
    // After Preferences returns, the Composer consumes the font flag and its button captions
    // follow the new joystick.
    EXPECT_EQ(app().dialogs.FontWasChanged, 0);
    EXPECT_EQ(e.c->BTN[16]->text(), "RKR UP");

    e.setJoystick("BTN A\r\nBTN B");
    // Offset 9 falls in the second line, since "BTN A\r\n" takes the first 7 characters.
    app().JoystickFile.insertionPoint = 9;
    e.c->Command5[2]->click();
    // Command5[2] starts the editor's blinking of the line at the insertion point.
    EXPECT_TRUE(e.ed->TimerBlinkLine->isActive());
}

TEST(ComposerWindow, ShortcutsReachTheEditor)
{
    LoadedComposer e;
    InsertOptions *c = e.c;
    c->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(c));
    e.setJoystick("BTN A");
    // The insertion point is 5, the end of "BTN A", matching the caret set below.
    app().JoystickFile.insertionPoint = 5;
    e.ed->JoystickText->setSelStart(5);
    ASSERT_FALSE(e.ed->mnuEditUndo->isEnabled());
    // The watcher records the keys that actually reach the delay box.
    KeysSeen seen(c->DLYtext);

    // Ctrl+Z while Undo is disabled: nothing, and the box's own undo does not run either.
    c->activateWindow();
    c->DLYtext->setFocus();
    // Typing 5 after the default 60 gives 605, a change that the box's own Ctrl+Z could undo.
    QTest::keyClicks(c->DLYtext, "5");
    ASSERT_EQ(c->DLYtext->text(), "605");
    seen.keys.clear();
    // Ctrl+Z is taken before the box: its text stays 605 and the box sees no key at all.
    QTest::keyClick(c->DLYtext, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(c->DLYtext->text(), "605");
    EXPECT_TRUE(seen.keys.isEmpty());

    // With Undo enabled it undoes the Editor's last change.
    c->SlashButton[0]->click();
    ASSERT_EQ(e.ed->JoystickText->Text(), "BTN A /U ");
    ASSERT_TRUE(e.ed->mnuEditUndo->isEnabled());
    c->activateWindow();
    c->DLYtext->setFocus();
    // The same keys now undo the editor's insertion, while the box keeps its 605.
    QTest::keyClick(c->DLYtext, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(e.ed->JoystickText->Text(), "BTN A");
    EXPECT_EQ(c->DLYtext->text(), "605");

    // Ctrl+Q has no row: handled, nothing else. Ctrl+Shift+Z is left to the box.
    c->activateWindow();
    c->DLYtext->setFocus();
    seen.keys.clear();
    // Ctrl+Q is consumed before the box sees it.
    QTest::keyClick(c->DLYtext, Qt::Key_Q, Qt::ControlModifier);
    EXPECT_TRUE(seen.keys.isEmpty());
    // Ctrl+Shift+Z reaches the box and is recorded as Key_Z alone, because modifiers are dropped.
    QTest::keyClick(c->DLYtext, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(seen.keys, QList<int>({Qt::Key_Z}));

    // Function keys: forwarded with Shift, not with Ctrl alone; F1 and F10 never; not handled.
    int tarvo = 0;
    ToolWindows::Override fakeTarvo(ToolId::Tarvo, [&](const ToolRequest &) { ++tarvo; });
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        int tarvo;
        bool reachesBox;
    };
    const Case cases[] = {
        {Qt::Key_F4, Qt::NoModifier, 1, true},         {Qt::Key_F4, Qt::ShiftModifier, 1, true},
        {Qt::Key_F4, Qt::ControlModifier, 0, false},   {Qt::Key_F4, Qt::AltModifier, 1, true},
        {Qt::Key_F1, Qt::NoModifier, 0, true},         {Qt::Key_F10, Qt::NoModifier, 0, true},
    };
    // Each case resets the counter and the record and focuses the box again, so no result carries
    // over from an earlier case.
    for (const Case &k : cases) {
        tarvo = 0;
        seen.keys.clear();
        c->activateWindow();
        c->DLYtext->setFocus();
        QTest::keyClick(c->DLYtext, k.key, k.mods);
        EXPECT_EQ(tarvo, k.tarvo) << k.key << " " << int(k.mods);
        EXPECT_EQ(!seen.keys.isEmpty(), k.reachesBox) << k.key << " " << int(k.mods);
    }

    // Shift+F2 is F2: the Composer on tab 0; Ctrl+F2 does nothing.
    c->selectTab(3);
    // The key is sent to whatever widget holds the focus, after checking that this widget belongs
    // to the Composer.
    c->SSTab1->setFocus();
    QWidget *focus = QApplication::focusWidget();
    ASSERT_EQ(focus->window(), c);
    // Ctrl+F2 leaves the tab on 3.
    QTest::keyClick(focus, Qt::Key_F2, Qt::ControlModifier);
    EXPECT_EQ(c->selectedTab(), 3);
    QTest::keyClick(focus, Qt::Key_F2, Qt::ShiftModifier);
    EXPECT_EQ(c->selectedTab(), 0);
}

TEST(ComposerWindow, FocusGoesBackToTheEditorWhenAnotherWindowIsActivated)
{
    LoadedComposer e;
    e.setJoystick("BTN A");
    e.c->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(e.c));
    e.c->DLYtext->setFocus();
    // Activating the main window moves the focus to the editor's joystick text within a second,
    // even though the Composer's box had it.
    Mum::instance()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Mum::instance()));
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == e.ed->JoystickText; }, 1000));

    // The mouse over the bottom row makes the Composer active again.
    QWidget *row = e.c->findChild<QWidget *>("BottomRow");
    ASSERT_NE(row, nullptr);
    // A synthetic Enter event on the bottom row is enough to make the Composer active again; the
    // real mouse does not move.
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(row, &enter);
    EXPECT_TRUE(QTest::qWaitForWindowActive(e.c));
}

TEST(ComposerWindow, ActivationCopiesTheMacroListOnlyWhenAsked)
{
    LoadedComposer e;
    auto *copy = e.c->findChild<QListWidget *>("List1_0");
    ASSERT_NE(copy, nullptr);
    // Checks whether "Gear" is in the Composer's copy of the macro list.
    const auto copied = [&] {
        QStringList names;
        for (int i = 0; i < copy->count(); ++i)
            names << copy->item(i)->text();
        return names.contains("Gear");
    };
    // "Gear" is added only to the editor's first list, so it can reach the Composer only by a
    // copy.
    e.ed->List1[0]->addItem("Gear");
    struct Case {
        int changed, tickedCopy;
        bool copies;
    };
    // A copy happens when the list has changed or when the ticked-copy option is on. With neither
    // set, nothing is copied.
    const Case cases[] = {{0, 0, false}, {1, 0, true}, {0, 1, true}};
    for (const Case &c : cases) {
        // The copy is cleared for each case, so an earlier copy cannot satisfy the check.
        copy->clear();
        app().macroList.IsMacroListChanged = c.changed;
        app().options.COMPMacrosTickedCopy = c.tickedCopy;
        e.c->Form_Activate();
        EXPECT_EQ(copied(), c.copies) << c.changed << c.tickedCopy;
        if (c.copies) {
            // A copy also resets the change flag, so the next activation does not copy again
            // unless the option asks for it.
            EXPECT_EQ(app().macroList.IsMacroListChanged, 0);
        }
    }
    // The delay boxes show a default changed elsewhere.
    app().options.DefaultDLYvalue = 90;
    // Activation refreshes both delay boxes from the option, here 90.
    e.c->Form_Activate();
    EXPECT_EQ(e.c->DLYtext->text(), "90");
    auto *logicDelay = e.c->findChild<QLineEdit *>("TxtFlag_4");
    ASSERT_NE(logicDelay, nullptr);
    EXPECT_EQ(logicDelay->text(), "90");
}

#include "ComposerWindowTest.moc"
