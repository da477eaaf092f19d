// Preferences closed with the focus still in a box that stores its value when the focus leaves it:
// whatever closes the window, the edit reaches Zarn.ini as leaving the box would have stored it.
#include "PreferencesTestSupport.h"

#include <QAction>

using namespace prefs_test;

namespace {
using Lines = QList<std::pair<QByteArray, QByteArray>>;

// Opens Preferences from an Editor command, runs the script on it and leaves the closing to the
// script: only what the script does ends the window.
void openFromMenu(PrefsEditor &t, QAction *command, const std::function<void(Preferences *)> &script)
{
    bool ran = false;
    t.dialogs.answer(ScriptedDialogs::DialogScript([&](QDialog *d) {
        auto *p = qobject_cast<Preferences *>(d);
        EXPECT_NE(p, nullptr);
        if (!p)
            return 0;
        ran = true;
        script(p);
        EXPECT_TRUE(p->isUnloaded());
        return p->result();
    }));
    command->trigger();
    EXPECT_TRUE(ran);
    EXPECT_EQ(ToolWindows::existing(ToolId::Preferences), nullptr);
}

// A box edited by keys, caret at the end first or its text deleted.
void editAtEnd(QLineEdit *box, const QString &keys)
{
    box->setFocus();
    QTest::keyClick(box, Qt::Key_End);
    if (keys.isEmpty()) {
        QTest::keyClick(box, Qt::Key_Home, Qt::ShiftModifier);
        QTest::keyClick(box, Qt::Key_Delete);
    } else {
        QTest::keyClicks(box, keys);
    }
}
}

TEST(PreferencesClosing, AnEditInTheFocusedBoxIsStoredWhateverClosesTheWindow)
{
    struct Box {
        const char *what;
        QAction *Editor::*command; // the Editor's command that opens the window
        int page;                  // the page the user then picks, -1: the one the command opens
        QLineEdit *Preferences::*box;
        const char *keys;
        Lines written; // Zarn.ini afterwards, against the file before
    } boxes[] = {
        {"a game's name", &Editor::mnuGamesEdit, -1, &Preferences::Text12, "xyz",
         {{"GameName1=Falcon 4", "GameName1=Falcon 4xyz"}}},
        {"a game's program", &Editor::mnuGamesEdit, -1, &Preferences::Text11, " -nosound",
         {{"GamePath1=/games/Falcon/Falcon4 -window", "GamePath1=/games/Falcon/Falcon4 -window -nosound"}}},
        {"an emptied favourite's name", &Editor::mnuFavsEdit, -1, &Preferences::Text7, "",
         {{"FavNameToLoad=Falcon\nFavName1=Falcon", "FavNameToLoad=\nFavName1=Name?"}}},
        {"undo levels with a fraction", &Editor::mnuPreferencesEdit, 4, &Preferences::TxtUndoLevels, ".7",
         {{"UndoMax= 50", "UndoMax= 50"}}},
        {"undo levels above the most", &Editor::mnuPreferencesEdit, 4, &Preferences::TxtUndoLevels, "000.9",
         {{"UndoMax= 50", "UndoMax= 30000"}}},
        {"emptied auto-save minutes", &Editor::mnuPreferencesEdit, 4, &Preferences::Text3, "",
         {{"AutoSaveTime= 5", "AutoSaveTime= 10"}}},
    };
    struct Way {
        const char *what;
        std::function<void(Preferences *, QLineEdit *)> close;
    } ways[] = {
        {"Return in the box", [](Preferences *, QLineEdit *box) { QTest::keyClick(box, Qt::Key_Return); }},
        {"the close box", [](Preferences *p, QLineEdit *) { p->close(); }},
        {"OK clicked", [](Preferences *p, QLineEdit *) { QTest::mouseClick(p->Command3, Qt::LeftButton); }},
        {"Tab, then Return",
         [](Preferences *p, QLineEdit *box) {
             QTest::keyClick(box, Qt::Key_Tab);
             QTest::keyClick(p->focusWidget(), Qt::Key_Return);
         }},
    };
    for (const Box &b : boxes) {
        for (const Way &w : ways) {
            PrefsEditor t;
            openFromMenu(t, t.ed->*b.command, [&](Preferences *p) {
                showActive(p);
                if (b.page >= 0)
                    p->SSTab1->setCurrentIndex(b.page);
                editAtEnd(p->*b.box, QString::fromLatin1(b.keys));
                w.close(p, p->*b.box);
            });
            EXPECT_EQ(str(t.ini()), str(replaced(baseIni(), b.written))) << b.what << ", " << w.what;
        }
    }
}

TEST(PreferencesClosing, GamesAreWrittenAtClosingOnlyForAnEditNotYetWritten)
{
    // While the window is open another program changes [Games]; a closing that writes the list puts
    // the list in memory over it, one that does not write it leaves the file's games alone.
    const QByteArray elsewhere = replaced(baseIni(), {{"GameName3=Jane's F-15", "GameName3=F-15 Strike Eagle III"}});
    struct Case {
        const char *what;
        std::function<void(PrefsEditor &, Preferences *)> act;
        QByteArray games; // [Games] afterwards
    } cases[] = {
        {"the name box untouched, Return",
         [](PrefsEditor &, Preferences *p) { QTest::keyClick(p->Text12, Qt::Key_Return); }, section(elsewhere, "Games")},
        {"the name box untouched, the close box", [](PrefsEditor &, Preferences *p) { p->close(); },
         section(elsewhere, "Games")},
        {"a name typed and typed back, Return",
         [](PrefsEditor &, Preferences *p) {
             editAtEnd(p->Text12, QStringLiteral("x\b"));
             QTest::keyClick(p->Text12, Qt::Key_Return);
         },
         section(baseIni(), "Games")},
        {"a program chosen with Browse, the close box",
         [](PrefsEditor &t, Preferences *p) {
             t.dialogs.answer(QStringLiteral("/games/Falcon/Falcon4.sh"));
             QTest::mouseClick(p->Command16, Qt::LeftButton);
             p->close();
         },
         section(replaced(baseIni(), {{"GamePath1=/games/Falcon/Falcon4 -window", "GamePath1=/games/Falcon/Falcon4.sh"}}),
                 "Games")},
    };
    for (const Case &c : cases) {
        PrefsEditor t;
        openFromMenu(t, t.ed->mnuGamesEdit, [&](Preferences *p) {
            showActive(p);
            writeBytes(t.folder.iniPath(), elsewhere);
            c.act(t, p);
        });
        EXPECT_EQ(str(section(t.ini(), "Games")), str(c.games)) << c.what;
    }
}
