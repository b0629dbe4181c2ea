#include <gtest/gtest.h>

#include "operations/mapwide/terraintable.h"

#include <cstdint>
#include <limits>
#include <random>
#include <vector>

namespace {

TerrainElementClass Entry(std::int32_t number, bool overwriteable, QByteArray category)
{
    TerrainElementClass entry;
    entry.ClassNumber = number;
    entry.Overwriteable = overwriteable;
    entry.Category = std::move(category);
    return entry;
}

// Regular entries whose class numbers differ from their places, a number held twice with different
// flags (the lowest place wins), a negative number and added entries behind them.
TerrainElementListClass MixedTable(std::int32_t farNumber)
{
    TerrainElementListClass table;
    table.AppendRegular(Entry(0, true, "Grass"));
    table.AppendRegular(Entry(7, false, "grass"));
    table.AppendRegular(Entry(2, true, "Road"));
    table.AppendRegular(Entry(7, true, "Grass"));
    table.AppendRegular(Entry(-3, true, "GRASS"));
    table.AppendRegular(Entry(4, false, "Water"));
    table.AppendAdded(Entry(1, true, "Grass"));
    table.AppendAdded(Entry(farNumber, true, "Grass"));
    return table;
}

void ExpectSameAsTable(const TerrainElementListClass& table, const std::vector<std::int32_t>& values)
{
    TerrainValueLookup lookup(&table, "grass");
    for (std::int32_t value : values) {
        const TerrainValueLookup::Answer fast = lookup.Of(value);
        const TerrainValueLookup::Answer slow = lookup.Look(value);
        EXPECT_EQ(fast.hasEntry, slow.hasEntry) << value;
        EXPECT_EQ(fast.overwriteable, slow.overwriteable) << value;
        EXPECT_EQ(fast.inCategory, slow.inCategory) << value;
    }
}

// The answers kept in an array, or value by value for a table spread too far, are the table's own, for
// values inside, between and beyond the class numbers in use.
TEST(TerrainValueLookup, AnswersAsTheTableDoes)
{
    for (std::int32_t farNumber : { 12, 70000, std::numeric_limits<std::int32_t>::max() }) {
        const TerrainElementListClass table = MixedTable(farNumber);
        std::vector<std::int32_t> values = { std::numeric_limits<std::int32_t>::min(), -4, -3, -1, 0, 1, 2, 3, 4, 5, 6,
            7, 8, 12, 13, 70000, 70001, std::numeric_limits<std::int32_t>::max() };
        std::mt19937 random(farNumber);
        std::uniform_int_distribution<std::int32_t> near(-10, 20);
        for (int i = 0; i < 500; ++i)
            values.push_back(near(random));
        SCOPED_TRACE(farNumber);
        ExpectSameAsTable(table, values);
    }

    TerrainValueLookup none(nullptr);
    EXPECT_FALSE(none.Of(0).hasEntry);
    const TerrainElementListClass empty;
    TerrainValueLookup nothing(&empty);
    EXPECT_FALSE(nothing.Of(0).hasEntry);
}

} // namespace
