// A loaded Editor with the Composer opened by F2, scripted pop-up menus, and a checked insertion:
// exact text, colours (EditorInsertSupport's letters), caret, one undo step.
#pragma once
#include "platform/ProfileFile.h"
#include "editor/EditorInsertSupport.h"

#include "app/ToolWindows.h"
#include "composer/ControllerPictures.h"
#include "composer/InsertOptions.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <functional>
#include <gtest/gtest.h>

namespace composer_test {
using namespace insert_test;

struct LoadedComposer : LoadedEditor {
    InsertOptions *c = nullptr;
    QStringList popups;        // the menus shown, by object name
    QStringList nextChoice;    // object names of the items to choose, in order ("" dismisses)

    explicit LoadedComposer(const QByteArray &extraIni = {})
    {
        if (!extraIni.isEmpty()) {
            writeBytes(folder.iniPath(), readBytes(folder.iniPath()) + extraIni);
            GetOptions();
        }
        ToolWindows::setFactory(ToolId::Composer, [] { return new InsertOptions; });
        open();
        // The option set the opening stores goes to disk behind it; the tests read and edit the file
        // by hand, as a user would a moment later.
        ProfileFile::finishLaterWrites();
    }
    ~LoadedComposer()
    {
        delete InsertOptions::existingInstance();
        ToolWindows::setFactory(ToolId::Composer, {});
        // Hidden before it is deleted, so its child windows are not hidden by a half-destroyed
        // main window (which would still hear of their activation).
        if (Mum *mum = Mum::existingInstance())
            mum->hide();
    }

    void open()
    {
        ed->mnuShowInsertWindow_Click();
        c = InsertOptions::existingInstance();
        ASSERT_NE(c, nullptr);
        c->popupRunner = [this](QMenu *menu) {
            popups << menu->objectName();
            const QString choice = nextChoice.isEmpty() ? QString() : nextChoice.takeFirst();
            if (choice.isEmpty())
                return;
            auto *item = menu->findChild<QAction *>(choice);
            ASSERT_NE(item, nullptr) << qPrintable(choice);
            ASSERT_TRUE(item->isVisible()) << qPrintable(choice);
            item->trigger();
        };
    }

    // The visible items of a pop-up menu, by caption.
    static QStringList visibleItems(QMenu *menu)
    {
        QStringList out;
        for (QAction *a : menu->actions())
            if (a->isVisible())
                out << (a->isSeparator() ? QStringLiteral("-") : a->text());
        return out;
    }
};

struct Expect {
    QString text;
    QString colours;
    qsizetype caret = -1; // -1: at the end of the new text
};

// Puts `before` in the joystick file with its remembered caret at `caret` (-1 the end), runs the
// action, and checks the document and that the change is one undo step (undone afterwards).
inline void checkJoystickInsertion(LoadedComposer &e, const QString &before, qsizetype caret,
                                   const std::function<void()> &action, const Expect &expected, const char *what)
{
    e.setJoystick(before);
    RichTextBox *box = e.ed->JoystickText;
    const qsizetype at = caret < 0 ? before.size() : caret;
    box->setSelStart(at);
    app().JoystickFile.insertionPoint = at;
    const qsizetype entries = e.ed->JoystickUndo.count();
    action();
    EXPECT_EQ(box->Text(), expected.text) << what;
    EXPECT_EQ(colours(box), expected.colours) << what;
    EXPECT_EQ(box->SelStart(), expected.caret < 0 ? expected.text.size() : expected.caret) << what;
    EXPECT_EQ(app().JoystickFile.insertionPoint, box->SelStart()) << what;
    if (expected.text != before) {
        EXPECT_EQ(app().JoystickFile.state, FileState::Changed) << what;
        EXPECT_EQ(e.ed->JoystickUndo.count(), entries + 1) << what;
        e.ed->mnuEditUndo_Click();
        EXPECT_EQ(box->Text(), before) << what;
    } else {
        EXPECT_EQ(app().JoystickFile.state, FileState::Saved) << what;
        EXPECT_EQ(e.ed->JoystickUndo.count(), entries) << what;
    }
}

}
