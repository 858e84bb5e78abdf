/*
 * Update sums game time up to timeLoad, then clears loading before it requests the scene, so later
 * frames don't ask again.
 */
#include "services/LoadingScene.h"

#include "platform/Time.h"
#include "platform/World.h"

namespace eq {

void LoadingScene::Update() {
    if (!loading) return;
    if (_time < timeLoad) {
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
