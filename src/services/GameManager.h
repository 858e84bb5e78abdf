// GameManager — the application-wide manager of the game scene: device settings, the profile's
// loading, the fixed animation step, the application state, and the notifications of the cash
// changed and of the game started (which the screens answer by opening the menu).
#pragma once

#include <string>

#include "core/Enums.h"
#include "core/Event.h"
#include "core/Singleton.h"
#include "data/UserData.h"

namespace eq {

class GameManager : public Singleton<GameManager> {
public:
    static constexpr const char* TypeName = "GameManager";
    // Screens taller than this are switched to this height, keeping the aspect ratio.
    static constexpr int kMaxScreenHeight = 1280;
    static constexpr float kFixedStep = 0.017f;

    // ---- Set up with the scene ----
    UserData* userData = nullptr;
    std::string PACKAGE_NAME;

    // ---- State ----
    // Run when certain coin flights reach the cash counter; screens showing cash-dependent
    // state listen while they are open. GameManager itself never raises it.
    Event OnChangeCashEvent;
    // The game has started (the fixed step is set, the level laid out): the screens open the
    // menu.
    Event OnStartedEvent;
    GameState gameState = GameState::MainMenu;

    // The fixed step, in seconds, by which frame-stepped animations (item jumps, throws, the
    // camera tilt, coin flights) advance each frame whatever the real frame time; 0 until the
    // game scene has started. Shared by the whole run.
    static float dt();
    static void SetDt(float step);

    GameState State() const { return gameState; }
    void ChangeState(GameState state) { gameState = state; }
    bool IsState(GameState state) const { return gameState == state; }

    // The resolution the height cap gives a screen of width × height (unchanged when not taller
    // than the cap); the width is rounded to the nearest integer, halves to even.
    static void CappedResolution(int width, int height, int& outWidth, int& outHeight);

protected:
    void Awake() override;
    void Start() override;
};

}  // namespace eq
