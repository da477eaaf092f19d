// The logic tab beside a real Editor: tokens into the current line, the current line's colour,
// inserting one or all lines, collecting the joystick file's statements without any file, and the
// document on logical programming.
#include "PagesSupport.h"

#include "composer/PageLogic.h"
#include "platform/ProgramFolder.h"
#include "platform/WinUnits.h"

#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QRadioButton>
#include <QTest>
#include <QUrl>
#include <gtest/gtest.h>

using namespace pages_test;

namespace {
// Records what the desktop is asked to open.
class OpenRecorder : public QObject {
    Q_OBJECT
public:
    // Registers this object as the handler for "file" URLs, so QDesktopServices::openUrl on a
    // local file calls open() here instead of starting another program; a recorder must be created
    // before the click it is meant to catch.
    OpenRecorder() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "open"); }
    // Removes the handler again, so file URLs opened in later tests never reach this destroyed
    // object.
    ~OpenRecorder() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
    // Every URL handed to the desktop while this recorder lives, in the order it was asked.
    QList<QUrl> opened;
public slots:
    // Found by its name, through the "open" string given to setUrlHandler, so renaming the slot
    // breaks the recording without any compile error.
    void open(const QUrl &url) { opened << url; }
};

// Opens Composer page 7 and keeps it cast to PageLogic; the cast holds only while page 7 is the
// logic page.
struct LogicHost : PageHost {
    PageLogic *logic;
    LogicHost() : PageHost(7), logic(static_cast<PageLogic *>(page)) {}
    // The i-th logic line from RichTexFlag; there is no bounds check, so i must lie in 0..47.
    QLineEdit *line(int i) const { return logic->RichTexFlag[size_t(i)]; }
    QString lineText(int i) const { return line(i)->text(); }
    // The texts of all logic lines, in line order, so a whole page can be compared in one step.
    QStringList lines() const
    {
        QStringList out;
        for (QLineEdit *l : logic->RichTexFlag)
            out << l->text();
        return out;
    }
    // A line's background, read from its Base palette role and turned into an int by
    // WinUnits::fromQColor so it can be compared with PageLogic::White and PageLogic::Yellow.
    int back(int i) const { return int(WinUnits::fromQColor(line(i)->palette().color(QPalette::Base))); }
};

// Every entry name in the folder, hidden and system ones included and . and .. left out, sorted by
// name, so two listings differ if any file was created or removed.
QStringList listing(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}
}

TEST(PagesLogic, TokensGoInAtTheCaretOfTheCurrentLine)
{
    PagesEditor e;
    LogicHost h;
    h.click("CMDCompare_5");
    EXPECT_EQ(h.lineText(0), "BTN");
    // Index 2 of the first list is X3 (X1, X2, X3); after the word BTN, insert button 0 adds it
    // with one blank.
    h.logic->FlagList[0]->setCurrentIndex(2);
    h.click("CMDFlagInsert_0");
    EXPECT_EQ(h.lineText(0), "BTN X3");
    h.line(0)->setText("BTN ");
    h.line(0)->setCursorPosition(4);
    h.click("CMDFlagInsert_0");
    EXPECT_EQ(h.lineText(0), "BTN X3") << "no second blank after a blank";

    h.line(1)->setFocus();
    h.logic->OptionFlag[1]->click();
    // NOT, (, ) and AND: brackets take no blank, while AND after ")" gets one, which gives "NOT()
    // AND".
    for (const char *b : {"CMDCompare_2", "CMDCompare_3", "CMDCompare_4", "CMDCompare_0"})
        h.click(QString::fromLatin1(b));
    EXPECT_EQ(h.lineText(1), "NOT() AND");

    // Hat H2 and position UL join with no blank, and PULSE, DELAY and CMPGT take the boxes'
    // defaults; the star joins CMPGT(...) with no blank, and slash button 11 adds /R after one
    // blank.
    h.logic->OptionFlag[2]->click();
    h.logic->FlagList[1]->setCurrentText("H2");
    h.logic->FlagList[5]->setCurrentText("UL");
    h.click("CMDFlagInsert_1");
    h.click("CMDFlagInsert_3");
    h.click("CMDFlagInsert_4");
    h.click("CMDFlagInsert_5");
    h.click("CMDCompare_8");
    h.click("CMDFlagSlash_11");
    EXPECT_EQ(h.lineText(2), "H2UL PULSE(500 500) DELAY(1000) CMPGT(ANT 50)* /R");

    // The number boxes go in as typed; DLY and RPT show the Composer's defaults.
    app().options.DefaultDLYvalue = 75;
    app().options.DefaultRPTvalue = 4;
    // Both defaults are pushed into their boxes; the typed "x y" then replaces the repeat box's 4
    // in full, blanks included.
    ComposerPages::showDefaultDelay(h.page);
    ComposerPages::showDefaultRepeat(h.page);
    h.logic->OptionFlag[3]->click();
    h.click("CMDFlagInsert_6");
    h.type("TxtFlag_5", "x y");
    h.click("CMDFlagInsert_7");
    EXPECT_EQ(h.lineText(3), "DLY(75) RPT(x y)");

    // A selection in the line is replaced.
    h.line(3)->setSelection(0, 7);
    // DEF replaces "DLY(75)" (characters 0 to 6); at caret 0 it gets no blank, and the blank
    // already in front of RPT stays.
    h.click("CMDCompare_6");
    EXPECT_EQ(h.lineText(3), "DEF RPT(x y)");
}

TEST(PagesLogic, TheCurrentLineIsLightYellowAndTakesTokensOnAnyPage)
{
    PagesEditor e;
    LogicHost h;
    // Before any line is picked, all 48 lines are white, so no line is marked current.
    for (int i = 0; i < 48; ++i)
        EXPECT_EQ(h.back(i), PageLogic::White) << i;
    h.logic->SSTabFlags->setCurrentIndex(1);
    QTest::mouseClick(h.line(9), Qt::LeftButton);
    EXPECT_TRUE(h.logic->OptionFlag[9]->isChecked());
    for (int i = 0; i < 48; ++i)
        EXPECT_EQ(h.back(i), i == 9 ? PageLogic::Yellow : PageLogic::White) << i;
    EXPECT_EQ(ComposerPages::currentLogicLine(h.page), 9);
    h.logic->SSTabFlags->setCurrentIndex(0);
    h.click("CMDCompare_6");
    EXPECT_EQ(h.lineText(9), "DEF");
    EXPECT_EQ(h.lineText(0), "");
}

TEST(PagesLogic, InsertCurrentAndInsertAllAreBlackWithALineBreakEach)
{
    PagesEditor e;
    LogicHost h;
    // The colour option is on and the line-break option is off, yet logic lines still go in black
    // and each still ends with CR LF.
    app().colours.InsertWithColour = 1;
    app().options.CompTabsAddCr = 0;
    const QString before = "BTN S1 a";

    // An empty current line changes nothing, not even the line start.
    e.setJoystick(before);
    e.ed->JoystickText->setSelStart(before.size());
    // Undo entries are counted first, so the test can show that an empty current line adds no undo
    // entry and does not mark the file changed.
    const qsizetype entries = e.ed->JoystickUndo.count();
    h.click("Command13_1");
    EXPECT_EQ(e.ed->JoystickText->Text(), before);
    EXPECT_EQ(e.ed->JoystickUndo.count(), entries);
    EXPECT_EQ(app().JoystickFile.state, FileState::Saved);

    h.line(0)->setText("DEF X1 T1");
    // Caret at the end of "BTN S1 a": a new line is started, then "DEF X1 T1" and CR LF follow,
    // 8+2+9+2 = 21 characters, all with the same colour mark.
    checkJoystickInsertion(e, before, before.size(), 0, [&] { h.click("Command13_1"); },
                           {"BTN S1 a\r\nDEF X1 T1\r\n", QString(21, u'.')}, "insert current");
    h.line(4)->setText("BTN X1 /P a");
    checkJoystickInsertion(e, before, before.size(), 0, [&] { h.click("Command13_0"); },
                           {"BTN S1 a\r\nDEF X1 T1\r\nBTN X1 /P a\r\n", QString(34, u'.')}, "insert all");
    h.line(0)->clear();
    h.line(4)->clear();
    // With every line empty, the only change is the line start: one CR LF after "BTN S1 a", 10
    // characters in all.
    checkJoystickInsertion(e, before, before.size(), 0, [&] { h.click("Command13_0"); },
                           {"BTN S1 a\r\n", QString(10, u'.')}, "insert all with every line empty");
}

TEST(PagesLogic, CollectingTakesTheStatementsFromTheTextInMemoryAndTouchesNoFile)
{
    PagesEditor e;
    LogicHost h;
    const QString folder = ProgramFolder::path();
    // A file of the user's own, named like a file collection could write, is put in place, and the
    // folder is listed, so the end of the test can show that no file was written, created or
    // removed.
    writeBytes(folder + "logic.txt", "a user's own file\r\n");
    const QStringList filesBefore = listing(folder);

    struct Case {
        const char *what;
        QString joystick;
        // In the cases below, only lines that begin exactly with "BTN X" or "DEF X" count as
        // statements; lower case, indented lines, "BTN S1" and remarks are skipped.
        QStringList lines; // the first lines after it
        bool message;
    };
    QString fifty;
    for (int i = 1; i <= 50; ++i)
        fifty += QStringLiteral("DEF X%1 T%1\r\n").arg(i);
    const Case cases[] = {
        {"mixed", "Rem logic\r\n DEF X1 T1\r\nDEF X2 T2 AND T3\r\nbtn X2 a\r\nBTN X2 /P a\r\nBTN S1 b",
         {"DEF X2 T2 AND T3", "BTN X2 /P a", ""}, false},
        {"LF and CR line ends", "DEF X1 T1\nBTN X1 a\rBTN X2 b", {"DEF X1 T1", "BTN X1 a", "BTN X2 b"}, false},
        {"indented and lower case only", "  DEF X1 T1\r\ndef X2 T2\r\n", {"", ""}, true},
    };
    for (const Case &c : cases) {
        e.dialogs.clear();
        h.line(7)->setText("old");
        e.setJoystick(c.joystick);
        const QString stored = e.ed->JoystickText->Text();
        e.ed->selectTab(2); // read whichever document is selected
        h.click("Command13_2");
        EXPECT_EQ(h.lines().mid(0, c.lines.size()), c.lines) << c.what;
        EXPECT_EQ(h.lineText(7), "") << c.what;
        EXPECT_EQ(e.ed->JoystickText->Text(), stored) << c.what;
        EXPECT_EQ(app().JoystickFile.state, FileState::Saved) << c.what;
        // The message comes only when the text has lines but none qualifies; then the lines are
        // still cleared, as the empty strings expected in that case show.
        if (c.message) {
            ASSERT_EQ(e.dialogs.asked().size(), 1) << c.what;
            EXPECT_EQ(e.dialogs.asked()[0].text, "I couldn't find any logical statements in your jouystick file");
            EXPECT_EQ(e.dialogs.asked()[0].title, "What logical statements?");
            EXPECT_EQ(e.dialogs.asked()[0].icon, MsgIcon::Information);
        } else {
            EXPECT_TRUE(e.dialogs.asked().isEmpty()) << c.what;
            EXPECT_TRUE(h.logic->OptionFlag[0]->isChecked()) << c.what;
            EXPECT_EQ(h.back(0), PageLogic::Yellow) << c.what;
            EXPECT_EQ(h.logic->SSTabFlags->currentIndex(), 0) << c.what;
        }
    }

    // 50 statements: the first 48 fill every line.
    e.setJoystick(fifty);
    // Only the first 48 statements are taken, one per line, so X49 and X50 are dropped.
    h.click("Command13_2");
    EXPECT_EQ(h.lineText(0), "DEF X1 T1");
    EXPECT_EQ(h.lineText(47), "DEF X48 T48");

    // An empty joystick file leaves the lines and says nothing.
    e.dialogs.clear();
    e.setJoystick("");
    h.click("Command13_2");
    EXPECT_EQ(h.lineText(47), "DEF X48 T48");
    EXPECT_TRUE(e.dialogs.asked().isEmpty());

    // Same entry names as before, and the user's file is byte for byte unchanged.
    EXPECT_EQ(listing(folder), filesBefore);
    EXPECT_EQ(readBytes(folder + "logic.txt"), QByteArray("a user's own file\r\n"));
}

TEST(PagesLogic, TheNoteOnLogicalProgrammingOpensOnlyWhenItIsThere)
{
    PagesEditor e;
    LogicHost h;
    OpenRecorder recorder;
    // Button 8 does nothing while the note file is missing: nothing is opened and no message
    // appears.
    h.click("CMDFlagInsert_8");
    EXPECT_TRUE(recorder.opened.isEmpty());
    EXPECT_TRUE(e.dialogs.asked().isEmpty());
    writeBytes(ProgramFolder::file("An0002a.txt"), "notes\r\n");
    h.click("CMDFlagInsert_8");
    ASSERT_EQ(recorder.opened.size(), 1);
    EXPECT_TRUE(recorder.opened[0].isLocalFile());
    // Canonical paths are compared, so different spellings of the same file (separators, links)
    // still match.
    EXPECT_EQ(QFileInfo(recorder.opened[0].toLocalFile()).canonicalFilePath(),
              QFileInfo(ProgramFolder::file("An0002a.txt")).canonicalFilePath());
}

TEST(PagesLogic, NumberBoxesSelectTheirTextOnFocus)
{
    PagesEditor e;
    LogicHost h;
    // The dialog must be the active window, or setFocus sends no focus-in event and the text is
    // not selected.
    h.dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&h.dialog));
    h.box("TxtFlag_2")->setFocus();
    // The box holds its default "1000", and a focus-in selects all of it, so typing replaces it.
    EXPECT_EQ(h.box("TxtFlag_2")->selectedText(), "1000");
}

#include "PagesLogicTest.moc"
