// The game details and favourite name dialogs, opened by the Editor's Games "Add" and Favourites
// "Add current files" as a user would.
#include "PreferencesTestSupport.h"

#include "preferences/EnterFavouritename.h"
#include "preferences/EnterGameName.h"

using namespace prefs_test;

namespace {
// Runs the game details dialog from the Games menu's "Add" with a script.
void addGame(PrefsEditor &t, const std::function<void(EnterGameName *)> &script)
{
    t.dialogs.answer(ScriptedDialogs::DialogScript([&](QDialog *d) {
        auto *g = qobject_cast<EnterGameName *>(d);
        EXPECT_NE(g, nullptr);
        if (g)
            script(g);
        return d->result();
    }));
    t.ed->mnuGamesAdd_Click();
}
}

TEST(GameDetails, OkNeedsANameAndAProgram)
{
    PrefsEditor t;
    // A game started earlier left its details in the hand-over: the dialog starts from nothing.
    app().dialogs.GameToAdd = GameEntry{"Old", "/old", "/old/", "/old.f22", 1};
    addGame(t, [&](EnterGameName *g) {
        showActive(g);
        EXPECT_FALSE(g->Command3->isEnabled());
        EXPECT_EQ(QApplication::focusWidget(), g->Text1);
        EXPECT_FALSE(g->Check1->isChecked());
        // Cleared on opening: the full entry stored in GameToAdd before addGame must not survive
        // into the dialog, so the hand-over reads as an empty GameEntry here.
        EXPECT_EQ(app().dialogs.GameToAdd, GameEntry{});
        EXPECT_EQ(g->Text2->placeholderText(), QStringLiteral("eg. d:\\f22\\program\\_f22.exe"));
        // After each step, OK (Command3) must be enabled only when both Text1 and Text2 hold text,
        // and Text3 never counts; e.g. "Strike" plus "/games/strike" enables it, and emptying the
        // name disables it again even after the program changes.
        struct Step {
            QLineEdit *box;
            const char *text;
            bool ok;
        } steps[] = {
            {g->Text1, "Strike", false}, // a name alone
            {g->Text3, "/games/", false}, // a folder changes nothing
            {g->Text2, "/games/strike", true},
            {g->Text1, "", false},
            {g->Text2, "/games/strike2", false}, // one more key in the program: still no name
            {g->Text1, "Strike Fighters", true},
        };
        // typeInto goes through the keyboard, so the enabling must follow edits as a user makes
        // them and not only programmatic text.
        for (const Step &s : steps) {
            typeInto(s.box, QString::fromLatin1(s.text));
            EXPECT_EQ(g->Command3->isEnabled(), s.ok) << s.text;
        }
        QTest::keyClick(g->Text1, Qt::Key_Escape); // Esc does nothing
        EXPECT_TRUE(g->isVisible());
        // Return accepts through the default button, whereas the Esc just above had to leave the
        // dialog open.
        QTest::keyClick(g->Text1, Qt::Key_Return);
    });
    // The base list holds three games (a cancelled add leaves three), so one accepted add makes
    // four.
    ASSERT_EQ(app().games.count(), 4);
    // The Text3 folder is kept as typed, and with Check1 never ticked the joystick file stays
    // empty and its use flag is 0.
    EXPECT_EQ(app().games.entries()[0], (GameEntry{"Strike Fighters", "/games/strike2", "/games/", "", 0}));
    // The section is rewritten with the new game as entry 1 and the former first game moved to 2;
    // the numeric keys carry a blank after the equals sign.
    EXPECT_TRUE(section(t.ini(), "Games").startsWith(
        crlf("[Games]\nGameArrayNum= 4\nGameName1=Strike Fighters\nGamePath1=/games/strike2\nGameDIRPath1=/games/\n"
             "GameJF1=\nGameUseJF1= 0\nGameName2=Falcon 4\n")));
}

TEST(GameDetails, BrowsingFillsTheBoxesAndACancelChangesNothing)
{
    PrefsEditor t;
    addGame(t, [&](EnterGameName *g) {
        t.dialogs.answer(ScriptedDialogs::Cancel{});
        g->Command1_0->click();
        EXPECT_TRUE(g->Text2->text().isEmpty());
        // While the working folder shows its example, the program's folder goes there.
        t.dialogs.answer(QStringLiteral("/Games/Jane's/F15.sh"));
        g->Command1_0->click();
        EXPECT_EQ(g->Text2->text(), QStringLiteral("/Games/Jane's/F15.sh"));
        // The derived folder is everything up to and including the last slash, so it keeps its
        // trailing separator.
        EXPECT_EQ(g->Text3->text(), QStringLiteral("/Games/Jane's/"));
        // A typed folder stays when another program is browsed.
        typeInto(g->Text3, QStringLiteral("/Games/Run"));
        t.dialogs.answer(QStringLiteral("/Other/F15.sh"));
        g->Command1_0->click();
        EXPECT_EQ(g->Text3->text(), QStringLiteral("/Games/Run"));
        // A cancelled Select leaves the box as it was.
        t.dialogs.answer(ScriptedDialogs::Cancel{});
        g->Command2->click();
        EXPECT_EQ(g->Text3->text(), QStringLiteral("/Games/Run"));
        t.dialogs.answer(QStringLiteral("/Games/Chosen"));
        g->Command2->click();
        EXPECT_EQ(g->Text3->text(), QStringLiteral("/Games/Chosen"));
        // The joystick file starts in the files' folder, all files preselected.
        t.dialogs.answer(QStringLiteral("/home/Pilot/Progs/F15.F22"));
        // The last asked entry records the open-file request: extra holds the starting folder and
        // text the filter list.
        g->Command1_1->click();
        EXPECT_EQ(t.dialogs.asked().last().extra, QStringLiteral("/home/Pilot/Progs/"));
        EXPECT_EQ(t.dialogs.asked().last().text, QStringLiteral("All files (*);;Joystick file (*.f22)"));
        // Ticking Check1 after choosing a joystick file still counts for nothing, because the
        // dialog is then cancelled.
        g->Check1->click();
        // The two help buttons.
        g->Command5->click();
        EXPECT_EQ(t.dialogs.asked().last().title, QStringLiteral("Important information ... "));
        EXPECT_TRUE(t.dialogs.messages().last().startsWith(QStringLiteral("Make sure you have any command line switches")));
        g->Command6->click();
        EXPECT_EQ(t.dialogs.asked().last().title, QStringLiteral("About the working directory ... "));
        EXPECT_EQ(t.dialogs.asked().last().icon, MsgIcon::Information);
        // Cancel after all that adds nothing.
        g->Command4->click();
    });
    EXPECT_EQ(app().games.count(), 3);
    // Cancel must leave the written file untouched too, not only the list in memory: the Games
    // section matches the base file exactly.
    EXPECT_EQ(section(t.ini(), "Games"), section(baseIni(), "Games"));
}

TEST(GameDetails, AddingUnderAListedNameTakesTheNewDetails)
{
    // Each case adds under a name already listed, with the order expected afterwards: the entry
    // moves to the front, the others keep their order and none is duplicated; e.g. "Jane's F-15",
    // third in the base list, becomes first and the list stays three long.
    struct Case {
        const char *name;
        QStringList order;
    } cases[] = {{"Falcon 4", {"Falcon 4", "Longbow 2", "Jane's F-15"}},
                 {"Jane's F-15", {"Jane's F-15", "Falcon 4", "Longbow 2"}}};
    for (const Case &c : cases) {
        // A fresh editor for each case, so the second case starts again from the base list.
        PrefsEditor t;
        addGame(t, [&](EnterGameName *g) {
            g->Text1->setText(QString::fromLatin1(c.name));
            g->Text2->setText(QStringLiteral("/new/run"));
            g->Command3->click();
        });
        QStringList names;
        for (const GameEntry &e : app().games.entries())
            names << e.name;
        EXPECT_EQ(names, c.order);
        EXPECT_EQ(app().games.entries()[0].program, QStringLiteral("/new/run")) << c.name;
        // The old entry's joystick file is dropped, so the new details replace it as a whole.
        EXPECT_EQ(app().games.entries()[0].joystickFile, QString()) << c.name;
    }
}

TEST(FavouriteName, ShowsTheFilesAndHandsTheNameBack)
{
    PrefsEditor t;
    const QString jf = t.folder.file(QStringLiteral("falcon.f22")), mf = t.folder.file(QStringLiteral("falcon.m22"));
    writeBytes(jf, "BTN S1 x");
    writeBytes(mf, "FIRE = x");
    // Resetting the whole record first clears any state left by the base setup before the path and
    // state are set.
    app().JoystickFile = {};
    app().JoystickFile.path = jf;
    app().JoystickFile.state = FileState::Saved;
    app().MacroFile.path = mf;
    app().MacroFile.state = FileState::Saved;
    // Each case's action runs inside the dialog and is followed by the expected favourite names;
    // Esc, the close box, an empty name with OK, and Cancel all leave the list alone.
    struct Case {
        std::function<void(EnterFavouritename *)> act;
        QStringList names; // the favourites after
    } cases[] = {
        {[](EnterFavouritename *f) { QTest::keyClick(f->Text1, Qt::Key_Escape); EXPECT_TRUE(f->isVisible()); f->close(); },
         {"Falcon", "Longbow"}},
        {[](EnterFavouritename *f) { typeInto(f->Text1, QString()); f->Command1->click(); }, {"Falcon", "Longbow"}},
        {[](EnterFavouritename *f) { f->Command2->click(); }, {"Falcon", "Longbow"}},
        // The first favourite's name: it stays first and takes the new files.
        {[](EnterFavouritename *f) { QTest::keyClick(f->Text1, Qt::Key_Return); }, {"Falcon", "Longbow"}},
        {[](EnterFavouritename *f) { typeInto(f->Text1, QStringLiteral(" Hornet & co ")); f->Command1->click(); },
         {" Hornet & co ", "Falcon", "Longbow"}},
    };
    for (const Case &c : cases) {
        // A value left in the hand-over must be cleared when the dialog opens (checked inside the
        // script).
        app().dialogs.FavNameToAdd = QStringLiteral("left over");
        t.dialogs.answer(ScriptedDialogs::DialogScript([&](QDialog *d) {
            auto *f = qobject_cast<EnterFavouritename *>(d);
            showActive(f);
            EXPECT_EQ(app().dialogs.FavNameToAdd, QString());
            EXPECT_EQ(f->windowTitle(), QStringLiteral("Enter a name to add to favourites"));
            EXPECT_EQ(f->JoystickFileLabel->text(), jf);
            EXPECT_EQ(f->MacroFileLabel->text(), mf);
            EXPECT_EQ(f->Text1->text(), QStringLiteral("Falcon"));
            // The proposed name starts selected, so typing replaces it entirely.
            EXPECT_EQ(f->Text1->selectedText(), QStringLiteral("Falcon"));
            c.act(f);
            return d->result();
        }));
        t.ed->mnuFavouritesAddCurrent_Click();
        QStringList names;
        for (const FavouriteEntry &e : app().favourites.entries())
            names << e.name;
        EXPECT_EQ(names, c.names);
    }
    // After the Hornet add, Falcon is second and holds the files that the Return case stored under
    // it.
    EXPECT_EQ(app().favourites.entries()[1], (FavouriteEntry{"Falcon", jf, mf}));
    // Either spelling is accepted: the name written raw or in quotes, as long as the leading and
    // trailing blanks survive.
    EXPECT_TRUE(section(t.ini(), "Favourites").contains("FavName1= Hornet & co \r\n") ||
                section(t.ini(), "Favourites").contains("FavName1=\" Hornet & co \"\r\n"));
}
