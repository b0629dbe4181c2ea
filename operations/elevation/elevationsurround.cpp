#include "operations/elevation/elevationsurround.h"

#include "model/mapclass.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <type_traits>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// The distances of the element grid, row by row, each row between pads that hold `far` and are never
// changed for good: a row's left and right neighbours at the map's edges read as out of reach. Distances are
// kept in the narrowest type that holds `far`; a pass over a row then takes 16 bytes at once where it can.
template <typename T> class DistanceRows {
public:
    static constexpr std::size_t kPad = 16;

    DistanceRows(std::size_t width, std::size_t height, T far)
        : width_(width)
        , rounded_((width + kPad - 1) / kPad * kPad)
        , stride_(kPad + rounded_ + kPad)
        , far_(far)
        , cells_(stride_ * height, far)
    {
    }

    T* Row(std::size_t y) { return cells_.data() + y * stride_ + kPad; }

    // A row holding 0 at its sources and `far` elsewhere becomes each element's distance to the nearest source
    // of the row, capped at `far`: a sweep to the right and one back.
    void RowDistances(std::size_t y)
    {
        T* row = Row(y);
#if defined(__SSE2__)
        if constexpr (std::is_same_v<T, std::uint8_t>) {
            SweepRightBytes(row);
            ResetRightPad(row);
            SweepLeftBytes(row);
            ResetRightPad(row);
            return;
        }
#endif
        std::uint32_t run = far_;
        for (std::size_t x = 0; x < width_; ++x) {
            run = std::min<std::uint32_t>(std::min<std::uint32_t>(run, far_ - 1U) + 1U, row[x]);
            row[x] = T(run);
        }
        run = far_;
        for (std::size_t x = width_; x-- > 0;) {
            run = std::min<std::uint32_t>(std::min<std::uint32_t>(run, far_ - 1U) + 1U, row[x]);
            row[x] = T(run);
        }
    }

    // Row y takes the distances of row `from` (the row above or below) one step further: through the
    // element straight across or either diagonal.
    void StepFrom(std::size_t y, std::size_t from)
    {
        T* row = Row(y);
        const T* other = Row(from);
#if defined(__SSE2__)
        if constexpr (std::is_same_v<T, std::uint8_t>) {
            const __m128i nearer = _mm_set1_epi8(char(far_ - 1));
            const __m128i one = _mm_set1_epi8(1);
            for (std::size_t x = 0; x < rounded_; x += 16) {
                __m128i m = _mm_min_epu8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(other + x - 1)),
                    _mm_loadu_si128(reinterpret_cast<const __m128i*>(other + x)));
                m = _mm_min_epu8(m, _mm_loadu_si128(reinterpret_cast<const __m128i*>(other + x + 1)));
                m = _mm_add_epi8(_mm_min_epu8(m, nearer), one);
                __m128i* at = reinterpret_cast<__m128i*>(row + x);
                _mm_storeu_si128(at, _mm_min_epu8(_mm_loadu_si128(at), m));
            }
            ResetRightPad(row);
            return;
        }
#endif
        const T* left = other - 1; // the pad before the row at the left edge
        for (std::size_t x = 0; x < width_; ++x) {
            const std::uint32_t nearest = std::min({ std::uint32_t(left[x]), std::uint32_t(other[x]),
                std::uint32_t(other[x + 1]) });
            row[x] = T(std::min<std::uint32_t>(row[x], std::min<std::uint32_t>(nearest, far_ - 1U) + 1U));
        }
    }

private:
    void ResetRightPad(T* row) { std::fill(row + width_, row + rounded_ + kPad, far_); }

#if defined(__SSE2__)
    // Lanes with a fill of 255 below the first `shift` lanes (a shift toward higher lanes) or above the last.
    static __m128i FillLow(int shift)
    {
        alignas(16) std::uint8_t bytes[16];
        for (int i = 0; i < 16; ++i)
            bytes[i] = i < shift ? 0xFF : 0;
        return _mm_load_si128(reinterpret_cast<const __m128i*>(bytes));
    }
    static __m128i FillHigh(int shift)
    {
        alignas(16) std::uint8_t bytes[16];
        for (int i = 0; i < 16; ++i)
            bytes[i] = i >= 16 - shift ? 0xFF : 0;
        return _mm_load_si128(reinterpret_cast<const __m128i*>(bytes));
    }

    // Each lane the least of itself and every lane before it plus the lanes between, saturating, then of the
    // value carried from the vector before; 16 lanes at a time.
    void SweepRightBytes(std::uint8_t* row) const
    {
        const __m128i fill1 = FillLow(1), fill2 = FillLow(2), fill4 = FillLow(4), fill8 = FillLow(8);
        const __m128i steps = _mm_setr_epi8(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16);
        const __m128i far = _mm_set1_epi8(char(far_));
        __m128i carry = far;
        for (std::size_t x = 0; x < rounded_; x += 16) {
            __m128i* at = reinterpret_cast<__m128i*>(row + x);
            __m128i t = _mm_loadu_si128(at);
            t = _mm_min_epu8(t, _mm_adds_epu8(_mm_or_si128(_mm_slli_si128(t, 1), fill1), _mm_set1_epi8(1)));
            t = _mm_min_epu8(t, _mm_adds_epu8(_mm_or_si128(_mm_slli_si128(t, 2), fill2), _mm_set1_epi8(2)));
            t = _mm_min_epu8(t, _mm_adds_epu8(_mm_or_si128(_mm_slli_si128(t, 4), fill4), _mm_set1_epi8(4)));
            t = _mm_min_epu8(t, _mm_adds_epu8(_mm_or_si128(_mm_slli_si128(t, 8), fill8), _mm_set1_epi8(8)));
            t = _mm_min_epu8(_mm_min_epu8(t, _mm_adds_epu8(carry, steps)), far);
            _mm_storeu_si128(at, t);
            carry = _mm_unpackhi_epi8(t, t);
            carry = _mm_unpackhi_epi16(carry, carry);
            carry = _mm_shuffle_epi32(carry, 0xFF);
        }
    }

    void SweepLeftBytes(std::uint8_t* row) const
    {
        const __m128i fill1 = FillHigh(1), fill2 = FillHigh(2), fill4 = FillHigh(4), fill8 = FillHigh(8);
        const __m128i steps = _mm_setr_epi8(16, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1);
        const __m128i far = _mm_set1_epi8(char(far_));
        __m128i carry = far;
        for (std::size_t x = rounded_; x > 0;) {
            x -= 16;
            __m128i* at = reinterpret_cast<__m128i*>(row + x);
            __m128i t = _mm_loadu_si128(at);
            t = _mm_min_epu8(t, _mm_adds_epu8(_mm_or_si128(_mm_srli_si128(t, 1), fill1), _mm_set1_epi8(1)));
            t = _mm_min_epu8(t, _mm_adds_epu8(_mm_or_si128(_mm_srli_si128(t, 2), fill2), _mm_set1_epi8(2)));
            t = _mm_min_epu8(t, _mm_adds_epu8(_mm_or_si128(_mm_srli_si128(t, 4), fill4), _mm_set1_epi8(4)));
            t = _mm_min_epu8(t, _mm_adds_epu8(_mm_or_si128(_mm_srli_si128(t, 8), fill8), _mm_set1_epi8(8)));
            t = _mm_min_epu8(_mm_min_epu8(t, _mm_adds_epu8(carry, steps)), far);
            _mm_storeu_si128(at, t);
            carry = _mm_unpacklo_epi8(t, t);
            carry = _mm_unpacklo_epi16(carry, carry);
            carry = _mm_shuffle_epi32(carry, 0x00);
        }
    }
#endif

    std::size_t width_;
    std::size_t rounded_;
    std::size_t stride_;
    T far_;
    std::vector<T> cells_;
};

// The ways of choosing, each for one element and, where the processor has them, for four at a time (a lane
// of all ones where chosen).
struct ChooseBetween { // mode 0
    std::int32_t low, high;
    bool operator()(std::int32_t elevation, std::int32_t) const { return low <= elevation && elevation <= high; }
#if defined(__SSE2__)
    __m128i Four(__m128i elevation, __m128i) const
    {
        return _mm_xor_si128(_mm_or_si128(_mm_cmpgt_epi32(_mm_set1_epi32(low), elevation),
                                 _mm_cmpgt_epi32(elevation, _mm_set1_epi32(high))),
            _mm_set1_epi32(-1));
    }
#endif
};
struct ChooseEither { // mode 1
    std::int32_t low, high;
    bool operator()(std::int32_t elevation, std::int32_t) const { return low <= elevation || elevation <= high; }
#if defined(__SSE2__)
    __m128i Four(__m128i elevation, __m128i) const
    {
        return _mm_xor_si128(_mm_and_si128(_mm_cmpgt_epi32(_mm_set1_epi32(low), elevation),
                                 _mm_cmpgt_epi32(elevation, _mm_set1_epi32(high))),
            _mm_set1_epi32(-1));
    }
#endif
};
struct ChooseOneSide { // mode 2
    std::int32_t low, high;
    bool operator()(std::int32_t elevation, std::int32_t) const { return (low <= elevation) != (elevation <= high); }
#if defined(__SSE2__)
    __m128i Four(__m128i elevation, __m128i) const
    {
        return _mm_xor_si128(_mm_cmpgt_epi32(_mm_set1_epi32(low), elevation),
            _mm_cmpgt_epi32(elevation, _mm_set1_epi32(high)));
    }
#endif
};
struct ChooseTerrain { // mode 10
    std::int32_t value;
    bool operator()(std::int32_t, std::int32_t terrain) const { return terrain == value; }
#if defined(__SSE2__)
    __m128i Four(__m128i, __m128i terrain) const { return _mm_cmpeq_epi32(terrain, _mm_set1_epi32(value)); }
#endif
};

struct TileRoles {
    std::uint32_t sources; // one bit per element
    std::uint32_t targets;
};

template <typename Chooses> TileRoles RolesOf(const ElevationTileClass& tile, const Chooses& chooses)
{
#if defined(__SSE2__)
    __m128i chosen4[4];
    for (int q = 0; q < 4; ++q)
        chosen4[q] = chooses.Four(_mm_loadu_si128(reinterpret_cast<const __m128i*>(tile.Elevations.data() + 4 * q)),
            _mm_loadu_si128(reinterpret_cast<const __m128i*>(tile.TerrainElements.data() + 4 * q)));
    const __m128i chosen
        = _mm_packs_epi16(_mm_packs_epi32(chosen4[0], chosen4[1]), _mm_packs_epi32(chosen4[2], chosen4[3]));
    static_assert(sizeof(tile.NewlyWritten) == 16);
    const __m128i marked = _mm_loadu_si128(reinterpret_cast<const __m128i*>(tile.NewlyWritten.data()));
    const __m128i open = _mm_cmpeq_epi8(marked, _mm_setzero_si128());
    return { std::uint32_t(_mm_movemask_epi8(_mm_and_si128(chosen, open))),
        std::uint32_t(_mm_movemask_epi8(_mm_andnot_si128(chosen, open))) };
#else
    TileRoles roles { 0, 0 };
    for (int e = 0; e < kElementsPerTile; ++e) {
        const auto j = std::size_t(e);
        if (tile.NewlyWritten[j])
            continue;
        if (chooses(tile.Elevations[j], tile.TerrainElements[j]))
            roles.sources |= 1U << e;
        else
            roles.targets |= 1U << e;
    }
    return roles;
#endif
}

// Writes the rings into one tile: each target in `targets` whose distance `distance(e)` is within reach.
template <typename Distance>
void WriteTile(ElevationTileClass& tile, std::uint32_t targets, Distance distance, std::uint32_t reach,
    std::int32_t borderValue, std::int32_t borderSlope)
{
    for (; targets != 0; targets &= targets - 1) {
        const auto e = std::countr_zero(targets);
        const std::uint32_t d = distance(e);
        if (d > reach)
            continue;
        // Unsigned arithmetic: the value wraps modulo 2^32 as the rings' own arithmetic does.
        tile.Elevations[std::size_t(e)] = std::int32_t(std::uint32_t(borderValue) + std::uint32_t(borderSlope) * (d - 1U));
        tile.NewlyWritten[std::size_t(e)] = true;
    }
}

#if defined(__SSE2__)
// The distances of one tile from its four rows in `band`, as 16 bytes in element order, and the elements
// of `targets` among them within reach, one bit each.
inline __m128i TileDistances(const std::uint8_t* const* band, std::size_t column)
{
    std::uint32_t rows[4];
    for (int r = 0; r < 4; ++r)
        std::memcpy(&rows[r], band[r] + column, 4);
    return _mm_setr_epi32(std::int32_t(rows[0]), std::int32_t(rows[1]), std::int32_t(rows[2]), std::int32_t(rows[3]));
}

inline std::uint32_t WithinReach(__m128i distances, std::uint32_t targets, std::uint32_t reach)
{
    const __m128i within = _mm_cmpeq_epi8(_mm_min_epu8(distances, _mm_set1_epi8(char(reach))), distances);
    return std::uint32_t(_mm_movemask_epi8(within)) & targets;
}

// A lane of all ones for each bit of `write`.
inline __m128i BytesOf(std::uint32_t write)
{
    const __m128i bits = _mm_setr_epi8(1, 2, 4, 8, 16, 32, 64, char(128), 1, 2, 4, 8, 16, 32, 64, char(128));
    const __m128i both = _mm_unpacklo_epi64(_mm_set1_epi8(char(write & 0xFF)), _mm_set1_epi8(char(write >> 8)));
    return _mm_cmpeq_epi8(_mm_and_si128(both, bits), bits);
}

// Writes the rings into one tile from byte distances, 16 elements at once: the elements of `write`.
inline void WriteTileBytes(
    ElevationTileClass& tile, __m128i distances, std::uint32_t write, std::int32_t borderValue, std::int32_t borderSlope)
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i writeBytes = BytesOf(write);
    const __m128i steps = _mm_sub_epi8(distances, _mm_set1_epi8(1));
    // slope x step in 32 bits from 16-bit products: step < 256, slope = high x 65536 + low.
    const __m128i low = _mm_set1_epi16(std::int16_t(std::uint16_t(std::uint32_t(borderSlope) & 0xFFFF)));
    const __m128i high = _mm_set1_epi16(std::int16_t(std::uint16_t(std::uint32_t(borderSlope) >> 16)));
    const __m128i value = _mm_set1_epi32(borderValue);
    for (int h = 0; h < 2; ++h) {
        const __m128i step16 = h == 0 ? _mm_unpacklo_epi8(steps, zero) : _mm_unpackhi_epi8(steps, zero);
        const __m128i write16 = h == 0 ? _mm_unpacklo_epi8(writeBytes, writeBytes) : _mm_unpackhi_epi8(writeBytes, writeBytes);
        const __m128i productLow = _mm_mullo_epi16(step16, low);
        const __m128i productHigh = _mm_add_epi16(_mm_mulhi_epu16(step16, low), _mm_mullo_epi16(step16, high));
        for (int q = 0; q < 2; ++q) {
            const __m128i product = q == 0 ? _mm_unpacklo_epi16(productLow, productHigh)
                                           : _mm_unpackhi_epi16(productLow, productHigh);
            const __m128i writes = q == 0 ? _mm_unpacklo_epi16(write16, write16) : _mm_unpackhi_epi16(write16, write16);
            __m128i* at = reinterpret_cast<__m128i*>(tile.Elevations.data() + 8 * h + 4 * q);
            const __m128i old = _mm_loadu_si128(at);
            _mm_storeu_si128(
                at, _mm_or_si128(_mm_and_si128(writes, _mm_add_epi32(value, product)), _mm_andnot_si128(writes, old)));
        }
    }
    __m128i* marks = reinterpret_cast<__m128i*>(tile.NewlyWritten.data());
    _mm_storeu_si128(marks, _mm_or_si128(_mm_loadu_si128(marks), _mm_and_si128(writeBytes, _mm_set1_epi8(1))));
}
#endif

// The whole operation for one distance type and one way of choosing.
//
// Chebyshev distance to the nearest source: each row first gets the distance to the nearest source in the
// row; going down, a row then takes the distance through the row above one step further (straight or
// diagonally), which brings in every source above; going back up the same from the row below brings in
// every source below. Every row pass treats the whole row at once.
template <typename T, typename Chooses>
void Surround(MapClass& map, std::int32_t borderValue, std::uint32_t reach, std::int32_t borderSlope, Chooses chooses)
{
    const std::size_t tilesAcross = std::size_t(map.MapXTiles);
    const std::size_t tileRows = std::size_t(map.MapYTiles);
    const std::size_t height = tileRows * kElementsPerTileSide;
    const T far = T(reach + 1);
    DistanceRows<T> rows(tilesAcross * kElementsPerTileSide, height, far);
    // The targets of each tile, one bit per element.
    std::vector<std::uint16_t> targets(tilesAcross * tileRows);
    bool anySource = false;

    for (std::size_t ty = 0; ty < tileRows; ++ty) {
        const ElevationTileClass* tiles = map.MapData.Data.data() + ty * tilesAcross;
        std::uint16_t* tileTargets = targets.data() + ty * tilesAcross;
        T* band[kElementsPerTileSide];
        for (int r = 0; r < kElementsPerTileSide; ++r)
            band[r] = rows.Row(ty * kElementsPerTileSide + std::size_t(r));
        std::uint32_t sources = 0;
        for (std::size_t tx = 0; tx < tilesAcross; ++tx) {
            const TileRoles roles = RolesOf(tiles[tx], chooses);
            tileTargets[tx] = std::uint16_t(roles.targets);
            sources |= roles.sources;
            for (std::uint32_t bits = roles.sources; bits != 0; bits &= bits - 1) {
                const int e = std::countr_zero(bits);
                band[ElementRowInTile(e)][tx * kElementsPerTileSide + std::size_t(ElementColumnInTile(e))] = 0;
            }
        }
        anySource |= sources != 0;
        for (int r = 0; r < kElementsPerTileSide; ++r) {
            const std::size_t y = ty * kElementsPerTileSide + std::size_t(r);
            rows.RowDistances(y);
            if (y > 0)
                rows.StepFrom(y, y - 1);
        }
    }
    if (!anySource)
        return;

    for (std::size_t ty = tileRows; ty-- > 0;) {
        const T* band[kElementsPerTileSide];
        for (int r = kElementsPerTileSide; r-- > 0;) {
            const std::size_t y = ty * kElementsPerTileSide + std::size_t(r);
            if (y + 1 < height)
                rows.StepFrom(y, y + 1);
            band[r] = rows.Row(y);
        }
        ElevationTileClass* tiles = map.MapData.Data.data() + ty * tilesAcross;
        const std::uint16_t* tileTargets = targets.data() + ty * tilesAcross;
        for (std::size_t tx = 0; tx < tilesAcross; ++tx) {
            const std::uint32_t open = tileTargets[tx];
            if (open == 0)
                continue;
            const std::size_t column = tx * kElementsPerTileSide;
#if defined(__SSE2__)
            if constexpr (std::is_same_v<T, std::uint8_t>) {
                const __m128i distances = TileDistances(band, column);
                const std::uint32_t write = WithinReach(distances, open, reach);
                if (write != 0)
                    WriteTileBytes(tiles[tx], distances, write, borderValue, borderSlope);
                continue;
            }
#endif
            WriteTile(
                tiles[tx], open,
                [&](int e) { return std::uint32_t(band[ElementRowInTile(e)][column + std::size_t(ElementColumnInTile(e))]); },
                reach, borderValue, borderSlope);
        }
    }
}

template <typename T>
void SurroundBySelection(MapClass& map, std::int32_t borderValue, const ElevationSelection& selection,
    std::uint32_t reach, std::int32_t borderSlope)
{
    const std::int32_t low = selection.lowBound;
    const std::int32_t high = selection.highBound;
    switch (selection.selectMode) {
    case 0:
        Surround<T>(map, borderValue, reach, borderSlope, ChooseBetween { low, high });
        break;
    case 1:
        Surround<T>(map, borderValue, reach, borderSlope, ChooseEither { low, high });
        break;
    case 2:
        Surround<T>(map, borderValue, reach, borderSlope, ChooseOneSide { low, high });
        break;
    default:
        Surround<T>(map, borderValue, reach, borderSlope, ChooseTerrain { low });
        break;
    }
}

} // namespace

void MapSurroundElevation(MapClass& map, std::int32_t borderValue, const ElevationSelection& selection,
    std::int32_t borderSize, std::int32_t borderSlope)
{
    if (!map.MapData.Exists() || !selection.IsValidMode() || borderSize < 1 || map.MapXTiles < 1 || map.MapYTiles < 1)
        return;
    const std::size_t width = std::size_t(map.MapXTiles) * kElementsPerTileSide;
    const std::size_t height = std::size_t(map.MapYTiles) * kElementsPerTileSide;
    if (map.MapData.Data.size() < std::size_t(map.MapXTiles) * std::size_t(map.MapYTiles))
        return;
    // No distance inside the map reaches its longer side: a wider border acts as that.
    const auto reach = std::uint32_t(std::min<std::int64_t>(borderSize, std::int64_t(std::max(width, height))));
    if (reach < 0xFF)
        SurroundBySelection<std::uint8_t>(map, borderValue, selection, reach, borderSlope);
    else if (reach < 0xFFFF)
        SurroundBySelection<std::uint16_t>(map, borderValue, selection, reach, borderSlope);
    else
        SurroundBySelection<std::uint32_t>(map, borderValue, selection, reach, borderSlope);
}
