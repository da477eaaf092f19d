/*
 * Gives the wizard windows their shared window behaviour and the helpers their pages are built
 * from. The constructor makes a modeless, always-on-top, fixed-size window. open shows and raises
 * it, and the close box runs unload, which hides the window and hands it back to ToolWindows. The
 * static helpers build the heading list and picture buttons, insert a heading block into the
 * editor, and turn a MacroCommand into the matching Editor or entry-panel call. showNavigation
 * applies a WizardNavigation::State to the page stack and the buttons that layOutPages built.
 */
#include "wizards/WizardWindow.h"

#include "app/AppState.h"
#include "editor/Editor.h"
#include "frame/Mum.h"
#include "frame/Toolbar.h"
#include "platform/WinUnits.h"
#include "wizards/MacroEntryPanel.h"
#include "wizards/rules/HeadingCatalogue.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>
#include <QStyle>
#include <QVBoxLayout>

WizardWindow::WizardWindow(QWidget *parent) : QDialog(parent)
{
    // The title bar keeps minimize and close but offers no maximize, and the fixed-size hint
    // matches the setFixedSize in placeTopRight.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint | Qt::MSWindowsFixedSizeDialogHint);
    setModal(false);
}

// The request is not used; show, raise and activate together also bring a window that is already
// open to the front.
void WizardWindow::open(const ToolRequest &)
{
    show();
    raise();
    activateWindow();
}

void WizardWindow::unload()
{
    // The flag lets unload run only once, so a second call neither hides the window again nor
    // releases it twice.
    if (m_unloaded)
        return;
    m_unloaded = true;
    hide();
    ToolWindows::release(this);
}

void WizardWindow::placeTopRight(int topTwips)
{
    // adjustSize comes first so that sizeHint fits the laid-out contents, and the size is fixed
    // before the move so that the frame width used below is final.
    adjustSize();
    setFixedSize(sizeHint());
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect s = screen->geometry();
    // Example: on a screen at x 0 that is 1920 pixels wide, a 400-pixel frame gets its left edge
    // at 1520, less the pixel value of 150 twips.
    move(s.x() + s.width() - frameGeometry().width() - WinUnits::twipsToPixels(150),
         s.y() + WinUnits::twipsToPixels(topTwips));
}

QListWidget *WizardWindow::makeHeadingList(QWidget *parent)
{
    auto *list = new QListWidget(parent);
    list->setObjectName(QStringLiteral("List1"));
    list->setToolTip(QStringLiteral("Double click to insert macro heading"));
    // The catalogue is kept in the list's sorted order already.
    list->addItems(HeadingCatalogue::entries());
    // Selecting row 0 means a current entry exists from the start.
    list->setCurrentRow(0);
    return list;
}

QLabel *WizardWindow::paragraph(QWidget *parent, const QString &text)
{
    auto *l = new QLabel(text, parent);
    // Plain text, so the paragraph is never read as rich-text markup.
    l->setTextFormat(Qt::PlainText);
    l->setWordWrap(true);
    return l;
}

QPushButton *WizardWindow::makePictureButton(QWidget *parent, const QString &name, const QString &tooltip, int icon)
{
    auto *b = new QPushButton(parent);
    b->setObjectName(name);
    b->setToolTip(tooltip);
    // The int is cast to a QStyle standard pixmap and taken from the parent's style, so parent
    // must not be null.
    b->setIcon(parent->style()->standardIcon(static_cast<QStyle::StandardPixmap>(icon)));
    b->setIconSize(QSize(32, 32));
    // Without auto-default, Enter in the window does not press this button.
    b->setAutoDefault(false);
    return b;
}

void WizardWindow::insertHeadingBlock(QListWidget *list)
{
    // Nothing is inserted when no row is current (-1) or the row is out of range.
    const int row = list->currentRow();
    if (row < 0 || row >= list->count())
        return;
    AppState &a = app();
    // The heading is kept in the shared DialogText before the block is built from it.
    a.dialogs.DialogText = list->item(row)->text();
    const bool withColour = a.colours.InsertWithColour != 0;
    // Without colouring, the main window's Picture1 back colour is set to 0, but only if that
    // window exists.
    if (!withColour)
        if (Mum *mum = Mum::existingInstance())
            mum->Picture1->setBackColor(0);
    // The same flag also decides whether wizardBlock colours the lines.
    Editor::instance()->insert(HeadingCatalogue::wizardBlock(a.dialogs.DialogText, withColour, a.colours));
}

void WizardWindow::openTitleModeless()
{
    ToolRequest request;
    request.page = 1;
    ToolWindows::open(ToolId::TitleDialog, request);
}

void WizardWindow::run(MacroCommand command, MacroEntryPanel *entry)
{
    Editor *ed = Editor::instance();
    // Each command maps to one call. InsertMacro and ClearMacro use entry, so a caller sending
    // either of them must pass a panel.
    switch (command) {
    case MacroCommand::NewMacroFile:
        ed->mnuFileNewMacro_Click();
        break;
    case MacroCommand::Title:
        openTitleModeless();
        break;
    case MacroCommand::RawCodes:
        ed->mnuInsertRAW_Click();
        break;
    case MacroCommand::Heading:
        ed->mnuInsertHeading_Click();
        break;
    case MacroCommand::InsertMacro:
        entry->insertIntoMacroFile();
        break;
    case MacroCommand::ClearMacro:
        entry->clearText();
        break;
    case MacroCommand::SaveMacroFile:
        // Tab 2 is the macro file; saveDocument brings it to the front before Save, so the macro
        // file is the document written.
        saveDocument(2);
        break;
    case MacroCommand::UpdateMacros:
        ed->mnuEditUpdateMacros_Click();
        break;
    }
}

void WizardWindow::selectDocument(int tab)
{
    Editor *ed = Editor::instance();
    // The tab is changed only when another one is in front.
    if (ed->selectedTab() != tab)
        ed->selectTab(tab);
}

void WizardWindow::saveDocument(int tab)
{
    selectDocument(tab);
    Editor::instance()->mnuFileSave_Click();
}

WizardNavigation::Button WizardWindow::navigationButton(int index)
{
    using WizardNavigation::Button;
    // Example: index 1 gives Next; 3, or any value outside 0 to 2, gives Cancel.
    return index == 0 ? Button::Finish : index == 1 ? Button::Next : index == 2 ? Button::Back : Button::Cancel;
}

void WizardWindow::showNavigation(const WizardNavigation::State &state, QStackedWidget *pages,
                                  const std::array<QPushButton *, 4> &buttons)
{
    // State holds no flag for Cancel (index 3), so Cancel keeps whatever enabled state it already
    // has.
    pages->setCurrentIndex(state.page);
    buttons[1]->setEnabled(state.next);
    buttons[2]->setEnabled(state.back);
    buttons[0]->setEnabled(state.finish);
}

void WizardWindow::layOutPages(QStackedWidget *pages, std::array<QPushButton *, 4> &buttons, const char *finishCaption,
                               const QString &namePrefix, const std::function<void(int)> &clicked)
{
    const char *captions[] = {finishCaption, "Next", "Back", "Cancel"};
    auto *nav = new QHBoxLayout;
    // Creating the buttons in the order 3, 2, 1, 0 makes the row read Cancel, Back, Next, Finish,
    // while each button keeps its own index in the array, its name and its click.
    for (int i : {3, 2, 1, 0}) {
        buttons[size_t(i)] = new QPushButton(QString::fromLatin1(captions[i]), this);
        buttons[size_t(i)]->setObjectName(namePrefix + QStringLiteral("_%1").arg(i));
        buttons[size_t(i)]->setAutoDefault(false);
        connect(buttons[size_t(i)], &QPushButton::clicked, this, [clicked, i] { clicked(i); });
        nav->addWidget(buttons[size_t(i)]);
    }
    // The layout is installed on the window itself, so this is meant to be called once per window.
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(pages);
    layout->addLayout(nav);
}

void WizardWindow::keyPressEvent(QKeyEvent *e)
{
    // QDialog would treat Esc as reject and hide the window without unload.
    if (e->key() == Qt::Key_Escape)
        return; // Esc does not close these windows
    QDialog::keyPressEvent(e);
}

void WizardWindow::closeEvent(QCloseEvent *e)
{
    // The close is accepted, and unload then hides and releases the window.
    e->accept();
    unload();
}
