#include "platform/headless/HeadlessBackend.h"

#include <cmath>

#include "platform/World.h"

namespace eq {

HeadlessBackend::HeadlessBackend(World& world, float frameTime)
    : world_(world), frameTime_(frameTime > 0 ? frameTime : kDefaultFrameTime) {}

void HeadlessBackend::BeginFrameIfNeeded() {
    // The one-frame flags of the last frame are cleared before the first event of the next.
    if (inputBegun_) return;
    world_.input().BeginFrame();
    inputBegun_ = true;
}

void HeadlessBackend::Frame() {
    if (beforeFrame) beforeFrame();
    BeginFrameIfNeeded();
    world_.Step(frameTime_);
    ++frames_;
    inputBegun_ = false;
    if (afterFrame) afterFrame();
}

void HeadlessBackend::RunFrames(std::int64_t count) {
    for (std::int64_t i = 0; i < count; ++i) Frame();
}

void HeadlessBackend::RunSeconds(double seconds) {
    if (seconds <= 0) return;
    // At 0.02f, one second divides to about 50.000001; taking off 1e-4 keeps the ceiling at 50,
    // not 51.
    RunFrames(static_cast<std::int64_t>(std::ceil(seconds / frameTime_ - 1e-4)));
}

void HeadlessBackend::Press(Vector2 p) {
    BeginFrameIfNeeded();
    world_.input().Press(p);
}

void HeadlessBackend::Move(Vector2 p) {
    BeginFrameIfNeeded();
    world_.input().Move(p);
}

void HeadlessBackend::Release(Vector2 p) {
    BeginFrameIfNeeded();
    world_.input().Release(p);
}

void HeadlessBackend::Back() {
    BeginFrameIfNeeded();
    world_.input().PressBack();
}

}  // namespace eq
