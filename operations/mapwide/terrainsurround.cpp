#include "operations/mapwide/terrainsurround.h"

#include "model/mapclass.h"
#include "operations/mapwide/percentdraw.h"
#include "operations/mapwide/surroundcover.h"
#include "operations/mapwide/surroundroles.h"
#include "operations/mapwide/terraintable.h"
#include "operations/mapwide/tilemasks.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <vector>

namespace {

using namespace terrainsurround;

// `bits` |= `bits` moved `shift` places toward bit 0.
void OrShiftedDown(std::uint64_t* bits, std::size_t count, std::int64_t shift)
{
    const auto wordShift = std::size_t(shift / 64);
    const auto bitShift = unsigned(shift % 64);
    for (std::size_t w = 0; w + wordShift < count; ++w) {
        std::uint64_t moved = bits[w + wordShift] >> bitShift;
        if (bitShift != 0 && w + wordShift + 1 < count)
            moved |= bits[w + wordShift + 1] << (64 - bitShift);
        bits[w] |= moved;
    }
}

// The words SpreadAlong() works in for a row of `width` bits.
std::size_t SpreadWords(std::int64_t width, std::int64_t reach)
{
    return std::size_t((width + 2 * reach + 63) / 64) + 1;
}

// `to` = every bit of `from` (a row of `width` bits in `words` words) spread `reach` places both ways, through
// `padded` (SpreadWords() words), a copy with `reach` empty places on each side: each place the union of the
// `span` places from it on, the span doubling each round, then the union of two spans covering 2 x reach + 1.
void SpreadAlong(const std::uint64_t* from, std::uint64_t* to, std::size_t words, std::int64_t width, std::int64_t reach,
    std::uint64_t* padded)
{
    bool any = false;
    for (std::size_t w = 0; w < words; ++w)
        any |= from[w] != 0;
    if (!any) {
        std::fill(to, to + words, 0);
        return;
    }
    const std::size_t count = SpreadWords(width, reach);
    std::fill(padded, padded + count, 0);
    const auto wordShift = std::size_t(reach / 64);
    const auto bitShift = unsigned(reach % 64);
    for (std::size_t w = 0; w < words; ++w) {
        padded[w + wordShift] |= from[w] << bitShift;
        if (bitShift != 0)
            padded[w + wordShift + 1] |= from[w] >> (64 - bitShift);
    }
    std::int64_t span = 1;
    for (; 2 * span <= 2 * reach + 1; span *= 2)
        OrShiftedDown(padded, count, span);
    OrShiftedDown(padded, count, 2 * reach - span + 1);
    std::copy(padded, padded + words, to);
    if (width % 64 != 0)
        to[words - 1] &= (std::uint64_t(1) << (width % 64)) - 1;
}

// The working memory of the passes on one thread, kept from one pass to the next while it stays small: on some
// systems the first touch of fresh memory costs more than the pass itself.
struct Scratch {
    std::vector<std::uint64_t> bits;
    std::vector<std::uint16_t> targets;

    static Scratch& OfThread()
    {
        thread_local Scratch scratch;
        return scratch;
    }
};

// Lets go of the scratch memory at the end of a pass where it grew beyond what the largest maps ask.
class ScratchLimit {
public:
    explicit ScratchLimit(Scratch& scratch)
        : scratch_(scratch)
    {
    }
    ~ScratchLimit()
    {
        if (scratch_.bits.capacity() > (std::size_t(1) << 19))
            std::vector<std::uint64_t>().swap(scratch_.bits);
        if (scratch_.targets.capacity() > (std::size_t(1) << 20))
            std::vector<std::uint16_t>().swap(scratch_.targets);
    }
    ScratchLimit(const ScratchLimit&) = delete;
    ScratchLimit& operator=(const ScratchLimit&) = delete;

private:
    Scratch& scratch_;
};

// The least reach down from which the pass at rate 100 also writes each tile as it classifies it, as far as the
// rows above already cover it: with the next rows the squares' upper parts soon cover the whole tile row, and the
// second visit a few tile rows later finds nothing left to write.
constexpr std::int64_t kEarlyReach = 4;

// The pass at rate 100 and above, where every target within a source's square is written with no draw. The
// map is read once, a tile row at a time: each row's tiles are classified, their sources spread along their
// element rows and added to a window of rows, and each tile row is written as soon as every source row within
// reach below it has come in, while its tiles are still in the cache. Down the rows the window is cut into
// blocks of 2 x reach + 1 rows; a row's square meets at most two of them, so its cover is the union of the rows
// from it to the end of its block (kept per block, made when the block is complete) and of the rows from the
// next block's start to the newest (one running union).
template <typename Finder> void SurroundEvery(MapClass& map, Finder& finder, std::int32_t newValue, std::int32_t width)
{
    const std::int64_t tilesAcross = map.MapXTiles;
    const std::int64_t tileRows = map.MapYTiles;
    const std::int64_t across = tilesAcross * kElementsPerTileSide;
    const std::int64_t down = tileRows * kElementsPerTileSide;
    // A square wider than the map reaches as far as one as wide as the map.
    const std::int64_t reachAlong = std::min<std::int64_t>(width, across - 1);
    const std::int64_t reachDown = std::min<std::int64_t>(width, down - 1);
    const auto words = std::size_t((across + 63) / 64);
    const std::int64_t block = 2 * reachDown + 1;
    // The rows of two blocks, a slot each, or of all the rows where they are fewer: row `in` (counted from
    // `reachDown` rows above the map) in slot in % ringRows.
    const auto ringRows = std::size_t(std::min(2 * block, down + 2 * reachDown));
    // Tile row t is classified when its first element row comes in and written when its last one's square is
    // complete, (reachDown + 3) / 4 tile rows later.
    const std::int64_t targetRows = std::min<std::int64_t>(tileRows, (reachDown + 3) / kElementsPerTileSide + 1);

    Scratch& scratch = Scratch::OfThread();
    const ScratchLimit limit(scratch);
    const std::size_t side = kElementsPerTileSide;
    scratch.bits.resize((ringRows + 3 * side + 1) * words + SpreadWords(across, reachAlong));
    std::uint64_t* const ring = scratch.bits.data();
    // The sources of the tile row last classified, an element row each; the covers of the tile row being made;
    // the union of the newest block's rows so far; the room SpreadAlong() works in.
    std::uint64_t* const sourceRows = ring + ringRows * words;
    std::uint64_t* const coverRows = sourceRows + side * words;
    std::uint64_t* const aboveRows = coverRows + side * words;
    std::uint64_t* const running = aboveRows + side * words;
    std::uint64_t* const padded = running + words;
    // Each tile row's targets, rounded up to whole words of 16 tiles.
    const std::size_t targetsAcross = words * 16;
    scratch.targets.resize(std::size_t(targetRows) * targetsAcross);
    // Writes the targets of 16 tiles from `tiles` on that `rows` (four element rows) cover, and takes them
    // from `targets`.
    const auto writeCovered
        = [words, newValue](ElevationTileClass* tiles, const std::uint64_t* rows, std::uint16_t* targets) {
              std::uint16_t writes[16];
              TilesOfRows(rows, words, writes);
              std::uint32_t any = 0;
              for (std::size_t i = 0; i < 16; ++i) {
                  writes[i] &= targets[i];
                  targets[i] &= std::uint16_t(~writes[i]);
                  any |= std::uint32_t(writes[i] != 0) << i;
              }
              for (; any != 0; any &= any - 1) {
                  const auto i = std::size_t(std::countr_zero(any));
                  tilemask::WriteAndMark(tiles[i], newValue, writes[i]);
              }
          };

    for (std::int64_t in = 0; in < down + 2 * reachDown; ++in) {
        const std::int64_t y = in - reachDown;
        std::uint64_t* const slot = ring + std::size_t(in) % ringRows * words;
        if (y >= 0 && y < down) {
            if (y % kElementsPerTileSide == 0) {
                const std::int64_t ty = y / kElementsPerTileSide;
                ElevationTileClass* tiles = map.MapData.Data.data() + ty * tilesAcross;
                std::uint16_t* rowTargets = scratch.targets.data() + std::size_t(ty % targetRows) * targetsAcross;
                // Each element row r's square holds the rows counted here from in - reachDown + r on; those up
                // to in - 1 have come in, and the union of them written now, while the tiles are at hand, is
                // written no later (a row of the ring is its own spread, or once its block is complete the union
                // of it and the rows after it to the block's end, none beyond in - 1).
                const bool early = reachDown >= kEarlyReach;
                if (early) {
                    std::fill(aboveRows, aboveRows + side * words, 0);
                    for (std::int64_t row = in - 1; row >= in - reachDown; --row) {
                        const std::uint64_t* from = ring + std::size_t(row) % ringRows * words;
                        const auto r = std::size_t(std::min<std::int64_t>(row - (in - reachDown), side - 1));
                        std::uint64_t* to = aboveRows + r * words;
                        const std::uint64_t* below = r + 1 < side ? to + words : to;
                        for (std::size_t w = 0; w < words; ++w)
                            to[w] = below[w] | from[w];
                    }
                }
                ClassifyTiles<Finder>(&finder, tiles, tilesAcross, sourceRows, words, rowTargets);
                // 16 tiles to a word; the targets beyond the row's end are none.
                std::fill(rowTargets + tilesAcross, rowTargets + targetsAcross, 0);
                if (early)
                    for (std::size_t w = 0; w < words; ++w)
                        writeCovered(tiles + 16 * w, aboveRows + w, rowTargets + 16 * w);
            }
            SpreadAlong(
                sourceRows + std::size_t(y % kElementsPerTileSide) * words, slot, words, across, reachAlong, padded);
        } else {
            std::fill(slot, slot + words, 0);
        }

        if (in % block == 0)
            std::copy(slot, slot + words, running);
        else
            for (std::size_t w = 0; w < words; ++w)
                running[w] |= slot[w];
        if (in % block == block - 1)
            // The block is complete: each of its rows becomes the union of the rows from it to the block's end.
            for (std::int64_t row = in - 1; row > in - block; --row) {
                std::uint64_t* to = ring + std::size_t(row) % ringRows * words;
                const std::uint64_t* next = ring + std::size_t(row + 1) % ringRows * words;
                for (std::size_t w = 0; w < words; ++w)
                    to[w] |= next[w];
            }

        // Element row `done`'s square spans the rows from `done` to `in` as counted here, complete now.
        const std::int64_t done = in - 2 * reachDown;
        if (done < 0)
            continue;
        const std::uint64_t* toBlockEnd = ring + std::size_t(done) % ringRows * words;
        std::uint64_t* cover = coverRows + std::size_t(done % kElementsPerTileSide) * words;
        if (done % block == 0)
            std::copy(toBlockEnd, toBlockEnd + words, cover);
        else
            for (std::size_t w = 0; w < words; ++w)
                cover[w] = toBlockEnd[w] | running[w];
        if (done % kElementsPerTileSide != kElementsPerTileSide - 1)
            continue;

        const std::int64_t ty = done / kElementsPerTileSide;
        ElevationTileClass* tiles = map.MapData.Data.data() + ty * tilesAcross;
        std::uint16_t* rowTargets = scratch.targets.data() + std::size_t(ty % targetRows) * targetsAcross;
        for (std::size_t w = 0; w < words; ++w)
            writeCovered(tiles + w * 16, coverRows + w, rowTargets + w * 16);
    }
}

// The pass shared by both variants; `finder.Of(tile)` gives the roles the elements' values at the start give
// them. The tiles are read for their roles once, a tile row at a time, and written soon after while still in the
// cache.
template <typename Finder>
void Surround(
    MapClass& map, Finder& finder, std::int32_t newValue, std::int32_t percent, std::int32_t width, PercentDraw& draw)
{
    const std::int64_t tilesAcross = map.MapXTiles;
    const std::int64_t tileRows = map.MapYTiles;
    const std::int64_t across = tilesAcross * kElementsPerTileSide;
    const std::int64_t down = tileRows * kElementsPerTileSide;
    const std::int64_t reach = std::min<std::int64_t>(width, std::max(across, down));

    if (percent >= 100) {
        SurroundEvery(map, finder, newValue, width);
        return;
    }

    Scratch& scratch = Scratch::OfThread();
    const ScratchLimit limit(scratch);
    CoverBits cover(map, reach, scratch.bits, scratch.targets, &ClassifyTiles<Finder>, &finder);
    DrawBelowFull(map, cover, reach, newValue, percent, draw);
}

bool Checked(const MapClass& map, std::int32_t percent, std::int32_t width)
{
    return width > 0 && percent > 0 && map.MapXTiles > 0 && map.MapYTiles > 0
        && map.MapData.Size() >= map.MapTileCount();
}

// Runs the pass with the roles through a table of the class numbers in use where they do not spread too far.
// `role(value)` is the answer for one value; `byValue`: the value variant, whose sources are the elements holding
// `sourceValue`.
template <typename Role>
void SurroundWith(MapClass& map, const TerrainElementListClass* table, Role role, bool byValue,
    std::int32_t sourceValue, std::int32_t newValue, std::int32_t percent, std::int32_t width, PercentDraw& draw)
{
    RoleTable roles;
    if (!MakeRoleTable(table, roles, role)) {
        RolesByValue<Role> finder(role);
        Surround(map, finder, newValue, percent, width, draw);
        return;
    }
    const auto fromTable = [&roles, byValue, sourceValue](std::int32_t value) {
        if (byValue)
            return value == sourceValue ? kSource : roles.Of(value);
        return roles.Of(value);
    };
    RolesByValue<decltype(fromTable)> finder(fromTable);
    Surround(map, finder, newValue, percent, width, draw);
}

} // namespace

void MapSurroundTerrain(MapClass& map, const TerrainElementListClass* table, std::int32_t newValue,
    std::int32_t sourceValue, std::int32_t percent, std::int32_t width, PercentDraw& draw)
{
    if (!map.MapData.Exists() || !Checked(map, percent, width))
        return;
    TerrainValueLookup lookup(table);
    const auto role = [&lookup, sourceValue](std::int32_t value) {
        if (value == sourceValue)
            return kSource;
        const TerrainValueLookup::Answer answer = lookup.Of(value);
        return answer.hasEntry && answer.overwriteable ? kTarget : 0U;
    };
    SurroundWith(map, table, role, true, sourceValue, newValue, percent, width, draw);
}

void MapSurroundTerrainByCategory(MapClass& map, const TerrainElementListClass* table, std::int32_t newValue,
    QByteArrayView category, std::int32_t percent, std::int32_t width, PercentDraw& draw)
{
    if (!map.MapData.Exists() || !table || table->ListAllCount() <= 0 || !Checked(map, percent, width))
        return;
    TerrainValueLookup lookup(table, category);
    const auto role = [&lookup](std::int32_t value) {
        const TerrainValueLookup::Answer answer = lookup.Of(value);
        if (!answer.hasEntry)
            return 0U;
        return answer.inCategory ? kSource : answer.overwriteable ? kTarget : 0U;
    };
    SurroundWith(map, table, role, false, 0, newValue, percent, width, draw);
}
