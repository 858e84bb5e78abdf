#include "services/LoadingScene.h"

#include "platform/Time.h"
#include "platform/World.h"

namespace eq {

void LoadingScene::Update() {
    if (!loading) return;
    if (_time < timeLoad) {
        // The first frame only shows the scene: on a phone's browser it is the first picture.
        if (_time > 0 && built_ < buildsDuringWait.size()) buildsDuringWait[built_++]();
        _time += Time::deltaTime();
        return;
    }
    loading = false;
    world().LoadSceneAsync(kGameScene);
}

void LoadingScene::GotoGame() {
    world().LoadSceneAsync(kGameScene);
}

}  // namespace eq
