// UI_Flow — the screens' side of what the layers below raise: the level flow (a level
// announced, ended, left, its result due, a reward flying), the game's start (the menu opens),
// a skin picked (the open menu refreshes) and the floating messages the level's parts ask for.
// Gameplay and services never include a screen; they raise their events and this component,
// set up with the scene, answers each with the screens' steps, at the point of the frame where
// the event is raised.
//
// Its listeners are tied to its life: once it is destroyed nothing of the screens is called.
#pragma once

#include "core/GameUnit.h"
#include "gameplay/LevelOutcome.h"
#include "platform/Engine.h"

namespace eq {

class GameManager;
class ItemManager;
class LevelManager;
class UI_Canvas;
struct FloatingMessage;

class UI_Flow : public Component {
public:
    // ---- Set up with the scene (any may be left null: its events are not heard) ----
    LevelManager* levels = nullptr;
    GameManager* game = nullptr;
    ItemManager* items = nullptr;

protected:
    // Listens before anything starts: the first level is announced in LevelManager's Start.
    void Awake() override;

private:
    void Announce(int level);
    void BeginTransition();
    void EndTransition();
    void ShowMenu();
    void RefreshMenu();
    void PlayFromMenu();
    void ShowResult(const LevelOutcome::Result& result);
    void RewardFlies(int stars, int cash, int coins, const Vector3& from);
    void MenuSeesSkins();
    static void ShowMessage(const FloatingMessage& message);

    Ref<UI_Canvas> block_;  // the touch-blocking screen of the transition under way
};

}  // namespace eq
