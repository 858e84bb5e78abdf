#include "platform/desktop/UiRenderer.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/SpriteRenderer.h"
#include "platform/Text.h"
#include "platform/UiWalk.h"
#include "platform/World.h"

namespace eq::desktop {

namespace {

constexpr float kPi = 3.14159265358979f;

// The extra alpha touches only the alpha channel, since colours stay straight until the shader:
// alphas 0.8 and 0.5 in a group at 0.5 give 0.2.
Color Times(const Color& a, const Color& b, float alpha) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a * alpha};
}

// The corners of a local rectangle through m, counter-clockwise from the bottom left.
void Corners(const glm::mat4& m, float x0, float y0, float x1, float y1, glm::vec3 p[4]) {
    p[0] = glm::vec3(m * glm::vec4(x0, y0, 0, 1));
    p[1] = glm::vec3(m * glm::vec4(x1, y0, 0, 1));
    p[2] = glm::vec3(m * glm::vec4(x1, y1, 0, 1));
    p[3] = glm::vec3(m * glm::vec4(x0, y1, 0, 1));
}

// Pixels per canvas unit along the matrix's x axis.
float ScaleOf(const glm::mat4& m) {
    // The length of the first column ignores rotation: a quarter turn at scale 2 has the column
    // (0, 2) and still gives 2. Text uses this one value for both axes.
    return glm::length(glm::vec2(m[0]));
}

}  // namespace

bool UiRenderer::Init(std::string& error) {
#ifdef EQ_FONT_ATLAS_FILE
    font_ = FontAtlas::Load(EQ_FONT_FILE, &error, EQ_FONT_ATLAS_FILE);
#else
    font_ = FontAtlas::Load(EQ_FONT_FILE, &error);
#endif
    if (!font_) {
        error = "the user-interface font: " + error;
        return false;
    }
    glyphs_.reserve(kGlyphRoom);  // the quads of the longest text, laid out without the heap
    return true;
}

UiRenderer::~UiRenderer() {
    if (atlasTexture_) glDeleteTextures(1, &atlasTexture_);
}

void UiRenderer::Forget() {
    atlasTexture_ = 0;
    atlasWidth_ = atlasHeight_ = 0;
}

void UiRenderer::SyncAtlas() {
    const AtlasRect dirty = font_->TakeDirty();
    // Without a texture the upload goes ahead even when nothing is marked as changed, so the first
    // text has an atlas to draw from.
    if (dirty.empty() && atlasTexture_) return;
    const AtlasImage atlas = font_->atlas();
    // A partial update cannot change a texture's size, so a resized atlas is uploaded whole under
    // the same id.
    if (!atlasTexture_ || atlas.width != atlasWidth_ || atlas.height != atlasHeight_) {
        atlasTexture_ =
            TextureCache::UploadAlpha(atlasTexture_, atlas.width, atlas.height, atlas.pixels);
        atlasWidth_ = atlas.width;
        atlasHeight_ = atlas.height;
        return;
    }
    // Only the rows that changed: rows are whole atlas widths, so the rectangle's rows are
    // contiguous in memory.
    glBindTexture(GL_TEXTURE_2D, atlasTexture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // ES 2.0 has no row length setting for uploads, so full rows are sent from x = 0. With a width
    // of 512 and dirty.y of 40, reading starts at byte 20480.
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, dirty.y, atlas.width, dirty.height, GL_ALPHA,
                    GL_UNSIGNED_BYTE, atlas.pixels + static_cast<size_t>(dirty.y) * atlas.width);
}

int UiRenderer::FindCover(World& world, int width, int height) const {
    int index = 0, cover = -1;
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    UiWalk::ForEach(world, [&](const UiNode& n) {
        const int i = index++;
        if (n.alpha <= 0.002f) return false;  // as Draw skips it
        const Image* image = n.image;
        if (!image || !image->sprite.empty() || image->type != Image::Type::Simple ||
            image->color.a * n.alpha <= 0.002f || n.rect.width <= 0 || n.rect.height <= 0)
            return true;
        // Straight (no turn), and its corners beyond the target's.
        const glm::mat4& m = n.draw;
        if (m[0][1] != 0 || m[1][0] != 0) return true;
        const glm::vec4 a = m * glm::vec4(n.rect.x, n.rect.y, 0, 1);
        const glm::vec4 b = m * glm::vec4(n.rect.x + n.rect.width, n.rect.y + n.rect.height, 0, 1);
        if (std::min(a.x, b.x) <= 0 && std::min(a.y, b.y) <= 0 && std::max(a.x, b.x) >= w &&
            std::max(a.y, b.y) >= h)
            cover = i;
        return true;
    });
    return cover;
}

void UiRenderer::Draw(World& world, SpriteBatch& batch, TextureCache& textures, int width,
                      int height, int first, int end, std::vector<PartPrint>* prints) {
    world_ = &world;
    batch_ = &batch;
    textures_ = &textures;
    textsDrawn_ = imagesDrawn_ = 0;
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Straight down the z axis; depth is ignored (a label placed from a world point carries
    // that point's depth as its z), so the range is wide enough for any of it.
    batch.Begin(
        glm::ortho(0.0f, static_cast<float>(width), 0.0f, static_cast<float>(height), -1e6f, 1e6f));
    int index = 0;
    UiWalk::ForEach(world, [&](const UiNode& n) {
        const int i = index++;
        if (i >= end) return false;
        // An invisible group hides its whole subtree.
        if (n.alpha <= 0.002f) {
            if (prints && i >= first) prints->emplace_back();
            return false;
        }
        if (i < first) return true;
        Fingerprint print;
        if (prints) {
            batch.Record(&print);
            batch.ResetBounds();
        }
        if (const auto* sprite = n.gameObject->GetComponent<SpriteRenderer>();
            sprite && sprite->enabled())
            DrawCanvasSprite(*sprite, n.draw, n.alpha);
        if (n.image) {
            // The button's state colour is the renderer's own; the image keeps its colour.
            const Color tint = n.button ? n.button->tint() : Color::white();
            DrawImage(*n.image, n.rect, n.draw, Times(n.image->color, tint, n.alpha));
        }
        if (n.text) DrawText(*n.text, n.rectTransform ? &n.rect : nullptr, n.draw, n.alpha);
        if (prints) {
            batch.Record(nullptr);
            prints->push_back({print.value(), batch.bounds()});
        }
        return true;
    });
    batch.End();
}

void UiRenderer::QuadIn(const glm::mat4& m, const TextureCache::Texture& texture, float x0,
                        float y0, float x1, float y1, float u0, float v0, float u1, float v1,
                        const Color& color) {
    // v counts from the picture's top row; the texture may hold it in a slot of a page.
    glm::vec3 p[4];
    Corners(m, x0, y0, x1, y1, p);
    const glm::vec2 uv[4] = {texture.At(u0, v1), texture.At(u1, v1), texture.At(u1, v0),
                             texture.At(u0, v0)};
    batch_->Quad(texture.id, p, uv, color);
}

void UiRenderer::DrawImage(const Image& image, const Rect& rect, const glm::mat4& m,
                           const Color& color) {
    if (rect.width <= 0 || rect.height <= 0) return;
    if (color.a <= 0.002f) return;
    const TextureCache::Texture& tex = textures_->Get(world_->resources(), image.sprite);
    ++imagesDrawn_;
    const float x0 = rect.x, y0 = rect.y, x1 = rect.x + rect.width, y1 = rect.y + rect.height;
    switch (image.type) {
        case Image::Type::Simple: {
            const Rect r = image.DrawRect(rect, tex.width, tex.height);
            QuadIn(m, tex, r.x, r.y, r.x + r.width, r.y + r.height, 0, 0, 1, 1, color);
            break;
        }
        case Image::Type::Sliced: {
            const Picture* pic = tex.picture;
            float bl = pic ? static_cast<float>(pic->border[0]) : 0;
            float bb = pic ? static_cast<float>(pic->border[1]) : 0;
            float br = pic ? static_cast<float>(pic->border[2]) : 0;
            float bt = pic ? static_cast<float>(pic->border[3]) : 0;
            // Borders wider than the rect shrink together, so the corners never overlap.
            const float sx = bl + br > rect.width ? rect.width / (bl + br) : 1.0f;
            const float sy = bb + bt > rect.height ? rect.height / (bb + bt) : 1.0f;
            const float xs[4] = {x0, x0 + bl * sx, x1 - br * sx, x1};
            const float ys[4] = {y0, y0 + bb * sy, y1 - bt * sy, y1};
            const float tw = static_cast<float>(tex.width), th = static_cast<float>(tex.height);
            const float us[4] = {0, bl / tw, 1 - br / tw, 1};
            const float vs[4] = {1, 1 - bb / th, bt / th, 0};  // from the bottom up
            for (int j = 0; j < 3; ++j)
                for (int i = 0; i < 3; ++i) {
                    if (xs[i + 1] - xs[i] <= 0 || ys[j + 1] - ys[j] <= 0) continue;
                    QuadIn(m, tex, xs[i], ys[j], xs[i + 1], ys[j + 1], us[i], vs[j + 1],
                           us[i + 1], vs[j], color);
                }
            break;
        }
        case Image::Type::Filled: {
            const float f = std::clamp(image.fillAmount, 0.0f, 1.0f);
            if (f <= 0) break;
            if (image.fillMethod == Image::FillMethod::Horizontal) {
                if (image.fillOrigin == 1)
                    QuadIn(m, tex, x1 - rect.width * f, y0, x1, y1, 1 - f, 0, 1, 1, color);
                else
                    QuadIn(m, tex, x0, y0, x0 + rect.width * f, y1, 0, 0, f, 1, color);
            } else if (image.fillMethod == Image::FillMethod::Vertical) {
                if (image.fillOrigin == 1)
                    QuadIn(m, tex, x0, y1 - rect.height * f, x1, y1, 0, 0, 1, f, color);
                else
                    QuadIn(m, tex, x0, y0, x1, y0 + rect.height * f, 0, 1 - f, 1, 1, color);
            } else {
                DrawRadial(image, rect, m, tex, color);
            }
            break;
        }
    }
}

void UiRenderer::DrawRadial(const Image& image, const Rect& r, const glm::mat4& m,
                            const TextureCache::Texture& texture, const Color& color) {
    // A fan from the middle: the sweep's edge follows the rect's border, with the corners the
    // sweep passes taken as points of their own so the edges stay straight.
    //
    //    +-----.-----+     origin 2 (top), clockwise, fillAmount 0.3
    //    |     |   / |
    //    |     c  /  |
    //    |        \  |  <- the sweep ends where its ray leaves the rect
    //    +-----------+
    const float f = std::clamp(image.fillAmount, 0.0f, 1.0f);
    const Vector2 c = r.center();
    const float hw = r.width * 0.5f, hh = r.height * 0.5f;
    // Angles counter-clockwise from +x; origin 0 is the bottom.
    const float starts[4] = {-kPi / 2, 0, kPi / 2, kPi};
    const float start = starts[std::clamp(image.fillOrigin, 0, 3)];
    const float dir = image.fillClockwise ? -1.0f : 1.0f;
    const float sweep = f * 2 * kPi;
    angles_.clear();
    const int steps = std::max(2, static_cast<int>(std::ceil(f * 32)));
    for (int i = 0; i <= steps; ++i) angles_.push_back(sweep * static_cast<float>(i) / steps);
    for (int k = 0; k < 4; ++k) {
        // Corner k's angle measured along the sweep from its start.
        const float cx = (k == 0 || k == 3) ? hw : -hw, cy = (k < 2) ? hh : -hh;
        float a = (std::atan2(cy, cx) - start) * dir;
        a = std::fmod(a + 4 * kPi, 2 * kPi);
        if (a > 0 && a < sweep) angles_.push_back(a);
    }
    std::sort(angles_.begin(), angles_.end());
    auto point = [&](float along) {
        const float a = start + dir * along;
        const float dx = std::cos(a), dy = std::sin(a);
        const float tx = std::fabs(dx) > 1e-6f ? hw / std::fabs(dx) : 1e9f;
        const float ty = std::fabs(dy) > 1e-6f ? hh / std::fabs(dy) : 1e9f;
        const float t = std::min(tx, ty);
        return Vector2(c.x + dx * t, c.y + dy * t);
    };
    auto vertex = [&](Vector2 p) {
        const glm::vec4 w = m * glm::vec4(p, 0, 1);
        const float u = r.width > 0 ? (p.x - r.x) / r.width : 0;
        const float v = r.height > 0 ? 1 - (p.y - r.y) / r.height : 0;
        return SpriteBatch::Vertex({w.x, w.y, 0}, texture.At(u, v), color);
    };
    fan_.clear();
    const BatchVertex centre = vertex(c);
    for (size_t i = 0; i + 1 < angles_.size(); ++i) {
        fan_.push_back(centre);
        fan_.push_back(vertex(point(angles_[i])));
        fan_.push_back(vertex(point(angles_[i + 1])));
    }
    batch_->Triangles(texture.id, fan_.data(), fan_.size());
}

void UiRenderer::DrawText(const Text& text, const Rect* rect, const glm::mat4& m, float alpha) {
    if (text.text.empty()) return;
    const Color color = Times(text.color, Color::white(), alpha);
    if (color.a <= 0.002f) return;
    const float scale = ScaleOf(m);
    if (scale <= 0) return;
    // Layout works at the real screen size: a font size of 24 at scale 2 is laid out at 48 pixels.
    const float pixelSize = text.fontSize * scale;
    // The origin: the object's own, or the side of its rect the text is aligned to.
    Vector2 origin(0, 0);
    float maxWidth = 0;
    if (rect) {
        const Rect& r = *rect;
        origin.y = r.center().y;
        origin.x = text.alignment == Text::Alignment::Left    ? r.x
                   : text.alignment == Text::Alignment::Right ? r.x + r.width
                                                              : r.center().x;
        // The limit is in pixels like the layout, and stays 0 when the text does not wrap.
        if (text.wrap) maxWidth = r.width * scale;
    }
    font_->Layout(text.text, pixelSize, text.alignment, maxWidth, glyphs_);
    // Has to follow Layout, which works on the same font, so that changes it makes to the atlas
    // are uploaded before the quads sample them.
    SyncAtlas();
    ++textsDrawn_;
    const SdfParams& sdf = FontAtlas::kSdf;
    SpriteBatch::TextStyle style;
    style.edge = sdf.onEdge;
    // The shader's ramp reaches this far to both sides of the edge, so half of PixelWidth gives a
    // ramp one PixelWidth wide.
    style.softness = sdf.PixelWidth(pixelSize) * 0.5f;
    if (text.outlineWidth > 0 && text.outlineColor.a > 0) {
        style.outline = text.outlineColor;
        // Stored as a distance below the glyph's edge, which the shader subtracts again: an edge
        // of 0.5 and an outline edge of 0.3 give 0.2.
        style.outlineWidth = sdf.onEdge - sdf.OutlineEdge(pixelSize, text.outlineWidth * scale);
    }
    // The matrix will apply the scale again, so glyph offsets are divided by it: 48 pixels at
    // scale 2 become 24 units.
    const float inv = 1.0f / scale;  // glyph pixels back to canvas units
    for (const GlyphQuad& g : glyphs_) {
        const float x0 = origin.x + g.x0 * inv, x1 = origin.x + g.x1 * inv;
        const float y0 = origin.y + g.y0 * inv, y1 = origin.y + g.y1 * inv;
        glm::vec3 p[4];
        Corners(m, x0, y0, x1, y1, p);
        const glm::vec2 uv[4] = {{g.u0, g.v1}, {g.u1, g.v1}, {g.u1, g.v0}, {g.u0, g.v0}};
        batch_->TextQuad(atlasTexture_, style, p, uv, color);
    }
}

void UiRenderer::DrawCanvasSprite(const SpriteRenderer& sprite, const glm::mat4& m, float alpha) {
    const TextureCache::Texture& tex = textures_->Get(world_->resources(), sprite.sprite);
    const float hx = sprite.size.x * 0.5f, hy = sprite.size.y * 0.5f;
    QuadIn(m, tex, -hx, -hy, hx, hy, 0, 0, 1, 1, Times(sprite.color, Color::white(), alpha));
}

}  // namespace eq::desktop
