// PicturePainter — the brush the game paints its own pictures with: anti-aliased shapes, outlines,
// soft edges and gradients, blended "source over" into a Picture in straight alpha.
//
// Index:
//   PicturePainter::Paint   what a shape is filled with: a colour, a linear or a radial gradient
//   PicturePainter::Shape   where: circles, ellipses, rounded boxes, capsules, arcs, polygons,
//                           stars, ridges (a landscape's skyline), and their unions, cuts,
//                           outlines and moves
//   PicturePainter          fills shapes into one picture, in design units
//
// NOTES
//   Every shape is a signed distance field: it tells how far a point lies outside its edge
//   (negative inside). A pixel's coverage comes from the distance at its centre, so edges are
//   anti-aliased over one pixel, a feather widens that ramp into a soft edge (cheap shadows, soft
//   clouds), and an outline is just the band |distance| < width / 2.
//   Union and cut keep the distance exact outside and only bound it inside; that is all edges
//   need. Distances are measured in design units and turned into pixels by the view's scale.
//
//   Design units: a painter maps a design point p to the pixel p * scale + offset, y down like
//   the picture's rows. Icons are drawn in a 128-unit box whatever their size in pixels.
//
//     (0,0) ------> x
//       |   pixel (i, j) covers [i, i+1) x [j, j+1); its centre (i+0.5, j+0.5) is sampled
//       v y
#pragma once

#include <memory>
#include <vector>

#include "platform/Color.h"
#include "platform/MathUtil.h"
#include "platform/Picture.h"

namespace eq::content {

class PicturePainter {
public:
    // ---- Paint: what a shape is filled with ----
    struct Paint {
        enum class Kind { Solid, Linear, Radial };
        Kind kind = Kind::Solid;
        Color from, to;    // Solid uses from
        Vector2 a{}, b{};  // Linear: from at a, to at b; Radial: from at centre a
        float radius = 1;  // Radial: to at this distance from a

        static Paint Solid(Color c);
        static Paint Linear(Vector2 a, Color from, Vector2 b, Color to);
        // Top-to-bottom gradient between two heights (design units).
        static Paint Vertical(float top, Color from, float bottom, Color to);
        static Paint Radial(Vector2 centre, float radius, Color inner, Color outer);

        // The colour at a design point. Gradients blend premultiplied, so fading into a
        // transparent colour never darkens.
        Color At(Vector2 p) const;
    };

    // ---- Shape: a signed distance field with bounds ----
    struct Rect {
        float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    };
    struct Node;  // defined in PicturePainter.cpp

    class Shape {
    public:
        Shape() = default;  // empty: covers nothing

        static Shape Circle(Vector2 centre, float radius);
        static Shape Ellipse(Vector2 centre, Vector2 radii);
        // Box from corner lo to corner hi, corners rounded by radius.
        static Shape Box(Vector2 lo, Vector2 hi, float radius = 0);
        // A stroke from a to b with round ends: radius is half its width.
        static Shape Capsule(Vector2 a, Vector2 b, float radius);
        // A stroke along a circle from angle fromDeg through sweepDeg (clockwise on screen, 0 =
        // right, 90 = down), round ends, halfWidth on each side of the circle.
        static Shape Arc(Vector2 centre, float radius, float halfWidth, float fromDeg,
                         float sweepDeg);
        // Any simple polygon (either winding); concave is fine.
        static Shape Polygon(std::vector<Vector2> points);
        // A star of n points, outer and inner radii, the first point at angle turnDeg (-90: up).
        static Shape Star(Vector2 centre, float outer, float inner, int points,
                          float turnDeg = -90);
        // The ground below a skyline: heights[i] is the top at x = x0 + i * step, straight
        // between samples and level beyond the ends; it reaches down to bottom.
        static Shape Ridge(float x0, float step, std::vector<float> heights, float bottom);

        Shape operator|(const Shape& other) const;  // union
        Shape operator&(const Shape& other) const;  // intersection
        Shape operator-(const Shape& other) const;  // this with other cut out
        // Grown outwards by r (negative shrinks); growing a sharp polygon rounds its corners.
        Shape Grown(float r) const;
        // The band of halfWidth on each side of the edge: an outline.
        Shape Shell(float halfWidth) const;
        Shape Moved(Vector2 by) const;
        // Turned by deg (clockwise on screen) about pivot.
        Shape Turned(float deg, Vector2 pivot) const;
        // Scaled by factor about pivot.
        Shape Scaled(float factor, Vector2 pivot) const;
        // Mirrored left to right about the vertical line x = axis.
        Shape Mirrored(float axis) const;

        bool empty() const { return !node_; }
        // Signed distance at a design point: negative inside.
        float Distance(Vector2 p) const;
        // Where the shape can cover anything (design units).
        Rect Bounds() const;

    private:
        explicit Shape(std::shared_ptr<const Node> node) : node_(std::move(node)) {}
        std::shared_ptr<const Node> node_;
        friend class PicturePainter;
    };

    // ---- The painter ----
    explicit PicturePainter(Picture& picture);

    // Design units to pixels: pixel = design * scale + offset.
    void SetView(float scale, Vector2 offset = {});
    // Scales so that a design box designWidth wide spans the picture's width.
    void SetDesignWidth(float designWidth) {
        SetView(static_cast<float>(picture_.width) / designWidth);
    }
    float scale() const { return scale_; }
    Picture& picture() { return picture_; }

    // Sets every pixel to c (no blending).
    void Clear(Color c = Color::clear());
    // Blends paint over the whole picture.
    void Fill(const Paint& paint);
    // Blends the shape filled with paint; feather (design units) softens its edge into a ramp
    // that wide, centred on the edge.
    void Fill(const Shape& shape, const Paint& paint, float feather = 0);
    void Fill(const Shape& shape, Color color, float feather = 0) {
        Fill(shape, Paint::Solid(color), feather);
    }
    // The outline of the shape, width wide, centred on its edge.
    void Stroke(const Shape& shape, float width, Color color) {
        Fill(shape.Shell(width * 0.5f), Paint::Solid(color));
    }
    // Blends the shape under what is already painted (destination over), as a shadow painted
    // after what casts it. Pixels already opaque are passed without asking the shape, so a
    // shadow mostly hidden by its object costs little.
    void FillBehind(const Shape& shape, const Paint& paint, float feather = 0);
    void FillBehind(const Shape& shape, Color color, float feather = 0) {
        FillBehind(shape, Paint::Solid(color), feather);
    }
    // A cartoon outline outside the edge, then the fill over it.
    void Outlined(const Shape& shape, const Paint& paint, Color outline, float width);
    // A soft shadow of the shape, moved by offset and blurred over softness, laid under what
    // is painted already: paint the thing first, then its shadow.
    void Shadow(const Shape& shape, Vector2 offset, float softness, Color color) {
        FillBehind(shape.Moved(offset), Paint::Solid(color), softness);
    }
    // Blends another picture over this one, its top-left corner at pixel (x, y), its alpha
    // scaled by opacity.
    void Draw(const Picture& source, int x, int y, float opacity = 1);

    // Blends colour c with coverage over one RGBA pixel, source over, straight alpha. The
    // colour's channels and the coverage must lie in [0, 1].
    static void Blend(std::uint8_t* pixel, const Color& c, float coverage);
    // Blends colour c with coverage under one RGBA pixel (destination over), straight alpha.
    static void BlendBehind(std::uint8_t* pixel, const Color& c, float coverage);

private:
    void FillShape(const Shape& shape, const Paint& paint, float feather, bool behind);

    Picture& picture_;
    float scale_ = 1;
    Vector2 offset_{};
};

}  // namespace eq::content
