/*
 * Lists the template files of the program's Templates folder, previews the chosen one in a
 * read-only rich-text box, and inserts the preview into the Editor's joystick or macro document.
 * Insertion can come from the buttons, the right-click menu or a double click. All three paths end
 * in Command11_Click or insertInto. Loading runs through Templates_Click, reached from
 * currentRowChanged, from itemClicked, or directly from selectFirst. m_loadedThisPress, reset by
 * the list viewport's press filter, stops one click from loading a file twice. FillTemplates must
 * fill the list before selectFirst or activated can preview anything.
 */
#include "composer/PageTemplates.h"

#include "app/AppState.h"
#include "app/ErrorTraceLog.h"
#include "composer/PageSupport.h"
#include "composer/rules/TemplatesListing.h"
#include "editor/Editor.h"
#include "platform/Dialogs.h"
#include "platform/ProgramFolder.h"
#include "platform/widgets/RichTextBox.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>

PageTemplates::PageTemplates(QWidget *parent) : QWidget(parent)
{
    // The path ends in a slash because Templates_Click appends each file's name bytes straight
    // onto it.
    TemplatesFolder = ProgramFolder::shippedFile(QStringLiteral("Templates/"));
    auto *grid = new QGridLayout(this);
    Templates = new QListWidget(this);
    Templates->setObjectName(QStringLiteral("Templates"));
    Templates->setToolTip(QStringLiteral("Select a template to view"));
    // Mouse presses arrive at the list's viewport, not at the list itself, so the filter is
    // installed there.
    Templates->viewport()->installEventFilter(this);
    connect(Templates, &QListWidget::currentRowChanged, this, [this](int row) {
        // Row -1 comes from a clear and from setCurrentRow(-1) in FillTemplates; there is no file
        // to read then.
        if (row < 0)
            return;
        // A click loads once; a drag with a button held previews each entry it passes.
        m_loadedThisPress = true;
        Templates_Click();
    });
    // A click on the row that is already current emits no currentRowChanged, so itemClicked
    // reloads it, unless this same press already loaded it.
    connect(Templates, &QListWidget::itemClicked, this, [this] {
        if (!m_loadedThisPress)
            Templates_Click();
    });
    grid->addWidget(Templates, 0, 0);

    TemplatesPreview = new RichTextBox(this);
    TemplatesPreview->setObjectName(QStringLiteral("TemplatesPreview"));
    TemplatesPreview->setToolTip(QStringLiteral("Double click here to insert into your file"));
    TemplatesPreview->setReadOnly(true);
    TemplatesPreview->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    TemplatesPreview->viewport()->installEventFilter(this);
    // Tracking delivers MouseMove events without a button held, which the window activation in
    // eventFilter depends on.
    TemplatesPreview->viewport()->setMouseTracking(true);
    grid->addWidget(TemplatesPreview, 0, 1);
    // The preview gets two shares of the width for the list's one.
    grid->setColumnStretch(1, 2);
    grid->setColumnStretch(0, 1);

    auto *buttons = new QHBoxLayout;
    const char *captions[] = {"Insert into Joystick file", "Insert into Macro file", "Refresh"};
    for (int i = 0; i < 3; ++i) {
        Command11[i] = PageSupport::button(QStringLiteral("Command11_%1").arg(i), QString::fromLatin1(captions[i]), this);
        // The index is the case Command11_Click handles: 0 for the joystick file, 1 for the macro
        // file, 2 to refresh.
        connect(Command11[i], &QPushButton::clicked, this, [this, i] { Command11_Click(i); });
        buttons->addWidget(Command11[i]);
    }
    grid->addLayout(buttons, 1, 0, 1, 2);

    // eventFilter pops this menu up on a right press in the preview; its two Insert into entries
    // go through Command11_Click with 0 and 1.
    mnuTemplates = new QMenu(QStringLiteral("&Templates"), this);
    mnuTemplates->setObjectName(QStringLiteral("mnuTemplates"));
    QMenu *into = mnuTemplates->addMenu(QStringLiteral("&Insert into"));
    mnuJoystick = into->addAction(QStringLiteral("&Joystick file"));
    mnuJoystick->setObjectName(QStringLiteral("mnuJoystick"));
    mnuMacrofile = into->addAction(QStringLiteral("&Macro file"));
    mnuMacrofile->setObjectName(QStringLiteral("mnuMacrofile"));
    mnuTemplates->addSeparator();
    mnuQuickie = mnuTemplates->addAction(QStringLiteral("Just a &quickie ..."));
    mnuQuickie->setObjectName(QStringLiteral("mnuQuickie"));
    connect(mnuJoystick, &QAction::triggered, this, [this] { mnuJoystick_Click(); });
    connect(mnuMacrofile, &QAction::triggered, this, [this] { mnuMacrofile_Click(); });
    connect(mnuQuickie, &QAction::triggered, this, &PageTemplates::mnuQuickie_Click);
    // The window's load fills the list (FillTemplates).
}

void PageTemplates::selectFirst()
{
    // An empty list is recorded as error 380 rather than selecting a row that does not exist.
    if (Templates->count() == 0) {
        RecordError(QStringLiteral("PLUGIN FillTemplates"), 380, QStringLiteral("Invalid property value"));
        return;
    }
    if (!isVisible()) {
        // Chosen but not read: a template is read when its preview is seen, which selecting the
        // tab does; a large one would otherwise slow down the window's opening.
        const QSignalBlocker blocker(Templates);
        Templates->setCurrentRow(0);
        return;
    }
    // setCurrentRow on the row that is already current emits nothing, so the preview is loaded
    // directly; otherwise the row change loads it through currentRowChanged.
    if (Templates->currentRow() == 0)
        Templates_Click(); // selecting the selected entry previews it again
    else
        Templates->setCurrentRow(0);
}

void PageTemplates::FillTemplates()
{
    // Each row keeps its file's own name bytes: two names can read the same.
    QList<Templates::Entry> entries;
    // Entries already in the list are kept and merged with the freshly listed ones; Refresh in
    // Command11_Click clears the list first.
    for (int i = 0; i < Templates->count(); ++i)
        entries.append({Templates->item(i)->text(), Templates->item(i)->data(Qt::UserRole).toByteArray()});
    entries << Templates::listEntries(TemplatesFolder);
    // stable_sort keeps entries that listedBefore ranks equal in their existing order, with those
    // already listed ahead of the new ones.
    std::stable_sort(entries.begin(), entries.end(), [](const Templates::Entry &a, const Templates::Entry &b) {
        return Templates::listedBefore(a.name, b.name);
    });
    {
        // Signals stay off while the list is refilled, so adding rows loads no file. The current
        // row ends at -1, which makes selectFirst's setCurrentRow(0) a real change that emits
        // currentRowChanged.
        const QSignalBlocker blocker(Templates);
        Templates->clear();
        for (const Templates::Entry &e : entries) {
            auto *item = new QListWidgetItem(e.name);
            item->setData(Qt::UserRole, e.native);
            Templates->addItem(item);
        }
        Templates->setCurrentRow(-1);
    }
    selectFirst();
}

void PageTemplates::Templates_Click()
{
    Trapped(QStringLiteral("PLUGIN Templates_Click"), [&] {
        const QListWidgetItem *item = Templates->currentItem();
        // With no current item, for example after a clear, the preview is left as it is.
        if (!item)
            return;
        // The tooltip repeats the full name, which a narrow list may cut off.
        PageSupport::setPlainToolTip(Templates, item->text());
        TemplatesPreview->setText(QString());
        // A file that can no longer be read leaves the preview empty, so nothing can be inserted.
        const QByteArray path = QFile::encodeName(TemplatesFolder) + item->data(Qt::UserRole).toByteArray();
        if (const auto snippet = Templates::read(path))
            TemplatesPreview->setStyledText(*snippet);
        // This is set even when the read failed and the preview stays empty.
        PreviewedTemplateIndex = Templates->currentRow();
    });
}

void PageTemplates::insertInto(int tab)
{
    // With an empty preview, the Editor's tab and selection stay untouched.
    if (TemplatesPreview->textLength() == 0)
        return;
    Editor *ed = Editor::instance();
    // Selecting the tab first shows the document that receives the snippet.
    if (ed->selectedTab() != tab)
        ed->selectTab(tab);
    // Any tab other than 1 means the macro file.
    RichTextBox *target = tab == 1 ? ed->JoystickText : ed->MacroText;
    // The snippet with its colours, in the editor font, replaces the target's selection as one
    // edit that the box's change handling counts like typing.
    StyledText snippet = TemplatesPreview->styledText();
    const ColourScheme &c = app().colours;
    // The whole range, 0 to length, gets the editor font and boldness while keeping the preview's
    // colours; TextFontBold is stored as a number, and any nonzero value means bold.
    snippet.setFont(0, snippet.length(), c.TextFontName, c.TextFontSize, c.TextFontBold != 0);
    target->setSelStyledText(snippet);
    // Focus moves to the document so that typing continues there.
    target->setFocus();
}

void PageTemplates::TemplatesPreview_DblClick()
{
    // With tab 1 selected the snippet goes to the joystick file; with any other tab, for example 0
    // or 3, it goes to the macro file.
    insertInto(Editor::instance()->selectedTab() == 1 ? 1 : 2);
}

void PageTemplates::Command11_Click(int Index)
{
    Trapped(QStringLiteral("Command11_Click"), [&] {
        // An Index outside 0 to 2 reaches the default case and does nothing.
        switch (Index) {
        case 0:
            insertInto(1);
            break;
        case 1:
            insertInto(2);
            break;
        case 2:
            // Always lists again, also with an empty preview: templates saved since are found.
            Templates->clear();
            TemplatesPreview->setText(QString());
            FillTemplates();
            break;
        default:
            break;
        }
    });
}

void PageTemplates::mnuQuickie_Click()
{
    // An OK-only information box whose text and title both come from Templates.
    Dialogs::instance().message(window(), Templates::quickieText(), MsgButtons::OK, MsgIcon::Information,
                                Templates::quickieTitle());
}

void PageTemplates::activated()
{
    // Checking the count first keeps a switch to this tab with an empty list from recording error
    // 380 in selectFirst.
    if (Templates->count() > 0)
        selectFirst();
}

bool PageTemplates::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    // The press resets the flag before the list acts on it, so the row change or item click that
    // follows loads the file once; returning false lets the list handle the press as usual.
    if (watched == Templates->viewport()) {
        if (type == QEvent::MouseButtonPress)
            m_loadedThisPress = false;
        return false;
    }
    if (watched == TemplatesPreview->viewport()) {
        if (type == QEvent::MouseButtonDblClick) {
            TemplatesPreview_DblClick();
            // Consuming the double click keeps the box from also handling it as a word selection.
            return true;
        }
        if (type == QEvent::MouseButtonPress && static_cast<QMouseEvent *>(event)->button() == Qt::RightButton) {
            // The menu opens at the pointer, and the press is consumed so the box never receives
            // it.
            mnuTemplates->popup(QCursor::pos());
            return true;
        }
        // activeWindow is null while another program is active, so this only moves activation
        // between this program's own windows.
        if (type == QEvent::MouseMove && QApplication::activeWindow() && window() != QApplication::activeWindow()) {
            // Only while the program is already the active one: never taken from another program.
            window()->activateWindow();
        }
    }
    return false;
}
