#include "scenes/GameScenes.h"

#include "scenes/GameScene.h"
#include "scenes/GameSettings.h"
#include "scenes/GameTemplates.h"
#include "scenes/LoadingLayout.h"
#include "scenes/content/Pictures.h"
#include "scenes/content/Sounds.h"
#include "services/LoadingScene.h"

namespace eq {

namespace {

void BuildLoadingScene(World& world) {
    BuildServices(world);
    GameObject& loading = world.CreateObject("Loading");
    loading.AddComponent<LoadingScene>().timeLoad = GameSettings::kLoadingTime;
    BuildLoadingLayout(world);
}

}  // namespace

void RegisterGameScenes(World& world) {
    RegisterGameTemplates(world);
    content::RegisterSounds(world.resources());
    content::RegisterPictures(world.resources());  // painted when first drawn
    world.RegisterScene({kLoadingSceneIndex, "Loading", {}, BuildLoadingScene});
    world.RegisterScene({kGameSceneIndex,
                         "Game",
                         {GameSettings::kItemTable, GameSettings::kLevelTable},
                         BuildGameScene});
}

}  // namespace eq
