// Animator — an animation controller driven by named triggers ("show", "hide", "open").
//
// A trigger moves the controller to the state of that name at once and restarts the state's
// clock. A state may have a clip: a short motion of the animator's own object, given as offsets
// from its rest pose — a slide (anchored position), a zoom (uniform scale) and a fade (the
// alpha of the object's CanvasGroup) — eased over the clip's duration, or repeated back and
// forth (a pulse) while the state lasts. A state without a clip only counts. The rest pose is
// taken when the first clip starts. Disabling the component freezes it; the clock is game time,
// so a frozen game clock holds every animation. Every trigger ever set is counted, so tests and
// the automation can ask.
//
//     anim.AddClip(Animator::Clip::SlideIn("show", {0, -300}));
//     anim.AddClip(Animator::Clip::Pulse("hightlight", 1.08f));
//     anim.SetTrigger("show");
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/Component.h"
#include "platform/MathUtil.h"

namespace eq {

class Animator : public Component {
public:
    // Room for the counts of every trigger an object is given (a screen's few), so a trigger
    // allocates nothing.
    Animator() { counts_.reserve(8); }

    struct Clip {
        std::string name;  // the trigger that plays it
        float duration = 0.25f;
        Vector2 fromOffset{0, 0}, toOffset{0, 0};  // from the rest position
        float fromScale = 1, toScale = 1;          // times the rest scale
        float fromAlpha = 1, toAlpha = 1;          // the CanvasGroup's alpha, when there is one
        bool loop = false;                         // back and forth for as long as the state lasts

        // Common motions.
        static Clip FadeIn(std::string name, float duration = 0.25f);
        static Clip FadeOut(std::string name, float duration = 0.2f);
        static Clip SlideIn(std::string name, Vector2 from, float duration = 0.3f);
        static Clip SlideOut(std::string name, Vector2 to, float duration = 0.25f);
        static Clip PopIn(std::string name, float duration = 0.3f);
        static Clip Pulse(std::string name, float peakScale = 1.08f, float period = 0.8f);
    };

    // The state every activation of the object starts in ("" for none): a screen's template
    // gives it "show", so each opening plays the screen's entrance.
    std::string entryState;

    void SetTrigger(std::string_view name);
    // Adds (or replaces) the clip of a state.
    void AddClip(Clip clip);
    // The state the last trigger chose ("" before any), and seconds of game time spent in it.
    const std::string& currentState() const { return state_; }
    float stateTime() const { return stateTime_; }
    // Whether the state's clip has run its course (always true without one; never for a loop).
    bool finished() const;
    // How many times a trigger of that name has been set.
    int triggerCount(std::string_view name) const;

    // Moves the rest pose (its layout moved the object; a clip then plays around the new place).
    void ShiftRest(Vector2 by);

protected:
    void OnEnable() override;
    void Update() override;

private:
    const Clip* FindClip(std::string_view name) const;
    void Apply();

    std::string state_;
    float stateTime_ = 0;
    const Clip* playing_ = nullptr;
    std::vector<Clip> clips_;
    std::vector<std::pair<std::string, int>> counts_;
    bool haveRest_ = false;
    Vector3 restPosition_{0, 0, 0};
    Vector3 restScale_{1, 1, 1};
};

}  // namespace eq
