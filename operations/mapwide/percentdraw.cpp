#include "operations/mapwide/percentdraw.h"

#include <QRandomGenerator>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define Q7V_PERCENT_WIDE 1
#include <immintrin.h>
#endif

PercentDraw PercentDraw::System()
{
    return PercentDraw(QRandomGenerator::system()->generate64());
}

namespace {

std::uint64_t PlainBlock(std::uint64_t state, std::uint64_t threshold)
{
    std::uint64_t answers = 0;
    for (int k = 0; k < 64; ++k) {
        state += PercentDraw::kStep;
        answers |= std::uint64_t((PercentDraw::Mix(state) >> 32) < threshold) << k;
    }
    return answers;
}

// A draw x * 100 div 2^32 (x the high half of the generator's output) is below percent exactly when x is
// below percent * 2^32 / 100 rounded up.
std::uint64_t ThresholdOf(std::int32_t percent)
{
    return ((std::uint64_t(std::uint32_t(percent)) << 32) + 99) / 100;
}

#if Q7V_PERCENT_WIDE
// The multiplications of the output function, 64 bits wide, from 32-bit ones.
__attribute__((target("avx2"))) inline __m256i MulLow64(__m256i a, std::uint64_t factor)
{
    const __m256i low = _mm256_set1_epi64x(std::int64_t(factor & 0xFFFFFFFFu));
    const __m256i high = _mm256_set1_epi64x(std::int64_t(factor >> 32));
    const __m256i cross = _mm256_add_epi64(_mm256_mul_epu32(_mm256_srli_epi64(a, 32), low), _mm256_mul_epu32(a, high));
    return _mm256_add_epi64(_mm256_mul_epu32(a, low), _mm256_slli_epi64(cross, 32));
}

__attribute__((target("avx2"))) std::uint64_t BlockAvx2(std::uint64_t state, std::uint64_t threshold)
{
    const __m256i step4 = _mm256_set1_epi64x(std::int64_t(4 * PercentDraw::kStep));
    const __m256i limit = _mm256_set1_epi64x(std::int64_t(threshold));
    __m256i s = _mm256_set_epi64x(std::int64_t(state + 4 * PercentDraw::kStep), std::int64_t(state + 3 * PercentDraw::kStep),
        std::int64_t(state + 2 * PercentDraw::kStep), std::int64_t(state + PercentDraw::kStep));
    std::uint64_t answers = 0;
    for (int group = 0; group < 16; ++group) {
        __m256i z = MulLow64(_mm256_xor_si256(s, _mm256_srli_epi64(s, 30)), 0xBF58476D1CE4E5B9ULL);
        z = MulLow64(_mm256_xor_si256(z, _mm256_srli_epi64(z, 27)), 0x94D049BB133111EBULL);
        z = _mm256_srli_epi64(_mm256_xor_si256(z, _mm256_srli_epi64(z, 31)), 32);
        // both below 2^63: a signed comparison
        const int below = _mm256_movemask_pd(_mm256_castsi256_pd(_mm256_cmpgt_epi64(limit, z)));
        answers |= std::uint64_t(below) << (4 * group);
        s = _mm256_add_epi64(s, step4);
    }
    return answers;
}

__attribute__((target("avx512f,avx512dq"))) std::uint64_t BlockAvx512(std::uint64_t state, std::uint64_t threshold)
{
    const PercentLanes8 step8 = PercentLanes8 {} + 8 * PercentDraw::kStep;
    const __m512i limit = _mm512_set1_epi64(std::int64_t(threshold));
    PercentLanes8 s = state + PercentLanes8 { 1, 2, 3, 4, 5, 6, 7, 8 } * PercentDraw::kStep;
    std::uint64_t answers = 0;
    for (int group = 0; group < 8; ++group) {
        answers |= std::uint64_t(PercentBelow8(s, limit)) << (8 * group);
        s += step8;
    }
    return answers;
}

using BlockForm = std::uint64_t (*)(std::uint64_t, std::uint64_t);

BlockForm FastestBlock()
{
    if (__builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512dq"))
        return BlockAvx512;
    if (__builtin_cpu_supports("avx2"))
        return BlockAvx2;
    return PlainBlock;
}
#endif

} // namespace

bool PercentTakes::BlockBy(int form, std::uint64_t state, std::uint64_t threshold, std::uint64_t& answers)
{
    switch (form) {
    case 0:
        answers = PlainBlock(state, threshold);
        return true;
#if Q7V_PERCENT_WIDE
    case 1:
        if (!__builtin_cpu_supports("avx2"))
            return false;
        answers = BlockAvx2(state, threshold);
        return true;
    case 2:
        if (!__builtin_cpu_supports("avx512f") || !__builtin_cpu_supports("avx512dq"))
            return false;
        answers = BlockAvx512(state, threshold);
        return true;
#endif
    default:
        return false;
    }
}

std::uint64_t PercentTakes::Threshold(std::int32_t percent)
{
    return ThresholdOf(percent);
}

std::uint64_t PercentTakes::Block(std::uint64_t state, std::uint64_t threshold)
{
#if Q7V_PERCENT_WIDE
    static const BlockForm form = FastestBlock();
    return form(state, threshold);
#else
    return PlainBlock(state, threshold);
#endif
}

PercentTakes::PercentTakes(PercentDraw& draw, std::int32_t percent)
    : draw_(draw)
    , percent_(percent)
{
    if (percent > 0 && percent < 100)
        threshold_ = ThresholdOf(percent);
}

void PercentTakes::Refill()
{
    // Fewer than 64 answers are left: the next 64 go above them.
    std::uint64_t answers = 0;
    if (percent_ >= 100)
        answers = ~std::uint64_t(0);
    else if (percent_ > 0)
        answers = Block(draw_.State() + std::uint64_t(made_) * PercentDraw::kStep, threshold_);
    window_ |= static_cast<unsigned __int128>(answers) << left_;
    left_ += 64;
    made_ += 64;
}
