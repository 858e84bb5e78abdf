// LevelInFlight — a level in play with every item in the air, for the benchmarks: the game
// scene on the headless backend, the first twelve-item level of the table, and a throw of all
// twelve items at once between the plates and the inventory, to repeat every kThrowEvery frames.
// The gameplay screen is open over it, as in the game.
#pragma once

#include <vector>

#include "gameplay/Balance.h"
#include "gameplay/Controller.h"
#include "gameplay/Item.h"
#include "gameplay/LevelManager.h"
#include "gameplay/Plate.h"
#include "gameplay/SlotManager.h"
#include "platform/Engine.h"
#include "platform/headless/HeadlessBackend.h"
#include "scenes/GameScenes.h"
#include "scenes/ProfileAsset.h"
#include "services/GameManager.h"
#include "ui/UI_Game.h"

namespace eq {

constexpr int kThrowEvery = 50;  // frames: a flight of a few units lasts about 45

class InFlight {
public:
    InFlight() : world_(Services()), backend_(world_) {
        RegisterGameScenes(world_);
        world_.LoadScene(kGameSceneIndex);
        backend_.RunFrames(2);
        level_ = LevelManager::Instance();
        UserData& profile = ProfileAsset(world_);
        // The first twelve-item normal level of the table.
        for (const LevelData& l : level_->levelDatas)
            if (l.Items.size() == 12 && l.GameMode == GameMode::Normal) {
                profile.maxLevel = profile.PlayingLevel = l.Level;
                break;
            }
        level_->OnResetEvent.Invoke();
        level_->LoadNewLevel();
        // Started as the menu's tap starts it: the level is played on the gameplay screen.
        UI_Game* ui = UI_Game::Instance();
        ui->GetUI(UI_ID::MainMenu)->Close();
        level_->Play([ui] { ui->OpenUI(UI_ID::GamePlay); });
        backend_.RunSeconds(2);
        for (const Slot* s : level_->slots->slots) items_.push_back(s->item);
    }

    // Throws every item at once: inventory items to alternate plates, plate items back.
    void ThrowAll() {
        Controller& c = *level_->controller;
        Balance& b = *level_->balance;
        for (size_t i = 0; i < items_.size(); ++i) {
            Item* item = items_[i];
            switch (item->state) {
                case Area::Inventory:
                    level_->slots->RemoveItem(item);
                    c.NewItemState(item, i % 2 ? Area::StackLeft : Area::StackRight);
                    break;
                case Area::StackRight:
                    b.plateRight->RemoveItem(item);
                    c.NewItemState(item, Area::Inventory);
                    break;
                case Area::StackLeft:
                    b.plateLeft->RemoveItem(item);
                    c.NewItemState(item, Area::Inventory);
                    break;
            }
        }
    }

    // Keeps the level in play whatever the throws weigh (a balanced throw would finish it).
    void KeepPlaying() {
        if (!GameManager::Instance()->IsState(GameState::GamePlay))
            GameManager::Instance()->ChangeState(GameState::GamePlay);
    }

    HeadlessBackend& backend() { return backend_; }
    World& world() { return world_; }

private:
    static PlatformServices Services() {
        PlatformServices s;
        s.seed = 3;
        return s;
    }
    World world_;
    HeadlessBackend backend_;
    LevelManager* level_ = nullptr;
    std::vector<Item*> items_;
};

}  // namespace eq
