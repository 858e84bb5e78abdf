#include "platform/desktop/DesktopBackend.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

#include "platform/Device.h"
#include "platform/LocalTransfer.h"
#include "platform/World.h"
#include "platform/desktop/Renderer.h"
#include "platform/desktop/ScreenFit.h"

namespace eq::desktop {

DesktopBackend::DesktopBackend(World& world, GlWindow& window, Renderer& renderer)
    : world_(world), window_(window), renderer_(renderer) {
    FollowDrawable();
    // The save code goes to the system's clipboard while the window lives.
    if (auto* transfer = dynamic_cast<LocalTransfer*>(&world.transfer())) {
        transfer->writeClipboard = [&window](const std::string& text) {
            window.SetClipboardText(text);
            return true;
        };
        transfer->readClipboard = [&window] { return window.ClipboardText(); };
    }
}

DesktopBackend::~DesktopBackend() {
    if (auto* transfer = dynamic_cast<LocalTransfer*>(&world_.transfer())) {
        transfer->writeClipboard = nullptr;
        transfer->readClipboard = nullptr;
    }
}

void DesktopBackend::FitToDrawable(int drawableWidth, int drawableHeight, int heightCap, int& width,
                                   int& height) {
    // The qualifier picks the free function; without it the name would find this member and
    // recurse.
    desktop::FitToDrawable(drawableWidth, drawableHeight, heightCap, width, height);
}

void DesktopBackend::FollowDrawable() {
    DeviceSettings& device = world_.device();
    // A size the game set itself since the last frame is its cap on the height.
    if (givenWidth_ != 0 &&
        (device.screenWidth != givenWidth_ || device.screenHeight != givenHeight_) &&
        device.screenHeight < drawableHeight_)
        heightCap_ = device.screenHeight;
    int dw = 0, dh = 0;
    window_.drawableSize(dw, dh);
    if (dw == drawableWidth_ && dh == drawableHeight_ && givenWidth_ == device.screenWidth &&
        givenHeight_ == device.screenHeight)
        return;
    const bool resized = dw != drawableWidth_ || dh != drawableHeight_;
    drawableWidth_ = dw;
    drawableHeight_ = dh;
    // When just the game changed the size, its choice stands and is merely recorded below. With a
    // 1920 x 1080 drawable, a game that sets 1280 x 720 keeps that size, and 720 caps the fit at
    // the next resize.
    if (resized || givenWidth_ == 0) {
        FitToDrawable(dw, dh, heightCap_, device.screenWidth, device.screenHeight);
    }
    givenWidth_ = device.screenWidth;
    givenHeight_ = device.screenHeight;
}

void DesktopBackend::FeedInput() {
    InputState& input = world_.input();
    input.BeginFrame();
    window_.PollEvents();
    window_.TakeEvents(events_);
    // Drawable pixels to the game's screen pixels (they differ under the height cap).
    const float sx = drawableWidth_ > 0 ? static_cast<float>(world_.device().screenWidth) /
                                              static_cast<float>(drawableWidth_)
                                        : 1.0f;
    const float sy = drawableHeight_ > 0 ? static_cast<float>(world_.device().screenHeight) /
                                               static_cast<float>(drawableHeight_)
                                         : 1.0f;
    for (const GlWindow::Event& e : events_) {
        // With a drawable 1080 high and a screen 720 high, y = 540 becomes 360.
        const Vector2 p(e.x * sx, e.y * sy);
        switch (e.type) {
            case GlWindow::Event::Type::Press:
                input.Press(p);
                break;
            case GlWindow::Event::Type::Move:
                input.Move(p);
                break;
            case GlWindow::Event::Type::Release:
                input.Release(p);
                break;
            case GlWindow::Event::Type::Back:
                input.PressBack();
                break;
            case GlWindow::Event::Type::Pause:
                world_.SetApplicationPaused(true);
                break;
            case GlWindow::Event::Type::Resume:
                world_.SetApplicationPaused(false);
                break;
        }
    }
}

void DesktopBackend::Frame(float realDelta) {
    FeedInput();
    world_.Step(std::clamp(realDelta, 0.0f, kMaxFrameTime));
    // Runs after the step, so a screen size the game set during it is taken up before drawing.
    FollowDrawable();
    renderer_.DrawToWindow(world_, drawableWidth_, drawableHeight_);
    window_.SwapBuffers();
}

std::uint64_t DesktopBackend::Run(std::optional<std::int64_t> maxFrames) {
    std::uint64_t frames = 0;
    double last = GlWindow::Now();
    double deadline = last;
    while (!window_.ShouldClose() &&
           (!maxFrames || static_cast<std::int64_t>(frames) < *maxFrames)) {
        // Time is measured from frame start to frame start, so sleeping and warming up count in
        // the next step.
        const double now = GlWindow::Now();
        Frame(static_cast<float>(now - last));
        last = now;
        ++frames;
        // Where the swap does not wait for the display, hold the game's frame rate.
        const int fps = world_.device().targetFrameRate > 0 ? world_.device().targetFrameRate : 60;
        // Deadlines advance by a fixed interval, so a late frame is made up by shorter waits. The
        // lag is held to 0.25 s: after a one-second stall at 60 fps, about 15 intervals are caught
        // up, not 60.
        deadline = std::max(deadline + 1.0 / fps, GlWindow::Now() - 0.25);
        // Pictures not drawn yet are made ready in the time left before the next frame (at
        // least one a frame, where there is no time left), until all are.
        if (!warm_)
            warm_ = renderer_.WarmUp(world_, std::max(0.0, deadline - GlWindow::Now() - 0.002));
        const double wait = deadline - GlWindow::Now();
        if (wait > 0.001) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
    }
    return frames;
}

}  // namespace eq::desktop
