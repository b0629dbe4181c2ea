#include <gtest/gtest.h>

#include "model/losdataclass.h"
#include "model/loswritestyles.h"

// The layers written for every style and shown layer: the shown one always, the style's pair besides.
TEST(LosWriteStyles, LayersOfEveryStyleAndShownLayer)
{
    // layers added by styles 0 to 5, and by a style outside the menu
    const std::array<bool, 4> added[] = { { false, false, false, false }, { true, true, true, true },
        { true, true, false, false }, { false, false, true, true }, { true, false, true, false },
        { false, true, false, true }, { false, false, false, false } };
    const int styles[] = { 0, 1, 2, 3, 4, 5, 6 };
    for (int s = 0; s < 7; ++s) {
        for (int view = 0; view < 4; ++view) {
            std::array<bool, 4> expected = added[s];
            expected[std::size_t(view)] = true;
            EXPECT_EQ(LOSwriteLayers(styles[s], view), expected) << "style " << styles[s] << " view " << view;
            EXPECT_EQ(LOSwriteSoldierViewingSoldier(styles[s], view), expected[0]);
            EXPECT_EQ(LOSwriteSoldierViewingVehicle(styles[s], view), expected[1]);
            EXPECT_EQ(LOSwriteVehicleViewingSoldier(styles[s], view), expected[2]);
            EXPECT_EQ(LOSwriteVehicleViewingVehicle(styles[s], view), expected[3]);
        }
    }
    EXPECT_EQ(LOSwriteLayers(-1, 2), (std::array<bool, 4> { false, false, true, false }));
}

TEST(LosWriteStyles, ToolsWriteTheChosenLayersOfOnePair)
{
    LosDataClass table;
    ASSERT_EQ(table.Build(6, 6), LosDataClass::BuildResult::Built);

    // style 4 with layer 3 shown: layers 0, 2 and 3
    EXPECT_EQ(WriteLosPair(table, 0, 3, LosEditTool::SetVisible, 4, 3), (std::array<bool, 4> { true, false, true, true }));
    EXPECT_EQ(table.Vision(0, 3), (LOSVisionClass { true, false, true, true }));
    EXPECT_EQ(table.Vision(3, 0), LOSVisionClass {});

    // style 0 with layer 2 shown: that layer alone
    WriteLosPair(table, 0, 3, LosEditTool::SetUnvisible, 0, 2);
    EXPECT_EQ(table.Vision(0, 3), (LOSVisionClass { true, false, false, true }));

    // the invert tool works per layer: visible in layer 0 and not in 1 becomes the other way round
    WriteLosPair(table, 0, 3, LosEditTool::Invert, 1, 0);
    EXPECT_EQ(table.Vision(0, 3), (LOSVisionClass { false, true, true, false }));

    // a pair outside the table is left alone
    WriteLosPair(table, 0, 9, LosEditTool::SetVisible, 1, 0);
    EXPECT_FALSE(table.Flag(0, 9, 0));
}
