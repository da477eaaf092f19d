/*
 * Checks the fixed user-facing strings: the saved-state tooltips, the undo and redo captions and
 * tooltips with their step counts, the Qt file-dialog filters, and the path proposed for Save As.
 */
#include "documents/DocumentTexts.h"

#include <gtest/gtest.h>

using namespace Documents;

TEST(DocumentTexts, StateTooltipsAndUndoCaptions)
{
    EXPECT_EQ(savedStateTooltip("untitled.m22", FileState::New), "untitled.m22 has no text and isn't saved");
    EXPECT_EQ(savedStateTooltip("a.f22", FileState::Saved), "a.f22 is saved");
    EXPECT_EQ(savedStateTooltip("a.f22", FileState::Changed), "a.f22 has been modified and isn't saved");
    // A count of zero drops the bracketed number, and large counts are shown in full. Captions
    // carry the & mnemonic marker, while tooltips don't.
    EXPECT_EQ(undoCaption(0), "&Undo");
    EXPECT_EQ(undoCaption(3), "&Undo (3)");
    EXPECT_EQ(redoCaption(0), "&Redo");
    EXPECT_EQ(redoCaption(40000), "&Redo (40000)");
    EXPECT_EQ(undoTooltip(2), "Undo (2)");
    EXPECT_EQ(redoTooltip(0), "Redo");
}

TEST(DocumentTexts, FiltersInQtForm)
{
    // Parts are joined with Qt's ";;". The given extension leads, and fixed groups follow that
    // list every known extension in the same order.
    EXPECT_EQ(joystickOpenFilter("b50"),
              "Joystick file (*.b50);;All Joystick file types (*.f22 *.b50 *.adv);;All files (*)");
    EXPECT_EQ(pairOpenFilter("f22", "m22"),
              "Thrustmaster files for your hardware (*.f22 *.m22);;Joystick file for your hardware (*.f22);;"
              "Macro file for your hardware (*.m22);;All Thrustmaster files (*.f22 *.b50 *.adv *.m22 *.m50 *.mdf);;"
              "All files (*)");
    EXPECT_EQ(macroSaveFilter("mdf"), "Macro file (*.mdf);;F22 macro file (*.m22);;F16 macro file (*.m50);;"
                                      "FCS macro file (*.mdf);;All files (*)");
}

TEST(DocumentTexts, SaveAsProposal)
{
    // Only a last path ending in the macro extension in exactly that case gets the joystick
    // extension; "/d/alpha.M22", other extensions and an empty path come back unchanged.
    const struct {
        const char *last, *proposed;
    } cases[] = {
        {"/d/alpha.m22", "/d/alpha.f22"}, {"/d/alpha.M22", "/d/alpha.M22"}, {"/d/alpha.b50", "/d/alpha.b50"},
        {"", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(saveAsProposal(c.last, "m22", "f22"), QString(c.proposed)) << c.last;
    // The default extension is added only when the name has none.
    EXPECT_EQ(withDefaultExtension("/d/alpha", "f22"), "/d/alpha.f22");
    EXPECT_EQ(withDefaultExtension("/d/alpha.txt", "f22"), "/d/alpha.txt");
}
