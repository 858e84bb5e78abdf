// LoadingScene — the loading scene's component: shows the scene for timeLoad seconds, then loads
// the game scene (build index 1) in the background, once per countdown. The wait also does the
// work the scene hands it (buildsDuringWait: the game scene's kept screens), one piece a frame
// from its second frame on, so no frame of it is long and the wait is no longer; what the wait
// does not reach is simply done later, when first needed.
#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "platform/Component.h"

namespace eq {

class LoadingScene : public Component {
public:
    static constexpr int kGameScene = 1;

    float timeLoad = 1.5f;  // seconds; the scene may set another value
    bool loading = true;
    float _time = 0;
    std::vector<std::function<void()>> buildsDuringWait;  // set up with the scene

    // Starts the countdown again.
    void EnableLoading() { loading = true; }
    // Loads the game scene now, without waiting.
    void GotoGame();

protected:
    void Start() override { _time = 0; }
    void Update() override;

private:
    std::size_t built_ = 0;  // pieces of buildsDuringWait done
};

}  // namespace eq
