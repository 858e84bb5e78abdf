// TextureCache — GL textures of the game's pictures, uploaded the first time one is drawn and
// again when its picture is repainted; a plain white texture for drawing flat colours.
//
// Pictures up to an icon's size share atlas pages, so the sprites of a screen share a texture
// and go out in few draws: one page for the pictures with mipmaps (power-of-two sides, as
// their own textures would have them) and one for the rest, sampled linearly. Each picture
// sits in its slot with its edge pixels repeated around it (the gutter), so sampling at its
// edge reads what clamping its own texture would; the mipmapped page's slots are aligned and
// wide enough for that to hold down to a sixteenth of the picture's size. A picture that finds
// no room keeps a texture of its own.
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
#include <vector>

#include <glm/glm.hpp>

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
        // Where the picture lies in the texture: u0, v0 (its top left), u1, v1.
        glm::vec4 uv{0, 0, 1, 1};
        // A point of the picture (u, v from its top left, 0 to 1) in the texture.
        glm::vec2 At(float u, float v) const {
            return {uv.x + u * (uv.z - uv.x), uv.y + v * (uv.w - uv.y)};
        }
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
    // Atlas pages made so far (tests).
    int pages() const { return static_cast<int>((mipPage_.id != 0) + (linearPage_.id != 0)); }

    // Uploads 8-bit single-channel pixels (rows top down) into texture id, made when 0.
    static GLuint UploadAlpha(GLuint id, int width, int height, const unsigned char* pixels);

private:
    void MakeWhite();
    struct Entry {
        Texture texture;
        std::uint32_t revision = 0;
        int slotX = -1, slotY = -1, slotW = 0, slotH = 0;  // in its page, gutter included
    };
    // One atlas page: slots packed in shelves, left to right, top down.
    struct Page {
        GLuint id = 0;
        bool mips = false;
        int gutter = 1;  // edge pixels repeated around each picture
        int align = 1;   // slots start at multiples of this
        int x = 0, y = 0, shelf = 0;
    };
    static constexpr int kPageWidth = 2048, kPageHeight = 512;
    // Where a named picture was put last, so a picture painted again under that name (by the
    // next World: pictures belong to a World) takes its slot instead of a new one.
    struct Slot {
        const Page* page = nullptr;
        int x = 0, y = 0, w = 0, h = 0;
    };
    // Puts the picture into a page, in its old slot (or its name's) when it has the same size;
    // false when it belongs in no page or finds no room.
    bool PlaceInPage(const Picture& picture, Entry& entry);
    Texture white_;
    Page mipPage_, linearPage_;
    std::vector<unsigned char> staging_;
    std::unordered_map<std::string, Slot> slots_;
    int uploads_ = 0;
    std::unordered_map<const Picture*, Entry> entries_;
    std::set<std::string, std::less<>> missing_;
};

}  // namespace eq::desktop
