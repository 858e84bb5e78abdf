#include "app/GameCalls.h"

#include <functional>
#include <utility>

#include "app/GameProbe.h"
#include "gameplay/CameraMain.h"
#include "gameplay/Controller.h"
#include "gameplay/ItemManager.h"
#include "gameplay/LevelManager.h"
#include "gameplay/Pool.h"
#include "scenes/ProfileAsset.h"
#include "services/AdsManager.h"
#include "ui/UI_Game.h"
#include "ui/UI_Static.h"

namespace eq {

namespace {

using Op = std::function<void(World&, GameProbe&)>;

const std::vector<std::pair<std::string, Op>>& Table() {
    static const std::vector<std::pair<std::string, Op>> table = {
        {"LevelManager.Play", [](World&, GameProbe& g) { g.level->Play(); }},
        {"LevelManager.LoadNewLevel", [](World&, GameProbe& g) { g.level->LoadNewLevel(); }},
        {"LevelManager.OnResetEvent", [](World&, GameProbe& g) { g.level->OnResetEvent.Invoke(); }},
        {"LevelManager.SkipLevel", [](World&, GameProbe& g) { g.level->SkipLevel(); }},
        {"LevelManager.FinishLevel.Win",
         [](World&, GameProbe& g) { g.level->FinishLevel(GameResult::Win); }},
        {"LevelManager.FinishLevel.Lose",
         [](World&, GameProbe& g) { g.level->FinishLevel(GameResult::Lose); }},
        {"LevelManager.BlockMove.On", [](World&, GameProbe& g) { g.level->BlockMove(true); }},
        {"LevelManager.BlockMove.Off", [](World&, GameProbe& g) { g.level->BlockMove(false); }},
        {"LevelManager.NextLevel", [](World& w, GameProbe&) { GameCalls::NextLevel(w); }},
        {"LevelManager.BackToMenu", [](World& w, GameProbe&) { GameCalls::BackToMenu(w); }},
        {"Controller.OnRetry", [](World&, GameProbe& g) { g.level->controller->OnRetry(); }},
        {"Pool.ShowWeight", [](World&, GameProbe&) { Pool::ShowWeight(); }},
        {"UserData.NextLevel", [](World& w, GameProbe&) { ProfileAsset(w).NextLevel(); }},
        {"UserData.AddCash.100",
         [](World& w, GameProbe&) {
             ProfileAsset(w).AddCash(100);
             UI_Static::Instance()->UpdateCash();  // as a payout's landing does
         }},
        {"UserData.AddStar.1", [](World& w, GameProbe&) { ProfileAsset(w).AddStar(1); }},
        {"UserData.SetProgressGift.80",
         [](World& w, GameProbe&) { ProfileAsset(w).SetProgressGift(80); }},
        {"ItemManager.CollectItem",
         [](World&, GameProbe&) { ItemManager::Instance()->CollectItem(); }},
        {"ItemManager.ShowRoot", [](World&, GameProbe&) { ItemManager::Instance()->ShowRoot(); }},
        {"ItemManager.HideRoot", [](World&, GameProbe&) { ItemManager::Instance()->HideRoot(); }},
        {"CameraMain.Normal",
         [](World&, GameProbe&) {
             CameraMain::Instance()->ChangeState(CameraMain::CameraState::Normal);
         }},
        {"CameraMain.High",
         [](World&, GameProbe&) {
             CameraMain::Instance()->ChangeState(CameraMain::CameraState::High);
         }},
        {"CameraMain.Low",
         [](World&, GameProbe&) {
             CameraMain::Instance()->ChangeState(CameraMain::CameraState::Low);
         }},
        {"UI_Static.SpawnCashFly",  // 100 cash in 4 coins from the middle of the screen
         [](World&, GameProbe&) {
             UI_Static& hud = *UI_Static::Instance();
             hud.SpawnCashFly(100, 4, hud.transform().position());
         }},
        {"UI_Game.OpenUI.RateUs", [](World&, GameProbe& g) { g.ui->OpenUI(UI_ID::RateUs); }},
        {"UI_Game.CloseTop",
         [](World&, GameProbe& g) {
             if (UI_Canvas* top = g.ui->BackTopUI()) top->Close();
         }},
        {"AdsManager.ShowRewarded",
         [](World&, GameProbe&) { AdsManager::Instance()->ShowRewarded({}); }},
    };
    return table;
}

}  // namespace

// True means that the operation was run, not that it changed anything. Names must match exactly.
// The name is looked up before the scene is checked, so a misspelt one is reported as unknown even
// while the game scene is not running.
bool GameCalls::Call(World& world, std::string_view name, std::string& error) {
    for (const auto& [n, op] : Table()) {
        if (n != name) continue;
        // Made anew for each call, so its pointers are not carried over from an earlier scene.
        GameProbe probe(world);
        if (!probe.inGame()) {
            error = "the game scene is not running yet";
            return false;
        }
        op(world, probe);
        return true;
    }
    error = "unknown operation \"" + std::string(name) + "\"";
    return false;
}

// Needs no World: it lists the names in table order whether or not they could run now.
std::vector<std::string> GameCalls::Names() {
    std::vector<std::string> names;
    for (const auto& entry : Table()) names.push_back(entry.first);
    return names;
}

namespace {

// Closes whatever a level's end left open and clears the board.
void ClearResult(GameProbe& g) {
    for (UI_ID id : {UI_ID::Victory, UI_ID::ChallengeGame, UI_ID::Fail, UI_ID::Event,
                     UI_ID::GamePlay, UI_ID::MainMenu})
        if (g.ui->IsOpenedUI(id)) g.ui->GetUI(id)->Close();
    // The shortcut, not the player, closed the result: its reward no longer waits.
    g.level->outcome.Forget();
    g.level->OnResetEvent.Invoke();
}

}  // namespace

// Must be called with the game scene running, as Call ensures; there is no check here. It does not
// itself call UserData.NextLevel, so which level comes up is left to LoadNewLevel.
void GameCalls::NextLevel(World& world) {
    GameProbe g(world);
    ClearResult(g);
    g.level->LoadNewLevel();
    // Loading an event level opens its notice; the call plays the level without it.
    if (g.ui->IsOpenedUI(UI_ID::Event)) g.ui->GetUI(UI_ID::Event)->Close();
    // The callback copies this pointer instead of referring to the local probe, so it stays usable
    // even if Play runs it after this function has returned.
    UI_Game* ui = g.ui;
    g.level->Play([ui] { ui->OpenUI(UI_ID::GamePlay); });
}

// Needs the running game scene too. Unlike NextLevel, it opens the menu before loading and does
// not start play, so the new level waits behind the menu. A notice opened by the load is left as
// it is.
void GameCalls::BackToMenu(World& world) {
    GameProbe g(world);
    ClearResult(g);
    g.ui->OpenUI(UI_ID::MainMenu);
    g.level->LoadNewLevel();
}

}  // namespace eq
