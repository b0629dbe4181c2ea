#include "operations/elevation/elevationsurround.h"

#include "model/mapclass.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define ELEVATION_SURROUND_X86 1
#include <immintrin.h>
#define ELEVATION_WIDE __attribute__((target("avx2")))
#define ELEVATION_WIDEST __attribute__((target("avx2,avx512f,avx512bw,avx512vl")))
#endif

namespace {

// The ways of choosing, each for one element and, where the processor has them, for four at a time (a lane
// of all ones where chosen).
struct ChooseBetween { // mode 0
    static constexpr bool kReadsTerrain = false;
    std::int32_t low, high;
    bool operator()(std::int32_t elevation, std::int32_t) const { return low <= elevation && elevation <= high; }
#if defined(ELEVATION_SURROUND_X86)
    __m128i Four(__m128i elevation, __m128i) const
    {
        return _mm_xor_si128(_mm_or_si128(_mm_cmpgt_epi32(_mm_set1_epi32(low), elevation),
                                 _mm_cmpgt_epi32(elevation, _mm_set1_epi32(high))),
            _mm_set1_epi32(-1));
    }
    ELEVATION_WIDEST __mmask16 Sixteen(const ElevationTileClass& tile) const
    {
        const __m512i elevation = _mm512_loadu_si512(tile.Elevations.data());
        return _mm512_mask_cmple_epi32_mask(
            _mm512_cmpge_epi32_mask(elevation, _mm512_set1_epi32(low)), elevation, _mm512_set1_epi32(high));
    }
#endif
};
struct ChooseEither { // mode 1
    static constexpr bool kReadsTerrain = false;
    std::int32_t low, high;
    bool operator()(std::int32_t elevation, std::int32_t) const { return low <= elevation || elevation <= high; }
#if defined(ELEVATION_SURROUND_X86)
    __m128i Four(__m128i elevation, __m128i) const
    {
        return _mm_xor_si128(_mm_and_si128(_mm_cmpgt_epi32(_mm_set1_epi32(low), elevation),
                                 _mm_cmpgt_epi32(elevation, _mm_set1_epi32(high))),
            _mm_set1_epi32(-1));
    }
    ELEVATION_WIDEST __mmask16 Sixteen(const ElevationTileClass& tile) const
    {
        const __m512i elevation = _mm512_loadu_si512(tile.Elevations.data());
        return __mmask16(_mm512_cmpge_epi32_mask(elevation, _mm512_set1_epi32(low))
            | _mm512_cmple_epi32_mask(elevation, _mm512_set1_epi32(high)));
    }
#endif
};
struct ChooseOneSide { // mode 2
    static constexpr bool kReadsTerrain = false;
    std::int32_t low, high;
    bool operator()(std::int32_t elevation, std::int32_t) const { return (low <= elevation) != (elevation <= high); }
#if defined(ELEVATION_SURROUND_X86)
    __m128i Four(__m128i elevation, __m128i) const
    {
        return _mm_xor_si128(_mm_cmpgt_epi32(_mm_set1_epi32(low), elevation),
            _mm_cmpgt_epi32(elevation, _mm_set1_epi32(high)));
    }
    ELEVATION_WIDEST __mmask16 Sixteen(const ElevationTileClass& tile) const
    {
        const __m512i elevation = _mm512_loadu_si512(tile.Elevations.data());
        return __mmask16(_mm512_cmpge_epi32_mask(elevation, _mm512_set1_epi32(low))
            ^ _mm512_cmple_epi32_mask(elevation, _mm512_set1_epi32(high)));
    }
#endif
};
struct ChooseTerrain { // mode 10
    static constexpr bool kReadsTerrain = true;
    std::int32_t value;
    bool operator()(std::int32_t, std::int32_t terrain) const { return terrain == value; }
#if defined(ELEVATION_SURROUND_X86)
    __m128i Four(__m128i, __m128i terrain) const { return _mm_cmpeq_epi32(terrain, _mm_set1_epi32(value)); }
    ELEVATION_WIDEST __mmask16 Sixteen(const ElevationTileClass& tile) const
    {
        return _mm512_cmpeq_epi32_mask(_mm512_loadu_si512(tile.TerrainElements.data()), _mm512_set1_epi32(value));
    }
#endif
};

// The value of ring d: unsigned arithmetic, so it wraps modulo 2^32 as the rings' own arithmetic does.
std::int32_t RingValue(std::int32_t borderValue, std::int32_t borderSlope, std::uint32_t d)
{
    return std::int32_t(std::uint32_t(borderValue) + std::uint32_t(borderSlope) * (d - 1U));
}

// ---- Any border width, one element at a time ----

// The distances of the element grid, row by row, each row between pads that hold `far` and are never
// changed for good: a row's left and right neighbours at the map's edges read as out of reach. Distances are
// kept in the narrowest type that holds `far`.
template <typename T> class DistanceRows {
public:
    static constexpr std::size_t kPad = 1;

    DistanceRows(std::size_t width, std::size_t height, T far)
        : width_(width)
        , stride_(kPad + width + kPad)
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
        const T* left = other - 1; // the pad before the row at the left edge
        for (std::size_t x = 0; x < width_; ++x) {
            const std::uint32_t nearest = std::min({ std::uint32_t(left[x]), std::uint32_t(other[x]),
                std::uint32_t(other[x + 1]) });
            row[x] = T(std::min<std::uint32_t>(row[x], std::min<std::uint32_t>(nearest, far_ - 1U) + 1U));
        }
    }

private:
    std::size_t width_;
    std::size_t stride_;
    T far_;
    std::vector<T> cells_;
};

struct TileRoles {
    std::uint32_t sources; // one bit per element
    std::uint32_t targets;
};

template <typename Chooses> TileRoles RolesOf(const ElevationTileClass& tile, const Chooses& chooses)
{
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
}

// The whole operation for one distance type and one way of choosing.
//
// Chebyshev distance to the nearest source: each row first gets the distance to the nearest source in the
// row; going down, a row then takes the distance through the row above one step further (straight or
// diagonally), which brings in every source above; going back up the same from the row below brings in
// every source below.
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
            const std::size_t column = tx * kElementsPerTileSide;
            for (std::uint32_t open = tileTargets[tx]; open != 0; open &= open - 1) {
                const auto e = std::countr_zero(open);
                const std::uint32_t d = band[ElementRowInTile(e)][column + std::size_t(ElementColumnInTile(e))];
                if (d > reach)
                    continue;
                tiles[tx].Elevations[std::size_t(e)] = RingValue(borderValue, borderSlope, d);
                tiles[tx].NewlyWritten[std::size_t(e)] = true;
            }
        }
    }
}

#if defined(ELEVATION_SURROUND_X86)
// ---- Borders narrower than 255 elements: byte distances, 16 or 32 at once ----

// The byte distances of the element grid, row by row, each row between pads that hold `far`: a row's left
// and right neighbours at the map's edges read as out of reach. A row is kept in whole groups of 16 (four
// tiles), and past the map up to the pad it holds `far` whenever a pass is done with it.
class ByteRows {
public:
    static constexpr std::size_t kPad = 64;

    ByteRows(std::size_t width, std::size_t height, std::uint8_t far)
        : width_(width)
        , groups_((width + 15) / 16)
        , rounded_((width + 63) / 64 * 64)
        , stride_(kPad + rounded_ + kPad)
        , far_(far)
        , cells_(std::make_unique_for_overwrite<std::uint8_t[]>(stride_ * height))
    {
        // The groups are written whole by the first pass; only what lies around them is set here.
        for (std::size_t y = 0; y < height; ++y) {
            std::uint8_t* row = Row(y);
            std::memset(row - kPad, far, kPad);
            std::memset(row + 16 * groups_, far, rounded_ + kPad - 16 * groups_);
        }
    }

    std::uint8_t* Row(std::size_t y) { return cells_.get() + y * stride_ + kPad; }
    std::size_t Groups() const { return groups_; }

    // A row holding 0 at its sources and `far` elsewhere becomes each element's distance to the nearest source
    // of the row, capped at `far`: a sweep to the right and one back, 16 lanes at a time.
    void RowDistances(std::uint8_t* row)
    {
        SweepRight(row);
        ResetRightPad(row);
        SweepLeft(row);
        ResetRightPad(row);
    }

    // The same for two rows at once, one in each half of the wide registers.
    ELEVATION_WIDE void RowDistancesWide(std::uint8_t* a, std::uint8_t* b)
    {
        SweepRightWide(a, b);
        ResetRightPad(a);
        ResetRightPad(b);
        SweepLeftWide(a, b);
        ResetRightPad(a);
        ResetRightPad(b);
    }

    // `out` becomes the distances of `in` or those of `other` (the row above or below) one step further,
    // whichever is less: through the element straight across or either diagonal. `out` may be `in`.
    void Step(std::uint8_t* out, const std::uint8_t* in, const std::uint8_t* other) const
    {
        const __m128i one = _mm_set1_epi8(1);
        for (std::size_t x = 0; x < rounded_; x += 16) {
            __m128i m = _mm_min_epu8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(other + x - 1)),
                _mm_loadu_si128(reinterpret_cast<const __m128i*>(other + x)));
            m = _mm_min_epu8(m, _mm_loadu_si128(reinterpret_cast<const __m128i*>(other + x + 1)));
            // Never beyond far + 1, and the row's own distance is at most far.
            m = _mm_adds_epu8(m, one);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x),
                _mm_min_epu8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(in + x)), m));
        }
        ResetRightPad(out);
    }

    ELEVATION_WIDE void StepWide(std::uint8_t* out, const std::uint8_t* in, const std::uint8_t* other) const
    {
        const __m256i one = _mm256_set1_epi8(1);
        for (std::size_t x = 0; x < rounded_; x += 32) {
            __m256i m = _mm256_min_epu8(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(other + x - 1)),
                _mm256_loadu_si256(reinterpret_cast<const __m256i*>(other + x)));
            m = _mm256_min_epu8(m, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(other + x + 1)));
            m = _mm256_adds_epu8(m, one);
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + x),
                _mm256_min_epu8(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(in + x)), m));
        }
        ResetRightPad(out);
    }

    // Whether RowDistancesWidest serves: for narrow borders, which take at most four passes; wider ones sweep.
    bool WidestRowDistances() const { return far_ - 1U <= 8; }

    // RowDistances through `scratch` (a row of the same size) and without a sweep: in passes with shifts 1,
    // 2, 4 ..., each element takes the least of itself and of the elements a shift to either side plus the
    // shift, saturating. Once the passes before have given every element its distance to the nearest source
    // at most w away, exactly, a pass with shift w + 1 does so for those at most 2 w + 1 away; passes go on
    // until that reaches the border's width, beyond which every element holds `far`. Each pass reads one row
    // and writes the other, never reading what it has just stored.
    ELEVATION_WIDEST void RowDistancesWidest(std::uint8_t* row, std::uint8_t* scratch) const
    {
        const std::uint8_t* from = row;
        std::uint8_t* to = scratch;
        for (std::uint32_t within = 0; within < far_ - 1U; within = 2 * within + 1) {
            const __m512i shift = _mm512_set1_epi8(char(within + 1));
            for (std::size_t x = 0; x < rounded_; x += 64) {
                const __m512i sides
                    = _mm512_min_epu8(_mm512_loadu_si512(from + x - within - 1), _mm512_loadu_si512(from + x + within + 1));
                _mm512_storeu_si512(to + x, _mm512_min_epu8(_mm512_loadu_si512(from + x), _mm512_adds_epu8(sides, shift)));
            }
            ResetRightPad(to);
            std::uint8_t* const written = to;
            to = from == row ? row : scratch;
            from = written;
        }
        if (from != row)
            std::memcpy(row, from, rounded_);
    }

    ELEVATION_WIDEST void StepWidest(std::uint8_t* out, const std::uint8_t* in, const std::uint8_t* other) const
    {
        const __m512i one = _mm512_set1_epi8(1);
        for (std::size_t x = 0; x < rounded_; x += 64) {
            __m512i m = _mm512_min_epu8(_mm512_loadu_si512(other + x - 1), _mm512_loadu_si512(other + x));
            m = _mm512_min_epu8(m, _mm512_loadu_si512(other + x + 1));
            m = _mm512_adds_epu8(m, one);
            _mm512_storeu_si512(out + x, _mm512_min_epu8(_mm512_loadu_si512(in + x), m));
        }
        ResetRightPad(out);
    }

private:
    void ResetRightPad(std::uint8_t* row) const { std::memset(row + width_, far_, rounded_ + kPad - width_); }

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
    void SweepRight(std::uint8_t* row) const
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

    void SweepLeft(std::uint8_t* row) const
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

    // The sweeps above for rows a and b side by side: the byte shifts of the wide registers stay within each
    // half, so each half runs the narrow sweep over its own row, with `far` shifted in.
    ELEVATION_WIDE static __m256i Both(__m128i half) { return _mm256_broadcastsi128_si256(half); }

    ELEVATION_WIDE void SweepRightWide(std::uint8_t* a, std::uint8_t* b) const
    {
        const __m256i steps = Both(_mm_setr_epi8(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16));
        const __m256i far = _mm256_set1_epi8(char(far_));
        const __m256i last = _mm256_set1_epi8(15);
        __m256i carry = far;
        for (std::size_t x = 0; x < rounded_; x += 16) {
            __m128i* atA = reinterpret_cast<__m128i*>(a + x);
            __m128i* atB = reinterpret_cast<__m128i*>(b + x);
            __m256i t = _mm256_inserti128_si256(_mm256_castsi128_si256(_mm_loadu_si128(atA)), _mm_loadu_si128(atB), 1);
            t = _mm256_min_epu8(t, _mm256_adds_epu8(_mm256_alignr_epi8(t, far, 15), _mm256_set1_epi8(1)));
            t = _mm256_min_epu8(t, _mm256_adds_epu8(_mm256_alignr_epi8(t, far, 14), _mm256_set1_epi8(2)));
            t = _mm256_min_epu8(t, _mm256_adds_epu8(_mm256_alignr_epi8(t, far, 12), _mm256_set1_epi8(4)));
            t = _mm256_min_epu8(t, _mm256_adds_epu8(_mm256_alignr_epi8(t, far, 8), _mm256_set1_epi8(8)));
            t = _mm256_min_epu8(t, _mm256_adds_epu8(carry, steps));
            _mm_storeu_si128(atA, _mm256_castsi256_si128(t));
            _mm_storeu_si128(atB, _mm256_extracti128_si256(t, 1));
            carry = _mm256_shuffle_epi8(t, last);
        }
    }

    ELEVATION_WIDE void SweepLeftWide(std::uint8_t* a, std::uint8_t* b) const
    {
        const __m256i steps = Both(_mm_setr_epi8(16, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1));
        const __m256i far = _mm256_set1_epi8(char(far_));
        const __m256i first = _mm256_setzero_si256();
        __m256i carry = far;
        for (std::size_t x = rounded_; x > 0;) {
            x -= 16;
            __m128i* atA = reinterpret_cast<__m128i*>(a + x);
            __m128i* atB = reinterpret_cast<__m128i*>(b + x);
            __m256i t = _mm256_inserti128_si256(_mm256_castsi128_si256(_mm_loadu_si128(atA)), _mm_loadu_si128(atB), 1);
            t = _mm256_min_epu8(t, _mm256_adds_epu8(_mm256_alignr_epi8(far, t, 1), _mm256_set1_epi8(1)));
            t = _mm256_min_epu8(t, _mm256_adds_epu8(_mm256_alignr_epi8(far, t, 2), _mm256_set1_epi8(2)));
            t = _mm256_min_epu8(t, _mm256_adds_epu8(_mm256_alignr_epi8(far, t, 4), _mm256_set1_epi8(4)));
            t = _mm256_min_epu8(t, _mm256_adds_epu8(_mm256_alignr_epi8(far, t, 8), _mm256_set1_epi8(8)));
            t = _mm256_min_epu8(t, _mm256_adds_epu8(carry, steps));
            _mm_storeu_si128(atA, _mm256_castsi256_si128(t));
            _mm_storeu_si128(atB, _mm256_extracti128_si256(t, 1));
            carry = _mm256_shuffle_epi8(t, first);
        }
    }

    std::size_t width_;
    std::size_t groups_;
    std::size_t rounded_;
    std::size_t stride_;
    std::uint8_t far_;
    std::unique_ptr<std::uint8_t[]> cells_;
};

// Four tiles' rows of 16 bytes (four per tile, in element order) as the map's four element rows of those
// tiles, or back: a 4 x 4 transpose of 32-bit lanes.
inline void Transpose(__m128i& a, __m128i& b, __m128i& c, __m128i& d)
{
    const __m128i ab0 = _mm_unpacklo_epi32(a, b), cd0 = _mm_unpacklo_epi32(c, d);
    const __m128i ab1 = _mm_unpackhi_epi32(a, b), cd1 = _mm_unpackhi_epi32(c, d);
    a = _mm_unpacklo_epi64(ab0, cd0);
    b = _mm_unpackhi_epi64(ab0, cd0);
    c = _mm_unpacklo_epi64(ab1, cd1);
    d = _mm_unpackhi_epi64(ab1, cd1);
}

// The sources of one tile, a lane of all ones per element.
template <typename Chooses> __m128i SourcesOf(const ElevationTileClass& tile, const Chooses& chooses)
{
    __m128i chosen4[4];
    for (int q = 0; q < 4; ++q)
        chosen4[q] = chooses.Four(_mm_loadu_si128(reinterpret_cast<const __m128i*>(tile.Elevations.data() + 4 * q)),
            _mm_loadu_si128(reinterpret_cast<const __m128i*>(tile.TerrainElements.data() + 4 * q)));
    const __m128i chosen
        = _mm_packs_epi16(_mm_packs_epi32(chosen4[0], chosen4[1]), _mm_packs_epi32(chosen4[2], chosen4[3]));
    static_assert(sizeof(tile.NewlyWritten) == 16);
    const __m128i marked = _mm_loadu_si128(reinterpret_cast<const __m128i*>(tile.NewlyWritten.data()));
    return _mm_and_si128(chosen, _mm_cmpeq_epi8(marked, _mm_setzero_si128()));
}

// How far ahead the first pass asks for tiles, in tiles.
constexpr std::uintptr_t kReadAhead = 24;
constexpr std::uintptr_t kTerrainAt = offsetof(ElevationTileClass, TerrainElements);
constexpr std::uintptr_t kElevationsAt = offsetof(ElevationTileClass, Elevations);
constexpr std::uintptr_t kMarksEnd = offsetof(ElevationTileClass, NewlyWritten) + sizeof(ElevationTileClass::NewlyWritten);

// Hints at the lines holding from, from + 64 ... A function of nothing but hints looks to the compiler as one
// without effects, whose calls it may drop: it is always made part of its caller, and so is ReadAhead.
template <int forWriting, std::size_t... line>
[[gnu::always_inline]] inline void HintLines(std::uintptr_t from, std::index_sequence<line...>)
{
    (__builtin_prefetch(reinterpret_cast<const void*>(from + 64 * line), forWriting), ...);
}

// Asks for the four tiles a few groups after `group` (on the next tile row near the end; past the map, a hint
// that reads nothing): every line from the first field the choice reads, the elevations or terrain values, to
// the end of the last tile's marks. The tiles lie one after the other, so that is nearly every line of the four.
template <typename Chooses> [[gnu::always_inline]] inline void ReadAhead(const ElevationTileClass* group)
{
    constexpr std::uintptr_t kFirst = Chooses::kReadsTerrain ? kTerrainAt : kElevationsAt;
    constexpr std::uintptr_t kSpan = 3 * sizeof(ElevationTileClass) + kMarksEnd - kFirst;
    const std::uintptr_t ahead = reinterpret_cast<std::uintptr_t>(group) + kReadAhead * sizeof(ElevationTileClass);
    HintLines<0>(ahead + kFirst, std::make_index_sequence<(kSpan - 1 + 63) / 64 + 1>());
}

// How far ahead the writing asks for tiles, in tiles.
constexpr std::uintptr_t kWriteAhead = 16;

// Asks to write the four tiles a few groups after `group`: every line from the first tile's elevations to the
// end of the last tile's marks.
[[gnu::always_inline]] inline void WriteAhead(const ElevationTileClass* group)
{
    constexpr std::uintptr_t kSpan = 3 * sizeof(ElevationTileClass) + kMarksEnd - kElevationsAt;
    const std::uintptr_t ahead = reinterpret_cast<std::uintptr_t>(group) + kWriteAhead * sizeof(ElevationTileClass);
    HintLines<1>(ahead + kElevationsAt, std::make_index_sequence<(kSpan - 1 + 63) / 64 + 1>());
}

// Sets a tile row's four element rows in `band` to 0 at the sources and `far` elsewhere, every group of 16
// whole; tells whether the tile row has a source.
template <typename Chooses>
bool PlaceSources(const ElevationTileClass* tiles, std::size_t count, std::size_t groups, const Chooses& chooses,
    std::uint8_t* const* band, std::uint8_t far)
{
    const __m128i farBytes = _mm_set1_epi8(char(far));
    __m128i any = _mm_setzero_si128();
    for (std::size_t g = 0; g < groups; ++g) {
        ReadAhead<Chooses>(tiles + 4 * g);
        __m128i rows[4];
        for (std::size_t i = 0; i < 4; ++i) {
            const std::size_t tx = 4 * g + i;
            if (tx < count) {
                const __m128i sources = SourcesOf(tiles[tx], chooses);
                any = _mm_or_si128(any, sources);
                rows[i] = _mm_andnot_si128(sources, farBytes);
            } else {
                rows[i] = farBytes;
            }
        }
        Transpose(rows[0], rows[1], rows[2], rows[3]);
        for (int r = 0; r < 4; ++r)
            _mm_storeu_si128(reinterpret_cast<__m128i*>(band[r] + 16 * g), rows[r]);
    }
    return _mm_movemask_epi8(any) != 0;
}

// A 4 x 4 transpose of 32-bit lanes: four tiles' 16 bytes each, in element order, as the map's four element
// rows of those tiles, or back.
ELEVATION_WIDEST inline __m512i TransposeOrder()
{
    return _mm512_setr_epi32(0, 4, 8, 12, 1, 5, 9, 13, 2, 6, 10, 14, 3, 7, 11, 15);
}

// The same with a bit per element, four tiles a step; also keeps each tile's targets (its elements neither
// marked nor chosen), a bit per element, so that writing the tile need not read it again.
template <typename Chooses>
ELEVATION_WIDEST bool PlaceSourcesWidest(const ElevationTileClass* tiles, std::size_t count, std::size_t groups,
    const Chooses& chooses, std::uint8_t* const* band, std::uint8_t far, std::uint16_t* targets)
{
    const __m512i farBytes = _mm512_set1_epi8(char(far));
    const __m512i order = TransposeOrder();
    std::uint64_t any = 0;
    for (std::size_t g = 0; g < groups; ++g) {
        ReadAhead<Chooses>(tiles + 4 * g);
        // Tile i's elements at bits 16 i on.
        std::uint64_t sources = 0;
        for (std::size_t i = 0; i < 4 && 4 * g + i < count; ++i) {
            const ElevationTileClass& tile = tiles[4 * g + i];
            const __m128i marks = _mm_loadu_si128(reinterpret_cast<const __m128i*>(tile.NewlyWritten.data()));
            const std::uint32_t open = _mm_testn_epi8_mask(marks, marks);
            const std::uint32_t chosen = chooses.Sixteen(tile);
            targets[4 * g + i] = std::uint16_t(open & ~chosen);
            sources |= std::uint64_t(open & chosen) << (16 * i);
        }
        any |= sources;
        const __m512i rows = _mm512_maskz_permutexvar_epi32(0xFFFF, order, _mm512_maskz_mov_epi8(~sources, farBytes));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(band[0] + 16 * g), _mm512_maskz_extracti32x4_epi32(0xF, rows, 0));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(band[1] + 16 * g), _mm512_maskz_extracti32x4_epi32(0xF, rows, 1));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(band[2] + 16 * g), _mm512_maskz_extracti32x4_epi32(0xF, rows, 2));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(band[3] + 16 * g), _mm512_maskz_extracti32x4_epi32(0xF, rows, 3));
    }
    return any != 0;
}

// The elements of a tile to write, a lane of all ones each: its distance d within 1..reach, its mark clear.
// Every unmarked element at a distance of 1 or more is a target; a source is at 0.
inline __m128i ToWrite(__m128i steps, __m128i marks, __m128i lastStep)
{
    return _mm_and_si128(_mm_cmpeq_epi8(_mm_min_epu8(steps, lastStep), steps), _mm_cmpeq_epi8(marks, _mm_setzero_si128()));
}

// Whether any element of a tile lies at a distance of 1 to reach.
inline bool AnyWithinReach(__m128i steps, __m128i lastStep)
{
    return _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_min_epu8(steps, lastStep), steps)) != 0;
}

// Writes the rings into one tile from its distances: 16-bit products, the step d - 1 below 256 and the
// slope taken as high x 65536 + low.
inline void WriteTile(ElevationTileClass& tile, __m128i distances, __m128i lastStep, std::int32_t borderValue,
    std::int32_t borderSlope)
{
    const __m128i steps = _mm_sub_epi8(distances, _mm_set1_epi8(1));
    // A tile with no element within reach is left untouched, its marks not even read.
    if (!AnyWithinReach(steps, lastStep))
        return;
    __m128i* marks = reinterpret_cast<__m128i*>(tile.NewlyWritten.data());
    const __m128i oldMarks = _mm_loadu_si128(marks);
    const __m128i writeBytes = ToWrite(steps, oldMarks, lastStep);
    if (_mm_movemask_epi8(writeBytes) == 0)
        return;
    const __m128i zero = _mm_setzero_si128();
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
    _mm_storeu_si128(marks, _mm_or_si128(oldMarks, _mm_and_si128(writeBytes, _mm_set1_epi8(1))));
}

// The same with 32-bit products, eight elements at once.
ELEVATION_WIDE inline void WriteTileWide(ElevationTileClass& tile, __m128i distances, __m128i lastStep,
    __m256i valueBeforeStep, __m256i slope)
{
    const __m128i steps = _mm_sub_epi8(distances, _mm_set1_epi8(1));
    // A tile with no element within reach is left untouched, its marks not even read.
    if (!AnyWithinReach(steps, lastStep))
        return;
    __m128i* marks = reinterpret_cast<__m128i*>(tile.NewlyWritten.data());
    const __m128i oldMarks = _mm_loadu_si128(marks);
    const __m128i writeBytes = ToWrite(steps, oldMarks, lastStep);
    if (_mm_movemask_epi8(writeBytes) == 0)
        return;
    for (int h = 0; h < 2; ++h) {
        const __m128i stepHalf = h == 0 ? steps : _mm_srli_si128(steps, 8);
        const __m128i writeHalf = h == 0 ? writeBytes : _mm_srli_si128(writeBytes, 8);
        const __m256i values = _mm256_add_epi32(valueBeforeStep, _mm256_mullo_epi32(_mm256_cvtepu8_epi32(stepHalf), slope));
        __m256i* at = reinterpret_cast<__m256i*>(tile.Elevations.data() + 8 * h);
        _mm256_storeu_si256(at, _mm256_blendv_epi8(_mm256_loadu_si256(at), values, _mm256_cvtepi8_epi32(writeHalf)));
    }
    _mm_storeu_si128(marks, _mm_or_si128(oldMarks, _mm_and_si128(writeBytes, _mm_set1_epi8(1))));
}

// Four tiles' distances from the four element rows of `band` at group g, each in element order.
inline void GroupDistances(const std::uint8_t* const* band, std::size_t g, __m128i* distances)
{
    for (int r = 0; r < 4; ++r)
        distances[r] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(band[r] + 16 * g));
    Transpose(distances[0], distances[1], distances[2], distances[3]);
}

void WriteTileRow(ElevationTileClass* tiles, std::size_t count, const std::uint8_t* const* band, std::uint32_t reach,
    std::int32_t borderValue, std::int32_t borderSlope)
{
    const __m128i lastStep = _mm_set1_epi8(char(reach - 1));
    for (std::size_t g = 0; 4 * g < count; ++g) {
        __m128i distances[4];
        GroupDistances(band, g, distances);
        for (std::size_t i = 0; i < 4 && 4 * g + i < count; ++i)
            WriteTile(tiles[4 * g + i], distances[i], lastStep, borderValue, borderSlope);
    }
}

ELEVATION_WIDE void WriteTileRowWide(ElevationTileClass* tiles, std::size_t count, const std::uint8_t* const* band,
    std::uint32_t reach, std::int32_t borderValue, std::int32_t borderSlope)
{
    const __m128i lastStep = _mm_set1_epi8(char(reach - 1));
    const __m256i value = _mm256_set1_epi32(borderValue);
    const __m256i slope = _mm256_set1_epi32(borderSlope);
    for (std::size_t g = 0; 4 * g < count; ++g) {
        __m128i distances[4];
        GroupDistances(band, g, distances);
        for (std::size_t i = 0; i < 4 && 4 * g + i < count; ++i)
            WriteTileWide(tiles[4 * g + i], distances[i], lastStep, value, slope);
    }
}

// Writes tile i of group g, if the row has it, from the group's steps d - 1 (tile i's in lanes 16 i on): the
// targets kept for it within reach get the ring's value and their marks.
template <int i>
ELEVATION_WIDEST inline void WriteTileWidest(ElevationTileClass* tiles, const std::uint16_t* targets, std::size_t g,
    std::size_t inGroup, std::uint64_t within, __m512i steps, __m512i value, __m512i slope, __m128i ones)
{
    if (std::size_t(i) >= inGroup)
        return;
    ElevationTileClass& tile = tiles[4 * g + i];
    const auto write = __mmask16(targets[4 * g + i] & (within >> (16 * i)));
    // A tile with nothing to write is not touched: a masked store may still ask for its lines.
    if (write == 0)
        return;
    const __m128i tileSteps = _mm512_maskz_extracti32x4_epi32(0xF, steps, i);
    _mm512_mask_storeu_epi32(tile.Elevations.data(), write,
        _mm512_add_epi32(value, _mm512_mullo_epi32(_mm512_maskz_cvtepu8_epi32(0xFFFF, tileSteps), slope)));
    _mm_mask_storeu_epi8(tile.NewlyWritten.data(), write, ones);
}

// The same with a bit per element from the targets kept when the tiles were read, and masked stores, which
// leave the elements not written untouched: the tiles are only written, never read again.
ELEVATION_WIDEST void WriteTileRowWidest(ElevationTileClass* tiles, std::size_t count, const std::uint8_t* const* band,
    const std::uint16_t* targets, std::uint32_t reach, std::int32_t borderValue, std::int32_t borderSlope)
{
    const __m512i lastStep = _mm512_set1_epi8(char(reach - 1));
    const __m512i value = _mm512_set1_epi32(borderValue);
    const __m512i slope = _mm512_set1_epi32(borderSlope);
    const __m512i order = TransposeOrder();
    const __m128i ones = _mm_set1_epi8(1);
    for (std::size_t g = 0; 4 * g < count; ++g) {
        WriteAhead(tiles + 4 * g);
        __m512i rows = _mm512_castsi128_si512(_mm_loadu_si128(reinterpret_cast<const __m128i*>(band[0] + 16 * g)));
        rows = _mm512_inserti32x4(rows, _mm_loadu_si128(reinterpret_cast<const __m128i*>(band[1] + 16 * g)), 1);
        rows = _mm512_inserti32x4(rows, _mm_loadu_si128(reinterpret_cast<const __m128i*>(band[2] + 16 * g)), 2);
        rows = _mm512_inserti32x4(rows, _mm_loadu_si128(reinterpret_cast<const __m128i*>(band[3] + 16 * g)), 3);
        // Tile i's steps d - 1 in lanes 16 i on, in element order; within reach where 0 <= d - 1 < reach.
        const __m512i steps = _mm512_sub_epi8(_mm512_maskz_permutexvar_epi32(0xFFFF, order, rows), _mm512_set1_epi8(1));
        const std::uint64_t within = _mm512_cmple_epu8_mask(steps, lastStep);
        // Every tile of the group in turn.
        const std::size_t inGroup = std::min<std::size_t>(count - 4 * g, 4);
        WriteTileWidest<0>(tiles, targets, g, inGroup, within, steps, value, slope, ones);
        WriteTileWidest<1>(tiles, targets, g, inGroup, within, steps, value, slope, ones);
        WriteTileWidest<2>(tiles, targets, g, inGroup, within, steps, value, slope, ones);
        WriteTileWidest<3>(tiles, targets, g, inGroup, within, steps, value, slope, ones);
    }
}

bool HasWide()
{
    static const bool has = __builtin_cpu_supports("avx2") != 0;
    return has;
}

bool HasWidest()
{
    static const bool has = __builtin_cpu_supports("avx2") != 0 && __builtin_cpu_supports("avx512f") != 0
        && __builtin_cpu_supports("avx512bw") != 0 && __builtin_cpu_supports("avx512vl") != 0;
    return has;
}

// The instruction sets a byte-distance pass uses.
enum class Width { Narrow, Wide, Widest };

// The operation with byte distances, band by band so that the map is read and written while it is still
// near: a band's rows take the distances from below once the rows within reach below it are placed, and its
// tiles are written as soon as their rows are done. The rows live in a ring, which the rows below a band share
// with the next band; their distances from below are worked out again for each band (into two spare rows),
// as those from below a band end within reach of it. Passes are skipped where no source lies within reach:
// a row's distances then stay as they are, and nothing within reach changes.
template <typename Chooses>
void SurroundBytes(MapClass& map, std::int32_t borderValue, std::uint32_t reach, std::int32_t borderSlope,
    Chooses chooses, Width width)
{
    const bool wide = width != Width::Narrow;
    // Narrow borders redo few rows from below for each band, and take smaller bands that stay in the cache
    // from the first read of their tiles to their writing.
    const std::size_t bandTileRows = reach <= 8 ? 8 : 16;
    const std::size_t tilesAcross = std::size_t(map.MapXTiles);
    const std::size_t tileRows = std::size_t(map.MapYTiles);
    const std::size_t height = tileRows * kElementsPerTileSide;
    const auto far = std::uint8_t(reach + 1);
    const std::size_t ringRows = std::min(height, bandTileRows * kElementsPerTileSide + reach + kElementsPerTileSide);
    ByteRows rows(tilesAcross * kElementsPerTileSide, ringRows + 3, far);
    std::uint8_t* const spare[2] = { rows.Row(ringRows), rows.Row(ringRows + 1) };
    std::uint8_t* const scratch = rows.Row(ringRows + 2);
    const bool widestRows = width == Width::Widest && rows.WidestRowDistances();
    const auto slot = [&](std::size_t y) { return rows.Row(y % ringRows); };
    // The targets of the tile rows placed and not yet written, for the widest form: a ring of tile rows.
    const std::size_t targetRows = std::min(tileRows, bandTileRows + (reach + 3) / 4 + 2);
    std::vector<std::uint16_t> targetRing(width == Width::Widest ? targetRows * tilesAcross : 0);
    const auto targetsOf = [&](std::size_t ty) { return targetRing.data() + ty % targetRows * tilesAcross; };
    const auto step = [&](std::uint8_t* out, const std::uint8_t* in, const std::uint8_t* other) {
        if (width == Width::Widest)
            rows.StepWidest(out, in, other);
        else if (wide)
            rows.StepWide(out, in, other);
        else
            rows.Step(out, in, other);
    };
    const auto reachRows = std::int64_t(reach);

    // The number of tile rows with a source before each placed tile row.
    std::vector<std::size_t> sourceRowsBefore(tileRows + 1, 0);
    std::size_t placed = 0;
    // Whether a tile row from `first` to `last` (cut to those placed) holds a source.
    const auto anySource = [&](std::int64_t first, std::int64_t last) {
        first = std::max<std::int64_t>(first, 0);
        last = std::min<std::int64_t>(last, std::int64_t(placed) - 1);
        return first <= last && sourceRowsBefore[std::size_t(last) + 1] != sourceRowsBefore[std::size_t(first)];
    };
    // The first tile row whose bottom element row lies within reach above element row y.
    const auto firstWithinAbove = [&](std::int64_t y) {
        const std::int64_t from = y - reachRows - 3;
        return from <= 0 ? 0 : (from + 3) / 4;
    };

    const auto place = [&](std::size_t ty) {
        const std::size_t top = ty * kElementsPerTileSide;
        std::uint8_t* band[kElementsPerTileSide];
        for (std::size_t r = 0; r < kElementsPerTileSide; ++r)
            band[r] = slot(top + r);
        const ElevationTileClass* tiles = map.MapData.Data.data() + ty * tilesAcross;
        const bool sources = width == Width::Widest
            ? PlaceSourcesWidest(tiles, tilesAcross, rows.Groups(), chooses, band, far, targetsOf(ty))
            : PlaceSources(tiles, tilesAcross, rows.Groups(), chooses, band, far);
        sourceRowsBefore[ty + 1] = sourceRowsBefore[ty] + (sources ? 1 : 0);
        placed = ty + 1;
        if (sources) {
            if (widestRows) {
                for (std::uint8_t* row : band)
                    rows.RowDistancesWidest(row, scratch);
            } else if (wide) {
                rows.RowDistancesWide(band[0], band[1]);
                rows.RowDistancesWide(band[2], band[3]);
            } else {
                for (std::uint8_t* row : band)
                    rows.RowDistances(row);
            }
        }
        // From above: only where a source lies within reach above the row.
        for (std::size_t y = std::max<std::size_t>(top, 1); y < top + kElementsPerTileSide; ++y) {
            if (anySource(firstWithinAbove(std::int64_t(y)), std::int64_t(ty)))
                step(slot(y), slot(y), slot(y - 1));
        }
    };

    for (std::size_t first = 0; first < tileRows; first += bandTileRows) {
        const std::size_t end = std::min(first + bandTileRows, tileRows);
        const std::size_t bottom = std::min(height - 1, end * kElementsPerTileSide - 1 + reach);
        while (placed <= bottom / kElementsPerTileSide)
            place(placed);
        // From below, from the last row within reach of the band up to the band's top row.
        const std::uint8_t* below = nullptr;
        for (std::size_t y = bottom + 1; y-- > first * kElementsPerTileSide;) {
            const std::int64_t ty = std::int64_t(y / kElementsPerTileSide);
            const bool near = below != nullptr && anySource(ty, (std::int64_t(y) + reachRows) / 4);
            if (y >= end * kElementsPerTileSide) {
                if (near) {
                    std::uint8_t* out = below == spare[0] ? spare[1] : spare[0];
                    step(out, slot(y), below);
                    below = out;
                } else {
                    below = slot(y);
                }
                continue;
            }
            if (near)
                step(slot(y), slot(y), below);
            below = slot(y);
            if (y % kElementsPerTileSide != 0)
                continue;
            if (!anySource(firstWithinAbove(std::int64_t(y)), (std::int64_t(y) + 3 + reachRows) / 4))
                continue;
            const std::uint8_t* band[kElementsPerTileSide] = { slot(y), slot(y + 1), slot(y + 2), slot(y + 3) };
            ElevationTileClass* tiles = map.MapData.Data.data() + std::size_t(ty) * tilesAcross;
            if (width == Width::Widest)
                WriteTileRowWidest(tiles, tilesAcross, band, targetsOf(std::size_t(ty)), reach, borderValue, borderSlope);
            else if (wide)
                WriteTileRowWide(tiles, tilesAcross, band, reach, borderValue, borderSlope);
            else
                WriteTileRow(tiles, tilesAcross, band, reach, borderValue, borderSlope);
        }
    }
}
#endif

template <typename T, typename Chooses>
void SurroundWith(MapClass& map, std::int32_t borderValue, std::uint32_t reach, std::int32_t borderSlope,
    Chooses chooses, ElevationSurroundForm form)
{
#if defined(ELEVATION_SURROUND_X86)
    if constexpr (std::is_same_v<T, std::uint8_t>) {
        if (form != ElevationSurroundForm::Plain) {
            const bool wide = form != ElevationSurroundForm::Narrow && HasWide();
            const Width width = !wide                                                  ? Width::Narrow
                : form == ElevationSurroundForm::Fastest && HasWidest() ? Width::Widest
                                                                        : Width::Wide;
            SurroundBytes(map, borderValue, reach, borderSlope, chooses, width);
            return;
        }
    }
#else
    (void)form;
#endif
    Surround<T>(map, borderValue, reach, borderSlope, chooses);
}

template <typename T>
void SurroundBySelection(MapClass& map, std::int32_t borderValue, const ElevationSelection& selection,
    std::uint32_t reach, std::int32_t borderSlope, ElevationSurroundForm form)
{
    const std::int32_t low = selection.lowBound;
    const std::int32_t high = selection.highBound;
    switch (selection.selectMode) {
    case 0:
        SurroundWith<T>(map, borderValue, reach, borderSlope, ChooseBetween { low, high }, form);
        break;
    case 1:
        SurroundWith<T>(map, borderValue, reach, borderSlope, ChooseEither { low, high }, form);
        break;
    case 2:
        SurroundWith<T>(map, borderValue, reach, borderSlope, ChooseOneSide { low, high }, form);
        break;
    default:
        SurroundWith<T>(map, borderValue, reach, borderSlope, ChooseTerrain { low }, form);
        break;
    }
}

} // namespace
void MapSurroundElevation(MapClass& map, std::int32_t borderValue, const ElevationSelection& selection,
    std::int32_t borderSize, std::int32_t borderSlope, ElevationSurroundForm form)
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
        SurroundBySelection<std::uint8_t>(map, borderValue, selection, reach, borderSlope, form);
    else if (reach < 0xFFFF)
        SurroundBySelection<std::uint16_t>(map, borderValue, selection, reach, borderSlope, form);
    else
        SurroundBySelection<std::uint32_t>(map, borderValue, selection, reach, borderSlope, form);
}
