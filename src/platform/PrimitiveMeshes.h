// PrimitiveMeshes — the triangle meshes of the engine's primitive shapes, built once on the CPU.
//
// Every shape fits the unit cube at scale 1, centred on the origin (see MeshRenderer.h):
//
//     Cube      1 x 1 x 1                 Cylinder  diameter 1, height 1, axis y
//     Sphere    diameter 1                Cone      base diameter 1 at y = -0.5, tip at +0.5
//     Capsule   diameter 1, height 1: a short cylinder (y from -0.25 to 0.25) closed by two
//               half-ellipsoids 0.25 high, so a capsule scaled thin and tall has round ends
//     Torus     ring in the x-z plane, outer diameter 1, tube 0.2 thick (radius 0.1)
//     Quad      1 x 1 in the x-y plane, facing -z
//
// Normals point outwards; triangles wind counter-clockwise seen from outside in a right-handed
// view (the renderers draw both faces, so a mirrored scale cannot make a shape vanish). The
// window's renderer and the painter of skin icons both draw from these.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/MeshRenderer.h"

namespace eq {

struct MeshVertex {
    float position[3];
    float normal[3];
};

struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint16_t> indices;  // triangles
};

// The mesh of one primitive shape, with segments around its round parts.
MeshData BuildPrimitiveMesh(PrimitiveMesh shape, int segments = 24);

constexpr int kPrimitiveMeshCount = 7;

}  // namespace eq
