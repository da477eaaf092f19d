// The games and favourites pages: entries renamed, changed and removed on the live lists, the Editor's
// menus following, [Games] and [Favourites] compared as whole sections, and the Launcher reading what
// the games page wrote.
#include "PreferencesTestSupport.h"

#include "platform/widgets/MenuArray.h"
#include "launcher/FormIconInTray.h"
#include "lists/GameList.h"

#include "../launcher/LauncherTestSupport.h"

#include <QAction>

using namespace prefs_test;

namespace {
// The text of each row, top to bottom, so a list can be compared with a QStringList.
QStringList rows(const QListWidget *list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

QStringList captions(const MenuArray *menu, int count)
{
    QStringList out;
    for (int i = 1; i <= count; ++i)
        out << (menu->item(i) ? menu->item(i)->text() : QStringLiteral("<none>"));
    return out;
}

// The [Games] section of baseIni with its three games. Removing with the answer No expects exactly
// this section back, and the other expectations are derived from it with replaced.
const QByteArray kGames = crlf("[Games]\n"
                               "GameArrayNum= 3\n"
                               "GameName1=Falcon 4\n"
                               "GamePath1=/games/Falcon/Falcon4 -window\n"
                               "GameDIRPath1=/games/Falcon/\n"
                               "GameJF1=/home/Pilot/Progs/Falcon.f22\n"
                               "GameUseJF1= 1\n"
                               "GameName2=Longbow 2\n"
                               "GamePath2=/games/Longbow/lb2\n"
                               "GameDIRPath2=/games/Longbow/\n"
                               "GameJF2=/home/Pilot/Progs/Longbow.f22\n"
                               "GameUseJF2= 0\n"
                               "GameName3=Jane's F-15\n"
                               "GamePath3=/games/F15/f15\n"
                               "GameDIRPath3=/games/F15/\n"
                               "GameJF3=\n"
                               "GameUseJF3= 0\n");
}

TEST(PreferencesGames, PageShowsTheFirstGameAndEditsTheSelectedOne)
{
    PrefsEditor t;
    // Page 5 is the games page. The favourites tests open page 3.
    t.run(5, [&](Preferences *p) {
        showActive(p);
        EXPECT_EQ(rows(p->List3), QStringList({"Falcon 4", "Longbow 2", "Jane's F-15"}));
        EXPECT_EQ(p->List3->currentRow(), 0);
        EXPECT_EQ(p->Text12->text(), QStringLiteral("Falcon 4"));
        EXPECT_TRUE(p->Check5->isChecked());
        EXPECT_FALSE(p->Text4->isEnabled());
        // On this page the focus starts in the name box.
        EXPECT_EQ(QApplication::focusWidget(), p->Text12);
        // Showing the page wrote nothing.
        EXPECT_EQ(t.ini(), baseIni());

        // The second game: its name follows every key on the list and the Games menu, the file
        // only when the box is left.
        p->List3->setCurrentRow(1);
        // Picking row 1 refills the boxes with the second game.
        EXPECT_EQ(p->Text11->text(), QStringLiteral("/games/Longbow/lb2"));
        typeInto(p->Text12, QStringLiteral("Longbow Gold"));
        EXPECT_EQ(p->List3->item(1)->text(), QStringLiteral("Longbow Gold"));
        // The menu counts from 1, so item 2 is the second game.
        EXPECT_EQ(t.ed->mnuGameArray->item(2)->text(), QStringLiteral("Longbow Gold"));
        EXPECT_EQ(t.ini(), baseIni());
        // The command line keeps its capitals.
        typeInto(p->Text11, QStringLiteral("/games/Longbow/LB2.sh -NoIntro"));
        // entries() counts from 0, so [1] is the second game.
        EXPECT_EQ(app().games.entries()[1].program, QStringLiteral("/games/Longbow/LB2.sh -NoIntro"));
        // Ticking the transfer box writes at once.
        p->Check5->click();
        EXPECT_TRUE(section(t.ini(), "Games").contains("GameName2=Longbow Gold\r\nGamePath2=/games/Longbow/LB2.sh -NoIntro\r\n"));
        EXPECT_TRUE(section(t.ini(), "Games").contains("GameUseJF2= 1\r\n"));
        // A cancelled working-folder browser keeps the folder; a chosen one keeps its case.
        t.dialogs.answer(ScriptedDialogs::Cancel{});
        p->Command15->click();
        // The title already uses the name typed into the box.
        EXPECT_EQ(t.dialogs.asked().last().title, QStringLiteral("Select the working directory for Longbow Gold"));
        EXPECT_EQ(p->Text4->text(), QStringLiteral("/games/Longbow/"));
        t.dialogs.answer(QStringLiteral("/games/LongbowGold"));
        p->Command15->click();
        t.dialogs.answer(ScriptedDialogs::Cancel{});
        p->Command4->click();
        // Command4 browses for the joystick file; its filter is checked while it is cancelled.
        EXPECT_EQ(t.dialogs.asked().last().text, QStringLiteral("Joystick file (*.f22)"));
        t.dialogs.answer(QStringLiteral("/home/Pilot/Progs/LBGold.f22"));
        p->Command4->click();
        // Another page and back: the first game is selected again, nothing changes.
        p->SSTab1->setCurrentIndex(3);
        // Coming back to the page selects row 0 again.
        p->SSTab1->setCurrentIndex(5);
        EXPECT_EQ(p->List3->currentRow(), 0);
    });
    // The second game holds five changes; the first and third games must come out byte for byte as
    // in kGames.
    EXPECT_EQ(str(section(t.ini(), "Games")),
              str(replaced(kGames, {{"GameName2=Longbow 2", "GameName2=Longbow Gold"},
                                                  {"GamePath2=/games/Longbow/lb2", "GamePath2=/games/Longbow/LB2.sh -NoIntro"},
                                                  {"GameDIRPath2=/games/Longbow/", "GameDIRPath2=/games/LongbowGold"},
                                                  {"GameJF2=/home/Pilot/Progs/Longbow.f22", "GameJF2=/home/Pilot/Progs/LBGold.f22"},
                                                  {"GameUseJF2= 0", "GameUseJF2= 1"}})));
    EXPECT_EQ(app().games.entries()[1].transfer, 1);
    EXPECT_TRUE(t.ed->mnuGameArray->item(2)->isChecked());
}

TEST(PreferencesGames, RemovingMovesTheLaterGamesUpAndEmptiesTheLastSlot)
{
    // row is the game removed, answer the reply to the confirmation, games the [Games] section
    // afterwards, and rowsAfter the list afterwards.
    struct Case {
        int row;
        MsgResult answer;
        QByteArray games; // the section after
        QStringList rowsAfter;
    } cases[] = {
        {1, MsgResult::No, kGames, {"Falcon 4", "Longbow 2", "Jane's F-15"}},
        {1, MsgResult::Yes,
         crlf("[Games]\n"
              "GameArrayNum= 2\n"
              "GameName1=Falcon 4\n"
              "GamePath1=/games/Falcon/Falcon4 -window\n"
              "GameDIRPath1=/games/Falcon/\n"
              "GameJF1=/home/Pilot/Progs/Falcon.f22\n"
              "GameUseJF1= 1\n"
              "GameName2=Jane's F-15\n"
              "GamePath2=/games/F15/f15\n"
              "GameDIRPath2=/games/F15/\n"
              "GameJF2=\n"
              "GameUseJF2= 0\n"
              "GameName3=\n"
              "GamePath3=\n"
              "GameDIRPath3=\n"
              "GameJF3=\n"
              "GameUseJF3=\n"),
         {"Falcon 4", "Jane's F-15"}},
    };
    for (const Case &c : cases) {
        PrefsEditor t;
        t.run(5, [&](Preferences *p) {
            p->List3->setCurrentRow(c.row);
            t.dialogs.answer(c.answer);
            // Command12 removes the selected game, after a Yes/No question that names it.
            p->Command12->click();
            EXPECT_EQ(t.dialogs.messages().last(),
                      QStringLiteral("Are you sure you want to remove Longbow 2 from the games menu?"));
            EXPECT_EQ(t.dialogs.asked().last().title, QStringLiteral("Remove Longbow 2 from games?"));
            EXPECT_EQ(rows(p->List3), c.rowsAfter);
        });
        // With Yes, Jane's F-15 moves up to slot 2, the count drops to 2 and slot 3 is written
        // with empty values, GameUseJF3 included.
        EXPECT_EQ(str(section(t.ini(), "Games")), str(c.games));
        // The menu has as many items as the games left, 3 or 2, and they match the list.
        EXPECT_EQ(captions(t.ed->mnuGameArray, app().games.count()), c.rowsAfter);
    }
}

TEST(PreferencesGames, RemovingEveryGameEmptiesAndDisablesThePage)
{
    PrefsEditor t;
    t.run(5, [&](Preferences *p) {
        // Each removal takes the current game and is confirmed with Yes, so three clicks empty the
        // list.
        for (int i = 0; i < 3; ++i) {
            t.dialogs.answer(MsgResult::Yes);
            p->Command12->click();
        }
        EXPECT_EQ(p->List3->count(), 0);
        for (QWidget *w : std::initializer_list<QWidget *>{p->List3, p->Text12, p->Text11, p->Check5, p->Command16,
                                                            p->Command15, p->Command4, p->Command12})
            EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
        EXPECT_TRUE(p->Text12->text().isEmpty());
    });
    const QByteArray games = section(t.ini(), "Games");
    // With no games the count is 0, and slot 1 is still written, with empty values.
    EXPECT_TRUE(games.startsWith("[Games]\r\nGameArrayNum= 0\r\nGameName1=\r\n")) << games.constData();
    EXPECT_FALSE(games.contains("Falcon"));
    // With no games, the page shows and writes nothing.
    const QByteArray before = t.ini();
    // A second opening with no games finds the page disabled and leaves the file as it was.
    t.run(5, [](Preferences *p) { EXPECT_FALSE(p->List3->isEnabled()); });
    EXPECT_EQ(t.ini(), before);
}

TEST(PreferencesGames, TheLauncherReadsTheGamesThePageWrote)
{
    PrefsEditor t;
    t.run(5, [&](Preferences *p) {
        // Row 2 is the third game.
        p->List3->setCurrentRow(2);
        typeInto(p->Text12, QStringLiteral("F-15 & Strike Eagle"));
        t.dialogs.answer(QStringLiteral("/games/F15/Run F15.sh"));
        // Command16 browses for the program; the answer holds a space to show it is stored whole.
        p->Command16->click();
        // The edits above reach the file only through this write.
        p->Check5->click(); // writes the list
    });
    FakeTray tray;
    FormIconInTray launcher(&tray);
    // The launcher reads the file on its own, through its load and its popup menu.
    launcher.Form_Load();
    tray.popUp(launcher.mPopupSys);
    QStringList menu;
    // Starting at 1 matches the numbering that captions uses for the Editor's menu.
    for (qsizetype i = 1; i < launcher.mnuGameArray.size(); ++i)
        menu << launcher.mnuGameArray[i]->text();
    EXPECT_EQ(menu, captions(t.ed->mnuGameArray, 3));
    // Every field of every game matches what the Editor holds, not only the captions.
    EXPECT_EQ(launcher.settings().games, app().games.entries());
    EXPECT_EQ(launcher.settings().games[2].program, QStringLiteral("/games/F15/Run F15.sh"));
    // Reading changed nothing in the file.
    const QByteArray written = t.ini();
    // A second popup reads again and must not rewrite the file.
    tray.popUp(launcher.mPopupSys);
    EXPECT_EQ(t.ini(), written);
}

TEST(PreferencesFavourites, RenamingFollowsTheMenuAndTheStartUpFavourite)
{
    // A start-up favourite is switched on, so the renaming below has to carry over to
    // FavNameToLoad as well.
    PrefsEditor t(replaced(baseIni(), {{"FavLoadOnStart= 0", "FavLoadOnStart= 1"}}));
    // The start-up favourite opens at start: keep the documents as they are for this test.
    t.run(3, [&](Preferences *p) {
        showActive(p);
        EXPECT_EQ(rows(p->List2), QStringList({"Falcon", "Longbow"}));
        // Label11 shows the start-up favourite, Falcon here.
        EXPECT_EQ(p->Label11->text(), QStringLiteral("Falcon"));
        EXPECT_TRUE(p->LoadAppCheckBox->isChecked());
        EXPECT_EQ(QApplication::focusWidget(), p->Text7);
        // Renaming the start-up favourite: the list, the menu and what starts up follow.
        typeInto(p->Text7, QStringLiteral("Viper"));
        EXPECT_EQ(p->List2->item(0)->text(), QStringLiteral("Viper"));
        EXPECT_EQ(t.ed->mnuFavArray->item(1)->text(), QStringLiteral("Viper"));
        EXPECT_EQ(p->Label11->text(), QStringLiteral("Viper"));
        // An emptied name becomes "Name?" when the box is left.
        p->List2->setCurrentRow(1);
        typeInto(p->Text7, QString());
        // Moving the focus to the list is what leaves the emptied box and turns the name into
        // "Name?".
        p->List2->setFocus();
        EXPECT_EQ(p->List2->item(1)->text(), QStringLiteral("Name?"));
        // A cancelled browser changes nothing; a chosen file keeps its case.
        const QByteArray before = t.ini();
        t.dialogs.answer(ScriptedDialogs::Cancel{});
        // A cancelled Command9 browser leaves the file unchanged.
        p->Command9->click();
        EXPECT_EQ(t.ini(), before);
        t.dialogs.answer(QStringLiteral("/home/Pilot/Progs/LB2.M22"));
        // The chosen .M22 file becomes FavMFPath2 with its capitals kept.
        p->Command10->click();
    });
    // Viper appears both as the first favourite and as the one loaded at start.
    EXPECT_EQ(str(section(t.ini(), "Favourites")),
              str(crlf("[Favourites]\n"
                                     "FavArrayNum= 2\n"
                                     "FavLoadOnStart= 1\n"
                                     "FavNameToLoad=Viper\n"
                                     "FavName1=Viper\n"
                                     "FavJFPath1=/home/Pilot/Progs/Falcon.f22\n"
                                     "FavMFPath1=/home/Pilot/Progs/Falcon.m22\n"
                                     "FavName2=Name?\n"
                                     "FavJFPath2=/home/Pilot/Progs/Longbow.f22\n"
                                     "FavMFPath2=/home/Pilot/Progs/LB2.M22\n")));
}

TEST(PreferencesFavourites, RemovingTheStartUpFavouriteClearsWhatStartsUp)
{
    PrefsEditor t(replaced(baseIni(), {{"FavLoadOnStart= 0", "FavLoadOnStart= 1"}}));
    t.run(3, [&](Preferences *p) {
        t.dialogs.answer(MsgResult::No);
        // The handler is called directly to give the answer No, then the button is clicked to give
        // Yes; both paths must ask.
        p->Command13_Click();
        EXPECT_EQ(p->List2->count(), 2);
        t.dialogs.answer(MsgResult::Yes);
        p->Command13->click();
        EXPECT_EQ(t.dialogs.messages().last(),
                  QStringLiteral("Are you sure you want to remove Falcon from the favourites menu?"));
        EXPECT_EQ(rows(p->List2), QStringList({"Longbow"}));
        // The refilled panel shows the first favourite, not ticked.
        EXPECT_EQ(p->Label11->text(), QStringLiteral("Longbow"));
        EXPECT_FALSE(p->LoadAppCheckBox->isChecked());
        EXPECT_EQ(captions(t.ed->mnuFavArray, 1), QStringList({"Longbow"}));
    });
    // Slot 2 is written empty, and with the start-up favourite gone both FavLoadOnStart and
    // FavNameToLoad are cleared.
    EXPECT_EQ(str(section(t.ini(), "Favourites")),
              str(crlf("[Favourites]\n"
                                     "FavArrayNum= 1\n"
                                     "FavLoadOnStart= 0\n"
                                     "FavNameToLoad=\n"
                                     "FavName1=Longbow\n"
                                     "FavJFPath1=/home/Pilot/Progs/Longbow.f22\n"
                                     "FavMFPath1=/home/Pilot/Progs/Longbow.m22\n"
                                     "FavName2=\n"
                                     "FavJFPath2=\n"
                                     "FavMFPath2=\n")));
    // The last one: the page empties and disables itself.
    t.run(3, [&](Preferences *p) {
        t.dialogs.answer(MsgResult::Yes);
        // Removing the last favourite empties and disables the page.
        p->Command13->click();
        EXPECT_FALSE(p->List2->isEnabled());
        EXPECT_FALSE(p->Text7->isEnabled());
        EXPECT_FALSE(p->LoadAppCheckBox->isEnabled());
        EXPECT_TRUE(p->Label11->text().isEmpty());
    });
    EXPECT_TRUE(section(t.ini(), "Favourites").startsWith("[Favourites]\r\nFavArrayNum= 0\r\n"));
}

TEST(PreferencesFavourites, ApplyAndTheCheckBoxChooseTheStartUpFavourite)
{
    // With no start-up favourite, the panel shows the first favourite instead.
    PrefsEditor t(replaced(baseIni(), {{"FavNameToLoad=Falcon", "FavNameToLoad="}}));
    t.run(3, [&](Preferences *p) {
        EXPECT_EQ(p->Label11->text(), QStringLiteral("Falcon")); // none chosen: the first one shows
        p->List2->setCurrentRow(1);
        // Command14 sets the favourite to load at start but leaves loadOnStart as it was.
        p->Command14->click();
        EXPECT_EQ(app().favourites.nameToLoad, QStringLiteral("Longbow"));
        EXPECT_EQ(app().favourites.loadOnStart, 0);
        // Ticking the box writes both the flag and the name chosen with Command14.
        p->LoadAppCheckBox->click();
    });
    EXPECT_TRUE(section(t.ini(), "Favourites").contains("FavLoadOnStart= 1\r\nFavNameToLoad=Longbow\r\n"));
    // Switching from the games page to this one changes no favourite.
    const QByteArray before = t.ini();
    // Opening on the games page and switching to the favourites page must not write [Favourites].
    t.run(5, [](Preferences *p) { p->SSTab1->setCurrentIndex(3); });
    EXPECT_EQ(t.ini(), before);
}
