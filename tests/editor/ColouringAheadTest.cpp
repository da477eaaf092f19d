// Colouring on a thread of its own: the value it hands back is the one the passes make on the
// spot, and only for what it was started with.
#include "editor/ColouringAhead.h"

#include "colouring/KeywordPasses.h"
#include "platform/Rtf.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

const colouring::PassColours aheadColours = colouring::PassColours::of(0x0000FF, 0x00FF00, 0xFF0000, 0x00FFFF, 0x808080);

CharFormat aheadFormat(const char *font)
{
    CharFormat f;
    f.fontName = QString::fromLatin1(font);
    f.setPointSize(9);
    return f;
}

// The passes on the spot, over the text in the format.
StyledText colouredHere(const QString &text, const CharFormat &format, std::span<const colouring::PassRow> passes,
                        const colouring::PassColours &colours)
{
    StyledText v = StyledText::plain(text, format);
    v.applyColourRuns(boxColourRuns(colouring::colourKeywords(text, passes, colours)));
    return v;
}

// What an observer on the taking side is told.
struct TakerSees : colouring::ColouringObserver {
    QStringList statuses;
    qsizetype max = -1;
    void status(const QString &text) override { statuses.append(text); }
    void progressRange(qsizetype, qsizetype m) override { max = m; }
};

} // namespace

TEST(ColouringAhead, HandsBackWhatThePassesMakeOnTheSpot)
{
    QString joystick;
    for (int i = 0; i < 2000; ++i)
        joystick += QStringLiteral("BTN S%1 /P DLY(60) a\r\nRem line %1\r\nUSE MTYPE Z1\r\n").arg(i % 9);
    const struct {
        QString text;
        std::span<const colouring::PassRow> passes;
    } cases[] = {
        {joystick, colouring::joystickPasses()},
        {QStringLiteral("ant x ANT y\r\nPortB1 IS S3\r\n~ x"), colouring::macroPasses()},
        {QStringLiteral("x"), colouring::joystickPasses()},
    };
    for (const auto &c : cases) {
        ColouringAhead ahead;
        TakerSees sees;
        ahead.start(c.text, aheadFormat("Sans"), c.passes, aheadColours);
        EXPECT_TRUE(ahead.startedOver(c.text));
        const std::optional<StyledText> got = ahead.take(c.text, aheadFormat("Sans"), c.passes, aheadColours, &sees);
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(*got, colouredHere(c.text, aheadFormat("Sans"), c.passes, aheadColours));
        // The coloured copy written from it is the same, byte for byte.
        EXPECT_EQ(Rtf::write(*got), Rtf::write(colouredHere(c.text, aheadFormat("Sans"), c.passes, aheadColours)));
        EXPECT_FALSE(sees.statuses.isEmpty()); // what the passes showed reaches the taker
        // Taken once: nothing is left for a second ask.
        EXPECT_FALSE(ahead.startedOver(c.text));
        EXPECT_FALSE(ahead.take(c.text, aheadFormat("Sans"), c.passes, aheadColours, nullptr).has_value());
    }
}

TEST(ColouringAhead, RefusesAnythingItWasNotStartedWith)
{
    const QString text = QStringLiteral("BTN S1 /P a\r\nRem b\r\n");
    const QString same = QString(text.constData(), text.size()); // equal, not the same string
    const QString other = QStringLiteral("BTN S2 /P a\r\nRem b\r\n");
    const colouring::PassColours otherColours = colouring::PassColours::of(1, 2, 3, 4, 5);
    const struct {
        const char *name;
        const QString &text;
        const char *font;
        std::span<const colouring::PassRow> passes;
        const colouring::PassColours &colours;
        bool taken;
    } cases[] = {
        {"as started", text, "Sans", colouring::joystickPasses(), aheadColours, true},
        {"an equal text", same, "Sans", colouring::joystickPasses(), aheadColours, true},
        {"another text", other, "Sans", colouring::joystickPasses(), aheadColours, false},
        {"another format", text, "Serif", colouring::joystickPasses(), aheadColours, false},
        {"other passes", text, "Sans", colouring::macroPasses(), aheadColours, false},
        {"other colours", text, "Sans", colouring::joystickPasses(), otherColours, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ColouringAhead ahead;
        EXPECT_FALSE(ahead.take(text, aheadFormat("Sans"), colouring::joystickPasses(), aheadColours, nullptr).has_value());
        ahead.start(text, aheadFormat("Sans"), colouring::joystickPasses(), aheadColours);
        EXPECT_FALSE(ahead.startedOver(same)); // started over that very string only
        const std::optional<StyledText> got = ahead.take(c.text, aheadFormat(c.font), c.passes, c.colours, nullptr);
        EXPECT_EQ(got.has_value(), c.taken);
        if (got) {
            EXPECT_EQ(*got, colouredHere(text, aheadFormat("Sans"), colouring::joystickPasses(), aheadColours));
        }
        // A refusal drops what was started: a later ask that would have matched gets nothing.
        EXPECT_FALSE(ahead.take(text, aheadFormat("Sans"), colouring::joystickPasses(), aheadColours, nullptr).has_value());
    }
}
