#include "editor/Editor.h"

#include "EditorTestSupport.h"
#include "TestSupport.h"
#include "frame/Mum.h"
#include "platform/widgets/LongMenu.h"
#include "platform/widgets/MenuArray.h"
#include "platform/widgets/RichTextBox.h"
#include "preferences/EnterGameName.h"
#include "app/AppState.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QProxyStyle>
#include <QPushButton>
#include <QStyleOptionMenuItem>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <map>

// A click on a checkable menu item must turn its mark exactly once, whether the handler or Qt
// owns the toggle: clicking twice comes back to the start.
TEST(MenuCheckMarks, AClickTurnsTheMarkOnceAndASecondClickTurnsItBack)
{
    TempProgramFolder folder;
    app().paths.IniFilePath = folder.iniPath();
    {
        Editor ed;
        ed.resize(785, 400);
        ed.show();
        for (QAction *a : {ed.mnuViewWordWrap, ed.mnuViewMacros, ed.mnuViewTileVertically,
                           ed.mnuPreferencesProtectMacroFile, ed.mnuJoyPopUpSingleFile, ed.mnuAppsQuiet,
                           ed.mnuInsertWithColour}) {
            SCOPED_TRACE(a->objectName().toStdString());
            const bool before = a->isChecked();
            a->trigger();
            EXPECT_EQ(a->isChecked(), !before);
            a->trigger();
            EXPECT_EQ(a->isChecked(), before);
        }
        EXPECT_FALSE(ed.MacroText->isReadOnly());
    }
    delete Mum::existingInstance();
    resetApp();
}

namespace {
// Zarn.ini with count games named "Game n"; game n downloads its joystick file first when
// transfers(n).
QByteArray checkMarkGamesIni(int count, const std::function<bool(int)> &transfers)
{
    QByteArray ini = "[FileLocations]\r\nFirstTimeUsed=0\r\n[Games]\r\nGameArrayNum= " + QByteArray::number(count) + "\r\n";
    for (int n = 1; n <= count; ++n) {
        const QByteArray k = QByteArray::number(n);
        ini += "GameName" + k + "=Game " + k + "\r\nGamePath" + k + "=/games/" + k + "\r\nGameDIRPath" + k
               + "=/games/\r\nGameJF" + k + "=/games/" + k + ".f22\r\nGameUseJF" + k
               + (transfers(n) ? "= 1\r\n" : "= 0\r\n");
    }
    return ini;
}

void openAsTheUserDoes(QMenu *menu)
{
    menu->popup(QPoint(0, 0));
    EXPECT_TRUE(QTest::qWaitForWindowExposed(menu));
}

// Records how the style is asked to draw each menu item, by caption.
class MenuItemRecorder : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    struct Drawn {
        QStyleOptionMenuItem::CheckType checkType;
        bool checked;
        bool menuHasCheckableItems;
    };
    std::map<QString, Drawn> drawn;
    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override
    {
        if (element == CE_MenuItem)
            if (const auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(option))
                const_cast<MenuItemRecorder *>(this)->drawn[item->text] = {item->checkType, item->checked,
                                                                          item->menuHasCheckableItems};
        QProxyStyle::drawControl(element, option, painter, widget);
    }
};
} // namespace

// A game whose joystick file goes to the joystick before it starts shows a tick; any other shows
// no box at all, as an item that is not ticked shows on the desktop. Ticks follow the games when
// a new game pushes them down.
TEST(MenuCheckMarks, AGameShowsATickOnlyWhenItsJoystickFileIsTransferredAndNoBoxOtherwise)
{
    const auto transfers = [](int n) { return n == 1 || n == 4; };
    EditorInProgramFolder e({.ini = checkMarkGamesIni(4, transfers), .shown = true});
    QMenu *games = e.ed->mnuGames;
    auto expectItems = [&](const QList<std::pair<QString, bool>> &wanted) {
        openAsTheUserDoes(games);
        for (int i = 1; i <= wanted.size(); ++i) {
            const QAction *item = e.ed->mnuGameArray->item(i);
            ASSERT_TRUE(item) << i;
            EXPECT_EQ(item->text(), wanted[i - 1].first);
            EXPECT_EQ(item->isCheckable(), wanted[i - 1].second) << i;
            EXPECT_EQ(item->isChecked(), wanted[i - 1].second) << i;
        }
        EXPECT_EQ(e.ed->mnuGameArray->upperBound(), wanted.size());
        games->hide();
    };
    expectItems({{"Game 1", true}, {"Game 2", false}, {"Game 3", false}, {"Game 4", true}});

    // Games > Add, a game that transfers nothing: it takes the first item, which showed a tick.
    e.dialogs.answer(ScriptedDialogs::DialogScript([](QDialog *d) {
        auto *g = qobject_cast<EnterGameName *>(d);
        EXPECT_NE(g, nullptr);
        if (!g)
            return 0;
        g->Text1->setText("New");
        g->Text2->setText("/games/new");
        EXPECT_FALSE(g->Check1->isChecked());
        g->Command3->click();
        return d->result();
    }));
    e.ed->mnuGamesAdd->trigger();
    expectItems({{"New", false}, {"Game 1", true}, {"Game 2", false}, {"Game 3", false}, {"Game 4", true}});
}

// Past the number a menu holds as items the games are rows painted as menu items: the same rule,
// and the captions line up as in a menu that has ticks (room for the tick in every row).
TEST(MenuCheckMarks, ARowOfALongGamesListShowsATickOnlyWhenItsJoystickFileIsTransferred)
{
    const int count = LongMenu::RowsFrom + 1;
    const auto transfers = [](int n) { return n % 2 == 0; };
    EditorInProgramFolder e({.ini = checkMarkGamesIni(count, transfers), .shown = true});
    QMenu *games = e.ed->mnuGames;
    auto *recorder = new MenuItemRecorder(QApplication::style()->name());
    recorder->setParent(games);
    games->setStyle(recorder);
    openAsTheUserDoes(games);
    MenuRows *rows = e.ed->mnuGameArray->rows();
    ASSERT_TRUE(rows && rows->isShown());
    QListView *view = rows->view();
    view->grab(); // paints the rows in sight
    int seen = 0;
    for (int n = 1; n <= count; ++n) {
        const auto drawn = recorder->drawn.find(QStringLiteral("Game %1").arg(n));
        if (drawn == recorder->drawn.end())
            continue;
        ++seen;
        EXPECT_EQ(drawn->second.checkType,
                  transfers(n) ? QStyleOptionMenuItem::NonExclusive : QStyleOptionMenuItem::NotCheckable)
            << n;
        EXPECT_EQ(drawn->second.checked, transfers(n)) << n;
        EXPECT_TRUE(drawn->second.menuHasCheckableItems) << n;
    }
    EXPECT_GE(seen, 2); // both kinds painted
    games->hide();
}
