/*
 * Checks with a table of lines that the leading characters 41, 10 and 16 give 2, 3 and 7, and
 * other starts, even a blank before them, give -1.
 */
#include <gtest/gtest.h>

#include "formats/headerindicator.h"

TEST(HeaderIndicator, OnlyTheFirstTwoCharactersCount)
{
    struct Case {
        const char* line;
        int expected;
    };
    for (auto [line, expected] : { Case { "41", 2 }, { "41 anything", 2 }, { "10", 3 }, { "100", 3 }, { "10abc", 3 },
             { "16\t// Version-ID: element size = 16x16pixels", 7 }, { "16", 7 }, { "166", 7 }, { "4", -1 }, { "", -1 },
             { " 41", -1 }, { "12", -1 }, { "1", -1 }, { "\t10", -1 } })
        EXPECT_EQ(DetermineHeaderIndicator(line), expected) << line;
}
