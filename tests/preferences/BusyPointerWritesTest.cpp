// Preferences' writes of Zarn.ini, which take seconds at a long games list: each runs under the busy
// pointer with the window painted as the user left it (the OK being pressed shown pressed), and a
// message asked meanwhile shows the normal pointer.
#include "PreferencesTestSupport.h"

#include "platform/widgets/QtDialogs.h"

#include <QCursor>
#include <QFile>
#include <QGuiApplication>
#include <QMessageBox>
#include <QTimer>

#include <optional>

using namespace prefs_test;

namespace {
// The override pointer now; none when nothing overrides the windows' own.
std::optional<Qt::CursorShape> overridePointer()
{
    if (const QCursor *c = QGuiApplication::overrideCursor())
        return c->shape();
    return std::nullopt;
}

// What the user sees as a write of the settings file begins.
struct SeenAtSettingsWrite {
    std::optional<Qt::CursorShape> pointer;
    bool paintedSinceTheAct = false; // the window painted since the focus left a box or OK was let go
    bool leavingForOk = false;       // the write of a box that OK took the focus from
    bool okShownPressed = false;     // OK's last paint showed it pressed
};

// Watches the window's paints and the writes of the settings file while it lives.
class SettingsWriteWatch : public QObject {
public:
    explicit SettingsWriteWatch(Preferences *p) : m_p(p)
    {
        qApp->installEventFilter(this);
        Settings::watchWrites([this] {
            m_seen.append({overridePointer(), m_painted, m_focusLeft && QApplication::focusWidget() == m_p->Command3,
                           m_okPaintedDown});
        });
    }
    ~SettingsWriteWatch() override
    {
        Settings::watchWrites({});
        qApp->removeEventFilter(this);
    }
    const QList<SeenAtSettingsWrite> &seen() const { return m_seen; }

    bool eventFilter(QObject *o, QEvent *e) override
    {
        auto *w = qobject_cast<QWidget *>(o);
        if (!w || w->window() != m_p)
            return false;
        if ((e->type() == QEvent::FocusOut && qobject_cast<QLineEdit *>(w))
            || (e->type() == QEvent::MouseButtonRelease && w == m_p->Command3)) {
            m_painted = false;
            m_focusLeft = e->type() == QEvent::FocusOut;
        } else if (e->type() == QEvent::Paint) {
            m_painted = true;
            if (w == m_p->Command3)
                m_okPaintedDown = m_p->Command3->isDown();
        }
        return false;
    }

private:
    Preferences *m_p;
    bool m_painted = false;
    bool m_focusLeft = false;
    bool m_okPaintedDown = false;
    QList<SeenAtSettingsWrite> m_seen;
};

void clickWithMouse(QWidget *w)
{
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
}
} // namespace

// A games box left (by Tab, by a click on the other box, by a click on OK) writes [Games]; OK
// writes the rest. Every one of those writes runs under the busy pointer with the window painted
// since the act, OK shown pressed while it is being clicked; afterwards the pointer is the normal
// one and the edit is in the file.
TEST(PreferencesBusyPointer, TheWritesOfTheGamesBoxesAndOfOkShowTheBusyPointerOverThePaintedWindow)
{
    enum class Leave { Tab, ClickTheOtherBox, ClickOk };
    struct Case {
        const char *what;
        QLineEdit *Preferences::*box;
        Leave leave;
        QByteArray stored;
    };
    const Case cases[] = {
        {"name, Tab", &Preferences::Text12, Leave::Tab, "GameName1=Falcon 4xyz\r\n"},
        {"program, a click on the name", &Preferences::Text11, Leave::ClickTheOtherBox,
         "GamePath1=/games/Falcon/Falcon4 -windowxyz\r\n"},
        {"name, a click on OK", &Preferences::Text12, Leave::ClickOk, "GameName1=Falcon 4xyz\r\n"},
        {"program, a click on OK", &Preferences::Text11, Leave::ClickOk, "GamePath1=/games/Falcon/Falcon4 -windowxyz\r\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        PrefsEditor t;
        QList<SeenAtSettingsWrite> seen;
        t.run(
            5,
            [&](Preferences *p) {
                showActive(p);
                QLineEdit *box = p->*c.box;
                box->setFocus();
                QTest::keyClick(box, Qt::Key_End);
                QTest::keyClicks(box, QStringLiteral("xyz"));
                const SettingsWriteWatch watch(p);
                if (c.leave == Leave::Tab)
                    QTest::keyClick(box, Qt::Key_Tab);
                else if (c.leave == Leave::ClickTheOtherBox)
                    clickWithMouse(box == p->Text12 ? p->Text11 : p->Text12);
                EXPECT_EQ(box->hasFocus(), c.leave == Leave::ClickOk);
                clickWithMouse(p->Command3);
                EXPECT_TRUE(p->isUnloaded());
                seen = watch.seen();
            },
            false);
        ASSERT_GE(seen.size(), 2);
        qsizetype leavingForOk = 0;
        for (qsizetype i = 0; i < seen.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(seen[i].pointer, Qt::WaitCursor);
            EXPECT_TRUE(seen[i].paintedSinceTheAct);
            if (seen[i].leavingForOk) {
                ++leavingForOk;
                EXPECT_TRUE(seen[i].okShownPressed);
            }
        }
        // Every case ends with a click on OK out of a games box.
        EXPECT_EQ(leavingForOk, 1);
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
        EXPECT_TRUE(section(t.ini(), "Games").contains(c.stored)) << str(section(t.ini(), "Games"));
    }
}

namespace {
// The real message boxes, while Preferences runs by the script of the dialogs under them.
class RealMessageBoxes : public ScriptedDialogs {
public:
    explicit RealMessageBoxes(ScriptedDialogs &windows) : m_windows(windows) {}
    MsgResult message(QWidget *parent, const QString &text, MsgButtons buttons, MsgIcon icon, const QString &title,
                      int defaultButton) override
    {
        ScriptedDialogs::message(parent, text, buttons, icon, title, defaultButton);
        return m_real.message(parent, text, buttons, icon, title, defaultButton);
    }
    int execModal(QDialog *dialog) override { return m_windows.execModal(dialog); }

private:
    ScriptedDialogs &m_windows;
    QtDialogs m_real;
};

// Answers every message box shown while it lives with its first button, noting the pointer over it.
class MessageBoxAnswerer {
public:
    MessageBoxAnswerer()
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            for (QWidget *w : QApplication::topLevelWidgets()) {
                auto *box = qobject_cast<QMessageBox *>(w);
                if (!box || !box->isVisible() || box->buttons().isEmpty())
                    continue;
                pointers << overridePointer();
                box->buttons().constFirst()->click();
            }
        });
        m_timer.start(10);
    }
    QList<std::optional<Qt::CursorShape>> pointers;

private:
    QTimer m_timer;
};
} // namespace

// Zarn.ini cannot be written (a folder stands in its place): the write made as a games box is left,
// or as OK is clicked, runs under the busy pointer, and the message that tells the failure shows the
// normal pointer; once it is answered and the write is over, nothing overrides the pointer.
TEST(PreferencesBusyPointer, TheMessageOfAFailedWriteShowsTheNormalPointer)
{
    enum class Act { LeaveTheNameBox, ClickOk };
    for (const Act act : {Act::LeaveTheNameBox, Act::ClickOk}) {
        SCOPED_TRACE(act == Act::ClickOk ? "OK" : "the name box left");
        PrefsEditor t;
        RealMessageBoxes dialogs(t.dialogs);
        MessageBoxAnswerer answerer;
        QList<SeenAtSettingsWrite> seen;
        t.run(
            act == Act::ClickOk ? 0 : 5,
            [&](Preferences *p) {
                showActive(p);
                ASSERT_TRUE(QFile::remove(t.folder.iniPath()));
                ASSERT_TRUE(QDir().mkdir(t.folder.iniPath()));
                const SettingsWriteWatch watch(p);
                if (act == Act::LeaveTheNameBox) {
                    p->Text12->setFocus();
                    QTest::keyClicks(p->Text12, QStringLiteral("xyz"));
                    QTest::keyClick(p->Text12, Qt::Key_Tab);
                    EXPECT_FALSE(p->isUnloaded());
                } else {
                    clickWithMouse(p->Command3);
                    EXPECT_TRUE(p->isUnloaded());
                }
                seen = watch.seen();
            },
            act == Act::LeaveTheNameBox);
        ASSERT_FALSE(seen.isEmpty());
        EXPECT_EQ(seen[0].pointer, Qt::WaitCursor);
        ASSERT_EQ(dialogs.messages().size(), 1) << dialogs.messages().join(u'|').toStdString();
        EXPECT_TRUE(dialogs.messages()[0].contains(QStringLiteral("couldn't save its settings")));
        ASSERT_EQ(answerer.pointers.size(), 1);
        EXPECT_EQ(answerer.pointers[0].value_or(Qt::ArrowCursor), Qt::ArrowCursor);
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    }
}
