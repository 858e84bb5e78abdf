// The sky and the eighteen landscapes behind the balance, each painted from layers of ground,
// trees and water (see Pictures.h for their sizes).
#include <algorithm>
#include <initializer_list>

#include "scenes/content/PictureParts.h"

namespace eq::content::pictures {

namespace {

// ==== The sky and the landscapes ====

constexpr int kLandW = 640, kLandH = 256;
// Ground reaches well below the last row: a bottom edge near the pixels would shorten the runs
// the painter fills without asking the shape.
constexpr float kBottom = kLandH * 2;

// The top edge of a stretch of ground, sampled every few units across the picture and beyond.
struct Ground {
    static constexpr float kX0 = -24;
    float step = 4;
    std::vector<float> h;
    float At(float x) const {
        const float f = std::clamp((x - kX0) / step, 0.0f, static_cast<float>(h.size() - 1));
        const size_t i = std::min(static_cast<size_t>(f), h.size() - 2);
        return h[i] + (h[i + 1] - h[i]) * (f - static_cast<float>(i));
    }
    Shape shape(float bottom = kBottom) const { return Shape::Ridge(kX0, step, h, bottom); }
};

template <class F>
Ground MakeGround(F top, float step = 4) {
    Ground g;
    g.step = step;
    for (float x = Ground::kX0; x <= kLandW - Ground::kX0; x += step) g.h.push_back(top(x));
    return g;
}

// Rolling ground about base, rising up to amp above it, features about wavelength wide.
Ground Rolling(float base, float amp, float wavelength, std::uint32_t seed) {
    return MakeGround([=](float x) { return base - amp * (Fbm(x / wavelength, seed) + 1) * 0.5f; });
}

// A mountain range: peaks at (x, height) with slopes reaching half-width w, on ground at base.
struct Peak {
    float x, top, w;
};
Ground Range(float base, std::initializer_list<Peak> peaks, float rough, std::uint32_t seed) {
    std::vector<Peak> list(peaks);
    return MakeGround([=](float x) {
        float y = base;
        for (const Peak& p : list) {
            const float t = 1 - std::fabs(x - p.x) / p.w;
            if (t > 0) y = std::min(y, base - (base - p.top) * t * (0.6f + 0.4f * t));
        }
        return y - rough * Fbm(x / 18, seed);
    });
}

// Fills ground with a top-to-bottom gradient starting at its highest point.
void Layer(Painter& p, const Ground& g, Color top, Color bottom) {
    const float high = *std::min_element(g.h.begin(), g.h.end());
    p.Fill(g.shape(), Paint::Vertical(high, top, kLandH, bottom));
}

void RoundTree(Painter& p, float x, float ground, float r, Color crown, Color trunk) {
    p.Fill(Shape::Capsule(V(x, ground + 2), V(x, ground - r * 1.4f), r * 0.17f), trunk);
    const Shape c = Shape::Circle(V(x, ground - r * 1.75f), r) |
                    Shape::Circle(V(x - r * 0.62f, ground - r * 1.3f), r * 0.72f) |
                    Shape::Circle(V(x + r * 0.62f, ground - r * 1.32f), r * 0.75f);
    p.Fill(c, Paint::Vertical(ground - r * 2.7f, Lighter(crown, 0.12f), ground - r * 0.6f,
                              Darker(crown, 0.14f)));
    p.Fill(c & Shape::Circle(V(x - r * 0.45f, ground - r * 2.15f), r * 0.62f),
           Alpha(Lighter(crown, 0.35f), 0.55f), r * 0.25f);
}

void Pine(Painter& p, float x, float ground, float h, Color body, Color trunk,
          Color snow = Color::clear()) {
    p.Fill(Shape::Box(V(x - h * 0.05f, ground - h * 0.2f), V(x + h * 0.05f, ground + 2)), trunk);
    // Tier by tier: each fill then covers only its own small box.
    const Paint shade =
        Paint::Vertical(ground - h, Lighter(body, 0.08f), ground, Darker(body, 0.1f));
    for (int k = 0; k < 3; ++k) {
        const float top = ground - h + k * h * 0.24f;
        const float bottom = top + h * 0.46f;
        const float half = h * (0.17f + 0.08f * k);
        const Shape tier = Shape::Polygon({V(x, top), V(x + half, bottom), V(x - half, bottom)});
        p.Fill(tier, shade);
        if (snow.a > 0)
            p.Fill(
                tier & Shape::Polygon({V(x, top), V(x + half * 0.55f, top + h * 0.2f),
                                       V(x, top + h * 0.16f), V(x - half * 0.55f, top + h * 0.2f)}),
                snow);
    }
}

// A distant row of pines standing on ground, as one skyline: far off, their trunks are hidden
// and one fill paints them all. Heights between low and high, spaced between near and far.
Shape PineRow(const Ground& ground, Dice& d, float near, float far, float low, float high) {
    struct Tree {
        float x, base, h;
    };
    std::vector<Tree> trees;
    for (float x = Ground::kX0; x < kLandW - Ground::kX0; x += d.Range(near, far))
        trees.push_back({x, ground.At(x) + 4, d.Range(low, high)});
    const Ground foot = MakeGround([&](float x) { return ground.At(x) + 4; });
    const Ground tops = MakeGround(
        [&](float x) {
            float top = foot.At(x);
            for (const Tree& t : trees) {
                const float off = std::fabs(x - t.x);
                if (off > t.h * 0.33f) continue;
                for (int k = 0; k < 3; ++k) {  // the tiers, as Pine draws them
                    const float half = t.h * (0.17f + 0.08f * k);
                    if (off >= half) continue;
                    const float tierTop = t.base - t.h + k * t.h * 0.24f;
                    top = std::min(top, tierTop + t.h * 0.46f * off / half);
                }
            }
            return top;
        },
        1);
    return tops.shape() - foot.shape();
}

void Bush(Painter& p, float x, float ground, float r, Color c) {
    const Shape s = Shape::Circle(V(x - r * 0.6f, ground - r * 0.5f), r * 0.7f) |
                    Shape::Circle(V(x + r * 0.1f, ground - r * 0.8f), r) |
                    Shape::Circle(V(x + r * 0.8f, ground - r * 0.45f), r * 0.65f);
    p.Fill(s & Shape::Box(V(x - r * 2, ground - r * 3), V(x + r * 2, ground + 1)),
           Paint::Vertical(ground - r * 1.8f, Lighter(c, 0.12f), ground, Darker(c, 0.1f)));
}

// A palm leaning by lean (units across its height), fronds in a crown.
void Palm(Painter& p, float x, float ground, float h, float lean, Color frond, Color trunk) {
    Vector2 prev(x, ground + 2);
    Vector2 top;
    for (int i = 1; i <= 10; ++i) {
        const float t = i / 10.0f;
        const Vector2 at(x + lean * t * t, ground - h * t);
        p.Fill(Shape::Capsule(prev, at, h * (0.05f - 0.018f * t)),
               i % 2 ? trunk : Darker(trunk, 0.12f));
        prev = at;
        top = at;
    }
    const float len = h * 0.55f;
    for (const float deg : {-170.0f, -140.0f, -110.0f, -70.0f, -40.0f, -10.0f, 20.0f, 160.0f}) {
        const Vector2 c = top + Dir(deg) * len * 0.45f + V(0, len * 0.12f);
        p.Fill(Lens(c, len, len * 0.22f, deg + (deg < -90 ? -12.0f : 12.0f)),
               Paint::Linear(top, Lighter(frond, 0.1f), top + Dir(deg) * len, Darker(frond, 0.1f)));
    }
    p.Fill(Shape::Circle(top + V(-3, 4), h * 0.045f) | Shape::Circle(top + V(4, 5), h * 0.045f),
           C(120, 80, 40));
}

// Bands of paler and darker rock across a shape, as in layered stone.
void Strata(Painter& p, const Shape& rock, float y0, float y1, float spacing, Color band) {
    for (float y = y0; y < y1; y += spacing)
        p.Fill(rock & Shape::Box(V(-50, y), V(kLandW + 50, y + spacing * 0.35f)), band);
}

void Sky(Painter& p) {
    p.Fill(Paint::Vertical(0, C(205, 210, 220), 256, C(255, 255, 255)));
}

void Hills(Painter& p) {
    const Ground far = Rolling(132, 30, 140, 11), mid = Rolling(160, 30, 120, 12);
    const Ground near = Rolling(196, 18, 150, 13), front = Rolling(232, 10, 220, 14);
    Layer(p, far, C(130, 200, 175), C(160, 215, 200));
    Layer(p, mid, C(140, 210, 110), C(115, 190, 100));
    Dice d(1);
    for (float x = 20; x < kLandW; x += d.Range(50, 120))
        RoundTree(p, x, mid.At(x) + 4, d.Range(7, 10), C(85, 170, 80), C(120, 85, 55));
    Layer(p, near, C(110, 195, 85), C(90, 170, 70));
    for (float x = 40; x < kLandW; x += d.Range(90, 170))
        RoundTree(p, x, near.At(x) + 4, d.Range(11, 15), C(70, 155, 65), C(110, 75, 45));
    Layer(p, front, C(130, 205, 90), C(100, 180, 75));
    for (float x = 10; x < kLandW; x += d.Range(60, 110))
        Bush(p, x, front.At(x) + 3, d.Range(7, 11), C(85, 170, 70));
}

void Meadow(Painter& p) {
    const Ground far = Rolling(140, 24, 200, 21), mid = Rolling(176, 16, 180, 22);
    const Ground front = Rolling(214, 8, 240, 23);
    Layer(p, far, C(160, 205, 225), C(185, 220, 235));
    Layer(p, mid, C(165, 220, 120), C(140, 205, 105));
    Dice d(2);
    for (float x = 30; x < kLandW; x += d.Range(80, 160))
        Bush(p, x, mid.At(x) + 3, d.Range(8, 13), C(110, 185, 85));
    Layer(p, front, C(150, 215, 100), C(120, 195, 85));
    const Color petals[] = {C(255, 255, 255), C(255, 225, 90), C(255, 160, 190), C(190, 170, 255)};
    for (int i = 0; i < 140; ++i) {
        const float x = d.Range(0, kLandW);
        const float y = d.Range(front.At(x) + 6, kLandH - 2);
        const float r = 1.2f + (y - 200) * 0.04f;
        p.Fill(Shape::Capsule(V(x, y), V(x, y + r * 2.5f), 0.5f), C(80, 150, 60));
        p.Fill(Shape::Circle(V(x, y), r), petals[i % 4]);
    }
}

void Forest(Painter& p) {
    const Ground far = Rolling(142, 16, 160, 31), mid = Rolling(170, 14, 140, 32);
    const Ground near = Rolling(200, 10, 170, 33), front = Rolling(236, 6, 200, 34);
    Layer(p, far, C(135, 195, 175), C(150, 205, 185));
    Dice d(3);
    p.Fill(PineRow(far, d, 10, 18, 26, 40),
           Paint::Vertical(100, C(125, 186, 164), 170, C(118, 180, 158)));
    Layer(p, mid, C(95, 165, 125), C(100, 170, 130));
    p.Fill(PineRow(mid, d, 16, 28, 36, 52),
           Paint::Vertical(110, C(78, 152, 112), 190, C(66, 136, 98)));
    Layer(p, near, C(70, 140, 95), C(65, 130, 90));
    for (float x = 12; x < kLandW; x += d.Range(34, 60))
        Pine(p, x, near.At(x) + 5, d.Range(50, 70), C(45, 115, 80), C(95, 65, 45));
    Layer(p, front, C(110, 175, 95), C(90, 155, 80));
    for (float x = 0; x < kLandW; x += d.Range(40, 90))
        Bush(p, x, front.At(x) + 3, d.Range(6, 10), C(70, 145, 75));
}

void Beach(Painter& p) {
    const float horizon = 156;
    const Ground island = Range(horizon + 1, {{470, 128, 60}, {520, 138, 50}}, 2, 41);
    Layer(p, island, C(100, 175, 150), C(120, 190, 170));
    RoundTree(p, 478, island.At(478) + 3, 5, C(80, 160, 110), C(90, 120, 90));
    p.Fill(Shape::Box(V(-10, horizon), V(kLandW + 10, kBottom)),
           Paint::Vertical(horizon, C(95, 190, 235), kLandH, C(40, 140, 210)));
    p.Fill(Shape::Box(V(-10, horizon - 0.5f), V(kLandW + 10, horizon + 1.5f)), C(215, 245, 255));
    Dice d(4);
    for (int i = 0; i < 40; ++i) {
        const float y = d.Range(horizon + 6, 215);
        const float x = d.Range(0, kLandW), len = 6 + (y - horizon) * 0.25f;
        p.Fill(Shape::Capsule(V(x - len, y), V(x + len, y), 0.6f + (y - horizon) * 0.015f),
               C(255, 255, 255, 110));
    }
    const Ground sand = Rolling(218, 14, 200, 42);
    const Ground wet = MakeGround([&](float x) { return sand.At(x) - 3; });
    p.Fill(wet.shape(), C(255, 255, 255, 170), 2);
    Layer(p, sand, C(252, 228, 165), C(238, 205, 140));
    Palm(p, 560, sand.At(560) + 4, 92, -28, C(70, 170, 80), C(170, 125, 80));
    Palm(p, 600, sand.At(600) + 6, 70, 18, C(60, 155, 75), C(160, 115, 75));
    Palm(p, 70, sand.At(70) + 5, 80, 24, C(70, 170, 80), C(170, 125, 80));
    for (int i = 0; i < 6; ++i) {
        const float x = d.Range(150, 500);
        p.Fill(Shape::Ellipse(V(x, sand.At(x) + d.Range(10, 25)), V(4, 2)), C(255, 240, 220));
    }
}

void Desert(Painter& p) {
    const Ground mesa = MakeGround([](float x) {
        const float a = std::clamp(1 - std::fabs(x - 150) / 70, 0.0f, 1.0f);
        const float b = std::clamp(1 - std::fabs(x - 500) / 55, 0.0f, 1.0f);
        return 150 - std::min(a * 3, 1.0f) * 34 - std::min(b * 3, 1.0f) * 24 + Fbm(x / 9, 51);
    });
    Layer(p, mesa, C(230, 175, 125), C(240, 195, 145));
    auto dunes = [](float base, float amp, float wave, float phase) {
        return MakeGround([=](float x) {
            const float s = std::fmod(x / wave + phase + 100, 1.0f);
            // A dune rises slowly on the windward side and drops off behind its crest.
            const float shape =
                s < 0.7f ? std::sin(s / 0.7f * kPi / 2) : std::cos((s - 0.7f) / 0.3f * kPi / 2);
            return base - amp * shape + Fbm(x / 60, 52) * 4;
        });
    };
    const Ground d1 = dunes(172, 22, 210, 0.2f), d2 = dunes(200, 24, 260, 0.6f);
    const Ground d3 = dunes(236, 18, 320, 0.1f);
    Layer(p, d1, C(245, 205, 135), C(235, 185, 115));
    Layer(p, d2, C(250, 215, 145), C(238, 190, 120));
    Dice d(5);
    for (const float x : {90.0f, 420.0f, 590.0f}) {
        const float g = d2.At(x) + 4, h = d.Range(34, 48);
        const Color green = C(95, 160, 85);
        Shape cactus = Shape::Capsule(V(x, g), V(x, g - h), h * 0.12f);
        cactus = cactus |
                 Shape::Capsule(V(x - h * 0.3f, g - h * 0.45f), V(x - h * 0.3f, g - h * 0.78f),
                                h * 0.08f) |
                 Shape::Capsule(V(x - h * 0.3f, g - h * 0.45f), V(x, g - h * 0.45f), h * 0.08f) |
                 Shape::Capsule(V(x + h * 0.28f, g - h * 0.3f), V(x + h * 0.28f, g - h * 0.62f),
                                h * 0.08f) |
                 Shape::Capsule(V(x + h * 0.28f, g - h * 0.3f), V(x, g - h * 0.3f), h * 0.08f);
        p.Fill(cactus, Paint::Linear(V(x - h * 0.3f, 0), Lighter(green, 0.15f), V(x + h * 0.3f, 0),
                                     Darker(green, 0.15f)));
    }
    Layer(p, d3, C(252, 222, 155), C(240, 198, 128));
    for (int i = 0; i < 5; ++i) {
        const float x = d.Range(0, kLandW), y = d3.At(x) + d.Range(8, 20);
        p.Fill(Shape::Ellipse(V(x, y), V(d.Range(4, 8), 3)), C(200, 150, 100));
    }
}

// Mesas: flat tops rounding at the rim, sheer cliffs, then a slope of fallen rock to the base.
Ground Mesas(float base, std::initializer_list<Vector2> spans, float top, std::uint32_t seed) {
    std::vector<Vector2> list(spans);
    const float cliff = (base - top) * 0.6f;
    return MakeGround([=](float x) {
        float y = base;
        for (const Vector2& s : list) {
            const float inside = std::min(x - s.x, s.y - x);
            const float h = inside >= 0 ? top + std::max(0.0f, 4 - inside) * 0.8f
                                        : top + std::min(-inside * 5, cliff) +
                                              std::max(0.0f, -inside - cliff / 5) * 0.7f;
            y = std::min(y, h);
        }
        return std::min(y, base) + Fbm(x / 7, seed) * 1.5f;
    });
}

void Canyon(Painter& p) {
    const Ground far = Mesas(168, {{40, 170}, {380, 520}}, 112, 61);
    const Ground mid = Mesas(190, {{-40, 90}, {230, 330}, {540, 700}}, 128, 62);
    const Ground near = Rolling(214, 16, 130, 63);
    Layer(p, far, C(235, 150, 115), C(240, 165, 130));
    Strata(p, far.shape(), 118, 170, 11, C(250, 185, 150, 90));
    Layer(p, mid, C(210, 105, 70), C(200, 100, 75));
    Strata(p, mid.shape(), 134, 192, 9, C(165, 70, 50, 90));
    Layer(p, near, C(190, 90, 60), C(160, 70, 50));
    const Ground front = Rolling(242, 8, 200, 64);
    Layer(p, front, C(215, 120, 75), C(190, 100, 65));
    Dice d(6);
    for (int i = 0; i < 8; ++i) {
        const float x = d.Range(0, kLandW);
        p.Fill(Shape::Ellipse(V(x, front.At(x) + 2), V(d.Range(6, 12), d.Range(3, 6))),
               C(165, 80, 55));
    }
}

void Acacia(Painter& p, float x, float ground, float h, Color c) {
    p.Fill(Shape::Capsule(V(x, ground + 2), V(x + h * 0.05f, ground - h * 0.75f), h * 0.05f) |
               Shape::Capsule(V(x + h * 0.03f, ground - h * 0.5f),
                              V(x + h * 0.3f, ground - h * 0.82f), h * 0.035f) |
               Shape::Capsule(V(x + h * 0.03f, ground - h * 0.55f),
                              V(x - h * 0.28f, ground - h * 0.8f), h * 0.035f),
           c);
    const Shape crown =
        Shape::Ellipse(V(x, ground - h * 0.88f), V(h * 0.62f, h * 0.14f)) |
        Shape::Ellipse(V(x - h * 0.25f, ground - h * 0.97f), V(h * 0.35f, h * 0.12f)) |
        Shape::Ellipse(V(x + h * 0.28f, ground - h * 0.95f), V(h * 0.38f, h * 0.12f));
    p.Fill(crown, c);
}

void Savanna(Painter& p) {
    p.Fill(Shape::Circle(V(400, 112), 40), C(255, 245, 200, 90), 30);
    p.Fill(Shape::Circle(V(400, 112), 30), C(255, 240, 190));
    const Ground far = Rolling(142, 20, 150, 71), mid = Rolling(176, 8, 200, 72);
    Layer(p, far, C(235, 170, 110), C(240, 180, 120));
    Layer(p, mid, C(225, 160, 85), C(215, 150, 80));
    Dice d(7);
    for (const float x : {70.0f, 250.0f, 520.0f})
        Acacia(p, x, mid.At(x) + 3, d.Range(44, 58), C(120, 85, 55));
    const Ground front = Rolling(222, 10, 230, 73);
    Layer(p, front, C(215, 160, 70), C(195, 140, 60));
    for (int i = 0; i < 70; ++i) {
        const float x = d.Range(0, kLandW), y = front.At(x) + d.Range(2, 30);
        const float h = 4 + (y - 220) * 0.2f;
        for (const float lean : {-0.5f, 0.0f, 0.5f})
            p.Fill(Shape::Capsule(V(x, y), V(x + lean * h, y - h), 0.7f), C(180, 125, 50));
    }
}

// Snow on a mountain above height line, its lower edge ragged.
void SnowCaps(Painter& p, const Ground& mountain, float line, std::uint32_t seed, Color snow) {
    const Ground below = MakeGround([=](float x) { return line + Fbm(x / 10, seed) * 8; });
    p.Fill(mountain.shape() - below.shape(), snow);
}

// The slopes that fall away to the right lie in shade: the part of the ground that a copy of
// itself moved left no longer covers.
void Shade(Painter& p, const Ground& g, Color c) {
    p.Fill(g.shape() - g.shape().Moved(V(-18, 3)), c, 2);
}

void Mountains(Painter& p) {
    const Ground far = Range(170, {{110, 70, 120}, {300, 54, 140}, {520, 76, 130}}, 4, 81);
    const Ground mid =
        Range(180, {{30, 110, 90}, {210, 100, 110}, {420, 96, 110}, {620, 108, 90}}, 3, 82);
    Layer(p, far, C(150, 170, 215), C(175, 195, 230));
    SnowCaps(p, far, 100, 83, C(240, 246, 255));
    Shade(p, far, C(110, 130, 190, 70));
    Layer(p, mid, C(120, 140, 190), C(140, 160, 205));
    SnowCaps(p, mid, 122, 84, C(225, 235, 250));
    Shade(p, mid, C(80, 100, 160, 70));
    const Ground hills = Rolling(196, 20, 120, 85), front = Rolling(234, 8, 220, 86);
    Layer(p, hills, C(100, 165, 125), C(90, 150, 110));
    Dice d(8);
    p.Fill(PineRow(hills, d, 14, 34, 26, 40),
           Paint::Vertical(150, C(66, 132, 100), 220, C(56, 118, 90)));
    Layer(p, front, C(140, 195, 110), C(115, 175, 95));
}

void Snow(Painter& p) {
    const Ground far = Range(168, {{140, 92, 140}, {470, 84, 160}}, 3, 91);
    Layer(p, far, C(165, 185, 222), C(195, 210, 238));
    SnowCaps(p, far, 128, 94, C(245, 248, 255));
    Shade(p, far, C(120, 140, 195, 70));
    const Ground mid = Rolling(186, 20, 150, 92), front = Rolling(226, 10, 220, 93);
    Layer(p, mid, C(245, 250, 255), C(220, 232, 248));
    Dice d(9);
    for (float x = 10; x < kLandW; x += d.Range(22, 60))
        Pine(p, x, mid.At(x) + 5, d.Range(30, 46), C(60, 120, 110), C(90, 70, 60),
             C(250, 252, 255));
    Layer(p, front, C(252, 253, 255), C(215, 228, 248));
    for (float x = 30; x < kLandW; x += d.Range(100, 200))
        p.Fill(Shape::Ellipse(V(x, front.At(x) + 14), V(d.Range(18, 30), 3)), C(205, 220, 242));
}

void Glacier(Painter& p) {
    const Ground cliffs = MakeGround([](float x) {
        const float step = std::floor((x + 1000) / 36);
        return 120 + Hash01(static_cast<int>(step), 101) * 30 +
               std::fabs(std::fmod(x + 1000, 36) - 18) * 0.3f;
    });
    Layer(p, cliffs, C(225, 245, 252), C(200, 232, 245));
    for (float x = -20; x < kLandW; x += 36)
        p.Fill(cliffs.shape() & Shape::Box(V(x + 20, 110), V(x + 36, 170)), C(150, 210, 235, 110));
    const float water = 168;
    p.Fill(Shape::Box(V(-10, water), V(kLandW + 10, kBottom)),
           Paint::Vertical(water, C(110, 190, 225), kLandH, C(55, 135, 190)));
    Dice d(10);
    for (const float x : {90.0f, 300.0f, 540.0f}) {
        const float w = d.Range(40, 60), h = d.Range(24, 34), y = water + d.Range(12, 22);
        const Shape berg =
            Rounded({V(x - w, y), V(x - w * 0.6f, y - h * 0.7f), V(x - w * 0.1f, y - h),
                     V(x + w * 0.5f, y - h * 0.8f), V(x + w, y)},
                    2);
        p.Fill(berg, Paint::Vertical(y - h, C(250, 254, 255), y, C(210, 238, 250)));
        p.Fill(berg & Shape::Polygon({V(x - w * 0.1f, y - h), V(x + w * 0.2f, y), V(x + w * 2, y),
                                      V(x + w * 2, y - h * 2)}),
               C(160, 215, 238, 150));
        p.Fill(Shape::Ellipse(V(x, y + 2), V(w * 0.9f, 3)), C(40, 110, 170, 90));
    }
    const Ground shelf = Rolling(226, 10, 160, 102);
    Layer(p, shelf, C(240, 250, 255), C(210, 235, 248));
    p.Fill(shelf.shape() - MakeGround([&](float x) { return shelf.At(x) + 6; }).shape(),
           C(160, 215, 238));
}

// Flips a shape upside down about the line y = axis.
Shape Flipped(const Shape& s, float axis) {
    return s.Turned(180, V(kLandW * 0.5f, axis)).Mirrored(kLandW * 0.5f);
}

void Lake(Painter& p) {
    const float water = 182;
    const Ground far = Rolling(150, 34, 130, 111);
    const Ground mid = Range(water, {{120, 150, 130}, {520, 146, 120}}, 3, 112);
    Layer(p, far, C(185, 135, 195), C(200, 155, 210));
    Layer(p, mid, C(140, 95, 160), C(120, 80, 140));
    p.Fill(Shape::Box(V(-10, water), V(kLandW + 10, kBottom)),
           Paint::Vertical(water, C(200, 160, 215), kLandH, C(120, 95, 170)));
    p.Fill(Flipped(mid.shape(water), water) & Shape::Box(V(-10, water), V(kLandW + 10, kBottom)),
           C(110, 75, 135, 110));
    Dice d(11);
    for (int i = 0; i < 30; ++i) {
        const float y = d.Range(water + 4, 230), x = d.Range(0, kLandW), len = d.Range(5, 16);
        p.Fill(Shape::Capsule(V(x - len, y), V(x + len, y), 0.7f), C(255, 235, 250, 110));
    }
    const Ground shore = Rolling(236, 10, 200, 113);
    Layer(p, shore, C(95, 75, 120), C(80, 60, 100));
    for (int i = 0; i < 26; ++i) {
        const float x = i < 13 ? d.Range(0, 150) : d.Range(490, kLandW);
        const float g = shore.At(x) + 4, h = d.Range(20, 38), lean = d.Range(-4, 4);
        p.Fill(Shape::Capsule(V(x, g), V(x + lean, g - h), 0.9f), C(70, 55, 85));
        if (i % 3 == 0)
            p.Fill(Shape::Capsule(V(x + lean * 0.8f, g - h * 0.82f),
                                  V(x + lean * 0.9f, g - h * 0.95f), 2.2f),
                   C(110, 70, 60));
    }
}

void Buildings(Painter& p, Dice& d, float base, float minH, float maxH, float minW, float maxW,
               Color body, Color light, float litShare, float window) {
    for (float x = -10; x < kLandW + 10;) {
        const float w = d.Range(minW, maxW), h = d.Range(minH, maxH), top = base - h;
        p.Fill(Shape::Box(V(x, top), V(x + w, kBottom)), body);
        if (d.Next() < 0.3f)
            p.Fill(Shape::Box(V(x + w * 0.45f, top - h * 0.18f), V(x + w * 0.55f, top + 1)), body);
        if (d.Next() < 0.25f)
            p.Fill(Shape::Box(V(x + w * 0.15f, top - 6), V(x + w * 0.85f, top + 1), 3), body);
        for (float wy = top + window * 1.5f; wy + window < kLandH; wy += window * 2.2f)
            for (float wx = x + window; wx + window <= x + w - window * 0.5f; wx += window * 1.9f)
                if (d.Next() < litShare)
                    p.Fill(Shape::Box(V(wx, wy), V(wx + window, wy + window * 1.2f), 0.5f), light);
        x += w + d.Range(0, 6);
    }
}

void City(Painter& p) {
    p.Fill(Shape::Circle(V(500, 66), 30), C(255, 250, 220, 50), 24);
    p.Fill(Shape::Circle(V(500, 66), 18) - Shape::Circle(V(509, 60), 15), C(255, 248, 215));
    Dice d(12);
    Buildings(p, d, 170, 30, 70, 22, 40, C(60, 72, 130), C(150, 160, 210), 0.25f, 3);
    Buildings(p, d, 200, 40, 90, 28, 52, C(42, 50, 100), C(255, 220, 130), 0.35f, 4);
    Buildings(p, d, 236, 30, 70, 40, 70, C(26, 30, 66), C(255, 205, 110), 0.4f, 5);
    p.Fill(Shape::Box(V(-10, 246), V(kLandW + 10, kBottom)), C(20, 22, 50));
}

void Volcano(Painter& p) {
    const Ground far = Rolling(150, 26, 110, 121);
    Layer(p, far, C(125, 65, 70), C(135, 75, 75));
    const float top = 100, rim = 28;
    const Ground cone = MakeGround([=](float x) {
        const float dx = std::fabs(x - 320);
        if (dx < rim) return top + 4 - std::sqrt(std::max(0.0f, rim * rim - dx * dx)) * 0.12f;
        return top + std::pow((dx - rim) / 170, 1.5f) * 140 + Fbm(x / 12, 122) * 3;
    });
    Layer(p, cone, C(95, 50, 55), C(70, 38, 45));
    p.Fill(Shape::Ellipse(V(320, top + 2), V(rim + 10, 14)), C(255, 120, 40, 110), 16);
    p.Fill(Shape::Ellipse(V(320, top + 1), V(rim - 2, 4)), C(255, 170, 60));
    Dice d(13);
    for (const float side : {-1.0f, 1.0f})
        for (int k = 0; k < 2; ++k) {
            Vector2 prev(320 + side * (6 + k * 12), top + 3);
            const float drift = side * d.Range(40, 80);
            for (int i = 1; i <= 12; ++i) {
                const float t = i / 12.0f;
                const Vector2 at(320 + side * (6 + k * 12) + drift * t + std::sin(t * 7 + k) * 6,
                                 top + 3 + t * (90 + k * 30));
                p.Fill(Shape::Capsule(prev, at, 3.2f - t * 1.6f), C(255, 110, 40, 90), 6);
                p.Fill(Shape::Capsule(prev, at, 1.8f - t * 0.9f), C(255, 170, 60));
                prev = at;
            }
        }
    const Ground near = Rolling(214, 16, 90, 123), front = Rolling(240, 8, 160, 124);
    Layer(p, near, C(65, 38, 45), C(55, 32, 40));
    Layer(p, front, C(45, 28, 35), C(35, 22, 28));
    for (int i = 0; i < 14; ++i) {
        const float x = d.Range(0, kLandW);
        p.Fill(Shape::Circle(V(x, front.At(x) + d.Range(4, 14)), d.Range(1, 2)),
               C(255, 140, 50, 200));
    }
}

void Jungle(Painter& p) {
    const Ground far = Rolling(140, 26, 110, 131);
    Layer(p, far, C(120, 190, 155), C(135, 200, 165));
    Dice d(14);
    // The canopy: a row of round crowns, drawn as the skyline their tops make.
    struct Crown {
        float x, y, r;
    };
    std::vector<Crown> crowns;
    for (float x = -10; x < kLandW + 10; x += d.Range(14, 24))
        crowns.push_back({x, 172 - d.Range(0, 18), d.Range(14, 22)});
    const Ground canopy = MakeGround(
        [&](float x) {
            float top = 172;
            for (const Crown& c : crowns)
                if (std::fabs(x - c.x) < c.r)
                    top = std::min(top, c.y - std::sqrt(c.r * c.r - (x - c.x) * (x - c.x)));
            return top;
        },
        1);
    p.Fill(canopy.shape(), Paint::Vertical(140, C(80, 165, 100), 220, C(55, 130, 80)));
    for (const float x : {60.0f, 230.0f, 470.0f, 600.0f})
        Palm(p, x, 180, d.Range(60, 80), d.Range(-14, 14), C(60, 150, 85), C(110, 90, 60));
    const Ground near = Rolling(214, 14, 100, 132);
    Layer(p, near, C(50, 130, 75), C(40, 110, 65));
    for (int i = 0; i < 16; ++i) {
        const float x = d.Range(-20, kLandW + 20), y = near.At(x) + d.Range(10, 30);
        const float deg = d.Range(-160, -20), len = d.Range(30, 46);
        const Vector2 c = V(x, y) + Dir(deg) * len * 0.5f;
        const Color leaf = i % 2 ? C(70, 160, 80) : C(55, 140, 70);
        p.Fill(Lens(c, len, len * 0.36f, deg), leaf);
        p.Fill(Shape::Capsule(V(x, y), V(x, y) + Dir(deg) * len * 0.9f, 0.7f), Darker(leaf, 0.25f));
    }
}

void Autumn(Painter& p) {
    const Ground far = Rolling(140, 28, 140, 141), mid = Rolling(172, 22, 130, 142);
    const Ground near = Rolling(206, 14, 160, 143), front = Rolling(238, 8, 220, 144);
    Layer(p, far, C(230, 175, 135), C(238, 190, 150));
    Layer(p, mid, C(215, 150, 85), C(205, 140, 80));
    const Color crowns[] = {C(235, 120, 40), C(220, 70, 45), C(245, 180, 50), C(200, 95, 45)};
    Dice d(15);
    int k = 0;
    for (float x = 10; x < kLandW; x += d.Range(30, 70))
        RoundTree(p, x, mid.At(x) + 4, d.Range(8, 12), crowns[k++ % 4], C(110, 70, 45));
    Layer(p, near, C(195, 130, 65), C(180, 115, 55));
    for (float x = 30; x < kLandW; x += d.Range(70, 140))
        RoundTree(p, x, near.At(x) + 4, d.Range(13, 17), crowns[k++ % 4], C(100, 62, 40));
    Layer(p, front, C(210, 140, 70), C(185, 120, 55));
    for (int i = 0; i < 60; ++i) {
        const float x = d.Range(0, kLandW), y = d.Range(front.At(x) + 3, kLandH);
        p.Fill(Lens(V(x, y), 5, 2.6f, d.Range(0, 180)), crowns[i % 4]);
    }
}

void Sakura(Painter& p) {
    const Ground fuji = MakeGround([](float x) {
        const float dx = std::fabs(x - 430);
        return dx < 18 ? 96 + dx * 0.15f : 96 + std::pow((dx - 18) / 200, 0.8f) * 90;
    });
    Layer(p, fuji, C(190, 165, 205), C(215, 190, 220));
    SnowCaps(p, fuji, 118, 151, C(250, 248, 255));
    const Ground mid = Rolling(180, 18, 150, 152), front = Rolling(228, 10, 220, 153);
    Layer(p, mid, C(170, 210, 150), C(150, 195, 135));
    Dice d(16);
    for (float x = 20; x < kLandW; x += d.Range(50, 100))
        RoundTree(p, x, mid.At(x) + 4, d.Range(10, 15),
                  d.Next() < 0.5f ? C(255, 175, 205) : C(250, 195, 220), C(120, 80, 70));
    Layer(p, front, C(155, 205, 135), C(130, 185, 115));
    for (const float x : {80.0f, 570.0f})
        RoundTree(p, x, front.At(x) + 6, 22, C(255, 165, 200), C(110, 70, 60));
    for (int i = 0; i < 50; ++i) {
        const float x = d.Range(0, kLandW), y = d.Range(front.At(x) + 4, kLandH);
        p.Fill(Lens(V(x, y), 4, 2.4f, d.Range(0, 180)), C(255, 190, 215));
    }
}

void Aurora(Painter& p) {
    // Curtains of light: a soft glow, folded, with brighter rays hanging from its lower edge.
    struct Curtain {
        float base, height, wave, phase;
        Color tint;
    };
    const Curtain curtains[] = {{112, 64, 70, 0.3f, C(90, 255, 180)},
                                {84, 40, 95, 2.1f, C(150, 130, 255)}};
    Dice d(19);
    for (const Curtain& c : curtains) {
        const Ground lower = MakeGround([=](float x) {
            return c.base - 16 * std::sin(x / c.wave + c.phase) - 8 * Fbm(x / 35, 161);
        });
        const Ground upper = MakeGround(
            [=](float x) { return lower.At(x) - c.height * (0.7f + 0.3f * Fbm(x / 50, 162)); });
        const Shape band = upper.shape() - lower.shape();
        const float top = c.base - c.height - 28, bottom = c.base + 26;  // all of the band
        p.Fill(band, Paint::Vertical(top, Alpha(c.tint, 0), bottom, Alpha(c.tint, 0.3f)), 8);
        for (float x = d.Range(0, 10); x < kLandW; x += d.Range(10, 22)) {
            const float w = d.Range(3, 7), mid = x + w * 0.5f;
            p.Fill(Shape::Box(V(x, upper.At(mid)), V(x + w, lower.At(mid))),
                   Paint::Vertical(top, Alpha(c.tint, 0), bottom,
                                   Alpha(Lighter(c.tint, 0.4f), d.Range(0.15f, 0.35f))),
                   3);
        }
    }
    const Ground far = Range(178, {{130, 118, 150}, {450, 112, 170}}, 3, 162);
    Layer(p, far, C(55, 75, 110), C(65, 85, 120));
    SnowCaps(p, far, 130, 163, C(150, 175, 210));
    const Ground mid = Rolling(200, 16, 140, 164);
    Layer(p, mid, C(90, 115, 150), C(75, 100, 135));
    for (float x = 0; x < kLandW; x += d.Range(16, 40))
        Pine(p, x, mid.At(x) + 5, d.Range(28, 44), C(25, 45, 60), C(25, 40, 50), C(110, 135, 170));
    const Ground front = Rolling(236, 8, 200, 165);
    Layer(p, front, C(120, 145, 180), C(95, 120, 160));
}

void Moon(Painter& p) {
    const Vector2 earth(120, 70);
    p.Fill(Shape::Circle(earth, 30), C(120, 180, 255, 60), 16);
    p.Fill(Shape::Circle(earth, 22),
           Paint::Radial(earth - V(7, 7), 30, C(110, 180, 255), C(40, 90, 200)));
    p.Fill(Shape::Circle(earth, 22) & (Shape::Ellipse(earth + V(-6, -4), V(9, 6)) |
                                       Shape::Ellipse(earth + V(9, 7), V(7, 9))),
           C(110, 200, 120));
    p.Fill(Shape::Circle(earth, 22) - Shape::Circle(earth + V(-8, -8), 26), C(10, 10, 40, 110));
    auto crater = [&](Vector2 at, float r, Color ground) {
        p.Fill(Shape::Ellipse(at, V(r, r * 0.35f)), Darker(ground, 0.22f));
        p.Fill(Shape::Ellipse(at + V(0, r * 0.08f), V(r * 0.85f, r * 0.25f)), Darker(ground, 0.1f));
        p.Fill(Shape::Ellipse(at, V(r, r * 0.35f)).Shell(0.8f) &
                   Shape::Box(at + V(-r * 2, r * 0.05f), at + V(r * 2, r)),
               Lighter(ground, 0.25f));
    };
    const Ground far = Range(172, {{200, 130, 150}, {520, 138, 140}}, 4, 171);
    Layer(p, far, C(95, 95, 120), C(105, 105, 128));
    const Ground mid = Rolling(200, 16, 160, 172);
    const Color midC = C(140, 138, 155);
    Layer(p, mid, midC, Darker(midC, 0.08f));
    Dice d(18);
    for (int i = 0; i < 8; ++i) {
        const float x = d.Range(0, kLandW);
        crater(V(x, mid.At(x) + d.Range(8, 14)), d.Range(6, 14), midC);
    }
    const Ground front = Rolling(232, 8, 200, 173);
    const Color frontC = C(175, 172, 185);
    Layer(p, front, frontC, Darker(frontC, 0.08f));
    for (int i = 0; i < 7; ++i) {
        const float x = d.Range(0, kLandW);
        crater(V(x, front.At(x) + d.Range(9, 18)), d.Range(10, 20), frontC);
    }
}

}  // namespace

// ==== The sky and the landscapes in the table ====

const std::vector<Entry>& LandscapeEntries() {
    static const std::vector<Entry> entries = {
        {"BG/Sky", Group::Scene, 16, 256, {}, Sky},
        {"BG/Hills", Group::Landscape, kLandW, kLandH, {}, Hills},
        {"BG/Meadow", Group::Landscape, kLandW, kLandH, {}, Meadow},
        {"BG/Forest", Group::Landscape, kLandW, kLandH, {}, Forest},
        {"BG/Beach", Group::Landscape, kLandW, kLandH, {}, Beach},
        {"BG/Desert", Group::Landscape, kLandW, kLandH, {}, Desert},
        {"BG/Canyon", Group::Landscape, kLandW, kLandH, {}, Canyon},
        {"BG/Savanna", Group::Landscape, kLandW, kLandH, {}, Savanna},
        {"BG/Mountains", Group::Landscape, kLandW, kLandH, {}, Mountains},
        {"BG/Snow", Group::Landscape, kLandW, kLandH, {}, Snow},
        {"BG/Glacier", Group::Landscape, kLandW, kLandH, {}, Glacier},
        {"BG/Lake", Group::Landscape, kLandW, kLandH, {}, Lake},
        {"BG/City", Group::Landscape, kLandW, kLandH, {}, City},
        {"BG/Volcano", Group::Landscape, kLandW, kLandH, {}, Volcano},
        {"BG/Jungle", Group::Landscape, kLandW, kLandH, {}, Jungle},
        {"BG/Autumn", Group::Landscape, kLandW, kLandH, {}, Autumn},
        {"BG/Sakura", Group::Landscape, kLandW, kLandH, {}, Sakura},
        {"BG/Aurora", Group::Landscape, kLandW, kLandH, {}, Aurora},
        {"BG/Moon", Group::Landscape, kLandW, kLandH, {}, Moon},
    };
    return entries;
}

}  // namespace eq::content::pictures
