#include "platform/Animator.h"

#include "platform/Time.h"

namespace eq {

void Animator::SetTrigger(std::string_view name) {
    state_.assign(name);
    stateTime_ = 0;
    for (auto& [n, count] : counts_)
        if (n == name) {
            ++count;
            return;
        }
    counts_.emplace_back(std::string(name), 1);
}

int Animator::triggerCount(std::string_view name) const {
    for (const auto& [n, count] : counts_)
        if (n == name) return count;
    return 0;
}

void Animator::Update() {
    stateTime_ += Time::deltaTime();
}

}  // namespace eq
