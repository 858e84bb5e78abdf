// HeadlessBackend — runs a World with no window and no sound: deterministic frames of a fixed
// real duration, and scripted pointer presses, moves and releases and back-key presses.
//
// Pointer positions are screen pixels, x to the right and y up. An event given before a frame
// is seen by that frame.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/MathUtil.h"

namespace eq {

class World;

class HeadlessBackend {
public:
    static constexpr float kDefaultFrameTime = 1.0f / 60.0f;

    explicit HeadlessBackend(World& world, float frameTime = kDefaultFrameTime);

    // Runs one frame; the events given since the last frame are seen by it.
    void Frame();
    void RunFrames(std::int64_t count);
    // Runs as many frames as cover seconds of real time (at least one for seconds > 0); a
    // frame time that does not divide seconds exactly (0.02f is a little under 0.02) does not
    // add a frame.
    void RunSeconds(double seconds);

    void Press(Vector2 position);
    void Move(Vector2 position);
    void Release(Vector2 position);
    void Back();

    // Called before every frame is stepped (a benchmark starts its count of the frame there).
    std::function<void()> beforeFrame;
    // Called after every frame is stepped (a renderer draws the frame there).
    std::function<void()> afterFrame;

    float frameTime() const { return frameTime_; }
    std::uint64_t frames() const { return frames_; }

private:
    void BeginFrameIfNeeded();

    World& world_;
    float frameTime_;
    std::uint64_t frames_ = 0;
    bool inputBegun_ = false;
};

}  // namespace eq
