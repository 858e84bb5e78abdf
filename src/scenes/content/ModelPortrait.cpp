// ModelPortrait — tessellation of the primitives, the rasteriser, the outline pass and the filter.
//
// Sections: meshes, gathering the model, drawing.
#include "scenes/content/ModelPortrait.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <glm/gtc/matrix_transform.hpp>
#include <limits>
#include <vector>

#include "platform/MeshRenderer.h"
#include "platform/PrimitiveMeshes.h"
#include "scenes/content/PicturePainter.h"

namespace eq::content {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr int kSegments = 24;

// ==== Meshes: the engine's primitive shapes (PrimitiveMeshes.h) in the portrait's form ====

struct MeshVertex {
    Vector3 p, n;
};
struct Mesh {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint16_t> indices;  // three a triangle
    Vector3 half{0.5f};                  // half the size of the box around the shape
};

// The engine's mesh of a shape, with the half size of the box around it.
Mesh Build(PrimitiveMesh shape) {
    const MeshData data = BuildPrimitiveMesh(shape, kSegments);
    Mesh m;
    m.vertices.reserve(data.vertices.size());
    for (const auto& v : data.vertices)
        m.vertices.push_back({{v.position[0], v.position[1], v.position[2]},
                              {v.normal[0], v.normal[1], v.normal[2]}});
    m.indices = data.indices;
    if (shape == PrimitiveMesh::Torus) m.half = {0.5f, 0.1f, 0.5f};
    if (shape == PrimitiveMesh::Quad) m.half = {0.5f, 0.5f, 0};
    return m;
}

const Mesh& MeshOf(PrimitiveMesh shape) {
    static const std::array<Mesh, kPrimitiveMeshCount> meshes = [] {
        std::array<Mesh, kPrimitiveMeshCount> out;
        for (int i = 0; i < kPrimitiveMeshCount; ++i)
            out[static_cast<size_t>(i)] = Build(static_cast<PrimitiveMesh>(i));
        return out;
    }();
    return meshes[static_cast<size_t>(shape)];
}

// ==== Gathering the model: every triangle in view space ====

struct Part {
    Color color;
    bool unlit;
};

struct Triangle {
    Vector3 p[3];  // view space: x right, y up, z away from the viewer
    Vector3 n[3];
    std::uint32_t part;
};

// Parts are laid flush on one another (a wood grain on a block, icing on a cake): a part made
// later is drawn over an earlier one at the same depth, as a decal, by pulling it this much
// nearer per part, in units of the model's size.
constexpr float kDecalBias = 2e-5f;

struct Model {
    std::vector<Part> parts;
    std::vector<Triangle> triangles;
    Vector3 lo{std::numeric_limits<float>::max()}, hi{-std::numeric_limits<float>::max()};
};

glm::mat4 Local(const Transform& t) {
    return glm::translate(glm::mat4(1), t.localPosition()) * glm::mat4_cast(t.localRotation()) *
           glm::scale(glm::mat4(1), t.localScale());
}

void Gather(const GameObject& object, const glm::mat4& world, const glm::mat3& view, Model& m,
            std::vector<MeshVertex>& moved) {
    if (!object.activeInHierarchy()) return;
    const auto* r = object.GetComponent<MeshRenderer>();
    if (r && r->enabled()) {
        const auto part = static_cast<std::uint32_t>(m.parts.size());
        m.parts.push_back({r->material.color, r->material.unlit});
        const Mesh& mesh = MeshOf(r->mesh);
        // The world box of the part, for the shadow and the fit.
        for (int corner = 0; corner < 8; ++corner) {
            const Vector3 c((corner & 1 ? 1 : -1) * mesh.half.x,
                            (corner & 2 ? 1 : -1) * mesh.half.y,
                            (corner & 4 ? 1 : -1) * mesh.half.z);
            const Vector3 w = Vector3(world * glm::vec4(c, 1));
            m.lo = glm::min(m.lo, w);
            m.hi = glm::max(m.hi, w);
        }
        // Each vertex is carried into view space once, its normal with the inverse transpose.
        const glm::mat3 place = view * glm::mat3(world);
        const Vector3 shift = view * Vector3(world[3]);
        const glm::mat3 turn = view * glm::transpose(glm::inverse(glm::mat3(world)));
        moved.clear();
        for (const MeshVertex& v : mesh.vertices)
            moved.push_back({place * v.p + shift, turn * v.n});
        // Every shape but the quad is closed, so a face turned away is always hidden.
        const bool closed = r->mesh != PrimitiveMesh::Quad;
        for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
            Triangle t;
            t.part = part;
            for (int k = 0; k < 3; ++k) {
                t.p[k] = moved[mesh.indices[i + k]].p;
                t.n[k] = moved[mesh.indices[i + k]].n;
            }
            const Vector3 face = glm::cross(t.p[1] - t.p[0], t.p[2] - t.p[0]);
            const Vector3 out = t.n[0] + t.n[1] + t.n[2];
            // The face's normal, turned to agree with the shape's outward normals.
            const float facing = glm::dot(face, out) >= 0 ? face.z : -face.z;
            if (closed && facing > 0) continue;
            m.triangles.push_back(t);
        }
    }
    for (const Transform* c : object.transform().children())
        Gather(c->gameObject(), world * Local(*c), view, m, moved);
}

// Turns the world so the viewer, looking along +z, sees the model from yaw aside and pitch above.
glm::mat3 ViewRotation(const PortraitView& v) {
    const float yaw = v.yawDeg * kPi / 180, pitch = v.pitchDeg * kPi / 180;
    const glm::mat3 turn(std::cos(yaw), 0, std::sin(yaw),  //
                         0, 1, 0,                          //
                         -std::sin(yaw), 0, std::cos(yaw));
    // Tips the top of the model towards the viewer (columns are x, y, z images).
    const glm::mat3 tip(1, 0, 0,                               //
                        0, std::cos(pitch), -std::sin(pitch),  //
                        0, std::sin(pitch), std::cos(pitch));
    return tip * turn;
}

// ==== Drawing ====

// The weights of a triangle's corners at a sample p: slope[k] * p.x + rise[k] * p.y + base[k].
struct Weights {
    float slope[3], rise[3], base[3];
};

// One sample of the picture, kept to 8 bytes (an icon has a quarter of a million): its depth
// and the triangle seen there, whose normal is worked out only for the samples that show.
struct Sample {
    static constexpr std::uint32_t kNone = 0xffffffffu;
    float depth = std::numeric_limits<float>::max();
    std::uint32_t triangle = kNone;
};

struct Samples {
    int w, h;
    std::vector<Sample> at;
    std::vector<Weights> weights;  // one a triangle
    std::vector<int> first,
        last;  // the span of each row any triangle reached (empty: first > last)
    Samples(int width, int height)
        : w(width),
          h(height),
          at(static_cast<size_t>(width) * static_cast<size_t>(height)),
          first(static_cast<size_t>(height), width),
          last(static_cast<size_t>(height), -1) {}
    const Sample& operator()(int x, int y) const { return at[static_cast<size_t>(y) * w + x]; }
    Sample& operator()(int x, int y) { return at[static_cast<size_t>(y) * w + x]; }
};

// Each row of a triangle is the span where its three weights are all positive, found directly,
// so a long thin string across the picture costs its area, not its bounding box.
void Rasterise(const Model& m, float scale, Vector2 centre, Samples& s) {
    const float size = glm::length(m.hi - m.lo);
    auto toScreen = [&](const Vector3& p) {
        return Vector2((p.x - centre.x) * scale + s.w * 0.5f,
                       (centre.y - p.y) * scale + s.h * 0.5f);
    };
    s.weights.resize(m.triangles.size());
    for (size_t index = 0; index < m.triangles.size(); ++index) {
        const Triangle& t = m.triangles[index];
        const Vector2 v[3] = {toScreen(t.p[0]), toScreen(t.p[1]), toScreen(t.p[2])};
        const float area =
            (v[1].x - v[0].x) * (v[2].y - v[0].y) - (v[1].y - v[0].y) * (v[2].x - v[0].x);
        if (std::fabs(area) < 1e-6f) continue;
        const float inv = 1 / area;
        const float bias = kDecalBias * size * static_cast<float>(t.part);
        Weights& w = s.weights[index];
        for (int k = 0; k < 3; ++k) {
            const Vector2 a = v[(k + 1) % 3], b = v[(k + 2) % 3];
            w.slope[k] = (a.y - b.y) * inv;
            w.rise[k] = (b.x - a.x) * inv;
            w.base[k] = (a.x * b.y - a.y * b.x) * inv;
        }
        const float top = std::min({v[0].y, v[1].y, v[2].y});
        const float bottom = std::max({v[0].y, v[1].y, v[2].y});
        const int y0 = std::max(0, static_cast<int>(std::floor(top)));
        const int y1 = std::min(s.h - 1, static_cast<int>(std::ceil(bottom)));
        for (int y = y0; y <= y1; ++y) {
            const float py = y + 0.5f;
            float lo = 0, hi = static_cast<float>(s.w);
            float rowBase[3];
            bool empty = false;
            for (int k = 0; k < 3; ++k) {
                rowBase[k] = w.rise[k] * py + w.base[k];
                if (w.slope[k] > 0)
                    lo = std::max(lo, -rowBase[k] / w.slope[k]);
                else if (w.slope[k] < 0)
                    hi = std::min(hi, -rowBase[k] / w.slope[k]);
                else if (rowBase[k] < 0)
                    empty = true;
            }
            if (empty) continue;
            const int x0 = std::max(0, static_cast<int>(std::ceil(lo - 0.5f)));
            const int x1 = std::min(s.w - 1, static_cast<int>(std::floor(hi - 0.5f)));
            if (x0 > x1) continue;
            s.first[static_cast<size_t>(y)] = std::min(s.first[static_cast<size_t>(y)], x0);
            s.last[static_cast<size_t>(y)] = std::max(s.last[static_cast<size_t>(y)], x1);
            for (int x = x0; x <= x1; ++x) {
                const float px = x + 0.5f;
                const float w0 = w.slope[0] * px + rowBase[0], w1 = w.slope[1] * px + rowBase[1];
                const float w2 = 1 - w0 - w1;
                if (w0 < -1e-5f || w1 < -1e-5f || w2 < -1e-5f) continue;
                const float z = w0 * t.p[0].z + w1 * t.p[1].z + w2 * t.p[2].z - bias;
                Sample& sample = s(x, y);
                if (z >= sample.depth) continue;
                sample.depth = z;
                sample.triangle = static_cast<std::uint32_t>(index);
            }
        }
    }
}

Vector3 Rgb(const Color& c) {
    return {c.r, c.g, c.b};
}

// Soft light from the upper left, a little highlight, and a gentle lift in the shadows so the
// colours stay as bright as the rest of the game's pictures.
Vector3 Shade(const Part& part, Vector3 n) {
    const Vector3 base = Rgb(part.color);
    if (part.unlit) return base;
    const float len = glm::length(n);
    n = len > 0 ? n / len : Vector3(0, 0, -1);
    if (n.z > 0) n = -n;  // the inside of an open shape: light it as the outside
    // The light, normalize(-0.45, 0.75, -0.5), and the half-way vector between it and the eye.
    constexpr Vector3 light(-0.44666f, 0.74444f, -0.49629f);
    constexpr Vector3 half(-0.25820f, 0.43034f, -0.86496f);
    const float diffuse = std::max(glm::dot(n, light), 0.0f);
    const float s1 = std::max(glm::dot(n, half), 0.0f);
    const float s4 = s1 * s1 * s1 * s1, s8 = s4 * s4, s16 = s8 * s8;
    const float specular = s16 * s8 * s4 * 0.35f;  // a power of 28: a small, soft highlight
    const float edge = 1 - std::fabs(n.z);
    const float rim = edge * edge * edge * 0.12f;
    return glm::min(base * (0.55f + 0.5f * diffuse) + Vector3(specular + rim), Vector3(1));
}

}  // namespace

void PaintModelPortrait(const GameObject& root, const PortraitView& view, Picture& picture) {
    if (picture.empty()) return;
    const glm::mat3 rotation = ViewRotation(view);
    Model model;
    std::vector<MeshVertex> scratch;
    Gather(root, glm::mat4(1), rotation, model, scratch);
    if (model.triangles.empty()) return;

    // Fit the model's outline in the picture, inside the margin.
    Vector2 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
    for (const Triangle& t : model.triangles)
        for (const Vector3& p : t.p) {
            lo = glm::min(lo, Vector2(p));
            hi = glm::max(hi, Vector2(p));
        }
    const int ss = std::clamp(view.supersample, 1, 4);
    Samples s(picture.width * ss, picture.height * ss);
    const float room = 1 - 2 * std::clamp(view.margin, 0.0f, 0.4f);
    const Vector2 extent = glm::max(hi - lo, Vector2(1e-4f));
    const float scale = std::min(s.w * room / extent.x, s.h * room / extent.y);
    const Vector2 centre = (lo + hi) * 0.5f;
    Rasterise(model, scale, centre, s);

    // The shadow lies on the ground under the middle of the model.
    if (view.shadow) {
        const Vector3 foot((model.lo.x + model.hi.x) * 0.5f, model.lo.y,
                           (model.lo.z + model.hi.z) * 0.5f);
        const Vector3 v = rotation * foot;
        const float px = scale / static_cast<float>(ss);
        const Vector2 at((v.x - centre.x) * px + picture.width * 0.5f,
                         (centre.y - v.y) * px + picture.height * 0.5f);
        const float rx = (model.hi.x - model.lo.x) * 0.5f * px * view.shadowWidth;
        const float ry = std::max(rx * 0.22f, 2.0f);
        PicturePainter(picture).Fill(PicturePainter::Shape::Ellipse(at, {rx, ry}),
                                     Color(0.12f, 0.1f, 0.25f, 0.28f), ry * 1.2f);
    }

    // Lines where a part meets the background or stands clearly before another part, marked
    // in one sweep; most samples see the same triangle all round and are passed at once.
    const float gap = (model.hi.z - model.lo.z + model.hi.x - model.lo.x) * 0.02f;
    const int reach = std::max(1, static_cast<int>(std::lround(ss * 1.25f)));
    auto partAt = [&](const Sample& sample) { return model.triangles[sample.triangle].part; };
    std::vector<std::uint8_t> inked(s.at.size(), 0);
    for (int y = 0; y < s.h; ++y) {
        const Sample* row = &s(0, y);
        std::uint8_t* marks = &inked[static_cast<size_t>(y) * s.w];
        const bool rim = y < reach || y >= s.h - reach;
        for (int x = s.first[static_cast<size_t>(y)]; x <= s.last[static_cast<size_t>(y)]; ++x) {
            const Sample& here = row[x];
            if (here.triangle == Sample::kNone) continue;
            if (rim || x < reach || x >= s.w - reach) {
                marks[x] = 1;  // the model runs off the picture: close its outline there
                continue;
            }
            const Sample* around[4] = {&row[x - reach], &row[x + reach], &row[x - reach * s.w],
                                       &row[x + reach * s.w]};
            bool same = true;
            for (const Sample* n : around) same = same && n->triangle == here.triangle;
            if (same) continue;
            for (const Sample* n : around)
                if (n->triangle == Sample::kNone ||
                    (n->depth > here.depth + gap && partAt(*n) != partAt(here))) {
                    marks[x] = 1;
                    break;
                }
        }
    }

    // Each pixel is the mean of its samples, laid over the shadow. A pixel whose samples all
    // see one triangle and no line is shaded once, at its centre.
    const Vector3 ink(0.16f, 0.12f, 0.24f);
    auto shadeAt = [&](std::uint32_t index, float px, float py) {
        const Triangle& t = model.triangles[index];
        const Weights& w = s.weights[index];
        const float w0 = w.slope[0] * px + w.rise[0] * py + w.base[0];
        const float w1 = w.slope[1] * px + w.rise[1] * py + w.base[1];
        return Shade(model.parts[t.part], w0 * t.n[0] + w1 * t.n[1] + (1 - w0 - w1) * t.n[2]);
    };
    for (int y = 0; y < picture.height; ++y) {
        // Only the pixels over the samples some triangle reached.
        int from = s.w, to = -1;
        for (int sy = y * ss; sy < (y + 1) * ss; ++sy) {
            from = std::min(from, s.first[static_cast<size_t>(sy)]);
            to = std::max(to, s.last[static_cast<size_t>(sy)]);
        }
        for (int x = from / ss; x <= to / ss; ++x) {
            Vector3 lines(0);
            int covered = 0, lined = 0;
            std::uint32_t first = Sample::kNone;
            bool one = true;
            for (int sy = 0; sy < ss; ++sy)
                for (int sx = 0; sx < ss; ++sx) {
                    const int hx = x * ss + sx, hy = y * ss + sy;
                    const Sample& sample = s(hx, hy);
                    if (sample.triangle == Sample::kNone) continue;
                    ++covered;
                    if (first == Sample::kNone) first = sample.triangle;
                    one = one && sample.triangle == first;
                    if (inked[static_cast<size_t>(hy) * s.w + hx]) {
                        lines +=
                            glm::mix(Rgb(model.parts[partAt(sample)].color) * 0.5f, ink, 0.45f);
                        ++lined;
                    }
                }
            if (!covered) continue;
            Vector3 sum = lines;
            if (one && !lined) {
                sum =
                    shadeAt(first, (x + 0.5f) * ss, (y + 0.5f) * ss) * static_cast<float>(covered);
            } else {
                for (int sy = 0; sy < ss; ++sy)
                    for (int sx = 0; sx < ss; ++sx) {
                        const int hx = x * ss + sx, hy = y * ss + sy;
                        const Sample& sample = s(hx, hy);
                        if (sample.triangle == Sample::kNone ||
                            inked[static_cast<size_t>(hy) * s.w + hx])
                            continue;
                        sum += shadeAt(sample.triangle, hx + 0.5f, hy + 0.5f);
                    }
            }
            const Vector3 c = sum / static_cast<float>(covered);
            PicturePainter::Blend(picture.pixel(x, y), Color(c.r, c.g, c.b, 1),
                                  static_cast<float>(covered) / static_cast<float>(ss * ss));
        }
    }
}

}  // namespace eq::content
