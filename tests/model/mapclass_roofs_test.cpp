/*
 * Checks how the map keeps its roofs: adding, finding, deleting and counting them, checking them
 * for errors, and taking over a whole list. The tests work on a map of 400 x 200 pixels and add
 * roofs through a helper that fills in the roof under the cursor. The list owns the roofs, while
 * RoofCount, RoofPointer and the error counters are separate state that has to agree with it.
 */
#include "model/mapclass.h"

#include <gtest/gtest.h>

namespace {

// A map of 10 x 5 tiles at scale 5: 400 x 200 background pixels.
MapClass SmallMap()
{
    MapClass map;
    MapInitSettings settings;
    EXPECT_TRUE(map.MapInit(kMapTypeVH3, 10, 5, settings));
    map.SetScale(5);
    return map;
}

// AddRoof leaves the cursor on the new roof, which is how the helper reaches it. VisibleWidth
// equals Width so that the roof passes the integrity check unless a test spoils it. Tests use the
// returned pointer after adding more roofs, so growing the list must not move them in memory.
RoofCoordinatesClass* AddRoof(MapClass& map, int left, int top, int width, int height)
{
    map.AddRoof();
    RoofCoordinatesClass* roof = map.RoofPointer;
    roof->Left = left;
    roof->Top = top;
    roof->Width = width;
    roof->VisibleWidth = width;
    roof->Height = height;
    return roof;
}

} // namespace

TEST(MapRoofList, AnEmptyListAnswersWithNothing)
{
    MapClass map = SmallMap();
    RoofCoordinatesClass stranger;
    EXPECT_EQ(map.GetRoof(0), nullptr);
    EXPECT_EQ(map.GetRoofIndex(&stranger), -1);
    EXPECT_EQ(map.GetRoofCount(), 0);
    EXPECT_EQ(map.LocateRoof(0, 0), nullptr);
    EXPECT_EQ(map.DeleteRoof(0), nullptr);
    EXPECT_FALSE(map.CheckForAnyRoofError());
    EXPECT_EQ(map.ErrorsFoundVozar2 + map.ErrorsFoundVertexOutside + map.ErrorsFoundRoofOutside, 0);
}

TEST(MapRoofList, AddDeleteAndFindByPosition)
{
    MapClass map = SmallMap();
    RoofCoordinatesClass* r0 = AddRoof(map, 0, 0, 10, 10);
    EXPECT_EQ(map.Roof.First(), r0);
    EXPECT_EQ(map.RoofCount, 1);
    RoofCoordinatesClass* r1 = AddRoof(map, 5, 5, 10, 10);
    RoofCoordinatesClass* r2 = AddRoof(map, 50, 50, 10, 10);
    EXPECT_EQ(map.RoofPointer, r2);
    EXPECT_EQ(map.GetRoofIndex(r2), 2);
    EXPECT_EQ(map.GetRoof(3), nullptr);
    EXPECT_EQ(map.GetRoof(2), r2);

    // Far border included; the earlier roof wins where two overlap.
    EXPECT_EQ(map.LocateRoof(60, 60), r2);
    EXPECT_EQ(map.LocateRoof(7, 7), r0);
    // The duplicate has the values of r1 but its own address, and the index search goes by
    // address.
    const RoofCoordinatesClass copy = r1->Duplicate();
    EXPECT_EQ(map.GetRoofIndex(&copy), -1);

    EXPECT_EQ(map.DeleteRoof(3), nullptr);
    EXPECT_EQ(map.DeleteRoof(-1), nullptr);
    // Ownership passes to the caller, so r1 lives in taken until the next assignment frees it.
    // Roof r2 moves up to index 1.
    std::unique_ptr<RoofCoordinatesClass> taken = map.DeleteRoof(1);
    EXPECT_EQ(taken.get(), r1);
    EXPECT_EQ(map.RoofCount, 2);
    EXPECT_EQ(r0->Successor, r2);
    // The cursor never names a roof that is gone.
    taken = map.DeleteRoof(1);
    EXPECT_EQ(map.RoofPointer, nullptr);
    taken = map.DeleteRoof(0);
    EXPECT_EQ(map.Roof.First(), nullptr);
    EXPECT_EQ(map.RoofCount, 0);
}

TEST(MapRoofList, OutsideTheMapIsJudgedWithoutTheFarEdges)
{
    MapClass map = SmallMap();
    const int w = map.MapPixelWidth();
    const int h = map.MapPixelHeight();
    ASSERT_EQ(w, 400);
    struct Case {
        int left, top, width, height;
        bool outside;
    };
    // A roof is outside once Left reaches the map width or Left + Width is 0 or less, and likewise
    // for the height. From -10, a width of 11 ends at 1 and is inside, while 10 ends at 0 and is
    // outside.
    for (const Case& c : { Case { w, 0, 10, 10, true }, { w - 1, 0, 10, 10, false }, { -10, 0, 11, 10, false },
             { -10, 0, 10, 10, true }, { 0, h, 10, 10, true }, { 0, h - 1, 10, 10, false }, { 0, -5, 10, 5, true },
             { -1, -1, 0, 0, true }, { INT32_MAX, 0, INT32_MAX, 1, true }, { INT32_MIN, 0, INT32_MAX, 1, true } }) {
        RoofCoordinatesClass roof;
        roof.Left = c.left;
        roof.Top = c.top;
        roof.Width = c.width;
        roof.Height = c.height;
        EXPECT_EQ(map.IsRoofOutsideMap(roof), c.outside) << c.left << "," << c.top << " " << c.width << "x" << c.height;
    }
}

TEST(MapRoofList, IntegrityCountersCountRoofsAndKeepTheirValuesUntilTheNextCheck)
{
    MapClass map = SmallMap();
    RoofCoordinatesClass* both = AddRoof(map, 10, 10, 20, 20);
    // One roof carries two kinds of error: visible width 22 against width 20, and two vertices
    // left of its edge at 10. Two bad vertices still add 1, since roofs are counted.
    both->VisibleWidth = 22;
    both->VertexCount = 2;
    both->XVertex = { 5, 6 };
    both->YVertex = { 10, 10 };
    AddRoof(map, 500, 10, 20, 20); // outside
    map.AddRoof(); // an emptied roof counts as outside
    AddRoof(map, 10, 10, 20, 20); // sound
    EXPECT_TRUE(map.CheckForAnyRoofError());
    EXPECT_EQ(map.ErrorsFoundVozar2, 1);
    EXPECT_EQ(map.ErrorsFoundVertexOutside, 1);
    EXPECT_EQ(map.ErrorsFoundRoofOutside, 2);

    EXPECT_EQ(map.DeleteAllRoofsOutsideMap(), 2);
    EXPECT_EQ(map.RoofCount, 2);
    EXPECT_EQ(map.GetRoof(0), both);
    EXPECT_EQ(both->Successor, map.GetRoof(1));
    EXPECT_EQ(map.ErrorsFoundRoofOutside, 2); // until the next check
    both->CompensateGroofError();
    map.CheckRoofsForLogicalIntegrity();
    EXPECT_EQ(map.ErrorsFoundVozar2, 0);
    EXPECT_EQ(map.ErrorsFoundRoofOutside, 0);

    MapClass all = SmallMap();
    AddRoof(all, 1000, 0, 1, 1);
    AddRoof(all, 1000, 0, 1, 1);
    all.DeleteAllRoofsOutsideMap();
    EXPECT_EQ(all.Roof.First(), nullptr);
    EXPECT_EQ(all.RoofCount, 0);
}

TEST(MapRoofList, ReplacingOrAppendingAListSetsTheCountFromIt)
{
    MapClass map = SmallMap();
    AddRoof(map, 0, 0, 1, 1);
    RoofListClass read;
    read.Append(RoofCoordinatesClass {});
    read.Append(RoofCoordinatesClass {});
    // A copy goes in, so read keeps its two roofs for the second call. The successor chain must
    // run across the join of the old roof and the two new ones.
    map.SetRoofs(RoofListClass(read), true);
    EXPECT_EQ(map.RoofCount, 3);
    EXPECT_EQ(map.RoofPointer, nullptr);
    EXPECT_EQ(map.GetRoof(0)->GetRoofSuccessor(2), map.GetRoof(2));
    map.SetRoofs(std::move(read), false);
    EXPECT_EQ(map.RoofCount, 2);
}
