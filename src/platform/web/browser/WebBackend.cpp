#include "platform/web/browser/WebBackend.h"

#include <GLES2/gl2.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>

#include "platform/ContentError.h"
#include "platform/Device.h"
#include "platform/Log.h"
#include "platform/World.h"
#include "platform/desktop/Renderer.h"
#include "platform/desktop/ScreenFit.h"
#include "platform/web/WebStore.h"
#include "platform/web/browser/LateAudioOutput.h"

namespace eq::web {

namespace {

// The longest real step of a frame, so a stall (a tab that was in the background) does not fling
// the items: the window's limit.
constexpr float kMaxFrameTime = 0.1f;

// The browser's back button is the device's back key: the page keeps one history entry of its
// own above the one it was opened at; going back pops it, counts a back press and puts it back,
// so the page stays.
EM_JS(void, eq_install_back, (), {
    Module.eqBackPresses = 0;
    try {
        history.pushState({equipoise: 1}, "");
        window.addEventListener("popstate", function() {
            Module.eqBackPresses++;
            history.pushState({equipoise: 1}, "");
        });
    } catch (e) {
    }
});

EM_JS(int, eq_take_back_presses, (), {
    var n = Module.eqBackPresses || 0;
    Module.eqBackPresses = 0;
    return n;
});

// Browsers start audio suspended until a touch: resume every OpenAL context then. A hidden
// page suspends them.
EM_JS(void, eq_audio_running, (int running), {
    if (typeof AL === "undefined" || !AL.contexts) return;
    for (var id in AL.contexts) {
        var c = AL.contexts[id];
        if (!c || !c.audioCtx) continue;
        try {
            if (running) {
                if (c.audioCtx.state !== "running") c.audioCtx.resume();
            } else {
                c.audioCtx.suspend();
            }
        } catch (e) {
        }
    }
});

// Whether the browser draws WebGL in software (SwiftShader, llvmpipe): asked of a throwaway
// canvas, as the page's own gets its context once and for all.
EM_JS(int, eq_software_webgl, (), {
    try {
        var gl = document.createElement("canvas").getContext("webgl");
        if (!gl) return 0;
        var info = gl.getExtension("WEBGL_debug_renderer_info");
        var name = String(gl.getParameter(info ? info.UNMASKED_RENDERER_WEBGL : gl.RENDERER));
        var lose = gl.getExtension("WEBGL_lose_context");
        if (lose) lose.loseContext();
        return /SwiftShader|llvmpipe|softpipe|Software/i.test(name) ? 1 : 0;
    } catch (e) {
        return 0;
    }
});

// The extensions emscripten enabled on the context are gone with it: enable them again on the
// context given back.
EM_JS(void, eq_reenable_extensions, (int handle), {
    var c = GL.contexts[handle];
    if (!c) return;
    c.initExtensionsDone = false;
    GL.initExtensions(c);
});

// How the browser stretches the canvas's drawing buffer over its box on the screen: each pixel
// repeated ("pixelated") or neighbours blended ("auto", the browser's smooth filter).
EM_JS(void, eq_canvas_nearest, (const char* selector, int nearest), {
    var c = document.querySelector(UTF8ToString(selector));
    if (c) c.style.imageRendering = nearest ? "pixelated" : "auto";
});

EM_JS(int, eq_page_visible, (), { return document.visibilityState !== "hidden" ? 1 : 0; });

EM_JS(void, eq_page_event, (const char* name, const char* text), {
    var f = Module["on" + UTF8ToString(name)];
    if (typeof f === "function") f(UTF8ToString(text));
});

// Why the profile is no longer saved, told once for each cause (the frame's changes were
// committed as it ended, inside Step).
void TellStore(WebStore::Saving why) {
    switch (why) {
        case WebStore::Saving::Yes:
            break;
        case WebStore::Saving::Refused:
            eq_page_event("equipoisenotice",
                          "This browser will not keep your progress (its storage is blocked): "
                          "the game goes on without saving.");
            break;
        case WebStore::Saving::Full:
            eq_page_event("equipoisenotice",
                          "This browser's storage is full: your progress so far is kept, but "
                          "progress will not be saved from now on.");
            break;
        case WebStore::Saving::Elsewhere:
            eq_page_event("equipoiseelsewhere",
                          "Equipoise is open in another tab or window, which keeps your "
                          "progress now. This one no longer saves.");
            break;
    }
}

WebBackend& Self(void* user) {
    return *static_cast<WebBackend*>(user);
}

EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* e, void* user) {
    WebBackend& b = Self(user);
    if (type == EMSCRIPTEN_EVENT_TOUCHSTART) eq_audio_running(1);
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        if (!t.isChanged) continue;
        const float x = static_cast<float>(t.targetX), y = static_cast<float>(t.targetY);
        switch (type) {
            case EMSCRIPTEN_EVENT_TOUCHSTART:
                // One finger plays; a second one down at the same time is ignored.
                if (b.finger < 0 && !b.mouseHeld) {
                    b.finger = t.identifier;
                    b.events.push_back({WebBackend::Event::Type::Press, x, y});
                }
                break;
            case EMSCRIPTEN_EVENT_TOUCHMOVE:
                if (t.identifier == b.finger)
                    b.events.push_back({WebBackend::Event::Type::Move, x, y});
                break;
            default:  // end, cancel
                if (t.identifier == b.finger) {
                    b.finger = -1;
                    b.events.push_back({WebBackend::Event::Type::Release, x, y});
                }
                break;
        }
    }
    return EM_TRUE;  // no scrolling, zooming, or mouse events made up from the touch
}

EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* e, void* user) {
    WebBackend& b = Self(user);
    if (b.finger >= 0) return EM_TRUE;
    const float x = static_cast<float>(e->targetX), y = static_cast<float>(e->targetY);
    switch (type) {
        case EMSCRIPTEN_EVENT_MOUSEDOWN:
            if (e->button != 0) return EM_FALSE;
            eq_audio_running(1);
            b.mouseHeld = true;
            b.events.push_back({WebBackend::Event::Type::Press, x, y});
            break;
        case EMSCRIPTEN_EVENT_MOUSEMOVE:
            if (b.mouseHeld) b.events.push_back({WebBackend::Event::Type::Move, x, y});
            break;
        default:  // up, or the pointer left the canvas while held
            if (!b.mouseHeld) return EM_FALSE;
            b.mouseHeld = false;
            b.events.push_back({WebBackend::Event::Type::Release, x, y});
            break;
    }
    return EM_TRUE;
}

EM_BOOL OnKey(int, const EmscriptenKeyboardEvent* e, void*) {
    eq_audio_running(1);
    const std::string key = e->key;
    if (key == "Escape" || key == "Backspace") {
        EM_ASM({ Module.eqBackPresses = (Module.eqBackPresses || 0) + 1; });
        return EM_TRUE;
    }
    return EM_FALSE;
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* user) {
    WebBackend& b = Self(user);
    // A hidden page pauses the application (adverts stand still, sound is held); shown again,
    // it goes on (its sound once the drawing is back, if the context was lost meanwhile).
    World& world = World::Current();
    world.SetApplicationPaused(e->hidden != 0);
    eq_audio_running(e->hidden || b.contextLost() ? 0 : 1);
    return EM_FALSE;
}

}  // namespace

std::unique_ptr<WebBackend> WebBackend::Open(World& world, const char* canvas, std::string& error) {
    EmscriptenWebGLContextAttributes a;
    emscripten_webgl_init_context_attributes(&a);
    a.majorVersion = 1;
    a.minorVersion = 0;
    a.alpha = EM_FALSE;
    a.depth = EM_TRUE;
    a.stencil = EM_FALSE;
    // Multisampling, except on a software renderer, where it costs more than it gives (as the
    // window drops it on llvmpipe).
    a.antialias = eq_software_webgl() ? EM_FALSE : EM_TRUE;
    a.premultipliedAlpha = EM_TRUE;
    a.preserveDrawingBuffer = EM_FALSE;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE ctx = emscripten_webgl_create_context(canvas, &a);
    if (ctx <= 0) {
        error = "this browser gives no WebGL";
        return nullptr;
    }
    emscripten_webgl_make_context_current(ctx);
    std::unique_ptr<WebBackend> b(new WebBackend(world));
    b->canvas_ = canvas;
    b->context_ = static_cast<int>(ctx);
    b->renderer_ = desktop::Renderer::Create(error);
    if (!b->renderer_) return nullptr;

    void* self = b.get();
    emscripten_set_touchstart_callback(canvas, self, EM_TRUE, OnTouch);
    emscripten_set_touchmove_callback(canvas, self, EM_TRUE, OnTouch);
    emscripten_set_touchend_callback(canvas, self, EM_TRUE, OnTouch);
    emscripten_set_touchcancel_callback(canvas, self, EM_TRUE, OnTouch);
    emscripten_set_mousedown_callback(canvas, self, EM_TRUE, OnMouse);
    emscripten_set_mousemove_callback(canvas, self, EM_TRUE, OnMouse);
    emscripten_set_mouseup_callback(canvas, self, EM_TRUE, OnMouse);
    emscripten_set_mouseleave_callback(canvas, self, EM_TRUE, OnMouse);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, self, EM_TRUE, OnKey);
    emscripten_set_visibilitychange_callback(self, EM_TRUE, OnVisibility);
    emscripten_set_webglcontextlost_callback(canvas, self, EM_TRUE, &WebBackend::OnContextLost);
    emscripten_set_webglcontextrestored_callback(canvas, self, EM_TRUE,
                                                 &WebBackend::OnContextRestored);
    eq_install_back();
    b->FollowCanvas();
    return b;
}

WebBackend::WebBackend(World& world) : world_(world) {}

WebBackend::~WebBackend() {
    if (context_ > 0) emscripten_webgl_destroy_context(context_);
}

void WebBackend::FollowCanvas() {
    DeviceSettings& device = world_.device();
    double w = 0, h = 0;
    emscripten_get_element_css_size(canvas_.c_str(), &w, &h);
    cssWidth_ = std::max(1.0, w);
    cssHeight_ = std::max(1.0, h);
    const double ratio = std::max(1.0, emscripten_get_device_pixel_ratio());
    const int dw = static_cast<int>(std::lround(cssWidth_ * ratio));
    const int dh = static_cast<int>(std::lround(cssHeight_ * ratio));
    // A size the game set itself since the last frame is its cap on the height.
    if (givenWidth_ != 0 &&
        (device.screenWidth != givenWidth_ || device.screenHeight != givenHeight_) &&
        device.screenHeight < dh)
        heightCap_ = device.screenHeight;
    int width = 0, height = 0;
    desktop::FitToDrawable(dw, dh, heightCap_, width, height);
    device.screenWidth = width;
    device.screenHeight = height;
    givenWidth_ = width;
    givenHeight_ = height;
    if (width != bufferWidth_ || height != bufferHeight_) {
        emscripten_set_canvas_element_size(canvas_.c_str(), width, height);
        bufferWidth_ = width;
        bufferHeight_ = height;
    }
    // The frame is drawn at the capped size and the browser stretches it over the device's
    // pixels: at a whole multiple (a DPR 3 phone's 591 x 1280 over 1170 x 2532, or a buffer as
    // large as the box, which rounding may leave a pixel off) each pixel is repeated, as the
    // smooth filter would blur every edge and letter a second time; elsewhere the smooth filter
    // spreads the uneven stretch.
    const int nearest = desktop::StretchesWhole(width, height, dw, dh) ? 1 : 0;
    if (nearest != nearest_) {
        eq_canvas_nearest(canvas_.c_str(), nearest);
        nearest_ = nearest;
    }
}

void WebBackend::FeedInput() {
    InputState& input = world_.input();
    input.BeginFrame();
    for (int n = eq_take_back_presses(); n > 0; --n) input.PressBack();
    // CSS pixels from the top-left to the game's pixels, y up.
    const float sx = static_cast<float>(world_.device().screenWidth / cssWidth_);
    const float sy = static_cast<float>(world_.device().screenHeight / cssHeight_);
    for (const Event& e : events) {
        const Vector2 p(e.x * sx, (static_cast<float>(cssHeight_) - e.y) * sy);
        switch (e.type) {
            case Event::Type::Press:
                input.Press(p);
                break;
            case Event::Type::Move:
                input.Move(p);
                break;
            case Event::Type::Release:
                input.Release(p);
                break;
        }
    }
    events.clear();
}

int WebBackend::OnContextLost(int, const void*, void* self) {
    WebBackend& b = Self(self);
    b.contextLost_ = true;
    b.renderer_->ContextLost();
    b.events.clear();
    eq_audio_running(0);
    Log::Warning("drawing: the browser took the WebGL context; the game waits for it");
    return EM_TRUE;  // asks the browser to give it back
}

int WebBackend::OnContextRestored(int, const void*, void* self) {
    WebBackend& b = Self(self);
    emscripten_webgl_make_context_current(b.context_);
    eq_reenable_extensions(b.context_);
    std::string error;
    if (!b.renderer_->ContextRestored(error)) {
        emscripten_cancel_main_loop();
        eq_page_event("equipoiseerror", ("the drawing could not be made again: " + error).c_str());
        return EM_TRUE;
    }
    b.contextLost_ = false;
    b.warm_ = false;
    b.events.clear();
    if (eq_page_visible()) eq_audio_running(1);
    Log::Info("drawing: the WebGL context is back; everything drawn is made again");
    return EM_TRUE;
}

void WebBackend::Frame(float realDelta) {
    if (contextLost_) {
        // Nothing can be seen: the game stands where it is, and a touch on the blank canvas
        // does nothing.
        events.clear();
        eq_take_back_presses();
        return;
    }
    if (frames_ == 1 && audio && !audio->opened()) {
        // The first frame is on the page: now the sound device, its context suspended while
        // the page is hidden, as a hidden page's are.
        audio->Open();
        if (world_.applicationPaused()) eq_audio_running(0);
    }
    const double start = emscripten_get_now();
    if (frames_ == 0) eq_page_event("equipoisestart", "");
    FeedInput();
    world_.Step(std::clamp(realDelta, 0.0f, kMaxFrameTime));
    FollowCanvas();
    renderer_->DrawToWindow(world_, bufferWidth_, bufferHeight_);
    // Pictures not drawn yet are made ready a few at a time, until all are.
    if (!warm_) warm_ = renderer_->WarmUp(world_, 0.004);
    if (store) TellStore(store->TakeNotice());
    ++frames_;
    lastFrameMs_ = emscripten_get_now() - start;
    if (afterFrame) afterFrame();
}

void WebBackend::Loop(void* self) {
    WebBackend& b = Self(self);
    const double now = emscripten_get_now();
    const double delta = b.last_ > 0 ? (now - b.last_) / 1000.0 : 1.0 / 60.0;
    b.last_ = now;
    try {
        b.Frame(static_cast<float>(delta));
    } catch (const ContentError& e) {
        // As the executable stops with the message, the page stops its loop and shows it.
        emscripten_cancel_main_loop();
        eq_page_event("equipoiseerror", (std::string("content error: ") + e.what()).c_str());
    }
}

void WebBackend::Run() {
    emscripten_set_main_loop_arg(&WebBackend::Loop, this, 0, EM_TRUE);
}

}  // namespace eq::web
