#pragma once

#include <cstdint>

// The random source of one map-wide operation at a rate below or above 100: integers from 0 to 99,
// each equally likely. Every operation makes a new one, seeded by the system (System()); tests seed
// their own and count the draws. A small generator (splitmix64): a draw costs a few instructions, as
// a rate on a map of millions of elements asks one per element.
class PercentDraw {
public:
    explicit PercentDraw(std::uint64_t seed)
        : state_(seed)
    {
    }
    static PercentDraw System();

    int Next()
    {
        ++draws_;
        state_ += kStep;
        return Of(state_);
    }
    // The next 64 draws without taking them: bit i (from the lowest) set where draw i is below `percent`.
    std::uint64_t PeekBelow(std::int32_t percent) const
    {
        std::uint64_t below = 0;
        std::uint64_t state = state_;
        for (int i = 0; i < 64; ++i) {
            state += kStep;
            below |= std::uint64_t(Of(state) < percent) << i;
        }
        return below;
    }
    // Takes `count` draws without looking at them.
    void Skip(std::int64_t count)
    {
        draws_ += count;
        state_ += std::uint64_t(count) * kStep;
    }
    // Whether a candidate is taken at `percent`: no draw at exactly 100, else one draw below percent.
    bool Takes(std::int32_t percent)
    {
        return percent == 100 || Next() < percent;
    }
    std::int64_t Draws() const { return draws_; }

private:
    static constexpr std::uint64_t kStep = 0x9E3779B97F4A7C15ULL;

    static int Of(std::uint64_t state)
    {
        std::uint64_t z = state;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        z ^= z >> 31;
        return int(((z >> 32) * 100) >> 32);
    }

    std::uint64_t state_;
    std::int64_t draws_ = 0;
};
