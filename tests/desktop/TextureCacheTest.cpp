// The texture cache puts the small pictures into shared atlas pages: a picture drawn from its
// slot reads what its own texture would, right up to its edges, and a picture painted again
// under the same name (the next World's) takes its name's slot, never another picture's.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>
#include <memory>
#include <vector>

#include "desktop/SharedGl.h"
#include "platform/Picture.h"
#include "platform/desktop/RenderTarget.h"
#include "platform/desktop/SpriteBatch.h"
#include "platform/desktop/TextureCache.h"

namespace eq::test {
namespace {

// A new revision for every picture made, as painting one gives it.
std::uint32_t NextRevision() {
    static std::uint32_t revision = 1000;
    return ++revision;
}

// A picture of one colour with a one-pixel frame of another.
Picture Framed(const char* name, int size, const std::uint8_t fill[3], const std::uint8_t edge[3]) {
    Picture p(name, size, size);
    p.revision = NextRevision();
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const bool frame = x == 0 || y == 0 || x == size - 1 || y == size - 1;
            std::uint8_t* px = p.pixel(x, y);
            for (int c = 0; c < 3; ++c) px[c] = frame ? edge[c] : fill[c];
            px[3] = 255;
        }
    return p;
}

TEST(TextureCache, SmallPicturesShareAPageAndReadTheirOwnEdgesThere) {
    EQ_NEED_DRAWING();
    BatchBed bed;
    ASSERT_TRUE(bed.Ready(128, 64)) << bed.error;
    auto& [textures, batch, target, error] = bed;
    const std::uint8_t red[3] = {255, 0, 0}, blue[3] = {0, 0, 255}, green[3] = {0, 255, 0};
    for (const int size : {16, 12}) {  // the mipmapped page and the linear one
        SCOPED_TRACE(size);
        // Neighbours in the page, each framed in a colour the other does not have.
        const Picture a = Framed("A", size, red, blue), b = Framed("B", size, green, green);
        const desktop::TextureCache::Texture ta = textures.Get(a);
        const desktop::TextureCache::Texture tb = textures.Get(b);
        EXPECT_EQ(ta.id, tb.id) << "one page";
        EXPECT_NE(ta.uv, tb.uv);

        // Magnified eight times: the outermost pixels sample half outside the picture, where
        // its own texture clamps to the blue frame.
        target.Bind();
        glViewport(0, 0, 128, 64);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_BLEND);
        batch.Begin(glm::ortho(0.0f, 128.0f, 0.0f, 64.0f));
        const float s = static_cast<float>(size) * 4;
        const glm::vec3 p[4] = {{0, 0, 0}, {s, 0, 0}, {s, s, 0}, {0, s, 0}};
        const glm::vec2 uv[4] = {ta.At(0, 1), ta.At(1, 1), ta.At(1, 0), ta.At(0, 0)};
        batch.Quad(ta.id, p, uv, Color::white());
        batch.End();
        std::vector<unsigned char> row(static_cast<size_t>(s) * 4);
        const int mid = static_cast<int>(s / 2);
        glReadPixels(0, mid, static_cast<GLsizei>(s), 1, GL_RGBA, GL_UNSIGNED_BYTE, row.data());
        for (const int x : {0, static_cast<int>(s) - 1}) {
            const unsigned char* px = &row[static_cast<size_t>(x) * 4];
            EXPECT_EQ(px[2], 255) << "column " << x << ": the frame, clamped";
            EXPECT_EQ(px[1], 0) << "column " << x << ": nothing of the neighbour";
        }
        const unsigned char* inside = &row[static_cast<size_t>(mid) * 4];
        EXPECT_EQ(inside[0], 255) << "the middle is the fill";
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glEnable(GL_BLEND);

    // A landscape-sized picture keeps a texture of its own.
    Picture wide("Wide", 640, 256);
    wide.revision = NextRevision();
    const desktop::TextureCache::Texture tw = textures.Get(wide);
    EXPECT_EQ(tw.uv, glm::vec4(0, 0, 1, 1));
}

TEST(TextureCache, APicturePaintedAgainUnderItsNameTakesItsNamesSlot) {
    EQ_NEED_DRAWING();
    desktop::TextureCache textures;
    const std::uint8_t red[3] = {255, 0, 0};
    auto a = std::make_unique<Picture>(Framed("UI/A", 16, red, red));
    const glm::vec4 first = textures.Get(*a).uv;
    a.reset();
    // The next World's pictures: the same names, other objects (the first made likely where
    // the dead one was), and a new name among them.
    const auto c = std::make_unique<Picture>(Framed("UI/C", 16, red, red));
    a = std::make_unique<Picture>(Framed("UI/A", 16, red, red));
    EXPECT_NE(textures.Get(*c).uv, first) << "the dead picture's memory, not its slot";
    EXPECT_EQ(textures.Get(*a).uv, first);
    EXPECT_EQ(textures.Get(*a).uv, first) << "still its own after the other is placed";

    // A small picture where a dead landscape was: the landscape's own texture is freed, the
    // page it moves into is not.
    auto wide = std::make_unique<Picture>("Wide", 640, 256);
    wide->revision = NextRevision();
    textures.Get(*wide);
    wide.reset();
    const auto small = std::make_unique<Picture>(Framed("UI/D", 16, red, red));
    const GLuint page = textures.Get(*small).id;
    EXPECT_TRUE(glIsTexture(page));
    EXPECT_EQ(textures.Get(*a).id, page);
}

}  // namespace
}  // namespace eq::test
