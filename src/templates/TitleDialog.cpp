/*
 * Builds the title dialog's five one-line boxes and its comments box, fills them each time the
 * dialog is activated, and on OK hands their text to TitleBlock, which turns it into pieces the
 * Editor inserts. The user's name is read from settings once, at construction, and written back on
 * unload only when the box no longer matches what was read. Today's date comes through the
 * replaceable clock() and is shown in the current locale's long format. Calls into the Editor and
 * TitleBlock run inside Trapped, each under a label naming the method.
 */
#include "templates/TitleDialog.h"

#include "app/AppState.h"
#include "app/ErrorTraceLog.h"
#include "editor/Editor.h"
#include "platform/widgets/RichTextBox.h"
#include "settings/Settings.h"
#include "templates/rules/TitleBlock.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
}

// A function-local static, so there is one clock for the whole program, built on the first call;
// because it is returned by reference, a caller can assign another function and every later call
// uses that one.
std::function<QDate()> &Title::clock()
{
    static std::function<QDate()> c = [] { return QDate::currentDate(); };
    return c;
}

Title::Title()
{
    setObjectName(QStringLiteral("Title"));
    setWindowTitle(QStringLiteral("Title"));
    auto *form = new QFormLayout;
    // Each box gets the dialog as parent, is watched by this dialog's eventFilter for
    // select-on-focus, and becomes a labelled form row, so the rows appear in the order of the
    // calls below.
    const auto box = [&](QLineEdit *&edit, const char *name, const char *label) {
        edit = new QLineEdit(this);
        edit->setObjectName(QLatin1String(name));
        edit->installEventFilter(this);
        form->addRow(QString::fromLatin1(label), edit);
    };
    box(Text1, "Text1", "File name");
    box(Text2, "Text2", "The game it's for");
    box(Text3, "Text3", "Your name");
    box(Text4, "Text4", "Last modified");
    box(Text5, "Text5", "Hardware supported");
    auto *commentsLabel = new QLabel(QStringLiteral("Comments (eg. your e-mail address, layout rationale etc.)"), this);
    commentsLabel->setTextFormat(Qt::PlainText);
    RichTextBox1 = new RichTextBox(this);
    RichTextBox1->setObjectName(QStringLiteral("RichTextBox1"));
    // A comment line ends only where the user pressed Enter.
    RichTextBox1->setLineWrapMode(QPlainTextEdit::NoWrap);
    RichTextBox1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    RichTextBox1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    RichTextBox1->installEventFilter(this);
    Command2 = makeCancelButton(this, QStringLiteral("Command2"));
    Command1 = makeOkButton(this, QStringLiteral("Command1"));
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(Command2);
    buttons->addStretch();
    buttons->addWidget(Command1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(commentsLabel);
    layout->addWidget(RichTextBox1);
    layout->addLayout(buttons);
    connect(Command1, &QPushButton::clicked, this, &Title::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &Title::Command2_Click);
    // Runs only here, so the saved name is read once per dialog; the other boxes are refilled by
    // Form_Activate on every activation.
    Form_Load();
}

Title::~Title() = default;

void Title::GetHardwareNames()
{
    Trapped(QStringLiteral("TITLE GetHardwareNames"), [&] { m_hardware = TitleBlock::hardwareText(app().hardware); });
}

QString Title::GetCommentLine(int line) const
{
    QString out;
    Trapped(QStringLiteral("TITLE GetCommentLine"), [&] {
        // line is 1-based: with three comment lines, GetCommentLine(3) returns the third and
        // GetCommentLine(4), 0 or a negative number return an empty string.
        const QStringList lines = TitleBlock::commentLines(RichTextBox1->Text());
        if (line >= 1 && line <= lines.size())
            out = lines.at(line - 1);
    });
    return out;
}

void Title::GetPersonsName()
{
    m_nameRead = Settings::read(SettingsKeys::ValidUser);
}

void Title::SaveThePersonsName()
{
    // Both the in-memory options and the stored setting are updated, so the rest of the program
    // sees the new name without rereading settings.
    app().options.ValidUser = Text3->text();
    Settings::write(SettingsKeys::ValidUser, Text3->text());
}

void Title::Form_Load()
{
    GetPersonsName();
    Text3->setText(m_nameRead);
}

void Title::Form_Activate()
{
    const QString label = QStringLiteral("TITLE Form_Activate");
    Trapped(label, [&] {
        if (Editor *ed = Editor::existingInstance())
            Text1->setText(ed->tabCaption(ed->selectedTab() == 1 ? 1 : 2));
    });
    GetHardwareNames();
    Text5->setText(m_hardware);
    // The example text goes in only when the box is empty, so a game typed during an earlier
    // activation is kept.
    if (Text2->text().isEmpty())
        Text2->setText(QStringLiteral("eg. F22 ADF"));
    // The date box is overwritten on every activation, so it always shows the day the dialog was
    // last activated.
    Trapped(label, [&] { Text4->setText(QLocale().toString(clock()(), QLocale::LongFormat)); });
    // Text5 was just set to the hardware text, so this example appears only when that text is
    // empty.
    if (Text5->text().isEmpty())
        Text5->setText(QStringLiteral("eg. F22 Pro and TQS"));
    Text1->setFocus();
    Text1->selectAll();
}

void Title::Form_Unload()
{
    // Compared with the name read at construction, so an unchanged name is never written back.
    if (Text3->text() != m_nameRead)
        SaveThePersonsName();
}

void Title::Command1_Click()
{
    const QString label = QStringLiteral("TITLE Command1_Click");
    // Hidden first, so the Editor can take the focus before the insertion.
    hide();
    Editor *ed = Editor::existingInstance();
    if (ed) {
        Trapped(label, [&] {
            ed->setFocus();
            ed->Refresh();
        });
        TitleBlock::Fields f;
        f.fileName = Text1->text();
        f.game = Text2->text();
        f.name = Text3->text();
        f.date = Text4->text();
        f.hardware = Text5->text();
        f.comments = RichTextBox1->Text();
        const ColourScheme &c = app().colours;
        // With InsertWithColour set, the title block takes the colour of RemStatements; otherwise
        // colour 0 is passed.
        const int colour = c.InsertWithColour != 0 ? c.RemStatements : 0;
        Trapped(label, [&] { ed->insert(TitleBlock::pieces(f, colour)); });
    }
    // Reached whether or not an Editor exists, so the dialog always ends as Accepted; without an
    // Editor nothing is inserted.
    finish(QDialog::Accepted);
}

void Title::Command2_Click()
{
    finish(QDialog::Rejected);
}

bool Title::eventFilter(QObject *watched, QEvent *e)
{
    // Each box selects its whole text when it gets the focus, so typing replaces a filled-in value.
    if (e->type() == QEvent::FocusIn) {
        // Line edits select all of their text; the comments box selects from 0 to its full length.
        if (auto *edit = qobject_cast<QLineEdit *>(watched))
            edit->selectAll();
        else if (watched == RichTextBox1)
            RichTextBox1->setSelection(0, RichTextBox1->textLength());
    }
    // The event is passed on, not consumed, so each box still takes the focus in the normal way.
    return QDialog::eventFilter(watched, e);
}
