#include "ui/screens/UI_ChallengeGame.h"

#include <string>

#include "core/Cache.h"
#include "gameplay/LevelManager.h"
#include "services/AdsManager.h"
#include "services/SoundManager.h"
#include "ui/UI_Game.h"
#include "ui/UI_Static.h"

namespace eq {

void UI_ChallengeGame::Setup() {
    UI_Canvas::Setup();
    reward = LevelOutcome::ChallengeReward(userData->PlayingLevel);
    cashTxt->text = std::to_string(reward);
    levelTxt->text = "LEVEL " + std::to_string(userData->PlayingLevel + 1);
    // A kept screen is inactive since its last close, and a routine starts only on an active
    // object: show it first (Open, which follows at once, finds it shown).
    gameObject().SetActive(true);
    StopAllCoroutines();
    StartCoroutine(IEActive());
}

void UI_ChallengeGame::Show(const LevelOutcome::Result& result) {
    reward = LevelOutcome::ChallengeReward(result.level);
    cashTxt->text = std::to_string(reward);
    levelTxt->text = "LEVEL " + std::to_string(result.level + 1);
    SetResult(result.result);
}

void UI_ChallengeGame::SetResult(GameResult result) {
    gameResult = result;
    preUIGO->SetActive(true);
    smileGO->SetActive(false);
    claimGO->SetActive(false);
    mainGO->SetActive(false);
    tapVictoryGO->SetActive(false);
    tapFailGO->SetActive(false);
    if (result == GameResult::Lose) {
        stateTxt->text = "OUT OF\nMOVES";
        tapFailGO->SetActive(true);
    } else {
        stateTxt->text = "BALANCE";
        smileGO->SetActive(true);
        tapVictoryGO->SetActive(true);
    }
}

void UI_ChallengeGame::Close() {
    StopAllCoroutines();
    UI_Canvas::Close();
}

Routine UI_ChallengeGame::IEActive() {
    co_await Cache::GetWFSCache(kHeadlineTime);
    if (gameResult == GameResult::Win) SoundManager::Instance()->PlayFx(SoundID::Win);
    preUIGO->SetActive(false);
    mainGO->SetActive(true);
    co_await Cache::GetWFSCache(kClaimDelay);
    claimGO->SetActive(true);
}

void UI_ChallengeGame::Claim(int times, int coins) {
    const Vector3 from = cashTxt->transform().position();
    Close();
    LevelManager::Instance()->CollectResult(times, coins, from);
}

void UI_ChallengeGame::ClaimButton() {
    Claim(1, kClaimCoins);
}

void UI_ChallengeGame::ClaimButtonX3() {
    ShowRewardedVideo(&UI_ChallengeGame::VideoX3Paid);
}

void UI_ChallengeGame::VideoX3Paid() {
    Claim(kVideoTimes, kVideoCoins);
    AdsManager::PushRewardShown();
}

void UI_ChallengeGame::NextButton() {
    // A win moves on only by claiming what it pays.
    if (gameResult == GameResult::Win) {
        ClaimButton();
        return;
    }
    Close();
    LevelManager::Instance()->LeaveLostChallenge();
}

void UI_ChallengeGame::TryAgainButton() {
    AdsManager::Instance()->ShowInterAdCapping();
    Close();
    LevelManager::Instance()->RetryChallenge();
}

void UI_ChallengeGame::ShowInter() {
    AdsManager::Instance()->ShowInterAdCapping();
}

}  // namespace eq
