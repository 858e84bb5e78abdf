// GameCalls — the public operations of the game that a script may call by name (`call NAME`),
// for flows whose screens have no buttons yet:
//
//   LevelManager.Play  LevelManager.LoadNewLevel  LevelManager.OnResetEvent  LevelManager.SkipLevel
//   LevelManager.FinishLevel.Win  LevelManager.FinishLevel.Lose  LevelManager.BlockMove.On|Off
//   LevelManager.NextLevel    (closes the result screen, raises the reset event, loads and plays
//                              the level with the gameplay screen open)
//   LevelManager.BackToMenu   (the same, but to the main menu with the level loaded, as
//                              collecting a reward does)
//   Controller.OnRetry  Pool.ShowWeight  UserData.NextLevel  UserData.AddCash.100
//   UserData.AddStar.1  UserData.SetProgressGift.80
//   ItemManager.CollectItem  ItemManager.ShowRoot  ItemManager.HideRoot
//   CameraMain.Normal  CameraMain.High  CameraMain.Low  UI_Game.CloseTop
//   UI_Static.SpawnCashFly    (100 cash in 4 coins from the middle of the screen)
//   AdsManager.ShowRewarded   (the bonus buttons' advert pattern, with a bonus that grants nothing)
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/World.h"

namespace eq {

class GameCalls {
public:
    // Runs the named operation; false (and why) when the name is unknown or the game scene is
    // not running.
    static bool Call(World& world, std::string_view name, std::string& error);
    static std::vector<std::string> Names();
    // The level flow's own way on after a result: close the result screen, raise the reset
    // event, load the level now at PlayingLevel and play it on the gameplay screen.
    static void NextLevel(World& world);
    // The same way back to the main menu instead, the level loaded and not started.
    static void BackToMenu(World& world);
};

}  // namespace eq
