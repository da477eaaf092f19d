// The rich-text box's horizontal extent with long lines kept whole, and the colours it keeps and
// shows in a document with many formats.
#include "platform/widgets/RichTextBox.h"
#include "platform/Rtf.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QWidget>
#include <gtest/gtest.h>

#include <random>

// Readable failures (StyledTextTest.cpp).
void PrintTo(const StyledText &s, std::ostream *os);

namespace {

// The box and a plain QPlainTextEdit side by side, the same size and font, long lines kept whole,
// holding the same text.
struct WidthPair {
    QWidget window;
    RichTextBox *box = new RichTextBox;
    QPlainTextEdit *plain = new QPlainTextEdit;

    explicit WidthPair(const QString &text)
    {
        auto *row = new QHBoxLayout(&window);
        row->addWidget(box);
        row->addWidget(plain);
        for (QPlainTextEdit *w : {static_cast<QPlainTextEdit *>(box), plain}) {
            w->setLineWrapMode(QPlainTextEdit::NoWrap);
            w->setFixedSize(300, 200);
        }
        plain->setFont(box->font());
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        box->setText(text);
        plain->setPlainText(box->Text());
        QApplication::processEvents();
    }
    // The same keys to both, each followed by what the event loop has to do.
    void keys(const QString &text)
    {
        for (QChar c : text) {
            for (QPlainTextEdit *w : {static_cast<QPlainTextEdit *>(box), plain}) {
                if (c == u'\n')
                    QTest::keyClick(w, Qt::Key_Return);
                else if (c == u'\b')
                    QTest::keyClick(w, Qt::Key_Backspace);
                else
                    QTest::keyClick(w, c.toLatin1());
            }
            QApplication::processEvents();
        }
    }
    void caretAt(int line, int column)
    {
        for (QPlainTextEdit *w : {static_cast<QPlainTextEdit *>(box), plain}) {
            QTextCursor c(w->document()->findBlockByNumber(line));
            c.setPosition(c.position() + column);
            w->setTextCursor(c);
            w->ensureCursorVisible();
        }
        QApplication::processEvents();
    }
    // A key with modifiers to both.
    void key(Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        for (QPlainTextEdit *w : {static_cast<QPlainTextEdit *>(box), plain})
            QTest::keyClick(w, k, modifiers);
        QApplication::processEvents();
    }
    int range() const { return box->horizontalScrollBar()->maximum(); }
    int plainRange() const { return plain->horizontalScrollBar()->maximum(); }
};

} // namespace

// Typing a line wider than the view, splitting it, joining it again and emptying it: the range of
// the horizontal bar follows the widest line shown so far, as the plain widget's does, also when
// the widest line gets narrower; a long line never shown yet does not count until it is shown.
TEST(RichTextBoxWidth, HorizontalRangeFollowsTheWidestLineAsThePlainWidgets)
{
    QString text;
    for (int i = 0; i < 300; ++i)
        text += i == 250 ? QString(120, u'x') + QStringLiteral("\r\n") : QStringLiteral("BTN S1 /P a\r\n");
    WidthPair p(text);
    ASSERT_EQ(p.range(), 0);
    ASSERT_EQ(p.plainRange(), 0);

    struct Step {
        const char *what;
        int line, column;
        QString keys;
        bool wider; // than the view
    };
    const Step steps[] = {
        {"typed past the view's edge", 0, 0, QString(60, u'w'), true},
        {"split after the typed part: still the widest, narrower", 0, 40, QStringLiteral("\n"), true},
        {"joined again", 1, 0, QStringLiteral("\b"), true},
        {"widened further", 0, 0, QString(20, u'w'), true},
        {"all typed text taken away", 0, 80, QString(80, u'\b'), false},
        {"the long line further down shown", 250, 0, QString(), true},
        {"the long line split in two", 250, 60, QStringLiteral("\n"), true},
    };
    for (const Step &s : steps) {
        p.caretAt(s.line, s.column);
        p.keys(s.keys);
        EXPECT_EQ(p.box->Text(), p.plain->toPlainText().replace(u'\n', QStringLiteral("\r\n"))) << s.what;
        EXPECT_EQ(p.range(), p.plainRange()) << s.what;
        EXPECT_EQ(p.range() > 0, s.wider) << s.what;
    }

    // The widest line can be scrolled to its end.
    p.caretAt(250, 60);
    EXPECT_EQ(p.box->horizontalScrollBar()->value(), p.plain->horizontalScrollBar()->value());
    EXPECT_GT(p.box->horizontalScrollBar()->value(), 0);
}

// Edits anywhere in a document of lines of many widths, taking lines away (the widest among them),
// splitting and joining them, scrolling other lines into view: after every step the box holds the
// plain widget's text and its horizontal range is the plain widget's.
TEST(RichTextBoxWidth, RangeFollowsThePlainWidgetThroughManyEdits)
{
    QString text;
    for (int i = 0; i < 400; ++i)
        text += QString(int(i * 37 % 90), QChar(u'a' + i % 26)) + QStringLiteral("\r\n");
    WidthPair p(text);
    std::mt19937 random(7);
    const auto pick = [&random](int n) { return int(random() % unsigned(n)); };
    for (int step = 0; step < 120; ++step) {
        const int lines = p.plain->document()->blockCount();
        const int line = pick(lines);
        const int column = pick(p.plain->document()->findBlockByNumber(line).length());
        p.caretAt(line, column);
        QString what;
        switch (pick(6)) {
        case 0:
            what = QStringLiteral("typed");
            p.keys(QString(1 + pick(70), u'w'));
            break;
        case 1:
            what = QStringLiteral("split");
            p.keys(QStringLiteral("\n"));
            break;
        case 2:
            what = QStringLiteral("joined");
            p.caretAt(line, 0);
            p.keys(QStringLiteral("\b"));
            break;
        case 3:
            what = QStringLiteral("lines taken away");
            p.caretAt(line, 0);
            for (int i = 1 + pick(4); i > 0; --i)
                p.key(Qt::Key_Down, Qt::ShiftModifier);
            p.key(Qt::Key_Delete);
            break;
        case 4:
            what = QStringLiteral("characters taken away");
            p.keys(QString(1 + pick(40), u'\b'));
            break;
        default:
            what = QStringLiteral("shown");
            break;
        }
        const QString where = QStringLiteral(" at step %1, line %2").arg(step).arg(line);
        ASSERT_EQ(p.box->Text(), p.plain->toPlainText().replace(u'\n', QStringLiteral("\r\n"))) << qPrintable(what + where);
        ASSERT_EQ(p.range(), p.plainRange()) << qPrintable(what + where);
    }
}

// Lines whose layout is thrown away (their formats changed) count no more until laid out again, as
// in the plain widget: when the widest line then gets narrower, the next widest is found among the
// others.
TEST(RichTextBoxWidth, LinesMadeAnewCountOnceLaidOutAgain)
{
    QString text;
    for (int i = 0; i < 300; ++i)
        text += QString(i == 0 ? 100 : i == 200 ? 90 : i == 250 ? 70 : 5, u'w') + QStringLiteral("\r\n");
    WidthPair p(text);
    for (int line : {250, 200, 0})
        p.caretAt(line, 0);
    ASSERT_GT(p.range(), 0);
    for (QPlainTextEdit *w : {static_cast<QPlainTextEdit *>(p.box), p.plain}) {
        const QTextBlock line = w->document()->findBlockByNumber(200);
        w->document()->markContentsDirty(line.position(), line.length() + 2);
    }
    p.caretAt(0, 100);
    p.keys(QString(60, u'\b'));
    EXPECT_EQ(p.range(), p.plainRange());
    p.caretAt(200, 0);
    EXPECT_EQ(p.range(), p.plainRange());
    EXPECT_GT(p.range(), 0);
}

// A wrapping box keeps no horizontal extent; made to keep long lines whole again it finds it anew.
TEST(RichTextBoxWidth, WrappingAndBackKeepTheRangeRight)
{
    WidthPair p(QString(100, u'w') + QStringLiteral("\r\nBTN S1\r\n"));
    ASSERT_GT(p.range(), 0);
    for (QPlainTextEdit::LineWrapMode mode : {QPlainTextEdit::WidgetWidth, QPlainTextEdit::NoWrap}) {
        p.box->setLineWrapMode(mode);
        p.plain->setLineWrapMode(mode);
        p.caretAt(0, 100);
        EXPECT_EQ(p.range(), p.plainRange()) << int(mode);
        EXPECT_EQ(p.range() > 0, mode == QPlainTextEdit::NoWrap);
    }
}

// Many formats in one stretch of text (a colour for every character, more than a chunk keeps apart
// at once), edited and saved: every character keeps its colour, font, size and bold, in the value,
// in what the box shows and through RTF.
TEST(RichTextBoxWidth, ManyFormatsKeepEveryCharactersLook)
{
    StyledText s;
    for (int i = 0; i < 6000; ++i) {
        CharFormat f;
        f.colour = 0xFF000000u | QRgb(i * 2654435761u & 0xFFFFFF);
        f.fontName = i % 7 == 0 ? QStringLiteral("Arial") : QStringLiteral("Courier New");
        f.halfPoints = 16 + i % 5 * 2;
        f.bold = i % 3 == 0;
        s.append(i % 50 == 49 ? QStringLiteral("\r\n") : QString(QChar(u'a' + i % 26)), f);
    }
    RichTextBox box;
    box.resize(300, 200);
    box.setLineWrapMode(QPlainTextEdit::NoWrap);
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    box.setStyledText(s);
    EXPECT_EQ(box.styledText(), s);
    EXPECT_EQ(Rtf::read(box.TextRTF()), s);

    // An edit in the middle, a colouring over part of it, a selection given a colour.
    box.setSelStart(3001);
    box.setSelText(QStringLiteral("new"));
    StyledText expected = s;
    expected.insert(3001, StyledText::plain(QStringLiteral("new"), s.formatAt(3000)));
    const QList<ColourRun> colours = {{100, 2000, Qt::blue}, {150, 20, Qt::red}, {5000, 900, Qt::darkGreen}};
    box.applyColourRuns(colours);
    for (const ColourRun &r : colours)
        expected.setColour(r.start, r.length, r.colour);
    box.setSelection(10, 30);
    box.setSelColor(Qt::magenta);
    expected.setColour(10, 30, Qt::magenta);
    EXPECT_EQ(box.styledText(), expected);
    EXPECT_EQ(Rtf::read(box.TextRTF()), expected);
    // What the box shows, line by line, in the formats kept.
    EXPECT_EQ(box.readDocument(), expected);
}
