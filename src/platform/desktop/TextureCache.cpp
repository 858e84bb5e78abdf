#include "platform/desktop/TextureCache.h"

#include <algorithm>
#include <vector>

#include "platform/Log.h"
#include "platform/Resources.h"

namespace eq::desktop {

namespace {

// A power of two has a single bit set: 64 & 63 is 0, but 96 & 95 is 64. Zero would pass the bit
// test, hence the check on sign.
bool PowerOfTwo(int v) {
    return v > 0 && (v & (v - 1)) == 0;
}

int RoundUp(int v, int step) {
    return (v + step - 1) / step * step;
}

// The largest picture a page takes: the skin icons and the kit's panels, badges and ribbons;
// landscapes and clouds are drawn one or two at a time and keep their own textures.
constexpr int kMaxPageSide = 256;
constexpr int kMaxPageArea = 160 * 160;

// Premultiplied straight alpha, to the nearest level.
void Premultiply(const std::uint8_t* in, unsigned char* out) {
    const unsigned a = in[3];
    for (size_t c = 0; c < 3; ++c) out[c] = static_cast<unsigned char>((in[c] * a + 127) / 255);
    out[3] = static_cast<unsigned char>(a);
}

// Uploads straight-alpha RGBA as premultiplied; mipmapped when the size allows it in ES 2.0.
// Minified pictures read one mipmap level (not a blend of two): a software renderer pays for
// every texel read, and the difference does not show on pictures drawn near their size.
void UploadRgba(GLuint id, const Picture& picture, bool plain = false) {
    std::vector<unsigned char> premultiplied(picture.rgba.size());
    for (size_t i = 0; i + 3 < picture.rgba.size(); i += 4)
        Premultiply(&picture.rgba[i], &premultiplied[i]);
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, picture.width, picture.height, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, premultiplied.data());
    const bool mips = !plain && PowerOfTwo(picture.width) && PowerOfTwo(picture.height);
    if (mips) glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    plain  ? GL_NEAREST
                    : mips ? GL_LINEAR_MIPMAP_NEAREST
                           : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, plain ? GL_NEAREST : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

}  // namespace

TextureCache::TextureCache() {
    // Mipmaps of the page are exact box filters of each picture's own down to the level where
    // the gutter is one pixel: 16 pixels aligned to 16 keeps a 128-pixel icon right down to 8.
    mipPage_.mips = true;
    mipPage_.gutter = 16;
    mipPage_.align = 16;
    MakeWhite();
}

void TextureCache::MakeWhite() {
    Picture white("", 2, 2);
    std::fill(white.rgba.begin(), white.rgba.end(), static_cast<std::uint8_t>(255));
    glGenTextures(1, &white_.id);
    UploadRgba(white_.id, white, true);  // one colour: no filtering to pay for
    white_.width = white_.height = 2;
}

void TextureCache::Forget() {
    entries_.clear();
    slots_.clear();
    white_.id = 0;
    for (Page* page : {&mipPage_, &linearPage_}) {
        page->id = 0;
        page->x = page->y = page->shelf = 0;
    }
}

bool TextureCache::Rebuild(std::string&) {
    MakeWhite();
    return true;
}

TextureCache::~TextureCache() {
    for (auto& [picture, entry] : entries_)
        if (entry.slotW == 0) glDeleteTextures(1, &entry.texture.id);
    for (Page* page : {&mipPage_, &linearPage_})
        if (page->id) glDeleteTextures(1, &page->id);
    if (white_.id) glDeleteTextures(1, &white_.id);
}

bool TextureCache::PlaceInPage(const Picture& picture, Entry& entry) {
    const int w = picture.width, h = picture.height;
    if (std::max(w, h) > kMaxPageSide || w * h > kMaxPageArea) return false;
    Page& page = PowerOfTwo(w) && PowerOfTwo(h) ? mipPage_ : linearPage_;
    if (page.id == 0) {
        glGenTextures(1, &page.id);
        glBindTexture(GL_TEXTURE_2D, page.id);
        staging_.assign(static_cast<size_t>(kPageWidth) * kPageHeight * 4, 0);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, kPageWidth, kPageHeight, 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, staging_.data());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                        page.mips ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        page.x = page.y = page.shelf = 0;
    }
    const int g = page.gutter;
    const int sw = RoundUp(w + 2 * g, page.align), sh = RoundUp(h + 2 * g, page.align);
    // A named picture's slot is its name's: the entry may be a dead picture's whose memory
    // the new one took, and that slot is another name's.
    const auto named = picture.name.empty() ? slots_.end() : slots_.find(picture.name);
    const bool kept = picture.name.empty() && entry.texture.id == page.id &&
                      entry.slotW == sw && entry.slotH == sh;
    if (!kept) {
        if (named != slots_.end() && named->second.page == &page && named->second.w == sw &&
            named->second.h == sh) {
            entry.slotX = named->second.x;
            entry.slotY = named->second.y;
        } else {
            if (page.x + sw > kPageWidth) {  // the next shelf
                page.x = 0;
                page.y += page.shelf;
                page.shelf = 0;
            }
            if (sw > kPageWidth || page.y + sh > kPageHeight) return false;
            entry.slotX = page.x;
            entry.slotY = page.y;
            page.x += sw;
            page.shelf = std::max(page.shelf, sh);
            if (!picture.name.empty())
                slots_[picture.name] = {&page, entry.slotX, entry.slotY, sw, sh};
        }
        entry.slotW = sw;
        entry.slotH = sh;
    }
    // The slot: the picture, its edge pixels repeated outwards, as clamping would read them.
    staging_.resize(static_cast<size_t>(sw) * sh * 4);
    for (int y = 0; y < sh; ++y) {
        const int py = std::clamp(y - g, 0, h - 1);
        for (int x = 0; x < sw; ++x) {
            const int px = std::clamp(x - g, 0, w - 1);
            Premultiply(picture.pixel(px, py), &staging_[(static_cast<size_t>(y) * sw + x) * 4]);
        }
    }
    glBindTexture(GL_TEXTURE_2D, page.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, entry.slotX, entry.slotY, sw, sh, GL_RGBA, GL_UNSIGNED_BYTE,
                    staging_.data());
    if (page.mips) glGenerateMipmap(GL_TEXTURE_2D);
    entry.texture.id = page.id;
    const float pw = kPageWidth, ph = kPageHeight;
    const float x0 = static_cast<float>(entry.slotX + g), y0 = static_cast<float>(entry.slotY + g);
    entry.texture.uv = {x0 / pw, y0 / ph, (x0 + static_cast<float>(w)) / pw,
                        (y0 + static_cast<float>(h)) / ph};
    return true;
}

const TextureCache::Texture& TextureCache::Get(Resources& resources, std::string_view name) {
    if (name.empty()) return white_;
    const Picture* picture = resources.LoadPicture(name);
    if (!picture || picture->empty()) {
        // The name is remembered so that a picture asked for every frame does not fill the log.
        if (missing_.find(name) == missing_.end()) {
            missing_.emplace(name);
            Log::Warning("no picture named " + std::string(name) + ": drawn as flat colour");
        }
        return white_;
    }
    return Get(*picture);
}

const TextureCache::Texture& TextureCache::Get(const Picture& picture) {
    Entry& entry = entries_[&picture];
    if (entry.texture.id == 0 || entry.revision != picture.revision) {
        // A texture of its own so far (the entry may be a dead picture's, at this address):
        // freed once the picture moves into a page, which sets the entry's id to the page's.
        GLuint own = entry.slotW == 0 ? entry.texture.id : 0;
        if (PlaceInPage(picture, entry)) {
            if (own) glDeleteTextures(1, &own);
        } else {
            if (!own) {
                entry.texture.id = 0;
                glGenTextures(1, &entry.texture.id);
            }
            entry.slotW = entry.slotH = 0;
            entry.texture.uv = {0, 0, 1, 1};
            UploadRgba(entry.texture.id, picture);
        }
        ++uploads_;
        entry.texture.width = picture.width;
        entry.texture.height = picture.height;
        entry.texture.picture = &picture;
        entry.texture.opaque = true;
        for (size_t i = 3; i < picture.rgba.size(); i += 4)
            if (picture.rgba[i] != 255) {
                entry.texture.opaque = false;
                break;
            }
        entry.revision = picture.revision;
    }
    return entry.texture;
}

// Replaces the whole storage, so an existing id may change size. The caller keeps the returned id
// and deletes it. The value is read from the alpha channel in a shader.
GLuint TextureCache::UploadAlpha(GLuint id, int width, int height, const unsigned char* pixels) {
    if (id == 0) glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    // Rows are one byte per pixel: with the default alignment of 4, a width of 5 would be read as
    // rows of 8 bytes.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_ALPHA, width, height, 0, GL_ALPHA, GL_UNSIGNED_BYTE, pixels);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return id;
}

}  // namespace eq::desktop
