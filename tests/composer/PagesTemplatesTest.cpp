// The templates tab beside a real Editor: listing from the program folder, the preview, insertion
// with the template's colours in the editor font, and Refresh.
#include "PagesSupport.h"

#include "composer/PageTemplates.h"
#include "platform/ProgramFolder.h"

#include <QDir>
#include <QListWidget>
#include <QMenu>
#include <QTest>
#include <gtest/gtest.h>

#include <cstdio>
#include <unistd.h>

using namespace pages_test;

namespace {
// Blue keyword, black rest, in another font and size than the editor's.
const QByteArray colouredTemplate = "{\\rtf1\\ansi{\\fonttbl{\\f0\\fnil Courier New;}}{\\colortbl ;\\red255\\green0\\blue0;}"
                                    "\\f0\\fs40\\cf1 BTN\\cf0  S1\\par}";

struct TemplatesHost : PageHost {
    PageTemplates *t;
    TemplatesHost() : PageHost(6), t(static_cast<PageTemplates *>(page)) { ComposerPages::fillTemplates(page); }
    QStringList entries() const
    {
        QStringList out;
        for (int i = 0; i < t->Templates->count(); ++i)
            out << t->Templates->item(i)->text();
        return out;
    }
};

// A file whose name need not be valid UTF-8, removed by its bytes at the end of the test (the
// temporary folder's own clean-up goes by Qt's names and cannot remove it).
struct NativeTemplateFile {
    QByteArray path;
    NativeTemplateFile(const QByteArray &native, const char *text) : path(native)
    {
        FILE *file = std::fopen(path.constData(), "wb");
        EXPECT_NE(file, nullptr);
        if (file) {
            std::fputs(text, file);
            std::fclose(file);
        }
    }
    ~NativeTemplateFile() { ::unlink(path.constData()); }
};

QString templatesFolder()
{
    const QString folder = ProgramFolder::file("Templates/");
    QDir().mkpath(folder);
    return folder;
}
}

TEST(PagesTemplates, ListsInOrderAndPreviewsTheFirst)
{
    PagesEditor e;
    const QString folder = templatesFolder();
    writeBytes(folder + "b.rtf", colouredTemplate);
    writeBytes(folder + "a.txt", "Rem plain\r\n");
    writeBytes(folder + "c.rtf", "{\\rtf1 C}");
    TemplatesHost h;
    EXPECT_EQ(h.entries(), QStringList({"a.txt", "b.rtf", "c.rtf"}));
    EXPECT_EQ(h.t->Templates->currentRow(), 0);
    EXPECT_EQ(h.t->TemplatesPreview->Text(), "Rem plain\r\n");
    EXPECT_EQ(h.t->PreviewedTemplateIndex, 0);
    h.t->Templates->setCurrentRow(1);
    EXPECT_EQ(h.t->TemplatesPreview->Text(), "BTN S1");
    EXPECT_EQ(h.t->PreviewedTemplateIndex, 1);
    EXPECT_TRUE(h.t->TemplatesPreview->isReadOnly());
    // Selecting the tab previews the first entry again.
    ComposerPages::activated(6, h.page);
    EXPECT_EQ(h.t->Templates->currentRow(), 0);
    EXPECT_EQ(h.t->TemplatesPreview->Text(), "Rem plain\r\n");
}

TEST(PagesTemplates, InsertsWithItsColoursInTheEditorFontLikeTyping)
{
    PagesEditor e;
    writeBytes(templatesFolder() + "b.rtf", colouredTemplate);
    TemplatesHost h;
    e.setMacro("M1 = a");
    e.setJoystick("BTN S2 xyz");
    RichTextBox *box = e.ed->JoystickText;
    box->setSelection(7, 3); // "xyz" is replaced
    const qsizetype entries = e.ed->JoystickUndo.count();
    h.click("Command11_0");
    EXPECT_EQ(box->Text(), "BTN S2 BTN S1");
    EXPECT_EQ(colours(box), ".......BBB..."); // red is the fixture's BTN colour
    for (const StyledRun &r : box->styledText().runs()) {
        EXPECT_EQ(r.format.fontName, app().colours.TextFontName);
        EXPECT_EQ(r.format.halfPoints, app().colours.TextFontSize * 2);
    }
    EXPECT_EQ(app().JoystickFile.state, FileState::Changed);
    EXPECT_EQ(e.ed->JoystickUndo.count(), entries + 1);
    EXPECT_EQ(e.ed->MacroText->Text(), "M1 = a");
    e.ed->mnuEditUndo_Click();
    EXPECT_EQ(box->Text(), "BTN S2 xyz");
}

TEST(PagesTemplates, EachCommandTargetsItsDocument)
{
    PagesEditor e;
    writeBytes(templatesFolder() + "a.txt", "USE TQS");
    TemplatesHost h;
    struct Case {
        const char *what;
        std::function<void()> action;
        int selectedBefore;
        int target;
    };
    const Case cases[] = {
        {"macro button from the joystick tab", [&] { h.click("Command11_1"); }, 1, 2},
        {"joystick button from the macro tab", [&] { h.click("Command11_0"); }, 2, 1},
        {"menu: macro file", [&] { h.t->mnuMacrofile->trigger(); }, 1, 2},
        {"menu: joystick file", [&] { h.t->mnuJoystick->trigger(); }, 2, 1},
        {"double click on the joystick tab", [&] { QTest::mouseDClick(h.t->TemplatesPreview->viewport(), Qt::LeftButton); }, 1, 1},
        {"double click on the macro tab", [&] { QTest::mouseDClick(h.t->TemplatesPreview->viewport(), Qt::LeftButton); }, 2, 2},
    };
    for (const Case &c : cases) {
        e.setJoystick("J ");
        e.setMacro("M ");
        e.ed->selectTab(c.selectedBefore);
        app().JoystickFile.insertionPoint = 2;
        app().MacroFile.insertionPoint = 2;
        e.ed->JoystickText->setSelStart(2);
        e.ed->MacroText->setSelStart(2);
        c.action();
        EXPECT_EQ(e.ed->selectedTab(), c.target) << c.what;
        EXPECT_EQ(e.ed->JoystickText->Text(), c.target == 1 ? "J USE TQS" : "J ") << c.what;
        EXPECT_EQ(e.ed->MacroText->Text(), c.target == 2 ? "M USE TQS" : "M ") << c.what;
        EXPECT_EQ(colours(c.target == 1 ? e.ed->JoystickText : e.ed->MacroText), QString(9, u'.')) << c.what;
    }
}

TEST(PagesTemplates, EmptyFolderDoesNothingAndRefreshFindsNewFiles)
{
    PagesEditor e;
    TemplatesHost h; // no Templates folder at all
    EXPECT_TRUE(h.entries().isEmpty());
    EXPECT_EQ(h.t->TemplatesPreview->textLength(), 0);
    e.setJoystick("J");
    e.setMacro("M");
    for (const char *b : {"Command11_0", "Command11_1"})
        h.click(QString::fromLatin1(b));
    h.t->mnuJoystick->trigger();
    QTest::mouseDClick(h.t->TemplatesPreview->viewport(), Qt::LeftButton);
    EXPECT_EQ(e.ed->JoystickText->Text(), "J");
    EXPECT_EQ(e.ed->MacroText->Text(), "M");
    EXPECT_EQ(app().JoystickFile.state, FileState::Saved);

    // A template saved after the tab was filled shows after Refresh, though the preview is empty.
    writeBytes(templatesFolder() + "new.rtf", "{\\rtf1 NEW}");
    writeBytes(templatesFolder() + "Another.TXT", "other");
    h.click("Command11_2");
    EXPECT_EQ(h.entries(), QStringList({"Another.TXT", "new.rtf"}));
    EXPECT_EQ(h.t->TemplatesPreview->Text(), "other");
    // Refresh lists afresh: no entry twice.
    h.click("Command11_2");
    EXPECT_EQ(h.entries(), QStringList({"Another.TXT", "new.rtf"}));
}

TEST(PagesTemplates, FileNamesShowAsPlainTextAndUnreadableFilesPreviewNothing)
{
    PagesEditor e;
    const QString folder = templatesFolder();
    writeBytes(folder + "<img src=x>.rtf", "{\\rtf1 X}");
    writeBytes(folder + "z.txt", "Z");
    TemplatesHost h;
    ASSERT_EQ(h.entries().first(), "<img src=x>.rtf");
    EXPECT_TRUE(h.t->Templates->toolTip().contains("&lt;img src=x&gt;.rtf"));
    EXPECT_FALSE(h.t->Templates->toolTip().contains("<img"));
    // Gone since it was listed: the preview stays empty and nothing is inserted.
    QFile::remove(folder + "z.txt");
    h.t->Templates->setCurrentRow(1);
    EXPECT_EQ(h.t->TemplatesPreview->textLength(), 0);
    e.setJoystick("J");
    h.click("Command11_0");
    EXPECT_EQ(e.ed->JoystickText->Text(), "J");
}

// A name that is not valid UTF-8 (as made on Windows in Windows-1252) is listed, read as Windows-1252,
// and its template previews and inserts like any other.
TEST(PagesTemplates, ANameThatIsNotUtf8IsListedAndItsTemplateInserts)
{
    PagesEditor e;
    const QString folder = templatesFolder();
    const NativeTemplateFile windowsName(QFile::encodeName(folder) + "Caf\xe9 \x80.rtf", "{\\rtf1 BTN S1 /P Coffee\\par}");
    writeBytes(folder + QString::fromUtf8("na\xc3\xafve.txt"), "Rem UTF-8 name");
    TemplatesHost h;
    const QString shown = QString::fromUtf8("Caf\xc3\xa9 \xe2\x82\xac.rtf");
    ASSERT_EQ(h.entries(), QStringList({shown, QString::fromUtf8("na\xc3\xafve.txt")}));
    h.t->Templates->setCurrentRow(0);
    EXPECT_EQ(h.t->TemplatesPreview->Text(), "BTN S1 /P Coffee");
    e.setJoystick("J");
    e.ed->JoystickText->setSelStart(1);
    h.click("Command11_0");
    EXPECT_EQ(e.ed->JoystickText->Text(), "JBTN S1 /P Coffee");
    h.t->Templates->setCurrentRow(1);
    EXPECT_EQ(h.t->TemplatesPreview->Text(), "Rem UTF-8 name");
}

// Two names that read the same: the UTF-8 "café.txt" and the Windows-1252 one. Each row is its own
// file, for the preview and for the insertion.
TEST(PagesTemplates, TwoNamesThatReadTheSameEachOpenTheirOwnFile)
{
    PagesEditor e;
    const QString folder = templatesFolder();
    writeBytes(folder + QString::fromUtf8("caf\xc3\xa9.txt"), "Rem UTF-8 name");
    const NativeTemplateFile windowsName(QFile::encodeName(folder) + "caf\xe9.txt", "Rem Windows name");
    writeBytes(folder + "z.txt", "Rem last");
    TemplatesHost h;
    const QString cafe = QString::fromUtf8("caf\xc3\xa9.txt");
    ASSERT_EQ(h.entries(), QStringList({cafe, cafe, "z.txt"}));

    QWidget *v = h.t->Templates->viewport();
    QStringList previewed, inserted;
    for (int row : {0, 1, 2, 1, 0}) {
        QTest::mouseClick(v, Qt::LeftButton, Qt::NoModifier, h.t->Templates->visualItemRect(h.t->Templates->item(row)).center());
        ASSERT_EQ(h.t->Templates->currentRow(), row);
        previewed << h.t->TemplatesPreview->Text();
        e.setJoystick("J ");
        e.ed->JoystickText->setSelStart(2);
        h.click("Command11_0");
        inserted << e.ed->JoystickText->Text().mid(2);
    }
    // Which of the two comes first is not the point; that each row keeps its own file is.
    QStringList both{previewed[0], previewed[1]};
    both.sort();
    EXPECT_EQ(both, QStringList({"Rem UTF-8 name", "Rem Windows name"}));
    EXPECT_EQ(previewed, QStringList({previewed[0], previewed[1], "Rem last", previewed[1], previewed[0]}));
    EXPECT_EQ(inserted, previewed);
}

TEST(PagesTemplates, QuickieTip)
{
    PagesEditor e;
    TemplatesHost h;
    h.t->mnuQuickie->trigger();
    ASSERT_EQ(e.dialogs.asked().size(), 1);
    EXPECT_EQ(e.dialogs.asked()[0].title, "Double clicking is quickest");
    EXPECT_TRUE(e.dialogs.asked()[0].text.startsWith("If you double click in the preview area"));
    EXPECT_EQ(e.dialogs.asked()[0].icon, MsgIcon::Information);
}

TEST(PagesTemplates, DraggingDownTheListPreviewsEachEntryOnce)
{
    PagesEditor e;
    const QString folder = templatesFolder();
    for (const char *name : {"a.txt", "b.txt", "c.txt"})
        writeBytes(folder + name, QByteArray(name));
    TemplatesHost h;
    QStringList shown;
    QObject::connect(h.t->TemplatesPreview, &RichTextBox::Change, h.t, [&] {
        if (h.t->TemplatesPreview->textLength() > 0)
            shown << h.t->TemplatesPreview->Text();
    });
    QWidget *v = h.t->Templates->viewport();
    const auto centre = [&](int row) { return h.t->Templates->visualItemRect(h.t->Templates->item(row)).center(); };
    QTest::mousePress(v, Qt::LeftButton, Qt::NoModifier, centre(0));
    for (int row : {1, 1, 2})
        QTest::mouseMove(v, centre(row));
    QTest::mouseRelease(v, Qt::LeftButton, Qt::NoModifier, centre(2));
    // a.txt was shown already; each entry that becomes selected is shown once.
    EXPECT_EQ(shown, QStringList({"b.txt", "c.txt"}));
    // A click on the entry already shown loads it again (the file may have changed).
    shown.clear();
    writeBytes(folder + "c.txt", "changed");
    QTest::mouseClick(v, Qt::LeftButton, Qt::NoModifier, centre(2));
    EXPECT_EQ(shown, QStringList({"changed"}));
}
