#pragma once

#include "operations/elevation/greycellstatistics.h"
#include "operations/reciprocaldivision.h"

#include <algorithm>
#include <array>
#include <cstdint>

// Whether the grey cells take the SSE2 forms: builds without SSE2 take the plain forms, and so does a build
// that takes the plain forms (Q7V_PLAIN_FORMS), so that they are built and tested on a machine with SSE2 too.
#if defined(__SSE2__) && !defined(Q7V_PLAIN_FORMS)
#define Q7V_GREY_CELLS_SSE2 1
#include <emmintrin.h>
#else
#define Q7V_GREY_CELLS_SSE2 0
#endif

// The grey statistics of greycellstatistics.h for groups of cells whose counts lie side by side, level by
// level (see kLanes), for cells of up to 255 pixels: a level's key (its count above its place in the run
// turned over) then takes 16 bits, and the eight cells of a group take each level at once, with no branch
// on what a cell holds and no step across a cell's levels. Also the range of a cell of up to 16 columns in
// one vector. The plain forms are the reference; builds without SSE2 take them.

namespace greycell::sse2 {

// The cells of a group, whose counts of a level lie side by side: the count of level `lowest` + p of a
// group's cell j lies at counts[offset + p * kLanes], `offset` being the group's start plus j.
inline constexpr int kLanes = 8;

// Whether the operations library took the SSE2 forms. A program that includes this header takes the same
// forms, or its inline functions would have two bodies in one link.
bool LibraryTakesSse2Forms();

#if Q7V_GREY_CELLS_SSE2

namespace detail {

    // A 16-bit key xor 0x8000 compares as a signed 16-bit value in the order of the keys; the bias alone is
    // the smallest key, that of no level.
    inline __m128i Bias()
    {
        return _mm_set1_epi16(-32768);
    }

    // `larger` takes the larger of each lane, `smaller` the smaller.
    [[gnu::always_inline]] inline void Order(__m128i& larger, __m128i& smaller)
    {
        const __m128i large = _mm_max_epi16(larger, smaller);
        smaller = _mm_min_epi16(larger, smaller);
        larger = large;
    }

    // The statistic of each cell of a group of counts of up to 255 over `span` levels, the widest of its
    // cells': for one place the most frequent grey, for two or four the mean of the most frequent greys of
    // those that count more than level 0. A cell's levels beyond its own count 0, which ranks them below
    // every level it holds.
    template <int Places>
    [[gnu::always_inline]] inline void RankGroup(
        const std::uint32_t* counts, int span, const int (&lowest)[kLanes], int (&statistics)[kLanes])
    {
        const __m128i lows = _mm_setr_epi16(short(lowest[0]), short(lowest[1]), short(lowest[2]), short(lowest[3]),
            short(lowest[4]), short(lowest[5]), short(lowest[6]), short(lowest[7]));
        const __m128i fromZero = _mm_cmpeq_epi16(lows, _mm_setzero_si128());
        const auto countsOf = [&](int place) {
            const auto* at = reinterpret_cast<const __m128i*>(counts + std::size_t(place) * kLanes);
            return _mm_packs_epi32(_mm_loadu_si128(at), _mm_loadu_si128(at + 1));
        };
        const auto keyOf = [](__m128i count, int place) {
            return _mm_xor_si128(_mm_or_si128(_mm_slli_epi16(count, 8), _mm_set1_epi16(short(255 - place))), Bias());
        };
        const __m128i zero = _mm_and_si128(countsOf(0), fromZero);
        __m128i top[Places];
        for (__m128i& place : top)
            place = Bias();
        // Level 0 ranks as the others for the most frequent grey; the means take no level 0 (its count as 0).
        top[0] = keyOf(Places == 1 ? countsOf(0) : _mm_andnot_si128(fromZero, countsOf(0)), 0);
        for (int p = 1; p < span; ++p) {
            __m128i key = keyOf(countsOf(p), p);
#pragma GCC unroll 4
            for (__m128i& place : top)
                Order(place, key);
        }
        // The level of a place's key, and whether it counts more than level 0.
        const __m128i levelsFrom = _mm_add_epi16(lows, _mm_set1_epi16(255));
        __m128i sum = _mm_setzero_si128();
        __m128i taken = _mm_setzero_si128();
#pragma GCC unroll 4
        for (const __m128i& place : top) {
            const __m128i key = _mm_xor_si128(place, Bias());
            const __m128i frequency = _mm_srli_epi16(key, 8);
            const __m128i level = _mm_sub_epi16(levelsFrom, _mm_and_si128(key, _mm_set1_epi16(0xFF)));
            const __m128i counted = _mm_cmpgt_epi16(frequency, zero);
            sum = _mm_add_epi16(sum, _mm_and_si128(level, counted));
            taken = _mm_sub_epi16(taken, counted);
        }
        alignas(16) std::uint16_t sums[kLanes];
        alignas(16) std::uint16_t places[kLanes];
        _mm_store_si128(reinterpret_cast<__m128i*>(sums), sum);
        _mm_store_si128(reinterpret_cast<__m128i*>(places), taken);
        // sum / places for sums of up to 4 x 255, by a multiplication; no place taken gives 0.
        static constexpr std::uint64_t kReciprocals[5] = { 0, RoundedUpReciprocal<16>(1), RoundedUpReciprocal<16>(2),
            RoundedUpReciprocal<16>(3), RoundedUpReciprocal<16>(4) };
        for (int j = 0; j < kLanes; ++j)
            statistics[j] = int(DivideByReciprocal<16>(sums[j], kReciprocals[places[j]]));
    }

} // namespace detail

#endif

// The lowest and highest grey of a cell of `columns` columns, from their lowest and highest greys; for up to
// 16 columns 16 are read (the buffers hold 16 more).
inline void RangeOfColumns(const std::uint8_t* lowest, const std::uint8_t* highest, int columns, int& low, int& high)
{
#if Q7V_GREY_CELLS_SSE2
    if (columns <= 16) {
        // Both in one vector, the highest turned over, halved until one byte of each is left; the bytes
        // beyond the cell take 255, which decides neither.
        const __m128i outside = _mm_cmpgt_epi8(
            _mm_setr_epi8(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15), _mm_set1_epi8(char(columns - 1)));
        const __m128i lows = _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(lowest)), outside);
        const __m128i highs = _mm_or_si128(
            _mm_xor_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(highest)), _mm_set1_epi8(-1)), outside);
        __m128i both = _mm_min_epu8(_mm_unpacklo_epi64(lows, highs), _mm_unpackhi_epi64(lows, highs));
        both = _mm_min_epu8(both, _mm_srli_epi64(both, 32));
        both = _mm_min_epu8(both, _mm_srli_epi64(both, 16));
        both = _mm_min_epu8(both, _mm_srli_epi64(both, 8));
        low = _mm_cvtsi128_si32(both) & 0xFF;
        high = 255 - (_mm_extract_epi16(both, 4) & 0xFF);
        return;
    }
#endif
    greycell::RangeOfColumns(lowest, highest, columns, low, high);
}

// Writes the statistic of each of `count` cells of `pixels` pixels each into values[cell.cell], the cells in
// groups of kLanes (the last of fewer), the counts of a cell's `cell.span` levels from `cell.lowest` on
// laid as kLanes tells; the cells of a group past the last take counts of 0 for as many levels as the
// widest of its cells holds.
template <typename Cell, typename Count>
void StatisticsOfCells(
    GreyStatistic statistic, std::uint64_t pixels, const Count* counts, const Cell* cells, int count, std::int32_t* values)
{
    for (int group = 0; group < count; group += kLanes) {
        const Cell* lanes = cells + group;
        const int inGroup = std::min(kLanes, count - group);
#if Q7V_GREY_CELLS_SSE2
        if constexpr (sizeof(Count) == 4) {
            if (pixels <= 0xFF) {
                int span = 0;
                int lowest[kLanes] = {};
                for (int j = 0; j < inGroup; ++j) {
                    span = std::max(span, lanes[j].span);
                    lowest[j] = lanes[j].lowest;
                }
                const auto* groupCounts = reinterpret_cast<const std::uint32_t*>(counts + lanes[0].offset);
                int statistics[kLanes];
                if (statistic == GreyStatistic::MeanOfTwo)
                    detail::RankGroup<2>(groupCounts, span, lowest, statistics);
                else if (statistic == GreyStatistic::MeanOfFour)
                    detail::RankGroup<4>(groupCounts, span, lowest, statistics);
                else
                    detail::RankGroup<1>(groupCounts, span, lowest, statistics);
                for (int j = 0; j < inGroup; ++j)
                    values[lanes[j].cell] = statistics[j];
                continue;
            }
        }
#else
        (void)pixels;
#endif
        std::array<Count, 256> run;
        for (int j = 0; j < inGroup; ++j) {
            const Cell& cell = lanes[j];
            for (int p = 0; p < cell.span; ++p)
                run[std::size_t(p)] = counts[cell.offset + std::size_t(p) * kLanes];
            values[cell.cell] = greycell::StatisticOfCell(statistic, run.data(), cell.lowest, cell.span);
        }
    }
}

} // namespace greycell::sse2
