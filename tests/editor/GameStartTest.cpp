/*
 * Tests starting a game from the Games menu. The settings file's game list becomes menu items, or
 * one scrolling box of rows once there are more than LongMenu::RowsFrom games. Picking a game
 * moves it to the top of the stored list and runs the loader with the joystick file when the game
 * transfers one. It then starts the game in its folder and ends the Editor. A failure shows one
 * message and leaves the Editor open, and a document left unsaved stops the start before anything
 * runs. GameSetup builds the folders, the recording programs and a two-game list, while
 * writeManyGames, BusyAtMessages, EventWatch and AtAWrite serve the long-list tests, which watch
 * the menu, the pointer and painting as the list is written back.
 */
#include "EditorCommandsTestSupport.h"
#include "app/ToolWindows.h"
#include "editor/rules/GameStartPlan.h"
#include "platform/widgets/LongMenu.h"
#include "platform/widgets/MenuArray.h"
#include "platform/ProfileFile.h"
#include "settings/Settings.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QFile>
#include <QFileInfo>
#include <QListView>
#include <QMenu>
#include <QScrollBar>
#include <QScreen>
#include <functional>
#include <QTest>
#include <QWidgetAction>
#include <gtest/gtest.h>

namespace {
// An Editor with two games in Zarn.ini, the second one ("Falcon 4.0") with stand-in programs: the
// game and the loader record what they were given; order.log tells who ran first.
struct GameSetup : CommandsEditor {
    // Folder and program names hold quotes, blanks and an apostrophe, so any quoting mistake in a
    // launch shows in the recorded arguments.
    QString gameFolder = mkdir("games/falcon \"4\"");
    QString controlCentre = mkdir("tm/cc");
    QString bin = mkdir("bin's");
    QString game = bin + "fal con";
    QString loader = bin + "f22load";
    QString joystickFile = mkdir("my files") + "falcon 4.f22";
    QString gameRecord = path("game.rec");
    QString loaderRecord = path("loader.rec");
    QString log = path("order.log");

    GameSetup()
    {
        // Both programs append their name to the same log, so its order shows which one ran first.
        writeStandIn(game, gameRecord, log);
        writeStandIn(loader, loaderRecord, log);
        writeBytes(joystickFile, "BTN 1 /P A\r\n");
        // The loader and Control Centre paths come from the options, so a case can point them at
        // missing files.
        app().options.B50LoadPath = loader;
        app().options.CandCCPath = controlCentre + "cc.sh";
    }

    // Writes [Games] with Other first and Falcon 4.0 second, then lets the Editor read it.
    void games(const QString &program, const QString &folder, const QString &transfer = " 1")
    {
        // Each key is written into the settings file, and GetGames then rereads the list into the
        // Games menu.
        ProfileFile ini(folder_ini());
        ini.writeString("Games", "GameArrayNum", " 2");
        // Key and value pairs. Game 2 is the one the tests pick, with the given program command,
        // folder and transfer flag; game 1 never transfers.
        const QStringList keys{"GameName1", "Other", "GamePath1", "/nowhere", "GameDIRPath1", "/", "GameJF1", "",
                               "GameUseJF1", " 0", "GameName2", "Falcon 4.0", "GamePath2", program,
                               "GameDIRPath2", folder, "GameJF2", joystickFile, "GameUseJF2", transfer};
        for (int i = 0; i < keys.size(); i += 2)
            ini.writeString("Games", keys[i], keys[i + 1]);
        GetGames();
    }
    QString folder_ini() const { return folder.iniPath(); }

    // The first two stored names; a picked game moves to GameName1.
    QStringList storedNames() const
    {
        const ProfileFile ini(folder_ini());
        return {ini.readString("Games", "GameName1"), ini.readString("Games", "GameName2")};
    }
    QString order() const { return QString::fromUtf8(readBytes(log)); }
    // Ended means the main window is hidden and the Editor instance has been released.
    bool editorEnded() const { return !Mum::instance()->isVisible() && Editor::existingInstance() == nullptr; }
};

// The game's program as a command line: the path quoted, then arguments, one with a blank.
QString commandLine(const QString &program)
{
    // "hard mode" must reach the game as one argument.
    return "\"" + program + "\" -skill \"hard mode\" -fast";
}
}

TEST(EditorGameStart, TheLoaderRunsFirstThenTheGameStartsInItsFolderAndTheEditorEnds)
{
    // Quiet starts ticked, so the pass that isn't quiet clicks it off. Only the quiet pass adds Q
    // as the loader's last argument.
    for (const bool quiet : {true, false}) {
        GameSetup s;
        s.games(commandLine(s.game), s.gameFolder);
        Mum::instance()->show();
        if (!quiet)
            s.ed->mnuAppsQuiet_Click();
        s.ed->mnuGameArray_Click(2);
        // Each record begins with the folder the program ran in, compared in canonical form,
        // followed by its arguments.
        QStringList loaderExpected{QDir(s.controlCentre).canonicalPath(), s.joystickFile};
        if (quiet)
            loaderExpected << "Q";
        EXPECT_EQ(recorded(s.loaderRecord), loaderExpected);
        // The game's record is polled for up to 20 seconds, since it may appear after the click
        // has returned.
        ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo::exists(s.gameRecord); }, 20000));
        EXPECT_EQ(recorded(s.gameRecord), QStringList({QDir(s.gameFolder).canonicalPath(), "-skill", "hard mode", "-fast"}));
        // The loader ran before the game.
        EXPECT_EQ(s.order(), "f22load\nfal con\n");
        // Falcon 4.0 has moved to the top of the stored list.
        EXPECT_EQ(s.storedNames(), QStringList({"Falcon 4.0", "Other"}));
        EXPECT_TRUE(s.dialogs.asked().isEmpty());
        EXPECT_TRUE(s.editorEnded());
    }
}

TEST(EditorGameStart, AGameWithoutTransferStartsWithoutTheLoader)
{
    GameSetup s;
    s.games(commandLine(s.game), s.gameFolder, " 0");
    // Triggering the item takes the same path as calling mnuGameArray_Click.
    s.ed->mnuGameArray->item(2)->trigger(); // picked from the menu
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo::exists(s.gameRecord); }, 20000));
    EXPECT_EQ(s.order(), "fal con\n");
    EXPECT_TRUE(s.editorEnded());
}

TEST(EditorGameStart, AGameThatCannotStartIsToldTheGameMovesUpAndTheEditorStays)
{
    // Each case breaks one thing the start needs. downloaded says whether the loader had already
    // run when the start failed.
    struct Case {
        const char *what;
        std::function<void(GameSetup &)> arrange;
        QString text;
        bool downloaded; // the failure came after the download
    };
    const QString notFound = GameLaunch::notFoundText();
    const QString other = GameLaunch::otherFailureText();
    // A missing game program or folder fails after the download; a missing loader, Control Centre
    // folder or joystick file fails before it. A file that exists but is not a program gives the
    // other failure text.
    const Case cases[] = {
        {"missing program", [](GameSetup &s) { s.games("/no/such/game.sh", s.gameFolder); }, notFound, true},
        {"missing folder", [](GameSetup &s) { s.games(commandLine(s.game), "/no/such/folder"); }, notFound, true},
        {"no program at all", [](GameSetup &s) { s.games("", s.gameFolder); }, notFound, true},
        {"not a program", [](GameSetup &s) { s.games(commandLine(s.joystickFile), s.gameFolder); }, other, true},
        {"missing loader",
         [](GameSetup &s) {
             s.games(commandLine(s.game), s.gameFolder);
             app().options.B50LoadPath = "/no/such/f22load";
         },
         notFound, false},
        {"missing Control Centre folder",
         [](GameSetup &s) {
             s.games(commandLine(s.game), s.gameFolder);
             app().options.CandCCPath = "/no/such/cc/cc.sh";
         },
         notFound, false},
        {"missing joystick file",
         [](GameSetup &s) {
             s.games(commandLine(s.game), s.gameFolder);
             QFile::remove(s.joystickFile);
         },
         notFound, false},
    };
    for (const Case &c : cases) {
        GameSetup s;
        c.arrange(s);
        Mum::instance()->show();
        s.ed->mnuGameArray_Click(2);
        // Whatever failed, exactly one message with this title is shown.
        const auto told = s.asked("Ooopps ! I'm confused buddy!");
        ASSERT_EQ(told.size(), 1) << c.what;
        EXPECT_EQ(told[0].text, c.text) << c.what;
        EXPECT_EQ(told[0].icon, MsgIcon::Exclamation) << c.what;
        // The game still moves to the top, in the file and in the menu, even though it didn't
        // start.
        EXPECT_EQ(s.storedNames(), QStringList({"Falcon 4.0", "Other"})) << c.what;
        EXPECT_EQ(s.ed->mnuGameArray->item(1)->text(), "Falcon 4.0") << c.what;
        EXPECT_TRUE(Mum::instance()->isVisible()) << c.what;
        EXPECT_EQ(Editor::existingInstance(), s.ed) << c.what;
        EXPECT_FALSE(QFileInfo::exists(s.gameRecord)) << c.what;
        EXPECT_EQ(QFileInfo::exists(s.loaderRecord), c.downloaded) << c.what;
    }
}

TEST(EditorGameStart, ADocumentLeftUnsavedStopsTheStartAndIsNamed)
{
    for (const bool joystick : {true, false}) {
        GameSetup s;
        s.games(commandLine(s.game), s.gameFolder);
        const QString titled = s.path("titled.f22");
        // Untitled documents: their Save As is cancelled. A titled one is saved.
        if (joystick) {
            s.joystickDocument("BTN 1 /P A", {}, FileState::Changed);
        } else {
            s.joystickDocument("BTN 1 /P A", titled, FileState::Saved);
            s.joystickDocument("BTN 1 /P B", {}, FileState::Changed);
            s.changedUntitledMacro("A=a");
        }
        s.ed->mnuGameArray_Click(2);
        // The message names the document left unsaved, with its kind and title.
        const EditedFile &file = joystick ? app().JoystickFile : app().MacroFile;
        const auto told = s.asked(EditorGameStart::notSavedTitle());
        ASSERT_EQ(told.size(), 1);
        EXPECT_EQ(told[0].text, EditorGameStart::notSavedText(file, joystick));
        EXPECT_TRUE(told[0].text.contains((joystick ? "joystick file " : "macro file ") + file.title + " isn't saved"));
        EXPECT_EQ(file.state, FileState::Changed);
        if (!joystick) {
            EXPECT_EQ(readBytes(titled).left(10), "BTN 1 /P B");
        }
        // The stored order stays as written, and no program ran, so the log is never created.
        EXPECT_EQ(s.storedNames(), QStringList({"Other", "Falcon 4.0"}));
        EXPECT_FALSE(QFileInfo::exists(s.log));
        EXPECT_EQ(Editor::existingInstance(), s.ed);
    }
}

TEST(EditorGameStart, AddPutsTheDialogsGameOnTopOnlyOnOk)
{
    for (const bool ok : {false, true}) {
        GameSetup s;
        s.games(commandLine(s.game), s.gameFolder);
        const GameEntry added{"Il-2", "/games/il2/il2.exe", "/games/il2/", "/tm/il2.f22", 1};
        // While alive, the override answers the GameDetails tool window by setting the game to add
        // and the OK flag. reset ends it before the checks.
        std::optional<ToolWindows::Override> dialog;
        dialog.emplace(ToolId::GameDetails, [&](const ToolRequest &) {
            app().dialogs.GameToAdd = added;
            app().dialogs.IsGameAdded = ok ? 1 : 0;
        });
        s.ed->mnuGamesAdd_Click();
        dialog.reset();
        const ProfileFile ini(s.folder_ini());
        // Only OK adds the game, as the third stored game, placed at the top of both the list and
        // the menu.
        EXPECT_EQ(ini.readInt("Games", "GameArrayNum", 0), ok ? 3 : 2);
        EXPECT_EQ(ini.readString("Games", "GameName1"), ok ? "Il-2" : "Other");
        EXPECT_EQ(s.ed->mnuGameArray->item(1)->text(), ok ? "Il-2" : "Other");
    }
}

TEST(EditorGameStart, ABatchLoaderRunsThroughWineWithTheFileNameWholeBeforeTheGame)
{
    // Without Wine a .bat loader cannot run, so the test is skipped rather than failed.
    if (!WineForTests::installed())
        GTEST_SKIP() << "wine is not installed: a batch loader cannot run";
    WineForTests wine;
    GameSetup s;
    const QString batch = s.mkdir("tm/loader") + "f22load.bat";
    WineForTests::writeRecordingBatch(batch);
    app().options.B50LoadPath = batch;
    // The joystick file takes the name WineForTests plants, in a folder whose name has a blank.
    s.joystickFile = s.mkdir("wine files") + WineForTests::plantedName();
    writeBytes(s.joystickFile, "BTN 1 /P A\r\n");
    s.games(commandLine(s.game), s.gameFolder);
    Mum::instance()->show();
    s.ed->mnuGameArray->item(2)->trigger(); // picked from the Games menu
    const QStringList got = WineForTests::received(batch);
    // The batch must receive the planted name as one whole argument, and the game must still start
    // afterwards.
    EXPECT_TRUE(WineForTests::gotPlantedFileWhole(got));
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo::exists(s.gameRecord); }, 20000));
    EXPECT_FALSE(WineForTests::injectedBelow(s.path("")));
    EXPECT_TRUE(s.dialogs.asked().isEmpty());
    EXPECT_TRUE(s.editorEnded());
}

namespace {
// Zarn.ini with count games named "Game n", every third ticked but the picked one, which is the
// stand-in game; the Editor reads them.
void writeManyGames(GameSetup &s, int count, int picked)
{
    // All keys go in one writeStrings call. ASSERT_TRUE inside this void helper returns from the
    // helper on failure.
    QList<ProfileFile::Entry> keys{{"Games", "GameArrayNum", QStringLiteral(" %1").arg(count)}};
    for (int n = 1; n <= count; ++n) {
        const QString k = QString::number(n);
        // The picked game gets the recording program and its folder, while the others point
        // nowhere. n % 3 == 0 ticks every third game, but never the picked one.
        const bool mine = n == picked;
        keys << ProfileFile::Entry{"Games", "GameName" + k, "Game " + k}
             << ProfileFile::Entry{"Games", "GamePath" + k, mine ? commandLine(s.game) : "/nowhere"}
             << ProfileFile::Entry{"Games", "GameDIRPath" + k, mine ? s.gameFolder : "/"}
             << ProfileFile::Entry{"Games", "GameUseJF" + k, n % 3 == 0 && !mine ? " 1" : " 0"};
    }
    ASSERT_TRUE(ProfileFile(s.folder_ini()).writeStrings(keys));
    GetGames();
}
}

namespace {
// The message boxes, with whether the pointer was the busy one while each was up.
struct BusyAtMessages : ScriptedDialogs {
    // One entry per message box, true when an override cursor was set while that box was shown.
    QList<bool> busy;
    MsgResult message(QWidget *parent, const QString &text, MsgButtons buttons, MsgIcon icon, const QString &title,
                      int defaultButton) override
    {
        busy << (QGuiApplication::overrideCursor() != nullptr);
        return ScriptedDialogs::message(parent, text, buttons, icon, title, defaultButton);
    }
};

// Hands every event of the application to a function while it lives.
class EventWatch : public QObject {
public:
    EventWatch(QObject *target, std::function<void(QObject *, QEvent *)> seen) : m_target(target), m_seen(std::move(seen))
    {
        // Installed on qApp, the filter sees the events of every object. The target must outlive
        // the watch, because the destructor removes the filter from it.
        target->installEventFilter(this);
    }
    ~EventWatch() override { m_target->removeEventFilter(this); }
    bool eventFilter(QObject *o, QEvent *e) override
    {
        m_seen(o, e);
        // Returning false lets each event go on to its object.
        return false;
    }

private:
    QObject *m_target;
    std::function<void(QObject *, QEvent *)> m_seen;
};

// What the user sees as the settings file is written.
struct AtAWrite {
    // Whether the Games menu, or any pop-up, was up at the moment of the write.
    bool menuShown = false;
    // Whether a widget of the main window was painted after the menu was hidden.
    bool paintedSinceTheMenuClosed = false;
    Qt::CursorShape cursor = Qt::ArrowCursor;
    // Whether any override cursor was set; cursor holds its shape, or ArrowCursor when there is
    // none.
    bool overridden = false;
};
}

// Picking a game from a long list rewrites Zarn.ini, which takes a while: when the write begins the
// menus are gone, the window is painted again where they stood and the pointer shows the program
// busy; afterwards the pointer is as before, also when the start fails and says so.
TEST(EditorGameStart, TheListIsWrittenWithTheMenusGoneTheWindowPaintedAndTheBusyPointer)
{
    struct Case {
        const char *what;
        int count;
        int picked; // the game picked; the stand-in game, or one that cannot start
        bool starts;
    };
    // The second case gives the working program to game 3 (picked+1), so game 2 cannot start.
    // RowsFrom+1 games force the box of rows.
    const Case cases[] = {
        {"items, the stand-in", 40, 3, true},
        {"items, a game that cannot start", 40, 2, false},
        {"box of rows, the stand-in", LongMenu::RowsFrom + 1, 3, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        GameSetup s;
        writeManyGames(s, c.count, c.starts ? c.picked : c.picked + 1);
        BusyAtMessages dialogs;
        Mum *mum = Mum::instance();
        mum->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(mum));
        QMenu *games = s.ed->mnuGames;

        bool painted = false;
        // painted resets when the menu starts to hide, and a paint of the main window's widgets
        // once the menu is gone sets it again.
        QObject::connect(games, &QMenu::aboutToHide, games, [&] { painted = false; });
        EventWatch paints(qApp, [&](QObject *o, QEvent *e) {
            auto *w = qobject_cast<QWidget *>(o);
            if (e->type() == QEvent::Paint && w && w->window() == mum && !games->isVisible())
                painted = true;
        });
        QList<AtAWrite> writes;
        // Each settings write records what the screen showed at that moment.
        Settings::watchWrites([&] {
            writes << AtAWrite{games->isVisible() || QApplication::activePopupWidget() != nullptr, painted,
                               QGuiApplication::overrideCursor() ? QGuiApplication::overrideCursor()->shape()
                                                                 : Qt::ArrowCursor,
                               QGuiApplication::overrideCursor() != nullptr};
        });

        games->popup(QPoint(0, 0));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(games));
        // Key clicks sent to no widget go to the focused one, as the desktop would deliver them.
        auto press = [](Qt::Key key) { QTest::keyClick(static_cast<QWidget *>(nullptr), key); };
        if (MenuRows *rows = s.ed->mnuGameArray->rows(); rows && rows->isShown()) {
            QListView *view = rows->view();
            // Row picked-1 holds game picked.
            const QPoint at = view->visualRect(view->model()->index(c.picked - 1, 0)).center();
            QTest::mouseMove(view->viewport(), at);
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
        } else {
            // The first Down lands on &Add. Each further Down moves on one game, so picked more
            // presses reach item picked.
            press(Qt::Key_Down); // "&Add"
            for (int n = 1; n <= c.picked; ++n)
                press(Qt::Key_Down);
            ASSERT_EQ(games->activeAction(), s.ed->mnuGameArray->item(c.picked));
            press(Qt::Key_Return);
        }
        // Waits until the write has happened and the start has either ended the Editor or shown
        // its message.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !writes.isEmpty() && (s.editorEnded() || !dialogs.busy.isEmpty()); }));
        Settings::watchWrites({});
        // At the first write the menu is gone, the window has been painted and the busy pointer is
        // up. Afterwards no override cursor remains.
        EXPECT_FALSE(writes[0].menuShown);
        EXPECT_TRUE(writes[0].paintedSinceTheMenuClosed);
        EXPECT_TRUE(writes[0].overridden);
        EXPECT_EQ(writes[0].cursor, Qt::WaitCursor);
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
        EXPECT_EQ(ProfileFile(s.folder_ini()).readString("Games", "GameName1"), QStringLiteral("Game %1").arg(c.picked));
        if (c.starts) {
            ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo::exists(s.gameRecord); }, 20000));
            EXPECT_TRUE(dialogs.busy.isEmpty());
        } else {
            ASSERT_EQ(dialogs.asked().size(), 1);
            EXPECT_EQ(dialogs.asked()[0].title, "Ooopps ! I'm confused buddy!");
            // The busy pointer was removed before the failure message showed.
            EXPECT_EQ(dialogs.busy, QList<bool>({false}));
            EXPECT_EQ(Editor::existingInstance(), s.ed);
        }
    }
}

// A hand-edited list of thousands: the Games menu shows every game in the file's order between
// "&Add" and "&Edit", ticked by its flag, and a game deep in the list starts from its item.
TEST(EditorGameStart, EveryGameOfAListOfThousandsIsListedInOrderAndThePickedOneStarts)
{
    GameSetup s;
    constexpr int count = 2500, picked = 2400;
    writeManyGames(s, count, picked);

    s.ed->mnuGames->popup(QPoint(0, 0));
    const QList<QAction *> shown = s.ed->mnuGames->actions();
    s.ed->mnuGames->hide();
    // &Add, the placeholder, 2500 games, the divider and &Edit make count+4 actions, with game n
    // at index n+1.
    ASSERT_EQ(shown.size(), count + 4);
    EXPECT_EQ(shown.first(), s.ed->mnuGamesAdd);
    EXPECT_EQ(shown[1], s.ed->mnuGameArray->item(0));
    EXPECT_EQ(shown[count + 2], s.ed->mnuGamesDivider1);
    EXPECT_EQ(shown.last(), s.ed->mnuGamesEdit);
    for (int n = 1; n <= count; ++n) {
        ASSERT_EQ(shown[n + 1]->text(), QStringLiteral("Game %1").arg(n));
        ASSERT_EQ(shown[n + 1]->isChecked(), n % 3 == 0 && n != picked) << n;
    }

    // The menu stays on the screen in one column and scrolls: the user goes to its end ("&Edit"),
    // back up past the divider to the picked game and starts it from there.
    QMenu *games = s.ed->mnuGames;
    games->popup(QPoint(0, 0));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(games));
    // The menu fits the screen's height and stays one narrow column, with the first and last games
    // sharing a left edge.
    const QSize screen = games->screen()->size();
    EXPECT_LE(games->height(), screen.height());
    EXPECT_LT(games->width(), screen.width() / 2);
    EXPECT_EQ(games->actionGeometry(shown[2]).left(), games->actionGeometry(shown[count + 1]).left());
    QTest::keyClick(games, Qt::Key_End);
    EXPECT_EQ(games->activeAction(), s.ed->mnuGamesEdit);
    // From &Edit, the first Up passes the divider to game 2500, so 2500-2400+1 = 101 presses reach
    // game 2400.
    for (int n = count; n >= picked; --n)
        QTest::keyClick(games, Qt::Key_Up);
    ASSERT_EQ(games->activeAction(), shown[picked + 1]);
    // The picked item has scrolled into view.
    EXPECT_TRUE(games->rect().contains(games->actionGeometry(shown[picked + 1])));
    QTest::keyClick(games, Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo::exists(s.gameRecord); }, 20000));
    EXPECT_EQ(s.order(), "fal con\n");
    EXPECT_TRUE(s.editorEnded());
    EXPECT_EQ(ProfileFile(s.folder_ini()).readString("Games", "GameName1"), QStringLiteral("Game %1").arg(picked));
}

// Past the number a menu holds as items, the games stand between "&Add" and "&Edit" as one box of
// rows that scrolls itself; the user reaches a game deep in it with the keys or the pointer.
TEST(EditorGameStart, AListTooLongForItemsIsABoxOfRowsFromWhichThePickedGameStarts)
{
    // The list runs 1000 games past the item limit, with the picked game 100 from the end. The
    // whole pass runs once by keys and once by pointer.
    constexpr int count = LongMenu::RowsFrom + 1000, picked = count - 100;
    for (const bool keys : {true, false}) {
        SCOPED_TRACE(keys ? "keys" : "pointer");
        GameSetup s;
        writeManyGames(s, count, picked);
        QMenu *games = s.ed->mnuGames;
        games->popup(QPoint(0, 0));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(games));
        MenuRows *rows = s.ed->mnuGameArray->rows();
        ASSERT_TRUE(rows && rows->isShown());
        // Five actions: the games form one action between the placeholder and the divider.
        EXPECT_EQ(games->actions(), QList<QAction *>({s.ed->mnuGamesAdd, s.ed->mnuGameArray->item(0), rows->action(),
                                                      s.ed->mnuGamesDivider1, s.ed->mnuGamesEdit}));
        EXPECT_TRUE(s.ed->mnuGameArray->item(0)->isVisible());
        QListView *view = rows->view();
        const QAbstractItemModel *model = view->model();
        ASSERT_EQ(model->rowCount(), count);
        for (int n = 1; n <= count; ++n) {
            const QModelIndex row = model->index(n - 1, 0);
            ASSERT_EQ(row.data().toString(), QStringLiteral("Game %1").arg(n));
            // A game that transfers nothing shows no box.
            const bool ticked = n % 3 == 0 && n != picked;
            // The check role is Checked for ticked rows and empty for the rest, never
            // Qt::Unchecked.
            ASSERT_EQ(row.data(Qt::CheckStateRole), ticked ? QVariant(Qt::Checked) : QVariant()) << n;
        }
        const QSize screen = games->screen()->size();
        EXPECT_LE(games->height(), screen.height());
        EXPECT_LT(games->width(), screen.width() / 2);
        // &Edit stays inside the menu's rectangle, so it can be reached without scrolling the
        // menu.
        EXPECT_TRUE(games->rect().contains(games->actionGeometry(s.ed->mnuGamesEdit)));

        const QModelIndex wanted = model->index(picked - 1, 0);
        // Keys go where the desktop sends them: to the open menu's focus.
        auto press = [](Qt::Key key) { QTest::keyClick(static_cast<QWidget *>(nullptr), key); };
        if (keys) {
            press(Qt::Key_Down);
            EXPECT_EQ(games->activeAction(), s.ed->mnuGamesAdd);
            press(Qt::Key_Down); // into the box, at its first game
            EXPECT_TRUE(view->hasFocus());
            EXPECT_EQ(view->currentIndex().row(), 0);
            press(Qt::Key_End);
            EXPECT_EQ(view->currentIndex().row(), count - 1);
            press(Qt::Key_Down); // out of it, past the divider
            EXPECT_EQ(games->activeAction(), s.ed->mnuGamesEdit);
            EXPECT_FALSE(view->currentIndex().isValid());
            press(Qt::Key_Up); // back in, at its last game
            EXPECT_EQ(view->currentIndex().row(), count - 1);
            // From row count-1, count-picked = 100 Up presses reach row picked-1.
            for (int n = count; n > picked; --n)
                press(Qt::Key_Up);
            ASSERT_EQ(view->currentIndex(), wanted);
            EXPECT_TRUE(view->viewport()->rect().contains(view->visualRect(wanted)));
            press(Qt::Key_Return);
        } else {
            // The scroll bar paged down until the game shows, then the pointer on it and a click.
            QScrollBar *bar = view->verticalScrollBar();
            while (!view->viewport()->rect().contains(view->visualRect(wanted)) && bar->value() < bar->maximum())
                bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
            ASSERT_TRUE(view->viewport()->rect().contains(view->visualRect(wanted)));
            const QPoint at = view->visualRect(wanted).center();
            QTest::mouseMove(view->viewport(), at);
            // Hovering makes the row current, and the box's action becomes the menu's active one.
            EXPECT_EQ(view->currentIndex(), wanted);
            EXPECT_EQ(games->activeAction(), static_cast<QAction *>(rows->action()));
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
        }
        // Picking a row closes the menu.
        EXPECT_FALSE(games->isVisible());
        ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo::exists(s.gameRecord); }, 20000));
        EXPECT_EQ(s.order(), "fal con\n");
        EXPECT_TRUE(s.editorEnded());
        EXPECT_EQ(ProfileFile(s.folder_ini()).readString("Games", "GameName1"), QStringLiteral("Game %1").arg(picked));
    }
}

// The list read again with fewer games goes back to items, and to the box when it grows again.
TEST(EditorGameStart, TheGamesMenuTurnsFromRowsToItemsAndBackAsTheListChanges)
{
    GameSetup s;
    QMenu *games = s.ed->mnuGames;
    // Pops the menu up, reads its actions and hides it again, so each count reflects the menu as
    // shown.
    auto opened = [&] {
        games->popup(QPoint(0, 0));
        const QList<QAction *> actions = games->actions();
        games->hide();
        return actions;
    };
    writeManyGames(s, LongMenu::RowsFrom + 1, 1);
    // The same MenuRows object serves every reread; the checks below use it again after the list
    // grows.
    MenuRows *rows = s.ed->mnuGameArray->rows();
    EXPECT_EQ(opened().size(), 5);
    EXPECT_EQ(rows->count(), LongMenu::RowsFrom + 1);

    writeManyGames(s, 3, 1);
    QList<QAction *> actions = opened();
    EXPECT_FALSE(rows->isShown());
    // Three games give 3+4 actions, with items 1 to 3 back at indices 2 to 4.
    ASSERT_EQ(actions.size(), 3 + 4);
    for (int n = 1; n <= 3; ++n) {
        EXPECT_EQ(actions[n + 1], s.ed->mnuGameArray->item(n));
        EXPECT_EQ(actions[n + 1]->text(), QStringLiteral("Game %1").arg(n));
    }

    writeManyGames(s, LongMenu::RowsFrom + 2, 1);
    EXPECT_EQ(opened().size(), 5);
    EXPECT_EQ(rows->count(), LongMenu::RowsFrom + 2);
    // The last row, at index RowsFrom+1, holds the game that was just added.
    EXPECT_EQ(rows->view()->model()->index(LongMenu::RowsFrom + 1, 0).data().toString(),
              QStringLiteral("Game %1").arg(LongMenu::RowsFrom + 2));

    writeManyGames(s, LongMenu::RowsFrom, 1); // the most a menu holds as items
    actions = opened();
    EXPECT_EQ(actions.size(), LongMenu::RowsFrom + 4);
    EXPECT_EQ(actions[LongMenu::RowsFrom + 1]->text(), QStringLiteral("Game %1").arg(LongMenu::RowsFrom));
}
