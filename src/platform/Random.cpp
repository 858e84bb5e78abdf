/*
 * Expands a 64-bit seed into four words of state, which NextU32 then steps, so the seed fixes the
 * whole sequence. Both Range forms draw from that one stream, so an added or removed draw shifts
 * later results; the static calls use the current world's source.
 */
#include "platform/Random.h"

#include "platform/World.h"

namespace eq {

namespace {
std::uint64_t SplitMix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
std::uint32_t Rotl(std::uint32_t x, int k) {
    return (x << k) | (x >> (32 - k));
}
}  // namespace

void RandomSource::Seed(std::uint64_t seed) {
    seed_ = seed;
    std::uint64_t x = seed;
    const std::uint64_t a = SplitMix(x), b = SplitMix(x);
    s_[0] = static_cast<std::uint32_t>(a);
    s_[1] = static_cast<std::uint32_t>(a >> 32);
    s_[2] = static_cast<std::uint32_t>(b);
    s_[3] = static_cast<std::uint32_t>(b >> 32);
    // An all-zero state would yield zeros for ever.
    if ((s_[0] | s_[1] | s_[2] | s_[3]) == 0) s_[0] = 1;
}

std::uint32_t RandomSource::NextU32() {
    const std::uint32_t result = Rotl(s_[1] * 5, 7) * 9;
    const std::uint32_t t = s_[1] << 9;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = Rotl(s_[3], 11);
    return result;
}

int RandomSource::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Widened to 64 bits because the difference of two ints can overflow an int.
    const std::uint32_t span =
        static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    // Rejection keeps every value equally likely.
    const std::uint32_t limit = static_cast<std::uint32_t>(-span) % span;
    // For a span of 10 the limit is 6: draws 0 to 5 are repeated, leaving 4294967290 values, a
    // multiple of 10.
    std::uint32_t r;
    do r = NextU32();
    while (r < limit);
    return static_cast<int>(static_cast<std::int64_t>(minInclusive) + r % span);
}

float RandomSource::Range(float minInclusive, float maxInclusive) {
    // The top 24 bits fit a float exactly, and scaling by their largest value lets unit reach 1.
    const float unit = static_cast<float>(NextU32() >> 8) * (1.0f / 16777215.0f);
    return minInclusive + (maxInclusive - minInclusive) * unit;
}

int Random::Range(int a, int b) {
    return World::Current().random().Range(a, b);
}
float Random::Range(float a, float b) {
    return World::Current().random().Range(a, b);
}

}  // namespace eq
