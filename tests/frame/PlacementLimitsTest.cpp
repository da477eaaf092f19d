// Stored window positions far outside any screen, or no number at all, must not overflow.
#include "frame/Mum.h"

#include "TestSupport.h"
#include "app/AppState.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

TEST(MumPlacementLimits, HugeAndNonFiniteValuesAreClampedOrIgnored)
{
    TempProgramFolder folder;
    resetApp();
    app().paths.IniFilePath = folder.iniPath();
    struct Case {
        const char *value;
        bool ignored; // counts as missing: the value before the read stays
    } cases[] = {{"1e38", false}, {"-1e38", false}, {"3.4e38", false}, {"nan", true},
                 {"inf", true},   {"-inf", true},   {"99999999999", false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.value);
        const QByteArray v = c.value;
        writeBytes(folder.iniPath(), "[Miscellaneous]\r\nMumTopAtStartup=" + v + "\r\nMumLeftAtStartup=" + v
                                         + "\r\nMumWidthAtStartup=" + v + "\r\nMumHeightAtStartup=" + v
                                         + "\r\nMumWindowstate= 0\r\n");
        Mum *mum = Mum::instance();
        mum->GetMumPosition();
        const MumPlacement p = mum->placement();
        for (const float f : {p.left, p.top, p.width, p.height}) {
            EXPECT_TRUE(std::isfinite(f));
            EXPECT_LE(std::fabs(f), 16.0e6f); // about a million pixels in twips
            if (c.ignored) {
                EXPECT_EQ(f, 0.0f);
            }
        }
        const PlacementDecision d = decidePlacement(p, {QRect(0, 0, 1280, 1024)});
        EXPECT_TRUE(d.maximised); // never on a screen
        delete Mum::existingInstance();
    }

    // Values that reach the decision some other way are safe there too.
    const float bad[] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), 1e38f,
                         -1e38f};
    for (const float b : bad) {
        EXPECT_TRUE(decidePlacement(MumPlacement{b, b, b, b, 0}, {QRect(0, 0, 1280, 1024)}).maximised);
        EXPECT_TRUE(decidePlacement(MumPlacement{0, 0, b, 6000, 0}, {QRect(0, 0, 1280, 1024)}).maximised || b > 0);
    }
    resetApp();
}

