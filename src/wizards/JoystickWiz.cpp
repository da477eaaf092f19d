/*
 * Runs the joystick-file wizard: eleven stacked pages of text, some of which hold picture buttons
 * that drive the Editor and the Composer for the user. The constructor builds every page from a
 * table in which an item "#n" places page button n, and it wires those buttons to
 * BTNinFrame_Click(n) and the navigation buttons to Command1_Click. Navigation state lives in
 * m_nav, which WizardNavigation::joystickWizard advances on each press. showPage mirrors that
 * state into CurrentPage and the visible frame, and a close state unloads the wizard. Document
 * actions go through the Editor instance, and Composer actions go through the ComposerDoor looked
 * up after the Editor's show command.
 */
#include "wizards/JoystickWiz.h"

#include "app/AppState.h"
#include "app/ComposerDoor.h"
#include "app/ToolWindows.h"
#include "editor/Editor.h"
#include "platform/widgets/RichTextBox.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyle>
#include <QVBoxLayout>

namespace {
// A page: its caption and its items in order; an item "#n" stands for page button n.
struct Page {
    // Only a pointer to a string literal, turned into a QString with fromLatin1 when the frame is
    // built.
    const char *caption;
    // Plain items become paragraphs. An item of exactly two characters starting with "#" makes a
    // button, and the digit after the "#" indexes kTooltips, the icons and BTNinFrame.
    QStringList items;
};

// Indexed by page button number, 0 to 9; each text is the tooltip of the button with that number.
const char *const kTooltips[10] = {
    "Open up a macro file",
    "Give me a new joystick file please",
    "Save this joystick file please",
    "Show me this Composer thing you're so proud of then",
    "Put me in the correct position in the joystick file please.",
    "Clear the joystick file and insert a title please",
    "Show the Composer and its MDEF section please ",
    "Insert a Port B thangy statement, oh whatever!",
    "Show the Composer and its RATE section please ",
    "Show the Composer with the main Composer tab selected please",
};
}

JoystickWiz::JoystickWiz()
{
    setObjectName(QStringLiteral("JoystickWiz"));
    setWindowTitle(QStringLiteral("Zarn Joystick wizard"));
    m_pages = new QStackedWidget(this);
    // Shared closing line for the pages that only explain.
    const QString next = QStringLiteral("Press the Next button when you're ready to continue.");
    // Eleven pages in display order; a page's position here is its index in m_pages and
    // JoyWizFrame. Button numbers 0 to 9 each appear on exactly one page: 0 on the first, 1 and 2
    // on the second, 3 on the sixth, 4 on the seventh, 5 on the eighth, 6 and 7 on the ninth, 8 on
    // the tenth and 9 on the last.
    const QList<Page> pages = {
        {"Welcome to the joystick wizard",
         {QStringLiteral("Welcome! A joystick file tells your joystick what each of its buttons does in a game. This "
                         "wizard builds a simple one with you, one step at a time."),
          QStringLiteral("A joystick file needs a macro file first. If macros are new to you, cancel this wizard and "
                         "run the macro file wizard before coming back."),
          QStringLiteral("Start by opening the macro file of the game this joystick file is for."),
          QStringLiteral("Press this button here to open up a macro file that your new joystick file should use."),
          QStringLiteral("#0"), QStringLiteral("Press the Next button when you've done that")}},
        {"Ok ...we're off ....",
         {QStringLiteral("First things first then, let's create a new blank joystick file. Hit this button here to do "
                         "this."),
          QStringLiteral("#1"),
          QStringLiteral("Then save it straight away, even though it is still empty, under a name of no more than 8 "
                         "letters without blanks."),
          QStringLiteral("#2"),
          QStringLiteral("The editor has plenty of tools for joystick files, the Composer among them. Before we use "
                         "it, a reminder of how a joystick file and its macro file work together."),
          QStringLiteral("Grab a coffee, get comfortable and then press the Next button when you're ready to "
                         "continue.")}},
        {"A quick recap of the basics: how the joystick file and macro file work together",
         {QStringLiteral("Your joystick's hats and buttons send characters to the game just as keys do. The keyboard is "
                         "plugged into the joystick, so the computer can't tell the two apart."),
          QStringLiteral("The joystick file decides which keys each button and hat sends. Those keys get macro names, "
                         "defined in the macro file, and the macros are given to the buttons and hats."),
          next}},
        {"A closer look at a button statement in the joystick file",
         {QStringLiteral("Let's say that we have the following button definition in our joystick file ..."),
          QStringLiteral("BTN S1  Autopilot"),
          QStringLiteral("And in our macro file, we have the following macro definition"),
          QStringLiteral("Autopilot = a"),
          QStringLiteral("The BTN statement names the button - S1 here - or the hat that switches the autopilot on. For "
                         "Hat 1 pushed up it would read:"),
          QStringLiteral("BTN H1U  Autopilot"),
          QStringLiteral("Once the file is downloaded into the joystick, S1 (or Hat 1 up) sends the key a, which it "
                         "finds through the Autopilot macro in the macro file."),
          next}},
        {"Continuing our look at BTN statements",
         {QStringLiteral("With the macros defined in the macro file, nobody has to remember the game's keys."),
          QStringLiteral("Most of a joystick file is BTN statements and their macros - understand those and you're "
                         "most of the way there."),
          QStringLiteral("Other statements, such as the slash modifiers (\"/\"), MDEF and RATE, come later. Next up is "
                         "the Composer."),
          next}},
        {"Introducing the Composer",
         {QStringLiteral("Next you need to know which buttons and hats are which on your hardware - the Composer shows "
                         "you."),
          QStringLiteral("Press the button here to show the Composer."), QStringLiteral("#3"),
          QStringLiteral("The Composer takes a moment to appear. It shows a picture of the joystick with every hat and "
                         "button labelled, and its tooltips explain whatever the mouse is over. Three areas matter: "
                         "the picture, the macro list on the right and the Return button in the middle."),
          QStringLiteral("Let's see now just how easy it is to assign a macro to a button."), next}},
        {"Using the Composer",
         {QStringLiteral("Make sure the joystick file is showing (it has a yellowish background unless you changed it; "
                         "if not, click the Editor's left tab) and click at the start of a line in it. The button "
                         "below does this for you."),
          QStringLiteral("I'm confused .... so press this button."), QStringLiteral("#4"),
          QStringLiteral("Right, we're there. We're going to now assign a macro to a joystick button. This is how we do "
                         "it .... "),
          QStringLiteral("1) We click on a joystick button - that button is inserted into the joystick file."),
          QStringLiteral("2) We double click on a macro in the macro list - it is then assigned to the button (You can "
                         "also use drag and drop or there's a menu on the right hand mouse button in the macro list.)"),
          QStringLiteral("3) We click on the Return key to goto the next line to repeat the process."),
          QStringLiteral("Give it a go and press the Next button when you're ready to continue.")}},
        {"Other important statements you need in your joystick file",
         {QStringLiteral("A joystick file needs a few other statements too; the slash modifiers can wait till later."),
          QStringLiteral("Just as in the macro wizard, a title goes at the top. The button empties the joystick file and "
                         "brings up the title window."),
          QStringLiteral("#5"),
          QStringLiteral("The MDEF statement (Macro Definitions File name) names the macro file whose macros the "
                         "joystick file uses. A joystick file F22ADF.f22 that uses F22ADF.m22 has the line:"),
          QStringLiteral("MDEF F22ADF"),
          QStringLiteral("Notice that I don't put the .m22 on the ending. OK, press the Next button when you're ready "
                         "to continue.")}},
        {"So let's insert an MDEF line into your joystick file",
         {QStringLiteral("Put the caret in the joystick file below the title, at the start of a line of its own. The "
                         "Composer puts the MDEF line in for you."),
          QStringLiteral("Press the button to show the Composer and its USE tab."), QStringLiteral("#6"),
          QStringLiteral("USE statements for more hardware, such as a throttle, could follow here; this wizard leaves "
                         "them out."),
          QStringLiteral("With an F22 Pro the next statement is PortB1 IS TG1, which makes the game treat the trigger as "
                         "it would on any other joystick. It goes on a line of its own, below the MDEF line for "
                         "example."),
          QStringLiteral("Press this button ONCE only (and then wait), and I'll do it for you. Make sure you're on a "
                         "blank line first!"),
          QStringLiteral("#7"), next}},
        {"Introducing the RATE statement",
         {QStringLiteral("A RATE statement tells the joystick how fast to send its key presses to the game. The best "
                         "value depends on the game and your hardware (the help file explains more); 80 will do for "
                         "now."),
          QStringLiteral("Press the button to show the Composer and its USE tab, with the Rate highlighted. Press the "
                         "Insert button on the Composer to insert the RATE statement."),
          QStringLiteral("#8"),
          QStringLiteral("Right that's it for all of the odd statements we need. Now all we have to do is to assign "
                         "macros to buttons and then you'll have a completed joystick file. "),
          QStringLiteral("Oh, one thing which I really should have mentioned earlier is this .... all major statements "
                         "like BTN, RATE, MDEF, USE etc. must all start at the beginning of a new line. Just be aware "
                         "of that."),
          next}},
        {"Right - it's all down to you now",
         {QStringLiteral("The frame of your joystick file is ready. With the Composer up, put in BTN statements and give "
                         "them macros; clicking a hat in the Composer pops up a menu for the hat's direction."),
          QStringLiteral("Hats have 4 main positions - up (U), down (D), left (L) and right (R) - and some have 8, so "
                         "the menu names the hat and its position: H1U, H1D, H1L and H1R for Hat 1."),
          QStringLiteral("Right - you can press this Composer button here to bring the Composer back up, and then off "
                         "you go. That's it from me - you're free to experiment and play around. Enjoy!"),
          QStringLiteral("#9"),
          QStringLiteral("And here's one final tip to really make your life easy - check out the Templates tab on the "
                         "Composer - it's THE quickest way of developing files!"),
          QStringLiteral("Press the Finished button and I'll go off and grab some lunch.")}},
    };
    // Standard style icons for the page buttons, by the same numbers as kTooltips; buttons 3 and 9
    // share one icon.
    const QStyle::StandardPixmap icons[10] = {
        QStyle::SP_DialogOpenButton, QStyle::SP_FileIcon,       QStyle::SP_DialogSaveButton, QStyle::SP_ComputerIcon,
        QStyle::SP_ArrowRight,       QStyle::SP_DialogResetButton, QStyle::SP_FileDialogContentsView,
        QStyle::SP_CommandLink,      QStyle::SP_MediaSeekForward, QStyle::SP_ComputerIcon,
    };
    // The bound 11 must equal the number of entries in pages.
    for (int i = 0; i < 11; ++i) {
        auto *frame = new QGroupBox(QString::fromLatin1(pages[i].caption), m_pages);
        // Object names carry the page index, so the fifth page is JoyWizFrame_4.
        frame->setObjectName(QStringLiteral("JoyWizFrame_%1").arg(i));
        auto *v = new QVBoxLayout(frame);
        for (const QString &item : pages[i].items) {
            // A button item can hold only a single digit after "#", so only buttons 0 to 9 exist;
            // a longer text starting with "#" becomes a paragraph.
            if (item.size() == 2 && item.startsWith(u'#')) {
                const int b = item.at(1).digitValue();
                // For the item "#3" this builds BTNinFrame_3 with the tooltip about showing the
                // Composer and SP_ComputerIcon, and stores it in BTNinFrame[3].
                BTNinFrame[b] = makePictureButton(frame, QStringLiteral("BTNinFrame_%1").arg(b),
                                                  QString::fromLatin1(kTooltips[b]), icons[b]);
                // b is captured by value, so each button reports its own number to
                // BTNinFrame_Click.
                connect(BTNinFrame[b], &QPushButton::clicked, this, [this, b] { BTNinFrame_Click(b); });
                v->addWidget(BTNinFrame[b], 0, Qt::AlignLeft);
            } else {
                v->addWidget(paragraph(frame, item));
            }
        }
        // The stretch keeps the items packed at the top of the frame.
        v->addStretch();
        JoyWizFrame[i] = frame;
        m_pages->addWidget(frame);
    }
    // The last page's text tells the user to press Finished; navigation presses arrive at
    // Command1_Click with the pressed button's index.
    layOutPages(m_pages, Command1, "Finished", QStringLiteral("Command1"), [this](int i) { Command1_Click(i); });
    // Runs only after every frame is in m_pages, since showPage switches to one of them.
    Form_Load();
}

void JoystickWiz::Form_Load()
{
    placeTopRight(60);
    // Drops any earlier state, including a close flag, so a fresh run starts from the navigation's
    // default state.
    m_nav = {};
    showPage();
}

void JoystickWiz::showPage()
{
    // CurrentPage is set equal to the navigation page before the frames and buttons are updated.
    CurrentPage = m_nav.page;
    showNavigation(m_nav, m_pages, Command1);
}

void JoystickWiz::Command1_Click(int Index)
{
    // The navigation rules decide the next state from the current state and the pressed button.
    m_nav = WizardNavigation::joystickWizard(m_nav, navigationButton(Index));
    // On close the wizard is unloaded without showing a page, so CurrentPage keeps the last page
    // shown.
    if (m_nav.close) {
        unload();
        return;
    }
    showPage();
}

// Puts the caret at the very start of the joystick file and gives that file the focus; button 4
// uses this, and so does button 5 after emptying the file.
void JoystickWiz::caretToJoystickStart()
{
    // Document 1 is the joystick file, the same document the save of button 2 uses.
    selectDocument(1);
    Editor *ed = Editor::instance();
    // The text box's caret and the app's recorded insertion point are both set to 0, so the two
    // stay in step.
    ed->JoystickText->setSelStart(0);
    app().JoystickFile.insertionPoint = 0;
    ed->JoystickText->setFocus();
}

// Carries out page button Index, numbered 0 to 9 as in kTooltips; any other value does nothing.
void JoystickWiz::BTNinFrame_Click(int Index)
{
    Editor *ed = Editor::instance();
    // The Composer the Editor's command has just opened; nothing to drive when none opened.
    const auto composer = [ed] {
        ed->mnuShowInsertWindow_Click();
        return ToolWindows::door<ComposerDoor>(ToolId::Composer);
    };
    switch (Index) {
    case 0:
        ed->MnuFileMacroLoad_Click();
        break;
    case 1:
        ed->mnuFileNewJoystick_Click();
        break;
    case 2:
        // "Save this joystick file": the joystick file, whichever tab was selected.
        saveDocument(1);
        break;
    case 3:
        // Only shows the Composer; unlike button 9, it selects no tab.
        ed->mnuShowInsertWindow_Click();
        break;
    case 4:
        caretToJoystickStart();
        break;
    case 5:
        // The joystick document is selected before its text is cleared, and caretToJoystickStart
        // then puts the caret at 0 before the title window opens.
        selectDocument(1);
        // Emptied as typing would: the joystick file is marked changed.
        ed->JoystickText->setText(QString());
        caretToJoystickStart();
        openTitleModeless();
        break;
    case 6:
        if (ComposerDoor *c = composer()) {
            // Tab 5 is selected with the MDEF box focused and Insert button 1 made the default;
            // button 8 uses the same tab with the rate box and Insert button 0.
            c->selectTab(5);
            c->focusMdefBox();
            c->makeInsertDefault(1);
        }
        break;
    case 7: {
        // The trigger statement belongs in the joystick file: its tab first. When the file holds
        // the statement already, a press only shows it.
        selectDocument(1);
        RichTextBox *box = ed->JoystickText;
        // The search starts at position 0 and ignores case, so an existing "portb1" also counts.
        // The page asks for a single press, and a repeated press only moves the caret to the
        // statement already there.
        const qsizetype found = box->Find(QStringLiteral("PortB1"), 0, -1, RichTextBox::FindAnyCase);
        if (found >= 0) {
            box->setSelStart(found);
            // The found position becomes both the caret and the recorded insertion point, as
            // caretToJoystickStart does with 0.
            app().JoystickFile.insertionPoint = found;
            box->setFocus();
            break;
        }
        if (ComposerDoor *c = composer()) {
            // The calls run in this order: tab 0, PORT mode on, the first port entry and the first
            // trigger entry, then a line break, and last the Composer is hidden.
            c->selectTab(0);
            c->setPortMode(true);
            c->portMenu(0);
            c->triggerMenu(0);
            c->carriageReturn();
            c->hideComposer();
        }
        // Focus goes back to the joystick text whether or not a Composer was found.
        box->setFocus();
        break;
    }
    case 8:
        if (ComposerDoor *c = composer()) {
            c->selectTab(5);
            // The value 80 is the one the RATE page suggests.
            c->setRateText(QStringLiteral("80"));
            c->focusRateBox();
            c->makeInsertDefault(0);
        }
        break;
    case 9:
        // Only the Composer's first tab is selected, for the free work the last page leaves to the
        // user.
        if (ComposerDoor *c = composer())
            c->selectTab(0);
        break;
    default:
        break;
    }
}
