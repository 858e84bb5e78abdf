// Animator — an animation controller driven by named triggers ("show", "hide", "open").
//
// A trigger moves the controller to the state of that name at once and restarts the state's
// clock; the drawing side (or a widget) reads the state and its time to animate. Disabling the
// component freezes it. Every trigger ever set is counted, so tests and the automation can ask.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/Component.h"

namespace eq {

class Animator : public Component {
public:
    void SetTrigger(std::string_view name);
    // The state the last trigger chose ("" before any), and seconds of game time spent in it.
    const std::string& currentState() const { return state_; }
    float stateTime() const { return stateTime_; }
    // How many times a trigger of that name has been set.
    int triggerCount(std::string_view name) const;

protected:
    void Update() override;

private:
    std::string state_;
    float stateTime_ = 0;
    std::vector<std::pair<std::string, int>> counts_;
};

}  // namespace eq
