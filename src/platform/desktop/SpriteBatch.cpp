#include "platform/desktop/SpriteBatch.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/type_ptr.hpp>

namespace eq::desktop {

namespace {

constexpr GLuint kPosition = 0, kUV = 1, kColor = 2;
constexpr size_t kMaxVertices = 6 * 4096;

const char* kVertex = R"(
attribute vec3 aPosition;
attribute vec2 aUV;
attribute vec4 aColor;
uniform mat4 uMatrix;
varying vec2 vUV;
varying vec4 vColor;
void main() {
    vUV = aUV;
    vColor = vec4(aColor.rgb * aColor.a, aColor.a);
    gl_Position = uMatrix * vec4(aPosition, 1.0);
}
)";

const char* kPictureFragment = R"(
precision mediump float;
uniform sampler2D uTexture;
varying vec2 vUV;
varying vec4 vColor;
void main() {
    gl_FragColor = texture2D(uTexture, vUV) * vColor;
}
)";

// Distance-field text: the atlas holds distance to the glyph's edge (edge value uEdge); the
// outline is a second edge further out, drawn in its own colour under the letter.
const char* kTextFragment = R"(
precision mediump float;
uniform sampler2D uTexture;
uniform float uEdge;
uniform float uSoftness;
uniform vec4 uOutline;
uniform float uOutlineWidth;
varying vec2 vUV;
varying vec4 vColor;
void main() {
    float d = texture2D(uTexture, vUV).a;
    float fill = smoothstep(uEdge - uSoftness, uEdge + uSoftness, d);
    float outer = uOutlineWidth > 0.0
        ? smoothstep(uEdge - uOutlineWidth - uSoftness, uEdge - uOutlineWidth + uSoftness, d)
        : 0.0;
    vec4 outline = vec4(uOutline.rgb * uOutline.a, uOutline.a) * vColor.a;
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
    picture_.Abandon();
    text_.Abandon();
    vbo_ = 0;
    vertices_.clear();
    texture_ = 0;
}

bool SpriteBatch::Rebuild(std::string& error) {
    const std::initializer_list<std::pair<GLuint, const char*>> attributes = {
        {kPosition, "aPosition"}, {kUV, "aUV"}, {kColor, "aColor"}};
    picture_ = GlProgram::Build(kVertex, kPictureFragment, attributes, error);
    if (!picture_) return false;
    text_ = GlProgram::Build(kVertex, kTextFragment, attributes, error);
    if (!text_) return false;
    pictureMatrix_ = picture_.Uniform("uMatrix");
    pictureTexture_ = picture_.Uniform("uTexture");
    textMatrix_ = text_.Uniform("uMatrix");
    textTexture_ = text_.Uniform("uTexture");
    textEdge_ = text_.Uniform("uEdge");
    textSoftness_ = text_.Uniform("uSoftness");
    textOutline_ = text_.Uniform("uOutline");
    textOutlineWidth_ = text_.Uniform("uOutlineWidth");
    glGenBuffers(1, &vbo_);
    return true;
}

SpriteBatch::~SpriteBatch() {
    if (vbo_) glDeleteBuffers(1, &vbo_);
}

void SpriteBatch::Begin(const glm::mat4& matrix) {
    Flush();
    matrix_ = matrix;
    texture_ = 0;
}

void SpriteBatch::Use(Mode mode, GLuint texture, const TextStyle* style) {
    const bool sameStyle =
        !style || (style->edge == style_.edge && style->softness == style_.softness &&
                   style->outline == style_.outline && style->outlineWidth == style_.outlineWidth);
    if (mode != mode_ || texture != texture_ || !sameStyle) Flush();
    mode_ = mode;
    texture_ = texture;
    if (style) style_ = *style;
}

BatchVertex SpriteBatch::Vertex(const glm::vec3& p, const glm::vec2& uv, const Color& c) {
    return {p.x, p.y, p.z, uv.x, uv.y, Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)};
}

void SpriteBatch::Push(const glm::vec3& p, const glm::vec2& uv, const Color& c) {
    vertices_.push_back(Vertex(p, uv, c));
}

void SpriteBatch::Quad(GLuint texture, const glm::vec3 p[4], const glm::vec2 uv[4],
                       const Color& color) {
    Use(Mode::Picture, texture, nullptr);
    if (vertices_.size() + 6 > kMaxVertices) Flush();
    for (int i : {0, 1, 2, 0, 2, 3}) Push(p[i], uv[i], color);
}

void SpriteBatch::TextQuad(GLuint atlas, const TextStyle& style, const glm::vec3 p[4],
                           const glm::vec2 uv[4], const Color& color) {
    Use(Mode::Text, atlas, &style);
    if (vertices_.size() + 6 > kMaxVertices) Flush();
    for (int i : {0, 1, 2, 0, 2, 3}) Push(p[i], uv[i], color);
}

void SpriteBatch::Triangles(GLuint texture, const BatchVertex* vertices, size_t count) {
    Use(Mode::Picture, texture, nullptr);
    count -= count % 3;
    for (size_t i = 0; i < count; i += 3) {
        if (vertices_.size() + 3 > kMaxVertices) Flush();
        vertices_.insert(vertices_.end(), vertices + i, vertices + i + 3);
    }
}

void SpriteBatch::Flush() {
    if (vertices_.empty()) return;
    const bool text = mode_ == Mode::Text;
    if (record_) {
        record_->Add(matrix_);
        record_->Add(texture_);
        record_->Add(text);
        if (text) record_->Add(style_);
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
    glUseProgram(text ? text_.id() : picture_.id());
    glUniformMatrix4fv(text ? textMatrix_ : pictureMatrix_, 1, GL_FALSE, glm::value_ptr(matrix_));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture_);
    if (text) {
        glUniform1i(textTexture_, 0);
        glUniform1f(textEdge_, style_.edge);
        glUniform1f(textSoftness_, std::max(style_.softness, 1e-3f));
        glUniform4f(textOutline_, style_.outline.r, style_.outline.g, style_.outline.b,
                    style_.outline.a);
        glUniform1f(textOutlineWidth_, style_.outlineWidth);
    } else {
        glUniform1i(pictureTexture_, 0);
    }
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
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
    if (counter_ && counter_->on())
        for (size_t i = 0; i + 2 < vertices_.size(); i += 3) {
            const BatchVertex* v = &vertices_[i];
            counter_->Triangle(matrix_, {v[0].x, v[0].y, v[0].z}, {v[1].x, v[1].y, v[1].z},
                               {v[2].x, v[2].y, v[2].z});
        }
    glDisableVertexAttribArray(kColor);
    ++drawCalls_;
    vertices_.clear();
}

}  // namespace eq::desktop
