/*
 * Checks a table of visibility bits that holds four layers for every ordered pair of viewer and
 * target mega-tiles, a mega-tile being three map tiles wide and high. Each viewer has four
 * consecutive rows, one per layer, with one bit per target, the lowest bit first. The tests go
 * from shape and alignment to single flags, then to whole rows and whole layers. Build has to come
 * first, since a table without it has no tiles and reads false. Bits past the last target of a row
 * stay clear throughout, and several tests look for that.
 */
#include <gtest/gtest.h>

#include "model/losdataclass.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

// Uses EXPECT because ASSERT cannot be used in a function that returns a value; after a failed
// build the test goes on with the table as it is.
LosDataClass Built(int xTiles, int yTiles)
{
    LosDataClass table;
    EXPECT_EQ(table.Build(xTiles, yTiles), LosDataClass::BuildResult::Built) << xTiles << " x " << yTiles;
    return table;
}

// An empty span counts as all zero, which the shapes without mega-tiles rely on.
bool AllZero(std::span<const std::uint8_t> bytes)
{
    for (std::uint8_t byte : bytes)
        if (byte != 0)
            return false;
    return true;
}

} // namespace

TEST(LosDataClass, ShapeFollowsTheMapSizeInTiles)
{
    // Sides are divided by 3 and truncated, and a row is rounded up to whole bytes. For 100 x 80
    // that is 33 x 26 = 858 mega-tiles, and 858 / 8 = 107.25 gives 108 bytes. A negative side
    // counts as 0.
    struct Case {
        int xTiles, yTiles, megaX, megaY, count, rowBytes;
    };
    for (auto c : { Case { 10, 7, 3, 2, 6, 1 }, { 2, 10, 0, 3, 0, 0 }, { 10, 2, 3, 0, 0, 0 }, { 3, 3, 1, 1, 1, 1 },
             { 5, 5, 1, 1, 1, 1 }, { 24, 24, 8, 8, 64, 8 }, { 100, 80, 33, 26, 858, 108 }, { -3, 9, 0, 3, 0, 0 },
             { 600, 400, 200, 133, 26600, 3325 } }) {
        const LosDataClass table = Built(c.xTiles, c.yTiles);
        EXPECT_EQ(table.MegaTilesX(), c.megaX) << c.xTiles << " x " << c.yTiles;
        EXPECT_EQ(table.MegaTilesY(), c.megaY) << c.xTiles << " x " << c.yTiles;
        EXPECT_EQ(table.MegaTilesCount(), c.count) << c.xTiles << " x " << c.yTiles;
        EXPECT_EQ(table.RowBytes(), c.rowBytes) << c.xTiles << " x " << c.yTiles;
        // The product has to be 64 bits wide: 65,536 mega-tiles would need 4 * 65536 * 8192 = 2^31
        // bytes, one more than a 32-bit int holds.
        EXPECT_EQ(table.ByteCount(), 4LL * c.count * c.rowBytes);
        EXPECT_EQ(std::int64_t(table.Bits().size()), table.ByteCount());
        EXPECT_TRUE(AllZero(table.Bits())) << "a new table sees nothing";
    }
}

TEST(LosDataClass, NewTableIsEmptyAndTilesAreNumbered)
{
    const LosDataClass empty;
    EXPECT_EQ(empty.MegaTilesX(), 0);
    EXPECT_EQ(empty.MegaTilesY(), 0);
    EXPECT_EQ(empty.MegaTilesCount(), 0);
    EXPECT_TRUE(empty.Bits().empty());
    // Even pair (0, 0) lies outside an empty table, so reading it has to give false without
    // touching memory.
    EXPECT_FALSE(empty.Flag(0, 0, SoldierViewingSoldier));

    const LosDataClass table = Built(9, 12); // 3 × 4 mega-tiles
    for (int n = 0; n < table.MegaTilesCount(); ++n) {
        EXPECT_EQ(table.MegaTile(n).LOSTileNumber, n);
        EXPECT_EQ(table.MegaTile(n).BaseElevation, 0);
    }
    // Numbers run along the rows: with 3 columns, tile 7 is in column 7 % 3 = 1 and row 7 / 3 = 2.
    EXPECT_EQ(table.MegaTileColumn(7), 1);
    EXPECT_EQ(table.MegaTileRow(7), 2);
}

// The file's bits start on a page of the system's cache; the table's start on one too, so that reading
// the file into it copies line for line. Fresh tables, large or small, read as not visible throughout.
TEST(LosDataClass, BitsStartOnAPageAndStartFalse)
{
    // Sizes from 1 mega-tile with 4 bytes up to 40,000 mega-tiles with 4 * 40000 * 5000 =
    // 800,000,000 bytes, all of which the count below reads.
    for (const int tiles : { 3, 99, 600 }) {
        const LosDataClass table = Built(tiles, tiles);
        const std::span<const std::uint8_t> bits = table.Bits();
        ASSERT_FALSE(bits.empty()) << tiles;
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(bits.data()) % 4096, 0u) << tiles;
        EXPECT_EQ(std::count(bits.begin(), bits.end(), std::uint8_t(0)), std::ptrdiff_t(bits.size())) << tiles;
    }
}

// Every flag lands on the one bit the file format gives it, whatever the plane and byte: the table
// is compared against a buffer built from the format's own rule.
TEST(LosDataClass, FlagsLandOnTheirFileBits)
{
    LosDataClass table = Built(100, 80); // 858 mega-tiles, rows of 108 bytes
    const std::int64_t rowBytes = 108;
    std::vector<std::uint8_t> expected(static_cast<std::size_t>(table.ByteCount()), 0);

    struct Pair {
        int viewer, target, view;
    };
    // The pairs take both sides of a byte boundary (targets 7 and 8), the first and last
    // mega-tiles, and one pair in two layers.
    const std::vector<Pair> pairs = { { 0, 0, 0 }, { 0, 7, 0 }, { 0, 8, 1 }, { 1, 0, 3 }, { 857, 857, 3 },
        { 857, 856, 2 }, { 856, 855, 1 }, { 429, 429, 2 }, { 3, 857, 0 }, { 3, 857, 1 } };
    for (auto [viewer, target, view] : pairs) {
        table.SetFlag(viewer, target, view, true);
        // For (857, 857, 3) this is byte 3431 * 108 + 107 = 370655, the last of the 370656 bytes,
        // and bit 857 % 8 = 1.
        expected[static_cast<std::size_t>((4 * viewer + view) * rowBytes + target / 8)]
            |= std::uint8_t(1u << (target % 8));
    }
    // Comparing every byte also catches a flag that was written to a second, wrong place.
    ASSERT_TRUE(std::equal(expected.begin(), expected.end(), table.Bits().begin()));
    for (auto [viewer, target, view] : pairs)
        EXPECT_TRUE(table.Flag(viewer, target, view)) << viewer << " " << target << " " << view;
    EXPECT_FALSE(table.Flag(857, 857, 0)) << "layers are apart";
    EXPECT_FALSE(table.Flag(0, 1, 0)) << "bits of one byte are apart";

    for (auto [viewer, target, view] : pairs)
        table.SetFlag(viewer, target, view, false);
    EXPECT_TRUE(AllZero(table.Bits()));
}

TEST(LosDataClass, PairsOutsideTheTableReadFalseAndAreNotWritten)
{
    LosDataClass table = Built(9, 3); // 3 mega-tiles, one byte per row
    struct Pair {
        int viewer, target, view;
    };
    // Several of these would hit real memory if only the byte offset were checked: target 3 is an
    // unused bit of the same byte, target 8 the next layer's row, and layer 4 the next viewer's
    // first row. Viewer 65536 would turn into 0 if it were cut to 16 bits.
    for (auto [viewer, target, view] : { Pair { -1, 0, 0 }, { 0, -1, 0 }, { 3, 0, 0 }, { 0, 3, 0 }, { 0, 8, 0 },
             { 0, 0, 4 }, { 0, 0, -1 }, { 65536, 0, 0 } }) {
        table.SetFlag(viewer, target, view, true);
        EXPECT_FALSE(table.Flag(viewer, target, view)) << viewer << " " << target << " " << view;
    }
    EXPECT_TRUE(AllZero(table.Bits())) << "nothing written, the unused high bits included";
    EXPECT_TRUE(table.Row(3, 0).empty());
    EXPECT_TRUE(table.Row(0, 4).empty());
}

TEST(LosDataClass, VisionCarriesTheFourLayersInOrder)
{
    LosDataClass table = Built(6, 3);
    // The values stand in layer order: soldier to soldier, soldier to vehicle, vehicle to soldier,
    // vehicle to vehicle.
    table.SetVision(1, 0, { true, false, true, false });
    EXPECT_TRUE(table.Flag(1, 0, SoldierViewingSoldier));
    EXPECT_FALSE(table.Flag(1, 0, SoldierViewingVehicle));
    EXPECT_TRUE(table.Flag(1, 0, VehicleViewingSoldier));
    EXPECT_FALSE(table.Flag(1, 0, VehicleViewingVehicle));
    EXPECT_EQ(table.Vision(1, 0), (LOSVisionClass { true, false, true, false }));
    EXPECT_EQ(table.Vision(0, 1), LOSVisionClass {}) << "the matrix need not be symmetric";
}

TEST(LosDataClass, InitViewsClearsTheFirstTargetsOfOneViewer)
{
    LosDataClass table = Built(30, 3); // 10 mega-tiles: rows of two bytes, the second partly used
    // Two neighbouring viewers are filled so that clearing one shows whether the other is touched.
    for (int viewer : { 1, 2 })
        for (int target = 0; target < 10; ++target)
            table.SetVision(viewer, target, { true, true, true, true });

    table.InitViews(1, 0);
    EXPECT_EQ(table.Vision(1, 0), (LOSVisionClass { true, true, true, true })) << "a count of 0 does nothing";

    // Clears only bits 0 to 2 of the first byte in each of the four layers; bits 3 to 7 have to
    // survive.
    table.InitViews(1, 3);
    for (int target = 0; target < 10; ++target)
        for (int view = 0; view < 4; ++view)
            EXPECT_EQ(table.Flag(1, target, view), target >= 3) << target << " " << view;
    EXPECT_EQ(table.Vision(2, 0), (LOSVisionClass { true, true, true, true })) << "other viewers keep theirs";

    table.InitViews(2, 9); // across the byte boundary
    EXPECT_EQ(table.Vision(2, 8), LOSVisionClass {});
    EXPECT_EQ(table.Vision(2, 9), (LOSVisionClass { true, true, true, true }));
    // A count past the ten targets clears the rest of the row and is no error.
    table.InitViews(2, 1000);
    EXPECT_EQ(table.Vision(2, 9), LOSVisionClass {});
}

TEST(LosDataClass, RefusedBuildKeepsTheOldTable)
{
    LosDataClass table = Built(9, 9);
    // A flag is set so that the test sees the old contents survive a refusal, not just the old
    // size.
    table.SetFlag(4, 4, 2, true);
    // 65,537 mega-tiles in one row: one more than the table can hold.
    EXPECT_EQ(table.Build(3 * 65537, 3), LosDataClass::BuildResult::TooManyMegaTiles);
    EXPECT_EQ(table.MegaTilesCount(), 9);
    EXPECT_TRUE(table.Flag(4, 4, 2));
    // Sides whose product overflows 32 bits are refused, not wrapped.
    EXPECT_EQ(table.Build(3 * 70000, 3 * 70000), LosDataClass::BuildResult::TooManyMegaTiles);
}

TEST(LosDataClass, MovedFromTableIsEmpty)
{
    LosDataClass table = Built(6, 6);
    table.SetFlag(3, 2, 1, true);
    // Moving hands over the bits and has to reset the source's size too, or its Flag would look up
    // bits it no longer owns.
    LosDataClass taken = std::move(table);
    EXPECT_TRUE(taken.Flag(3, 2, 1));
    EXPECT_EQ(table.MegaTilesCount(), 0); // NOLINT(bugprone-use-after-move): the empty state is promised
    EXPECT_TRUE(table.Bits().empty());
    EXPECT_FALSE(table.Flag(3, 2, 1));
}

namespace {

// Every flag of a table from a rule, so that layer operations can be checked against it.
template <typename Rule> void FillFlags(LosDataClass& table, Rule rule)
{
    for (int viewer = 0; viewer < table.MegaTilesCount(); ++viewer)
        for (int target = 0; target < table.MegaTilesCount(); ++target)
            for (int view = 0; view < 4; ++view)
                table.SetFlag(viewer, target, view, rule(viewer, target, view));
}

// The rule can be worked out again after the table has changed, so no copy of the old flags is
// needed. As 3 * target never alters the remainder, a row is wholly on or wholly off: viewer 0 is
// on in layers 0 and 3, viewer 1 in layer 1 alone (7 + 5 = 12).
bool Pattern(int viewer, int target, int view)
{
    return (viewer * 7 + target * 3 + view * 5) % 3 == 0;
}

// The bits of every row past its last target.
bool PadBitsClear(const LosDataClass& table)
{
    // The number of bits used in a row's last byte. At 0 there is no padding, and leaving early
    // also keeps back() from being called on the empty rows of an empty table.
    const int rest = table.MegaTilesCount() % 8;
    if (rest == 0)
        return true;
    for (int viewer = 0; viewer < table.MegaTilesCount(); ++viewer)
        for (int view = 0; view < 4; ++view)
            if (table.Row(viewer, view).back() >> rest)
                return false;
    return true;
}

} // namespace

// A whole layer set on or off touches that layer alone, the pairs of a tile with itself included, and
// never the bits past the last target.
TEST(LosDataClass, InitLayerSetsOneLayerOfEveryPair)
{
    LosDataClass table = Built(33, 9); // 11 × 3 mega-tiles: 33 targets, five bytes a row, one bit in the last
    FillFlags(table, Pattern);
    for (int view = 0; view < 4; ++view) {
        // Off comes last, so a finished layer stays off. That is why the check below expects false
        // for every layer before the current one and the untouched pattern for those after it.
        for (bool visible : { true, false }) {
            table.InitLayer(view, visible);
            for (int viewer = 0; viewer < 33; ++viewer)
                for (int target = 0; target < 33; ++target)
                    for (int other = 0; other < 4; ++other)
                        ASSERT_EQ(table.Flag(viewer, target, other),
                            other == view ? visible : (other < view ? false : Pattern(viewer, target, other)))
                            << view << " " << visible << " " << viewer << " " << target << " " << other;
            EXPECT_TRUE(PadBitsClear(table));
        }
    }
    for (int n = 0; n < 33; ++n)
        EXPECT_EQ(table.MegaTile(n).LOSTileNumber, n) << "the tile values stay";
}

// Each named operation writes its layer: the four set operations and the twelve copies.
TEST(LosDataClass, NamedLayerOperationsWriteTheirLayers)
{
    using Copy = void (LosDataClass::*)();
    struct Case {
        Copy copy;
        int from, to;
    };
    const Case copies[] = { { &LosDataClass::CopySVStoSVV, 0, 1 }, { &LosDataClass::CopySVStoVVS, 0, 2 },
        { &LosDataClass::CopySVStoVVV, 0, 3 }, { &LosDataClass::CopySVVtoSVS, 1, 0 },
        { &LosDataClass::CopySVVtoVVS, 1, 2 }, { &LosDataClass::CopySVVtoVVV, 1, 3 },
        { &LosDataClass::CopyVVStoSVS, 2, 0 }, { &LosDataClass::CopyVVStoSVV, 2, 1 },
        { &LosDataClass::CopyVVStoVVV, 2, 3 }, { &LosDataClass::CopyVVVtoSVS, 3, 0 },
        { &LosDataClass::CopyVVVtoSVV, 3, 1 }, { &LosDataClass::CopyVVVtoVVS, 3, 2 } };
    for (const Case& c : copies) {
        // A new table for each copy keeps one copy's result from feeding the next. Rows have three
        // bytes, with four bits used in the last.
        LosDataClass table = Built(30, 6); // 20 mega-tiles
        FillFlags(table, Pattern);
        (table.*c.copy)();
        // Only the destination layer changes, and it has to equal the pattern of the source layer.
        for (int viewer = 0; viewer < 20; ++viewer)
            for (int target = 0; target < 20; ++target)
                for (int view = 0; view < 4; ++view)
                    ASSERT_EQ(table.Flag(viewer, target, view), Pattern(viewer, target, view == c.to ? c.from : view))
                        << c.from << "->" << c.to << " " << viewer << " " << target << " " << view;
        EXPECT_TRUE(PadBitsClear(table));
    }

    using Init = void (LosDataClass::*)(bool);
    const Init inits[] = { &LosDataClass::InitSoldierViewingSoldier, &LosDataClass::InitSoldierViewingVehicle,
        &LosDataClass::InitVehicleViewingSoldier, &LosDataClass::InitVehicleViewingVehicle };
    for (int layer = 0; layer < 4; ++layer) {
        LosDataClass table = Built(30, 6);
        (table.*inits[layer])(true);
        // Pair (19, 19) is the last one, in the partly used final byte of its row, so a fill that
        // stopped at whole bytes would miss it.
        for (int view = 0; view < 4; ++view)
            EXPECT_EQ(table.Flag(19, 19, view), view == layer) << layer;
    }
}

TEST(LosDataClass, LayerOperationsOnAnEmptyTableOrBadLayersChangeNothing)
{
    LosDataClass empty;
    empty.InitLayer(0, true);
    empty.CopyLayer(0, 3);
    EXPECT_TRUE(empty.Bits().empty());

    LosDataClass table = Built(12, 12);
    FillFlags(table, Pattern);
    // Layers outside 0 to 3, and a copy of a layer onto itself, have to leave all flags as they
    // were.
    table.InitLayer(4, true);
    table.InitLayer(-1, false);
    table.CopyLayer(2, 2);
    table.CopyLayer(0, 4);
    table.CopyLayer(-1, 0);
    for (int viewer = 0; viewer < 16; ++viewer)
        for (int target = 0; target < 16; ++target)
            for (int view = 0; view < 4; ++view)
                ASSERT_EQ(table.Flag(viewer, target, view), Pattern(viewer, target, view));

    // a copy there and back leaves the destination equal to the source
    table.CopySVVtoVVS();
    // Layer 2 already holds layer 1's flags, so copying them back leaves both with layer 1's
    // original pattern.
    table.CopyVVStoSVV();
    for (int viewer = 0; viewer < 16; ++viewer)
        for (int target = 0; target < 16; ++target) {
            EXPECT_EQ(table.Flag(viewer, target, 1), Pattern(viewer, target, 1));
            EXPECT_EQ(table.Flag(viewer, target, 2), Pattern(viewer, target, 1));
        }
}
