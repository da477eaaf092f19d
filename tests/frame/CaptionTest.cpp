/*
 * Checks the gradient caption. layoutFor splits a width into bands and places the icon and text,
 * BuildGradientColours gives the band colours, and DrawGradientCaption paints a Layout.
 * AttachGradient and DetachGradient put the drawn caption on a real window and take it off again.
 * The layout tests use kClassic, and the painting tests read pixels back from QImages.
 */
#include "frame/Caption.h"

#include <QIcon>
#include <QImage>
#include <QMainWindow>
#include <QPainter>
#include <gtest/gtest.h>

using namespace GradientCaption;

namespace {
// The metrics used by most cases here; with them the first band is QRect(4, 4, 8, 18).
const Metrics kClassic{4, 18, 18, 19};

QIcon redIcon()
{
    QPixmap pm(16, 16);
    pm.fill(Qt::red);
    return QIcon(pm);
}
}

TEST(GradientCaption, BandArithmeticFollowsTheWindowWidth)
{
    struct Case {
        int width;
        int gradientWidth, bands, bandWidth;
    };
    // gradientWidth is the width less 56, bands is gradientWidth / 8, and bandWidth is
    // gradientWidth / bands. So 75 gives 19, 19 / 8 = 2 bands and 19 / 2 = 9 pixels each. Below 64
    // no band fits and both stay 0.
    const Case cases[] = {
        {1000, 944, 118, 8}, // the usual caption: 8-pixel bands
        {100, 44, 5, 8},
        {75, 19, 2, 9},     // two bands share what there is
        {64, 8, 1, 8},      // one band
        {63, 7, 0, 0},      // too narrow for a band: no division by zero
        {0, -56, 0, 0},
        {-20, -76, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.width);
        const Layout l = layoutFor(c.width, kClassic, true);
        EXPECT_EQ(l.gradientWidth, c.gradientWidth);
        EXPECT_EQ(l.bandCount, c.bands);
        EXPECT_EQ(l.bandWidth, c.bandWidth);
        // bands and colours hold exactly one entry per band.
        EXPECT_EQ(l.bands.size(), c.bands);
        EXPECT_EQ(l.colours.size(), c.bands);
    }
}

TEST(GradientCaption, BandsStartAtTheFrameAndTheLastEndsAtE)
{
    const Layout l = layoutFor(1000, kClassic, true);
    ASSERT_EQ(l.bands.size(), 118);
    EXPECT_EQ(l.lastRight, 944);
    EXPECT_EQ(l.bands.first(), QRect(4, 4, 8, 18));
    for (int i = 0; i + 1 < l.bands.size(); ++i)
        EXPECT_EQ(l.bands.at(i).width(), 8) << i;
    // The 118 bands start at 4, so the last starts at 940 and ends at lastRight, 944, four pixels
    // short of a full band.
    EXPECT_EQ(l.bands.last().left(), 4 + 117 * 8);
    EXPECT_EQ(l.bands.last().right() + 1, l.lastRight);
    EXPECT_EQ(l.iconRect, QRect(5, 5, 16, 16));
    EXPECT_EQ(l.textRect.left(), 4 + 18 + 2 + 2);
    EXPECT_LT(l.textRect.right(), l.lastRight);
}

TEST(GradientCaption, ColoursRunFromOneStepPastTheStartToTheEndColour)
{
    // N bands give N + 1 colours: 118 gives 119, 1 gives 2 and 0 gives none.
    const QList<QColor> c = BuildGradientColours(118);
    ASSERT_EQ(c.size(), 119);
    // Entry 0 is one step past the start; entry N - 1 is the end colour exactly.
    EXPECT_EQ(c.at(0), QColor(13, 11, 75));
    EXPECT_EQ(c.at(117), EndColour);
    // The entry one step beyond stays within the channels' range.
    EXPECT_TRUE(c.at(118).isValid());
    const QList<QColor> one = BuildGradientColours(1);
    ASSERT_EQ(one.size(), 2);
    EXPECT_EQ(one.at(0), EndColour);
    EXPECT_TRUE(BuildGradientColours(0).isEmpty());
}

TEST(GradientCaption, CaptionTextDropsLeadingBlanksAndStopsAt254Characters)
{
    // Trailing blanks are kept.
    EXPECT_EQ(captionText(QStringLiteral("   Zarn ")), QStringLiteral("Zarn "));
    EXPECT_EQ(captionText(QString(300, QLatin1Char('x'))).size(), 254);
    EXPECT_EQ(captionText(QString()), QString());
}

TEST(GradientCaption, PaintedImageShowsTheBandsAndWhiteText)
{
    QImage image(1000, 60, QImage::Format_RGB32);
    image.fill(Qt::black);
    const Layout l = layoutFor(1000, kClassic, true);
    {
        QPainter p(&image);
        QFont f;
        f.setPixelSize(12);
        f.setBold(true);
        DrawGradientCaption(p, l, kClassic, redIcon(), QStringLiteral("  Zarn"), f);
    }
    const int y = 12;
    // Row 12 lies inside the band rows.
    EXPECT_EQ(QColor(image.pixel(l.bands.first().left() , y)), l.colours.first());
    EXPECT_EQ(QColor(image.pixel(l.lastRight - 1, y)), EndColour);
    // 8-pixel bands: the colour holds within a band (where the text is not).
    const QRect band = l.bands.at(100);
    EXPECT_EQ(QColor(image.pixel(band.left(), y)), QColor(image.pixel(band.right(), y)));
    EXPECT_EQ(QColor(image.pixel(band.left(), y)), l.colours.at(100));
    // The icon and the caption text in white.
    EXPECT_EQ(QColor(image.pixel(l.iconRect.center())), QColor(Qt::red));
    // Counting white pixels in the first 60 columns of the text rectangle shows text was drawn,
    // without relying on exact glyph shapes.
    int white = 0;
    for (int x = l.textRect.left(); x < l.textRect.left() + 60; ++x)
        for (int yy = l.textRect.top(); yy <= l.textRect.bottom(); ++yy)
            white += QColor(image.pixel(x, yy)) == QColor(Qt::white);
    EXPECT_GT(white, 10);
    // Nothing is painted below the caption's rows.
    EXPECT_EQ(QColor(image.pixel(100, 40)), QColor(Qt::black));
}

TEST(GradientCaption, NarrowAndTallCaptionsStayWithinTheirBitmap)
{
    // Too narrow for bands: the icon is still drawn, nothing crashes.
    QImage narrow(40, 30, QImage::Format_RGB32);
    narrow.fill(Qt::black);
    // At a width of 40 there are no bands, as in the cases below 64 above.
    const Layout n = layoutFor(40, kClassic, true);
    {
        QPainter p(&narrow);
        DrawGradientCaption(p, n, kClassic, redIcon(), QStringLiteral("Zarn"), QFont());
    }
    EXPECT_EQ(QColor(narrow.pixel(n.iconRect.center())), QColor(Qt::red));

    // A caption taller than 50 pixels is painted only within the top 50 rows.
    const Metrics tall{4, 18, 18, 80};
    QImage image(400, 100, QImage::Format_RGB32);
    image.fill(Qt::black);
    {
        QPainter p(&image);
        // false means no icon, matching the null QIcon passed here.
        DrawGradientCaption(p, layoutFor(400, tall, false), tall, QIcon(), QString(), QFont());
    }
    // The tall caption fills row 49 but leaves row 50 black.
    EXPECT_NE(QColor(image.pixel(50, 49)), QColor(Qt::black));
    EXPECT_EQ(QColor(image.pixel(50, 50)), QColor(Qt::black));
}

TEST(GradientCaption, AttachedWindowDrawsItsOwnCaptionAndDetachGivesTheSystemsBack)
{
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Zarn"));
    window.resize(600, 300);
    window.setCentralWidget(new QWidget);
    window.show();

    AttachGradient(&window);
    // A second attach must still leave one caption bar.
    AttachGradient(&window); // a second attach changes nothing
    ASSERT_EQ(attachedWindow(), &window);
    EXPECT_TRUE(window.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(window.isVisible());
    auto *bar = window.findChild<QWidget *>(QStringLiteral("GradientCaptionBar"));
    ASSERT_NE(bar, nullptr);
    EXPECT_NE(window.findChild<QWidget *>(QStringLiteral("CaptionClose")), nullptr);
    // The central area starts below the caption.
    EXPECT_GE(window.centralWidget()->y(), currentMetrics().frame + currentMetrics().captionHeight);

    const QImage shot = window.grab().toImage();
    const Metrics m = currentMetrics();
    // Built from the screenshot's own width, so the layout matches what the window painted.
    const Layout l = layoutFor(shot.width(), m, !window.windowIcon().isNull());
    ASSERT_GT(l.bandCount, 10);
    const int y = m.frame + m.captionHeight / 2;
    // The first band is read just below the frame, the last at the middle of the caption.
    EXPECT_EQ(QColor(shot.pixel(l.bands.first().left(), m.frame + 1)), l.colours.first());
    EXPECT_EQ(QColor(shot.pixel(l.lastRight - 1, y)), EndColour);
    int white = 0;
    for (int x = l.textRect.left(); x <= l.textRect.right(); ++x)
        for (int yy = l.textRect.top(); yy <= l.textRect.bottom(); ++yy)
            white += QColor(shot.pixel(x, yy)) == QColor(Qt::white);
    EXPECT_GT(white, 10);

    DetachGradient();
    // With nothing attached, a second detach changes nothing.
    DetachGradient(); // harmless
    EXPECT_EQ(attachedWindow(), nullptr);
    EXPECT_FALSE(window.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(window.findChild<QWidget *>(QStringLiteral("GradientCaptionBar")), nullptr);
    // Detaching clears the frameless flag, removes the bar, sets the margins back to zero and
    // leaves the window shown.
    EXPECT_EQ(window.contentsMargins(), QMargins());
    EXPECT_TRUE(window.isVisible());
}
