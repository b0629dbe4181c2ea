#pragma once

#include "operations/elevation/greycellstatistics.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// The grey statistics of greycellstatistics.h for cells of up to 255 pixels, whose counts take a byte each:
// then a level's key (its count above its level turned over) takes 16 bits, and eight keys are ranked side
// by side. The most frequent levels are taken one place at a time, each the largest key below the one
// before, in a fixed number of passes over the keys: no branch on what a cell holds. Runs of fewer than
// eight levels take the plain forms; so do builds without SSE2.

namespace greycell::sse2 {

// A run of counts of a byte each, of the levels from `lowest` on, `span` of them.
struct ByteRun {
    const std::uint8_t* counts;
    int lowest;
    int span;
};

#if defined(__SSE2__)

namespace detail {

    // A level's place in its run turned over (255 - place), at the place: it ranks the lower of two levels
    // above as the level turned over does, within a run.
    constexpr std::array<std::uint8_t, 256 + 8> TurnedPlaces()
    {
        std::array<std::uint8_t, 256 + 8> turned {};
        for (int place = 0; place < 256; ++place)
            turned[std::size_t(place)] = std::uint8_t(255 - place);
        return turned;
    }
    alignas(16) inline constexpr std::array<std::uint8_t, 256 + 8> kTurnedPlaces = TurnedPlaces();

    // A 16-bit key xor 0x8000 compares as a signed 16-bit value in the order of the keys.
    inline __m128i Bias()
    {
        return _mm_set1_epi16(-32768);
    }

    // The largest of the eight in every lane.
    inline __m128i LargestInEveryLane(__m128i keys)
    {
        keys = _mm_max_epi16(keys, _mm_shuffle_epi32(keys, _MM_SHUFFLE(1, 0, 3, 2)));
        keys = _mm_max_epi16(keys, _mm_shuffle_epi32(keys, _MM_SHUFFLE(2, 3, 0, 1)));
        return _mm_max_epi16(keys, _mm_shufflelo_epi16(_mm_shufflehi_epi16(keys, _MM_SHUFFLE(2, 3, 0, 1)), _MM_SHUFFLE(2, 3, 0, 1)));
    }

    inline __m128i Largest(const __m128i* keys, int eights)
    {
        __m128i largest = Bias();
        for (int i = 0; i < eights; ++i)
            largest = _mm_max_epi16(largest, keys[i]);
        return LargestInEveryLane(largest);
    }

    // The largest of the biased keys below `below`, in every lane (the bias alone when there is none).
    inline __m128i LargestBelow(const __m128i* keys, int eights, __m128i below)
    {
        __m128i largest = Bias();
        for (int i = 0; i < eights; ++i) {
            // A key not below keeps at most the smallest value.
            const __m128i under = _mm_xor_si128(_mm_cmpgt_epi16(below, keys[i]), Bias());
            largest = _mm_max_epi16(largest, _mm_min_epi16(keys[i], under));
        }
        return LargestInEveryLane(largest);
    }

    // The biased keys of each run, ranked by place in the run, eight to an entry, the last eight of a run
    // ending at its span (they may repeat keys of the eight before, which changes no largest key), and
    // each run's entries after its own up to the most of any run holding the smallest key, so that the
    // passes over the runs go in step; at most 32 entries a run. A run of fewer than eight levels takes
    // levels of count 0 after them, which rank below every level of the run. Without level 0, its count
    // is taken as 0 (such a level is never taken).
    template <int Runs>
    int KeysOf(const ByteRun (&runs)[Runs], bool withoutLevelZero, __m128i (&keys)[Runs][32])
    {
        const auto key = [](int at, __m128i eight) {
            const __m128i turned = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(kTurnedPlaces.data() + at));
            return _mm_xor_si128(_mm_unpacklo_epi8(turned, eight), Bias());
        };
        const __m128i allOfLevelZero = _mm_set1_epi8(-1);
        const __m128i noLevelZero = _mm_setr_epi8(0, -1, -1, -1, -1, -1, -1, -1, 0, 0, 0, 0, 0, 0, 0, 0);
        int most = 1;
        for (int r = 0; r < Runs; ++r) {
            const ByteRun& run = runs[r];
            const int eights = (run.span + 7) / 8;
            most = std::max(most, eights);
            __m128i first;
            if (run.span >= 8) {
                first = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(run.counts));
            }
            else {
                std::uint8_t padded[8] = {};
                std::memcpy(padded, run.counts, std::size_t(std::max(run.span, 0)));
                first = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(padded));
            }
            keys[r][0] = key(0, _mm_and_si128(first, withoutLevelZero && run.lowest == 0 ? noLevelZero : allOfLevelZero));
            for (int i = 1; i < eights; ++i) {
                const int at = std::min(8 * i, run.span - 8);
                keys[r][i] = key(at, _mm_loadl_epi64(reinterpret_cast<const __m128i*>(run.counts + at)));
            }
        }
        for (int r = 0; r < Runs; ++r)
            for (int i = (runs[r].span + 7) / 8; i < most; ++i)
                keys[r][i] = Bias();
        return most;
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
    for (int r = 0; r < Runs; ++r)
        largest[r] = detail::Bias();
    for (int i = 0; i < eights; ++i)
        for (int r = 0; r < Runs; ++r)
            largest[r] = _mm_max_epi16(largest[r], keys[r][i]);
    for (int r = 0; r < Runs; ++r) {
        largest[r] = detail::LargestInEveryLane(largest[r]);
        // Level 0 ranks as the others do: the level of the largest key counts more than level 0, or is
        // level 0.
        greys[r] = detail::CountOfLane(largest[r]) > int(CountOfLevelZero(runs[r].counts, runs[r].lowest))
            ? detail::LevelOfLane(largest[r], runs[r].lowest)
            : 0;
    }
}

// The mean of the `Places` most frequent greys of each run.
template <int Places, int Runs> void MeansOfMostFrequentGreys(const ByteRun (&runs)[Runs], int (&means)[Runs])
{
    static_assert(Places == 2 || Places == 4);
    // Level 0 is no candidate: its count is taken as 0, and a level of count 0 is never taken.
    __m128i keys[Runs][32];
    const int eights = detail::KeysOf(runs, true, keys);
    __m128i place[Places][Runs];
    for (int p = 0; p < Places; ++p) {
        __m128i largest[Runs];
        for (int r = 0; r < Runs; ++r)
            largest[r] = detail::Bias();
        for (int i = 0; i < eights; ++i)
            for (int r = 0; r < Runs; ++r) {
                __m128i key = keys[r][i];
                if (p > 0) {
                    // A key not below the place before keeps at most the smallest value.
                    const __m128i under = _mm_xor_si128(_mm_cmpgt_epi16(place[p - 1][r], key), detail::Bias());
                    key = _mm_min_epi16(key, under);
                }
                largest[r] = _mm_max_epi16(largest[r], key);
            }
        for (int r = 0; r < Runs; ++r)
            place[p][r] = detail::LargestInEveryLane(largest[r]);
    }
    for (int r = 0; r < Runs; ++r) {
        // The keys of the places side by side from lane 0, each a taken level plus 0x1000 or 0: their sum
        // holds the sum of the levels below 0x1000 (at most 4 x 255) and the number of taken places above.
        __m128i keysOfPlaces = _mm_unpacklo_epi16(place[0][r], place[1][r]);
        if constexpr (Places == 4)
            keysOfPlaces = _mm_unpacklo_epi32(keysOfPlaces, _mm_unpacklo_epi16(place[2][r], place[3][r]));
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
        constexpr std::uint32_t kReciprocals[5] = { 0, 65536, 32768, 21846, 16384 };
        means[r] = int(((total & 0xFFF) * kReciprocals[total >> 12]) >> 16);
    }
}

#else

template <int Runs> void MostFrequentGreys(const ByteRun (&runs)[Runs], int (&greys)[Runs])
{
    for (int r = 0; r < Runs; ++r)
        greys[r] = greycell::MostFrequentGrey(runs[r].counts, runs[r].lowest, runs[r].span);
}

template <int Places, int Runs> void MeansOfMostFrequentGreys(const ByteRun (&runs)[Runs], int (&means)[Runs])
{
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

} // namespace greycell::sse2
