/*
 * Builds a modal dialog that stays on top. It shows the current joystick and macro file paths and
 * takes one line of text as the name to add to the favourites. The constructor clears
 * app().dialogs.FavNameToAdd, and only OK with a non-empty box fills it, so Cancel, the close box
 * or an empty name all leave it empty. open() seeds the box from the request, runs the modal loop
 * and then releases the window. unload() ends a showing dialog through reject(), and Esc is
 * swallowed.
 */
#include "preferences/EnterFavouritename.h"
#include "frame/ToolDialog.h"

#include "app/AppState.h"
#include "platform/Dialogs.h"
#include "preferences/rules/PreferencesRules.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

EnterFavouritename::EnterFavouritename(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("EnterFavouritename"));
    setWindowTitle(QStringLiteral("Enter a name to add to favourites"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                   | Qt::WindowStaysOnTopHint);
    setModal(true);

    Text1 = new QLineEdit;
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setToolTip(QStringLiteral("This is what will appear in the favourites menu"));
    Text1->setMinimumWidth(260);
    // Plain text format keeps a path holding markup characters from being rendered as rich text.
    const auto label = [](const QString &name, const QString &text) {
        auto *l = new QLabel(text);
        l->setObjectName(name);
        l->setTextFormat(Qt::PlainText);
        return l;
    };
    JoystickFileLabel = label(QStringLiteral("JoystickFileLabel"), QString());
    MacroFileLabel = label(QStringLiteral("MacroFileLabel"), QString());
    Command2 = makeCancelButton(nullptr, QStringLiteral("Command2"));
    Command1 = makeOkButton(nullptr, QStringLiteral("Command1"));

    auto *grid = new QGridLayout;
    grid->addWidget(label(QString(), QStringLiteral("Enter a name")), 0, 0);
    grid->addWidget(Text1, 0, 1);
    grid->addWidget(label(QString(), QStringLiteral("Joystick file:")), 1, 0);
    grid->addWidget(JoystickFileLabel, 1, 1);
    grid->addWidget(label(QString(), QStringLiteral("Macro file:")), 2, 0);
    grid->addWidget(MacroFileLabel, 2, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Command2);
    buttons->addWidget(Command1);
    auto *v = new QVBoxLayout(this);
    v->addLayout(grid);
    v->addLayout(buttons);
    // The dialog takes the layout's size hint and cannot be resized, so a long file path widens
    // the whole window.
    v->setSizeConstraint(QLayout::SetFixedSize);

    // setText() emits textChanged again with the cleaned text; that text equals its own clean
    // form, so the second round stops.
    connect(Text1, &QLineEdit::textChanged, this, [this](const QString &text) {
        const QString clean = PrefsRules::withoutLineBreaks(text);
        if (clean != text)
            Text1->setText(clean);
    });
    connect(Command1, &QPushButton::clicked, this, &EnterFavouritename::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);

    // The result is empty unless OK sets it.
    app().dialogs.FavNameToAdd.clear();
    // Filled from app() at construction, so the labels show the files current when the dialog was
    // created and are not refreshed later.
    JoystickFileLabel->setText(app().JoystickFile.path);
    MacroFileLabel->setText(app().MacroFile.path);
}

void EnterFavouritename::open(const ToolRequest &request)
{
    // A request without text leaves the box empty.
    Text1->setText(request.text.value_or(QString()));
    // Selected so that typing replaces the proposed name at once.
    Text1->selectAll();
    Text1->setFocus();
    Dialogs::instance().execModal(this);
    ToolWindows::release(this);
}

void EnterFavouritename::unload()
{
    if (!isVisible())
        return;
    ToolWindows::forget(this); // open() releases it when the modal run returns
    reject();
}

void EnterFavouritename::Command1_Click()
{
    // An empty box with OK still accepts, leaving the result cleared by the constructor, which
    // means nothing is added.
    if (!Text1->text().isEmpty())
        app().dialogs.FavNameToAdd = Text1->text();
    accept();
}

void EnterFavouritename::keyPressEvent(QKeyEvent *event)
{
    // No button answers Esc.
    if (event->key() == Qt::Key_Escape) {
        // Accepting the event without calling the base class keeps QDialog's own Esc handling,
        // which would reject, from running.
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void EnterFavouritename::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Focus and selection are set again once the window is shown, because those made in open()
    // come before the dialog appears.
    Text1->setFocus();
    Text1->selectAll();
}
