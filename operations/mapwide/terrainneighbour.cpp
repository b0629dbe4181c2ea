#include "operations/mapwide/terrainneighbour.h"

#include "model/mapclass.h"
#include "operations/mapwide/percentdraw.h"
#include "operations/mapwide/terraintable.h"
#include "operations/mapwide/tilemasks.h"

#include <bit>
#include <cstring>
#include <vector>

namespace {

static_assert(std::endian::native == std::endian::little, "the grid's rows are read as bytes and as words");

// Rows of bits over the map's element columns, with four empty columns on the left: column c is bit c + 4
// of its row, and a tile's four columns are one half of a byte. A word to spare at the end of each row.
class BitRows {
public:
    BitRows(int tilesAcross, int rows)
        : words_(std::size_t(tilesAcross) / 16 + 2)
        , bits_(words_ * std::size_t(rows), 0)
    {
    }

    std::size_t Words() const { return words_; }
    std::uint64_t* Row(int row) { return bits_.data() + std::size_t(row) * words_; }
    const std::uint64_t* Row(int row) const { return bits_.data() + std::size_t(row) * words_; }

    // The four bits of tile column tx in row `row`.
    std::uint32_t Nibble(int row, int tx) const
    {
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(Row(row));
        return std::uint32_t(bytes[std::size_t(tx + 1) / 2] >> (4 * ((tx + 1) & 1))) & 15;
    }
    void OrNibble(int row, int tx, std::uint32_t nibble)
    {
        auto* bytes = reinterpret_cast<std::uint8_t*>(Row(row));
        bytes[std::size_t(tx + 1) / 2] |= std::uint8_t(nibble << (4 * ((tx + 1) & 1)));
    }
    // Six bits from column 4 tx - 1 on: the tile's columns and one either side.
    std::uint32_t Six(int row, int tx) const
    {
        const std::size_t first = std::size_t(4 * tx + 3);
        std::uint64_t word;
        std::memcpy(&word, reinterpret_cast<const std::uint8_t*>(Row(row)) + first / 8, sizeof word);
        return std::uint32_t(word >> (first % 8)) & 0x3F;
    }
    void ClearNibble(int row, int tx, std::uint32_t nibble)
    {
        auto* bytes = reinterpret_cast<std::uint8_t*>(Row(row));
        bytes[std::size_t(tx + 1) / 2] &= std::uint8_t(~(nibble << (4 * ((tx + 1) & 1))));
    }

private:
    std::size_t words_;
    std::vector<std::uint64_t> bits_;
};

// Of an element row of a tile, from the six-bit window rows above (`above`), at (`at`) and below (`below`)
// it: bit j when element j has a selected neighbour that counts.
inline std::uint32_t RowQualifies(std::uint32_t above, std::uint32_t at, std::uint32_t below, bool diagonal, bool orthogonal)
{
    std::uint32_t found = 0;
    if (orthogonal)
        found |= (above >> 1) | (below >> 1) | at | (at >> 2);
    if (diagonal)
        found |= above | (above >> 2) | below | (below >> 2);
    return found & 15;
}

} // namespace

void MapReplaceTerrainByNeighbour(MapClass& map, const TerrainElementListClass* table, std::int32_t newValue,
    std::int32_t neighbourValue, std::int32_t percent, bool diagonal, bool orthogonal, PercentDraw& draw)
{
    if (!map.MapData.Exists() || map.MapXTiles <= 0 || map.MapYTiles <= 0 || map.MapData.Size() < map.MapTileCount())
        return;
    TerrainValueLookup lookup(table);
    const TerrainValueLookup::Answer neighbour = lookup.Of(neighbourValue);
    if ((neighbour.hasEntry && !neighbour.overwriteable) || (!diagonal && !orthogonal))
        return;

    const int tilesAcross = map.MapXTiles;
    const int tilesDown = map.MapYTiles;
    std::vector<ElevationTileClass>& tiles = map.MapData.Data;
    auto tileAt = [&](int tx, int ty) -> ElevationTileClass& {
        return tiles[std::size_t(tx) + std::size_t(ty) * std::size_t(tilesAcross)];
    };

    // The elements that count as the neighbour (holding its value, unwritten), element row r in grid row
    // r + 1 between two empty rows. A written element that counted leaves it. It is filled a row of tiles
    // ahead of the pass, while those tiles are still at hand.
    BitRows grid(tilesAcross, tilesDown * kElementsPerTileSide + 2);
    auto putRow = [&](int ty) {
        for (int tx = 0; tx < tilesAcross; ++tx) {
            const ElevationTileClass& tile = tileAt(tx, ty);
            std::uint32_t counting = tilemask::Holding(tile, neighbourValue);
            if (counting != 0)
                counting &= ~tilemask::Marked(tile);
            if (counting != 0)
                for (int i = 0; i < kElementsPerTileSide; ++i)
                    grid.OrNibble(4 * ty + i + 1, tx, (counting >> (4 * i)) & 15);
        }
    };
    // The elements of a row of tiles that have a selected neighbour that counts, as the grid stands when
    // the row starts, worked out a word (16 tiles) at a time; and whether a tile's four rows have any.
    BitRows qualifying(tilesAcross, kElementsPerTileSide + 1);
    const std::size_t words = grid.Words();
    auto qualifyRow = [&](int ty) {
        std::uint64_t* any = qualifying.Row(kElementsPerTileSide);
        std::fill(any, any + words, 0);
        for (int i = 0; i < kElementsPerTileSide; ++i) {
            const std::uint64_t* above = grid.Row(4 * ty + i);
            const std::uint64_t* at = grid.Row(4 * ty + i + 1);
            const std::uint64_t* below = grid.Row(4 * ty + i + 2);
            std::uint64_t* out = qualifying.Row(i);
            std::uint64_t carryLeft = 0;
            for (std::size_t w = 0; w < words; ++w) {
                const std::uint64_t vertical = above[w] | below[w];
                const std::uint64_t nextVertical = w + 1 < words ? above[w + 1] | below[w + 1] : 0;
                const std::uint64_t nextAt = w + 1 < words ? at[w + 1] : 0;
                // the sideways ones: the rows above and below for the corners, this row for the edges
                std::uint64_t side = 0, sideNext = 0, sideBefore = 0;
                if (diagonal) {
                    side |= vertical;
                    sideNext |= nextVertical;
                }
                if (orthogonal) {
                    side |= at[w];
                    sideNext |= nextAt;
                }
                sideBefore = carryLeft;
                carryLeft = side;
                const std::uint64_t found = (orthogonal ? vertical : 0) | (side << 1) | (sideBefore >> 63)
                    | (side >> 1) | (sideNext << 63);
                out[w] = found;
                any[w] |= found;
            }
        }
    };

    const bool drawing = percent != 100;
    PercentTakes takes(draw, percent);
    putRow(0);
    for (int ty = 0; ty < tilesDown; ++ty) {
        if (ty + 1 < tilesDown)
            putRow(ty + 1);
        qualifyRow(ty);
        // Whether the tile before wrote an element that counted: the row's answers may then be out of
        // date for this tile, which asks the grid itself.
        bool changed = false;
        for (int tx = 0; tx < tilesAcross; ++tx) {
            std::uint32_t window[6] = {};
            std::uint32_t candidates = 0;
            if (!changed) {
                if (qualifying.Nibble(kElementsPerTileSide, tx) == 0)
                    continue;
                for (int i = 0; i < kElementsPerTileSide; ++i)
                    candidates |= qualifying.Nibble(i, tx) << (4 * i);
            }
            else {
                for (int k = 0; k < 6; ++k)
                    window[k] = grid.Six(4 * ty + k, tx);
                for (int i = 0; i < kElementsPerTileSide; ++i)
                    candidates |= RowQualifies(window[i], window[i + 1], window[i + 2], diagonal, orthogonal) << (4 * i);
            }
            changed = false;
            ElevationTileClass& tile = tileAt(tx, ty);
            const std::uint32_t marked = tilemask::Marked(tile);
            candidates &= ~marked;
            std::uint32_t counting = 0;
            for (int i = 0; i < kElementsPerTileSide; ++i)
                counting |= grid.Nibble(4 * ty + i + 1, tx) << (4 * i);
            // The draws fall to the qualifying elements in order. While no element written counts, no write
            // changes what the later elements see: the tile is written at once.
            const int draws = drawing ? tilemask::Count(candidates) : 0;
            const std::uint32_t write = drawing ? tilemask::Lay(takes.Peek(draws), candidates) : candidates;
            if ((write & counting) == 0) {
                takes.Use(draws);
                if (write != 0)
                    tilemask::WriteAndMark(tile, newValue, write);
                continue;
            }
            // Else element by element, each written one that counted leaving the tile's window (and the
            // grid) for the elements after it. Only the row above changes while a row is done, and, along
            // the row, the left neighbour: what the other neighbours say is settled for the whole row at
            // once, and the left one carried from element to element. The draws are looked at for the whole
            // tile and used up as the elements take them.
            for (int k = 0; k < 6; ++k)
                window[k] = grid.Six(4 * ty + k, tx);
            const std::uint64_t answers = drawing ? takes.Peek(kElementsPerTile) : ~std::uint64_t(0);
            int used = 0;
            std::uint32_t written = 0;
            for (int i = 0; i < kElementsPerTileSide; ++i) {
                const std::uint32_t aboveOrBelow = window[i] | window[i + 2];
                const std::uint32_t at = window[i + 1];
                const std::uint32_t free = ~(marked >> (4 * i)) & 15;
                std::uint32_t settled = 0;
                if (diagonal)
                    settled |= aboveOrBelow | (aboveOrBelow >> 2);
                if (orthogonal)
                    settled |= (aboveOrBelow >> 1) | (at >> 2);
                settled &= free;
                const std::uint32_t own = (at >> 1) & 15;
                const std::uint32_t leftCounts = orthogonal ? 1u : 0u;
                std::uint32_t left = at & leftCounts;
                std::uint32_t rowWritten = 0;
                for (int j = 0; j < kElementsPerTileSide; ++j) {
                    const std::uint32_t qualifies = ((settled >> j) | (left & (free >> j))) & 1;
                    const std::uint32_t take = std::uint32_t(answers >> used) & qualifies;
                    used += int(qualifies);
                    rowWritten |= take << j;
                    left = (own >> j) & ~take & leftCounts;
                }
                written |= rowWritten << (4 * i);
                const std::uint32_t cleared = own & rowWritten;
                window[i + 1] &= ~(cleared << 1);
                if (cleared != 0)
                    grid.ClearNibble(4 * ty + i + 1, tx, cleared);
            }
            if (drawing)
                takes.Use(used);
            tilemask::WriteAndMark(tile, newValue, written);
            changed = true;
        }
    }
}
