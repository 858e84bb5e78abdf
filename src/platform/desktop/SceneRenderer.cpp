#include "platform/desktop/SceneRenderer.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <string>

#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/GameObject.h"
#include "platform/MeshRenderer.h"
#include "platform/ParticleSystem.h"
#include "platform/SpriteRenderer.h"
#include "platform/World.h"
#include "platform/desktop/SpriteBatch.h"
#include "platform/desktop/TextureCache.h"

namespace eq::desktop {

namespace {

constexpr GLuint kPosition = 0, kNormal = 1;

// Light is worked out per vertex: the primitives are finely divided, and a software renderer
// (Mesa's, on a machine without a GPU) spends most of a frame in the fragment stage.
// Half-Lambert light with a sky-to-ground ambient, a soft highlight and a rim; the normal is
// turned toward the viewer so both faces of a shape light the same way. Output is
// premultiplied.
const char* kLitShade = R"(
uniform vec3 uLightDir;
uniform vec3 uEye;
uniform vec3 uSky;
uniform vec3 uGround;
varying vec4 vColor;
vec4 Shade(vec3 world, vec3 n, vec4 color, float unlit) {
    vec3 v = normalize(uEye - world);
    if (dot(n, v) < 0.0) n = -n;
    float wrap = dot(n, uLightDir) * 0.5 + 0.5;
    float diffuse = wrap * wrap;
    vec3 ambient = mix(uGround, uSky, n.y * 0.5 + 0.5);
    vec3 h = normalize(v + uLightDir);
    float highlight = pow(max(dot(n, h), 0.0), 40.0) * 0.22;
    float rim = pow(1.0 - max(dot(n, v), 0.0), 3.0) * 0.12;
    vec3 lit = color.rgb * (ambient + diffuse * 0.72) + highlight + rim;
    vec3 rgb = mix(lit, color.rgb, unlit);
    return vec4(rgb * color.a, color.a);
}
)";

const char* kLitVertexHead = R"(
attribute vec3 aPosition;
attribute vec3 aNormal;
uniform mat4 uViewProj;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform vec4 uColor;
uniform float uUnlit;
)";
const char* kLitVertexMain = R"(
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vColor = Shade(world.xyz, normalize(uNormalMatrix * aNormal), uColor, uUnlit);
    gl_Position = uViewProj * world;
}
)";

// The same light for shapes already in world space, with their colour per vertex: the opaque
// shapes of a frame drawn at once.
const char* kLitWorldVertexHead = R"(
attribute vec3 aPosition;
attribute vec3 aNormal;
attribute vec4 aColor;
attribute float aUnlit;
uniform mat4 uViewProj;
)";
const char* kLitWorldVertexMain = R"(
void main() {
    vColor = Shade(aPosition, normalize(aNormal), aColor, aUnlit);
    gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

// A vertex program: its inputs, the shared light, its main.
std::string LitVertex(const char* head, const char* main) {
    return std::string(head) + kLitShade + main;
}

constexpr GLuint kColor = 2, kUnlit = 3;
constexpr size_t kRunVertices = 65535;  // what 16-bit indices reach

const char* kLitFragment = R"(
precision mediump float;
varying vec4 vColor;
void main() {
    gl_FragColor = vColor;
}
)";

// Points from the surface toward the light. With the wrapped, squared term a face turned to it
// gets the full 0.72, one side-on 0.5 * 0.5 * 0.72 = 0.18, and one turned away none.
const glm::vec3 kLightDir = glm::normalize(glm::vec3(-0.35f, 0.85f, -0.45f));
// A normal straight up takes the sky colour and one straight down the ground colour; a level one
// takes the middle, a red of 0.41 here.
const glm::vec3 kSkyAmbient(0.52f, 0.55f, 0.62f);
const glm::vec3 kGroundAmbient(0.30f, 0.27f, 0.25f);

}  // namespace

void SceneRenderer::Forget() {
    lit_.Abandon();
    litWorld_.Abandon();
    runVbo_ = runIbo_ = 0;
    meshes_.fill({});
    boundMesh_ = -1;
}

bool SceneRenderer::Rebuild(std::string& error) {
    lit_ = GlProgram::Build(LitVertex(kLitVertexHead, kLitVertexMain).c_str(), kLitFragment,
                            {{kPosition, "aPosition"}, {kNormal, "aNormal"}}, error);
    if (!lit_) return false;
    uViewProj_ = lit_.Uniform("uViewProj");
    uModel_ = lit_.Uniform("uModel");
    uNormal_ = lit_.Uniform("uNormalMatrix");
    uColor_ = lit_.Uniform("uColor");
    uUnlit_ = lit_.Uniform("uUnlit");
    uLight_ = lit_.Uniform("uLightDir");
    uEye_ = lit_.Uniform("uEye");
    uSky_ = lit_.Uniform("uSky");
    uGround_ = lit_.Uniform("uGround");
    litWorld_ = GlProgram::Build(
        LitVertex(kLitWorldVertexHead, kLitWorldVertexMain).c_str(), kLitFragment,
        {{kPosition, "aPosition"}, {kNormal, "aNormal"}, {kColor, "aColor"}, {kUnlit, "aUnlit"}},
        error);
    if (!litWorld_) return false;
    wViewProj_ = litWorld_.Uniform("uViewProj");
    wLight_ = litWorld_.Uniform("uLightDir");
    wEye_ = litWorld_.Uniform("uEye");
    wSky_ = litWorld_.Uniform("uSky");
    wGround_ = litWorld_.Uniform("uGround");
    glGenBuffers(1, &runVbo_);
    glGenBuffers(1, &runIbo_);
    for (MeshRun* run : {&culledRun_, &twoSidedRun_}) {
        run->vertices.reserve(kRunVertices);
        run->indices.reserve(kRunVertices * 3);
    }
    // Room for a busy level's shapes, so gathering a frame never grows the lists.
    opaque_.reserve(1024);
    transparent_.reserve(256);
    backdrop_.reserve(64);
    particles_.reserve(16);
    for (int i = 0; i < kPrimitiveMeshCount * kDetailLevels; ++i) {
        const MeshData data = BuildPrimitiveMesh(static_cast<PrimitiveMesh>(i / kDetailLevels),
                                                 kSegments[i % kDetailLevels]);
        GpuMesh& m = meshes_[static_cast<size_t>(i)];
        glGenBuffers(1, &m.vbo);
        glGenBuffers(1, &m.ibo);
        glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
        glBufferData(GL_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                     data.vertices.data(), GL_STATIC_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint16_t)),
                     data.indices.data(), GL_STATIC_DRAW);
        m.indexCount = static_cast<GLsizei>(data.indices.size());
        shapes_[static_cast<size_t>(i)] = data;
    }
    return true;
}

SceneRenderer::~SceneRenderer() {
    if (runVbo_) glDeleteBuffers(1, &runVbo_);
    if (runIbo_) glDeleteBuffers(1, &runIbo_);
    for (GpuMesh& m : meshes_) {
        if (m.vbo) glDeleteBuffers(1, &m.vbo);
        if (m.ibo) glDeleteBuffers(1, &m.ibo);
    }
}

// The lists hold plain pointers into the world, meant only for the Draw that gathered them; depths
// stay 0 until Draw fills them in from the camera.
void SceneRenderer::Gather(World& world) {
    camera_ = nullptr;
    opaque_.clear();
    backdrop_.clear();
    transparent_.clear();
    particles_.clear();
    world.ForEachActiveObject([this](GameObject& o) {
        for (const auto& component : o.components()) {
            Component* c = component.get();
            if (!c->enabled()) continue;
            if (auto* m = dynamic_cast<MeshRenderer*>(c)) {
                // An alpha a hair under 1, such as 0.9995, still counts as opaque; 0.99 goes to
                // the sorted pass.
                if (m->material.color.a >= 0.999f)
                    opaque_.push_back({0, m});
                else
                    transparent_.push_back({0, m, nullptr});
            } else if (auto* s = dynamic_cast<SpriteRenderer*>(c)) {
                // Sprites under a screen canvas are the user interface's, drawn over the scene.
                if (o.GetComponentInParent<Canvas>()) continue;
                // A negative order makes a backdrop; from 0 up the number plays no further part
                // here and depth alone decides.
                if (s->sortingOrder < 0)
                    backdrop_.push_back(s);
                else
                    transparent_.push_back({0, nullptr, s});
            } else if (auto* p = dynamic_cast<ParticleSystem*>(c)) {
                if (!p->particles().empty()) particles_.push_back(p);
            } else if (auto* cam = dynamic_cast<Camera*>(c)) {
                if (!camera_ && o.tag() == Camera::kMainCameraTag) camera_ = cam;
            }
        }
    });
}

void SceneRenderer::Draw(World& world, SpriteBatch& batch, TextureCache& textures) {
    meshesDrawn_ = 0;
    drawCalls_ = 0;
    Gather(world);
    if (!camera_) return;
    const Transform& camTf = camera_->transform();
    viewProj_ = camera_->projectionMatrix() * camera_->worldToCameraMatrix();
    eye_ = camTf.position();
    camRight_ = camTf.right();
    camUp_ = camTf.up();
    camForward_ = camTf.forward();
    pixelsPerUnitAtOne_ = static_cast<float>(camera_->pixelHeight()) * 0.5f /
                          std::tan(glm::radians(camera_->verticalFieldOfView()) * 0.5f);
    auto depthOf = [this](const Vector3& p) { return glm::dot(p - eye_, camForward_); };
    if (record_) {
        record_->Add(viewProj_);
        record_->Add(eye_);
    }

    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_CULL_FACE);

    // 1. Opaque meshes, nearest first, so the depth test turns away what lies behind them
    //    before it is shaded.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    for (auto& [depth, m] : opaque_) depth = depthOf(m->transform().position());
    std::sort(opaque_.begin(), opaque_.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    glUseProgram(lit_.id());
    glUniformMatrix4fv(uViewProj_, 1, GL_FALSE, glm::value_ptr(viewProj_));
    glUniform3fv(uLight_, 1, glm::value_ptr(kLightDir));
    glUniform3fv(uEye_, 1, glm::value_ptr(eye_));
    glUniform3fv(uSky_, 1, glm::value_ptr(kSkyAmbient));
    glUniform3fv(uGround_, 1, glm::value_ptr(kGroundAmbient));
    glEnableVertexAttribArray(kPosition);
    glEnableVertexAttribArray(kNormal);
    boundMesh_ = -1;
    // The far sides of a box or a ball are hidden behind its near ones: culled, they cost half
    // the pixels (the ground is a box as wide as the screen). Other shapes are drawn both ways:
    // a pan's rim or a skin's part may be seen from inside.
    glCullFace(GL_BACK);
    for (const auto& [depth, m] : opaque_) DrawMesh(*m, m->transform().localToWorldMatrix(), true);
    DrawRun(culledRun_, true);
    DrawRun(twoSidedRun_, false);
    glDisable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
    glDisableVertexAttribArray(kNormal);

    // 2. The backdrop behind them, by sorting order and then far to near; the depth test keeps
    //    it out of the pixels the meshes already cover.
    std::sort(backdrop_.begin(), backdrop_.end(),
              [&](const SpriteRenderer* a, const SpriteRenderer* b) {
                  if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
                  return depthOf(a->transform().position()) > depthOf(b->transform().position());
              });
    glDepthMask(GL_FALSE);
    batch.Begin(viewProj_);
    for (const SpriteRenderer* s : backdrop_) DrawSprite(*s, batch, textures, world);
    batch.End();

    // 3. What can be seen through, far to near, without writing depth.
    for (Transparent& t : transparent_)
        t.depth =
            depthOf(t.mesh ? t.mesh->transform().position() : t.sprite->transform().position());
    std::sort(transparent_.begin(), transparent_.end(),
              [](const Transparent& a, const Transparent& b) { return a.depth > b.depth; });
    batch.Begin(viewProj_);
    bool litBound = false;
    for (const Transparent& t : transparent_) {
        if (t.mesh) {
            batch.End();
            if (!litBound) {
                glUseProgram(lit_.id());
                glEnableVertexAttribArray(kPosition);
                glEnableVertexAttribArray(kNormal);
                boundMesh_ = -1;
                litBound = true;
            }
            DrawMesh(*t.mesh, t.mesh->transform().localToWorldMatrix(), false);
        } else {
            if (litBound) {
                glDisableVertexAttribArray(kNormal);
                litBound = false;
            }
            DrawSprite(*t.sprite, batch, textures, world);
        }
    }
    if (litBound) glDisableVertexAttribArray(kNormal);
    for (const ParticleSystem* p : particles_) {
        BeginPart(batch);
        DrawParticles(*p, batch, textures);
        EndPart(batch);
    }
    batch.End();
    glDepthMask(GL_TRUE);
    glDisable(GL_DEPTH_TEST);
}

void SceneRenderer::DrawMesh(const MeshRenderer& renderer, const glm::mat4& model, bool cull) {
    const int kind = static_cast<int>(renderer.mesh);
    if (kind < 0 || kind >= kPrimitiveMeshCount) return;
    // Outward faces wind counter-clockwise in a right-handed view: in the game's left-handed
    // one they are clockwise on the screen, and the other way round under a mirroring scale.
    const bool twoSided =
        !cull || (renderer.mesh != PrimitiveMesh::Cube && renderer.mesh != PrimitiveMesh::Sphere);
    const bool mirrored = glm::determinant(glm::mat3(model)) < 0;
    // A shape that covers few pixels is drawn with fewer segments: a software renderer shades
    // every vertex on the game's thread, and the difference does not show at that size.
    const float size = std::max({glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])),
                                 glm::length(glm::vec3(model[2]))});
    const float depth = std::max(glm::dot(glm::vec3(model[3]) - eye_, camForward_), 0.1f);
    const bool coarse = size / depth * pixelsPerUnitAtOne_ < kFineAbovePixels;
    const int shape = kind * kDetailLevels + (coarse ? 1 : 0);
    if (record_) {
        PartPrint part;
        Fingerprint print;
        print.Add(shape);
        print.Add(cull);
        print.Add(model);
        print.Add(renderer.material.color);
        print.Add(renderer.material.unlit);
        part.print = print.value();
        // Every shape fits the unit cube: the box its corners cover on the screen.
        const glm::mat4 clip = viewProj_ * model;
        for (int i = 0; i < 8; ++i) {
            const glm::vec4 c = clip * glm::vec4(i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f,
                                                 i & 4 ? 0.5f : -0.5f, 1);
            if (c.w <= 0) {  // reaching behind the eye: it may cover anything
                part.bounds = {-1, -1, 1, 1};
                break;
            }
            const glm::vec2 p(c.x / c.w, c.y / c.w);
            part.bounds = {std::min(part.bounds.x, p.x), std::min(part.bounds.y, p.y),
                           std::max(part.bounds.z, p.x), std::max(part.bounds.w, p.y)};
        }
        parts_->push_back(part);
        return;
    }
    if (counter_ && counter_->on()) {
        const MeshData& d = shapes_[static_cast<size_t>(shape)];
        const glm::mat4 clip = viewProj_ * model;
        const DrawCount::Sides sides = twoSided   ? DrawCount::Sides::Both
                                       : mirrored ? DrawCount::Sides::CounterClockwise
                                                  : DrawCount::Sides::Clockwise;
        for (size_t i = 0; i + 2 < d.indices.size(); i += 3)
            counter_->Triangle(clip, glm::make_vec3(d.vertices[d.indices[i]].position),
                               glm::make_vec3(d.vertices[d.indices[i + 1]].position),
                               glm::make_vec3(d.vertices[d.indices[i + 2]].position), sides);
    }
    ++meshesDrawn_;
    const glm::mat3 normal = glm::inverseTranspose(glm::mat3(model));
    const Color& c = renderer.material.color;
    if (cull) {
        // Into the run of its kind, in world space; a mirrored shape's triangles turned round
        // so that every culled one faces the same way.
        MeshRun& run = twoSided ? twoSidedRun_ : culledRun_;
        const MeshData& d = shapes_[static_cast<size_t>(shape)];
        if (run.vertices.size() + d.vertices.size() > kRunVertices) DrawRun(run, !twoSided);
        const auto base = static_cast<std::uint16_t>(run.vertices.size());
        const float unlit = renderer.material.unlit ? 1.0f : 0.0f;
        for (const MeshVertex& v : d.vertices) {
            const glm::vec3 p(model * glm::vec4(glm::make_vec3(v.position), 1.0f));
            const glm::vec3 n = normal * glm::make_vec3(v.normal);
            run.vertices.push_back({{p.x, p.y, p.z}, {n.x, n.y, n.z}, {c.r, c.g, c.b, c.a}, unlit});
        }
        const bool turn = mirrored && !twoSided;
        for (size_t i = 0; i + 2 < d.indices.size(); i += 3) {
            run.indices.push_back(static_cast<std::uint16_t>(base + d.indices[i]));
            run.indices.push_back(
                static_cast<std::uint16_t>(base + d.indices[turn ? i + 2 : i + 1]));
            run.indices.push_back(
                static_cast<std::uint16_t>(base + d.indices[turn ? i + 1 : i + 2]));
        }
        return;
    }
    if (shape != boundMesh_) {
        const GpuMesh& m = meshes_[static_cast<size_t>(shape)];
        glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
        const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
        glVertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
        glVertexAttribPointer(kNormal, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
        boundMesh_ = shape;
    }
    glUniformMatrix4fv(uModel_, 1, GL_FALSE, glm::value_ptr(model));
    glUniformMatrix3fv(uNormal_, 1, GL_FALSE, glm::value_ptr(normal));
    glUniform4f(uColor_, c.r, c.g, c.b, c.a);
    glUniform1f(uUnlit_, renderer.material.unlit ? 1.0f : 0.0f);
    glDrawElements(GL_TRIANGLES, meshes_[static_cast<size_t>(shape)].indexCount, GL_UNSIGNED_SHORT,
                   nullptr);
    ++drawCalls_;
}

void SceneRenderer::DrawRun(MeshRun& run, bool cull) {
    if (run.indices.empty()) return;
    glUseProgram(litWorld_.id());
    glUniformMatrix4fv(wViewProj_, 1, GL_FALSE, glm::value_ptr(viewProj_));
    glUniform3fv(wLight_, 1, glm::value_ptr(kLightDir));
    glUniform3fv(wEye_, 1, glm::value_ptr(eye_));
    glUniform3fv(wSky_, 1, glm::value_ptr(kSkyAmbient));
    glUniform3fv(wGround_, 1, glm::value_ptr(kGroundAmbient));
    glBindBuffer(GL_ARRAY_BUFFER, runVbo_);
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(run.vertices.size() * sizeof(WorldVertex)),
                 run.vertices.data(), GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, runIbo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(run.indices.size() * sizeof(std::uint16_t)),
                 run.indices.data(), GL_STREAM_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(WorldVertex));
    glEnableVertexAttribArray(kPosition);
    glEnableVertexAttribArray(kNormal);
    glEnableVertexAttribArray(kColor);
    glEnableVertexAttribArray(kUnlit);
    glVertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(WorldVertex, position)));
    glVertexAttribPointer(kNormal, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(WorldVertex, normal)));
    glVertexAttribPointer(kColor, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(WorldVertex, color)));
    glVertexAttribPointer(kUnlit, 1, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(WorldVertex, unlit)));
    if (cull) {
        glEnable(GL_CULL_FACE);
        glFrontFace(GL_CW);
    } else {
        glDisable(GL_CULL_FACE);
    }
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(run.indices.size()), GL_UNSIGNED_SHORT,
                   nullptr);
    ++drawCalls_;
    glDisableVertexAttribArray(kColor);
    glDisableVertexAttribArray(kUnlit);
    run.vertices.clear();
    run.indices.clear();
    // The single shapes' program and buffers are bound again by whoever draws next.
    glUseProgram(lit_.id());
    boundMesh_ = -1;
}

void SceneRenderer::BeginPart(SpriteBatch& batch) {
    if (!record_) return;
    partPrint_ = Fingerprint();
    batch.Record(&partPrint_);
    batch.ResetBounds();
}

void SceneRenderer::EndPart(SpriteBatch& batch) {
    if (!record_) return;
    batch.Record(nullptr);
    parts_->push_back({partPrint_.value(), batch.bounds()});
}

void SceneRenderer::DrawSprite(const SpriteRenderer& sprite, SpriteBatch& batch,
                               TextureCache& textures, World& world) {
    BeginPart(batch);
    DrawSpriteQuad(sprite, batch, textures, world);
    EndPart(batch);
}

void SceneRenderer::DrawSpriteQuad(const SpriteRenderer& sprite, SpriteBatch& batch,
                                   TextureCache& textures, World& world) {
    const TextureCache::Texture& tex = textures.Get(world.resources(), sprite.sprite);
    const glm::mat4 m = sprite.transform().localToWorldMatrix();
    const float hx = sprite.size.x * 0.5f, hy = sprite.size.y * 0.5f;
    // The quad faces -z: seen from the camera its left is -x.
    const glm::vec3 p[4] = {
        glm::vec3(m * glm::vec4(-hx, -hy, 0, 1)), glm::vec3(m * glm::vec4(hx, -hy, 0, 1)),
        glm::vec3(m * glm::vec4(hx, hy, 0, 1)), glm::vec3(m * glm::vec4(-hx, hy, 0, 1))};
    const glm::vec2 uv[4] = {tex.At(0, 1), tex.At(1, 1), tex.At(1, 0), tex.At(0, 0)};
    if (tex.opaque && sprite.color.a >= 1.0f) {
        // Nothing shows through an opaque picture (the sky): drawn without blending, which a
        // software renderer pays for per pixel.
        batch.End();
        glDisable(GL_BLEND);
        batch.Quad(tex.id, p, uv, sprite.color);
        batch.End();
        glEnable(GL_BLEND);
        return;
    }
    batch.Quad(tex.id, p, uv, sprite.color);
}

void SceneRenderer::DrawParticles(const ParticleSystem& system, SpriteBatch& batch,
                                  TextureCache& textures) {
    const glm::vec2 uv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    for (const ParticleSystem::Particle& q : system.particles()) {
        // Confetti: a small strip turned about the view axis by the particle's spin.
        const float c = std::cos(q.angle), s = std::sin(q.angle);
        // Both half extents turn by the same angle and stay at right angles: a size of 0.1 makes a
        // strip 0.1 wide and 0.06 high, facing the camera.
        const glm::vec3 ax = (camRight_ * c + camUp_ * s) * (q.size * 0.5f);
        const glm::vec3 ay = (camUp_ * c - camRight_ * s) * (q.size * 0.3f);
        const glm::vec3 p[4] = {q.position - ax - ay, q.position + ax - ay, q.position + ax + ay,
                                q.position - ax + ay};
        batch.Quad(textures.white().id, p, uv, q.color);
    }
}

}  // namespace eq::desktop
