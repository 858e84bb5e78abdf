// TextureCache — GL textures of the game's pictures, uploaded the first time one is drawn and
// again when its picture is repainted; a plain white texture for drawing flat colours.
//
// Textures hold premultiplied alpha (the renderer blends with ONE, ONE_MINUS_SRC_ALPHA), so
// filtered edges of transparent pictures do not darken. A picture name nobody registered
// draws as flat colour and is logged once.
#pragma once

#include <GLES2/gl2.h>

#include <set>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/Picture.h"
#include "platform/desktop/GpuResource.h"

namespace eq {
class Resources;
}

namespace eq::desktop {

class TextureCache : public GpuResource {
public:
    struct Texture {
        GLuint id = 0;
        int width = 1, height = 1;
        const Picture* picture = nullptr;  // null for the white texture
        bool opaque = true;                // every pixel fully opaque
    };

    TextureCache();
    ~TextureCache() override;
    // The white texture is made again at once, the pictures when next drawn (or warmed up).
    void Forget() override;
    bool Rebuild(std::string& error) override;
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The texture of a named picture (painted on first use); white when the name is empty or
    // unknown.
    const Texture& Get(Resources& resources, std::string_view name);
    const Texture& Get(const Picture& picture);
    const Texture& white() const { return white_; }
    // Pictures uploaded so far (a repainted picture counts again).
    int uploads() const { return uploads_; }

    // Uploads 8-bit single-channel pixels (rows top down) into texture id, made when 0.
    static GLuint UploadAlpha(GLuint id, int width, int height, const unsigned char* pixels);

private:
    void MakeWhite();
    struct Entry {
        Texture texture;
        std::uint32_t revision = 0;
    };
    Texture white_;
    int uploads_ = 0;
    std::unordered_map<const Picture*, Entry> entries_;
    std::set<std::string, std::less<>> missing_;
};

}  // namespace eq::desktop
