/*
 * Checks the report of a piece that was not installed: it ends the process while the fatal switch
 * is on, and otherwise writes a line to standard error.
 */
#include <gtest/gtest.h>

#include "platform/missingwiring.h"

TEST(MissingWiring, StopsATestRunAndOnlyReportsInARelease)
{
    ASSERT_TRUE(MissingWiringIsFatal()) << "the test mains make a missing piece fatal";
    EXPECT_DEATH(ReportMissingWiring("the editor host of the tools window"), "the editor host of the tools window");

    // The switch outlives this test, so it is set back below for the tests that follow.
    SetMissingWiringFatal(false);
    testing::internal::CaptureStderr();
    ReportMissingWiring("the dialogs");
    // A name reported before adds no second line.
    ReportMissingWiring("the dialogs");
    ReportMissingWiring("the settings");
    const std::string said = testing::internal::GetCapturedStderr();
    SetMissingWiringFatal(true);
    EXPECT_EQ(said,
        "Not installed by the application before its use: the dialogs\n"
        "Not installed by the application before its use: the settings\n");
}
