#include "platform/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/CanvasGroup.h"
#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/Transform.h"

namespace eq {

namespace {

// Fast at first, settling at the end.
float EaseOutCubic(float t) {
    const float u = 1 - t;
    return 1 - u * u * u;
}

}  // namespace

Animator::Clip Animator::Clip::FadeIn(std::string name, float duration) {
    Clip c{std::move(name), duration};
    c.fromAlpha = 0;
    return c;
}

Animator::Clip Animator::Clip::FadeOut(std::string name, float duration) {
    Clip c{std::move(name), duration};
    c.toAlpha = 0;
    return c;
}

Animator::Clip Animator::Clip::SlideIn(std::string name, Vector2 from, float duration) {
    Clip c{std::move(name), duration};
    c.fromOffset = from;
    c.fromAlpha = 0;
    return c;
}

Animator::Clip Animator::Clip::SlideOut(std::string name, Vector2 to, float duration) {
    Clip c{std::move(name), duration};
    c.toOffset = to;
    c.toAlpha = 0;
    return c;
}

Animator::Clip Animator::Clip::PopIn(std::string name, float duration) {
    Clip c{std::move(name), duration};
    c.fromScale = 0.6f;
    c.fromAlpha = 0;
    return c;
}

Animator::Clip Animator::Clip::Pulse(std::string name, float peakScale, float period) {
    Clip c{std::move(name), period};
    c.toScale = peakScale;
    c.loop = true;
    return c;
}

void Animator::AddClip(Clip clip) {
    for (Clip& c : clips_)
        if (c.name == clip.name) {
            // Assigning in place keeps the element's address, so playing_ stays valid, and a clip
            // replaced while running goes on from the current stateTime_.
            c = std::move(clip);
            return;
        }
    // The playing clip is found again by name: the vector may move.
    const std::string playing = playing_ ? playing_->name : std::string();
    clips_.push_back(std::move(clip));
    if (playing_) playing_ = FindClip(playing);
}

const Animator::Clip* Animator::FindClip(std::string_view name) const {
    for (const Clip& c : clips_)
        if (c.name == name) return &c;
    return nullptr;
}

void Animator::SetTrigger(std::string_view name) {
    state_.assign(name);
    stateTime_ = 0;
    auto counted = std::find_if(counts_.begin(), counts_.end(),
                                [name](const auto& c) { return c.first == name; });
    if (counted != counts_.end())
        ++counted->second;
    else
        counts_.emplace_back(std::string(name), 1);
    // A state without a clip leaves playing_ null, and the object keeps the pose last applied.
    playing_ = FindClip(name);
    // Read once, before Apply first moves the object; reading it again later could take a pose in
    // mid-motion as the rest pose.
    if (playing_ && !haveRest_) {
        haveRest_ = true;
        restPosition_ = transform().localPosition();
        restScale_ = transform().localScale();
    }
    if (playing_) Apply();
}

bool Animator::finished() const {
    if (!playing_) return true;
    return !playing_->loop && stateTime_ >= playing_->duration;
}

int Animator::triggerCount(std::string_view name) const {
    for (const auto& [n, count] : counts_)
        if (n == name) return count;
    return 0;
}

void Animator::Apply() {
    const Clip& c = *playing_;
    float k;
    if (c.duration <= 0) {
        // Goes straight to the end values and keeps the divisions below away from zero.
        k = 1;
    } else if (c.loop) {
        // 0 -> 1 -> 0 once a period, smooth at both ends.
        k = 0.5f - 0.5f * std::cos(6.2831853f * stateTime_ / c.duration);
    } else {
        // Halfway through a clip the ratio is 0.5 and k is already 1 - 0.125 = 0.875; the clamp
        // holds the end pose afterwards.
        k = EaseOutCubic(std::clamp(stateTime_ / c.duration, 0.0f, 1.0f));
    }
    // Position and scale are written for every clip, so a pure fade also puts them back to rest.
    const Vector2 offset = c.fromOffset + (c.toOffset - c.fromOffset) * k;
    transform().SetLocalPosition(restPosition_ + Vector3(offset.x, offset.y, 0));
    transform().SetLocalScale(restScale_ * (c.fromScale + (c.toScale - c.fromScale) * k));
    if (auto* group = gameObject().GetComponent<CanvasGroup>())
        group->alpha = c.fromAlpha + (c.toAlpha - c.fromAlpha) * k;
}

void Animator::ShiftRest(Vector2 by) {
    if (haveRest_) restPosition_ += Vector3(by.x, by.y, 0);
}

void Animator::OnEnable() {
    if (!entryState.empty()) SetTrigger(entryState);
}

void Animator::Update() {
    stateTime_ += Time::deltaTime();
    if (playing_) Apply();
}

}  // namespace eq
