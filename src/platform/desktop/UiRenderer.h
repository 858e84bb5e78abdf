// UiRenderer — draws every screen canvas over the scene: images (simple, sliced, filled by a
// bar or a sweep), text in DejaVu Sans through a distance-field atlas, and sprites placed on a
// canvas, with alpha groups and the pressed look of buttons.
//
// The order is the user interface's one walk (UiWalk): canvases by sorting order, then depth
// first in child order, so later siblings are on top and what is seen on top is what takes the
// touch. A CanvasGroup's alpha multiplies everything below it; a pressed Button tints its own
// image and its subtree is drawn shrunk about the middle of its rect.
#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "platform/Rect.h"
#include "platform/desktop/FontAtlas.h"
#include "platform/desktop/GpuResource.h"
#include "platform/desktop/SpriteBatch.h"
#include "platform/desktop/TextureCache.h"

namespace eq {
class World;
class Image;
class Text;
class SpriteRenderer;
}  // namespace eq

namespace eq::desktop {

class UiRenderer : public GpuResource {
public:
    // Loads the font; false with a reason when it cannot be read.
    bool Init(std::string& error);
    ~UiRenderer() override;
    // The atlas texture: the glyphs baked so far stay in the font's pixels and are uploaded
    // whole when text is next drawn.
    void Forget() override;
    bool Rebuild(std::string&) override { return true; }

    // Draws the World's canvases into a width x height pixel target: the nodes of the walk
    // from index first up to (not including) end, counted as the walk visits them.
    // With prints, nothing is drawn: each node of the range is recorded into one entry (the
    // batch's recording is used and left off).
    void Draw(World& world, SpriteBatch& batch, TextureCache& textures, int width, int height,
              int first = 0, int end = kAll, std::vector<PartPrint>* prints = nullptr);
    static constexpr int kAll = 1 << 30;

    // The index of the last node of the walk that covers the whole width x height target with
    // a plain colour (a pop-up's dimmer, an advert's dark layer): everything drawn before it,
    // and it, lies behind the rest. -1 when there is none.
    int FindCover(World& world, int width, int height) const;

    // Labels and images drawn in the last frame (tests, benchmark).
    int textsDrawn() const { return textsDrawn_; }
    int imagesDrawn() const { return imagesDrawn_; }

private:
    void DrawImage(const Image& image, const Rect& rect, const glm::mat4& m, const Color& color);
    void DrawText(const Text& text, const Rect* rect, const glm::mat4& m, float alpha);
    void DrawCanvasSprite(const SpriteRenderer& sprite, const glm::mat4& m, float alpha);
    void DrawRadial(const Image& image, const Rect& r, const glm::mat4& m,
                    const TextureCache::Texture& texture, const Color& color);
    void QuadIn(const glm::mat4& m, const TextureCache::Texture& texture, float x0, float y0,
                float x1, float y1, float u0, float v0, float u1, float v1, const Color& color);
    void SyncAtlas();

    World* world_ = nullptr;
    SpriteBatch* batch_ = nullptr;
    TextureCache* textures_ = nullptr;
    std::unique_ptr<FontAtlas> font_;
    GLuint atlasTexture_ = 0;
    int atlasWidth_ = 0, atlasHeight_ = 0;
    static constexpr size_t kGlyphRoom = 1024;
    std::vector<GlyphQuad> glyphs_;
    std::vector<BatchVertex> fan_;
    std::vector<float> angles_;
    int textsDrawn_ = 0, imagesDrawn_ = 0;
};

}  // namespace eq::desktop
