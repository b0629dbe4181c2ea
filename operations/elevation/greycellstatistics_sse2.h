#pragma once

#include "operations/elevation/greycellstatistics.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

// Whether the grey cells take the SSE2 forms: builds without SSE2 take the plain forms, and so does a build
// with Q7V_PLAIN_GREY_CELLS defined, so that the plain forms are built and tested on a machine with SSE2 too.
#if defined(__SSE2__) && !defined(Q7V_PLAIN_GREY_CELLS)
#define Q7V_GREY_CELLS_SSE2 1
#include <emmintrin.h>
#else
#define Q7V_GREY_CELLS_SSE2 0
#endif

// The grey statistics of greycellstatistics.h for cells of up to 255 pixels, whose counts take a byte each:
// then a level's key (its count above its place in the run turned over) takes 16 bits, and eight keys are
// ranked side by side, with no branch on what a cell holds. Several runs are taken at once, so that the
// steps of one do not wait on those of another. Also the range of a cell of up to 16 columns in one vector.
// The plain forms are the reference; builds without SSE2 take them.

namespace greycell::sse2 {

// A run of counts of a byte each, of the levels from `lowest` on, `span` of them (at most 256).
struct ByteRun {
    const std::uint8_t* counts;
    int lowest;
    int span;
};

#if Q7V_GREY_CELLS_SSE2

namespace detail {

    // A level's place in its run turned over (255 - place), at the place: within a run it ranks the lower
    // of two levels above, as the level turned over does.
    constexpr std::array<std::uint8_t, 256 + 8> TurnedPlaces()
    {
        std::array<std::uint8_t, 256 + 8> turned {};
        for (int place = 0; place < 256; ++place)
            turned[std::size_t(place)] = std::uint8_t(255 - place);
        return turned;
    }
    alignas(16) inline constexpr std::array<std::uint8_t, 256 + 8> kTurnedPlaces = TurnedPlaces();

    // The steps below are written for the compiler to put in line, their loops over places and runs
    // unrolled, where their vectors stay in registers.

    // A 16-bit key xor 0x8000 compares as a signed 16-bit value in the order of the keys; the bias alone is
    // the smallest key, that of no level.
    inline __m128i Bias()
    {
        return _mm_set1_epi16(-32768);
    }

    // The biased keys of each run, eight to an entry, and each run's entries after its own up to the most
    // of any run holding the smallest key, so that the steps over the runs go in step; at most 32 entries
    // a run. The last eight of a run end at its span, their keys of the eight before taken as the smallest
    // (every level is ranked once). A run of fewer than eight levels takes levels of count 0 after them,
    // which rank below every level of the run. Without level 0, its count is taken as 0 (a level of count
    // 0 is never taken).
    template <int Runs> [[gnu::always_inline]] inline int KeysOf(const ByteRun (&runs)[Runs], bool withoutLevelZero, __m128i (&keys)[Runs][32])
    {
        const auto key = [](int at, __m128i eight) {
            const __m128i turned = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(kTurnedPlaces.data() + at));
            return _mm_xor_si128(_mm_unpacklo_epi8(turned, eight), Bias());
        };
        const auto eightAt = [](const std::uint8_t* counts) {
            return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(counts));
        };
        const __m128i lanes = _mm_setr_epi16(0, 1, 2, 3, 4, 5, 6, 7);
        const __m128i noLevelZero = _mm_setr_epi8(0, -1, -1, -1, -1, -1, -1, -1, 0, 0, 0, 0, 0, 0, 0, 0);
        int most = 1;
        #pragma GCC unroll 4
        for (int r = 0; r < Runs; ++r) {
            const ByteRun& run = runs[r];
            const int eights = (run.span + 7) / 8;
            most = std::max(most, eights);
            __m128i first;
            if (run.span >= 8) {
                first = eightAt(run.counts);
            }
            else {
                std::uint8_t padded[8] = {};
                std::memcpy(padded, run.counts, std::size_t(std::max(run.span, 0)));
                first = eightAt(padded);
            }
            keys[r][0] = key(0, withoutLevelZero && run.lowest == 0 ? _mm_and_si128(first, noLevelZero) : first);
            for (int i = 1; i + 1 < eights; ++i)
                keys[r][i] = key(8 * i, eightAt(run.counts + 8 * i));
            if (eights > 1) {
                const int at = run.span - 8;
                const __m128i before = _mm_cmpgt_epi16(_mm_set1_epi16(short(8 * (eights - 1) - at)), lanes);
                keys[r][eights - 1]
                    = _mm_min_epi16(key(at, eightAt(run.counts + at)), _mm_xor_si128(before, _mm_set1_epi16(0x7FFF)));
            }
        }
        #pragma GCC unroll 4
        for (int r = 0; r < Runs; ++r)
            for (int i = (runs[r].span + 7) / 8; i < most; ++i)
                keys[r][i] = Bias();
        return most;
    }

    // `larger` takes the larger of each lane, `smaller` the smaller.
    [[gnu::always_inline]] inline void Order(__m128i& larger, __m128i& smaller)
    {
        const __m128i large = _mm_max_epi16(larger, smaller);
        smaller = _mm_min_epi16(larger, smaller);
        larger = large;
    }

    // The `Places` largest keys of each lane, largest first, of `top` and those of the same lane of
    // `swapped` (the lanes of `top` in another order): those of each two are a sequence that rises to its
    // largest and falls (top's falling, swapped's in reverse), whose larger half is the largest of both;
    // ordered again when `order`.
    template <int Places> [[gnu::always_inline]] inline void Merge(__m128i (&top)[Places], const __m128i (&swapped)[Places], bool order)
    {
        #pragma GCC unroll 4
        for (int p = 0; p < Places; ++p)
            top[p] = _mm_max_epi16(top[p], swapped[Places - 1 - p]);
        if (!order)
            return;
        if constexpr (Places == 4) {
            Order(top[0], top[2]);
            Order(top[1], top[3]);
        }
        Order(top[0], top[1]);
        if constexpr (Places == 4)
            Order(top[2], top[3]);
    }

    // The `Places` largest keys of the run, in lane 0 of each entry (in no order): the largest of each lane
    // down the entries, then those of the lanes merged in halves.
    template <int Places> [[gnu::always_inline]] inline void LargestKeys(const __m128i* keys, int eights, __m128i (&top)[Places])
    {
        // The first entries fill the places: each ordered into those before it.
        #pragma GCC unroll 4
        for (int p = 0; p < Places; ++p)
            top[p] = p < eights ? keys[p] : Bias();
        #pragma GCC unroll 4
        for (int p = 1; p < Places; ++p) {
            #pragma GCC unroll 4
            for (int q = p; q > 0; --q)
                Order(top[q - 1], top[q]);
        }
        for (int i = Places; i < eights; ++i) {
            __m128i key = keys[i];
            #pragma GCC unroll 4
            for (int p = 0; p < Places; ++p)
                Order(top[p], key);
        }
        __m128i swapped[Places];
        #pragma GCC unroll 4
        for (int p = 0; p < Places; ++p)
            swapped[p] = _mm_shuffle_epi32(top[p], _MM_SHUFFLE(1, 0, 3, 2));
        Merge(top, swapped, true);
        #pragma GCC unroll 4
        for (int p = 0; p < Places; ++p)
            swapped[p] = _mm_shuffle_epi32(top[p], _MM_SHUFFLE(2, 3, 0, 1));
        Merge(top, swapped, true);
        #pragma GCC unroll 4
        for (int p = 0; p < Places; ++p)
            swapped[p] = _mm_shufflelo_epi16(top[p], _MM_SHUFFLE(2, 3, 0, 1));
        Merge(top, swapped, false);
    }

    // The largest of the eight in every lane.
    inline __m128i LargestInEveryLane(__m128i keys)
    {
        keys = _mm_max_epi16(keys, _mm_shuffle_epi32(keys, _MM_SHUFFLE(1, 0, 3, 2)));
        keys = _mm_max_epi16(keys, _mm_shuffle_epi32(keys, _MM_SHUFFLE(2, 3, 0, 1)));
        return _mm_max_epi16(keys, _mm_shufflelo_epi16(_mm_shufflehi_epi16(keys, _MM_SHUFFLE(2, 3, 0, 1)), _MM_SHUFFLE(2, 3, 0, 1)));
    }

    inline int CountOfLane(__m128i keys)
    {
        return ((_mm_cvtsi128_si32(keys) & 0xFFFF) ^ 0x8000) >> 8;
    }

    // The level of the biased key in lane 0 of a run from `lowest`.
    inline int LevelOfLane(__m128i keys, int lowest)
    {
        return lowest + 255 - (_mm_cvtsi128_si32(keys) & 0xFF);
    }

} // namespace detail

// The most frequent grey of each run.
template <int Runs> void MostFrequentGreys(const ByteRun (&runs)[Runs], int (&greys)[Runs])
{
    __m128i keys[Runs][32];
    const int eights = detail::KeysOf(runs, false, keys);
    __m128i largest[Runs];
    #pragma GCC unroll 4
    for (int r = 0; r < Runs; ++r)
        largest[r] = detail::Bias();
    for (int i = 0; i < eights; ++i)
        #pragma GCC unroll 4
        for (int r = 0; r < Runs; ++r)
            largest[r] = _mm_max_epi16(largest[r], keys[r][i]);
    #pragma GCC unroll 4
    for (int r = 0; r < Runs; ++r) {
        largest[r] = detail::LargestInEveryLane(largest[r]);
        // Level 0 ranks as the others do: the level of the largest key counts more than level 0, or is
        // level 0.
        greys[r] = detail::CountOfLane(largest[r]) > int(CountOfLevelZero(runs[r].counts, runs[r].lowest))
            ? detail::LevelOfLane(largest[r], runs[r].lowest)
            : 0;
    }
}

// The mean of the `Places` most frequent greys of each run, of those that count more than level 0.
template <int Places, int Runs> void MeansOfMostFrequentGreys(const ByteRun (&runs)[Runs], int (&means)[Runs])
{
    static_assert(Places == 2 || Places == 4);
    // Level 0 is no candidate: its count is taken as 0, and a level of count 0 is never taken.
    __m128i keys[Runs][32];
    const int eights = detail::KeysOf(runs, true, keys);
    __m128i top[Runs][Places];
    #pragma GCC unroll 4
    for (int r = 0; r < Runs; ++r)
        detail::LargestKeys(keys[r], eights, top[r]);
    #pragma GCC unroll 4
    for (int r = 0; r < Runs; ++r) {
        // The keys of the places side by side from lane 0, each a taken level plus 0x1000 or 0: their sum
        // holds the sum of the levels below 0x1000 (at most 4 x 255) and the number of taken places above.
        __m128i keysOfPlaces = _mm_unpacklo_epi16(top[r][0], top[r][1]);
        if constexpr (Places == 4)
            keysOfPlaces = _mm_unpacklo_epi32(keysOfPlaces, _mm_unpacklo_epi16(top[r][2], top[r][3]));
        keysOfPlaces = _mm_xor_si128(keysOfPlaces, detail::Bias());
        const int zero = int(CountOfLevelZero(runs[r].counts, runs[r].lowest));
        const __m128i taken = _mm_cmpgt_epi16(_mm_srli_epi16(keysOfPlaces, 8), _mm_set1_epi16(short(zero)));
        const __m128i levels = _mm_sub_epi16(
            _mm_set1_epi16(short(runs[r].lowest + 255 + 0x1000)), _mm_and_si128(keysOfPlaces, _mm_set1_epi16(0xFF)));
        std::uint64_t lanes;
        _mm_storel_epi64(reinterpret_cast<__m128i*>(&lanes), _mm_and_si128(levels, taken));
        if constexpr (Places == 2)
            lanes &= 0xFFFFFFFFu;
        const unsigned total = unsigned((lanes * 0x0001000100010001u) >> 48);
        // sum / places for sums of up to 4 x 255, by a multiplication.
        static constexpr std::uint32_t kReciprocals[5] = { 0, 65536, 32768, 21846, 16384 };
        means[r] = int(((total & 0xFFF) * kReciprocals[total >> 12]) >> 16);
    }
}

#else

template <int Runs> void MostFrequentGreys(const ByteRun (&runs)[Runs], int (&greys)[Runs])
{
    #pragma GCC unroll 4
    for (int r = 0; r < Runs; ++r)
        greys[r] = greycell::MostFrequentGrey(runs[r].counts, runs[r].lowest, runs[r].span);
}

template <int Places, int Runs> void MeansOfMostFrequentGreys(const ByteRun (&runs)[Runs], int (&means)[Runs])
{
    #pragma GCC unroll 4
    for (int r = 0; r < Runs; ++r)
        means[r] = greycell::MeanOfMostFrequentGreys<Places>(runs[r].counts, runs[r].lowest, runs[r].span);
}

#endif

inline int MostFrequentGrey(const std::uint8_t* counts, int lowest, int span)
{
    int grey[1];
    MostFrequentGreys<1>({ { counts, lowest, span } }, grey);
    return grey[0];
}

template <int Places> int MeanOfMostFrequentGreys(const std::uint8_t* counts, int lowest, int span)
{
    int mean[1];
    MeansOfMostFrequentGreys<Places, 1>({ { counts, lowest, span } }, mean);
    return mean[0];
}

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

// Writes the statistic of each of `count` cells of `pixels` pixels each into values[cell.cell], a cell's
// histogram being the `cell.span` counts from counts[cell.offset] on, of the levels from `cell.lowest`; the
// histograms take the first `used` counts. Counts of up to 255 are ranked as bytes, copied into `bytes`.
template <typename Cell, typename Count>
void StatisticsOfCells(GreyStatistic statistic, std::uint64_t pixels, const Count* counts, std::size_t used,
    const Cell* cells, int count, std::vector<std::uint8_t>& bytes, std::int32_t* values)
{
    int k = 0;
#if Q7V_GREY_CELLS_SSE2
    if (pixels <= 0xFF) {
        // Counts of a byte are ranked where they lie, wider ones copied into bytes.
        const std::uint8_t* byteCounts = nullptr;
        if constexpr (sizeof(Count) == 1)
            byteCounts = counts;
        else {
            if (bytes.size() < used)
                bytes.resize(used);
            // Through a pointer of its own, which the compiler need not read again after each byte written.
            std::uint8_t* narrow = bytes.data();
            for (std::size_t i = 0; i < used; ++i)
                narrow[i] = std::uint8_t(counts[i]);
            byteCounts = narrow;
        }
        const auto ranked = [&](const auto& runs, auto& statistics) {
            if (statistic == GreyStatistic::MeanOfTwo)
                MeansOfMostFrequentGreys<2>(runs, statistics);
            else if (statistic == GreyStatistic::MeanOfFour)
                MeansOfMostFrequentGreys<4>(runs, statistics);
            else
                MostFrequentGreys(runs, statistics);
        };
        const auto runOf = [&](const Cell& cell) { return ByteRun { byteCounts + cell.offset, cell.lowest, cell.span }; };
        constexpr int kRuns = 4;
        for (; k + kRuns <= count; k += kRuns) {
            const ByteRun runs[kRuns] = { runOf(cells[k]), runOf(cells[k + 1]), runOf(cells[k + 2]), runOf(cells[k + 3]) };
            int statistics[kRuns];
            ranked(runs, statistics);
            for (int r = 0; r < kRuns; ++r)
                values[cells[k + r].cell] = statistics[r];
        }
        for (; k < count; ++k) {
            const ByteRun run[1] = { runOf(cells[k]) };
            int one[1];
            ranked(run, one);
            values[cells[k].cell] = one[0];
        }
        return;
    }
#else
    (void)pixels;
    (void)used;
    (void)bytes;
#endif
    for (; k < count; ++k)
        values[cells[k].cell] = greycell::StatisticOfCell(statistic, counts + cells[k].offset, cells[k].lowest, cells[k].span);
}

} // namespace greycell::sse2
