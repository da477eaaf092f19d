#include "frame/Toolbar.h"

#include <QSignalSpy>
#include <QToolButton>
#include <gtest/gtest.h>

TEST(MumToolbar, ButtonsSeparatorsAndTooltipsByIndex)
{
    MumToolbar bar;
    const int separators[] = {4, 6, 10, 13, 17, 19, 22, 31, 33, 38, 40};
    for (int i = 1; i <= MumToolbar::ButtonCount; ++i) {
        SCOPED_TRACE(i);
        ASSERT_NE(bar.place(i), nullptr);
        const bool separator = std::find(std::begin(separators), std::end(separators), i) != std::end(separators);
        EXPECT_EQ(MumToolbar::isSeparator(i), separator);
        EXPECT_EQ(bar.button(i) == nullptr, separator);
        EXPECT_EQ(bar.place(i)->objectName(), QStringLiteral("Toolbar1_%1").arg(i));
    }
    EXPECT_EQ(bar.place(0), nullptr);
    EXPECT_EQ(bar.place(43), nullptr);
    const struct {
        int index;
        const char *tip;
    } tips[] = {{1, "New joystick or macro file"},
                {2, "Open joystick file and its macro file (F8)"},
                {3, "Save selected file (Ctrl+S)"},
                {16, "Goto line number (Ctrl+G)"},
                {29, ""},
                {30, "Tile joystick and macro files vertically"},
                {39, "Download joystick file to joystick (F12)"},
                {42, "Help topics"}};
    for (const auto &t : tips)
        EXPECT_EQ(bar.button(t.index)->toolTip(), QString::fromLatin1(t.tip)) << t.index;
    EXPECT_EQ(bar.Picture1->toolTip(), QStringLiteral("Select text colour"));
}

TEST(MumToolbar, ClicksReportTheButtonIndexAndTheSwatchTakesButton29sClicks)
{
    MumToolbar bar;
    QSignalSpy clicks(&bar, &MumToolbar::ButtonClick);
    bar.button(30)->click();
    ASSERT_EQ(clicks.size(), 1);
    EXPECT_EQ(clicks.at(0).at(0).toInt(), 30);

    bar.resize(1200, 40);
    bar.show();
    bar.placeSwatch();
    EXPECT_EQ(bar.Picture1->geometry(), bar.place(29)->geometry());
    // The swatch lies on top of its button.
    EXPECT_EQ(bar.childAt(bar.place(29)->geometry().center()), bar.Picture1);
}

TEST(MumToolbar, MakingFlatTwiceRestoresTheRaisedStyle)
{
    MumToolbar bar;
    EXPECT_FALSE(bar.isFlat());
    bar.setFlat(!bar.isFlat());
    EXPECT_TRUE(bar.isFlat());
    EXPECT_TRUE(bar.button(1)->autoRaise());
    bar.setFlat(!bar.isFlat());
    EXPECT_FALSE(bar.isFlat());
    EXPECT_FALSE(bar.button(1)->autoRaise());
}

TEST(MumToolbar, WrappingBarGrowsRowsAndTheSwatchFollowsItsButton)
{
    QWidget host;
    auto *bar = new MumToolbar(&host);
    bar->setWrappable(true);
    host.resize(1400, 200);
    bar->setGeometry(0, 0, 1400, bar->heightForWidth(1400));
    host.show();
    const int oneRow = bar->heightForWidth(1400);
    const int narrow = bar->heightForWidth(300);
    EXPECT_GT(narrow, 2 * oneRow);

    bar->setGeometry(0, 0, 300, narrow);
    QCoreApplication::processEvents();
    EXPECT_GT(bar->place(29)->y(), 0); // button 29 moved to a later row
    EXPECT_EQ(bar->Picture1->geometry(), bar->place(29)->geometry());

    bar->setWrappable(false);
    EXPECT_FALSE(bar->hasHeightForWidth());
}

TEST(ColourSwatch, ShowsAWindowsColourValue)
{
    ColourSwatch swatch;
    swatch.resize(24, 24);
    swatch.setBackColor(0x0000FF); // red in 0x00BBGGRR
    EXPECT_EQ(swatch.backColor(), 0x0000FF);
    const QImage shot = swatch.grab().toImage();
    EXPECT_EQ(QColor(shot.pixel(12, 12)), QColor(255, 0, 0));
}
