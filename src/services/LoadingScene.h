// LoadingScene — the loading scene's component: shows the scene for timeLoad seconds, then loads
// the game scene (build index 1) in the background, once per countdown.
#pragma once

#include "platform/Component.h"

namespace eq {

class LoadingScene : public Component {
public:
    static constexpr int kGameScene = 1;

    float timeLoad = 1.5f;  // seconds; the scene may set another value
    bool loading = true;
    float _time = 0;

    // Starts the countdown again.
    void EnableLoading() { loading = true; }
    // Loads the game scene now, without waiting.
    void GotoGame();

protected:
    void Start() override { _time = 0; }
    void Update() override;
};

}  // namespace eq
