#include "operations/mapwide/percentdraw.h"

#include <QRandomGenerator>

#include <algorithm>

PercentDraw PercentDraw::System()
{
    return PercentDraw(QRandomGenerator::system()->generate64());
}

// A draw x * 100 div 2^32 (x the high half of the generator's output) is below percent exactly when x is
// below percent * 2^32 / 100 rounded up.
std::uint64_t PercentTakes::Threshold(std::int32_t percent)
{
    return ((std::uint64_t(std::uint32_t(percent)) << 32) + 99) / 100;
}

void PercentTakes::Blocks(std::uint64_t state, std::uint64_t threshold, std::uint64_t* answers, int count)
{
    for (int w = 0; w < count; ++w) {
        std::uint64_t word = 0;
        for (int k = 0; k < 64; ++k) {
            state += PercentDraw::kStep;
            word |= std::uint64_t((PercentDraw::Mix(state) >> 32) < threshold) << k;
        }
        answers[w] = word;
    }
}

PercentTakes::PercentTakes(PercentDraw& draw, std::int32_t percent)
    : draw_(draw)
    , percent_(percent)
{
    if (percent > 0 && percent < 100)
        threshold_ = Threshold(percent);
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
