// "Change font" on the colours and fonts page: the font dialog starts on the editor font, lists only
// fixed-pitch fonts while "Show fixed pitch fonts only" is ticked, and offers no effects.
#include "PreferencesTestSupport.h"

using namespace prefs_test;

TEST(PreferencesFontDialog, StartsOnTheEditorFontAndFiltersFixedPitchWhileTicked)
{
    QByteArray ini = baseIni();
    ini.replace("TextFontName=DejaVu Sans\r\n", "TextFontName=Courier New\r\n");
    ini.replace("TextFontSize=10\r\n", "TextFontSize=11\r\n");
    ini.replace("TextFontBold=0\r\n", "TextFontBold=-1\r\n");
    PrefsEditor t(ini);
    QList<bool> tickedAtOpening;
    for (const bool ticked : {false, true}) {
        SCOPED_TRACE(ticked ? "ticked" : "not ticked");
        t.dialogs.clear();
        t.run(1, [&](Preferences *p) {
            tickedAtOpening << p->CheckFixedPitch->isChecked();
            p->CheckFixedPitch->setChecked(ticked);
            t.dialogs.answer(ScriptedDialogs::Cancel{});
            p->Command18->click();
        });
        QList<ScriptedDialogs::Asked> fonts;
        for (const auto &a : t.dialogs.asked())
            if (a.kind == QStringLiteral("font"))
                fonts << a;
        ASSERT_EQ(fonts.size(), 1);
        EXPECT_EQ(fonts[0].font.family(), QStringLiteral("Courier New"));
        EXPECT_EQ(fonts[0].font.pointSize(), 11);
        EXPECT_TRUE(fonts[0].font.bold());
        EXPECT_EQ(fonts[0].fontOptions.fixedPitchOnly, ticked);
        EXPECT_TRUE(fonts[0].fontOptions.noEffects);
    }
    // The tick is not stored: each opening starts without it.
    EXPECT_EQ(tickedAtOpening, QList<bool>({false, false}));
}
