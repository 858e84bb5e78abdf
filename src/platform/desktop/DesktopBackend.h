// DesktopBackend — runs a World in a window: reads the pointer and the back key, steps a frame
// by the real time that passed, draws it and shows it, at the display's refresh with vertical
// sync (or paced to the game's target frame rate where the display gives no sync).
//
// The game's screen size follows the window's drawable, with the height cap the game asked
// for at start-up (Screen::SetResolution) kept when the player resizes the window.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/desktop/GlWindow.h"

namespace eq {
class World;
}

namespace eq::desktop {

class Renderer;

class DesktopBackend {
public:
    DesktopBackend(World& world, GlWindow& window, Renderer& renderer);
    ~DesktopBackend();
    DesktopBackend(const DesktopBackend&) = delete;
    DesktopBackend& operator=(const DesktopBackend&) = delete;

    // Runs until the window is closed (or maxFrames frames have run); returns the frames run.
    std::uint64_t Run(std::optional<std::int64_t> maxFrames = std::nullopt);
    // One frame: events, step by realDelta seconds, draw, show.
    void Frame(float realDelta);

    // The game's screen size for a drawable, under a height cap (0: none), aspect kept.
    static void FitToDrawable(int drawableWidth, int drawableHeight, int heightCap, int& width,
                              int& height);
    // Longest real step a frame takes, so a stall (a dragged window) does not fling items.
    static constexpr float kMaxFrameTime = 0.1f;

private:
    void FeedInput();
    void FollowDrawable();

    World& world_;
    GlWindow& window_;
    Renderer& renderer_;
    std::vector<GlWindow::Event> events_;
    int drawableWidth_ = 0, drawableHeight_ = 0;
    int givenWidth_ = 0, givenHeight_ = 0;  // the screen size this backend last set
    int heightCap_ = 0;
    bool warm_ = false;  // every picture painted and uploaded
};

}  // namespace eq::desktop
