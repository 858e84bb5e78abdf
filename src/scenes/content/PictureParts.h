// PictureParts — what the painters of the game's pictures share (Pictures.cpp and the files of
// its families): colours, deterministic noise, a few shapes, and the table entry each family lists
// its pictures in. Only those files include it.
//
// Style: bright, friendly colours, clean shapes with soft shading. Objects (coins, chests, the
// lock...) are coloured with a darker outline of their own hue and a glossy highlight; the
// glyphs that sit on buttons (home, retry, settings...) are white with a soft shadow, so a
// sprite's colour can tint them.
#pragma once

#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/Color.h"
#include "platform/MathUtil.h"
#include "scenes/content/PicturePainter.h"

namespace eq::content::pictures {

using Painter = PicturePainter;
using Shape = PicturePainter::Shape;
using Paint = PicturePainter::Paint;

inline constexpr float kPi = 3.14159265358979f;

// ==== Colours and helpers ====

inline Color C(int r, int g, int b, int a = 255) {
    return Color::Bytes(r, g, b, a);
}
inline Color Mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}
inline Color Alpha(Color c, float a) {
    c.a = a;
    return c;
}
inline Color Darker(Color c, float t) {
    return Mix(c, Color(0, 0, 0, c.a), t);
}
inline Color Lighter(Color c, float t) {
    return Mix(c, Color(1, 1, 1, c.a), t);
}
inline Vector2 V(float x, float y) {
    return {x, y};
}
inline Vector2 Dir(float deg) {
    return {std::cos(deg * kPi / 180), std::sin(deg * kPi / 180)};
}

inline const Color kWhite = C(255, 255, 255);
inline const Color kShadow = C(20, 20, 50, 80);  // soft shadows under glyphs and panels
inline const Color kInk = C(50, 38, 72);         // the darkest outline

// ---- Deterministic noise: the same picture on every machine, no random source ----

inline std::uint32_t Hash(std::uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352du;
    x ^= x >> 15;
    x *= 0x846ca68bu;
    x ^= x >> 16;
    return x;
}
inline float Hash01(int i, std::uint32_t seed) {
    return static_cast<float>(Hash(static_cast<std::uint32_t>(i) * 0x9e3779b9u ^ seed)) /
           4294967295.0f;
}
// Smooth value noise in [-1, 1], one feature per unit.
inline float Noise(float x, std::uint32_t seed) {
    const float f = std::floor(x);
    const int i = static_cast<int>(f);
    const float t = x - f, s = t * t * (3 - 2 * t);
    return (Hash01(i, seed) + (Hash01(i + 1, seed) - Hash01(i, seed)) * s) * 2 - 1;
}
// Three octaves of noise, roughly in [-1, 1].
inline float Fbm(float x, std::uint32_t seed) {
    return Noise(x, seed) * 0.62f + Noise(x * 2.1f, seed + 7) * 0.26f +
           Noise(x * 4.3f, seed + 13) * 0.12f;
}

// A stream of numbers in [0, 1) from a seed, for scattering trees, stars and windows.
class Dice {
public:
    explicit Dice(std::uint32_t seed) : state_(Hash(seed + 1)) {}
    float Next() {
        state_ = Hash(state_ + 0x6d2b79f5u);
        return static_cast<float>(state_ >> 8) / 16777216.0f;
    }
    float Range(float a, float b) { return a + (b - a) * Next(); }

private:
    std::uint32_t state_;
};

// A lens: the overlap of two circles, pointed at both ends (leaves, petals, fronds), along x.
inline Shape Lens(Vector2 centre, float length, float width, float turnDeg) {
    const float half = length * 0.5f;
    const float r = (half * half + width * width * 0.25f) / width;  // circle through tips
    const float off = r - width * 0.5f;
    return (Shape::Circle(centre + V(0, off), r) & Shape::Circle(centre - V(0, off), r))
        .Turned(turnDeg, centre);
}

// A polygon with its corners rounded by r (it keeps its size).
inline Shape Rounded(std::vector<Vector2> points, float r) {
    return Shape::Polygon(std::move(points)).Grown(-r).Grown(r);
}

// ==== The table's entries ====

// Which list a picture belongs to; the kit's names are listed for the screens (KitPictureNames).
enum class Group { Scene, Landscape, Cloud, Kit };

// One picture: its name, size, the fixed edges of a sliced picture and its painter.
struct Entry {
    const char* name;
    Group group;
    int width, height;
    int border[4];  // left, bottom, right, top: the fixed edges of a sliced picture
    void (*paint)(Painter&);
};

// Each family's pictures, in their order (Landscapes.cpp, Clouds.cpp, KitPictures.cpp).
const std::vector<Entry>& LandscapeEntries();  // the sky and the landscapes
const std::vector<Entry>& CloudEntries();      // every cloud set's four shapes
const std::vector<Entry>& KitEntries();        // the weight label's badge and the kit

}  // namespace eq::content::pictures
