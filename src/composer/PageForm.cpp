/*
 * Builds one Composer form tab from a table of pages chosen by the tab number. pagesOfTab gives
 * each page its captions, box names, Insert button name, statement builder and box to focus, and
 * buildPage turns each page into a grid of captioned boxes on the inner tab control. Each Insert
 * button's index in m_buttons matches its page, so insertPage reads that page's boxes in field
 * order, hands the values to the page's builder and inserts the statement it returns. The axes tab
 * adds three axis labels whose choice gives the keyword its builders use, and the throttle tab
 * adds a miscellaneous page after its typed pages.
 */
#include "composer/PageForm.h"

#include "app/AppState.h"
#include "app/ErrorTraceLog.h"
#include "composer/PageSupport.h"
#include "composer/PageUseMisc.h"
#include "composer/rules/AxisStatements.h"
#include "composer/rules/ThrottleStatements.h"
#include "frame/ToggleLabel.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace ComposerStatements;

namespace {
QString innerName(int tab)
{
    // Tab 4, and any number outside 1 to 3, gets the last name.
    switch (tab) {
    case 1: return QStringLiteral("SSTab2");
    case 2: return QStringLiteral("SSTab3");
    case 3: return QStringLiteral("SSTab5");
    default: return QStringLiteral("SSTab4");
    }
}
// The first Label2 index of each tab's field captions (the arrays are shared with the other tabs).
int firstLabel(int tab)
{
    // Indexed directly by tab number 1 to 4. Numbering runs on across a tab's pages: tab 2 numbers
    // its 4 plus 6 captions 10 to 19, and tab 3 numbers its 8 plus 4 captions 20 to 31.
    static const int first[] = {0, 0, 10, 20, 32};
    return first[tab];
}
}

PageForm::PageForm(int tab, QWidget *parent) : QWidget(parent), m_tab(tab)
{
    auto *column = new QVBoxLayout(this);
    // Only the axes tab has the axis labels. On other tabs ToggleButton1 stays null, which
    // ToggleButton1_Click and axisKeyword guard against by checking the tab first.
    if (tab == 4) {
        auto *row = new QHBoxLayout;
        const char *captions[] = {"Joystick X axis", "Joystick Y axis", "Rudder"};
        for (int i = 0; i < 3; ++i) {
            auto *label = new ToggleLabel(QString::fromLatin1(captions[i]), this);
            label->setObjectName(QStringLiteral("ToggleButton1_%1").arg(i));
            // The label does not flip itself; ToggleButton1_Click turns all three off and then the
            // clicked one on, so the clicked axis is the only one on.
            label->setFlipsOnClick(false);
            connect(label, &ToggleLabel::clicked, this, [this, i] { ToggleButton1_Click(i); });
            ToggleButton1[i] = label;
            row->addWidget(label);
        }
        ToggleButton1[2]->setOn(true); // "Rudder" at load
        column->addLayout(row);
    }
    m_inner = new QTabWidget(this);
    m_inner->setObjectName(innerName(tab));
    column->addWidget(m_inner);
    // The page list is kept because insertPage and innerPageChosen later look pages up by index.
    m_pages = pagesOfTab();
    // This is a shared counter: buildPage advances it once per field, so caption numbering
    // continues from one page to the next.
    int labelIndex = firstLabel(tab);
    for (const Page &p : m_pages)
        buildPage(p, labelIndex);
    // Built after the typed pages, so its tab and its button come last, both in the inner tab
    // control and in m_buttons.
    if (tab == 3)
        buildThrottleMisc();
    // Tab n passes n - 1 to the carriage-return box.
    static const int addCr[] = {0, 0, 1, 2, 3};
    column->addWidget(PageSupport::addCrBox(addCr[tab], this));

    if (tab == 1) {
        // The range type 1 boxes make its Insert button the default when they get the focus.
        auto *focus = new PageSupport::FocusDefaults(this);
        for (const char *name : {"Text1_0", "RichTextBox1_0", "RichTextBox1_1"})
            focus->add(field(QString::fromLatin1(name)), m_buttons[0]);
    }
    // Connected only after all pages exist, so adding the tabs above does not run innerPageChosen
    // on a half-built form.
    connect(m_inner, &QTabWidget::currentChanged, this, &PageForm::innerPageChosen);
}

QList<PageForm::Page> PageForm::pagesOfTab()
{
    // A Field pairs a caption with the object name of its box; insertPage finds the box by that
    // name.
    const auto f = [](const char *caption, const char *name) { return Field{QString::fromLatin1(caption), QString::fromLatin1(name)}; };
    const QString type1 = QStringLiteral("Type 1"), type2 = QStringLiteral("Type 2"), type3 = QStringLiteral("Type 3");
    // Each builder receives the box texts in its page's field order, so v[0] is the first listed
    // field. Reordering the fields means changing the builder's indices too.
    switch (m_tab) {
    case 1:
        return {
            {type1, {f("Number of steps", "Text1_0"), f("Step up character", "RichTextBox1_0"), f("Step down character", "RichTextBox1_1")},
             QStringLiteral("Command3"), [](const QStringList &v) { return range1(v[0], v[1], v[2]); }, QStringLiteral("Text1_0")},
            {type2, {f("Number of steps", "Text2_0"), f("Full up character", "RichTextBox2_0"), f("In between characters", "RichTextBox2_1"),
                     f("Full down character", "RichTextBox2_2")},
             QStringLiteral("Command4"), [](const QStringList &v) { return range2(v[0], v[1], v[2], v[3]); }, QStringLiteral("Text2_0")},
        };
    case 2:
        return {
            {type1, {f("Number of steps", "Text1_1"), f("Step up character", "RichTextBox1_2"), f("Step down character", "RichTextBox2_6"),
                     f("Centre character", "RichTextBox1_3")},
             QStringLiteral("Command8_0"), [](const QStringList &v) { return antenna1(v[0], v[1], v[2], v[3]); }, QStringLiteral("Text1_1")},
            {type2, {f("Number of steps", "Text2_1"), f("Full up character", "RichTextBox2_3"), f("Full up to centre", "RichTextBox2_5"),
                     f("Centre character", "RichTextBox2_7"), f("Centre to full down", "RichTextBox2_4"), f("Full down character", "RichTextBox2_8")},
             QStringLiteral("InsertANT"), [](const QStringList &v) { return antenna2(v[0], v[1], v[2], v[3], v[4], v[5]); }, QStringLiteral("Text2_1")},
        };
    case 3:
        return {
            {type1, {f("Throttle steps", "Text2_3"), f("Afterburner steps", "Text2_4"), f("Throttle up", "RichTextBox1_6"),
                     f("Throttle down", "RichTextBox1_7"), f("AB Entry", "RichTextBox1_8"), f("AB Exit", "RichTextBox1_9"),
                     f("AB up", "RichTextBox1_10"), f("AB down", "RichTextBox1_11")},
             QStringLiteral("Command12_0"), [](const QStringList &v) { return throttle1(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]); },
             QStringLiteral("Text2_3")},
            // On the form the throttle's characters stand between the two step boxes; the statement
            // takes both step counts first.
            {type2, {f("Throttle steps", "Text2_11"), f("Throttle characters", "RichTextBox1_12"), f("Afterburner steps", "Text2_12"),
                     f("Afterburner characters", "RichTextBox1_13")},
             QStringLiteral("Command12_1"), [](const QStringList &v) { return throttle2(v[0], v[2], v[1], v[3]); }, QStringLiteral("Text2_11")},
        };
    default:
        // The axes builders capture this and call axisKeyword when Insert is pressed, so they use
        // the axis chosen at that moment. Type 3 has no step count, so its focus goes to its first
        // character box.
        return {
            {type1, {f("Number of steps", "Text1_2"), f("Step up character", "RichTextBox1_4"), f("Step down character", "RichTextBox2_9"),
                     f("Centre character", "RichTextBox1_5")},
             QStringLiteral("Command8_1"), [this](const QStringList &v) { return axis1(axisKeyword(), v[0], v[1], v[2], v[3]); },
             QStringLiteral("Text1_2")},
            {type2, {f("Number of steps", "Text2_2"), f("Full up character", "RichTextBox2_10"), f("Full up to centre", "RichTextBox2_11"),
                     f("Centre character", "RichTextBox2_12"), f("Centre to full down", "RichTextBox2_13"), f("Full down character", "RichTextBox2_14")},
             QStringLiteral("Command8_2"), [this](const QStringList &v) { return axis2(axisKeyword(), v[0], v[1], v[2], v[3], v[4], v[5]); },
             QStringLiteral("Text2_2")},
            {type3, {f("Left character", "RichTextBox2_15"), f("Centre character", "RichTextBox2_16"), f("Right character", "RichTextBox2_17")},
             QStringLiteral("Command8_3"), [this](const QStringList &v) { return axis3(axisKeyword(), v[0], v[1], v[2]); },
             QStringLiteral("RichTextBox2_15")},
        };
    }
}

void PageForm::buildPage(const Page &page, int &labelIndex)
{
    auto *w = new QWidget(m_inner);
    auto *grid = new QGridLayout(w);
    int row = 0;
    // The separator is placed before "AB Entry" on throttle type 1 and before "Afterburner steps"
    // on type 2. It takes a grid row of its own, which moves the following fields one row down.
    for (const Field &fd : page.fields) {
        // The throttle pages separate the throttle fields from the afterburner fields.
        if (m_tab == 3 && (fd.name == u"RichTextBox1_8" || fd.name == u"Text2_12")) {
            auto *line = new QFrame(w);
            line->setFrameShape(QFrame::HLine);
            grid->addWidget(line, row++, 0, 1, 2);
        }
        // Column 0 holds the numbered caption and column 1 the box named by the field.
        grid->addWidget(PageSupport::fieldLabel(labelIndex++, fd.caption, w), row, 0);
        grid->addWidget(PageSupport::lineBox(fd.name, w), row, 1);
        ++row;
    }
    QPushButton *insert = PageSupport::button(page.button, QStringLiteral("Insert"), w);
    // The size is read before the button is appended, so the first page's button gets 0, the
    // second gets 1, and so on; the lambda passes that value as the page index.
    const int index = int(m_buttons.size());
    connect(insert, &QPushButton::clicked, this, [this, index] { insertPage(index); });
    grid->addWidget(insert, row, 1, Qt::AlignRight);
    // The empty row below the button takes the spare height, which keeps the fields at the top.
    grid->setRowStretch(row + 1, 1);
    m_buttons << insert;
    m_inner->addTab(w, page.caption);
}

void PageForm::buildThrottleMisc()
{
    auto *w = new QWidget(m_inner);
    auto *column = new QVBoxLayout(w);
    const auto note = [w](const char *text) {
        auto *label = new QLabel(QString::fromLatin1(text), w);
        label->setWordWrap(true);
        return label;
    };
    QPushButton *digital = PageSupport::button(QStringLiteral("Command1_5"), QStringLiteral("@digitalthrottle"), w);
    QPushButton *minimum = PageSupport::button(QStringLiteral("Command1_6"), QStringLiteral("BTN MT"), w);
    // These two buttons insert through PageUseMisc rather than through a page builder.
    connect(digital, &QPushButton::clicked, this, [] { PageUseMisc::Command1_Click(5); });
    connect(minimum, &QPushButton::clicked, this, [] { PageUseMisc::Command1_Click(6); });
    column->addWidget(digital, 0, Qt::AlignLeft);
    column->addWidget(note("The @digitalthrottle should be entered as a single line in your joystick file, but in your "
                           "macro file, should be of the format:  @digitalthrottle  = THR definition"));
    column->addWidget(note("I may incorporate this later into Zarn so that you don't have to worry about getting it "
                           "right, but for now, just be aware of it. "));
    column->addWidget(minimum, 0, Qt::AlignLeft);
    column->addWidget(note("The Minimum Throttle position. See the help file for more information."));
    column->addStretch(1);
    // Only the digital throttle button is recorded, at this page's index, so choosing this page
    // makes it the default. The minimum throttle button is never made the default.
    m_buttons << digital;
    m_inner->addTab(w, QStringLiteral("Miscellaneous THR"));
}

QLineEdit *PageForm::field(const QString &name) const
{
    // Searches every descendant by object name and returns null when no box has that name.
    return findChild<QLineEdit *>(name);
}

void PageForm::innerPageChosen(int page)
{
    // The range check also covers -1, which the tab control reports when it has no current page.
    if (page < 0 || page >= m_buttons.size())
        return;
    PageSupport::makeDefault(m_buttons[page]);
    // On the throttle's miscellaneous page the index is past the typed pages, so only the default
    // button changes and the focus stays where it is.
    if (page < m_pages.size() && !m_pages[page].focus.isEmpty())
        if (QLineEdit *box = field(m_pages[page].focus))
            box->setFocus();
}

void PageForm::activated()
{
    // Setting an index that is already current emits no change signal, so in that case page 0 is
    // handled directly.
    if (m_inner->currentIndex() != 0)
        m_inner->setCurrentIndex(0); // runs innerPageChosen
    else
        innerPageChosen(0);
}

void PageForm::insertPage(int page)
{
    if (page < 0 || page >= m_pages.size())
        return;
    QStringList values;
    for (const Field &fd : m_pages[page].fields) {
        const QLineEdit *box = field(fd.name);
        // A missing box contributes an empty string, which keeps each value at its field's
        // position for the builder.
        values << (box ? box->text() : QString());
    }
    // The statement is split into pieces using the insert and miscellaneous colours and the option
    // that adds a carriage return on Composer tabs, and the pieces are then inserted.
    const ColourScheme &c = app().colours;
    PageSupport::insert(formPieces(m_pages[page].build(values), c.InsertWithColour, c.MiscellaneousColour,
                                   app().options.CompTabsAddCr));
}

void PageForm::ToggleButton1_Click(int Index)
{
    // Other tabs have no axis labels to change.
    if (m_tab != 4)
        return;
    Trapped(QStringLiteral("PLUGIN ToggleButton1_Click"), [&] {
        for (ToggleLabel *label : ToggleButton1)
            label->setOn(false);
        // An index out of range leaves all three labels off, and axisKeyword then passes three
        // false flags.
        if (Index >= 0 && Index < 3)
            ToggleButton1[Index]->setOn(true);
    });
}

QString PageForm::axisKeyword() const
{
    // Empty on every tab except the axes tab.
    if (m_tab != 4)
        return {};
    return ComposerStatements::axisKeyword({ToggleButton1[0]->isOn(), ToggleButton1[1]->isOn(), ToggleButton1[2]->isOn()});
}
