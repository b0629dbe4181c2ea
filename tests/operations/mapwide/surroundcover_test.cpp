// The terrain surround's classification of a tile row and its writes into a tile: every build the processor has
// gives the plain one's roles, source rows and writes on random tiles.
#include <gtest/gtest.h>

#include "operations/mapwide/surroundcover.h"

#include <climits>
#include <cstring>
#include <random>
#include <string>
#include <vector>

using namespace terrainsurround;

namespace {

struct Classified {
    std::vector<std::uint64_t> rows;
    std::vector<std::uint16_t> targets;

    bool operator==(const Classified&) const = default;
};

// The classification of `tiles` as one tile row, its outputs first filled with stray bits; `next` the row after.
Classified Classify(ClassifyRow classify, void* finder, const std::vector<ElevationTileClass>& tiles,
    const std::vector<ElevationTileClass>& next)
{
    const std::size_t words = (tiles.size() * kElementsPerTileSide + 63) / 64;
    Classified made { std::vector<std::uint64_t>(kElementsPerTileSide * words, 0x5A5A5A5A5A5A5A5AULL),
        std::vector<std::uint16_t>(tiles.size(), 0xBEEF) };
    classify(finder, tiles.data(), next.data(), std::int64_t(tiles.size()), made.rows.data(), words, made.targets.data());
    return made;
}

// A value for a table of `count` roles from `low` on: inside it, at its ends and just beyond, where the places
// narrowed to bytes would wrap, at the limits of 32 bits, or the source value.
std::int32_t ValueNear(std::mt19937& random, std::int32_t low, std::int64_t count, std::int32_t sourceValue)
{
    const std::int64_t near[] = { -1, 0, count - 1, count, 127, 128, 254, 255, 256, 511, 65536 + 3 };
    std::int64_t value = 0;
    switch (random() % 6) {
    case 0:
        value = std::int64_t(low) + near[random() % std::size(near)];
        break;
    case 1:
        value = random() % 2 ? INT_MIN : INT_MAX;
        break;
    case 2:
        return sourceValue;
    default:
        value = std::int64_t(low) + std::int64_t(random() % std::uint32_t(count));
    }
    return std::int32_t(std::clamp<std::int64_t>(value, INT_MIN, INT_MAX));
}

} // namespace

// Tables of 1 to 255 roles (either byte permute, or both), some at the limits of 32 bits; values in and beyond
// them; marks; rows of 1 to 70 tiles (not whole words, nor whole fours); by value with the source value inside
// the table or beyond it, and by the table's own sources.
TEST(SurroundClassify, EveryBuildGivesThePlainRolesAndSourceRows)
{
    std::mt19937 random(59);
    int forms = 0;
    for (int round = 0; round < 200; ++round) {
        RoleTable table;
        table.count = std::size_t(std::array { 1, 40, 127, 128, 129, 200, 255 }[std::size_t(round % 7)]);
        table.low = std::array<std::int64_t, 4> { 0, -100, INT_MIN, INT_MAX - std::int64_t(table.count) + 1 }[std::size_t(round / 7 % 4)];
        table.roles.assign(table.count + 3, 0);
        for (std::size_t index = 0; index < table.count; ++index)
            table.roles[index] = std::uint8_t(random() % 4);
        const bool byValue = round % 2 == 1;
        const std::int32_t sourceValue = round % 4 == 1
            ? std::int32_t(table.low + std::int64_t(random() % table.count))
            : std::int32_t(table.low == INT_MIN ? INT_MAX : INT_MIN);

        const std::size_t count = 1 + random() % 70;
        std::vector<ElevationTileClass> tiles(count), next(count);
        for (ElevationTileClass& tile : tiles) {
            const bool oneValue = random() % 5 == 0;
            for (std::size_t e = 0; e < std::size_t(kElementsPerTile); ++e) {
                tile.TerrainElements[e] = oneValue && e > 0 ? tile.TerrainElements[0]
                                                            : ValueNear(random, std::int32_t(table.low), std::int64_t(table.count), sourceValue);
                tile.NewlyWritten[e] = random() % 4 == 0;
            }
        }

        const auto role = [&](std::int32_t value) {
            if (byValue)
                return (value == sourceValue ? kSource : 0U) | (table.Of(value) & kTarget);
            return table.Of(value);
        };
        RolesByValue<decltype(role)> plain(role);
        const Classified expected = Classify(&ClassifyPlain<decltype(plain)>, &plain, tiles, next);
        const std::string label = "round " + std::to_string(round);
#if defined(TERRAIN_SURROUND_X86)
        const RoleBits bits(table);
        RolesFromBits finder(bits, byValue, sourceValue);
        if (__builtin_cpu_supports("avx2")) {
            EXPECT_EQ(Classify(&ClassifyWide<RolesFromBits>, &finder, tiles, next), expected) << label;
            ++forms;
        }
        if (HasByteLookups()) {
            EXPECT_EQ(Classify(byValue ? &ClassifyThroughBytes<true> : &ClassifyThroughBytes<false>, &finder, tiles, next),
                expected)
                << label;
            EXPECT_EQ(Classify(ClassifierOf(finder), &finder, tiles, next), expected) << label;
            ++forms;
        }
#endif
    }
    RecordProperty("forms", forms);
}

// Each build writes the value and the mark into the elements of its mask and leaves everything else as it was.
TEST(SurroundClassify, EveryBuildWritesTheMaskedElementsOnly)
{
    std::mt19937 random(61);
    for (int round = 0; round < 300; ++round) {
        ElevationTileClass start;
        for (std::size_t e = 0; e < std::size_t(kElementsPerTile); ++e) {
            start.TerrainElements[e] = std::int32_t(random());
            start.Elevations[e] = std::int32_t(random());
            start.NewlyWritten[e] = random() % 3 == 0;
        }
        start.TileNumber = std::int32_t(random());
        const std::uint32_t write = round < 2 ? 0xFFFFU * std::uint32_t(round) : random() & 0xFFFFU;
        const auto newValue = std::int32_t(random());

        ElevationTileClass expected = start;
        for (std::size_t e = 0; e < std::size_t(kElementsPerTile); ++e)
            if ((write >> e) & 1U) {
                expected.TerrainElements[e] = newValue;
                expected.NewlyWritten[e] = true;
            }
        const auto same = [&expected](const ElevationTileClass& tile) {
            return std::memcmp(&tile, &expected, sizeof tile) == 0;
        };
        ElevationTileClass tile = start;
        WriteTile(tile, write, newValue);
        EXPECT_TRUE(same(tile)) << "round " << round;
#if defined(TERRAIN_SURROUND_X86)
        if (__builtin_cpu_supports("avx2")) {
            tile = start;
            WriteTileWide(tile, write, newValue);
            EXPECT_TRUE(same(tile)) << "wide, round " << round;
        }
        if (HasByteLookups()) {
            tile = start;
            tilemask::WriteAndMarkMasked(tile, newValue, write);
            EXPECT_TRUE(same(tile)) << "masked, round " << round;
        }
#endif
    }
}
