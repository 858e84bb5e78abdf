#include "platform/desktop/TextureCache.h"

#include <vector>

#include "platform/Log.h"
#include "platform/Resources.h"

namespace eq::desktop {

namespace {

bool PowerOfTwo(int v) {
    return v > 0 && (v & (v - 1)) == 0;
}

// Uploads straight-alpha RGBA as premultiplied; mipmapped when the size allows it in ES 2.0.
// Minified pictures read one mipmap level (not a blend of two): a software renderer pays for
// every texel read, and the difference does not show on pictures drawn near their size.
void UploadRgba(GLuint id, const Picture& picture, bool plain = false) {
    std::vector<unsigned char> premultiplied(picture.rgba.size());
    for (size_t i = 0; i + 3 < picture.rgba.size(); i += 4) {
        const unsigned a = picture.rgba[i + 3];
        for (size_t c = 0; c < 3; ++c)
            premultiplied[i + c] =
                static_cast<unsigned char>((picture.rgba[i + c] * a + 127) / 255);
        premultiplied[i + 3] = static_cast<unsigned char>(a);
    }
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
    white_.id = 0;
}

bool TextureCache::Rebuild(std::string&) {
    MakeWhite();
    return true;
}

TextureCache::~TextureCache() {
    for (auto& [picture, entry] : entries_) glDeleteTextures(1, &entry.texture.id);
    if (white_.id) glDeleteTextures(1, &white_.id);
}

const TextureCache::Texture& TextureCache::Get(Resources& resources, std::string_view name) {
    if (name.empty()) return white_;
    const Picture* picture = resources.LoadPicture(name);
    if (!picture || picture->empty()) {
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
        if (entry.texture.id == 0) glGenTextures(1, &entry.texture.id);
        UploadRgba(entry.texture.id, picture);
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

GLuint TextureCache::UploadAlpha(GLuint id, int width, int height, const unsigned char* pixels) {
    if (id == 0) glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_ALPHA, width, height, 0, GL_ALPHA, GL_UNSIGNED_BYTE, pixels);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return id;
}

}  // namespace eq::desktop
