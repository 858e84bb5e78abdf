// The sprite batch draws a pass in as few runs as it may: a quad joins an earlier run of its
// texture only when nothing submitted between covers its pixels, so what lies on top stays on
// top whatever the batch merges.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>
#include <vector>

#include "desktop/SharedGl.h"
#include "platform/Picture.h"
#include "platform/desktop/RenderTarget.h"
#include "platform/desktop/SpriteBatch.h"
#include "platform/desktop/TextureCache.h"

namespace eq::test {
namespace {

// Wider than an atlas page takes: a texture of its own.
Picture Plain(const char* name, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    Picture p(name, 512, 4);
    for (size_t i = 0; i < p.rgba.size(); i += 4) {
        p.rgba[i] = r;
        p.rgba[i + 1] = g;
        p.rgba[i + 2] = b;
        p.rgba[i + 3] = 255;
    }
    return p;
}

TEST(SpriteBatch, QuadsMoveIntoAnEarlierRunOnlyPastWhatDoesNotCoverThem) {
    EQ_NEED_DRAWING();
    BatchBed bed;
    ASSERT_TRUE(bed.Ready(64, 16)) << bed.error;
    auto& [textures, batch, target, error] = bed;
    const Picture red = Plain("red", 255, 0, 0), blue = Plain("blue", 0, 0, 255);
    const GLuint a = textures.Get(red).id, b = textures.Get(blue).id;

    struct Quad {
        GLuint texture;
        float x0, x1;  // pixels across; each quad spans the whole height
    };
    struct Case {
        const char* what;
        std::vector<Quad> quads;
        int draws;
        int probe;     // a pixel column whose colour tells the order
        GLuint shown;  // the texture that must be on top there
    };
    const Case cases[] = {
        {"apart: the second red joins the first", {{a, 0, 16}, {b, 8, 24}, {a, 40, 56}}, 2, 12, b},
        {"over the blue: it stays after it", {{a, 0, 16}, {b, 8, 24}, {a, 20, 30}}, 3, 22, a},
        {"touching the blue counts as over it", {{a, 0, 16}, {b, 8, 24}, {a, 24, 30}}, 3, 12, b},
        {"a blue under both reds", {{b, 0, 64}, {a, 0, 8}, {a, 50, 60}}, 2, 4, a},
    };
    for (const Case& c : cases) {
        target.Bind();
        glViewport(0, 0, 64, 16);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_BLEND);
        batch.ResetStats();
        batch.Begin(glm::ortho(0.0f, 64.0f, 0.0f, 16.0f));
        const glm::vec2 uv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
        for (const Quad& q : c.quads) {
            const glm::vec3 p[4] = {{q.x0, 0, 0}, {q.x1, 0, 0}, {q.x1, 16, 0}, {q.x0, 16, 0}};
            batch.Quad(q.texture, p, uv, Color::white());
        }
        batch.End();
        unsigned char pixel[4] = {};
        glReadPixels(c.probe, 8, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
        EXPECT_EQ(batch.drawCalls(), c.draws) << c.what;
        EXPECT_EQ(pixel[c.shown == a ? 0 : 2], 255) << c.what;
        EXPECT_EQ(pixel[c.shown == a ? 2 : 0], 0) << c.what;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glEnable(GL_BLEND);
}

}  // namespace
}  // namespace eq::test
