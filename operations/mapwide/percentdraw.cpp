#include "operations/mapwide/percentdraw.h"

#include <QRandomGenerator>

#include <algorithm>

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

void PlainBlocks(std::uint64_t state, std::uint64_t threshold, std::uint64_t* answers, int count)
{
    for (int w = 0; w < count; ++w)
        answers[w] = PlainBlock(state + std::uint64_t(64 * w) * PercentDraw::kStep, threshold);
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

// The high half of the output z ^ (z >> 31) is that of z with its lowest bit flipped where z's top bit is set, which
// no comparison with z alone settles for an odd threshold. Where the threshold is above 2^31, the answer is yes
// wherever the top bit is clear whether that bit flips or not: it is that of z with the bit flipped everywhere.
// At 2^31 or below it is no wherever the top bit is set, flipped or not: that of z as it stands.
template <bool kFlip>
__attribute__((target("avx512f,avx512dq"))) void BlocksAvx512By(
    std::uint64_t state, std::uint64_t threshold, std::uint64_t* answers, int count)
{
    const __m512i below = _mm512_set1_epi64(std::int64_t(threshold << 32));
    const PercentLanes8 flip = PercentLanes8 {} + (std::uint64_t(1) << 32);
    const PercentLanes8 step8 = PercentLanes8 {} + 8 * PercentDraw::kStep;
    PercentLanes8 s = state + PercentLanes8 { 1, 2, 3, 4, 5, 6, 7, 8 } * PercentDraw::kStep;
    for (int w = 0; w < count; ++w) {
        std::uint64_t word = 0;
#pragma GCC unroll 8
        for (int group = 0; group < 8; ++group) {
            PercentLanes8 z = (s ^ (s >> 30)) * 0xBF58476D1CE4E5B9ULL;
            z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
            if constexpr (kFlip)
                z ^= flip;
            word |= std::uint64_t(_mm512_cmplt_epu64_mask(__m512i(z), below)) << (8 * group);
            s += step8;
        }
        answers[w] = word;
    }
}

void BlocksAvx512(std::uint64_t state, std::uint64_t threshold, std::uint64_t* answers, int count)
{
    if (threshold > (std::uint64_t(1) << 31))
        BlocksAvx512By<true>(state, threshold, answers, count);
    else
        BlocksAvx512By<false>(state, threshold, answers, count);
}

using BlocksForm = void (*)(std::uint64_t, std::uint64_t, std::uint64_t*, int);

__attribute__((target("avx2"))) void BlocksAvx2(std::uint64_t state, std::uint64_t threshold, std::uint64_t* answers, int count)
{
    for (int w = 0; w < count; ++w)
        answers[w] = BlockAvx2(state + std::uint64_t(64 * w) * PercentDraw::kStep, threshold);
}

BlocksForm FastestBlocks()
{
    if (__builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512dq"))
        return BlocksAvx512;
    if (__builtin_cpu_supports("avx2"))
        return BlocksAvx2;
    return PlainBlocks;
}
#endif

} // namespace

bool PercentTakes::BlocksBy(int form, std::uint64_t state, std::uint64_t threshold, std::uint64_t* answers, int count)
{
    switch (form) {
    case 0:
        PlainBlocks(state, threshold, answers, count);
        return true;
#if Q7V_PERCENT_WIDE
    case 1:
        if (!__builtin_cpu_supports("avx2"))
            return false;
        BlocksAvx2(state, threshold, answers, count);
        return true;
    case 2:
        if (!__builtin_cpu_supports("avx512f") || !__builtin_cpu_supports("avx512dq"))
            return false;
        BlocksAvx512(state, threshold, answers, count);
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

void PercentTakes::Blocks(std::uint64_t state, std::uint64_t threshold, std::uint64_t* answers, int count)
{
#if Q7V_PERCENT_WIDE
    static const BlocksForm form = FastestBlocks();
    form(state, threshold, answers, count);
#else
    PlainBlocks(state, threshold, answers, count);
#endif
}

std::uint64_t PercentTakes::Block(std::uint64_t state, std::uint64_t threshold)
{
    std::uint64_t answers;
    Blocks(state, threshold, &answers, 1);
    return answers;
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
    // Fewer than 64 answers are left, all in the last word: it goes first, and a batch after it.
    int from = 0;
    if (made_ > 0) {
        batch_[0] = batch_[(made_ - first_) / 64 - 1];
        first_ = made_ - 64;
        from = 1;
    }
    const int count = kBatchWords - from;
    if (percent_ >= 100 || percent_ <= 0)
        std::fill(batch_ + from, batch_ + kBatchWords, percent_ >= 100 ? ~std::uint64_t(0) : 0);
    else
        Blocks(draw_.State() + std::uint64_t(made_) * PercentDraw::kStep, threshold_, batch_ + from, count);
    made_ += 64 * count;
}
