// Renderer — draws a World's frame: the 3D scene through the main camera, then every screen
// canvas over it. Owns the GL objects all passes share.
//
// The game renders at its own resolution (the device's screen size, which the start-up caps at
// 1280 pixels high); when the window's drawable is another size the frame is drawn offscreen
// and stretched over it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Camera.h"
#include "platform/Ref.h"
#include "platform/desktop/Fingerprint.h"
#include "platform/desktop/RenderTarget.h"
#include "platform/desktop/SceneRenderer.h"
#include "platform/desktop/SpriteBatch.h"
#include "platform/desktop/TextureCache.h"
#include "platform/desktop/UiRenderer.h"

namespace eq {
class World;
}

namespace eq::desktop {

class Renderer {
public:
    struct Stats {
        int drawCalls = 0;   // batched quad draws plus the draws of the shapes
        int meshes = 0;      // shapes drawn
        double screens = 0;  // pixels submitted, in screens of the frame (when counted)
    };

    // Builds shaders and buffers in the current GL context; nullptr with a reason on failure.
    static std::unique_ptr<Renderer> Create(std::string& error);
    ~Renderer();

    // Draws the world at its device resolution into the window's drawable of that size.
    void DrawToWindow(World& world, int drawableWidth, int drawableHeight);
    // Draws the world offscreen at its device resolution; false when the offscreen buffer
    // cannot be made.
    bool DrawOffscreen(World& world);
    // Reads the last offscreen frame back: RGBA, rows from the top down, alpha opaque.
    bool ReadOffscreen(std::vector<std::uint8_t>& rgba, int& width, int& height);

    // Paints and uploads pictures the game has not drawn yet, one after another, until the
    // seconds given have passed (at least one a call); true once every registered picture is
    // ready. The window spends its idle time between frames on it, so a new level's landscape
    // does not cost a frame its painting.
    bool WarmUp(World& world, double seconds);

    // The GL context was lost and given back (a browser's WebGL context): see GpuResource. Every
    // owner of a GL object registers here for as long as it holds one; the renderer's own parts
    // (sprite batch, scene, user interface with the font atlas, textures, the offscreen target)
    // are registered by Create. ContextLost forgets every name; ContextRestored, with the new
    // context current, rebuilds every owner, so the next frame draws the same state again.
    void Register(GpuResource& owner);
    void Unregister(GpuResource& owner);
    void ContextLost();
    bool ContextRestored(std::string& error);

    const Stats& stats() const { return stats_; }
    // Counts the pixels every frame submits from now on (stats().screens); off by default, as
    // it costs a second transform of every vertex.
    void CountPixels(bool on) { countPixels_ = on; }
    // Whether the picture behind a pop-up's dimmer is kept between frames (on by default);
    // off draws every frame whole, as the comparison in the tests does.
    void KeepBehind(bool on) {
        keepBehind_ = on;
        behindValid_ = false;
    }
    // Pictures uploaded so far, counting a repainted one again.
    int uploads() const;

private:
    Renderer() = default;
    // Draws a frame into the bound framebuffer (into is that target, or null for the window).
    void DrawFrame(World& world, int width, int height, const RenderTarget* into);
    // Draws the kept picture of what lies behind the cover (node cover of the walk) and the
    // rest over it, bringing the picture up to date first; false when it cannot be kept (no
    // buffer, or the camera moves), and nothing was drawn.
    bool DrawOverKept(World& world, int width, int height, int cover, const RenderTarget* into);
    // Everything the user interface's walk draws up to and with node last, over the scene.
    void DrawBehind(World& world, int width, int height, int last);
    void Blit(int drawableWidth, int drawableHeight);
    // A texture over the whole viewport, without blending.
    void DrawWhole(GLuint texture);

    std::unique_ptr<TextureCache> textures_;
    std::unique_ptr<SpriteBatch> batch_;
    std::unique_ptr<SceneRenderer> scene_;
    std::unique_ptr<UiRenderer> ui_;
    RenderTarget target_;
    std::vector<GpuResource*> gpu_;  // every owner of GL objects, rebuilt in this order
    // The picture behind a pop-up's dimmer (the scene, the screens under it and the dimmer),
    // kept while the scene stays still: a frame then draws it as one opaque quad and only the
    // pop-up over it. behindScene_ (the camera and the frame) and behindNodes_ (every part of
    // the scene and node of the screens behind) are the fingerprints of what it holds; nodes_
    // those of this frame, lastView_ the camera's of the frame before. What changed is drawn
    // again into it inside the box it covered and covers; a new camera draws it whole.
    // NOTE: registered like target_; a lost context also drops behindValid_, so the picture is
    // drawn whole again.
    RenderTarget behind_;
    bool behindValid_ = false;
    std::uint64_t behindScene_ = 0, lastView_ = 0;
    std::vector<PartPrint> nodes_, behindNodes_;
    std::vector<std::uint8_t> readRows_;
    Stats stats_;
    DrawCount count_;
    bool countPixels_ = false;
    bool keepBehind_ = true;
    Ref<Camera> clearCamera_;          // whose background the screen is cleared to
    std::uint64_t warmSerial_ = 0;     // whose resources toWarm_ lists
    std::vector<std::string> toWarm_;  // its registered pictures, taken at the first warm-up
    size_t warmed_ = 0;
};

}  // namespace eq::desktop
