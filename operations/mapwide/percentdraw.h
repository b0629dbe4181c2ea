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
