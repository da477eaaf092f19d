/*
 * Builds the panel where a macro's name and the keys it generates are typed, previewed as a
 * definition line and inserted into the Editor's macro file. Each edit of either box runs
 * Text1_Change, which asks MacroEntry for the preview and for whether the line may be inserted,
 * and keeps the insert button off while the name has a blank. Insert writes the preview at the
 * macro box's caret, adds a line break, records the caret as the macro file's insertion point and
 * empties both boxes for the next macro. The Tarvo button only emits tarvoRequested, so the owning
 * window decides what it does.
 */
#include "wizards/MacroEntryPanel.h"

#include "app/AppState.h"
#include "editor/Editor.h"
#include "platform/Dialogs.h"
#include "platform/widgets/RichTextBox.h"
#include "wizards/rules/MacroEntry.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

MacroEntryPanel::MacroEntryPanel(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("MacroEntryPanel"));
    Text1_0 = new QLineEdit(this);
    Text1_0->setObjectName(QStringLiteral("Text1_0"));
    Text1_1 = new QLineEdit(this);
    Text1_1->setObjectName(QStringLiteral("Text1_1"));
    Label1_38 = new QLabel(QStringLiteral("Macro will appear here"), this);
    Label1_38->setObjectName(QStringLiteral("Label1_38"));
    Label1_38->setTextFormat(Qt::PlainText);
    Label1_38->setFrameShape(QFrame::StyledPanel);
    Command1_5 = new QPushButton(QStringLiteral("Clear text"), this);
    Command1_5->setObjectName(QStringLiteral("Command1_5"));
    Command1_6 = new QPushButton(this);
    Command1_6->setObjectName(QStringLiteral("Command1_6"));
    Command1_6->setIcon(style()->standardIcon(QStyle::SP_MessageBoxQuestion));
    Command1_6->setToolTip(QStringLiteral("Show me Tarvo again - I need his advice !"));
    Command1_4 = new QPushButton(QStringLiteral("Insert into macro file"), this);
    Command1_4->setObjectName(QStringLiteral("Command1_4"));
    // Starts off because both boxes are empty; in this panel only Text1_Change ever turns it on.
    Command1_4->setEnabled(false);

    auto *grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Name of macro"), this), 0, 0);
    grid->addWidget(Text1_0, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Keys it generates"), this), 1, 0);
    grid->addWidget(Text1_1, 1, 1);
    auto *row = new QHBoxLayout;
    row->addWidget(Command1_5);
    row->addWidget(Command1_6);
    row->addStretch();
    row->addWidget(Command1_4);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(grid);
    layout->addWidget(Label1_38);
    layout->addLayout(row);

    // Both boxes are filtered, but eventFilter acts only on Enter in the name box; every other
    // key, in either box, passes through unchanged.
    Text1_0->installEventFilter(this);
    Text1_1->installEventFilter(this);
    // textChanged also fires on programmatic changes, so the keys Tarvo writes into Text1_1 and
    // the clear() calls below run Text1_Change as well.
    connect(Text1_0, &QLineEdit::textChanged, this, [this] { Text1_Change(0); });
    connect(Text1_1, &QLineEdit::textChanged, this, [this] { Text1_Change(1); });
    connect(Command1_4, &QPushButton::clicked, this, &MacroEntryPanel::insertIntoMacroFile);
    connect(Command1_5, &QPushButton::clicked, this, &MacroEntryPanel::clearText);
    connect(Command1_6, &QPushButton::clicked, this, &MacroEntryPanel::tarvoRequested);
}

// Both boxes are read on every change; Index only decides whether the blank-in-name message is
// shown.
void MacroEntryPanel::Text1_Change(int Index)
{
    const QString name = Text1_0->text();
    const QString keys = Text1_1->text();
    if (MacroEntry::nameHasBlank(name)) {
        // The last line built stays in the preview, but it cannot be inserted while the name is
        // wrong; the message answers a change of the name only, not every key Tarvo sends.
        Command1_4->setEnabled(false);
        if (Index == 0)
            Dialogs::instance().message(window(), MacroEntry::blankInNameMessage(), MsgButtons::OK,
                                        MsgIcon::Information, MacroEntry::blankInNameTitle());
        return;
    }
    Command1_4->setEnabled(MacroEntry::canInsert(name, keys));
    Label1_38->setText(MacroEntry::definitionLine(name, keys));
}

void MacroEntryPanel::insertIntoMacroFile()
{
    Editor *ed = Editor::instance();
    RichTextBox *box = ed->MacroText;
    EditedFile &file = app().MacroFile;
    // Edits of the macro box outside an insertion bracket: its change handler counts them as typing.
    box->setSelColor(Qt::black);
    // The preview replaces whatever is selected at the caret, so a selection in the macro box is
    // overwritten by the definition line.
    box->setSelText(Label1_38->text());
    file.insertionPoint = box->SelStart();
    // Puts the caret back at the end of the inserted line so the line break lands directly after
    // it.
    box->setSelStart(box->SelStart());
    box->setSelColor(Qt::black);
    box->setSelText(QStringLiteral("\r\n"));
    // Recorded after the break, so the next macro inserted starts on its own line.
    file.insertionPoint = box->SelStart();
    // Clearing the boxes runs Text1_Change through textChanged; the explicit disable below then
    // leaves the button off whatever that call decided for the emptied boxes.
    Text1_0->clear();
    Text1_1->clear();
    Text1_0->setFocus();
    Command1_4->setEnabled(false);
}

// Does what the tail of insertIntoMacroFile does, without touching the macro file.
void MacroEntryPanel::clearText()
{
    Text1_0->clear();
    Text1_1->clear();
    Command1_4->setEnabled(false);
    Text1_0->setFocus();
}

bool MacroEntryPanel::eventFilter(QObject *watched, QEvent *e)
{
    if (e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Enter in the name moves on to the keys; in the keys box it is left to the default button.
            if (watched == Text1_0) {
                Text1_1->setFocus();
                // Returning true consumes the key, so the name box neither handles Enter itself
                // nor passes it on.
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, e);
}
