#include "editor/Editor.h"

#include "TestSupport.h"
#include "frame/Mum.h"
#include "platform/widgets/RichTextBox.h"
#include "app/AppState.h"

#include <QAction>
#include <gtest/gtest.h>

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
