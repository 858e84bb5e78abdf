// DrawCount — what the renderer submits, counted as a software renderer pays for it: the
// pixels every triangle covers inside the viewport (before any depth test, so a pixel drawn
// twice counts twice). The benchmark reads it per frame, in screens: 1.0 is one full-screen
// layer. Counting is off unless asked for, since it transforms every vertex again on the CPU.
//
// Mesa's own fragment count (`ps-invocations` through GALLIUM_HUD) agrees with it within the
// pixels a triangle's edge rounds one way or the other, and the triangles the depth test
// turns away before shading (the benchmark states the check).
#pragma once

#include <glm/glm.hpp>

namespace eq::desktop {

class DrawCount {
public:
    // Starts a frame drawn into a width x height viewport; on says whether to count at all.
    void Begin(int width, int height, bool on);
    bool on() const { return on_; }
    // Counts only inside this box of the viewport (pixels, x0 < x1, y0 < y1), as a scissor
    // test leaves a pass; Unclip counts the whole viewport again.
    void Clip(float x0, float y0, float x1, float y1);
    void Unclip();
    // Which triangles the rasteriser keeps: both sides, or only those that wind that way on
    // the screen (as culling leaves them).
    enum class Sides { Both, CounterClockwise, Clockwise };
    // A triangle with corners in the space clip maps to clip coordinates.
    void Triangle(const glm::mat4& clip, const glm::vec3& a, const glm::vec3& b, const glm::vec3& c,
                  Sides sides = Sides::Both);
    // A triangle already in clip coordinates.
    void ClipTriangle(const glm::vec4& a, const glm::vec4& b, const glm::vec4& c,
                      Sides sides = Sides::Both);
    // Pixels counted since Begin, and the same in screens of the viewport.
    double pixels() const { return pixels_; }
    double screens() const;

private:
    bool on_ = false;
    int width_ = 1, height_ = 1;
    double pixels_ = 0;
    glm::vec4 clip_{-1, -1, 1, 1};  // x0, y0, x1, y1 in normalised device coordinates
};

}  // namespace eq::desktop
