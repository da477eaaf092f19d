// The template editor: the name box, where saves go (and where they never go), the default template,
// the close question stopping the program's exit, colouring with the swatches, and a saved template
// listed for the Composer.
#include "editor/EditorInsertSupport.h"

#include "composer/rules/TemplatesListing.h"
#include "platform/ProfileFile.h"
#include "templates/TemplateForm.h"
#include "templates/rules/TemplateFiles.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace insert_test;

// Table-driven checks of two rules. On leaving the box, an empty name becomes untitled.rtf, and
// ".rtf" is added unless the name already ends in lowercase ".rtf", so "a.RTF" becomes
// "a.RTF.rtf". In saveTarget, names ending in .rtf in any case, the extensionless "myrtf" and the
// empty name go into the templates folder as RTF. Other names go beside the current file as text.
// Separators, ".", ".." and control characters are refused with an empty path.
TEST(TemplateFiles, TheNameBoxAndWhereASaveGoes)
{
    const struct {
        QString in, out;
    } leaving[] = {{"", "untitled.rtf"}, {"a.rtf", "a.rtf"}, {"a.RTF", "a.RTF.rtf"}, {"pad.f22", "pad.f22.rtf"}};
    for (const auto &c : leaving)
        EXPECT_EQ(TemplateFiles::nameOnLeavingBox(c.in), c.out) << c.in.toStdString();

    // Only the folder of current matters to text targets, so "notes.txt" lands at
    // "/home/u/files/notes.txt".
    const QString templates = "/prog/Templates/", current = "/home/u/files/pad.f22";
    const struct {
        QString name;
        QString path; // empty: refused
        bool rtf;
    } targets[] = {
        {"notes.rtf", "/prog/Templates/notes.rtf", true},  {"NOTES.RTF", "/prog/Templates/NOTES.RTF", true},
        {"myrtf", "/prog/Templates/myrtf", true},          {"", "/prog/Templates/untitled.rtf", true},
        {"notes.txt", "/home/u/files/notes.txt", false},   {"pad.f22", "/home/u/files/pad.f22", false},
        {"Zarn.ini", "/home/u/files/Zarn.ini", false},     {"../x.rtf", "", false},
        {"/tmp/x.rtf", "", false},                         {"..\\x.rtf", "", false},
        {".", "", false},                                  {"..", "", false},
        {"a\nb.rtf", "", false},                           {QString("a") + QChar(7) + ".txt", "", false},
    };
    for (const auto &t : targets) {
        const TemplateFiles::SaveTarget got = TemplateFiles::saveTarget(t.name, templates, current);
        EXPECT_EQ(got.path, t.path) << t.name.toStdString();
        // The error text is empty exactly when a path comes back, so every refusal carries a
        // message and no success does.
        EXPECT_EQ(got.error.isEmpty(), !t.path.isEmpty()) << t.name.toStdString();
        // The rtf flag is compared only for accepted names.
        if (!t.path.isEmpty()) {
            EXPECT_EQ(got.rtf, t.rtf) << t.name.toStdString();
        }
    }
}

namespace {
// Returns null when the opened window is not a TemplateForm, so callers can assert on it.
TemplateForm *openEditor()
{
    ToolWindows::open(ToolId::TemplateEditor);
    return dynamic_cast<TemplateForm *>(ToolWindows::existing(ToolId::TemplateEditor));
}
void type(TemplateForm *t, const QString &text)
{
    t->TemplateText->setSelStart(t->TemplateText->textLength());
    t->TemplateText->setSelText(text);
}
}

TEST(TemplateEditor, SavesRtfIntoTemplatesAndTextBesideItsFileAndNothingOutside)
{
    LoadedEditor e;
    TemplateForm *t = openEditor();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->Text1->text(), "untitled.rtf");
    EXPECT_FALSE(t->Command2->isEnabled()); // no default template
    EXPECT_EQ(t->IsTemplateChanged, 0);

    type(t, "BTN S1 /P a");
    EXPECT_EQ(t->IsTemplateChanged, 1);
    t->Text1->setText("first.rtf");
    // Index 1 of Command1 saves; index 0, used further down, opens the file the scripted dialog
    // answers with.
    t->Command1_Click(1);
    const QString saved = e.folder.file("Templates/first.rtf");
    ASSERT_TRUE(QFileInfo(saved).isFile()); // the folder made at the first save
    EXPECT_TRUE(readBytes(saved).startsWith("{\\rtf"));
    EXPECT_EQ(t->IsTemplateChanged, 0);
    // Status bar panel 1 reports the full saved path.
    EXPECT_EQ(Mum::instance()->StatusBar->panelText(1), saved + " was saved successfully");
    // Listed for the Composer's templates tab.
    EXPECT_EQ(Templates::listFolder(e.folder.file("Templates")), QStringList{"first.rtf"});

    // A plain text file opened from elsewhere is saved back beside itself, as text.
    const QString pad = e.folder.file("pad.f22");
    writeBytes(pad, "BTN S2\r\n");
    // The queued answer stands in for the open dialog, so Command1_Click(0) loads pad without a
    // real window.
    e.dialogs.answer(pad);
    t->Command1_Click(0);
    EXPECT_EQ(t->Text1->text(), "pad.f22");
    type(t, "x");
    t->Command1_Click(1);
    // The text file keeps its CRLF bytes and gains the typed "x" with no RTF wrapping.
    EXPECT_EQ(readBytes(pad), "BTN S2\r\nx");

    // Refused names write nothing anywhere and leave the template changed.
    type(t, "y");
    // The dialogs are cleared on each pass, so asked() counts only the one "Ooops!" box that this
    // refused save raises.
    for (const QString bad : {"../x.rtf", "/tmp/zarn-template-x.rtf", "..", "a\nb.rtf"}) {
        e.dialogs.clear();
        t->Text1->setText(bad);
        t->Command1_Click(1);
        EXPECT_EQ(t->IsTemplateChanged, 1) << bad.toStdString();
        ASSERT_EQ(e.dialogs.asked().size(), 1) << bad.toStdString();
        EXPECT_EQ(e.dialogs.asked()[0].title, "Ooops!");
    }
    EXPECT_FALSE(QFileInfo::exists(e.folder.file("x.rtf")));
    EXPECT_FALSE(QFileInfo::exists("/tmp/zarn-template-x.rtf"));

    // A link planted under a template's name is replaced, not written through.
    const QString outside = e.folder.file("outside.txt");
    writeBytes(outside, "keep me");
    // Plants a symbolic link in Templates that points at outside.txt, under the name the next save
    // uses.
    QFile::link(outside, e.folder.file("Templates/linked.rtf"));
    t->Text1->setText("linked.rtf");
    t->Command1_Click(1);
    EXPECT_EQ(readBytes(outside), "keep me");
    EXPECT_FALSE(QFileInfo(e.folder.file("Templates/linked.rtf")).isSymLink());
    // Clears the changed flag before unloading so no save question is asked while the window
    // closes.
    t->IsTemplateChanged = 0;
    ToolWindows::unload(ToolId::TemplateEditor);
}

// A failed save leaves TextFilePath empty both in memory and in the ini, and Command2 stays
// disabled. Once the save works, the path is stored in both places, and reopening the editor loads
// that template.
TEST(TemplateEditor, SetAsDefaultFollowsOnlyASaveThatWorkedAndTheDefaultOpensNextTime)
{
    LoadedEditor e;
    TemplateForm *t = openEditor();
    type(t, "RNG 1");
    // The Templates folder cannot be made: a plain file stands there.
    writeBytes(e.folder.file("Templates"), "in the way");
    t->Text1->setText("mine.rtf");
    t->mnuFileSetAsDefault_Click();
    EXPECT_EQ(app().options.TextFilePath, QString());
    EXPECT_EQ(ProfileFile(e.folder.iniPath()).readString("Apps", "TextFilePath", "<none>"), "<none>");
    EXPECT_FALSE(t->Command2->isEnabled());

    QFile::remove(e.folder.file("Templates"));
    t->mnuFileSetAsDefault_Click();
    const QString saved = e.folder.file("Templates/mine.rtf");
    EXPECT_EQ(app().options.TextFilePath, saved);
    EXPECT_EQ(ProfileFile(e.folder.iniPath()).readString("Apps", "TextFilePath"), saved);
    EXPECT_TRUE(t->Command2->isEnabled());
    ToolWindows::unload(ToolId::TemplateEditor);

    // After unloading, a fresh open loads the default template: the name box shows its file name,
    // the text comes back, and the template is not marked changed.
    t = openEditor();
    EXPECT_EQ(t->Text1->text(), "mine.rtf");
    EXPECT_EQ(t->TemplateText->Text(), "RNG 1");
    EXPECT_EQ(t->IsTemplateChanged, 0);
    ToolWindows::unload(ToolId::TemplateEditor);
}

TEST(TemplateEditor, CancelInTheCloseQuestionKeepsTheProgramRunning)
{
    LoadedEditor e;
    TemplateForm *t = openEditor();
    type(t, "x");
    e.dialogs.answer(MsgResult::Cancel);
    QCloseEvent close;
    // sendEvent delivers the close event synchronously, so isAccepted can be read right after it.
    QApplication::sendEvent(Mum::instance(), &close);
    EXPECT_FALSE(close.isAccepted());
    ASSERT_FALSE(e.dialogs.messages().isEmpty());
    EXPECT_EQ(e.dialogs.messages().last(),
              "untitled.rtf has changed and isn't saved. Do you want to save it before exiting?");
    EXPECT_NE(ToolWindows::existing(ToolId::TemplateEditor), nullptr);
    t->IsTemplateChanged = 0;
    ToolWindows::unload(ToolId::TemplateEditor);
}

TEST(TemplateEditor, SwatchesColourTheSelectionAndTheKeywordColouringStartsFromBlack)
{
    LoadedEditor e;
    TemplateForm *t = openEditor();
    type(t, "BTN S1 /P a");
    // Selects offset 8 for 3 characters, "P a", which the swatch then colours.
    t->TemplateText->setSelection(8, 3);
    t->ColourLabel_Click(4); // miscellaneous
    EXPECT_EQ(colours(t->TemplateText), "........MMM");
    // Keyword colouring starts again from black, so the swatch's MMM run no longer appears in the
    // last three letters.
    t->ColourTemplateText();
    EXPECT_EQ(colours(t->TemplateText).left(6), "BBBBBB");
    EXPECT_EQ(colours(t->TemplateText).right(3), "/.."); // the hand colour went first
    t->mnuTextToBlack_Click();
    EXPECT_EQ(colours(t->TemplateText), "...........");

    // A hostile RTF file opens without harm.
    const QString hostile = e.folder.file("hostile.rtf");
    writeBytes(hostile, "{\\rtf1" + QByteArray(5000, '{') + "{\\object{\\pict deadbeef}}text\\'9");
    // Answers are used in order: No to the save question that the changed template raises, then
    // the file to open.
    e.dialogs.answer(MsgResult::No);
    e.dialogs.answer(hostile);
    t->Command1_Click(0);
    EXPECT_EQ(t->Text1->text(), "hostile.rtf");
    t->IsTemplateChanged = 0;
    ToolWindows::unload(ToolId::TemplateEditor);
}

TEST(TemplateEditor, AnOpenedTemplateKeepsItsTextAndColoursInTheEditorFont)
{
    LoadedEditor e;
    app().colours.TextFontName = "Courier New";
    app().colours.TextFontSize = 12;
    // A bold value of -1 is treated as bold, as the check on every run below shows.
    app().colours.TextFontBold = -1;
    TemplateForm *t = openEditor();
    ASSERT_NE(t, nullptr);
    const QString path = e.folder.file("coloured.rtf");
    writeBytes(path, "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}{\\f1 Times;}}"
                     "{\\colortbl ;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}"
                     "\\f0\\fs20\\cf1 BTN\\cf0  S1 \\f1\\fs28\\b\\cf2 /P\\b0\\par\\cf1 DLY\\'e9\\par}");
    e.dialogs.answer(path);
    t->mnuFileOpen->trigger();
    EXPECT_EQ(t->Text1->text(), "coloured.rtf");
    EXPECT_EQ(t->IsTemplateChanged, 0);
    // \par becomes CRLF and \'e9 becomes é, while the font, size and bold control words leave no
    // text.
    EXPECT_EQ(t->TemplateText->Text(), QString::fromUtf16(u"BTN S1 /P\r\nDLY\u00e9"));
    const struct {
        qsizetype at;
        QRgb colour;
    } colours[] = {{0, 0xFFFF0000}, {3, 0xFF000000}, {7, 0xFF0000FF}, {11, 0xFFFF0000}, {14, 0xFFFF0000}};
    const StyledText shown = t->TemplateText->styledText();
    for (const auto &c : colours)
        EXPECT_EQ(shown.formatAt(c.at).colour, c.colour) << c.at;
    // Every run takes the editor font whatever the file's font table says; 12 points are 24
    // half-points.
    for (const StyledRun &r : shown.runs()) {
        EXPECT_EQ(r.format.fontName, "Courier New") << r.start;
        EXPECT_EQ(r.format.halfPoints, 24) << r.start;
        EXPECT_TRUE(r.format.bold) << r.start;
    }
    ToolWindows::unload(ToolId::TemplateEditor);
}
