/*
 * Turns pointer events into per-frame flags: Press, Move and Release record them, the static Input
 * calls read them from the current World, and BeginFrame clears the one-frame flags.
 */
#include "platform/Input.h"

#include "platform/World.h"

namespace eq {

// held_ and the position carry over, so a long press reports down in one frame and held in the
// following ones; this must run before the frame's new events.
void InputState::BeginFrame() {
    down_ = up_ = backDown_ = false;
}

void InputState::Press(Vector2 p) {
    position_ = p;
    down_ = held_ = true;
}

void InputState::Move(Vector2 p) {
    position_ = p;
}

void InputState::Release(Vector2 p) {
    position_ = p;
    // A release with no press before it moves the pointer but reports no up.
    if (held_) up_ = true;
    held_ = false;
}

bool Input::GetMouseButtonDown(int button) {
    return button == 0 && World::Current().input().GetMouseButtonDown();
}
bool Input::GetMouseButton(int button) {
    return button == 0 && World::Current().input().GetMouseButton();
}
bool Input::GetMouseButtonUp(int button) {
    return button == 0 && World::Current().input().GetMouseButtonUp();
}
Vector3 Input::mousePosition() {
    return World::Current().input().mousePosition();
}
bool Input::GetBackKeyDown() {
    return World::Current().input().GetBackKeyDown();
}
void Input::SetMultiTouchEnabled(bool e) {
    World::Current().input().multiTouchEnabled = e;
}
bool Input::multiTouchEnabled() {
    return World::Current().input().multiTouchEnabled;
}

}  // namespace eq
