/*
 * Builds the logic tab: Logic::LineCount line boxes in tab pages of eight, each beside a radio
 * button of one exclusive group that marks the current line, and a toolbox of buttons that place
 * tokens into that line. WhichLogicText re-reads the current line from the checked radio button
 * before each use. The current line's box gets the Yellow back and the others White. The event
 * filter turns focus or a press on a line box into a check of its radio button. putToken puts each
 * token in at the line's caret, and the command buttons insert one line or all lines, or refill
 * the lines from the Editor's joystick text.
 */
#include "composer/PageLogic.h"

#include "app/AppState.h"
#include "composer/PageSupport.h"
#include "editor/Editor.h"
#include "platform/Dialogs.h"
#include "platform/ProgramFolder.h"
#include "platform/WinUnits.h"
#include "platform/widgets/RichTextBox.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDesktopServices>
#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

PageLogic::PageLogic(QWidget *parent) : QWidget(parent)
{
    auto *row = new QHBoxLayout(this);
    auto *left = new QVBoxLayout;

    // The lines, eight to a page.
    SSTabFlags = new QTabWidget(this);
    SSTabFlags->setObjectName(QStringLiteral("SSTabFlags"));
    // The group makes the radio buttons exclusive across all pages; automatic exclusivity alone
    // would only cover the eight that share a page widget.
    m_options = new QButtonGroup(this);
    // There is one page per eight lines, and the caption uses 1-based numbers, so the second page
    // reads "9 - 16".
    for (int page = 0; page < Logic::LineCount / 8; ++page) {
        auto *w = new QWidget(SSTabFlags);
        auto *grid = new QGridLayout(w);
        for (int k = 0; k < 8; ++k) {
            const int i = page * 8 + k;
            OptionFlag[i] = new QRadioButton(w);
            OptionFlag[i]->setObjectName(QStringLiteral("OptionFlag_%1").arg(i));
            m_options->addButton(OptionFlag[i], i);
            connect(OptionFlag[i], &QRadioButton::clicked, this, [this, i] { OptionFlag_Click(i); });
            RichTexFlag[i] = PageSupport::lineBox(QStringLiteral("RichTexFlag_%1").arg(i), w);
            // The filter lets a focus or a press on the line make it the current line.
            RichTexFlag[i]->installEventFilter(this);
            grid->addWidget(OptionFlag[i], k, 0);
            grid->addWidget(RichTexFlag[i], k, 1);
        }
        SSTabFlags->addTab(w, QStringLiteral("%1 - %2").arg(page * 8 + 1).arg(page * 8 + 8));
    }
    OptionFlag[0]->setChecked(true);
    for (int i = 0; i < Logic::LineCount; ++i)
        setBack(i, White);
    left->addWidget(SSTabFlags);
    auto *commands = new QHBoxLayout;
    const char *captions[] = {"Insert all", "Insert current", "Analyse current joystick file"};
    // The buttons are created in the order 2, 1, 0, so the row reads Analyse, Insert current,
    // Insert all from left to right.
    for (int i : {2, 1, 0}) {
        Command13[i] = PageSupport::button(QStringLiteral("Command13_%1").arg(i), QString::fromLatin1(captions[i]), this);
        connect(Command13[i], &QPushButton::clicked, this, [this, i] { Command13_Click(i); });
        commands->addWidget(Command13[i]);
    }
    left->addLayout(commands);
    row->addLayout(left, 3);

    // The toolbox.
    SSTab7 = new QTabWidget(this);
    SSTab7->setObjectName(QStringLiteral("SSTab7"));
    const auto toolButton = [this](QWidget *owner, const QString &name, const QString &caption) {
        QPushButton *b = PageSupport::button(name, caption, owner);
        // The line keeps its caret and selection while a toolbox button is pressed.
        b->setFocusPolicy(Qt::NoFocus);
        return b;
    };
    const auto compare = [&](QWidget *owner, int index) {
        // Each compare button's caption is the very token it inserts, taken from
        // Logic::compareToken for the same index.
        QPushButton *b = toolButton(owner, QStringLiteral("CMDCompare_%1").arg(index), *Logic::compareToken(index));
        connect(b, &QPushButton::clicked, this, [this, index] { CMDCompare_Click(index); });
        return b;
    };
    const auto flagInsert = [&](QWidget *owner, int index, const QString &caption = QStringLiteral("Insert")) {
        QPushButton *b = toolButton(owner, QStringLiteral("CMDFlagInsert_%1").arg(index), caption);
        connect(b, &QPushButton::clicked, this, [this, index] { CMDFlagInsert_Click(index); });
        return b;
    };
    const auto list = [&](QWidget *owner, int index) {
        FlagList[index] = new QComboBox(owner);
        FlagList[index]->setObjectName(QStringLiteral("FlagList_%1").arg(index));
        FlagList[index]->setEditable(false);
        return FlagList[index];
    };
    // Each number box is watched by the event filter, which selects its whole text on focus.
    const auto number = [&](QWidget *owner, int index, const QString &initial) {
        TxtFlag[index] = PageSupport::lineBox(QStringLiteral("TxtFlag_%1").arg(index), owner, initial);
        TxtFlag[index]->installEventFilter(this);
        return TxtFlag[index];
    };
    const auto caption = [](QWidget *owner, const char *text) { return new QLabel(QString::fromLatin1(text), owner); };

    // Button indices do not follow the rows. The Delay row's Insert is 4 and sits beside box 2,
    // the Pulse row's is 3 beside boxes 0 and 1, and the % row's is 5. Logic::insertToken decides
    // which values each index uses.
    auto *toolbox = new QWidget(SSTab7);
    auto *g = new QGridLayout(toolbox);
    int r = 0;
    g->addWidget(compare(toolbox, 6), r, 0);
    g->addWidget(compare(toolbox, 5), r++, 1);
    g->addWidget(caption(toolbox, "Flag"), r, 0);
    g->addWidget(list(toolbox, 0), r, 1);
    g->addWidget(flagInsert(toolbox, 0), r++, 3);
    g->addWidget(caption(toolbox, "Hat"), r, 0);
    g->addWidget(list(toolbox, 1), r, 1);
    g->addWidget(list(toolbox, 5), r, 2);
    g->addWidget(flagInsert(toolbox, 1), r++, 3);
    g->addWidget(caption(toolbox, "Button"), r, 0);
    g->addWidget(list(toolbox, 2), r, 1);
    g->addWidget(flagInsert(toolbox, 2), r++, 3);
    g->addWidget(compare(toolbox, 0), r, 0);
    g->addWidget(compare(toolbox, 1), r, 1);
    g->addWidget(compare(toolbox, 2), r++, 2);
    g->addWidget(compare(toolbox, 3), r, 0);
    g->addWidget(compare(toolbox, 4), r, 1);
    g->addWidget(compare(toolbox, 8), r, 2);
    g->addWidget(compare(toolbox, 7), r++, 3);
    g->addWidget(caption(toolbox, "Delay"), r, 0);
    g->addWidget(number(toolbox, 2, QStringLiteral("1000")), r, 1);
    g->addWidget(flagInsert(toolbox, 4), r++, 3);
    g->addWidget(caption(toolbox, "Pulse"), r, 0);
    g->addWidget(number(toolbox, 0, QStringLiteral("500")), r, 1);
    g->addWidget(number(toolbox, 1, QStringLiteral("500")), r, 2);
    g->addWidget(flagInsert(toolbox, 3), r++, 3);
    g->addWidget(caption(toolbox, "Compare"), r, 0);
    g->addWidget(list(toolbox, 3), r++, 1);
    g->addWidget(caption(toolbox, "Analogue"), r, 0);
    g->addWidget(list(toolbox, 4), r++, 1);
    g->addWidget(caption(toolbox, "%"), r, 0);
    g->addWidget(number(toolbox, 3, QStringLiteral("50")), r, 1);
    g->addWidget(flagInsert(toolbox, 5), r++, 3);
    g->setRowStretch(r, 1);
    SSTab7->addTab(toolbox, QStringLiteral("Toolbox"));

    auto *misc = new QWidget(SSTab7);
    auto *m = new QGridLayout(misc);
    // Each entry is the slash-token index shown at that row and column, so the buttons appear out
    // of index order; for example, 10 and 11 sit in the second row.
    const int slashRows[3][4] = {{0, 1, 2, 3}, {4, 5, 10, 11}, {6, 7, 9, 8}};
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 4; ++x) {
            const int index = slashRows[y][x];
            QPushButton *b = toolButton(misc, QStringLiteral("CMDFlagSlash_%1").arg(index), *Logic::slashToken(index));
            connect(b, &QPushButton::clicked, this, [this, index] { CMDFlagSlash_Click(index); });
            m->addWidget(b, y, x);
        }
    }
    m->addWidget(caption(misc, "DLY"), 3, 0);
    // The DLY and RPT boxes start with the Composer's default values; showDefaultDelay and
    // showDefaultRepeat update them later.
    m->addWidget(number(misc, 4, QString::number(app().options.DefaultDLYvalue)), 3, 1);
    m->addWidget(flagInsert(misc, 6), 3, 3);
    m->addWidget(caption(misc, "RPT"), 4, 0);
    m->addWidget(number(misc, 5, QString::number(app().options.DefaultRPTvalue)), 4, 1);
    m->addWidget(flagInsert(misc, 7), 4, 3);
    auto *note = new QLabel(QStringLiteral("Don't understand logical programming? Read the An0002a.txt file. Press the "
                                           "button below to view it. If this doesn't help, write to your local "
                                           "politician asking that it be included in next year's school syllabus."),
                            misc);
    note->setWordWrap(true);
    m->addWidget(note, 5, 0, 1, 4);
    // Index 8 inserts no token; CMDFlagInsert_Click opens the text file instead.
    m->addWidget(flagInsert(misc, 8, QStringLiteral("View An0002a.txt")), 6, 0, 1, 4);
    m->setRowStretch(7, 1);
    SSTab7->addTab(misc, QStringLiteral("Misc"));
    row->addWidget(SSTab7, 2);

    // The lists are filled only after all six combo boxes exist, since FillLogicLists touches each
    // of them.
    FillLogicLists();
}

void PageLogic::FillLogicLists()
{
    // Each list restarts at its first entry, which drops any earlier choice.
    for (int i = 0; i < 6; ++i) {
        FlagList[i]->clear();
        FlagList[i]->addItems(Logic::listEntries(i));
        FlagList[i]->setCurrentIndex(0);
    }
}

void PageLogic::WhichLogicText()
{
    // If no radio button is checked, CurrentLogicLine keeps its previous value.
    for (int i = 0; i < Logic::LineCount; ++i) {
        if (OptionFlag[i]->isChecked()) {
            CurrentLogicLine = i;
            return;
        }
    }
}

void PageLogic::setBack(int line, int colour)
{
    // Only the Base role changes, which is the background of the text area; WinUnits::toQColor
    // converts the integer colour.
    QPalette p = RichTexFlag[line]->palette();
    p.setColor(QPalette::Base, WinUnits::toQColor(colour));
    RichTexFlag[line]->setPalette(p);
}

void PageLogic::ColourFlagTextBack()
{
    for (int i = 0; i < Logic::LineCount; ++i)
        setBack(i, White);
}

void PageLogic::OptionFlag_Click(int Index)
{
    if (Index < 0 || Index >= Logic::LineCount)
        return;
    // Every line is reset to White before the chosen one turns Yellow, so only one line is
    // highlighted at a time.
    ColourFlagTextBack();
    setBack(Index, Yellow);
}

void PageLogic::RichTexFlag_GotFocus(int Index)
{
    if (Index < 0 || Index >= Logic::LineCount)
        return;
    // setChecked does not emit clicked, so the highlight is applied by calling OptionFlag_Click
    // directly.
    OptionFlag[Index]->setChecked(true);
    OptionFlag_Click(Index);
}

bool PageLogic::eventFilter(QObject *watched, QEvent *event)
{
    // A press is watched as well as focus because clicking a line that already has the focus
    // brings no FocusIn, yet that line must still become current.
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::MouseButtonPress) {
        for (int i = 0; i < Logic::LineCount; ++i) {
            if (watched == RichTexFlag[i]) {
                RichTexFlag_GotFocus(i);
                // Returning false lets the line handle the focus or press as usual.
                return false;
            }
        }
    }
    if (event->type() == QEvent::FocusIn) {
        for (QLineEdit *box : TxtFlag) {
            if (watched == box) {
                // Typing replaces the number; a mouse press would put the caret back, so again after it.
                box->selectAll();
                QTimer::singleShot(0, box, [box] { box->selectAll(); });
            }
        }
    }
    return false;
}

void PageLogic::putToken(const QString &token)
{
    WhichLogicText();
    QLineEdit *line = RichTexFlag[CurrentLogicLine];
    // With a selection, the token starts where the selection starts, and insert replaces the
    // selected text.
    const int caret = line->hasSelectedText() ? line->selectionStart() : line->cursorPosition();
    const QString text = line->text();
    // The character before the caret lets Logic::atCaret adapt the token; for example, caret 3 in
    // "A B" gives 'B'. At the start of the line it is a null QChar.
    const QChar before = caret > 0 && caret <= text.size() ? text.at(caret - 1) : QChar();
    line->insert(Logic::atCaret(token, caret, before));
    // The focus returns to the line so typing can continue straight after the token.
    line->setFocus();
}

void PageLogic::CMDCompare_Click(int Index)
{
    // An index with no token inserts nothing.
    if (const auto token = Logic::compareToken(Index))
        putToken(*token);
}

void PageLogic::CMDFlagSlash_Click(int Index)
{
    if (const auto token = Logic::slashToken(Index))
        putToken(*token);
}

void PageLogic::CMDFlagInsert_Click(int Index)
{
    if (Index == 8) {
        // Opened only as the local file that is there; nothing is said when it is missing.
        const QString path = ProgramFolder::shippedFile(QStringLiteral("An0002a.txt"));
        const QFileInfo info(path);
        if (info.isFile())
            QDesktopServices::openUrl(QUrl::fromLocalFile(info.absoluteFilePath()));
        return;
    }
    // Every toolbox value is gathered whatever the index. Logic::insertToken uses what the pressed
    // button needs and gives no token for an index it does not know.
    Logic::Toolbox t;
    t.flag = FlagList[0]->currentText();
    t.hat = FlagList[1]->currentText();
    t.hatPosition = FlagList[5]->currentText();
    t.button = FlagList[2]->currentText();
    t.compare = FlagList[3]->currentText();
    t.analogue = FlagList[4]->currentText();
    for (int i = 0; i < 6; ++i)
        t.boxes[i] = TxtFlag[i]->text();
    if (const auto token = Logic::insertToken(Index, t))
        putToken(*token);
}

void PageLogic::Command13_Click(int Index)
{
    switch (Index) {
    // Index 0 passes every line's text in line order, empty ones included, to
    // Logic::allLinesPieces.
    case 0: {
        QStringList lines;
        for (QLineEdit *line : RichTexFlag)
            lines << line->text();
        PageSupport::insert(Logic::allLinesPieces(lines));
        break;
    }
    case 1:
        // The current line is re-read from the radio buttons before its text is taken.
        WhichLogicText();
        PageSupport::insert(Logic::currentLinePieces(RichTexFlag[CurrentLogicLine]->text()));
        break;
    case 2:
        AnalyseLogicStatements();
        break;
    default:
        break;
    }
}

void PageLogic::AnalyseLogicStatements()
{
    // The joystick text as the Editor holds it, saved or not; no file is written or read for it.
    const QString text = Editor::instance()->JoystickText->Text();
    // Empty joystick text leaves the lines as they are.
    if (text.isEmpty())
        return;
    // The lines are cleared before collecting, so when nothing is found they stay empty behind the
    // message.
    for (QLineEdit *line : RichTexFlag)
        line->clear();
    const QStringList found = Logic::collectStatements(text);
    if (found.isEmpty()) {
        Dialogs::instance().message(window(), Logic::noneFoundText(), MsgButtons::OK, MsgIcon::Information,
                                    Logic::noneFoundTitle());
        return;
    }
    // If more statements are found than there are lines, the extra ones are not shown.
    for (int i = 0; i < found.size() && i < Logic::LineCount; ++i)
        RichTexFlag[i]->setText(found[i]);
    SSTabFlags->setCurrentIndex(0);
    OptionFlag[0]->setChecked(true);
    OptionFlag_Click(0);
    CurrentLogicLine = 0;
}

void PageLogic::activated()
{
    WhichLogicText();
    // When the box gains the focus, the event filter makes that line current again and highlights
    // it.
    RichTexFlag[CurrentLogicLine]->setFocus();
}

void PageLogic::showDefaultDelay(int value)
{
    // Box 4 is the DLY box and box 5 the RPT box on the Misc page.
    TxtFlag[4]->setText(QString::number(value));
}

void PageLogic::showDefaultRepeat(int value)
{
    TxtFlag[5]->setText(QString::number(value));
}
