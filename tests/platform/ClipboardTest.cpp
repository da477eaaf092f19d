/*
 * Checks the three ways text reaches the clipboard. Clipboard::put publishes plain text and the
 * same RTF under both MIME names, Clipboard::pasteContent prefers RTF and falls back to plain
 * text, and RichTextBox copy and paste carry colours through the clipboard.
 */
#include "platform/Clipboard.h"
#include "platform/widgets/RichTextBox.h"
#include "platform/Rtf.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <gtest/gtest.h>

TEST(Clipboard, CopyPutsPlainTextAndBothRtfFormats)
{
    CharFormat red;
    red.colour = 0xFFFF0000u;
    red.fontName = QStringLiteral("Arial");
    const StyledText s = StyledText::plain(QStringLiteral("BTN S1\r\n/P"), red);
    Clipboard::put(s);
    const QMimeData *m = QApplication::clipboard()->mimeData();
    ASSERT_TRUE(m);
    // Plain text is published with \n line ends, while Clipboard::text hands back the stored \r\n
    // form that s.text() has.
    EXPECT_EQ(m->text(), QStringLiteral("BTN S1\n/P"));
    EXPECT_EQ(m->data(QStringLiteral("text/rtf")), Rtf::write(s));
    EXPECT_EQ(m->data(QStringLiteral("application/rtf")), Rtf::write(s));
    EXPECT_EQ(Clipboard::text(), s.text());
    EXPECT_TRUE(Clipboard::hasText());

    bool fromRtf = false;
    // With null mime data, the test expects the RTF just put to be read back from the clipboard
    // itself, so the result equals s and is flagged as coming from RTF.
    EXPECT_EQ(Clipboard::pasteContent(nullptr, CharFormat(), &fromRtf), s);
    EXPECT_TRUE(fromRtf);

    Clipboard::clear();
    EXPECT_FALSE(Clipboard::hasText());
}

TEST(Clipboard, PastePrefersRtfThenPlainText)
{
    CharFormat plainFormat;
    plainFormat.fontName = QStringLiteral("Courier New");
    struct Case {
        const char *name;
        QByteArray rtf;     // as text/rtf or application/rtf
        bool application;
        QString text;
        QString expected;
        bool fromRtf;
    };
    const Case cases[] = {
        {"rtf only under the Linux name", "{\\rtf1 {\\colortbl;\\red255\\green0\\blue0;}\\cf1 red}", false, {}, "red", true},
        {"rtf under the other name beside text", "{\\rtf1 rich}", true, "plain", "rich", true},
        {"text only", {}, false, "a\nb", "a\r\nb", false},
        {"bytes that are no rtf", "not rtf", false, "plain", "plain", false},
    };
    for (const Case &c : cases) {
        QMimeData m;
        // An empty rtf field means the case offers no RTF format at all, and a null text field
        // means no plain text is set.
        if (!c.rtf.isEmpty())
            m.setData(c.application ? QStringLiteral("application/rtf") : QStringLiteral("text/rtf"), c.rtf);
        if (!c.text.isNull())
            m.setText(c.text);
        // Seeded with the opposite of the expected value, so a call that leaves the flag untouched
        // fails the check.
        bool fromRtf = !c.fromRtf;
        const StyledText got = Clipboard::pasteContent(&m, plainFormat, &fromRtf);
        EXPECT_EQ(got.text(), c.expected) << c.name;
        EXPECT_EQ(fromRtf, c.fromRtf) << c.name;
        // Plain-text results take the caller's format, and the text-only case also shows \n being
        // turned into \r\n.
        if (!c.fromRtf) {
            EXPECT_EQ(got.formatAt(0), plainFormat) << c.name;
        }
    }
}

TEST(Clipboard, TheBoxCopiesAndPastesWithColours)
{
    RichTextBox from, to;
    StyledText s;
    CharFormat blue;
    blue.colour = 0xFF0000FFu;
    s.append(QStringLiteral("BTN"), blue);
    s.append(QStringLiteral(" S1\r\nx"), CharFormat());
    from.setStyledText(s);
    // Characters 0 to 8 cover "BTN S1\r\n": 3 for BTN, 3 for " S1" and 2 for the line break.
    from.setSelection(0, 8);
    from.copy();
    EXPECT_EQ(Clipboard::text(), QStringLiteral("BTN S1\r\n"));
    to.setText(QStringLiteral("[]"));
    to.setSelStart(1);
    to.paste();
    // The caret sits at 1, between the brackets, so the copied text lands inside them and the
    // first pasted character keeps the blue colour.
    EXPECT_EQ(to.Text(), QStringLiteral("[BTN S1\r\n]"));
    EXPECT_EQ(to.styledText().formatAt(1).colour, 0xFF0000FFu);
    EXPECT_EQ(to.styledText(), to.readDocument());
}
