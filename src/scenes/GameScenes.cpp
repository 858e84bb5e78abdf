#include "scenes/GameScenes.h"

#include "scenes/GameScene.h"
#include "scenes/GameSettings.h"
#include "scenes/GameTemplates.h"
#include "scenes/LoadingLayout.h"
#include "scenes/content/Pictures.h"
#include "scenes/content/Sounds.h"
#include "services/LoadingScene.h"
#include "ui/UI_Game.h"

namespace eq {

namespace {

// The screens the wait builds ahead, so their first opening costs no building: every kept
// screen (one destroyed on its close is built afresh at each opening anyway) but the challenge
// list, which lays out the challenge levels of the table the game scene reads (that scene builds
// it as it wakes).
std::vector<std::function<void()>> ScreensBuiltDuringWait(World& world) {
    std::vector<std::function<void()>> builds;
    for (const ScreenRow& row : kScreenRows)
        if (IsKeptScreen(row.id) && row.id != UI_ID::Challenge)
            builds.push_back([&world, id = row.id] { UI_Game::BuildAhead(world, id); });
    return builds;
}

void BuildLoadingScene(World& world) {
    BuildServices(world);
    GameObject& loading = world.CreateObject("Loading");
    LoadingScene& countdown = loading.AddComponent<LoadingScene>();
    countdown.timeLoad = GameSettings::kLoadingTime;
    countdown.buildsDuringWait = ScreensBuiltDuringWait(world);
    BuildLoadingLayout(world);
}

}  // namespace

void RegisterGameScenes(World& world) {
    RegisterGameTemplates(world);
    content::RegisterSounds(world.resources());
    content::RegisterPictures(world.resources());  // painted when first drawn
    world.RegisterScene({kLoadingSceneIndex, "Loading", {}, BuildLoadingScene});
    // The loading scene passes an empty list here, while this one names both tables by path.
    world.RegisterScene({kGameSceneIndex,
                         "Game",
                         {GameSettings::kItemTable, GameSettings::kLevelTable},
                         BuildGameScene});
}

}  // namespace eq
