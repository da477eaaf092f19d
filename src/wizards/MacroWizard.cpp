/*
 * Builds the fourteen-page macro wizard as a QStackedWidget of group boxes filled from a table of
 * captions and paragraphs, with buttons, the heading list or the shared MacroEntryPanel placed on
 * six of the pages. Next, Back, Finish and Cancel go through CommandAll_Click, which gives the
 * current navigation State and the pressed button to WizardNavigation::macroWizard and either
 * shows the page it returns or closes the window. The page buttons go through Command1_Click,
 * which turns their index into a MacroCommand run by the window's run, except the new-file and
 * Tarvo buttons, handled directly. While the window is visible, Tarvo's key text is mirrored into
 * the entry panel's keys box; the receiver is registered in the constructor and removed in the
 * destructor.
 */
#include "wizards/MacroWizard.h"

#include "app/AppState.h"
#include "editor/Editor.h"
#include "keytools/rules/TarvoMirror.h"
#include "wizards/MacroEntryPanel.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyle>
#include <QVBoxLayout>

#include <iterator>
#include <optional>

namespace {
// One page of the wizard: caption becomes the group box title, texts its paragraphs. The
// constructor's switch reads texts by position, so each page needs as many entries as its case
// uses, for example three for page 0 and four for page 13.
struct Page {
    const char *caption;
    QStringList texts; // paragraphs before the page's controls
};
}

MacroWizard::MacroWizard()
{
    setObjectName(QStringLiteral("MacroWizard"));
    setWindowTitle(QStringLiteral("Zarn Macro file wizard"));
    m_pages = new QStackedWidget(this);

    // Table order is page order, and the loop below reads exactly fourteen entries; adding a page
    // means changing the loop bound and the size of MacroWizFrame as well. Page 12 has no texts
    // because its only paragraph is written inline.
    const QList<Page> pages = {
        {"Hi there buddy.",
         {QStringLiteral("Welcome! This wizard helps you build a macro file for your game one step at a time. It assumes "
                         "you are just starting out, so it keeps to the basics and leaves advanced things such as RAW "
                         "codes for later."),
          QStringLiteral("Press the button below to make a brand new, empty macro file and save it under a name of no "
                         "more than 8 characters. Then press Next."),
          QStringLiteral("Create a new macro file by pressing this button here.")}},
        {"Right - we're off!",
         {QStringLiteral("First a title goes at the top of the file. You don't have to have one, but it tells anyone "
                         "reading the file which game it is for and who wrote it. The button brings up the Title "
                         "window: fill in its boxes and press its OK button."),
          QStringLiteral("Insert a title by pressing this button here"),
          QStringLiteral("When you've done that, press the Next button down the bottom.")}},
        {"Now let's just have a little chat ....",
         {QStringLiteral("Macros are made and then grouped under headings that say what they do. Your game's manual or "
                         "keyboard reference card tells you what each key does - and flight sims use an awful lot of "
                         "keys and key combinations."),
          QStringLiteral("Click on the Next button below")}},
        {"Let's think about macro headings first ...",
         {QStringLiteral("A game's functions fall into groups: where you look, which weapon is selected, and so on. "
                         "Each group becomes a heading in your macro file, so decide on your headings before anything "
                         "else."),
          QStringLiteral("Click on the Next button below when you've decided.")}},
        {"Now a chat about macros ...",
         {QStringLiteral("A macro is a name that says what a key or key combination does. Take the undercarriage, which "
                         "the g key works:"),
          QStringLiteral("Undercarriage = g"),
          QStringLiteral("Give that macro to a joystick button or hat, and pressing it simply makes the computer think "
                         "g was pressed on the keyboard."),
          QStringLiteral("Click on the Next button below to continue")}},
        {"Using the correct key syntax in macros",
         {QStringLiteral("Most macros are as simple as that, but some keys are written in Thrustmaster's own way. The "
                         "digit keys along the top of the keyboard and those on the numeric keypad, for example, type "
                         "the same digit in a text editor."),
          QStringLiteral("Click on the Next button below to see where I'm going with this one, or better still, have a "
                         "beer, and then press the Next button.")}},
        {"So - about this number 1 on my keyboard",
         {QStringLiteral("Plenty of games treat keypad 1 and the top-row 1 as different keys. The controller language "
                         "writes the top-row key as 1 and the keypad key as KP1, so you can define two different "
                         "macros for them."),
          QStringLiteral("Click on the Next button below to see these 2 different macros.")}},
        {"Thrustmaster syntax continued ...",
         {QStringLiteral("LookLeft = 1"), QStringLiteral("ShowMap = KP1"),
          QStringLiteral("A character you type with Shift held down is written with SHF in front, for example:"),
          QStringLiteral("RadarRangeDown = SHF 9"),
          QStringLiteral("which sends an opening bracket. Always write the SHF form, never the shifted character "
                         "itself."),
          QStringLiteral("Click on the Next button below")}},
        {"So how do I remember all of these syntax thangs, huh?!!",
         {QStringLiteral("You don't have to! Tarvo, the keyboard and RAW code generator, shows you the syntax of any key. "
                         "Once you've met Tarvo you can finish your macro file."),
          QStringLiteral("Show Tarvo by pressing this button here"), QStringLiteral("Click on the Next button below")}},
        {"Introducing Tarvo",
         {QStringLiteral("For now only Tarvo's box of Thrustmaster syntax matters. Press keys on Tarvo's keyboard and "
                         "their syntax appears there; the keypad keys and the left and right Shift keys each have "
                         "their own. The \"Shift held\" area gives you the shifted keys and turns orange while it is "
                         "on. Copy the syntax with the copy button beside the box, or from its right-button menu."),
          QStringLiteral("Click on the Next button below")}},
        {"Now we're just about ready to complete the macro file",
         {QStringLiteral("Here's the plan: put in a heading (Views, say), then the macros that belong under it, then "
                         "the next heading and its macros, and so on. Press Finish when they're all in."),
          QStringLiteral("Click on the Next button below to get going")}},
        {"Please give me a heading ...",
         {QStringLiteral("OK - click on the Insert Heading button or select a heading from the list and double click it "
                         "to create it."),
          QStringLiteral("Insert a macro heading by pressing this button"),
          QStringLiteral("When you've created it, click the Next button to start inserting macros under that "
                         "heading.")}},
        {"Let's add the macros under this heading then", {}},
        {"Congratulations !!!",
         {QStringLiteral("Your macro file is finished. All that's left is giving its macros to your joystick's buttons "
                         "and hats."),
          QStringLiteral("OK, well done. Now save the file by pressing this button."),
          QStringLiteral("And now, let's transfer these macros into the macro list in the Editor, so that we can create "
                         "a joystick file. Press this button."),
          QStringLiteral("Phew, I'm exhausted after all that. Get me out of here !!")}},
    };

    // Stores the new button in Command1 at index and connects its click to Command1_Click with the
    // same index, so one number is both the array slot and the command chosen in Command1_Click's
    // table.
    const auto button = [&](int index, const char *tooltip, QStyle::StandardPixmap icon, QWidget *parent) {
        Command1[index] = makePictureButton(parent, QStringLiteral("Command1_%1").arg(index),
                                            QString::fromLatin1(tooltip), icon);
        connect(Command1[index], &QPushButton::clicked, this, [this, index] { Command1_Click(index); });
        return Command1[index];
    };

    for (int i = 0; i < 14; ++i) {
        auto *frame = new QGroupBox(QString::fromLatin1(pages[i].caption), m_pages);
        frame->setObjectName(QStringLiteral("MacroWizFrame_%1").arg(i));
        auto *v = new QVBoxLayout(frame);
        const QStringList &t = pages[i].texts;
        // Pages with controls are laid out by hand so each button sits between the right
        // paragraphs; every other page just stacks its texts.
        switch (i) {
        case 0:
            v->addWidget(paragraph(frame, t[0]));
            v->addWidget(paragraph(frame, t[1]));
            v->addWidget(paragraph(frame, t[2]));
            v->addWidget(button(0, "New macro file please", QStyle::SP_FileIcon, frame), 0, Qt::AlignLeft);
            break;
        case 1:
            v->addWidget(paragraph(frame, t[0]));
            v->addWidget(paragraph(frame, t[1]));
            v->addWidget(button(1, "Insert a title please", QStyle::SP_FileDialogDetailedView, frame), 0, Qt::AlignLeft);
            v->addWidget(paragraph(frame, t[2]));
            break;
        case 8:
            v->addWidget(paragraph(frame, t[0]));
            v->addWidget(paragraph(frame, t[1]));
            v->addWidget(button(2, "Introduce me to Tarvo", QStyle::SP_MessageBoxQuestion, frame), 0, Qt::AlignLeft);
            v->addWidget(paragraph(frame, t[2]));
            break;
        // The heading page offers two ways in: the button runs the Heading command, and a double
        // click on a list entry inserts that heading's block.
        case 11:
            v->addWidget(paragraph(frame, t[0]));
            v->addWidget(paragraph(frame, t[1]));
            v->addWidget(button(3, "Insert heading", QStyle::SP_FileDialogListView, frame), 0, Qt::AlignLeft);
            List1 = makeHeadingList(frame);
            connect(List1, &QListWidget::itemDoubleClicked, this, [this] { List1_DblClick(); });
            v->addWidget(List1);
            v->addWidget(paragraph(frame, t[2]));
            break;
        // The panel's own buttons fill Command1 slots 4 to 6 so the array holds every page button,
        // but clicks on 4 and 5 are handled by the panel's own connections; only the Tarvo request
        // is routed into Command1_Click, as index 6.
        case 12:
            entry = new MacroEntryPanel(frame);
            Command1[4] = entry->Command1_4;
            Command1[5] = entry->Command1_5;
            Command1[6] = entry->Command1_6;
            for (int b : {4, 5, 6})
                Command1[b]->setAutoDefault(false);
            connect(entry, &MacroEntryPanel::tarvoRequested, this, [this] { Command1_Click(6); });
            v->addWidget(entry);
            v->addWidget(paragraph(frame, QStringLiteral("Press the back button to add a new heading for more macros, "
                                                         "click the Finish button if your Macro file is finished")));
            break;
        case 13:
            v->addWidget(paragraph(frame, t[0]));
            v->addWidget(paragraph(frame, t[1]));
            v->addWidget(button(7, "Save the macro file I've just created", QStyle::SP_DialogSaveButton, frame), 0, Qt::AlignLeft);
            v->addWidget(paragraph(frame, t[2]));
            v->addWidget(button(8, "Transfer these macros I created into the Editor's macro list",
                                QStyle::SP_BrowserReload, frame), 0, Qt::AlignLeft);
            v->addWidget(paragraph(frame, t[3]));
            break;
        default:
            for (const QString &p : t)
                v->addWidget(paragraph(frame, p));
            break;
        }
        // The stretch keeps each page's controls at the top of the frame.
        v->addStretch();
        MacroWizFrame[i] = frame;
        m_pages->addWidget(frame);
    }

    // Builds the four navigation buttons into CommandAll (0 Finish, 1 Next, 2 Back, 3 Cancel) and
    // routes their clicks to CommandAll_Click with their index.
    layOutPages(m_pages, CommandAll, "Finish", QStringLiteral("CommandAll"), [this](int i) { CommandAll_Click(i); });
    entry->Command1_4->setEnabled(false);
    // Tarvo copies its combined key text into the keys box while this window is visible.
    TarvoMirror::setReceiver(TarvoMirror::Target::MacroWizard,
                             {[this] { return isVisible(); },
                              [this](const QString &keys) { entry->Text1_1->setText(keys); }});
    // Run from the constructor, so every new wizard window starts on page 0 with a fresh
    // navigation state.
    Form_Load();
}

// Removes the receiver so Tarvo no longer calls the lambdas that captured this window.
MacroWizard::~MacroWizard()
{
    TarvoMirror::clearReceiver(TarvoMirror::Target::MacroWizard);
}

// The navigation state is reset before showPage, because showPage takes the page to show from
// m_nav.page.
void MacroWizard::Form_Load()
{
    placeTopRight(60);
    // Puts the heading list back on its first entry.
    AddHeadingsToList();
    m_nav = {};
    CurrentPage = 0;
    showPage();
}

void MacroWizard::AddHeadingsToList()
{
    // makeHeadingList filled the list; the index goes back to its first entry.
    List1->setCurrentRow(0);
}

// CurrentPage is only a copy of m_nav.page, refreshed here so callers such as CommandAll_Click can
// test the page just shown.
void MacroWizard::showPage()
{
    CurrentPage = m_nav.page;
    showNavigation(m_nav, m_pages, CommandAll);
}

// Each navigation click produces a whole new State from WizardNavigation::macroWizard; the wizard
// keeps no other record of where it is.
void MacroWizard::CommandAll_Click(int Index)
{
    using WizardNavigation::Button;
    const Button pressed = navigationButton(Index);
    m_nav = WizardNavigation::macroWizard(m_nav, pressed);
    // When the rules say close, the window is unloaded and no page is shown.
    if (m_nav.close) {
        unload();
        return;
    }
    showPage();
    // Arriving on the macro entry page by Next or Back makes the insert button the default and
    // focuses the name box, so a macro can be typed and inserted at once; Finish and Cancel leave
    // focus alone.
    if ((pressed == Button::Next || pressed == Button::Back) && CurrentPage == 12) {
        entry->Command1_4->setDefault(true);
        entry->Text1_0->setFocus();
    }
}

// Index is the Command1 slot of the clicked button, and Buttons maps the slot to a command; slots
// 0 and 6 are nullopt because they are handled by the branches below. For example, Index 3, the
// Insert heading button, runs C::Heading with the entry panel.
void MacroWizard::Command1_Click(int Index)
{
    using C = MacroCommand;
    static constexpr std::optional<C> Buttons[] = {
        std::nullopt, C::Title, C::RawCodes, C::Heading, C::InsertMacro, C::ClearMacro, std::nullopt,
        C::SaveMacroFile, C::UpdateMacros,
    };
    // The new-file button calls the Editor's menu command directly rather than going through run.
    if (Index == 0) {
        Editor *ed = Editor::instance();
        ed->mnuFileNewMacro_Click();
        // Only a macro file that was really created is saved: after a refused "save first" question
        // the selected document (perhaps the joystick file) is left alone.
        if (app().MacroFile.state == FileState::New)
            saveDocument(2);
    } else if (Index == 6) {
        ToolWindows::open(ToolId::Tarvo, {.page = 1}); // a plain show, not restored or raised
    } else if (Index > 0 && Index < int(std::size(Buttons)) && Buttons[Index]) {
        run(*Buttons[Index], entry);
    }
}

// The double-clicked list entry's heading block is written by the shared insertHeadingBlock.
void MacroWizard::List1_DblClick()
{
    insertHeadingBlock(List1);
}
