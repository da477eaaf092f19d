// A long open paints its progress bar from within the open, and input made meanwhile waits until it
// ends: the open through File > Open of a pair large enough to take long, colouring on.
#include "editor/Editor.h"

#include "TestSupport.h"
#include "frame/Mum.h"
#include "settings/Settings.h"
#include "platform/Dialogs.h"
#include "platform/widgets/RichTextBox.h"
#include "app/AppState.h"

#include <QDir>
#include <QKeyEvent>
#include <QProgressBar>
#include <QTest>
#include <algorithm>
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
