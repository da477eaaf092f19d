#include "frame/Mum.h"

#include "ErrorLogCapture.h"
#include "MainWindowStart.h"
#include "TestSupport.h"
#include "editor/Editor.h"
#include "frame/Caption.h"
#include "platform/Dialogs.h"
#include "platform/ProfileFile.h"
#include "platform/ProgramFolder.h"
#include "app/AppState.h"
#include "app/ToolWindows.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPointer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>

// Catches the help pages the desktop would open.
class MumHelpPages : public QObject {
    Q_OBJECT
public:
    MumHelpPages() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "open"); }
    ~MumHelpPages() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
    QList<QUrl> urls;
public slots:
    void open(const QUrl &url) { urls.append(url); }
};

namespace {
const QString kSecondCopy = QStringLiteral(
    "Sorry, you can only have one version of Zarn running at a time otherwise the Zarn.ini file will get corrupted "
    "with both programs writing to it.");

// A started main window on a fresh program folder, torn down with everything it made.
struct StartedMum : MainWindowStart {
    Mum *mum = nullptr;

    explicit StartedMum(const QByteArray &ini = {})
    {
        if (!ini.isEmpty())
            writeBytes(folder.iniPath(), ini);
        mum = Mum::instance();
    }
    bool start() { return mum->MDIForm_Load(); }
    // The value as it stands in the file, blanks kept ("<none>" when the key is missing).
    QString key(const char *section, const char *key) const
    {
        const ProfileFile ini(folder.iniPath());
        if (!ini.hasKey(QString::fromLatin1(section), QString::fromLatin1(key)))
            return QStringLiteral("<none>");
        const QString prefix = QString::fromLatin1(key) + QLatin1Char('=');
        for (const QString &line : QString::fromUtf8(readBytes(folder.iniPath())).split(QStringLiteral("\r\n")))
            if (line.startsWith(prefix))
                return line.mid(prefix.size());
        return QString();
    }
};
}

TEST(MumPlacement, StoredPlaceIsUsedOnlyOnAScreenThatExists)
{
    const QList<QRect> one = {QRect(0, 0, 1280, 1024)};
    const QList<QRect> two = {QRect(0, 0, 1280, 1024), QRect(1280, 0, 1920, 1080)};
    struct Case {
        const char *name;
        MumPlacement stored;
        QList<QRect> screens;
        bool maximised;
        QRect geometry;
    };
    const Case cases[] = {
        {"maximised state", {1500, 1500, 5000, 3000, 2}, one, true, {}},
        {"normal window", {1500, 3000, 5000, 3000, 0}, one, false, QRect(200, 100, 333, 200)},
        {"no width", {0, 0, 0, 3000, 0}, one, true, {}},
        {"no height", {0, 0, 5000, 0, 0}, one, true, {}},
        {"monitor gone", {0, 30000, 9000, 6000, 0}, one, true, {}},
        {"second monitor", {0, 30000, 9000, 6000, 0}, two, false, QRect(2000, 0, 600, 400)},
        {"caption above the screen", {-3000, 0, 9000, 6000, 0}, one, true, {}},
        {"no screens", {0, 0, 9000, 6000, 0}, {}, true, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const PlacementDecision d = decidePlacement(c.stored, c.screens);
        EXPECT_EQ(d.maximised, c.maximised);
        if (!c.maximised) {
            EXPECT_EQ(d.geometry, c.geometry);
        }
    }
}

TEST(MumPlacement, PositionIsReadFromAndWrittenToTheSettingsFile)
{
    StartedMum s("[Miscellaneous]\r\nMumTopAtStartup= 1200\r\nMumLeftAtStartup=x\r\nMumWidthAtStartup= 5000.5\r\n"
                 "MumHeightAtStartup=tall\r\nMumWindowstate= 0\r\n");
    app().paths.IniFilePath = s.folder.iniPath();
    s.mum->GetMumPosition();
    EXPECT_FLOAT_EQ(s.mum->placement().top, 1200);
    EXPECT_FLOAT_EQ(s.mum->placement().left, 0); // not a number: left as it was
    EXPECT_FLOAT_EQ(s.mum->placement().width, 5000.5);
    EXPECT_FLOAT_EQ(s.mum->placement().height, 0); // not a number: nothing was read before
    EXPECT_TRUE(decidePlacement(s.mum->placement(), {QRect(0, 0, 1280, 1024)}).maximised);
    EXPECT_EQ(s.mum->placement().windowState, 0);

    Mum::setScreensForTest({QRect(0, 0, 1280, 1024)});
    s.mum->setGeometry(100, 80, 600, 400);
    s.mum->show();
    s.mum->SaveMumPosition();
    EXPECT_EQ(s.key("Miscellaneous", "MumWidthAtStartup"), QStringLiteral(" %1").arg(s.mum->frameGeometry().width() * 15));
    EXPECT_EQ(s.key("Miscellaneous", "MumWindowstate"), QStringLiteral(" 0"));
    EXPECT_TRUE(s.key("Miscellaneous", "MumTopAtStartup").startsWith(QLatin1Char(' ')));

    // Minimised: nothing is written.
    const QByteArray before = readBytes(s.folder.iniPath());
    s.mum->showMinimized();
    ASSERT_TRUE(QTest::qWaitFor([&] { return s.mum->isMinimized(); }, 2000));
    s.mum->SaveMumPosition();
    EXPECT_EQ(readBytes(s.folder.iniPath()), before);
    Mum::setScreensForTest({});
}

// A narrow stored window opens as narrow as stored, whatever the status bar's panels would like,
// and the same placement is stored again when it closes untouched.
TEST(MumPlacement, ANarrowStoredWindowOpensAtItsWidthAndIsStoredUnchanged)
{
    const QList<QRect> screens = {QRect(0, 0, 1280, 1024)};
    Mum::setScreensForTest(screens);
    StartedMum s("[FileLocations]\r\nFirstTimeUsed=0\r\nShowTips=0\r\n[Miscellaneous]\r\nMumTopAtStartup= 1500\r\n"
                 "MumLeftAtStartup= 3000\r\nMumWidthAtStartup= 5000\r\nMumHeightAtStartup= 6000\r\nMumWindowstate= 0\r\n");
    ASSERT_TRUE(s.start());
    EXPECT_FALSE(s.mum->isMaximized());
    EXPECT_EQ(s.mum->frameGeometry().width(), 5000 / 15);
    EXPECT_LE(s.mum->minimumSizeHint().width(), 5000 / 15);
    // The panels give way: the status bar ends inside the window.
    EXPECT_LE(s.mum->StatusBar->geometry().right(), s.mum->width());
    // Panel 1, the messages, keeps room for the start of its text.
    EXPECT_GT(s.mum->StatusBar->panel(1)->width(), 0);

    EXPECT_TRUE(s.mum->close());
    EXPECT_EQ(s.key("Miscellaneous", "MumTopAtStartup"), QStringLiteral(" 1500"));
    EXPECT_EQ(s.key("Miscellaneous", "MumLeftAtStartup"), QStringLiteral(" 3000"));
    EXPECT_EQ(s.key("Miscellaneous", "MumWidthAtStartup"), QStringLiteral(" 5000"));
    EXPECT_EQ(s.key("Miscellaneous", "MumHeightAtStartup"), QStringLiteral(" 6000"));
    EXPECT_EQ(s.key("Miscellaneous", "MumWindowstate"), QStringLiteral(" 0"));
    Mum::setScreensForTest({});
}

TEST(MumStartUp, FirstStartWritesTheOptionSetMakesTheFoldersAndWelcomes)
{
    StartedMum s;
    ASSERT_TRUE(s.start());
    EXPECT_TRUE(QFileInfo(s.folder.file(QStringLiteral("Backup"))).isDir());
    EXPECT_TRUE(QFileInfo(s.folder.file(QStringLiteral("Rtf"))).isDir());
    EXPECT_EQ(app().paths.IniFilePath, s.folder.iniPath());
    EXPECT_EQ(app().paths.RtfPath, s.folder.file(QStringLiteral("Rtf/")));
    EXPECT_EQ(s.key("FileLocations", "JoyName"), QStringLiteral(" 0"));
    EXPECT_EQ(s.key("Miscellaneous", "UndoMax"), QStringLiteral(" 50"));
    EXPECT_EQ(s.key("Miscellaneous", "MacroFrameWidth"), QStringLiteral(" 185"));
    EXPECT_EQ(s.key("Apps", "ImageFilePath"), s.folder.file(QStringLiteral("zarn.jpg")));
    EXPECT_EQ(s.key("Apps", "TextFilePath"), s.folder.file(QStringLiteral("readme.txt")));
    EXPECT_EQ(s.key("FileLocations", "ShowTips"), QStringLiteral("<none>"));
    // No files folder yet: the detection ran and stored the factory colours.
    EXPECT_NE(s.key("Colours", "BackgroundColour"), QStringLiteral("<none>"));
    // No stored placement: maximised.
    EXPECT_TRUE(s.mum->windowState() & Qt::WindowMaximized);
    // The first run's welcome, after the Editor has loaded, then Preferences, then the tip of the day.
    ASSERT_EQ(s.dialogs.asked().size(), 3);
    EXPECT_EQ(s.dialogs.asked().at(0).title, QStringLiteral("Zarn initialising ..."));
    EXPECT_TRUE(s.dialogs.asked().at(0).text.startsWith(QStringLiteral("Hi there buddy!")));
    EXPECT_EQ(s.dialogs.asked().at(1).kind, QStringLiteral("dialog"));
    EXPECT_EQ(s.dialogs.asked().at(2).kind, QStringLiteral("dialog"));
    ASSERT_NE(Editor::existingInstance(), nullptr);
    EXPECT_TRUE(Editor::existingInstance()->isLoaded());
    EXPECT_EQ(s.mum->mdiArea->subWindowList().size(), 1);
    // While the Editor is active the menu bar holds its ten menus and the toolbar shows.
    EXPECT_EQ(s.mum->menus()->actions().size(), 10);
    EXPECT_TRUE(s.mum->Toolbar1->isVisibleTo(s.mum));
}

TEST(MumStartUp, ToolbarAndCaptionOptionsAreAppliedAsConfigured)
{
    struct Case {
        const char *ini;
        bool wrap, flat, gradient;
    };
    const Case cases[] = {
        {"[Miscellaneous]\r\nCanWrapToolbar=1\r\nFlatToolbar=1\r\nGradientEffect=1\r\n", true, true, true},
        {"[Miscellaneous]\r\nCanWrapToolbar=0\r\nFlatToolbar=2\r\nGradientEffect=0\r\n", false, false, false},
        {"[Miscellaneous]\r\nCanWrapToolbar=-1\r\nFlatToolbar=0\r\nGradientEffect=-1\r\n", true, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.ini);
        StartedMum s(QByteArray(c.ini) + "[FileLocations]\r\nFirstTimeUsed=0\r\nShowTips=0\r\n");
        ASSERT_TRUE(s.start());
        EXPECT_EQ(s.mum->Toolbar1->wrappable(), c.wrap);
        EXPECT_EQ(s.mum->Toolbar1->isFlat(), c.flat);
        EXPECT_EQ(GradientCaption::attachedWindow() == s.mum, c.gradient);
        // Without the gradient the window keeps the window system's caption.
        EXPECT_EQ(bool(s.mum->windowFlags() & Qt::FramelessWindowHint), c.gradient);
        EXPECT_TRUE(s.dialogs.asked().isEmpty());
    }
}

namespace {
// The shows and hides of a window, and its flags and state when it first shows.
class ShowWatch : public QObject {
public:
    explicit ShowWatch(QWidget *window) : m_window(window) { window->installEventFilter(this); }
    int shows = 0, hides = 0;
    Qt::WindowFlags firstFlags;
    Qt::WindowStates firstState;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_window && event->type() == QEvent::Show && shows++ == 0) {
            firstFlags = m_window->windowFlags();
            firstState = m_window->windowState();
        }
        if (watched == m_window && event->type() == QEvent::Hide)
            ++hides;
        return false;
    }

private:
    QWidget *m_window;
};
}

TEST(MumStartUp, TheMainWindowShowsOnceAndCompleteAtStartUp)
{
    // A window hidden and shown again while the window manager takes it can stay unmapped.
    for (const bool gradient : {true, false}) {
        SCOPED_TRACE(gradient);
        StartedMum s(QByteArray("[Miscellaneous]\r\nGradientEffect=") + (gradient ? "1" : "0") +
                     "\r\nFlatToolbar=1\r\n[FileLocations]\r\nFirstTimeUsed=0\r\nShowTips=1\r\n");
        ShowWatch watch(s.mum);
        ASSERT_TRUE(s.start());
        EXPECT_EQ(watch.shows, 1);
        EXPECT_EQ(watch.hides, 0);
        EXPECT_EQ(bool(watch.firstFlags & Qt::FramelessWindowHint), gradient);
        EXPECT_TRUE(watch.firstState & Qt::WindowMaximized);
        EXPECT_TRUE(s.mum->isVisible());
        EXPECT_TRUE(s.mum->Toolbar1->isFlat());
    }
}

// A program folder that does not exist yet is made first: the lock lies beside Zarn.ini and the
// shipped files are there at once; one that cannot be written is recorded with its cause.
TEST(MumStartUp, ANewProgramFolderGetsTheLockAndTheShippedFilesAndAFailedCopyIsRecorded)
{
    StartedMum s;
    const QString nested = s.folder.file(QStringLiteral("new/nested/"));
    ProgramFolder::setOverride(nested);
    QTemporaryDir ship;
    const QByteArray tips = "A tip.\r\n";
    writeBytes(ship.filePath(QStringLiteral("Tips.txt")), tips);
    writeBytes(ship.filePath(QStringLiteral("help/big.html")), QByteArray(256 * 1024, 'x'));
    writeBytes(ship.filePath(QStringLiteral("shipped-files.txt")), "Tips.txt\nhelp/big.html\n");
    ProgramFolder::setShippedOverride(ship.path());
    ErrorLogCapture log;
    {
        FileSizeLimit limit(64 * 1024); // the big page cannot be written, whoever runs the test
        const bool started = s.start();
        ProgramFolder::setShippedOverride({});
        ASSERT_TRUE(started);
    }
    EXPECT_TRUE(QFileInfo(nested + QStringLiteral("zarn.lock")).isFile());
    EXPECT_EQ(app().paths.IniFilePath, nested + QStringLiteral("Zarn.ini"));
    EXPECT_EQ(readBytes(nested + QStringLiteral("Tips.txt")), tips);
    EXPECT_FALSE(QFileInfo::exists(nested + QStringLiteral("help/big.html")));
    EXPECT_EQ(log.linesOf(QStringLiteral("MUM MDIForm_Load")),
              QStringList(QStringLiteral("MUM MDIForm_Load error 75 The file help/big.html could not be copied into the "
                                         "program folder. (system error %1 )")
                              .arg(EFBIG)));
}

// A program folder that cannot be made, in the ways nobody can get around (root included): one
// message names the folder and why, the log names the folder and the error of the mkdir that
// failed, and the help, tips, templates and pictures come from beside the executables.
TEST(MumStartUp, AProgramFolderThatCannotBeMadeIsToldOnceAndTheShippedFilesAreFoundBesideTheExecutables)
{
    enum class Way { UnderAFile, ThroughALinkToItself, ANameTooLong };
    struct Case {
        const char *what;
        Way way;
        int error;
    } cases[] = {
        {"below a file", Way::UnderAFile, ENOTDIR},
        {"through a link to itself", Way::ThroughALinkToItself, ELOOP},
        {"a name too long", Way::ANameTooLong, ENAMETOOLONG},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        StartedMum s;
        QString home, failed; // the program folder, and the folder whose mkdir failed
        switch (c.way) {
        case Way::UnderAFile:
            writeBytes(s.folder.file(QStringLiteral("file")), "a file, not a folder");
            home = failed = s.folder.file(QStringLiteral("file/home/"));
            break;
        case Way::ThroughALinkToItself:
            ASSERT_TRUE(QFile::link(s.folder.file(QStringLiteral("loop")), s.folder.file(QStringLiteral("loop"))));
            home = failed = s.folder.file(QStringLiteral("loop/home/"));
            break;
        case Way::ANameTooLong:
            failed = s.folder.file(QString(300, u'n') + u'/');
            home = failed + QStringLiteral("home/");
            break;
        }
        ProgramFolder::setOverride(home);
        QTemporaryDir ship;
        const QString shipped = ship.path() + u'/';
        const QByteArray tip = "A tip from beside the executables.";
        writeBytes(shipped + QStringLiteral("Tips.txt"), tip + "\r\n");
        writeBytes(shipped + QStringLiteral("help/index.html"), "<p>contents</p>");
        writeBytes(shipped + QStringLiteral("Templates/Shipped template.rtf"), "{\\rtf1 BTN}");
        writeBytes(shipped + QStringLiteral("zarn.jpg"), "a picture");
        writeBytes(shipped + QStringLiteral("readme.txt"), "read me");
        writeBytes(shipped + QStringLiteral("shipped-files.txt"),
                   "Tips.txt\nhelp/index.html\nTemplates/Shipped template.rtf\nzarn.jpg\nreadme.txt\n");
        ProgramFolder::setShippedOverride(shipped);
        ErrorLogCapture log;
        ASSERT_TRUE(s.start());

        // One message of its own, beside the first run's welcome: nothing about a lock or Zarn.ini.
        QStringList told = s.dialogs.messages();
        told.removeIf([](const QString &m) { return m.startsWith(QStringLiteral("Hi there buddy!")); });
        ASSERT_EQ(told.size(), 1) << told.join(u'|').toStdString();
        EXPECT_TRUE(told[0].contains(home)) << told[0].toStdString();
        EXPECT_TRUE(told[0].contains(failed)) << told[0].toStdString();
        EXPECT_TRUE(told[0].contains(qt_error_string(c.error))) << told[0].toStdString();
        const QString because = failed == home ? QString() : QStringLiteral(" the folder %1 above it could not be made:").arg(failed);
        EXPECT_EQ(log.linesOf(QStringLiteral("MUM MDIForm_Load")),
                  QStringList(QStringLiteral("MUM MDIForm_Load error 75 The program folder %1 could not be made:%2 %3. "
                                             "(system error %4 )")
                                  .arg(home, because, qt_error_string(c.error))
                                  .arg(c.error)))
            << log.lines().join(u'\n').toStdString();

        // The picture and the text the options point at.
        EXPECT_EQ(app().options.ImageFilePath, shipped + QStringLiteral("zarn.jpg"));
        EXPECT_EQ(app().options.TextFilePath, shipped + QStringLiteral("readme.txt"));
        Editor *ed = Editor::existingInstance();
        ASSERT_NE(ed, nullptr);
        // The tip of the day.
        s.dialogs.clear();
        QString shownTip;
        s.dialogs.answer(ScriptedDialogs::DialogScript([&](QDialog *d) {
            if (const auto *label = d->findChild<QLabel *>(QStringLiteral("lblTipText")))
                shownTip = label->text();
            return 0;
        }));
        ed->mnuHelpTips->trigger();
        EXPECT_EQ(shownTip, QString::fromLatin1(tip));
        // The help's contents.
        MumHelpPages opened;
        ed->mnuHelpContents->trigger();
        EXPECT_EQ(opened.urls, QList<QUrl>{QUrl::fromLocalFile(shipped + QStringLiteral("help/index.html"))});
        EXPECT_TRUE(s.dialogs.messages().isEmpty()) << s.dialogs.messages().join(u'|').toStdString();
        // The Composer's templates.
        ed->mnuComposerPlugin->trigger();
        const auto *composer = dynamic_cast<QWidget *>(ToolWindows::existing(ToolId::Composer));
        ASSERT_NE(composer, nullptr);
        const auto *list = composer->findChild<QListWidget *>(QStringLiteral("Templates"));
        ASSERT_NE(list, nullptr);
        ASSERT_EQ(list->count(), 1);
        EXPECT_EQ(list->item(0)->text(), QStringLiteral("Shipped template.rtf"));
        ToolWindows::unload(ToolId::Composer);
        ProgramFolder::setShippedOverride({});
    }
}

TEST(MumShutDown, ChangedDocumentsAreAskedMacroFileFirstAndCancelKeepsEverythingOpen)
{
    StartedMum s("[FileLocations]\r\nFirstTimeUsed=0\r\nShowTips=0\r\n");
    ASSERT_TRUE(s.start());
    Editor *ed = Editor::existingInstance();
    app().MacroFile.state = FileState::Changed;
    app().JoystickFile.state = FileState::Changed;

    s.dialogs.answer(MsgResult::Cancel);
    EXPECT_FALSE(s.mum->close());
    ASSERT_EQ(s.dialogs.asked().size(), 1); // the joystick file is not asked
    EXPECT_EQ(s.dialogs.asked().at(0).title, QStringLiteral(" Save untitled.m50 now?"));
    EXPECT_EQ(s.dialogs.asked().at(0).text,
              QStringLiteral("untitled.m50 has changed and isn't saved. Do you want to save it before exiting?"));
    EXPECT_EQ(s.dialogs.asked().at(0).buttons, MsgButtons::YesNoCancel);
    EXPECT_TRUE(s.mum->isVisible());
    EXPECT_EQ(Editor::existingInstance(), ed);
    EXPECT_TRUE(ed->isLoaded());
    EXPECT_EQ(s.key("Miscellaneous", "MumWindowstate"), QStringLiteral("<none>"));

    // "E&xit Zarn" takes the gradient caption off first; a refused exit leaves the standard one.
    s.dialogs.clear();
    s.dialogs.answer(MsgResult::No);
    s.dialogs.answer(MsgResult::Cancel);
    ASSERT_EQ(GradientCaption::attachedWindow(), s.mum);
    s.mum->mnuMumFileExit_Click();
    ASSERT_EQ(s.dialogs.asked().size(), 2);
    EXPECT_EQ(s.dialogs.asked().at(1).title, QStringLiteral(" Save untitled.b50 now?"));
    EXPECT_TRUE(s.mum->isVisible());
    EXPECT_EQ(GradientCaption::attachedWindow(), nullptr);
    EXPECT_FALSE(s.mum->windowFlags() & Qt::FramelessWindowHint);

    // No to both: everything closes and the placement is stored.
    s.dialogs.clear();
    s.dialogs.answer(MsgResult::No);
    s.dialogs.answer(MsgResult::No);
    EXPECT_TRUE(s.mum->close());
    EXPECT_EQ(s.dialogs.asked().size(), 2);
    EXPECT_FALSE(ed->isLoaded());
    EXPECT_EQ(Editor::existingInstance(), nullptr);
    EXPECT_NE(s.key("Miscellaneous", "MumWindowstate"), QStringLiteral("<none>"));
}

TEST(MumShutDown, AnUnsavedDocumentAfterYesStopsTheExit)
{
    StartedMum s("[FileLocations]\r\nFirstTimeUsed=0\r\nShowTips=0\r\n");
    ASSERT_TRUE(s.start());
    app().MacroFile.state = FileState::Changed;
    // Yes, then the save-as dialog is cancelled: the document stays changed.
    s.dialogs.answer(MsgResult::Yes);
    EXPECT_FALSE(s.mum->close());
    const QStringList texts = s.dialogs.messages();
    ASSERT_FALSE(texts.isEmpty());
    EXPECT_EQ(texts.last(), QStringLiteral("untitled.m50 wasn't saved. Exit program aborted."));
    EXPECT_EQ(s.dialogs.asked().last().title, QStringLiteral("Ooops!"));
    EXPECT_EQ(Editor::existingInstance()->selectedTab(), 2);
    EXPECT_TRUE(s.mum->isVisible());
}

TEST(MumShutDown, EditorClosedAloneLeavesTheFramesOwnMenuAndComesBack)
{
    StartedMum s("[FileLocations]\r\nFirstTimeUsed=0\r\nShowTips=0\r\n");
    ASSERT_TRUE(s.start());
    s.mum->mdiArea->subWindowList().first()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(Editor::existingInstance(), nullptr);
    ASSERT_EQ(s.mum->menus()->actions().size(), 1);
    EXPECT_EQ(s.mum->menus()->actions().first()->text(), QStringLiteral("&File"));
    EXPECT_FALSE(s.mum->Toolbar1->isVisibleTo(s.mum));

    s.mum->mnuMumAppsEditor_Click();
    ASSERT_NE(Editor::existingInstance(), nullptr);
    EXPECT_TRUE(Editor::existingInstance()->isLoaded());
    EXPECT_EQ(s.mum->menus()->actions().size(), 10);
}

namespace {
// A menu command of a window, chosen as the user does.
void choose(const QObject *window, const QString &item)
{
    auto *action = window->findChild<QAction *>(item);
    ASSERT_NE(action, nullptr) << item.toStdString();
    action->trigger();
}

QList<QWidget *> visibleTopLevels()
{
    QList<QWidget *> out;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible())
            out.append(w);
    return out;
}
}

TEST(MumShutDown, ClosingWithEveryToolAndChildWindowOpenClosesThemAllAndStoresThePlacement)
{
    // The child windows in the order they are opened from the Editor's Apps menu; "editor" closes
    // the Editor alone and starts it again, so that it comes after the others. Closing the Editor
    // unloads the joystick plot, which may come after it or before it.
    const QStringList orders[] = {
        {"mnuAppsJoyAnalyser", "mnuAppsImageViewer", "mnuAppsTemplate"},
        {"mnuAppsTemplate", "mnuAppsImageViewer", "mnuAppsJoyAnalyser"},
        {"mnuAppsTemplate", "mnuAppsImageViewer", "editor", "mnuAppsJoyAnalyser"},
    };
    const char *tools[] = {"mnuShowInsertWindow", "mnuInsertRAW", "mnuEditFind", "mnuhelpWizCreateMacroFile",
                           "mnuhelpWizCreateJoyFile", "mnuWizSpeedy"};
    for (const QStringList &order : orders) {
        SCOPED_TRACE(order.join(QLatin1Char(' ')).toStdString());
        StartedMum s("[FileLocations]\r\nFirstTimeUsed=0\r\nShowTips=0\r\n");
        ASSERT_TRUE(s.start());
        for (const QString &item : order) {
            if (item == QLatin1String("editor")) {
                Editor::existingInstance()->parentWidget()->close();
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                ASSERT_EQ(Editor::existingInstance(), nullptr);
                s.mum->mnuMumAppsEditor_Click();
            } else {
                choose(Editor::existingInstance(), item);
            }
        }
        for (const char *item : tools)
            choose(Editor::existingInstance(), QString::fromLatin1(item));
        s.mum->Picture1_Click(); // the colour picker
        QList<QPointer<QMdiSubWindow>> children;
        for (QMdiSubWindow *sub : s.mum->mdiArea->subWindowList())
            children.append(sub);
        ASSERT_EQ(children.size(), 4);
        EXPECT_GE(visibleTopLevels().size(), 1 + std::size(tools));

        EXPECT_TRUE(s.mum->close());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (const QPointer<QMdiSubWindow> &sub : children)
            EXPECT_TRUE(sub.isNull());
        for (ToolId id : {ToolId::Editor, ToolId::JoyPlot, ToolId::ImageViewer, ToolId::TemplateEditor})
            EXPECT_EQ(ToolWindows::existing(id), nullptr) << int(id);
        EXPECT_EQ(Editor::existingInstance(), nullptr);
        EXPECT_TRUE(visibleTopLevels().isEmpty());
        // The main window's placement is stored last.
        EXPECT_EQ(s.key("Miscellaneous", "MumWindowstate"), QStringLiteral(" 2"));
    }
}

TEST(MumWindowMenu, ArrangeIconsLinesTheMinimisedChildrenUpAlongTheBottom)
{
    StartedMum s("[FileLocations]\r\nFirstTimeUsed=0\r\nShowTips=0\r\n");
    ASSERT_TRUE(s.start());
    choose(Editor::existingInstance(), QStringLiteral("mnuAppsImageViewer"));
    choose(Editor::existingInstance(), QStringLiteral("mnuAppsTemplate"));
    QList<QMdiSubWindow *> icons;
    for (QMdiSubWindow *sub : s.mum->mdiArea->subWindowList())
        if (sub->widget() != Editor::existingInstance())
            icons.append(sub);
    ASSERT_EQ(icons.size(), 2);
    // Cascaded first: a child activated while the active one is maximised is maximised too.
    choose(Editor::existingInstance(), QStringLiteral("mnuWindowCascade_0"));
    for (QMdiSubWindow *sub : icons)
        sub->showMinimized();
    ASSERT_TRUE(icons[0]->isMinimized() && icons[1]->isMinimized());
    icons[0]->move(150, 60);
    const QRect editorBefore = Editor::existingInstance()->parentWidget()->geometry();

    choose(Editor::existingInstance(), QStringLiteral("mnuWindowCascade_3"));
    const QRect area = s.mum->mdiArea->viewport()->rect();
    const QRect first = icons[0]->geometry(), second = icons[1]->geometry();
    EXPECT_TRUE(icons[0]->isMinimized() && icons[1]->isMinimized());
    EXPECT_EQ(first.size(), second.size());
    EXPECT_EQ(first.bottom(), area.bottom());
    EXPECT_EQ(second.bottom(), area.bottom());
    EXPECT_EQ(first.left(), area.left());
    EXPECT_EQ(second.left(), first.right() + 1);
    // A window that is not minimised stays where it is.
    EXPECT_EQ(Editor::existingInstance()->parentWidget()->geometry(), editorBefore);

    // Icons that do not fit in one row go on in a row above it.
    const QList<QRect> rows = Mum::iconPlaces(QRect(0, 0, 300, 200), {QSize(120, 20), QSize(120, 20), QSize(120, 20)});
    EXPECT_EQ(rows, (QList<QRect>{QRect(0, 180, 120, 20), QRect(120, 180, 120, 20), QRect(0, 160, 120, 20)}));
}

namespace {
std::string rectText(const QRect &r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toStdString();
}
}

// Cascade and both tilings leave every child whole inside the frame's area and at a size to work
// in, whether the active child was maximised before or not, and whichever child is brought forward
// afterwards; cascaded children are all the same size, each one a title bar lower and further right
// than the one before, the active one in front.
TEST(MumWindowMenu, ArrangedChildrenAreInsideTheAreaAndFarLargerThanTheirTitleBars)
{
    const char *const children[] = {"mnuAppsTemplate", "mnuAppsImageViewer"};
    // The items of the Window menu on the menu bar, which belongs to the active child.
    const auto windowMenuItem = [](Mum *mum, int index) -> QAction * {
        for (QAction *menu : mum->menus()->actions())
            if (menu->text() == QLatin1String("&Window") && menu->menu())
                return menu->menu()->actions().value(index);
        return nullptr;
    };
    for (int count = 1; count <= 3; ++count) {
        StartedMum s("[FileLocations]\r\nFirstTimeUsed=0\r\nShowTips=0\r\n");
        ASSERT_TRUE(s.start());
        for (int i = 0; i + 1 < count; ++i)
            choose(Editor::existingInstance(), QString::fromLatin1(children[i]));
        QMdiArea *area = s.mum->mdiArea;
        const QList<QMdiSubWindow *> subs = area->subWindowList();
        ASSERT_EQ(subs.size(), count);
        // The Editor active, or the child opened last: the main window's toolbar, above the area,
        // shows only while the Editor is active.
        const QList<QMdiSubWindow *> actives = count > 1 ? QList{subs.first(), subs.last()} : QList{subs.first()};
        for (QMdiSubWindow *active : actives)
            for (bool maximised : {true, false})
                for (int command = 0; command < 3; ++command) {
                    SCOPED_TRACE(QStringLiteral("%1 children, %2 active, maximised %3, item %4")
                                     .arg(count)
                                     .arg(active->windowTitle())
                                     .arg(maximised)
                                     .arg(command)
                                     .toStdString());
                    area->setActiveSubWindow(active);
                    if (maximised)
                        active->showMaximized();
                    else
                        for (QMdiSubWindow *sub : subs)
                            sub->showNormal();
                    ASSERT_EQ(active->isMaximized(), maximised);
                    QApplication::processEvents();

                    QAction *item = windowMenuItem(s.mum, command);
                    ASSERT_NE(item, nullptr);
                    item->trigger();
                    QApplication::processEvents();
                    const QRect inside = area->viewport()->rect();
                    for (QMdiSubWindow *sub : subs) {
                        EXPECT_FALSE(sub->isMaximized());
                        // The title bar and the frame's top edge: where the child's own content starts.
                        const int titleBar = sub->widget()->y();
                        EXPECT_GT(titleBar, 0);
                        EXPECT_GE(sub->height(), 5 * titleBar) << rectText(sub->geometry());
                        EXPECT_GE(sub->width(), 10 * titleBar) << rectText(sub->geometry());
                    }
                    if (command == 0) {
                        EXPECT_EQ(area->subWindowList(QMdiArea::StackingOrder).last(), active);
                        QList<QMdiSubWindow *> byTop = subs;
                        std::sort(byTop.begin(), byTop.end(), [](auto *a, auto *b) { return a->y() < b->y(); });
                        for (qsizetype i = 0; i < byTop.size(); ++i) {
                            EXPECT_EQ(byTop[i]->size(), byTop[0]->size());
                            EXPECT_GE(byTop[i]->width(), inside.width() * 2 / 3);
                            EXPECT_GE(byTop[i]->height(), inside.height() * 2 / 3);
                            if (i > 0) {
                                const int step = byTop[i - 1]->widget()->y();
                                EXPECT_EQ(byTop[i]->pos(), byTop[i - 1]->pos() + QPoint(step, step));
                            }
                        }
                    }
                    // Whichever child is brought forward (as from the Window menu's list), every
                    // child stays whole inside the area.
                    for (QMdiSubWindow *forward : subs) {
                        area->setActiveSubWindow(forward);
                        QApplication::processEvents(); // the toolbar shown or hidden takes its room
                        const QRect now = area->viewport()->rect();
                        for (QMdiSubWindow *sub : subs)
                            EXPECT_TRUE(now.contains(sub->geometry()))
                                << rectText(sub->geometry()) << " in " << rectText(now) << " with "
                                << forward->windowTitle().toStdString() << " in front";
                    }
                }
    }
    // Many windows: the steps start again at the top left before a window would get smaller than
    // two thirds of the area.
    const QList<QRect> many = Mum::cascadePlaces(QRect(0, 0, 900, 600), 12, 30);
    ASSERT_EQ(many.size(), 12);
    EXPECT_EQ(many[0], QRect(0, 0, 720, 420));
    EXPECT_EQ(many[6], QRect(180, 180, 720, 420));
    EXPECT_EQ(many[7], many[0]);
}

// The real program, as separate processes.
TEST(MumProcess, SecondCopyShowsTheMessageAndLeavesTheSettingsAlone)
{
    TempProgramFolder folder;
    const QString program = QStringLiteral(ZARN_PROGRAM_DIR "/zarn");
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("ZARN_HOME"), folder.path());
    env.insert(QStringLiteral("ZARN_DIALOGS"), QStringLiteral("stderr"));

    QProcess first;
    first.setProcessEnvironment(env);
    first.start(program, {});
    ASSERT_TRUE(first.waitForStarted(10000));
    QByteArray firstErr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            first.waitForReadyRead(100);
            firstErr += first.readAllStandardError();
            return firstErr.contains("message|Zarn initialising ...|Hi there buddy!");
        },
        30000))
        << firstErr.constData();
    EXPECT_TRUE(QFileInfo(folder.file(QStringLiteral("Backup"))).isDir());
    EXPECT_TRUE(QFileInfo(folder.file(QStringLiteral("Rtf"))).isDir());
    // The first run goes on writing the option set after its welcome: Preferences, closed unseen
    // here, stores it with the first start done. Once it is there the first copy is stopped where
    // it stands (keeping its lock), so that only the second copy could change the file afterwards,
    // however slowly either runs.
    QByteArray ini;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            ini = readBytes(folder.iniPath());
            return ini.contains("FirstTimeUsed= 0") && ini.contains("MacroFrameWidth= 185");
        },
        30000))
        << ini.constData();
    // Stopped outside a write: not holding the settings file's lock, which a write of the second
    // copy would wait for in vain.
    const pid_t pid = pid_t(first.processId());
    const auto isStopped = [pid] {
        const QByteArray stat = readBytes(QStringLiteral("/proc/%1/stat").arg(pid));
        return stat.mid(stat.lastIndexOf(')') + 2, 1) == "T";
    };
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            ::kill(pid, SIGSTOP);
            if (!QTest::qWaitFor(isStopped, 10000))
                return false;
            if (!QFileInfo::exists(folder.iniPath() + QStringLiteral(".lock")))
                return true;
            ::kill(pid, SIGCONT);
            return false;
        },
        30000));
    ini = readBytes(folder.iniPath());

    QProcess second;
    second.setProcessEnvironment(env);
    second.start(program, {});
    ASSERT_TRUE(second.waitForFinished(30000));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_TRUE(second.readAllStandardError().contains(("message|Exiting now ...|" + kSecondCopy).toUtf8()));
    EXPECT_EQ(readBytes(folder.iniPath()), ini);

    first.kill(); // ends a stopped process too
    first.waitForFinished(10000);
}

#include "MumTest.moc"
