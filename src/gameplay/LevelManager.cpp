#include "gameplay/LevelManager.h"

#include <algorithm>

#include "core/Cache.h"
#include "core/ParticlePool.h"
#include "core/SimplePool.h"
#include "gameplay/Balance.h"
#include "gameplay/Controller.h"
#include "gameplay/FloatingMessages.h"
#include "gameplay/Plate.h"
#include "gameplay/Pool.h"
#include "gameplay/SlotManager.h"
#include "platform/ContentError.h"
#include "platform/Contract.h"
#include "platform/Log.h"
#include "platform/World.h"
#include "services/AnalyticsManager.h"
#include "services/GameManager.h"
#include "services/HapticFeedback.h"
#include "services/SoundManager.h"

namespace eq {

// ==== Content ====

void LevelManager::Awake() {
    LoadItemData();
    LoadLevelData();
    // The profile was read before the table: now its level can be held within the table.
    if (userData) {
        userData->SetLevelCount(LevelCount());
        outcome.Bind(*userData);
    }
    Log::Info("tables: " + std::to_string(itemData.size()) + " items, " +
              std::to_string(levelDatas.size()) + " levels");
    // A template without a row in the item table is refused here, by the pool registry.
    Pool::InitPool(world().resources().LoadAllTemplates("Item/"), itemData);
}

void LevelManager::LoadItemData() {
    LevelTables::LoadItemData(itemAsset, itemData);
}

void LevelManager::LoadLevelData() {
    // Every level the player could reach is checked now, against the templates and the slot
    // layouts too, so a broken row stops start-up naming its cell rather than the game when
    // the player gets there.
    LevelTables::SceneChecks scene;
    const Resources& resources = world().resources();
    scene.hasTemplate = [&resources](const std::string& name) {
        return resources.LoadTemplate("Item/" + name) != nullptr;
    };
    if (slots) scene.hasLayout = [this](int count) { return slots->HasLayout(count); };
    LevelTables::LoadLevelData(levelAsset, levelDatas, itemData, scene);
}

GameMode LevelManager::GetGameMode() const {
    return levelDatas.at(static_cast<size_t>(PlayingLevel())).GameMode;
}

// ==== The life of a level ====

void LevelManager::Start() {
    // Every profile value is loaded by now. A won level whose reward was not taken when the
    // game last stopped is offered again (the menu opens its result).
    if (userData) {
        outcome.Restore(levelDatas);
        // The weights a magnifier showed stay with the level they were paid for.
        if (userData->MagnifierLevel() != userData->PlayingLevel) userData->SetMagnifierLevel(-1);
    }
    LoadNewLevel();
    OnResetEvent.Add(*this, [this] { OnReset(); });
}

void LevelManager::LoadNewLevel() {
    if (HasPlayingLevel()) {
        const LevelData& level = levelDatas[static_cast<size_t>(PlayingLevel())];
        Log::Info("load level " + std::to_string(PlayingLevel()));
        slots->InitSlotAmount(static_cast<int>(level.Items.size()));
        slots->InitializeItem(level.Items);
    }
    if (IsAnnounced(PlayingLevel())) OnLevelAnnounced.Invoke(PlayingLevel());
}

void LevelManager::Play(std::function<void()> callBack) {
    if (HasPlayingLevel()) {
        GameManager::Instance()->ChangeState(GameState::GamePlay);
        slots->ShowAll();
        if (GetGameMode() == GameMode::Challenge) {
            const LevelData& level = levelDatas[static_cast<size_t>(PlayingLevel())];
            balance->plateLeft->NewItemForMode(level.SpecialItem);
            balance->plateLeft->SetBlock(true);
        }
        if (callBack) callBack();
    } else {
        FloatingMessages::Show(world(), uiMess, "COMMING SOON!");
    }
    controller->isBlockMove = false;
    if (!userData->tutorialed_1) {
        userData->SetTutorialComplete(UserData::Key_Tutorial_1);
        userData->tutorialed_1 = true;
        OnTutorialDue.Invoke();
    }
}

void LevelManager::FinishLevel(GameResult result) {
    Log::Info("Finish level");
    GameManager& game = *GameManager::Instance();
    if (!game.IsState(GameState::GamePlay)) return;
    game.ChangeState(GameState::MainMenu);
    // The level is over: its weights were used.
    userData->SetMagnifierLevel(-1);
    const std::string shown = std::to_string(PlayingLevel() + 1);
    float delay;
    if (result == GameResult::Win) {
        ParticlePool::Play(confetti, rules::kConfettiAt, QuatIdentity());
        SoundManager::Instance()->PlayFx(SoundID::Balance);
        if (userData) HapticFeedback::Play(HapticFeedback::Kind::Won, *userData);
        AnalyticsManager::Instance()->PushNewEvent(AnalyticsManager::New_Level_Win,
                                                   AnalyticsManager::Type_Level, shown);
        delay = kWinShowTime;
    } else {
        AnalyticsManager::Instance()->PushNewEvent(AnalyticsManager::New_Level_Lose,
                                                   AnalyticsManager::Type_Level, shown);
        delay = kLossShowTime;
    }
    // Decided and stored in this frame, then shown once the level's end has played: a game
    // ended meanwhile comes back to the result; the screen only asks what the player takes.
    const GameMode mode = GetGameMode();
    if (result == GameResult::Win)
        outcome.Win(PlayingLevel(), mode, mode == GameMode::Normal ? GetGoldReward() : 0);
    else
        outcome.Lose(PlayingLevel(), mode);
    OnTransition.Invoke(true);
    StartCoroutine(IEFinishLevel(delay));
}

Routine LevelManager::IEFinishLevel(float delay) {
    co_await Cache::GetWFSCache(delay);
    OnPlayLeft.Invoke();
    // A developer's reset meanwhile dropped the result with the profile: the menu, then.
    if (outcome.current().level < 0)
        OnMenuDue.Invoke();
    else
        ShowResult();
    OnTransition.Invoke(false);
}

void LevelManager::ShowResult() {
    const LevelOutcome::Result& result = outcome.current();
    if (result.level < 0) return;
    OnResultShown.Invoke(result);
}

void LevelManager::CollectResult(int times, int coins, const Vector3& from) {
    const bool waited = outcome.Waiting();
    const int cash = outcome.Take(times);
    userData->BackCurrentLevel();
    BackToMenu();
    if (!waited) return;
    // The HUD credits the reward as its star and coins leave: the record is already dropped, so
    // a reward raised with nobody to pay it would be lost.
    EQ_EXPECT(!OnRewardFlies.empty(), "a collected reward has the HUD listening to pay it");
    // After the menu: the star flies to the chest the menu has just placed.
    OnRewardFlies.Invoke(LevelOutcome::kStars, cash, coins, from);
}

void LevelManager::BackToMenu() {
    OnResetEvent.Invoke();
    OnMenuDue.Invoke();
    LoadNewLevel();
}

void LevelManager::GoHome() {
    GameManager::Instance()->ChangeState(GameState::MainMenu);
    OnResetEvent.Invoke();
    OnPlayLeft.Invoke();
    OnMenuDue.Invoke();
    LoadNewLevel();
}

void LevelManager::ReloadAtMenu() {
    if (GameManager::Instance()->IsState(GameState::GamePlay)) {
        // Back on the menu the game is no longer in play, as when the player goes home.
        GoHome();
        return;
    }
    OnResetEvent.Invoke();
    OnMenuRefreshed.Invoke();
    LoadNewLevel();
}

void LevelManager::RetryBoard() {
    SimplePool::CollectAll();
    controller->OnRetry();
}

void LevelManager::ReloadLevel() {
    // A loss did not move the profile: the same level.
    OnResetEvent.Invoke();
    LoadNewLevel();
}

void LevelManager::PlayChallenge(int levelIndex) {
    if (PlayingLevel() != levelIndex) {
        // An earlier challenge from the list: it replaces the loaded level for this session
        // only; the profile still resumes at the frontier.
        userData->PlayingLevel = levelIndex;
        OnResetEvent.Invoke();
        LoadNewLevel();
    }
    Play([this] { OnPlayFromMenu.Invoke(); });
}

void LevelManager::PassChallengeOver(int levelIndex) {
    userData->BackCurrentLevel();
    // The challenge at the frontier is passed over for good.
    if (userData->maxLevel == levelIndex) userData->NextLevel();
    OnResetEvent.Invoke();
    LoadNewLevel();
    OnMenuRefreshed.Invoke();
}

void LevelManager::RetryChallenge() {
    OnResetEvent.Invoke();
    // The same level again: a loss did not move PlayingLevel. Loading a challenge announces it
    // on the event notice, which is not wanted when playing on at once.
    LoadNewLevel();
    OnNoticeDropped.Invoke();
    Play([this] { OnPlayFromMenu.Invoke(); });
}

void LevelManager::LeaveLostChallenge() {
    // A lost challenge at the frontier is passed over, so a challenge never blocks progress.
    userData->NextLevel();
    userData->BackCurrentLevel();
    BackToMenu();
}

void LevelManager::SkipLevel() {
    // A level ends once: one already won, lost or being skipped is not skipped (again).
    if (!GameManager::Instance()->IsState(GameState::GamePlay)) {
        Log::Info("Skip ignored: no level in play");
        return;
    }
    StartCoroutine(IESkipLevel());
}

Routine LevelManager::IESkipLevel() {
    GameManager::Instance()->ChangeState(GameState::MainMenu);
    userData->SetMagnifierLevel(-1);
    OnTransition.Invoke(true);
    controller->OnRetry();
    userData->NextLevel();
    co_await Cache::GetWFSCache(kSkipReturnTime);
    slots->HideAll();
    co_await Cache::GetWFSCache(kSkipHideTime);
    OnResetEvent.Invoke();
    if (IsAnnounced(PlayingLevel())) {
        // The level skipped to is a challenge, announced on its notice: as after a win, the
        // player chooses over the menu to play it or pass it over. Played at once under the
        // notice, passing it over would leave the gameplay screen up with nothing to play.
        OnPlayLeft.Invoke();
        OnMenuDue.Invoke();
        LoadNewLevel();
    } else {
        LoadNewLevel();
        Play([this] { OnPlayResumed.Invoke(); });
    }
    OnTransition.Invoke(false);
}

void LevelManager::ResumePlay() {
    StartCoroutine(IEResumePlay());
}

Routine LevelManager::IEResumePlay() {
    co_await NextFrame();
    if (GameManager::Instance()->IsState(GameState::GamePlay) && PlayingLevel() < LevelCount())
        balance->CheckWin();
}

void LevelManager::BlockMove(bool isBlock) {
    controller->isBlockMove = isBlock;
}

int LevelManager::GetGoldReward() const {
    const int level = PlayingLevel();
    return Random::Range(rules::RewardLow(level), rules::RewardHigh(level));
}

void LevelManager::OnReset() {
    Pool::CollectAll();
    SimplePool::CollectAll();
}

}  // namespace eq
