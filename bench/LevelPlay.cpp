// A level in play with every item in the air: the game scene on the headless backend, a
// twelve-item level, all twelve items thrown at once between the plates and the inventory, again
// and again. Reports the CPU time of one frame and the heap allocations per frame after warm-up,
// split into frames where items only fly, glide and the beam swings (steady play: goal none) and
// frames where twelve items are thrown at once.
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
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
namespace {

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
        UI_Game::Instance()->GetUI(UI_ID::MainMenu)->Close();
        level_->Play();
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

void BM_LevelWithEveryItemInFlight(benchmark::State& state) {
    InFlight game;
    // Warm-up: a few rounds so pools, routine frames and caches reach their working size.
    for (int round = 0; round < 6; ++round) {
        game.ThrowAll();
        game.KeepPlaying();
        game.backend().RunFrames(kThrowEvery);
    }
    long flightAllocs = 0, throwAllocs = 0, flightFrames = 0, throwFrames = 0;
    int frame = 0;
    for (auto _ : state) {
        const bool throwing = frame++ % kThrowEvery == 0;
        const long before = bench::Allocations();
        if (throwing) game.ThrowAll();
        game.KeepPlaying();
        game.backend().Frame();
        const long spent = bench::Allocations() - before;
        if (throwing) {
            throwAllocs += spent;
            ++throwFrames;
        } else {
            flightAllocs += spent;
            ++flightFrames;
        }
    }
    state.counters["allocs_per_flight_frame"] =
        flightFrames ? static_cast<double>(flightAllocs) / flightFrames : 0;
    state.counters["allocs_per_throw_frame"] =
        throwFrames ? static_cast<double>(throwAllocs) / throwFrames : 0;
    // Seconds per frame / 16.7 ms, in percent.
    state.counters["pct_of_frame_budget"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * 0.0167 / 100,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_LevelWithEveryItemInFlight)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace eq

BENCHMARK_MAIN();
