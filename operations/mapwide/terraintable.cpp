#include "operations/mapwide/terraintable.h"

#include "model/elevationtileclass.h"
#include "model/terrainelementattributes.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define Q7V_FILTER_GATHER 1
#include <immintrin.h>
#endif

TerrainValueLookup::TerrainValueLookup(const TerrainElementListClass* table, QByteArrayView category)
    : table_(table)
    , category_(category.toByteArray())
{
    if (!table_ || table_->ListAllCount() <= 0)
        return;
    // Only class numbers of entries in use can have an entry: the array spans them.
    std::int64_t low = table_->At(0).ClassNumber;
    std::int64_t high = low;
    for (int place = 1; place < table_->ListAllCount(); ++place) {
        low = std::min<std::int64_t>(low, table_->At(place).ClassNumber);
        high = std::max<std::int64_t>(high, table_->At(place).ClassNumber);
    }
    if (high - low >= kMostDenseValues)
        return;
    first_ = low;
    dense_.assign(std::size_t(high - low + 1), 0);
    for (int place = 0; place < table_->ListAllCount(); ++place) {
        const std::int32_t value = table_->At(place).ClassNumber;
        const Answer answer = Look(value);
        dense_[std::size_t(value - low)] = std::uint8_t((answer.hasEntry ? kHasEntry : 0)
            | (answer.overwriteable ? kOverwriteable : 0) | (answer.inCategory ? kInCategory : 0));
    }
}

TerrainValueLookup::Answer TerrainValueLookup::Look(std::int32_t value) const
{
    Answer answer;
    if (!table_)
        return answer;
    const int place = table_->GetClassNumber(value);
    if (place < 0 || place >= table_->ListAllCount())
        return answer;
    const TerrainElementClass& entry = table_->At(place);
    answer.hasEntry = true;
    answer.overwriteable = entry.Overwriteable;
    answer.inCategory = SameTerrainCategory(entry.Category, category_);
    return answer;
}

bool SameTerrainCategory(QByteArrayView a, QByteArrayView b)
{
    return EqualsAsciiCaseless(a, b);
}

namespace {

#if Q7V_FILTER_GATHER
// The 16 answers as two gathers of 32 bits from the byte table (scale 1), the byte wanted in the low 8
// bits; a value outside the table keeps the answer of a value without entry through the gathers' mask.
__attribute__((target("avx2"))) std::uint32_t GatherMask(
    const std::uint8_t* accept, std::int32_t first, std::uint32_t count, bool outside, const std::int32_t* values)
{
    // The table spans at most 2^20 values from a first one within 2^30 of 0: a difference that wraps
    // never lands in it, and a signed comparison tells the range.
    const __m256i base = _mm256_set1_epi32(first);
    const __m256i below = _mm256_set1_epi32(std::int32_t(count));
    const __m256i minusOne = _mm256_set1_epi32(-1);
    const __m256i other = _mm256_set1_epi32(outside ? 0x80 : 0);
    const auto* table = reinterpret_cast<const int*>(accept);
    std::uint32_t mask = 0;
    for (int half = 0; half < 2; ++half) {
        const __m256i index = _mm256_sub_epi32(
            _mm256_loadu_si256(reinterpret_cast<const __m256i*>(values + 8 * half)), base);
        const __m256i inside = _mm256_and_si256(_mm256_cmpgt_epi32(index, minusOne), _mm256_cmpgt_epi32(below, index));
        const __m256i got = _mm256_mask_i32gather_epi32(other, table, index, inside, 1);
        mask |= std::uint32_t(_mm256_movemask_ps(_mm256_castsi256_ps(_mm256_slli_epi32(got, 24)))) << (8 * half);
    }
    return mask;
}

// The same for a table of at most 256 values: the answers of the 256 values from the first one are 256 bits
// in one register, a value's 32-bit word picked by its high bits and the bit by its low five.
__attribute__((target("avx2"))) std::uint32_t BitsMask(
    const std::uint32_t* words, std::int32_t first, bool outside, const std::int32_t* values)
{
    const __m256i table = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(words));
    const __m256i base = _mm256_set1_epi32(first);
    const __m256i high = _mm256_set1_epi32(~0xFF);
    const __m256i low = _mm256_set1_epi32(31);
    const __m256i one = _mm256_set1_epi32(1);
    const __m256i other = _mm256_set1_epi32(outside ? 1 : 0);
    std::uint32_t mask = 0;
    for (int half = 0; half < 2; ++half) {
        const __m256i index = _mm256_sub_epi32(
            _mm256_loadu_si256(reinterpret_cast<const __m256i*>(values + 8 * half)), base);
        const __m256i inside = _mm256_cmpeq_epi32(_mm256_and_si256(index, high), _mm256_setzero_si256());
        const __m256i word = _mm256_permutevar8x32_epi32(table, _mm256_srli_epi32(index, 5));
        const __m256i bit = _mm256_and_si256(_mm256_srlv_epi32(word, _mm256_and_si256(index, low)), one);
        const __m256i pass = _mm256_blendv_epi8(other, bit, inside);
        mask |= std::uint32_t(_mm256_movemask_ps(_mm256_castsi256_ps(_mm256_slli_epi32(pass, 31)))) << (8 * half);
    }
    return mask;
}
#endif

} // namespace

void TerrainValueFilter::Build(const TerrainElementListClass* table)
{
    outside_ = passes_[0];
    const std::vector<std::uint8_t>& dense = lookup_.Dense();
    if (dense.empty()) {
        // Without entries every value has the answer of a value without entry; a table whose class
        // numbers spread too far is asked value by value.
        if (!table || table->ListAllCount() <= 0) {
            nonePass_ = !outside_;
            allPass_ = outside_;
        }
        return;
    }
    bool any = outside_, all = outside_;
    for (std::uint8_t bits : dense) {
        any = any || passes_[bits];
        all = all && passes_[bits];
    }
    nonePass_ = !any;
    allPass_ = all;
    first_ = std::int32_t(lookup_.First());
    count_ = std::uint32_t(dense.size());
    accept_.assign(dense.size() + 3, 0);
    for (std::size_t i = 0; i < dense.size(); ++i)
        accept_[i] = passes_[dense[i]] ? 0x80 : 0;
    if (count_ <= 256)
        for (std::size_t i = 0; i < 256; ++i)
            words_[i / 32] |= std::uint32_t(i < dense.size() ? passes_[dense[i]] : outside_) << (i % 32);
#if Q7V_FILTER_GATHER
    wide_ = __builtin_cpu_supports("avx2") && std::abs(std::int64_t(first_)) <= (std::int64_t(1) << 30);
#endif
}

std::uint32_t TerrainValueFilter::TileMaskPlain(const std::int32_t* values)
{
    std::uint32_t mask = 0;
    if (accept_.empty()) {
        for (int e = 0; e < kElementsPerTile; ++e) {
            const TerrainValueLookup::Answer answer = lookup_.Of(values[e]);
            const int bits = (answer.hasEntry ? 1 : 0) | (answer.overwriteable ? 2 : 0) | (answer.inCategory ? 4 : 0);
            mask |= std::uint32_t(passes_[bits]) << e;
        }
        return mask;
    }
    for (int e = 0; e < kElementsPerTile; ++e) {
        const std::uint64_t index = std::uint64_t(std::int64_t(values[e]) - first_);
        const bool pass = index < count_ ? accept_[std::size_t(index)] != 0 : outside_;
        mask |= std::uint32_t(pass) << e;
    }
    return mask;
}

std::uint32_t TerrainValueFilter::TileMask(const std::int32_t* values)
{
#if Q7V_FILTER_GATHER
    if (wide_ && count_ <= 256)
        return BitsMask(words_, first_, outside_, values);
    if (wide_)
        return GatherMask(accept_.data(), first_, count_, outside_, values);
#endif
    return TileMaskPlain(values);
}
