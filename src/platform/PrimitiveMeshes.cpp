#include "platform/PrimitiveMeshes.h"

#include <cmath>
#include <glm/glm.hpp>

namespace eq {

namespace {

constexpr float kPi = 3.14159265358979f;

// Appends vertices and triangles as the shapes are built.
struct Builder {
    MeshData& mesh;

    std::uint16_t Vertex(glm::vec3 p, glm::vec3 n) {
        n = glm::normalize(n);
        mesh.vertices.push_back({{p.x, p.y, p.z}, {n.x, n.y, n.z}});
        return static_cast<std::uint16_t>(mesh.vertices.size() - 1);
    }
    void Triangle(std::uint16_t a, std::uint16_t b, std::uint16_t c) {
        mesh.indices.insert(mesh.indices.end(), {a, b, c});
    }
    // A flat quad a-b-c-d (counter-clockwise seen from the side normal n points to).
    void Quad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 n) {
        const auto ia = Vertex(a, n), ib = Vertex(b, n), ic = Vertex(c, n), id = Vertex(d, n);
        Triangle(ia, ib, ic);
        Triangle(ia, ic, id);
    }
    // A surface of revolution around y from a profile of (radius, y, normal radius, normal y)
    // points, bottom to top; rings of `segments` vertices joined into quads.
    void Revolve(const std::vector<glm::vec4>& profile, int segments) {
        const auto base = static_cast<std::uint16_t>(mesh.vertices.size());
        const int ring = segments + 1;  // the seam vertex repeats
        for (const glm::vec4& p : profile)
            for (int s = 0; s <= segments; ++s) {
                const float a = 2 * kPi * static_cast<float>(s) / static_cast<float>(segments);
                const float c = std::cos(a), sn = std::sin(a);
                glm::vec3 normal(p.z * c, p.w, p.z * sn);
                if (glm::length(normal) < 1e-6f) normal = {0, p.w >= 0 ? 1.0f : -1.0f, 0};
                Vertex({p.x * c, p.y, p.x * sn}, normal);
            }
        for (size_t r = 0; r + 1 < profile.size(); ++r)
            for (int s = 0; s < segments; ++s) {
                const auto i0 = static_cast<std::uint16_t>(base + r * ring + s);
                const auto i1 = static_cast<std::uint16_t>(i0 + 1);
                const auto j0 = static_cast<std::uint16_t>(i0 + ring);
                const auto j1 = static_cast<std::uint16_t>(j0 + 1);
                Triangle(i0, j0, j1);
                Triangle(i0, j1, i1);
            }
    }
    // A flat disc at height y facing up (+1) or down (-1).
    void Disc(float y, float radius, float facing, int segments) {
        const auto centre = Vertex({0, y, 0}, {0, facing, 0});
        for (int s = 0; s <= segments; ++s) {
            const float a = 2 * kPi * static_cast<float>(s) / static_cast<float>(segments);
            Vertex({radius * std::cos(a), y, radius * std::sin(a)}, {0, facing, 0});
        }
        for (int s = 0; s < segments; ++s) {
            const auto a = static_cast<std::uint16_t>(centre + 1 + s);
            const auto b = static_cast<std::uint16_t>(a + 1);
            if (facing > 0)
                Triangle(centre, b, a);
            else
                Triangle(centre, a, b);
        }
    }
};

// Profile of an ellipsoid cap (or a whole ellipsoid) from angle t0 to t1 measured from the
// bottom pole, radius rx around y and ry along y, centred at height cy.
void Ellipsoid(std::vector<glm::vec4>& profile, float rx, float ry, float cy, float t0, float t1,
               int steps) {
    for (int i = 0; i <= steps; ++i) {
        const float t = t0 + (t1 - t0) * static_cast<float>(i) / static_cast<float>(steps);
        const float r = std::sin(t), y = -std::cos(t);
        // The normal of an ellipsoid is the position scaled by the inverse squared radii.
        profile.push_back({rx * r, cy + ry * y, r / rx, y / ry});
    }
}

}  // namespace

MeshData BuildPrimitiveMesh(PrimitiveMesh shape, int segments) {
    if (segments < 3) segments = 3;
    MeshData mesh;
    Builder b{mesh};
    const float h = 0.5f;
    switch (shape) {
        case PrimitiveMesh::Cube:
            b.Quad({-h, -h, -h}, {-h, h, -h}, {h, h, -h}, {h, -h, -h}, {0, 0, -1});  // front
            b.Quad({h, -h, h}, {h, h, h}, {-h, h, h}, {-h, -h, h}, {0, 0, 1});       // back
            b.Quad({-h, -h, h}, {-h, h, h}, {-h, h, -h}, {-h, -h, -h}, {-1, 0, 0});  // left
            b.Quad({h, -h, -h}, {h, h, -h}, {h, h, h}, {h, -h, h}, {1, 0, 0});       // right
            b.Quad({-h, h, -h}, {-h, h, h}, {h, h, h}, {h, h, -h}, {0, 1, 0});       // top
            b.Quad({-h, -h, h}, {-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {0, -1, 0});  // bottom
            break;
        case PrimitiveMesh::Quad:
            b.Quad({-h, -h, 0}, {-h, h, 0}, {h, h, 0}, {h, -h, 0}, {0, 0, -1});
            break;
        case PrimitiveMesh::Sphere: {
            std::vector<glm::vec4> profile;
            Ellipsoid(profile, h, h, 0, 0, kPi, segments / 2);
            b.Revolve(profile, segments);
            break;
        }
        case PrimitiveMesh::Capsule: {
            std::vector<glm::vec4> profile;
            Ellipsoid(profile, h, 0.25f, -0.25f, 0, kPi / 2, segments / 4);
            Ellipsoid(profile, h, 0.25f, 0.25f, kPi / 2, kPi, segments / 4);
            b.Revolve(profile, segments);
            break;
        }
        case PrimitiveMesh::Cylinder:
            b.Revolve({{h, -h, 1, 0}, {h, h, 1, 0}}, segments);
            b.Disc(h, h, 1, segments);
            b.Disc(-h, h, -1, segments);
            break;
        case PrimitiveMesh::Cone: {
            // The side's normal leans up by the slope: rise 1 over run 0.5.
            const float nr = 1.0f, ny = 0.5f;
            b.Revolve({{h, -h, nr, ny}, {0, h, nr, ny}}, segments);
            b.Disc(-h, h, -1, segments);
            break;
        }
        case PrimitiveMesh::Torus: {
            const float major = 0.4f, minor = 0.1f;
            std::vector<glm::vec4> profile;
            const int steps = segments / 2 < 8 ? 8 : segments / 2;
            for (int i = 0; i <= steps; ++i) {
                const float t = 2 * kPi * static_cast<float>(i) / static_cast<float>(steps);
                // Around the tube from its inner bottom, outwards then up.
                const float c = -std::cos(t), s = -std::sin(t);
                profile.push_back({major - minor * c, minor * s, -c, s});
            }
            b.Revolve(profile, segments);
            break;
        }
    }
    return mesh;
}

}  // namespace eq
