// Random — the game's source of random numbers: seedable, the same sequence on every machine.
//
// Uses its own generator (xoshiro128**) and its own range reduction rather than the standard
// distributions, whose results differ between standard libraries.
#pragma once

#include <cstdint>

namespace eq {

class RandomSource {
public:
    explicit RandomSource(std::uint64_t seed = 0) { Seed(seed); }
    void Seed(std::uint64_t seed);
    std::uint64_t seed() const { return seed_; }
    std::uint32_t NextU32();
    // Uniform integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    int Range(int minInclusive, int maxExclusive);
    // Uniform float in [minInclusive, maxInclusive].
    float Range(float minInclusive, float maxInclusive);

private:
    std::uint64_t seed_ = 0;
    std::uint32_t s_[4]{};
};

// Static access to the running World's source.
class Random {
public:
    static int Range(int minInclusive, int maxExclusive);
    static float Range(float minInclusive, float maxInclusive);
};

}  // namespace eq
