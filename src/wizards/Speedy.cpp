/*
 * Builds Speedy, a single window offering the macro wizard's tools without its pages: a Toolbox
 * tab for new, save, title and update, a Macro heading tab with the heading button and list, and a
 * Create macro tab holding the shared MacroEntryPanel, plus an OK button that closes it. Every
 * button click becomes an index into Command1_Click's table, which runs the matching MacroCommand
 * with the entry panel. The slots mean different commands than in MacroWizard: here 1 makes a new
 * macro file and 6, the panel's Tarvo request, runs RawCodes. While visible, Tarvo's key text is
 * mirrored into the keys box, registered in the constructor and removed in the destructor.
 */
#include "wizards/Speedy.h"

#include "app/AppState.h"
#include "editor/Editor.h"
#include "keytools/rules/TarvoMirror.h"
#include "wizards/MacroEntryPanel.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>

#include <iterator>
#include <optional>

Speedy::Speedy()
{
    setObjectName(QStringLiteral("Speedy"));
    setWindowTitle(QStringLiteral("Speedy - for fast macro files"));
    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    SSTab1->setUsesScrollButtons(false); // the window is as wide as its three tabs

    // Stores the button in Command1 at index and connects its click to Command1_Click with that
    // index, so the slot number also selects the command.
    const auto button = [&](int index, const char *tooltip, QStyle::StandardPixmap icon, QWidget *parent) {
        Command1[index] = makePictureButton(parent, QStringLiteral("Command1_%1").arg(index),
                                            QString::fromLatin1(tooltip), icon);
        connect(Command1[index], &QPushButton::clicked, this, [this, index] { Command1_Click(index); });
        return Command1[index];
    };

    auto *toolbox = new QWidget(SSTab1);
    auto *grid = new QGridLayout(toolbox);
    grid->addWidget(paragraph(toolbox, QStringLiteral("Create new macro file")), 0, 0);
    grid->addWidget(button(1, "New macro file please", QStyle::SP_FileIcon, toolbox), 0, 1);
    grid->addWidget(paragraph(toolbox, QStringLiteral("Save macro file")), 1, 0);
    grid->addWidget(button(7, "Save the macro file I've just created", QStyle::SP_DialogSaveButton, toolbox), 1, 1);
    grid->addWidget(paragraph(toolbox, QStringLiteral("Insert a title ")), 2, 0);
    grid->addWidget(button(2, "Insert a title please", QStyle::SP_FileDialogDetailedView, toolbox), 2, 1);
    auto *line = new QFrame(toolbox);
    line->setObjectName(QStringLiteral("Line1"));
    line->setFrameShape(QFrame::HLine);
    grid->addWidget(line, 3, 0, 1, 2);
    grid->addWidget(paragraph(toolbox, QStringLiteral("Update macros")), 4, 0);
    grid->addWidget(button(8, "Transfer these macros I created into the Editor's macro list", QStyle::SP_BrowserReload,
                           toolbox),
                    4, 1);
    grid->addWidget(paragraph(toolbox, QStringLiteral("(Use this later - not now!)")), 5, 0);
    SSTab1->addTab(toolbox, QStringLiteral("Toolbox"));

    auto *headings = new QWidget(SSTab1);
    auto *hv = new QVBoxLayout(headings);
    hv->addWidget(paragraph(headings, QStringLiteral("Click on the Insert Heading button or select a heading from the list "
                                                 "and double click it to create it.")));
    auto *hrow = new QHBoxLayout;
    hrow->addWidget(paragraph(headings, QStringLiteral("Insert macro heading")));
    hrow->addWidget(button(3, "Insert heading", QStyle::SP_FileDialogListView, headings));
    hv->addLayout(hrow);
    List1 = makeHeadingList(headings);
    connect(List1, &QListWidget::itemDoubleClicked, this, [this] { List1_DblClick(); });
    hv->addWidget(List1);
    SSTab1->addTab(headings, QStringLiteral("Macro heading"));

    auto *create = new QWidget(SSTab1);
    auto *cv = new QVBoxLayout(create);
    entry = new MacroEntryPanel(create);
    Command1[4] = entry->Command1_4;
    Command1[5] = entry->Command1_5;
    Command1[6] = entry->Command1_6;
    // Only the clear and Tarvo buttons lose autoDefault; the insert button keeps it and is made
    // the default below.
    Command1[5]->setAutoDefault(false);
    Command1[6]->setAutoDefault(false);
    connect(entry, &MacroEntryPanel::tarvoRequested, this, [this] { Command1_Click(6); });
    cv->addWidget(entry);
    cv->addStretch();
    SSTab1->addTab(create, QStringLiteral("Create macro"));

    Command1[0] = new QPushButton(QStringLiteral("OK"), this);
    Command1[0]->setObjectName(QStringLiteral("Command1_0"));
    // The OK button must not become default on focus, or Enter in the keys box would close the
    // window instead of inserting the macro.
    Command1[0]->setAutoDefault(false);
    connect(Command1[0], &QPushButton::clicked, this, [this] { Command1_Click(0); });

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(SSTab1);
    layout->addWidget(Command1[0], 0, Qt::AlignRight);
    // The insert button is the default from the start.
    entry->Command1_4->setDefault(true);
    // Switching tabs focuses the name box when the Create macro tab is chosen.
    connect(SSTab1, &QTabWidget::currentChanged, this, [this] { SSTab1_Click(); });
    // Tarvo copies its combined key text into the keys box while this window is visible.
    TarvoMirror::setReceiver(TarvoMirror::Target::Speedy,
                             {[this] { return isVisible(); },
                              [this](const QString &keys) { entry->Text1_1->setText(keys); }});
    // Run from the constructor so the window opens placed, with the first heading selected and the
    // Toolbox tab shown.
    Form_Load();
}

// Removes the receiver so Tarvo no longer calls the lambdas that captured this window.
Speedy::~Speedy()
{
    TarvoMirror::clearReceiver(TarvoMirror::Target::Speedy);
}

void Speedy::Form_Load()
{
    placeTopRight(90);
    List1->setCurrentRow(0);
    SSTab1->setCurrentIndex(0);
}

// Index 2 is the Create macro tab, the third one added in the constructor.
void Speedy::SSTab1_Click()
{
    if (SSTab1->currentIndex() == 2)
        entry->Text1_0->setFocus();
}

// Slot 0 is the OK button and closes the window; every other slot is looked up in Buttons, for
// example 6, the panel's Tarvo button, runs RawCodes. An index outside the table does nothing.
void Speedy::Command1_Click(int Index)
{
    using C = MacroCommand;
    static constexpr std::optional<C> Buttons[] = {
        std::nullopt, C::NewMacroFile, C::Title, C::Heading, C::InsertMacro, C::ClearMacro, C::RawCodes,
        C::SaveMacroFile, C::UpdateMacros,
    };
    if (Index == 0)
        unload(); // "OK"
    else if (Index > 0 && Index < int(std::size(Buttons)) && Buttons[Index])
        run(*Buttons[Index], entry);
}

// The double-clicked heading's block is written by the shared insertHeadingBlock, as in the macro
// wizard.
void Speedy::List1_DblClick()
{
    insertHeadingBlock(List1);
}
