#include "operations/mapwide/terrainneighbour.h"

#include "model/mapclass.h"
#include "operations/mapwide/percentdraw.h"
#include "operations/mapwide/terraintable.h"
#include "operations/mapwide/tilemasks.h"

#include <bit>
#include <cstring>
#include <span>
#include <vector>

namespace {

static_assert(std::endian::native == std::endian::little, "the grid's rows are read as bytes and as words");

// Swaps the rows and columns of four 16-bit masks packed in a word, each taken as 4 x 4 nibbles: nibble b of
// mask a becomes nibble a of mask b. Four tiles' masks become the tiles' four element rows side by side, and
// back.
inline std::uint64_t TransposeNibbles(std::uint64_t x)
{
    std::uint64_t t = (x ^ (x >> 12)) & 0x0000F0F00000F0F0ULL;
    x ^= t ^ (t << 12);
    t = (x ^ (x >> 24)) & 0x00000000FF00FF00ULL;
    x ^= t ^ (t << 24);
    return x;
}

// The rows of bits, over the map's element columns, of the elements that count as the neighbour (holding
// its value and unwritten) around the row of tiles being done: the tile rows before, at and after it and the
// one after that, in four slots used in turn. Column c is bit c of a row's words after a first empty word, so that a
// tile's four columns are one half of a byte and the column before the first tile reads as empty; an empty word ends
// each row. Element rows outside the map read as empty.
class CountingRows {
public:
    static constexpr int kSlots = 4;

    CountingRows(int tilesAcross, int tilesDown)
        : words_(std::size_t(tilesAcross + 15) / 16)
        , stride_(words_ + 2)
        , elementRows_(kElementsPerTileSide * tilesDown)
        , bits_(stride_ * (kSlots * kElementsPerTileSide + 1), 0)
    {
    }

    std::size_t Words() const { return words_; }
    // Element row `row` (any number); its first column is in word 1.
    std::uint64_t* Row(int row)
    {
        if (row < 0 || row >= elementRows_)
            return bits_.data() + stride_ * kSlots * kElementsPerTileSide;
        const int slot = (row / kElementsPerTileSide) % kSlots;
        return bits_.data() + stride_ * std::size_t(slot * kElementsPerTileSide + row % kElementsPerTileSide);
    }

    // Six bits from column 4 tx - 1 on: the tile's columns and one either side.
    static std::uint32_t Six(const std::uint64_t* row, int tx)
    {
        const std::size_t first = std::size_t(4 * tx + 63);
        std::uint64_t word;
        std::memcpy(&word, reinterpret_cast<const std::uint8_t*>(row) + first / 8, sizeof word);
        return std::uint32_t(word >> (first % 8)) & 0x3F;
    }
    static void ClearNibble(std::uint64_t* row, int tx, std::uint32_t nibble)
    {
        auto* bytes = reinterpret_cast<std::uint8_t*>(row) + 8;
        bytes[std::size_t(tx) / 2] &= std::uint8_t(~(nibble << (4 * (tx & 1))));
    }

private:
    std::size_t words_;
    std::size_t stride_;
    int elementRows_;
    std::vector<std::uint64_t> bits_;
};

// Puts the masks of 16 tiles from four element rows of 64 columns (bit c of row i: element row i, column c)
// into `tiles`.
inline void PutTileMasks(const std::uint64_t rows[kElementsPerTileSide], std::uint16_t* tiles)
{
    for (int group = 0; group < 4; ++group) {
        std::uint64_t four = 0;
        for (int i = 0; i < kElementsPerTileSide; ++i)
            four |= ((rows[i] >> (16 * group)) & 0xFFFF) << (16 * i);
        const std::uint64_t masks = TransposeNibbles(four);
        for (int k = 0; k < 4; ++k)
            tiles[4 * group + k] = std::uint16_t(masks >> (16 * k));
    }
}

// Which neighbour positions count.
struct Rule {
    bool diagonal;
    bool orthogonal;
};

// Reads a tile's elements that count as the neighbour and its unwritten ones.
class TileReader {
public:
    explicit TileReader(std::int32_t neighbourValue)
        : neighbourValue_(neighbourValue)
    {
    }
    void Read(const ElevationTileClass& tile, std::uint16_t& counting, std::uint16_t& free) const
    {
        const std::uint32_t unmarked = tilemask::Unmarked(tile);
        counting = std::uint16_t(tilemask::Holding(tile, neighbourValue_) & unmarked);
        free = std::uint16_t(unmarked);
    }

private:
    std::int32_t neighbourValue_;
};

// A row of tiles in the pass, with its masks (see the pass) and the grid rows from the element row above it
// to the one below it.
struct TileRow {
    ElevationTileClass* tiles;
    int count;
    const std::uint16_t* qualifying;
    const std::uint16_t* outside;
    const std::uint16_t* counting;
    const std::uint16_t* free;
    std::uint64_t* const* window;
    // The row two ahead, read meanwhile into its masks (none near the end).
    const ElevationTileClass* ahead;
    std::uint16_t* aheadCounting;
    std::uint16_t* aheadFree;
};

// What a tile settled apart wrote: the elements, the counting ones among them, and the draws used.
struct SettledTile {
    std::uint32_t written;
    std::uint32_t cleared;
    int used;
};

// The answers of the draws for a row of tiles, taken from the pass's stream 64 at a time and handed back
// as used when the window runs low and when the row ends.
class RowAnswers {
public:
    explicit RowAnswers(PercentTakes& takes)
        : takes_(takes)
    {
    }
    // At least the next 16 answers, the first in bit 0.
    std::uint64_t Peek()
    {
        if (have_ < kElementsPerTile) {
            takes_.Use(taken_);
            taken_ = 0;
            window_ = takes_.Peek(64);
            have_ = 64;
        }
        return window_;
    }
    void Use(int count)
    {
        window_ >>= count;
        have_ -= count;
        taken_ += count;
    }
    void Finish() { takes_.Use(taken_); }

private:
    PercentTakes& takes_;
    std::uint64_t window_ = 0;
    int have_ = 0;
    int taken_ = 0;
};

// Lays the answers, the first in bit 0, on the set bits of the 16-bit `mask` in order, and counts the bits:
// the answers each row of four elements starts at are the counts of the rows before it, worked out side by
// side in four-bit fields.
inline std::uint32_t LayAndCount(std::uint64_t answers, std::uint32_t mask, int& count)
{
    std::uint32_t counts = mask - ((mask >> 1) & 0x5555u);
    counts = (counts & 0x3333u) + ((counts >> 2) & 0x3333u);
    const std::uint32_t starts = counts * 0x1110u; // field k: the counts of the rows before row k (at most 12)
    const std::uint32_t start1 = (starts >> 4) & 15, start2 = (starts >> 8) & 15, start3 = (starts >> 12) & 15;
    count = int(start3 + (counts >> 12));
    return std::uint32_t(tilemask::kLaid[mask & 15][answers & 15])
        | (std::uint32_t(tilemask::kLaid[(mask >> 4) & 15][(answers >> start1) & 15]) << 4)
        | (std::uint32_t(tilemask::kLaid[(mask >> 8) & 15][(answers >> start2) & 15]) << 8)
        | (std::uint32_t(tilemask::kLaid[(mask >> 12) & 15][(answers >> start3) & 15]) << 12);
}

// The candidates of a tile, laid out with the counting elements written (`cleared`), that have lost their last
// selected neighbour in the tile. A counting element written is no neighbour for the elements after it: to its
// right and in the row below. A candidate that loses such a neighbour stays one while a selected neighbour in the
// tile still counts when it comes: a later one, or an earlier one not written. `edges` and `corners`: all ones
// where those positions are selected.
inline std::uint32_t Lost(
    std::uint32_t candidates, std::uint32_t counting, std::uint32_t cleared, std::uint32_t edges, std::uint32_t corners)
{
    const std::uint32_t kept = counting & ~cleared;
    const std::uint32_t after = (edges & (((cleared << 1) & 0xEEEEu) | (cleared << 4)))
        | (corners & (((cleared << 3) & 0x7777u) | ((cleared << 5) & 0xEEEEu)));
    const std::uint32_t held
        = (edges & (((kept << 1) & 0xEEEEu) | (kept << 4) | ((counting >> 1) & 0x7777u) | (counting >> 4)))
        | (corners
            & (((kept << 3) & 0x7777u) | ((kept << 5) & 0xEEEEu) | ((counting >> 3) & 0xEEEEu)
                | ((counting >> 5) & 0x7777u)));
    return after & candidates & ~held & 0xFFFFu;
}

// A tile when a candidate has lost its last neighbour in the tile (`lost`, as laid out from `candidates`). The
// elements before the first such one stand as laid out; it stays a candidate when a neighbour outside the tile
// counts (`outside`: the elements with one), else it drops out and the draws after it move up a place. Then the
// elements after it are looked at again the same way.
template <bool Drawing>
SettledTile Resettle(Rule rule, std::uint64_t answers, std::uint32_t candidates, std::uint32_t counting,
    std::uint32_t outside, std::uint32_t lost)
{
    const std::uint32_t edges = rule.orthogonal ? 0xFFFFu : 0, corners = rule.diagonal ? 0xFFFFu : 0;
    int used = 0;
    std::uint32_t written = Drawing ? LayAndCount(answers, candidates, used) : candidates;
    std::uint32_t cleared = written & counting;
    while (lost != 0) {
        const std::uint32_t first = lost & (~lost + 1);
        if ((outside & first) == 0) {
            candidates &= ~first;
            written = Drawing ? LayAndCount(answers, candidates, used) : candidates;
            cleared = written & counting;
        }
        lost = Lost(candidates, counting, cleared, edges, corners) & ~(2 * first - 1);
    }
    return { written, cleared, used };
}

// A tile that writes some of its counting elements (`written`, as laid out from `candidates` with `draws`
// draws), which may take a neighbour from a candidate after them: settled apart where a candidate loses its
// last neighbour in the tile. `outside`: the elements with a selected neighbour outside the tile that counts
// while the tile is done.
template <bool Drawing>
[[gnu::noinline]] SettledTile SettleCounting(Rule rule, std::uint64_t answers, std::uint32_t candidates,
    std::uint32_t counting, std::uint32_t outside, std::uint32_t written, int draws)
{
    const std::uint32_t corners = rule.diagonal ? 0xFFFFu : 0, edges = rule.orthogonal ? 0xFFFFu : 0;
    const std::uint32_t cleared = written & counting;
    const std::uint32_t lost = Lost(candidates, counting, cleared, edges, corners);
    if (lost != 0)
        return Resettle<Drawing>(rule, answers, candidates, counting, outside, lost);
    return { written, cleared, draws };
}

// One row of tiles in the pass. The counting elements it writes leave the grid when the row is done; until
// then only the next tile sees them, by its first column.
template <bool Drawing>
void DoRow(const TileRow& row, Rule rule, const TileReader& reader, std::int32_t newValue, PercentTakes& takes,
    std::vector<std::uint64_t>& clears)
{
    // The tiles that wrote counting elements, with those elements.
    std::uint64_t* const clearsOut = clears.data();
    std::size_t clearCount = 0;
    RowAnswers answers(takes);
    // The counting elements of the tile before that still count: those of its last column add to the row's
    // answers for this tile's first column.
    std::uint32_t leftCounting = 0;
    const std::uint32_t corners = rule.diagonal ? 0xFFFFu : 0, edges = rule.orthogonal ? 0xFFFFu : 0;
    ElevationTileClass* const tiles = row.tiles;
    const std::uint16_t* const qualifying = row.qualifying;
    const std::uint16_t* const outsideNow = row.outside;
    const std::uint16_t* const countingNow = row.counting;
    const std::uint16_t* const freeNow = row.free;
    const ElevationTileClass* const ahead = row.ahead;
    std::uint16_t* const aheadCounting = row.aheadCounting;
    std::uint16_t* const aheadFree = row.aheadFree;
    const int count = row.count;
    for (int tx = 0; tx < count; ++tx) {
        if (ahead != nullptr)
            reader.Read(ahead[tx], aheadCounting[tx], aheadFree[tx]);
        const std::uint32_t left = (leftCounting >> 3) & 0x1111;
        const std::uint32_t fromLeft = (edges & left) | (corners & ((left << 4) | (left >> 4)));
        const std::uint32_t free = freeNow[tx];
        const std::uint32_t candidates = (qualifying[tx] | fromLeft) & free;
        const std::uint32_t counting = countingNow[tx];
        // The draws fall to the candidates in order. While no counting element is written, no write takes a
        // neighbour from another candidate and the tile is written as laid out (a tile without candidates too,
        // writing nothing, rather than apart at a branch the processor cannot foresee).
        int draws = 0;
        std::uint64_t next = 0;
        std::uint32_t written = candidates;
        if (Drawing) {
            next = answers.Peek();
            written = LayAndCount(next, candidates, draws);
        }
        if ((written & counting) == 0) [[likely]] {
            leftCounting = counting;
        } else {
            const SettledTile done = SettleCounting<Drawing>(
                rule, next, candidates, counting, (outsideNow[tx] | fromLeft) & 0xFFFFu, written, draws);
            written = done.written;
            draws = done.used;
            clearsOut[clearCount] = std::uint64_t(tx) | (std::uint64_t(done.cleared) << 32);
            clearCount += done.cleared != 0 ? 1 : 0;
            leftCounting = counting & ~done.cleared;
        }
        if (Drawing)
            answers.Use(draws);
        if (written != 0)
            tilemask::WriteAndMark(tiles[tx], newValue, written);
    }
    if (Drawing)
        answers.Finish();
    for (const std::uint64_t clear : std::span(clearsOut, clearCount)) {
        const int tx = int(clear & 0xFFFFFFFFu);
        for (int i = 0; i < kElementsPerTileSide; ++i)
            CountingRows::ClearNibble(row.window[i + 1], tx, std::uint32_t(clear >> (32 + 4 * i)) & 15);
    }
}

// The pass over the map's rows of tiles.
void ReplaceByNeighbour(MapClass& map, std::int32_t newValue, std::int32_t neighbourValue, std::int32_t percent,
    bool diagonal, bool orthogonal, PercentDraw& draw)
{
    const int tilesAcross = map.MapXTiles;
    const int tilesDown = map.MapYTiles;
    ElevationTileClass* const tiles = map.MapData.Data.data();

    CountingRows grid(tilesAcross, tilesDown);
    const std::size_t words = grid.Words();
    const std::size_t padded = 16 * words;
    // Per tile of a row, bit e for element e: counting and unwritten (as they stand when the row is read, two
    // rows ahead of the pass), and, for the row being done, having a selected neighbour that counts.
    std::vector<std::uint16_t> counting[3], free[3];
    for (int k = 0; k < 3; ++k) {
        counting[k].assign(padded, 0);
        free[k].assign(padded, 0);
    }
    std::vector<std::uint16_t> qualifying(padded, 0), outsideMasks(padded, 0);
    const TileReader reader(neighbourValue);
    auto rowOf = [&](int ty) { return tiles + std::size_t(ty) * std::size_t(tilesAcross); };

    // Reads a row of tiles into its masks.
    auto readRow = [&](int ty) {
        const ElevationTileClass* row = rowOf(ty);
        for (int tx = 0; tx < tilesAcross; ++tx)
            reader.Read(row[tx], counting[ty % 3][std::size_t(tx)], free[ty % 3][std::size_t(tx)]);
    };
    // Puts a row of tiles' counting elements into the grid.
    auto putRow = [&](int ty) {
        const std::uint16_t* masks = counting[ty % 3].data();
        std::uint64_t* rows[kElementsPerTileSide];
        for (int i = 0; i < kElementsPerTileSide; ++i)
            rows[i] = grid.Row(kElementsPerTileSide * ty + i) + 1;
        for (std::size_t w = 0; w < words; ++w) {
            std::uint64_t out[kElementsPerTileSide] = {};
            for (int group = 0; group < 4; ++group) {
                const std::uint16_t* four = masks + 16 * w + 4 * std::size_t(group);
                std::uint64_t packed = 0;
                for (int k = 0; k < 4; ++k)
                    packed |= std::uint64_t(four[k]) << (16 * k);
                const std::uint64_t elementRows = TransposeNibbles(packed);
                for (int i = 0; i < kElementsPerTileSide; ++i)
                    out[i] |= ((elementRows >> (16 * i)) & 0xFFFF) << (16 * group);
            }
            for (int i = 0; i < kElementsPerTileSide; ++i)
                rows[i][w] = out[i];
        }
    };
    // The elements of a row of tiles that have a selected neighbour that counts, as the grid stands when
    // the row starts, worked out 64 columns at a time; but for the neighbours in the last column of the tile
    // before (rows of the tile row only), which change as that tile is done and are added tile by tile. Apart,
    // the same for the neighbours outside the tile alone.
    constexpr std::uint64_t kLastColumns = 0x8888888888888888ULL;
    constexpr std::uint64_t kFirstColumns = 0x1111111111111111ULL;
    const std::uint64_t corners = diagonal ? ~std::uint64_t(0) : 0, edges = orthogonal ? ~std::uint64_t(0) : 0;
    auto qualifyRow = [&](int ty) {
        const std::uint64_t* near[kElementsPerTileSide + 2];
        for (int k = 0; k < kElementsPerTileSide + 2; ++k)
            near[k] = grid.Row(kElementsPerTileSide * ty + k - 1);
        for (std::size_t w = 1; w <= words; ++w) {
            std::uint64_t at[kElementsPerTileSide + 2], before[kElementsPerTileSide + 2],
                after[kElementsPerTileSide + 2];
            for (int k = 0; k < kElementsPerTileSide + 2; ++k) {
                const std::uint64_t keep = k == 0 || k == kElementsPerTileSide + 1 ? ~std::uint64_t(0) : ~kLastColumns;
                at[k] = near[k][w];
                before[k] = near[k][w - 1] & keep;
                after[k] = near[k][w + 1];
            }
            std::uint64_t found[kElementsPerTileSide], outside[kElementsPerTileSide];
            for (int i = 0; i < kElementsPerTileSide; ++i) {
                const std::uint64_t vertical = at[i] | at[i + 2];
                const std::uint64_t keepAt = i == 0 ? ~std::uint64_t(0) : ~kLastColumns;
                const std::uint64_t keepBelow = i == kElementsPerTileSide - 1 ? ~std::uint64_t(0) : ~kLastColumns;
                // the sideways ones: the rows above and below for the corners, this row for the edges
                const std::uint64_t fromLeft
                    = (corners & ((at[i] & keepAt) | (at[i + 2] & keepBelow))) | (edges & at[i + 1] & ~kLastColumns);
                const std::uint64_t fromLeftBefore = (corners & (before[i] | before[i + 2])) | (edges & before[i + 1]);
                const std::uint64_t fromRight = (corners & vertical) | (edges & at[i + 1]);
                const std::uint64_t fromRightAfter = (corners & (after[i] | after[i + 2])) | (edges & after[i + 1]);
                found[i] = (edges & vertical) | (fromLeft << 1) | (fromLeftBefore >> 63) | (fromRight >> 1)
                    | (fromRightAfter << 63);
                // Outside the tile: the first columns of the tile after in the tile row, and the row above or
                // below the tile row.
                const std::uint64_t inner
                    = (edges & at[i + 1]) | (corners & ((i > 0 ? at[i] : 0) | (i < 3 ? at[i + 2] : 0)));
                const std::uint64_t innerAfter
                    = (edges & after[i + 1]) | (corners & ((i > 0 ? after[i] : 0) | (i < 3 ? after[i + 2] : 0)));
                outside[i] = ((inner & kFirstColumns) >> 1) | (innerAfter << 63);
                if (i == 0 || i == kElementsPerTileSide - 1) {
                    const int k = i == 0 ? 0 : kElementsPerTileSide + 1;
                    outside[i] |= (edges & at[k])
                        | (corners & ((at[k] << 1) | (before[k] >> 63) | (at[k] >> 1) | (after[k] << 63)));
                }
            }
            PutTileMasks(found, qualifying.data() + 16 * (w - 1));
            PutTileMasks(outside, outsideMasks.data() + 16 * (w - 1));
        }
    };

    const bool drawing = percent != 100;
    PercentTakes takes(draw, percent);
    const Rule rule { diagonal, orthogonal };
    std::vector<std::uint64_t> clears;
    clears.resize(std::size_t(tilesAcross));
    for (int ty = 0; ty < 2 && ty < tilesDown; ++ty) {
        readRow(ty);
        putRow(ty);
    }
    for (int ty = 0; ty < tilesDown; ++ty) {
        qualifyRow(ty);
        std::uint64_t* window[kElementsPerTileSide + 2];
        for (int k = 0; k < kElementsPerTileSide + 2; ++k)
            window[k] = grid.Row(kElementsPerTileSide * ty + k - 1);
        const bool ahead = ty + 2 < tilesDown;
        const TileRow tileRow { rowOf(ty), tilesAcross, qualifying.data(), outsideMasks.data(), counting[ty % 3].data(),
            free[ty % 3].data(), window, ahead ? rowOf(ty + 2) : nullptr, counting[(ty + 2) % 3].data(),
            free[(ty + 2) % 3].data() };
        if (drawing)
            DoRow<true>(tileRow, rule, reader, newValue, takes, clears);
        else
            DoRow<false>(tileRow, rule, reader, newValue, takes, clears);
        if (ahead)
            putRow(ty + 2);
    }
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
    ReplaceByNeighbour(map, newValue, neighbourValue, percent, diagonal, orthogonal, draw);
}
