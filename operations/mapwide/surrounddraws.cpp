#include "operations/mapwide/surroundcover.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace terrainsurround {
namespace {

// The terrain surround below rate 100: one draw per covering source, in the order the elements are met row by
// row across the whole map, the covering counts kept a window of rows at a time and the draws taken 64 elements
// at a time as bits.

// The bits of `bits`, from bit 0 up, put in the places of the set bits of `mask`, from the lowest up.
inline std::uint64_t Deposit(std::uint64_t bits, std::uint64_t mask)
{
    std::uint64_t out = 0;
    for (; mask != 0; mask &= mask - 1, bits >>= 1)
        out |= (mask & (~mask + 1)) & (~(bits & 1U) + 1);
    return out;
}

// The bits of `bits` in the places of the set bits of `mask`, brought together from bit 0 up.
inline std::uint64_t Extract(std::uint64_t bits, std::uint64_t mask)
{
    std::uint64_t out = 0;
    for (int at = 0; mask != 0; mask &= mask - 1, ++at)
        out |= std::uint64_t((bits & mask & (~mask + 1)) != 0) << at;
    return out;
}

// Each element of the first `count` given the sum of the counts before it and itself, in
// `sums` from its second entry on.
inline void RunningSums(const std::uint32_t* counts, std::uint32_t* sums, std::size_t count)
{
    std::uint32_t sum = 0;
    for (std::size_t x = 0; x < count; ++x) {
        sum += counts[x];
        sums[x + 1] = sum;
    }
}

// How many sources lie in the square of half-width `reach` around each element of one grid row: the
// sources of each column within the window of rows, kept up to date as the rows are asked in order from
// 0, then summed across the row's window through running sums.
class SquareCounts {
public:
    SquareCounts(CoverBits& sources, std::int64_t width, std::int64_t height, std::int64_t reach)
        : sources_(sources)
        , width_(width)
        , height_(height)
        , reach_(reach)
        , across_(std::min(reach, width - 1))
        , whole_(sources.Words() * 64)
        , columns_(whole_ + std::size_t(2 * across_), 0)
        , running_(whole_ + std::size_t(2 * across_) + 1, 0)
        , squares_(whole_, 0)
    {
        sources_.Through(std::min(reach, height_ - 1));
        for (std::int64_t y = 0; y <= std::min(reach, height_ - 1); ++y)
            AddRow(sources_.SourceRow(y), 1U, false);
    }

    // Whether any source lies within reach of row y; rows must be asked in order from 0. Where few sources
    // enter or leave the window, only the squares around them change; else the row is summed afresh.
    bool Advance(std::int64_t y)
    {
        sources_.Through(std::min(y + reach_, height_ - 1));
        const std::uint64_t* entering = nullptr;
        const std::uint64_t* leaving = nullptr;
        if (y > 0) {
            if (y + reach_ < height_)
                entering = sources_.SourceRow(y + reach_);
            if (y - reach_ - 1 >= 0)
                leaving = sources_.SourceRow(y - reach_ - 1);
        }
        const std::int64_t in = Count(entering);
        const std::int64_t out = Count(leaving);
        const bool byRanges = !stale_ && (in + out) * (2 * reach_ + 1) <= width_ / 2;
        if (in + out > 0 && !byRanges)
            stale_ = true;
        if (entering)
            AddRow(entering, 1U, byRanges);
        if (leaving)
            AddRow(leaving, ~0U, byRanges);
        if (inWindow_ == 0)
            return false;
        if (stale_) {
            Resum();
            stale_ = false;
        }
        return true;
    }

    // The sources in the square around each column of the row last advanced to, 0 beyond the row's end up to
    // a whole number of 64.
    const std::uint32_t* Squares() const { return squares_.data(); }

private:
    std::int64_t Count(const std::uint64_t* row) const
    {
        std::int64_t count = 0;
        if (row)
            for (std::size_t w = 0; w < sources_.Words(); ++w)
                count += std::popcount(row[w]);
        return count;
    }

    // Adds `step` (1 or -1) for each source of `row` to its column and, `toSquares`, to the squares around it.
    void AddRow(const std::uint64_t* row, std::uint32_t step, bool toSquares)
    {
        for (std::size_t w = 0; w < sources_.Words(); ++w)
            for (std::uint64_t bits = row[w]; bits != 0; bits &= bits - 1) {
                const auto x = std::int64_t(w * 64) + std::countr_zero(bits);
                columns_[std::size_t(x + across_)] += step;
                inWindow_ += step == 1U ? 1 : -1;
                if (!toSquares)
                    continue;
                const std::int64_t last = std::min(x + reach_, width_ - 1);
                for (std::int64_t at = std::max<std::int64_t>(x - reach_, 0); at <= last; ++at)
                    squares_[std::size_t(at)] += step;
            }
    }

    // The columns lie `across_` places on, with as many empty ones on either side (a square reaching further
    // across covers the whole row anyway), so that every square is the difference of two running sums.
    void Resum()
    {
        const std::size_t span = std::size_t(2 * across_ + 1);
        RunningSums(columns_.data(), running_.data(), std::size_t(width_ + 2 * across_));
        for (std::size_t x = 0; x < std::size_t(width_); ++x)
            squares_[x] = running_[x + span] - running_[x];
        std::fill(squares_.begin() + std::ptrdiff_t(width_), squares_.begin() + std::ptrdiff_t(whole_), 0);
    }

    CoverBits& sources_;
    std::int64_t width_;
    std::int64_t height_;
    std::int64_t reach_;
    std::int64_t across_;
    std::size_t whole_; // the row's places rounded up to a whole number of 64
    std::vector<std::uint32_t> columns_;
    std::vector<std::uint32_t> running_;
    std::vector<std::uint32_t> squares_;
    std::int64_t inWindow_ = 0;
    bool stale_ = true; // the squares are yet to be summed from the columns
};

// 64 elements of one grid row (16 tiles) as the draws see them.
struct RowWord {
    std::uint64_t live = 0; // the targets with a covering source, one bit per element
    std::uint64_t ones = 0; // those covered by exactly one
    // No more than the covering sources of any live element.
    std::uint32_t fewest = 0;
};

inline RowWord WordOf(const std::uint32_t* squares, std::uint64_t targets)
{
    RowWord word;
    std::uint32_t fewest = ~0U;
    for (int e = 0; e < 64; ++e) {
        const std::uint32_t draws = squares[e];
        const std::uint64_t live = ((targets >> e) & 1U) != 0 && draws != 0 ? 1U : 0U;
        word.live |= live << e;
        word.ones |= (live != 0 && draws == 1 ? std::uint64_t(1) : 0U) << e;
        fewest = live != 0 ? std::min(fewest, draws) : fewest;
    }
    word.fewest = fewest;
    return word;
}

// The draws of a rate below 100, read 64 at a time as bits: one per covering source, until one is taken (a
// draw after that could only write the same value again). The draws are taken from the generator when the
// run ends. An element covered by d sources whose next draws first answer yes at the f-th (from 0) is taken
// when f < d, and uses f + 1 draws if so, else d.
class PercentRun {
public:
    PercentRun(PercentDraw& draw, std::int32_t percent)
        : takes_(draw, percent)
    {
    }

    // The elements of a row word taken, one bit each, in the order of their bits; `draws` the covering sources
    // of each element.
    std::uint64_t TakeWord(const RowWord& word, const std::uint32_t* draws)
    {
        if (word.ones == word.live) {
            // One draw each: the answers themselves.
            const int count = std::popcount(word.live);
            const std::uint64_t taken = Deposit(takes_.Peek(count), word.live);
            takes_.Use(count);
            return taken;
        }
        if (word.ones == 0 && word.fewest >= kFewestForRuns)
            return TakeRuns(word.live, word.fewest, draws);
        return TakeMixed(word.live, word.ones, draws);
    }

private:
    // Below this many covering sources the elements are taken one by one: a run of noes as long is too likely.
    static constexpr std::uint32_t kFewestForRuns = 4;

    // A bit for each place of `bits` that starts a run of `length` (1 to 63) set bits.
    static std::uint64_t RunStarts(std::uint64_t bits, std::uint32_t length)
    {
        std::uint32_t covered = 1;
        for (; 2 * covered <= length; covered *= 2)
            bits &= bits >> covered;
        return bits & (bits >> (length - covered));
    }

    // The elements of `live`, each covered by at least `fewest` sources. Up to the first run of `fewest` noes
    // among the answers, every element is taken at its next yes: as many elements as there are yeses before
    // that run go at once. The one that meets the run goes alone.
    std::uint64_t TakeRuns(std::uint64_t live, std::uint32_t fewest, const std::uint32_t* draws)
    {
        std::uint64_t taken = 0;
        while (live != 0) {
            const std::uint64_t window = takes_.Peek(64);
            // A run of 64 noes or more: the window is all noes and holds no yes before it anyway.
            const std::uint64_t runs = fewest < 64 ? RunStarts(~window, fewest) : 0;
            const std::uint64_t yeses = runs != 0 ? window & ((runs & (~runs + 1)) - 1) : window;
            if (yeses == 0) {
                const int element = std::countr_zero(live);
                taken |= std::uint64_t(TakeOne(draws[element])) << element;
                live &= live - 1;
                continue;
            }
            const int count = std::popcount(live);
            const int yesCount = std::popcount(yeses);
            if (yesCount >= count) {
                const std::uint64_t last = Deposit(std::uint64_t(1) << (count - 1), yeses);
                takes_.Use(std::countr_zero(last) + 1);
                return taken | live;
            }
            const std::uint64_t first = Deposit((std::uint64_t(1) << yesCount) - 1, live);
            taken |= first;
            live ^= first;
            takes_.Use(64 - std::countl_zero(yeses));
        }
        return taken;
    }

    // The elements of `live`, some covered more than once, window by window of answers. Only the elements covered
    // more than once go one by one, each from its first answer to its first yes or past its draws; each element
    // covered once takes one answer as it stands. An element's first answer is then the answers those before it
    // used, and whether it is taken its last answer. When the next element's draws go beyond the window, the
    // elements so far take their answers together and a new window starts.
    std::uint64_t TakeMixed(std::uint64_t live, std::uint64_t ones, const std::uint32_t* draws)
    {
        const std::uint64_t several = live & ~ones;
        std::uint64_t taken = 0;
        std::uint64_t window = takes_.Peek(64);
        // The elements covered once not yet given their answers, and those covered more than once done with.
        std::uint64_t waiting = ones;
        std::uint64_t severalDone = 0;
        // The first and last answers of the elements covered more than once in this window, a bit each.
        std::uint64_t firsts = 0;
        std::uint64_t lasts = 0;
        std::uint32_t usedBySeveral = 0;
        // Hands the window's first `used` answers out: to the elements covered more than once gone through (those
        // of `upTo`), and the rest in order to `handed`, covered once.
        const auto handOut = [&](std::uint64_t handed, std::uint64_t upTo, std::uint32_t used) {
            // Every answer from an element's first to its last, each span the difference of its ends (one past
            // the last wrapping to 0 at the window's end).
            const std::uint64_t singles = PercentTakes::LowBits(int(used)) & ~((lasts << 1) - firsts);
            const std::uint64_t severalHere = several & upTo & ~severalDone;
            taken |= Deposit(Extract(window, singles), handed) | Deposit(Extract(window, lasts), severalHere);
            takes_.Use(int(used));
            window = takes_.Peek(64);
            waiting &= ~handed;
            severalDone |= severalHere;
            firsts = lasts = 0;
            usedBySeveral = 0;
        };
        // Hands out the answers of the elements before those of `upTo` that are still waiting, in two windows where
        // the elements covered once among them do not all fit in this one.
        const auto handOutUpTo = [&](std::uint64_t upTo) {
            auto at = usedBySeveral + std::uint32_t(std::popcount(waiting & upTo));
            if (at > 64) {
                handOut(Deposit(PercentTakes::LowBits(int(64 - usedBySeveral)), waiting & upTo), upTo, 64);
                at = std::uint32_t(std::popcount(waiting & upTo));
            }
            handOut(waiting & upTo, upTo, at);
        };
        for (std::uint64_t rest = several; rest != 0; rest &= rest - 1) {
            const int element = std::countr_zero(rest);
            const std::uint64_t below = (std::uint64_t(1) << element) - 1;
            const std::uint32_t most = draws[element];
            auto at = usedBySeveral + std::uint32_t(std::popcount(waiting & below));
            if (at + most > 64) [[unlikely]] {
                handOutUpTo(below);
                at = 0;
                if (most > 64) {
                    taken |= std::uint64_t(TakeOne(most)) << element;
                    severalDone |= std::uint64_t(1) << element;
                    window = takes_.Peek(64);
                    continue;
                }
            }
            // Below 63 here. 64 where no yes is left.
            const auto first = std::uint32_t(std::countr_zero(window >> at));
            const std::uint32_t used = std::min(first + 1, most);
            firsts |= std::uint64_t(1) << at;
            lasts |= std::uint64_t(1) << (at + used - 1);
            usedBySeveral += used;
        }
        handOutUpTo(~std::uint64_t(0));
        return taken;
    }

    // Whether one of at most `draws` draws is taken, one or more.
    bool TakeOne(std::uint32_t draws)
    {
        std::uint64_t window = takes_.Peek(64);
        while (draws > 64) {
            if (window != 0) {
                takes_.Use(std::countr_zero(window) + 1);
                return true;
            }
            takes_.Use(64);
            draws -= 64;
            window = takes_.Peek(64);
        }
        const auto first = std::uint32_t(std::countr_zero(window));
        const bool taken = first < draws;
        takes_.Use(int(taken ? first + 1 : draws));
        return taken;
    }

    PercentTakes takes_;
};

} // namespace

// Below rate 100 the elements are visited row by row across the whole map, as the draws go, 64 at a time (a
// row of 16 tiles): `cover` the sources and the targets of each tile as the pass started, classified as the rows
// come near. What a tile row's 4 grid rows take is gathered first and written tile by tile after them, so that
// each tile is met once.
void DrawBelowFull(
    MapClass& map, CoverBits& cover, std::int64_t reach, std::int32_t newValue, std::int32_t percent, PercentDraw& draw)
{
    const std::int64_t tilesAcross = map.MapXTiles;
    const std::int64_t across = tilesAcross * kElementsPerTileSide;
    const std::int64_t down = std::int64_t(map.MapYTiles) * kElementsPerTileSide;
    const std::size_t words = cover.Words();
    SquareCounts counts(cover, across, down, reach);
    PercentRun run(draw, percent);
    // Each tile's elements taken in the tile row, 16 tiles to a word of the grid row.
    std::vector<std::uint16_t> taken(16 * words, 0);
    bool anyTaken = false;
    for (std::int64_t y = 0; y < down; ++y) {
        const int rowInTile = int(y % kElementsPerTileSide) * kElementsPerTileSide;
        // Each tile's 4 bits of the row, 16 bits apart.
        const std::uint64_t rowBits = std::uint64_t(0x000F000F000F000FULL) << rowInTile;
        if (counts.Advance(y)) {
            const std::uint16_t* tileTargets = cover.Targets(y / kElementsPerTileSide);
            const std::uint32_t* squares = counts.Squares();
            for (std::size_t w = 0; w < words; ++w) {
                const auto firstTile = std::int64_t(16 * w);
                std::uint64_t rowTargets = 0;
                if (firstTile + 16 <= tilesAcross) {
                    for (int q = 0; q < 4; ++q) {
                        std::uint64_t four;
                        std::memcpy(&four, tileTargets + firstTile + 4 * q, sizeof(four));
                        rowTargets |= Extract(four, rowBits) << (16 * q);
                    }
                } else {
                    for (std::int64_t t = firstTile; t < tilesAcross; ++t)
                        rowTargets |= std::uint64_t((tileTargets[t] >> rowInTile) & 0xFU) << (4 * (t - firstTile));
                }
                if (rowTargets == 0)
                    continue;
                const std::uint32_t* wordSquares = squares + 64 * w;
                const RowWord word = WordOf(wordSquares, rowTargets);
                if (word.live == 0)
                    continue;
                const std::uint64_t wordTaken = run.TakeWord(word, wordSquares);
                if (wordTaken == 0)
                    continue;
                anyTaken = true;
                for (int q = 0; q < 4; ++q) {
                    const std::uint64_t bits = Deposit(wordTaken >> (16 * q), rowBits);
                    std::uint64_t four;
                    std::memcpy(&four, taken.data() + 16 * w + 4 * std::size_t(q), sizeof(four));
                    four |= bits;
                    std::memcpy(taken.data() + 16 * w + 4 * std::size_t(q), &four, sizeof(four));
                }
            }
        }
        if (rowInTile != kElementsPerTile - kElementsPerTileSide || !anyTaken)
            continue;
        ElevationTileClass* tiles = map.MapData.Data.data() + (y / kElementsPerTileSide) * tilesAcross;
        for (std::int64_t tx = 0; tx < tilesAcross; ++tx)
            if (taken[std::size_t(tx)] != 0)
                tilemask::WriteAndMark(tiles[tx], newValue, taken[std::size_t(tx)]);
        std::fill(taken.begin(), taken.end(), 0);
        anyTaken = false;
    }
}

} // namespace terrainsurround
