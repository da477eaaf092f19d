// The template editor's editing as a user reaches it: the Ctrl keys pressed in its box, the box's
// right-button menu, Wrap, the clipboard commands and the print command's status texts.
#include "TemplateEditorSupport.h"

#include "frame/PrintRTF.h"
#include "frame/ToggleLabel.h"
#include "editor/EditorBoxes.h"
#include "platform/Clipboard.h"
#include "platform/WinUnits.h"

#include <QFileInfo>
#include <QPrinter>

namespace {

// The format of the character at a position of the box.
CharFormat formatAt(const RichTextBox *box, qsizetype pos)
{
    // Walks the box's styled runs and returns the format of the run whose half-open range [start,
    // start + length) holds pos; a run starting at 4 with length 2 covers 4 and 5.
    for (const StyledRun &r : box->styledText().runs())
        if (pos >= r.start && pos < r.start + r.length)
            return r.format;
    // A position outside every run, such as the text length, yields a default-constructed format.
    return {};
}

} // namespace

TEST(TemplateEditorEditing, CtrlKeysInTheBoxRunTheirItemOnceAndOtherKeysSayEditing)
{
    ShownTemplateEditor e;
    TemplateForm *t = e.t;
    const struct {
        Qt::Key key;
        QAction *item;
    } table[] = {
        {Qt::Key_X, t->mnuCut},        {Qt::Key_C, t->mnuCopy},          {Qt::Key_V, t->mnuPaste},
        {Qt::Key_A, t->mnuSelectAll},  {Qt::Key_N, t->mnuFileNew},       {Qt::Key_O, t->mnuFileOpen},
        {Qt::Key_S, t->mnuFileSave},   {Qt::Key_P, t->mnuFilePrint},     {Qt::Key_H, t->mnuViewrefreshLayout},
        {Qt::Key_I, t->mnuEditZarnini},
    };
    // Each item records that it ran instead of running, so the routing shows on its own.
    QList<QAction *> chosen;
    // Removes every connection from the item to the form and puts a recorder in its place. A key
    // that reaches an item therefore shows up in chosen without cutting, pasting or opening
    // anything.
    for (const auto &row : table) {
        QObject::disconnect(row.item, &QAction::triggered, t, nullptr);
        QObject::connect(row.item, &QAction::triggered, t, [&chosen, item = row.item] { chosen.append(item); });
    }
    // Text on the clipboard means a Ctrl+V handled by the box itself would change the text and
    // fail the text check below.
    QGuiApplication::clipboard()->setText(QStringLiteral("clip"));
    e.show(QStringLiteral("BTN S1 /P a"));
    for (const auto &row : table) {
        SCOPED_TRACE(row.item->objectName().toStdString());
        t->TemplateText->setSelection(4, 2); // what the box's own Ctrl+X, Ctrl+V or Ctrl+A would change
        chosen.clear();
        QTest::keyClick(t->TemplateText, row.key, Qt::ControlModifier);
        EXPECT_EQ(chosen, QList<QAction *>{row.item}); // once: not again through the menu's shortcut
        EXPECT_EQ(e.text(), "BTN S1 /P a");
        // The selection from 4 of length 2 ("S1") must survive, which the box's own Ctrl+A would
        // not allow.
        EXPECT_EQ(t->TemplateText->SelStart(), 4);
        EXPECT_EQ(t->TemplateText->SelLength(), 2);
    }

    // Other keys run nothing of the window and show what is being edited.
    const struct {
        const char *why;
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        const char *textAfter;
    } others[] = {
        {"Ctrl+Shift+S is no shortcut", Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier, "BTN S1 /P a"},
        {"Ctrl with a key of no command", Qt::Key_J, Qt::ControlModifier, "BTN S1 /P a"},
        {"a typed letter", Qt::Key_Q, Qt::NoModifier, "BTN q /P a"},
    };
    for (const auto &o : others) {
        SCOPED_TRACE(o.why);
        // Each row starts from fresh text, because the typed letter replaces the selected "S1"
        // with "q".
        e.show(QStringLiteral("BTN S1 /P a"));
        t->TemplateText->setSelection(4, 2);
        // A marker in panel 1, so the check below shows that the key rewrote the panel.
        e.mum->StatusBar->setPanelText(1, QStringLiteral("before"));
        chosen.clear();
        QTest::keyClick(t->TemplateText, o.key, o.mods);
        EXPECT_TRUE(chosen.isEmpty());
        EXPECT_EQ(e.text(), QString::fromLatin1(o.textAfter));
        // No file name was set, so the panel names the untitled template.
        EXPECT_EQ(e.panel(1), "Editing untitled.rtf");
    }
}

TEST(TemplateEditorEditing, TheRightButtonMenuOffersWhatTheBoxAndTheClipboardAllow)
{
    ShownTemplateEditor e;
    TemplateForm *t = e.t;
    // These items are enabled in every case; the other groups depend on text in the box, a
    // selection and text on the clipboard.
    const QStringList always{"mnuPopitUpSelectAll", "mnuSetAsDefault", "mnuPopitUpSave"};
    const QStringList withText{"mnuPopitUpColour", "mnuPopitUpBlack", "mnuPopitUpPrint"};
    const QStringList withSelection{"mnuPopitUpCut", "mnuPopitUpCopy"};
    const QStringList withClipboard{"mnuPopitUpPaste"};
    const struct {
        const char *what;
        const char *text;
        int selected; // characters selected from 4
        const char *clipboard;
        QStringList enabled;
    } cases[] = {
        {"an empty box, an empty clipboard", "", 0, "", always},
        {"an empty box, text on the clipboard", "", 0, "x", always + withClipboard},
        {"text, nothing selected", "BTN S1 /P a", 0, "", always + withText},
        {"text, a selection, text on the clipboard", "BTN S1 /P a", 2, "x",
         always + withText + withSelection + withClipboard},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        e.show(QString::fromLatin1(c.text));
        // With nothing selected the caret goes to 0, which is also valid in the empty box.
        t->TemplateText->setSelection(c.selected ? 4 : 0, c.selected);
        QGuiApplication::clipboard()->setText(QString::fromLatin1(c.clipboard));
        e.mum->StatusBar->setPanelText(1, QStringLiteral("before"));
        QStringList enabled;
        QString panelWhileShown;
        // Opens the popup with a right click at (20, 8) and inspects it while it is shown; the
        // returned menu is checked to be mnuPopShow.
        QMenu *shown = whilePopupShown(
            [&] { QTest::mouseClick(t->TemplateText->viewport(), Qt::RightButton, {}, QPoint(20, 8)); },
            [&](QMenu *menu) {
                panelWhileShown = e.panel(1);
                // Separators are skipped and only enabled items are collected by object name. Both
                // lists are then sorted, so the order within the menu doesn't matter.
                for (QAction *a : menu->actions())
                    if (!a->isSeparator() && a->isEnabled())
                        enabled << a->objectName();
            });
        EXPECT_EQ(shown, t->mnuPopShow);
        enabled.sort();
        QStringList expected = c.enabled;
        expected.sort();
        EXPECT_EQ(enabled, expected);
        EXPECT_EQ(panelWhileShown, "before"); // the right button writes nothing to the status bar
        // The right click leaves the selection length as the case set it.
        EXPECT_EQ(t->TemplateText->SelLength(), c.selected);
        // The test platform leaves the closed menu the active window; a desktop gives it back.
        e.mum->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(e.mum));
    }
}

TEST(TemplateEditorEditing, WrapTurnsOnAndTwoClicksReturnToTheStart)
{
    ShownTemplateEditor e;
    TemplateForm *t = e.t;
    // The off colour is read before any click, so the second click can be checked to restore
    // exactly this colour.
    const QColor off = t->ToggleButton1->palette().color(QPalette::Window);
    EXPECT_FALSE(t->ToggleButton1->isOn());
    EXPECT_FALSE(EditorBoxes::wrapsAtEdge(t->TemplateText)); // long lines run on past the box's edge

    QTest::mouseClick(t->ToggleButton1, Qt::LeftButton);
    EXPECT_TRUE(t->ToggleButton1->isOn());
    // The on colour is compared in the integer form that WinUnits::fromQColor gives.
    EXPECT_EQ(WinUnits::fromQColor(t->ToggleButton1->palette().color(QPalette::Window)), 8438015);
    EXPECT_TRUE(EditorBoxes::wrapsAtEdge(t->TemplateText));

    QTest::mouseClick(t->ToggleButton1, Qt::LeftButton);
    EXPECT_FALSE(t->ToggleButton1->isOn());
    EXPECT_EQ(t->ToggleButton1->palette().color(QPalette::Window), off);
    EXPECT_FALSE(EditorBoxes::wrapsAtEdge(t->TemplateText));
}

TEST(TemplateEditorEditing, CutCopyPasteAndDeleteThroughTheEditMenu)
{
    const struct {
        const char *what;
        int selected;        // characters selected from 4
        const char *clipboardBefore;
        // A pointer to the TemplateForm member that holds the action, applied to each case's new
        // form with ->*.
        QAction *TemplateForm::*item;
        const char *textAfter;
        const char *clipboardAfter;
        bool changed;
    } cases[] = {
        {"Copy", 2, "old", &TemplateForm::mnuCopy, "BTN S1 /P a", "S1", false},
        {"Copy with nothing selected keeps the clipboard", 0, "old", &TemplateForm::mnuCopy, "BTN S1 /P a", "old", false},
        {"Cut", 2, "old", &TemplateForm::mnuCut, "BTN  /P a", "S1", true},
        {"Cut with nothing selected", 0, "old", &TemplateForm::mnuCut, "BTN S1 /P a", "old", false},
        {"Delete leaves the clipboard alone", 2, "old", &TemplateForm::mnuDelete, "BTN  /P a", "old", true},
        {"Paste replaces the selection", 2, "S22", &TemplateForm::mnuPaste, "BTN S22 /P a", "S22", true},
        {"Paste at the caret", 0, "x ", &TemplateForm::mnuPaste, "BTN x S1 /P a", "x ", true},
        {"Paste with an empty clipboard keeps the selection", 2, "", &TemplateForm::mnuPaste, "BTN S1 /P a", "", false},
        {"Select all", 0, "old", &TemplateForm::mnuSelectAll, "BTN S1 /P a", "old", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets its own editor, so the text and IsTemplateChanged start fresh.
        ShownTemplateEditor e;
        TemplateForm *t = e.t;
        e.show(QStringLiteral("BTN S1 /P a"));
        // From 4, two characters select "S1" in "BTN S1 /P a", so cutting leaves "BTN  /P a" with
        // two blanks.
        t->TemplateText->setSelection(4, c.selected);
        QGuiApplication::clipboard()->setText(QString::fromLatin1(c.clipboardBefore));
        (t->*c.item)->trigger();
        EXPECT_EQ(e.text(), QString::fromLatin1(c.textAfter));
        EXPECT_EQ(Clipboard::text(), QString::fromLatin1(c.clipboardAfter));
        // IsTemplateChanged is 1 only when the text changed; Copy, Select all and actions that
        // find nothing to do leave it 0.
        EXPECT_EQ(t->IsTemplateChanged, c.changed ? 1 : 0);
        // Copy and Cut put RTF on the clipboard only when something was selected.
        if (c.item == &TemplateForm::mnuCopy || c.item == &TemplateForm::mnuCut) {
            // Copied also as RTF, beside the plain text.
            EXPECT_EQ(Clipboard::rtf().isEmpty(), c.selected == 0);
        }
        if (c.item == &TemplateForm::mnuSelectAll) {
            EXPECT_EQ(t->TemplateText->SelStart(), 0);
            EXPECT_EQ(t->TemplateText->SelLength(), t->TemplateText->textLength());
        }
        // clipboardBefore[0] is zero in the empty-clipboard case, where nothing is pasted and no
        // format is checked.
        if (c.item == &TemplateForm::mnuPaste && c.clipboardBefore[0]) {
            // Plain text comes in the editor font, in the colour at the caret.
            const CharFormat f = formatAt(t->TemplateText, 4);
            EXPECT_EQ(f.fontName, app().colours.TextFontName);
            EXPECT_EQ(f.pointSize(), app().colours.TextFontSize);
            EXPECT_EQ(f.qcolor(), QColor(Qt::black));
        }
    }
}

TEST(TemplateEditorEditing, CopiedColoursComeBackWithPaste)
{
    ShownTemplateEditor e;
    TemplateForm *t = e.t;
    e.show(QStringLiteral("BTN S1 /P a"));
    t->TemplateText->setSelection(4, 2);
    QTest::mouseClick(t->ColourLabel[1], Qt::LeftButton); // the BTN swatch
    // BTNColour is stored as a Windows colour number and is turned into a QColor for the
    // comparison.
    const QColor btn = WinUnits::toQColor(app().colours.BTNColour);
    ASSERT_EQ(formatAt(t->TemplateText, 4).qcolor(), btn);
    t->mnuCopy->trigger();
    // Caret at the end (11), so the paste appends and the two pasted characters sit at 11 and 12.
    t->TemplateText->setSelStart(t->TemplateText->textLength());
    t->mnuPaste->trigger();
    EXPECT_EQ(e.text(), "BTN S1 /P aS1");
    EXPECT_EQ(formatAt(t->TemplateText, 11).qcolor(), btn);
    EXPECT_EQ(formatAt(t->TemplateText, 12).qcolor(), btn);
    // The pasted text keeps the editor's font as well as the copied colour.
    EXPECT_EQ(formatAt(t->TemplateText, 12).fontName, app().colours.TextFontName);
}

TEST(TemplateEditorEditing, PrintSaysWhatHappenedInThePanel)
{
    const struct {
        const char *what;
        const char *text;
        bool printerWorks;
        bool byButton;
        const char *panel; // with N for the file name box
    } cases[] = {
        {"an empty box prints nothing and says nothing", "", true, false, "before"},
        {"from the menu", "BTN S1 /P a", true, false, "Finished printing N"},
        {"from the Print button", "BTN S1 /P a", true, true, "Finished printing N"},
        {"a printer that cannot print", "BTN S1 /P a", false, false, "N not printed"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        ShownTemplateEditor e;
        TemplateForm *t = e.t;
        // A PDF path inside a folder that doesn't exist makes the printer fail.
        const QString pdf = e.folder.file(c.printerWorks ? QStringLiteral("printed.pdf")
                                                         : QStringLiteral("no/such/folder/printed.pdf"));
        // Printing goes to a PDF file, whose size afterwards shows whether anything was printed.
        currentPrinter().setOutputFormat(QPrinter::PdfFormat);
        currentPrinter().setOutputFileName(pdf);
        e.show(QString::fromLatin1(c.text));
        t->Text1->setText(QStringLiteral("mine.rtf"));
        e.mum->StatusBar->setPanelText(1, QStringLiteral("before"));
        if (c.byButton)
            QTest::mouseClick(t->CmndPrint, Qt::LeftButton);
        else
            t->mnuFilePrint->trigger();
        // Each N in the expected text becomes the file name box's text, e.g. "Finished printing
        // mine.rtf".
        EXPECT_EQ(e.panel(1), QString::fromLatin1(c.panel).replace(u'N', QStringLiteral("mine.rtf")));
        // Only the "Finished" cases leave a non-empty PDF; an empty box prints nothing.
        EXPECT_EQ(QFileInfo(pdf).size() > 0, QString::fromLatin1(c.panel).startsWith(QLatin1String("Finished")));
        // Clears the output file, so the shared printer doesn't write into this case's folder
        // later.
        currentPrinter().setOutputFileName(QString());
    }
}
