#include <gtest/gtest.h>

#include "editor/paint/roofviewindex.h"
#include "model/mapclass.h"

namespace {

RoofCoordinatesClass* Add(MapClass& map, int left, int top, int width, int height)
{
    map.AddRoof();
    RoofCoordinatesClass* roof = map.RoofPointer;
    roof->Left = left;
    roof->Top = top;
    roof->Width = width;
    roof->Height = height;
    return roof;
}

} // namespace

TEST(RoofViewIndex, FindsTheRoofsNearTheAreaInListOrderAndFollowsTheListsChanges)
{
    MapClass map; // 6,000 x 6,000 pixels
    MapInitSettings settings;
    ASSERT_TRUE(map.MapInit(kMapTypeVH3, 150, 150, settings));
    map.SetScale(5);
    RoofCoordinatesClass* far = Add(map, 5000, 5000, 10, 10); // 0
    Add(map, 100, 100, 10, 10); // 1
    Add(map, -2000000000, 0, 2100000000, 10); // 2: over many cells, from far left into the view
    Add(map, 300, 120, -20, 5); // 3: a negative width reaches back to 280
    Add(map, 2000000000, 2000000000, 2000000000, 10); // 4: beyond the Int32 range at its far edge
    RoofViewIndex index;

    auto candidates = [&](std::int64_t left, std::int64_t top, std::int64_t width, std::int64_t height) {
        return index.Candidates(map, left, top, width, height);
    };
    const std::vector<int> view = candidates(0, 0, 400, 300);
    // A superset of the roofs reaching the area; every roof that does is in it, in list order.
    EXPECT_TRUE(std::is_sorted(view.begin(), view.end()));
    for (int roof : { 1, 2, 3 })
        EXPECT_NE(std::find(view.begin(), view.end(), roof), view.end()) << roof;
    EXPECT_EQ(std::find(view.begin(), view.end(), 0), view.end());
    const std::vector<int> corner = candidates(4990, 4990, 5, 5);
    EXPECT_NE(std::find(corner.begin(), corner.end(), 0), corner.end());

    // A roof moved through its pointer is found at its new place once the list says it changed.
    far->Left = 50;
    far->Top = 50;
    map.Roof.Touch();
    const std::vector<int> moved = candidates(0, 0, 400, 300);
    EXPECT_EQ(moved.front(), 0);

    // Fewer roofs counted than the list holds: only the counted ones.
    map.RoofCount = 1;
    EXPECT_EQ(candidates(0, 0, 400, 300), std::vector<int> { 0 });
    map.RoofCount = 0;
    EXPECT_TRUE(candidates(0, 0, 400, 300).empty());
}
