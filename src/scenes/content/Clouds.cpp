// The cloud sets that drift over the landscapes: soft edges, transparent around, four shapes
// a set.
#include <algorithm>

#include "scenes/content/PictureParts.h"

namespace eq::content::pictures {

namespace {

// ==== Clouds: soft edges, transparent around ====

// Clouds are drawn in a 288 x 160 box and painted a little smaller: they are soft, and far.
constexpr int kCloudW = 256, kCloudH = 144;
constexpr float kCloudDesignW = 288;

// A heap of round puffs on a flat-ish base: the cumulus the other cloud kinds start from.
Shape Cumulus(int variant) {
    struct Puff {
        float x, y, r;
    };
    // Every puff stays above the base's bottom edge (y 126), so the cloud sits flat.
    static const std::vector<Puff> shapes[4] = {
        {{100, 92, 34}, {150, 72, 44}, {198, 94, 32}, {74, 102, 20}, {222, 104, 18}},
        {{56, 104, 22}, {96, 90, 30}, {142, 84, 32}, {186, 92, 28}, {228, 104, 22}},
        {{116, 96, 28}, {152, 72, 38}, {134, 46, 24}, {170, 50, 22}, {190, 96, 28}},
        {{86, 100, 26}, {124, 86, 34}, {170, 96, 26}, {204, 108, 18}},
    };
    Shape s;
    float left = 1e9f, right = -1e9f;
    for (const Puff& q : shapes[variant % 4]) {
        s = s | Shape::Circle(V(q.x, q.y), q.r);
        left = std::min(left, q.x - q.r * 0.6f);
        right = std::max(right, q.x + q.r * 0.6f);
    }
    return s | Shape::Capsule(V(left, 112), V(right, 112), 14);
}

void CloudBody(Painter& p, const Shape& s, Color top, Color bottom, Color shade) {
    p.Fill(s, Paint::Vertical(40, top, 126, bottom), 4);
    // A soft glow on the upper left of the heap, where the light falls.
    const PicturePainter::Rect b = s.Bounds();
    const Vector2 glow((b.x0 * 0.6f + b.x1 * 0.4f), b.y0 * 0.55f + b.y1 * 0.45f);
    p.Fill(Shape::Ellipse(glow, V((b.x1 - b.x0) * 0.26f, (b.y1 - b.y0) * 0.24f)) & s.Grown(-8),
           Alpha(Lighter(top, 0.6f), 0.35f), 16);
    p.Shadow(s, V(0, 6), 8, Alpha(shade, shade.a * 0.6f));
}

void Puffy(Painter& p, int n) {
    CloudBody(p, Cumulus(n), C(255, 255, 255), C(228, 238, 250), C(170, 190, 220, 120));
}

void Wispy(Painter& p, int n) {
    Dice d(200 + n);
    for (int i = 0; i < 5; ++i) {
        const float y = 50 + i * 16 + d.Range(-6, 6), x = d.Range(40, 110) + (n % 2) * 20;
        // Long enough to streak, short enough to fade out before the picture's edge.
        const float r = d.Range(5, 10), len = std::min(d.Range(60, 120), 268 - 2.5f * r - x);
        p.Fill(Shape::Capsule(V(x, y), V(x + len, y - len * 0.08f * (n - 1.5f)), r),
               C(255, 255, 255, 170 + i * 10), r * 1.6f);
    }
}

void Dust(Painter& p, int n) {
    Dice d(210 + n);
    for (int i = 0; i < 4; ++i) {
        // Broad and soft, but inside the picture with its whole fade.
        const Vector2 c(d.Range(110, 178), d.Range(72, 92));
        p.Fill(Shape::Ellipse(c, V(d.Range(45, 75), d.Range(16, 26))), C(245, 220, 175, 120), 30);
    }
    for (int i = 0; i < 18; ++i)
        p.Fill(Shape::Circle(V(d.Range(40, 250), d.Range(50, 120)), d.Range(1, 2.2f)),
               C(235, 200, 150, 170));
}

void Sunset(Painter& p, int n) {
    const Shape s = Cumulus(n);
    CloudBody(p, s, C(255, 236, 200), C(245, 160, 165), C(200, 110, 150, 110));
    p.Fill(s & s.Moved(V(0, -6)).Shell(2.5f) & Shape::Box(V(0, 0), V(kCloudW, 90)),
           C(255, 225, 140, 200), 3);
}

void SnowCloud(Painter& p, int n) {
    Dice d(230 + n);
    for (int i = 0; i < 26; ++i) {
        const Vector2 at(d.Range(60, 230), d.Range(112, 152));
        p.Fill(Shape::Circle(at, d.Range(1.5f, 3)), C(255, 255, 255, 230), 1.5f);
    }
    CloudBody(p, Cumulus(n).Scaled(0.9f, V(144, 110)), C(240, 245, 252), C(195, 208, 228),
              C(140, 160, 195, 120));
}

// A four-pointed glint with a soft glow around it.
void Sparkle(Painter& p, Vector2 at, float r, Color c) {
    p.Fill(Shape::Circle(at, r * 0.9f), Alpha(c, 0.25f), r * 1.2f);
    p.Fill(Shape::Star(at, r, r * 0.18f, 4), c);
    p.Fill(Shape::Star(at, r * 0.55f, r * 0.12f, 4, -45), Alpha(c, 0.8f));
}

void Stars(Painter& p, int n) {
    Dice d(240 + n);
    const Color tints[] = {C(255, 255, 255), C(255, 245, 200), C(210, 230, 255)};
    for (int i = 0; i < 3 + n % 2; ++i)
        Sparkle(p, V(d.Range(40, 248), d.Range(34, 126)), d.Range(12, 22), tints[i % 3]);
    for (int i = 0; i < 16; ++i)
        p.Fill(Shape::Circle(V(d.Range(14, 274), d.Range(14, 146)), d.Range(1.2f, 2.6f)),
               tints[i % 3], 1.5f);
}

void Smoke(Painter& p, int n) {
    Dice d(250 + n);
    Shape s;
    for (int i = 0; i < 6; ++i) {
        const float t = i / 5.0f;
        s = s | Shape::Circle(V(70 + t * 150 + d.Range(-10, 10), 110 - t * 45 + d.Range(-8, 8)),
                              20 + t * 16 + d.Range(-4, 4));
    }
    p.Fill(s, Paint::Vertical(30, C(150, 140, 140), 140, C(90, 80, 85)), 8);
    p.Fill(s.Grown(-14).Moved(V(-6, -8)), C(190, 180, 178, 90), 14);
    p.Shadow(s, V(0, 6), 10, C(50, 40, 45, 90));
}

void Leaf(Painter& p, Vector2 at, float size, float deg, Color c) {
    const Vector2 dir = Dir(deg);
    const Shape leaf = Lens(at, size, size * 0.5f, deg);
    p.Outlined(leaf,
               Paint::Linear(at - dir * size * 0.5f, Lighter(c, 0.15f), at + dir * size * 0.5f,
                             Darker(c, 0.1f)),
               Darker(c, 0.35f), 1.5f);
    p.Fill(Shape::Capsule(at - dir * size * 0.62f, at + dir * size * 0.4f, 1.1f), Darker(c, 0.35f));
    for (const float side : {-1.0f, 1.0f})
        for (const float t : {-0.2f, 0.1f})
            p.Fill(Shape::Capsule(
                       at + dir * size * t,
                       at + dir * size * (t + 0.14f) + Dir(deg + 90 * side) * size * 0.16f, 0.7f),
                   Darker(c, 0.25f));
    p.Shadow(leaf, V(2, 4), 4, C(80, 40, 20, 60));
}

void Leaves(Painter& p, int n) {
    Dice d(260 + n);
    const Color tints[] = {C(240, 140, 40), C(215, 75, 45), C(245, 190, 60), C(190, 110, 50)};
    for (int i = 0; i < 3; ++i)
        Leaf(p, V(60 + i * 84 + d.Range(-10, 10), d.Range(45, 115)), d.Range(40, 56),
             d.Range(0, 360), tints[(i + n) % 4]);
}

void Petals(Painter& p, int n) {
    Dice d(270 + n);
    for (int i = 0; i < 5; ++i) {
        const Vector2 at(36 + i * 54 + d.Range(-8, 8), d.Range(40, 120));
        const float deg = d.Range(0, 360), size = d.Range(24, 34);
        const Vector2 dir = Dir(deg);
        const Shape petal = Shape::Ellipse(at, V(size * 0.5f, size * 0.34f)).Turned(deg, at) -
                            Shape::Circle(at + dir * size * 0.58f, size * 0.16f);
        p.Fill(petal, Paint::Linear(at - dir * size * 0.5f, C(255, 240, 245),
                                    at + dir * size * 0.5f, C(255, 160, 195)));
        p.Fill(Shape::Capsule(at - dir * size * 0.35f, at - dir * size * 0.1f, 1),
               C(255, 130, 175, 160));
        p.Shadow(petal, V(2, 3), 4, C(160, 60, 100, 50));
    }
}

// One of a cloud set's four shapes, as a plain function for the table.
template <void (*Set)(Painter&, int), int N>
void Variant(Painter& p) {
    p.SetDesignWidth(kCloudDesignW);
    Set(p, N);
}

}  // namespace

// ==== The cloud sets in the table ====

const std::vector<Entry>& CloudEntries() {
    static const std::vector<Entry> entries = {
        {"Cloud/Puffy_1", Group::Cloud, kCloudW, kCloudH, {}, Variant<Puffy, 0>},
        {"Cloud/Puffy_2", Group::Cloud, kCloudW, kCloudH, {}, Variant<Puffy, 1>},
        {"Cloud/Puffy_3", Group::Cloud, kCloudW, kCloudH, {}, Variant<Puffy, 2>},
        {"Cloud/Puffy_4", Group::Cloud, kCloudW, kCloudH, {}, Variant<Puffy, 3>},
        {"Cloud/Wispy_1", Group::Cloud, kCloudW, kCloudH, {}, Variant<Wispy, 0>},
        {"Cloud/Wispy_2", Group::Cloud, kCloudW, kCloudH, {}, Variant<Wispy, 1>},
        {"Cloud/Wispy_3", Group::Cloud, kCloudW, kCloudH, {}, Variant<Wispy, 2>},
        {"Cloud/Wispy_4", Group::Cloud, kCloudW, kCloudH, {}, Variant<Wispy, 3>},
        {"Cloud/Dust_1", Group::Cloud, kCloudW, kCloudH, {}, Variant<Dust, 0>},
        {"Cloud/Dust_2", Group::Cloud, kCloudW, kCloudH, {}, Variant<Dust, 1>},
        {"Cloud/Dust_3", Group::Cloud, kCloudW, kCloudH, {}, Variant<Dust, 2>},
        {"Cloud/Dust_4", Group::Cloud, kCloudW, kCloudH, {}, Variant<Dust, 3>},
        {"Cloud/Sunset_1", Group::Cloud, kCloudW, kCloudH, {}, Variant<Sunset, 0>},
        {"Cloud/Sunset_2", Group::Cloud, kCloudW, kCloudH, {}, Variant<Sunset, 1>},
        {"Cloud/Sunset_3", Group::Cloud, kCloudW, kCloudH, {}, Variant<Sunset, 2>},
        {"Cloud/Sunset_4", Group::Cloud, kCloudW, kCloudH, {}, Variant<Sunset, 3>},
        {"Cloud/Snow_1", Group::Cloud, kCloudW, kCloudH, {}, Variant<SnowCloud, 0>},
        {"Cloud/Snow_2", Group::Cloud, kCloudW, kCloudH, {}, Variant<SnowCloud, 1>},
        {"Cloud/Snow_3", Group::Cloud, kCloudW, kCloudH, {}, Variant<SnowCloud, 2>},
        {"Cloud/Snow_4", Group::Cloud, kCloudW, kCloudH, {}, Variant<SnowCloud, 3>},
        {"Cloud/Star_1", Group::Cloud, kCloudW, kCloudH, {}, Variant<Stars, 0>},
        {"Cloud/Star_2", Group::Cloud, kCloudW, kCloudH, {}, Variant<Stars, 1>},
        {"Cloud/Star_3", Group::Cloud, kCloudW, kCloudH, {}, Variant<Stars, 2>},
        {"Cloud/Star_4", Group::Cloud, kCloudW, kCloudH, {}, Variant<Stars, 3>},
        {"Cloud/Smoke_1", Group::Cloud, kCloudW, kCloudH, {}, Variant<Smoke, 0>},
        {"Cloud/Smoke_2", Group::Cloud, kCloudW, kCloudH, {}, Variant<Smoke, 1>},
        {"Cloud/Smoke_3", Group::Cloud, kCloudW, kCloudH, {}, Variant<Smoke, 2>},
        {"Cloud/Smoke_4", Group::Cloud, kCloudW, kCloudH, {}, Variant<Smoke, 3>},
        {"Cloud/Leaf_1", Group::Cloud, kCloudW, kCloudH, {}, Variant<Leaves, 0>},
        {"Cloud/Leaf_2", Group::Cloud, kCloudW, kCloudH, {}, Variant<Leaves, 1>},
        {"Cloud/Leaf_3", Group::Cloud, kCloudW, kCloudH, {}, Variant<Leaves, 2>},
        {"Cloud/Leaf_4", Group::Cloud, kCloudW, kCloudH, {}, Variant<Leaves, 3>},
        {"Cloud/Petal_1", Group::Cloud, kCloudW, kCloudH, {}, Variant<Petals, 0>},
        {"Cloud/Petal_2", Group::Cloud, kCloudW, kCloudH, {}, Variant<Petals, 1>},
        {"Cloud/Petal_3", Group::Cloud, kCloudW, kCloudH, {}, Variant<Petals, 2>},
        {"Cloud/Petal_4", Group::Cloud, kCloudW, kCloudH, {}, Variant<Petals, 3>},
    };
    return entries;
}

}  // namespace eq::content::pictures
