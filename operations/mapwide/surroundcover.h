#pragma once

// The terrain surround's sources and targets, classified a tile row at a time as the passes come near them:
// shared by the pass at rate 100 and the draws below it.

#include "model/mapclass.h"
#include "operations/mapwide/percentdraw.h"
#include "operations/mapwide/surroundroles.h"
#include "operations/mapwide/tilemasks.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace terrainsurround {

// 16 tiles side by side as four element rows of 64 bits (row r of tile i in bits 4i to 4i + 3) and as the
// tiles' masks (bit 4r + c for row r, column c), one made from the other.
inline void RowsOfTiles(const std::uint16_t* masks, std::uint64_t* rows, std::size_t stride)
{
    for (std::size_t r = 0; r < kElementsPerTileSide; ++r) {
        std::uint64_t row = 0;
        for (unsigned i = 0; i < 16; ++i)
            row |= std::uint64_t((masks[i] >> (4 * r)) & 0xFU) << (4 * i);
        rows[r * stride] = row;
    }
}

// The tiles' masks of four element rows, 16 tiles wide.
inline void TilesOfRows(const std::uint64_t* rows, std::size_t stride, std::uint16_t* masks)
{
    for (unsigned i = 0; i < 16; ++i) {
        std::uint32_t mask = 0;
        for (std::size_t r = 0; r < kElementsPerTileSide; ++r)
            mask |= std::uint32_t((rows[r * stride] >> (4 * i)) & 0xFU) << (4 * r);
        masks[i] = std::uint16_t(mask);
    }
}

// The roles of one tile row's tiles through `finder` (a Finder): their targets, and their unmarked sources as
// four grid rows of bits (`words` words each, `words` apart), 16 tiles to a word; the bits beyond the row's end
// are 0.
template <typename Finder>
void ClassifyTiles(void* finder, const ElevationTileClass* tiles, std::int64_t count, std::uint64_t* rows,
    std::size_t words, std::uint16_t* targets)
{
    Finder& roles = *static_cast<Finder*>(finder);
    for (std::size_t w = 0; w < words; ++w) {
        std::uint16_t sources[16] = {};
        const auto first = std::int64_t(w) * 16;
        const std::int64_t end = std::min<std::int64_t>(count, first + 16);
        for (std::int64_t tx = first; tx < end; ++tx) {
            const Roles found = roles.Of(tiles[tx]);
            targets[tx] = std::uint16_t(found.targets);
            sources[tx - first] = std::uint16_t(found.sources & tilemask::Unmarked(tiles[tx]));
        }
        RowsOfTiles(sources, rows + w, words);
    }
}

// ClassifyTiles() of one finder type, which the passes below rate 100 call without knowing the type.
using ClassifyRow = void (*)(void* finder, const ElevationTileClass* tiles, std::int64_t count, std::uint64_t* rows,
    std::size_t words, std::uint16_t* targets);

// The sources as the pass starts, one bit per element, `words` 64-bit words a grid row, and each tile's targets,
// classified a tile row at a time as the rows asked come near, so that the map is read once and each tile row is
// still in the cache when it is written. Only the rows within reach of the row being drawn are kept, in rings.
class CoverBits {
public:
    // Their memory kept in `bits` and `targets`, which are reused; `classify` runs with `finder`.
    CoverBits(MapClass& map, std::int64_t reach, std::vector<std::uint64_t>& bits, std::vector<std::uint16_t>& targets,
        ClassifyRow classify, void* finder)
        : map_(map)
        , tilesAcross_(map.MapXTiles)
        , tileRows_(map.MapYTiles)
        , words_(std::size_t((tilesAcross_ * kElementsPerTileSide + 63) / 64))
        // A row is asked while the rows down to `reach` + 1 above it and up to the end of the tile row `reach`
        // below it are kept: 2 x reach + 5 rows, a whole number of tile rows.
        , sourceRows_(std::size_t(
              std::min<std::int64_t>((2 * reach + 5 + 3) / kElementsPerTileSide, tileRows_) * kElementsPerTileSide))
        // The tile row of the row drawn and those up to `reach` rows below its end.
        , targetRows_(std::size_t(std::min<std::int64_t>((reach + 3) / kElementsPerTileSide + 2, tileRows_)))
        , bits_(bits)
        , targets_(targets)
        , classify_(classify)
        , finder_(finder)
    {
        bits_.resize(sourceRows_ * words_);
        targets_.resize(targetRows_ * std::size_t(tilesAcross_));
    }

    std::size_t Words() const { return words_; }

    // Classifies every tile row up to the one holding grid row y, or the last where y lies beyond it.
    void Through(std::int64_t y)
    {
        const std::int64_t last = std::min(y / kElementsPerTileSide, tileRows_ - 1);
        for (; classified_ <= last; ++classified_)
            classify_(finder_, map_.MapData.Data.data() + classified_ * tilesAcross_, tilesAcross_,
                bits_.data() + std::size_t(classified_ * kElementsPerTileSide) % sourceRows_ * words_, words_,
                targets_.data() + std::size_t(classified_) % targetRows_ * std::size_t(tilesAcross_));
    }

    // Grid row y's sources, classified and no further than 2 x reach + 4 rows above the last classified.
    const std::uint64_t* SourceRow(std::int64_t y) const { return bits_.data() + std::size_t(y) % sourceRows_ * words_; }

    // Tile row ty's targets, classified and no further than reach + 3 grid rows above the last classified.
    const std::uint16_t* Targets(std::int64_t ty) const
    {
        return targets_.data() + std::size_t(ty) % targetRows_ * std::size_t(tilesAcross_);
    }

private:
    MapClass& map_;
    std::int64_t tilesAcross_;
    std::int64_t tileRows_;
    std::size_t words_;
    std::size_t sourceRows_;
    std::size_t targetRows_;
    std::vector<std::uint64_t>& bits_;
    std::vector<std::uint16_t>& targets_;
    ClassifyRow classify_;
    void* finder_;
    std::int64_t classified_ = 0; // the tile rows classified
};

// The elements below rate 100; `cover` the sources and targets as the pass started.
void DrawBelowFull(MapClass& map, CoverBits& cover, std::int64_t reach, std::int32_t newValue, std::int32_t percent,
    PercentDraw& draw);

} // namespace terrainsurround
