// SpriteBatch — collects textured, tinted quads and draws them in as few calls as the textures
// allow. The sprites of the scene, confetti and every user-interface image and text go through
// it, with a matrix for the world or for the screen.
//
// Within a pass (Begin to End) a quad may join an earlier run of the same texture and program
// when nothing submitted after that run covers any of its pixels: drawn earlier, it blends into
// exactly the pixels it would have, so the picture stays the same while a screen of buttons,
// icons and captions goes out in a few draws instead of one per change of texture. The test is
// on screen boxes, so anything that might touch is kept in order.
//
// Vertex colours are straight alpha; the shaders premultiply them, and blending is
// ONE, ONE_MINUS_SRC_ALPHA over premultiplied textures. Text uses a second program that reads
// a signed-distance font atlas, its style carried in the vertices; the pictures' program keeps
// only colour and texture coordinates to interpolate, which a software renderer pays for in
// every pixel of every sprite.
#pragma once

#include <GLES2/gl2.h>

#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "platform/Color.h"
#include "platform/desktop/DrawCount.h"
#include "platform/desktop/Fingerprint.h"
#include "platform/desktop/GlUtil.h"
#include "platform/desktop/GpuResource.h"

namespace eq::desktop {

struct BatchVertex {
    float x, y, z;
    float u, v;
    std::uint8_t r, g, b, a;
    // A text run's style, per vertex so that text of every size and outline shares one run
    // (the picture program ignores it): the edge, the ramp's half width and the outline's width
    // in atlas values (0 to 1 in 16 bits), and the outline's colour.
    std::uint16_t edge = 0, softness = 0, outlineWidth = 0, unused = 0;
    std::uint8_t or_ = 0, og = 0, ob = 0, oa = 0;
};

class SpriteBatch : public GpuResource {
public:
    // Parameters of one run of distance-field text.
    struct TextStyle {
        float edge = 0.5f;       // the atlas value on the glyph's edge
        float softness = 0.05f;  // half the width of the edge's ramp, in atlas values
        Color outline = Color::clear();
        float outlineWidth = 0;  // in atlas values inside the edge
    };

    // Builds the programs and buffers; false with a reason when the driver refuses them.
    bool Init(std::string& error);
    ~SpriteBatch() override;
    void Forget() override;
    bool Rebuild(std::string& error) override;

    // Starts a pass: all quads until End use this matrix (world or screen to clip space).
    void Begin(const glm::mat4& matrix);
    // A quad with corners p[0..3] (counter-clockwise) and their texture coordinates.
    void Quad(GLuint texture, const glm::vec3 p[4], const glm::vec2 uv[4], const Color& color);
    // The same, for text from the distance-field atlas texture.
    void TextQuad(GLuint atlas, const TextStyle& style, const glm::vec3 p[4], const glm::vec2 uv[4],
                  const Color& color);
    // One vertex as the batch stores it (colour in bytes), for callers that build triangles.
    static BatchVertex Vertex(const glm::vec3& p, const glm::vec2& uv, const Color& color);
    // Raw triangles (a filled shape): vertices are taken three by three.
    void Triangles(GLuint texture, const BatchVertex* vertices, size_t count);
    void End() { Flush(); }

    // Draw calls made since the last ResetStats (for the benchmark and tests).
    int drawCalls() const { return drawCalls_; }
    void ResetStats() { drawCalls_ = 0; }
    // From now on runs are taken into the fingerprint instead of drawn; null draws again.
    void Record(Fingerprint* fingerprint) {
        Flush();
        record_ = fingerprint;
    }
    // The box the recorded runs cover since the last ResetBounds, in normalised device
    // coordinates (x0, y0, x1, y1); empty (x0 > x1) when nothing was recorded.
    glm::vec4 bounds() const { return bounds_; }
    void ResetBounds() { bounds_ = {1e30f, 1e30f, -1e30f, -1e30f}; }
    // Where the pixels of every run are counted (when it is on); null for none.
    void SetCounter(DrawCount* counter) { counter_ = counter; }

private:
    enum class Mode { Picture, Text };
    // A run: one draw of one program and texture; its pieces in submission order.
    struct Run {
        Mode mode;
        GLuint texture;
        glm::vec4 box;  // union of its pieces' boxes
        int firstPiece, lastPiece;
        std::size_t vertexCount;
    };
    // Consecutive vertices of one run, with the screen box they cover (normalised device
    // coordinates, x0, y0, x1, y1).
    struct Piece {
        std::size_t first, count;
        glm::vec4 box;
        int next;  // the next piece of its run, -1 for none
    };
    // Finds or opens the run the next count vertices go to, and opens their piece; then the
    // caller appends them to vertices_.
    void Place(Mode mode, GLuint texture, const BatchVertex* vertices, std::size_t count);
    glm::vec4 BoxOf(const BatchVertex* vertices, std::size_t count) const;
    void Flush();
    void DrawRun(const Run& run, std::size_t first);
    void RecordRun(const Run& run, const BatchVertex* vertices);

    GlProgram picture_, text_;
    GLint pictureMatrix_ = -1, pictureTexture_ = -1;
    GLint textMatrix_ = -1, textTexture_ = -1;
    GLuint vbo_ = 0;
    std::vector<BatchVertex> vertices_;  // triangles, three vertices each, as submitted
    std::vector<BatchVertex> ordered_;   // the same, run after run, as drawn
    std::vector<Run> runs_;
    std::vector<Piece> pieces_;
    glm::mat4 matrix_{1.0f};
    bool affine_ = true;  // matrix_ keeps w = 1 (no perspective)
    int drawCalls_ = 0;
    DrawCount* counter_ = nullptr;
    Fingerprint* record_ = nullptr;
    glm::vec4 bounds_{1e30f, 1e30f, -1e30f, -1e30f};
};

}  // namespace eq::desktop
