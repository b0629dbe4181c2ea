#pragma once

#include <cstdint>

// The random source of one map-wide operation at a rate below or above 100: integers from 0 to 99,
// each equally likely. Every operation makes a new one, seeded by the system (System()); tests seed
// their own and count the draws. A small generator (splitmix64): a draw costs a few instructions, as
// a rate on a map of millions of elements asks one per element. Its state moves by the same step at
// every draw, so the state after any number of draws is known without making them (Skip).
class PercentDraw {
public:
    static constexpr std::uint64_t kStep = 0x9E3779B97F4A7C15ULL;

    explicit PercentDraw(std::uint64_t seed)
        : state_(seed)
    {
    }
    static PercentDraw System();

    int Next()
    {
        ++draws_;
        state_ += kStep;
        return int(((Mix(state_) >> 32) * 100) >> 32);
    }
    // Whether a candidate is taken at `percent`: no draw at exactly 100, else one draw below percent.
    bool Takes(std::int32_t percent)
    {
        return percent == 100 || Next() < percent;
    }
    // Passes over `count` draws, leaving the generator as `count` calls of Next() would.
    void Skip(std::int64_t count)
    {
        state_ += std::uint64_t(count) * kStep;
        draws_ += count;
    }
    std::int64_t Draws() const { return draws_; }
    std::uint64_t State() const { return state_; }

    // The output function of the generator, for a state already moved on by kStep.
    static std::uint64_t Mix(std::uint64_t z)
    {
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }

private:
    std::uint64_t state_;
    std::int64_t draws_ = 0;
};

// The draws of one pass as a stream of answers at one rate, 1 where a draw is below `percent`: the draws
// the pass would make one by one with PercentDraw::Takes, in the same order, worked out a batch at a time
// ahead of need. The generator is moved on by the answers handed out when the stream ends, so it is left
// exactly where the draws one by one leave it. A rate of 0 or less (none taken) or 100 or more (all
// taken) makes no draw but counts them. Not for rate 100 in a pass, which draws nothing.
class PercentTakes {
public:
    // The answers worked out at a time, in words of 64.
    static constexpr int kBatchWords = 32;

    PercentTakes(PercentDraw& draw, std::int32_t percent);
    ~PercentTakes() { draw_.Skip(used_); }
    PercentTakes(const PercentTakes&) = delete;
    PercentTakes& operator=(const PercentTakes&) = delete;

    // The answers of the next `count` draws (0 to 64), the first in bit 0, without using them up.
    std::uint64_t Peek(int count)
    {
        if (made_ - used_ < count)
            Refill();
        return Window() & LowBits(count);
    }
    // Uses up `count` draws (no more than the last Peek looked at).
    void Use(int count) { used_ += count; }
    std::uint64_t Next(int count)
    {
        const std::uint64_t answers = Peek(count);
        Use(count);
        return answers;
    }

    // The answers to `count` blocks of 64 draws one after another into `answers`, the first draw just after
    // `state` in bit 0 of the first word: below `threshold` out of 2^32 (a rate of percent from 1 to 99 in 100).
    // The same as Next() < percent, draw by draw.
    static void Blocks(std::uint64_t state, std::uint64_t threshold, std::uint64_t* answers, int count);
    // The threshold of Blocks for a rate of percent from 1 to 99.
    static std::uint64_t Threshold(std::int32_t percent);
    // The lowest `count` bits (0 to 64) set: the answers of as many draws.
    static std::uint64_t LowBits(int count) { return count >= 64 ? ~std::uint64_t(0) : (std::uint64_t(1) << count) - 1; }

private:
    void Refill();
    // The 64 answers from the next unused on; those beyond the ones made may be any.
    std::uint64_t Window() const
    {
        const auto at = std::size_t(used_ - first_);
        const std::uint64_t low = batch_[at / 64] >> (at % 64);
        // Shifted in two steps, so that an offset of 0 brings in nothing.
        return low | ((batch_[at / 64 + 1] << 1) << (63 - at % 64));
    }

    PercentDraw& draw_;
    std::int32_t percent_;
    std::uint64_t threshold_ = 0;
    std::int64_t made_ = 0;  // draws worked out so far
    std::int64_t used_ = 0;  // answers handed out
    std::int64_t first_ = 0; // the draw of the batch's first bit
    // The answers from draw first_ on, a word to spare after them.
    std::uint64_t batch_[kBatchWords + 1] = {};
};
