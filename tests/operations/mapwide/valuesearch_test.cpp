// The value search: where a scan starts, what it finds, and that it never wraps.
#include <gtest/gtest.h>

#include "operations/mapwide/mapwidefixtures.h"
#include "operations/mapwide/valuesearch.h"

using namespace mapwidetest;

TEST(ValueSearch, StartRulesAndHits)
{
    // Three tiles across, two down: terrain 4 in tiles 1 (twice) and 5, 6 only in tile 0.
    MapClass map = MapOf({ "000040000000", "000000040000", "000000000000", "600000000000", "000000000000",
        "000000000000", "000000000000", "000000000004" });
    struct Case {
        std::int32_t value;
        int start;
        int found;
    };
    for (const Case& c : { Case { 4, 0, 1 }, Case { 4, -7, 1 }, Case { 4, 1, 1 }, Case { 4, 2, 5 }, Case { 4, 5, 5 },
             Case { 4, 6, 1 }, Case { 4, 99, 1 }, Case { 6, 1, -1 }, Case { 6, 0, 0 }, Case { 7, 0, -1 } })
        EXPECT_EQ(FindTileWithTerrain(map, c.value, c.start), c.found) << c.value << " from " << c.start;
}

TEST(ValueSearch, ElevationsOfVE2MapsOnlyTheFirst)
{
    for (int type : { kMapTypeVE2, kMapTypeVH3 }) {
        MapClass map = MapOf({ "00000000", "00000000", "00000000", "00000000" }, type);
        map.MapData.Data[0].Elevations[9] = 300;
        map.MapData.Data[1].Elevations[0] = -20;
        EXPECT_EQ(FindTileWithElevation(map, 300, 0), type == kMapTypeVE2 ? -1 : 0) << type;
        EXPECT_EQ(FindTileWithElevation(map, -20, 0), 1) << type;
    }
    MapClass empty;
    EXPECT_EQ(FindTileWithTerrain(empty, 0, 0), -1);
}
