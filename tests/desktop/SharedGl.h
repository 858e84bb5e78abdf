// SharedGl — the one hidden window and renderer the drawing tests of this program share (a GL
// context is slow to make, and the driver keeps what a closed one leaked), and EQ_NEED_DRAWING,
// which a drawing test or its fixture's SetUp opens with.
//
// NOTE: where nothing can be drawn the test is skipped, unless the test command requires a
// display (EQ_REQUIRE_DISPLAY, set under Xvfb): then it fails, so a broken display is never a
// green run.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/desktop/GlWindow.h"
#include "platform/desktop/Renderer.h"
#include "platform/desktop/RenderTarget.h"
#include "platform/desktop/SpriteBatch.h"
#include "platform/desktop/TextureCache.h"

namespace eq::test {

struct Gl {
    std::unique_ptr<desktop::GlWindow> window;
    std::unique_ptr<desktop::Renderer> renderer;
    std::string error;  // why there is no renderer
};

// The window and renderer, opened on first use and kept for the program's run.
inline Gl& SharedGl() {
    static Gl gl = [] {
        Gl g;
        desktop::GlWindow::Options options;
        options.visible = false;
        g.window = desktop::GlWindow::Open(options, g.error);
        if (g.window) g.renderer = desktop::Renderer::Create(g.error);
        return g;
    }();
    return gl;
}

// A sprite batch, its texture cache and an offscreen target to draw into and read back: what a
// test of the batch or the cache draws with (after EQ_NEED_DRAWING).
struct BatchBed {
    desktop::TextureCache textures;
    desktop::SpriteBatch batch;
    desktop::RenderTarget target;
    std::string error;  // why it is not ready

    bool Ready(int width, int height) {
        if (!batch.Init(error)) return false;
        if (target.Resize(width, height)) return true;
        error = "no offscreen target";
        return false;
    }
};

}  // namespace eq::test

// Skips the test (fails it where a display is required) when nothing can be drawn.
#define EQ_NEED_DRAWING()                                            \
    do {                                                             \
        const ::eq::test::Gl& eqGl = ::eq::test::SharedGl();         \
        if (!eqGl.renderer) {                                        \
            if (std::getenv("EQ_REQUIRE_DISPLAY"))                   \
                FAIL() << "no display to draw on: " << eqGl.error;   \
            GTEST_SKIP() << "no display to draw on: " << eqGl.error; \
        }                                                            \
    } while (false)
