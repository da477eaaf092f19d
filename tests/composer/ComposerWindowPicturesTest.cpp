// The controller pictures: drawn by the program, labels inside their outlines, and shown for the
// hardware the rules name.
#include "ComposerWindowSupport.h"

#include <QImage>
#include <QPushButton>
#include <QSet>
#include <QTabWidget>

using namespace composer_test;

// Checks the ControllerPicture drawings and the captions and visibility of their labels on a
// loaded Composer. For each of the four picture kinds, the outline must fit the picture size, each
// label place must lie inside the outline, and label names must be unique across all kinds. The
// labels' captions, object names and tool tips are checked on an InsertOptions window. The
// hardware test changes the global app() hardware and options step by step, re-applies them with
// ShowApproriateTabs or Form_Activate, and then reads which tabs and labels are visible, so the
// order of its sections matters.
TEST(ComposerPictures, LabelsLieInsideTheDrawnOutline)
{
    // Names are collected over all four kinds, so a name reused in another picture fails as well
    // as a repeat within one picture.
    QSet<QString> names;
    for (int k = 0; k < 4; ++k) {
        // The kinds are reached by casting 0 to 3, so they must be numbered from 0 without gaps.
        const auto kind = ControllerPicture::Kind(k);
        const QPainterPath outline = ControllerPicture::outline(kind);
        const QRectF frame(QPointF(0, 0), QSizeF(ControllerPicture::pictureSize()));
        EXPECT_TRUE(frame.contains(outline.boundingRect())) << k;
        for (const auto &place : ControllerPicture::places(kind)) {
            // QPainterPath::contains with a rectangle needs the whole rectangle inside the path,
            // not just its centre.
            EXPECT_TRUE(outline.contains(QRectF(place.rect))) << k << " " << qPrintable(place.name);
            EXPECT_FALSE(names.contains(place.name)) << qPrintable(place.name);
            names.insert(place.name);
        }
    }

    // The picture is painted: inside the outline differs from the corner outside it.
    for (int k = 0; k < 4; ++k) {
        ControllerPicture picture{ControllerPicture::Kind(k)};
        const QImage image = picture.grab().toImage();
        ASSERT_FALSE(image.isNull());
        // These two points are asserted against every kind's outline before the pixels are
        // compared, so a moved outline fails with its own message instead of a misleading colour
        // check.
        const QPoint inside(15, 170), outside(1, 1);
        ASSERT_TRUE(ControllerPicture::outline(ControllerPicture::Kind(k)).contains(QPointF(inside)));
        ASSERT_FALSE(ControllerPicture::outline(ControllerPicture::Kind(k)).contains(QPointF(outside)));
        EXPECT_NE(image.pixel(inside), image.pixel(outside)) << k;
    }
}

TEST(ComposerPictures, EveryLabelHasItsControlNameAndCaption)
{
    LoadedComposer e;
    InsertOptions *c = e.c;
    const QStringList tqs = {"T1", "T2", "T3", "T4", "T5", "T6", "T7", "T8", "T9", "T10", "T11", "T12", "T13", "T14"};
    // Pairs each TQS caption with its BTN slot: T1 is BTN[32], T6 is BTN[11] and T14 is BTN[31].
    const int tqsIndex[] = {32, 24, 27, 26, 25, 11, 12, 13, 14, 15, 30, 29, 28, 31};
    for (int i = 0; i < 14; ++i)
        EXPECT_EQ(c->BTN[size_t(tqsIndex[i])]->text(), tqs[i]);
    // Slots 9 and 10 hold no label.
    EXPECT_EQ(c->BTN[9], nullptr);
    EXPECT_EQ(c->BTN[10], nullptr);
    // Hat captions keep a leading blank, and the single hat (index 4) has no number.
    EXPECT_EQ(c->HAT[0]->text(), " H1");
    EXPECT_EQ(c->HAT[4]->text(), " H");
    // One label carries both trigger captions.
    EXPECT_EQ(c->TRIG->text(), "TG1 TG2");
    EXPECT_EQ(c->TRIG->objectName(), "TRIG");
    EXPECT_EQ(c->ROTARY[7]->text(), "PORT");
    EXPECT_EQ(c->ROTARY[7]->objectName(), "ROTARY_7");
    EXPECT_EQ(c->BTN[6]->toolTip(), "Insert or find this trigger statement");
    EXPECT_EQ(c->ROTARY[8]->toolTip(), "Set up your rudders");
    EXPECT_EQ(c->Picture1[2]->toolTip(), "Click on a hat/switch to insert into your file");
    // Outside text is shown as it is.
    EXPECT_EQ(c->BTN[0]->textFormat(), Qt::PlainText);
}

TEST(ComposerPictures, TheWindowShowsWhatTheHardwareRulesName)
{
    LoadedComposer e;
    InsertOptions *c = e.c;
    // Encodes tabs 0 to 3 as a digit if visible and '-' if hidden; for example, "-1-3" means only
    // tabs 1 and 3 are shown.
    const auto shownTabs = [&] {
        QString out;
        for (int i = 0; i < 4; ++i)
            out += c->SSTabHardware->isTabVisible(i) ? QChar(u'0' + i) : QChar(u'-');
        return out;
    };
    QStringList items;
    // Replaces running the menu with recording the captions of the last menu's visible items.
    c->popupRunner = [&](QMenu *menu) { items = LoadedComposer::visibleItems(menu); };

    // FCS with a WCS throttle and no rudder.
    app().options.ComposerImages = 0;
    app().hardware = {Joystick::FCS, Throttle::WCS, Rudders::None};
    // Hardware and option changes are read only when this runs; the checks below see its result.
    c->ShowApproriateTabs();
    EXPECT_EQ(shownTabs(), "-1-3");
    EXPECT_EQ(c->SSTabHardware->tabText(1), "FCS");
    // These are the BTN slots the WCS relabels, in step with fcsCaptions: BTN[23] reads "1" and
    // BTN[4] reads "RKR MD".
    const int wcs[] = {23, 22, 21, 19, 20, 18, 16, 17, 4};
    const QStringList fcsCaptions = {"1", "2", "3", "4", "5", "6", "RKR UP", "RKR DN", "RKR MD"};
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(c->BTN[size_t(wcs[i])]->text(), fcsCaptions[i]);
        // isVisibleTo judges visibility relative to the picture, so it does not depend on the
        // window being on screen.
        EXPECT_TRUE(c->BTN[size_t(wcs[i])]->isVisibleTo(c->Picture1[3])) << wcs[i];
    }
    EXPECT_FALSE(c->ROTARY[7]->isVisibleTo(c->Picture1[0]));
    EXPECT_FALSE(c->ROTARY[8]->isVisibleTo(c->Picture1[3]));
    EXPECT_TRUE(c->ROTARY[9]->isVisibleTo(c->Picture1[3]));
    EXPECT_FALSE(c->SlashButton[11]->isVisibleTo(c));
    EXPECT_EQ(c->SlashButton[10]->text(), "/A");
    EXPECT_EQ(c->SlashButton[10]->toolTip(), "Insert the force analogue slash modifier");
    c->HAT_Click(0);
    // The FCS hat offers only its five positions, with no corner items.
    EXPECT_EQ(items, QStringList({"H1U", "H1D", "H1L", "H1R", "H1M"}));
    c->ROTARY_Click(7);
    // With this hardware, PORT offers one port.
    EXPECT_EQ(items, QStringList({"PortB1 IS"}));
    // The PORT click above turned PORT mode on; it is switched off so the next section starts
    // clean.
    c->setPortMode(false);

    // F-22 Pro with a TQS and rudders: at the next activation.
    app().hardware = {Joystick::F22Pro, Throttle::TQS, Rudders::Elite};
    // Activation re-applies the hardware too, without a direct ShowApproriateTabs call.
    c->Form_Activate();
    EXPECT_EQ(shownTabs(), "0-2-");
    EXPECT_EQ(c->SSTabHardware->tabText(0), "F-22 Pro");
    EXPECT_TRUE(c->ROTARY[7]->isVisibleTo(c->Picture1[0]));
    EXPECT_TRUE(c->ROTARY[2]->isVisibleTo(c->Picture1[2]));
    EXPECT_TRUE(c->SlashButton[11]->isVisibleTo(c));
    EXPECT_EQ(c->SlashButton[10]->text(), "/F");
    EXPECT_EQ(c->SlashButton[11]->toolTip(), "Insert the ignore initial repeat delay slash modifier");
    c->HAT_Click(2);
    // Ten visible entries, against five for the FCS hat above.
    EXPECT_EQ(items.size(), 10);
    c->ROTARY_Click(7);
    EXPECT_EQ(items, QStringList({"PortB1 IS", "PortB2 IS", "PortB3 IS", "PortB4 IS"}));
    c->setPortMode(false);

    // All controllers; then the files that are open (an untitled b50 file with a WCS remark).
    app().options.ComposerImages = 1;
    app().hardware = {Joystick::F16FLCS, Throttle::None, Rudders::None};
    c->ShowApproriateTabs();
    EXPECT_EQ(shownTabs(), "0123");
    EXPECT_EQ(c->SSTabHardware->tabText(0), "F22 and F16");
    EXPECT_EQ(c->BTN[16]->text(), "T7");
    EXPECT_FALSE(c->BTN[4]->isVisibleTo(c->Picture1[3]));
    EXPECT_TRUE(c->ROTARY[8]->isVisibleTo(c->Picture1[3]));

    // Setting 2 reads the open files instead: an untitled .b50 joystick file remarking WCS gives
    // tabs 0 and 3, with tab 0 captioned "F-16 FLCS".
    app().options.ComposerImages = 2;
    e.setJoystick("Rem WCS", "untitled.b50");
    c->ShowApproriateTabs();
    EXPECT_EQ(shownTabs(), "0--3");
    EXPECT_EQ(c->SSTabHardware->tabText(0), "F-16 FLCS");
    EXPECT_EQ(c->SlashButton[10]->text(), "/A");
    EXPECT_FALSE(c->ROTARY[8]->isVisibleTo(c->Picture1[3]));
}
