/*
 * Builds the Composer's Use/Miscellaneous page and turns its controls into statements inserted
 * into the Editor. Each USE button, the chosen mouse row, or a value box goes through the
 * statement rules to an optional Statement. insertStatement turns that statement into coloured
 * pieces with the shared Add-CR value, or does nothing when there is none. Each of the three mice
 * families has its own list in a stack: the radio buttons pick which list shows, and that list's
 * row fills the Left, Middle and Right captions. The constructor fills the lists and the MDEF box,
 * and activated refreshes MDEF each time the page is shown.
 */
#include "composer/PageUseMisc.h"

#include "app/AppState.h"
#include "app/ErrorTraceLog.h"
#include "composer/PageSupport.h"
#include "composer/rules/UseMiscStatements.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedLayout>
#include <QVBoxLayout>

using namespace ComposerStatements;

namespace {
void insertStatement(const std::optional<Statement> &s)
{
    // Without a statement nothing reaches the Editor.
    if (!s)
        return;
    const ColourScheme &c = app().colours;
    // The colour settings and the shared Add-CR value are read at each insertion, so changes to
    // them apply without rebuilding the page.
    PageSupport::insert(useMiscPieces(*s, c.InsertWithColour, c.MiscellaneousColour, app().options.CompTabsAddCr));
}
}

PageUseMisc::PageUseMisc(QWidget *parent) : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);

    // "Use": the USE buttons and the mouse type.
    auto *frame3 = new QGroupBox(QStringLiteral("Use"), this);
    frame3->setObjectName(QStringLiteral("Frame3"));
    auto *useColumn = new QVBoxLayout(frame3);
    const auto useRow = [&](std::initializer_list<std::pair<int, const char *>> buttons) {
        auto *row = new QHBoxLayout;
        for (const auto &[index, caption] : buttons) {
            // The number in each pair names the button and is what Command1_Click receives,
            // independent of its place on the page: "No Throttle" is 3 though it stands second in
            // its row.
            QPushButton *b = PageSupport::button(QStringLiteral("Command1_%1").arg(index), QString::fromLatin1(caption), frame3);
            connect(b, &QPushButton::clicked, this, [i = index] { Command1_Click(i); });
            row->addWidget(b);
        }
        useColumn->addLayout(row);
    };
    useRow({{0, "TQS"}, {7, "RCS"}, {1, "WCS"}});
    useRow({{8, "No Rudders"}, {3, "No Throttle"}, {2, "No Mouse"}});
    useRow({{4, "Frame clock"}});

    auto *frame2 = new QGroupBox(QStringLiteral("Mice type"), frame3);
    frame2->setObjectName(QStringLiteral("Frame2"));
    auto *miceRow = new QHBoxLayout(frame2);
    auto *options = new QVBoxLayout;
    // The group makes the three radio buttons exclusive, so Command9_Click finds at most one
    // checked.
    auto *group = new QButtonGroup(frame2);
    const char *families[] = {"2 button", "3 button", "Logitech"};
    for (int i = 0; i < 3; ++i) {
        Option1[i] = new QRadioButton(QString::fromLatin1(families[i]), frame2);
        Option1[i]->setObjectName(QStringLiteral("Option1_%1").arg(i));
        group->addButton(Option1[i], i);
        connect(Option1[i], &QRadioButton::clicked, this, [this, i] { Option1_Click(i); });
        options->addWidget(Option1[i]);
    }
    Option1[0]->setChecked(true);
    miceRow->addLayout(options);
    auto *listHolder = new QWidget(frame2);
    // Only one list shows at a time; Option1_Click and FillMiceListBoxes switch it through this
    // layout, which they reach as the lists' parent's layout.
    auto *stack = new QStackedLayout(listHolder);
    for (int i = 0; i < 3; ++i) {
        MouseList[i] = new QListWidget(listHolder);
        MouseList[i]->setObjectName(QStringLiteral("MouseList_%1").arg(i));
        stack->addWidget(MouseList[i]);
        // Every row change of a list refreshes the captions through MouseList_Click with that
        // list's family index.
        connect(MouseList[i], &QListWidget::currentRowChanged, this, [this, i] { MouseList_Click(i); });
    }
    miceRow->addWidget(listHolder);
    auto *captions = new QGridLayout;
    const char *sides[] = {"Left", "Middle", "Right"};
    for (int i = 0; i < 3; ++i) {
        auto *label4 = new QLabel(QString::fromLatin1(sides[i]), frame2);
        label4->setObjectName(QStringLiteral("Label4_%1").arg(i));
        Label5[i] = new QLabel(frame2);
        Label5[i]->setObjectName(QStringLiteral("Label5_%1").arg(i));
        // The captions show the mouse table's text as plain text.
        Label5[i]->setTextFormat(Qt::PlainText);
        captions->addWidget(label4, i, 0);
        captions->addWidget(Label5[i], i, 1);
    }
    Command9 = PageSupport::button(QStringLiteral("Command9"), QStringLiteral("Insert"), frame2);
    connect(Command9, &QPushButton::clicked, this, &PageUseMisc::Command9_Click);
    captions->addWidget(Command9, 3, 0, 1, 2);
    miceRow->addLayout(captions);
    useColumn->addWidget(frame2);
    column->addWidget(frame3);

    // "Miscellaneous": RATE, NULLCHR and MDEF.
    auto *frame1 = new QGroupBox(QStringLiteral("Miscellaneous"), this);
    frame1->setObjectName(QStringLiteral("Frame1"));
    auto *grid = new QGridLayout(frame1);
    struct Row {
        int box, button, label;
        const char *caption, *initial;
    };
    // Each row ties a box, a button and a caption together: Rate is Text1[3] with Command2[0] and
    // Label2_45 and starts at 20; MDEF is Text1[4] with Command2[1]; NULLCHR is Text1[5] with
    // Command2[2].
    const Row rows[] = {{3, 0, 45, "Rate", "20"}, {5, 2, 46, "NULLCHR", ""}, {4, 1, 47, "MDEF", ""}};
    auto *focus = new PageSupport::FocusDefaults(this);
    int r = 0;
    for (const Row &row : rows) {
        grid->addWidget(PageSupport::fieldLabel(row.label, QString::fromLatin1(row.caption), frame1), r, 0);
        Text1[row.box] = PageSupport::lineBox(QStringLiteral("Text1_%1").arg(row.box), frame1, QString::fromLatin1(row.initial));
        grid->addWidget(Text1[row.box], r, 1);
        Command2[row.button] = PageSupport::button(QStringLiteral("Command2_%1").arg(row.button), QStringLiteral("Insert"), frame1);
        connect(Command2[row.button], &QPushButton::clicked, this, [this, i = row.button] { Command2_Click(i); });
        grid->addWidget(Command2[row.button], r, 2);
        // Focus in a box makes that row's Insert the default button, so Enter inserts that row's
        // statement.
        focus->add(Text1[row.box], Command2[row.button]);
        ++r;
    }
    column->addWidget(frame1);
    // Index 4 names this page's box among the window's five CheckMultiAddCR boxes.
    column->addWidget(PageSupport::addCrBox(4, this));
    column->addStretch(1);

    // The lists are filled first, so the first family's first row sets the captions before the
    // page shows.
    FillMiceListBoxes();
    showMacroFileName();
}

void PageUseMisc::Command1_Click(int Index)
{
    insertStatement(useButton(Index));
}

void PageUseMisc::Command2_Click(int Index)
{
    // Maps the button index to its box, matching the constructor's rows: 0 Rate in Text1[3], 1
    // MDEF in Text1[4], 2 NULLCHR in Text1[5].
    static const int boxOf[] = {3, 4, 5};
    if (Index < 0 || Index > 2)
        return;
    insertStatement(valueStatement(Index, Text1[boxOf[Index]]->text()));
}

void PageUseMisc::Command9_Click()
{
    int family = 0;
    // If no radio button is checked, family stays 0, the first family.
    for (int i = 0; i < 3; ++i)
        if (Option1[i]->isChecked())
            family = i;
    const QListWidgetItem *item = MouseList[family]->currentItem();
    // With no row selected, an empty text goes to mouseType.
    insertStatement(mouseType(item ? item->text() : QString()));
}

void PageUseMisc::MouseList_Click(int Index)
{
    if (Index < 0 || Index > 2)
        return;
    Trapped(QStringLiteral("PLUGIN MouseList_Click"), [&] {
        // The family's own current row selects that family's three button captions from the table.
        const auto row = MouseTypes::buttons(Index, MouseList[Index]->currentRow());
        if (!row)
            return; // a selection outside the table keeps the captions
        for (int i = 0; i < 3; ++i)
            Label5[i]->setText((*row)[i]);
    });
}

void PageUseMisc::Option1_Click(int Index)
{
    if (Index < 0 || Index > 2)
        return;
    static_cast<QStackedLayout *>(MouseList[Index]->parentWidget()->layout())->setCurrentWidget(MouseList[Index]);
    MouseList[Index]->setCurrentRow(0);
    MouseList_Click(Index); // also when the first entry was already the selected one
}

void PageUseMisc::FillMiceListBoxes()
{
    for (int i = 0; i < 3; ++i) {
        MouseList[i]->clear();
        MouseList[i]->addItems(MouseTypes::entries(i));
    }
    // Shows the first family's list, selects its first row and refreshes the captions explicitly
    // in case that row was already current; the radio buttons are left as they are.
    static_cast<QStackedLayout *>(MouseList[0]->parentWidget()->layout())->setCurrentWidget(MouseList[0]);
    MouseList[0]->setCurrentRow(0);
    MouseList_Click(0);
}

void PageUseMisc::showMacroFileName()
{
    // When the title yields no name, the box keeps its current text.
    if (const auto name = mdefName(app().MacroFile.title))
        Text1[4]->setText(*name);
}

void PageUseMisc::activated()
{
    showMacroFileName();
    // Focus on the Rate box also makes Command2[0] the default button through FocusDefaults.
    Text1[3]->setFocus();
}
