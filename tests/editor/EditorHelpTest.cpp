// The Help, Wizards and Window menus, Preferences and F1 on the real Editor: help pages by keyword
// and contents, the web pages, the advice boxes, the tool windows' hooks, and the child windows
// arranged and listed.
#include "app/ToolWindows.h"
#include "EditorEditTest.h"


#include <QMdiArea>
#include <QMdiSubWindow>

namespace {
QUrl helpPage(const TempProgramFolder &folder, const QString &file, const QString &anchor = {})
{
    QUrl url = QUrl::fromLocalFile(folder.file(QStringLiteral("help/") + file));
    // The fragment is set only for a non-empty anchor, so the contents page is compared as a URL
    // with no fragment at all.
    if (!anchor.isEmpty())
        url.setFragment(anchor);
    return url;
}
}

TEST(EditorHelp, F1OpensTheSelectedKeywordsTopicOrTheContents)
{
    ShownEditor e;
    installHelp(e.folder);
    OpenedUrls opened;
    RichTextBox *box = e.ed->JoystickText;
    // With CR LF counted as two characters, the path begins at offset 13 and runs 16 characters,
    // and the address begins at 30, after one space, and runs 19; the cases below use these
    // offsets.
    ShownEditor::load(box, QStringLiteral("BTN S1 /P a\r\n../../etc/passwd https://example.org"));
    // Each case pairs a selection (start, length) with the one page F1 must open; the anchors show
    // the keyword lower-cased with its slash dropped, as BTN gives btn and /P gives p.
    struct Case {
        qsizetype start, length;
        QUrl page;
    } cases[] = {
        {0, 3, helpPage(e.folder, "language.html", "btn")},     // "BTN"
        {7, 2, helpPage(e.folder, "language.html", "p")},       // "/P"
        {4, 0, helpPage(e.folder, "index.html")},               // nothing selected: the contents
        {13, 16, helpPage(e.folder, "index.html")},             // a path is only a keyword, and no known one
        {30, 19, helpPage(e.folder, "index.html")},             // so is an address
    };
    // Every case clears the recorded URLs first, so the check demands exactly one page for that
    // key press and nothing left over from the case before.
    for (const Case &c : cases) {
        box->setSelection(c.start, c.length);
        opened.urls.clear();
        QTest::keyClick(box, Qt::Key_F1);
        EXPECT_EQ(opened.urls, QList<QUrl>{c.page}) << box->SelText().toStdString();
    }
    // F1 is not swallowed and also works in the macro box.
    e.ed->selectTab(2);
    ShownEditor::load(e.ed->MacroText, QStringLiteral("RATE 80"));
    e.ed->MacroText->setSelection(0, 4);
    opened.urls.clear();
    // Shift+F1 in the macro box must still reach help; "RATE" selected from offset 0 gives the
    // anchor rate.
    QTest::keyClick(e.ed->MacroText, Qt::Key_F1, Qt::ShiftModifier);
    EXPECT_EQ(opened.urls, QList<QUrl>{helpPage(e.folder, "language.html", "rate")});
}

TEST(EditorHelp, HelpMenuOpensTheContentsAndTheSixWebPages)
{
    ShownEditor e;
    OpenedUrls opened;
    // Help is not installed yet, so the contents item opens nothing and shows exactly one box,
    // titled "Zarn Help", that names index.html.
    e.ed->mnuHelpContents->trigger(); // no help in the program folder: nothing opened, and the user is told
    EXPECT_TRUE(opened.urls.isEmpty());
    ASSERT_EQ(e.dialogs.asked().size(), 1);
    EXPECT_EQ(e.dialogs.asked().first().title, QStringLiteral("Zarn Help"));
    EXPECT_TRUE(e.dialogs.asked().first().text.contains(QStringLiteral("index.html")));
    installHelp(e.folder);
    e.ed->mnuHelpContents->trigger();
    EXPECT_EQ(opened.urls, QList<QUrl>{helpPage(e.folder, "index.html")});

    opened.urls.clear();
    // All six web items are fired in turn; they must give six URLs, all different and all https.
    for (QAction *item : e.ed->mnuWebZarn)
        item->trigger();
    ASSERT_EQ(opened.urls.size(), 6);
    QSet<QUrl> distinct(opened.urls.cbegin(), opened.urls.cend());
    EXPECT_EQ(distinct.size(), 6);
    for (const QUrl &url : opened.urls)
        EXPECT_EQ(url.scheme(), QStringLiteral("https")) << url.toString().toStdString();
    // webPage(6) is expected to give no valid URL, which bounds the list of pages at six.
    EXPECT_FALSE(Editor::webPage(6).isValid());
}

TEST(EditorHelp, AdviceBoxes)
{
    ShownEditor e;
    e.ed->mnuWizBeginnersAdvice->trigger();
    e.ed->mnuWizPelgarTip1->trigger();
    e.ed->mnuWizLogic1->trigger();
    // The three boxes are recorded in the order the menu items were fired, so asked[0] to asked[2]
    // match the advice, tip and logic items.
    const auto &asked = e.dialogs.asked();
    ASSERT_EQ(asked.size(), 3);
    EXPECT_EQ(asked[0].title, QStringLiteral("Start off with the macro wizard first, and NOT the joystick wizard"));
    EXPECT_EQ(asked[0].icon, MsgIcon::Information);
    EXPECT_TRUE(asked[0].text.startsWith(QStringLiteral("If you've just bought your joystick")));
    EXPECT_TRUE(asked[0].text.endsWith(QStringLiteral("Just trying to help!")));
    EXPECT_EQ(asked[1].title, QStringLiteral("Using Zarn efficiently"));
    EXPECT_EQ(asked[1].icon, MsgIcon::Information);
    const QStringList lines = asked[1].text.split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 7);
    EXPECT_TRUE(lines[1].isEmpty());
    EXPECT_TRUE(lines[5].isEmpty());
    EXPECT_EQ(lines[2], QStringLiteral("1) Grab someone else's macro file from the net.  "));
    EXPECT_EQ(lines[6], QStringLiteral("Give it a go - this is fast !!!"));
    EXPECT_EQ(asked[2].title, QStringLiteral("Logical programming - wave that flag."));
    EXPECT_EQ(asked[2].icon, MsgIcon::Exclamation);
    EXPECT_TRUE(asked[2].text.endsWith(QStringLiteral("it's called AN0002a.txt")));
    for (const auto &a : asked)
        EXPECT_EQ(a.buttons, MsgButtons::OK);
}

TEST(EditorHelp, ToolWindowsOpenThroughTheRegistry)
{
    ShownEditor e;
    QStringList opened;
    // Each Override, built in place by emplace, replaces the opener for one ToolId with a lambda
    // that records a name; the menu items must reach the five tools in order without showing any
    // message box.
    std::optional<ToolWindows::Override> about, macroWizard, joystickWizard, speedy, tip;
    about.emplace(ToolId::About, [&](const ToolRequest &) { opened << "about"; });
    macroWizard.emplace(ToolId::MacroWizard, [&](const ToolRequest &) { opened << "macro wizard"; });
    joystickWizard.emplace(ToolId::JoystickWizard, [&](const ToolRequest &) { opened << "joystick wizard"; });
    speedy.emplace(ToolId::Speedy, [&](const ToolRequest &) { opened << "speedy"; });
    tip.emplace(ToolId::TipOfTheDay, [&](const ToolRequest &) { opened << "tip"; });
    for (QAction *item : {e.ed->mnuHelpAbout, e.ed->mnuhelpWizCreateMacroFile, e.ed->mnuhelpWizCreateJoyFile,
                          e.ed->mnuWizSpeedy, e.ed->mnuHelpTips})
        item->trigger();
    EXPECT_EQ(opened, (QStringList{"about", "macro wizard", "joystick wizard", "speedy", "tip"}));
    EXPECT_TRUE(e.dialogs.asked().isEmpty());
}

TEST(EditorHelp, PreferencesOpenOnTheFirstPageAndANewFontLaysBothFilesOutAgain)
{
    ShownEditor e;
    ShownEditor::load(e.ed->JoystickText, QStringLiteral("BTN S1"));
    ShownEditor::load(e.ed->MacroText, QStringLiteral("fire=a"));
    QList<int> pages;
    QString newFont;
    ToolWindows::Override prefs(ToolId::Preferences, [&](const ToolRequest &) {
        pages << app().dialogs.PreferencesTab;
        if (!newFont.isEmpty()) {
            app().colours.TextFontName = newFont;
            app().dialogs.FontWasChanged = 1;
        }
    });
    // The font of the first character shows whether a box was laid out again with the current
    // font.
    const auto fontOf = [](RichTextBox *box) { return box->styledText().formatAt(0).fontName; };

    app().dialogs.PreferencesTab = 3;
    newFont = QStringLiteral("DejaVu Serif");
    e.ed->mnuPreferencesEdit->trigger();
    // PreferencesTab was set to 3, yet the dialog sees 0, so the menu item resets the page before
    // opening; FontWasChanged is back at 0 afterwards and both boxes carry the new font.
    EXPECT_EQ(pages, QList<int>{0});
    EXPECT_EQ(app().dialogs.FontWasChanged, 0);
    EXPECT_EQ(fontOf(e.ed->JoystickText), newFont);
    EXPECT_EQ(fontOf(e.ed->MacroText), newFont);

    // Closed without a font change: nothing is laid out again.
    app().IsEditingByProgram = true;
    e.ed->JoystickText->setSelection(0, 3);
    e.ed->JoystickText->setSelFontName(QStringLiteral("DejaVu Sans Mono"));
    app().IsEditingByProgram = false;
    newFont.clear();
    app().dialogs.PreferencesTab = 5;
    e.ed->mnuPreferencesEdit->trigger();
    EXPECT_EQ(pages, (QList<int>{0, 0}));
    // No font change was reported, so the first three characters keep the font set by hand; a new
    // layout would have replaced it with the text font.
    EXPECT_EQ(fontOf(e.ed->JoystickText), QStringLiteral("DejaVu Sans Mono"));
}

TEST(EditorHelp, WindowMenuArrangesAndListsTheChildWindows)
{
    ShownEditor e;
    auto *other = new QWidget;
    other->setWindowTitle(QStringLiteral("Image & viewer"));
    // The second child window's title holds an ampersand, to check how the Window menu lists it.
    e.mum->addChild(other, false);
    QMdiArea *area = e.mum->mdiArea;
    const QRect inside = area->viewport()->rect();
    QMdiSubWindow *editorWindow = nullptr, *otherWindow = nullptr;
    for (QMdiSubWindow *w : area->subWindowList())
        (w->widget() == e.ed ? editorWindow : otherWindow) = w;
    ASSERT_TRUE(editorWindow && otherWindow);

    // Horizontal tiling must fill the viewport exactly: both windows are as wide as it, and their
    // heights add up to its height.
    e.ed->mnuWindowCascade[1]->trigger(); // tile horizontally: one above the other
    EXPECT_FALSE(editorWindow->isMaximized());
    EXPECT_EQ(editorWindow->width(), inside.width());
    EXPECT_EQ(otherWindow->width(), inside.width());
    EXPECT_EQ(editorWindow->height() + otherWindow->height(), inside.height());
    EXPECT_NE(editorWindow->y(), otherWindow->y());

    e.ed->mnuWindowCascade[2]->trigger(); // tile vertically: side by side
    EXPECT_EQ(editorWindow->height(), inside.height());
    EXPECT_EQ(editorWindow->width() + otherWindow->width(), inside.width());
    EXPECT_NE(editorWindow->x(), otherWindow->x());

    e.ed->mnuWindowCascade[0]->trigger(); // cascade: overlapping, offset
    EXPECT_NE(editorWindow->pos(), otherWindow->pos());
    e.ed->mnuWindowCascade[3]->trigger(); // nothing to arrange: no minimised windows

    // The menu lists the child windows below its items; a pick activates one.
    area->setActiveSubWindow(editorWindow);
    QStringList listed;
    QAction *pickOther = nullptr;
    // The menu is inspected while its popup is on screen, because the window list is only added
    // when the menu is shown.
    whilePopupShown([&] { e.ed->mnuWindow->popup(QPoint(10, 10)); },
                    [&](QMenu *menu) {
                        for (QAction *a : menu->actions())
                            if (a->objectName().startsWith(QStringLiteral("mnuWindowList_"))) {
                                // A checked entry gets " *" appended, so the expected list below
                                // also shows which window is active.
                                listed << a->text() + (a->isChecked() ? QStringLiteral(" *") : QString());
                                if (a->text().contains(QStringLiteral("viewer")))
                                    pickOther = a;
                            }
                    });
    // Entries are numbered &1, &2, and the title's ampersand is doubled so it is not taken as a
    // shortcut marker.
    EXPECT_EQ(listed, (QStringList{"&1 Editor *", "&2 Image && viewer"}));
    ASSERT_NE(pickOther, nullptr);
    pickOther->trigger();
    EXPECT_EQ(area->activeSubWindow(), otherWindow);
    // Listing again replaces the old entries.
    listed.clear();
    whilePopupShown([&] { e.ed->mnuWindow->popup(QPoint(10, 10)); },
                    [&](QMenu *menu) {
                        for (QAction *a : menu->actions())
                            if (a->objectName().startsWith(QStringLiteral("mnuWindowList_")))
                                listed << a->text();
                    });
    // Two entries after a second showing means the old list was replaced, not added to.
    EXPECT_EQ(listed.size(), 2);
}

TEST(EditorHelp, TiledPlacesCoverTheAreaWithoutOverlap)
{
    const QRect area(0, 0, 900, 600);
    for (bool sideBySide : {false, true})
        for (int count : {1, 2, 3, 4, 5, 7}) {
            SCOPED_TRACE(QStringLiteral("%1 windows, side by side %2").arg(count).arg(sideBySide).toStdString());
            const QList<QRect> places = Editor::tiledPlaces(area, count, sideBySide);
            ASSERT_EQ(places.size(), count);
            qint64 covered = 0;
            for (int i = 0; i < count; ++i) {
                EXPECT_TRUE(area.contains(places[i]));
                // Areas are summed in qint64 so that a large area cannot overflow an int.
                covered += qint64(places[i].width()) * places[i].height();
                for (int j = i + 1; j < count; ++j)
                    EXPECT_FALSE(places[i].intersects(places[j]));
            }
            // With every place inside the area and no two overlapping, a total equal to the area's
            // own (900 × 600 = 540000) proves the places cover it exactly.
            EXPECT_EQ(covered, qint64(area.width()) * area.height());
        }
    // Up to three windows are strips across the whole width or height.
    EXPECT_EQ(Editor::tiledPlaces(area, 3, false),
              (QList<QRect>{QRect(0, 0, 900, 200), QRect(0, 200, 900, 200), QRect(0, 400, 900, 200)}));
    // Two side by side split the 900 pixels of width into two strips of 450, each the full 600
    // high; zero windows give an empty list.
    EXPECT_EQ(Editor::tiledPlaces(area, 2, true), (QList<QRect>{QRect(0, 0, 450, 600), QRect(450, 0, 450, 600)}));
    EXPECT_TRUE(Editor::tiledPlaces(area, 0, true).isEmpty());
}
