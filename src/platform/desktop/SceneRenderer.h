// SceneRenderer — draws the 3D scene through the main camera: lit primitive meshes, sprite
// quads (sky, background, clouds) and particles (confetti).
//
// Order of a frame:
//   1. opaque meshes, nearest first (what they hide is never shaded)
//   2. sprites with a negative sorting order: the backdrop, far to near, depth-tested but not
//      written, so it fills only what the meshes left
//   3. see-through meshes (stack markers) and the other sprites and particles, far to near
// Light comes from above, behind the camera's left shoulder, with a sky-and-ground ambient, so
// shapes built from primitives read as solid objects.
#pragma once

#include <GLES2/gl2.h>

#include <array>
#include <glm/glm.hpp>
#include <string>
#include <utility>
#include <vector>

#include "platform/PrimitiveMeshes.h"
#include "platform/desktop/DrawCount.h"
#include "platform/desktop/Fingerprint.h"
#include "platform/desktop/GlUtil.h"
#include "platform/desktop/GpuResource.h"

namespace eq {
class World;
class Camera;
class MeshRenderer;
class SpriteRenderer;
class ParticleSystem;
}  // namespace eq

namespace eq::desktop {

class SpriteBatch;
class TextureCache;

class SceneRenderer : public GpuResource {
public:
    bool Init(std::string& error) { return Rebuild(error); }
    ~SceneRenderer() override;
    // The program and the shapes' buffers (their vertices made again from the primitives).
    void Forget() override;
    bool Rebuild(std::string& error) override;

    // Draws what the world's main camera sees into the bound framebuffer (viewport set by the
    // caller to width x height). Nothing is drawn without a camera.
    void Draw(World& world, SpriteBatch& batch, TextureCache& textures);

    // Shapes drawn in the last frame (for the benchmark and tests).
    int meshesDrawn() const { return meshesDrawn_; }
    // GL draws made for them (the opaque ones go in runs of many).
    int drawCalls() const { return drawCalls_; }
    // From now on nothing is drawn: the camera is taken into view, each shape, sprite and
    // particle burst into parts, one entry each (the batch's recording is used and left off);
    // nulls draw again.
    void Record(Fingerprint* view, std::vector<PartPrint>* parts) {
        record_ = view;
        parts_ = parts;
    }
    // Where the pixels of every shape are counted (when it is on); null for none.
    void SetCounter(DrawCount* counter) { counter_ = counter; }

private:
    struct GpuMesh {
        GLuint vbo = 0, ibo = 0;
        GLsizei indexCount = 0;
    };
    // A see-through shape or a sprite, sorted with the others by its distance.
    struct Transparent {
        float depth;
        const MeshRenderer* mesh;  // one of the two is set
        const SpriteRenderer* sprite;
    };

    void Gather(World& world);
    // The opaque shapes of a frame, in world space, gathered into as few draws as the index
    // range allows: one run for the culled shapes, one for the two-sided.
    struct WorldVertex {
        float position[3];
        float normal[3];  // not normalised (the shader does it, as for a single shape)
        float color[4];
        float unlit;
    };
    struct MeshRun {
        std::vector<WorldVertex> vertices;
        std::vector<std::uint16_t> indices;
    };
    // cull: the pass of opaque shapes, whose far sides are not drawn; their shapes go into
    // the runs and are drawn by DrawRun.
    void DrawMesh(const MeshRenderer& renderer, const glm::mat4& model, bool cull);
    void DrawRun(MeshRun& run, bool cull);
    void DrawSprite(const SpriteRenderer& sprite, SpriteBatch& batch, TextureCache& textures,
                    World& world);
    void DrawSpriteQuad(const SpriteRenderer& sprite, SpriteBatch& batch, TextureCache& textures,
                        World& world);
    // Recording: the batch's runs from here on go into a part of their own.
    void BeginPart(SpriteBatch& batch);
    void EndPart(SpriteBatch& batch);
    void DrawParticles(const ParticleSystem& system, SpriteBatch& batch, TextureCache& textures);

    GlProgram lit_, litWorld_;  // one shape through its matrix; runs already in world space
    GLint wViewProj_ = -1, wLight_ = -1, wEye_ = -1, wSky_ = -1, wGround_ = -1;
    GLuint runVbo_ = 0, runIbo_ = 0;
    MeshRun culledRun_, twoSidedRun_;
    int drawCalls_ = 0;
    GLint uViewProj_ = -1, uModel_ = -1, uNormal_ = -1, uColor_ = -1, uUnlit_ = -1, uLight_ = -1,
          uEye_ = -1, uSky_ = -1, uGround_ = -1;
    // Each shape at two levels of detail: segments around its round parts.
    static constexpr int kDetailLevels = 2;
    static constexpr int kSegments[kDetailLevels] = {24, 12};
    static constexpr float kFineAbovePixels = 48;  // on-screen size that needs the fine mesh
    std::array<GpuMesh, kPrimitiveMeshCount * kDetailLevels> meshes_{};
    std::array<MeshData, kPrimitiveMeshCount * kDetailLevels> shapes_{};  // for counting
    DrawCount* counter_ = nullptr;
    Fingerprint* record_ = nullptr;
    std::vector<PartPrint>* parts_ = nullptr;
    Fingerprint partPrint_;
    float pixelsPerUnitAtOne_ = 1;  // screen pixels a unit covers at a depth of one unit

    // Gathered each frame; kept to reuse their memory.
    Camera* camera_ = nullptr;
    std::vector<std::pair<float, const MeshRenderer*>> opaque_;  // depth, shape
    std::vector<const SpriteRenderer*> backdrop_;
    std::vector<Transparent> transparent_;
    std::vector<const ParticleSystem*> particles_;
    glm::mat4 viewProj_{1.0f};
    glm::vec3 eye_{0.0f}, camRight_{1, 0, 0}, camUp_{0, 1, 0}, camForward_{0, 0, 1};
    int boundMesh_ = -1;
    int meshesDrawn_ = 0;
};

}  // namespace eq::desktop
