// Fingerprint — a 64-bit hash (FNV-1a) of what a pass would draw: its vertices, matrices,
// textures and states. The renderer keeps the picture behind a pop-up while the fingerprint of
// what is behind stays the same, so it must take in everything that changes a pixel there.
#pragma once

#include <cstddef>
#include <cstdint>
#include <glm/glm.hpp>

namespace eq::desktop {

class Fingerprint {
public:
    void Add(const void* data, std::size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) {
            value_ ^= bytes[i];
            value_ *= 0x100000001b3ull;
        }
    }
    template <class T>
    void Add(const T& value) {
        Add(&value, sizeof value);
    }
    std::uint64_t value() const { return value_; }

private:
    std::uint64_t value_ = 0xcbf29ce484222325ull;
};

// What one part of a pass draws (a shape, a sprite, a node of the user interface): its
// fingerprint and the box it covers in normalised device coordinates (x0, y0, x1, y1; empty
// when x0 > x1).
struct PartPrint {
    std::uint64_t print = 0;
    glm::vec4 bounds{1e30f, 1e30f, -1e30f, -1e30f};
};

}  // namespace eq::desktop
