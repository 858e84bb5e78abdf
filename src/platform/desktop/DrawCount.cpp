#include "platform/desktop/DrawCount.h"

#include <cmath>

namespace eq::desktop {

namespace {

// A polygon of at most 9 corners: a triangle clipped by four edges and the near plane.
struct Polygon {
    glm::vec4 p[12];
    int n = 0;
};

// Keeps the part of the polygon where dot(plane, p) >= 0 (Sutherland-Hodgman).
Polygon ClipBy(const Polygon& in, const glm::vec4& plane) {
    Polygon out;
    for (int i = 0; i < in.n; ++i) {
        const glm::vec4& a = in.p[i];
        const glm::vec4& b = in.p[(i + 1) % in.n];
        const float da = glm::dot(plane, a), db = glm::dot(plane, b);
        if (da >= 0) out.p[out.n++] = a;
        if ((da >= 0) != (db >= 0)) out.p[out.n++] = a + (b - a) * (da / (da - db));
    }
    return out;
}

}  // namespace

void DrawCount::Begin(int width, int height, bool on) {
    on_ = on;
    clip_ = {-1, -1, 1, 1};
    width_ = width > 0 ? width : 1;
    height_ = height > 0 ? height : 1;
    pixels_ = 0;
}

void DrawCount::Clip(float x0, float y0, float x1, float y1) {
    const float w = static_cast<float>(width_), h = static_cast<float>(height_);
    clip_ = {x0 / w * 2 - 1, y0 / h * 2 - 1, x1 / w * 2 - 1, y1 / h * 2 - 1};
}

void DrawCount::Unclip() {
    clip_ = {-1, -1, 1, 1};
}

double DrawCount::screens() const {
    return pixels_ / (static_cast<double>(width_) * height_);
}

void DrawCount::Triangle(const glm::mat4& clip, const glm::vec3& a, const glm::vec3& b,
                         const glm::vec3& c, Sides sides) {
    ClipTriangle(clip * glm::vec4(a, 1), clip * glm::vec4(b, 1), clip * glm::vec4(c, 1), sides);
}

void DrawCount::ClipTriangle(const glm::vec4& a, const glm::vec4& b, const glm::vec4& c,
                             Sides sides) {
    Polygon poly;
    poly.p[0] = a;
    poly.p[1] = b;
    poly.p[2] = c;
    poly.n = 3;
    // x0 <= x / w <= x1, the same for y (the viewport, or the box it is clipped to), and in
    // front of the eye: clipped in clip space, where it is linear.
    const glm::vec4 planes[5] = {{1, 0, 0, -clip_.x},
                                 {-1, 0, 0, clip_.z},
                                 {0, 1, 0, -clip_.y},
                                 {0, -1, 0, clip_.w},
                                 {0, 0, 1, 1}};
    for (const glm::vec4& plane : planes) {
        poly = ClipBy(poly, plane);
        if (poly.n < 3) return;
    }
    double area = 0;
    for (int i = 0; i < poly.n; ++i) {
        const glm::vec4& p = poly.p[i];
        const glm::vec4& q = poly.p[(i + 1) % poly.n];
        const double px = p.x / p.w, py = p.y / p.w, qx = q.x / q.w, qy = q.y / q.w;
        area += px * qy - qx * py;
    }
    // Clipping keeps the winding: counter-clockwise on the screen (y up) is a positive area.
    if ((sides == Sides::CounterClockwise && area < 0) || (sides == Sides::Clockwise && area > 0))
        return;
    // NDC spans 2 x 2 over the viewport.
    pixels_ += std::fabs(area) * 0.5 * (width_ * 0.5) * (height_ * 0.5);
}

}  // namespace eq::desktop
