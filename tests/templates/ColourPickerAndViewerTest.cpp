// The text-colour picker on both documents and with the Editor closed; the image viewer with a real
// picture, a missing one and a broken one; the picture chooser's OK rule and the saved path.
#include "editor/EditorInsertSupport.h"

#include "platform/ProfileFile.h"
#include "templates/ColourSelector.h"
#include "templates/ViewImage.h"

#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace insert_test;

// Opens the picker at a given point, then for each case selects characters on a tab and clicks a
// swatch. It then checks the colour of each character, that the file stays Saved, that at most one
// undo step is added, that the main window's Picture1 takes the swatch colour and that the picker
// hides itself.
TEST(ColourSelector, ColoursTheSelectionOfTheCurrentDocumentKeepingItsSavedState)
{
    LoadedEditor e;
    e.setJoystick("BTN S1 /P a");
    e.setMacro("fire = a b");
    ToolWindows::open(ToolId::ColourSelector, {.at = QPoint(10, 20)});
    auto *picker = dynamic_cast<ColourSelector *>(ToolWindows::existing(ToolId::ColourSelector));
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->pos(), QPoint(10, 20));
    EXPECT_EQ(picker->swatchColour(4), Rem);

    struct Case {
        int tab;
        int from, length, button;
        QString colours;
    };
    // The cases run in order on the same text, so each expected string builds on the one before.
    // In "BTN S1 /P a", case two colours "/P" at characters 7 and 8, and case three clicks button
    // 5, turning the first case's BBB back to dots.
    const Case cases[] = {
        {1, 0, 3, 0, "BBB........"},   // "Buttons"
        {1, 7, 2, 1, "BBB....//.."},   // "Slash"
        {1, 0, 3, 5, ".......//.."},   // "Black"
        {2, 0, 4, 4, "CCCC......"},    // "Rem", in the macro file
    };
    for (const Case &c : cases) {
        e.ed->selectTab(c.tab);
        RichTextBox *box = c.tab == 1 ? e.ed->JoystickText : e.ed->MacroText;
        // Counted before the click so the check below allows at most one new undo step.
        const qsizetype undos = (c.tab == 1 ? e.ed->JoystickUndo : e.ed->MacroUndo).count();
        box->setSelection(c.from, c.length);
        // A click hides the picker, as is checked below, so it is opened again before each click.
        ToolWindows::open(ToolId::ColourSelector);
        picker->Command1[size_t(c.button)]->click();
        EXPECT_EQ(colours(box), c.colours) << c.tab << " " << c.button;
        // Colouring is not an edit, so the file's state stays Saved.
        EXPECT_EQ((c.tab == 1 ? app().JoystickFile : app().MacroFile).state, FileState::Saved);
        EXPECT_LE((c.tab == 1 ? e.ed->JoystickUndo : e.ed->MacroUndo).count(), undos + 1);
        EXPECT_EQ(Mum::instance()->Picture1->backColor(), picker->swatchColour(c.button));
        EXPECT_FALSE(picker->isVisible());
    }
    // A scheme changed meanwhile shows at the next opening.
    app().colours.RemStatements = 0x123456;
    ToolWindows::open(ToolId::ColourSelector);
    EXPECT_EQ(picker->swatchColour(4), 0x123456);
    picker->hide();
    ToolWindows::unload(ToolId::ColourSelector);
}

// After Form_Unload the six characters of "BTN S1" stay uncoloured, while the main window's swatch
// still takes the slash colour.
TEST(ColourSelector, WithTheEditorClosedOnlyTheSwatchChanges)
{
    LoadedEditor e;
    e.setJoystick("BTN S1");
    e.ed->JoystickText->setSelection(0, 3);
    e.ed->Form_Unload();
    ToolWindows::open(ToolId::ColourSelector);
    auto *picker = dynamic_cast<ColourSelector *>(ToolWindows::existing(ToolId::ColourSelector));
    picker->Command1[1]->click();
    EXPECT_EQ(Mum::instance()->Picture1->backColor(), Slash);
    EXPECT_EQ(colours(e.ed->JoystickText), "......");
    ToolWindows::unload(ToolId::ColourSelector);
}

namespace {
// Writes an 8 by 6 PNG of one colour into the test folder and returns its path, so pixel (0, 0)
// tells which picture is shown.
QString writePicture(const TempProgramFolder &folder, const QString &name, QColor colour)
{
    QImage image(8, 6, QImage::Format_RGB32);
    image.fill(colour);
    const QString path = folder.file(name);
    image.save(path, "PNG");
    return path;
}

// Opens the viewer through ToolWindows and returns it, or null when that window is no ViewImage.
ViewImage *openViewer()
{
    ToolWindows::open(ToolId::ImageViewer);
    return dynamic_cast<ViewImage *>(ToolWindows::existing(ToolId::ImageViewer));
}
}

TEST(ImageViewer, ShowsThePictureStretchedAndTellsAMissingOrBrokenFile)
{
    LoadedEditor e;
    const QString picture = writePicture(e.folder, "red.png", Qt::red);
    // A path to a file that is never written, so the load at opening finds nothing there.
    app().options.ImageFilePath = e.folder.file("gone.png");
    ViewImage *viewer = openViewer();
    ASSERT_NE(viewer, nullptr);
    EXPECT_TRUE(viewer->Image1->pixmap().isNull());
    EXPECT_TRUE(e.dialogs.asked().isEmpty()); // missing at load: nothing said
    EXPECT_FALSE(Mum::instance()->Toolbar1->isVisibleTo(Mum::instance()));

    // Refresh, unlike the load at opening, reports the missing file, with exactly one message.
    viewer->mnuImageRefresh_Click();
    ASSERT_EQ(e.dialogs.messages().size(), 1);
    EXPECT_EQ(e.dialogs.asked()[0].title, "Image file not found");
    EXPECT_EQ(e.dialogs.messages()[0], e.folder.file("gone.png") +
                                           " does not exist. Select Open from the Image menu to ensure the correct "
                                           "path to the image file.");

    app().options.ImageFilePath = picture;
    viewer->mnuImageRefresh_Click();
    EXPECT_EQ(viewer->Image1->pixmap().toImage().pixelColor(0, 0), QColor(Qt::red));
    // The picture's label follows the viewer's size, so after a resize the two match.
    viewer->resize(300, 200);
    EXPECT_EQ(viewer->Image1->size(), viewer->size());

    // A file that is no picture: told, and the picture shown stays.
    writeBytes(e.folder.file("broken.png"), "not a picture");
    app().options.ImageFilePath = e.folder.file("broken.png");
    e.dialogs.clear();
    // The broken file raises one message and leaves the red picture in place, so the pixmap is not
    // null.
    viewer->mnuImageRefresh_Click();
    EXPECT_EQ(e.dialogs.messages(), QStringList{e.folder.file("broken.png") + " could not be shown as a picture"});
    EXPECT_FALSE(viewer->Image1->pixmap().isNull());
    ToolWindows::unload(ToolId::ImageViewer);
}

TEST(ImageViewer, TheChooserPassesOnlyAPictureAndThePathIsSaved)
{
    LoadedEditor e;
    const QString blue = writePicture(e.folder, "Blue Sky.png", Qt::blue);
    writeBytes(e.folder.file("notes.png"), "text");
    app().options.ImageFilePath = writePicture(e.folder, "red.png", Qt::red);
    ViewImage *viewer = openViewer();

    // OK is disabled until a picture is chosen; a file that is no picture chooses nothing.
    bool okBefore = true, okAfterBroken = true;
    // The script runs while the chooser is modal; Command2 is its OK button, and notes.png holds
    // text, not a picture.
    e.dialogs.answer(ScriptedDialogs::DialogScript([&](QDialog *d) {
        auto *chooser = static_cast<SelectPictureForm *>(d);
        okBefore = chooser->Command2->isEnabled();
        chooser->file1_Click(e.folder.file("notes.png"));
        okAfterBroken = chooser->Command2->isEnabled();
        chooser->file1_Click(blue);
        EXPECT_EQ(chooser->Label1->text(), blue);
        chooser->Command2->click();
        return d->result();
    }));
    viewer->mnuImageLoad_Click();
    EXPECT_FALSE(okBefore);
    EXPECT_FALSE(okAfterBroken);
    // The name is kept exactly as chosen, with its capitals and its blank.
    EXPECT_EQ(app().options.ImageFilePath, blue); // the letter case kept
    // The chosen path is also written to the ini file, under the Apps section.
    EXPECT_EQ(ProfileFile(e.folder.iniPath()).readString("Apps", "ImageFilePath"), blue);
    EXPECT_EQ(viewer->Image1->pixmap().toImage().pixelColor(0, 0), QColor(Qt::blue));

    // Cancel keeps the path and loads it again.
    e.dialogs.answer(ScriptedDialogs::DialogScript([](QDialog *d) {
        // Command1 is Cancel, after which the viewer keeps the earlier path and loads it again.
        static_cast<SelectPictureForm *>(d)->Command1->click();
        return d->result();
    }));
    viewer->mnuImageLoad_Click();
    EXPECT_EQ(app().options.ImageFilePath, blue);
    ToolWindows::unload(ToolId::ImageViewer);
}
