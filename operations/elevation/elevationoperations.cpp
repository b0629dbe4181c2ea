#include "operations/elevation/elevationoperations.h"

#include "model/mapclass.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <span>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define Q7V_ELEVATION_WIDE 1
#include <immintrin.h>
#endif

namespace {

constexpr std::int32_t kLowest = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kHighest = std::numeric_limits<std::int32_t>::max();

// Runs `change(old)` on every chosen element; a mode that chooses nothing skips the pass. Each mode has a
// loop of its own, and an element keeps its value by a choice, not a branch, so that the compiler can work
// on several elements at once.
template <typename Chooses, typename Change> void ChangeEach(MapClass& map, Chooses chooses, Change change)
{
    for (ElevationTileClass& tile : map.MapData.Data) {
        for (int j = 0; j < kElementsPerTile; ++j) {
            std::int32_t& elevation = tile.Elevations[std::size_t(j)];
            const std::int32_t changed = change(elevation);
            elevation = chooses(elevation, tile.TerrainElements[std::size_t(j)]) ? changed : elevation;
        }
    }
}

template <typename Change> void ChangeChosen(MapClass& map, const ElevationSelection& selection, Change change)
{
    if (!map.MapData.Exists() || !selection.IsValidMode())
        return;
    const std::int32_t low = selection.lowBound;
    const std::int32_t high = selection.highBound;
    switch (selection.selectMode) {
    case 0:
        ChangeEach(
            map, [=](std::int32_t e, std::int32_t) { return (low <= e) & (e <= high); }, change);
        break;
    case 1:
        ChangeEach(
            map, [=](std::int32_t e, std::int32_t) { return (low <= e) | (e <= high); }, change);
        break;
    case 2:
        ChangeEach(
            map, [=](std::int32_t e, std::int32_t) { return (low <= e) != (e <= high); }, change);
        break;
    default:
        ChangeEach(
            map, [=](std::int32_t, std::int32_t terrain) { return terrain == low; }, change);
        break;
    }
}

// x rounded to the nearest whole number, halves away from 0: the number std::round gives, without a call
// into the library. Every double of 2^52 or more is whole already.
double RoundHalfAway(double x)
{
    constexpr double kWhole = 4503599627370496.0; // 2^52
    if (!(std::fabs(x) < kWhole))
        return x;
    const double truncated = double(std::int64_t(x));
    const double rest = x - truncated; // exact: the fraction of a double is a double
    return rest >= 0.5 ? truncated + 1.0 : rest <= -0.5 ? truncated - 1.0 : truncated;
}

#if Q7V_ELEVATION_WIDE
// The multiplication and the range recalculation eight elements at a time with AVX2, doing the same
// double-precision steps as the plain loops: an elevation (or a difference of two) is exact as a double,
// each product or sum rounds as the scalar one does, and the conversion back keeps the same ends.
#define Q7V_WIDE __attribute__((target("avx2")))

// All ones in the lanes the selection chooses, by mode (see ElevationSelection::Chooses).
template <int Mode> Q7V_WIDE inline __m256i ChosenLanes(__m256i elevation, __m256i terrain, __m256i low, __m256i high)
{
    if constexpr (Mode == ElevationSelection::kTerrainValueMode) {
        (void)elevation;
        (void)high;
        return _mm256_cmpeq_epi32(terrain, low);
    }
    else {
        (void)terrain;
        const __m256i belowLow = _mm256_cmpgt_epi32(low, elevation);
        const __m256i aboveHigh = _mm256_cmpgt_epi32(elevation, high);
        const __m256i all = _mm256_set1_epi32(-1);
        if constexpr (Mode == 0)
            return _mm256_xor_si256(_mm256_or_si256(belowLow, aboveHigh), all);
        else if constexpr (Mode == 1)
            return _mm256_xor_si256(_mm256_and_si256(belowLow, aboveHigh), all);
        else
            return _mm256_xor_si256(belowLow, aboveHigh);
    }
}

// SaturatedElevation(double) of four values: NaN becomes 0 and everything from the highest integer on
// becomes it; below the lowest integer the conversion itself gives the lowest.
Q7V_WIDE inline __m128i SaturatedLanes(__m256d value)
{
    value = _mm256_and_pd(value, _mm256_cmp_pd(value, value, _CMP_EQ_OQ));
    value = _mm256_min_pd(value, _mm256_set1_pd(double(kHighest)));
    return _mm256_cvttpd_epi32(value);
}

// `change` applied to eight elevations as two groups of four doubles.
template <typename Change> Q7V_WIDE inline __m256i ChangedLanes(__m256i elevation, Change change)
{
    const __m256d low = change(_mm256_cvtepi32_pd(_mm256_castsi256_si128(elevation)));
    const __m256d high = change(_mm256_cvtepi32_pd(_mm256_extracti128_si256(elevation, 1)));
    return _mm256_set_m128i(SaturatedLanes(high), SaturatedLanes(low));
}

template <int Mode>
Q7V_WIDE void MultiplyTilesWide(std::span<ElevationTileClass> tiles, double factor, const ElevationSelection& selection)
{
    const __m256d by = _mm256_set1_pd(factor);
    const __m256i low = _mm256_set1_epi32(selection.lowBound);
    const __m256i high = _mm256_set1_epi32(selection.highBound);
    const auto multiply = [by](__m256d e) Q7V_WIDE { return _mm256_mul_pd(e, by); };
    for (ElevationTileClass& tile : tiles) {
        for (std::size_t half = 0; half < 2; ++half) {
            auto* at = reinterpret_cast<__m256i*>(tile.Elevations.data() + 8 * half);
            const __m256i elevation = _mm256_loadu_si256(at);
            const __m256i terrain
                = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(tile.TerrainElements.data() + 8 * half));
            _mm256_storeu_si256(at,
                _mm256_blendv_epi8(elevation, ChangedLanes(elevation, multiply),
                    ChosenLanes<Mode>(elevation, terrain, low, high)));
        }
    }
}

// RoundHalfAway of four values: a double of 2^52 or more is whole, so truncating it changes nothing.
Q7V_WIDE inline __m256d RoundHalfAwayLanes(__m256d x)
{
    const __m256d truncated = _mm256_round_pd(x, _MM_FROUND_TO_ZERO | _MM_FROUND_NO_EXC);
    const __m256d rest = _mm256_sub_pd(x, truncated);
    const __m256d one = _mm256_set1_pd(1.0);
    const __m256d up = _mm256_and_pd(_mm256_cmp_pd(rest, _mm256_set1_pd(0.5), _CMP_GE_OQ), one);
    const __m256d down = _mm256_and_pd(_mm256_cmp_pd(rest, _mm256_set1_pd(-0.5), _CMP_LE_OQ), one);
    return _mm256_sub_pd(_mm256_add_pd(truncated, up), down);
}

template <typename Change> Q7V_WIDE void ChangeAllWide(std::span<ElevationTileClass> tiles, Change change)
{
    for (ElevationTileClass& tile : tiles) {
        for (std::size_t half = 0; half < 2; ++half) {
            auto* at = reinterpret_cast<__m256i*>(tile.Elevations.data() + 8 * half);
            _mm256_storeu_si256(at, ChangedLanes(_mm256_loadu_si256(at), change));
        }
    }
}

// Both forms of the range recalculation; with oldLow = oldHigh the shift, whose sum is exact as a double.
Q7V_WIDE void RecalcRangeWide(std::span<ElevationTileClass> tiles, std::int32_t oldLow, std::int32_t oldHigh,
    std::int32_t newLow, std::int32_t newHigh)
{
    if (oldLow == oldHigh) {
        const __m256d shift = _mm256_set1_pd(double(std::int64_t(newLow) - oldLow));
        ChangeAllWide(tiles, [shift](__m256d e) Q7V_WIDE { return _mm256_add_pd(e, shift); });
        return;
    }
    const __m256d ratio
        = _mm256_set1_pd(double(std::int64_t(newHigh) - newLow) / double(std::int64_t(oldHigh) - oldLow));
    const __m256d from = _mm256_set1_pd(double(oldLow));
    const __m256d to = _mm256_set1_pd(double(newLow));
    ChangeAllWide(tiles, [=](__m256d e) Q7V_WIDE {
        return _mm256_add_pd(to, RoundHalfAwayLanes(_mm256_mul_pd(ratio, _mm256_sub_pd(e, from))));
    });
}

bool HasWideElevations()
{
    static const bool has = __builtin_cpu_supports("avx2") != 0;
    return has;
}
#endif

} // namespace

std::int32_t SaturatedElevation(std::int64_t value)
{
    return value < kLowest ? kLowest : value > kHighest ? kHighest : std::int32_t(value);
}

std::int32_t SaturatedElevation(double value)
{
    if (std::isnan(value))
        return 0;
    if (value <= double(kLowest))
        return kLowest;
    if (value >= double(kHighest))
        return kHighest;
    return std::int32_t(value);
}

void MapFillElevation(MapClass& map, std::int32_t value, const ElevationSelection& selection)
{
    ChangeChosen(map, selection, [value](std::int32_t) { return value; });
}

void MapAddElevation(MapClass& map, std::int32_t delta, const ElevationSelection& selection)
{
    // e + delta saturated, in 32 bits: e is past the limit exactly when the sum would leave the range.
    if (delta >= 0) {
        const std::int32_t limit = kHighest - delta;
        ChangeChosen(map, selection,
            [=](std::int32_t elevation) { return elevation > limit ? kHighest : std::int32_t(elevation + delta); });
    }
    else {
        const std::int32_t limit = kLowest - delta;
        ChangeChosen(map, selection,
            [=](std::int32_t elevation) { return elevation < limit ? kLowest : std::int32_t(elevation + delta); });
    }
}

void MapMultiplyElevation(MapClass& map, double factor, const ElevationSelection& selection)
{
#if Q7V_ELEVATION_WIDE
    if (HasWideElevations()) {
        if (!map.MapData.Exists() || !selection.IsValidMode())
            return;
        const std::span<ElevationTileClass> tiles(map.MapData.Data);
        switch (selection.selectMode) {
        case 0:
            MultiplyTilesWide<0>(tiles, factor, selection);
            break;
        case 1:
            MultiplyTilesWide<1>(tiles, factor, selection);
            break;
        case 2:
            MultiplyTilesWide<2>(tiles, factor, selection);
            break;
        default:
            MultiplyTilesWide<ElevationSelection::kTerrainValueMode>(tiles, factor, selection);
            break;
        }
        return;
    }
#endif
    // SaturatedElevation(double) by choices alone.
    ChangeChosen(map, selection, [factor](std::int32_t elevation) {
        const double product = double(elevation) * factor;
        const double within = product <= double(kLowest) ? double(kLowest)
            : product >= double(kHighest)                ? double(kHighest)
            : product == product                         ? product
                                                         : 0.0;
        return std::int32_t(within);
    });
}

void MapRecalcRangeElevation(
    MapClass& map, std::int32_t oldLow, std::int32_t oldHigh, std::int32_t newLow, std::int32_t newHigh)
{
    if (!map.MapData.Exists())
        return;
#if Q7V_ELEVATION_WIDE
    if (HasWideElevations()) {
        if (oldLow != oldHigh || newLow != oldLow)
            RecalcRangeWide(map.MapData.Data, oldLow, oldHigh, newLow, newHigh);
        return;
    }
#endif
    if (oldLow == oldHigh) {
        const std::int64_t shift = std::int64_t(newLow) - oldLow;
        if (shift == 0)
            return;
        for (ElevationTileClass& tile : map.MapData.Data)
            for (std::int32_t& elevation : tile.Elevations)
                elevation = SaturatedElevation(std::int64_t(elevation) + shift);
        return;
    }
    const double ratio = double(std::int64_t(newHigh) - newLow) / double(std::int64_t(oldHigh) - oldLow);
    for (ElevationTileClass& tile : map.MapData.Data) {
        for (std::int32_t& elevation : tile.Elevations) {
            const double moved = RoundHalfAway(ratio * double(std::int64_t(elevation) - oldLow));
            elevation = SaturatedElevation(double(newLow) + moved);
        }
    }
}

namespace {

// The lowest (or highest) of the elevations the map keeps: entry 0 of VE2 tiles, all 16 of the others.
// The 16 entries keep a running pick each, so that whole tiles are compared at once.
template <typename Pick> std::int32_t PickElevation(const MapClass& map, std::int32_t start, Pick pick)
{
    std::int32_t found = start;
    if (map.IsVE2()) {
        for (const ElevationTileClass& tile : map.MapData.Data)
            found = pick(found, tile.Elevations[0]);
        return found;
    }
    std::array<std::int32_t, kElementsPerTile> each;
    each.fill(start);
    for (const ElevationTileClass& tile : map.MapData.Data)
        for (std::size_t j = 0; j < each.size(); ++j)
            each[j] = pick(each[j], tile.Elevations[j]);
    for (std::int32_t one : each)
        found = pick(found, one);
    return found;
}

} // namespace

std::int32_t GetLowestElevation(const MapClass& map)
{
    if (!map.MapData.Exists())
        return 0;
    return PickElevation(map, kHighest, [](std::int32_t a, std::int32_t b) { return std::min(a, b); });
}

std::int32_t GetHighestElevation(const MapClass& map)
{
    if (!map.MapData.Exists())
        return 0;
    return PickElevation(map, -kHighest, [](std::int32_t a, std::int32_t b) { return std::max(a, b); });
}
