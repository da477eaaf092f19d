// A page of the Composer on its own in a dialog of its own (no Composer window), beside a loaded
// Editor, for the page tests.
#pragma once
#include "composer/ComposerPages.h"
#include "editor/EditorInsertSupport.h"
#include "frame/Mum.h"

#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <functional>
#include <gtest/gtest.h>

namespace pages_test {
using namespace insert_test;

// The loaded Editor of the insertion tests. Its main window is taken down without telling it of
// the sub-window activations on the way: with a dialog of the tests' own shown beside it, the main
// window's teardown otherwise delivers one to itself after its destructor ran (not under test here).
struct PagesEditor : LoadedEditor {
    ~PagesEditor()
    {
        if (Mum *mum = Mum::existingInstance())
            for (QMdiArea *area : mum->findChildren<QMdiArea *>())
                QObject::disconnect(area, nullptr, mum, nullptr);
    }
};

// The pages live in a dialog, as in the Composer, so that Enter presses the default button.
struct PageHost {
    QDialog dialog;
    QWidget *page = nullptr;
    explicit PageHost(int tab)
    {
        auto *layout = new QVBoxLayout(&dialog);
        page = tab == 0 ? ComposerPages::createMacroList(nullptr, &dialog) : ComposerPages::create(tab, nullptr, &dialog);
        layout->addWidget(page);
        dialog.show();
    }
    template <typename T = QWidget>
    T *child(const QString &name) const
    {
        T *w = dialog.findChild<T *>(name);
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }
    QLineEdit *box(const QString &name) const { return child<QLineEdit>(name); }
    QPushButton *button(const QString &name) const { return child<QPushButton>(name); }
    void type(const QString &name, const QString &text) const { box(name)->setText(text); }
    void click(const QString &name) const { button(name)->click(); }
    QPushButton *defaultButton() const
    {
        for (QPushButton *b : dialog.findChildren<QPushButton *>())
            if (b->isDefault())
                return b;
        return nullptr;
    }
};

// The text, colours and caret of the joystick file after an action, and that the action was one
// program-made undo step that takes the text back.
struct Expect {
    QString text;
    QString colours;
};
inline void checkJoystickInsertion(LoadedEditor &e, const QString &before, qsizetype caret, qsizetype selLength,
                                   const std::function<void()> &action, const Expect &expected, const std::string &what)
{
    e.setJoystick(before);
    RichTextBox *box = e.ed->JoystickText;
    box->setSelection(caret, selLength);
    const qsizetype entries = e.ed->JoystickUndo.count();
    action();
    EXPECT_EQ(box->Text(), expected.text) << what;
    EXPECT_EQ(colours(box), expected.colours) << what;
    EXPECT_EQ(app().JoystickFile.state, FileState::Changed) << what;
    EXPECT_EQ(e.ed->JoystickUndo.count(), entries + 1) << what;
    e.ed->mnuEditUndo_Click();
    EXPECT_EQ(box->Text(), before) << what;
}
}
