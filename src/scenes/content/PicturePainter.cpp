// PicturePainter — distance fields for the shapes, the fill loop and the blend.
//
// Sections: paints, shape nodes (one small struct per kind), shape building, the painter.
#include "scenes/content/PicturePainter.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace eq::content {

using Paint = PicturePainter::Paint;
using Rect = PicturePainter::Rect;
using Shape = PicturePainter::Shape;

namespace {

constexpr float kFar = 1e6f;  // "everywhere" for shapes without a side edge (ridges)
constexpr float kPi = 3.14159265358979f;

float Clamp01(float v) {
    return v < 0 ? 0 : (v > 1 ? 1 : v);
}

std::uint8_t ToByte(float v) {
    return static_cast<std::uint8_t>(Clamp01(v) * 255 + 0.5f);
}

Rect Expand(Rect r, float by) {
    return {r.x0 - by, r.y0 - by, r.x1 + by, r.y1 + by};
}

Rect RectOf(const std::vector<Vector2>& points) {
    Rect r{kFar, kFar, -kFar, -kFar};
    for (const Vector2& p : points) {
        r.x0 = std::min(r.x0, p.x);
        r.y0 = std::min(r.y0, p.y);
        r.x1 = std::max(r.x1, p.x);
        r.y1 = std::max(r.y1, p.y);
    }
    return r;
}

Vector2 Rotate(Vector2 v, float deg) {
    const float a = deg * kPi / 180, c = std::cos(a), s = std::sin(a);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

}  // namespace

// ==== Paints ====

namespace {
// Paints keep their colours within [0, 1], which the blend relies on.
Color Clamped(Color c) {
    return {Clamp01(c.r), Clamp01(c.g), Clamp01(c.b), Clamp01(c.a)};
}
}  // namespace

Paint Paint::Solid(Color c) {
    Paint p;
    p.from = p.to = Clamped(c);
    return p;
}

Paint Paint::Linear(Vector2 a, Color from, Vector2 b, Color to) {
    Paint p;
    p.kind = Kind::Linear;
    p.a = a;
    p.b = b;
    p.from = Clamped(from);
    p.to = Clamped(to);
    return p;
}

Paint Paint::Vertical(float top, Color from, float bottom, Color to) {
    return Linear({0, top}, from, {0, bottom}, to);
}

Paint Paint::Radial(Vector2 centre, float radius, Color inner, Color outer) {
    Paint p;
    p.kind = Kind::Radial;
    p.a = centre;
    p.radius = radius;
    p.from = Clamped(inner);
    p.to = Clamped(outer);
    return p;
}

Color Paint::At(Vector2 p) const {
    float t = 0;
    switch (kind) {
        case Kind::Solid:
            return from;
        case Kind::Linear: {
            const Vector2 d = b - a;
            const float len2 = glm::dot(d, d);
            t = len2 > 0 ? Clamp01(glm::dot(p - a, d) / len2) : 0;
            break;
        }
        case Kind::Radial:
            t = radius > 0 ? Clamp01(glm::length(p - a) / radius) : 0;
            break;
    }
    const float alpha = from.a + (to.a - from.a) * t;
    if (alpha <= 0) return Color(from.r, from.g, from.b, 0);
    const float wa = from.a * (1 - t), wb = to.a * t;
    return Color(Clamp01((from.r * wa + to.r * wb) / alpha),
                 Clamp01((from.g * wa + to.g * wb) / alpha),
                 Clamp01((from.b * wa + to.b * wb) / alpha), Clamp01(alpha));
}

// ==== Shape nodes ====

struct PicturePainter::Node {
    virtual ~Node() = default;
    virtual float Distance(Vector2 p) const = 0;
    Rect bounds;
    bool cheap = false;  // asking it costs less than testing its bounds
};

namespace {

using Node = PicturePainter::Node;
using NodePtr = std::shared_ptr<const Node>;

struct CircleNode : Node {
    Vector2 c;
    float r;
    CircleNode(Vector2 centre, float radius) : c(centre), r(radius) {
        cheap = true;
        bounds = {c.x - r, c.y - r, c.x + r, c.y + r};
    }
    float Distance(Vector2 p) const override { return glm::length(p - c) - r; }
};

// An ellipse's distance has no closed form; near the edge this estimate (Inigo Quilez's) is
// exact on it and good within a few pixels, which is where coverage is decided.
struct EllipseNode : Node {
    Vector2 c, r;
    EllipseNode(Vector2 centre, Vector2 radii) : c(centre), r(glm::max(radii, Vector2(1e-4f))) {
        cheap = true;
        bounds = {c.x - r.x, c.y - r.y, c.x + r.x, c.y + r.y};
    }
    float Distance(Vector2 p) const override {
        const Vector2 q = p - c;
        const float k0 = glm::length(q / r);
        // Away from the edge, the distance in the circle the ellipse is squeezed from, times
        // the short radius: never more than the true distance, which the fill loop relies on.
        if (std::fabs(k0 - 1) > 0.25f) return (k0 - 1) * std::min(r.x, r.y);
        const float k1 = glm::length(q / (r * r));
        return k0 * (k0 - 1) / k1;
    }
};

struct BoxNode : Node {
    Vector2 c, half;
    float radius;
    BoxNode(Vector2 lo, Vector2 hi, float rad) {
        const Vector2 a = glm::min(lo, hi), b = glm::max(lo, hi);
        c = (a + b) * 0.5f;
        half = (b - a) * 0.5f;
        radius = std::clamp(rad, 0.0f, std::min(half.x, half.y));
        bounds = {a.x, a.y, b.x, b.y};
        cheap = true;
    }
    float Distance(Vector2 p) const override {
        const Vector2 q = glm::abs(p - c) - half + Vector2(radius);
        return glm::length(glm::max(q, Vector2(0))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
    }
};

struct CapsuleNode : Node {
    Vector2 a, ba;
    float r, len2;
    CapsuleNode(Vector2 from, Vector2 to, float radius) : a(from), ba(to - from), r(radius) {
        cheap = true;
        len2 = glm::dot(ba, ba);
        bounds = Expand(RectOf({from, to}), r);
    }
    float Distance(Vector2 p) const override {
        const Vector2 pa = p - a;
        const float h = len2 > 0 ? Clamp01(glm::dot(pa, ba) / len2) : 0;
        return glm::length(pa - ba * h) - r;
    }
};

struct ArcNode : Node {
    Vector2 c, end0, end1;
    float r, w, from, sweep;
    ArcNode(Vector2 centre, float radius, float halfWidth, float fromDeg, float sweepDeg)
        : c(centre), r(radius), w(halfWidth), from(fromDeg), sweep(sweepDeg) {
        if (sweep < 0) {
            from += sweep;
            sweep = -sweep;
        }
        from = std::fmod(std::fmod(from, 360.0f) + 360.0f, 360.0f);
        end0 = c + Rotate({r, 0}, from);
        end1 = c + Rotate({r, 0}, from + sweep);
        bounds = Expand({c.x - r, c.y - r, c.x + r, c.y + r}, w);
    }
    float Distance(Vector2 p) const override {
        const Vector2 q = p - c;
        float angle = std::atan2(q.y, q.x) * 180 / kPi - from;
        angle = std::fmod(angle + 720.0f, 360.0f);
        if (sweep >= 360 || angle <= sweep) return std::fabs(glm::length(q) - r) - w;
        return std::min(glm::length(p - end0), glm::length(p - end1)) - w;
    }
};

// Distance to the nearest edge, signed by a crossing count (Inigo Quilez's polygon field), so
// either winding and concave outlines work.
struct PolygonNode : Node {
    std::vector<Vector2> v;
    explicit PolygonNode(std::vector<Vector2> points) : v(std::move(points)) { bounds = RectOf(v); }
    float Distance(Vector2 p) const override {
        if (v.size() < 3) return kFar;
        float d = glm::dot(p - v[0], p - v[0]);
        float s = 1;
        for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
            const Vector2 e = v[j] - v[i];
            const Vector2 w = p - v[i];
            const float len2 = glm::dot(e, e);
            const Vector2 b = w - e * (len2 > 0 ? Clamp01(glm::dot(w, e) / len2) : 0.0f);
            d = std::min(d, glm::dot(b, b));
            const bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
            if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
        }
        return s * std::sqrt(d);
    }
};

// Near the skyline the distance is taken along the normal of the segment overhead: close to
// the true distance except right at sharp peaks, where a pixel of softness does no harm.
// Further than a few units from the skyline the height above it is scaled by the steepest
// slope anywhere, which never overstates the distance.
struct RidgeNode : Node {
    float x0, invStep, bottom, steepest = 1;
    std::vector<float> h;
    std::vector<float> drop, across;  // a segment's change in height, its normal's share of it
    RidgeNode(float startX, float dx, std::vector<float> heights, float bottomY)
        : x0(startX), invStep(1 / std::max(dx, 1e-4f)), bottom(bottomY), h(std::move(heights)) {
        float top = bottom, slope = 0;
        for (size_t i = 0; i < h.size(); ++i) {
            top = std::min(top, h[i]);
            drop.push_back(i + 1 < h.size() ? h[i + 1] - h[i] : 0);
            const float s = drop.back() * invStep;
            across.push_back(1 / std::sqrt(1 + s * s));
            slope = std::max(slope, std::fabs(s));
        }
        steepest = 1 / std::sqrt(1 + slope * slope);
        bounds = {-kFar, top, kFar, bottom};
    }
    float Distance(Vector2 p) const override {
        if (h.empty()) return kFar;
        const float f = std::clamp((p.x - x0) * invStep, 0.0f, static_cast<float>(h.size() - 1));
        const size_t i = static_cast<size_t>(f);
        const float gap = h[i] + drop[i] * (f - static_cast<float>(i)) - p.y;
        const float d = std::fabs(gap) < 3 ? gap * across[i] : gap * steepest;
        return std::max(d, p.y - bottom);
    }
};

// A union of any number of shapes, kept flat: a canopy of fifty crowns is one loop, not fifty
// nested calls. A part is no nearer than its bounds, so a far part that is dear to ask costs a
// box test; one whose bounds hold the point must be asked, as the point may lie deeper in it.
struct UnionNode : Node {
    std::vector<NodePtr> parts;
    explicit UnionNode(std::vector<NodePtr> all) : parts(std::move(all)) {
        bounds = {kFar, kFar, -kFar, -kFar};
        for (const NodePtr& n : parts)
            bounds = {std::min(bounds.x0, n->bounds.x0), std::min(bounds.y0, n->bounds.y0),
                      std::max(bounds.x1, n->bounds.x1), std::max(bounds.y1, n->bounds.y1)};
    }
    float Distance(Vector2 p) const override {
        float d = kFar;
        for (const NodePtr& n : parts) {
            if (n->cheap) {
                d = std::min(d, n->Distance(p));
                continue;
            }
            const Rect& r = n->bounds;
            const float dx = std::max({r.x0 - p.x, 0.0f, p.x - r.x1});
            const float dy = std::max({r.y0 - p.y, 0.0f, p.y - r.y1});
            if ((dx > 0 || dy > 0) && (d <= 0 || dx * dx + dy * dy >= d * d)) continue;
            d = std::min(d, n->Distance(p));
        }
        return d;
    }
};

struct IntersectNode : Node {
    NodePtr a, b;
    IntersectNode(NodePtr l, NodePtr r) : a(std::move(l)), b(std::move(r)) {
        bounds = {std::max(a->bounds.x0, b->bounds.x0), std::max(a->bounds.y0, b->bounds.y0),
                  std::min(a->bounds.x1, b->bounds.x1), std::min(a->bounds.y1, b->bounds.y1)};
    }
    float Distance(Vector2 p) const override { return std::max(a->Distance(p), b->Distance(p)); }
};

struct CutNode : Node {
    NodePtr a, b;
    CutNode(NodePtr l, NodePtr r) : a(std::move(l)), b(std::move(r)) { bounds = a->bounds; }
    float Distance(Vector2 p) const override { return std::max(a->Distance(p), -b->Distance(p)); }
};

struct GrowNode : Node {
    NodePtr a;
    float r;
    GrowNode(NodePtr n, float by) : a(std::move(n)), r(by) {
        bounds = Expand(a->bounds, std::max(r, 0.0f));
    }
    float Distance(Vector2 p) const override { return a->Distance(p) - r; }
};

struct ShellNode : Node {
    NodePtr a;
    float w;
    ShellNode(NodePtr n, float halfWidth) : a(std::move(n)), w(std::fabs(halfWidth)) {
        bounds = Expand(a->bounds, w);
    }
    float Distance(Vector2 p) const override { return std::fabs(a->Distance(p)) - w; }
};

// Moves, turns, scales and mirrors all map the point back into the shape's own frame.
struct FrameNode : Node {
    NodePtr a;
    Vector2 move{}, pivot{};
    float turn = 0, scale = 1;
    float cosine = 1, sine = 0;  // of the turn, worked out once
    bool mirror = false;         // about x = pivot.x, before the rest
    FrameNode(NodePtr n, Vector2 by, Vector2 around, float deg, float factor, bool flip)
        : a(std::move(n)), move(by), pivot(around), turn(deg), scale(factor), mirror(flip) {
        cosine = std::cos(turn * kPi / 180);
        sine = std::sin(turn * kPi / 180);
        const Rect r = a->bounds;
        Rect out{kFar, kFar, -kFar, -kFar};
        for (Vector2 corner :
             {Vector2(r.x0, r.y0), Vector2(r.x1, r.y0), Vector2(r.x0, r.y1), Vector2(r.x1, r.y1)}) {
            const Vector2 q = Forward(corner);
            out.x0 = std::min(out.x0, q.x);
            out.y0 = std::min(out.y0, q.y);
            out.x1 = std::max(out.x1, q.x);
            out.y1 = std::max(out.y1, q.y);
        }
        bounds = out;
    }
    Vector2 Forward(Vector2 p) const {
        if (mirror) p.x = 2 * pivot.x - p.x;
        return pivot + Rotate(p - pivot, turn) * scale + move;
    }
    float Distance(Vector2 p) const override {
        const Vector2 v = p - move - pivot;
        Vector2 q = pivot + Vector2(v.x * cosine + v.y * sine, v.y * cosine - v.x * sine) / scale;
        if (mirror) q.x = 2 * pivot.x - q.x;
        return a->Distance(q) * scale;
    }
};

}  // namespace

// ==== Shape building ====

Shape Shape::Circle(Vector2 centre, float radius) {
    return Shape(std::make_shared<CircleNode>(centre, radius));
}

Shape Shape::Ellipse(Vector2 centre, Vector2 radii) {
    if (std::fabs(radii.x - radii.y) < 1e-5f) return Circle(centre, radii.x);
    return Shape(std::make_shared<EllipseNode>(centre, radii));
}

Shape Shape::Box(Vector2 lo, Vector2 hi, float radius) {
    return Shape(std::make_shared<BoxNode>(lo, hi, radius));
}

Shape Shape::Capsule(Vector2 a, Vector2 b, float radius) {
    return Shape(std::make_shared<CapsuleNode>(a, b, radius));
}

Shape Shape::Arc(Vector2 centre, float radius, float halfWidth, float fromDeg, float sweepDeg) {
    return Shape(std::make_shared<ArcNode>(centre, radius, halfWidth, fromDeg, sweepDeg));
}

Shape Shape::Polygon(std::vector<Vector2> points) {
    return Shape(std::make_shared<PolygonNode>(std::move(points)));
}

Shape Shape::Star(Vector2 centre, float outer, float inner, int points, float turnDeg) {
    std::vector<Vector2> v;
    const int n = std::max(points, 2);
    for (int i = 0; i < 2 * n; ++i)
        v.push_back(centre + Rotate({i % 2 ? inner : outer, 0}, turnDeg + 180.0f * i / n));
    return Polygon(std::move(v));
}

Shape Shape::Ridge(float x0, float step, std::vector<float> heights, float bottom) {
    return Shape(std::make_shared<RidgeNode>(x0, step, std::move(heights), bottom));
}

Shape Shape::operator|(const Shape& other) const {
    if (!node_) return other;
    if (!other.node_) return *this;
    std::vector<NodePtr> parts;
    for (const NodePtr& n : {node_, other.node_}) {
        if (const auto* u = dynamic_cast<const UnionNode*>(n.get()))
            parts.insert(parts.end(), u->parts.begin(), u->parts.end());
        else
            parts.push_back(n);
    }
    return Shape(std::make_shared<UnionNode>(std::move(parts)));
}

Shape Shape::operator&(const Shape& other) const {
    if (!node_ || !other.node_) return {};
    return Shape(std::make_shared<IntersectNode>(node_, other.node_));
}

Shape Shape::operator-(const Shape& other) const {
    if (!node_ || !other.node_) return *this;
    return Shape(std::make_shared<CutNode>(node_, other.node_));
}

Shape Shape::Grown(float r) const {
    return node_ ? Shape(std::make_shared<GrowNode>(node_, r)) : Shape();
}

Shape Shape::Shell(float halfWidth) const {
    return node_ ? Shape(std::make_shared<ShellNode>(node_, halfWidth)) : Shape();
}

Shape Shape::Moved(Vector2 by) const {
    return node_ ? Shape(std::make_shared<FrameNode>(node_, by, Vector2(0), 0.0f, 1.0f, false))
                 : Shape();
}

Shape Shape::Turned(float deg, Vector2 pivot) const {
    return node_ ? Shape(std::make_shared<FrameNode>(node_, Vector2(0), pivot, deg, 1.0f, false))
                 : Shape();
}

Shape Shape::Scaled(float factor, Vector2 pivot) const {
    if (!node_ || factor <= 0) return {};
    return Shape(std::make_shared<FrameNode>(node_, Vector2(0), pivot, 0.0f, factor, false));
}

Shape Shape::Mirrored(float axis) const {
    return node_ ? Shape(std::make_shared<FrameNode>(node_, Vector2(0), Vector2(axis, 0), 0.0f,
                                                     1.0f, true))
                 : Shape();
}

float Shape::Distance(Vector2 p) const {
    return node_ ? node_->Distance(p) : std::numeric_limits<float>::max();
}

Rect Shape::Bounds() const {
    return node_ ? node_->bounds : Rect{};
}

// ==== The painter ====

PicturePainter::PicturePainter(Picture& picture) : picture_(picture) {}

void PicturePainter::SetView(float scale, Vector2 offset) {
    scale_ = scale > 0 ? scale : 1;
    offset_ = offset;
}

void PicturePainter::Clear(Color c) {
    const std::uint8_t bytes[4] = {static_cast<std::uint8_t>(Clamp01(c.r) * 255 + 0.5f),
                                   static_cast<std::uint8_t>(Clamp01(c.g) * 255 + 0.5f),
                                   static_cast<std::uint8_t>(Clamp01(c.b) * 255 + 0.5f),
                                   static_cast<std::uint8_t>(Clamp01(c.a) * 255 + 0.5f)};
    for (size_t i = 0; i + 3 < picture_.rgba.size(); i += 4)
        std::copy(bytes, bytes + 4, picture_.rgba.begin() + static_cast<std::ptrdiff_t>(i));
}

void PicturePainter::Fill(const Paint& paint) {
    for (int y = 0; y < picture_.height; ++y)
        for (int x = 0; x < picture_.width; ++x) {
            const Vector2 q = (Vector2(x + 0.5f, y + 0.5f) - offset_) / scale_;
            Blend(picture_.pixel(x, y), paint.At(q), 1);
        }
}

void PicturePainter::Fill(const Shape& shape, const Paint& paint, float feather) {
    FillShape(shape, paint, feather, false);
}

void PicturePainter::FillBehind(const Shape& shape, const Paint& paint, float feather) {
    FillShape(shape, paint, feather, true);
}

void PicturePainter::FillShape(const Shape& shape, const Paint& paint, float feather, bool behind) {
    if (shape.empty() || picture_.empty()) return;
    const float ramp = std::max(feather * scale_, 1.0f);  // pixels
    // Pixels whose centre lies within half a ramp of the bounds can be touched.
    const Rect b = shape.Bounds();
    const float pad = ramp * 0.5f + 1;
    auto toPixel = [](float v, int limit) {
        return static_cast<int>(std::clamp(v, 0.0f, static_cast<float>(limit)));
    };
    const int x0 = toPixel(std::floor(b.x0 * scale_ + offset_.x - pad), picture_.width);
    const int x1 = toPixel(std::ceil(b.x1 * scale_ + offset_.x + pad), picture_.width);
    const int y0 = toPixel(std::floor(b.y0 * scale_ + offset_.y - pad), picture_.height);
    const int y1 = toPixel(std::ceil(b.y1 * scale_ + offset_.y + pad), picture_.height);
    // A gradient straight down has one colour a row.
    const bool vertical = paint.kind == Paint::Kind::Linear && paint.a.x == paint.b.x;
    const bool uniform = paint.kind == Paint::Kind::Solid || vertical;
    const bool soft = ramp > 1.001f;
    const float reach = ramp * 0.5f;  // beyond this distance a pixel is empty or full
    const Node& node = *shape.node_;
    auto design = [this](float px, float py) {
        return Vector2((px - offset_.x) / scale_, (py - offset_.y) / scale_);
    };

    struct Row {
        std::uint8_t* pixels;
        float y;  // design units
        Color color;
        bool opaque;
        std::uint8_t bytes[4];
    };
    auto blend = [behind](std::uint8_t* px, const Color& c, float cover) {
        if (behind)
            BlendBehind(px, c, cover);
        else
            Blend(px, c, cover);
    };
    auto full = [&](const Row& r, int from, int to) {
        std::uint8_t* px = r.pixels + static_cast<size_t>(from) * 4;
        if (r.opaque && !behind) {
            for (int n = to - from; n > 0; --n, px += 4) std::memcpy(px, r.bytes, 4);
            return;
        }
        for (int x = from; x < to; ++x, px += 4)
            if (!behind || px[3] < 255)
                blend(px, uniform ? r.color : paint.At(Vector2(design(x + 0.5f, 0).x, r.y)), 1);
    };
    // A distance field changes by at most one pixel per pixel, so a pixel d pixels outside
    // the edge has about d empty pixels beside it, and one deep inside has as many full ones:
    // a run skips or floods those without asking the shape again (with a margin for the fields
    // that only bound their distance).
    auto run = [&](const Row& r, int from, int to) {
        for (int x = from; x < to;) {
            if (behind && r.pixels[static_cast<size_t>(x) * 4 + 3] == 255) {
                ++x;  // nothing shows beneath
                continue;
            }
            const Vector2 q(design(x + 0.5f, 0).x, r.y);
            const float d = node.Distance(q) * scale_;
            if (d >= reach) {
                x += 1 + static_cast<int>((d - reach) * 0.9f);
                continue;
            }
            if (d <= -reach) {
                const int end = std::min(to, x + 1 + static_cast<int>((-d - reach) * 0.9f));
                full(r, x, end);
                x = end;
                continue;
            }
            float cover = Clamp01(0.5f - d / ramp);
            if (soft) cover = cover * cover * (3 - 2 * cover);
            blend(r.pixels + static_cast<size_t>(x) * 4, uniform ? r.color : paint.At(q), cover);
            ++x;
        }
    };

    // Tiles of 8 x 8: one distance at a tile's centre tells whether all of it lies outside or
    // inside the edge's ramp; only the tiles the edge crosses go pixel by pixel.
    constexpr int kTile = 8;
    Row rows[kTile];
    for (int ty = y0; ty < y1; ty += kTile) {
        const int tyEnd = std::min(y1, ty + kTile);
        for (int y = ty; y < tyEnd; ++y) {
            Row& r = rows[y - ty];
            r.pixels = picture_.pixel(0, y);
            r.y = design(0, y + 0.5f).y;
            r.color = uniform ? paint.At(Vector2(paint.a.x, r.y)) : Color();
            r.opaque = uniform && r.color.a >= 1;
            r.bytes[0] = ToByte(r.color.r);
            r.bytes[1] = ToByte(r.color.g);
            r.bytes[2] = ToByte(r.color.b);
            r.bytes[3] = 255;
        }
        for (int tx = x0; tx < x1; tx += kTile) {
            const int txEnd = std::min(x1, tx + kTile);
            const float corner = glm::length(Vector2(txEnd - tx - 1, tyEnd - ty - 1) * 0.5f);
            const float d =
                node.Distance(design((tx + txEnd) * 0.5f, (ty + tyEnd) * 0.5f)) * scale_ * 0.9f;
            if (d >= reach + corner) continue;
            for (int y = ty; y < tyEnd; ++y) {
                if (d <= -reach - corner)
                    full(rows[y - ty], tx, txEnd);
                else
                    run(rows[y - ty], tx, txEnd);
            }
        }
    }
}

void PicturePainter::Outlined(const Shape& shape, const Paint& paint, Color outline, float width) {
    Fill(shape.Grown(width), Paint::Solid(outline));
    Fill(shape, paint);
}

void PicturePainter::Draw(const Picture& source, int x, int y, float opacity) {
    const int sx0 = std::max(0, -x), sy0 = std::max(0, -y);
    const int sx1 = std::min(source.width, picture_.width - x);
    const int sy1 = std::min(source.height, picture_.height - y);
    for (int sy = sy0; sy < sy1; ++sy)
        for (int sx = sx0; sx < sx1; ++sx) {
            const std::uint8_t* s = source.pixel(sx, sy);
            if (s[3] == 0) continue;
            Blend(picture_.pixel(x + sx, y + sy),
                  Color(s[0] / 255.0f, s[1] / 255.0f, s[2] / 255.0f, s[3] / 255.0f), opacity);
        }
}

// Source over in straight alpha: out.a = sa + da (1 - sa), and the colour moves from the
// destination's towards the source's by sa / out.a, so a colour laid on a transparent pixel
// keeps exactly its own colour. Fills blend hundreds of thousands of pixels, so the common
// cases (nothing there yet, an opaque source, an opaque destination) take short ways.
void PicturePainter::Blend(std::uint8_t* pixel, const Color& c, float coverage) {
    const float sa = c.a * coverage;
    if (sa < 0.5f / 255) return;
    auto byte = [](float v) { return static_cast<std::uint8_t>(v * 255 + 0.5f); };
    const int da = pixel[3];
    if (sa > 1 - 0.5f / 255 || da == 0) {
        pixel[0] = byte(c.r);
        pixel[1] = byte(c.g);
        pixel[2] = byte(c.b);
        pixel[3] = byte(std::min(sa, 1.0f));
        return;
    }
    float k = sa;  // over an opaque pixel, a plain mix
    if (da < 255) {
        const float outA = sa + da / 255.0f * (1 - sa);
        k = sa / outA;
        pixel[3] = byte(outA);
    }
    for (int i = 0; i < 3; ++i) {
        const float from = pixel[i];
        pixel[i] = static_cast<std::uint8_t>(from + ((&c.r)[i] * 255 - from) * k + 0.5f);
    }
}

// Destination over: what is there stays in front; the new colour fills only what it leaves
// uncovered, out.a = da + sa (1 - da).
void PicturePainter::BlendBehind(std::uint8_t* pixel, const Color& c, float coverage) {
    const int da = pixel[3];
    if (da == 255) return;
    if (da == 0) {
        Blend(pixel, c, coverage);
        return;
    }
    const float sa = c.a * coverage;
    if (sa < 0.5f / 255) return;
    const float under = sa * (1 - da / 255.0f);
    const float outA = da / 255.0f + under;
    const float k = under / outA;
    for (int i = 0; i < 3; ++i) {
        const float front = pixel[i];
        pixel[i] = static_cast<std::uint8_t>(front + ((&c.r)[i] * 255 - front) * k + 0.5f);
    }
    pixel[3] = static_cast<std::uint8_t>(outA * 255 + 0.5f);
}

}  // namespace eq::content
