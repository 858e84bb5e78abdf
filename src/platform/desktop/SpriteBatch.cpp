#include "platform/desktop/SpriteBatch.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/type_ptr.hpp>

namespace eq::desktop {

namespace {

constexpr GLuint kPosition = 0, kUV = 1, kColor = 2, kStyle = 3, kOutline = 4;
constexpr size_t kMaxVertices = 6 * 4096;
// How many runs back a quad looks for one to join: enough for a screen of widgets, and a bound
// on the work a frame of many runs costs.
constexpr int kLookBack = 64;
constexpr size_t kMaxRuns = 1024;

// Whether two boxes (x0, y0, x1, y1) may share a pixel: boxes that only touch count too.
bool Overlap(const glm::vec4& a, const glm::vec4& b) {
    constexpr float kSlack = 1e-5f;
    return a.x < b.z + kSlack && b.x < a.z + kSlack && a.y < b.w + kSlack && b.y < a.w + kSlack;
}

glm::vec4 Union(const glm::vec4& a, const glm::vec4& b) {
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.z, b.z), std::max(a.w, b.w)};
}

// Pictures and text share one vertex program; the text's build defines TEXT for the style
// its fragments read (only text pays for interpolating it).
const char* kVertex = R"(
attribute vec3 aPosition;
attribute vec2 aUV;
attribute vec4 aColor;
uniform mat4 uMatrix;
varying vec2 vUV;
varying vec4 vColor;
#ifdef TEXT
attribute vec3 aStyle;
attribute vec4 aOutline;
varying vec3 vStyle;
varying vec4 vOutline;
#endif
void main() {
    vUV = aUV;
    vColor = vec4(aColor.rgb * aColor.a, aColor.a);
#ifdef TEXT
    vStyle = vec3(aStyle.x, max(aStyle.y, 0.001), aStyle.z);
    vOutline = vec4(aOutline.rgb * aOutline.a, aOutline.a);
#endif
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

// Distance-field text: the atlas holds distance to the glyph's edge (the style's edge value);
// the outline is a second edge further out, drawn in its own colour under the letter.
const char* kTextFragment = R"(
precision mediump float;
uniform sampler2D uTexture;
varying vec2 vUV;
varying vec4 vColor;
varying vec3 vStyle;
varying vec4 vOutline;
void main() {
    float d = texture2D(uTexture, vUV).a;
    float fill = smoothstep(vStyle.x - vStyle.y, vStyle.x + vStyle.y, d);
    float outer = vStyle.z > 0.0
        ? smoothstep(vStyle.x - vStyle.z - vStyle.y, vStyle.x - vStyle.z + vStyle.y, d)
        : 0.0;
    gl_FragColor = mix(vOutline * vColor.a * outer, vColor, fill);
}
)";

// Clamps first, since 1.2 would give 306 and wrap round to 50 in a byte; 0.5 gives 127.5, which
// rounds to 128.
std::uint8_t Byte(float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

std::uint16_t Short(float v) {
    return static_cast<std::uint16_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 65535.0f));
}

}  // namespace

bool SpriteBatch::Init(std::string& error) {
    vertices_.reserve(kMaxVertices);
    ordered_.reserve(kMaxVertices);
    runs_.reserve(kMaxRuns);
    pieces_.reserve(kMaxVertices / 3);
    return Rebuild(error);
}

void SpriteBatch::Forget() {
    picture_.Abandon();
    text_.Abandon();
    vbo_ = 0;
    vertices_.clear();
    runs_.clear();
    pieces_.clear();
}

bool SpriteBatch::Rebuild(std::string& error) {
    const std::initializer_list<std::pair<GLuint, const char*>> attributes = {
        {kPosition, "aPosition"}, {kUV, "aUV"}, {kColor, "aColor"}};
    picture_ = GlProgram::Build(kVertex, kPictureFragment, attributes, error);
    if (!picture_) return false;
    const std::string textVertex = std::string("#define TEXT\n") + kVertex;
    text_ = GlProgram::Build(textVertex.c_str(), kTextFragment,
                             {{kPosition, "aPosition"},
                              {kUV, "aUV"},
                              {kColor, "aColor"},
                              {kStyle, "aStyle"},
                              {kOutline, "aOutline"}},
                             error);
    if (!text_) return false;
    pictureMatrix_ = picture_.Uniform("uMatrix");
    pictureTexture_ = picture_.Uniform("uTexture");
    textMatrix_ = text_.Uniform("uMatrix");
    textTexture_ = text_.Uniform("uTexture");
    glGenBuffers(1, &vbo_);
    return true;
}

SpriteBatch::~SpriteBatch() {
    if (vbo_) glDeleteBuffers(1, &vbo_);
}

void SpriteBatch::Begin(const glm::mat4& matrix) {
    Flush();
    matrix_ = matrix;
    affine_ = matrix[0][3] == 0 && matrix[1][3] == 0 && matrix[2][3] == 0 && matrix[3][3] == 1;
}

glm::vec4 SpriteBatch::BoxOf(const BatchVertex* vertices, size_t count) const {
    glm::vec4 box{1e30f, 1e30f, -1e30f, -1e30f};
    const glm::mat4& m = matrix_;
    for (size_t i = 0; i < count; ++i) {
        const BatchVertex& v = vertices[i];
        float x = m[0][0] * v.x + m[1][0] * v.y + m[2][0] * v.z + m[3][0];
        float y = m[0][1] * v.x + m[1][1] * v.y + m[2][1] * v.z + m[3][1];
        if (!affine_) {
            const float w = m[0][3] * v.x + m[1][3] * v.y + m[2][3] * v.z + m[3][3];
            if (w <= 0) return {-1e30f, -1e30f, 1e30f, 1e30f};  // behind the eye: anywhere
            x /= w;
            y /= w;
        }
        box = {std::min(box.x, x), std::min(box.y, y), std::max(box.z, x), std::max(box.w, y)};
    }
    return box;
}

void SpriteBatch::Place(Mode mode, GLuint texture, const BatchVertex* vertices, size_t count) {
    if (count == 0) return;
    if (vertices_.size() + count > kMaxVertices || runs_.size() >= kMaxRuns ||
        pieces_.size() >= pieces_.capacity())
        Flush();
    const glm::vec4 box = BoxOf(vertices, count);
    const int last = static_cast<int>(runs_.size()) - 1;
    int target = -1;
    if (record_) {
        // A recorded pass is fingerprinted run by run as submitted: nothing moves there.
        const Run* run = last >= 0 ? &runs_[static_cast<size_t>(last)] : nullptr;
        if (run && run->mode == mode && run->texture == texture) target = last;
    } else {
        // Back through the runs while none of them may cover these pixels: the earliest
        // matching run reached takes them.
        for (int r = last; r >= 0 && r > last - kLookBack; --r) {
            const Run& run = runs_[static_cast<size_t>(r)];
            if (run.mode == mode && run.texture == texture) target = r;
            if (!Overlap(run.box, box)) continue;
            bool covered = false;
            for (int p = run.firstPiece; p >= 0 && !covered;
                 p = pieces_[static_cast<size_t>(p)].next)
                covered = Overlap(pieces_[static_cast<size_t>(p)].box, box);
            if (covered) break;
        }
    }
    if (target < 0) {
        Run run{mode, texture, box, -1, -1, 0};
        runs_.push_back(run);
        target = static_cast<int>(runs_.size()) - 1;
    }
    Run& run = runs_[static_cast<size_t>(target)];
    const int newest = static_cast<int>(pieces_.size()) - 1;
    if (run.lastPiece >= 0 && run.lastPiece == newest) {
        // Straight after its own run's last piece: the same piece grows.
        Piece& piece = pieces_[static_cast<size_t>(newest)];
        piece.count += count;
        piece.box = Union(piece.box, box);
    } else {
        pieces_.push_back({vertices_.size(), count, box, -1});
        const int id = static_cast<int>(pieces_.size()) - 1;
        if (run.lastPiece >= 0)
            pieces_[static_cast<size_t>(run.lastPiece)].next = id;
        else
            run.firstPiece = id;
        run.lastPiece = id;
    }
    run.box = run.vertexCount == 0 ? box : Union(run.box, box);
    run.vertexCount += count;
    vertices_.insert(vertices_.end(), vertices, vertices + count);
}

BatchVertex SpriteBatch::Vertex(const glm::vec3& p, const glm::vec2& uv, const Color& c) {
    return {p.x, p.y, p.z, uv.x, uv.y, Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)};
}

void SpriteBatch::Quad(GLuint texture, const glm::vec3 p[4], const glm::vec2 uv[4],
                       const Color& color) {
    BatchVertex v[6];
    int k = 0;
    for (int i : {0, 1, 2, 0, 2, 3}) v[k++] = Vertex(p[i], uv[i], color);
    Place(Mode::Picture, texture, v, 6);
}

void SpriteBatch::TextQuad(GLuint atlas, const TextStyle& style, const glm::vec3 p[4],
                           const glm::vec2 uv[4], const Color& color) {
    BatchVertex v[6];
    int k = 0;
    for (int i : {0, 1, 2, 0, 2, 3}) {
        BatchVertex& e = v[k++];
        e = Vertex(p[i], uv[i], color);
        e.edge = Short(style.edge);
        e.softness = Short(style.softness);
        e.outlineWidth = Short(style.outlineWidth);
        e.or_ = Byte(style.outline.r);
        e.og = Byte(style.outline.g);
        e.ob = Byte(style.outline.b);
        e.oa = Byte(style.outline.a);
    }
    Place(Mode::Text, atlas, v, 6);
}

void SpriteBatch::Triangles(GLuint texture, const BatchVertex* vertices, size_t count) {
    count -= count % 3;
    for (size_t i = 0; i < count; i += kMaxVertices)
        Place(Mode::Picture, texture, vertices + i, std::min(kMaxVertices, count - i));
}

void SpriteBatch::Flush() {
    if (vertices_.empty()) {
        runs_.clear();
        pieces_.clear();
        return;
    }
    ordered_.clear();
    for (const Run& run : runs_)
        for (int p = run.firstPiece; p >= 0; p = pieces_[static_cast<size_t>(p)].next) {
            const Piece& piece = pieces_[static_cast<size_t>(p)];
            const auto from = vertices_.begin() + static_cast<std::ptrdiff_t>(piece.first);
            ordered_.insert(ordered_.end(), from, from + static_cast<std::ptrdiff_t>(piece.count));
        }
    if (record_) {
        size_t at = 0;
        for (const Run& run : runs_) {
            RecordRun(run, ordered_.data() + at);
            at += run.vertexCount;
        }
    } else {
        glBindBuffer(GL_ARRAY_BUFFER, vbo_);
        // Fresh storage for each pass, so the driver need not wait for the last draw that read
        // it.
        glBufferData(GL_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(ordered_.size() * sizeof(BatchVertex)),
                     ordered_.data(), GL_STREAM_DRAW);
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
        glVertexAttribPointer(kStyle, 3, GL_UNSIGNED_SHORT, GL_TRUE, stride,
                              reinterpret_cast<const void*>(offsetof(BatchVertex, edge)));
        glVertexAttribPointer(kOutline, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                              reinterpret_cast<const void*>(offsetof(BatchVertex, or_)));
        size_t at = 0;
        for (const Run& run : runs_) {
            DrawRun(run, at);
            at += run.vertexCount;
        }
        glDisableVertexAttribArray(kColor);
        glDisableVertexAttribArray(kStyle);
        glDisableVertexAttribArray(kOutline);
    }
    vertices_.clear();
    runs_.clear();
    pieces_.clear();
}

void SpriteBatch::RecordRun(const Run& run, const BatchVertex* vertices) {
    const bool text = run.mode == Mode::Text;
    record_->Add(matrix_);
    record_->Add(run.texture);
    record_->Add(text);
    record_->Add(vertices, run.vertexCount * sizeof(BatchVertex));
    for (size_t i = 0; i < run.vertexCount; ++i) {
        const BatchVertex& v = vertices[i];
        const glm::vec4 c = matrix_ * glm::vec4(v.x, v.y, v.z, 1);
        if (c.w <= 0) {  // behind the eye: the whole view may be covered
            bounds_ = {-1, -1, 1, 1};
            continue;
        }
        const float x = c.x / c.w, y = c.y / c.w;
        bounds_ = {std::min(bounds_.x, x), std::min(bounds_.y, y), std::max(bounds_.z, x),
                   std::max(bounds_.w, y)};
    }
}

void SpriteBatch::DrawRun(const Run& run, size_t first) {
    const bool text = run.mode == Mode::Text;
    glUseProgram(text ? text_.id() : picture_.id());
    glUniformMatrix4fv(text ? textMatrix_ : pictureMatrix_, 1, GL_FALSE, glm::value_ptr(matrix_));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, run.texture);
    glUniform1i(text ? textTexture_ : pictureTexture_, 0);
    // The style attributes feed only the text program.
    if (text) {
        glEnableVertexAttribArray(kStyle);
        glEnableVertexAttribArray(kOutline);
    } else {
        glDisableVertexAttribArray(kStyle);
        glDisableVertexAttribArray(kOutline);
    }
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(first), static_cast<GLsizei>(run.vertexCount));
    if (counter_ && counter_->on())
        for (size_t i = 0; i + 2 < run.vertexCount; i += 3) {
            const BatchVertex* v = &ordered_[first + i];
            counter_->Triangle(matrix_, {v[0].x, v[0].y, v[0].z}, {v[1].x, v[1].y, v[1].z},
                               {v[2].x, v[2].y, v[2].z});
        }
    ++drawCalls_;
}

}  // namespace eq::desktop
