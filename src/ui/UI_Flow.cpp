#include "ui/UI_Flow.h"

#include "gameplay/FloatingMessages.h"
#include "gameplay/ItemManager.h"
#include "gameplay/LevelManager.h"
#include "services/GameManager.h"
#include "ui/UI_Game.h"
#include "ui/UI_Mess.h"
#include "ui/UI_Static.h"
#include "ui/screens/UI_ChallengeGame.h"
#include "ui/screens/UI_Event.h"
#include "ui/screens/UI_MainMenu.h"
#include "ui/screens/UI_Victory.h"

namespace eq {

void UI_Flow::Awake() {
    FloatingMessages::Asked(world()).Add(*this, &UI_Flow::ShowMessage);
    if (game) game->OnStartedEvent.Add(*this, [this] { ShowMenu(); });
    if (items) items->OnSkinsChanged.Add(*this, [this] { MenuSeesSkins(); });
    if (!levels) return;
    LevelManager& l = *levels;
    l.OnLevelAnnounced.Add(*this, [this](int level) { Announce(level); });
    l.OnTutorialDue.Add(*this, [] { UI_Game::Instance()->OpenUI(UI_ID::Tutorial_1); });
    l.OnTransition.Add(*this, [this](bool begins) {
        if (begins)
            BeginTransition();
        else
            EndTransition();
    });
    l.OnPlayLeft.Add(*this, [] { UI_Game::Instance()->GetUI(UI_ID::GamePlay)->Close(); });
    l.OnMenuDue.Add(*this, [this] { ShowMenu(); });
    l.OnMenuRefreshed.Add(*this, [this] { RefreshMenu(); });
    l.OnPlayFromMenu.Add(*this, [this] { PlayFromMenu(); });
    l.OnPlayResumed.Add(*this, [] { UI_Game::Instance()->GetUI(UI_ID::GamePlay)->Setup(); });
    l.OnNoticeDropped.Add(*this, [] {
        UI_Game& ui = *UI_Game::Instance();
        if (ui.IsOpenedUI(UI_ID::Event)) ui.GetUI(UI_ID::Event)->Close();
    });
    l.OnResultShown.Add(*this, [this](const LevelOutcome::Result& r) { ShowResult(r); });
    l.OnRewardFlies.Add(*this, [this](int stars, int cash, int coins, const Vector3& from) {
        RewardFlies(stars, cash, coins, from);
    });
}

void UI_Flow::Announce(int level) {
    UI_Game::Instance()->OpenScreen<UI_Event>(UI_ID::Event).SetLevel(level);
}

void UI_Flow::BeginTransition() {
    block_ = UI_Game::Instance()->OpenUI(UI_ID::BlockRaycast);
}

void UI_Flow::EndTransition() {
    if (UI_Canvas* block = block_.get()) block->Close();
    block_.reset();
}

void UI_Flow::ShowMenu() {
    UI_Game::Instance()->OpenUI(UI_ID::MainMenu);
}

void UI_Flow::RefreshMenu() {
    UI_Game& ui = *UI_Game::Instance();
    // Over a result screen, say, the menu is not open.
    if (ui.IsOpenedUI(UI_ID::MainMenu))
        ui.GetUI(UI_ID::MainMenu)->Setup();
    else
        ui.OpenUI(UI_ID::MainMenu);
}

void UI_Flow::PlayFromMenu() {
    // Play has started from a pop-up over the menu: the menu gives way to the gameplay screen.
    UI_Game& ui = *UI_Game::Instance();
    if (ui.IsOpenedUI(UI_ID::MainMenu)) ui.GetUI(UI_ID::MainMenu)->Close();
    if (ui.IsOpenedUI(UI_ID::Event)) ui.GetUI(UI_ID::Event)->Close();
    ui.OpenUI(UI_ID::GamePlay);
}

void UI_Flow::ShowResult(const LevelOutcome::Result& result) {
    UI_Game& ui = *UI_Game::Instance();
    if (result.mode == GameMode::Challenge)
        ui.OpenScreen<UI_ChallengeGame>(UI_ID::ChallengeGame).Show(result);
    else if (result.result == GameResult::Win)
        ui.OpenScreen<UI_Victory>(UI_ID::Victory).Show(result);
    else
        ui.OpenUI(UI_ID::Fail);
}

void UI_Flow::RewardFlies(int stars, int cash, int coins, const Vector3& from) {
    UI_Static& hud = *UI_Static::Instance();
    hud.SpawnStar(stars, from);
    hud.SpawnCashFly(cash, coins, from);
}

void UI_Flow::MenuSeesSkins() {
    UI_Game& ui = *UI_Game::Instance();
    if (ui.IsOpenedUI(UI_ID::MainMenu)) ui.Screen<UI_MainMenu>(UI_ID::MainMenu).UpdateState();
}

void UI_Flow::ShowMessage(const FloatingMessage& message) {
    UI_Mess* mess = UI_Mess::Show(message.unit, message.text);
    if (!message.screenPoint) return;
    const Transform* parent = mess ? mess->transform().parent() : nullptr;
    if (!parent) return;
    Vector3 at = parent->InverseTransformPoint(*message.screenPoint);
    at.x = 0;
    at.y += message.lift;
    at.z = 0;
    mess->SetMess(message.text, at);
}

}  // namespace eq
