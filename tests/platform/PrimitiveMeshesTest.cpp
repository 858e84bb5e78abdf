// The primitive shapes fill the unit cube as MeshRenderer documents, with outward normals.
#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "platform/MathUtil.h"
#include "platform/PrimitiveMeshes.h"

namespace eq {
namespace {

// Builds each listed primitive through BuildPrimitiveMesh and checks the returned vertex and index
// arrays directly, with no renderer involved. The first test measures the bounds, normal lengths
// and index range of seven shapes; the second checks which way the normals face on the five shapes
// where the centre of the mesh can serve as a reference.
TEST(PrimitiveMeshes, EachShapeFillsTheUnitCubeAsDocumented) {
    struct Case {
        PrimitiveMesh shape;
        Vector3 half;  // half extents the shape reaches
    };
    const Case cases[] = {
        {PrimitiveMesh::Cube, {0.5f, 0.5f, 0.5f}},     {PrimitiveMesh::Sphere, {0.5f, 0.5f, 0.5f}},
        {PrimitiveMesh::Cylinder, {0.5f, 0.5f, 0.5f}}, {PrimitiveMesh::Cone, {0.5f, 0.5f, 0.5f}},
        {PrimitiveMesh::Capsule, {0.5f, 0.5f, 0.5f}},  {PrimitiveMesh::Torus, {0.5f, 0.1f, 0.5f}},
        {PrimitiveMesh::Quad, {0.5f, 0.5f, 0.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.shape));
        const MeshData mesh = BuildPrimitiveMesh(c.shape);
        ASSERT_FALSE(mesh.indices.empty());
        ASSERT_EQ(mesh.indices.size() % 3, 0u);
        // The bounds start inverted, so the first vertex sets both. A mesh without vertices would
        // keep these values and fail the extent checks below.
        Vector3 lo(1e9f), hi(-1e9f);
        for (const auto& v : mesh.vertices) {
            const Vector3 p(v.position[0], v.position[1], v.position[2]);
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
            EXPECT_NEAR(glm::length(Vector3(v.normal[0], v.normal[1], v.normal[2])), 1.0f, 1e-4f);
        }
        for (int a = 0; a < 3; ++a) {
            EXPECT_NEAR(hi[a], c.half[a], 2e-3f) << "axis " << a;
            EXPECT_NEAR(lo[a], -c.half[a], 2e-3f) << "axis " << a;
        }
        for (std::uint16_t i : mesh.indices) ASSERT_LT(i, mesh.vertices.size());
    }
}

TEST(PrimitiveMeshes, NormalsPointOutOfClosedShapes) {
    // A vertex's normal leans away from the shape's centre line.
    for (PrimitiveMesh shape : {PrimitiveMesh::Sphere, PrimitiveMesh::Capsule, PrimitiveMesh::Cube,
                                PrimitiveMesh::Cylinder, PrimitiveMesh::Cone}) {
        const MeshData mesh = BuildPrimitiveMesh(shape);
        for (const auto& v : mesh.vertices) {
            const Vector3 p(v.position[0], v.position[1], v.position[2]);
            const Vector3 n(v.normal[0], v.normal[1], v.normal[2]);
            // A normal at right angles to the position still passes. The torus cannot be tested
            // this way: on the inner side of its ring, normals face the centre and the dot product
            // is negative.
            EXPECT_GE(glm::dot(p, n), -1e-4f) << static_cast<int>(shape);
        }
    }
}

}  // namespace
}  // namespace eq
