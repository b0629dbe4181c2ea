// The bulk replacement's one pass against the row-by-row run it stands for: each element changes at
// most once, by the first row that applies to the value it held before the run.
#include <gtest/gtest.h>

#include "operations/mapwide/mapwidefixtures.h"
#include "operations/mapwide/percentdraw.h"
#include "operations/mapwide/terrainfill.h"
#include "operations/mapwide/translationrun.h"

using namespace mapwidetest;

namespace {

// The run as the rows read: one replacement per row whose values differ, marks cleared before and after.
std::vector<std::int32_t> RowByRow(
    MapClass& map, const TerrainElementListClass* table, const std::vector<TerrainTranslation>& rows)
{
    std::vector<std::int32_t> used;
    PercentDraw draw(1);
    map.ResetNewlyWrittenCheck();
    for (const TerrainTranslation& row : rows) {
        if (row.newValue == row.oldValue)
            continue;
        MapReplaceTerrain(map, table, row.newValue, row.oldValue, 100, draw);
        used.push_back(row.newValue);
    }
    map.ResetNewlyWrittenCheck();
    return used;
}

} // namespace

TEST(MapTranslateTerrain, ChainsSwapsRepeatsAndProtection)
{
    const TerrainElementListClass table = Table();
    struct Case {
        const char* what;
        std::vector<TerrainTranslation> rows;
        std::vector<std::string> after;
    };
    const std::vector<std::string> before { "1234", "P678", "9U01", "234P" };
    const std::vector<Case> cases {
        { "a chain stops after one step", { { 1, 2 }, { 2, 3 } }, { "2334", "P678", "9U02", "334P" } },
        { "a swap exchanges", { { 1, 2 }, { 2, 1 } }, { "2134", "P678", "9U02", "134P" } },
        { "a repeated old value finds nothing left", { { 3, 4 }, { 3, 9 } }, { "1244", "P678", "9U01", "244P" } },
        { "equal pairs do nothing", { { 6, 6 }, { 6, 7 } }, { "1234", "P778", "9U01", "234P" } },
        { "a protected value stays", { { 5, 0 } }, before },
        { "a value without an entry is replaced", { { 77, 8 } }, { "1234", "P678", "9801", "234P" } },
    };
    for (const Case& c : cases) {
        MapClass map = MapOf(before);
        const std::vector<std::int32_t> used = MapTranslateTerrain(map, &table, c.rows);
        EXPECT_EQ(PictureOf(map), c.after) << c.what;
        EXPECT_EQ(CountMarks(map), 0) << c.what;
        MapClass literal = MapOf(before);
        EXPECT_EQ(used, RowByRow(literal, &table, c.rows)) << "the new values to mark used: " << c.what;
    }
}

TEST(MapTranslateTerrain, AgreesWithTheRowByRowRunOnRandomMaps)
{
    const TerrainElementListClass table = Table();
    std::mt19937 random(28);
    std::uniform_int_distribution<int> value(0, 12); // 10 and 11 have no entry, 5 is protected
    std::uniform_int_distribution<int> rowCount(0, 14);
    const auto valueOf = [](int drawn) { return drawn == 11 ? 77 : drawn == 12 ? -32001 : drawn; };
    for (int round = 0; round < 300; ++round) {
        // maps with and without values outside the rows' range (77 and the negative -32001)
        const char* values = round % 4 == 0 ? "0123456789" : "0123456789UM";
        const MapClass start = RandomMap(random, 6, 5, values, round % 3 == 0 ? 4 : 0);
        std::vector<TerrainTranslation> rows(std::size_t(rowCount(random)));
        for (TerrainTranslation& row : rows) {
            row.oldValue = valueOf(value(random));
            row.newValue = valueOf(value(random));
        }
        // far-apart values take the sorted lookup beside the table
        if (round % 5 == 0)
            rows.push_back({ 2000000000, -2000000000 });
        // rows for values the map lacks, up to 20, so that the runs have from none to over 30 changing values
        const int absent = round % 2 == 0 ? 0 : round % 21;
        for (int i = 0; i < absent; ++i)
            rows.insert(rows.begin() + std::ptrdiff_t(random() % (rows.size() + 1)), { 1000 + 37 * i, 3 });
        MapClass literal = start, run = start;
        EXPECT_EQ(MapTranslateTerrain(run, &table, rows), RowByRow(literal, &table, rows)) << round;
        ASSERT_TRUE(SameTilesAndMarks(run, literal)) << "round " << round;
    }
}

TEST(MapTranslateTerrain, MapWithoutTileData)
{
    MapClass empty;
    const std::vector<TerrainTranslation> rows { { 1, 2 }, { 3, 3 } };
    EXPECT_EQ(MapTranslateTerrain(empty, nullptr, rows), std::vector<std::int32_t> { 2 });
}

TEST(TranslationCellValue, LeadingNumberOrZero)
{
    const std::pair<const char*, std::int32_t> cases[]
        = { { "12", 12 }, { "-7", -7 }, { "+3", 3 }, { " 42x", 42 }, { "7.9", 7 }, { "abc", 0 }, { "", 0 },
              { "0x1F", 0 }, { "99999999999", 2147483647 }, { "-99999999999", -2147483647 - 1 } };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(TranslationCellValue(QString::fromLatin1(text)), expected) << text;
}
