#include "scenes/GameScenes.h"

#include "core/PoolControler.h"
#include "gameplay/LevelManager.h"
#include "platform/Camera.h"
#include "scenes/GameSettings.h"
#include "scenes/ProfileAsset.h"
#include "services/DontDestroy.h"
#include "services/GameManager.h"
#include "services/LoadingScene.h"

namespace eq {

namespace {

// The object that carries the run-long services (adverts, analytics); kept across loads.
void BuildServices(World& world) {
    GameObject& services = world.CreateObject("Services");
    services.AddComponent<DontDestroy>();
}

void BuildLoadingScene(World& world) {
    BuildServices(world);
    GameObject& loading = world.CreateObject("Loading");
    loading.AddComponent<LoadingScene>().timeLoad = GameSettings::kLoadingTime;
}

void BuildGameScene(World& world) {
    UserData& profile = ProfileAsset(world);
    Resources& resources = world.resources();

    BuildServices(world);

    GameObject& camera = world.CreateObject("Main Camera");
    camera.SetTag(Camera::kMainCameraTag);
    camera.AddComponent<Camera>();

    GameObject& gm = world.CreateObject("GameManager");
    GameManager& gameManager = gm.AddComponent<GameManager>();
    gameManager.userData = &profile;
    gameManager.PACKAGE_NAME = GameSettings::kPackageName;

    GameObject& lm = world.CreateObject("LevelManager");
    LevelManager& levelManager = lm.AddComponent<LevelManager>();
    levelManager.userData = &profile;
    levelManager.itemAsset = resources.LoadText(GameSettings::kItemTable);
    levelManager.levelAsset = resources.LoadText(GameSettings::kLevelTable);

    // The pool tables fill in as the pooled templates (messages, coins, magnifiers, confetti)
    // join the scene.
    world.CreateObject("PoolControler").AddComponent<PoolControler>();
}

}  // namespace

void RegisterGameScenes(World& world) {
    world.RegisterScene({kLoadingSceneIndex, "Loading", {}, BuildLoadingScene});
    world.RegisterScene({kGameSceneIndex,
                         "Game",
                         {GameSettings::kItemTable, GameSettings::kLevelTable},
                         BuildGameScene});
}

}  // namespace eq
