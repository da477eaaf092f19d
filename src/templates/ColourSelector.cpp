/*
 * A frameless popup of six buttons, each beside a swatch that is refilled from the colour scheme
 * every time the popup is shown or opened. The first five swatches hold the button, slash,
 * raw/dly, miscellaneous and remark colours, and the sixth holds black. A click on a button paints
 * the Mum's picture box in that colour. If the Editor is loaded, the click then colours the
 * selection in the Editor's current tab, leaving the file's saved state as it was, and the popup
 * hides. unload hides the popup and hands it back to ToolWindows.
 */
#include "templates/ColourSelector.h"

#include "app/AppState.h"
#include "app/ErrorTraceLog.h"
#include "editor/Editor.h"
#include "frame/Mum.h"
#include "frame/Toolbar.h"
#include "platform/WinUnits.h"
#include "platform/widgets/RichTextBox.h"

#include <QFrame>
#include <QGridLayout>
#include <QPushButton>

ColourSelector::ColourSelector(QWidget *parent) : QWidget(parent, Qt::Popup | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("ColourSelector"));
    static const char *captions[] = {"Buttons", "Slash", "Raw, Dly", "Misc", "Rem", "Black"};
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(4, 4, 4, 4);
    grid->setSpacing(3);
    // Row i holds button i and swatch i, the same index m_colours uses. The lambda captures i by
    // value, so each button reports its own index to Command1_Click.
    for (int i = 0; i < 6; ++i) {
        Command1[size_t(i)] = new QPushButton(QString::fromLatin1(captions[i]), this);
        Command1[size_t(i)]->setObjectName(QStringLiteral("Command1_%1").arg(i));
        Label1[size_t(i)] = new QFrame(this);
        Label1[size_t(i)]->setObjectName(QStringLiteral("Label1_%1").arg(i));
        Label1[size_t(i)]->setFrameShape(QFrame::Box);
        Label1[size_t(i)]->setFixedSize(18, 18);
        Label1[size_t(i)]->setAutoFillBackground(true);
        grid->addWidget(Command1[size_t(i)], i, 0);
        grid->addWidget(Label1[size_t(i)], i, 1);
        connect(Command1[size_t(i)], &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
    }
    Command1[5]->setDefault(true);
}

void ColourSelector::Form_Activate()
{
    Trapped(QStringLiteral("CSForm_Activate"), [&] {
        const ColourScheme &c = app().colours;
        // The order must match the captions: index 0 is Buttons and index 4 is Rem, while index 5
        // is the literal 0, the Windows colour value of black.
        m_colours = {c.BTNColour, c.SlashColour, c.RAWColour, c.MiscellaneousColour, c.RemStatements, 0};
        for (int i = 0; i < 6; ++i) {
            QPalette p = Label1[size_t(i)]->palette();
            p.setColor(QPalette::Window, WinUnits::toQColor(m_colours[size_t(i)]));
            Label1[size_t(i)]->setPalette(p);
        }
    });
}

int ColourSelector::swatchColour(int Index) const
{
    // An index outside 0 to 5 gives 0, which is black, rather than reading past the array.
    return Index >= 0 && Index < 6 ? m_colours[size_t(Index)] : 0;
}

void ColourSelector::Command1_Click(int Index)
{
    // An index outside 0 to 5 changes nothing and leaves the popup open, because it returns before
    // the hide.
    if (Index < 0 || Index > 5)
        return;
    const int colour = m_colours[size_t(Index)];
    Trapped(QStringLiteral("CSCommand1_Click"), [&] {
        if (Mum *mum = Mum::existingInstance())
            mum->Picture1->setBackColor(colour);
        Editor *ed = Editor::existingInstance();
        if (!ed || !ed->isLoaded()) // the Editor was closed alone
            return;
        // Colouring by hand is not an edit of the text: the document keeps its saved state.
        const bool macro = ed->selectedTab() == 2;
        EditedFile &file = macro ? app().MacroFile : app().JoystickFile;
        RichTextBox *box = macro ? ed->MacroText : ed->JoystickText;
        // setSelColor and Refresh run between this copy and the restore below, so whatever they do
        // to file.state is undone before UpdateSavedIcon draws the icon.
        const FileState state = file.state;
        box->setSelColor(WinUnits::toQColor(colour));
        box->Refresh();
        file.state = state;
        ed->UpdateSavedIcon();
        box->setFocus();
    });
    // hide is reached even when the Editor is gone or the body returned early, so every valid
    // click closes the popup.
    hide();
}

void ColourSelector::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Re-reading app().colours on every show keeps the swatches in step with scheme colours
    // changed since the popup was last visible.
    Form_Activate();
}

void ColourSelector::open(const ToolRequest &request)
{
    // The swatches are filled before show, so the popup never appears with the previous scheme;
    // showEvent then reads the same colours a second time.
    Form_Activate();
    move(request.at);
    show();
    raise();
    activateWindow();
}

void ColourSelector::unload()
{
    hide();
    ToolWindows::release(this);
}
