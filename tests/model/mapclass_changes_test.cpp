#include <gtest/gtest.h>

#include "model/mapclass.h"

namespace {

// Each change code sets its own flag and no other; the bridge file is a part of VE2 maps only, and codes
// outside 1 to 9 set nothing.
TEST(MapChangeFlags, EachCodeSetsItsOwnPart)
{
    struct Case {
        int code;
        int mapType;
        bool MapClass::*flag; // nullptr: nothing is set
    };
    const Case cases[] = {
        { 1, kMapTypeVH3, &MapClass::ChangedBGM },
        { 2, kMapTypeVE2, &MapClass::ChangedBridg },
        { 2, kMapTypeVH3, nullptr },
        { 3, kMapTypeVH3, &MapClass::ChangedData },
        { 4, kMapTypeVH3, &MapClass::ChangedLos },
        { 5, kMapTypeVH3, &MapClass::ChangedMMM },
        { 6, kMapTypeVH3, &MapClass::ChangedOVM },
        { 7, kMapTypeVH3, &MapClass::ChangedRoof },
        { 8, kMapTypeVH3, &MapClass::ChangedShadow },
        { 9, kMapTypeVH3, &MapClass::ChangedTrunk },
        { 0, kMapTypeVH3, nullptr },
        { 10, kMapTypeVH3, nullptr },
        { -1, kMapTypeVH3, nullptr },
    };
    for (const Case& c : cases) {
        MapClass map;
        map.MapType = c.mapType;
        EXPECT_EQ(map.MarkPartChanged(c.code), c.flag != nullptr) << c.code;
        if (c.flag) {
            EXPECT_TRUE(map.*c.flag) << c.code;
            map.*c.flag = false;
        }
        EXPECT_FALSE(map.AnyChangeFlagSet()) << c.code;
    }

    // the nine flags taken and given back together
    MapClass map;
    map.ChangedOVM = map.ChangedTrunk = true;
    const MapClass::ChangeFlags taken = map.Changes();
    map.ClearChangeFlags();
    map.SetChanges(taken);
    EXPECT_TRUE(map.ChangedOVM && map.ChangedTrunk);
    map.ChangedOVM = map.ChangedTrunk = false;
    EXPECT_FALSE(map.AnyChangeFlagSet());
}

} // namespace
