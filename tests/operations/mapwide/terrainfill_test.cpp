// The map-wide fill and replacements: which elements each may write, the rate, and the written marks that
// keep a series of replacements from treating its own writes as input.
#include <gtest/gtest.h>

#include "operations/mapwide/mapwidefixtures.h"
#include "operations/mapwide/percentdraw.h"
#include "operations/mapwide/terrainfill.h"

#include <array>
#include <limits>

using namespace mapwidetest;

// Checks the fill, the replacement by value and the replacement by category on small maps spelled
// out as letter pictures, then against plain reference loops on random maps. The first tests pin
// down exact pictures, mark counts and draw counts by hand. The later ones run a reference loop
// and the real operation from equal maps and equally seeded generators, and require equal terrain,
// marks and generator position. The number and order of draws is therefore part of what is tested,
// not just the terrain. In the pictures P is the protected value 5 and U is 77, a value the table
// has no entry for.
TEST(MapFillTerrain, WritesWhatIsNotProtectedIgnoringMarks)
{
    const TerrainElementListClass table = Table();
    MapClass map = MapOf({ "0P1U", "2222", "PPPP", "3333" });
    Mark(map, 0, 0) = true;
    PercentDraw draw(1);
    MapFillTerrain(map, &table, 8, 100, draw);
    EXPECT_EQ(PictureOf(map), (std::vector<std::string> { "8P88", "8888", "PPPP", "8888" }))
        << "a value without an entry is written, a protected one kept";
    EXPECT_TRUE(Mark(map, 0, 0)) << "the fill neither reads nor clears marks";
    EXPECT_EQ(CountMarks(map), 1);
    EXPECT_EQ(draw.Draws(), 0) << "no draw at rate 100";

    // With nothing but protected terrain the fill must leave the map as it was; the last row
    // stands for the whole.
    MapClass walls = MapOf({ "PPPP", "PPPP", "PPPP", "PPPP" });
    MapFillTerrain(walls, &table, 8, 100, draw);
    EXPECT_EQ(PictureOf(walls)[3], "PPPP");

    // A map without tile data must pass through the fill without being given any.
    MapClass empty;
    MapFillTerrain(empty, &table, 8, 100, draw);
    EXPECT_FALSE(empty.MapData.Exists());
}

TEST(MapFillTerrain, Rates)
{
    const TerrainElementListClass table = Table();
    std::mt19937 random(3);
    // The palette leaves out 9, the value filled in below, so an element holding 9 afterwards was
    // certainly written and a plain comparison can count the writes.
    const MapClass start = RandomMap(random, 20, 20, "0123P", 0);
    struct Case {
        std::int32_t percent;
        double low, high; // share of the writable elements written
    };
    // Rates outside 0 to 100 belong here because they act as none and all, yet take a different
    // path from an exact 100. With 6400 elements, about four fifths of them writable, the band of
    // 45 to 55 percent is wide for a rate of 50, and the fixed seeds make the outcome repeatable.
    for (const Case& c : { Case { 0, 0, 0 }, Case { -3, 0, 0 }, Case { 50, 0.45, 0.55 }, Case { 100, 1, 1 },
             Case { 150, 1, 1 } }) {
        MapClass map = start;
        PercentDraw draw(7);
        MapFillTerrain(map, &table, 9, c.percent, draw);
        int writable = 0, written = 0;
        for (std::size_t t = 0; t < map.MapData.Data.size(); ++t)
            for (std::size_t e = 0; e < 16; ++e) {
                const std::int32_t before = start.MapData.Data[t].TerrainElements[e];
                writable += before != 5;
                written += map.MapData.Data[t].TerrainElements[e] == 9;
                // Protected elements must still hold 5 at each rate, including those whose draw
                // succeeded.
                EXPECT_TRUE(before != 5 || map.MapData.Data[t].TerrainElements[e] == 5);
            }
        EXPECT_GE(written, c.low * writable) << c.percent;
        EXPECT_LE(written, c.high * writable) << c.percent;
        // The fill draws before it looks at protection, so protected elements use up draws too: 20
        // x 20 tiles of 16 elements give 6400. Only a rate of exactly 100 skips drawing; 0, -3 and
        // 150 still draw for each element.
        EXPECT_EQ(draw.Draws(), c.percent == 100 ? 0 : 20 * 20 * 16) << "every element draws first: " << c.percent;
    }
}

TEST(MapReplaceTerrain, SeriesInOnePassChangeEachElementOnce)
{
    const TerrainElementListClass table = Table();
    PercentDraw draw(1);
    // 1 and 7 swap; the 1s become 2s and only the former 2s become 3s.
    MapClass swap = MapOf({ "1717", "7171", "0000", "1U11" });
    // The new value comes before the old one in the arguments: this call turns 1 into 7. The next
    // call turns 7 into 1 but passes over the marked 7s just written; without the marks both calls
    // together would leave only 1s.
    MapReplaceTerrain(swap, &table, 7, 1, 100, draw);
    MapReplaceTerrain(swap, &table, 1, 7, 100, draw);
    EXPECT_EQ(PictureOf(swap), (std::vector<std::string> { "7171", "1717", "0000", "7U77" }));
    // Four writes in each of the first two rows and three in the last give 11; the 0s and the U
    // were never an old value and stay unmarked.
    EXPECT_EQ(CountMarks(swap), 11);

    // The order matters here: after the first call the map holds old 2s and marked new ones, and
    // the second may turn only the old ones into 3.
    MapClass series = MapOf({ "1122", "2211", "3300", "0000" });
    MapReplaceTerrain(series, &table, 2, 1, 100, draw);
    MapReplaceTerrain(series, &table, 3, 2, 100, draw);
    EXPECT_EQ(PictureOf(series), (std::vector<std::string> { "2233", "3322", "3300", "0000" }));
    EXPECT_EQ(draw.Draws(), 0);
}

TEST(MapReplaceTerrain, ProtectionMarksAndSameValue)
{
    const TerrainElementListClass table = Table();
    PercentDraw draw(1);
    MapClass map = MapOf({ "PPU1", "1111", "0000", "0000" });
    MapReplaceTerrain(map, &table, 2, 5, 100, draw);
    EXPECT_EQ(PictureOf(map)[0], "PPU1") << "a protected old value: nothing, no mark";
    EXPECT_EQ(CountMarks(map), 0);

    MapReplaceTerrain(map, &table, 2, 77, 100, draw);
    EXPECT_EQ(PictureOf(map)[0], "PP21") << "a value without an entry counts as unprotected";

    // A mark set by hand stands for a write by an earlier replacement.
    Mark(map, 0, 1) = true;
    MapReplaceTerrain(map, &table, 1, 1, 100, draw);
    EXPECT_EQ(PictureOf(map)[1], "1111");
    // The six are the former U, the mark set by hand, the 1 at the end of the first row and the
    // three other 1s of the second row.
    EXPECT_EQ(CountMarks(map), 6) << "the same value: marked, so later replacements leave it alone";
    MapReplaceTerrain(map, &table, 3, 1, 100, draw);
    EXPECT_EQ(PictureOf(map)[1], "1111");
}

TEST(MapReplaceTerrain, Rates)
{
    const TerrainElementListClass table = Table();
    std::mt19937 random(5);
    // Only 0 and 1 occur and no marks are set at the start, so a 4 or a mark found afterwards
    // comes from the call under test.
    const MapClass start = RandomMap(random, 16, 16, "01", 0);
    for (std::int32_t percent : { 0, -1, 50, 100, 150 }) {
        MapClass map = start;
        PercentDraw draw(11);
        MapReplaceTerrain(map, &table, 4, 1, percent, draw);
        int ones = 0, written = 0;
        for (std::size_t t = 0; t < map.MapData.Data.size(); ++t)
            for (std::size_t e = 0; e < 16; ++e) {
                ones += start.MapData.Data[t].TerrainElements[e] == 1;
                const bool w = map.MapData.Data[t].TerrainElements[e] == 4;
                written += w;
                EXPECT_EQ(map.MapData.Data[t].NewlyWritten[e], w) << "only written elements are marked";
            }
        // Unlike the fill, a replacement draws only for elements that hold the old value and are
        // unmarked, so the count is that of the 1s, even at rates of 0, -1 and 150.
        EXPECT_EQ(draw.Draws(), percent == 100 ? 0 : ones) << "one draw per eligible element";
        if (percent <= 0) {
            EXPECT_EQ(written, 0);
        }
        else if (percent >= 100) {
            EXPECT_EQ(written, ones);
        }
        else {
            EXPECT_GT(written, ones * 0.42);
            EXPECT_LT(written, ones * 0.58);
            // The ones that lost their draw are still open to a second call of the pass.
            MapReplaceTerrain(map, &table, 4, 1, 100, draw);
            // An element that loses its draw stays unmarked and keeps its value. The second call
            // at rate 100 therefore picks up exactly the remainder, and the marks of both calls
            // add up to the number of 1s.
            EXPECT_EQ(CountMarks(map), ones);
        }
    }
}

TEST(MapReplaceTerrainByCategory, ReachesOverwriteableMembersOnce)
{
    TerrainElementListClass table = Table();
    table.MarkUsedOrAddAsUnknown(-4, {}); // a "Negative value" entry
    table.MarkUsedOrAddAsUnknown(88, {}); // an "Unknown value" entry
    PercentDraw draw(1);
    MapClass map = MapOf({ "0123", "4P67", "U000", "0000" });
    // The last two 0s of the picture give way to values that have entries only because of the two
    // additions above.
    map.MapData.Data[0].TerrainElements[15] = 88;
    map.MapData.Data[0].TerrainElements[14] = -4;
    MapReplaceTerrainByCategory(map, &table, 1, "grass", 100, draw);
    EXPECT_EQ(PictureOf(map)[0], "1113") << "members, the category's letters in any case";
    // Three members in the first row, three in the third and two left in the last make 8. The 1
    // that was already there counts, since writing the same value still marks it.
    EXPECT_EQ(CountMarks(map), 8);
    MapReplaceTerrainByCategory(map, &table, 1, "Grass", 100, draw);
    EXPECT_EQ(CountMarks(map), 8) << "a member just written is not written again";
    MapReplaceTerrainByCategory(map, &table, 9, "Wall", 100, draw);
    EXPECT_EQ(PictureOf(map)[1], "4P67") << "protected members stay";
    MapReplaceTerrainByCategory(map, &table, 9, "Unknown value", 100, draw);
    EXPECT_EQ(map.MapData.Data[0].TerrainElements[15], 9);
    // U is 77, which was not added to the table. Having no entry is different from having an entry
    // in "Unknown value", as 88 does.
    EXPECT_EQ(PictureOf(map)[2][0], 'U') << "a value without any entry belongs to no category";
    MapReplaceTerrainByCategory(map, &table, 9, "Negative value", 100, draw);
    EXPECT_EQ(map.MapData.Data[0].TerrainElements[14], 9);
    MapReplaceTerrainByCategory(map, &table, 9, "Desert", 100, draw);
    MapReplaceTerrainByCategory(map, &table, 9, "", 100, draw);
    EXPECT_EQ(PictureOf(map)[1], "4P67");

    MapClass unchanged = MapOf({ "0000", "0000", "0000", "0000" });
    // Neither a table without entries nor a null table gives any value a category, so both calls
    // must leave the map alone.
    const TerrainElementListClass emptyTable;
    MapReplaceTerrainByCategory(unchanged, &emptyTable, 9, "Unknown value", 100, draw);
    MapReplaceTerrainByCategory(unchanged, nullptr, 9, "Grass", 100, draw);
    EXPECT_EQ(PictureOf(unchanged)[0], "0000");
    EXPECT_EQ(draw.Draws(), 0);
}

namespace {

// The three operations as their rules read, element by element with one plain draw per candidate.
bool Protected(const TerrainElementListClass& table, std::int32_t value)
{
    // The place is negative for a value without an entry, so it has to be tested before the entry
    // is read; such a value counts as unprotected.
    const int place = table.GetClassNumber(value);
    return place >= 0 && !table.At(place).Overwriteable;
}

void LiteralFill(MapClass& map, const TerrainElementListClass& table, std::int32_t value, std::int32_t percent,
    PercentDraw& draw)
{
    for (ElevationTileClass& tile : map.MapData.Data)
        for (std::int32_t& terrain : tile.TerrainElements) {
            // The draw is taken before protection is tested, so that protected elements advance
            // the generator as well. At rate 50 a draw of 49 writes and one of 50 does not; at
            // exactly 100 the left side settles it and no draw is made.
            const bool drawn = percent == 100 || draw.Next() < percent;
            if (drawn && !Protected(table, terrain))
                terrain = value;
        }
}

// The test for eligibility is passed in, so one loop serves both replacement by value and by
// category. The order of its conditions is part of the definition: mark first, then eligibility,
// then the draw. Swapping the last two would spend draws on elements that cannot be written and
// shift the outcome for those after them.
template <typename Eligible>
void LiteralReplace(MapClass& map, std::int32_t newValue, std::int32_t percent, PercentDraw& draw, Eligible eligible)
{
    for (ElevationTileClass& tile : map.MapData.Data)
        for (std::size_t e = 0; e < 16; ++e)
            if (!tile.NewlyWritten[e] && eligible(tile.TerrainElements[e])
                && (percent == 100 || draw.Next() < percent)) {
                tile.TerrainElements[e] = newValue;
                // The mark is set even when the new value equals the old one, which is what keeps
                // the element out of later replacements.
                tile.NewlyWritten[e] = true;
            }
}

} // namespace

// Every draw falls to the same element as in the plain pass, and the generator is left where the plain
// pass leaves it, at every kind of rate and on maps of many shapes.
TEST(MapWideTerrain, SameAsThePlainPassOnRandomMaps)
{
    // Class numbers within 256 of each other, within a million, further apart, close together far from 0,
    // and spread over more than 256 next to the lowest and the highest 32-bit value: the table is looked up
    // in every way, with indices that wrap.
    constexpr std::int32_t kLowest = std::numeric_limits<std::int32_t>::min();
    constexpr std::int32_t kHighest = std::numeric_limits<std::int32_t>::max();
    std::vector<TerrainElementListClass> tables(6, Table());
    struct Spread {
        std::size_t k;
        std::int32_t first, apart;
    };
    // Ten entries are placed at first + apart * place, and the last of them must still fit in 32
    // bits: they run from kLowest + 2 to kLowest + 542 in table 4, and from kHighest - 100 to
    // kHighest - 10 in table 5.
    const Spread spreads[] = { { 3, (1 << 30) + 100, 1 }, { 4, kLowest + 2, 60 }, { 5, kHighest - 100, 10 } };
    for (const Spread& spread : spreads) {
        tables[spread.k] = TerrainElementListClass();
        for (int place = 0; place < 10; ++place) {
            // Copying the entry keeps its category and protection, so these tables differ from the
            // test table in their class numbers only.
            TerrainElementClass entry = tables[0].At(place);
            entry.ClassNumber = spread.first + spread.apart * place;
            tables[spread.k].AppendRegular(entry);
        }
    }
    for (std::size_t k = 0; k < 3; ++k) {
        tables[k].MarkUsedOrAddAsUnknown(88, {});
        tables[k].MarkUsedOrAddAsUnknown(-4, {});
    }
    // Together with the -4 added above, this entry stretches table 1 over at least 4004 numbers,
    // and the next one stretches table 2 over more than 33 million.
    tables[1].MarkUsedOrAddAsUnknown(4000, {});
    tables[2].MarkUsedOrAddAsUnknown(1 << 25, {});
    std::mt19937 random(41);
    const std::int32_t rates[] = { 100, 50, 1, 99, 0, -7, 101, 150 };
    const char* const categories[] = { "Grass", "water", "Wall", "Unknown value", "Desert", "Negative value" };
    // The pairing of table and rate repeats after 24 rounds, so 72 rounds go through it three
    // times, each time on newly drawn maps.
    for (int round = 0; round < 72; ++round) {
        const TerrainElementListClass& table = tables[std::size_t(round % 6)];
        const std::int32_t percent = rates[round % 8];
        const std::string values = round % 3 == 0 ? "0123456789U" : round % 3 == 1 ? "1111P" : "00U";
        MapClass start = RandomMap(random, 1 + round % 7, 1 + round % 5, values, round % 4 == 0 ? 0 : 5);
        for (ElevationTileClass& tile : start.MapData.Data)
            for (std::int32_t& terrain : tile.TerrainElements)
                if (round % 6 >= 3 && terrain >= 0 && terrain <= 9)
                    terrain = spreads[round % 6 - 3].first + spreads[round % 6 - 3].apart * terrain;
                else if (random() % 23 == 0)
                    terrain = std::array { 88, -4, 1 << 30, 4000, 1 << 25, 300, (1 << 30) + 105, (1 << 30) + 102,
                        kLowest, kLowest + 2, kLowest + 62, kLowest + 302, kHighest, kHighest - 100, kHighest - 20,
                        kHighest - 99 }[random() % 16];
        // Both passes start from copies of the same map and from generators with the same seed, so
        // a difference can come only from the passes themselves.
        const auto check = [&](const char* what, auto literal, auto pass) {
            MapClass expected = start, actual = start;
            PercentDraw plain(std::uint64_t(round) * 977), tested(std::uint64_t(round) * 977);
            literal(expected, plain);
            pass(actual, tested);
            EXPECT_TRUE(SameTilesAndMarks(expected, actual)) << what << ' ' << round << ' ' << percent;
            EXPECT_EQ(plain.Draws(), tested.Draws()) << what << ' ' << round;
            // This comes last because it takes a further draw from both generators; equal results
            // show that both stand at the same point of the sequence.
            EXPECT_EQ(plain.Next(), tested.Next()) << what << ' ' << round;
        };
        check(
            "fill", [&](MapClass& map, PercentDraw& draw) { LiteralFill(map, table, 9, percent, draw); },
            [&](MapClass& map, PercentDraw& draw) { MapFillTerrain(map, &table, 9, percent, draw); });
        // 88 is in none of the palettes and reaches the map only through the random swaps above,
        // so even rounds look for a rare old value and often find few or none.
        const std::int32_t oldValue = round % 2 ? 1 : 88;
        check(
            "replace",
            [&](MapClass& map, PercentDraw& draw) {
                LiteralReplace(map, 7, percent, draw, [&](std::int32_t v) { return v == oldValue; });
            },
            [&](MapClass& map, PercentDraw& draw) { MapReplaceTerrain(map, &table, 7, oldValue, percent, draw); });
        // With round % 6 alone each table would meet a single category. Adding round / 6 shifts
        // the choice by one every six rounds, so over the 72 rounds each table meets all six
        // categories twice.
        const char* category = categories[std::size_t(round + round / 6) % 6];
        check(
            "category",
            [&](MapClass& map, PercentDraw& draw) {
                LiteralReplace(map, 7, percent, draw, [&](std::int32_t v) {
                    const int place = table.GetClassNumber(v);
                    // Protected members are ruled out before the draw, so they use none. Both
                    // names are lowered, which lets "water" match an entry in "Water".
                    return place >= 0 && table.At(place).Overwriteable
                        && QByteArray(table.At(place).Category).toLower() == QByteArray(category).toLower();
                });
            },
            [&](MapClass& map, PercentDraw& draw) {
                MapReplaceTerrainByCategory(map, &table, 7, category, percent, draw);
            });
    }
}

// Over a large map, tens of thousands of draws: still the same as the plain pass.
TEST(MapWideTerrain, SameAsThePlainPassOverManyDraws)
{
    TerrainElementListClass table = Table();
    table.MarkUsedOrAddAsUnknown(88, {});
    std::mt19937 random(43);
    // 48 x 45 tiles hold 34,560 elements, and the fill draws once for each at these rates.
    const MapClass start = RandomMap(random, 48, 45, "3367899U", 4);
    // 100 is left out on purpose of the count: it makes no draws, so it could not show a drift
    // between the two generators.
    for (const std::int32_t percent : { 50, 3, 97 }) {
        const auto check = [&](const char* what, auto literal, auto pass) {
            MapClass expected = start, actual = start;
            PercentDraw plain { std::uint64_t(percent) }, tested { std::uint64_t(percent) };
            literal(expected, plain);
            pass(actual, tested);
            EXPECT_TRUE(SameTilesAndMarks(expected, actual)) << what << ' ' << percent;
            EXPECT_EQ(plain.Draws(), tested.Draws()) << what << ' ' << percent;
            EXPECT_EQ(plain.Next(), tested.Next()) << what << ' ' << percent;
        };
        check(
            "fill", [&](MapClass& map, PercentDraw& draw) { LiteralFill(map, table, 9, percent, draw); },
            [&](MapClass& map, PercentDraw& draw) { MapFillTerrain(map, &table, 9, percent, draw); });
        check(
            "replace",
            [&](MapClass& map, PercentDraw& draw) {
                LiteralReplace(map, 7, percent, draw, [](std::int32_t v) { return v == 3; });
            },
            [&](MapClass& map, PercentDraw& draw) { MapReplaceTerrain(map, &table, 7, 3, percent, draw); });
        check(
            "category",
            [&](MapClass& map, PercentDraw& draw) {
                // The range stands in for the table lookup: in the test table 6 to 9 are the
                // members of "Water" that may be overwritten.
                LiteralReplace(map, 7, percent, draw, [](std::int32_t v) { return v >= 6 && v <= 9; });
            },
            [&](MapClass& map, PercentDraw& draw) { MapReplaceTerrainByCategory(map, &table, 7, "Water", percent, draw); });
    }
}
