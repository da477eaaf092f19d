// A long open paints its progress bar from within the open, and input made meanwhile waits until it
// ends: the open through File > Open of a pair large enough to take long, colouring on.
#include "editor/Editor.h"
#include "editor/ColouringAhead.h"
#include "editor/OpenProgress.h"

#include "TestSupport.h"
#include "frame/Mum.h"
#include "settings/Settings.h"
#include "platform/Dialogs.h"
#include "platform/widgets/RichTextBox.h"
#include "app/AppState.h"

#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QProgressBar>
#include <QTest>
#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <sys/stat.h>
#include <gtest/gtest.h>

namespace {

// A joystick file of about `size` bytes naming its macro file, and that macro file.
QByteArray longJoystickFile(qsizetype size)
{
    QByteArray out = "MDEF long\r\n";
    while (out.size() < size)
        out += "BTN S1 /P Fire /R ENT\r\nRem a note\r\n";
    return out;
}

// The Editor in a program folder of its own, colouring on open, its main window shown.
struct ShownEditor {
    TempProgramFolder folder;
    ScriptedDialogs dialogs;
    QString docs = folder.file(QStringLiteral("docs/"));
    Editor *ed = nullptr;
    Mum *mum = nullptr;

    explicit ShownEditor(const QByteArray &colours = {})
    {
        resetApp();
        QDir().mkpath(docs);
        writeBytes(folder.iniPath(), "[FileLocations]\r\nFirstTimeUsed=0\r\nJoyName=0\r\nJoystickExtension=f22\r\n"
                                     "MacroExtension=m22\r\nProgramFilesPath=" + docs.toUtf8()
                                         + "\r\n[Colours]\r\nApplyColoursOnFileOpen=1" + colours + "\r\n");
        app().paths.IniFilePath = folder.iniPath();
        app().paths.RtfPath = folder.file(QStringLiteral("Rtf/"));
        app().paths.BackupPath = folder.file(QStringLiteral("Backup/"));
        GetOptions();
        ed = Editor::instance();
        ed->Form_Load();
        mum = Mum::instance();
        mum->show();
    }
    ~ShownEditor()
    {
        delete Mum::existingInstance();
        delete Editor::existingInstance();
        resetApp();
    }
};

// What the progress bar showed while it was painted, and what the open let through meanwhile.
struct BarWatch : QObject {
    QProgressBar *bar;
    bool opening = false;
    QList<int> paintedValues; // the bar's value at each paint made during the open
    int keysSeenDuringOpen = 0;
    QWidget *keyTarget = nullptr;

    explicit BarWatch(QProgressBar *b, QWidget *target) : bar(b), keyTarget(target)
    {
        bar->installEventFilter(this);
        keyTarget->installEventFilter(this);
    }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == bar && event->type() == QEvent::Paint && opening) {
            paintedValues.append(bar->value());
            // A key typed while the bar shows the open going on: it must wait for the open's end.
            if (paintedValues.size() == 1) {
                QCoreApplication::postEvent(keyTarget, new QKeyEvent(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x")));
                QCoreApplication::postEvent(keyTarget, new QKeyEvent(QEvent::KeyRelease, Qt::Key_X, Qt::NoModifier, QStringLiteral("x")));
            }
        }
        if (watched == keyTarget && event->type() == QEvent::KeyPress && opening)
            ++keysSeenDuringOpen;
        return false;
    }
};

TEST(OpenProgressTest, LongPairOpenPaintsItsBarAsItGoesAndInputWaitsForItsEnd)
{
    ShownEditor shown("\r\nBTNColour=255");
    ASSERT_TRUE(QTest::qWaitForWindowExposed(shown.mum));
    ScriptedDialogs &dialogs = shown.dialogs;
    const QString &docs = shown.docs;
    Editor *ed = shown.ed;
    Mum *mum = shown.mum;

    const QByteArray joystick = longJoystickFile(1536 * 1024);
    writeBytes(docs + "long.f22", joystick);
    writeBytes(docs + "long.m22", "Fire=a b c\r\n");
    BarWatch watch(mum->ProgressBar1, ed->JoystickText);

    watch.opening = true;
    dialogs.answer(docs + "long.f22");
    ed->mnuFileOpen_Click();
    const QString shownAtEnd = ed->JoystickText->Text();
    watch.opening = false;

    // Painted more than once while the text went in, its value moving on.
    ASSERT_GE(watch.paintedValues.size(), 2);
    EXPECT_GT(*std::max_element(watch.paintedValues.begin(), watch.paintedValues.end()), watch.paintedValues.first());
    EXPECT_FALSE(mum->ProgressBar1->isVisible()); // hidden once the open is done
    // Nothing typed reached the document during the open: it holds the file as read.
    EXPECT_EQ(watch.keysSeenDuringOpen, 0);
    EXPECT_EQ(shownAtEnd.toLatin1(), joystick);
    // The widget took the text whole, piece by piece, and shows it in the value's colours.
    EXPECT_EQ(ed->JoystickText->readDocument(), ed->JoystickText->styledText());
    EXPECT_EQ(app().JoystickFile.title, QStringLiteral("long.f22"));
    EXPECT_EQ(app().MacroFile.title, QStringLiteral("long.m22"));
    EXPECT_EQ(app().JoystickFile.state, FileState::Saved);

    // The key then goes to the opened document, as typed after the open.
    QCoreApplication::sendPostedEvents(ed->JoystickText);
    ASSERT_TRUE(ed->JoystickText->Text().startsWith(u'x'));
    EXPECT_EQ(ed->JoystickText->Text().mid(1).toLatin1(), joystick);

}

} // namespace

namespace {
struct PaintCounter : QObject {
    int paints = 0;
    bool eventFilter(QObject *, QEvent *event) override
    {
        paints += event->type() == QEvent::Paint;
        return false;
    }
};
}

TEST(OpenProgressTest, PairOpenRepaintsWhatItChangedNotTheWholeWindow)
{
    TempProgramFolder folder;
    ScriptedDialogs dialogs;
    resetApp();
    const QString docs = folder.file(QStringLiteral("docs/"));
    QDir().mkpath(docs);
    writeBytes(folder.iniPath(), "[FileLocations]\r\nFirstTimeUsed=0\r\nJoyName=0\r\nJoystickExtension=f22\r\n"
                                 "MacroExtension=m22\r\nProgramFilesPath=" + docs.toUtf8()
                                     + "\r\n[Colours]\r\nApplyColoursOnFileOpen=1\r\n");
    app().paths.IniFilePath = folder.iniPath();
    app().paths.RtfPath = folder.file(QStringLiteral("Rtf/"));
    app().paths.BackupPath = folder.file(QStringLiteral("Backup/"));
    GetOptions();
    Editor *ed = Editor::instance();
    ed->Form_Load();
    Mum *mum = Mum::instance();
    mum->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(mum));
    writeBytes(docs + "pair.f22", "MDEF pair\r\nBTN S1 /P Fire\r\n");
    writeBytes(docs + "pair.m22", "Fire=a b c\r\nLand=l\r\n");
    // The macro frame shown once before, as after an earlier open: this open changes no layout.
    dialogs.answer(docs + "pair.f22");
    ed->mnuFileOpen_Click();
    QTest::qWait(0);
    QCoreApplication::sendPostedEvents();

    PaintCounter button, list;
    ed->Command1[0]->installEventFilter(&button);
    ed->List1[0]->viewport()->installEventFilter(&list);
    dialogs.answer(docs + "pair.f22");
    ed->mnuFileOpen_Click();
    QTRY_VERIFY(list.paints > 0); // the list it filled again is painted
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(button.paints, 0); // a button nothing changed is not
    EXPECT_EQ(ed->List1[0]->count(), 2);

}

namespace {

// A macro file of about `size` bytes: one macro among notes.
QByteArray longMacroFile(qsizetype size)
{
    QByteArray out = "Fire=a b c\r\n";
    while (out.size() < size)
        out += "notes on the keys of the stick\r\n";
    return out;
}

// What the window showed when each question was asked, and the bar's paints.
struct QuestionsSeen : ScriptedDialogs {
    struct Seen {
        QString title;
        bool barShown;
        bool openRunning;
        int paintsBefore;
    };
    QProgressBar *bar;
    PaintCounter barPaints;
    QList<Seen> seen;

    explicit QuestionsSeen(QProgressBar *b) : bar(b) { bar->installEventFilter(&barPaints); }
    MsgResult message(QWidget *parent, const QString &text, MsgButtons buttons, MsgIcon icon, const QString &title,
                      int defaultButton) override
    {
        seen.append({title, bar->isVisible(), OpenProgress::running(), barPaints.paints});
        return ScriptedDialogs::message(parent, text, buttons, icon, title, defaultButton);
    }
};

enum class OpenCommand { PairKey, JoystickKey, MacroMenu };

} // namespace

TEST(OpenProgressTest, ALongOpenAsksItsQuestionsWithoutItsBarAndShowsItAgainOnlyIfItGoesOnLoading)
{
    const struct {
        const char *why;
        OpenCommand command;
        const char *picked;
        bool settingsUnwritable;
        const char *question;
        bool barAgain; // the open goes on with a long text after the question
    } cases[] = {
        {"F8, no macro file: the open stops", OpenCommand::PairKey, "long.f22", false,
         "Couldn't find associated macro file", false},
        {"F8 on a long macro file whose joystick file is empty: nothing to analyse, the open stops",
         OpenCommand::PairKey, "big.m22", false, "You're kidding me...right?!", false},
        {"Open macro file, the recent list not written: the open goes on to its end", OpenCommand::MacroMenu,
         "big.m22", true, "Zarn", false},
        {"Ctrl+O, the recent list not written before the text goes in: the bar comes with it",
         OpenCommand::JoystickKey, "long.f22", true, "Zarn", true},
    };
    const QByteArray joystick = longJoystickFile(768 * 1024);
    const QByteArray macro = longMacroFile(768 * 1024);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        ShownEditor shown;
        Editor *ed = shown.ed;
        shown.mum->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(shown.mum));
        writeBytes(shown.docs + "long.f22", joystick);
        writeBytes(shown.docs + "big.m22", macro);
        writeBytes(shown.docs + "big.f22", "");
        if (c.settingsUnwritable) {
            QFile::remove(shown.folder.iniPath());
            ASSERT_EQ(mkfifo(QFile::encodeName(shown.folder.iniPath()).constData(), 0600), 0);
        }
        QuestionsSeen questions(shown.mum->ProgressBar1);
        questions.answer(shown.docs + c.picked);
        ed->JoystickText->setFocus();
        switch (c.command) {
        case OpenCommand::PairKey:
            QTest::keyClick(ed->JoystickText, Qt::Key_F8);
            break;
        case OpenCommand::JoystickKey:
            QTest::keyClick(ed->JoystickText, Qt::Key_O, Qt::ControlModifier);
            break;
        case OpenCommand::MacroMenu:
            ed->MnuFileMacroLoad->trigger();
            break;
        }

        ASSERT_EQ(questions.seen.size(), 1) << questions.messages().join(u'|').toStdString();
        const QuestionsSeen::Seen &asked = questions.seen.first();
        EXPECT_EQ(asked.title, QString::fromLatin1(c.question));
        EXPECT_FALSE(asked.barShown);
        EXPECT_FALSE(asked.openRunning);
        if (c.barAgain)
            EXPECT_GT(questions.barPaints.paints, asked.paintsBefore);
        else
            EXPECT_EQ(questions.barPaints.paints, asked.paintsBefore);
        EXPECT_FALSE(shown.mum->ProgressBar1->isVisible());
        EXPECT_FALSE(OpenProgress::running());
        // The long document is in whole.
        const bool joystickPicked = QByteArray(c.picked).endsWith(".f22");
        RichTextBox *box = joystickPicked ? ed->JoystickText : ed->MacroText;
        EXPECT_EQ(box->Text().toLatin1(), joystickPicked ? joystick : macro);
        EXPECT_EQ((joystickPicked ? app().JoystickFile : app().MacroFile).title, QString::fromLatin1(c.picked));
    }
}

namespace {

// Holds the colouring passes back, as a machine too busy to run them would, until let go.
struct PassesHeld {
    std::mutex lock;
    std::condition_variable change;
    bool holding = false;
    bool letGo = false;

    void hold()
    {
        std::unique_lock<std::mutex> l(lock);
        holding = true;
        // Only a guard against a fault that never lets go: the test's outcome never rests on it.
        change.wait_for(l, std::chrono::seconds(60), [this] { return letGo; });
        holding = false;
    }
    void release()
    {
        const std::lock_guard<std::mutex> l(lock);
        letGo = true;
        change.notify_all();
    }
    bool held()
    {
        const std::lock_guard<std::mutex> l(lock);
        return holding && !letGo;
    }
};

// Counts the bar's paints while `during` holds, and calls `enough` at the count given.
struct PaintsWhile : QObject {
    std::function<bool()> during;
    int wanted;
    std::function<void()> enough;
    int paints = 0;

    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && during() && ++paints == wanted)
            enough();
        return false;
    }
};

} // namespace

TEST(OpenProgressTest, TheBarIsPaintedAsTheOpensTimeGoesByWhileALongColouringRuns)
{
    PassesHeld passes; // outlives the Editor, which waits for the passes' thread
    ShownEditor shown("\r\nBTNColour=255");
    Editor *ed = shown.ed;
    shown.mum->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(shown.mum));
    const QByteArray joystick = longJoystickFile(768 * 1024);
    writeBytes(shown.docs + "slow.f22", joystick);
    writeBytes(shown.docs + "slow.m22", "Fire=a b c\r\n");

    // The colouring waits for the passes once the text is in the box.
    bool textIn = false;
    QObject watching;
    QObject::connect(ed->JoystickText, &RichTextBox::Change, &watching, [&] { textIn = true; });
    const auto colouringWaits = [&] { return textIn && passes.held(); };
    // Every look at the clock finds a quarter of a second gone. The passes are let go once the bar was
    // painted eight times while the colouring waited for them, or after half a minute of that time.
    constexpr int WantedPaints = 8;
    qint64 fakeNow = 0;
    int looksWhileWaiting = 0;
    PaintsWhile painted;
    painted.during = colouringWaits;
    painted.wanted = WantedPaints;
    painted.enough = [&] { passes.release(); };
    shown.mum->ProgressBar1->installEventFilter(&painted);
    struct Restore {
        PassesHeld &passes;
        ~Restore()
        {
            passes.release();
            OpenProgress::setClock({});
            ColouringAhead::setBeforePasses({});
        }
    } restore{passes};
    ColouringAhead::setBeforePasses([&](const QString &text) {
        if (text.size() >= OpenProgress::ShownFrom)
            passes.hold();
    });
    OpenProgress::setClock([&] {
        fakeNow += 250;
        if (colouringWaits() && ++looksWhileWaiting == 120)
            passes.release();
        return fakeNow;
    });

    shown.dialogs.answer(shown.docs + "slow.f22");
    ed->JoystickText->setFocus();
    QTest::keyClick(ed->JoystickText, Qt::Key_F8);

    EXPECT_EQ(painted.paints, WantedPaints);
    EXPECT_LT(looksWhileWaiting, 120);
    // The colouring went on to its end once let go.
    EXPECT_EQ(ed->JoystickText->Text().toLatin1(), joystick);
    const StyledText coloured = ed->JoystickText->styledText();
    EXPECT_EQ(coloured.formatAt(coloured.text().indexOf(QStringLiteral("BTN"))).colour, qRgb(255, 0, 0));
    EXPECT_EQ(app().MacroFile.title, QStringLiteral("slow.m22"));
    EXPECT_FALSE(shown.mum->ProgressBar1->isVisible());
}
