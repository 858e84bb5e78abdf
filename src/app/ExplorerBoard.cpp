// Session, the board: the win as the checks read it, the plates of a solution the steps drag
// to, the board's liveness after every frame and every item's one place after every step.
#include <algorithm>

#include "app/ExplorerSession.h"
#include "gameplay/Balance.h"
#include "gameplay/Controller.h"
#include "gameplay/Item.h"
#include "gameplay/LevelManager.h"
#include "gameplay/Plate.h"
#include "gameplay/PlateStack.h"
#include "gameplay/Pool.h"
#include "gameplay/SlotManager.h"
#include "gameplay/WinRule.h"
#include "scenes/ProfileAsset.h"
#include "services/GameManager.h"
#include "solver/LevelSolver.h"

namespace eq::explore {

bool Session::BoardWon() {
    Balance* b = level_->balance;
    auto played = playLevel_.find(play_);
    const int index = play_ > 0 && played != playLevel_.end() ? played->second
                                                              : ProfileAsset(*world_).PlayingLevel;
    if (!b || index < 0 || index >= level_->LevelCount()) return false;
    // The game's own rule, read after every frame: also between levels, where the reset has
    // cleared the board (a bare board wins nothing), and in the frame after a win, when the
    // profile already plays the next level on the board the last one was won on.
    return WinRule::Won({.mode = level_->levelDatas[static_cast<size_t>(index)].GameMode,
                         .left = b->plateLeft->GetWeights(),
                         .right = b->plateRight->GetWeights(),
                         .onLeft = b->plateLeft->Count(),
                         .onRight = b->plateRight->Count(),
                         .slots = level_->slots->Count(),
                         .rowEmpty = level_->slots->IsSlotsEmpty()});
}

std::vector<std::pair<Item*, Plate*>> Session::SolvedPlates() {
    std::vector<std::pair<Item*, Plate*>> out;
    const int index = ProfileAsset(*world_).PlayingLevel;
    if (!game_->IsState(GameState::GamePlay) || index < 0 || index >= level_->LevelCount())
        return out;
    if (solvedLevel_ != index || solvedPlay_ != play_) {
        solvedLevel_ = index;
        solvedPlay_ = play_;
        solved_ = {};
        const LevelData& data = level_->levelDatas[static_cast<size_t>(index)];
        try {
            const LevelSolution solution = SolveLevel(data, Pool::Weights());
            if (solution.solvable) {
                for (int i : solution.right) solved_.right.push_back(data.Items[size_t(i)]);
                for (int i : solution.left) solved_.left.push_back(data.Items[size_t(i)]);
            }
        } catch (const std::exception&) {
            // A level the solver refuses is played at random only.
        }
    }
    std::vector<std::string> right = solved_.right, left = solved_.left;
    Balance* b = level_->balance;
    auto take = [](std::vector<std::string>& names, const std::string& name) {
        auto it = std::find(names.begin(), names.end(), name);
        if (it == names.end()) return false;
        names.erase(it);
        return true;
    };
    for (Item* item : Items()) {
        // The challenge's own item lies locked on its plate from the start.
        if ((b->plateLeft->isBlock && b->plateLeft->StackOf(item)) ||
            (b->plateRight->isBlock && b->plateRight->StackOf(item)))
            continue;
        const std::string& name = item->gameObject().name();
        if (take(right, name))
            out.emplace_back(item, b->plateRight);
        else if (take(left, name))
            out.emplace_back(item, b->plateLeft);
    }
    return out;
}

void Session::CheckBoard(GameState state, bool won, bool advertShowing) {
    const bool running = Time::timeScale() > 0 && !advertShowing && !world_->applicationPaused();
    if (state == GameState::GamePlay && running && won) {
        if (++wonFrames_ == kStuckFrames)
            Fail("liveness.won-never-ends",
                 "level " + std::to_string(ProfileAsset(*world_).PlayingLevel + 1) +
                     " is won on the board, the game is in play and it does not end");
    } else {
        wonFrames_ = 0;
    }
    std::map<const Item*, int> stuck;
    if (state == GameState::GamePlay && running) {
        Balance* b = level_->balance;
        for (Item* item : Items()) {
            if (item == level_->controller->heldItem()) continue;
            if (item->box && item->box->enabled()) continue;
            const bool locked = (b->plateLeft->isBlock && b->plateLeft->StackOf(item)) ||
                                (b->plateRight->isBlock && b->plateRight->StackOf(item));
            if (locked) continue;
            const int n = stuckFrames_.count(item) ? stuckFrames_[item] + 1 : 1;
            stuck[item] = n;
            if (n == kStuckFrames)
                Fail("liveness.unpickable",
                     item->gameObject().name() + " has rested out of reach for " +
                         std::to_string(kStuckFrames / 60) + " s: it cannot be picked up");
        }
    }
    stuckFrames_ = std::move(stuck);
}

void Session::CheckPlaces() {
    Controller* c = level_->controller;
    Balance* b = level_->balance;
    SlotManager* slots = level_->slots;
    if (!c || !b || !slots) return;
    const std::vector<Item*> items = Items();
    for (Item* item : items) {
        int inSlots = 0;
        for (const Slot* s : slots->slots) inSlots += s->item == item;
        const int held = c->heldItem() == item;
        // On a plate: landed on a stack, or flying to one that is kept for it.
        auto onPlate = [item](const Plate& plate) {
            int n = 0;
            for (const PlateStack* st : plate.stacks)
                n += (st->item == item) + (st->cacheItem == item && st->item != item);
            return n;
        };
        const int left = onPlate(*b->plateLeft);
        const int right = onPlate(*b->plateRight);
        const int places = inSlots + held + left + right;
        if (places != 1)
            Fail("places.item", item->gameObject().name() + " is in " + std::to_string(places) +
                                    " places (slots " + std::to_string(inSlots) + ", held " +
                                    std::to_string(held) + ", left plate " + std::to_string(left) +
                                    ", right plate " + std::to_string(right) + ")");
    }
    for (const Slot* s : slots->slots)
        if (s->item && std::find(items.begin(), items.end(), s->item) == items.end())
            Fail("places.item",
                 "a slot holds " + s->item->gameObject().name() + ", which is back in its pool");
}

}  // namespace eq::explore
