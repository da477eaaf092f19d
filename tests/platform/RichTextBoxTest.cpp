#include "platform/widgets/RichTextBox.h"
#include "platform/Rtf.h"

#include "TestSupport.h"

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QPaintEvent>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>

// Readable failures (StyledTextTest.cpp).
void PrintTo(const StyledText &s, std::ostream *os);

namespace {
CharFormat boxFormat(QRgb colour, bool bold = false, int half = 20, const QString &font = QStringLiteral("Arial"))
{
    CharFormat f;
    f.colour = colour | 0xFF000000u;
    f.bold = bold;
    f.halfPoints = half;
    f.fontName = font;
    return f;
}

StyledText sample()
{
    StyledText s;
    s.append(QStringLiteral("BTN S1"), boxFormat(0x0000FF));
    s.append(QStringLiteral(" /P\r\nRem x\r\n"), boxFormat(0x000000));
    s.append(QStringLiteral("\r\nlast"), boxFormat(0x008000, true, 24, QStringLiteral("Courier New")));
    return s;
}
} // namespace

TEST(RichTextBox, PositionsCountLineBreaksAsTwo)
{
    RichTextBox box;
    box.setText(QStringLiteral("ab\r\ncd\r\n\r\nef"));
    EXPECT_EQ(box.Text(), QStringLiteral("ab\r\ncd\r\n\r\nef"));
    EXPECT_EQ(box.textLength(), 12);
    struct Case {
        qsizetype api, widget, line;
    };
    // a b CR LF c d CR LF CR LF e f
    const Case cases[] = {{0, 0, 0}, {2, 2, 0}, {3, 2, 0}, {4, 3, 1}, {6, 5, 1}, {7, 5, 1},
                          {8, 6, 2}, {9, 6, 2}, {10, 7, 3}, {12, 9, 3}, {99, 9, 3}, {-5, 0, 0}};
    for (const Case &c : cases) {
        EXPECT_EQ(box.toWidgetPosition(c.api), c.widget) << c.api;
        EXPECT_EQ(box.GetLineFromChar(c.api), c.line) << c.api;
    }
    for (qsizetype w : {0, 2, 3, 5, 6, 7, 9})
        EXPECT_EQ(box.toWidgetPosition(box.fromWidgetPosition(w)), w);

    // A caret set between CR and LF stands at the end of the line.
    box.setSelStart(3);
    EXPECT_EQ(box.SelStart(), 2);
    box.setSelection(1, 4); // b CR LF c
    EXPECT_EQ(box.SelText(), QStringLiteral("b\r\nc"));
    EXPECT_EQ(box.SelLength(), 4);
    box.setSelection(4, 100);
    EXPECT_EQ(box.SelLength(), 8);
}

TEST(RichTextBox, StyledTextRoundTripsThroughTheWidget)
{
    RichTextBox box;
    const StyledText s = sample();
    box.setStyledText(s);
    EXPECT_EQ(box.styledText(), s);
    EXPECT_EQ(box.readDocument(), s);
    EXPECT_EQ(box.SelStart(), 0);
    EXPECT_EQ(Rtf::read(box.TextRTF()), s);
}

TEST(RichTextBox, KeptValueFollowsEveryKindOfEdit)
{
    RichTextBox box;
    box.setStyledText(sample());
    QSignalSpy changes(&box, &RichTextBox::Change);

    box.setSelStart(3);
    box.setSelColor(Qt::red);
    box.setSelText(QStringLiteral("X\r\nY"));
    EXPECT_EQ(box.styledText(), box.readDocument());
    EXPECT_EQ(box.Text().left(10), QStringLiteral("BTNX\r\nY S1"));
    EXPECT_EQ(box.styledText().formatAt(3).colour, 0xFFFF0000u);
    EXPECT_EQ(box.SelStart(), 7);
    EXPECT_EQ(box.SelLength(), 0);

    box.setSelection(0, 9);
    box.setSelBold(true);
    box.setSelFont(QStringLiteral("Courier New"), 12, false);
    EXPECT_EQ(box.styledText(), box.readDocument());
    box.setSelection(2, 6);
    box.setSelText(QString());
    EXPECT_EQ(box.styledText(), box.readDocument());
    box.setSelStart(box.textLength());
    QTest::keyClicks(&box, QStringLiteral("typed"));
    QTest::keyClick(&box, Qt::Key_Return, Qt::ShiftModifier);
    QTest::keyClick(&box, Qt::Key_Backspace);
    QTest::keyClick(&box, Qt::Key_Backspace);
    EXPECT_EQ(box.styledText(), box.readDocument());
    EXPECT_TRUE(box.Text().endsWith(QStringLiteral("lasttype")));
    EXPECT_GE(changes.count(), 8);

    QList<ColourRun> runs{{0, 5, Qt::blue}, {3, 6, Qt::green}, {box.textLength() - 3, 3, Qt::magenta}};
    box.applyColourRuns(runs);
    EXPECT_EQ(box.styledText(), box.readDocument());
    EXPECT_EQ(box.styledText().formatAt(0).qcolor(), QColor(Qt::blue));
    EXPECT_EQ(box.styledText().formatAt(4).qcolor(), QColor(Qt::green));

    box.setTextFont(QStringLiteral("Arial"), 9, true);
    EXPECT_EQ(box.styledText(), box.readDocument());
    EXPECT_EQ(box.styledText().formatAt(0).qcolor(), QColor(Qt::blue));
}

TEST(RichTextBox, LinesShowTheKeptFormatsWhateverThePalette)
{
    // Lines whose text looks as the box's own text needs no format of its own; when the palette's
    // text colour changes, black text must stay black.
    RichTextBox box;
    QPalette p = box.palette();
    p.setColor(QPalette::Text, Qt::black);
    box.setPalette(p);
    StyledText s = StyledText::plain(QStringLiteral("plain line\r\nBTN S1\r\n\r\nlast"), box.defaultFormat());
    s.setColour(12, 3, Qt::blue);
    box.setStyledText(s);
    EXPECT_EQ(box.readDocument(), s);

    p.setColor(QPalette::Text, Qt::red);
    box.setPalette(p);
    EXPECT_EQ(box.readDocument(), s);
    EXPECT_EQ(box.readDocument().formatAt(0).qcolor(), QColor(Qt::black));

    // Qt's own notices of a change of format alone leave the text and its formats as they are.
    box.document()->markContentsDirty(0, box.document()->characterCount() - 1);
    EXPECT_EQ(box.styledText(), s);
    EXPECT_EQ(box.readDocument(), s);
}

TEST(RichTextBox, TypedTextTakesTheFormatOfItsNeighbour)
{
    // As the widget always did: the character before the caret, but at the start of a line that
    // has text, the line's first character.
    StyledText s = StyledText::plain(QStringLiteral("ab\r\ncd\r\n\r\nef"), boxFormat(0x000000));
    s.setColour(0, 1, Qt::magenta);
    s.setColour(4, 2, Qt::blue);
    s.setColour(8, 2, Qt::green); // the break that ends the empty line
    s.setColour(10, 2, Qt::red);
    const struct {
        qsizetype caret;
        QColor typed;
    } cases[] = {{0, Qt::magenta}, {1, Qt::magenta}, {4, Qt::blue}, {6, Qt::blue}, {8, Qt::black}, {10, Qt::red}, {12, Qt::red}};
    for (const auto &c : cases) {
        RichTextBox box;
        box.setStyledText(s);
        box.setSelStart(c.caret);
        QTest::keyClicks(&box, QStringLiteral("x"));
        EXPECT_EQ(box.styledText().formatAt(c.caret).qcolor(), c.typed) << c.caret;
        EXPECT_EQ(box.styledText(), box.readDocument()) << c.caret;
    }
}

TEST(RichTextBox, SelectionPropertiesAndTheTypingFormat)
{
    RichTextBox box;
    box.setStyledText(sample());
    // With a selection: the first character's format; replacing it keeps that format.
    box.setSelection(2, 6); // "N S1 /"
    EXPECT_EQ(box.SelColor(), QColor(Qt::blue));
    EXPECT_EQ(box.SelFontName(), QStringLiteral("Arial"));
    EXPECT_EQ(box.SelFontSize(), 10.0);
    box.setSelText(QStringLiteral("ew"));
    EXPECT_EQ(box.Text().left(7), QStringLiteral("BTewP\r\n"));
    EXPECT_EQ(box.styledText().formatAt(3).qcolor(), QColor(Qt::blue));

    // At the caret: setting a property sets the format of what is typed or inserted next.
    box.setSelStart(box.textLength());
    box.setSelColor(Qt::red);
    box.setSelBold(true);
    box.setSelFontSize(14);
    EXPECT_EQ(box.SelColor(), QColor(Qt::red));
    EXPECT_TRUE(box.SelBold());
    EXPECT_EQ(box.SelFontSize(), 14.0);
    QTest::keyClicks(&box, QStringLiteral("ab"));
    const CharFormat typed = box.styledText().formatAt(box.textLength() - 1);
    EXPECT_EQ(typed.qcolor(), QColor(Qt::red));
    EXPECT_TRUE(typed.bold);
    EXPECT_EQ(typed.halfPoints, 28);
    EXPECT_EQ(box.styledText(), box.readDocument());

    // The box's font is what text without a font of its own takes.
    box.setFont(QFont(QStringLiteral("Courier New"), 11));
    EXPECT_EQ(box.defaultFormat().fontName, QStringLiteral("Courier New"));
    box.setStyledText(StyledText::plain(QStringLiteral("x")));
    EXPECT_EQ(box.styledText().formatAt(0).fontName, QStringLiteral("Courier New"));
    EXPECT_EQ(box.styledText(), box.readDocument());
}

// The box keeps no joined copy of its text at rest: what it gives and finds after the event loop
// has run is the same as within the command that set it.
TEST(RichTextBox, TextAndSearchHoldBetweenCommands)
{
    RichTextBox box;
    box.setText(QStringLiteral("RATE 40\r\nBTN S1 FIRE"));
    EXPECT_EQ(box.Text(), QStringLiteral("RATE 40\r\nBTN S1 FIRE"));
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(box.Text(), QStringLiteral("RATE 40\r\nBTN S1 FIRE"));
    EXPECT_EQ(box.Find(QStringLiteral("FIRE")), 16);
    QCoreApplication::sendPostedEvents();
    box.setSelStart(0);
    QTest::keyClicks(&box, QStringLiteral("X"));
    EXPECT_EQ(box.Find(QStringLiteral("XRATE")), 0);
    QCoreApplication::sendPostedEvents();
    box.setSelStart(4);
    box.Span(QStringLiteral("\r\n"));
    EXPECT_EQ(box.SelText(), QStringLiteral("E 40"));
    EXPECT_EQ(box.Text(), QStringLiteral("XRATE 40\r\nBTN S1 FIRE"));
}

TEST(RichTextBox, FindSelectsTheMatchOrLeavesTheSelection)
{
    RichTextBox box;
    box.setText(QStringLiteral("FIRE2 FIRE_A\r\nCMPLT(1) FIRE"));
    box.setSelection(1, 2);
    EXPECT_EQ(box.Find(QStringLiteral("FIRE"), 0, -1, RichTextBox::FindWholeWord), 23);
    EXPECT_EQ(box.SelStart(), 23);
    EXPECT_EQ(box.SelLength(), 4);
    EXPECT_EQ(box.Find(QStringLiteral("nothing")), -1);
    EXPECT_EQ(box.SelStart(), 23);
    EXPECT_EQ(box.Find(QStringLiteral("cmplt"), 0, -1, RichTextBox::FindMatchCase), -1);
    EXPECT_EQ(box.Find(QStringLiteral("cmplt"), 0, -1, 0), 14);

    // Span to a blank, and to the line end, from the end of the selection.
    box.setSelStart(6);
    box.Span(QStringLiteral(" "));
    EXPECT_EQ(box.SelText(), QStringLiteral("FIRE_A\r\nCMPLT(1)"));
    box.setSelStart(6);
    box.Span(QStringLiteral("\r\n"));
    EXPECT_EQ(box.SelText(), QStringLiteral("FIRE_A"));
}

TEST(RichTextBox, SaveAndLoadFiles)
{
    TempProgramFolder folder;
    RichTextBox box;
    box.setStyledText(sample());
    ASSERT_TRUE(box.SaveFile(folder.file("a.rtf"), RichTextBox::FileType::RTF));
    ASSERT_TRUE(box.SaveFile(folder.file("a.txt"), RichTextBox::FileType::Text));
    EXPECT_EQ(readBytes(folder.file("a.txt")), QByteArray("BTN S1 /P\r\nRem x\r\n\r\nlast"));

    RichTextBox other;
    ASSERT_TRUE(other.LoadFile(folder.file("a.rtf")));
    EXPECT_EQ(other.styledText(), sample());
    ASSERT_TRUE(other.LoadFile(folder.file("a.txt")));
    EXPECT_EQ(other.Text(), sample().text());
    EXPECT_EQ(other.styledText().runs().size(), 1);

    QString error;
    EXPECT_FALSE(other.LoadFile(folder.file("missing"), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(other.Text(), sample().text());

    other.setText(QStringLiteral("\u4e2d"));
    EXPECT_FALSE(other.SaveFile(folder.file("b.txt"), RichTextBox::FileType::Text, &error));
    EXPECT_FALSE(QFile::exists(folder.file("b.txt")));
}

namespace {
// Whether the box's viewport shows a pixel of about that colour (text is drawn antialiased).
bool shows(RichTextBox &box, QColor colour)
{
    const QImage image = box.viewport()->grab().toImage();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (std::abs(c.red() - colour.red()) < 40 && std::abs(c.green() - colour.green()) < 40
                && std::abs(c.blue() - colour.blue()) < 40)
                return true;
        }
    return false;
}

// Shows the box at the given size holding `lines` button statements, all red; returns its text.
StyledText showRedLines(RichTextBox &box, QSize size, int lines)
{
    box.resize(size);
    QString text;
    for (int i = 0; i < lines; ++i)
        text += QStringLiteral("BTN S%1 /P a\r\n").arg(i);
    StyledText s = StyledText::plain(text, box.defaultFormat());
    s.setColour(0, s.length(), Qt::red);
    box.setStyledText(s);
    box.show();
    return s;
}
} // namespace

TEST(RichTextBox, LinesComingIntoViewShowTheirFormats)
{
    // A long text is given its formats line by line as it is shown: the lines scrolled to show
    // theirs, also after a change of format made while they were out of view.
    RichTextBox box;
    StyledText s = showRedLines(box, QSize(300, 200), 3000);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    const auto scrollTo = [&](int value) {
        box.verticalScrollBar()->setValue(value);
        QCoreApplication::processEvents();
    };
    EXPECT_TRUE(shows(box, Qt::red));
    scrollTo(box.verticalScrollBar()->maximum());
    EXPECT_TRUE(shows(box, Qt::red));

    scrollTo(0);
    const qsizetype half = s.length() / 2;
    QList<ColourRun> green{{half, s.length() - half, QColor(Qt::green)}};
    box.applyColourRuns(green);
    s.applyColourRuns(green);
    EXPECT_TRUE(shows(box, Qt::red));
    EXPECT_FALSE(shows(box, Qt::green));
    scrollTo(box.verticalScrollBar()->maximum());
    EXPECT_TRUE(shows(box, Qt::green));
    EXPECT_FALSE(shows(box, Qt::red));
    EXPECT_EQ(box.readDocument(), s);
    EXPECT_EQ(box.styledText(), s);
}

namespace {
// Collects what the viewport repaints. Paints of the whole view are counted apart: the caret's
// blinking paints its own small rectangle whenever its timer comes round, which on a busy machine
// may be at any point of a test.
class PaintWatch : public QObject {
public:
    explicit PaintWatch(QWidget *viewport) : m_viewport(viewport) { viewport->installEventFilter(this); }
    QRect painted;
    int wholeViewPaints = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            const QRect rect = static_cast<QPaintEvent *>(event)->rect();
            painted |= rect;
            if (rect.contains(m_viewport->rect()))
                ++wholeViewPaints;
        }
        return false;
    }

private:
    QWidget *m_viewport;
};
} // namespace

TEST(RichTextBox, AKeyOrAFormatRepaintsOnlyItsLine)
{
    // Typing on a coloured line, or colouring a word, lays out and repaints that line alone: the
    // lines after it keep their layout and are not painted again.
    RichTextBox box;
    showRedLines(box, QSize(400, 300), 200);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    QCoreApplication::processEvents();
    const QTextBlock later = box.document()->findBlockByNumber(6);
    const int lineHeight = int(box.document()->documentLayout()->blockBoundingRect(later).height());
    ASSERT_GT(later.layout()->lineCount(), 0);
    PaintWatch watch(box.viewport());

    struct Step {
        const char *what;
        std::function<void()> place, act;
    };
    const qsizetype line2 = box.Text().indexOf(QStringLiteral("BTN S2"));
    const Step steps[] = {
        {"a key at a line's start", [&] { box.setSelStart(line2); }, [&] { QTest::keyClicks(&box, QStringLiteral("x")); }},
        {"a key in a line", [&] { box.setSelStart(line2 + 4); }, [&] { QTest::keyClicks(&box, QStringLiteral("y")); }},
        {"Backspace", [] {}, [&] { QTest::keyClick(&box, Qt::Key_Backspace); }},
        {"a colour", [&] { box.setSelection(line2, 3); }, [&] { box.setSelColor(Qt::blue); }},
    };
    for (const Step &step : steps) {
        step.place();
        QCoreApplication::processEvents();
        watch.painted = QRect();
        step.act();
        QCoreApplication::processEvents();
        EXPECT_GT(later.layout()->lineCount(), 0) << step.what;
        // Line 2 and the caret beside it, not the whole view.
        EXPECT_LT(watch.painted.bottom(), 5 * lineHeight) << step.what;
    }
    EXPECT_EQ(box.readDocument(), box.styledText());
    EXPECT_TRUE(box.Text().startsWith(QStringLiteral("BTN S0 /P a\r\nBTN S1 /P a\r\nxBTN S2 /P a\r\n")));
}

TEST(RichTextBox, ANewTextOrAPageScrolledToIsPaintedOnceWithItsFormats)
{
    // The lines in view get their formats as they are painted; that must not make the view paint
    // everything a second time.
    RichTextBox box;
    showRedLines(box, QSize(400, 300), 20);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    QCoreApplication::processEvents();
    PaintWatch watch(box.viewport());
    // The first paint of the whole view, then the rounds of posted events in which a second one
    // would come.
    const auto settle = [&] {
        EXPECT_TRUE(QTest::qWaitFor([&] { return watch.wholeViewPaints > 0; }, 5000));
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    };
    showRedLines(box, QSize(400, 300), 3000);
    settle();
    EXPECT_EQ(watch.wholeViewPaints, 1);
    EXPECT_TRUE(shows(box, Qt::red));

    watch.wholeViewPaints = 0;
    box.verticalScrollBar()->setValue(box.verticalScrollBar()->maximum() / 2);
    settle();
    EXPECT_EQ(watch.wholeViewPaints, 1);
    EXPECT_TRUE(shows(box, Qt::red));
    EXPECT_EQ(box.readDocument(), box.styledText());
}

namespace {
// Counts the view's changes of width while the box holds text: each lays out every line again.
class WidthWatch : public QObject {
public:
    WidthWatch(RichTextBox *box) : m_box(box) { box->viewport()->installEventFilter(this); }
    int widthChangesWithText = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Resize && m_box->document()->blockCount() > 1) {
            const auto *resize = static_cast<QResizeEvent *>(event);
            if (!resize->oldSize().isValid() || resize->oldSize().width() != resize->size().width())
                ++widthChangesWithText;
        }
        return false;
    }

private:
    RichTextBox *m_box;
};
} // namespace

TEST(RichTextBox, ATallTextGivenWhileHiddenKeepsItsWidthWhenShown)
{
    // A box that gets a long text while hidden (a document loaded behind the other tab) shows its
    // scroll bar with the text: when it is shown the view keeps its width and its lines their layout.
    QWidget window;
    window.resize(400, 300);
    auto *box = new RichTextBox(&window);
    box->setGeometry(0, 0, 400, 300);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    box->hide();
    box->setGeometry(0, 0, 380, 280); // a size taken while hidden, as when the window changes
    WidthWatch watch(box);
    QString text;
    for (int i = 0; i < 3000; ++i)
        text += QStringLiteral("BTN S%1 /P a\r\n").arg(i);
    box->setText(text);
    box->show();
    QCoreApplication::processEvents();
    EXPECT_TRUE(box->verticalScrollBar()->isVisible());
    EXPECT_FALSE(box->horizontalScrollBar()->isVisible());
    EXPECT_EQ(watch.widthChangesWithText, 0);
    EXPECT_EQ(box->Text(), text);

    // A short text leaves the bar to be shown as needed.
    box->hide();
    box->setText(QStringLiteral("one line"));
    box->show();
    QCoreApplication::processEvents();
    EXPECT_FALSE(box->verticalScrollBar()->isVisible());
}

TEST(RichTextBox, LongPlainTextGoesInPieceByPieceAsTheValueHoldsIt)
{
    // Lone LF and CR ends, a reserved character and a lone surrogate: the box holds the text as the
    // value would, whether its lines go in at once or piece by piece.
    QString line = QStringLiteral("BTN S1 /P a\nRem b\rx\uFDD0y");
    line += QChar(0xD800);
    line += QStringLiteral("\r\n");
    QString text;
    while (text.size() < 700 * 1024)
        text += line;
    const StyledText expected = StyledText::plain(text);
    for (bool pieces : {false, true}) {
        SCOPED_TRACE(pieces);
        RichTextBox box;
        box.resize(400, 300);
        QList<qsizetype> reported;
        qsizetype total = 0;
        if (pieces)
            box.setLoadProgress([&](qsizetype done, qsizetype all) {
                reported.append(done);
                total = all;
            });
        box.setText(text);
        EXPECT_EQ(box.Text(), expected.text());
        EXPECT_EQ(box.textLength(), expected.length());
        EXPECT_EQ(box.readDocument().text(), box.styledText().text());
        if (pieces) {
            // Reported from the start to the end, always moving on, in many steps.
            ASSERT_GE(reported.size(), 8);
            EXPECT_EQ(reported.first(), 0);
            EXPECT_EQ(reported.last(), total);
            EXPECT_TRUE(std::is_sorted(reported.begin(), reported.end()));
        }
    }
}
