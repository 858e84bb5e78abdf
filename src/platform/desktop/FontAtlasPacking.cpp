// FontAtlas: glyphs into the atlas — each baked once as a distance field and packed on shelves,
// the atlas doubling when full, the changed pixels kept for the renderer's upload.
#include <stb/stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <utility>

#include "platform/Log.h"
#include "platform/desktop/FontAtlas.h"

namespace eq::desktop {

namespace {

AtlasRect Union(const AtlasRect& a, const AtlasRect& b) {
    if (a.empty()) return b;
    if (b.empty()) return a;
    const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const int x1 = std::max(a.x + a.width, b.x + b.width);
    const int y1 = std::max(a.y + a.height, b.y + b.height);
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

// Renders a glyph's distance field into a free spot of the atlas, growing the atlas if need be.
void FontAtlas::Bake(int glyph) {
    Glyph& g = glyphs_[glyph];
    if (g.baked) return;
    g.baked = true;
    int w = 0, h = 0, xoff = 0, yoff = 0;
    unsigned char* field =
        stbtt_GetGlyphSDF(font_.get(), unitScale_ * kSdf.baseSize, glyph, kSdf.padding,
                          static_cast<unsigned char>(std::lround(kSdf.onEdge * 255.0f)),
                          kSdf.distanceScale * 255.0f, &w, &h, &xoff, &yoff);
    if (!field) return;  // no ink (a space)
    int x = 0, y = 0;
    if (!Place(w, h, x, y) && !(Grow() && Place(w, h, x, y))) {
        stbtt_FreeSDF(field, nullptr);
        if (!warnedFull_) {
            warnedFull_ = true;
            Log::Warning("FontAtlas: the atlas is full at " + std::to_string(width_) + " x " +
                         std::to_string(height_) +
                         " pixels; new characters draw as the missing-glyph box");
        }
        const Glyph& box = glyphs_[0];
        g.x = box.x, g.y = box.y, g.width = box.width, g.height = box.height;
        g.xoff = box.xoff, g.yoff = box.yoff;
        return;
    }
    for (int row = 0; row < h; ++row)
        std::memcpy(&pixels_[static_cast<std::size_t>(y + row) * width_ + x],
                    field + static_cast<std::size_t>(row) * w, static_cast<std::size_t>(w));
    stbtt_FreeSDF(field, nullptr);
    g.x = x, g.y = y, g.width = w, g.height = h, g.xoff = xoff, g.yoff = yoff;
    MarkDirty({x, y, w, h});
}

// Shelf packing: a glyph goes on the lowest shelf it fits that does not waste much height,
// else on a new shelf; one empty pixel right of and below each glyph keeps bilinear samples
// from bleeding into the neighbours.
bool FontAtlas::Place(int width, int height, int& x, int& y) {
    const int w = width + 1, h = height + 1;
    if (w > width_ || h > height_) return false;
    Shelf* best = nullptr;
    for (Shelf& s : shelves_)
        if (s.height >= h && s.x + w <= width_ && (!best || s.height < best->height)) best = &s;
    if (!best || best->height > h + h / 4) {
        const int shelfHeight = std::min((h + 7) / 8 * 8, height_ - shelvesBottom_);
        if (shelfHeight >= h) {
            shelves_.push_back({shelvesBottom_, shelfHeight, 0});
            shelvesBottom_ += shelfHeight;
            best = &shelves_.back();
        }
    }
    if (!best) return false;
    x = best->x;
    y = best->y;
    best->x += w;
    return true;
}

// Doubles both sides, keeping every baked glyph at its pixel position.
bool FontAtlas::Grow() {
    if (width_ * 2 > kMaxSize || height_ * 2 > kMaxSize) return false;
    const int w = width_ * 2, h = height_ * 2;
    std::vector<std::uint8_t> grown(static_cast<std::size_t>(w) * h, 0);
    for (int row = 0; row < height_; ++row)
        std::memcpy(&grown[static_cast<std::size_t>(row) * w],
                    &pixels_[static_cast<std::size_t>(row) * width_],
                    static_cast<std::size_t>(width_));
    pixels_ = std::move(grown);
    width_ = w;
    height_ = h;
    Log::Info("FontAtlas: grew to " + std::to_string(w) + " x " + std::to_string(h));
    MarkDirty({0, 0, w, h});
    return true;
}

void FontAtlas::MarkDirty(AtlasRect r) {
    dirty_ = Union(dirty_, r);
    ++revision_;
}

AtlasImage FontAtlas::atlas() const {
    return {width_, height_, pixels_.data(), revision_};
}

AtlasRect FontAtlas::TakeDirty() {
    return std::exchange(dirty_, AtlasRect{});
}

}  // namespace eq::desktop
