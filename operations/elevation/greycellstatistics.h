#pragma once

#include "operations/elevation/greyscaleelevation.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <type_traits>

// The grey statistics of the greyscale import (gmGetMedianGrey, gmGetMediumOfTwoGrey, gmGetMediumOfFourGrey in
// model/greylevels.h) of one cell's histogram, held as the counts of the run of levels from `lowest` on,
// `span` of them; every other level counts 0. Each gives what its histogram form gives, without a branch
// per level: on a cell of noise the branches of the ascending pass would go either way at random.
//
// Each level is ranked by one key, its count above its level turned over, so that the larger key is the
// more frequent level and, between levels as frequent, the lower one. The ascending pass of each statistic
// keeps just that order, for the levels that count more than level 0: its candidates are the levels of the
// largest keys.

namespace greycell {

// 32 bits hold the key of a 16-bit count; larger counts take 64.
template <typename Count> using KeyOfCount = std::conditional_t<sizeof(Count) <= 2, std::uint32_t, std::uint64_t>;

template <typename Count> KeyOfCount<Count> KeyOf(Count count, int level)
{
    using Key = KeyOfCount<Count>;
    return Key(count) << 8 | Key(255 - level);
}

template <typename Key> int LevelOf(Key key)
{
    return 255 - int(key & 0xFF);
}

template <typename Key> std::uint64_t CountOf(Key key)
{
    return std::uint64_t(key >> 8);
}

// The keys of the `Places` most frequent levels of 1 to 255, largest first; a place no level takes holds 0,
// which counts as no level.
template <int Places, typename Count>
std::array<KeyOfCount<Count>, Places> LargestKeys(const Count* counts, int lowest, int span)
{
    using Key = KeyOfCount<Count>;
    std::array<Key, Places> largest {};
    for (int i = lowest == 0 ? 1 : 0; i < span; ++i) {
        Key key = KeyOf(counts[i], lowest + i);
        // By value, which the compiler turns into conditional moves on registers, where it branches on
        // std::max's reference.
        for (Key& place : largest) {
            const Key larger = place < key ? key : place;
            key = place < key ? place : key;
            place = larger;
        }
    }
    return largest;
}

template <typename Count> std::uint64_t CountOfLevelZero(const Count* counts, int lowest)
{
    return lowest == 0 ? std::uint64_t(counts[0]) : 0;
}

template <typename Count> int MostFrequentGrey(const Count* counts, int lowest, int span)
{
    // Level 0 ranks as the others do here: it wins the ties it takes part in. Two runs of the levels each
    // keep their largest key, so that each comparison waits for one in two before it.
    using Key = KeyOfCount<Count>;
    Key even = 0;
    Key odd = 0;
    int i = 0;
    for (; i + 2 <= span; i += 2) {
        const Key first = KeyOf(counts[i], lowest + i);
        const Key second = KeyOf(counts[i + 1], lowest + i + 1);
        even = even < first ? first : even;
        odd = odd < second ? second : odd;
    }
    if (i < span) {
        const Key last = KeyOf(counts[i], lowest + i);
        even = even < last ? last : even;
    }
    const Key largest = even < odd ? odd : even;
    return CountOf(largest) > CountOfLevelZero(counts, lowest) ? LevelOf(largest) : 0;
}

// The mean of the first `Places` levels, of those that count more than level 0; 0 when none does.
template <int Places, typename Count> int MeanOfMostFrequentGreys(const Count* counts, int lowest, int span)
{
    const auto largest = LargestKeys<Places>(counts, lowest, span);
    const std::uint64_t zero = CountOfLevelZero(counts, lowest);
    int sum = 0;
    int places = 0;
    for (const auto key : largest) {
        const bool taken = CountOf(key) > zero;
        sum += taken ? LevelOf(key) : 0;
        places += taken ? 1 : 0;
    }
    return places == 0 ? 0 : sum / places;
}

// The statistic of one cell's histogram.
template <typename Count> int StatisticOfCell(GreyStatistic statistic, const Count* counts, int lowest, int span)
{
    return statistic == GreyStatistic::MeanOfTwo ? MeanOfMostFrequentGreys<2>(counts, lowest, span)
        : statistic == GreyStatistic::MeanOfFour ? MeanOfMostFrequentGreys<4>(counts, lowest, span)
                                                 : MostFrequentGrey(counts, lowest, span);
}

// The lowest and highest grey of a cell of `columns` columns, from their lowest and highest greys.
inline void RangeOfColumns(const std::uint8_t* lowest, const std::uint8_t* highest, int columns, int& low, int& high)
{
    // By value, where the compiler branches on std::min's reference, at random on a cell of noise.
    std::uint8_t lowestLevel = 255;
    std::uint8_t highestLevel = 0;
    for (int x = 0; x < columns; ++x) {
        lowestLevel = lowest[x] < lowestLevel ? lowest[x] : lowestLevel;
        highestLevel = highest[x] > highestLevel ? highest[x] : highestLevel;
    }
    low = lowestLevel;
    high = highestLevel;
}

} // namespace greycell
