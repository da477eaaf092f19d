// Settings values far outside what a window can show must not break the Editor's layout.
#include "editor/Editor.h"

#include "TestSupport.h"
#include "frame/Mum.h"
#include "platform/widgets/RichTextBox.h"
#include "app/AppState.h"

#include <QGroupBox>
#include <QTabBar>
#include <gtest/gtest.h>

#include <limits>

TEST(EditorLayoutLimits, AMacroFrameWidthBeyondTheWindowIsClampedToIt)
{
    TempProgramFolder folder;
    app().paths.IniFilePath = folder.iniPath();
    // These are the extremes of int, a negative width, and a width far beyond the 785-pixel
    // window.
    for (const int stored : {std::numeric_limits<int>::max(), std::numeric_limits<int>::min(), -1, 5000}) {
        SCOPED_TRACE(stored);
        // The value is stored before the Editor of this pass is built.
        app().options.MacroFrameWidth = stored;
        {
            Editor ed;
            ed.resize(785, 400);
            ed.show();
            // The same Editor is laid out untiled first and then tiled.
            for (const bool tiled : {false, true}) {
                if (tiled)
                    ed.mnuViewTileVertically_Click();
                ed.Form_Resize();
                const QRect window(0, 0, 785, 400);
                // A frame that has collapsed to zero width passes wherever it sits.
                EXPECT_TRUE(window.contains(ed.FrameMacros->geometry()) || ed.FrameMacros->width() == 0)
                    << ed.FrameMacros->width();
                for (RichTextBox *box : {ed.JoystickText, ed.MacroText}) {
                    EXPECT_GE(box->x(), 0);
                    EXPECT_LE(box->x(), 785 + 3); // the boxes' own offset from the tab strip
                    EXPECT_LE(box->width(), 785);
                }
                EXPECT_GE(ed.TabStrip1->x(), 0);
                EXPECT_LE(ed.TabStrip1->x(), 785);
            }
        }
        // The Mum instance left by this pass is deleted, so the next pass starts without one.
        delete Mum::existingInstance();
    }
    resetApp();
}
