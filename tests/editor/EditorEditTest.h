// What the tests of the Editor's keys, mouse, edit commands, context menus, printing and help share:
// the loaded Editor in a shown, active main window, and helpers to drive it as a user does.
#pragma once
#include "EditorTestSupport.h"

#include "editor/Editor.h"
#include "frame/Mum.h"
#include "settings/Settings.h"
#include "platform/Dialogs.h"
#include "platform/widgets/RichTextBox.h"
#include "app/AppState.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <gtest/gtest.h>

#include <functional>

// The clipboard empty before the load and after the tests.
struct EmptiedClipboard {
    EmptiedClipboard() { QGuiApplication::clipboard()->clear(); }
    ~EmptiedClipboard() { QGuiApplication::clipboard()->clear(); }
};

// The Editor loaded inside its main window, shown and active, on a fresh program folder.
struct ShownEditor : EmptiedClipboard, EditorInProgramFolder {
    Mum *mum = nullptr;

    ShownEditor() : EditorInProgramFolder(EditorSetup{})
    {
        mum = Mum::instance();
        mum->resize(1000, 700);
        mum->show();
        mum->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(mum));
        focus(ed->JoystickText);
    }

    // Text put into a box by program, as loading a file does: it counts as no change.
    static void load(RichTextBox *box, const QString &text)
    {
        app().IsEditingByProgram = true;
        box->setText(text);
        app().IsEditingByProgram = false;
    }
    static void focus(RichTextBox *box)
    {
        box->setFocus();
        EXPECT_TRUE(QTest::qWaitFor([box] { return box->hasFocus(); }, 5000));
    }
    QString panel(int n) const { return mum->StatusBar->panelText(n); }
    bool panelEnabled(int n) const { return mum->StatusBar->panel(n)->isEnabled(); }
};

// Runs inspect on the pop-up menu that the next action opens, then closes the menu; the action
// runs while the menu is up (menus run their own loop). Returns the menu that was shown.
inline QMenu *whilePopupShown(const std::function<void()> &action, const std::function<void(QMenu *)> &inspect)
{
    QMenu *shown = nullptr;
    std::function<void()> poll;
    poll = [&] {
        if (auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())) {
            shown = menu;
            inspect(menu);
            menu->close();
            return;
        }
        QTimer::singleShot(10, poll);
    };
    QTimer::singleShot(0, poll);
    action();
    EXPECT_TRUE(QTest::qWaitFor([&] { return shown != nullptr && !QApplication::activePopupWidget(); }, 5000));
    return shown;
}

// Catches the pages the desktop would open.
class OpenedUrls : public QObject {
    Q_OBJECT
public:
    OpenedUrls()
    {
        for (const char *scheme : {"file", "http", "https"})
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), this, "open");
    }
    ~OpenedUrls() override
    {
        for (const char *scheme : {"file", "http", "https"})
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    }
    QList<QUrl> urls;
public slots:
    void open(const QUrl &url) { urls.append(url); }
};

// The shipped help pages copied into the program folder.
inline void installHelp(const TempProgramFolder &folder)
{
    const QDir source(QStringLiteral(ZARN_SOURCE_DIR "/resources/help"));
    QDir().mkpath(folder.file(QStringLiteral("help")));
    for (const QString &name : source.entryList(QDir::Files))
        QFile::copy(source.filePath(name), folder.file(QStringLiteral("help/") + name));
}
