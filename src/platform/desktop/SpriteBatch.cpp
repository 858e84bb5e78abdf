#include "platform/desktop/SpriteBatch.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/type_ptr.hpp>

namespace eq::desktop {

namespace {

constexpr GLuint kPosition = 0, kUV = 1, kColor = 2, kStyle = 3, kOutline = 4;
constexpr size_t kMaxVertices = 6 * 4096;

const char* kVertex = R"(
attribute vec3 aPosition;
attribute vec2 aUV;
attribute vec4 aColor;
attribute vec4 aStyle;
attribute vec4 aOutline;
uniform mat4 uMatrix;
varying vec2 vUV;
varying vec4 vColor;
varying vec4 vStyle;
varying vec4 vOutline;
void main() {
    vUV = aUV;
    vColor = vec4(aColor.rgb * aColor.a, aColor.a);
    vStyle = aStyle;
    vOutline = vec4(aOutline.rgb * aOutline.a, aOutline.a);
    gl_Position = uMatrix * vec4(aPosition, 1.0);
}
)";

// A picture, or distance-field text: the atlas holds distance to the glyph's edge (the edge
// value vStyle.x); the outline is a second edge further out, drawn in its own colour under the
// letter. The choice is the same over a whole triangle.
const char* kFragment = R"(
precision mediump float;
uniform sampler2D uTexture;
uniform sampler2D uAtlas;
varying vec2 vUV;
varying vec4 vColor;
varying vec4 vStyle;
varying vec4 vOutline;
void main() {
    if (vStyle.w < 0.5) {
        gl_FragColor = texture2D(uTexture, vUV) * vColor;
        return;
    }
    float edge = vStyle.x, softness = vStyle.y, outlineWidth = vStyle.z;
    float d = texture2D(uAtlas, vUV).a;
    float fill = smoothstep(edge - softness, edge + softness, d);
    float outer = outlineWidth > 0.0
        ? smoothstep(edge - outlineWidth - softness, edge - outlineWidth + softness, d)
        : 0.0;
    vec4 outline = vOutline * vColor.a;
    gl_FragColor = mix(outline * outer, vColor, fill);
}
)";

std::uint8_t Byte(float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

bool SpriteBatch::Init(std::string& error) {
    vertices_.reserve(kMaxVertices);
    return Rebuild(error);
}

void SpriteBatch::Forget() {
    program_.Abandon();
    vbo_ = 0;
    vertices_.clear();
    texture_ = atlas_ = 0;
}

bool SpriteBatch::Rebuild(std::string& error) {
    program_ = GlProgram::Build(kVertex, kFragment,
                                {{kPosition, "aPosition"},
                                 {kUV, "aUV"},
                                 {kColor, "aColor"},
                                 {kStyle, "aStyle"},
                                 {kOutline, "aOutline"}},
                                error);
    if (!program_) return false;
    matrix_u_ = program_.Uniform("uMatrix");
    texture_u_ = program_.Uniform("uTexture");
    atlas_u_ = program_.Uniform("uAtlas");
    glGenBuffers(1, &vbo_);
    return true;
}

SpriteBatch::~SpriteBatch() {
    if (vbo_) glDeleteBuffers(1, &vbo_);
}

void SpriteBatch::Begin(const glm::mat4& matrix) {
    Flush();
    matrix_ = matrix;
    texture_ = atlas_ = 0;
}

void SpriteBatch::Use(GLuint texture, GLuint atlas) {
    if ((texture && texture_ && texture != texture_) || (atlas && atlas_ && atlas != atlas_))
        Flush();
    if (texture) texture_ = texture;
    if (atlas) atlas_ = atlas;
}

BatchVertex SpriteBatch::Vertex(const glm::vec3& p, const glm::vec2& uv, const Color& c) {
    BatchVertex v;
    v.x = p.x;
    v.y = p.y;
    v.z = p.z;
    v.u = uv.x;
    v.v = uv.y;
    v.r = Byte(c.r);
    v.g = Byte(c.g);
    v.b = Byte(c.b);
    v.a = Byte(c.a);
    return v;
}

void SpriteBatch::Quad(GLuint texture, const glm::vec3 p[4], const glm::vec2 uv[4],
                       const Color& color) {
    Use(texture, 0);
    if (vertices_.size() + 6 > kMaxVertices) Flush();
    for (int i : {0, 1, 2, 0, 2, 3}) vertices_.push_back(Vertex(p[i], uv[i], color));
}

void SpriteBatch::TextQuad(GLuint atlas, const TextStyle& style, const glm::vec3 p[4],
                           const glm::vec2 uv[4], const Color& color) {
    Use(0, atlas);
    if (vertices_.size() + 6 > kMaxVertices) Flush();
    BatchVertex v = Vertex(p[0], uv[0], color);
    v.edge = style.edge;
    v.softness = std::max(style.softness, 1e-3f);
    v.outlineWidth = style.outlineWidth;
    v.text = 1;
    v.or_ = Byte(style.outline.r);
    v.og = Byte(style.outline.g);
    v.ob = Byte(style.outline.b);
    v.oa = Byte(style.outline.a);
    for (int i : {0, 1, 2, 0, 2, 3}) {
        v.x = p[i].x;
        v.y = p[i].y;
        v.z = p[i].z;
        v.u = uv[i].x;
        v.v = uv[i].y;
        vertices_.push_back(v);
    }
}

void SpriteBatch::Triangles(GLuint texture, const BatchVertex* vertices, size_t count) {
    Use(texture, 0);
    count -= count % 3;
    for (size_t i = 0; i < count; i += 3) {
        if (vertices_.size() + 3 > kMaxVertices) Flush();
        vertices_.insert(vertices_.end(), vertices + i, vertices + i + 3);
    }
}

void SpriteBatch::Flush() {
    if (vertices_.empty()) return;
    if (record_) {
        record_->Add(matrix_);
        record_->Add(texture_);
        record_->Add(atlas_);
        record_->Add(vertices_.data(), vertices_.size() * sizeof(BatchVertex));
        for (const BatchVertex& v : vertices_) {
            const glm::vec4 c = matrix_ * glm::vec4(v.x, v.y, v.z, 1);
            if (c.w <= 0) {  // behind the eye: the whole view may be covered
                bounds_ = {-1, -1, 1, 1};
                continue;
            }
            const float x = c.x / c.w, y = c.y / c.w;
            bounds_ = {std::min(bounds_.x, x), std::min(bounds_.y, y), std::max(bounds_.z, x),
                       std::max(bounds_.w, y)};
        }
        vertices_.clear();
        return;
    }
    glUseProgram(program_.id());
    glUniformMatrix4fv(matrix_u_, 1, GL_FALSE, glm::value_ptr(matrix_));
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, atlas_);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glUniform1i(texture_u_, 0);
    glUniform1i(atlas_u_, 1);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // Fresh storage for each run, so the driver need not wait for the last draw that read it.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(BatchVertex)),
                 vertices_.data(), GL_STREAM_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(BatchVertex));
    glEnableVertexAttribArray(kPosition);
    glEnableVertexAttribArray(kUV);
    glEnableVertexAttribArray(kColor);
    glVertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(BatchVertex, x)));
    glVertexAttribPointer(kUV, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(BatchVertex, u)));
    glVertexAttribPointer(kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(offsetof(BatchVertex, r)));
    glEnableVertexAttribArray(kStyle);
    glEnableVertexAttribArray(kOutline);
    glVertexAttribPointer(kStyle, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(BatchVertex, edge)));
    glVertexAttribPointer(kOutline, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(offsetof(BatchVertex, or_)));
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
    if (counter_ && counter_->on())
        for (size_t i = 0; i + 2 < vertices_.size(); i += 3) {
            const BatchVertex* v = &vertices_[i];
            counter_->Triangle(matrix_, {v[0].x, v[0].y, v[0].z}, {v[1].x, v[1].y, v[1].z},
                               {v[2].x, v[2].y, v[2].z});
        }
    glDisableVertexAttribArray(kColor);
    glDisableVertexAttribArray(kStyle);
    glDisableVertexAttribArray(kOutline);
    ++drawCalls_;
    vertices_.clear();
    texture_ = atlas_ = 0;
}

}  // namespace eq::desktop
