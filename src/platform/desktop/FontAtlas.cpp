// FontAtlas: loading — the font read and checked, its metrics, and the start-up glyphs baked or
// taken from the prebuilt atlas. The other jobs live in FontAtlas*.cpp (index in FontAtlas.h).
#include "platform/desktop/FontAtlas.h"

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

#include <utility>

#include "platform/Log.h"
#include "platform/desktop/FontFile.h"

namespace eq::desktop {

FontAtlas::FontAtlas(Key) : font_(std::make_unique<stbtt_fontinfo>()) {
    // Room for the longest of the game's texts (a tutorial's or a pop-up's paragraph, a few
    // hundred characters), so laying one out allocates nothing; a longer one still lays out.
    items_.reserve(kLayoutRoom);
    lines_.reserve(kLayoutRoom / 16);
}

FontAtlas::~FontAtlas() = default;

std::unique_ptr<FontAtlas> FontAtlas::Load(const std::filesystem::path& ttf, std::string* error,
                                           const std::filesystem::path& prebuilt) {
    std::string why;
    std::vector<unsigned char> data;
    std::unique_ptr<FontAtlas> atlas;
    if (ReadWholeFile(ttf, data, why)) {
        atlas = std::make_unique<FontAtlas>(Key{});
        if (!atlas->Init(std::move(data), why, prebuilt)) atlas.reset();
    }
    if (!atlas && error) *error = ttf.string() + ": " + why;
    return atlas;
}

// Reads the font's tables and metrics, makes the empty atlas and bakes what every label needs
// (or takes it from the prebuilt atlas).
bool FontAtlas::Init(std::vector<unsigned char> data, std::string& error,
                     const std::filesystem::path& prebuilt) {
    int start = 0;
    if (!CheckFontFile(data, start, error)) return false;
    fontData_ = std::move(data);
    if (!stbtt_InitFont(font_.get(), fontData_.data(), start) || font_->numGlyphs <= 0) {
        error = "not a usable font (no Unicode character map or glyph outlines)";
        return false;
    }
    unitScale_ = stbtt_ScaleForMappingEmToPixels(font_.get(), 1.0f);
    stbtt_GetFontVMetrics(font_.get(), &ascent_, &descent_, &lineGap_);
    if (ascent_ - descent_ <= 0) {
        error = "not a usable font (no line height)";
        return false;
    }
    glyphs_.resize(static_cast<std::size_t>(font_->numGlyphs));
    for (int g = 0; g < font_->numGlyphs; ++g)
        stbtt_GetGlyphHMetrics(font_.get(), g, &glyphs_[g].advance, nullptr);
    bmpGlyphs_.assign(0x10000, -1);
    missingGlyph_ = GlyphFor(kReplacement);

    if (!prebuilt.empty()) {
        std::vector<unsigned char> file;
        std::string why;
        if (ReadWholeFile(prebuilt, file, why) && TakePrebuilt(file, why)) {
            fromPrebuilt_ = true;
            return true;
        }
        Log::Warning("FontAtlas: the prebuilt atlas " + prebuilt.string() + " is not used (" + why +
                     "); baking the glyphs instead");
    }
    width_ = height_ = kInitialSize;
    pixels_.assign(static_cast<std::size_t>(width_) * height_, 0);
    MarkDirty({0, 0, width_, height_});
    Bake(0);
    Bake(missingGlyph_);
    for (char32_t c = 0x20; c < 0x7F; ++c) Bake(GlyphFor(c));
    return true;
}

int FontAtlas::GlyphFor(char32_t code) {
    if (code < 0x10000) {
        std::int32_t& cached = bmpGlyphs_[code];
        if (cached < 0) cached = stbtt_FindGlyphIndex(font_.get(), static_cast<int>(code));
        return cached;
    }
    return stbtt_FindGlyphIndex(font_.get(), static_cast<int>(code));
}

float FontAtlas::LineHeight(float pixelSize) const {
    return static_cast<float>(ascent_ - descent_ + lineGap_) * unitScale_ * pixelSize;
}

float FontAtlas::Ascent(float pixelSize) const {
    return static_cast<float>(ascent_) * unitScale_ * pixelSize;
}

float FontAtlas::Descent(float pixelSize) const {
    return static_cast<float>(-descent_) * unitScale_ * pixelSize;
}

}  // namespace eq::desktop
