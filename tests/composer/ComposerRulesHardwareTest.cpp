/*
 * Covers the hardware rules that turn the picture mode, the chosen stick, throttle and rudder, and
 * the open file into what the Composer's picture shows. That covers which of four tabs appear,
 * their captions, the slash-modifier buttons, and the hat corner, port and rudder items.
 * showApproriateTabs fills a PictureState in place and returns a flag that these tests read as
 * WCS. Because the state persists between calls, several tests feed one state through successive
 * runs to show which fields a run leaves alone. labelWCS is checked on its own for the nine button
 * captions of each stick family.
 */
#include "composer/rules/HardwareRules.h"

#include <QStringList>
#include <gtest/gtest.h>

using namespace HardwareRules;

namespace {
// mode goes into composerImages. The file text is wrapped in a callback so a test can replace it
// and count how often it is read.
Inputs inputs(int mode, int joy, int throttle, int rudder, const QString &title = QStringLiteral("game.f22"),
              const QString &text = {})
{
    Inputs in;
    in.composerImages = mode;
    in.joyName = joy;
    in.throttleName = throttle;
    in.rudderName = rudder;
    in.joystickTitle = title;
    in.joystickText = [text] { return text; };
    return in;
}

// Renders the shown tabs as four characters, a digit where tab i is shown and '-' otherwise. Tabs
// 0 and 2 give "0-2-".
QString tabs(const PictureState &s)
{
    QString out;
    for (int i = 0; i < 4; ++i)
        out += s.tabShown[size_t(i)] ? QChar(u'0' + i) : QChar(u'-');
    return out;
}

// Expected tooltips for the two slash buttons.
const QString ForceAnalogue = "Insert the force analogue slash modifier";
const QString FormatRepeating = "Insert the format repeating slash modifier";
const QString IgnoreDelay = "Insert the ignore initial repeat delay slash modifier";
}

TEST(ComposerHardwareRules, YourControllersEveryStickAndThrottle)
{
    struct Case {
        int joy, throttle;
        QString tabs;
        QString caption0, caption1;
        QString slash10;
        bool slash11, corners, portItems, portLabel, wcs;
    };
    const Case cases[] = {
        {0, 0, "0---", "F-22 Pro", "PFCS and FCS", "/F", true, true, true, true, false},
        {0, 1, "0-2-", "F-22 Pro", "PFCS and FCS", "/F", true, true, true, true, false},
        {0, 2, "0--3", "F-22 Pro", "PFCS and FCS", "/F", true, true, false, true, true},
        {1, 3, "0--3", "F-16 FLCS", "PFCS and FCS", "/A", false, true, false, false, true},
        {1, 1, "0-2-", "F-16 FLCS", "PFCS and FCS", "/A", false, true, true, false, false},
        {2, 0, "-1--", "F22 and F16 ", "PFCS", "/A", false, false, true, false, false},
        {3, 3, "-1-3", "F22 and F16 ", "Top Gun", "/A", false, false, false, false, true},
        {4, 2, "-1-3", "F22 and F16 ", "FCS", "/A", false, false, false, false, true},
        {4, 1, "-12-", "F22 and F16 ", "FCS", "/A", false, false, true, false, false},
        // A stick outside the list: the FCS-family picture, no caption set.
        {7, 0, "-1--", "F22 and F16 ", "PFCS and FCS", "/A", false, false, true, false, false},
    };
    for (const Case &c : cases) {
        PictureState s;
        // Mode 0 with rudder 1: the stick and throttle alone decide the picture, and the rudders
        // always show.
        const bool wcs = showApproriateTabs(s, inputs(0, c.joy, c.throttle, 1));
        const QString what = QStringLiteral("joy %1 throttle %2").arg(c.joy).arg(c.throttle);
        EXPECT_EQ(tabs(s), c.tabs) << qPrintable(what);
        EXPECT_EQ(s.tabCaption[0], c.caption0) << qPrintable(what);
        EXPECT_EQ(s.tabCaption[1], c.caption1) << qPrintable(what);
        EXPECT_EQ(s.slash10Caption, c.slash10) << qPrintable(what);
        // Only stick 0 gets the format-repeating tip. Every other stick in the table gets the
        // force-analogue one, matching its "/A" caption.
        EXPECT_EQ(s.slash10Tip, c.joy == 0 ? FormatRepeating : ForceAnalogue) << qPrintable(what);
        EXPECT_EQ(s.slash11Shown, c.slash11) << qPrintable(what);
        if (c.slash11) {
            EXPECT_EQ(s.slash11Tip, IgnoreDelay);
        }
        EXPECT_EQ(s.hatCornersShown, c.corners) << qPrintable(what);
        EXPECT_EQ(s.portItemsShown, c.portItems) << qPrintable(what);
        EXPECT_EQ(s.portLabelShown, c.portLabel) << qPrintable(what);
        EXPECT_EQ(wcs, c.wcs) << qPrintable(what);
        EXPECT_TRUE(s.ruddersShown);
    }
}

TEST(ComposerHardwareRules, UnknownThrottleOrModeKeepsThePreviousState)
{
    PictureState s;
    // Throttle 9 is outside the known values: the run returns false and leaves the tabs and the
    // hidden port items as the WCS run set them.
    showApproriateTabs(s, inputs(0, 0, 3, 1)); // WCS: tab 3, port items hidden
    PictureState before = s;
    EXPECT_FALSE(showApproriateTabs(s, inputs(0, 0, 9, 1)));
    EXPECT_EQ(s.tabShown, before.tabShown);
    EXPECT_FALSE(s.portItemsShown);

    // An unknown mode: only the rudder rule runs.
    before = s;
    // Mode 5 changes nothing but the rudder field, so with rudder 0 only ruddersShown goes false.
    // Mode -1 with rudder 2 sets it back.
    EXPECT_FALSE(showApproriateTabs(s, inputs(5, 3, 1, 0)));
    PictureState expected = before;
    expected.ruddersShown = false;
    EXPECT_EQ(s, expected);
    showApproriateTabs(s, inputs(-1, 3, 1, 2));
    expected.ruddersShown = true;
    EXPECT_EQ(s, expected);
}

TEST(ComposerHardwareRules, AllControllersKeepsCaptionsAndPortLabelOfTheLastRun)
{
    PictureState s;
    showApproriateTabs(s, inputs(0, 3, 0, 0)); // Top Gun, PORT label hidden, no rudder
    ASSERT_FALSE(s.portLabelShown);
    ASSERT_FALSE(s.ruddersShown);
    // Mode 1 shows all four tabs and returns true. Caption 1 and the hidden port label stay as the
    // Top Gun run left them, while caption 0 is expected as "F22 and F16" with no trailing blank.
    EXPECT_TRUE(showApproriateTabs(s, inputs(1, 3, 0, 0)));
    EXPECT_EQ(tabs(s), "0123");
    EXPECT_EQ(s.tabCaption[0], "F22 and F16");
    EXPECT_EQ(s.tabCaption[1], "Top Gun");
    EXPECT_FALSE(s.portLabelShown);
    EXPECT_EQ(s.slash10Caption, "/A");
    EXPECT_EQ(s.slash10Tip, ForceAnalogue);
    EXPECT_FALSE(s.slash11Shown);
    EXPECT_TRUE(s.hatCornersShown);
    EXPECT_TRUE(s.portItemsShown);
    // ruddersShown is true in mode 1 even with rudder 0. The next mode 0 run with rudder 0 clears
    // it again.
    EXPECT_TRUE(s.ruddersShown); // shown in mode 1 without rudders
    showApproriateTabs(s, inputs(0, 3, 0, 0));
    EXPECT_FALSE(s.ruddersShown);
}

// Mode 2 picks the layout from the file title's extension and from throttle words in the text. The
// cases show that the extension is compared with case, that "USE TQS" beats "WCS", that lower-case
// words are ignored, and that an unknown or empty title falls back to the F-22 layout.
TEST(ComposerHardwareRules, OpenFilesByExtensionAndThrottleWords)
{
    struct Case {
        const char *what;
        QString title;
        QString text;
        QString tabs;
        QString caption;
        QString slash10;
        bool slash11, corners, portItems, wcs;
    };
    const Case cases[] = {
        {"f22, no throttle", "game.f22", "BTN S1", "0---", "F-22 Pro", "/F", true, true, true, false},
        {"b50 untitled", "untitled.b50", "", "0---", "F-16 FLCS", "/A", false, true, true, false},
        {"adv with WCS", "fly.adv", "Rem my WCS setup", "-1-3", "PFCS", "/A", false, false, false, true},
        {"TQS wins over WCS", "fly.f22", "Rem WCS\r\nUSE TQS", "0-2-", "F-22 Pro", "/F", true, true, true, false},
        {"lower case counts for nothing", "fly.f22", "use tqs wcs", "0---", "F-22 Pro", "/F", true, true, true, false},
        {"extension compared with case", "FLY.ADV", "", "0---", "F-22 Pro", "/F", true, true, true, false},
        {"unknown extension", "notes.txt", "", "0---", "F-22 Pro", "/F", true, true, true, false},
        {"no caption", "", "", "0---", "F-22 Pro", "/F", true, true, true, false},
    };
    for (const Case &c : cases) {
        PictureState s;
        // Preset to false to show that mode 2 leaves the port label as it was.
        s.portLabelShown = false; // mode 2 keeps it
        const bool wcs = showApproriateTabs(s, inputs(2, 0, 0, 0, c.title, c.text));
        EXPECT_EQ(tabs(s), c.tabs) << c.what;
        // The caption is read from whichever of tabs 0 and 1 the case expects to be shown.
        EXPECT_EQ(c.tabs[0] == u'0' ? s.tabCaption[0] : s.tabCaption[1], c.caption) << c.what;
        EXPECT_EQ(s.slash10Caption, c.slash10) << c.what;
        EXPECT_EQ(s.slash11Shown, c.slash11) << c.what;
        EXPECT_EQ(s.hatCornersShown, c.corners) << c.what;
        EXPECT_EQ(s.portItemsShown, c.portItems) << c.what;
        EXPECT_EQ(wcs, c.wcs) << c.what;
        EXPECT_FALSE(s.portLabelShown) << c.what;
        EXPECT_FALSE(s.ruddersShown) << c.what;
    }
}

// Modes 0, 1 and 3 never call the text callback, so opening the window in those modes does no read
// of the file's text.
TEST(ComposerHardwareRules, TheTextIsReadOnlyInModeTwo)
{
    int reads = 0;
    for (int mode : {0, 1, 3}) {
        Inputs in = inputs(mode, 0, 1, 0);
        in.joystickText = [&reads] {
            ++reads;
            return QString();
        };
        PictureState s;
        showApproriateTabs(s, in);
    }
    EXPECT_EQ(reads, 0);
}

TEST(ComposerHardwareRules, WcsCaptionsByStickFamily)
{
    struct Case {
        QString title;
        int joy;
        QStringList captions; // BTN 23, 22, 21, 19, 20, 18, 16, 17, 4
        bool btn4;
    };
    const QStringList fcs = {"1", "2", "3", "4", "5", "6", "RKR UP", "RKR DN", "RKR MD"};
    const QStringList f22 = {"T1", "T2", "T3", "T4", "T5", "T6", "T7", "T8", ""};
    const Case cases[] = {
        {"game.f22", 0, f22, false}, {"game.b50", 1, f22, false}, {"game.adv", 1, fcs, true},
        {"game.f22", 2, fcs, true},  {"game.f22", 4, fcs, true},  {"game.ADV", 0, f22, false},
    };
    const int order[] = {23, 22, 21, 19, 20, 18, 16, 17, 4};
    for (const Case &c : cases) {
        // Checked for each case: the nine labels come in the fixed button order, with captions
        // from one of the two lists. btn4Shown is true exactly when the stick-numbered list
        // applies. In these cases that is .adv with stick 1, or stick 2 or 4 whatever the
        // extension.
        const WcsCaptions w = labelWCS(c.title, c.joy);
        for (int i = 0; i < 9; ++i) {
            EXPECT_EQ(w.labels[size_t(i)].index, order[i]);
            EXPECT_EQ(w.labels[size_t(i)].caption, c.captions[i]) << qPrintable(c.title) << " " << c.joy;
        }
        EXPECT_EQ(w.btn4Shown, c.btn4) << qPrintable(c.title) << " " << c.joy;
    }
}
