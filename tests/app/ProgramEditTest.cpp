#include "app/ProgramEdit.h"

#include <gtest/gtest.h>

TEST(ProgramEdit, MarksForItsScopeAndPutsBackWhatItFound)
{
    resetApp();
    {
        ProgramEdit load;
        EXPECT_TRUE(app().IsEditingByProgram);
        {
            ProgramEdit inner;
            EXPECT_TRUE(app().IsEditingByProgram);
        }
        // The inner edit ends inside the outer one: still marked.
        EXPECT_TRUE(app().IsEditingByProgram);
        {
            // A colouring pass ends cleared, whatever its caller had.
            ProgramEdit pass(ProgramEdit::End::Clear);
            EXPECT_TRUE(app().IsEditingByProgram);
        }
        EXPECT_FALSE(app().IsEditingByProgram);
    }
    EXPECT_FALSE(app().IsEditingByProgram);

    ProgramEdit early;
    early.end();
    EXPECT_FALSE(app().IsEditingByProgram);
    app().IsEditingByProgram = true; // set by someone else meanwhile
    early.end();                     // a second end changes nothing
    EXPECT_TRUE(app().IsEditingByProgram);
    resetApp();
}
