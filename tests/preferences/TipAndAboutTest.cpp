// The tip of the day (its file, the random pick, the ShowTips key) and the About box's system
// information button with a lookup that finds nothing and one that finds the tool.
#include "PreferencesTestSupport.h"
#include "RealDialogsSupport.h"
#include "TestSupport.h"
#include "app/AppState.h"
#include "app/ToolWindows.h"
#include "platform/Dialogs.h"
#include "platform/ProfileFile.h"
#include "preferences/frmAbout.h"
#include "preferences/frmTip.h"
#include "preferences/rules/TipRules.h"
#include "settings/Settings.h"

#include <QCheckBox>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

TEST(TipRules, TheFileGivesOneTipALineAndThePickCoversEveryTip)
{
    TempProgramFolder dir;
    // Each file's bytes and the lines expected back: CRLF or LF ends a line, a missing final break
    // still yields the last line, an empty line in the middle is a tip of its own, and an empty
    // file yields no tips yet counts as loaded.
    const struct {
        const char *what;
        QByteArray bytes;
        QStringList lines;
    } files[] = {
        {"one line", "Only tip\r\n", {"Only tip"}},
        {"no last line end", "a\r\nb", {"a", "b"}},
        {"empty lines are tips", "a\r\n\r\nb\r\n", {"a", "", "b"}},
        {"Unix line ends", "a\nb\n", {"a", "b"}},
        {"empty file", "", {}},
    };
    for (const auto &f : files) {
        writeBytes(dir.file("Tips.txt"), f.bytes);
        // The list starts non-empty so the check proves loadTipLines replaces its contents instead
        // of appending.
        QStringList lines{"left over"};
        EXPECT_TRUE(TipRules::loadTipLines(dir.file("Tips.txt"), &lines)) << f.what;
        EXPECT_EQ(lines, f.lines) << f.what;
    }
    QStringList lines{"left over"};
    // A missing file returns false and still empties the list, as the next check shows.
    EXPECT_FALSE(TipRules::loadTipLines(dir.file("missing.txt"), &lines));
    EXPECT_TRUE(lines.isEmpty());
    EXPECT_FALSE(TipRules::loadTipLines(QString(), &lines));
    EXPECT_FALSE(TipRules::loadTipLines(dir.path(), &lines)); // a folder is no file

    const struct {
        int count;
        double r;
        int tip;
    } picks[] = {{3, 0.0, 1}, {3, 0.34, 2}, {3, 0.999999, 3}, {1, 0.7, 1}, {0, 0.5, 0}, {3, 1.0, 3}};
    // pickTip turns r into a 1-based tip number: with 3 tips, 0.34 gives 2 and 0.999999 gives 3, r
    // = 1.0 still gives 3 rather than 4, and a count of 0 gives 0.
    for (const auto &p : picks)
        EXPECT_EQ(TipRules::pickTip(p.count, p.r), p.tip) << p.count << " " << p.r;
}

namespace {
struct TipSetup {
    TempProgramFolder folder;
    ScriptedDialogs dialogs;
    QList<double> randoms;
    // A fresh app state with Tips.txt and an ini file in a temporary folder, the ini path pointed
    // at it, and frmTip's random source replaced by a queue of chosen values; once the queue is
    // empty it yields 0.0.
    TipSetup(const QByteArray &tips, const QByteArray &ini = "[FileLocations]\r\nShowTips=0\r\n")
    {
        resetApp();
        writeBytes(folder.file("Tips.txt"), tips);
        writeBytes(folder.iniPath(), ini);
        app().paths.IniFilePath = folder.iniPath();
        frmTip::Random = [this] { return randoms.isEmpty() ? 0.0 : randoms.takeFirst(); };
    }
    ~TipSetup()
    {
        // The hook captures this setup, so it is cleared before the queue it reads is destroyed.
        frmTip::Random = nullptr;
        resetApp();
    }
    // The raw file is read so the tests check the exact spelling written, blanks included.
    QString iniBytes() const { return QString::fromLatin1(readBytes(folder.iniPath())); }
};
}

TEST(TipOfTheDay, ShowsARandomTipNextTipPicksAgainAndOKStoresTheBox)
{
    TipSetup t("First\r\nSecond\r\nThird\r\n");
    // With three tips, 0.5 picks "Second" at opening and 0.0 picks "First" for Next Tip.
    t.randoms = {0.5, 0.0};
    QStringList shown;
    bool checkedAtOpening = false;
    t.dialogs.answer(ScriptedDialogs::DialogScript([&](QDialog *d) {
        auto *tip = static_cast<frmTip *>(d);
        checkedAtOpening = tip->chkLoadTipsAtStartup->isChecked();
        shown << tip->lblTipText->text();
        tip->cmdNextTip->click();
        shown << tip->lblTipText->text();
        tip->cmdOK->click();
        return d->result();
    }));
    ToolWindows::open(ToolId::TipOfTheDay);
    // The ini says ShowTips=0, yet the box opens ticked.
    EXPECT_TRUE(checkedAtOpening); // whatever the stored setting says
    EXPECT_EQ(shown, QStringList({"Second", "First"}));
    EXPECT_EQ(app().options.ShowTips, 1);
    EXPECT_TRUE(t.iniBytes().contains("ShowTips=1\r\n"));
    // The window is not kept once closed, so no existing instance remains.
    EXPECT_EQ(ToolWindows::existing(ToolId::TipOfTheDay), nullptr); // made afresh for every showing
}

TEST(TipOfTheDay, EscStoresLikeOKTheCloseBoxStoresNothingAndAMissingFileShowsNoTip)
{
    // ShowTips=1 is stored beforehand, so writing 0 can only come from the Esc with the box
    // unticked.
    TipSetup t("Only\r\n", "[FileLocations]\r\nShowTips=1\r\n");
    // Unchecked, then Esc: stored as "0", without a blank.
    t.dialogs.answer(ScriptedDialogs::DialogScript([&](QDialog *d) {
        auto *tip = static_cast<frmTip *>(d);
        tip->chkLoadTipsAtStartup->setChecked(false);
        QTest::keyClick(d, Qt::Key_Escape);
        return d->result();
    }));
    ToolWindows::open(ToolId::TipOfTheDay);
    EXPECT_TRUE(t.iniBytes().contains("ShowTips=0\r\n"));
    EXPECT_EQ(app().options.ShowTips, 0);

    // The close box: nothing stored.
    QFile::remove(t.folder.file("Tips.txt"));
    QString tipText = "unset";
    t.dialogs.answer(ScriptedDialogs::DialogScript([&](QDialog *d) {
        auto *tip = static_cast<frmTip *>(d);
        tipText = tip->lblTipText->text();
        tip->cmdNextTip->click(); // nothing to show
        // The box opens ticked, so had the close box stored anything, the ini would read
        // ShowTips=1 instead of the 0 checked below.
        d->close();
        return d->result();
    }));
    ToolWindows::open(ToolId::TipOfTheDay);
    EXPECT_EQ(tipText, QString());
    EXPECT_TRUE(t.iniBytes().contains("ShowTips=0\r\n"));
}

// Help > Tip of the day: the white panel holds a picture beside the heading and the tip, drawn by
// the program (no text in it, so no font decides how it looks).
TEST(TipOfTheDay, TheHelpMenuShowsAPictureInTheWhitePanel)
{
    prefs_test::PrefsEditor t;
    writeBytes(t.folder.file("Tips.txt"), "Only\r\n");
    bool ran = false;
    t.dialogs.answer(ScriptedDialogs::DialogScript([&](QDialog *d) {
        ran = true;
        auto *tip = static_cast<frmTip *>(d);
        QWidget *panel = nullptr;
        // The white panel is found as the parent of the heading label.
        for (QLabel *l : tip->findChildren<QLabel *>())
            if (l->text() == "Did you know...")
                panel = l->parentWidget();
        EXPECT_NE(panel, nullptr);
        // Returning 0 ends the script as a rejection instead of touching a null panel.
        if (!panel)
            return 0;
        EXPECT_TRUE(panel->autoFillBackground());
        EXPECT_EQ(panel->palette().color(QPalette::Window), QColor(Qt::white));
        EXPECT_TRUE(panel->isAncestorOf(tip->lblTipText));
        EXPECT_EQ(tip->lblTipText->text(), "Only");
        QList<QLabel *> pictures;
        for (QLabel *l : panel->findChildren<QLabel *>())
            if (!l->pixmap().isNull())
                pictures << l;
        EXPECT_EQ(pictures.size(), 1);
        if (pictures.size() == 1) {
            EXPECT_TRUE(pictures[0]->isVisibleTo(tip));
            const QImage image = pictures[0]->pixmap().toImage();
            int painted = 0;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    painted += qAlpha(image.pixel(x, y)) != 0;
            // More than an eighth of the picture must be non-transparent; e.g. a 32 by 32 picture
            // needs over 128 painted pixels.
            EXPECT_GT(painted, image.width() * image.height() / 8); // a picture, not an empty square
        }
        tip->cmdOK->click();
        return d->result();
    }));
    // The Help menu action opens the tip window through the editor's scripted dialogs.
    t.ed->mnuHelpTips->trigger();
    EXPECT_TRUE(ran);
}

// A tip far taller than the screen: the frame keeps its width and fits the screen, OK and the check
// box stay on it, and the tip scrolls. Whether the window opens on it or "Next Tip" brings it.
TEST(TipOfTheDay, ALongTipScrollsInsideAFrameThatFitsTheScreen)
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // Tall enough in any font: as many lines as the screen has pixels.
    QString longTip;
    // One line of text for each pixel of the available height, so the tip is taller than the
    // screen whatever font is used.
    for (int i = 0; i < area.height(); ++i)
        longTip += QStringLiteral("Line %1 of a long tip. ").arg(i);
    // Tip 1 is the short one and tip 2 the long one: with two tips a random 0.0 picks the short
    // tip and 0.9 the long one.
    TipSetup t("A short tip\r\n" + longTip.toUtf8() + "\r\n");
    // Real windows are shown so the frame geometry is genuinely laid out and measured.
    RealDialogs real; // over the scripted ones
    struct Case {
        const char *what;
        QList<double> randoms; // the first pick, then the one "Next Tip" makes
    } cases[] = {{"Next Tip brings the long tip", {0.0, 0.9}}, {"opened on the long tip", {0.9}}};
    int shortWidth = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        t.randoms = c.randoms;
        QRect frame, ok, check;
        int width = 0, scrollRange = 0;
        QString shownTip;
        whileModalShown([] { ToolWindows::open(ToolId::TipOfTheDay); },
                        [&](QDialog *d, int *) {
                            auto *tip = qobject_cast<frmTip *>(d);
                            ASSERT_NE(tip, nullptr);
                            if (c.randoms.size() > 1) {
                                ASSERT_EQ(tip->lblTipText->text(), "A short tip");
                                shortWidth = d->frameGeometry().width();
                                // The short-tip width is taken before Next Tip so the long tip's
                                // frame can be compared with it.
                                tip->cmdNextTip->click();
                                // The frame takes its new size from the layout.
                                EXPECT_TRUE(QTest::qWaitFor([d] { return d->size() == d->sizeHint(); }, 5000));
                            }
                            frame = d->frameGeometry();
                            width = frame.width();
                            // Widget positions are mapped to global coordinates so they can be
                            // compared with the screen's available area.
                            ok = QRect(tip->cmdOK->mapToGlobal(QPoint(0, 0)), tip->cmdOK->size());
                            check = QRect(tip->chkLoadTipsAtStartup->mapToGlobal(QPoint(0, 0)),
                                          tip->chkLoadTipsAtStartup->size());
                            shownTip = tip->lblTipText->text();
                            auto *scroller = d->findChild<QScrollArea *>();
                            ASSERT_NE(scroller, nullptr);
                            // A scroll maximum above zero means the tip overflows its scroll area
                            // instead of stretching the frame.
                            scrollRange = scroller->verticalScrollBar()->maximum();
                        });
        EXPECT_EQ(shownTip, longTip);
        EXPECT_TRUE(area.contains(frame)) << frame.height() << " px high at " << frame.y() << " on a screen of " << area.height() << " at " << area.y();
        EXPECT_TRUE(area.contains(ok));
        EXPECT_TRUE(area.contains(check));
        EXPECT_GT(scrollRange, 0);
        EXPECT_GT(shortWidth, 0);
        EXPECT_EQ(width, shortWidth);
    }
}

namespace {
// StartProgram is replaced by a recorder that returns startWorks; the destructor clears both
// hooks, since each test case sets KeyLookup itself.
struct AboutSetup {
    ScriptedDialogs dialogs;
    QStringList started;
    bool startWorks = true;
    AboutSetup()
    {
        frmAbout::StartProgram = [this](const QString &p) {
            started << p;
            return startWorks;
        };
    }
    ~AboutSetup()
    {
        frmAbout::KeyLookup = nullptr;
        frmAbout::StartProgram = nullptr;
    }
    void pressSysInfo()
    {
        dialogs.answer(ScriptedDialogs::DialogScript([](QDialog *d) {
            static_cast<frmAbout *>(d)->cmdSysInfo->click();
            // Esc must not close the About box: result() still 0 afterwards passes OK's result on,
            // and -1 marks an Esc that did close it.
            QTest::keyClick(d, Qt::Key_Escape); // does nothing
            const bool stillOpen = d->result() == 0;
            static_cast<frmAbout *>(d)->cmdOK->click();
            return stillOpen ? d->result() : -1;
        }));
        ToolWindows::open(ToolId::About);
    }
};
}

TEST(AboutBox, SystemInfoStartsTheToolTheSystemNamesElseSaysItIsUnavailable)
{
    TempProgramFolder dir;
    // A file under the tool's file name in the temporary folder, for the case that finds the tool
    // through the shared-folder key.
    writeBytes(dir.file("MSINFO32.EXE"), "x");
    const QString unavailable = "System Information Is Unavailable At This Time";
    const QString toolKey = "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO";
    const QString folderKey = "SOFTWARE\\Microsoft\\Shared Tools Location";
    struct Case {
        const char *what;
        QMap<QString, QString> registry; // key -> value
        bool startWorks;
        QStringList started;
        QStringList messages;
    };
    // The folder path ends with a separator; chopping it gives the key value without one, and the
    // expected started path adds the slash back.
    const QString folder = dir.path().chopped(1);
    // Cases: no key means the unavailable message; the tool key's path is started without a file
    // check; a failed start also shows the message; the shared-folder key is used only when the
    // file exists in that folder.
    const Case cases[] = {
        {"nothing on this system", {}, true, {}, {unavailable}},
        {"the tool's own path, started unchecked", {{toolKey, "/opt/sysinfo"}}, true, {"/opt/sysinfo"}, {}},
        {"a tool that cannot start", {{toolKey, "/opt/sysinfo"}}, false, {"/opt/sysinfo"}, {unavailable}},
        {"the shared folder with the tool in it", {{folderKey, folder}}, true, {folder + "/MSINFO32.EXE"}, {}},
        {"the shared folder without it", {{folderKey, "/nowhere"}}, true, {}, {unavailable}},
    };
    for (const Case &c : cases) {
        AboutSetup a;
        a.startWorks = c.startWorks;
        // The fake lookup requires every query to go to HKEY_LOCAL_MACHINE and ignores the value
        // name, answering by key alone.
        frmAbout::KeyLookup = [&](const QString &root, const QString &key, const QString &) -> std::optional<QString> {
            EXPECT_EQ(root, "HKEY_LOCAL_MACHINE");
            if (c.registry.contains(key))
                return c.registry.value(key);
            return std::nullopt;
        };
        a.pressSysInfo();
        EXPECT_EQ(a.started, c.started) << c.what;
        EXPECT_EQ(a.dialogs.messages(), c.messages) << c.what;
    }
}

TEST(AboutBox, ShowsTheVersionAndDescriptionAndTheLookupFindsNothingHere)
{
    ScriptedDialogs dialogs;
    QString caption, version;
    dialogs.answer(ScriptedDialogs::DialogScript([&](QDialog *d) {
        caption = d->windowTitle();
        version = static_cast<frmAbout *>(d)->lblVersion->text();
        return 1;
    }));
    ToolWindows::open(ToolId::About);
    EXPECT_EQ(caption, " About Zarn");
    EXPECT_EQ(version, "Version: 1.2a");
    QString value = "x";
    // With no KeyLookup set, the lookup of the tool key fails on this system and value is emptied,
    // replacing the "x" preset above.
    EXPECT_FALSE(frmAbout::GetKeyValue("HKEY_LOCAL_MACHINE", "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO", "PATH", &value));
    EXPECT_EQ(value, QString());
}
