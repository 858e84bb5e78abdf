// WebBackend — runs a World in a browser page: a WebGL 1 context on the page's canvas (the same
// OpenGL ES 2.0-level drawing as the window), one-finger touch and the mouse from html5.h, the
// back button and Escape as the back key, the tab's visibility as the application's pause, and
// the browser's animation frames as the frame loop.
//
// A lost WebGL context (a phone drops the context of a background tab, or any under memory
// pressure) stops the game where it stands: no steps, no drawing, touches dropped, sound held,
// as nothing can be seen. When the browser gives the context back, the renderer rebuilds every
// GPU resource and the same state is drawn again; nothing reloads and nothing is lost.
//
// The canvas's drawing buffer is its CSS size times the device pixel ratio, under the height cap
// the game sets at start-up (as the window's drawable is), so the game draws straight into it and
// the browser scales it to the page: repeating each pixel where that is a whole multiple, with
// its smooth filter elsewhere (desktop::StretchesWhole). The page lays the canvas out (portrait,
// letterboxed in landscape, clear of the safe-area insets); this backend only reads its CSS size
// and sets how it is stretched.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/MathUtil.h"

namespace eq {
class World;
class WebStore;
}  // namespace eq

namespace eq::desktop {
class Renderer;
}

namespace eq::web {

class LateAudioOutput;

class WebBackend {
public:
    // Makes the WebGL context on the canvas with this CSS selector; nullptr with a reason when
    // the browser has no WebGL.
    static std::unique_ptr<WebBackend> Open(World& world, const char* canvas, std::string& error);
    ~WebBackend();

    // Starts the browser's frame loop; never returns to the caller (the page keeps running).
    void Run();
    // One frame: events, step by realDelta seconds, draw.
    void Frame(float realDelta);

    // The store whose failure the player is told about once (may be null).
    WebStore* store = nullptr;
    // The sound device, opened as the second frame begins, once the loading screen is on the
    // page (may be null).
    LateAudioOutput* audio = nullptr;
    // Called after each frame (the automation's bookkeeping).
    std::function<void()> afterFrame;

    std::uint64_t frames() const { return frames_; }
    // Whether the WebGL context is lost (and not given back yet).
    bool contextLost() const { return contextLost_; }
    // Milliseconds the last frame took in the game's own code (step and draw).
    double lastFrameMs() const { return lastFrameMs_; }

    // A pointer event in CSS pixels from the canvas's top-left corner.
    struct Event {
        enum class Type { Press, Move, Release };
        Type type;
        float x, y;
    };

private:
    explicit WebBackend(World& world);
    void FollowCanvas();
    void FeedInput();
    static void Loop(void* self);
    static int OnContextLost(int, const void*, void* self);
    static int OnContextRestored(int, const void*, void* self);

    World& world_;
    std::string canvas_;
    std::unique_ptr<desktop::Renderer> renderer_;
    int context_ = 0;
    double cssWidth_ = 1, cssHeight_ = 1;
    int givenWidth_ = 0, givenHeight_ = 0;
    int bufferWidth_ = 0, bufferHeight_ = 0;
    int heightCap_ = 0;
    int nearest_ = -1;  // the canvas's stretch as last set: 1 nearest, 0 smooth, -1 not yet
    bool warm_ = false;
    bool contextLost_ = false;
    double last_ = 0;
    std::uint64_t frames_ = 0;
    double lastFrameMs_ = 0;

public:
    // Filled by the html5 callbacks between frames.
    std::vector<Event> events;
    int finger = -1;  // the identifier of the one finger followed, -1 when none is down
    bool mouseHeld = false;
};

}  // namespace eq::web
